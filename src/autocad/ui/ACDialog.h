#pragma once
#include <memory>
#include "app/ui/QuorDialog.h"

namespace Ui {
class ACDialog;
}
struct SAcOptionData;

// "Option AutoCAD" (229): where AutoCAD LT is, its generation and the
// layout of the piping list. Its opener stores the choices on OK.
class QUORGUI_API CACDialog : public CQuorDialog {
    Q_OBJECT
public:
    explicit CACDialog(QWidget* parent = nullptr);
    ~CACDialog() override;

    QString GetAutoCadPath() const { return m_path; }
    QString m_path;
    int m_version = -1;
    int m_pipeListMethod = -1;

    void accept() override;
    static int Run(void* data, QWidget* parent);

private:
    void ChoosePath();
    std::unique_ptr<Ui::ACDialog> m_ui;
};
