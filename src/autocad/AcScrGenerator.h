#pragma once
#include <map>
#include <memory>
#include <vector>
#include <QString>
#include <QStringList>
#include "EngineExport.h"
#include "autocad/AcAerwynList.h"
#include "autocad/AcPipingListTable.h"
#include "autocad/AcScrCommandFormatter.h"
#include "autocad/AcScrEmitter.h"
#include "control/AcUniqueGroup.h"
#include "autocad/DVControllerArray.h"
#include "model/DeviceVisitor2.h"

class CAerwynSpec;
class CDevice;
class CDeviceSpec;
class CGroup;
class CIndoorDevice;
class CProject;
class CSystem;

// Where the heat-pump drawer leaves the transmission line of a system, for
// the indoor-unit visit that runs the line on to the units. Belongs to one
// print; every system starts from zero.
struct TransmissionAnchors {
    double trunkX = 0, trunkBottomY = 0, riserX = 0;
    double boxFeedX = 0, boxFeedY = 0;
    double lineEndX = 0, lineEndY = 0;
    double tapX = 0, tapY = 0, tapEndX = 0;
    int lastUnitColumn = 0;
};

// The drawing generator of one page: a device visitor that collects the
// script lines of the sheet. Holds the state the visits, drawers and drawing
// routines share, the fixed layout and the text sizes.
class QUORENGINE_API CAcScrGenerator : public CDeviceVisitor2, public CAcScrEmitter {
public:
    // Layout of the 420 x 297 sheet, in drawing units.
    static constexpr double kSpanLabelY = 30.0;
    static constexpr double kLayout56 = 56.0;
    static constexpr double kUnitRowY = 70.0;
    static constexpr double kUnitSymbolY = 89.0;
    static constexpr double kOutdoorRowY = 200.0;
    static constexpr double kLayout193 = 193.0;
    static constexpr double kLayout149 = 149.0;
    static constexpr double kLayout228 = 228.0;
    static constexpr double kLayout238 = 238.0;
    static constexpr double kLeftMargin = 58.0;
    static constexpr double kUnitPitch = 28.0;
    static constexpr double kSheetWidth = 420.0;
    static constexpr double kLayout9 = 9.0;
    static constexpr double kLayout36 = 36.0;
    static constexpr double kWireOffset = 7.0;
    static constexpr double kControlLineY = 57.0;
    static constexpr double kLayout11 = 11.0;
    static constexpr double kLayout52_5 = 52.5;
    static constexpr double kLayout14_5 = 14.5;

    CAcScrGenerator(int autocadVersion, int systemCount, int indoorUnitCount, int ventilationPage);
    ~CAcScrGenerator() override;
    CAcScrGenerator(const CAcScrGenerator&) = delete;
    CAcScrGenerator& operator=(const CAcScrGenerator&) = delete;

    virtual void AnalyzeProject(CProject* project) = 0; // 31
    virtual void InitLayout();                           // 32

    void DrawSpanLabel(const QString& text, double x1, double x2, double height, double charWidth, int placement);
    static double GetLabelStart(double a, double b, const QString& text, double charWidth);

    // --- text sizes and small queries ---
    void SelectTextSize(int heightIndex, int widthIndex, double* height, double* width);
    void SetPipeListMethod(int method) { pipeListMethod = method; }
    int IsPowerSupplyBreak(int value) const;
    int IsIndoorInterlocked(int index) const;
    int CountSystemDcmcs(const CSystem* system) const;
    static int GetControllerBranchCount(CDevice* device);
    static int IsCaSymbol(const QString& blockName);
    static void CollectSystemIndoorUnits(CSystem* system, std::vector<CIndoorDevice*>& out);
    static int HasTrailingZero(double value);
    static void SplitAtHyphen(const QString& text, QString* head, QString* tail);
    static QString ToLetters(int number);
    static int IsDoubleWidth(CDevice* device);
    int FindFirstUnitAtPort(int systemIndex, int port) const;
    double GetIndoorUnitX(CSystem* system, int i, int q);
    void CollectEarlierPageGroups(CProject* project, CAcUniqueGroup& list);
    // Appends the different-diameter sizes of the joints and headers below
    // the device, children first.
    void CollectDifferentDiameters(CDevice* device);
    static int IsSinglePhase(const CAerwynSpec* record);
    static QString GetModelText(CDevice* device);
    static QString GetSymbolText(CDevice* device);
    // The remote-controller block of a group: the wiring kind (1 or 2), 0
    // for no symbol; name, built-in flag and count as the controllers say.
    static int GetRemoteControllerSymbol(const CGroup* group, QString* blockName, int* builtIn, int* count);
    // Head and tail of a module name: the head runs past the first digit
    // up to the next capital letter.
    static void SplitModuleName(const QString& name, QString* head, QString* tail);
    static void SplitOutdoorModelNames(CDevice* outdoor, QString* head1, QString* tail1, QString* head2, QString* tail2);
    static void SplitOutdoorModelNames3(CDevice* outdoor, QString* head1, QString* tail1, QString* head2, QString* tail2,
                                        QString* head3, QString* tail3);

    // --- state, in the order the visits share it ---
    int pipeListMethod = 1;
    CSystem* currentSystem = nullptr;
    std::map<int, std::unique_ptr<CDVControllerArray>> portTables;
    int autocadVersion = 0;
    int hasCentralControlLine = 0;
    QString textHeightDigits;
    QString textWidthDigits;
    std::vector<double> connectionX;
    std::vector<double> systemOriginX;
    int systemCount = 0;
    int indoorUnitCount = 0;
    int systemIndex = 0;
    int unitIndex = 0;
    int outdoorCode = 0;
    CAcPipingListTable pipingList;
    CAcAerwynList ventilationUnits;
    double pageWidth = 0.0;
    std::vector<int> mainLastPort, mainReserve, mainLastIndex, mainPortCount;
    std::vector<int> sub1LastPort, sub1Reserve, sub1LastIndex, sub1BranchCount;
    int feetUnits = -1;
    int indoorFlags[3] = {};
    CAcUniqueGroup uniqueGroups;
    std::vector<int> powerSupplyBreaks;
    int supplyCounter = 0;
    int lanConnection = 0;
    int unitNoteFlag = 0;
    int lowerSpanLabels = 0;
    int replacePipeListChoice = 0;
    std::vector<int> interlockFlags;
    int ventilationPage = 0;
    int daisyChain = 0;
    int replaceSymbolChoice = 0;
    std::vector<double> differentDiameters;

    // Per-print state of the drawers and the indoor visits.
    TransmissionAnchors anchors;
    int lastJointKind = 0;
    std::map<const CDevice*, int> groupUnitNumbers;
};
