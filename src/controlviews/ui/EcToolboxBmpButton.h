#pragma once
#include <QToolButton>
#include "GuiExport.h"

class CECPlaceView;

// A picture button of the EC toolbox: a press starts a drag of its kind
// into the view.
class QUORGUI_API CEcToolboxBmpButton : public QToolButton {
    Q_OBJECT
public:
    explicit CEcToolboxBmpButton(QWidget* parent = nullptr);
    // The picture, with the button sized to it.
    void SetBitmap(int bitmapId);
    int Bitmap() const { return m_bitmap; }

    CECPlaceView* m_pView = nullptr;
    int m_nKind = 0;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    int m_bitmap = 0;
};
