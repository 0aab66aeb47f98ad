/*
 * Supplies the base answers: insertion is allowed, and CanConnectForward returns whatever the
 * derived CanConnect decides.
 */
#include "systems/Rules.h"

CRules::~CRules() = default;

int CRules::CanInsertItem(int, CDevice*, QString&, int)
{
    return 1;
}

int CRules::CanConnectForward(CDevice* place, CDeviceSpec* record, QString& message, CDevice* unit, int flags)
{
    return CanConnect(place, record, message, unit, flags);
}
