/*
 * Takes the glue off every trim that has a selected mesh and makes the whole change one undo step.
 * Each GlueTo call both edits the node and hands back its former glue data. The nodes and that
 * data are gathered side by side, then passed to one record that restores them through the getter
 * and setter.
 */
#include <memory>
#include <vector>

#include <QCoreApplication>

#include "Source/Cloth/Trim/TrimObject.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/Ingredient/Trim/GlueData.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/UnRe/UnReSetParameter.h"

namespace Quilvane {

void PatternEditor::Unglue()
{
    std::vector<Transformer3D*> nodes;
    std::vector<GlueData> before;
    for (TrimObject* trim : GetKindItems<TrimObject>()) {
        Transformer3D* node = trim != nullptr && trim->IsAnyMeshSelected() ? trim->GetTransformer3D() : nullptr;
        if (node == nullptr)
            continue;
        // A trim that was not glued is listed too: undo and redo leave it
        // as it is.
        GlueData previous;
        node->GlueTo(nullptr, 0, vec3(1.0f / 3.0f, 1.0f / 3.0f, 1.0f / 3.0f), previous);
        // Entry i of one list belongs to entry i of the other.
        nodes.push_back(node);
        before.push_back(previous);
    }
    if (nodes.empty())
        return;
    using GlueRecord = UnReSetParameter<Transformer3D, GlueData>;
    const GlueRecord::Getter getter = &Transformer3D::GetGlueData;
    const GlueRecord::Setter setter = &Transformer3D::SetGlueData;
    AddUndo(std::make_unique<GlueRecord>(this, QCoreApplication::translate("PatternEditor", "Unglue"), nodes,
                                         std::move(before), getter, setter, 0, nullptr));
}

} // namespace Quilvane
