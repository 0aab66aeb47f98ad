#include "views/ui/PipingViewWidget.h"
#include "views/ui/ScrollAreaSupport.h"

#include "services/WindowPlacement.h"
#include "app/ui/DialogPlacement.h"

#include <QKeyEvent>
#include <algorithm>
#include <utility>
#include <QMouseEvent>
#include <QPixmap>
#include <QTimerEvent>
#include <QWheelEvent>
#include "framework/StringTable.h"
#include "catalogue/ItemKind.h"
#include "services/GraphicsContext.h"
#include "views/ui/MouseUI.h"
#include "views/ui/ToolBox.h"
#include "views/ui/CheckBoxDlg.h"
#include <QPainter>
#include <QScrollBar>
#include "services/QuorPipingApp.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "document/ProjectProperty.h"
#include "framework/UiHooks.h"
#include "rooms/InitIndoorBuild.h"
#include "rooms/AutoIndoorSelection.h"
#include "rooms/RoomListBuild.h"
#include "services/FileNameRequest.h"
#include "model/Device.h"
#include "systems/System.h"
#include "views/ui/QuorProjectView.h"

namespace {
// The company named in a new project's introducer lines.
const char* const kIntroducer1 = "Halden Brook Climate Systems Ltd.";
const char* const kIntroducer2 = "Unit 4, Quarry Lane, Ashworth";

int StartMode()
{
    return QuorApp() ? QuorApp()->StartMode : kStartNothingPending;
}

void SetStartMode(int mode)
{
    if (CQuorPipingApp* app = QuorApp())
        app->StartMode = mode;
}

// What the widgets beneath would paint under a widget that leaves its
// area unpainted: the background of the nearest one that fills its own.
QBrush BackgroundBeneath(const QWidget* widget)
{
    for (const QWidget* w = widget->parentWidget(); w; w = w->parentWidget()) {
        if (w->isWindow() || w->autoFillBackground())
            return w->palette().brush(w->backgroundRole());
    }
    return widget->palette().brush(QPalette::Window);
}

bool IsOneOf(const QString& type, std::initializer_list<const char*> names)
{
    for (const char* n : names) {
        if (type.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}
} // namespace

CPipingViewWidget::CPipingViewWidget(CQuorProjectDoc* doc, QWidget* parent)
    : QAbstractScrollArea(parent), m_doc(doc)
{
    setObjectName(QStringLiteral("pipingView"));
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(false);
    // The paint covers the whole viewport, so the widgets beneath are not
    // painted under it first: an edit's repaint filled the window's
    // background there, a full-view fill, before the diagram's own.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setMouseTracking(true);
    m_mouse = std::make_unique<CMouseUI>(nullptr);
    m_mouse->Init(this);
    m_checkBox = new CCheckBoxDlg(this);
    m_checkBox->SetDocument(m_doc);
    m_checkBox->onHidden = [this] { m_checkBoxShown = false; };
    RegisterEditorCommands();
    if (m_doc)
        m_doc->SetPipingView(this);
    // The diagram's own Check System; the rest of its commands come with the editor.
    OnCommand(20095, [this](int) {
        if (CSystem* s = CurrentSystem())
            s->CheckSystem();
    });
    OnUpdateUI(20095, [this](CCmdUI& ui) {
        CProject* p = m_doc ? m_doc->GetCurrentProject() : nullptr;
        ui.Enable(p && p->GetSystemCount() > 0);
    });
}

CPipingViewWidget::~CPipingViewWidget()
{
    if (m_toolBox && m_toolBoxPlaced)
        m_toolBox->StorePlacement();
    if (m_doc && m_doc->GetPipingView() == this)
        m_doc->SetPipingView(nullptr);
    // Systems keep a pointer to the view that shows them.
    if (m_doc) {
        for (int p = 0; p < m_doc->GetProjectCount(); ++p) {
            CProject* project = m_doc->GetProject(p);
            for (int i = 0; i < project->GetAllSystemCount(); ++i) {
                if (CSystem* s = project->m_systems[size_t(i)].get(); s && s->GetView() == this)
                    s->AttachView(nullptr);
            }
        }
    }
}

CSystem* CPipingViewWidget::CurrentSystem() const
{
    CProject* project = m_doc ? m_doc->GetCurrentProject() : nullptr;
    if (!project || project->GetCurrentIndex() < 0)
        return nullptr;
    return project->GetCurrentSystem();
}

// --- the engine's view operations ---

void CPipingViewWidget::RefreshAfterEdit(int discardUndo)
{
    if (!m_doc)
        return;
    CGraphicsContext::ForgetDrawnBoxes();
    m_doc->MarkRefreshed(discardUndo);
    if (CProject* project = m_doc->GetCurrentProject())
        project->PruneEmptyGroups();
    if (m_hooks.refreshBoxes)
        m_hooks.refreshBoxes();
    // One panel refresh per edit, however many steps of the edit end here
    // (relayout, recalculation, the edit's own end): a shown view refreshes
    // the panel after the repaint asked for below, a hidden one once the
    // edit's event is over.
    if (!viewport()->isVisible())
        ScheduleCheckBoxRefresh();
    viewport()->update();
}

void CPipingViewWidget::EndExternalDrag()
{
    m_externalDrag = false;
    m_draggedKind = -1;
    m_dragTimer.stop();
    StopAutoScroll();
    ReleaseDragMouse(this);
    viewport()->unsetCursor();
    if (m_mouse)
        m_mouse->EndDeviceDrag();
}

void CPipingViewWidget::BeginExternalDrag(int kind, int origin)
{
    if (!CurrentSystem())
        return;
    m_externalDrag = true;
    m_draggedKind = kind;
    m_dragOrigin = origin;
    m_spareRelease = origin == 0;
    GrabDragMouse(this);
    m_dragTimer.start(200, this);
    ShowDragCursor(false);
}

CToolBox* CPipingViewWidget::CreateToolBox()
{
    if (!m_toolBox) {
        // With the current system's buttons at once; without a system, the first series'.
        const CSystem* s = CurrentSystem();
        m_toolBox = new CToolBox(this, this, s ? s->GetTypeName() : QStringLiteral("K"));
        m_toolBox->resize(79, 452);
        if (!m_hooks.showPaletteFor)
            m_hooks.showPaletteFor = [this](const QString& series) { m_toolBox->ShowButtonsForType(series); };
    }
    return m_toolBox;
}

void CPipingViewWidget::FitToolBox()
{
    CToolBox* tb = CreateToolBox();
    // 452 below the caption: the size a window is given here leaves out its frame.
    tb->resize(79, 452);
    if (!m_toolBoxPlaced) {
        m_toolBoxPlaced = true;
        if (!tb->RestorePlacement()) {
            // Inside the view's top left, where the diagram leaves room;
            // raised on a low view so that its frame's bottom edge stays
            // inside the view rather than below the main window.
            const QPoint view = mapToGlobal(QPoint(0, 0));
            const int outer = WindowFrameRect(tb).height();
            const int y = std::max(view.y(), std::min(view.y() + 150, view.y() + height() - 5 - outer));
            MoveWindowFrameTo(tb, QPoint(view.x() + 5, y));
        }
    }
}

void CPipingViewWidget::showEvent(QShowEvent* event)
{
    QAbstractScrollArea::showEvent(event);
    if (!m_toolBox || !m_toolBoxPlaced) {
        const bool made = m_toolBox == nullptr;
        FitToolBox();
        if (CSystem* s = CurrentSystem(); s && !made)
            m_toolBox->ShowButtonsForType(s->GetTypeName());
        m_toolBox->show();
    }
    if (!m_checkBoxPlaced) {
        m_checkBoxPlaced = true;
        // Filled first, so that it is placed at the size its rows give it:
        // placed at the size it is made with (every row) and shrunk after,
        // a panel left near the screen's bottom edge was lifted by the rows
        // it then hid, at every start.
        RefreshCheckBox();
        if (!m_checkBox->RestorePlacement()) {
            // Inside the view's bottom right corner: the diagram grows down
            // from the top left, so its first units and their labels stay
            // clear of the panel (150 below the top at the right it covered
            // the second unit's model label). Never higher than the
            // palette, so that on a low view the unit boxes keep the band
            // above both.
            const QPoint corner = mapToGlobal(QPoint(width(), height()));
            const QSize size = WindowFrameRect(m_checkBox).size();
            const int top = std::max(mapToGlobal(QPoint(0, 0)).y() + 150, corner.y() - 5 - size.height());
            m_checkBox->PlaceFrameAt(QPoint(corner.x() - 5 - size.width(), top));
        }
        m_checkBox->setVisible(m_checkBoxShown);
    }
}

void CPipingViewWidget::StartPressTimer()
{
    m_pressTimer.start(200, this);
}

void CPipingViewWidget::StopPressTimer()
{
    m_pressTimer.stop();
}

void CPipingViewWidget::ShowDragCursor(bool allowed)
{
    viewport()->setCursor(DragCursor(allowed));
}

QCursor CPipingViewWidget::DragCursor(bool allowed) const
{
    const int id = GetItemBitmapId(m_draggedKind, allowed ? kViewCursorDrop : kViewCursorNo);
    const QPixmap picture(id > 0 ? BitmapResourcePath(id) : QString());
    if (picture.isNull())
        return QCursor(allowed ? Qt::DragCopyCursor : Qt::ForbiddenCursor);
    return QCursor(picture, 1, 1);
}

void CPipingViewWidget::ResumeExternalDrag()
{
    if (m_externalDrag)
        GrabDragMouse(this);
}

void CPipingViewWidget::RearmAfterListDrop()
{
    m_buttonDown = true;
    m_timersEnabled = true;
}

CPoint CPipingViewWidget::ScrollOffset() const
{
    return CPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

QPoint CPipingViewWidget::AutoScrollStep(QPoint c) const
{
    return ::AutoScrollStep(this, c);
}

void CPipingViewWidget::UpdateAutoScroll()
{
    const bool wanted = !AutoScrollStep(m_lastClientPos).isNull();
    if (wanted && !m_scrollTimer.isActive())
        m_scrollTimer.start(50, this);
    else if (!wanted && m_scrollTimer.isActive())
        m_scrollTimer.stop();
}

void CPipingViewWidget::StopAutoScroll()
{
    m_scrollTimer.stop();
}

void CPipingViewWidget::PostCommand(int id)
{
    QMetaObject::invokeMethod(this, [this, id] { OnCmdMsg(id); }, Qt::QueuedConnection);
}

// --- mouse ---

void CPipingViewWidget::mousePressEvent(QMouseEvent* event)
{
    m_lastClientPos = event->position().toPoint();
    m_toolTip.RelayButtonDown();
    if (!CurrentSystem() || m_externalDrag)
        return;
    const CPoint p(m_lastClientPos.x() + ScrollOffset().x, m_lastClientPos.y() + ScrollOffset().y);
    if (event->button() == Qt::LeftButton) {
        m_buttonDown = true;
        m_mouse->OnLButtonDown(CMouseUI::FlagsOf(event->modifiers()), p);
    } else if (event->button() == Qt::RightButton) {
        setFocus();
        m_mouse->OnRButtonDown(CMouseUI::FlagsOf(event->modifiers()), p);
        viewport()->update();
    }
}

void CPipingViewWidget::mouseReleaseEvent(QMouseEvent* event)
{
    m_lastClientPos = event->position().toPoint();
    m_toolTip.RelayButtonDown();
    if (event->button() != Qt::LeftButton)
        return;
    // The view holds the mouse from the palette press on, so the release of
    // a plain click on the palette button arrives here, away from the
    // diagram: the drag goes on and a click on the diagram drops.
    const bool spare = std::exchange(m_spareRelease, false);
    if (m_externalDrag && spare && !viewport()->rect().contains(m_lastClientPos))
        return;
    if (m_externalDrag && CurrentSystem()) {
        const CPoint p(m_lastClientPos.x() + ScrollOffset().x, m_lastClientPos.y() + ScrollOffset().y);
        m_mouse->OnDrop(CMouseUI::FlagsOf(event->modifiers()), p);
        setFocus();
        m_boxUnit = nullptr;
        m_boxUnitFromRoom = false;
        EndExternalDrag();
        viewport()->update();
        if (const QString refusal = m_mouse->TakeDropRefusal(); !refusal.isEmpty())
            QuorMessageBox(refusal, kMbOk | kMbIconWarning);
        return;
    }
    m_buttonDown = false;
}

void CPipingViewWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    m_lastClientPos = event->position().toPoint();
    m_toolTip.RelayButtonDown();
    if (!CurrentSystem() || event->button() != Qt::LeftButton)
        return;
    const CPoint p(m_lastClientPos.x() + ScrollOffset().x, m_lastClientPos.y() + ScrollOffset().y);
    m_mouse->OnLButtonDblClk(CMouseUI::FlagsOf(event->modifiers()), p);
    viewport()->update();
}

void CPipingViewWidget::mouseMoveEvent(QMouseEvent* event)
{
    m_lastClientPos = event->position().toPoint();
    CSystem* system = CurrentSystem();
    if (!system)
        return;
    const CPoint p(m_lastClientPos.x() + ScrollOffset().x, m_lastClientPos.y() + ScrollOffset().y);
    if (m_externalDrag) {
        if (m_lastClientPos.x() < 0 && m_projectView) {
            // Out to the left, over the system list: it serves the drag now.
            m_timersEnabled = false;
            StopAutoScroll();
            viewport()->unsetCursor();
            ReleaseDragMouse(this);
            m_projectView->TakeExternalDrag();
            return;
        }
        m_timersEnabled = true;
        m_mouse->OnDragMove(CMouseUI::FlagsOf(event->modifiers()), p);
        return;
    }
    // Names the device under the cursor; nothing hit leaves the tip as it is.
    CRect hit;
    MakeHitRect(p, &hit);
    CDevice* found = nullptr;
    system->HitTest(hit, found);
    if (found)
        m_toolTip.ShowTip(viewport(), QRect(m_lastClientPos, QSize(1, 1)), QString::fromLatin1(found->GetTypeName()));
}

void CPipingViewWidget::wheelEvent(QWheelEvent* event)
{
    m_toolTip.RelayButtonDown();
    const bool shown = horizontalScrollBar()->maximum() > 0 || verticalScrollBar()->maximum() > 0;
    if (!CurrentSystem() || !shown || (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier))) {
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

void CPipingViewWidget::timerEvent(QTimerEvent* event)
{
    if (!m_timersEnabled && (event->timerId() == m_pressTimer.timerId() || event->timerId() == m_dragTimer.timerId()
                             || event->timerId() == m_scrollTimer.timerId()))
        return;
    if (!CurrentSystem()) {
        m_pressTimer.stop();
        m_dragTimer.stop();
        m_scrollTimer.stop();
        return;
    }
    if (event->timerId() == m_pressTimer.timerId()) {
        m_pressTimer.stop();
        m_mouse->OnPressHoldTimer();
    } else if (event->timerId() == m_dragTimer.timerId()) {
        m_mouse->OnDragTimer();
    } else if (event->timerId() == m_scrollTimer.timerId()) {
        const QPoint step = AutoScrollStep(m_lastClientPos);
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + step.x());
        verticalScrollBar()->setValue(verticalScrollBar()->value() + step.y());
        if (step.isNull())
            m_scrollTimer.stop();
    } else {
        QAbstractScrollArea::timerEvent(event);
    }
}

void CPipingViewWidget::IgnoreNextSystemListDrag()
{
    if (m_projectView)
        m_projectView->SetSkipNextDrag(1);
}

CRect CPipingViewWidget::GetClientRect() const
{
    return CRect::FromQRect(viewport()->rect());
}

void CPipingViewWidget::SetScrollSizes(const CSize& total)
{
    m_total = QSize(std::max(0, total.cx), std::max(0, total.cy));
    UpdateScrollBars();
}

void CPipingViewWidget::SetSystemData(CDeviceTotalStatus* totals, CRevision* revision, CDesignCondition* condition)
{
    m_totals = totals;
    m_revision = revision;
    m_condition = condition;
    if (m_checkBox)
        m_checkBox->SetSystemData(totals, revision, condition);
}

void CPipingViewWidget::RefreshCheckBox()
{
    if (!m_checkBox)
        return;
    // The panel shows the current system's own records: those a system left
    // here are freed with its project when another file opens, and a refresh
    // queued before the open runs after it.
    CSystem* system = CurrentSystem();
    CProject* project = system ? system->GetProject() : nullptr;
    m_totals = system ? &system->GetTotals() : nullptr;
    m_revision = system ? &system->GetRevision() : nullptr;
    m_condition = project ? project->GetDesignCondition() : nullptr;
    m_checkBox->SetSystemData(m_totals, m_revision, m_condition);
    m_checkBox->Update(CurrentSystem());
}

void CPipingViewWidget::SetCheckBoxShown(bool shown)
{
    m_checkBoxShown = shown;
    if (m_checkBox)
        m_checkBox->setVisible(shown);
}

void CPipingViewWidget::ShowToolWindows(bool show)
{
    if (!show) {
        if (m_toolWindowsHidden)
            return;
        m_toolWindowsHidden = true;
        m_toolBoxWasShown = m_toolBox && m_toolBox->isVisible();
        if (m_toolBox)
            m_toolBox->hide();
        if (m_checkBox)
            m_checkBox->hide();
        return;
    }
    if (!m_toolWindowsHidden)
        return;
    m_toolWindowsHidden = false;
    if (m_toolBox && m_toolBoxWasShown)
        m_toolBox->show();
    if (m_checkBox && m_checkBoxPlaced && m_checkBoxShown) {
        RefreshCheckBox();
        m_checkBox->show();
    }
}

void CPipingViewWidget::ScheduleCheckBoxRefresh()
{
    // A recalculation repaints without a refresh; the panel follows the
    // diagram once the paint is over.
    if (m_checkBoxPending)
        return;
    m_checkBoxPending = true;
    QMetaObject::invokeMethod(this, [this] {
        m_checkBoxPending = false;
        RefreshCheckBox();
    }, Qt::QueuedConnection);
}

void CPipingViewWidget::UpdateScrollBars()
{
    SetScrollRanges(this, m_total);
}

void CPipingViewWidget::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void CPipingViewWidget::scrollContentsBy(int, int)
{
    viewport()->update();
}

// --- drawing ---

void CPipingViewWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    // The drawing skips what lies outside the area being painted.
    painter.setClipRect(event->rect());
    const QRect client = viewport()->rect();
    CProject* project = m_doc ? m_doc->GetCurrentProject() : nullptr;
    CSystem* system = CurrentSystem();
    if (!system) {
        if (!m_total.isEmpty())
            SetScrollSizes(CSize(0, 0));
        painter.fillRect(client, Qt::white);
        m_totals = nullptr;
        m_revision = nullptr;
        if (project)
            m_condition = nullptr;
        ScheduleCheckBoxRefresh();
        return;
    }
    ScheduleCheckBoxRefresh();
    if (!system->GetView()) {
        for (int i = 0; i < project->GetAllSystemCount(); ++i)
            project->m_systems[size_t(i)]->AttachView(this);
    }
    if (m_doc->m_layoutDirty) {
        m_mouse->Init(this);
        const CRect& e = system->GetExtent();
        SetScrollSizes(CSize(e.right - e.left, e.bottom - e.top));
        m_doc->m_layoutDirty = 0;
    }
    system->AttachView(this);
    if (!system->GetRoot())
        painter.fillRect(client, BackgroundBeneath(viewport()));
    const CPoint offset(horizontalScrollBar()->value(), verticalScrollBar()->value());
    system->DrawTo(painter, CRect(client.left(), client.top(), client.right() + 1, client.bottom() + 1), offset);
    m_mouse->DrawSelection(painter, offset);
    m_mouse->DrawRemovalFrame(painter, offset);
}

void CPipingViewWidget::keyPressEvent(QKeyEvent* event)
{
    HandleScrollKey(this, event);
}

// --- updates ---

void CPipingViewWidget::OnInitialUpdate()
{
    if (CSystem* system = CurrentSystem()) {
        const CRect& e = system->GetExtent();
        SetScrollSizes(CSize(e.right - e.left, e.bottom - e.top));
    } else {
        UpdateScrollBars();
    }
}

void CPipingViewWidget::OnUpdate(CObject* hint)
{
    CGraphicsContext::ForgetDrawnBoxes();
    viewport()->update();
    if (!m_doc)
        return;
    if (QuorApp() && QuorApp()->IsMainWindowShown() && m_hooks.controlViewShown && m_hooks.controlViewShown())
        return; // the bits wait for the main view
    CProject* project = m_doc->GetCurrentProject();

    // 3. The start flow of a new or opened document.
    if ((m_doc->GetChangeFlags() & kHintStartFlow) && !(m_doc->GetChangeFlags() & kHintNotPainted)) {
        if (!RunStartFlow())
            return;
        project = m_doc->GetCurrentProject();
    }
    // 4. A new centralized-control system.
    if (m_doc->GetChangeFlags() & kHintNumberedControlSystem) {
        m_doc->ClearChangeFlags(kHintNumberedControlSystem);
        SetStartMode(kStartMainView);
        if (project && project->GetSystemCount() > 0) {
            if (m_projectView)
                m_projectView->SetSeriesOffer(1);
            project->GetSystem(0)->SetSeriesConfirmed(0);
            const bool ok = m_projectView && m_projectView->OfferSeriesSelection();
            if (!ok) {
                SetStartMode(kStartNothingPending);
                m_doc->SetChangeFlags(kHintSuppressNotify);
                return;
            }
            SetStartMode(kStartProjectOpened);
            m_projectView->SetSeriesOffer(0);
        }
        if (m_hooks.refreshBoxes)
            m_hooks.refreshBoxes();
    }
    // 5. A new or changed system: its outdoor unit.
    project = m_doc->GetCurrentProject();
    if (!hint && (m_doc->GetChangeFlags() & kHintChanged) && project && project->GetSystemCount() > 0) {
        CSystem* system = project->GetCurrentSystem();
        if (system && system->GetSeriesConfirmed()) {
            m_doc->ClearChangeFlags(kHintChanged);
            if (IsOneOf(system->GetTypeName(), {"DLV", "TU", "GUHU", "LH", "LF", "DOA"})) {
                OpenOutdoorDetail();
            } else {
                IgnoreNextSystemListDrag();
                int select = 0;
                if (!QuorApp() || !QuorApp()->GetOuSelect(&select) || select == 0) {
                    OpenOutdoorDetail();
                } else {
                    system->SetAutoSelectRequest(1);
                    system->Relayout();
                    system->AutoSelectOutdoorUnit();
                }
            }
        }
        if (m_hooks.refreshBoxes)
            m_hooks.refreshBoxes();
    }
    // 6. The palette of the current series.
    project = m_doc->GetCurrentProject();
    if ((m_doc->GetChangeFlags() & kHintCurrentSystem) && project && project->GetSystemCount() > 0) {
        m_doc->ClearChangeFlags(kHintCurrentSystem);
        if (m_hooks.showPaletteFor && project->GetCurrentSystem())
            m_hooks.showPaletteFor(project->GetCurrentSystem()->GetTypeName());
    }
    if (m_hooks.refreshBoxes)
        m_hooks.refreshBoxes();
}

// The property dialog of a project being started: its refrigerant, area and
// temperature setting are the start's own. A project opened from a file
// keeps what it stored, so its dialog runs without this.
bool CPipingViewWidget::EditNewProjectProperty()
{
    m_doc->SetChangeFlags(kHintPropertyFromStartFlow);
    const int accepted = m_doc->EditProjectProperty();
    m_doc->ClearChangeFlags(kHintPropertyFromStartFlow);
    return accepted != 0;
}

bool CPipingViewWidget::RunStartFlow()
{
    CProject* project = m_doc->GetCurrentProject();
    if (project && project->GetSystemCount() > 0 && project->GetCurrentSystem())
        project->GetCurrentSystem()->AttachView(this);
    for (;;) {
        switch (StartMode()) {
        case kStartTaskSelection: {
            SetStartMode(kStartNothingPending);
            m_doc->ClearChangeFlags(kHintCsvImport);
            int task = kStartNothingPending;
            const bool ok = m_hooks.runTaskSelection && m_hooks.runTaskSelection(&task);
            if (!ok) {
                if (m_hooks.requestClose)
                    m_hooks.requestClose();
                return false;
            }
            SetStartMode(task);
            if (CProjectProperty* property = m_doc->GetProjectProperty()) {
                property->SetIntroducer1(QString::fromLatin1(kIntroducer1));
                property->SetIntroducer2(QString::fromLatin1(kIntroducer2));
            }
            continue;
        }
        case kStartMainView:
            if (!EditNewProjectProperty())
                return false;
            project = m_doc->GetCurrentProject();
            if (project && project->GetSystemCount() > 0)
                project->GetSystem(0)->SetSeriesConfirmed(0);
            return FinishStartFlow();
        case kStartOpenProject:
            m_doc->ClearChangeFlags(kHintChanged | kHintStartFlow);
            if (m_hooks.openProjectForTask)
                m_hooks.openProjectForTask();
            if (StartMode() == kStartNothingPending) {
                m_doc->ClearChangeFlags(kHintEditProperty);
                if (!m_doc->EditProjectProperty())
                    return false;
                return FinishStartFlow();
            }
            SetStartMode(kStartTaskSelection);
            m_doc->SetChangeFlags(kHintChanged);
            continue;
        case kStartProjectOpened:
            if (!m_doc->EditProjectProperty())
                return false;
            return FinishStartFlow();
        case kStartIndoorInput:
            SetStartMode(kStartNothingPending);
            if (m_doc->GetChangeFlags() & kHintOpenedFromFile)
                return FinishStartFlow();
            if (!EditNewProjectProperty())
                return false;
            QuorRunDialog(CInitIndoorBuild::kDialogId, m_doc);
            return FinishStartFlow();
        case kStartRoomInput:
            SetStartMode(kStartNothingPending);
            if (m_doc->GetChangeFlags() & kHintOpenedFromFile)
                return FinishStartFlow();
            m_doc->SetChangeFlags(kHintEditProperty | kHintCsvImport);
            if (!EditNewProjectProperty())
                return false;
            if (QuorRunDialog(CRoomListBuild::kDialogId, m_doc) != kIdOk) {
                // Cancelled: a fresh start, and the task selection again.
                SetStartMode(kStartTaskSelection);
                m_doc->DeleteRooms();
                m_doc->ResetProjectProperty();
                m_doc->ResetDesignCondition();
                m_doc->SetChangeFlags(kHintEditProperty);
                m_doc->MarkModified(0, 1);
                if (m_hooks.refreshBoxes)
                    m_hooks.refreshBoxes();
                continue;
            }
            return FinishStartFlow();
        case kStartRoomCsv: {
            SFileNameRequest request;
            request.openDialog = true;
            request.flags = kOfnReadOnly;
            request.filters = {QStringLiteral("VARENTO Ardentis Project Files (*.csv)|*.csv"),
                               QStringLiteral("All Files (*.*)|*.*")};
            request.defaultExtension = QStringLiteral("csv");
            SetStartMode(kStartTaskSelection);
            // The file goes into the new document the task selection started with.
            if (QuorRunDialog(kFileNameDialogId, &request) == kIdOk && !request.fileName.isEmpty() && QuorApp())
                QuorApp()->ImportDesignCsvProject(request.fileName, *m_doc);
            if (m_hooks.refreshBoxes)
                m_hooks.refreshBoxes();
            continue;
        }
        case kStartAutoIndoorSelection: {
            SetStartMode(kStartNothingPending);
            // An opened file goes on as opened, before any load list is asked for.
            if (m_doc->GetChangeFlags() & kHintOpenedFromFile)
                return FinishStartFlow();
            SFileNameRequest request;
            request.openDialog = true;
            request.flags = kOfnReadOnly;
            request.filters = {QStringLiteral("Auto Select Indoor by Ardentis CSV File (*.csv)|*.csv"),
                               QStringLiteral("All Files (*.*)|*.*")};
            request.defaultExtension = QStringLiteral("csv");
            if (QuorRunDialog(kFileNameDialogId, &request) != kIdOk || request.fileName.isEmpty()) {
                SetStartMode(kStartTaskSelection);
                continue;
            }
            SAutoSelectTask task;
            task.doc = m_doc;
            task.path = request.fileName;
            QuorRunDialog(SAutoSelectTask::kDialogId, &task);
            if (task.outcome == SAutoSelectTask::kBuilt)
                return FinishStartFlow();
            if (task.outcome == SAutoSelectTask::kStopped)
                return false;
            if (task.outcome == SAutoSelectTask::kCancelled) {
                m_doc->ResetProjectProperty();
                m_doc->ResetDesignCondition();
                m_doc->SetChangeFlags(kHintEditProperty);
                m_doc->MarkModified(0, 1);
            }
            SetStartMode(kStartTaskSelection);
            continue;
        }
        case kStartNothingPending:
            return false;
        default:
            return FinishStartFlow();
        }
    }
}

bool CPipingViewWidget::FinishStartFlow()
{
    m_doc->ClearChangeFlags(kHintStartFlow);
    bool ok = true;
    if (m_projectView) {
        m_projectView->SetSeriesOffer(1);
        ok = m_projectView->OfferSeriesSelection();
    }
    if (!ok) {
        SetStartMode(kStartNothingPending);
        m_doc->SetChangeFlags(kHintSuppressNotify);
        return false;
    }
    SetStartMode(kStartProjectOpened);
    if (m_hooks.refreshBoxes)
        m_hooks.refreshBoxes();
    return true;
}

int CPipingViewWidget::OpenOutdoorDetail()
{
    CSystem* system = CurrentSystem();
    if (!system)
        return 0;
    // The dialog and the commands after it act on the selected device.
    m_mouse->SelectRoot();
    const int result = m_hooks.openOutdoorDetail ? m_hooks.openOutdoorDetail(system) : OpenOutdoorDialog(system, 2);
    system->SetAutoSelectRequest(result ? 0 : 1);
    if (result) {
        // The drop rules limit the indoor units by the chosen model's totals:
        // without them every indoor unit would be refused.
        system->LoadOutdoorTotals();
        system->Recalculate(system->GetRoot(), 1);
        viewport()->update();
    }
    return result;
}
