#pragma once
#include <functional>
#include <QImage>
#include <QString>
#include "GuiExport.h"

class QWidget;

// The picture commands of the EC and LAN views.
//
//   ExportPicture(parent, make)
//     Asks for a .bmp or .jpg file in the remembered image folder; another
//     extension gives message 268 and ends. make() gives the picture; a null
//     one or a failed write gives message 267. The chosen file's folder is
//     then remembered, whether or not the file was written.
//   CopyPicture(image)
//     The picture to the clipboard; nothing for a null picture.
//   ImageFormatOf(path)
//     "BMP" or "JPG" by the extension (any case), empty for any other.
QUORGUI_API void ExportPicture(QWidget* parent, const std::function<QImage()>& make);
QUORGUI_API void CopyPicture(const QImage& image);
QUORGUI_API QString ImageFormatOf(const QString& path);
