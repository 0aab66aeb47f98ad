// The project-wide tail of the text export: design temperatures, the units
// in force, the project header, the data version, a note and the comment
// messages of the pipe sizing.
#include "calclib/engines/SystemReport.h"
#include "calclib/engines/EngineModel.h"
#include "calclib/interface/LibrarySettings.h"
#include "framework/CsvField.h"
#include "framework/TextFile.h"

using namespace engine;

// Writes the blocks in a fixed order, each title line before its values. Any nonzero
// outdoorWetBulb prints the outdoor wet bulb for cooling, while the water column needs water to be
// exactly 1. comments may be null, which drops the last block.
int CSystemReport::WriteSettingInfo(CTextFile* file, int outdoorWetBulb, const QStringList* comments, int water,
                                    CProject* project)
{
    const CReportTranslation tr = CReportTranslation::FromLocale();
    const QString sep = tr.FieldSeparator();
    CDesignCondition* design = DesignOf(project);
    CProjectProperty* property = PropertyOf(project);
    // Design temperatures are held in Celsius and converted only for output: 27 prints as 27.0, or
    // as 80.6 in Fahrenheit.
    auto temp = [this](double c) { return m_celsius > 0 ? c : c * 1.8 + 32.0; };
    auto t1 = [&](double c) { return QString::asprintf("%.1f", temp(c)); };

    // 1. Temperature title.
    QString text = QStringLiteral("<design condition>\n<Temperature Title>,Indoor DB,Indoor WB,Outdoor DB,Outdoor WB");
    // The same test guards the water values in the cooling and heating lines; all three must agree
    // or the values no longer stand under their titles.
    text += water == 1 ? QStringLiteral(",Inlet water\n") : QStringLiteral("\n");
    file->WriteString(tr.Apply(text));

    // 2, 3. Cooling and heating lines.
    const double coolDb = design ? design->m_coolIndoorDb : 27.0, coolWb = design ? design->m_coolIndoorWb : 19.0;
    // Without a design condition these standard values are printed. They are Celsius too and pass
    // through the same conversion.
    const double coolOutDb = design ? design->m_coolOutdoorDb : 35.0, coolOutWb = design ? design->m_coolOutdoorWb : 24.0;
    const double heatDb = design ? design->m_heatIndoorDb : 20.0, heatOutDb = design ? design->m_heatOutdoorDb : 7.0;
    const double heatOutWb = design ? design->m_heatOutdoorWb : 6.0;
    const double coolWater = design ? design->m_coolInletWater : 30.0, heatWater = design ? design->m_heatInletWater : 20.0;
    text = QStringLiteral("<Temperature Cooling>,") + t1(coolDb) + QLatin1Char(',') + t1(coolWb) + QLatin1Char(',') +
           t1(coolOutDb) + QLatin1Char(',');
    // The comma before this field is already written, so leaving the value out keeps the column:
    // the line then ends "35.0,,30.0" when a water temperature follows.
    if (outdoorWetBulb)
        text += t1(coolOutWb);
    if (water == 1)
        text += QLatin1Char(',') + t1(coolWater);
    file->WriteString(tr.Apply(text + QLatin1Char('\n')));
    // Heating has no indoor wet bulb, so the double comma leaves that column empty. The outdoor
    // wet bulb is printed here whatever outdoorWetBulb says.
    text = QStringLiteral("<Temperature Heating>,") + t1(heatDb) + QStringLiteral(",,") + t1(heatOutDb) +
           QLatin1Char(',') + t1(heatOutWb);
    if (water == 1)
        text += QLatin1Char(',') + t1(heatWater);
    file->WriteString(tr.Apply(text + QLatin1Char('\n')));

    // 4, 5. Units.
    file->WriteString(tr.Apply(QStringLiteral(
        "<Unit Title>,length,diameter,capacity,temperature,Amount,water flow rate,water pressure drop\n")));
    // The units follow the order of the title line above, so a new unit needs its place in both.
    text = QStringLiteral("<Unit>,");
    text += m_feet > 0 ? QStringLiteral("feet,") : QStringLiteral("m,");
    text += m_inch > 0 ? QStringLiteral("inch,") : QStringLiteral("mm,");
    // kW wins when both capacity flags are set; kcal/h is what remains when neither is.
    text += m_kw > 0 ? QStringLiteral("kW,") : m_btu > 0 ? QStringLiteral("BTU/h,") : QStringLiteral("kcal/h,");
    text += m_celsius > 0 ? QStringLiteral("Celsius,") : QStringLiteral("Fahrenheit,");
    text += m_kg != 0 ? QStringLiteral("kg,") : QStringLiteral("lb,");
    // The stored setting is the index into this table, so the order of the entries must match the
    // setting's values. The range check below keeps other values from reading outside it.
    static const char* const kFlow[] = {"m3/h,", "L/min,", "cfm,", "G(us)/h,", "G(US)/min,"};
    const int flow = ReadSettingUnitWaterFlow();
    if (flow >= 0 && flow <= 4)
        text += QLatin1String(kFlow[flow]);
    const int drop = ReadSettingUnitWaterDrop();
    // A setting other than 0 or 1 leaves the pressure drop unit empty.
    if (drop == 0)
        text += QStringLiteral("kPa");
    else if (drop == 1)
        text += QStringLiteral("psi");
    file->WriteString(tr.Apply(text + QStringLiteral("\n\n")));

    // 6. Project header, untranslated.
    auto field = [property, &sep](QString (CProjectProperty::*get)() const) {
        return CsvField(property ? (property->*get)() : QString(), sep);
    };
    text = QStringLiteral("<Prepared on>") + sep + field(&CProjectProperty::GetDate) + sep + QStringLiteral("<Cont No>") +
           sep + field(&CProjectProperty::GetContractNumber) + QLatin1Char('\n');
    text += QStringLiteral("<Customer's name>") + sep + field(&CProjectProperty::GetCustomerName1) + sep +
            field(&CProjectProperty::GetCustomerName2) + QLatin1Char('\n');
    text += QStringLiteral("<Comment>") + sep + field(&CProjectProperty::GetComment1) + QLatin1Char('\n');
    // Comments 2 to 6 get a line each, starting with the separator so that they line up under the
    // first comment. Empty ones still take their line, which keeps the header at a fixed number of
    // lines.
    for (auto get : {&CProjectProperty::GetComment2, &CProjectProperty::GetComment3, &CProjectProperty::GetComment4,
                     &CProjectProperty::GetComment5, &CProjectProperty::GetComment6})
        text += sep + field(get) + QLatin1Char('\n');
    // The frequency falls back to 50 without project properties.
    text += QStringLiteral("<Frequency>") + sep + QString::number(property ? property->m_frequency : 50) +
            QStringLiteral("\n\n");
    file->WriteString(text);

    // 7. Version.
    file->WriteString(tr.Apply(QStringLiteral("<version>,4.30.0\n")));

    // 8. Note.
    file->WriteString(QStringLiteral("Note)") + sep +
                      QStringLiteral("The power input value of indoor unit is the maximum value at selected power "
                                     "supply frequency.\n") +
                      sep + QStringLiteral("Please refer to the specification sheet for actual value.\n"));

    // 9. Comment messages.
    if (comments)
        for (const QString& c : *comments)
            file->WriteString(sep + CsvField(c, sep) + QLatin1Char('\n')); // they name the system
    return 0;
}
