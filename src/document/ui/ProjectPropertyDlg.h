#pragma once
#include <map>
#include <memory>
#include <QString>
#include "GuiExport.h"
#include "app/ui/QuorDialog.h"
#include "document/ProjectDoc.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;
class CAreaDataList;
class CDesignCondition;
class CProjectProperty;

// The modal dialog "Project Property" (168): the project's header data,
// frequency, refrigerant, region, outdoor capacity setting, LAN choice and
// design conditions. OK and Apply write the document's records directly;
// Exit ends the dialog with 1299. Temperatures are kept in degrees Celsius
// and shown in the unit of the setting "unit_celsius". Every control carries
// the object name "ctl<id>" of its resource id.
class QUORGUI_API CProjectPropertyDlg : public CQuorDialog {
    Q_OBJECT
public:
    explicit CProjectPropertyDlg(CQuorProjectDoc::PropertyDialogData& data, QWidget* parent = nullptr);
    ~CProjectPropertyDlg() override;

    void SetDesignCondition(CDesignCondition* condition);
    void SetProjectProperty(CProjectProperty* property);

    bool ShowsFahrenheit() const { return m_fahrenheit; }

    // The checks of OK and Apply; false after the range message was shown.
    bool Validate();
    // Writes the dialog's values into the records.
    void ApplyValues();

    void OnOk();
    void OnApply();
    void OnDefault();
    void OnExit();
    void OnRegister();

private:
    struct Temperatures {
        double coolIndoorDb, coolIndoorWb, coolOutdoorDb, coolOutdoorWb;
        double heatIndoorDb, heatOutdoorDb, heatOutdoorWb, coolInlet, heatInlet;
        int coolIndoorRh, coolOutdoorRh, heatOutdoorRh;
    };

    void BuildControls();
    void InitValues();
    void FillTemperatureTexts();
    void ShowDesignInputs(bool show);
    void UpdateCadBoxes();
    void OnEdited(int id, const QString& text);
    void OnLeft(int id);
    void TakeTemperature(int id);
    double ShownToCelsius(double v) const;
    double CelsiusToShown(double v) const;
    QLineEdit* Edit(int id) const;
    bool CheckRange(int id, double value, double minC, double maxC, double minF, double maxF);
    bool CheckHumidity(int id);
    void LoadArea(const QString& name);
    // A new project's frequency: the one a new project in the chosen region
    // starts at.
    void FollowRegionsFrequency();
    bool OutdoorPairShown() const { return m_data.outdoorWetBulbNeeded || m_data.hasDoa; }

    CQuorProjectDoc::PropertyDialogData& m_data;
    CProjectProperty* m_property = nullptr;
    CDesignCondition* m_condition = nullptr;
    std::unique_ptr<CAreaDataList> m_areas;
    Temperatures m_t{};
    bool m_fahrenheit = false;
    int m_individual = 0;
    // The controls BuildControls made, by id: Ctl finds one without a
    // search by name through every child.
    std::map<int, QWidget*> m_controls;
    QWidget* Ctl(int id) const;
    std::map<int, QString> m_previousText;
    std::map<int, QString> m_filledText; // as the values were last shown
    std::vector<QLabel*> m_unitLabels;
    QDateEdit* m_date = nullptr;
    QComboBox* m_region = nullptr;
    QComboBox* m_area = nullptr;
    QCheckBox* m_cad[6] = {};
    std::vector<QWidget*> m_designWidgets;
    std::vector<QWidget*> m_outdoorPairWidgets;
    std::vector<QWidget*> m_waterWidgets;
};

// Runs dialog 168 on the document's data (a CQuorProjectDoc::PropertyDialogData);
// answers kIdOk, kIdCancel or 1299 for Exit.
QUORGUI_API int RunProjectPropertyDialog(void* data, QWidget* parent = nullptr);
