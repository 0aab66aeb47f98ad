#pragma once
#include <algorithm>
#include <initializer_list>
#include <utility>
#include "autocad/AcScrGenerator.h"
#include "model/DeviceGroup.h"

class CAerwyn;
class CDCMC;
class CDCMCSpec;
class CInDoorSpec;
struct AcNetworkPages;
class CIndoorAttribute;
class COutDoorSpec;

// Where the control and power wiring of a system's units stands between
// the visits of its units; the first unit of each system sets it afresh.
struct IndoorWiringState {
    double chainStartX = 0, chainX = 0;
    double controlStartX = 0, controlStartY = 0;
    double junctionX = 0, junctionY = 0;
    int firstOnBox = 0;
    int eim = 0;
};

// Which drawer lays out a system's piping.
enum class AcDrawerKind {
    kNone, kK, kNK, kQ3, kBigQ3, kWdv, kATidra, kTenzaro, kRacHac, kSetsubiVuv, kDoas,
};

// The drawing generator of one page: the visits in their order, the page
// analysis and placement, and the finishing of the sheet.
class QUORENGINE_API CAcScrGeneratorImpl : public CAcScrGenerator {
public:
    CAcScrGeneratorImpl(int autocadVersion, int systemCount, int indoorUnitCount, int ventilationPage);
    ~CAcScrGeneratorImpl() override;

    // --- visits ---
    void EnterProject(CProject* project) override;   // BeginProject
    void LeaveProject(CProject* project) override;   // EndProject
    void EnterSystem(CSystem* system) override;      // BeginSystem
    void LeaveSystem(CSystem* system) override;      // EndSystem
    void VisitOutdoor(CDevice* device) override;
    void VisitIndoor(CDevice* device) override;
    void VisitRacHacIndoor(CDevice* device) override;
    void VisitRacHacOutdoor(CDevice* device) override;
    void VisitTuIndoor(CDevice* device) override;
    void VisitTuOutdoor(CDevice* device) override;
    void VisitTenzaroOutdoor(CDevice* device) override;
    void VisitTenzaroIndoor(CDevice* device) override;
    void VisitSetsubiVuvOutdoor(CDevice* device) override;
    void VisitSetsubiVuvIndoor(CDevice* device) override;
    void VisitDoasIndoor(CDevice* device) override;
    void VisitAerwynUnits(CProject* project) override; // VisitAerwynPage

    void AnalyzeProject(CProject* project) override;    // 31
    virtual double MeasureSystemWidth(CSystem* system, double& x, int a, CSystem* lineBreakSystem); // 33

    void BuildPortTables(CProject* project);
    // The setting notes of an outdoor unit, by model, outdoor code and mode.
    static QString GetSwitchNoteOff(const QString& model, int code, int mode);
    static QString GetStandardModeNote(const QString& model, int code, int mode);
    static QString GetSwitchNoteOn(const QString& model, int code, int mode);
    static QString GetModeNote(const QString& model, int code, int mode);
    static QString GetModeNameNote(const QString& model, int code, int mode);
    void FinishPage();
    static AcDrawerKind ChooseDrawer(CSystem* system, int refrigerantCode);
    static const COutDoorSpec* OutdoorSpecOf(const CSystem* system);
    static bool IsLastPageOfSystems(const CProject* project);
    // How far left of a group's mark its label begins: a label ends where
    // one of a one-character name ends, two units further left a character.
    static double GroupLabelLeft(const QString& label) { return 9 + 2.0 * double(std::max<qsizetype>(label.size(), 1)); }
    // The drawing names a group by "Gp" and its label: "Gp" alone for a
    // missing group. A VXC item carries its group's label as its own text.
    static QString DrawnGroupLabel(const QString& label) { return QStringLiteral("Gp") + label; }
    static QString DrawnGroupLabel(const CGroup* group) { return DrawnGroupLabel(GroupLabel(group)); }

    // --- drawing routines of the page, in sequence order ---
    virtual void DrawSystem(AcDrawerKind kind, CSystem* system);
    virtual void DrawKaGroupLanes(CSystem* system);
    virtual void DrawVxcUnits(CSystem* system);
    virtual void DrawDcmcUnits(CSystem* system);
    virtual void DrawVentilationUnits(CSystem* system);
    virtual void DrawAllVxcUnits(CProject* project);
    virtual void DrawAllDcmcUnits(CProject* project);
    virtual void DrawSystemControllers(CProject* project);
    virtual void DrawGroupWiring(CProject* project);
    virtual void NumberGroupUnits(CProject* project);
    virtual void DrawAddressLabels(CProject* project);
    virtual void DrawGroupLabels(CProject* project);
    virtual void DrawSpanLabels(CProject* project, int placement);
    virtual void DrawPipingList(CProject* project);
    virtual void DrawTitle(CProject* project);
    virtual void DrawAerwynPage(CProject* project);
    virtual void CollectParts(CProject* project);
    // The notes under the piping list, from y down.
    void DrawPipingNotes(CProject* project, double y, bool inch, bool feet);

    // Two circles about the point, where wires join.
    void TerminalMark(double x, double y);
    // A symbol's parts, each suffix on its layer, all at one point.
    void InsertParts(double x, double y, const QString& name, std::initializer_list<std::pair<int, const char*>> parts);
    void DrawVavOptions(const CInDoorSpec* spec, const CIndoorAttribute* attribute, double x);
    bool DrawRacInterfaceAt(CDevice* unit, double x, bool examineControllers);
    void DrawTableRController(CDevice* unit, double x, bool interfaceDrawn, bool tenzaro);
    void DrawTuVentilationUnit(CDevice* device, double x, double h);
    void DrawPackagedOutdoorLabels(CDevice* device, double xo, double h);
    // The arrow out of the column toward the LAN or the BMS, with its label.
    void DrawArrowLabel(double y, double fromX, const QString& label);
    // The address column beside the system-controller column.
    void DrawAddressColumn(CProject* project, const AcNetworkPages& pages);
    void DrawVentilationPageAddresses(CProject* project);
    void DrawVentilationAddress(const CAerwyn* unit, double x, double h, double w);
    // A three-character text centred on x.
    void AddCentredText(double x, double y, double h, double w, const QString& text);
    static int PlacedUnitCount(CSystem* system);
    double VentilationStartX(CProject* project, CSystem* system, int i);
    // A further power supply starting at a system's VXC item or PI/AI/DIDO
    // controller: its unit and the supply label ("K", "K2") of the item.
    void DrawSystemSupply(double x, const QString& first, QString* label);
    void DrawItemTap(double x, double tapX, bool first);
    void DrawModelLines(const QString& model, double x, double h);
    void DrawDcmcTexts(const CDCMC* dcmc, const CDCMCSpec* spec, int flags, double x);
    // connectionX of the system whose outdoor unit is being visited.
    double OutdoorX() const;

    // The last power-supply block name of the indoor-unit drawing.
    QString lastPowerBlock;
    IndoorWiringState wiring;
    CProject* project = nullptr;
};
