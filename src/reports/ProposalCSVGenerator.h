#pragma once
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <vector>
#include <QHash>
#include <QPair>
#include <QString>
#include <QStringList>
#include "EngineExport.h"
#include "reports/ProposalWorkbook.h"
#include "framework/RegularFile.h"

class CAerwyn;
class CQuorProgress;
class CDCMC;
class CDevice;
class CFileException;
class CDeviceAttribute;
class CDeviceSpec;
class CEcController;
class CGroup;
class CHubItem;
class CDesignCondition;
class CIndoorAttribute;
class CInDoorSpec;
class COutDoorAttribute;
class COutDoorSpec;
class CProject;
class CQuorProjectDoc;
class CRoom;
class CRemoteController;
class CSystem;
class CSystemController;
class CTextFile;
class CVXC;
class QImage;

// Writes "temp.csv", the data file from which the proposal workbook lays out
// a project's sales proposal: header, models, control configuration, piping
// and the wiring summaries. One object serves one export command.
class QUORENGINE_API CProposalCSVGenerator {
public:
    // One pipe run of a refrigerant system, merged by diameters and kind.
    struct CPipeInfo {
        double liquid = 0;
        double gas = 0;
        double third = 0;
        double length = 0;
        int bends = 0;
        int kind = 0;
    };

    // One model row of the proposal spec table.
    struct CProposalSpec {
        QString model;
        int ulChoice = 0;
        QString text[22];           // model texts 1 to 21 at their own numbers
        QString powerWiring;
        QString powerItem;
        double powerOrder = 0;
        QString trans[3];           // transmission parts 1 to 3
        QString transWiring;
        QString transItem;
        double transOrder = 0;
        int docNumber[4] = {};      // specifications, external dimensions, electrical wiring, catalogue
        QString docText1[4];
        int variant = 0;
        QString docText2[4];
        const QString& PowerGroup() const { return text[14]; }
    };

    // An irregular size: module texts of one combination and module.
    struct CIrregularSize {
        QString key1;
        QString key2;
        QString text[8];            // texts 1 to 7 at their own numbers
        double number = 0;
    };

    // Kinds of a spec look-up.
    enum SpecKind { kSpecOutdoorKind = 0, kSpecIndoorKind = 1, kSpecBcconKind = 2, kSpecScKind = 4, kSpecAerwynKind = 6 };
    // A propspec.csv larger than this counts as missing.
    static constexpr qint64 kMaxSpecFileBytes = kMaxSideFileBytes;
    // Spec rows and irregular sizes kept of the table, each (the shipped
    // table holds about a thousand); later records are ignored.
    static constexpr int kMaxSpecRecords = 20000;

    CProposalCSVGenerator();
    ~CProposalCSVGenerator();
    CProposalCSVGenerator(const CProposalCSVGenerator&) = delete;
    CProposalCSVGenerator& operator=(const CProposalCSVGenerator&) = delete;

    // --- the proposal file ---
    // 1 when "temp.csv" was written completely; 0 when the work folder or the
    // file could not be made, or a write failed.
    int WriteProposalFile(CQuorProjectDoc* doc);
    void ReadUnitChoices();
    void WriteCommonSection(CTextFile& file);
    void WriteModelSection(CTextFile& file);
    void WriteControlConfigSection(CTextFile& file);
    void WriteSystemDataSection(CTextFile& file);
    void WriteSummaryListSection(CTextFile& file);

    // The stored date yyyymmdd as yyyy/mm/dd; a shorter text gets its
    // slashes where its length allows.
    static QString FormatProposalDate(QString date);
    // A supply text "3N~380-415V" as its two power-supply texts, the phase
    // "3N~" and the voltage "380-415V".
    static QPair<QString, QString> SplitPowerSupply(const QString& supply);

    // --- the load and model information file, "temp2.csv" ---
    // 1 when written; 0 when the work folder or the file could not be made,
    // or a write failed.
    int WriteLoadInfoFile(CQuorProjectDoc* doc);
    int WriteLoadInfoBody(CTextFile& file, CQuorProjectDoc* doc);
    void WriteRoomLoadLines(CTextFile& file, CProject* project);
    void WriteOtherLoadLines(CTextFile& file, CProject* project);
    // Capacity unit of the load file: 3 kcal/h, 2 BTU/h, 1 kW, read at every use.
    static int LoadInfoCapacityUnit();
    static bool LoadInfoFahrenheit();
    static QString GetCapacityFormat();
    static int GetCapacityDecimals();
    static void GetSpecCapacities(const CRoom& room, double& coolingTotal, double& coolingSensible, double& heating);
    void GetCapacityPair(const CDeviceAttribute* attr, double& cooling, double& heating) const;
    void GetUnitCapacities(const CIndoorAttribute* attr, double& coolingTotal, double& coolingSensible,
                           double& heating) const;
    // A unit's rated capacities in the load file's unit, the figures every
    // file prints for it; false when none is known.
    static bool GetRatedUnitCapacities(CSystem* system, CDevice* unit, const CInDoorSpec* record,
                                       double& coolingTotal, double& coolingSensible, double& heating);
    static void GetOutdoorCapacityPair(const COutDoorSpec* record, double& cooling, double& heating);
    void SumSystemCapacities(CSystem* system, int decimals, double& cooling, double& heating) const;
    void SumModelCapacities(CProject* project, const QString& text, int decimals, double& coolingTotal,
                            double& coolingSensible, double& heating);
    void CollectOtherUnitTexts(CProject* project, QStringList& texts) const;
    static void GetDesignAirConditions(bool outdoorAir, const CIndoorAttribute* attr, double& coolingDryBulb,
                                       int& coolingHumidity, double& coolingWetBulb, double& heatingDryBulb,
                                       int& heatingHumidity, double& heatingWetBulb, const CDesignCondition* dc);
    static void GetDesignAirConditionsEx(bool waterCooled, const COutDoorAttribute* attr, double& a, int& b,
                                         double& c, double& d, double& e, int& f, double& g, double& h,
                                         const CDesignCondition* dc);

    // --- the cooling and heating schedule file, "temp3.csv" ---
    int WriteScheduleFile(CQuorProjectDoc* doc);
    int WriteScheduleBody(CTextFile& file, CQuorProjectDoc* doc);
    void WriteScheduleBlock(CTextFile& file, CSystem* system, CProject* project);

    // --- proposal spec table ---
    static int GetProposalDataFolder(QString& folder);
    static int GetProposalSpecFilePath(QString& path);
    static int HasProposalSpecFile();
    void LoadProposalSpecs();
    // Reads a table from a file (the reader behind LoadProposalSpecs).
    void ReadProposalSpecs(const QString& path);
    // Reads the table from the bytes of a file.
    void ParseProposalSpecs(const QByteArray& bytes);
    const CProposalSpec* FindProposalSpec(const QString& model, int kind, int variant, int ulChoice) const;
    const CIrregularSize* FindIrregularSize(const QString& key1, const QString& key2) const;
    QString FormatDocumentColumns(const CProposalSpec* spec) const;
    int SpecCount() const { return int(m_specs.size()); }
    int IrregularSizeCount() const { return int(m_irregular.size()); }
    const CProposalSpec* SpecAt(int i) const { return m_specs[size_t(i)].get(); }
    int FirstRowOfKind(int kind) const;

    // --- work folder and templates ---
    static int GetAppDataFolder(QString& folder);
    static void GetSystemBitmapPath(QString& path, int number);
    // Makes the folder of the file; 0, with the folder and the cause in
    // failure, when it cannot be made.
    static int EnsureFolderOf(const QString& path, QString* failure = nullptr);
    // Copy the template beside the program into the suite folder (or write
    // the workbook in its place) and hand it to the associated program; a
    // failure shows message 494. True when the hand-over was made.
    bool OpenProposalTemplate();
    bool OpenLoadInfoTemplate();
    bool OpenScheduleTemplate();
    // Hands a written workbook to the program set to open it; without one,
    // says where the files went (the data file's folder too, when it is
    // another, and that the pictures lie beside it when there are some) and
    // that nothing opens the workbook.
    static bool HandOverWorkbook(const QString& workbook, const QString& dataFile = {}, bool pictures = false);
    // After a Cancel while the workbook was written: which workbook stays
    // (or that none is there) and that the data file, with the pictures when
    // there are some, is already new.
    static void TellWorkbookCancelled(const QString& workbook, const QString& dataFile, bool pictures);
    // Message 494, then the file and the cause where one is known.
    static void TellTemplateFailure(const CFileException& failure);
    // Why the last data file was not written (the file's error), or empty.
    const QString& LastWriteError() const { return m_writeError; }

    // --- control configuration, interlock and DIDO ---
    int CollectJaceItems(std::vector<CHubItem*>& items) const;
    static QString FormatIpAddress(unsigned int ip);
    void WriteInterlockSection(CTextFile& file, CProject* project);
    void WriteDidoSection(CTextFile& file, CProject* project);
    int CollectInterlockAddresses(const CAerwyn* aerwyn, CProject* project, std::vector<int>& addresses) const;

    // --- system data ---
    void WriteCentralSection(CTextFile& file, CProject* project);
    void WriteSystemSection(CTextFile& file, CSystem* system);
    int CollectPipeInfos(CDevice* device);
    void AddPipeInfo(std::unique_ptr<CPipeInfo> info);
    QString FormatPipeSize(double diameter) const;
    static QString FormatSplitValue(double value, int count);
    const std::vector<std::unique_ptr<CPipeInfo>>& PipeInfos() const { return m_pipes; }
    void ClearPipeInfos() { m_pipes.clear(); }

    // --- model section ---
    void WriteModelBlock(CTextFile& file, CProject* project);
    int CountPanels(CSystem* system, QList<QPair<QString, int>>& panels) const;
    int CountBoosterUnits(CProject* project) const;
    int CountInterfaces(CProject* project, int& ka, int& qbus, int& adapter) const;
    int CountKaInterfaces(CSystem* system) const;
    void WriteSystemControllerRow(CTextFile& file, const CSystemController* controller);
    void WriteEcControllerRow(CTextFile& file, const CEcController* entry);
    void WriteVxcRow(CTextFile& file, const CVXC* vxc);
    void WriteJaceRow(CTextFile& file, const CHubItem* item, int count);
    void WriteAerwynRow(CTextFile& file, const CAerwyn* aerwyn);
    void WriteDidoRow(CTextFile& file, const CDCMC* dcmc, int hasCentral);
    void WriteRemoteControllerRow(CTextFile& file, const CRemoteController* rc, const CGroup* group);
    // The description is the record's type text when a record is given, else
    // string descriptionId when not 0, else the fallback text.
    void WriteFixedModelRow(CTextFile& file, const QString& model, const QString& tag, const QString& systemName,
                            unsigned descriptionId, const CDeviceSpec* record, const QString& remark,
                            const QString& fallback = {});
    void WriteOutdoorRow(CTextFile& file, CDevice* outdoor);
    void WriteIndoorRow(CTextFile& file, CDevice* indoor);
    // The model an indoor unit's lines name it by.
    static QString IndoorModelName(CDevice* indoor);
    void WriteDvControllerRow(CTextFile& file, CDevice* controller);
    void RegisterWiringItems(const CProposalSpec* spec, int mark, const CIrregularSize* irregular);
    QString FormatModuleColumns(const QString& combination, const QString& module, int bsFlag);
    static int GetModelCategory(const QString& model, int outdoorCode, int mode);
    QString FormatCapacity(double value, bool convert) const;
    QString FormatTemperature(double celsius) const;
    // Columns 25 to 30, the air a unit works in: cooling dry bulb, wet bulb
    // and humidity, then heating's; from a unit's own temperatures or from
    // the design condition's outdoor air.
    void AirColumns(QStringList& f, double coolDb, double coolWb, double heatDb, double heatWb) const;
    void OutdoorDesignColumns(QStringList& f, const CDesignCondition* dc) const;

    // --- state the sections share ---
    bool m_capacityCorrect = true;
    int m_firstRow[5] = {0, -1, -1, -1, -1}; // outdoor, indoor, bccon, aerwyn, sc
    CQuorProjectDoc* m_doc = nullptr;
    int m_lengthUnit = 1;
    int m_pipeUnit = 1;
    int m_capacityUnit = 1;
    int m_temperatureUnit = 1;
    int m_chargeUnit = 1;
    int m_waterFlowUnit = 1;
    int m_waterDropUnit = 1;
    int m_airFlowUnit = 1;
    int m_productFeature = 1;
    int m_pictureCounter = 1;
    int m_ulArea = 0;
    int m_northAmerica = 0;
    int m_docCatalogue = 1;
    int m_docSpec = 1;
    int m_docExternal = 1;
    int m_docElectrical = 1;

    // Wiring lines in the order they were first met, with their order values
    // and the items that use them.
    struct CWiringLine {
        QString key;
        double order = 0;
        QStringList items;
    };
    std::vector<CWiringLine> m_powerLines;
    std::vector<CWiringLine> m_transLines;

private:
    // The unit lines of one room or description over the systems of a
    // control system; without loads and totals (the units of no room and no
    // description) each line's are its own unit's.
    void WriteLoadUnitLines(CTextFile& file, CProject* project, const QString& text, const QString& name,
                            const double loads[3], const double totals[3]);
    // Adds the unit's capacities, each rounded to the decimals, to the totals.
    void AddUnitCapacities(const CIndoorAttribute* attr, int decimals, double& coolingTotal, double& coolingSensible,
                           double& heating) const;
    // Each system is recalculated once per file: an unchanged system gives the same capacities again.
    void RecalculateOnce(CSystem* system);
    std::vector<const CSystem*> m_recalculated;

    bool OpenTemplate(const QString& name, const QString& dataFile, DataWorkbookKind kind);
    // Opens a data file of the work folder for writing; false with the
    // reason kept when it cannot be.
    bool OpenDataFile(CTextFile& file, const QString& path);
    // Puts a data file whose body was written in place; a body that failed,
    // or a file that is not whole, leaves the previous file and answers 0.
    int FinishDataFile(CTextFile& file, int written);
    static void RemoveStalePictures(const QString& folder, int firstUnused);
    // Where a picture of the export is written until the export is whole.
    std::function<QString(const QString&)> m_pendingPictures;
    // A system's picture is saved and made ready for the workbook (planned
    // for print, each part encoded) on another thread while the next system
    // is drawn; a few wait at most. `labels`: the boxes of its texts.
    void SavePicture(const QImage& image, std::vector<QRect> labels, const QString& path, const QString& named);
    // Waits until at most `keep` pictures are still being saved; the first
    // picture that could not be written is kept in m_pictureError.
    // Joins the picture jobs beyond the newest `keep`; stepped, each one is
    // a step of the progress (and may throw the user's Cancel).
    void FinishPictures(size_t keep, bool stepped = false);
    struct SavedPicture {
        QString named;
        WorkbookPicture picture;
        QString error; // as the user is told it; empty when written
    };
    void TakePicture(SavedPicture done);
    std::deque<std::future<SavedPicture>> m_pictureJobs;
    QString m_pictureError;
    // The pictures of the last proposal file, for its workbook.
    WorkbookPictures m_workbookPictures;
    // The group and model of each control-configuration row, for its workbook.
    WorkbookUnitRows m_workbookUnitRows;
    // The progress of the proposal file, one step per system.
    CQuorProgress* m_progress = nullptr;
    int m_progressDone = 0;
    QString m_writeError;
    void WriteModelLine(CTextFile& file, const QStringList& fields);
    void SpecGroups(QStringList& f, const CProposalSpec* spec, const QString& mark19, const QString& markTexts);
    // The columns every control-equipment line fills alike: tag, model and
    // description, the proposal record's text, "-" for the ratings and the
    // column groups the record leaves, a quantity of one and the zero flags.
    QStringList ControlLine(const CProposalSpec* spec, const QString& tag, const QString& model,
                            const QString& description);
    // Registers the line's wiring items and writes it.
    void WriteControlLine(CTextFile& file, const CProposalSpec* spec, const QStringList& f);
    static void AddWiring(std::vector<CWiringLine>& lines, const QString& key, const QString& item, double order);
    static void WriteSortedLines(CTextFile& file, const std::vector<CWiringLine>& lines, bool metalMark);

    std::vector<std::unique_ptr<CPipeInfo>> m_pipes;
    std::vector<std::unique_ptr<CProposalSpec>> m_specs;
    std::vector<std::unique_ptr<CIrregularSize>> m_irregular;
};
