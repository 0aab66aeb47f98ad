// The device services that take a system: defined here, where the system is
// declared, so that the model's services stay below the systems.
#include "model/ModelServices.h"
#include "model/SystemProject.h"
#include "systems/System.h"

namespace model_services {

int ProjectRefrigerantCode(CSystem* system)
{
    const CSystemProject* project = system ? CSystemProject::Of(system->GetProject()) : nullptr;
    return project ? project->ProjectRefrigerant() : 3;
}

bool ProjectInch(CSystem* system)
{
    const CSystemProject* project = system ? CSystemProject::Of(system->GetProject()) : nullptr;
    return project && project->ProjectUnitInch() == 1;
}

bool ProjectFeet(CSystem* system)
{
    const CSystemProject* project = system ? CSystemProject::Of(system->GetProject()) : nullptr;
    return project && project->ProjectUnitFeet() == 1;
}

QString SelectOutdoorModel(CSystem* system, int sum)
{
    QString model;
    if (system)
        system->SelectOutdoorModel(model, sum, 0);
    return model;
}

void Recalculate(CSystem* system, CDevice* start)
{
    if (system)
        system->Recalculate(start, 1);
}

} // namespace model_services
