/*
 * Keeps the application's settings: numbers, texts, folders, window placements and column widths
 * in the user's settings key, with a few values read from machine-wide keys. The public getters
 * and setters are mostly one-line calls that pair a string-table id, or a name fixed in the code,
 * with a typed helper from the first unnamed namespace. Results are ints used as flags, 0 meaning
 * that nothing usable was read or written, though the folder getters fall back to the documents
 * folder and report 1 regardless. The last part checks typed codes and keeps the unlock as a
 * salted digest record, whose latest answer is shared by the whole process under a mutex.
 */
#include "services/QuorPipingApp.h"
#include "services/ToolWindowSettings.h"

#include <atomic>
#include <mutex>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QtEndian>
#include "services/SelectionUnlock.h"
#include "services/SharedTables.h"
#include "services/UserRegistry.h"
#include "framework/FieldLimits.h"
#include "framework/QuorPaths.h"
#include "framework/SalesRegion.h"
#include "framework/SettingsDefaults.h"
#include "framework/SettingsStore.h"
#include "framework/StringTable.h"

// String-table ids of the settings key, the value names and the machine-wide
// keys; the names themselves are in the app's string table.
namespace {
// Every per-user value here lives under this one key, whether its own name comes from the string
// table or is fixed in the code.
constexpr UINT kUserKeyId = kSettingsKeyId;
constexpr UINT kLanguageKeyId = 184;  // "SOFTWARE\Ombrelis\Halcyra"
constexpr UINT kLanguageNameId = 238; // "Language"
constexpr UINT kUnitPdfKeyId = 732;   // "SOFTWARE\ZE RadiDAV"
constexpr UINT kPlanKeyId = 733;      // "SOFTWARE\DU Vera"
// The path and version names serve both kUnitPdfKeyId and kPlanKeyId; the key alone tells the two
// collections apart.
constexpr UINT kPathNameId = 734;     // "Path"
constexpr UINT kVersionNameId = 735;  // "Version"
constexpr UINT kSelectionUnlockId = 748;
constexpr UINT kHzId = 181;

// The id-based helpers hand the key id and the name id on as numbers, so a caller never handles
// the key or value name itself. The result is passed back unchanged and serves as a found flag.
int GetDword(UINT nameId, int* out)
{
    return ReadUserRegistryDword(kUserKeyId, nameId, out);
}

int SetDword(UINT nameId, int value)
{
    return WriteUserRegistryDword(kUserKeyId, nameId, value);
}

int GetText(UINT nameId, QString* out)
{
    return ReadUserRegistryString(kUserKeyId, nameId, out);
}

int SetText(UINT nameId, const QString& text)
{
    return WriteUserRegistryString(kUserKeyId, nameId, text);
}

// Reports 1 in both cases, so a caller cannot tell a stored folder from the fallback. When no
// documents folder is known either, the fallback leaves *out as the caller set it, so pass in a
// string that holds a usable default.
int GetFolder(UINT nameId, QString* out)
{
    if (!GetText(nameId, out))
        GetDocumentsFolder(out);
    return 1;
}

// The display flags of the control views have names fixed in the code.
int GetNamedDword(const char* name, int* out)
{
    // The named helpers go to the settings store directly and so must turn the key id into text
    // themselves. If the string table yields no key, they stop with 0 instead of addressing the
    // store with an empty key.
    const QString key = LoadQuorString(kUserKeyId);
    if (key.isEmpty())
        return 0;
    return CSettingsStore::Instance().ReadDword(key, QLatin1String(name), out) ? 1 : 0;
}

int SetNamedDword(const char* name, int value)
{
    const QString key = LoadQuorString(kUserKeyId);
    if (key.isEmpty())
        return 0;
    return CSettingsStore::Instance().WriteDword(key, QLatin1String(name), value) ? 1 : 0;
}

// The toolboxes of the EC and LAN views keep their places under fixed names.
int GetNamedPlacement(const char* name, CWindowPlacement* out)
{
    // Fails with 0 for three reasons: no key text, no value read for a request of kSize bytes, or
    // bytes that CWindowPlacement::FromBytes rejects. A caller should use *out only after a 1.
    const QString key = LoadQuorString(kUserKeyId);
    QByteArray bytes;
    if (key.isEmpty() || !CSettingsStore::Instance().ReadBinary(key, QLatin1String(name), &bytes, CWindowPlacement::kSize))
        return 0;
    return CWindowPlacement::FromBytes(bytes, out) ? 1 : 0;
}

int SetNamedPlacement(const char* name, const CWindowPlacement& placement)
{
    const QString key = LoadQuorString(kUserKeyId);
    if (key.isEmpty())
        return 0;
    return CSettingsStore::Instance().WriteBinary(key, QLatin1String(name), placement.ToBytes()) ? 1 : 0;
}

// The id-based twin of GetNamedPlacement: it needs no key text of its own, but the bytes go
// through the same FromBytes check, so a value that was read can still end in 0.
int GetPlacement(UINT nameId, CWindowPlacement* out)
{
    QByteArray bytes;
    if (!ReadUserRegistryBinary(kUserKeyId, nameId, &bytes, CWindowPlacement::kSize))
        return 0;
    return CWindowPlacement::FromBytes(bytes, out) ? 1 : 0;
}

int SetPlacement(UINT nameId, const CWindowPlacement& placement)
{
    return WriteUserRegistryBinary(kUserKeyId, nameId, placement.ToBytes());
}

// Widths are stored as one block of 32-bit little-endian integers, four bytes for each column:
// with N = 7 the block is 28 bytes and column 2 starts at byte 8. The loop checks no length itself
// and relies on the read succeeding only when 4 * N bytes are there. On failure *out is untouched,
// so widths the caller put in beforehand survive.
template <std::size_t N>
int GetWidths(UINT nameId, std::array<int, N>* out)
{
    QByteArray bytes;
    if (!ReadUserRegistryBinary(kUserKeyId, nameId, &bytes, int(4 * N)))
        return 0;
    for (std::size_t i = 0; i < N; ++i)
        (*out)[i] = qFromLittleEndian<qint32>(bytes.constData() + 4 * i);
    return 1;
}

// Writes the layout GetWidths reads, with a fixed byte order whatever the machine: a width of 300
// becomes the bytes 2C 01 00 00. The buffer is sized first because the loop writes straight into
// its data.
template <std::size_t N>
int SetWidths(UINT nameId, const std::array<int, N>& widths)
{
    QByteArray bytes(int(4 * N), '\0');
    for (std::size_t i = 0; i < N; ++i)
        qToLittleEndian<qint32>(widths[i], bytes.data() + 4 * i);
    return WriteUserRegistryBinary(kUserKeyId, nameId, bytes);
}
} // namespace

// The result is 1 even if no folder is known or out is null; in those cases nothing is written.
// GetFolder relies on this to leave the caller's text alone.
int GetDocumentsFolder(QString* out)
{
    const QString dir = QuorPaths::DocumentsDir();
    if (!dir.isEmpty() && out)
        *out = dir;
    return 1;
}

// Does the same lookup as the member of the same name, for callers without an application object.
// The region is read again on each call, so a changed setting shows at once, and an unset region
// goes to FindSalesRegion as it is.
int GetAreaIndex()
{
    return FindSalesRegion(ReadSalesRegion());
}

// --- DWORD values ---

int CQuorPipingApp::GetUnitFeet(int* out) const
{
    // A getter and its setter are tied together only by the id they both pass, 223 here. Change
    // one without the other and the setter writes a value that the getter no longer reads.
    return GetDword(223, out);
}

int CQuorPipingApp::SetUnitFeet(int value)
{
    return SetDword(223, value);
}

// The ids do not follow the order of the methods: inch has 222 and feet 223. Copy an id from its
// partner method, not by counting on from the neighbour above.
int CQuorPipingApp::GetUnitInch(int* out) const
{
    return GetDword(222, out);
}

int CQuorPipingApp::SetUnitInch(int value)
{
    return SetDword(222, value);
}

int CQuorPipingApp::GetUnitCal(int* out) const
{
    return GetDword(224, out);
}

int CQuorPipingApp::SetUnitCal(int value)
{
    return SetDword(224, value);
}

int CQuorPipingApp::GetUnitBtu(int* out) const
{
    return GetDword(225, out);
}

int CQuorPipingApp::SetUnitBtu(int value)
{
    return SetDword(225, value);
}

int CQuorPipingApp::GetUnitCelsius(int* out) const
{
    return GetDword(226, out);
}

int CQuorPipingApp::SetUnitCelsius(int value)
{
    return SetDword(226, value);
}

int CQuorPipingApp::GetUnitKg(int* out) const
{
    return GetDword(227, out);
}

int CQuorPipingApp::SetUnitKg(int value)
{
    return SetDword(227, value);
}

// The ids of the flow and drop units lie far from 222 to 227 used above, so no loop or offset can
// cover all the unit settings.
int CQuorPipingApp::GetUnitWaterFlow(int* out) const
{
    return GetDword(413, out);
}

int CQuorPipingApp::SetUnitWaterFlow(int value)
{
    return SetDword(413, value);
}

int CQuorPipingApp::GetUnitWaterDrop(int* out) const
{
    return GetDword(493, out);
}

int CQuorPipingApp::SetUnitWaterDrop(int value)
{
    return SetDword(493, value);
}

int CQuorPipingApp::GetUnitAirFlow(int* out) const
{
    return GetDword(588, out);
}

int CQuorPipingApp::SetUnitAirFlow(int value)
{
    return SetDword(588, value);
}

int CQuorPipingApp::GetUnitAerwynFlow(int* out) const
{
    return GetDword(718, out);
}

int CQuorPipingApp::SetUnitAerwynFlow(int value)
{
    return SetDword(718, value);
}

int CQuorPipingApp::GetOuCapacity(int* out) const
{
    return GetDword(235, out);
}

int CQuorPipingApp::SetOuCapacity(int value)
{
    return SetDword(235, value);
}

int CQuorPipingApp::GetCapacityCorrect(int* out) const
{
    return GetDword(236, out);
}

int CQuorPipingApp::SetCapacityCorrect(int value)
{
    return SetDword(236, value);
}

int CQuorPipingApp::GetCorrectPresence(int* out) const
{
    return GetDword(386, out);
}

int CQuorPipingApp::SetCorrectPresence(int value)
{
    return SetDword(386, value);
}

int CQuorPipingApp::GetMaxCapacity(int* out) const
{
    return GetDword(516, out);
}

int CQuorPipingApp::SetMaxCapacity(int value)
{
    return SetDword(516, value);
}

int CQuorPipingApp::GetRefrigerant(int* out) const
{
    return GetDword(341, out);
}

int CQuorPipingApp::SetRefrigerant(int value)
{
    return SetDword(341, value);
}

int CQuorPipingApp::GetAutoCadVersion(int* out) const
{
    return GetDword(220, out);
}

int CQuorPipingApp::SetAutoCadVersion(int value)
{
    return SetDword(220, value);
}

int CQuorPipingApp::GetAutoCadPipeListType(int* out) const
{
    return GetDword(373, out);
}

int CQuorPipingApp::SetAutoCadPipeListType(int value)
{
    return SetDword(373, value);
}

int CQuorPipingApp::GetCadReplace(int* out) const
{
    return GetDword(754, out);
}

int CQuorPipingApp::SetCadReplace(int value)
{
    return SetDword(754, value);
}

int CQuorPipingApp::GetCadPowerSource(int* out) const
{
    return GetDword(755, out);
}

int CQuorPipingApp::SetCadPowerSource(int value)
{
    return SetDword(755, value);
}

int CQuorPipingApp::GetCadIkei(int* out) const
{
    return GetDword(756, out);
}

int CQuorPipingApp::SetCadIkei(int value)
{
    return SetDword(756, value);
}

// The five selections have the consecutive ids 387 to 391, and the two Q3 values after them go on
// with 392 and 393. Each is still stored as a separate value, so writing one leaves the others as
// they were.
int CQuorPipingApp::GetPipeSizeSelect1(int* out) const
{
    return GetDword(387, out);
}

int CQuorPipingApp::SetPipeSizeSelect1(int value)
{
    return SetDword(387, value);
}

int CQuorPipingApp::GetPipeSizeSelect2(int* out) const
{
    return GetDword(388, out);
}

int CQuorPipingApp::SetPipeSizeSelect2(int value)
{
    return SetDword(388, value);
}

int CQuorPipingApp::GetPipeSizeSelect3(int* out) const
{
    return GetDword(389, out);
}

int CQuorPipingApp::SetPipeSizeSelect3(int value)
{
    return SetDword(389, value);
}

int CQuorPipingApp::GetPipeSizeSelect4(int* out) const
{
    return GetDword(390, out);
}

int CQuorPipingApp::SetPipeSizeSelect4(int value)
{
    return SetDword(390, value);
}

int CQuorPipingApp::GetPipeSizeSelect5(int* out) const
{
    return GetDword(391, out);
}

int CQuorPipingApp::SetPipeSizeSelect5(int value)
{
    return SetDword(391, value);
}

int CQuorPipingApp::GetPipeSizeQ3Hi(int* out) const
{
    return GetDword(392, out);
}

int CQuorPipingApp::SetPipeSizeQ3Hi(int value)
{
    return SetDword(392, value);
}

int CQuorPipingApp::GetPipeSizeQ3Lo(int* out) const
{
    return GetDword(393, out);
}

int CQuorPipingApp::SetPipeSizeQ3Lo(int value)
{
    return SetDword(393, value);
}

// Breaks the run of ids: this value is 410, since 394, the number after GetPipeSizeQ3Lo, already
// belongs to GetPdfContNo.
int CQuorPipingApp::GetPipeSizeQ3Hi2(int* out) const
{
    return GetDword(410, out);
}

int CQuorPipingApp::SetPipeSizeQ3Hi2(int value)
{
    return SetDword(410, value);
}

int CQuorPipingApp::GetPdfContNo(int* out) const
{
    return GetDword(394, out);
}

int CQuorPipingApp::SetPdfContNo(int value)
{
    return SetDword(394, value);
}

int CQuorPipingApp::GetPdfCustomer(int* out) const
{
    return GetDword(395, out);
}

int CQuorPipingApp::SetPdfCustomer(int value)
{
    return SetDword(395, value);
}

int CQuorPipingApp::GetPdfPrepared(int* out) const
{
    return GetDword(396, out);
}

int CQuorPipingApp::SetPdfPrepared(int value)
{
    return SetDword(396, value);
}

int CQuorPipingApp::GetPdfLogoMark(int* out) const
{
    return GetDword(397, out);
}

int CQuorPipingApp::SetPdfLogoMark(int value)
{
    return SetDword(397, value);
}

int CQuorPipingApp::GetProductFeature(int* out) const
{
    return GetDword(589, out);
}

int CQuorPipingApp::SetProductFeature(int value)
{
    return SetDword(589, value);
}

int CQuorPipingApp::GetPropOutCatalog(int* out) const
{
    return GetDword(722, out);
}

int CQuorPipingApp::SetPropOutCatalog(int value)
{
    return SetDword(722, value);
}

int CQuorPipingApp::GetPropOutSpec(int* out) const
{
    return GetDword(723, out);
}

int CQuorPipingApp::SetPropOutSpec(int value)
{
    return SetDword(723, value);
}

int CQuorPipingApp::GetPropOutEx(int* out) const
{
    return GetDword(724, out);
}

int CQuorPipingApp::SetPropOutEx(int value)
{
    return SetDword(724, value);
}

int CQuorPipingApp::GetPropOutEl(int* out) const
{
    return GetDword(725, out);
}

int CQuorPipingApp::SetPropOutEl(int value)
{
    return SetDword(725, value);
}

int CQuorPipingApp::GetOuSelect(int* out) const
{
    return GetDword(726, out);
}

int CQuorPipingApp::SetOuSelect(int value)
{
    return SetDword(726, value);
}

// This number (728) and the text of GetPdfPath (729) are separate values, as are GetPlanSelect
// (730) and GetPlanPath (731). Setting the number never changes the path, so a caller that changes
// both must make both calls.
int CQuorPipingApp::GetPdfSelect(int* out) const
{
    return GetDword(728, out);
}

int CQuorPipingApp::SetPdfSelect(int value)
{
    return SetDword(728, value);
}

int CQuorPipingApp::GetPlanSelect(int* out) const
{
    return GetDword(730, out);
}

int CQuorPipingApp::SetPlanSelect(int value)
{
    return SetDword(730, value);
}

int CQuorPipingApp::GetDisplayUnitName(int* out) const
{
    return GetDword(377, out);
}

int CQuorPipingApp::SetDisplayUnitName(int value)
{
    return SetDword(377, value);
}

int CQuorPipingApp::GetDisplayUnitDescription(int* out) const
{
    return GetDword(378, out);
}

int CQuorPipingApp::SetDisplayUnitDescription(int value)
{
    return SetDword(378, value);
}

int CQuorPipingApp::GetDisplayUnitAddress(int* out) const
{
    return GetDword(379, out);
}

int CQuorPipingApp::SetDisplayUnitAddress(int value)
{
    return SetDword(379, value);
}

int CQuorPipingApp::GetAustOuCapa(int* out) const
{
    return GetDword(774, out);
}

int CQuorPipingApp::SetAustOuCapa(int value)
{
    return SetDword(774, value);
}

int CQuorPipingApp::GetHz(int* out) const
{
    // Only 50 and 60 are frequencies: anything else (0 among them) reads as
    // absent, so a new project takes 50 and never one its file cannot hold.
    int stored = 0;
    // The value goes into a local first, so a rejected one never reaches *out: with 55 stored the
    // caller gets 0 and keeps what it had.
    if (!GetDword(kHzId, &stored) || !field_limits::IsFrequency(stored))
        return 0;
    *out = stored;
    return 1;
}

// Stores the value without a check, since the range test is made on reading: SetHz(55) is written,
// but GetHz then treats it as absent.
int CQuorPipingApp::SetHz(int value)
{
    return SetDword(kHzId, value);
}

// --- display flags with names fixed in the code ---

int CQuorPipingApp::GetEcDisplaySymbol(int* out) const
{
    // Unlike the plain number getters, the four EC display getters write 0 to *out when nothing is
    // stored, so the caller may use it without looking at the result. The result still tells a
    // stored 0, which gives 1, from an absent value, which gives 0. As *out is written on failure
    // too, out must not be null.
    if (GetNamedDword("ecdispkigou", out))
        return 1;
    *out = 0;
    return 0;
}

int CQuorPipingApp::SetEcDisplaySymbol(int value)
{
    return SetNamedDword("ecdispkigou", value);
}

int CQuorPipingApp::GetEcDisplayModel(int* out) const
{
    if (GetNamedDword("ecdispmodel", out))
        return 1;
    *out = 0;
    return 0;
}

int CQuorPipingApp::SetEcDisplayModel(int value)
{
    return SetNamedDword("ecdispmodel", value);
}

int CQuorPipingApp::GetEcDisplayName(int* out) const
{
    if (GetNamedDword("ecdispname", out))
        return 1;
    *out = 0;
    return 0;
}

int CQuorPipingApp::SetEcDisplayName(int value)
{
    return SetNamedDword("ecdispname", value);
}

int CQuorPipingApp::GetEcDisplayIp(int* out) const
{
    if (GetNamedDword("ecdispip", out))
        return 1;
    *out = 0;
    return 0;
}

int CQuorPipingApp::SetEcDisplayIp(int value)
{
    return SetNamedDword("ecdispip", value);
}

// The names passed here are the stored names themselves, not string-table ids. Changing the
// spelling would start a new value and leave the user's present one behind.
int CQuorPipingApp::SetHubDisplaySymbol(int value)
{
    return SetNamedDword("hubdispkigou", value);
}

int CQuorPipingApp::SetHubDisplayModel(int value)
{
    return SetNamedDword("hubdispmodel", value);
}

int CQuorPipingApp::SetHubDisplayName(int value)
{
    return SetNamedDword("hubdispname", value);
}

int CQuorPipingApp::SetHubDisplayIp(int value)
{
    return SetNamedDword("hubdispip", value);
}

// --- texts ---

int CQuorPipingApp::GetArea(QString* out) const
{
    // Read like every other reader of the region; an unset one leaves *out.
    const QString area = ReadSalesRegion();
    if (area.isEmpty())
        return 0;
    *out = area;
    return 1;
}

// Writes id 237 directly, whereas GetArea and GetAreaIndex go through ReadSalesRegion. Look at
// that function too before changing where or how the region is stored.
int CQuorPipingApp::SetArea(const QString& text)
{
    return SetText(237, text);
}

int CQuorPipingApp::GetPdfPath(QString* out) const
{
    return GetText(729, out);
}

int CQuorPipingApp::SetPdfPath(const QString& text)
{
    return SetText(729, text);
}

int CQuorPipingApp::GetPlanPath(QString* out) const
{
    return GetText(731, out);
}

int CQuorPipingApp::SetPlanPath(const QString& text)
{
    return SetText(731, text);
}

int CQuorPipingApp::GetAreaIndex() const
{
    return FindSalesRegion(ReadSalesRegion());
}

// --- folders ---

int CQuorPipingApp::GetCsvLastPath(QString* out) const
{
    // The folder getters go through GetFolder, so their result is 1 even on a first run, when the
    // text is the documents folder. Neither the stored folder nor the fallback is tested for
    // existence here.
    return GetFolder(176, out);
}

// Folders are stored as plain text through SetText, exactly as passed and without a check that
// they exist.
int CQuorPipingApp::SetCsvLastPath(const QString& folder)
{
    return SetText(176, folder);
}

int CQuorPipingApp::GetUnitQtyLastPath(QString* out) const
{
    return GetFolder(177, out);
}

int CQuorPipingApp::SetUnitQtyLastPath(const QString& folder)
{
    return SetText(177, folder);
}

int CQuorPipingApp::GetImageLastPath(QString* out) const
{
    return GetFolder(178, out);
}

int CQuorPipingApp::SetImageLastPath(const QString& folder)
{
    return SetText(178, folder);
}

int CQuorPipingApp::GetAppOpenLastPath(QString* out) const
{
    return GetFolder(180, out);
}

int CQuorPipingApp::SetAppOpenLastPath(const QString& folder)
{
    return SetText(180, folder);
}

// This too falls back to the documents folder when nothing is stored, so a 1 does not mean that a
// path was ever set.
int CQuorPipingApp::GetAutoCadPath(QString* out) const
{
    return GetFolder(221, out);
}

int CQuorPipingApp::SetAutoCadPath(const QString& folder)
{
    return SetText(221, folder);
}

// --- window placements and column widths ---

int CQuorPipingApp::GetAppWindowPlacement(CWindowPlacement* out) const
{
    return GetPlacement(163, out);
}

int CQuorPipingApp::SetAppWindowPlacement(const CWindowPlacement& placement)
{
    return SetPlacement(163, placement);
}

// Every window has an id of its own, and the placement calls differ in nothing else. Reusing an id
// would make two windows overwrite each other's place.
int CQuorPipingApp::GetIndoorBoxPlacement(CWindowPlacement* out) const
{
    return GetPlacement(339, out);
}

int CQuorPipingApp::SetIndoorBoxPlacement(const CWindowPlacement& placement)
{
    return SetPlacement(339, placement);
}

int CQuorPipingApp::GetIndoorRoomPlacement(CWindowPlacement* out) const
{
    return GetPlacement(647, out);
}

int CQuorPipingApp::SetIndoorRoomPlacement(const CWindowPlacement& placement)
{
    return SetPlacement(647, placement);
}

int CQuorPipingApp::GetToolboxWindowPlacement(CWindowPlacement* out) const
{
    return GetPlacement(164, out);
}

int CQuorPipingApp::SetToolboxWindowPlacement(const CWindowPlacement& placement)
{
    return SetPlacement(164, placement);
}

int CQuorPipingApp::GetCheckBoxPlacement(CWindowPlacement* out) const
{
    return GetPlacement(340, out);
}

int CQuorPipingApp::SetCheckBoxPlacement(const CWindowPlacement& placement)
{
    return SetPlacement(340, placement);
}

int CQuorPipingApp::GetInitWindowPlacement(CWindowPlacement* out) const
{
    return GetPlacement(368, out);
}

int CQuorPipingApp::SetInitWindowPlacement(const CWindowPlacement& placement)
{
    return SetPlacement(368, placement);
}

int CQuorPipingApp::GetRoomListWindowPlacement(CWindowPlacement* out) const
{
    return GetPlacement(645, out);
}

int CQuorPipingApp::SetRoomListWindowPlacement(const CWindowPlacement& placement)
{
    return SetPlacement(645, placement);
}

int CQuorPipingApp::GetControllerToolboxPlacement(CWindowPlacement* out) const
{
    return GetPlacement(190, out);
}

int CQuorPipingApp::SetControllerToolboxPlacement(const CWindowPlacement& placement)
{
    return SetPlacement(190, placement);
}

int CQuorPipingApp::GetEcToolboxPlacement(CWindowPlacement* out) const
{
    return GetNamedPlacement("ectoolboxwinplace", out);
}

int CQuorPipingApp::SetEcToolboxPlacement(const CWindowPlacement& placement)
{
    return SetNamedPlacement("ectoolboxwinplace", placement);
}

int CQuorPipingApp::GetHubToolboxPlacement(CWindowPlacement* out) const
{
    return GetNamedPlacement("hubtoolboxwinplace", out);
}

int CQuorPipingApp::SetHubToolboxPlacement(const CWindowPlacement& placement)
{
    return SetNamedPlacement("hubtoolboxwinplace", placement);
}

// A free function, but it keeps its value under the same user key as the members, so its fixed
// name must differ from theirs.
int GetDescriptionBoxPlacement(CWindowPlacement* out)
{
    return GetNamedPlacement("descriptionboxwinplace", out);
}

int SetDescriptionBoxPlacement(const CWindowPlacement& placement)
{
    return SetNamedPlacement("descriptionboxwinplace", placement);
}

// The array length in the signature picks N in GetWidths and so fixes the stored size: 7 columns
// make 28 bytes, the 10 of the room list 40 and the 14 of the room's indoor list 56. Adding a
// column changes the size asked for, so widths saved before it no longer fit the request.
int CQuorPipingApp::GetInitListSize(std::array<int, 7>* out) const
{
    return GetWidths(369, out);
}

int CQuorPipingApp::SetInitListSize(const std::array<int, 7>& widths)
{
    return SetWidths(369, widths);
}

int CQuorPipingApp::GetRoomListSize(std::array<int, 10>* out) const
{
    return GetWidths(643, out);
}

int CQuorPipingApp::SetRoomListSize(const std::array<int, 10>& widths)
{
    return SetWidths(643, widths);
}

int CQuorPipingApp::GetRoomIndoorListSize(std::array<int, 14>* out) const
{
    return GetWidths(644, out);
}

int CQuorPipingApp::SetRoomIndoorListSize(const std::array<int, 14>& widths)
{
    return SetWidths(644, widths);
}

// --- machine-wide values ---
namespace {
// The installed collection's folder, or without an installation the one
// shipped beside the program.
int InstalledOrShippedFolder(int keyId, QLatin1StringView shippedName, QString* out)
{
    // A registered path wins and is returned as read, without a test that the folder exists. Only
    // the shipped folder is tested, so a stale registration hides it. For "UnitData" the second
    // choice is the UnitData folder directly under the program's own.
    if (ReadMachineRegistryString(keyId, kPathNameId, out))
        return 1;
    const QString shipped = QuorPaths::ProgramDir() + QLatin1Char('/') + shippedName;
    if (!out || !QFileInfo(shipped).isDir())
        return 0;
    *out = shipped;
    return 1;
}
} // namespace

int CQuorPipingApp::GetUnitPdfDataPath(QString* out) const
{
    return InstalledOrShippedFolder(kUnitPdfKeyId, QLatin1StringView("UnitData"), out);
}

// The version comes only from the registry, with no shipped fallback. With the shipped folder in
// use, GetUnitPdfDataPath can return 1 while this returns 0, so a caller must not take a missing
// version for missing data.
int CQuorPipingApp::GetUnitPdfDataVersion(QString* out) const
{
    return ReadMachineRegistryString(kUnitPdfKeyId, kVersionNameId, out);
}

int CQuorPipingApp::GetPlanDataPath(QString* out) const
{
    return InstalledOrShippedFolder(kPlanKeyId, QLatin1StringView("proposal"), out);
}

// As with the unit data, the version may be absent although GetPlanDataPath found the shipped
// folder.
int CQuorPipingApp::GetPlanDataVersion(QString* out) const
{
    return ReadMachineRegistryString(kPlanKeyId, kVersionNameId, out);
}

int CQuorPipingApp::GetUiLanguageName(QString* out) const
{
    return ReadMachineRegistryString(kLanguageKeyId, kLanguageNameId, out);
}

// If no language name is registered, LanguageIndex keeps its present value, and that is what is
// returned. A name that is found replaces it with whatever FindUiLanguageIndex answers, which is
// not checked here.
int CQuorPipingApp::SelectLanguageFromSettings()
{
    QString name;
    if (GetUiLanguageName(&name))
        LanguageIndex = FindUiLanguageIndex(name);
    return LanguageIndex;
}

// --- regional-selection unlock ---
namespace {
// An empty string means no override. It is a plain QString without a lock, so set it before other
// threads start asking about the unlock.
QString g_accessCodeOverride;

// The count is not written into the record. Changing it makes every stored "v1$" record fail its
// comparison, so a new count needs a new tag and code that still handles the old one.
constexpr int kUnlockRounds = 20000;
// Marks a record as a digest. A stored text that lacks it is compared as the plain code instead,
// so the tag decides which test a record gets.
constexpr QLatin1StringView kUnlockTag("v1$");

// Atomic because digests are worked outside the mutex and two threads may count at the same
// moment.
std::atomic<quint64> g_unlockDigests{0};

// Hashes salt and code once, then 20000 times more with the salt added again each round: 20001
// SHA-256 runs for a 32-byte result. The same salt and code always give the same bytes, which is
// what lets RecordUnlocks repeat the work and compare.
QByteArray UnlockDigest(const QByteArray& salt, const QString& code)
{
    ++g_unlockDigests;
    // Iterated, salted: the record is useless for finding the code.
    QByteArray h = QCryptographicHash::hash(salt + code.toUtf8(), QCryptographicHash::Sha256);
    for (int i = 0; i < kUnlockRounds; ++i)
        h = QCryptographicHash::hash(h + salt, QCryptographicHash::Sha256);
    return h;
}

bool SameBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    // Differences are gathered with OR and the loop has no early exit, so the time taken does not
    // show where the first difference lies. Equal bytes add 0; 0x41 against 0x43 adds 0x02, and
    // diff can never return to 0.
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}
// Writes tag, salt and digest as text: 3 + 32 + 1 + 64 = 100 characters. Each call draws a new
// salt, so storing the same code twice gives two different records, and the kept answer no longer
// matches after a write. It does not test the code; its callers have done that.
int StoreUnlockRecord(const QString& code)
{
    QByteArray salt(16, '\0');
    for (char& c : salt)
        c = char(QRandomGenerator::system()->bounded(256));
    const QString record = kUnlockTag + QString::fromLatin1(salt.toHex()) + QLatin1Char('$')
        + QString::fromLatin1(UnlockDigest(salt, code).toHex());
    return SetText(kSelectionUnlockId, record);
}
} // namespace

// The override comes first, then the code given at build time, which must be a string literal for
// QStringLiteral. An empty result means that no code is set, and the callers here then refuse
// everything.
QString CQuorPipingApp::SelectionAccessCode()
{
    if (!g_accessCodeOverride.isEmpty())
        return g_accessCodeOverride;
#ifdef TESSARINE_SELECTION_CODE
    return QStringLiteral(TESSARINE_SELECTION_CODE);
#else
    return {};
#endif
}

// Passing an empty string drops the override and brings back the built-in code, if there is one.
// The stored record is not touched, but IsSelectionUnlocked tests it against the new code from the
// next call.
void CQuorPipingApp::SetSelectionAccessCode(const QString& code)
{
    g_accessCodeOverride = code;
}

namespace {
QString g_maxConnectionOverride;
} // namespace

// Follows the same order as SelectionAccessCode, with its own override and build setting, so the
// two codes can be set independently.
QString CQuorPipingApp::MaxConnectionCode()
{
    if (!g_maxConnectionOverride.isEmpty())
        return g_maxConnectionOverride;
#ifdef TESSARINE_MAX_CONNECTION_CODE
    return QStringLiteral(TESSARINE_MAX_CONNECTION_CODE);
#else
    return {};
#endif
}

void CQuorPipingApp::SetMaxConnectionCode(const QString& code)
{
    g_maxConnectionOverride = code;
}

bool CQuorPipingApp::IsMaxConnectionCode(const QString& typed)
{
    const QString code = MaxConnectionCode();
    // The empty test must come first: with no code set, SameBytes would find an empty entry equal
    // to it and accept it. The comparison is exact, so letter case and surrounding spaces count.
    return !code.isEmpty() && SameBytes(typed.toUtf8(), code.toUtf8());
}

bool CQuorPipingApp::IsSelectionAccessCode(const QString& typed)
{
    const QString code = SelectionAccessCode();
    return !code.isEmpty() && SameBytes(typed.toUtf8(), code.toUtf8());
}

// Returns the stored text itself, which may be a digest record or a plain code from an older
// version. Finding one does not mean that it unlocks; IsSelectionUnlocked decides that.
int CQuorPipingApp::GetSelectionUnlock(QString* out) const
{
    return GetText(kSelectionUnlockId, out);
}

// A wrong code gives 0 and leaves the present record as it was, so a failed entry does not undo an
// earlier unlock. For the right code the result is that of the write.
int CQuorPipingApp::SetSelectionUnlock(const QString& code)
{
    if (!IsSelectionAccessCode(code))
        return 0;
    return StoreUnlockRecord(code);
}

namespace {
// Whether a stored record is the digest of the code: the slow part of the
// unlock's test.
bool RecordUnlocks(const QString& record, const QString& code)
{
    // The caller has already checked the tag, so its 3 characters are dropped unseen. Of a
    // 100-character record 97 remain: 32 hex digits of salt, a "$" and 64 of digest. Any other
    // shape is refused before the slow digest is begun.
    const QStringList parts = record.mid(kUnlockTag.size()).split(QLatin1Char('$'));
    if (parts.size() != 2 || parts[0].size() != 32 || parts[1].size() != 64)
        return false;
    const QByteArray salt = QByteArray::fromHex(parts[0].toLatin1());
    const QByteArray digest = QByteArray::fromHex(parts[1].toLatin1());
    return SameBytes(UnlockDigest(salt, code), digest);
}

// The last answer of RecordUnlocks with the record and code it was worked
// from. The test is asked for every indoor unit at every recalculation, and
// its digest costs tens of milliseconds by design: the answer is kept and
// worked again only when the record read or the code differs, whatever
// changed them (a write, another program's write seen by the store, other
// settings files, another code).
struct UnlockAnswer {
    // Guards the four fields below, which belong together: an answer means something only beside
    // the record and code it came from.
    std::mutex mutex;
    QString record;
    QString code;
    bool unlocks = false;
    // False until the first answer is stored, so the initial unlocks value is never taken for a
    // result.
    bool known = false;
};

// The local static is built once, on first use, even when threads arrive together. It is a single
// slot shared by the process, so alternating between two records would work a digest each time.
UnlockAnswer& LastUnlockAnswer()
{
    static UnlockAnswer answer;
    return answer;
}
} // namespace

// Although const, this may rewrite the stored record when it meets the older form. It gives false
// without working a digest if no code is set or nothing is stored.
bool CQuorPipingApp::IsSelectionUnlocked() const
{
    const QString code = SelectionAccessCode();
    QString record;
    if (code.isEmpty() || !GetSelectionUnlock(&record))
        return false;
    if (!record.startsWith(kUnlockTag)) {
        // Older versions stored the code itself: it still unlocks, and the
        // record is replaced by its digest form.
        if (!SameBytes(record.toUtf8(), code.toUtf8()))
            return false;
        // The result of the write is ignored: the code has matched, so the answer is true either
        // way, and if the old text is still there the next call tries again. After a successful
        // write the next call finds a new record and works its digest once.
        StoreUnlockRecord(code);
        return true;
    }
    UnlockAnswer& last = LastUnlockAnswer();
    {
        const std::lock_guard<std::mutex> lock(last.mutex);
        if (last.known && last.record == record && last.code == code)
            return last.unlocks;
    }
    // Worked outside the lock: another thread's question waits for no digest.
    const bool unlocks = RecordUnlocks(record, code);
    // Two threads that both missed may each work the digest; each returns its own answer, and the
    // last to get here leaves its set in the slot. All four fields change under one lock, so no
    // reader sees a record paired with another record's answer. A refusal is kept just like a
    // success.
    const std::lock_guard<std::mutex> lock(last.mutex);
    last.record = record;
    last.code = code;
    last.unlocks = unlocks;
    last.known = true;
    return unlocks;
}

// Counts since the program started, including the digests worked for storing a record. Asking
// IsSelectionUnlocked again with the same record and code should leave the number unchanged, which
// shows that the kept answer was used.
quint64 SelectionUnlockDigestsWorked()
{
    return g_unlockDigests;
}
