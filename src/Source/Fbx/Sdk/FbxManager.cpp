/*
 * Owns the objects made outside a scene and controls the order in which they go away, and also
 * answers lookups of format ids and I/O switches. Readers and writers share one set of format ids,
 * so the reader lookups forward to the writer ones.
 */
#include "Source/Fbx/Sdk/FbxManager.h"

#include <cstring>

#include "Source/Fbx/Sdk/FbxOwnedObjects.h"
#include "Source/Fbx/Sdk/FbxScene.h"

FBX_OBJECT_IMPLEMENT_CREATE(FbxIOSettings)

bool FbxIOSettings::GetBoolProp(const char* name, bool defaultValue) const
{
    const auto it = switches.find(name ? name : "");
    return it == switches.end() ? defaultValue : it->second;
}

int FbxIOPluginRegistry::FindWriterIDByDescription(const char* description) const
{
    if (!description)
        return -1;
    if (std::strcmp(description, kBinaryDescription) == 0)
        return kBinaryFormatId;
    if (std::strcmp(description, kAsciiDescription) == 0)
        return kAsciiFormatId;
    return -1;
}

int FbxIOPluginRegistry::FindReaderIDByDescription(const char* description) const
{
    return FindWriterIDByDescription(description);
}

const char* FbxIOPluginRegistry::GetWriterFormatDescription(int id) const
{
    return id == kBinaryFormatId ? kBinaryDescription : id == kAsciiFormatId ? kAsciiDescription : "";
}

const char* FbxIOPluginRegistry::GetReaderFormatDescription(int id) const
{
    return GetWriterFormatDescription(id);
}

FbxManager* FbxManager::Create()
{
    return new FbxManager();
}

void FbxManager::Destroy()
{
    delete this;
}

FbxManager::~FbxManager()
{
    // Scenes first (newest first), so that their objects go before the
    // manager's objects they may still point at.
    ioSettings = nullptr;
    // Resetting empties the slot but keeps the vector's size, so the iterators stay valid; the
    // loop below then removes the empty slots along with the remaining objects.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        if (dynamic_cast<FbxScene*>(it->get()))
            it->reset();
    while (!objects.empty())
        objects.pop_back();
}

FbxObject* FbxManager::Adopt(std::unique_ptr<FbxObject> object)
{
    return AdoptOwnedObject(objects, std::move(object), nullptr);
}

std::unique_ptr<FbxObject> FbxManager::Release(FbxObject* object)
{
    return TakeOwnedObject(objects, object);
}

void FbxManager::DestroyObject(FbxObject* object)
{
    // Holding the object here keeps it alive until the function returns, so the others can drop
    // their pointers to it while it still exists. An object this manager does not own is left
    // alone.
    const std::unique_ptr<FbxObject> doomed = TakeOwnedObject(objects, object);
    if (!doomed)
        return;
    if (ioSettings == object)
        ioSettings = nullptr;
    for (const auto& o : objects)
        if (o)
            o->ForgetObject(object);
}
