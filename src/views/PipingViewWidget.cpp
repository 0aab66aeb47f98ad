/*
 * Shows the current system of a document in a scroll area and reacts to the document's change
 * flags. Painting takes the scroll range from the system's extent when the layout is dirty, then
 * lets the system draw itself at the scroll offset. OnUpdate works through the flags in a fixed
 * order: start flow, series offer, outdoor unit, palette. The start flow is a loop over StartMode,
 * a value held by the application, so dialogs and hooks steer it by changing that value. Hooks may
 * be empty and are tested before they are called.
 */
#include "views/PipingViewWidget.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include "app/engine/QuorPipingApp.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "document/ProjectProperty.h"
#include "model/Device.h"
#include "systems/System.h"
#include "views/QuorProjectView.h"

namespace {
// The company named in a new project's introducer lines.
const char* const kIntroducer1 = "Halden Brook Climate Systems Ltd.";
const char* const kIntroducer2 = "Unit 4, Quarry Lane, Ashworth";

// Without an application object the mode reads as nothing pending, which makes RunStartFlow stop
// instead of looping.
int StartMode()
{
    return QuorApp() ? QuorApp()->StartMode : kStartNothingPending;
}

void SetStartMode(int mode)
{
    if (CQuorPipingApp* app = QuorApp())
        app->StartMode = mode;
}

// Compares whole names without regard to case: "dlv" matches "DLV", "DLV2" does not.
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
    // The background is not filled beforehand: paintEvent fills it white itself when there is no
    // system and otherwise leaves the area to DrawTo.
    viewport()->setAutoFillBackground(false);
    if (m_doc)
        m_doc->SetPipingView(this);
    // The diagram's own Check System; the rest of its commands come with the editor.
    OnCommand(20095, [this](int) {
        if (CSystem* s = CurrentSystem())
            s->CheckSystem();
    });
    // Enabled by the system count alone; the command itself still tests CurrentSystem, which is
    // null while the current index is negative.
    OnUpdateUI(20095, [this](CCmdUI& ui) {
        CProject* p = m_doc ? m_doc->GetCurrentProject() : nullptr;
        ui.Enable(p && p->GetSystemCount() > 0);
    });
}

CPipingViewWidget::~CPipingViewWidget()
{
    // Another view may have registered itself since, so the document's pointer is cleared only if
    // it still names this one.
    if (m_doc && m_doc->GetPipingView() == this)
        m_doc->SetPipingView(nullptr);
    // Systems keep a pointer to the view that shows them.
    if (m_doc) {
        // Walks all projects, not just the current one, because painting attaches the systems of
        // whichever project was current at the time. A system left attached would keep a dangling
        // pointer.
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
    // A negative index means nothing is selected, so it is ruled out before the project is asked
    // for its system.
    if (!project || project->GetCurrentIndex() < 0)
        return nullptr;
    return project->GetCurrentSystem();
}

// --- the engine's view operations ---

void CPipingViewWidget::RefreshAfterEdit(int discardUndo)
{
    if (!m_doc)
        return;
    // The document is marked modified before empty groups are pruned; discardUndo is handed on
    // unchanged. The boxes are refreshed last, so they read the pruned project.
    m_doc->MarkModified(1, discardUndo);
    if (CProject* project = m_doc->GetCurrentProject())
        project->PruneEmptyGroups();
    if (m_hooks.refreshBoxes)
        m_hooks.refreshBoxes();
    viewport()->update();
}

void CPipingViewWidget::EndExternalDrag()
{
    m_externalDrag = false;
    m_draggedKind = -1;
    // The mouse is released only if this widget holds the grab.
    if (QWidget::mouseGrabber() == this)
        releaseMouse();
}

void CPipingViewWidget::IgnoreNextSystemListDrag()
{
    if (m_projectView)
        m_projectView->SetSkipNextDrag(1);
}

void CPipingViewWidget::SetScrollSizes(const CSize& total)
{
    // Negative sizes become 0, so the scroll ranges below never start from a negative total.
    m_total = QSize(std::max(0, total.cx), std::max(0, total.cy));
    UpdateScrollBars();
}

void CPipingViewWidget::SetSystemData(CDeviceTotalStatus* totals, CRevision* revision, CDesignCondition* condition)
{
    m_totals = totals;
    m_revision = revision;
    m_condition = condition;
}

void CPipingViewWidget::UpdateScrollBars()
{
    // The range covers just what does not fit: a total width of 1500 in a viewport of 1000 gives 0
    // to 500, a page step of 1000 and a single step of 100. The lower bound of 1 keeps the arrows
    // working when the viewport is under 10 pixels.
    const QSize page = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, m_total.width() - page.width()));
    horizontalScrollBar()->setPageStep(std::max(1, page.width()));
    horizontalScrollBar()->setSingleStep(std::max(1, page.width() / 10));
    verticalScrollBar()->setRange(0, std::max(0, m_total.height() - page.height()));
    verticalScrollBar()->setPageStep(std::max(1, page.height()));
    verticalScrollBar()->setSingleStep(std::max(1, page.height() / 10));
}

void CPipingViewWidget::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The range depends on the viewport size, so it is worked out again after the base class has
    // handled the resize.
    UpdateScrollBars();
}

void CPipingViewWidget::scrollContentsBy(int, int)
{
    // Repaints the whole viewport instead of shifting pixels; paintEvent reads the new offset from
    // the scroll bars.
    viewport()->update();
}

// --- drawing ---

void CPipingViewWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    const QRect client = viewport()->rect();
    CProject* project = m_doc ? m_doc->GetCurrentProject() : nullptr;
    CSystem* system = CurrentSystem();
    if (!system) {
        // The test keeps an empty diagram from setting the scroll ranges again on each paint.
        if (!m_total.isEmpty())
            SetScrollSizes(CSize(0, 0));
        painter.fillRect(client, Qt::white);
        m_totals = nullptr;
        m_revision = nullptr;
        if (project)
            m_condition = nullptr;
        return;
    }
    // A system without a view means the project has not been shown here yet, so all its systems
    // are attached at once. The project cannot be null here, since CurrentSystem found a system in
    // it.
    if (!system->GetView()) {
        for (int i = 0; i < project->GetAllSystemCount(); ++i)
            project->m_systems[size_t(i)]->AttachView(this);
    }
    // The extent becomes a size, so left 10 and right 810 give a width of 800. Clearing the flag
    // afterwards limits this to one paint per layout change.
    if (m_doc->m_layoutDirty) {
        const CRect& e = system->GetExtent();
        SetScrollSizes(CSize(e.right - e.left, e.bottom - e.top));
        m_doc->m_layoutDirty = 0;
    }
    // The test above covers only a system with no view; this also takes over one attached to a
    // different view.
    system->AttachView(this);
    // The offset is read after the sizes are set, because a smaller range can pull the scroll
    // values back.
    const CPoint offset(horizontalScrollBar()->value(), verticalScrollBar()->value());
    // QRect's right and bottom are the last pixel inside, hence the + 1: a viewport 800 wide has
    // right() 799 and is passed as 800.
    system->DrawTo(painter, CRect(client.left(), client.top(), client.right() + 1, client.bottom() + 1), offset);
}

void CPipingViewWidget::keyPressEvent(QKeyEvent* event)
{
    // Home and End move sideways by a page, while PageUp and PageDown move vertically.
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    switch (event->key()) {
    case Qt::Key_PageUp: v->triggerAction(QAbstractSlider::SliderPageStepSub); break;
    case Qt::Key_PageDown: v->triggerAction(QAbstractSlider::SliderPageStepAdd); break;
    case Qt::Key_End: h->triggerAction(QAbstractSlider::SliderPageStepAdd); break;
    case Qt::Key_Home: h->triggerAction(QAbstractSlider::SliderPageStepSub); break;
    case Qt::Key_Left: h->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
    case Qt::Key_Right: h->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
    case Qt::Key_Up: v->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
    case Qt::Key_Down: v->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
    default: break; // every other key is ignored
    }
    // Accepted for unhandled keys too, so none travels on to the parent widget.
    event->accept();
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
    // Requested before the early returns below, so the diagram repaints even when the flags are
    // left for later.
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
        // The start flow can open another project, so the pointer taken earlier may be out of
        // date.
        project = m_doc->GetCurrentProject();
    }
    // 4. A new centralized-control system.
    if (m_doc->GetChangeFlags() & kHintNumberedControlSystem) {
        // Cleared before the offer, so an update that arrives during it does not start this step
        // again.
        m_doc->ClearChangeFlags(kHintNumberedControlSystem);
        SetStartMode(kStartMainView);
        if (project && project->GetSystemCount() > 0) {
            if (m_projectView)
                m_projectView->SetSeriesOffer(1);
            project->GetSystem(0)->SetSeriesConfirmed(0);
            // A missing project view counts as a refusal. The return then leaves the flags of the
            // later steps set for another update.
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
    // Runs only for an update without a hint. While the series is unconfirmed the flag stays set,
    // so the step is tried again on a later update.
    if (!hint && (m_doc->GetChangeFlags() & kHintChanged) && project && project->GetSystemCount() > 0) {
        CSystem* system = project->GetCurrentSystem();
        if (system && system->GetSeriesConfirmed()) {
            m_doc->ClearChangeFlags(kHintChanged);
            // These series go straight to the Detail dialog. For others the OuSelect value
            // decides: if it is 0 or cannot be read the dialog opens, otherwise the unit is
            // selected automatically.
            if (IsOneOf(system->GetTypeName(), {"DLV", "TU", "GUHU", "LH", "LF", "DOA"})) {
                OpenOutdoorDetail();
            } else {
                IgnoreNextSystemListDrag();
                int select = 0;
                if (!QuorApp() || !QuorApp()->GetOuSelect(&select) || select == 0) {
                    OpenOutdoorDetail();
                } else {
                    // The request is set before the layout and the selection, so both run with it
                    // in place.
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

// Each pass handles the present StartMode; "continue" means the mode was changed and must be
// looked at again. False makes OnUpdate stop, and on most of those paths the start-flow flag stays
// set.
bool CPipingViewWidget::RunStartFlow()
{
    CProject* project = m_doc->GetCurrentProject();
    if (project && project->GetSystemCount() > 0 && project->GetCurrentSystem())
        project->GetCurrentSystem()->AttachView(this);
    for (;;) {
        switch (StartMode()) {
        case kStartTaskSelection: {
            // Reset before the dialog, so leaving it does not leave the task selection pending.
            SetStartMode(kStartNothingPending);
            m_doc->ClearChangeFlags(kHintCsvImport);
            int task = kStartNothingPending;
            const bool ok = m_hooks.runTaskSelection && m_hooks.runTaskSelection(&task);
            if (!ok) {
                if (m_hooks.requestClose)
                    m_hooks.requestClose();
                return false;
            }
            // The chosen task becomes the mode, and the next pass branches on it.
            SetStartMode(task);
            if (CProjectProperty* property = m_doc->GetProjectProperty()) {
                property->SetIntroducer1(QString::fromLatin1(kIntroducer1));
                property->SetIntroducer2(QString::fromLatin1(kIntroducer2));
            }
            continue;
        }
        case kStartMainView:
            if (!m_doc->EditProjectProperty())
                return false;
            project = m_doc->GetCurrentProject();
            // The first system's series is marked unconfirmed ahead of the offer in
            // FinishStartFlow; OnUpdate picks no outdoor unit until it is confirmed.
            if (project && project->GetSystemCount() > 0)
                project->GetSystem(0)->SetSeriesConfirmed(0);
            return FinishStartFlow();
        case kStartOpenProject:
            m_doc->ClearChangeFlags(kHintChanged | kHintStartFlow);
            if (m_hooks.openProjectForTask)
                m_hooks.openProjectForTask();
            // The open hook reports success through StartMode. Any other value, including the
            // unchanged one when the hook is empty, leads back to the task selection with
            // kHintChanged restored.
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
        case kStartRoomInput:
        case kStartRoomCsv:
        case kStartAutoIndoorSelection:
            // These tasks' dialogs come with the room input; until then an
            // opened file goes on as opened, a new project asks again.
            if (m_doc->GetChangeFlags() & kHintOpenedFromFile) {
                SetStartMode(kStartNothingPending);
                return FinishStartFlow();
            }
            SetStartMode(kStartTaskSelection);
            continue;
        case kStartNothingPending:
            return false;
        default:
            return FinishStartFlow();
        }
    }
}

bool CPipingViewWidget::FinishStartFlow()
{
    // Cleared before the offer, so an update during it does not enter the flow again.
    m_doc->ClearChangeFlags(kHintStartFlow);
    bool ok = true;
    // Without a project view there is nothing to offer and the flow succeeds, unlike the
    // control-system step in OnUpdate, which treats that as a refusal.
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
    // Until the component dialogs are in, the Detail dialog answers as cancelled.
    const int result = m_hooks.openOutdoorDetail ? m_hooks.openOutdoorDetail(system) : 0;
    // A cancelled dialog, or an empty hook, gives 0 and so requests automatic selection; an
    // accepted one withdraws the request.
    system->SetAutoSelectRequest(result ? 0 : 1);
    return result;
}
