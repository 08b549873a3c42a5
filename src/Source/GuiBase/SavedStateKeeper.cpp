/*
 * Holds the pattern editor's synchronized position from construction and restores it on
 * destruction unless Reached() was called.
 */
#include "Source/GuiBase/SavedStateKeeper.h"

#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"

namespace Quilvane {

SavedStateKeeper::SavedStateKeeper()
    : editor(Library::GetInstance()->GetPatternEditor())
    , synchronized(editor != nullptr ? editor->GetSynchronizedPosition() : -1)
{
}

SavedStateKeeper::~SavedStateKeeper()
{
    // The saved pointer is used only if the Library still returns that same editor.
    if (!reached && editor != nullptr && Library::GetInstance()->GetPatternEditor() == editor)
        editor->SetSynchronizedPosition(synchronized);
}

} // namespace Quilvane
