/*
 * Builds three binary tables per control system as byte arrays and writes them into folders made
 * for each head controller and, with a LAN connection, for each EC controller of kind 0. The
 * export walks the document, reserves a folder name, makes the folder and hands it to a routine
 * that builds and writes the three files. Trouble does not stop the walk: failed paths, names that
 * do not convert and entries beyond a table's places gather in member lists, which the closing
 * message joins. The table builders fill those lists too, so building a table changes the
 * exporter.
 */
#include "reports/InitialSettingExporter.h"

#include <algorithm>
#include <array>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include "catalogue/GeneralSpecCatalogue.h"
#include "catalogue/SystemControllerSpec.h"
#include "control/Aerwyn.h"
#include "control/Group.h"
#include "control/ILMap.h"
#include "control/RemoteController.h"
#include "control/SystemController.h"
#include "document/EcController.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "document/ProjectProperty.h"
#include "framework/Exceptions.h"
#include "framework/SafeFormat.h"
#include "framework/SaveFile.h"
#include "framework/StringTable.h"
#include "framework/TextCodec.h"
#include "framework/UiHooks.h"
#include "model/IndoorDevice.h"
#include "catalogue/ItemKind.h"
#include "systems/System.h"

namespace {

// Fills places that hold no address in the group and interlock tables.
constexpr char kFree = char(0xFE);
// Written for a slot whose address has no device, or whose device has no group.
constexpr int kNoGroup = 99;
constexpr UINT kMsgCompleted = 1371001;
constexpr UINT kMsgUnconvertible = 1371002;
constexpr UINT kMsgCut = 1371003;
constexpr UINT kMsgNotWritten = 1371004;
constexpr UINT kCutControllers = 1371005;
constexpr UINT kCutInterlocks = 1371006;
constexpr UINT kMsgNothingToWrite = 1371007;
constexpr UINT kMsgInFolder = 1371008;
constexpr UINT kMsgInFolders = 1371009;

char Low(int v)
{
    // Keeps the low eight bits: 300 becomes 44, and -1 becomes 0xFF, which differs from the filler
    // of a free place.
    return char(v & 0xFF);
}

int ItemKindOfModel(const QString& model)
{
    const CGeneralSpecCatalogue* c = GetGeneralSpecCatalogue();
    const CSystemControllerSpec* spec = c ? c->FindSystemControllerSpec(model) : nullptr;
    // A missing catalogue or an unknown model gives -1, which equals none of the kinds compared
    // against, so callers need no separate check.
    return spec ? int(ItemKeyToKind(spec->GetItemKey())) : -1;
}

bool InSlots(int address)
{
    // Addresses count from 1, so 0 and the -1 used for a missing root are refused here before they
    // can index an array.
    return address >= 1 && address <= CInitialSettingExporter::kAddressSlots;
}

QString IpSuffix(std::uint32_t ip)
{
    // Highest byte first: 0x01020304 gives "_1_2_3_4". Underscores keep the result free of
    // characters that the folder name rule would replace.
    return QStringLiteral("_%1_%2_%3_%4").arg(ip >> 24).arg((ip >> 16) & 0xFF).arg((ip >> 8) & 0xFF).arg(ip & 0xFF);
}

bool IsPackagedSystem(const CIndoorDevice* unit)
{
    const CSystem* s = unit ? unit->GetSystem() : nullptr;
    return s && s->IsGuHuTuOrDlv();
}

bool IsInterlockedWithPackagedUnit(const CProject& p, const CAerwyn& aerwyn)
{
    // The link between the two devices is found only through group entries, so the groups are
    // searched; an entry counts when its indoor unit is placed and belongs to a packaged system.
    for (const CGroup* g : p.m_groups.List())
        for (const auto& entry : g->m_units)
            if (entry->m_pAerwyn && entry->m_pAerwyn->HasSameId(aerwyn) && entry->m_pIndoor &&
                entry->m_pIndoor->IsPlaced() && IsPackagedSystem(entry->m_pIndoor))
                return true;
    return false;
}

} // namespace

CSystemController* CInitialSettingExporter::FindHeadController(const CProject& p)
{
    for (CSystemController* c : p.m_systemControllers.List())
        if (ItemKindOfModel(c->m_strModel) == 79)
            return c;
    return nullptr;
}

int CInitialSettingExporter::CreateFolder(const QString& path)
{
    if (QFileInfo(path).isDir())
        return 1;
    // mkdir makes a single level, so the parent must exist already; callers therefore make nested
    // folders from the top down.
    return QDir().mkdir(path) ? 1 : 0;
}

QString CInitialSettingExporter::SafeFolderName(const QString& name)
{
    // These names would mean the parent's own folder or the one above it once joined to a path.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QStringLiteral("_");
    QString out = name;
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7F || QStringLiteral("<>:\"/\\|?*").contains(c))
            c = QLatin1Char('_');
    }
    return out;
}

bool CInitialSettingExporter::ConvertToUtf8(const QString& name, QByteArray* utf8)
{
    utf8->clear();
    // The output is already cleared, so an empty name yields no bytes as well as false.
    if (name.isEmpty())
        return false;
    const CTextCodec& codec = CTextCodec::Current();
    const QByteArray bytes = codec.Encode(name);
    QString decoded = codec.Decode(bytes);
    // Encoding and decoding again shows the loss: a character the code page lacks comes back as
    // another one, and the comparison fails.
    bool ok = decoded == name;
    // Bytes the Windows Latin page leaves undefined come back as their C1 controls.
    const bool latin = codec.CodePage().compare("windows-1252", Qt::CaseInsensitive) == 0 ||
                       codec.CodePage().compare("CP1252", Qt::CaseInsensitive) == 0;
    for (QChar& c : decoded) {
        const char16_t u = c.unicode();
        // On the Latin page these five values survive the round trip unchanged, so the comparison
        // alone would accept them. They are replaced as well as reported, and the caller still
        // gets bytes to write.
        if (u == 0xFFFD || (latin && (u == 0x81 || u == 0x8D || u == 0x8F || u == 0x90 || u == 0x9D))) {
            c = QChar(0xFFFD);
            ok = false;
        }
    }
    *utf8 = decoded.toUtf8();
    return ok;
}

QByteArray CInitialSettingExporter::GroupTable(const CProject& p)
{
    // One element more than there are slots, so that an address is its own index and element 0
    // stays unused. Where two devices share an address, the one walked last stays.
    std::array<const CIndoorDevice*, kAddressSlots + 1> indoorAt{};
    std::array<const CAerwyn*, kAddressSlots + 1> aerwynAt{};
    for (int i = 0; i < p.GetAllSystemCount(); ++i) {
        const CSystem& s = *p.m_systems[size_t(i)];
        // Such a system takes one slot, at the address of its root: the first placed unit stands
        // for it, and the break leaves the others out. Without a root the address is -1 and no
        // slot is filled.
        if (s.IsTypeName("TU")) {
            for (const auto& unit : s.GetIndoorBox()) {
                if (!unit->IsPlaced())
                    continue;
                const int address = s.GetRoot() ? s.GetRoot()->GetAddress(0) : -1;
                if (InSlots(address))
                    indoorAt[size_t(address)] = unit.get();
                break;
            }
            continue;
        }
        for (const auto& unit : s.GetIndoorBox()) {
            if (!unit->IsPlaced())
                continue;
            // A unit with several addresses fills a slot for each of them that is in range.
            for (int a = 0, n = unit->GetAddressCount(); a < n; ++a)
                if (InSlots(unit->GetAddress(a)))
                    indoorAt[size_t(unit->GetAddress(a))] = unit.get();
        }
    }
    for (const CAerwyn* v : p.m_aerwyns.List()) {
        // Those without a group name are left to the interlock table.
        if (!v->HasGroupName())
            continue;
        // The first address is looked at even when the count is 0.
        for (int a = 0, n = std::max(v->GetAddressCount(), 1); a < n; ++a)
            if (InSlots(v->GetAddress(a)))
                aerwynAt[size_t(v->GetAddress(a))] = v;
    }

    QByteArray out;
    // One leading byte, then 18 per slot: 4 places, 1 mark, 10 spaces, 1 zero, 1 group number and
    // 1 flag, 901 bytes in total.
    out.reserve(1 + 18 * kAddressSlots);
    out.append(char(0x01));
    const int groups = p.GetGroupCount();
    // A row joins two independent things: its places, mark and flag describe the group at index k,
    // while its group number belongs to the device at address k + 1. Row 0 thus holds the first
    // group's controllers and the group number of address 1.
    for (int k = 0; k < kAddressSlots; ++k) {
        const CGroup* g = k < groups ? p.GetGroup(k) : nullptr;
        // A group off the bus is written like a missing one, yet keeps its row, so the groups
        // after it do not move up.
        const bool present = g && !g->IsOffQBus();
        QByteArray places;
        if (present) {
            QList<int> addresses;
            for (const auto& rc : g->GetRemoteControllers())
                if (rc->IsKE())
                    addresses.append(rc->GetAddress(0));
            for (const CSystemController* c : g->m_systemControllers) {
                const int kind = ItemKindOfModel(c->m_strModel);
                // Kinds 79 and 82 take no place. A model the catalogue does not know has kind -1
                // and does take one.
                if (kind != 79 && kind != 82)
                    addresses.append(c->GetAddress(0));
            }
            // Remote controllers were added first, so system controllers are the first to be
            // dropped: with 3 of the former and 3 of the latter, 4 addresses are written and 2 are
            // reported as cut.
            if (addresses.size() > kControllerPlaces)
                m_cut.append(FormatQuorString(kCutControllers, {p.GetName(), GroupLabel(g),
                                                                int(addresses.size() - kControllerPlaces)}));
            for (int i = 0; i < addresses.size() && i < kControllerPlaces; ++i)
                places.append(Low(addresses[i]));
        }
        // Keeps the field at 4 bytes, which the fixed positions of the following fields depend on;
        // a missing group gets 4 fillers.
        places.append(QByteArray(kControllerPlaces - places.size(), kFree));
        out.append(places);
        out.append(present ? char(0xFC) : char(0xFF));
        out.append(QByteArray(10, ' '));
        out.append(char(0));
        int number = kNoGroup;
        // An indoor unit goes before the other device at the same address. If the unit has no
        // group the number stays 99, and the other device is not asked.
        if (const CIndoorDevice* unit = indoorAt[size_t(k + 1)]) {
            if (const CGroup* own = const_cast<CIndoorDevice*>(unit)->GetGroup())
                number = own->m_nNumber;
        } else if (const CAerwyn* v = aerwynAt[size_t(k + 1)]) {
            if (const CGroup* named = p.FindGroupByName(v->m_strGroupName, Qt::CaseSensitive))
                number = named->m_nNumber;
        }
        out.append(Low(number));
        out.append(present ? char(1) : char(0));
    }
    return out;
}

QByteArray CInitialSettingExporter::InterlockTable(const CProject& p)
{
    std::vector<const CAerwyn*> listed;
    for (const CAerwyn* v : p.m_aerwyns.List())
        if (!v->HasGroupName() && !IsInterlockedWithPackagedUnit(p, *v))
            listed.push_back(v);
    // Records go out in order of address; equal addresses keep the order of the project's list.
    std::stable_sort(listed.begin(), listed.end(),
                     [](const CAerwyn* a, const CAerwyn* b) { return a->GetAddress(0) < b->GetAddress(0); });

    QByteArray out;
    out.append(char(0x01));
    for (const CAerwyn* v : listed) {
        std::vector<int> units;
        for (const CGroup* g : p.m_groups.List())
            for (const auto& entry : g->m_units)
                if (entry->m_pAerwyn && entry->m_pAerwyn->HasSameId(*v) && entry->m_pIndoor &&
                    entry->m_pIndoor->IsPlaced())
                    units.push_back(entry->m_pIndoor->GetAddress(0));
        // Sorting comes before the cut, so the units left out are those with the highest
        // addresses: of 18 units the first 16 are written and 2 reported.
        std::stable_sort(units.begin(), units.end());
        if (int(units.size()) > kInterlockPlaces)
            m_cut.append(FormatQuorString(kCutInterlocks, {p.GetName(), v->GetAddress(0),
                                                           int(units.size()) - kInterlockPlaces}));
        QByteArray record;
        record.append(Low(v->GetAddress(0)));
        for (size_t i = 0; i < units.size() && i < size_t(kInterlockPlaces); ++i)
            record.append(Low(units[i]));
        // The record so far is at most 1 + 16 bytes, so the count stays positive. With 3 units it
        // is 4 bytes long and gets 14 fillers, then two zeros make it 20.
        record.append(QByteArray(18 - record.size(), kFree));
        record.append(2, char(0));
        out.append(record);
    }
    // Blank records bring the table up to 25: with 3 listed, 22 follow, and the content is 1 + 25
    // * 20 = 501 bytes.
    for (size_t i = listed.size(); i < 25; ++i) {
        out.append(QByteArray(18, kFree));
        out.append(2, char(0));
    }
    return out;
}

QByteArray CInitialSettingExporter::GroupNames(const CProject& p)
{
    QByteArray out;
    for (const CGroup* g : p.m_groups.List()) {
        // A group without connected units is still named when the project counts it as an Aerwyn
        // group.
        if (g->IsOffQBus() || (g->GetConnectedUnitCount() <= 0 && !p.IsAerwynGroup(g)))
            continue;
        QByteArray utf8;
        // A name that does not convert is only reported; its record is written all the same, with
        // replacement characters or, for an empty name, with no text.
        if (!ConvertToUtf8(g->GetName(), &utf8))
            m_unconvertible.append(p.GetName() + QStringLiteral(" : ") + g->GetName() + QStringLiteral("\n"));
        out.append(char(0));
        out.append(Low(g->m_nNumber));
        out.append(Low(int(utf8.size())));
        QByteArray name = utf8;
        if (name.size() > kNameBytes) {
            // In UTF-8 a continuation byte has the top bits 10. If a three-byte character starts
            // at byte 59, byte 60 is a continuation, the cut moves to 59 and the name ends before
            // that character.
            qsizetype cut = kNameBytes;
            // Back to the start of the character the limit falls in.
            while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
                --cut;
            name.truncate(cut);
        }
        out.append(name);
        // Zeros fill the name field to 60 bytes, which makes each record 63 bytes long.
        out.append(QByteArray(kNameBytes - name.size(), char(0)));
    }
    return out;
}

int CInitialSettingExporter::WriteFile(const QString& path, const QByteArray& bytes)
{
    try {
        CSaveFile::WriteWhole(path, bytes);
    } catch (const CFileException& e) {
        // The cause is kept but the message is built anew for the path asked for, in the
        // platform's notation.
        m_failed.append(CFileException(e.m_cause, QDir::toNativeSeparators(path)).GetErrorMessage());
        return 0;
    }
    // Counts files, not folders; at 0 the closing message says that there was nothing to write.
    ++m_written;
    return 1;
}

QString CInitialSettingExporter::UniqueFolderName(const QString& name)
{
    // Made safe before the comparison, because different names can become equal: "a/b" and "a:b"
    // both turn into "a_b", and the second gets "a_b_2".
    const QString safe = SafeFolderName(name);
    QString candidate = safe;
    // Names told apart only by case are one folder where the controller's files are read.
    for (int n = 2; m_folderNames.contains(candidate.toCaseFolded()); ++n)
        candidate = safe + QStringLiteral("_%1").arg(n);
    // Stored in folded form, as it is looked up, while the returned name keeps its case: "Plant"
    // then "plant" gives "Plant" and "plant_2".
    m_folderNames.insert(candidate.toCaseFolded());
    return candidate;
}

int CInitialSettingExporter::WriteGroupTable(const CProject& p, const QString& folder)
{
    return WriteFile(folder + QStringLiteral("Tag1+0"), GroupTable(p));
}

int CInitialSettingExporter::WriteInterlockTable(const CProject& p, const QString& folder)
{
    return WriteFile(folder + QStringLiteral("Tag5+0"), InterlockTable(p));
}

int CInitialSettingExporter::WriteGroupNames(const CProject& p, const QString& folder)
{
    return WriteFile(folder + QStringLiteral("CG_ML"), GroupNames(p));
}

void CInitialSettingExporter::WriteFolder(const CProject& p, const QString& folder)
{
    // The folder must end in a slash, since the file names are appended to it directly. If it
    // cannot be made, one line is reported instead of three; a file that fails later does not keep
    // the others from being tried.
    if (!CreateFolder(folder)) {
        m_failed.append(QDir::toNativeSeparators(folder));
        return;
    }
    WriteGroupTable(p, folder);
    WriteInterlockTable(p, folder);
    WriteGroupNames(p, folder);
}

bool CInitialSettingExporter::HasDataToWrite(const CQuorProjectDoc& doc)
{
    for (int i = 0; i < doc.GetProjectCount(); ++i)
        if (FindHeadController(*doc.GetProject(i)))
            return true;
    // Without a LAN connection the EC controllers do not count, just as the export passes them
    // over.
    if (!doc.GetProjectProperty() || doc.GetProjectProperty()->m_lanConnection == 0)
        return false;
    // The same walk as the export's: a slot writes only for an owned controller.
    for (int i = 0; i < doc.GetEcControllerCount(); ++i) {
        const CEcController* ec = doc.GetEcController(i);
        if (ec->m_nKind != 0)
            continue;
        for (int n = 0; n < ec->GetSystemControllerCount(); ++n) {
            const CSystemController* c = ec->GetSystemController(n);
            if (c && c->m_pOwner)
                return true;
        }
    }
    return false;
}

void CInitialSettingExporter::TellNothingToWrite()
{
    QuorMessageBox(LoadQuorString(kMsgNothingToWrite), kMbOk | kMbIconInformation);
}

int CInitialSettingExporter::Export(const QString& folder, CQuorProjectDoc* doc)
{
    m_doc = doc;
    // Name reservations hold for one export, so a second one into the same folder arrives at the
    // same names and replaces its files.
    m_folderNames.clear();
    m_written = 0;
    if (!doc || folder.isEmpty())
        return 0;
    if (!CreateFolder(folder))
        return 0;
    const QString base = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    const bool lan = doc->GetProjectProperty() && doc->GetProjectProperty()->m_lanConnection != 0;
    // The folders this export made, to be named: the user chose only their parent.
    QStringList made;
    auto makeFolder = [this](const QString& path) {
        if (!CreateFolder(path)) {
            m_failed.append(QDir::toNativeSeparators(path));
            return false;
        }
        return true;
    };
    for (int i = 0; i < doc->GetProjectCount(); ++i) {
        const CProject& p = *doc->GetProject(i);
        const CSystemController* head = FindHeadController(p);
        if (!head)
            continue;
        // The name is reserved before the folder is made, so it stays taken even if making the
        // folder fails.
        QString path = base + UniqueFolderName(p.GetName() + (lan ? IpSuffix(head->m_nIPAddress) : QString()));
        if (!makeFolder(path))
            continue;
        made.append(QDir::toNativeSeparators(path));
        WriteFolder(p, path + QStringLiteral("/SetupData/"));
    }
    if (lan) {
        for (int i = 0; i < doc->GetEcControllerCount(); ++i) {
            const CEcController* ec = doc->GetEcController(i);
            if (ec->m_nKind != 0)
                continue;
            const QString path = base + UniqueFolderName(ec->GetName() + IpSuffix(ec->GetIpAddress()));
            // Both levels are needed before the slots are written, because the slot folders below
            // are made one level at a time.
            if (!makeFolder(path) || !makeFolder(path + QStringLiteral("/SetupData")))
                continue;
            made.append(QDir::toNativeSeparators(path));
            for (int n = 0; n < ec->GetSystemControllerCount(); ++n) {
                const CSystemController* c = ec->GetSystemController(n);
                const CProject* owner = c ? c->m_pOwner : nullptr;
                // A slot without an owned controller gets no folder, and the others keep their
                // numbers: with slot 2 empty, Ec1 and Ec3 are written.
                if (owner)
                    WriteFolder(*owner, path + QStringLiteral("/SetupData/Ec%1/").arg(n + 1));
            }
        }
    }

    QString text;
    unsigned icon = kMbIconInformation;
    // A failure outranks the rest: even when some files were written, the message names the
    // failures and not the folders made.
    if (!m_failed.isEmpty()) {
        text = LoadQuorString(kMsgNotWritten) + m_failed.join(QLatin1Char('\n'));
        icon = kMbIconError;
    } else if (m_written == 0) {
        text = LoadQuorString(kMsgNothingToWrite);
    } else {
        text = LoadQuorString(kMsgCompleted) + QLatin1Char('\n')
               + LoadQuorString(made.size() == 1 ? kMsgInFolder : kMsgInFolders) + made.join(QLatin1Char('\n'));
    }
    // Added whichever text was chosen above, since conversion losses and cuts arise while the
    // tables are built, whether or not the files could then be written.
    if (!m_unconvertible.isEmpty())
        text += QStringLiteral("\n") + LoadQuorString(kMsgUnconvertible) + m_unconvertible.join(QString());
    if (!m_cut.isEmpty())
        text += QStringLiteral("\n") + LoadQuorString(kMsgCut) + m_cut.join(QString());
    QuorMessageBox(text, kMbOk | icon);
    return 1;
}
