// The control configuration, interlock, DIDO and summary-list sections of "temp.csv".
#include "reports/ProposalCSVGenerator.h"

#include <algorithm>
#include <map>

#include "catalogue/DCMCSpec.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "catalogue/SystemControllerSpec.h"
#include "control/Aerwyn.h"
#include "control/ControllerKinds.h"
#include "control/DCMC.h"
#include "control/Group.h"
#include "control/ILMap.h"
#include "control/RemoteController.h"
#include "control/SystemController.h"
#include "control/VXC.h"
#include "document/ControlPredicates.h"
#include "document/EcController.h"
#include "document/HubItem.h"
#include "document/HubSkeleton.h"
#include "dialogs/TypeNameTable.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "document/ProjectProperty.h"
#include "framework/StringTable.h"
#include "framework/TextFile.h"
#include "model/IndoorAttribute.h"
#include "model/IndoorDevice.h"
#include "reports/ProposalStrings.h"
#include "systems/System.h"

namespace {

// Pads to at least three digits, so 7 gives "007". A negative value keeps its sign and -1 would
// come out as "-01", which is why AddressOrEmpty tests for it first.
QString Address3(int address)
{
    return QString::asprintf("%03d", address);
}

// An unset address (-1) is none.
QString AddressOrEmpty(int address)
{
    // Zero counts as an address and prints as "000"; only negative values give the empty text.
    return address >= 0 ? Address3(address) : QString();
}

// Answers 0 without a document or without project properties, so a nonzero result also tells the
// caller that m_doc can be dereferenced.
int LanConnection(const CQuorProjectDoc* doc)
{
    return doc && doc->GetProjectProperty() ? doc->GetProjectProperty()->m_lanConnection : 0;
}

} // namespace

// Drops what items held, then filters the LAN tree down to its JACE entries, keeping the order in
// which CollectItems delivers them. With the LAN connection off the list stays empty, whatever the
// tree holds.
int CProposalCSVGenerator::CollectJaceItems(std::vector<CHubItem*>& items) const
{
    items.clear();
    if (!LanConnection(m_doc))
        return 0;
    std::vector<CHubItem*> all;
    m_doc->GetLanTree().CollectItems(all);
    for (CHubItem* item : all)
        if (item && item->GetKind() == kHubJace)
            items.push_back(item);
    return int(items.size());
}

QString CProposalCSVGenerator::FormatIpAddress(unsigned int ip)
{
    return QString::asprintf("%d.%d.%d.%d", int((ip >> 24) & 0xFF), int((ip >> 16) & 0xFF), int((ip >> 8) & 0xFF),
                             int(ip & 0xFF));
}

// Writes a <header> and an <indoor> block for each project. The header names the control
// equipment; the indoor lines carry one mark column per equipment position, with a "v" where the
// equipment serves the line's group. Both blocks depend on the same numbering, so a new kind of
// equipment needs its share in count, its step of row and its marks, all in the same order.
void CProposalCSVGenerator::WriteControlConfigSection(CTextFile& file)
{
    file.WriteString(QStringLiteral("<csconf>\n"));
    // The workbook rows are gathered again below, beside the text lines; without the clearing, a
    // second call would append to the rows of the first.
    m_workbookUnitRows.clear();
    std::vector<const CEcController*> written;
    const int lan = LanConnection(m_doc);
    std::vector<CHubItem*> jaces;
    const int jaceCount = CollectJaceItems(jaces);
    const int projectCount = m_doc ? m_doc->GetProjectCount() : 0;
    for (int pi = 0; pi < projectCount; ++pi) {
        CProject* p = m_doc->GetProject(pi);
        const CSystemController* central = p->GetCentralController();
        // An EC controller is reached only through the project's central controller, so a project
        // without one gets no EC rows.
        const CEcController* ec = central ? m_doc->FindEcControllerOf(central) : nullptr;
        const CSystemController* own = p->GetOwnController();
        int vxcCount = 0;
        for (CGroup* g : p->m_groups)
            vxcCount += int(g->m_vxcs.size());
        // This is the number written after <header> and also the number of mark columns of each
        // indoor line. An EC controller with its adapter (2), an own controller (1), no JACE, one
        // VXC and three system controllers give 7.
        const int count = int(p->m_systemControllers.size()) + (ec ? 1 + (ec->GetAdapter() ? 1 : 0) : 0) +
                          (own ? 1 : 0) + jaceCount + vxcCount;
        file.WriteString(QString::asprintf("<header>\t%d\n", count));

        // The maps remember which mark column a controller or VXC received, counted from 0, so
        // that the group loop can find it again by pointer.
        std::map<const CSystemController*, int> controllerRow;
        std::map<const CVXC*, int> vxcRow;
        int row = 0;
        int ecRows = 0;
        if (ec) {
            ecRows = ec->GetAdapter() ? 2 : 1;
            // Several projects can lead to the same EC controller. Its model and address are
            // printed for the first of them; later ones write blank lines instead, as many as the
            // controller and its adapter take, so that the equipment after them keeps its
            // position.
            if (std::find(written.begin(), written.end(), ec) != written.end()) {
                for (int i = 0; i < ecRows; ++i)
                    file.WriteString(QStringLiteral("\t\t\t\n"));
            } else {
                file.WriteString(ec->GetModel() + QStringLiteral("\t000\t") + FormatIpAddress(ec->GetIpAddress()) +
                                 QLatin1Char('\n'));
                if (const CSystemController* adapter = ec->GetAdapter())
                    file.WriteString(adapter->GetModelName() + QStringLiteral("\t000\t") +
                                     FormatIpAddress(adapter->m_nIPAddress) + QLatin1Char('\n'));
                written.push_back(ec);
            }
            row = ecRows;
        }
        int ownRow = -1;
        if (own) {
            file.WriteString(own->GetModelName() + QLatin1Char('\t') + Address3(own->GetAddress(0)) +
                             QStringLiteral("\t-\n"));
            ownRow = row++;
        }
        // The JACE of this control system: one per control system with a kind-130 controller, in document order.
        int jaceIndex = 0;
        bool hasOwn130 = false;
        for (CSystemController* c : p->m_systemControllers)
            if (c->GetItemKind() == 130)
                hasOwn130 = true;
        // Finds which JACE belongs to this project by counting kind-130 controllers, one step per
        // controller. A project that has one stops at itself and counts those before it; a project
        // without one counts those of all other projects. With A and C having one each and B none,
        // A gets index 0, C index 1 and B index 2.
        for (int qi = 0; qi < projectCount; ++qi) {
            if (qi == pi && hasOwn130)
                break;
            if (qi == pi)
                continue;
            for (CSystemController* c : m_doc->GetProject(qi)->m_systemControllers)
                if (c->GetItemKind() == 130)
                    ++jaceIndex;
        }
        // A project whose index lies beyond the JACEs found gets no JACE line: in a document with
        // two of them, index 2 writes nothing.
        if (jaceCount > jaceIndex) {
            const QString ip = lan ? FormatIpAddress(jaces[size_t(jaceIndex)]->GetIpAddress()) : QStringLiteral("-");
            file.WriteString(LoadQuorString(kStrJaceModel) + QStringLiteral("\t-\t") + ip + QLatin1Char('\n'));
        }
        const int jaceRow = row;
        row += jaceCount;
        for (CGroup* g : p->m_groups)
            for (const auto& v : g->m_vxcs) {
                file.WriteString(v->GetModelName() + QLatin1Char('\t') + Address3(v->GetAddress(0)) +
                                 QStringLiteral("\t-\n"));
                vxcRow[v.get()] = row++;
            }
        // The first centralized controller is taken out of list order and written ahead of the
        // other system controllers. It is also the only one of them whose IP address is printed,
        // and that only with the LAN connection on; the rest show "-".
        const CSystemController* centralRow = nullptr;
        for (CSystemController* c : p->m_systemControllers)
            if (IsCentralizedControllerKind(c->GetItemKind())) {
                centralRow = c;
                break;
            }
        if (centralRow) {
            const QString ip = lan ? FormatIpAddress(centralRow->m_nIPAddress) : QStringLiteral("-");
            file.WriteString(centralRow->GetModelName() + QLatin1Char('\t') + Address3(centralRow->GetAddress(0)) +
                             QLatin1Char('\t') + ip + QLatin1Char('\n'));
            controllerRow[centralRow] = row++;
        }
        for (CSystemController* c : p->m_systemControllers) {
            // Already written above; a second pass over it would add a line and overwrite its
            // column in controllerRow.
            if (c == centralRow)
                continue;
            file.WriteString(c->GetModelName() + QLatin1Char('\t') + Address3(c->GetAddress(0)) +
                             QStringLiteral("\t-\n"));
            controllerRow[c] = row++;
        }
        file.WriteString(QStringLiteral("</header>\n"));

        file.WriteString(QStringLiteral("<indoor>\n"));
        for (size_t gi = 0; gi < p->m_groups.size(); ++gi) {
            CGroup* g = p->m_groups[gi];
            if (g->IsOffQBus())
                continue;
            const QString label = GroupLabel(g);
            std::vector<bool> marks(size_t(std::max(count, 0)), false);
            // Positions outside the columns are ignored, which covers an ownRow of -1.
            auto mark = [&marks](int position) {
                if (position >= 0 && position < int(marks.size()))
                    marks[size_t(position)] = true;
            };
            // EC, own controller and JACE columns are marked for every group written here. VXCs
            // and system controllers are marked only when the group itself lists them and the
            // header gave them a row.
            for (int i = 0; i < ecRows; ++i)
                mark(i);
            if (own)
                mark(ownRow);
            for (int i = 0; i < jaceCount; ++i)
                mark(jaceRow + i);
            for (const auto& v : g->m_vxcs)
                if (auto it = vxcRow.find(v.get()); it != vxcRow.end())
                    mark(it->second);
            for (CSystemController* c : g->m_systemControllers)
                if (auto it = controllerRow.find(c); it != controllerRow.end())
                    mark(it->second);
            // Each column adds its tab whether marked or not: three columns with the first and
            // last marked give "\tv\t\tv".
            QString markText;
            for (bool m : marks)
                markText += m ? QStringLiteral("\tv") : QStringLiteral("\t");
            // Two remote controllers fill four fields, model and address for each. An absent
            // controller leaves its two fields blank, and one that is not IsKE() leaves only the
            // address blank, so the marks behind them start at the same column.
            QString rcFields;
            for (int i = 0; i < 2; ++i) {
                const CRemoteController* rc =
                    size_t(i) < g->m_remoteControllers.size() ? g->m_remoteControllers[size_t(i)].get() : nullptr;
                if (rc)
                    rcFields += QLatin1Char('\t') + rc->GetModelName() + QLatin1Char('\t') +
                                (rc->IsKE() ? Address3(rc->GetAddress(0)) : QString());
                else
                    rcFields += QStringLiteral("\t\t");
            }
            bool first = true;
            // Writes one text line and its matching workbook row together. The remote controllers
            // appear on the group's first written line only; later lines put four blank fields
            // there to keep the marks aligned.
            auto writeRow = [&](const QString& ref, const QString& model, const QString& system, int address) {
                file.WriteString(ref + (first ? rcFields : QStringLiteral("\t\t\t\t")) + markText + QLatin1Char('\n'));
                m_workbookUnitRows.push_back({label, model, system, AddressOrEmpty(address)});
                first = false;
            };
            // The lines of such a group come from the Aerwyns whose group name matches, ignoring
            // case, and carry no system name. Its member units are then passed over.
            if (p->IsAerwynGroup(g)) {
                for (CAerwyn* a : p->m_aerwyns)
                    if (a->m_strGroupName.compare(g->GetName(), Qt::CaseInsensitive) == 0)
                        writeRow(a->m_strReference, a->GetModelName(), QString(), a->GetAddress(0));
                continue;
            }
            for (const auto& member : g->m_units) {
                CIndoorDevice* unit = member->m_pIndoor;
                if (!unit || !unit->IsPlaced())
                    continue;
                auto* a = static_cast<CIndoorAttribute*>(unit->Attribute());
                writeRow(a ? a->AreaName() : QString(), IndoorModelName(unit),
                         unit->GetSystem() ? unit->GetSystem()->GetName() : QString(), unit->GetAddress(0));
            }
        }
        file.WriteString(QStringLiteral("</indoor>\n"));
    }
    file.WriteString(QStringLiteral("</csconf>\n"));
}

// Gathers the addresses of the placed units interlocked with this Aerwyn, matched by id and not by
// pointer. Units of a system for which IsGuHuTuOrDlv() holds are left out, while a unit without a
// system is kept. The result is 1 even when nothing was found, so callers have to look at
// addresses.
int CProposalCSVGenerator::CollectInterlockAddresses(const CAerwyn* aerwyn, CProject* project,
                                                     std::vector<int>& addresses) const
{
    addresses.clear();
    for (CGroup* g : project->m_groups)
        for (const auto& member : g->m_units) {
            CIndoorDevice* unit = member->m_pIndoor;
            if (!member->m_pAerwyn || !aerwyn || !member->m_pAerwyn->HasSameId(*aerwyn) || !unit || !unit->IsPlaced())
                continue;
            if (unit->GetSystem() && unit->GetSystem()->IsGuHuTuOrDlv())
                continue;
            const int address = unit->GetAddress(0);
            // Inserting at the upper bound keeps the list ascending without a later sort, and
            // equal addresses stay as separate entries: 5, 2, 5 becomes 2, 5, 5.
            addresses.insert(std::upper_bound(addresses.begin(), addresses.end(), address), address);
        }
    return 1;
}

void CProposalCSVGenerator::WriteInterlockSection(CTextFile& file, CProject* project)
{
    // The opening tag waits for the first Aerwyn that has interlocked units, so a project without
    // any writes no <interlock> block at all.
    bool opened = false;
    std::vector<int> addresses;
    for (CAerwyn* a : project->m_aerwyns) {
        if (a->HasGroupName())
            continue;
        CollectInterlockAddresses(a, project, addresses);
        if (addresses.empty())
            continue;
        if (!opened) {
            file.WriteString(QStringLiteral("<interlock>\n"));
            opened = true;
        }
        QString line = a->GetModelName() + QLatin1Char('\t') + QString::asprintf("%03d\t", a->GetAddress(0));
        for (int address : addresses)
            line += QString::asprintf("%03d\t", address);
        // Pads to 16 address cells, each ended by a tab: three addresses are followed by 13 empty
        // cells. More than 16 addresses are not cut off; the line just grows longer.
        for (size_t i = addresses.size(); i < 16; ++i)
            line += QLatin1Char('\t');
        file.WriteString(line + QLatin1Char('\n'));
    }
    if (opened)
        file.WriteString(QStringLiteral("</interlock>\n"));
}

void CProposalCSVGenerator::WriteDidoSection(CTextFile& file, CProject* project)
{
    file.WriteString(QStringLiteral("<dido>\n"));
    bool central = false;
    for (CSystemController* c : project->m_systemControllers)
        // A touch-panel controller (116) reads the channels too.
        if (IsCentralizedControllerKind(c->GetItemKind()) || c->GetItemKind() == 116)
            central = true;
    const CTypeNameTable names;
    CGeneralSpecCatalogue* catalogue = GetGeneralSpecCatalogue();
    for (CDCMC* d : project->m_dcmcs) {
        // Without a catalogue or a matching record the type text stays empty, but its column is
        // still written.
        const CDCMCSpec* spec = catalogue ? catalogue->FindPiAiDidoSpec(d->GetModelName()) : nullptr;
        QString line = d->GetModelName() + QLatin1Char('\t') + (spec ? names.ToDisplayName(spec->GetTypeName()) : QString()) +
                       QLatin1Char('\t') + Address3(d->GetAddress(0));
        for (int j = 0; j < 6; ++j) {
            // The first channel is written for every device; the others need a controller that
            // reads them and must lie within the device's contacts. With such a controller and
            // three contacts, channels 0 to 2 are filled and the last three fields are blank.
            if (j == 0 || (central && j < d->m_nContacts))
                line += QLatin1Char('\t') + d->GetMonitoredDevice(j);
            else
                line += QLatin1Char('\t');
        }
        file.WriteString(line + QLatin1Char('\n'));
    }
    file.WriteString(QStringLiteral("</dido>\n"));
}

// Merges by exact key text: an item already listed for the key is not added twice, and the order
// value of the first registration stays, whatever later calls pass.
void CProposalCSVGenerator::AddWiring(std::vector<CWiringLine>& lines, const QString& key, const QString& item,
                                      double order)
{
    for (CWiringLine& l : lines) {
        if (l.key != key)
            continue;
        if (!l.items.contains(item))
            l.items.append(item);
        return;
    }
    lines.push_back({key, order, {item}});
}

void CProposalCSVGenerator::WriteSortedLines(CTextFile& file, const std::vector<CWiringLine>& lines, bool metalMark)
{
    // Ascending by order value; equal values keep the order they were met in.
    std::vector<const CWiringLine*> sorted;
    for (const CWiringLine& l : lines) {
        // The comparison has to be strict. Orders 2, 1, 2 come out as 1, then the two 2s as they
        // were met; with >= the later 2 would jump ahead of the earlier one.
        auto at = std::find_if(sorted.begin(), sorted.end(), [&l](const CWiringLine* s) { return s->order > l.order; });
        sorted.insert(at, &l);
    }
    for (const CWiringLine* l : sorted) {
        QString key = l->key;
        // The search covers the whole key, wiring and group text alike, and the marks go to its
        // end, behind the group. Only the copy is changed, so the stored key still matches in
        // AddWiring.
        if (metalMark && key.contains(QLatin1String("Metal conduit wire")))
            key += QStringLiteral(" *1 *2 *3");
        file.WriteString(key + QLatin1Char('\t') + l->items.join(QLatin1Char('\t')) + QLatin1Char('\n'));
    }
}

// Prints the wiring lines that RegisterWiringItems has gathered, so the sections that register
// items have to be written before this one. The <electrical> tags appear even when both lists are
// empty.
void CProposalCSVGenerator::WriteSummaryListSection(CTextFile& file)
{
    file.WriteString(QStringLiteral("<summarylist>\n"));
    if (LanConnection(m_doc)) {
        std::vector<CHubItem*> all;
        m_doc->GetLanTree().CollectItems(all);
        int counts[4] = {};
        // The kind serves as an index into counts and kNames, which holds only while the hub kinds
        // from kHubHub5 to kHubHub24 are four consecutive values in the order of the names.
        for (CHubItem* item : all)
            if (item && item->GetKind() >= kHubHub5 && item->GetKind() <= kHubHub24)
                ++counts[item->GetKind() - kHubHub5];
        if (counts[0] || counts[1] || counts[2] || counts[3]) {
            static const char* const kNames[] = {"5-port switching HUB\t", "8-port switching HUB\t",
                                                 "16-port switching HUB\t", "24-port switching HUB\t"};
            file.WriteString(QStringLiteral("<hub>\n"));
            for (int i = 0; i < 4; ++i)
                if (counts[i] > 0)
                    file.WriteString(QLatin1String(kNames[i]) + QString::asprintf("%d\n", counts[i]));
            file.WriteString(QStringLiteral("</hub>\n"));
        }
    }
    file.WriteString(QStringLiteral("<electrical>\n<power>\n"));
    WriteSortedLines(file, m_powerLines, true);
    file.WriteString(QStringLiteral("</power>\n<trans>\n"));
    WriteSortedLines(file, m_transLines, false);
    file.WriteString(QStringLiteral("</trans>\n</electrical>\n</summarylist>\n"));
}

// Files a model's items under their power and transmission wiring for the summary list. An
// irregular size replaces the power wiring and the power item; group, order value and everything
// about transmission still come from spec.
void CProposalCSVGenerator::RegisterWiringItems(const CProposalSpec* spec, int mark, const CIrregularSize* irregular)
{
    if (!spec)
        return;
    // An empty text and "-" both stand for no value, and a line lacking one of its needed texts is
    // not registered.
    auto usable = [](const QString& t) { return !t.isEmpty() && t != QLatin1String("-"); };
    const QString w = irregular ? irregular->text[5] : spec->powerWiring;
    const QString i = irregular ? irregular->text[6] : spec->powerItem;
    const QString& g = spec->PowerGroup();
    if (usable(w) && usable(g) && usable(i)) {
        // The " *4" becomes part of the key, so marked and unmarked uses of the same wiring form
        // separate lines.
        const QString key = w + (mark ? QStringLiteral(" *4") : QString()) + QLatin1Char('\t') + g;
        AddWiring(m_powerLines, key, i, spec->powerOrder);
    }
    // The joined text only serves to test whether there is a transmission part at all: three "-"
    // leave "-", which is not usable, and no line is registered.
    QString parts = spec->trans[0];
    if (usable(spec->trans[1]))
        parts += spec->trans[1];
    if (usable(spec->trans[2]))
        parts += spec->trans[2];
    if (usable(spec->transWiring) && usable(parts) && usable(spec->transItem)) {
        QString key = spec->transWiring;
        // Each part keeps its own column, blank when unusable, so parts "A", "-" and "C" become
        // "\tA\t\tC" and the items that follow begin at the same column on every line.
        for (const QString& part : spec->trans)
            key += QLatin1Char('\t') + (usable(part) ? part : QString());
        AddWiring(m_transLines, key, spec->transItem, spec->transOrder);
    }
}
