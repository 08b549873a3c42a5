// The document's current button and buttonhole styles.

#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Library/LibraryStores.h"

namespace Quilvane {

void Library::SetCurrentButtonHeadStyle(ButtonHeadStyle* style)
{
    stores->currentButtonStyle = style;
}

void Library::SetCurrentButtonHoleStyle(ButtonHoleStyle* style)
{
    stores->currentButtonHoleStyle = style;
}

} // namespace Quilvane
