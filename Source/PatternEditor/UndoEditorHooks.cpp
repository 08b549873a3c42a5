/*
 * Keeps the one set of callbacks through which undo records reach the 2D editor. The set starts
 * with fallbacks that do nothing or answer null or zero, and an installed set has its empty
 * members filled from them, so records can call a hook without testing it first.
 */
#include "Source/PatternEditor/UndoEditorHooks.h"

#include <utility>

#include "Source/Common/HookFallback.h"

namespace Quilvane {

namespace {

// A new hook needs an entry here and a fill line in SetUndoEditorHooks, because calling an empty
// std::function throws.
UndoEditorHooks WithoutEditor()
{
    UndoEditorHooks hooks;
    hooks.asPatternEditor = [](Editor2D*) -> PatternEditor* { return nullptr; };
    hooks.mainFrame = [](Editor2D*) -> MainFrameBase* { return nullptr; };
    hooks.selectionPivot = [](Editor2D*) { return vec2(0.0f, 0.0f); };
    hooks.setSelectionPivot = [](PatternEditor*, vec2) {};
    hooks.resetSelectionPivot = [](PatternEditor*, const std::vector<Shape2D*>&, const std::vector<Shape2D*>&) {};
    hooks.refresh3DView = [](PatternEditor*) {};
    hooks.patterns = [](Editor2D*) -> PatternList* { return nullptr; };
    return hooks;
}

UndoEditorHooks& Installed()
{
    // Built on first use, so it is ready even for a call made while other globals are being
    // initialised.
    static UndoEditorHooks hooks = WithoutEditor();
    return hooks;
}

} // namespace

void SetUndoEditorHooks(UndoEditorHooks hooks)
{
    const UndoEditorHooks fallback = WithoutEditor();
    FillIfEmpty(hooks.asPatternEditor, fallback.asPatternEditor);
    FillIfEmpty(hooks.mainFrame, fallback.mainFrame);
    FillIfEmpty(hooks.selectionPivot, fallback.selectionPivot);
    FillIfEmpty(hooks.setSelectionPivot, fallback.setSelectionPivot);
    FillIfEmpty(hooks.resetSelectionPivot, fallback.resetSelectionPivot);
    FillIfEmpty(hooks.refresh3DView, fallback.refresh3DView);
    FillIfEmpty(hooks.patterns, fallback.patterns);
    // Replaces the whole set: a member left empty goes back to its fallback, not to the hook
    // installed before.
    Installed() = std::move(hooks);
}

const UndoEditorHooks& GetUndoEditorHooks()
{
    return Installed();
}

} // namespace Quilvane
