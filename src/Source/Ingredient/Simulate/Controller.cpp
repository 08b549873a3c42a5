/*
 * Gives the controller base its neutral behaviour: a hook that a kind does not override does
 * nothing or reports that there is nothing. Apart from the active flag, the working part is the
 * fabric change, which reaches the solver and the pattern list through virtual getters that the
 * cloth supplies.
 */
#include "Source/Ingredient/Simulate/Controller.h"

#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternList.h"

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

void Controller::ApplyFabricChange(const Fabric& fabric, FabricValue value)
{
    DeforQuilvane* solver = GetSolver();
    const PatternList* patterns = GetSimulationPatternList();
    if (!HasSimulationMesh() || solver == nullptr || patterns == nullptr)
        return;
    for (size_t i = 0; i < patterns->size(); ++i) {
        // Entries that are not patterns are skipped but still counted by i, so each pattern gets
        // the triangles mapped for its own place in the list.
        if (auto* pattern = dynamic_cast<Pattern*>((*patterns)[i]))
            pattern->TakeFabricChange(*solver, patterns->GetMappedTriangles(static_cast<int>(i)), fabric, value);
    }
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
