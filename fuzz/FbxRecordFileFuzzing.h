#pragma once

// Shared by the targets over the FBX record files (binary and ASCII), whose
// Read and Write take the same arguments.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Source/Fbx/Sdk/FbxManager.h"
#include "Source/Fbx/Sdk/FbxNode.h"
#include "Source/Fbx/Sdk/FbxRecord.h"
#include "Source/Fbx/Sdk/FbxScene.h"
#include "Source/Fbx/Sdk/FbxSceneRecords.h"

#include "fuzz/FuzzSupport.h"

namespace QuilvanixFuzz {

// Reads the bytes with File. A read file writes back (always, when
// writeAlwaysWorks) and reads again as the same records; a refused file leaves
// the tree as it was. The records then go to a scene: a refused import leaves
// the scene as it was.
template <class File>
int FuzzFbxRecordFile(const uint8_t* data, size_t size, bool writeAlwaysWorks)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    FbxRecord root;
    root.Add("Kept");
    const FbxRecord before = root;
    uint32_t version = 1;
    std::string error;
    if (!File::Read(bytes, root, version, error)) {
        Check(!error.empty());
        Check(root == before && version == 1);
        return 0;
    }
    std::string written;
    const bool wrote = File::Write(root, version, written, error);
    Check(wrote || !writeAlwaysWorks);
    if (wrote) {
        FbxRecord again;
        uint32_t againVersion = 0;
        Check(File::Read(written, again, againVersion, error));
        Check(again == root && againVersion == version);
    }

    FbxManager* manager = FbxManager::Create();
    FbxScene* scene = FbxScene::Create(manager, "scene");
    const int objects = scene->GetSrcObjectCount();
    if (!FbxSceneRecords::FromRecords(root, *scene, error))
        Check(scene->GetSrcObjectCount() == objects && scene->GetRootNode()->GetChildCount() == 0);
    manager->Destroy();
    return 0;
}

} // namespace QuilvanixFuzz
