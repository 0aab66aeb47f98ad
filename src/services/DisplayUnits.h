#pragma once
#include <QString>
#include "EngineExport.h"

// The one place where stored metric values become the strings of the user's
// units and back. Stored values: lengths in metres, temperatures in degrees
// Celsius, capacities in kW, water flow in m3/h, pipe diameters in mm.
//
//   CDisplayUnits::FromSettings()  reads the unit settings once, through the
//     shared defaults (a missing "unit_celsius" means Celsius, and so on)
//   CDisplayUnits::Metric()        every unit metric, for tests and reports
//                                  that ignore the settings
//   lengths      LengthToShown / LengthFromShown (x 3.28084 / x 0.3048 in
//                feet), FormatLength "%.1f", LengthUnit "m" / "feet"
//   temperatures TemperatureToShown (x 1.8 + 32) / TemperatureFromShown
//                ((F - 32) x 5 / 9, as the area table and the property dialog),
//                FormatTemperature "%.1f"
//   capacities   CapacityToShown / CapacityFromShown (ConvertCapacityUnit),
//                FormatCapacity: kcal/h and BTU/h through FormatThousands,
//                kW "%.2f" rounded half up; CapacityUnit
//   water flow   WaterFlowToShown / WaterFlowFromShown (ConvertFlowUnit by
//                "unit_waterflow"), FormatWaterFlow "%.0f" for L/min, else
//                "%.2f"; WaterFlowUnit
//   pipe sizes   FormatPipeSize: inch fractions (FormatPipeSizeInch) or
//                FormatMillimetres ("%.2f", "%.1f" when the hundredths digit
//                is 0); ParsePipeSize reads either back to mm (0 when unknown)
class QUORENGINE_API CDisplayUnits {
public:
    enum Capacity : int { kKw = 0, kKcalH = 1, kBtuH = 2 };
    enum WaterFlow : int { kM3h = 0, kLmin = 1, kCfm = 2, kGph = 3, kGpm = 4 };

    static CDisplayUnits FromSettings();
    static CDisplayUnits Metric() { return CDisplayUnits(); }

    bool feet = false;
    bool inch = false;
    bool fahrenheit = false;
    Capacity capacity = kKw;
    WaterFlow waterFlow = kM3h;

    double LengthToShown(double metres) const;
    double LengthFromShown(double shown) const;
    QString FormatLength(double metres) const;
    QString LengthUnit() const;

    double TemperatureToShown(double celsius) const;
    double TemperatureFromShown(double shown) const;
    QString FormatTemperature(double celsius) const;

    double CapacityToShown(double kw) const;
    double CapacityFromShown(double shown) const;
    QString FormatCapacity(double kw) const;
    QString CapacityUnit() const;

    double WaterFlowToShown(double m3h) const;
    double WaterFlowFromShown(double shown) const;
    QString FormatWaterFlow(double m3h) const;
    QString WaterFlowUnit() const;

    QString FormatPipeSize(double mm) const;
    double ParsePipeSize(const QString& text) const;
    static QString FormatMillimetres(double mm);
};
