/*
 * Turns a small set of named values into a catalogue row for an outdoor unit, and drives dialog
 * widgets and user settings for the tests. A test fills an Od, OutdoorRow spreads it over numbered
 * text columns, and the CatalogueText that holds the row is loaded by the test itself. The
 * settings helpers write to the one shared CSettingsStore, so a value outlives the call;
 * OutdoorTest removes the unit settings after each test. The widget helpers look controls up by id
 * through Ctl and report a missing one as a test failure.
 */
#pragma once
#include <map>
#include <string>

#include "DialogTestSupport.h"
#include "systems/AreaDataList.h"

// Outdoor catalogue rows of the outdoor unit dialogs: the unit type code in
// column 2 and the columns the dialogs read, by meaning.
namespace dlgtest {

// A test names just the fields it varies and takes the rest from these defaults. Designated
// initializers must follow declaration order, so moving a field breaks callers: with modelClass
// above capacity, {.capacity = 300, .modelClass = 2} no longer compiles.
struct Od {
    const char* type = "OD1";
    const char* item = "ITEM_ODU1";
    int capacity = 200;     // capacity code
    int modelClass = 0;
    double hp = 8.0;
    double coolKw = 22.4, heatKw = 25.0, coolBtu = 76400, heatBtu = 85300;
    int maxIndoor = 17;
    int modeType = 0;       // operation-mode type
    int brine = 0;
    int seacoast = 0;
    int addresses = 1;      // modules
    double flow = 0.0, flowMin = 0.0, flowMax = 0.0;
    int area = 1;
    int released = 1;
    const char* ul = "0";
    const char* category = "";
    int reuse = 0;
    int outdoorCode = 0;    // the model line's code
};

inline CatalogueText& OutdoorRow(CatalogueText& t, const char* series, const char* model, Od o = {})
{
    // std::to_string writes a double with six decimals, so 22.4 becomes "22.400000"; finer digits
    // are lost.
    auto num = [](double v) {
        std::string s = std::to_string(v);
        return s;
    };
    // Entries are keyed by column, so their order is free, but a second entry for a column would
    // be dropped silently because std::map keeps the first.
    std::map<int, std::string> cols{{8, std::to_string(o.outdoorCode)},
                                    {9, std::to_string(o.modelClass)},
                                    {10, std::to_string(o.capacity)},
                                    {12, num(o.coolKw)},
                                    {13, num(o.heatKw)},
                                    {14, num(o.coolBtu)},
                                    {15, num(o.heatBtu)},
                                    {18, num(o.hp)},
                                    {19, num(o.flow)},
                                    {23, std::to_string(o.maxIndoor)},
                                    {42, std::to_string(o.modeType)},
                                    {72, num(o.flowMin)},
                                    {73, num(o.flowMax)},
                                    {74, std::to_string(o.addresses)},
                                    {78, o.category},
                                    {109, std::to_string(o.seacoast)},
                                    {117, std::to_string(o.released)},
                                    {130, std::to_string(o.reuse)},
                                    {133, std::to_string(o.brine)}};
    // Has to run before cols goes to Any, or the row would lack its availability.
    PutAreas(cols, 83, o.area);
    return t.Any(137, series, "outdoor", o.type, model, o.item, o.ul, cols);
}

inline void SetSetting(const char* name, int value)
{
    CSettingsStore::Instance().WriteDword(QLatin1String(CSettingsStore::kUserKey), QString::fromLatin1(name), value);
}
inline void ClearSetting(const char* name)
{
    CSettingsStore::Instance().Remove(QLatin1String(CSettingsStore::kUserKey), QString::fromLatin1(name));
}
inline void SetArea(const char* area)
{
    CSettingsStore::Instance().WriteString(QLatin1String(CSettingsStore::kUserKey), QStringLiteral("Area"),
                                           QString::fromLatin1(area));
}

// An edit's filter: the edit emptied, typed into with real keys, and what it
// then shows.
struct Typing {
    int id;
    const char* keys;
    const char* shown;
};
// ASSERT_NE returns from this helper alone: the remaining typings are skipped while the calling
// test goes on.
inline void ExpectTyped(QWidget* dlg, std::initializer_list<Typing> typings)
{
    for (const Typing& t : typings) {
        auto* edit = qobject_cast<QLineEdit*>(Ctl(dlg, t.id));
        ASSERT_NE(edit, nullptr) << t.id;
        // Without this, a second typing into the same edit would add to what the first one left.
        edit->setText(QString());
        TypeKeys(edit, QString::fromLatin1(t.keys));
        EXPECT_EQ(edit->text(), QString::fromLatin1(t.shown)) << t.id << ' ' << t.keys;
    }
}

// Chooses the first named area of the design group's list (an empty line
// stands first) and answers its record of the shipped area list.
inline _area_data ChooseFirstArea(QWidget* dlg)
{
    auto* areas = qobject_cast<QComboBox*>(Ctl(dlg, 1059));
    if (!areas || areas->count() < 2) {
        // ASSERT macros need a void function, so the failure is recorded here and the caller goes
        // on with an empty record.
        ADD_FAILURE() << "no area to choose";
        return {};
    }
    EXPECT_EQ(areas->itemText(0), QString());
    CAreaDataList list;
    list.Load();
    const _area_data* first = list.FindByName(areas->itemText(1));
    if (!first) {
        ADD_FAILURE() << "the first area is not in the shipped list";
        return {};
    }
    // Copied because the list that first was looked up in is destroyed on return.
    const _area_data chosen = *first;
    // Qt emits currentIndexChanged for this when the index changes, but not activated, which it
    // keeps for a choice by the user.
    areas->setCurrentIndex(1);
    return chosen;
}

// Clears the unit settings a test changed.
class OutdoorTest : public DialogTest {
protected:
    void TearDown() override
    {
        // A test that sets a further unit setting must add its name here, or the value carries
        // over into later tests.
        for (const char* s : {"unit_celsius", "unit_cal", "unit_btu", "unit_waterflow", "unit_inch"})
            ClearSetting(s);
        DialogTest::TearDown();
    }
};

} // namespace dlgtest
