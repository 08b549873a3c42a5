// The DXF source of the garment import.
#include "Source/PatternEditor/Editor/PatternEditor.h"

namespace Quilvane {

bool PatternEditor::ImportDXFGarment(DXFImportOption& /*options*/, bool /*showMessages*/)
{
    return false;
}

} // namespace Quilvane
