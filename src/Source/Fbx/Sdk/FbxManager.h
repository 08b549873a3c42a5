#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Source/Fbx/Sdk/FbxObject.h"

class FbxIOSettings;

// The file formats the layer reads and writes, by the descriptions the
// calling code asks for.
class FbxIOPluginRegistry {
public:
    static constexpr int kBinaryFormatId = 0;
    static constexpr int kAsciiFormatId = 1;
    static constexpr const char* kBinaryDescription = "FBX binary (*.fbx)";
    static constexpr const char* kAsciiDescription = "FBX ascii (*.fbx)";

    // The format id of a description, -1 when there is none.
    int FindWriterIDByDescription(const char* description) const;
    int FindReaderIDByDescription(const char* description) const;
    int GetWriterFormatCount() const { return 2; }
    int GetReaderFormatCount() const { return 2; }
    const char* GetWriterFormatDescription(int id) const;
    const char* GetReaderFormatDescription(int id) const;
};

// The session of the FBX layer: owns the objects made outside a scene (the
// scenes themselves, I/O settings, importers and exporters) and deletes them
// all with Destroy.
class FbxManager {
public:
    static FbxManager* Create();
    void Destroy();

    FbxIOPluginRegistry* GetIOPluginRegistry() { return &registry; }
    void SetIOSettings(FbxIOSettings* settings) { ioSettings = settings; }
    FbxIOSettings* GetIOSettings() const { return ioSettings; }

    // Internal to the layer.
    FbxObject* Adopt(std::unique_ptr<FbxObject> object);
    std::unique_ptr<FbxObject> Release(FbxObject* object);
    void DestroyObject(FbxObject* object);
    uint64_t NextUniqueId() { return nextUniqueId++; }
    int GetObjectCount() const { return int(objects.size()); }

private:
    FbxManager() = default;
    ~FbxManager();

    static constexpr uint64_t kFirstUniqueId = 1000000;

    FbxIOPluginRegistry registry;
    FbxIOSettings* ioSettings = nullptr;
    std::vector<std::unique_ptr<FbxObject>> objects;
    uint64_t nextUniqueId = kFirstUniqueId;
};

// Named boolean switches of an import or export ("Import|AdvOptGrp|...").
class FbxIOSettings : public FbxObject {
public:
    FBX_OBJECT_DECLARE_CREATE(FbxIOSettings)
    FbxIOSettings(FbxManager& manager, const char* name) : FbxObject(manager, name) {}

    void SetBoolProp(const char* name, bool value) { switches[name ? name : ""] = value; }
    // defaultValue when the switch was never set.
    bool GetBoolProp(const char* name, bool defaultValue) const;

private:
    std::map<std::string, bool> switches;
};

#define IOSROOT "IOSRoot"
