#include "Source/PatternEditor/UnRe/UnReReverseZipperSeamLine.h"

#include "Source/Cloth/Trim/Zipper.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/ParametricLineGroupElement.h"

namespace Quilvane {

UnReReverseZipperSeamLine::UnReReverseZipperSeamLine(Editor2D* editor, const ParametricLineGroupElement* tapeLine)
    : UnReToggleElements(editor, QString(), {tapeLine})
{
}

void UnReReverseZipperSeamLine::ToggleElement(Element* element) const
{
    auto* line = dynamic_cast<ParametricLineGroupElement*>(element);
    const PatternEditor* editor = Library::GetInstance()->GetPatternEditor();
    // The zipper may have gone with a later step that is not undone yet.
    if (Zipper* zipper = line != nullptr && editor != nullptr ? editor->FindZipper(line) : nullptr)
        zipper->ReverseZipupDirection(line);
}

} // namespace Quilvane
