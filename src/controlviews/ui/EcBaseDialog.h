#pragma once
#include <cstdint>
#include <memory>
#include <QString>
#include "GuiExport.h"
#include "app/ui/QuorDialog.h"

namespace Ui {
class EcBaseDialog;
}
class CEcController;
class CProject;
class CQuorProjectDoc;
class CSystemController;

// Symbol, model, name and IP address of a central controller, an expansion
// controller or an RZ adapter of the EC assignment, by dialog kind (the
// drag kinds 0 to 4). The caller presets the fields and reads them after OK.
class QUORGUI_API CEcBaseDialog : public CQuorDialog {
    Q_OBJECT
public:
    enum : UINT { kNameExistsControlSystem = 580, kNameExists = 582, kNameEmpty = 572 };
    CEcBaseDialog(QWidget* parent, CQuorProjectDoc* doc);
    ~CEcBaseDialog() override;

    void SetName(const QString& name) { m_strName = name; }
    void SetModelName(const QString& model) { m_strModel = model; }
    void SetSymbol(const QString& symbol) { m_strSymbol = symbol; }
    const QString& GetName() const { return m_strName; }
    const QString& GetModelName() const { return m_strModel; }
    const QString& GetSymbol() const { return m_strSymbol; }

    // The models the kind lists, in catalogue order.
    static QStringList ModelsOfKind(int kind);

    std::uint32_t m_nIpAddress = 0;
    int m_nKind = 0;
    CProject* m_pControlSystem = nullptr;
    CEcController* m_pEntry = nullptr;
    CSystemController* m_pAdapter = nullptr;
    int m_nToBms = 0;

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnOpen();

    std::unique_ptr<Ui::EcBaseDialog> m_ui;
    CQuorProjectDoc* m_doc;
    QString m_strName;
    QString m_strModel;
    QString m_strSymbol;
    bool m_opened = false;
};
