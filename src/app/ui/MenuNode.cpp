/*
 * Turns flat menu rows into a tree of nodes, lets callers search and prune that tree, then builds
 * Qt menus from it. Load comes first, edits to the tree next, and FillMenu or FillMenuBar last,
 * because the Qt actions copy text, id and state and don't follow later changes to the nodes. From
 * then on the router drives the actions: it executes their ids and refreshes their state whenever
 * a menu is about to show.
 */
#include "app/ui/MenuNode.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include "app/CommandRouter.h"
#include "app/MenuTables.h"
#include "framework/StringTable.h"

namespace {
// Builds the items of depth `depth` from rows[pos..], stopping at a shallower row.
void LoadItems(std::span<const SMenuRow> rows, size_t& pos, int depth, CMenuNode& parent)
{
    while (pos < rows.size() && rows[pos].depth >= depth) {
        const SMenuRow& r = rows[pos];
        if (r.depth > depth) { // malformed table: skip what has no parent
            ++pos;
            continue;
        }
        // The sign of the row's id picks the kind: 57 gives a command, 0 a popup, -1 a separator.
        // Only commands keep an id.
        CMenuNode node;
        node.textId = r.textId;
        node.id = r.id > 0 ? r.id : 0;
        node.kind = r.id > 0 ? CMenuNode::Command : (r.id == 0 ? CMenuNode::Popup : CMenuNode::Separator);
        // Step past this row before recursing. pos is shared by all levels, so depths 0, 1, 1, 0
        // with a popup first put two items in it, and this loop resumes at the fourth row.
        ++pos;
        if (node.kind == CMenuNode::Popup)
            LoadItems(rows, pos, depth + 1, node);
        parent.items.push_back(std::move(node));
    }
}

QString Plain(QString text)
{
    // Doubled ampersands are parked as \x01 while the single mnemonic marks are removed: "Cu&t &&
    // Paste" becomes "Cut & Paste".
    text.replace(QLatin1String("&&"), QLatin1String("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}
} // namespace

CMenuNode CMenuNode::Load(int menuId)
{
    CMenuNode root;
    root.kind = Popup;
    const std::span<const SMenuRow> rows = MenuRows(menuId);
    size_t pos = 0;
    LoadItems(rows, pos, 0, root);
    return root;
}

QString CMenuNode::Text() const
{
    return textId ? LoadQuorString(textId) : QString();
}

CMenuNode* CMenuNode::At(int pos)
{
    // The pointer goes into the items vector, so adding or removing items at this level can
    // invalidate it.
    return pos >= 0 && pos < Count() ? &items[size_t(pos)] : nullptr;
}

const CMenuNode* CMenuNode::At(int pos) const
{
    return pos >= 0 && pos < Count() ? &items[size_t(pos)] : nullptr;
}

void CMenuNode::RemoveAt(int pos)
{
    // Later items move down by one, so remove several positions from the highest to the lowest.
    if (pos >= 0 && pos < Count())
        items.erase(items.begin() + pos);
}

CMenuNode* CMenuNode::FindPopup(const QString& plainText)
{
    // Searches this level only, and compares without mnemonic marks.
    for (CMenuNode& n : items) {
        if (n.IsPopup() && Plain(n.Text()) == plainText)
            return &n;
    }
    return nullptr;
}

CMenuNode* CMenuNode::FindCommand(int commandId)
{
    for (CMenuNode& n : items) {
        if (n.kind == Command && n.id == commandId)
            return &n;
        if (n.IsPopup()) {
            if (CMenuNode* found = n.FindCommand(commandId))
                return found;
        }
    }
    return nullptr;
}

void CMenuNode::Enable(int commandId, bool on)
{
    // Unlike FindCommand, this doesn't stop at the first match: every occurrence of the id is set.
    for (CMenuNode& n : items) {
        if (n.kind == Command && n.id == commandId)
            n.enabled = on;
        else if (n.IsPopup())
            n.Enable(commandId, on);
    }
}

bool CMenuNode::Contains(int commandId) const
{
    for (const CMenuNode& n : items) {
        if ((n.kind == Command && n.id == commandId) || (n.IsPopup() && n.Contains(commandId)))
            return true;
    }
    return false;
}

std::vector<int> CMenuNode::CommandIds() const
{
    std::vector<int> ids;
    for (const CMenuNode& n : items) {
        if (n.kind == Command)
            ids.push_back(n.id);
        else if (n.IsPopup()) {
            const std::vector<int> sub = n.CommandIds();
            ids.insert(ids.end(), sub.begin(), sub.end());
        }
    }
    return ids;
}

void CMenuNode::FillMenu(QMenu* menu, CCommandRouter* router) const
{
    for (const CMenuNode& n : items) {
        switch (n.kind) {
        case Separator:
            menu->addSeparator();
            break;
        case Popup: {
            QMenu* sub = menu->addMenu(n.Text());
            n.FillMenu(sub, router);
            // Stays as set here, since UpdateMenuActions changes no submenu's own enabled state.
            sub->setEnabled(!n.items.empty());
            break;
        }
        case Command: {
            QAction* a = menu->addAction(n.Text());
            a->setData(n.id);
            a->setEnabled(n.enabled);
            if (n.checked) {
                a->setCheckable(true);
                a->setChecked(true);
            }
            // The id is captured by value, so the node may go away, but the router must outlive
            // the menu.
            if (router)
                QObject::connect(a, &QAction::triggered, menu, [router, id = n.id] { router->Execute(id); });
            break;
        }
        }
    }
    if (router)
        QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, router] { UpdateMenuActions(menu, router); });
}

void CMenuNode::FillMenuBar(QMenuBar* bar, CCommandRouter* router) const
{
    for (const CMenuNode& n : items) {
        if (!n.IsPopup())
            continue;
        QMenu* sub = bar->addMenu(n.Text());
        n.FillMenu(sub, router);
    }
}

void UpdateMenuActions(QMenu* menu, CCommandRouter* router)
{
    if (!router)
        return;
    for (QAction* a : menu->actions()) {
        if (a->menu()) {
            UpdateMenuActions(a->menu(), router);
            continue;
        }
        // Separators carry no data, so the conversion fails and they are skipped.
        bool ok = false;
        const int id = a->data().toInt(&ok);
        if (!ok || id <= 0)
            continue;
        CCmdUI ui(id);
        router->Update(ui);
        a->setEnabled(ui.IsEnabled());
        a->setStatusTip(ui.StatusTip());
        // An action that was once checkable stays so; only its tick is cleared.
        a->setCheckable(ui.GetCheck() != 0 || a->isCheckable());
        a->setChecked(ui.GetCheck() != 0);
    }
}
