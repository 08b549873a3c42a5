#include "Source/PatternEditor/UnRe/UnReAddCoordination.h"

#include <algorithm>

#include <QCoreApplication>
#include <utility>

#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Garment/ColorwayListEditing.h"
#include "Source/PatternEditor/UnRe/UndoSelectionViews.h"

namespace Quilvane {

UnReAddCoordination::UnReAddCoordination(Editor2D* editor, int previousIndex, const Coordination& added,
                                         std::vector<SelectedElement> before, std::vector<SelectedElement> after)
    : UnReFunction(editor, UnReKindGeneral, QCoreApplication::translate("UnReFunction", "Add Colorway"))
    , previousIndex(previousIndex)
    , colorway(added)
    , oldSelection(std::move(before))
    , newSelection(std::move(after))
{
}

void UnReAddCoordination::UndoChange(Editor2D* editor)
{
    Library& library = *Library::GetInstance();
    // An index the list no longer holds (it changed under the record)
    // takes nothing.
    if (!TakeColorwayAt(library, colorway.GetIndex(), colorway))
        return;
    MakeColorwayCurrent(library, std::max(previousIndex, 0));
    RestoreSelectionInViews(editor, oldSelection);
    RefreshAfterColorwayChange(library);
}

void UnReAddCoordination::RedoChange(Editor2D* editor)
{
    Library& library = *Library::GetInstance();
    const int index = colorway.GetIndex();
    if (!InsertColorwayAt(library, index, colorway))
        return;
    MakeColorwayCurrent(library, index);
    RestoreSelectionInViews(editor, newSelection);
    RefreshAfterColorwayChange(library);
}

} // namespace Quilvane
