/*
 * Defines the document reset with an empty body, so calling it changes nothing.
 */
#include "Source/Ingredient/Library.h"

namespace Quilvane {

void Library::ResetDocument() {}

} // namespace Quilvane
