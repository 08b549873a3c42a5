#pragma once

#include <memory>
#include <vector>

#include "Source/Fbx/Sdk/FbxAxisSystem.h"
#include "Source/Fbx/Sdk/FbxGeometryConverter.h"
#include "Source/Fbx/Sdk/FbxObject.h"
#include "Source/Fbx/Sdk/FbxRootNodeUtility.h"
#include "Source/Fbx/Sdk/FbxSystemUnit.h"
#include "Source/Fbx/Sdk/FbxTime.h"

class FbxAnimStack;
class FbxNode;

// The conventions of a scene: axes, length unit, frame rate and timeline.
class FbxGlobalSettings {
public:
    void SetAxisSystem(const FbxAxisSystem& system) { axisSystem = system; }
    FbxAxisSystem GetAxisSystem() const { return axisSystem; }
    void SetSystemUnit(const FbxSystemUnit& unit) { systemUnit = unit; }
    FbxSystemUnit GetSystemUnit() const { return systemUnit; }
    void SetTimeMode(FbxTime::EMode mode) { timeMode = mode; }
    FbxTime::EMode GetTimeMode() const { return timeMode; }
    void SetCustomFrameRate(double rate) { customFrameRate = rate; }
    double GetCustomFrameRate() const { return customFrameRate; }
    void SetTimelineDefaultTimeSpan(const FbxTimeSpan& span) { timelineSpan = span; }
    void GetTimelineDefaultTimeSpan(FbxTimeSpan& span) const { span = timelineSpan; }

private:
    FbxAxisSystem axisSystem;
    FbxSystemUnit systemUnit;
    FbxTime::EMode timeMode = FbxTime::eFrames30;
    double customFrameRate = -1.0;
    FbxTimeSpan timelineSpan;
};

// A scene: owns its objects (in creation order) and has one root node, which
// is not written to files, keeps an identity transform and is destroyed only
// with the scene.
class FbxScene : public FbxObject {
public:
    FBX_OBJECT_DECLARE_CREATE(FbxScene)
    FbxScene(FbxManager& manager, const char* name);
    ~FbxScene() override;

    FbxNode* GetRootNode() const { return rootNode; }
    FbxGlobalSettings& GetGlobalSettings() { return globalSettings; }
    const FbxGlobalSettings& GetGlobalSettings() const { return globalSettings; }

    // The scene's objects of class T, in creation order (the root node included).
    template <class T>
    int GetSrcObjectCount() const;
    template <class T>
    T* GetSrcObject(int index = 0) const;
    template <class T>
    T* FindSrcObject(const char* name) const;
    // All of them at once (the indexed form walks the list for each index).
    template <class T>
    std::vector<T*> GetSrcObjects() const;
    int GetSrcObjectCount() const { return int(objects.size()); }
    FbxObject* GetSrcObject(int index = 0) const;

    int GetNodeCount() const;
    FbxNode* GetNode(int index) const;

    // The animation stack that transforms are evaluated with (none: the
    // properties' own values).
    void SetCurrentAnimationStack(FbxAnimStack* stack) { currentStack = stack; }
    FbxAnimStack* GetCurrentAnimationStack() const { return currentStack; }
    // Names of the animation stacks, in scene order.
    void FillAnimStackNameArray(std::vector<FbxString>& names) const;

    // Take information stored by the importer; without it, the animation
    // stack of that name gives its local time span. Null when neither exists.
    FbxTakeInfo* GetTakeInfo(const char* takeName);
    void SetTakeInfo(const FbxTakeInfo& info);

    // Internal to the layer.
    FbxObject* Adopt(std::unique_ptr<FbxObject> object);
    std::unique_ptr<FbxObject> Release(FbxObject* object);
    void DestroyObject(FbxObject* object);
    void ForgetObject(FbxObject* other) override;

private:
    std::vector<std::unique_ptr<FbxObject>> objects;
    FbxNode* rootNode = nullptr;
    FbxGlobalSettings globalSettings;
    FbxAnimStack* currentStack = nullptr;
    std::vector<std::unique_ptr<FbxTakeInfo>> takeInfos;
    FbxTakeInfo stackTakeInfo;
};

template <class T>
int FbxScene::GetSrcObjectCount() const
{
    int n = 0;
    for (const auto& o : objects)
        if (dynamic_cast<T*>(o.get()))
            ++n;
    return n;
}

template <class T>
T* FbxScene::GetSrcObject(int index) const
{
    for (const auto& o : objects)
        if (T* t = dynamic_cast<T*>(o.get()); t && index-- == 0)
            return t;
    return nullptr;
}

template <class T>
std::vector<T*> FbxScene::GetSrcObjects() const
{
    std::vector<T*> found;
    for (const auto& o : objects)
        if (T* t = dynamic_cast<T*>(o.get()))
            found.push_back(t);
    return found;
}

template <class T>
T* FbxScene::FindSrcObject(const char* name) const
{
    for (const auto& o : objects)
        if (T* t = dynamic_cast<T*>(o.get()); t && FbxString(t->GetName()) == name)
            return t;
    return nullptr;
}
