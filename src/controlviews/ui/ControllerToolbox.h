#pragma once
#include "GuiExport.h"
#include "controlviews/ui/ODAToolbox.h"

class CGeneralSpecCatalogue;
class CProject;

// The toolbox of the arrangement view: remote controllers two to a row,
// then system controllers, ventilation units and one PI/AI/DIDO picture.
class QUORGUI_API CControllerToolbox : public CODAToolbox {
    Q_OBJECT
public:
    static constexpr int kMaxRemoteAreas = 9;
    static constexpr int kMaxSystemAreas = 11;
    static constexpr int kMaxAerwynAreas = 8;
    static constexpr int kMaxDcmcAreas = 1;
    static constexpr int kEmptyHeight = 100;

    explicit CControllerToolbox(QWidget* parent = nullptr);
    ~CControllerToolbox() override;

    // Builds the areas from the control-equipment catalogue (once).
    void DoDataExchange();
    // Shows the areas the control system can use, laid out anew.
    void UpdateForProject(const CProject* project);
    // Whether an area is shown for the control system.
    bool IsAreaShown(const CGeneralSpec& spec, const CProject* project) const;
    // The catalogue the areas come from; the program's own by default.
    void SetCatalogue(const CGeneralSpecCatalogue* catalogue) { m_catalogue = catalogue; }

private:
    void Layout();
    bool m_built = false;
    const CGeneralSpecCatalogue* m_catalogue = nullptr;
};
