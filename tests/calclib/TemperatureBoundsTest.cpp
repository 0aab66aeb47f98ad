// Every temperature bound of the shipped outdoor records holds at its value
// and fails one step past it, typed in either unit setting: a value the user
// types equal to a bound reaches the check through a conversion to the
// stored degrees Celsius and back, and must not land a binary step outside.
#include "model/ReferenceCatalogue.h"
#include <cmath>
#include <set>
#include <string>

#include "services/DisplayUnits.h"
#include "calclib/interface/Corvalis.h"
#include "catalogue/DeviceSpecCatalogue.h"
#include "engines_TestTree.h"

using namespace enginetest;

namespace {

// A design-condition field or a unit's own value, and the record's range it
// is held to (the index of its lower end in the record's temperature block).
enum class Field {
    kCoolIndoorWb, kCoolOutdoorDb, kHeatIndoorDb, kHeatOutdoorWb, kCoolWater, kHeatWater
};
struct Slot {
    const char* name;
    Field field;
    bool water;   // the range of the water-source series (the second block)
    int low;      // index of the lower end in its block; the upper end follows
};
constexpr Slot kSlots[] = {
    {"cooling indoor wet bulb", Field::kCoolIndoorWb, false, 5},
    {"cooling outdoor dry bulb", Field::kCoolOutdoorDb, false, 1},
    {"heating indoor dry bulb", Field::kHeatIndoorDb, false, 7},
    {"heating outdoor wet bulb", Field::kHeatOutdoorWb, false, 3},
    {"cooling inlet water", Field::kCoolWater, true, 0},
    {"heating inlet water", Field::kHeatWater, true, 2},
};

class TemperatureBounds : public ReferenceCatalogueTest {
protected:
    // The distinct values of one bound over every outdoor record of the
    // shipped catalogue, both refrigerants and both frequencies.
    std::set<double> BoundValues(const Slot& slot, bool upper) const
    {
        std::set<double> values;
        const CDeviceSpecCatalogue* catalogue = s_app->GetDeviceSpecCatalogue();
        for (int refrigerant : {0, 3})
            for (int hz : {50, 60})
                if (const auto* list = catalogue->GetList(refrigerant, hz))
                    for (const CDeviceSpec* spec : *list) {
                        if (spec->GetSpecKind() != kSpecOutdoor)
                            continue;
                        const auto* o = static_cast<const COutDoorSpec*>(spec);
                        const double lo = slot.water ? o->m_values68[slot.low] : o->m_values59[slot.low];
                        const double hi = slot.water ? o->m_values68[slot.low + 1] : o->m_values59[slot.low + 1];
                        if (lo != 0.0 || hi != 0.0)
                            values.insert(upper ? hi : lo);
                    }
        return values;
    }

    // Runs the system check with the value stored in degrees Celsius in the
    // field of the slot; the record's range of the slot is [lo, hi] in the
    // check's own unit, every other range wide. Returns the design flag.
    static int Check(const Slot& slot, bool american, bool perUnit, double lo, double hi, double stored)
    {
        auto spec = OutdoorRecord("OD-P200", 200);
        for (int i = 1; i <= 8; i += 2) {
            spec->m_values59[i] = -1000.0;
            spec->m_values59[i + 1] = 1000.0;
        }
        for (int i = 0; i < 4; i += 2) {
            spec->m_values68[i] = -1000.0;
            spec->m_values68[i + 1] = 1000.0;
        }
        (slot.water ? spec->m_values68 : spec->m_values59)[slot.low] = lo;
        (slot.water ? spec->m_values68 : spec->m_values59)[slot.low + 1] = hi;
        auto unit = IndoorRecord("U", 56);
        Tree tree(slot.water ? "WK" : "K", spec.get());
        tree.m_system.m_ul = american ? 1 : 0;
        CDesignCondition& d = tree.m_project.m_design;
        d.m_perUnitTemperatures = perUnit ? 1 : 0;
        TestDevice* u = tree.Add(tree.Outdoor(), kDeviceTypeIndoor, unit.get(), 5.0);
        auto* ia = static_cast<CIndoorAttribute*>(u->m_pAttribute.get());
        COutDoorAttribute* oa = tree.OutdoorAttr();
        // Every other value well inside its wide range.
        d.m_coolIndoorWb = d.m_coolOutdoorDb = d.m_heatIndoorDb = d.m_heatOutdoorWb = 0.0;
        d.m_coolInletWater = d.m_heatInletWater = 0.0;
        oa->m_dCoolingDryBulb = oa->m_dHeatingWetBulb = oa->m_dCoolingInletWater = oa->m_dHeatingInletWater = 0.0;
        ia->m_dIndoorCoolingDryBulb = 27.0;
        ia->m_dIndoorCoolingWetBulb = ia->m_dIndoorHeatingDryBulb = 0.0;
        switch (slot.field) {
        case Field::kCoolIndoorWb: (perUnit ? ia->m_dIndoorCoolingWetBulb : d.m_coolIndoorWb) = stored; break;
        case Field::kCoolOutdoorDb: (perUnit ? oa->m_dCoolingDryBulb : d.m_coolOutdoorDb) = stored; break;
        case Field::kHeatIndoorDb: (perUnit ? ia->m_dIndoorHeatingDryBulb : d.m_heatIndoorDb) = stored; break;
        case Field::kHeatOutdoorWb: (perUnit ? oa->m_dHeatingWetBulb : d.m_heatOutdoorWb) = stored; break;
        case Field::kCoolWater: (perUnit ? oa->m_dCoolingInletWater : d.m_coolInletWater) = stored; break;
        case Field::kHeatWater: (perUnit ? oa->m_dHeatingInletWater : d.m_heatInletWater) = stored; break;
        }
        std::vector<BYTE> flags(kCheckResultFlagCount, 1);
        CCalcEngine engine(tree.Outdoor());
        engine.CheckSystem(flags.data());
        return flags[14];
    }
};

// The value a dialog stores for a text typed in a unit setting: the text
// "%.1f" read back and turned into degrees Celsius as every dialog does.
double Stored(double shown, bool fahrenheit)
{
    CDisplayUnits units = CDisplayUnits::Metric();
    units.fahrenheit = fahrenheit;
    return units.TemperatureFromShown(QString::asprintf("%.1f", shown).toDouble());
}

// A value that prints in one decimal without a change.
bool OnTenths(double v) { return std::fabs(v * 10.0 - std::round(v * 10.0)) < 1e-6; }

} // namespace

TEST_F(TemperatureBounds, EveryBoundHoldsAtItsValueAndFailsOneStepPastInEitherUnit)
{
    TablesScope tables; // no restricted temperature rows: the record's ranges hold
    // The American check compares degrees Fahrenheit, the others Celsius.
    for (bool american : {false, true}) {
        AreaScope area(american ? "USA (UL)" : "Europe");
        for (const Slot& slot : kSlots) {
            for (bool upper : {false, true}) {
                const std::set<double> bounds = BoundValues(slot, upper);
                // The shipped records bound every slot.
                EXPECT_FALSE(bounds.empty()) << slot.name;
                for (double bound : bounds) {
                    // The record's range in the check's unit: the bound and a far other end.
                    const double lo = upper ? bound - 60.0 : bound;
                    const double hi = upper ? bound : bound + 60.0;
                    for (bool fahrenheit : {false, true}) {
                        // The bound as the user's unit shows it.
                        const double shown = american == fahrenheit ? bound
                            : fahrenheit                         ? bound * 1.8 + 32.0
                                                                 : (bound - 32.0) * 5.0 / 9.0;
                        if (!OnTenths(shown))
                            continue;
                        for (bool perUnit : {false, true}) {
                            SCOPED_TRACE(std::string(slot.name) + (upper ? " upper " : " lower ") + std::to_string(bound)
                                         + (american ? " F check" : " C check") + (fahrenheit ? ", typed in F" : ", typed in C")
                                         + (perUnit ? ", per unit" : ", design"));
                            EXPECT_EQ(Check(slot, american, perUnit, lo, hi, Stored(shown, fahrenheit)), 1) << "at the bound";
                            // One step past in the check's own unit (the truncation to
                            // tenths of the design check would hide a smaller step).
                            if (american == fahrenheit) {
                                const double past = upper ? shown + 0.1 : shown - 0.1;
                                EXPECT_EQ(Check(slot, american, perUnit, lo, hi, Stored(past, fahrenheit)), 0)
                                    << "one step past";
                            }
                        }
                    }
                }
            }
        }
    }
}
