#pragma once

// Writes a scene as a binary or ASCII FBX file, to a path or through a
// caller's stream.

#include <cstdint>
#include <string>

#include "Source/Fbx/Sdk/FbxFileVersions.h"
#include "Source/Fbx/Sdk/FbxObject.h"
#include "Source/Fbx/Sdk/FbxStatus.h"

class FbxIOSettings;
class FbxStream;

class FbxExporter : public FbxObject {
public:
    FBX_OBJECT_DECLARE_CREATE(FbxExporter)
    FbxExporter(FbxManager& manager, const char* name) : FbxObject(manager, name) {}

    // "FBX201600", "FBX201400", "FBX201300" or "FBX201200"; false (and the
    // version kept) for any other name.
    bool SetFileExportVersion(const FbxString& version);
    uint32_t GetFileVersion() const { return fileVersion; }

    // fileFormat: the registry's writer id (binary when -1).
    bool Initialize(const char* fileName, int fileFormat = -1, FbxIOSettings* settings = nullptr);
    bool Initialize(FbxStream* stream, void* streamData = nullptr, int fileFormat = -1,
                    FbxIOSettings* settings = nullptr);
    bool Export(FbxScene* scene);

    FbxStatus& GetStatus() { return status; }

private:
    bool Fail(FbxStatus::EStatusCode code, const std::string& message);

    uint32_t fileVersion = kFbxFileVersionDefault;
    int format = -1;
    std::string path;
    FbxStream* stream = nullptr;
    void* streamData = nullptr;
    bool initialized = false;
    FbxStatus status;
};
