#pragma once
#include <memory>
#include "autocad/ui/AcPageSettingBase.h"

namespace Ui {
class AcPageSettingDialog;
}

// "Page setting" (276) of the active control system: its systems on pages,
// the page to print and the output choices; stays open after each print.
class QUORGUI_API CAcPageSettingDialog : public CAcPageSettingBase {
    Q_OBJECT
public:
    CAcPageSettingDialog(CQuorProjectDoc* document, QWidget* parent = nullptr);
    ~CAcPageSettingDialog() override;
    static int Run(void* data, QWidget* parent);

private:
    std::unique_ptr<Ui::AcPageSettingDialog> m_ui;
};
