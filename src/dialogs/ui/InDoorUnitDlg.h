#pragma once
#include <memory>
#include <vector>
#include <QMap>
#include <QString>
#include "GuiExport.h"
#include "app/ui/QuorDialog.h"
#include "services/DisplayUnits.h"
#include "dialogs/IndoorOfferRules.h"
#include "dialogs/TypeNameTable.h"

class CAreaDataList;
class CDevice;
class CDeviceAttribute;
class CDeviceSpec;
class CIndoorAttribute;
class CProject;
class CSystem;
class CVuvMultiSpec;
class QLineEdit;
namespace Ui {
class InDoorUnitDlg;
}

// The indoor unit dialog: unit type and model of one indoor unit of a
// refrigerant system and the data that belong to that unit.
//
// Callers: construct, set m_pSystem, prepare with SetAttribute (an existing
// unit) or SetNewUnit/SetNewUnitEx, set the mode and the other public
// members, stop when IsTypeUnavailable() answers true, DoModal, and read the
// results back on kIdOk. With an attribute, OK has already written every
// entry back to it (nothing is written before every check has passed).
//
// The left column holds the unit, the right one the unit's own design
// conditions, which only show with m_nDesignConditionMode 1; without them
// the dialog narrows to the left column.
class QUORGUI_API CInDoorUnitDlg : public CQuorDialog {
    Q_OBJECT
public:
    explicit CInDoorUnitDlg(QWidget* parent = nullptr);
    ~CInDoorUnitDlg() override;

    // --- preparation ---
    void SetUnitInfo(const QString& series, const QString& unitType, const QString& model, int mode);
    void SetNewUnit(const QString& series, int itemKind);
    void SetNewUnitEx(const QString& series, int itemKind, CDevice* target);
    void SetAttribute(CDeviceAttribute* attribute);
    // True (after message 239) when the caller must not show the dialog.
    bool IsTypeUnavailable();

    QString GetModelName() const { return m_strModelName; }
    bool IsFreshAirIntakeType() const;
    QString GetDescription() const { return m_strDescription; }
    QString GetGroupName() const { return m_strGroupName; }
    QString GetRefText() const { return m_strRefText; }
    void SetDescription(const QString& text) { m_strDescription = text; }
    void SetGroupName(const QString& text) { m_strGroupName = text; }
    void SetRefText(const QString& text) { m_strRefText = text; }
    // Design values in degrees Celsius; the humidity follows from the library.
    int SetCoolingCondition(double dryBulb, double wetBulb);
    int SetOutdoorAirCoolingCondition(double dryBulb, double wetBulb);
    int SetOutdoorAirHeatingCondition(double dryBulb, double wetBulb);
    void SetHeatingDryBulb(double dryBulb) { m_dHeatingDryBulb = dryBulb; }

    int DoModal();
    // Builds the lists and shows the members; DoModal runs it first.
    void OnInitDialog();

    // --- lists (the rules are CIndoorOfferRules) ---
    const CDeviceSpec* FillModelList(bool applyDefaults);
    void ShowSizeRadios();
    void SetSizeRadiosFromModel(const QString& model);
    bool MatchesSizeRadios(const QString& unitType, const QString& text) const;
    bool IsOnSinglePortBranchBox() const;
    std::vector<const CVuvMultiSpec*> SelectVuvMultiSpecs() const;
    static bool IsRestrictedDuctModel(const CDeviceSpec* spec);

    // --- public members the callers set and read ---
    bool OutdoorAirConditions = false;
    int m_nMode = 2;                     // 0 new, 1 change, 2 detail
    CSystem* m_pSystem = nullptr;
    CDevice* m_pTargetDevice = nullptr;
    int m_nBends = 0;
    double m_dLength = 0.0;              // metres
    int m_nSecondBends = 0;
    double m_dSecondLength = 0.0;        // metres
    int m_nAddress = -1;
    double m_dCoolingWaterFlow = -1.0;   // m3/h, -1 not set
    double m_dHeatingWaterFlow = -1.0;
    double m_dCoolingInletWater = -1.0;  // degrees C, -1 not set
    double m_dHeatingInletWater = -1.0;
    double m_dCoolingDryBulb = 0.0;      // degrees C
    int m_nCoolingHumidity = 0;          // per cent
    double m_dCoolingWetBulb = 0.0;
    double m_dHeatingDryBulb = 0.0;
    int m_nHeatingHumidity = 0;
    double m_dHeatingWetBulb = 0.0;
    int DesignConditionMode = 0;         // 1: design conditions per unit
    int m_nAirVolumeControl = 0;
    int m_nCN105 = 1;
    int m_nCN2A = 1;
    int m_nRemoteSensor = 0;
    int m_nPanelRadio = 0;               // 0 "3X3", 1 "2X2"
    int m_nStaticPressureRadio = 0;      // 0 low, 1 medium, 2 high
    double m_dExistingLiquidDiameter = 0.0; // mm
    double m_dExistingGasDiameter = 0.0;
    int m_nLiquidReuseStatus = 0;
    int m_nGasReuseStatus = 0;
    int m_nExistingPipeData = 0;

    // --- reactions (the controls call them; tests may too) ---
    void OnSelChangeType();
    void OnSelChangeModel();
    void OnSelChangeArea();
    void OnSizeRadio();
    void OnStaticPressureRadio();
    void OnAirVolumeControl();
    void OnUnitDataPdf();
    void OnDesignValueKillFocus(int controlId);
    void accept() override;

    // The unit type and model lists as shown (display names, list texts).
    QStringList TypeTexts() const;
    QStringList ModelTexts() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Ui::InDoorUnitDlg& ui() const { return *m_ui; }
    CProject* Project() const;
    QString SystemType() const;
    bool IsDoaSystem() const;
    bool OutdoorSet() const { return OutdoorAirConditions || IsDoaSystem(); }
    CIndoorOfferRules::Context RuleContext() const;
    QString CatalogueModelOf(const QString& listText) const;
    void BuildTypeList();
    // During the first fill of an existing unit whose model the catalogue holds.
    bool LooksForOwnModel() const;
    void ShowSpecCapacities(const CDeviceSpec* spec);
    // A placed unit of a packaged series shows its rating with its outdoor
    // unit, the figure every file prints, in Detail.
    bool ShowsPackagedRating() const;
    void ShowPackagedRating();
    void ShowWaterFlows(const CDeviceSpec* spec, bool cooling, bool heating);
    QString FormatWaterFlow(double m3h) const;
    QString FormatInlet(double celsius) const;
    void ApplyWaterDefaults(const CDeviceSpec* spec);
    void LoadDefaultDesignConditions(bool outdoor);
    void FormatDesignConditions();
    void HideDesignConditions();
    void ShowOutdoorAirRows();
    void ArrangeControls();
    void ShowRemoteSensor();
    void FillPipeSizeRows();
    QString ProposeGroupName() const;
    int CoolingRangeKind() const { return OutdoorAirConditions ? 2 : 1; }
    double TextToCelsius(const QString& text) const;
    bool ValidateDesignConditions();
    bool CheckRange(int controlId, double value, double lo, double hi);
    bool CheckWaterFlow(QLineEdit* edit, const CDeviceSpec* spec, double* flow);
    bool CheckInlet(QLineEdit* edit, double lo, double hi, double* celsius);
    void WriteBack(CIndoorAttribute* indoor);
    void InsertNewGroup();
    void AssignAddress();

    std::unique_ptr<Ui::InDoorUnitDlg> m_ui;
    CDeviceAttribute* m_pAttribute = nullptr;
    CTypeNameTable m_typeNames;
    CDisplayUnits m_units;
    std::unique_ptr<CAreaDataList> m_areas;
    QMap<QString, QString> m_modelMap;   // list text -> catalogue model name
    QString m_strSeriesTypeName;
    QString m_strUnitTypeName;
    QString m_strModelName;
    QString m_strPreviousModelName;
    QString m_strDescription;
    QString m_strGroupName;
    QString m_strRefText;
    int m_nTypeIndex = -1;
    int m_nModelIndex = -1;
    const CDeviceSpec* m_pSpec = nullptr; // the selected model's record
    bool m_initialised = false;
    // While the dialog first fills its lists: the unit's own model is looked
    // for then, and a later fill follows the user's choice of type.
    bool m_firstFill = false;
    // Change on a unit whose model the system does not offer: it says so.
    bool m_bOwnModelNotOffered = false;
};
