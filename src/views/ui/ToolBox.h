#pragma once
#include <array>
#include <vector>
#include "GuiExport.h"
#include "app/ui/QuorDialog.h"

class CBmpRadioButton;
class CDeviceSpecCatalogue;
class CQuorPipingView;
class CQuorProjectDoc;

// The component palette beside the piping diagram: a column of picture
// buttons, one per component kind the current system's series takes.
// Pressing a button starts dragging its kind into the diagram.
class QUORGUI_API CToolBox : public CQuorDialog {
    Q_OBJECT
public:
    static constexpr int kButtons = 25;
    static constexpr int kFirstButtonId = 1022;

    // The palette starts with the buttons of the series named.
    CToolBox(CQuorPipingView* view, QWidget* parent = nullptr, const QString& typeName = QStringLiteral("K"));
    ~CToolBox() override;

    // Shows the buttons of a series (the type name of its system); the
    // refrigerant code is the current project's.
    void ShowButtonsForType(const QString& typeName);
    void ShowButtonsForType(const QString& typeName, int refrigerant);

    // The kinds of a series' palette, in button order; -1 is a button left
    // hidden in its place. Empty for a series without palette.
    static std::vector<int> KindsForType(const QString& typeName, int refrigerant, const CDeviceSpecCatalogue* catalogue);
    // The pictures of every kind a series' palette may show, whatever the
    // catalogue offers (KindsForType's rules, every question answered yes):
    // what the start reads ahead on another thread, without the catalogue.
    static std::vector<int> PictureIdsForType(const QString& typeName, int refrigerant);
    // The same for the document's current system; none without one.
    static std::vector<int> PictureIdsFor(const CQuorProjectDoc* doc);
    // The refrigerant code of the document's current project; R410A without one.
    static int RefrigerantOf(const CQuorProjectDoc* doc);

    CBmpRadioButton* Button(int i) const { return m_buttons[size_t(i)]; }
    // The kinds of the shown buttons, top to bottom (hidden places as -1).
    std::vector<int> ShownKinds() const;
    CQuorPipingView* GetPipingView() const { return m_view; }

    // Restores the stored placement; false when none is stored.
    bool RestorePlacement();
    void StorePlacement() const;

public slots:
    // Esc never closes the palette.
    void reject() override {}

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void LayoutButtons();
    // The current N system's outdoor unit (or no model yet), or DLV system's
    // outdoor unit, takes branch boxes.
    bool OutdoorTakesBranchBoxes() const;

    CQuorPipingView* m_view;
    std::array<CBmpRadioButton*, kButtons> m_buttons{};
    std::array<int, kButtons> m_kinds{};
};
