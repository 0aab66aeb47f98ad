#pragma once
#include <QPixmap>
#include <QToolButton>
#include "GuiExport.h"

class CQuorPipingView;

// A picture button of the component palette: checkable, one of a group,
// with pictures for its up, down, focused and disabled states. Pressing it
// starts dragging its item kind into the piping view.
class QUORGUI_API CBmpRadioButton : public QToolButton {
    Q_OBJECT
public:
    explicit CBmpRadioButton(QWidget* parent = nullptr);

    // The view it reports to (not owned) and the item kind it stands for.
    void SetPipingView(CQuorPipingView* view) { m_view = view; }
    CQuorPipingView* GetPipingView() const { return m_view; }
    void SetIndex(int index) { m_index = index; }
    int GetIndex() const { return m_index; }

    // The state pictures; a missing one is drawn from the up picture.
    void LoadBitmaps(const QPixmap& up, const QPixmap& down = {}, const QPixmap& focus = {},
                     const QPixmap& disabled = {});
    // The same from bitmap resource ids; 0 (or an id without a picture)
    // leaves that state to the up picture. False when the up picture is missing.
    bool LoadBitmaps(int upId, int downId = 0, int focusId = 0, int disabledId = 0);
    // Gives the button the size of its up picture.
    void SizeToContent();
    const QPixmap& UpPicture() const { return m_up; }

    QSize sizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void StartDrag();

    CQuorPipingView* m_view = nullptr;
    int m_index = -1;
    QPixmap m_up, m_down, m_focus, m_disabled;
    quint64 m_lastPress = 0;
};
