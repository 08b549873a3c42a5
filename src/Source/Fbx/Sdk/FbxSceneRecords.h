#pragma once

// The mapping between a scene and the record tree of an FBX file: models
// (with their translation, rotation and scaling), mesh geometry (control
// points, polygons, normal, UV and material layers), Phong materials and
// the connections between them.

#include <cstdint>
#include <string>

#include "Source/Fbx/Sdk/FbxRecord.h"

class FbxScene;

class FbxSceneRecords {
public:
    // The records of the scene for a file of that version.
    static FbxRecord ToRecords(const FbxScene& scene, uint32_t version);

    // Adds the file's objects to the scene under its root node. Everything
    // is checked before the first object is made: a refused file leaves the
    // scene as it was.
    static bool FromRecords(const FbxRecord& root, FbxScene& scene, std::string& error);
};
