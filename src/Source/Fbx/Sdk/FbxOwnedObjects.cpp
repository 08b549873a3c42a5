/*
 * Keeps an ownership list and each object's scene pointer in step on adding; taking out leaves
 * that pointer unchanged.
 */
#include "Source/Fbx/Sdk/FbxOwnedObjects.h"

#include <algorithm>

#include "Source/Fbx/Sdk/FbxObject.h"

FbxObject* AdoptOwnedObject(FbxOwnedObjects& owned, std::unique_ptr<FbxObject> object, FbxScene* scene)
{
    FbxObject* raw = object.get();
    raw->SetOwningScene(scene);
    owned.push_back(std::move(object));
    return raw;
}

std::unique_ptr<FbxObject> TakeOwnedObject(FbxOwnedObjects& owned, FbxObject* object)
{
    const auto it = std::find_if(owned.begin(), owned.end(), [&](const auto& o) { return o.get() == object; });
    if (it == owned.end())
        return nullptr;
    // Moved out first, since erasing a slot that still owned the object would delete it.
    std::unique_ptr<FbxObject> taken = std::move(*it);
    owned.erase(it);
    return taken;
}
