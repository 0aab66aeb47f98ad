/*
 * Moves branch controller data between an attribute and the dialog members that the main and sub
 * controller dialogs share. SetAttribute or SetNewUnit loads the members first, the derived dialog
 * fills its controls from them, and its accept calls StoreAccepted after its own checks. Without
 * an attribute the accepted values stay in the members for the caller to read.
 */
#include "dialogs/ui/DVControllerDlgBase.h"

#include <QLineEdit>

#include "catalogue/CatalogueLookup.h"
#include "catalogue/DeviceSpec.h"
#include "dialogs/ui/ComponentDialogSupport.h"
#include "dialogs/ComponentOfferRules.h"
#include "framework/UiHooks.h"
#include "model/DVControllerAttribute.h"
#include "catalogue/ItemKind.h"
#include "systems/System.h"

void CDVControllerDlgBase::SetAttribute(CDVControllerAttribute* attribute)
{
    m_pAttribute = attribute;
    if (!attribute)
        return;
    m_dPipeLength = attribute->m_dPipeLength;
    m_nBends = attribute->m_nBends;
    m_strModel = attribute->GetModelName();
    if (!m_strModel.isEmpty()) {
        // An existing unit is looked up under "Q3" whatever its system.
        const CDeviceSpec* spec = FindDeviceSpec(m_strModel);
        m_strUnitType = spec ? spec->GetTypeName() : QString();
        m_strSeries = QStringLiteral("Q3");
    } else {
        // SetNewUnit resets the mode to 0, so the caller's mode is put back: an attribute without
        // a model opened with mode 2 stays in mode 2.
        const int mode = m_nMode;
        SetNewUnit(QStringLiteral("Q3"), attribute->GetItemKind());
        m_nMode = mode;
    }
    m_nAddress = attribute->GetAddress(0);
    attribute->GetRefText(m_strRefText);
}

void CDVControllerDlgBase::SetNewUnit(const QString& series, int itemKind)
{
    m_strSeries = series;
    m_strUnitType.clear();
    LoadItemKindTypeName(itemKind, &m_strUnitType);
    m_strModel.clear();
    m_nMode = 0;
}

// Without a system the flag is -1, which the offer rules receive as it is.
int CDVControllerDlgBase::SystemUl() const { return m_pSystem ? m_pSystem->GetUlFlag() : -1; }

void CDVControllerDlgBase::StoreAccepted(int address, const QString& model, QLineEdit* length, QLineEdit* bends,
                                         QLineEdit* ref)
{
    m_nAddress = address;
    m_strModel = model;
    // The chosen model is passed explicitly because the attribute still holds its former name
    // until SetModelName runs below.
    if (m_pAttribute)
        m_pAttribute->AssignAddresses(address, m_strModel, -1);
    m_nBends = bends->text().toInt();
    m_dPipeLength = CComponentDialogSupport::ReadLength(length);
    m_strRefText = ref->text();
    if (m_pAttribute) {
        m_pAttribute->m_dPipeLength = m_dPipeLength;
        m_pAttribute->m_nBends = m_nBends;
        m_pAttribute->SetModelName(m_strModel);
        m_pAttribute->SetRefText(m_strRefText);
    }
}

bool CDVControllerDlgBase::IsTypeUnavailableOf(int specKind)
{
    if (!CComponentOfferRules::IsControllerTypeUnavailable(specKind, m_strSeries, m_strUnitType, m_strModel, SystemUl()))
        return false;
    const UINT kNotAvailable = 239;
    QuorMessageBoxId(kNotAvailable, kMbOk | kMbIconError);
    return true;
}
