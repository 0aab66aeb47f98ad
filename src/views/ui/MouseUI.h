#pragma once
#include <utility>
#include <QString>
#include <functional>
#include <Qt>
#include "GuiExport.h"
#include "framework/Geometry.h"

class CDevice;
class CPipingViewWidget;
class CSystem;
class CToolBox;
class QPainter;

// Turns the mouse into editing of the piping diagram: the current device
// and its frame, picking a device up by press and hold, the cursor while
// something is dragged over the diagram, and the drop. Points are diagram
// coordinates (the view adds its scroll position).
class QUORGUI_API CMouseUI {
public:
    enum : int { kShift = 4, kControl = 8 };

    explicit CMouseUI(CToolBox* palette);
    virtual ~CMouseUI();

    void Init(CPipingViewWidget* view);

    // --- mouse, as the view forwards it ---
    void OnLButtonDown(int flags, CPoint point);
    void OnPressHoldTimer();
    void OnLButtonDblClk(int flags, CPoint point);
    void OnRButtonDown(int flags, CPoint point);
    void OnDragMove(int flags, CPoint point);
    void OnDragTimer();
    void OnDrop(int flags, CPoint point);

    // 1 when what is dragged may be dropped on the target with the flags;
    // a refusing series rule's message goes to reason when given.
    int CanDrop(CDevice* target, int flags, QString* reason = nullptr);
    // Why the last drop was refused, where a series rule said; cleared by taking it.
    QString TakeDropRefusal() { return std::exchange(m_dropRefusal, QString()); }

    // --- selection ---
    void Select(CDevice* device);
    void SelectRoot();
    void ClearSelection();
    void ForgetCurrent() { m_current = nullptr; }
    void ShowRemovalFrame();
    void HideRemovalFrame();
    void RemoveCurrent();
    void InsertComponent();
    CDevice* GetCurrent() const { return m_current; }
    CSystem* GetCurrentSystem() const;
    int IsDeviceDrag() const { return m_deviceDrag; }
    void EndDeviceDrag() { m_deviceDrag = 0; }
    CPoint GetPressPoint() const { return m_press; }
    bool IsRemovalPreview() const { return m_removalPreview != 0; }
    // Whether the last feedback step allowed the drop.
    bool LastFeedbackAllowed() const { return m_lastAllowed; }

    // --- drawing after the diagram; offset is the scroll position ---
    void DrawSelection(QPainter& painter, CPoint offset);
    void DrawRemovalFrame(QPainter& painter, CPoint offset);

    // The modifier bits now (CONTROL 8, SHIFT 4); tests replace the source.
    static int ModifierFlags();
    static void SetModifierSource(std::function<Qt::KeyboardModifiers()> source);
    static int FlagsOf(Qt::KeyboardModifiers modifiers);

private:
    CDevice* HitAt(CPoint point) const;
    CDevice* CreateDropDevice(CDevice* target);
    // A unit dragged from a room: out of the room, into its group and the box of the system.
    bool TakeUnitFromRoom(CSystem* system, CDevice* device);
    CDevice* CreateInsertedBranch(CDevice* target);
    CDevice* CreateJointFor(CDevice* target, bool narrow);
    CDevice* RunIndoorDialog(CDevice* target, int kind);
    CDevice* RunBranchDialog(CDevice* target, int kind, int mode);
    CDevice* RunMainControllerDialog(CDevice* target, int kind);
    CDevice* RunSubControllerDialog(CDevice* target, int kind);
    CDevice* RunBranchBoxDialog(CDevice* target, int kind);
    CDevice* RunMultiDistributionDialog(CDevice* target, int kind);
    void Finish(CDevice* created);

    CPipingViewWidget* m_view = nullptr;
    CDevice* m_current = nullptr;
    int m_deviceDrag = 0;
    CPoint m_press;
    CPoint m_lastDrag;
    int m_removalPreview = 0;
    bool m_lastAllowed = false;
    QString m_dropRefusal;
};
