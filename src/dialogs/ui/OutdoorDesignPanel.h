#pragma once
#include <memory>
#include <QString>

class CAreaDataList;
class COutDoorAttribute;
class CQuorDialog;
class QComboBox;
class QObject;

// The design-condition group both outdoor unit dialogs carry: the unit's
// outdoor conditions and inlet water temperatures, their edits, the area
// list that fills them, the heating humidity kept in step with the bulbs,
// and the range checks of OK. The owning dialog decides what differs:
// whether the inlet rows count and whether leaving an inlet edit reformats.
class COutdoorDesignPanel {
public:
    // Cooling dry bulb, heating dry bulb, heating humidity, heating wet bulb,
    // cooling and heating inlet water.
    static constexpr int kEdits[6] = {1467, 1243, 1244, 1245, 1246, 1247};

    explicit COutdoorDesignPanel(CQuorDialog& dialog);
    ~COutdoorDesignPanel();

    // Takes the attribute's values; the humidity follows from the bulbs.
    void Load(const COutDoorAttribute& a);
    // Writes the bulbs and, with inlet, the inlet water temperatures.
    void Store(COutDoorAttribute& a, bool inlet) const;

    // Mode 0 hides the group; otherwise its degree marks follow the
    // temperature unit, and mode 1 offers the area list in the combo.
    void Setup(int mode, QComboBox* areaCombo);
    // Loads the area list into the combo, an empty line first and chosen.
    void LoadAreas(QComboBox* combo);
    // The chosen area's values replace the panel's.
    void OnAreaChanged(const QString& name);

    // The edit id watched stands for, or 0.
    int EditOf(const QObject* watched) const;
    // Takes the left edit's text. With keepInletText the inlet edits keep
    // what was typed; otherwise every edit is reformatted.
    void OnEditLeft(int id, bool keepInletText);
    // An edit still focused is taken over as if it were left.
    void TakeFocusedEdit(bool keepInletText);
    void FormatTexts();

    // Message 359 and the edit focused at the first value out of range.
    bool CheckRanges(bool inlet);

    double m_coolDry = 35.0;
    double m_heatDry = 7.0;
    double m_heatWet = 6.0;
    int m_heatHumidity = 0;
    double m_coolInlet = 30.0;
    double m_heatInlet = 20.0;

private:
    CQuorDialog& m_dialog;
    std::unique_ptr<CAreaDataList> m_areas;
};
