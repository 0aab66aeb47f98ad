#pragma once
#include <vector>
#include <QString>
#include "EngineExport.h"

class CGeneralSpec;
class CGeneralSpecCatalogue;
class CGroup;
class CProject;
class CRemoteController;
class CRemoteControllerSpec;
class CSizUsableRCMap;

// Which catalogue records the property dialogs of the arrangement view may
// offer for a new, changed or inspected control item, as functions of the
// catalogue and the control system, so the compatibility rules can be
// checked without widgets. Every list keeps catalogue order; a non-empty
// type filter keeps only records of exactly that type name. Availability
// in the sales area and the release flag are the dialogs' own offer rule.
class QUORENGINE_API CArrangementModelChoices {
public:
    enum Mode { kChange = 1, kDetail = 2, kNew = 3 };

    // The kinds of centralized controllers.
    static bool IsCentralizedKind(int itemKind);

    // editedKind: the item kind of the edited controller's model (0 none).
    static std::vector<const CGeneralSpec*> SystemControllers(const CGeneralSpecCatalogue& catalogue,
                                                              const CProject* controlSystem, int lanConnection,
                                                              const QString& filter, int mode, int editedKind);

    // What the remote-controller rules take of a group.
    struct RemoteGroupFacts {
        bool hasGroup = false;
        bool airToWater = false;
        bool closeControl = false;
        bool ventilation = false;
        bool ventilationRemotesAllowed = true;
        bool packagedLed = false;
        bool leadNetworked = false;
        bool validNetworkGroup = true;
        bool rc8Allowed = false;
        QString leadSeriesKey; // the lead unit's system type, or its record's series behind an N branch box
        QString leadModel;
        int remoteCount = 0;
    };
    static RemoteGroupFacts FactsOfGroup(const CGeneralSpecCatalogue& catalogue, const CProject* controlSystem,
                                         const CGroup* group);
    // edited: the dialog's remote controller in Change and Detail mode.
    static bool IsRemoteControllerListed(const CRemoteControllerSpec& record, const RemoteGroupFacts& facts,
                                         bool ventilationOnly, int mode, const CRemoteController* edited,
                                         const CSizUsableRCMap* usable);
    static std::vector<const CGeneralSpec*> RemoteControllers(const CGeneralSpecCatalogue& catalogue,
                                                              const CProject* controlSystem, const CGroup* group,
                                                              const QString& filter, int mode,
                                                              const CRemoteController* edited,
                                                              const CSizUsableRCMap* usable);

    // Why no model of a remote-controller type goes into a group: the type
    // and the group named, then the first rule that leaves out every model of
    // the type sold in the region (none sold, a ventilation group, a type of
    // ventilation groups, the packaged lead unit, a packaged-only type,
    // air-to-water or close-control units, an air-to-water type).
    static QString RemoteControllerRefusal(const CGeneralSpecCatalogue& catalogue, const CProject* controlSystem,
                                           const CGroup* group, const QString& typeName);

    static std::vector<const CGeneralSpec*> Aerwyns(const CGeneralSpecCatalogue& catalogue, const QString& filter,
                                                    int frequency);
    static std::vector<const CGeneralSpec*> Dcmcs(const CGeneralSpecCatalogue& catalogue, const QString& filter);
    // Bit 1: a controller of kind 32, 33, 79, 82, 92, 105, 130, 218 or 219;
    // bit 2: one of kind 116.
    static int DcmcControllerFlags(const CGeneralSpecCatalogue& catalogue, const CProject* controlSystem);
    static std::vector<const CGeneralSpec*> Interfaces(const CGeneralSpecCatalogue& catalogue, const QString& filter);
    static std::vector<const CGeneralSpec*> Vxcs(const CGeneralSpecCatalogue& catalogue, const QString& filter);
};
