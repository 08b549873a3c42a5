#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternList.h"

namespace Quilvane {

void Pattern::UpdateAttachedTrims()
{
    PatternEditor* editor = Library::GetInstance()->GetPatternEditor();
    if (!editor)
        return;
    // The editor's button pass over this pattern alone: its buttons and
    // buttonholes follow it, and no style mesh is laid again.
    PatternList self;
    self.push_back(this);
    editor->UpdateButtons(-1, self, false);
}

} // namespace Quilvane
