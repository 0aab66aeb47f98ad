/*
 * Asks for one code in a masked field and ends with OK only when the code fits the mode. The
 * caller sets m_nMode before the dialog runs, since accept() chooses its check by it. A wrong code
 * brings a message and a return without the base class's accept(), which is what keeps the dialog
 * open.
 */
#include "app/ui/GeneralInputDlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include "services/QuorPipingApp.h"
#include "framework/StringTable.h"
#include "framework/UiHooks.h"
#include "ui_GeneralInputDlg.h"

namespace {
enum : UINT { kPasswordText = 518, kWrongCode = 519 };

// The prompt shows "*" for every typed character whatever the desktop style's own mark.
class CStarPasswordStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* ret) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, ret);
    }
};
} // namespace

CGeneralInputDlg::CGeneralInputDlg(QWidget* parent) : CQuorDialog(parent), m_ui(std::make_unique<Ui::GeneralInputDlg>())
{
    SetupForm(*m_ui);
    setWindowTitle(LoadQuorString(kPasswordText));
    m_ui->ctl1336->setText(LoadQuorString(kPasswordText) + QLatin1Char(':'));
    m_ui->ctl1337->setEchoMode(QLineEdit::Password);
    auto* star = new CStarPasswordStyle;
    // A widget does not take ownership of the style set on it, so the dialog is made its parent
    // and deletes it.
    star->setParent(this);
    m_ui->ctl1337->setStyle(star);
    connect(m_ui->ctl1, &QPushButton::clicked, this, &CGeneralInputDlg::accept);
    connect(m_ui->ctl2, &QPushButton::clicked, this, &CGeneralInputDlg::reject);
}

CGeneralInputDlg::~CGeneralInputDlg() = default;

void CGeneralInputDlg::accept()
{
    // Stored before the check, so m_strText also holds a text that was refused.
    m_strText = m_ui->ctl1337->text();
    bool ok = false;
    // Any mode other than 0 is checked as the selection code.
    if (m_nMode == 0) {
        ok = CQuorPipingApp::IsMaxConnectionCode(m_strText);
    } else if (CQuorPipingApp::IsSelectionAccessCode(m_strText)) {
        ok = true;
        if (CQuorPipingApp* app = QuorApp())
            app->SetSelectionUnlock(m_strText);
    }
    if (!ok) {
        QuorMessageBoxId(kWrongCode, kMbOk);
        return;
    }
    CQuorDialog::accept();
}
