/*
 * Puts a deleted colorway back into the Library's list or takes it out again, then makes a
 * neighbouring or the restored colorway current and refreshes.
 */
#include "Source/PatternEditor/UnRe/UnReDeleteCoordination.h"

#include <QCoreApplication>
#include <utility>

#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Garment/ColorwayListEditing.h"

namespace Quilvane {

UnReDeleteCoordination::UnReDeleteCoordination(Editor2D* editor, Coordination deleted)
    : UnReFunction(editor, UnReKindGeneral, QCoreApplication::translate("UnReFunction", "Delete Colorway"))
    , colorway(std::move(deleted))
{
}

void UnReDeleteCoordination::UndoChange(Editor2D* /*editor*/)
{
    Library& library = *Library::GetInstance();
    const int index = colorway.GetIndex();
    // When the insert fails, the current colorway stays as it is and nothing is refreshed; redo
    // does likewise when the take fails.
    if (!InsertColorwayAt(library, index, colorway))
        return;
    MakeColorwayCurrent(library, index);
    RefreshAfterColorwayChange(library);
}

void UnReDeleteCoordination::RedoChange(Editor2D* /*editor*/)
{
    Library& library = *Library::GetInstance();
    const int index = colorway.GetIndex();
    if (!TakeColorwayAt(library, index, colorway))
        return;
    // Taking out index 3 makes 2 current; taking out index 0 keeps 0, since -1 is no index.
    MakeColorwayCurrent(library, index > 0 ? index - 1 : 0);
    RefreshAfterColorwayChange(library);
}

} // namespace Quilvane
