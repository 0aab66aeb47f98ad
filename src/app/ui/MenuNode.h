#pragma once
#include <vector>
#include <QString>
#include "GuiExport.h"
#include "framework/Types.h"

class QMenu;
class QMenuBar;
class CCommandRouter;

// One entry of a menu loaded from its table: a command, a popup with its
// items, or a separator. Menus are loaded as trees, pruned by position as the
// frame and the lists prune them, then turned into Qt menus.
class QUORGUI_API CMenuNode {
public:
    enum Kind { Command, Popup, Separator };

    // The menu bar of a menu table: a popup whose items are the top-level popups.
    static CMenuNode Load(int menuId);

    Kind kind = Popup;
    int id = 0;
    UINT textId = 0;
    std::vector<CMenuNode> items;
    // The state a context menu sets itself; menus run through a router take it from there.
    bool enabled = true;
    bool checked = false;

    QString Text() const;
    bool IsPopup() const { return kind == Popup; }
    int Count() const { return int(items.size()); }
    CMenuNode* At(int pos);
    const CMenuNode* At(int pos) const;
    // Removes the item at the position (nothing when out of range).
    void RemoveAt(int pos);
    // The first popup among the items whose text, without '&', is the given one.
    CMenuNode* FindPopup(const QString& plainText);
    // The first command node of the id anywhere below this node, or null.
    CMenuNode* FindCommand(int id);
    // Sets the state of every command node of the id below this node.
    void Enable(int id, bool on);
    // Whether the command id occurs anywhere below this node.
    bool Contains(int id) const;
    // The command ids below this node, in menu order.
    std::vector<int> CommandIds() const;

    // Qt menus of the node's items; each action carries its command id as
    // data, runs it through the router when triggered, and takes its state
    // from the router each time its menu is about to show.
    void FillMenu(QMenu* menu, CCommandRouter* router) const;
    void FillMenuBar(QMenuBar* bar, CCommandRouter* router) const;
};

// Sets every command action of the menu (and its submenus) from the router.
QUORGUI_API void UpdateMenuActions(QMenu* menu, CCommandRouter* router);
