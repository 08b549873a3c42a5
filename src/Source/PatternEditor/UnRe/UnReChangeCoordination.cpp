/*
 * Undoes and redoes a colourway move by storing just its two positions and running MoveColorway
 * with them swapped or in order: a move from 2 to 5 is undone as 5 to 2.
 */
#include "Source/PatternEditor/UnRe/UnReChangeCoordination.h"

#include <QCoreApplication>

#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Garment/ColorwayMove.h"

namespace Quilvane {

UnReChangeCoordination::UnReChangeCoordination(Editor2D* editor, int from, int to)
    : UnReFunction(editor, UnReKindGeneral, QCoreApplication::translate("UnReFunction", "Edit Order"))
    , from(from)
    , to(to)
{
}

void UnReChangeCoordination::UndoChange(Editor2D* /*editor*/)
{
    MoveColorway(*Library::GetInstance(), to, from);
}

void UnReChangeCoordination::RedoChange(Editor2D* /*editor*/)
{
    MoveColorway(*Library::GetInstance(), from, to);
}

} // namespace Quilvane
