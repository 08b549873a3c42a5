/*
 * Owns a scene's objects and keeps the pointers among them valid as objects go. Objects enter
 * through Adopt, which records this scene as their owner, and leave through Release or
 * DestroyObject. Take information comes from stored entries first and from animation stacks
 * second.
 */
#include "Source/Fbx/Sdk/FbxScene.h"

#include "Source/Fbx/Sdk/FbxAnimation.h"
#include "Source/Fbx/Sdk/FbxManager.h"
#include "Source/Fbx/Sdk/FbxNode.h"
#include "Source/Fbx/Sdk/FbxOwnedObjects.h"

// A scene always belongs to the manager, also when made with a container.
FbxScene* FbxScene::Create(FbxManager* manager, const char* name)
{
    if (!manager)
        return nullptr;
    return static_cast<FbxScene*>(manager->Adopt(std::make_unique<FbxScene>(*manager, name)));
}

FbxScene* FbxScene::Create(FbxObject* container, const char* name)
{
    return Create(FbxManagerOf(container), name);
}

FbxScene::FbxScene(FbxManager& manager, const char* name) : FbxObject(manager, name)
{
    // Adopted before anything else, so the root node sits at index 0 of the object list.
    rootNode = static_cast<FbxNode*>(Adopt(std::make_unique<FbxNode>(manager, "RootNode")));
}

FbxScene::~FbxScene()
{
    // Cleared first so that nothing reached during teardown gets these pointers from the scene.
    // Objects then go newest first, the root node last.
    currentStack = nullptr;
    rootNode = nullptr;
    while (!objects.empty())
        objects.pop_back();
}

FbxObject* FbxScene::Adopt(std::unique_ptr<FbxObject> object)
{
    return AdoptOwnedObject(objects, std::move(object), this);
}

std::unique_ptr<FbxObject> FbxScene::Release(FbxObject* object)
{
    // Only ownership passes to the caller: references held by other objects and the object's own
    // scene pointer stay as they were.
    return TakeOwnedObject(objects, object);
}

void FbxScene::DestroyObject(FbxObject* object)
{
    // The root node lives as long as its scene: callers take it without checking.
    if (object == rootNode)
        return;
    // Held until the function returns, so the object is out of the list but still alive while the
    // others drop their pointers to it. An object that this scene doesn't own is left alone.
    const std::unique_ptr<FbxObject> doomed = TakeOwnedObject(objects, object);
    if (!doomed)
        return;
    ForgetObject(object);
}

void FbxScene::ForgetObject(FbxObject* other)
{
    FbxObject::ForgetObject(other);
    if (currentStack == other)
        currentStack = nullptr;
    if (rootNode == other)
        rootNode = nullptr;
    for (const auto& o : objects)
        if (o && o.get() != other)
            o->ForgetObject(other);
}

FbxObject* FbxScene::GetSrcObject(int index) const
{
    return index >= 0 && index < int(objects.size()) ? objects[size_t(index)].get() : nullptr;
}

int FbxScene::GetNodeCount() const
{
    // Counts the root node too, so a new scene has one node.
    return GetSrcObjectCount<FbxNode>();
}

FbxNode* FbxScene::GetNode(int index) const
{
    return GetSrcObject<FbxNode>(index);
}

void FbxScene::FillAnimStackNameArray(std::vector<FbxString>& names) const
{
    names.clear();
    for (const FbxAnimStack* stack : GetSrcObjects<FbxAnimStack>())
        names.emplace_back(stack->GetName());
}

FbxTakeInfo* FbxScene::GetTakeInfo(const char* takeName)
{
    // A stored entry wins over a stack of the same name.
    const FbxString wanted(takeName);
    for (const auto& info : takeInfos)
        if (info->mName == wanted)
            return info.get();
    FbxAnimStack* stack = FindSrcObject<FbxAnimStack>(takeName);
    if (!stack)
        return nullptr;
    // Made from the stack each time, so that it follows later changes of it.
    stackTakeInfo.mName = wanted;
    // This one member serves every stack, so the next lookup that falls back to a stack overwrites
    // what an earlier returned pointer shows.
    stackTakeInfo.mLocalTimeSpan = stack->GetLocalTimeSpan();
    stackTakeInfo.mReferenceTimeSpan = stack->GetReferenceTimeSpan();
    return &stackTakeInfo;
}

void FbxScene::SetTakeInfo(const FbxTakeInfo& info)
{
    // Overwriting in place keeps pointers from GetTakeInfo valid; new entries are allocated
    // separately, so growth of the list doesn't move them either.
    for (const auto& stored : takeInfos)
        if (stored->mName == info.mName) {
            *stored = info;
            return;
        }
    takeInfos.push_back(std::make_unique<FbxTakeInfo>(info));
}
