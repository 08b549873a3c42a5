// The sketch layers of the older pattern-and-cloth stream.

#include "Source/Ingredient/Library.h"

namespace Quilvane {

bool Library::ReadSketchEditors(FILE* /*file*/, int /*version*/, bool /*add*/)
{
    return false;
}

} // namespace Quilvane
