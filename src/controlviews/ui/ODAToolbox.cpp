/*
 * Shows catalogue pictures in a floating window and turns a press and move on one into a drag that
 * carries its record. The areas let the mouse through, so the toolbox finds the pressed one by
 * position, remembers its record and starts the drag on the next move. The drop source is shared
 * with the receiving side: it supplies the cursors, and afterwards its refusal text is shown when
 * the drop was not allowed.
 */
#include "controlviews/ui/ODAToolbox.h"
#include <QCloseEvent>
#include <QDrag>
#include <QDragEnterEvent>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QHelpEvent>
#include <QToolTip>
#include "catalogue/GeneralSpec.h"
#include "controlviews/DragPayload.h"
#include "controlviews/WinMessageListener.h"
#include "framework/Exceptions.h"
#include "framework/UiHooks.h"
#include "services/QuorError.h"
#include "services/GraphicsContext.h"

namespace {
// One runner serves all toolboxes. While it is empty, StartDrag uses QDrag::exec.
CODAToolbox::DragRunner& Runner()
{
    static CODAToolbox::DragRunner runner;
    return runner;
}
} // namespace

// ------------------------------------------------------------------- area ---

CODAToolbox::CArea::CArea(const CGeneralSpec& spec, int id, QWidget* parent)
    : QWidget(parent), m_spec(std::make_unique<CGeneralSpec>(spec)), m_id(id)
{
    setObjectName(QStringLiteral("ctl%1").arg(id));
    // Presses reach the toolbox, which starts the drag.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

CODAToolbox::CArea::~CArea() = default;

int CODAToolbox::CArea::PictureId() const
{
    // The two kinds named here show their alternate picture; an id of 0 or less means that there
    // is none.
    const int kind = m_spec->GetItemKind();
    return kind == 218 || kind == 219 ? m_spec->GetAlternateBitmapId() : m_spec->GetBitmapId();
}

QSize CODAToolbox::CArea::PictureSize() const
{
    const int id = PictureId();
    return id > 0 ? QImage(BitmapResourcePath(id)).size() : QSize();
}

void CODAToolbox::CArea::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const int id = PictureId();
    if (id == 0 || id < 0)
        return;
    const QImage picture(BitmapResourcePath(id));
    if (picture.isNull())
        return;
    // Centred; a picture larger than the area is cut on both sides: 60 pixels in a width of 40
    // start at -10.
    p.drawImage(QPoint((width() - picture.width()) / 2, (height() - picture.height()) / 2), picture);
}

// ---------------------------------------------------------------- toolbox ---

CODAToolbox::CODAToolbox(QWidget* parent) : CQuorDialog(parent)
{
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(false);
    setAcceptDrops(true);
    setAutoFillBackground(true);
}

CODAToolbox::~CODAToolbox()
{
    // The listener is not owned and must still exist here unless it was set to null before. An
    // exception leaving a destructor would end the program, so a failed notice is reported
    // instead.
    if (m_pListener) {
        try {
            m_pListener->OnWindowNotice(this, 2, 0, 0);
        } catch (const std::exception& e) {
            ReportException(e);
        }
    }
}

void CODAToolbox::SetDragRunner(DragRunner runner)
{
    Runner() = std::move(runner);
}

CODAToolbox::CArea* CODAToolbox::AddArea(const CGeneralSpec& spec, int id)
{
    // The toolbox is the Qt parent and deletes the area; m_areas holds plain pointers for the
    // searches.
    auto* area = new CArea(spec, id, this);
    m_areas.push_back(area);
    return area;
}

const CGeneralSpec* CODAToolbox::GetAreaSpecAt(const QPoint& point) const
{
    for (const CArea* area : m_areas) {
        if (area->isHidden())
            continue;
        // With left 10 and width 50 the x values 11 to 59 hit, while 10 and 60 do not.
        const QRect r = area->geometry();
        // Strictly inside: the edges belong to no area.
        if (r.left() < point.x() && point.x() < r.left() + r.width() && r.top() < point.y()
            && point.y() < r.top() + r.height())
            return &area->Spec();
    }
    return nullptr;
}

void CODAToolbox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = GetAreaSpecAt(event->position().toPoint());
    CQuorDialog::mousePressEvent(event);
}

void CODAToolbox::mouseMoveEvent(QMouseEvent* event)
{
    // The drag begins with the first movement while the button is held.
    if (m_pressed && (event->buttons() & Qt::LeftButton)) {
        const CGeneralSpec* spec = m_pressed;
        // Cleared first, because the drag runs its own event loop and the release that ends it may
        // not arrive here.
        m_pressed = nullptr;
        StartDrag(*spec);
    }
    CQuorDialog::mouseMoveEvent(event);
}

void CODAToolbox::mouseReleaseEvent(QMouseEvent* event)
{
    m_pressed = nullptr;
    CQuorDialog::mouseReleaseEvent(event);
}

void CODAToolbox::StartDrag(const CGeneralSpec& spec)
{
    try {
        auto* data = new QMimeData;
        WriteDragPayload(data, spec);
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        if (m_pDropSource) {
            // Removes what the previous drag left, so a record without its own cursor picture does
            // not inherit the last one.
            m_pDropSource->Reset();
            if (spec.GetBitmapId3() > 0)
                m_pDropSource->SetAllowedCursor(QPixmap(BitmapResourcePath(spec.GetBitmapId3())));
            if (spec.GetBitmapId2() > 0)
                m_pDropSource->SetRefusedCursor(QPixmap(BitmapResourcePath(spec.GetBitmapId2())));
            if (!m_pDropSource->AllowedCursor().isNull())
                drag->setDragCursor(m_pDropSource->AllowedCursor(), Qt::CopyAction);
            if (!m_pDropSource->RefusedCursor().isNull())
                drag->setDragCursor(m_pDropSource->RefusedCursor(), Qt::IgnoreAction);
        }
        if (Runner())
            Runner()(drag);
        else
            drag->exec(Qt::CopyAction);
        // Deleted here for both ways of running, so a runner must not delete the drag itself.
        drag->deleteLater();
        if (m_pDropSource) {
            // Let go where a rule refused it: the rule says why.
            const QString refusal = m_pDropSource->IsDropAllowed() ? QString() : m_pDropSource->Refusal();
            // The refusal has been copied by now, since the reset prepares the source for the next
            // drag. The message waits until the drag is over.
            m_pDropSource->Reset();
            if (!refusal.isEmpty())
                QuorMessageBox(refusal, kMbOk | kMbIconWarning);
        }
    } catch (const std::exception& e) {
        ReportException(e);
    }
}

void CODAToolbox::dragEnterEvent(QDragEnterEvent* event)
{
    event->setDropAction(Qt::IgnoreAction);
    event->ignore();
}

void CODAToolbox::dragMoveEvent(QDragMoveEvent* event)
{
    event->setDropAction(Qt::IgnoreAction);
    event->ignore();
}

void CODAToolbox::closeEvent(QCloseEvent* event)
{
    // The toolbox goes with its view, never by itself.
    event->ignore();
}

bool CODAToolbox::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        // The areas are transparent to the mouse, so their tips are answered here. Unlike
        // GetAreaSpecAt, this test counts the edges as part of an area.
        for (const CArea* area : m_areas) {
            if (!area->isHidden() && area->geometry().contains(help->pos())) {
                QToolTip::showText(help->globalPos(), area->toolTip(), this, area->geometry());
                return true;
            }
        }
        QToolTip::hideText();
        return true;
    }
    return CQuorDialog::event(event);
}
