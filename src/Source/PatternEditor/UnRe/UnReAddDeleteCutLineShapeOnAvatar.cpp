#include "Source/PatternEditor/UnRe/UnReAddDeleteCutLineShapeOnAvatar.h"

#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/PatternEditor/Shape/CutLineShape.h"

namespace Quilvane {

UnReAddDeleteCutLineShapeOnAvatar::UnReAddDeleteCutLineShapeOnAvatar(Editor2D* editor, const QString& text,
                                                                     const std::vector<CutLineShape*>& shapes, bool add)
    : UnReFunctionAvatar(editor, text)
    , added(add)
{
    for (const CutLineShape* shape : shapes) {
        if (shape)
            shapeIds.push_back(shape->GetID());
    }
}

void UnReAddDeleteCutLineShapeOnAvatar::Place(bool onAvatar) const
{
    for (uint32_t id : shapeIds) {
        auto* shape = dynamic_cast<CutLineShape*>(UIDElement::GetInstance()->Find(id));
        AvatarRoot* root = shape ? shape->GetAvatarRoot() : nullptr;
        if (!root)
            continue;
        if (onAvatar)
            root->AddCutLineShape(shape);
        else
            root->RemoveCutLineShape(shape);
    }
}

} // namespace Quilvane
