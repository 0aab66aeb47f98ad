/*
 * Edits a private copy of a controller: its connection, the system it is wired to, its contacts
 * and the device name of each channel. Type and model decide how many contacts are offered, the
 * contact choice decides how many channel rows show, and the connection radios show or hide the
 * system list. OnOpen fills the widgets, accept writes them back to m_item and ends in BaseOK, and
 * GetResult copies the item out. The caller sets control system and flags before opening, as
 * OnOpen reads both.
 */
#include "control/ui/DCMCPropertyDlg.h"

#include <algorithm>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "catalogue/GeneralSpecCatalogue.h"
#include "framework/StringTable.h"
#include "framework/UiHooks.h"
#include "document/Project.h"
#include "systems/System.h"
#include "ui_DCMCPropertyDlg.h"

CDCMCPropertyDlg::CDCMCPropertyDlg(QWidget* parent, const CDCMC& controller)
    : CODADlgBase(parent), m_ui(std::make_unique<Ui::DCMCPropertyDlg>()), m_item(controller)
{
    SetupForm(*m_ui);
    BindBase();
    // The position in this array is the channel index used with GetMonitoredDevice and
    // SetMonitoredDevice.
    m_channels = {m_ui->ctl1071, m_ui->ctl1072, m_ui->ctl1073, m_ui->ctl1074, m_ui->ctl1075, m_ui->ctl1076};
    connect(m_ui->ctl1040, &QRadioButton::clicked, this, [this] { ShowOutdoor(true); });
    connect(m_ui->ctl1041, &QRadioButton::clicked, this, [this] { ShowOutdoor(false); });
    connect(m_ui->ctl1061, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!IsFilling())
            ShowChannels(std::max(index, 0));
    });
}

CDCMCPropertyDlg::~CDCMCPropertyDlg() = default;

int CDCMCPropertyDlg::ContactCountOfModel(const QString& model)
{
    const CDCMCSpec* spec = GetGeneralSpecCatalogue()->FindPiAiDidoSpec(model);
    const int kind = spec ? spec->GetItemKind() : -1;
    return kind == 74 ? 4 : kind == 75 ? 6 : 2;
}

// Kind 75 is content with any flag, the others need kFlagCentral. With flags of 2, a kind 75 model
// can choose its contacts while a kind 74 model cannot.
bool CDCMCPropertyDlg::AreContactsEnabled(const QString& model) const
{
    const CDCMCSpec* spec = GetGeneralSpecCatalogue()->FindPiAiDidoSpec(model);
    if (spec && spec->GetItemKind() == 75)
        return m_controllerFlags != 0;
    return (m_controllerFlags & kFlagCentral) != 0;
}

// The index is the zero-based contact choice: 2 stands for three contacts and shows rows 0, 1 and
// 2. Row 0 shows even for a negative index.
void CDCMCPropertyDlg::ShowChannels(int index)
{
    for (int i = 0; i < 6; ++i)
        SetRowVisible(m_channels[size_t(i)], i == 0 || i <= index);
    ShrinkToFit();
}

void CDCMCPropertyDlg::ShowOutdoor(bool shown)
{
    SetRowVisible(m_ui->ctl1060, shown);
    ShrinkToFit();
}

void CDCMCPropertyDlg::UpdateContactChoice()
{
    QComboBox* contacts = m_ui->ctl1061;
    // Clearing and refilling would call ShowChannels for passing states, so signals are blocked
    // and the rows are set once at the end.
    const QSignalBlocker block(contacts);
    const int remembered = contacts->currentIndex();
    const QString model = GetSelectedModel();
    const int n = ContactCountOfModel(model);
    contacts->clear();
    for (int i = 1; i <= n; ++i)
        contacts->addItem(QString::number(i));
    // The choice survives a model change as far as the new model allows: from the sixth entry
    // (index 5) to a model with 4 contacts, min(5, 3) selects "4".
    contacts->setCurrentIndex(remembered < 0 ? 0 : std::min(remembered, n - 1));
    if (AreContactsEnabled(model)) {
        contacts->setEnabled(true);
        ShowChannels(contacts->currentIndex());
    } else {
        // Without a choice the controller has one contact, and accept stores 1 from this index 0.
        contacts->setCurrentIndex(0);
        contacts->setEnabled(false);
        ShowChannels(0);
    }
}

bool CDCMCPropertyDlg::OnOpen()
{
    // Must come first: the stored contact count is looked up further down among the entries made
    // here.
    UpdateContactChoice();
    AddressEdit()->setText(AddressText(m_item.GetAddress(0)));

    QComboBox* outdoor = m_ui->ctl1060;
    m_systemIndexes.clear();
    int selected = -1;
    if (m_controlSystem) {
        for (int i = 0, n = m_controlSystem->GetSystemCount(); i < n; ++i) {
            const CSystem* system = m_controlSystem->GetSystem(i);
            if (!system || system->IsGuHuTuOrDlv()
                || system->GetTypeName().compare(QLatin1String("LH"), Qt::CaseInsensitive) == 0)
                continue;
            outdoor->addItem(system->GetName());
            // Skipped systems make list positions and system indexes differ. If system 1 of 0 to 2
            // is skipped, the entries 0 and 1 map to 0 and 2, and accept translates back through
            // this vector.
            m_systemIndexes.push_back(i);
            if (selected < 0 && i == m_item.m_nSystemIndex)
                selected = outdoor->count() - 1;
        }
    }
    // A stored system that is not listed gives way to the first entry; an empty list keeps -1.
    outdoor->setCurrentIndex(selected < 0 && outdoor->count() ? 0 : selected);

    QComboBox* contacts = m_ui->ctl1061;
    if (AreContactsEnabled(GetSelectedModel())) {
        const int entry = contacts->findText(QString::number(m_item.m_nContacts));
        const QSignalBlocker block(contacts);
        contacts->setCurrentIndex(entry < 0 ? 0 : entry);
    }
    const bool noOutdoor = outdoor->count() == 0;
    // With no system to wire to, the second connection is chosen and both radios are locked below.
    SetRadioIndex({1040, 1041}, noOutdoor ? 1 : (m_item.m_nConnection == 1 ? 1 : 0));
    const bool tb7 = RadioIndex({1040, 1041}) == 1;
    SetRowVisible(outdoor, !tb7);
    if (noOutdoor) {
        m_ui->ctl1040->setEnabled(false);
        m_ui->ctl1041->setEnabled(false);
    }
    for (int i = 0; i < 6; ++i) {
        m_channels[size_t(i)]->setMaxLength(20);
        m_channels[size_t(i)]->setText(m_item.GetMonitoredDevice(i));
    }
    // The contact choice above was set with signals blocked, so the rows are brought in line here.
    ShowChannels(std::max(contacts->currentIndex(), 0));
    return true;
}

void CDCMCPropertyDlg::OnTypeChanged()
{
    UpdateContactChoice();
}

int CDCMCPropertyDlg::GetResult(CDCMC& target) const
{
    target.CopyFrom(m_item);
    return 1;
}

void CDCMCPropertyDlg::accept()
{
    if (IsAddressShown()) {
        int address = -1;
        if (!CheckAddress(1, 50, false, &address))
            return;
        m_item.SetAddress(0, address);
    }
    const int connection = RadioIndex({1040, 1041}) == 1 ? 1 : 0;
    const int outdoor = m_ui->ctl1060->currentIndex();
    // Only the connection to a system updates index and pointer; with the other one, both keep
    // their former values.
    if (connection == 0 && outdoor >= 0 && outdoor < int(m_systemIndexes.size())) {
        // Refused here rather than at the save, which could not write it.
        if (m_systemIndexes[size_t(outdoor)] > CDCMC::kMaxSystemIndex) {
            // System indexes count from 0, so the limit shown to the user is one higher.
            QuorMessageBox(LoadQuorString(kSystemBeyondLimitText).replace(QLatin1String("%d"), QString::number(CDCMC::kMaxSystemIndex + 1)),
                kMbOk | kMbIconError);
            m_ui->ctl1060->setFocus();
            return;
        }
        m_item.m_nSystemIndex = m_systemIndexes[size_t(outdoor)];
        m_item.m_pSystem = m_controlSystem ? m_controlSystem->GetSystem(m_item.m_nSystemIndex) : nullptr;
    }
    // Choice "3" gives s = 2: three contacts are stored and channels 0 to 2 are written. Channels
    // beyond the choice keep the text they had in m_item.
    const int s = std::max(m_ui->ctl1061->currentIndex(), 0);
    m_item.m_nContacts = s + 1;
    m_item.m_nConnection = connection;
    for (int i = 0; i <= s && i < 6; ++i)
        m_item.SetMonitoredDevice(i, m_channels[size_t(i)]->text());
    BaseOK();
}
