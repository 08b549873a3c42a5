// Reads arbitrary bytes as an ASCII FBX file. Nothing may crash, hang or
// assert. A read file writes back and reads again as the same records;
// a refused file leaves the tree as it was. The records then go to a scene:
// a refused import leaves the scene as it was.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Source/Fbx/Sdk/FbxAsciiFile.h"
#include "Source/Fbx/Sdk/FbxManager.h"
#include "Source/Fbx/Sdk/FbxNode.h"
#include "Source/Fbx/Sdk/FbxScene.h"
#include "Source/Fbx/Sdk/FbxSceneRecords.h"

#include "fuzz/FuzzSupport.h"

using QuilvanixFuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    FbxRecord root;
    root.Add("Kept");
    const FbxRecord before = root;
    uint32_t version = 1;
    std::string error;
    if (!FbxAsciiFile::Read(text, root, version, error)) {
        Check(!error.empty());
        Check(root == before && version == 1);
        return 0;
    }
    std::string written;
    if (FbxAsciiFile::Write(root, version, written, error)) {
        FbxRecord again;
        uint32_t againVersion = 0;
        Check(FbxAsciiFile::Read(written, again, againVersion, error));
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
