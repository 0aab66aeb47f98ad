#include "framework/SettingsDefaults.h"

#include <iterator>
#include <QHash>
#include "framework/SettingsStore.h"

namespace {
constexpr SettingKind D = SettingKind::Dword;
constexpr SettingKind T = SettingKind::Text;
constexpr SettingKind B = SettingKind::Binary;

// name, id, kind, has default, default, record length, 0 counts as absent
constexpr SettingInfo kTable[] = {
    // units of measurement; a new project is metric with Celsius and kg
    {"unit_feet", 223, D, true, 0, 0, false},
    {"unit_inch", 222, D, true, 0, 0, false},
    {"unit_cal", 224, D, true, 0, 0, false},
    {"unit_btu", 225, D, true, 0, 0, false},
    {"unit_celsius", 226, D, true, 1, 0, false},
    {"unit_kg", 227, D, true, 1, 0, false},
    {"unit_waterflow", 413, D, true, 0, 0, false},
    {"unit_waterdrop", 493, D, true, 0, 0, false},
    {"unit_airflow", 588, D, true, 0, 0, false},
    {"unit_aerwynflow", 718, D, true, 0, 0, false},
    // capacity setting
    {"oucapacity", 235, D, true, 0, 0, false},
    {"capacitycorrect", 236, D, true, 0, 0, false},
    {"correctpresence", 386, D, true, 0, 0, false},
    {"maxcapacity", 516, D, true, 0, 0, false},
    // project defaults and sales area
    {"hz", 181, D, true, 50, 0, true},
    {"refrigerant", 341, D, true, 3, 0, false},
    {"Area", 237, T, true, 0, 0, false},
    // folders: an absent one falls back to the Documents folder at the reader
    {"csvlastpath", 176, T, false, 0, 0, false},
    {"uitqtylastpath", 177, T, false, 0, 0, false},
    {"imagelastpath", 178, T, false, 0, 0, false},
    {"appopenlastpath", 180, T, false, 0, 0, false},
    {"autocadpath", 221, T, false, 0, 0, false},
    // AutoCAD output; absent shows "LT97 or later" and "Common"
    {"autocadversion", 220, D, true, 512, 0, false},
    {"autocadpipelisttype", 373, D, true, 1, 0, false},
    {"cad_replace", 754, D, true, 0, 0, false},
    {"cad_powersource", 755, D, true, 0, 0, false},
    {"cad_ikei", 756, D, true, 0, 0, false},
    // pipe size options
    {"pipesizeselect1", 387, D, true, 0, 0, false},
    {"pipesizeselect2", 388, D, true, 0, 0, false},
    {"pipesizeselect3", 389, D, true, 0, 0, false},
    {"pipesizeselect4", 390, D, true, 0, 0, false},
    {"pipesizeselect5", 391, D, true, 0, 0, false},
    {"pipesizeq3hi", 392, D, true, 0, 0, false},
    {"pipesizeq3lo", 393, D, true, 0, 0, false},
    {"pipesizeq3hi2", 410, D, true, 0, 0, false},
    // PDF output
    {"pdfcontno", 394, D, true, 0, 0, false},
    {"pdfcustomer", 395, D, true, 0, 0, false},
    {"pdfprepared", 396, D, true, 0, 0, false},
    {"pdflogomark", 397, D, true, 0, 0, false},
    // proposal options
    {"productfeature", 589, D, true, 0, 0, false},
    {"propout_catalog", 722, D, true, 1, 0, false},
    {"propout_spec", 723, D, true, 1, 0, false},
    {"propout_ex", 724, D, true, 1, 0, false},
    {"propout_el", 725, D, true, 1, 0, false},
    // user setting; an absent folder mode is "Auto" for every reader, as the dialog shows
    {"ou_select", 726, D, true, 0, 0, false},
    {"pdf_select", 728, D, true, 0, 0, false},
    {"pdf_path", 729, T, true, 0, 0, false},
    {"plan_select", 730, D, true, 0, 0, false},
    {"plan_path", 731, T, true, 0, 0, false},
    // display flags of the control views
    {"displayunitname", 377, D, true, 1, 0, false},
    {"diplayunitdescription", 378, D, true, 1, 0, false},
    {"displayunitaddress", 379, D, true, 1, 0, false},
    {"ecdispkigou", 0, D, true, 0, 0, false},
    {"ecdispmodel", 0, D, true, 0, 0, false},
    {"ecdispname", 0, D, true, 0, 0, false},
    {"ecdispip", 0, D, true, 0, 0, false},
    {"hubdispkigou", 0, D, false, 0, 0, false},
    {"hubdispmodel", 0, D, false, 0, 0, false},
    {"hubdispname", 0, D, false, 0, 0, false},
    {"hubdispip", 0, D, false, 0, 0, false},
    // other values
    {"aust_oucapa", 774, D, true, 0, 0, false},
    {"atselps", 748, T, true, 0, 0, false},
    // window placements and column widths
    {"appwinplace", 163, B, false, 0, 44, false},
    {"indoorplace", 339, B, false, 0, 44, false},
    {"indoorroomplace", 647, B, false, 0, 44, false},
    {"toolboxwinplace", 164, B, false, 0, 44, false},
    {"checkboxplace", 340, B, false, 0, 44, false},
    {"initwinplace", 368, B, false, 0, 44, false},
    {"initlistsize", 369, B, false, 0, 28, false},
    {"roomlistwinplace", 645, B, false, 0, 44, false},
    {"roomlistsize", 643, B, false, 0, 40, false},
    {"roomindoorlistsize", 644, B, false, 0, 56, false},
    {"controllertoolboxwinplace", 190, B, false, 0, 44, false},
    {"ectoolboxwinplace", 0, B, false, 0, 44, false},
    {"hubtoolboxwinplace", 0, B, false, 0, 44, false},
    {"descriptionboxwinplace", 0, B, false, 0, 44, false},
};
constexpr int kTableSize = int(std::size(kTable));

QString UserKey()
{
    return QString::fromLatin1(CSettingsStore::kUserKey);
}
} // namespace

const SettingInfo* SettingTable()
{
    return kTable;
}

int SettingTableSize()
{
    return kTableSize;
}

// The engines ask for settings by name on every recalculation: the table
// is indexed by its names compared without case, the first entry of a name
// answering as the table's order did.
const SettingInfo* FindSetting(const QString& name)
{
    static const QHash<QString, const SettingInfo*> byName = [] {
        QHash<QString, const SettingInfo*> index;
        for (const SettingInfo& s : kTable) {
            const QString key = QString::fromLatin1(s.name).toCaseFolded();
            if (!index.contains(key))
                index.insert(key, &s);
        }
        return index;
    }();
    return byName.value(name.toCaseFolded(), nullptr);
}

const SettingInfo* FindSettingById(UINT nameId)
{
    if (nameId == 0)
        return nullptr;
    for (const SettingInfo& s : kTable) {
        if (s.nameId == nameId)
            return &s;
    }
    return nullptr;
}

bool SettingDefaultInt(const QString& name, int* out)
{
    const SettingInfo* s = FindSetting(name);
    if (!s || s->kind != SettingKind::Dword || !s->hasDefault)
        return false;
    *out = s->dwordDefault;
    return true;
}

QString SettingDefaultText(const QString& name)
{
    // Every text default of the table is the empty text.
    return {};
}

int ReadSettingIntOrDefault(const QString& name)
{
    int value = 0;
    SettingDefaultInt(name, &value);
    int stored = 0;
    if (!CSettingsStore::Instance().ReadDword(UserKey(), name, &stored))
        return value;
    const SettingInfo* s = FindSetting(name);
    if (s && s->zeroIsAbsent && stored == 0)
        return value;
    return stored;
}

QString ReadSettingTextOrDefault(const QString& name)
{
    QString value = SettingDefaultText(name);
    CSettingsStore::Instance().ReadString(UserKey(), name, &value);
    return value;
}
