#include "Source/PatternEditor/UnRe/UnReFlipNormalZipperTeethPattern.h"

#include "Source/Cloth/Trim/ZipperTeethPattern.h"

namespace Quilvane {

UnReFlipNormalZipperTeethPattern::UnReFlipNormalZipperTeethPattern(Editor2D* editor,
                                                                   const std::vector<ZipperTeethPattern*>& strips)
    : UnReToggleElements(editor, QStringLiteral("Flip Normal"), {strips.begin(), strips.end()})
{
}

void UnReFlipNormalZipperTeethPattern::ToggleElement(Element* element) const
{
    if (auto* strip = dynamic_cast<ZipperTeethPattern*>(element))
        strip->ToggleNormalFlipped();
}

} // namespace Quilvane
