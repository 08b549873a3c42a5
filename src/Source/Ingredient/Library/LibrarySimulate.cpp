// Simulation stepping through the Library: cutting a frame into sub-steps
// and driving the controllers through them.
#include "Source/Ingredient/Library/Library.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "Simulation/DeforQuilvaneProperty.h"
#include "Simulation/WindProperty.h"
#include "Source/Common/SaturatingCast.h"
#include "Source/Ingredient/Animation/AnimationTimeline.h"
#include "Source/Ingredient/Library/LibrarySimulationState.h"
#include "Source/Ingredient/Simulate/Controller.h"

namespace Quilvane {

namespace {

// The time-setting mode in which the editor's clock follows each sub-step.
constexpr int kSubStepTimeMode = 2;
// A span at most this long (s) does not follow the animation.
constexpr float kMinAnimationSpan = 1e-5f;

// How many sub-steps of length subStep fit into the span from start to end.
// The span is a difference of single-precision times, so a quotient that
// rounding left just below a whole number (3.999996 for four sub-steps at
// 2 s) counts as that number; the allowance is what rounding the two times,
// their difference and the sub-step length can take off, at most half a
// sub-step. At least one.
unsigned WholeSubSteps(float start, float end, float span, float subStep)
{
    const float quotient = span / subStep;
    const float rounding = 4.0f * FLT_EPSILON * ((std::fabs(start) + std::fabs(end)) / subStep + quotient);
    const float allowance = std::min(rounding, 0.5f);
    return std::max(SaturatingCast<unsigned>(std::floor(quotient + allowance)), 1u);
}

// Visits the controllers of one type code in list order. The list is read
// afresh at every entry, since a step may change it.
template <class Visit>
void ForEachOfType(const ElementVector<Controller*>& controllers, int typeCode, Visit visit)
{
    for (size_t i = 0; i < controllers.size(); ++i) {
        Controller* controller = controllers[i];
        if (controller && controller->GetType() == typeCode)
            visit(controller);
    }
}

} // namespace

void Library::SetAnimationController(std::unique_ptr<AnimationTimeline> timeline)
{
    simulationState->animationEditor = std::move(timeline);
}

void Library::SetSceneAnimation(std::unique_ptr<AnimationTimeline> timeline)
{
    simulationState->sceneAnimation = std::move(timeline);
}

void Library::ComputeSubSteps(float& subStepTime, unsigned& subStepCount, float& targetTime) const
{
    const float frame = simulationState->simulationProperties.GetTimeStep();
    const unsigned count = simulationState->simulationProperties.GetSubStepCount();
    // Without sub-steps the frame runs none; the length is then the frame's.
    const float evenStep = count ? frame / static_cast<float>(count) : frame;
    subStepTime = evenStep;
    subStepCount = count;
    targetTime = 0.0f;

    const AnimationTimeline* editor = simulationState->animationEditor.get();
    if (editor && editor->IsSimulatingWithAnimation()) {
        float start = 0.0f;
        float end = 0.0f;
        if (editor->HasActiveAnimation()) {
            start = editor->GetCurrentTime();
            end = editor->GetNextTime(frame);
        } else {
            start = simulationState->sceneAnimation ? simulationState->sceneAnimation->GetCurrentTime() : 0.0f;
            end = start + frame;
        }
        targetTime = end;
        const float span = end - start;
        if (span > kMinAnimationSpan) {
            if (span < evenStep) {
                subStepTime = span;
                subStepCount = 1;
            } else {
                subStepCount = WholeSubSteps(start, end, span, evenStep);
                subStepTime = span / static_cast<float>(subStepCount);
            }
        }
    }
    if (subStepTime < kMinSubStepTime)
        subStepTime = kMinSubStepTime;
}

void Library::Simulate(unsigned subStepCount, float subStepTime, bool& reachedEnd)
{
    reachedEnd = false;
    const auto clothHasMesh = [this] {
        return simulationState->clothController && simulationState->clothController->HasSimulationMesh();
    };
    const auto clothReady = [&] { return clothHasMesh() && simulationState->clothController->IsActive(); };

    if (clothReady())
        simulationState->clothController->PrepareCollision(false);

    for (unsigned step = 0; step < subStepCount; ++step) {
        AnimationTimeline* editor = simulationState->animationEditor.get();
        if (clothHasMesh()) {
            simulationState->clothController->RunColliderHook(ColliderHook::BeginStep, subStepTime);
            if (editor)
                editor->AdvanceBodyAnimations(subStepTime);
        }
        if (editor) {
            const bool advanced = editor->StepTimeline(subStepTime);
            if (editor->HasActiveAnimation() && editor->IsActive() && !advanced)
                reachedEnd = true;
        }
        if (simulationState->clothController) {
            ForEachOfType(simulationState->controllers, ELEMENT_SKIN_CONTROLLER,
                          [](Controller* skin) { skin->PrepareStep(); });
            if (clothReady())
                simulationState->clothController->RunColliderHook(ColliderHook::SavePreviousPositions, subStepTime);
        }
        if (editor)
            editor->SetCurrentTime(kSubStepTimeMode, editor->GetCurrentTime(), subStepTime);

        simulationState->simulationStopwatch.Lap();
        ApplyControllerProperties(ELEMENT_SKIN_CONTROLLER, subStepTime);
        simulationState->lastSkinTime = simulationState->simulationStopwatch.Lap();

        if (clothReady())
            simulationState->clothController->RunColliderHook(ColliderHook::UpdateVelocities, subStepTime);
        ApplyControllerProperties(ELEMENT_WIND_CONTROLLER, subStepTime);
        ApplyControllerProperties(ELEMENT_CLOTH_CONTROLLER, subStepTime);
        if (clothHasMesh())
            simulationState->clothController->RunColliderHook(ColliderHook::EndStep, subStepTime);
        ForEachOfType(simulationState->controllers, ELEMENT_SKIN_CONTROLLER,
                      [](Controller* skin) { skin->FinishStep(); });
    }
}

void Library::ApplyControllerProperties(int typeCode, float time)
{
    if (typeCode != ELEMENT_CLOTH_CONTROLLER) {
        ForEachOfType(simulationState->controllers, typeCode,
                      [time](Controller* controller) { controller->Simulate(time, nullptr); });
        return;
    }
    // A copy per cloth controller, so that the wind may differ between
    // sub-steps while the document's record stays as it is.
    ForEachOfType(simulationState->controllers, typeCode, [this, time](Controller* cloth) {
        DeforQuilvaneProperty parameters(simulationState->simulationProperties.GetSolverParameters());
        const WindProperty* wind =
            simulationState->windController ? simulationState->windController->GetWindProperty() : nullptr;
        parameters.wind = wind ? *wind : WindProperty();
        parameters.fTimeStep = time;
        cloth->Simulate(time, &parameters);
    });
}

} // namespace Quilvane
