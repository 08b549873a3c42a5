// Importing a whole 2D garment into the editor from the older
// pattern-and-cloth stream.

#include "Source/PatternEditor/PatternEditor.h"

namespace Quilvane {

bool PatternEditor::ImportGarment(FILE* /*file*/, int /*version*/, DXFImportOption& /*options*/, bool /*showMessages*/)
{
    return false;
}

} // namespace Quilvane
