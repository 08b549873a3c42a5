/*
 * Supplies the toggle step and the update level for zipper teeth strips, which are handed to the
 * base as plain elements and fetched again through FindElements when PostUpdate marks them for the
 * rebuild.
 */
#include "Source/PatternEditor/UnRe/UnReFlipNormalZipperTeethPattern.h"

#include "Source/Cloth/Trim/ZipperTeethPattern.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

UnReFlipNormalZipperTeethPattern::UnReFlipNormalZipperTeethPattern(Editor2D* editor,
                                                                   const std::vector<ZipperTeethPattern*>& strips)
    : UnReToggleElements(editor, QStringLiteral("Flip Normal"), {strips.begin(), strips.end()})
{
}

namespace {

// The level at which the cloth is re-meshed and made anew.
constexpr int kRecreateLevel = 5;

} // namespace

int UnReFlipNormalZipperTeethPattern::GetUpdateLevel() const
{
    return kRecreateLevel;
}

int UnReFlipNormalZipperTeethPattern::PostUpdate()
{
    for (Element* strip : FindElements())
        Shape2D::MarkForUpdate(strip, kRecreateLevel, true);
    return kRecreateLevel;
}

void UnReFlipNormalZipperTeethPattern::ToggleElement(Element* element) const
{
    // The step receives a plain Element, so the cast picks out the strips; anything else is left
    // unchanged.
    if (auto* strip = dynamic_cast<ZipperTeethPattern*>(element))
        strip->ToggleNormalFlipped();
}

} // namespace Quilvane
