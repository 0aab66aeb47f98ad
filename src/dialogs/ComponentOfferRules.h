#pragma once
#include <QString>
#include <QStringList>
#include "EngineExport.h"

class CDevice;
class CDeviceSpec;
class CSystem;

// What the branch-controller, branch-box and branch-unit dialogs offer, as
// functions of the application's catalogue and the system, so the lists and
// the unavailable answers can be checked without widgets. Lists hold
// catalogue names in catalogue order; the dialogs convert unit types for
// display themselves. Without a catalogue every list is empty.
class QUORENGINE_API CComponentOfferRules {
public:
    // The model availability rule: released records available in the area
    // are offered; records kept for existing units (area flag 2, or another
    // non-zero flag on an unreleased record) only as the unit's own model,
    // when ownModelAllowed; the rest never.
    static bool IsModelAvailable(const CDeviceSpec* spec, bool ownModelAllowed, const QString& ownModel);
    // Every record passes for an unset UL flag (-1); else its UL text read
    // as a number must equal the flag.
    static bool PassesUlRule(const CDeviceSpec* spec, int systemUl);

    // --- main and single branch controllers (records of kind 8) ---
    // The series filter of the type list: the DOA flag in "DOA" systems, no
    // kind 89 in "ZVQ3", only kind 129 in "HVN", never 129 elsewhere.
    static bool PassesParentSeriesFilter(const CDeviceSpec* spec, const QString& systemSeries);
    static QStringList ParentTypes(const QString& series, const QString& systemSeries, int ul, bool ownModelAllowed,
                                   const QString& ownModel);
    // doaOnly: in a "DOA" system the opening list takes only DOA-flagged records.
    static QStringList ParentModels(const QString& series, const QString& unitType, int ul, bool ownModelAllowed,
                                    const QString& ownModel, bool doaOnly);
    // The first record of the series and kind, unfiltered; empty when none.
    static QString FirstParentType(const QString& series);
    // True when no record of the kind, series and unit type (all of the
    // series when the type is empty) is available with the model as its own.
    static bool IsControllerTypeUnavailable(int specKind, const QString& series, const QString& unitType,
                                            const QString& model, int ul);

    // --- sub branch controllers (records of kind 0x10) ---
    // A "WQ3" system whose outdoor record is none of the restricted lines
    // (kinds 136 to 139, 146, 147) leaves out restricted sub controllers.
    static bool ExcludesRestrictedSubControllers(CSystem* system);
    static QStringList SlaveModels(const QString& series, CSystem* system, int ul, bool ownModelAllowed,
                                   const QString& ownModel);

    // --- branch boxes (records of kind 0x20) ---
    // At least one branch of the box carries a two-port joint.
    static bool NeedsTwoPortBox(CDevice* box);
    static bool IsBranchBoxUnavailable(CSystem* system, CDevice* box);
    static QStringList BranchBoxModels(CSystem* system, CDevice* box, bool ownModelAllowed, const QString& ownModel);
    // The Q-BUS address range of a box model in an "N" system: 1 to 51 - n.
    static int BranchBoxLastAddress(const QString& model);

    // --- joints, headers and distribution pipes (records of kind 2) ---
    struct BranchContext {
        QString series;
        int outdoorBranchLimit = -1;   // "TU": the largest branch count the outdoor unit takes
        int headerLimitCheck = 0;      // 1: headers must suit the outdoor capacity
        const CDeviceSpec* outdoor = nullptr; // the root outdoor unit's record
        bool waterBox = false;         // the outdoor unit's first child is a water connection box
    };
    static BranchContext MakeBranchContext(CSystem* system, const QString& series, int outdoorBranchLimit,
                                           int headerLimitCheck);
    // Offer rules 1 to 5 for one record.
    static bool IsBranchOffered(const CDeviceSpec* spec, const BranchContext& context);
    // The type list: records of the area, one per run of equal unit types,
    // that the offer rules allow.
    static QStringList BranchTypes(const BranchContext& context);
    // 0 when some type qualifies; else the message id to show (471 in
    // detail mode, 239 otherwise).
    static int BranchUnavailableMessage(const BranchContext& context, int mode, const QString& unitType);
    // The model of the first record of the series and unit type; empty when none.
    static QString FirstBranchModel(const QString& series, const QString& unitType);
    // The existing-pipe rows of the replacement series apply (the system's
    // outdoor record is marked for the reuse check).
    static bool UsesReplacementPipeRows(CSystem* system);
    // The branch unit dialog hides them also for a branch on a flagged port
    // of a main branch controller.
    static bool HidesBranchPipeRows(CSystem* system, const QString& series, CDevice* branch);

    // --- the small choosers ---
    // Distinct unit types of the series' branch records (equal neighbours once).
    static QStringList SimpleBranchTypes(const QString& series);
    static QStringList MultiDistributionModels(const QString& series);

    // The root outdoor unit's catalogue record, or null.
    static const CDeviceSpec* OutdoorRecord(CSystem* system);
};
