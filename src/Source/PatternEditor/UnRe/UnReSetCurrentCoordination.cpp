#include "Source/PatternEditor/UnRe/UnReSetCurrentCoordination.h"

#include <vector>

#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/Library.h"

namespace Quilvane {

UnReSetCurrentCoordination::UnReSetCurrentCoordination(Editor2D* editor, int previousIndex)
    : UnReFunction(editor, UnReKindGeneral, QStringLiteral("Select Colorway"))
    , otherColorwayIndex(previousIndex)
{
}

void UnReSetCurrentCoordination::UndoChange(Editor2D* /*editor*/)
{
    Exchange();
}

void UnReSetCurrentCoordination::RedoChange(Editor2D* /*editor*/)
{
    Exchange();
}

void UnReSetCurrentCoordination::Exchange()
{
    Library* library = Library::GetInstance();
    const int current = library->GetCurrentColorwayIndex();
    // A held index that no longer names a colourway is refused by the
    // switch; the exchange then keeps both indices.
    if (otherColorwayIndex < 0 ||
        !library->SetCurrentColorway(static_cast<unsigned int>(otherColorwayIndex), false, true))
        return;
    otherColorwayIndex = current;
}

} // namespace Quilvane
