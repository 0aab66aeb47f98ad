#pragma once
#include <vector>
#include <QString>
#include <QStringList>
#include "EngineExport.h"

class CDevice;
class CDeviceSpec;
class CSystem;
class CVuvMultiSpec;

// What the indoor unit dialog offers: its type list, its model list and the
// test the callers run before they open it. The three apply rules of their
// own (they were never made alike, and stored projects were planned with
// them), so each is kept apart here as a function of the application's
// catalogue, the system and the place in the diagram. Unit types are
// catalogue names; the dialog shows them through the type-name table.
class QUORENGINE_API CIndoorOfferRules {
public:
    struct Context {
        CSystem* system = nullptr;
        CDevice* target = nullptr;   // the device the command or drop acts on
        QString series;              // series of the records offered
        QString unitType;            // catalogue unit type name
        QString model;               // the dialog's model (reference of the type list)
        QString previousModel;       // the unit's model when prepared (of the model list)
        int mode = 0;                // 0 new, 1 change, 2 detail
        int panelRadio = 0;          // 0 "3X3", 1 "2X2"
        int staticRadio = 0;         // 0 low, 1 medium, 2 high
    };

    struct ModelEntry {
        QString text;                // the list text: the model without "_C"
        const CDeviceSpec* spec = nullptr;
        QString Model() const;       // the catalogue model name
    };

    // The offer rule of one record: released and offered in the area, or
    // kept in the area for existing units (or not released) and the unit's
    // own model outside new mode.
    static bool IsOffered(const CDeviceSpec* spec, int mode, const QString& reference);

    // The region is UL only, or "USA (UL & non UL)" for a UL system.
    static bool IsAmericanArea(const CSystem* system);
    // Not in detail mode, a "DLV" system, and the target hangs below a
    // branch box without two-port connection.
    static bool IsOnSinglePortBranchBox(const Context& c);
    // The packaged-multi rows of the root outdoor unit whose first child is
    // a distribution pipe (by its branch count); none otherwise.
    static std::vector<const CVuvMultiSpec*> SelectVuvMultiSpecs(const CSystem* system);
    static bool IsRestrictedDuctModel(const CDeviceSpec* spec);
    // The record's capacity is in one of the rows and its chart allows the
    // outdoor unit's packaged-multi column.
    static bool MatchesVuvMultiRows(const CDeviceSpec* spec, const std::vector<const CVuvMultiSpec*>& rows,
                                    const CSystem* system);
    // The target lies below the second branch of a water connection box
    // that is the root outdoor unit's first child.
    static bool IsOnWaterBoxSecondBranch(const CSystem* system, const CDevice* target);

    // The type list in list order (catalogue names).
    static QStringList TypeList(const Context& c);
    // The model list in list order.
    static std::vector<ModelEntry> ModelList(const Context& c);
    // False when no record makes the dialog's type usable here.
    static bool IsTypeUsable(const Context& c);

    // Size radios of American sales areas.
    enum SizeRadios : int { kNoSizeRadios = 0, kPanelRadios = 1, kStaticPressureRadios = 2 };
    static int SizeRadioGroup(const CSystem* system, const QString& unitType);
    // The radios a model name implies; either stays when the name says nothing.
    static void SizeRadiosFromModel(const CSystem* system, const QString& model, int* panel, int* staticPressure);
    static bool MatchesSizeRadios(bool american, const QString& unitType, const QString& text, int panel,
                                  int staticPressure);

    // The list text of a catalogue model: every "_C" removed.
    static QString ListText(const QString& model);
};
