/*
 * Maintains the links between deformers, their parts and the nodes, shapes and caches they use.
 * The links are raw pointers, and removing one here never deletes the object behind it. The Add
 * methods refuse null and duplicates, so a list names an object at most once. ForEachReference
 * reports the objects a deformer or part uses, while ForgetObject drops its pointers to one given
 * object; a new pointer member has to be handled in ForgetObject, or it would be left dangling.
 * The pointers back to an owner (geometry, blendShape) are cleared there too, but the overrides
 * here do not visit them.
 */
#include "Source/Fbx/Sdk/FbxDeformer.h"

#include <algorithm>

#include "Source/Fbx/Sdk/FbxMesh.h"

FBX_OBJECT_IMPLEMENT_CREATE(FbxCluster)
FBX_OBJECT_IMPLEMENT_CREATE(FbxSkin)
FBX_OBJECT_IMPLEMENT_CREATE(FbxBlendShapeChannel)
FBX_OBJECT_IMPLEMENT_CREATE(FbxBlendShape)
FBX_OBJECT_IMPLEMENT_CREATE(FbxCache)
FBX_OBJECT_IMPLEMENT_CREATE(FbxVertexCacheDeformer)

namespace {

template <class T>
void EraseValue(std::vector<T*>& list, const FbxObject* value)
{
    // std::remove only moves the kept entries forward; erase then cuts off the tail. The order of
    // the others stays, and a value that is not in the list changes nothing.
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

template <class T>
T* At(const std::vector<T*>& list, int index)
{
    // With 3 entries, 0 to 2 are valid, while -1 and 3 both give null. The sign is tested before
    // the cast to size_t, which would turn -1 into a huge index.
    return index >= 0 && index < int(list.size()) ? list[size_t(index)] : nullptr;
}

} // namespace

void FbxDeformer::ForgetObject(FbxObject* other)
{
    FbxObject::ForgetObject(other);
    if (geometry == other)
        geometry = nullptr;
}

// ---- FbxCluster ----

void FbxCluster::AddControlPointIndex(int index, double weight)
{
    // The two lists run in parallel: weights[i] belongs to indices[i], so they must always change
    // together.
    indices.push_back(index);
    weights.push_back(weight);
}

void FbxCluster::SetControlPointIWCount(int count)
{
    // A negative count empties both lists. Growing from 2 to 4 keeps the first two pairs and adds
    // two of point 0 with weight 0.0, to be filled in through the array getters. Fetch those
    // pointers after this call, as a resize can move the arrays.
    const size_t n = count < 0 ? 0 : size_t(count);
    indices.resize(n, 0);
    weights.resize(n, 0.0);
}

void FbxCluster::ForEachReference(const std::function<void(FbxObject*)>& visit) const
{
    FbxObject::ForEachReference(visit);
    if (link)
        visit(link);
    if (associateModel)
        visit(associateModel);
}

void FbxCluster::ForgetObject(FbxObject* other)
{
    FbxObject::ForgetObject(other);
    if (link == other)
        link = nullptr;
    if (associateModel == other)
        associateModel = nullptr;
}

// ---- FbxSkin ----

bool FbxSkin::AddCluster(FbxCluster* cluster)
{
    if (!cluster || std::find(clusters.begin(), clusters.end(), cluster) != clusters.end())
        return false;
    clusters.push_back(cluster);
    cluster->JoinSceneOf(this);
    return true;
}

FbxCluster* FbxSkin::RemoveCluster(FbxCluster* cluster)
{
    const auto it = std::find(clusters.begin(), clusters.end(), cluster);
    // Null ends here as well, since AddCluster never lets it into the list.
    if (it == clusters.end())
        return nullptr;
    clusters.erase(it);
    return cluster;
}

FbxCluster* FbxSkin::GetCluster(int index) const
{
    return At(clusters, index);
}

void FbxSkin::ForEachReference(const std::function<void(FbxObject*)>& visit) const
{
    FbxDeformer::ForEachReference(visit);
    for (FbxCluster* c : clusters)
        visit(c);
}

void FbxSkin::ForgetObject(FbxObject* other)
{
    FbxDeformer::ForgetObject(other);
    EraseValue(clusters, other);
}

// ---- FbxBlendShapeChannel ----

bool FbxBlendShapeChannel::AddTargetShape(FbxShape* shape, double fullDeformPercent)
{
    if (!shape || std::find(shapes.begin(), shapes.end(), shape) != shapes.end())
        return false;
    shapes.push_back(shape);
    fullWeights.push_back(fullDeformPercent);
    // A shape has one back pointer, so adding it to a second channel redirects it there while the
    // first channel still lists it.
    shape->SetBlendShapeChannel(this);
    shape->JoinSceneOf(this);
    return true;
}

FbxShape* FbxBlendShapeChannel::RemoveTargetShape(FbxShape* shape)
{
    const auto it = std::find(shapes.begin(), shapes.end(), shape);
    if (it == shapes.end())
        return nullptr;
    // The weight goes first because its position is worked out from the iterator, which erasing
    // the shape invalidates. Removing the second of three shapes with weights 30, 60, 100 leaves
    // 30, 100.
    fullWeights.erase(fullWeights.begin() + (it - shapes.begin()));
    shapes.erase(it);
    // Cleared only while it still names this channel; a shape added to another channel since then
    // keeps that link.
    if (shape->GetBlendShapeChannel() == this)
        shape->SetBlendShapeChannel(nullptr);
    return shape;
}

FbxShape* FbxBlendShapeChannel::GetTargetShape(int index) const
{
    return At(shapes, index);
}

void FbxBlendShapeChannel::ForEachReference(const std::function<void(FbxObject*)>& visit) const
{
    FbxObject::ForEachReference(visit);
    for (FbxShape* s : shapes)
        visit(s);
}

void FbxBlendShapeChannel::ForgetObject(FbxObject* other)
{
    FbxObject::ForgetObject(other);
    // Going backwards, an erase shifts only entries already checked. The full weight is erased
    // with its shape so that both lists keep the same indices.
    for (size_t i = shapes.size(); i-- > 0;)
        if (shapes[i] == other) {
            shapes.erase(shapes.begin() + std::ptrdiff_t(i));
            fullWeights.erase(fullWeights.begin() + std::ptrdiff_t(i));
        }
    if (blendShape == other)
        blendShape = nullptr;
}

// ---- FbxBlendShape ----

bool FbxBlendShape::AddBlendShapeChannel(FbxBlendShapeChannel* channel)
{
    if (!channel || std::find(channels.begin(), channels.end(), channel) != channels.end())
        return false;
    channels.push_back(channel);
    channel->SetBlendShapeDeformer(this);
    channel->JoinSceneOf(this);
    return true;
}

FbxBlendShapeChannel* FbxBlendShape::RemoveBlendShapeChannel(FbxBlendShapeChannel* channel)
{
    const auto it = std::find(channels.begin(), channels.end(), channel);
    if (it == channels.end())
        return nullptr;
    channels.erase(it);
    // As with target shapes, a channel that has since joined another blend shape keeps its link to
    // that one.
    if (channel->GetBlendShapeDeformer() == this)
        channel->SetBlendShapeDeformer(nullptr);
    return channel;
}

FbxBlendShapeChannel* FbxBlendShape::GetBlendShapeChannel(int index) const
{
    return At(channels, index);
}

void FbxBlendShape::ForEachReference(const std::function<void(FbxObject*)>& visit) const
{
    FbxDeformer::ForEachReference(visit);
    for (FbxBlendShapeChannel* c : channels)
        visit(c);
}

void FbxBlendShape::ForgetObject(FbxObject* other)
{
    FbxDeformer::ForgetObject(other);
    EraseValue(channels, other);
}

// ---- FbxVertexCacheDeformer ----

void FbxVertexCacheDeformer::ForEachReference(const std::function<void(FbxObject*)>& visit) const
{
    FbxDeformer::ForEachReference(visit);
    if (cache)
        visit(cache);
}

void FbxVertexCacheDeformer::ForgetObject(FbxObject* other)
{
    // The base call clears the geometry pointer; only the cache is left to handle here.
    FbxDeformer::ForgetObject(other);
    if (cache == other)
        cache = nullptr;
}
