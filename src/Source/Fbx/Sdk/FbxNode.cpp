/*
 * Builds the scene tree and works out the transform of a node at a given time. Nodes, attributes
 * and materials refer to each other by plain pointers, so links kept on both sides (parent and
 * children, node and attribute) are changed together, and ForgetObject drops the pointers to an
 * object that goes away. Linking something to a node also offers it to the node's scene through
 * JoinSceneOf. Evaluation reads the curves of the scene's current animation stack channel by
 * channel, composes the local transform from them, then climbs the parents for the global one.
 */
#include "Source/Fbx/Sdk/FbxNode.h"

#include <algorithm>

#include "Source/Fbx/Sdk/FbxAnimation.h"
#include "Source/Fbx/Sdk/FbxCamera.h"
#include "Source/Fbx/Sdk/FbxMesh.h"
#include "Source/Fbx/Sdk/FbxScene.h"
#include "Source/Fbx/Sdk/FbxSurfaceMaterial.h"

FBX_OBJECT_IMPLEMENT_CREATE(FbxNull)
FBX_OBJECT_IMPLEMENT_CREATE(FbxSkeleton)
FBX_OBJECT_IMPLEMENT_CREATE(FbxNode)

namespace {

// Entry c names the channel whose curve drives component c of an FbxDouble3; EvaluateChannels
// relies on this order.
constexpr const char* kChannels[3] = {FBXSDK_CURVENODE_COMPONENT_X, FBXSDK_CURVENODE_COMPONENT_Y,
                                      FBXSDK_CURVENODE_COMPONENT_Z};

// The curve of a channel in a layer, without making one.
const FbxAnimCurve* FindCurve(const FbxProperty& property, const FbxAnimLayer* layer, const char* channel)
{
    // FbxProperty::GetCurve is not const, so this lookup reads the record itself. Both layer and
    // channel must match.
    const FbxPropertyRecord* record = property.Record();
    if (!record)
        return nullptr;
    for (const auto& c : record->curves)
        if (c.layer == layer && c.channel == channel)
            return c.curve;
    return nullptr;
}

// Zero translation and unit scaling leave a pure rotation, so the factors of the local transform
// can be multiplied and inverted one by one.
FbxAMatrix RotationMatrix(const FbxDouble3& r)
{
    return FbxAMatrix(FbxVector4(0, 0, 0), FbxVector4(r), FbxVector4(1, 1, 1));
}

} // namespace

// ---- FbxNodeAttribute ----

FbxNode* FbxNodeAttribute::GetNode(int index) const
{
    return index >= 0 && index < int(nodes.size()) ? nodes[size_t(index)] : nullptr;
}

// A node is listed once however often it is added; null is ignored.
void FbxNodeAttribute::AddNode(FbxNode* node)
{
    if (node && std::find(nodes.begin(), nodes.end(), node) == nodes.end())
        nodes.push_back(node);
}

void FbxNodeAttribute::RemoveNode(FbxNode* node)
{
    nodes.erase(std::remove(nodes.begin(), nodes.end(), node), nodes.end());
}

void FbxNodeAttribute::ForgetObject(FbxObject* other)
{
    FbxObject::ForgetObject(other);
    // The object forgotten need not be a node: compared as an object, never
    // cast.
    nodes.erase(std::remove_if(nodes.begin(), nodes.end(),
                               [other](const FbxNode* node) { return static_cast<const FbxObject*>(node) == other; }),
                nodes.end());
}

// ---- FbxNode ----

FbxNode::FbxNode(FbxManager& manager, const char* name) : FbxObject(manager, name) {}

// Children, attribute and materials are plain pointers, so none of them is destroyed with the
// node.
FbxNode::~FbxNode() = default;

bool FbxNode::AddChild(FbxNode* child)
{
    if (!child || child == this)
        return false;
    // Climbs from this node to the root. A child met on the way is an ancestor, and a loop in the
    // tree would make the recursion over children or parents endless.
    for (const FbxNode* n = this; n; n = n->parent)
        if (n == child)
            return false; // would make a cycle
    // Also runs when this node is already the parent, so adding a child again moves it to the end:
    // A, B, C becomes B, C, A after AddChild(A).
    if (child->parent)
        child->parent->RemoveChild(child);
    children.push_back(child);
    child->parent = this;
    // Has no effect while this node is outside a scene. The child then follows when this node
    // joins one, because ForEachReference visits the children.
    child->JoinSceneOf(this);
    return true;
}

// Only cuts the link: the child keeps its own subtree and does not leave its scene. Null when it
// is not a direct child.
FbxNode* FbxNode::RemoveChild(FbxNode* child)
{
    const auto it = std::find(children.begin(), children.end(), child);
    if (it == children.end())
        return nullptr;
    children.erase(it);
    child->parent = nullptr;
    return child;
}

int FbxNode::GetChildCount(bool recursive) const
{
    int n = int(children.size());
    // Adds whole subtrees: two children, one of them with three leaves, give 2 + 3 = 5.
    if (recursive)
        for (const FbxNode* c : children)
            n += c->GetChildCount(true);
    return n;
}

FbxNode* FbxNode::GetChild(int index) const
{
    return index >= 0 && index < int(children.size()) ? children[size_t(index)] : nullptr;
}

FbxNode* FbxNode::FindChild(const char* childName, bool recursive) const
{
    const FbxString wanted(childName);
    // Direct children are compared before any subtree is entered, so a match here wins over a
    // deeper one of the same name.
    for (FbxNode* c : children)
        if (FbxString(c->GetName()) == wanted)
            return c;
    if (recursive)
        for (const FbxNode* c : children)
            if (FbxNode* found = c->FindChild(childName, true))
                return found;
    return nullptr;
}

FbxNodeAttribute* FbxNode::SetNodeAttribute(FbxNodeAttribute* newAttribute)
{
    FbxNodeAttribute* old = attribute;
    // The old attribute is detached first and handed back, not destroyed. Setting the same
    // attribute again therefore moves this node to the end of its node list, which can change what
    // GetNode(0) returns.
    if (old)
        old->RemoveNode(this);
    attribute = newAttribute;
    if (attribute) {
        attribute->AddNode(this);
        attribute->JoinSceneOf(this);
    }
    return old;
}

FbxMesh* FbxNode::GetMesh() const
{
    return dynamic_cast<FbxMesh*>(attribute);
}

FbxCamera* FbxNode::GetCamera() const
{
    return dynamic_cast<FbxCamera*>(attribute);
}

FbxSkeleton* FbxNode::GetSkeleton() const
{
    return dynamic_cast<FbxSkeleton*>(attribute);
}

// Matches any attribute derived from FbxGeometry, such as a mesh. An FbxShape derives from
// FbxGeometryBase only and gives null.
FbxGeometry* FbxNode::GetGeometry() const
{
    return dynamic_cast<FbxGeometry*>(attribute);
}

// The same material may take several slots: unlike ConnectSrcObject, this does not look for
// duplicates.
int FbxNode::AddMaterial(FbxSurfaceMaterial* material)
{
    if (!material)
        return -1;
    materials.push_back(material);
    material->JoinSceneOf(this);
    return int(materials.size()) - 1;
}

bool FbxNode::RemoveMaterial(FbxSurfaceMaterial* material)
{
    const auto it = std::find(materials.begin(), materials.end(), material);
    if (it == materials.end())
        return false;
    // Takes out the first slot with this material and moves later ones down: removing slot 1 of 3
    // turns slot 2 into slot 1. ForgetObject keeps the slots in place instead.
    materials.erase(it);
    return true;
}

FbxSurfaceMaterial* FbxNode::GetMaterial(int index) const
{
    return index >= 0 && index < int(materials.size()) ? materials[size_t(index)] : nullptr;
}

int FbxNode::GetMaterialIndex(const char* materialName) const
{
    const FbxString wanted(materialName);
    // Slots emptied by ForgetObject are null and must be skipped before their name is read.
    for (size_t i = 0; i < materials.size(); ++i)
        if (materials[i] && FbxString(materials[i]->GetName()) == wanted)
            return int(i);
    return -1;
}

// A value for the destination set is dropped without notice, here and in the two setters below.
void FbxNode::SetGeometricTranslation(EPivotSet set, const FbxVector4& v)
{
    if (set == eSourcePivot)
        geometricTranslation = v;
}

void FbxNode::SetGeometricRotation(EPivotSet set, const FbxVector4& v)
{
    if (set == eSourcePivot)
        geometricRotation = v;
}

void FbxNode::SetGeometricScaling(EPivotSet set, const FbxVector4& v)
{
    if (set == eSourcePivot)
        geometricScaling = v;
}

// Only the source pivot set is kept; the destination set is the identity.
FbxVector4 FbxNode::GetGeometricTranslation(EPivotSet set) const
{
    return set == eSourcePivot ? geometricTranslation : FbxVector4(0, 0, 0);
}

FbxVector4 FbxNode::GetGeometricRotation(EPivotSet set) const
{
    return set == eSourcePivot ? geometricRotation : FbxVector4(0, 0, 0);
}

FbxVector4 FbxNode::GetGeometricScaling(EPivotSet set) const
{
    return set == eSourcePivot ? geometricScaling : FbxVector4(1, 1, 1);
}

FbxAMatrix FbxNode::GetGeometricMatrix(EPivotSet set) const
{
    return FbxAMatrix(GetGeometricTranslation(set), GetGeometricRotation(set), GetGeometricScaling(set));
}

// Starts from the property's own value and overwrites only the components that have a keyed curve.
// With keys on Y alone, X and Z keep the property's value. A node outside a scene has no stack and
// gets the plain value.
FbxDouble3 FbxNode::EvaluateChannels(const FbxProperty& property, FbxTime time) const
{
    FbxDouble3 value = property.Get<FbxDouble3>();
    const FbxAnimStack* stack = GetScene() ? GetScene()->GetCurrentAnimationStack() : nullptr;
    if (!stack || time == FBXSDK_TIME_INFINITE)
        return value;
    // Layers are not blended: the first one with keys for the channel decides, and the break goes
    // on to the next channel. A curve without keys is passed over, so a later layer can still
    // supply the value.
    for (int c = 0; c < 3; ++c)
        for (int l = 0; l < stack->GetMemberCount(); ++l)
            if (const FbxAnimCurve* curve = FindCurve(property, stack->GetMember(l), kChannels[c]);
                curve && curve->KeyGetCount() > 0) {
                value[c] = curve->Evaluate(time);
                break;
            }
    return value;
}

FbxVector4 FbxNode::EvaluateLocalTranslation(FbxTime time) const
{
    return FbxVector4(EvaluateChannels(LclTranslation, time));
}

FbxVector4 FbxNode::EvaluateLocalRotation(FbxTime time) const
{
    return FbxVector4(EvaluateChannels(LclRotation, time));
}

FbxVector4 FbxNode::EvaluateLocalScaling(FbxTime time) const
{
    return FbxVector4(EvaluateChannels(LclScaling, time));
}

FbxAMatrix FbxNode::EvaluateLocalTransform(FbxTime time) const
{
    FbxAMatrix translation;
    translation.SetT(EvaluateLocalTranslation(time));
    FbxAMatrix scaling;
    scaling.SetS(EvaluateLocalScaling(time));
    // The order matters, as matrix products do not commute: scaling acts first, then the inverse
    // post-rotation, the rotation, the pre-rotation and the translation. Pre- and post-rotation
    // are read without a time, so curves on them have no effect here.
    return translation * RotationMatrix(PreRotation.Get()) * RotationMatrix(EvaluateChannels(LclRotation, time)) *
           RotationMatrix(PostRotation.Get()).Inverse() * scaling;
}

FbxAMatrix FbxNode::EvaluateGlobalTransform(FbxTime time) const
{
    const FbxAMatrix local = EvaluateLocalTransform(time);
    // Each ancestor is evaluated at the same time, up to the node without a parent. Nothing is
    // cached, so the cost grows with the depth.
    return parent ? parent->EvaluateGlobalTransform(time) * local : local;
}

bool FbxNode::IsAnimated() const
{
    const FbxAnimStack* stack = GetScene() ? GetScene()->GetCurrentAnimationStack() : nullptr;
    if (!stack)
        return false;
    // Uses the same test as EvaluateChannels, so a curve without keys does not count.
    for (const FbxProperty* p :
         {static_cast<const FbxProperty*>(&LclTranslation), static_cast<const FbxProperty*>(&LclRotation),
          static_cast<const FbxProperty*>(&LclScaling)})
        for (int l = 0; l < stack->GetMemberCount(); ++l)
            for (const char* channel : kChannels)
                if (const FbxAnimCurve* curve = FindCurve(*p, stack->GetMember(l), channel);
                    curve && curve->KeyGetCount() > 0)
                    return true;
    return false;
}

void FbxNode::ForEachReference(const std::function<void(FbxObject*)>& visit) const
{
    FbxObject::ForEachReference(visit);
    // The parent is left out: when a node joins a scene, the objects below it are pulled along,
    // not the ones above.
    for (FbxNode* c : children)
        visit(c);
    if (attribute)
        visit(attribute);
    for (FbxSurfaceMaterial* m : materials)
        if (m)
            visit(m);
}

void FbxNode::ForgetObject(FbxObject* other)
{
    FbxObject::ForgetObject(other);
    children.erase(std::remove(children.begin(), children.end(), other), children.end());
    // Children of a forgotten parent become roots of their own, and their global transform is then
    // their local one.
    if (parent == other)
        parent = nullptr;
    if (attribute == other)
        attribute = nullptr;
    // The slot stays (polygons refer to slots by index) and reads as null.
    for (FbxSurfaceMaterial*& m : materials)
        if (m == other)
            m = nullptr;
}
