#include "Source/PatternEditor/Garment/ColorwayMove.h"

#include <memory>

#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Garment/ColorwayListEditing.h"
#include "Source/PatternEditor/Garment/Coordination.h"
#include "Source/PatternEditor/UnRe/UnReChangeCoordination.h"

namespace Quilvane {

bool MoveColorway(Library& library, int from, int to)
{
    const int count = static_cast<int>(library.GetColorways().size());
    if (from < 0 || from >= count || to < 0 || to >= count)
        return false;
    // Taken out with its rows and put back at the new place, so that every
    // holder's row moves with the entry.
    Coordination moved;
    if (!TakeColorwayAt(library, from, moved))
        return false;
    InsertColorwayAt(library, to, moved);
    MakeColorwayCurrent(library, to);
    RefreshAfterColorwayChange(library);
    return true;
}

bool MoveColorwayWithUndo(Library& library, int from, int to)
{
    if (!MoveColorway(library, from, to))
        return false;
    if (PatternEditor* editor = library.GetPatternEditor())
        editor->AddUndo(std::make_unique<UnReChangeCoordination>(editor, from, to));
    return true;
}

} // namespace Quilvane
