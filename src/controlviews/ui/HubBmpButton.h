#pragma once
#include <QToolButton>
#include "GuiExport.h"

class CHUBView;

// A picture button of the LAN toolbox: a press starts a drag of a new PC,
// hub or JACE into the view.
class QUORGUI_API CHubBmpButton : public QToolButton {
    Q_OBJECT
public:
    explicit CHubBmpButton(QWidget* parent = nullptr);
    void SetBitmap(int bitmapId);

    CHUBView* m_pView = nullptr;
    int m_nKind = -1;

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
