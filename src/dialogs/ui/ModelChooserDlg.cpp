/*
 * Carries the steps common to dialogs that choose one model from one list. Set or SetAttribute
 * prepares the series, type and model, DoModal calls the derived OnInitDialog, which can fill its
 * list through FillChooser, and TakeChoice checks the choice on OK. The derived class supplies the
 * entries.
 */
#include "dialogs/ui/ModelChooserDlg.h"

#include <QComboBox>

#include "catalogue/CatalogueLookup.h"
#include "catalogue/DeviceSpec.h"
#include "framework/StringTable.h"
#include "framework/UiHooks.h"
#include "model/DeviceAttribute.h"

namespace {
enum : UINT { kNotAvailable = 239 };

// The offset of the mode's title from the "new" title; -1 none.
int TitleOffset(int mode)
{
    // With a "new" title of 346, modes 2 and 5 both give text 348.
    switch (mode) {
    case 0: return 0;
    case 1: case 4: return 1;
    case 2: case 5: return 2;
    case 3: case 6: return 3;
    default: return -1;
    }
}
} // namespace

void CModelChooserDlg::Set(const QString& series, const QString& type, const QString& model, int mode)
{
    m_strSeries = series;
    m_strType = type;
    m_strModel = model;
    m_nMode = mode;
}

void CModelChooserDlg::SetAttribute(CDeviceAttribute* attribute)
{
    m_pAttribute = attribute;
    if (!attribute)
        return;
    m_strModel = attribute->GetModelName();
    // The virtual SetNewUnit decides series, type and mode here, so a mode the caller wants must
    // be set after this call.
    if (m_strModel.isEmpty()) {
        SetNewUnit(QStringLiteral("K"), attribute->GetItemKind());
        return;
    }
    // A model the catalogue lacks keeps the series and selects the first entry.
    if (const CDeviceSpec* spec = FindDeviceSpec(m_strModel)) {
        m_strType = spec->GetTypeName();
        m_strSeries = spec->GetSeries();
    }
}

int CModelChooserDlg::DoModal()
{
    OnInitDialog();
    return CQuorDialog::DoModal();
}

void CModelChooserDlg::FillChooser(QComboBox* list, bool enabled, const QStringList& offered, const QString& wanted,
                                   UINT newTitle)
{
    if (m_initialised)
        return;
    m_initialised = true;
    list->setEnabled(enabled);
    list->addItems(offered);
    const int found = list->findText(wanted, Qt::MatchStartsWith);
    // With entries but no match, -1 becomes 0; with an empty list it stays -1, and nothing is
    // selected.
    m_nSelection = found < 0 && list->count() ? 0 : found;
    list->setCurrentIndex(m_nSelection);
    const int offset = TitleOffset(m_nMode);
    setWindowTitle(offset >= 0 ? LoadQuorString(newTitle + UINT(offset)) : QString());
    ShrinkToFit();
}

bool CModelChooserDlg::TakeChoice(const QComboBox* list, const QString& model)
{
    if (model.isEmpty()) {
        QuorMessageBoxId(kNotAvailable, kMbOk | kMbIconError);
        return false;
    }
    // Taken only after the check, so a refusal leaves the earlier model and selection in place.
    m_nSelection = list->currentIndex();
    m_strModel = model;
    return true;
}
