/*
 * Lets the user edit the numbers of one SExampleData in display units and stores them back in
 * metric. The constructor fills the edits from the data and hides the rows its flags rule out;
 * accept() converts the texts back. The data is held by reference, so it must outlive the dialog,
 * and it changes only when accept() gets past the water check.
 */
#include "ExampleDialog.h"

#include <QPushButton>
#include "app/ui/EditFilter.h"
#include "framework/DecimalCut.h"
#include "framework/SafeFormat.h"
#include "framework/UiHooks.h"
#include "ui_ExampleDialog.h"

namespace {
enum : UINT { kWaterRangeText = 417 };
}

CExampleDialog::CExampleDialog(SExampleData& data, const CDisplayUnits& units, QWidget* parent)
    : CQuorDialog(parent), m_ui(std::make_unique<Ui::ExampleDialog>()), m_data(data), m_units(units)
{
    SetupForm(*m_ui);
    CEditFilter::InstallDecimal(m_ui->ctl1006, 3, 1);
    CEditFilter::InstallDecimal(m_ui->ctl1467, 3, 1, true);
    CEditFilter::InstallInteger(m_ui->ctl1021, 2);
    CEditFilter::InstallDecimal(m_ui->ctl1052, 3, 2);
    connect(m_ui->ctl1, &QPushButton::clicked, this, &CExampleDialog::accept);
    connect(m_ui->ctl2, &QPushButton::clicked, this, &CExampleDialog::reject);

    m_ui->ctl1006->setText(m_units.FormatLength(m_data.lengthM));
    m_ui->ctl1011->setText(m_units.LengthUnit());
    m_ui->ctl1467->setText(m_units.FormatTemperature(m_data.temperatureC));
    m_ui->ctl1021->setText(QString::number(m_data.bends));
    m_ui->ctl1052->setText(m_units.FormatWaterFlow(m_data.waterM3h));
    m_ui->ctl1053->setText(m_units.WaterFlowUnit());

    SetRowVisible(m_ui->ctl1052, m_data.water);
    SetRowVisible(m_ui->ctl1536, m_data.existing);
    SetRowVisible(m_ui->ctl1537, m_data.existing);
    m_ui->ctl1100->setVisible(m_data.existing);
    ShrinkToFit();
}

// Defined here because the header only forward-declares Ui::ExampleDialog, and unique_ptr needs
// the complete type to delete it.
CExampleDialog::~CExampleDialog() = default;

void CExampleDialog::accept()
{
    // The one check that can refuse comes before the first write, so a refused entry leaves all
    // the data as it was.
    if (m_data.water) {
        const double shown = m_ui->ctl1052->text().toDouble();
        const double m3h = m_units.WaterFlowFromShown(shown);
        if (m3h < m_data.waterMinM3h || m3h > m_data.waterMaxM3h) {
            // The limits raised and lowered to what the edit can hold, so
            // a limit typed back as shown is inside the range.
            const double lo = CeilToDecimals(m_units.WaterFlowToShown(m_data.waterMinM3h), 2);
            // A shown maximum of 1.239 is reported as 1.23; rounded to 1.24 it would name a value
            // the check above refuses.
            const double hi = FloorToDecimals(m_units.WaterFlowToShown(m_data.waterMaxM3h), 2);
            QuorMessageBox(FormatQuorString(kWaterRangeText, {QString::asprintf("%.2f", lo), QString::asprintf("%.2f", hi)}));
            m_ui->ctl1052->setFocus();
            return;
        }
        m_data.waterM3h = m3h;
    }
    m_data.lengthM = m_units.LengthFromShown(m_ui->ctl1006->text().toDouble());
    m_data.temperatureC = m_units.TemperatureFromShown(m_ui->ctl1467->text().toDouble());
    m_data.bends = m_ui->ctl1021->text().toInt();
    CQuorDialog::accept();
}
