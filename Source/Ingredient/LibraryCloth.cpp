// The document queries answered by the cloth controller: its simulated piece
// of a pattern and the edge graph of the current cloth.
#include "Source/Ingredient/Controller.h"
#include "Source/Ingredient/Library.h"

namespace Quilvane {

namespace {

PatternEditorClothSync patternEditorClothSync = nullptr;

} // namespace

void SetPatternEditorClothSync(PatternEditorClothSync sync)
{
    patternEditorClothSync = sync;
}

void Library::SetClothController(Controller* controller)
{
    // The graph describes the cloth it was built from; another cloth (or a
    // new one at the same address) must build its own.
    if (controller != clothController)
        mergedGraph.reset();
    clothController = controller;
}

Pattern* Library::GetClothPieceOfPattern(const Pattern* pattern) const
{
    if (!clothController || !pattern)
        return nullptr;
    return clothController->GetClothPiece(pattern);
}

MergedGraph* Library::GetMergedGraph(bool& rebuilt, bool synchronize)
{
    rebuilt = false;
    if (!clothController)
        return nullptr;
    if (!mergedGraph || clothController->IsMergedGraphStale()) {
        if (synchronize && patternEditorClothSync) {
            if (PatternEditor* editor = GetPatternEditor())
                patternEditorClothSync(editor);
        }
        // The synchronisation may have replaced the cloth controller.
        if (!clothController)
            return nullptr;
        mergedGraph.reset();
        mergedGraph = clothController->BuildMergedGraph();
        clothController->SetMergedGraphCurrent();
        rebuilt = true;
    }
    return mergedGraph.get();
}

} // namespace Quilvane
