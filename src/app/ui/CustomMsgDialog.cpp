/*
 * Runs one form either as a plain message or as a choice of series, picked by m_mode. The caller
 * sets m_mode and m_capacityIndex before DoModal, since the show event fills the controls from
 * them. In series mode both buttons read the radio buttons back and store m_seriesResult before
 * accepting, so the results count only after kIdOk.
 */
#include "app/ui/CustomMsgDialog.h"
#include "ui_CustomMsgDialog.h"

#include <QPushButton>
#include <QShowEvent>
#include <QRadioButton>

#include "app/ui/ModalSeam.h"
#include "services/QuorPipingApp.h"
#include "services/SharedTables.h"
#include "framework/QuorPaths.h"
#include "framework/StringTable.h"
#include "framework/UiHooks.h"

namespace {
constexpr UINT kAppTitle = 57344;
constexpr UINT kDependsOnModels = 562;
constexpr UINT kSelectSeries = 745;
constexpr UINT kCannotSelect150 = 790;
constexpr int kCapacityRadios[3] = {1215, 1216, 1217};
constexpr int kAreaChina = 4;
} // namespace

CCustomMsgDialog::CCustomMsgDialog(QWidget* parent)
    : CQuorDialog(parent), m_ui(std::make_unique<Ui::CustomMsgDialog>())
{
    SetupForm(*m_ui);
    connect(m_ui->ctl1, &QPushButton::clicked, this, &CCustomMsgDialog::OnOK);
    connect(m_ui->ctl1022, &QPushButton::clicked, this, &CCustomMsgDialog::OnSeeDetail);
}

CCustomMsgDialog::~CCustomMsgDialog() = default;

int CCustomMsgDialog::DoModal()
{
    return QuorRunModal(this) == QDialog::Accepted ? kIdOk : kIdCancel;
}

void CCustomMsgDialog::showEvent(QShowEvent* event)
{
    // A spontaneous show comes from the window system, as after a restore; filling the form again
    // then would put back the first capacity choice over the user's.
    if (!event->spontaneous())
        OnInitDialog();
    CQuorDialog::showEvent(event);
}

void CCustomMsgDialog::OnInitDialog()
{
    setWindowTitle(LoadQuorString(kAppTitle));
    const bool series = m_mode == kModeSeries;
    if (series) {
        m_ui->ctl1351->setText(LoadQuorString(kSelectSeries));
        m_ui->ctl1->setText(LoadQuorString(DialogTextId(kDialogId, kTextHeatPump)));
        m_ui->ctl1022->setText(LoadQuorString(DialogTextId(kDialogId, kTextHeatRecovery)));
        // An index outside 0 to 2, such as the -1 ReadControls can leave, keeps the form's own
        // radio state.
        if (m_capacityIndex >= 0 && m_capacityIndex < 3)
            ControlAs<QRadioButton>(kCapacityRadios[m_capacityIndex])->setChecked(true);
    } else {
        m_ui->ctl1351->setText(LoadQuorString(kDependsOnModels));
    }
    SetRowVisible(m_ui->ctl1539, series);
    ShrinkToFit();
}

void CCustomMsgDialog::ReadControls()
{
    // Stays -1 when no radio button is checked.
    m_capacityIndex = -1;
    for (int i = 0; i < 3; ++i) {
        if (ControlAs<QRadioButton>(kCapacityRadios[i])->isChecked())
            m_capacityIndex = i;
    }
}

void CCustomMsgDialog::OnOK()
{
    if (m_mode == kModeSeries) {
        ReadControls();
        // Index 2 (150 %) is refused for heat pump only: the dialog stays open and m_seriesResult
        // keeps its value, while OnSeeDetail accepts the same index.
        if (m_capacityIndex == 2) {
            QuorMessageBoxId(kCannotSelect150, kMbOk);
            return;
        }
        m_seriesResult = kSeriesHeatPump;
    }
    accept();
}

void CCustomMsgDialog::OnSeeDetail()
{
    if (m_mode == kModeSeries) {
        ReadControls();
        m_seriesResult = kSeriesHeatRecovery;
        accept();
        return;
    }
    // The dialog stays whatever came of it.
    QuorOpenOrTellWhere(QuorPaths::ProgramDir() + QLatin1Char('/') + HelpDocumentOfArea(GetAreaIndex()));
}

QString CCustomMsgDialog::HelpDocumentOfArea(int areaIndex)
{
    switch (areaIndex) {
    case kAreaUsaUl: return QStringLiteral("hi1.pdf");
    case kAreaUsaUlAndNonUl:
    case kAreaCanada:
    case kAreaBrazil: return QStringLiteral("hi3.pdf");
    case kAreaChina: return QStringLiteral("hi4.pdf");
    // Also takes -1, the index for no area.
    default: return QStringLiteral("hi2.pdf");
    }
}
