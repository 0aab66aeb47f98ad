/*
 * Draws a LAN connection sheet by walking a hub tree from its root and emitting inserts, lines and
 * texts through the base generator. Generate prepares the page, places a PC root with its optional
 * printer and UPS blocks or starts straight at another root, and hands the first item to DrawItem.
 * DrawItem picks the symbols by item kind and calls itself for the children of a switching hub,
 * passing the row by reference so that nested hubs push later rows down. The right and bottom
 * extents are updated on the way, so the title frame is added only after the tree is drawn.
 */
#include "autocad/AcScrHubGenerator.h"

#include "services/QuorPipingApp.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "catalogue/SystemControllerSpec.h"
#include "document/EcController.h"
#include "document/HubItem.h"
#include "document/HubSkeleton.h"
#include "document/ProjectDoc.h"
#include "framework/Exceptions.h"
#include "framework/SalesRegion.h"

CAcScrHubGenerator::CAcScrHubGenerator(const CHubSkeleton* tree, int version, const CQuorProjectDoc* document)
    : m_tree(tree), m_document(document)
{
    m_version = version;
}

QString CAcScrHubGenerator::AddressText(quint32 ip)
{
    // The highest byte comes first: 0xC0A80001 gives 192.168.0.1.
    return QString::asprintf("%d.%d.%d.%d", int((ip >> 24) & 0xFF), int((ip >> 16) & 0xFF), int((ip >> 8) & 0xFF),
                             int(ip & 0xFF));
}

QString CAcScrHubGenerator::ItemText(const CHubItem* item) const
{
    return item->GetSymbol() + QLatin1Char('/') + item->GetName();
}

static const CSystemControllerSpec* SpecOf(const QString& model)
{
    CGeneralSpecCatalogue* c = GetGeneralSpecCatalogue();
    return c ? c->FindSystemControllerSpec(model) : nullptr;
}

// Joins the addresses of the system controllers under the EC controller, skipping null entries.
// When none remains, the caller's own address is returned, so the label is not blank.
static QString AddressList(const CEcController* ec, const QString& own)
{
    QString text;
    for (int i = 0, n = ec->GetSystemControllerCount(); i < n; ++i) {
        const CSystemController* c = ec->GetSystemController(i);
        if (!c)
            continue;
        const QString a = CAcScrHubGenerator::AddressText(c->m_nIPAddress);
        text += text.isEmpty() ? a : QStringLiteral(", ") + a;
    }
    return text.isEmpty() ? own : text;
}

// The North American regions whose systems may be UL.
static bool IsAmericanArea()
{
    const QString area = ReadSalesRegion();
    return RegionIsNorthAmerica(area) && RegionAllowsUl(area);
}

void CAcScrHubGenerator::ItemTexts(const QString& t, const QString& address, double x, double y)
{
    AddStyle(kStyleYourfont, 0.8, 0);
    // The name is fitted between two points, so its width is measured first; the same width then
    // moves the right extent.
    const double w = GetTextWidth(t, 2.0);
    AddTextBetween(x + 30, y + 6.5, x + 30 + w, y + 6.5, 2.5, t);
    m_extentRight = std::max(m_extentRight, x + 30 + w);
    AddStyle(kStyleRomans, 0.8, 0);
    AddTextAt(x + 30, y + 3, 2.5, address);
    m_extentRight = std::max(m_extentRight, x + 30 + GetTextWidth(address, 2.0));
}

int CAcScrHubGenerator::Generate()
{
    Init();
    AddHeader();
    m_extentRight = 30;
    // The bottom starts above both possible first rows, 236 and 244, so the first item drawn
    // already lowers it.
    m_extentBottom = 250;
    widthFactor = 0.8;
    const CHubItem* root = m_tree ? m_tree->GetRoot() : nullptr;
    if (root && root->GetKind() == kHubPc) {
        AddInsert(63, 236, QStringLiteral("PC"));
        if (root->m_nUsePrinter)
            AddInsert(63, 236, QStringLiteral("PC_printer"));
        if (root->m_nUseUps)
            AddInsert(63, 236, QStringLiteral("PC_UPS"));
        AddStyle(kStyleYourfont, 0.8, 0);
        AddTextAt(30, 224, 2.5, ItemText(root));
        AddStyle(kStyleRomans, 0.8, 0);
        AddTextAt(30, 220.5, 2.5, AddressText(root->GetIpAddress()));
        AddLine(63, 236, 93, 236);
        // Child 0 is read next, so a PC must have at least one slot. A null child is no error,
        // since DrawItem returns at once for it.
        if (root->GetSlotCount() == 0)
            throw CInvalidArgException(QStringLiteral("PC without a port"));
        double x = 93, y = 236;
        DrawItem(root->GetChild(0), x, y, true);
    } else if (root) {
        double x = 30, y = 244;
        DrawItem(root, x, y, false);
    }
    AddTitleFrame();
    return 1;
}

// On return y holds the lowest row used: a hub with children moves it to its last child's row,
// while other kinds leave it as it was. The flag attached says that a line arrives from the left;
// only the hub kinds look at it.
void CAcScrHubGenerator::DrawItem(const CHubItem* item, double& x, double& y, bool attached)
{
    if (!item)
        return;
    if (y < m_extentBottom)
        m_extentBottom = y;
    const QString address = AddressText(item->GetIpAddress());
    switch (item->GetKind()) {
    case kHubSystemController: {
        const CSystemController* c = item->GetSystemController();
        const CSystemControllerSpec* spec = c ? SpecOf(c->GetModelName()) : nullptr;
        // Without a spec the kind is -1, which matches none of the tests below, so the item gets
        // an empty block name and BASE10.
        const int kind = spec ? spec->GetItemKind() : -1;
        QString block = spec ? spec->GetBlockName() : QString();
        if (kind == 79 && IsAmericanArea())
            block += QStringLiteral("_UL");
        AddInsert(x, y, block);
        ItemTexts(ItemText(item), address, x, y);
        const CEcController* ec = m_document && c ? m_document->FindEcControllerOf(c) : nullptr;
        if (ec) {
            widthFactor = 0.75;
            QString text;
            // Kind 83 lists the addresses of the EC controller's system controllers; other kinds
            // show only the EC controller's own address.
            if (kind == 83) {
                AddInsert(x + 35, y + 2.5, QStringLiteral("Ya1"));
                text = AddressList(ec, AddressText(ec->GetIpAddress()));
            } else {
                AddInsert(x + 35, y + 2.5, QStringLiteral("Ya2"));
                text = AddressText(ec->GetIpAddress());
            }
            AddTextAt(x + 38, y + 0.5, 2.0, text);
            m_extentRight = std::max(m_extentRight, x + 40 + GetTextWidth(text, 1.5));
        }
        const bool base100 = kind == 79 || kind == 82 || kind == 83 || kind == 105 || kind == 130 || kind == 218
                             || kind == 219;
        AddInsert(x - 1, y - 1, base100 ? QStringLiteral("BASE100") : QStringLiteral("BASE10"));
        if (kind == 79)
            AddInsert(x, y, QStringLiteral("TO-QBUS"));
        else if (kind == 218 || kind == 219)
            AddInsert(x, y, QStringLiteral("TO-QBUS2"));
        else if (kind == 83 && c && c->m_nToBMS)
            AddInsert(x, y, QStringLiteral("ToBMS-H"));
        break;
    }
    case kHubEcController: {
        const CEcController* ec = item->GetEcController();
        const CSystemControllerSpec* spec = ec ? SpecOf(ec->GetModel()) : nullptr;
        AddInsert(x, y, spec ? spec->GetBlockName() : QString());
        ItemTexts(ItemText(item), address, x, y);
        widthFactor = 0.75;
        AddInsert(x + 35, y + 2.5, QStringLiteral("Ya1"));
        const QString text = ec ? AddressList(ec, address) : address;
        AddTextAt(x + 38, y + 0.5, 2.0, text);
        m_extentRight = std::max(m_extentRight, x + 40 + GetTextWidth(text, 1.5));
        widthFactor = 0.8;
        AddInsert(x - 1, y - 1, QStringLiteral("BASE100"));
        if (ec && ec->IsLinked())
            AddInsert(x, y, QStringLiteral("TO-QBUS2"));
        break;
    }
    case kHubJace:
        AddInsert(x, y, QStringLiteral("JACE-H"));
        ItemTexts(ItemText(item), address, x, y);
        AddInsert(x - 1, y - 1, QStringLiteral("BASE100"));
        break;
    case kHubHub5:
    case kHubHub8:
    case kHubHub16:
    case kHubHub24: {
        static const char* const kTitles[] = {"5-port switching HUB", "8-port switching HUB", "16-port switching HUB",
                                              "24-port switching HUB"};
        // The titles are indexed by distance from kHubHub5, so the four hub enumerators must stay
        // consecutive and in this order.
        const int k = item->GetKind() - kHubHub5;
        const double b = k <= 1 ? 26 : k == 2 ? 34 : 50;
        AddColor(1);
        AddRectangle(x + 50 - b, y + 4.025, x + 50, y - 4.025);
        const QString title = QString::fromLatin1(kTitles[k]);
        const double w = GetTextWidth(title, 2.0);
        AddStyle(kStyleYourfont, 0.8, 0);
        AddColor(5);
        AddTextBetween(x + 50 - w, y + 5.025, x + 50, y + 5.025, 2.5, title);
        // The 24-port box is 50 wide and its left edge is at x already, so it needs no lead line.
        if (attached && b < 50)
            AddLine(x, y, x + 50 - b, y);
        AddStyle(kStyleYourfont, 0.8, 0);
        const QString t = ItemText(item);
        const double w2 = GetTextWidth(t, 2.0);
        AddTextBetween(x + 52, y + 4.025, x + 52 + w2, y + 4.025, 2.5, t);
        m_extentRight = std::max(m_extentRight, x + 52 + w2);
        if (attached)
            AddInsert(x - 1, y - 1, QStringLiteral("BASE100"));
        AddInsert(x + 50, y, QStringLiteral("HUB_den"));
        double cx = x + 80, cy = y - 15;
        int d = 0;
        for (int i = 0, n = item->GetSlotCount(); i < n; ++i) {
            const CHubItem* child = item->GetChild(i);
            if (!child || child->GetKind() == kHubEmpty)
                continue;
            // Each child's line leaves the box 2 further left than the one before. With 16
            // children the last is at x + 18, still inside the 34 wide box that starts at x + 16.
            const double xd = x + 48 - 2 * d;
            AddLine(xd, y - 4.025, xd, cy);
            AddLine(xd, cy, cx, cy);
            double childX = cx;
            // A nested hub returns cy at its own last row, so the step below starts from there.
            // With a first child at 221 that is a hub with two children, these stand at 206 and
            // 181 and the next sibling at 156.
            DrawItem(child, childX, cy, true);
            cy -= 25;
            ++d;
        }
        // Takes back the step made after the last child; a hub without children keeps its own row.
        if (d > 0)
            y = cy + 25;
        break;
    }
    default:
        break;
    }
}
