/*
 * Edits one pipe's length and bends, and in replace mode the existing liquid and gas sizes too.
 * SetAttribute copies the chosen fields of the device's attribute into the members, OnInitDialog
 * puts them in the controls once, and accept reads the controls back into both. FieldsOf settles
 * which pair of fields that is, from m_nPipePosition, so the position and replace mode must be set
 * before SetAttribute and stay unchanged until OK.
 */
#include "dialogs/ui/PipeDlg.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "dialogs/ui/ComponentDialogSupport.h"
#include "model/IndoorAttribute.h"
#include "model/OutdoorAttribute.h"
#include "systems/System.h"
#include "ui_PipeDlg.h"

namespace {
using Support = CComponentDialogSupport;

// The length and bends the pipe position edits in the attribute.
struct PipeFields {
    double* length;
    std::int32_t* bends;
};

// Returns pointers into the attribute, so reading and writing go to the same two fields. A
// position whose device type does not match, such as 0 on an indoor unit, falls through to the
// device's own pipe. The attribute must not be null.
PipeFields FieldsOf(CDeviceAttribute* a, int position)
{
    if (position == 0)
        if (auto* o = dynamic_cast<COutDoorAttribute*>(a))
            return {&o->m_dCircuitLength, &o->m_nCircuitBends};
    if (position == 1)
        if (auto* i = dynamic_cast<CIndoorAttribute*>(a))
            return {&i->m_dJointPipeLength, &i->m_nJointPipeBends};
    return {&a->m_dPipeLength, &a->m_nBends};
}
} // namespace

CPipeDlg::CPipeDlg(QWidget* parent) : CQuorDialog(parent), m_ui(std::make_unique<Ui::PipeDlg>())
{
    SetupForm(*m_ui);
    Support::FilterLengthAndBends(m_ui->ctl1045, m_ui->ctl1044);
    connect(m_ui->ctl1, &QPushButton::clicked, this, &CPipeDlg::accept);
    connect(m_ui->ctl2, &QPushButton::clicked, this, &CPipeDlg::reject);
}

CPipeDlg::~CPipeDlg() = default;

void CPipeDlg::SetAttribute(CDeviceAttribute* attribute)
{
    m_pAttribute = attribute;
    if (!attribute)
        return;
    const PipeFields f = FieldsOf(attribute, m_nPipePosition);
    m_dLength = *f.length;
    m_nBends = *f.bends;
    // A size without its given flag is not copied, so the member keeps its earlier value, 0.0 in a
    // new dialog.
    if (HandlesSizes()) {
        if (attribute->m_bLiquidSizeGiven)
            m_dLiquidSize = attribute->m_dLiquidSize;
        if (attribute->m_bGasSizeGiven)
            m_dGasSize = attribute->m_dGasSize;
    }
    Support::ShowBends(m_ui->ctl1044, m_nBends);
}

void CPipeDlg::OnInitDialog()
{
    // A caller may run OnInitDialog before DoModal, which calls it again; the second pass must not
    // refill the controls.
    if (m_initialised)
        return;
    m_initialised = true;
    Support::ShowLength(m_ui->ctl1045, m_ui->ctl1009, m_dLength);
    Support::ShowBends(m_ui->ctl1044, m_nBends);
    const bool rows = m_nReplaceMode != -1;
    if (rows) {
        const QString series = m_pSystem ? m_pSystem->GetTypeName() : QString();
        Support::FillPipeSizes(m_ui->ctl1537, m_pSystem, series, m_nReplaceMode, 0, m_dLiquidSize,
                               Qt::CaseInsensitive);
        Support::FillPipeSizes(m_ui->ctl1538, m_pSystem, series, m_nReplaceMode, 1, m_dGasSize, Qt::CaseInsensitive);
        if (m_pAttribute)
            m_ui->ctl1083->setPlainText(Support::ReuseResult(m_pAttribute->m_nLiquidMark, m_pAttribute->m_nGasMark));
    }
    SetRowVisible(m_ui->ctl1537, rows);
    SetRowVisible(m_ui->ctl1083, rows);
    ShrinkToFit();
}

int CPipeDlg::DoModal()
{
    OnInitDialog();
    return CQuorDialog::DoModal();
}

void CPipeDlg::accept()
{
    m_nBends = m_ui->ctl1044->text().toInt();
    m_dLength = Support::ReadLength(m_ui->ctl1045);
    if (m_pAttribute) {
        const PipeFields f = FieldsOf(m_pAttribute, m_nPipePosition);
        *f.length = m_dLength;
        *f.bends = m_nBends;
        if (HandlesSizes()) {
            m_dLiquidSize = Support::ReadPipeSize(m_ui->ctl1537, m_pSystem);
            m_dGasSize = Support::ReadPipeSize(m_ui->ctl1538, m_pSystem);
            // "Auto" clears the set flag and leaves the stored size.
            m_pAttribute->m_bLiquidSizeGiven = m_ui->ctl1537->currentIndex() > 0 ? 1 : 0;
            // Index 0 and an empty selection (-1) both count as not given.
            if (m_pAttribute->m_bLiquidSizeGiven)
                m_pAttribute->m_dLiquidSize = m_dLiquidSize;
            m_pAttribute->m_bGasSizeGiven = m_ui->ctl1538->currentIndex() > 0 ? 1 : 0;
            if (m_pAttribute->m_bGasSizeGiven)
                m_pAttribute->m_dGasSize = m_dGasSize;
        }
    }
    CQuorDialog::accept();
}
