#pragma once
#include <memory>
#include "app/ui/QuorDialog.h"

namespace Ui {
class OptionPipeSize;
}
class QButtonGroup;

// "Option Pipe Size" (282): eight choices between a default and another
// pipe diameter; the choices read as inch fractions when the user measures in inches.
class QUORGUI_API COptionPipeSize : public CQuorDialog {
    Q_OBJECT
public:
    explicit COptionPipeSize(QWidget* parent = nullptr);
    ~COptionPipeSize() override;

    int m_nValue[8] = {};

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::OptionPipeSize> m_ui;
};
