#include "Source/Ingredient/Simulate/Controller.h"

namespace Quilvane {

Controller::Controller() = default;

bool Controller::Simulate(float, const DeforQuilvaneProperty*)
{
    return false;
}

void Controller::SetActive(bool value)
{
    active = value;
}

bool Controller::PrepareStep()
{
    return false;
}
void Controller::FinishStep() {}

bool Controller::IsAnimated() const
{
    return false;
}

const WindProperty* Controller::GetWindProperty() const
{
    return nullptr;
}

bool Controller::HasSimulationMesh() const
{
    return false;
}

void Controller::PrepareCollision(bool) {}
void Controller::RunColliderHook(ColliderHook, float) {}

} // namespace Quilvane
