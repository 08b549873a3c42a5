#include "Source/Ingredient/Library.h"
#include "Source/PatternEditor/Pattern.h"
#include "Source/PatternEditor/PatternEditor.h"
#include "Source/PatternEditor/PatternList.h"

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
