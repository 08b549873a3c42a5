/*
 * Keeps one set of editor callbacks for the whole process, through which seam-group code reaches
 * the pattern editor without its classes. Installing replaces the whole set after giving three of
 * its members a do-nothing fallback where empty, and resetting returns to those fallbacks alone.
 */
#include "Source/PatternEditor/Sewing/SeamLinePairGroupEditorHooks.h"

#include "Source/Common/HookFallback.h"

namespace Quilvane {

namespace {

SeamLinePairGroupEditorHooks WithoutEditor()
{
    SeamLinePairGroupEditorHooks hooks;
    hooks.forgetSewingGroup = [](PatternEditor*, SeamLinePairGroup*) {};
    hooks.getEditor2D = [](PatternEditor*) -> Editor2D* { return nullptr; };
    hooks.refresh3DView = [](PatternEditor*) {};
    return hooks;
}

SeamLinePairGroupEditorHooks& Installed()
{
    // Made on first use, so a lookup before anything is installed already finds the callable
    // fallbacks.
    static SeamLinePairGroupEditorHooks hooks = WithoutEditor();
    return hooks;
}

} // namespace

void SetSeamLinePairGroupEditorHooks(SeamLinePairGroupEditorHooks hooks)
{
    const SeamLinePairGroupEditorHooks fallback = WithoutEditor();
    FillIfEmpty(hooks.forgetSewingGroup, fallback.forgetSewingGroup);
    FillIfEmpty(hooks.getEditor2D, fallback.getEditor2D);
    FillIfEmpty(hooks.refresh3DView, fallback.refresh3DView);
    // deleteSeamLinePairGroups and addSeamLines stay empty: without them the
    // unlink command is refused rather than half done.
    Installed() = std::move(hooks);
}

const SeamLinePairGroupEditorHooks& GetSeamLinePairGroupEditorHooks()
{
    return Installed();
}

void ResetSeamLinePairGroupEditorHooks()
{
    Installed() = WithoutEditor();
}

} // namespace Quilvane
