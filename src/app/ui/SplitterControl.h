#pragma once
#include <QPointer>
#include <QWidget>
#include "GuiExport.h"

// A bar inside a dialog that the user drags to share space between the
// controls beside it. While dragging, two thin lines in the parent show
// where the bar will go, held to the bar's drag range; on release the bar
// moves there and tells its parent how far it moved.
class QUORGUI_API CSplitterControl : public QWidget {
    Q_OBJECT
public:
    enum Orientation : int { kVertical = 1, kHorizontal = 2 };
    // Edges StretchWidth and StretchHeight move.
    enum StretchMode : int { kRightEdge = 1, kLeftEdge = 2, kBottomEdge = 3, kTopEdge = 4 };
    // The code of the moved notification.
    static constexpr int kNotifyMoved = 0x401;
    static constexpr int kThickness = 5;

    explicit CSplitterControl(QWidget* parent = nullptr);
    ~CSplitterControl() override;

    // Places the bar in the parent: vertical (5 pixels wide) when the
    // rectangle is narrower than tall, else horizontal (5 pixels high). Both
    // limits start at the bar's centre until SetDragRange.
    void CreateBar(const QRect& rect, QWidget* parent, int id);
    // Limits of the bar's centre along its axis, in parent coordinates.
    void SetDragRange(int minimum, int maximum);
    int Id() const { return m_id; }
    int GetOrientation() const { return m_orientation; }
    int Minimum() const { return m_min; }
    int Maximum() const { return m_max; }
    bool IsDragging() const { return m_dragging != 0; }
    // The tracker's position on the bar's axis while dragging.
    int TrackerPosition() const { return m_orientation == kVertical ? m_x : m_y; }

    // Move one edge of a control by delta (in its parent): right edge +delta,
    // left edge -delta, bottom edge +delta, top edge -delta.
    static void StretchWidth(QWidget* control, int delta, int mode);
    static void StretchHeight(QWidget* control, int delta, int mode);

signals:
    // The bar moved by distance pixels along its axis (code kNotifyMoved).
    void Notify(int id, int code, int distance);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int Centre() const;
    void ShowTracker();
    void HideTracker();

    int m_dragging = 0;
    int m_orientation = kVertical;
    int m_x = 0;
    int m_y = 0;
    int m_min = -1;
    int m_max = -1;
    int m_start = 0;
    int m_id = 0;
    QPointer<QWidget> m_tracker;
};
