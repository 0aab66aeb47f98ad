// libFuzzer target over the calculation library's table readers: the first
// byte picks a table, the rest is the decrypted text of its catalogue file.
// Every table is parsed and then asked a few questions, so a row that parses
// but breaks a lookup is found too.
#include <cstddef>
#include <cstdint>
#include <QByteArrayView>
#include <QString>

#include "calclib/interface/CatalogueReader.h"
#include "calclib/interface/CorvalisApp.h"
#include "calclib/interface/TableLookup.h"

namespace {
// Returns the field reached after one Next() on the first line where that field is not empty, or
// an empty string if there is no such line. The look-ups are asked for this name, so they can meet
// rows that came from the input itself instead of missing on a fixed name.
QString FirstModel(QByteArrayView text)
{
    QString model;
    // The walk does not stop at a hit; the isEmpty() test makes the remaining lines pass without
    // effect.
    ForEachCatalogueLine(text, [&](QByteArrayView line) {
        if (model.isEmpty()) {
            CCsvFields f(line);
            f.Next();
            model = f.Text();
        }
    });
    return model;
}
} // namespace

// Look-up results are dropped, so wrong numbers go unnoticed here: an input counts as a finding
// when it crashes, hangs or trips a sanitizer.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Without this, an empty input would read data[0] out of bounds and size - 1 would wrap. A
    // single byte is enough and gives an empty table text.
    if (size < 1)
        return 0;
    // Byte 65 gives 65 % 20 = 5, the indoor capacity factors. 10 and 11 share a case, and 18 and
    // 19 go to default. Changing the 20 sends stored inputs to other tables than before.
    const int which = data[0] % 20;
    // A view into the fuzzer's buffer, not a copy: it is valid only until this function returns,
    // and app is gone by then too.
    const QByteArrayView text(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const QString model = FirstModel(text);
    // Ordinary values between two extremes. The extremes still fit an int, which the casts below
    // need, since converting a double outside the int range is undefined.
    const double values[] = {-1e9, -20.0, 0.0, 7.5, 25.0, 1e9};

    // Made anew for each input, so no parsed rows carry over and a finding can be repeated from
    // its one input.
    CCorvalisApp app;
    int flag = 0;
    switch (which) {
    case 0:
        app.m_firstBranchTable.Parse(text);
        // Dividing by 1000 leaves -1000000, 0 and 1000000, as the four middle values all truncate
        // to 0.
        for (double v : values)
            app.m_firstBranchTable.GetFirstJointModel(1, int(v / 1000), 3, int(v), model);
        app.m_firstBranchTable.GetBranchJointModel(50, model, 0);
        app.m_firstBranchTable.GetTwinningKitCount(model);
        break;
    case 1:
        app.m_diameterForBranchTable.Parse(text);
        for (double v : values) {
            // Zeroed again for each value, so what the three calls leave in them does not reach
            // the next round.
            double a = 0, b = 0, c = 0, d = v;
            app.m_diameterForBranchTable.GetMainPipeDiameters(int(v / 1000), 80, a, b, c, model);
            app.m_diameterForBranchTable.FindBranchDiameters(int(v / 1000), a, b, c, 3, 0);
            app.m_diameterForBranchTable.GetOutdoorDiameterStep(80, d, a);
        }
        break;
    case 2:
        app.m_refrigerantChargeTable.Parse(text);
        for (double v : values) {
            app.m_refrigerantChargeTable.GetLengthBandCharge(model, v);
            app.m_refrigerantChargeTable.GetListedCharge(v, model, 3, 0);
            app.m_refrigerantChargeTable.GetAddCharge(int(v / 1000), 3, 4, 200, 0, 80);
        }
        break;
    case 3:
        app.m_restrictPipeTable.Parse(text);
        for (double v : values) {
            app.m_restrictPipeTable.GetLimitValue(v, model);
            app.m_restrictPipeTable.GetTotalValue(v, model);
        }
        break;
    case 4:
        app.m_kFactorTable.Parse(text);
        for (double v : values)
            app.m_kFactorTable.GetFactor(model, v, 50);
        break;
    case 5:
        app.m_indoorCapacityFactorTable.ParseCool(text);
        for (double v : values)
            app.m_indoorCapacityFactorTable.GetCoolFactor(model, v, 0, flag);
        break;
    case 6:
        // Three parsers read the same text into one table object, so each also meets rows laid out
        // for the others.
        app.m_capacityTempFactorTable.ParseCool(text);
        app.m_capacityTempFactorTable.ParsePeaks(text);
        app.m_capacityTempFactorTable.ParseAllFresh(text);
        for (double v : values) {
            app.m_capacityTempFactorTable.GetCoolFactor(model, v, 30.0, 0, false, 0);
            app.m_capacityTempFactorTable.GetAllFreshCoolFactor(45.0, v);
        }
        break;
    case 7:
        app.m_indoorInputFactorTable.ParseCool(text);
        for (double v : values)
            app.m_indoorInputFactorTable.GetCoolFactor(model, v, 0, flag);
        break;
    case 8:
        app.m_inputTempFactorTable.ParseAllFreshCool(text);
        app.m_inputTempFactorTable.ParseAllFreshPeaks(text);
        for (double v : values)
            app.m_inputTempFactorTable.GetAllFreshCoolFactor(model, 10.0, v, 0, 0);
        break;
    case 9:
        app.m_pipeFactorTable.ParseCool(text);
        for (double v : values) {
            app.m_pipeFactorTable.GetCoolFactor(model, v, 30.0, 0);
            app.m_pipeFactorTable.GetCoolWaterFactor(model, v, 0);
        }
        break;
    case 10:
    case 11:
        app.m_capacityCorrectionTable.ParseCool(text);
        for (double v : values) {
            app.m_capacityCorrectionTable.GetCoolAirFactor(model, v, 0);
            app.m_capacityCorrectionTable.GetCoolRowaFactor(model, v, 30.0, 0, 1);
        }
        break;
    case 12:
        app.m_waterDropTable.Parse(text);
        for (double v : values)
            app.m_waterDropTable.GetPressureDrop(model, v, 0);
        break;
    case 13: {
        app.m_dlvMultiTable.Parse(text);
        const int codes[8] = {20, 25, 32, 40, 50, 63, 71, 80};
        CDlvMultiRow row;
        // n goes past both ends on purpose: codes has 8 entries, so a look-up that trusted -1 or 9
        // would step outside the array.
        for (int n = -1; n <= 9; ++n)
            app.m_dlvMultiTable.FindMultiRow(model, n, codes, &row);
        break;
    }
    case 14:
        app.m_ratingDataTable.Parse(text);
        for (double v : values) {
            double c = 0, h = 0;
            // The one name serves as both models, so a match needs a row that accepts the same
            // name twice.
            app.m_ratingDataTable.GetRatedCapacity(model, model, c, h);
            app.m_ratingDataTable.GetCoolTempCorrection(QStringLiteral("TU"), v, 30.0, model);
            app.m_ratingDataTable.GetHeatTempCorrection(QStringLiteral("GUHU"), 20.0, v, model);
        }
        break;
    case 15:
        app.m_humidityFactorTable.Parse(text);
        for (double v : values)
            app.m_humidityFactorTable.GetFactor(model, v, v / 10.0, 50.0);
        break;
    case 16:
        app.m_doasTable.Parse(text);
        for (double v : values) {
            app.m_doasTable.GetCoolCapacityFactor(model, v, 20.0, 0);
            app.m_doasTable.GetCoolPipeFactor(model, v, 0);
            app.m_doasTable.GetPlainFactor(model, v, 0);
        }
        break;
    case 17:
        app.m_ikeiChartTable.Parse(text);
        for (double v : values) {
            double value = 0;
            app.m_ikeiChartTable.FindChartRow(80, 0, 0, int(v / 1000), v, model, &value);
        }
        break;
    // Reached for 18 and 19. These helpers are free functions, so the rows are kept in local
    // containers and app is not used.
    default: {
        CModelRows<CGridRow> grid;
        CModelRows<CGridFormulaRow> formulas;
        CModelNames models;
        // The same text goes through both row parsers, so one input supplies the grid or formula
        // rows and the limits applied to them.
        ParseGridOrFormulaRows(text, grid, formulas, models);
        CModelRows<CLimitRow> a, b, c, d;
        ParseCoolHeatGridRows(text, 1, a, b, c, d);
        for (double v : values) {
            CLimitBracket bracket;
            bracket.x = v;
            // found is passed on even when it is false, so both evaluations below also run without
            // a limit bracket.
            const bool found = FindLimitBracket(a, model, 0, bracket, 0);
            InterpolateGridWithLimits(grid, model, v, 25.0, 0, found, bracket, 0);
            EvaluateGridFormulaWithLimits(formulas, QString(), v, 25.0, 0, found, bracket, 0, -1.0);
        }
        break;
    }
    }
    return 0;
}
