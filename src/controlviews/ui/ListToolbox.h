#pragma once
#include <QPoint>
#include "GuiExport.h"
#include "app/ui/QuorDialog.h"

class CQuorPipingApp;
class QListWidget;
struct CWindowPlacement;

// What the floating toolboxes of the EC and LAN views share: a list whose
// dragged item starts a drop on the view, keys that never close the box, a
// refused close (the box lives as long as its view) and a position kept in
// the settings.
class QUORGUI_API CListToolbox : public CQuorDialog {
    Q_OBJECT
public:
    using GetPlacement = int (CQuorPipingApp::*)(CWindowPlacement*) const;
    using SetPlacement = int (CQuorPipingApp::*)(const CWindowPlacement&);

    CListToolbox(QWidget* parent, GetPlacement get, SetPlacement set);
    ~CListToolbox() override;

    // A drag of the list's selected item; nothing without one.
    virtual void BeginListDrag() = 0;
    // Its place from the settings (position only), then shown.
    void RestorePlacementAndShow();

protected:
    // The list whose presses and moves start a drag.
    void WatchList(QListWidget* list);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void StorePlacement();

    QListWidget* m_list = nullptr;
    GetPlacement m_get;
    SetPlacement m_set;
    QPoint m_pressPos;
    bool m_pressed = false;
    bool m_shown = false; // shown once: its place is kept
};
