/*
 * Removes marked null nodes from a scene's hierarchy by folding their transforms into their
 * children. The matching nodes are first collected in a walk of the tree, then dissolved one by
 * one, because removing them during the walk would change the child lists being indexed.
 */
#include "Source/Fbx/Sdk/FbxRootNodeUtility.h"

#include <cstring>
#include <vector>

#include "Source/Fbx/Sdk/FbxNode.h"
#include "Source/Fbx/Sdk/FbxScene.h"

namespace {

FbxAMatrix RotationMatrix(const FbxVector4& r)
{
    return FbxAMatrix(FbxVector4(0, 0, 0), r, FbxVector4(1, 1, 1));
}

// Lists a parent before its descendants, an order that the reverse loop in RemoveAllFbxRoots
// relies on. The starting node itself is never tested, so each node listed has a parent.
void CollectFbxRoots(FbxNode* node, std::vector<FbxNode*>& roots)
{
    for (int i = 0; i < node->GetChildCount(); ++i) {
        FbxNode* child = node->GetChild(i);
        if (FbxRootNodeUtility::IsFbxRootNode(child))
            roots.push_back(child);
        CollectFbxRoots(child, roots);
    }
}

} // namespace

bool FbxRootNodeUtility::IsFbxRootNode(const FbxNode* node)
{
    return node && node->GetNodeAttribute() &&
           node->GetNodeAttribute()->GetAttributeType() == FbxNodeAttribute::eNull &&
           std::strncmp(node->GetName(), kFbxRootNamePrefix, std::strlen(kFbxRootNamePrefix)) == 0;
}

bool FbxRootNodeUtility::RemoveAllFbxRoots(FbxScene* scene)
{
    if (!scene || !scene->GetRootNode())
        return false;
    std::vector<FbxNode*> roots;
    CollectFbxRoots(scene->GetRootNode(), roots);
    // Innermost first, so that each root's children move to a parent that stays.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        FbxNode* fbxRoot = *it;
        FbxNode* parent = fbxRoot->GetParent();
        // The root's transform goes into each child: translation through the
        // whole transform, rotation in front of the child's pre-rotation,
        // scaling per axis (exact for the uniform scaling such roots carry).
        const FbxAMatrix local = fbxRoot->EvaluateLocalTransform();
        const FbxVector4 rootRotation = local.GetR();
        const FbxVector4 rootScaling = local.GetS();
        // Copied because AddChild below moves the children away while they're being visited.
        std::vector<FbxNode*> children;
        for (int i = 0; i < fbxRoot->GetChildCount(); ++i)
            children.push_back(fbxRoot->GetChild(i));
        for (FbxNode* child : children) {
            // With a root that only scales by 100, a child at (1, 2, 3) lands at (100, 200, 300).
            child->LclTranslation.Set(local.MultT(FbxVector4(child->LclTranslation.Get())).ToDouble3());
            child->PreRotation.Set((RotationMatrix(rootRotation) * RotationMatrix(FbxVector4(child->PreRotation.Get())))
                                       .GetR()
                                       .ToDouble3());
            // For nested roots the factors build up: a child scaled 1 under roots of 2 (inner) and
            // 3 (outer) becomes 2, then 6.
            const FbxDouble3 s = child->LclScaling.Get();
            child->LclScaling.Set(FbxDouble3(s[0] * rootScaling[0], s[1] * rootScaling[1], s[2] * rootScaling[2]));
            parent->AddChild(child);
        }
        parent->RemoveChild(fbxRoot);
        // Detached before the node is destroyed, then deleted only if no other node still uses it.
        FbxNodeAttribute* attribute = fbxRoot->SetNodeAttribute(nullptr);
        fbxRoot->Destroy();
        if (attribute && attribute->GetNodeCount() == 0)
            attribute->Destroy();
    }
    return !roots.empty();
}
