#include "Source/PatternEditor/UnRe/UnReTransformTransformer3D.h"

#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Transform/Transformer3D.h"

namespace Quilvane {

UnReTransformTransformer3D::UnReTransformTransformer3D(Editor2D* editor, const std::vector<Transformer3D*>& nodes,
                                                       const std::vector<mat4>& startMatrices)
    : UnReFunctionCloth(editor, QStringLiteral("Move"))
{
    for (size_t i = 0; i < nodes.size() && i < startMatrices.size(); ++i) {
        if (nodes[i] == nullptr)
            continue;
        nodeIds.push_back(nodes[i]->GetID());
        before.push_back(startMatrices[i]);
        after.push_back(nodes[i]->GetLocalMatrix());
    }
}

void UnReTransformTransformer3D::Apply(const std::vector<mat4>& matrices) const
{
    for (size_t i = 0; i < nodeIds.size(); ++i) {
        auto* node = dynamic_cast<Transformer3D*>(UIDElement::GetInstance()->Find(nodeIds[i]));
        if (node == nullptr)
            continue;
        node->SetLocalMatrix(matrices[i]);
        node->UpdateWorldTransform();
    }
}

void UnReTransformTransformer3D::UndoChange(Editor2D* editor)
{
    UnReFunctionCloth::UndoChange(editor);
    Apply(before);
}

void UnReTransformTransformer3D::RedoChange(Editor2D* editor)
{
    UnReFunctionCloth::RedoChange(editor);
    Apply(after);
}

} // namespace Quilvane
