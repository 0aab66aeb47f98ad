/*
 * Lets the user choose the AutoCAD program, its generation and the piping-list layout. The
 * constructor loads the stored settings into the controls, ChoosePath replaces the path, and
 * accept checks it before turning the radio buttons into values. Run then copies those values to
 * the caller's structure, and only on OK.
 */
#include "autocad/ui/ACDialog.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include "services/FileNameRequest.h"
#include "services/QuorPipingApp.h"
#include "services/UserRegistry.h"
#include "framework/SettingsDefaults.h"
#include "app/ui/RadioGroups.h"
#include "autocad/AcPrint.h"
#include "autocad/AcScrOutput.h"
#include "framework/StringTable.h"
#include "framework/UiHooks.h"
#include "ui_ACDialog.h"

CACDialog::CACDialog(QWidget* parent) : CQuorDialog(parent), m_ui(std::make_unique<Ui::ACDialog>())
{
    SetupForm(*m_ui);
    MakeExclusive(this, {1046, 1047});
    MakeExclusive(this, {1239, 1240});
    int version = 0, method = 0;
    const bool haveVersion = QuorApp() && QuorApp()->GetAutoCadVersion(&version);
    // Only a stored version of 1 selects the first button; a missing or different value falls to
    // the second. accept maps back the same way, to 1 or 512.
    SetRadioIndex({1046, 1047}, haveVersion && version == 1 ? 0 : 1);
    // Only a program the user chose: the setting's fallback, a folder, is
    // no program, so nothing is proposed until one is chosen.
    ReadUserRegistryString(kSettingsKeyId, CAcPrint::kAutoCadPathNameId, &m_path);
    m_ui->pathText->setText(m_path);
    const bool haveMethod = QuorApp() && QuorApp()->GetAutoCadPipeListType(&method);
    SetRadioIndex({1239, 1240}, haveMethod && method == 2 ? 1 : 0);
    connect(m_ui->ctl1022, &QPushButton::clicked, this, &CACDialog::ChoosePath);
    connect(m_ui->ctl1, &QPushButton::clicked, this, &CACDialog::accept);
    connect(m_ui->ctl2, &QPushButton::clicked, this, &CACDialog::reject);
}

CACDialog::~CACDialog() = default;

void CACDialog::ChoosePath()
{
    SFileNameRequest request;
    request.openDialog = true;
    request.flags = kOfnOverwritePrompt;
    request.defaultExtension = QStringLiteral("exe");
    request.fileName = m_path;
    request.filters = {QStringLiteral("AutoCad (acadlt.exe; aclt.exe)|acadlt.exe;aclt.exe"),
                       QStringLiteral("All Files (*.*)|*")};
    // Cancelling, or confirming without a name, keeps the earlier path in both the field and the
    // settings.
    if (QuorRunDialog(kFileNameDialogId, &request) != kIdOk || request.fileName.isEmpty())
        return;
    m_path = request.fileName;
    m_ui->pathText->setText(m_path);
    // The choice is kept at once, whatever the dialog ends with.
    if (QuorApp())
        QuorApp()->SetAutoCadPath(m_path);
}

// Each failed check returns before the base class is called, so the dialog stays open and version
// and method keep their initial -1.
void CACDialog::accept()
{
    if (m_path.isEmpty()) {
        QuorMessageBoxId(CAcPrint::kSelectPathStringId, kMbOk | kMbIconError);
        return;
    }
    if (!CAcScrOutput::IsProgram(m_path)) {
        QuorMessageBox(LoadQuorString(CAcPrint::kProgramMissingStringId).arg(QDir::toNativeSeparators(m_path)),
                       kMbOk | kMbIconError);
        return;
    }
    m_version = RadioIndex({1046, 1047}) == 0 ? 1 : 512;
    // The layout value is the button's index plus one: the second button gives 2, anything else 1.
    m_pipeListMethod = RadioIndex({1239, 1240}) == 1 ? 2 : 1;
    CQuorDialog::accept();
}

int CACDialog::Run(void* data, QWidget* parent)
{
    auto* d = static_cast<SAcOptionData*>(data);
    CACDialog dialog(parent);
    const int answer = dialog.DoModal();
    // On any other answer the caller's structure stays untouched, though a path picked in
    // ChoosePath has already been stored.
    if (answer == kIdOk && d) {
        d->path = dialog.m_path;
        d->version = dialog.m_version;
        d->pipeListMethod = dialog.m_pipeListMethod;
    }
    return answer;
}
