#include "Source/PatternEditor/UnRe/UnReFlipNormalZipperTeethPattern.h"

#include "Source/Cloth/Trim/ZipperTeethPattern.h"
#include "Source/Ingredient/Element/UIDElement.h"

namespace Quilvane {

UnReFlipNormalZipperTeethPattern::UnReFlipNormalZipperTeethPattern(Editor2D* editor,
                                                                   const std::vector<ZipperTeethPattern*>& strips)
    : UnReFunctionCloth(editor, QStringLiteral("Flip Normal"))
{
    for (const ZipperTeethPattern* strip : strips)
        stripIds.push_back(strip != nullptr ? strip->GetID() : 0);
}

void UnReFlipNormalZipperTeethPattern::UndoChange(Editor2D* editor)
{
    UnReFunctionCloth::UndoChange(editor);
    Toggle();
}

void UnReFlipNormalZipperTeethPattern::RedoChange(Editor2D* editor)
{
    UnReFunctionCloth::RedoChange(editor);
    Toggle();
}

void UnReFlipNormalZipperTeethPattern::Toggle() const
{
    for (uint32_t id : stripIds) {
        if (auto* strip = dynamic_cast<ZipperTeethPattern*>(UIDElement::GetInstance()->Find(id)))
            strip->ToggleNormalFlipped();
    }
}

} // namespace Quilvane
