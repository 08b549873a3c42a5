#pragma once

// Reads a binary or ASCII FBX file, from a path or through a caller's
// stream, into a scene.

#include <cstdint>
#include <string>

#include "Source/Fbx/Sdk/FbxObject.h"
#include "Source/Fbx/Sdk/FbxRecord.h"
#include "Source/Fbx/Sdk/FbxStatus.h"

class FbxIOSettings;
class FbxStream;

class FbxImporter : public FbxObject {
public:
    FBX_OBJECT_DECLARE_CREATE(FbxImporter)
    FbxImporter(FbxManager& manager, const char* name) : FbxObject(manager, name) {}

    // Reads and checks the file's records; false with the status set when
    // it is no FBX file this layer reads.
    bool Initialize(const char* fileName, int fileFormat = -1, FbxIOSettings* settings = nullptr);
    bool Initialize(FbxStream* stream, void* streamData = nullptr, int fileFormat = -1,
                    FbxIOSettings* settings = nullptr);
    // Adds the file's objects to the scene; a refused file leaves it as it was.
    bool Import(FbxScene* scene);

    void GetFileVersion(int& major, int& minor, int& revision) const;
    bool IsFBX() const { return initialized; }
    FbxStatus& GetStatus() { return status; }

private:
    bool Fail(FbxStatus::EStatusCode code, const std::string& message);
    bool Parse(const std::string& bytes);

    FbxRecord records;
    uint32_t fileVersion = 0;
    bool initialized = false;
    FbxStatus status;
};
