// The document queries answered by the cloth controller: its simulated piece
// of a pattern and the edge graph of the current cloth.
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Library/LibrarySimulationState.h"
#include "Source/Ingredient/Library/LibraryStores.h"
#include "Source/Ingredient/Simulate/Controller.h"

namespace Quilvane {

namespace {

PatternEditorClothSync patternEditorClothSync = nullptr;

} // namespace

void SetPatternEditorClothSync(PatternEditorClothSync sync)
{
    patternEditorClothSync = sync;
}

PatternEditorClothSync GetPatternEditorClothSync()
{
    return patternEditorClothSync;
}

void Library::SetClothController(Controller* controller)
{
    // The graph describes the cloth it was built from; another cloth (or a
    // new one at the same address) must build its own.
    if (controller != simulationState->clothController)
        stores->mergedGraph.reset();
    simulationState->clothController = controller;
}

Pattern* Library::GetClothPieceOfPattern(const Pattern* pattern) const
{
    if (!simulationState->clothController || !pattern)
        return nullptr;
    return simulationState->clothController->GetClothPiece(pattern);
}

MergedGraph* Library::GetMergedGraph(bool& rebuilt, bool synchronize)
{
    rebuilt = false;
    if (!simulationState->clothController)
        return nullptr;
    if (!stores->mergedGraph || simulationState->clothController->IsMergedGraphStale()) {
        if (synchronize && patternEditorClothSync) {
            if (PatternEditor* editor = GetPatternEditor())
                patternEditorClothSync(editor);
        }
        // The synchronisation may have replaced the cloth controller.
        if (!simulationState->clothController)
            return nullptr;
        stores->mergedGraph.reset();
        stores->mergedGraph = simulationState->clothController->BuildMergedGraph();
        simulationState->clothController->SetMergedGraphCurrent();
        rebuilt = true;
    }
    return stores->mergedGraph.get();
}

} // namespace Quilvane
