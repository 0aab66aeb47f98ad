/*
 * One form edits an item of any kind in the LAN tree. On the first show, OnOpen hides the rows
 * that the kind does not use and copies the public members into the widgets, so the caller must
 * fill the members before running the dialog. OK copies the widgets back into the members, checks
 * the name of a system or expansion controller, and closes the dialog only when that name passes.
 */
#include "controlviews/ui/HubBaseDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "app/ui/IPAddressCtrl.h"
#include "document/HubItem.h"
#include "document/ProjectDoc.h"
#include "framework/StringTable.h"
#include "framework/UiHooks.h"
#include "ui_HubBaseDialog.h"

namespace {
enum : UINT { kPcTitle = 573, kHubTitle = 574, kControllerTitle = 575, kJaceTitle = 855 };
}

CHubBaseDialog::CHubBaseDialog(QWidget* parent, CQuorProjectDoc* doc)
    : CQuorDialog(parent), m_ui(std::make_unique<Ui::HubBaseDialog>()), m_doc(doc)
{
    SetupForm(*m_ui);
    connect(m_ui->ctl1, &QPushButton::clicked, this, &CHubBaseDialog::accept);
    connect(m_ui->ctl2, &QPushButton::clicked, this, &CHubBaseDialog::reject);
}

CHubBaseDialog::~CHubBaseDialog() = default;

void CHubBaseDialog::showEvent(QShowEvent* event)
{
    // A dialog can be shown again after it was hidden. The flag keeps a later show from
    // overwriting what the user has typed and from adding the port counts to the combo box a
    // second time.
    if (!m_opened) {
        m_opened = true;
        OnOpen();
    }
    CQuorDialog::showEvent(event);
}

void CHubBaseDialog::OnOpen()
{
    m_ui->ctl1365->SetFieldRange(3, 1, 254);
    m_ui->ctl1363->setMaxLength(20);
    m_ui->ctl1364->setMaxLength(20);
    const auto hideOptions = [this] {
        m_ui->ctl1380->hide();
        m_ui->ctl1381->hide();
    };
    switch (m_nKind) {
    case kHubSystemController:
    case kHubEcController:
    case kHubJace:
        SetRowVisible(m_ui->ctl1377, false);
        hideOptions();
        setWindowTitle(LoadQuorString(m_nKind == kHubJace ? kJaceTitle : kControllerTitle));
        break;
    case kHubPc:
        // The rows close up: name and address follow the symbol.
        SetRowVisible(m_ui->ctl1379, false);
        SetRowVisible(m_ui->ctl1377, false);
        setWindowTitle(LoadQuorString(kPcTitle));
        break;
    case kHubHub5:
    case kHubHub8:
    case kHubHub16:
    case kHubHub24:
        SetRowVisible(m_ui->ctl1379, false);
        SetRowVisible(m_ui->ctl1365, false);
        hideOptions();
        m_ui->ctl1377->addItems({QStringLiteral("5"), QStringLiteral("8"), QStringLiteral("16"), QStringLiteral("24")});
        // The index is the distance from kHubHub5, so the four hub kinds must stay consecutive and
        // in the order of the texts added above: kHubHub16 gives 2, which selects 16. The accept
        // method turns the index back into a kind the same way.
        m_ui->ctl1377->setCurrentIndex(m_nKind - kHubHub5);
        setWindowTitle(LoadQuorString(kHubTitle));
        break;
    default: break;
    }
    SetRowVisible(m_ui->ctl1505, m_toBmsShown);
    // Hidden rows are filled as well, because accept reads the widgets back without asking whether
    // their row is shown.
    m_ui->ctl1363->setText(m_strSymbol);
    m_ui->ctl1364->setText(m_strName);
    m_ui->ctl1365->SetAddress(m_nIpAddress);
    m_ui->ctl1379->setText(m_strModel);
    m_ui->ctl1380->setChecked(m_nUseUps != 0);
    m_ui->ctl1381->setChecked(m_nUsePrinter != 0);
    m_ui->ctl1505->setChecked(m_nToBms != 0);
    ShrinkToFit();
}

void CHubBaseDialog::accept()
{
    // The members are overwritten before the name is checked. After a refused OK they already hold
    // the new input while the dialog stays open, so they count only once the dialog has ended with
    // OK.
    m_strSymbol = m_ui->ctl1363->text();
    m_strName = m_ui->ctl1364->text();
    m_nIpAddress = m_ui->ctl1365->GetAddress();
    m_nUseUps = m_ui->ctl1380->isChecked() ? 1 : 0;
    m_nUsePrinter = m_ui->ctl1381->isChecked() ? 1 : 0;
    m_nToBms = m_ui->ctl1505->isChecked() ? 1 : 0;
    if (m_nKind == kHubSystemController || m_nKind == kHubEcController) {
        // Kind 1 checks the control systems' names, kind 2 the entries'.
        const int nameKind = m_nKind == kHubSystemController ? 1 : 0;
        if (m_doc && !m_doc->IsNameUnique(m_strName, nameKind, m_pControlSystem, m_pEcController, nullptr)) {
            QuorMessageBoxId(m_nKind == kHubSystemController ? kNameExistsControlSystem : kNameExists,
                             kMbOk | kMbIconInformation);
            FocusControl(1364);
            return;
        }
        if (m_strName.isEmpty()) {
            QuorMessageBoxId(kNameEmpty, kMbOk | kMbIconInformation);
            FocusControl(1364);
            return;
        }
    }
    // The combo box is filled for hubs only, hence the test of the range. An index of -1 keeps the
    // old kind; index 3 gives kHubHub5 + 3, the kind with 24 ports.
    if (m_nKind >= kHubHub5 && m_nKind <= kHubHub24 && m_ui->ctl1377->currentIndex() >= 0)
        m_nKind = kHubHub5 + m_ui->ctl1377->currentIndex();
    CQuorDialog::accept();
}
