#include "Source/PatternEditor/UnRe/UnReAddDeleteSceneProp.h"

#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/SceneProp.h"
#include "Source/Ingredient/Transform/Transformer3D.h"

namespace Quilvane {

UnReAddDeleteSceneProp::UnReAddDeleteSceneProp(Editor2D* editor, const QString& text,
                                               const std::vector<SceneProp*>& props, int mode)
    : UnReFunctionAvatar(editor, text)
    , mode(mode)
{
    for (SceneProp* prop : props) {
        if (prop == nullptr || prop->GetTransformer() == nullptr)
            continue;
        Transformer3D* root = prop->GetTransformer();
        // A deleted prop's root is already out of the scene; its parent was
        // the scene root, which the caller hangs it back under.
        held.push_back({prop->GetElementID(), root, root->GetParent(), mode == 0});
    }
}

UnReAddDeleteSceneProp::~UnReAddDeleteSceneProp()
{
    for (Held& item : held) {
        if (!item.out)
            continue;
        // Out of the scene, nothing but this record reaches the root.
        SceneProp* prop = Library::GetInstance()->GetScenePropById(item.propID);
        if (prop != nullptr && prop->GetTransformer() == item.root)
            prop->Clear();
        else
            Transformer3D::DeleteOwned(item.root);
    }
}

void UnReAddDeleteSceneProp::UndoChange(Editor2D*)
{
    if (mode == 0)
        PutBack();
    else
        TakeOut();
}

void UnReAddDeleteSceneProp::RedoChange(Editor2D*)
{
    if (mode == 0)
        TakeOut();
    else
        PutBack();
}

void UnReAddDeleteSceneProp::TakeOut()
{
    for (Held& item : held) {
        if (item.out)
            continue;
        item.parent = item.root->GetParent();
        item.root->DetachFromParent();
        item.out = true;
    }
}

void UnReAddDeleteSceneProp::PutBack()
{
    for (Held& item : held) {
        if (!item.out || item.parent == nullptr)
            continue;
        item.parent->AddChild(item.root);
        item.out = false;
    }
}

} // namespace Quilvane
