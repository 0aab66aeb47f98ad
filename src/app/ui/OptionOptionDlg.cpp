/*
 * Keeps three two-way choices and two folder paths in step between the settings, the members and
 * the controls. The constructor loads the settings and fills the controls; accept reads the
 * controls back, checks the folders in use and then writes all five settings. Both folder buttons
 * go through ReferFolder, which passes the members through in both directions.
 */
#include "app/ui/OptionOptionDlg.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include "app/ui/CodePageGuard.h"
#include "app/ui/DirectoryDialog.h"
#include "services/QuorPipingApp.h"
#include "app/ui/RadioGroups.h"
#include "framework/StringTable.h"
#include "framework/UiHooks.h"
#include "ui_OptionOptionDlg.h"

namespace {
enum : UINT { kFolderIncorrect = 738, kSelectDataFolder = 740 };
bool IsFolder(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}
} // namespace

COptionOptionDlg::COptionOptionDlg(QWidget* parent) : CQuorDialog(parent), m_ui(std::make_unique<Ui::OptionOptionDlg>())
{
    SetupForm(*m_ui);
    // Folders: kept in the settings, never in the project.
    CCodePageGuard::Exempt(m_ui->ctl1083);
    CCodePageGuard::Exempt(m_ui->ctl1084);
    MakeExclusive(this, {1511, 1512});
    MakeExclusive(this, {1513, 1514});
    MakeExclusive(this, {1515, 1516});
    if (CQuorPipingApp* app = QuorApp()) {
        app->GetOuSelect(&m_nOuSelect);
        app->GetPdfSelect(&m_nPdfSelect);
        app->GetPlanSelect(&m_nPlanSelect);
        app->GetPdfPath(&m_strPdfPath);
        app->GetPlanPath(&m_strPlanPath);
    }
    // The members are loaded just above, so the controls can be filled here without a showEvent.
    ToControls();
    connect(m_ui->ctl1521, &QPushButton::clicked, this, &COptionOptionDlg::OnReferPdfFolder);
    connect(m_ui->ctl1522, &QPushButton::clicked, this, &COptionOptionDlg::OnReferPlanFolder);
    connect(m_ui->ctl1, &QPushButton::clicked, this, &COptionOptionDlg::accept);
    connect(m_ui->ctl2, &QPushButton::clicked, this, &COptionOptionDlg::reject);
}

COptionOptionDlg::~COptionOptionDlg() = default;

void COptionOptionDlg::ToControls()
{
    SetRadioIndex({1511, 1512}, m_nOuSelect);
    SetRadioIndex({1513, 1514}, m_nPdfSelect);
    SetRadioIndex({1515, 1516}, m_nPlanSelect);
    m_ui->ctl1083->setText(m_strPdfPath);
    m_ui->ctl1084->setText(m_strPlanPath);
}

void COptionOptionDlg::FromControls()
{
    m_nOuSelect = std::max(0, RadioIndex({1511, 1512}));
    m_nPdfSelect = std::max(0, RadioIndex({1513, 1514}));
    m_nPlanSelect = std::max(0, RadioIndex({1515, 1516}));
    m_strPdfPath = m_ui->ctl1083->text();
    m_strPlanPath = m_ui->ctl1084->text();
}

void COptionOptionDlg::accept()
{
    FromControls();
    QLineEdit* wrong = nullptr;
    // A folder is checked only when its choice is index 1; an unused path is stored as it stands.
    // When both are wrong, the PDF folder is reported first and the other one at the next OK.
    if (m_nPdfSelect == 1 && !IsFolder(m_strPdfPath))
        wrong = m_ui->ctl1083;
    else if (m_nPlanSelect == 1 && !IsFolder(m_strPlanPath))
        wrong = m_ui->ctl1084;
    if (wrong) {
        QuorMessageBoxId(kFolderIncorrect, kMbOk);
        wrong->setFocus();
        // Leaves before the base class accept, so the dialog stays open and no setting has been
        // written.
        return;
    }
    if (CQuorPipingApp* app = QuorApp()) {
        app->SetOuSelect(m_nOuSelect);
        app->SetPdfSelect(m_nPdfSelect);
        app->SetPlanSelect(m_nPlanSelect);
        app->SetPdfPath(m_strPdfPath);
        app->SetPlanPath(m_strPlanPath);
    }
    CQuorDialog::accept();
}

void COptionOptionDlg::ReferFolder(QString* folder)
{
    // Takes over what was typed or selected so far; otherwise ToControls below would put older
    // member values back over it. It also refreshes *folder, which points to one of these members.
    FromControls();
    CDirectoryDialog dlg(1, QString(), window());
    dlg.SetTitle(LoadQuorString(kSelectDataFolder));
    // A network path (leading backslash) is not preselected.
    if (IsFolder(*folder) && !folder->startsWith(QLatin1Char('\\')))
        dlg.SetSelectedFolder(*folder);
    // On any other result the controls stay untouched and the member keeps the text read above.
    if (dlg.DoModal() == 1) {
        *folder = QDir::toNativeSeparators(dlg.GetPath());
        ToControls();
    }
}

void COptionOptionDlg::OnReferPdfFolder()
{
    ReferFolder(&m_strPdfPath);
}

void COptionOptionDlg::OnReferPlanFolder()
{
    ReferFolder(&m_strPlanPath);
}
