#pragma once
#include <memory>
#include "autocad/ui/AcPageSettingBase.h"

namespace Ui {
class AcOutputDialog;
}

// "Page setting" (396) of the LAN view: any control system of the document,
// chosen in a combo, and the LAN and adapter sheets.
class QUORGUI_API CAcOutputDialog : public CAcPageSettingBase {
    Q_OBJECT
public:
    CAcOutputDialog(CQuorProjectDoc* document, QWidget* parent = nullptr);
    ~CAcOutputDialog() override;
    static int Run(void* data, QWidget* parent);

private:
    void ChooseSystem(int index);
    std::unique_ptr<Ui::AcOutputDialog> m_ui;
};
