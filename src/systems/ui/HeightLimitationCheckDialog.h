#pragma once
#include <array>
#include "GuiExport.h"
#include "app/ui/QuorDialog.h"
#include "systems/HeightLimitationCheck.h"

class QLabel;
class QLineEdit;
class QPushButton;

// "Height Limitation Check" (dialog 169): five heights of one system, checked
// by the calculation library. The behaviour is the engine's
// CHeightLimitationCheck; this class only shows it. Controls carry the object
// name "ctl<id>" of their resource id.
class QUORGUI_API CHeightLimitationCheckDialog : public CQuorDialog {
    Q_OBJECT
public:
    CHeightLimitationCheckDialog(CHeightLimitationCheck& check, QWidget* parent = nullptr);
    ~CHeightLimitationCheckDialog() override;

    QLineEdit* Edit(int field) const { return m_edits[size_t(field)]; }
    QPushButton* CheckButton() const { return m_check; }
    QPushButton* OkButton() const { return m_ok; }
    QLabel* NoticeLabel() const { return m_notice; }

    // Runs the dialog on the data QuorRunDialog(169, ...) passes.
    static int Run(void* data, QWidget* parent);

private:
    void ApplyLayout();
    void OnEdited(int field, const QString& text);
    void OnLeave(int field);

    CHeightLimitationCheck& m_check_;
    std::array<QLineEdit*, CHeightLimitationCheck::kFieldCount> m_edits{};
    std::array<QLabel*, CHeightLimitationCheck::kFieldCount> m_labels{};
    std::array<QLabel*, CHeightLimitationCheck::kFieldCount> m_units{};
    std::array<QString, CHeightLimitationCheck::kFieldCount> m_previous;
    QLabel* m_notice = nullptr;
    QPushButton* m_check = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    bool m_leaving = false;
};
