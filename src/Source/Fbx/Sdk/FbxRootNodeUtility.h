#pragma once

class FbxNode;
class FbxScene;

// Scenes saved by some tools carry dummy nodes above their content, made by
// the axis and unit conversion of those tools: null nodes whose name starts
// with "FbxRoot". Removing them keeps every global transform.
class FbxRootNodeUtility {
public:
    static constexpr const char* kFbxRootNamePrefix = "FbxRoot";
    static bool IsFbxRootNode(const FbxNode* node);
    // True when at least one was removed.
    static bool RemoveAllFbxRoots(FbxScene* scene);
};
