#pragma once
#include <memory>
#include <vector>
#include <QByteArray>
#include <QString>
#include <QStringList>
#include "EngineExport.h"
#include "control/ControlItemText.h"
#include "framework/RegularFile.h"

class CDeviceSpec;
class CQuorProjectDoc;

// The automatic indoor selection from a load list: the list's rows grouped
// by centralized control and reference system, the models proposed for
// them (indoor units that meet each row's loads at its conditions, an
// outdoor unit large enough for them, upsized until every row passes or no
// larger model is left), the result file and the project built from it.
class QUORENGINE_API CAutoIndoorSelection {
public:
    // The library's correction factors; tests put fixed ones in their place.
    struct SLibrary {
        double (*tempFactorCool)(const QString& outdoorModel, double outdoorAir, double wetBulb) = nullptr;
        double (*allfreshFactorCool)(double dryBulb, double wetBulb) = nullptr;
        double (*pipeFactorCool)(const QString& outdoorModel, double codeSum, double length) = nullptr;
        double (*calculateShf)(double dryBulb, double wetBulb, double bypass, double total, double airVolume) = nullptr;
    };
    static SLibrary DefaultLibrary();

    struct CSelectedIndoor {
        QString description;
        QString groupName;
        QString loadType;
        double dryBulb = 27.0;
        double wetBulb = 19.0;
        double requiredTotal = 0;
        double requiredSensible = 0;
        double pipeLength = 0;
        QString roomName;
        QString model;
        double actualTotal = 0;
        double actualSensible = 0;
        int passed = 0;
        // Position of the model in the row's candidate list, -1 for none:
        // upsizing moves on from here, so a model listed twice cannot stall it.
        int candidate = -1;
        // No selectable outdoor model of the series takes the row's unit
        // (a fresh-air unit): the row is not selected and its system fails.
        bool noOutdoorTakesIt = false;
    };
    struct CSelectedOutdoor {
        double outdoorAir = 35.0;
        QString model;
        int passed = 0;
        int candidate = -1; // as for a row
    };
    struct CRefSystem {
        QString name;
        CSelectedOutdoor outdoor;
        std::vector<std::unique_ptr<CSelectedIndoor>> rows;
        double requiredSum = 0;
        int codeSum = 0;
        double longestPipe = 0;
        // Its outdoor model must take fresh-air units (a row of one takes one).
        bool needsFreshAir = false;
    };
    struct CCentralizedControl {
        QString name;
        std::vector<std::unique_ptr<CRefSystem>> systems;
        QStringList groupNames;
        CRefSystem* FindRefSystem(const QString& name) const;
    };

    // The validation pass's outcomes; the first five in the order of their messages.
    enum LoadListResult : int {
        kAccepted = 0, kCantOpen, kBadFormat, kEmptyData, kUnknownType, kNoIndoorUnit,
        kNameTooLong, kTooManyUnits, kSystemTooLarge, kValueOutOfRange, kValueNotNumber, kUnstorableText
    };
    static constexpr qint64 kMaxBytes = kMaxSideFileBytes;
    static constexpr int kFieldCount = 12;
    // What the project file reads back and the dialogs take: names of groups,
    // systems and control systems of at most 40 characters, and at most 50
    // indoor units in one control system.
    static constexpr int kMaxNameLength = control_text::kMaxStoredNameLength;
    static constexpr int kMaxUnitsPerControl = 50;
    // Where the validation pass stopped: the line (from 1, the header
    // being 1), the column of a long name, of a value the project cannot
    // hold or of a name with characters its code page lacks (from 1) with
    // that value's text, and the system that holds more
    // units than one outdoor unit connects.
    struct SLoadRefusal {
        int line = 0;
        int column = 0;
        QString system;
        int limit = 0;
        QString value;
    };
    // The header text each column must carry.
    static const char* const kHeaders[kFieldCount];

    CAutoIndoorSelection() = default;
    CAutoIndoorSelection(const QString& path, const QString& series, int ratioChoice);

    QString m_path;
    QString m_series = QStringLiteral("K");
    int m_ratioChoice = 0;
    SLibrary m_library = DefaultLibrary();
    std::vector<std::unique_ptr<CCentralizedControl>> m_controls;

    double CapacityRatio() const;
    // The rows of every system of every control system.
    int RowCount() const;

    // --- the load list ---
    // Validates the file; 1 when accepted, else 0 after its message.
    int ReadLoadCsv() const;
    // unitsPerSystem: the most indoor units one reference system may hold.
    static LoadListResult ValidateLoadBytes(const QByteArray& bytes, SLoadRefusal* refusal = nullptr,
                                            int unitsPerSystem = kMaxUnitsPerControl);
    // The message id of a refusal (0 for kAccepted).
    static unsigned MessageOf(LoadListResult result);
    // The message of a refusal, with what it names.
    static QString RefusalText(LoadListResult result, const SLoadRefusal& refusal);
    // The most indoor units any selectable outdoor unit of the series
    // connects (its own limit), never more than one control system takes.
    int UnitsPerSystem() const;
    static QString LoadTypeToUnitType(const QString& loadType);
    // Builds the model from the file; an unreadable file leaves it empty.
    // The reading, the validation and the selection show their progress;
    // a cancel (CUserException) leaves a part of the model, for the caller
    // to drop; the project is changed only by BuildProject.
    void LoadSelectionData();
    void LoadSelectionBytes(const QByteArray& bytes);
    CCentralizedControl* FindCentralizedControl(const QString& name) const;

    // --- the selection ---
    void SelectAll();
    void SelectOutdoorByLoad(CRefSystem& system);
    void SelectIndoorUnits(CRefSystem& system);
    void SelectOutdoorByCapacityCode(CRefSystem& system);
    int EvaluateSystem(CRefSystem& system);
    int UpsizeFailingUnits(CRefSystem& system);
    int UpsizeOutdoor(CRefSystem& system);
    int UpsizeIndoor(CRefSystem& system, CSelectedIndoor& row);
    static bool IsSelectableOutdoorModel(const QString& model);
    static bool MatchesLoadType(const QString& loadType, const CDeviceSpec* spec);
    // The part of a model name that names its line: from the first digit
    // on, then from the first capital letter on.
    static QString ModelSuffix(const QString& model);

    // --- the result ---
    // The lines of temp4.csv, each ended by "\n" (CR LF once written).
    QStringList ResultLines() const;
    // What the result list cannot say by its colours: each row no outdoor
    // model of the series takes, with its system's name.
    QStringList ResultNotes() const;
    // Writes temp4.csv into the folder (made with its parents); false when
    // the folder or the file cannot be made.
    bool WriteResultFile(const QString& folder) const;

    // OK: the project from the selection, with its progress; a cancel
    // (CUserException) leaves the project as it was.
    void BuildProject(CQuorProjectDoc& doc) const;

private:
    std::vector<const CDeviceSpec*> OutdoorCandidates() const;
    std::vector<const CDeviceSpec*> IndoorCandidates(const CSelectedIndoor& row) const;
    bool IsSelectableOutdoor(const CDeviceSpec* spec, const CRefSystem& system) const;
    static bool IsFreshAirRow(const CSelectedIndoor& row);
    // Marks the rows no selectable outdoor model takes, and what the
    // system's outdoor model must take.
    void SettleWhatTheOutdoorTakes(CRefSystem& system) const;
    static bool IsSelectableOutdoorIn(const CDeviceSpec* spec, int area);
    bool IsSelectableIndoor(const CDeviceSpec* spec, const QString& loadType) const;
    double TemperatureFactor(const CRefSystem& system, const CSelectedIndoor& row, bool freshAir) const;
    double Sensible(const CSelectedIndoor& row, const CDeviceSpec* spec, double total) const;
    void SelectOutdoor(CRefSystem& system, bool byCode);
    int m_area = -1;
};

// Task 9 of a new project, handed to the runner of dialog 490: the series
// question, the load list's check, the property dialog and the selection.
struct SAutoSelectTask {
    static constexpr int kDialogId = 490;
    enum Outcome : int { kBuilt = 0, kBackToTasks, kStopped, kCancelled };
    CQuorProjectDoc* doc = nullptr;
    QString path;
    int outcome = kBackToTasks;
};
