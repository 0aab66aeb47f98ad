#pragma once
#include <QImage>
#include <QImageReader>
#include <QString>

// A picture file whose format is known, read by that format's reader alone.
// Qt's default read asks every image plugin whether it takes the file (and
// loads each plugin the first time) before it tries its own reader.
// Header-only: the framework library itself links no picture code.
inline QImage ReadPictureFile(const QString& path, const char* format = "png")
{
    QImageReader reader(path, format);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}
