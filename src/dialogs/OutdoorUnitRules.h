#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>
#include "EngineExport.h"

class COutDoorSpec;
class CSystem;

// The rules of the outdoor unit dialog as functions of the catalogue and the
// system, so the model list, the voltage choice, the specification panel and
// the range checks can be tested without widgets.
class QUORENGINE_API COutdoorUnitRules {
public:
    // One list entry: its text, the catalogue model it stands for, the water
    // flow (m3/h) of water-cooled series and whether it is the "-BS" entry.
    struct Entry {
        QString text;
        QString model;
        double waterFlow = 0.0;
        bool seacoast = false;
    };
    struct ModelList {
        std::vector<Entry> entries;
        bool anyBrine = false;   // some listed record supports brine
        bool anyModes = false;   // some listed record has operation modes
        int IndexOf(const QString& text) const; // case-blind; -1 none
        bool HasSeacoastEntry() const;
        QStringList Texts() const;
        // The catalogue model of an entry text: its map value, else itself.
        QString ModelOf(const QString& text) const;
    };
    // What the list depends on besides the catalogue.
    struct Context {
        QString series;                // the dialog's series code
        int ul = -1;                   // the system's UL flag
        bool belowSingleController = false;
        QString currentModel;          // the availability exceptions compare it
    };
    static Context MakeContext(CSystem* system, const QString& series, const QString& currentModel);

    // Availability for the area and release, then the UL rule.
    static bool IsAccepted(const COutDoorSpec* spec, const QString& currentModel, int ul);
    static ModelList BuildModelList(const Context& context);
    // Drops, last first, every entry whose voltage letter is not the choice's.
    static void ApplyVoltageFilter(ModelList& list, int choice);

    // 0 no choice, 1 "208/230V" and "460V", 2 also "575V".
    static int GetVoltageMode(const QString& series, int ul, int refrigerant, const QString& area, int frequency);
    static int GetVoltageMode(CSystem* system, const QString& series);
    static QChar VoltageLetter(const QString& text);
    static bool ModelMatchesVoltage(const QString& text, int choice);
    static int VoltageIndexOfModel(const QString& text);

    // DOA: the VMK record of the model, else the VMQ one; else the series' record.
    static COutDoorSpec* FindRecord(const QString& model, const QString& series);
    // No record of the series passes acceptance (DOA: VMQ, or VMK when VMQ has none).
    static bool IsModelUnavailable(const QString& series, int ul, const QString& currentModel);

    // --- specification panel ---
    enum PipeLayout : int { kNoPipes = 0, kMainOnly, kTwoPipes, kThreePipes, kThreePipesOilBalance, kFivePipes };
    // firstChildIsPackagedSingle: the first device below the root has item kind 44.
    static PipeLayout OutdoorPipeLayout(const QString& unitTypeCode, bool firstChildIsPackagedSingle);
    static int PictureId(const QString& unitTypeCode, int itemKind);
    // With the water-cooled override by the module count.
    static int PictureId(const COutDoorSpec* spec);
    // Every picture the panel can show.
    static const std::vector<int>& PictureIds();
    // Empty for DLV and GUHU; "%.0fHP" for whole tens of the tenths, else "%.1fHP".
    static QString HorsepowerText(const COutDoorSpec* spec, const QString& series);
    // The two capacity texts (cooling, heating) in the capacity unit of the
    // settings; packagedUl: a GUHU, TU or DLV system whose UL flag is 1.
    static QStringList CapacityTexts(const COutDoorSpec* spec, bool packagedSeries, int ul);

    // --- design conditions ---
    enum DesignValue : int { kCoolingDry = 0, kHeatingDry, kHeatingHumidity, kHeatingWet, kCoolingInlet, kHeatingInlet };
    struct Range {
        double lo;
        double hi;
    };
    // Bounds in the display unit, inclusive.
    static Range DesignRange(DesignValue value, bool fahrenheit);
    static bool InRange(double shown, Range r);

    // --- OK checks ---
    // TU: 1 to 50; every other series 51 to 100; -1 always passes.
    static Range AddressRange(const QString& series);
    static bool IsAddressAccepted(const QString& series, int address);
    // The two limit texts of message 417 in the water-flow unit (0 to 4).
    static QStringList WaterFlowLimitTexts(double minM3h, double maxM3h, int unit);
    // m3/h to the unit and back, by the dialog's conversion codes.
    static double FlowToShown(double m3h, int unit);
    static double FlowFromShown(double shown, int unit);
};
