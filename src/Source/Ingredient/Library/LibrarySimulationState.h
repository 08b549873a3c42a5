#pragma once

#include <memory>
#include <vector>

#include "Simulation/Stopwatch.h"
#include "Source/Ingredient/Animation/PlayMode.h"
#include "Source/Ingredient/Element/ElementVector.h"
#include "Source/Ingredient/Simulate/SimulationProperties.h"

namespace Quilvane {

class AnimationTimeline;
class Controller;
class Mesh;

// The scene's simulation: the solver parameters and their presets, the
// controllers and the two animation timelines, the solid colliders and the
// application mode.
class LibrarySimulationState {
public:
    // Makes the ground plane, the first collider.
    LibrarySimulationState();
    ~LibrarySimulationState();
    LibrarySimulationState(const LibrarySimulationState&) = delete;
    LibrarySimulationState& operator=(const LibrarySimulationState&) = delete;

    // The document's parameters; the thread count is set when the Library
    // instance is made. The second record is applied when the animation mode
    // is entered or left.
    SimulationProperties simulationProperties;
    SimulationProperties secondSimulationProperties;
    std::vector<std::unique_ptr<SimulationProperties>> simulationPresets;
    bool loadingSimulationPresets = true;
    // 0 normal, 1 complete, 2 complete nonlinear.
    int simulationQuality = 0;

    // Every controller of the scene, owned by the list; the cloth and wind
    // controllers point into it.
    ElementVector<Controller*> controllers;
    Controller* clothController = nullptr;
    Controller* windController = nullptr;
    // Made by the Library once it is complete: they reach it when made.
    std::unique_ptr<AnimationTimeline> animationEditor;
    std::unique_ptr<AnimationTimeline> sceneAnimation;
    Stopwatch simulationStopwatch{2};
    double lastSkinTime = 0.0;

    // The ground plane first, kept for the Library's whole life.
    std::vector<std::unique_ptr<Mesh>> colliders;

    PlayMode playMode = PlayModeSimulation;
};

} // namespace Quilvane
