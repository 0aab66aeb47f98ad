#pragma once
#include <QFont>
#include <QLabel>
#include <QMargins>
#include <QSize>
#include <QString>
#include "GuiExport.h"

// A label of one line of plain text (a caption or a value cell of a form)
// that measures its text once for both of its size hints. QLabel lays the
// text out three times for them (natural, widest and narrowest width),
// which for one unwrapped line give the same size, and again after every
// layout pass that asks before its hints settle. Anything else a label can
// show (rich text, wrapping, a picture, a frame, a shortcut) keeps QLabel's
// own measure.
class QUORGUI_API CPlainLabel : public QLabel {
    Q_OBJECT
public:
    explicit CPlainLabel(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    // What changes the font's metrics without changing the font's request
    // (a screen of another resolution, a style) drops the measure.
    void changeEvent(QEvent* event) override;

private:
    // Whether the text is one unwrapped line this class measures itself.
    bool MeasuresItself() const;
    QSize Measured() const;

    // What the last measure was made of, and its size.
    struct Measure {
        QString text;
        QFont font;
        Qt::Alignment alignment;
        QSize minimumSize;
        QMargins contents;
        int margin = 0;
        QSize size;
        bool valid = false;
    };
    mutable Measure m_measure;
};
