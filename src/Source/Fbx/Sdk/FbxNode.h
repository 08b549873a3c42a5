#pragma once

#include <vector>

#include "Source/Fbx/Sdk/FbxObject.h"
#include "Source/Fbx/Sdk/FbxTime.h"

class FbxCamera;
class FbxMesh;
class FbxNode;
class FbxSurfaceMaterial;

// What a node is: mesh, skeleton joint, camera, ...
class FbxNodeAttribute : public FbxObject {
public:
    enum EType : int {
        eUnknown = 0,
        eNull = 1,
        eMarker = 2,
        eSkeleton = 3,
        eMesh = 4,
        eNurbs = 5,
        ePatch = 6,
        eCamera = 7,
        eCameraStereo = 8,
        eCameraSwitcher = 9,
        eLight = 10,
        eOpticalReference = 11,
        eOpticalMarker = 12,
        eNurbsCurve = 13,
        eTrimNurbsSurface = 14,
        eBoundary = 15,
        eNurbsSurface = 16,
        eShape = 17,
        eLODGroup = 18,
        eSubDiv = 19,
        eCachedEffect = 20,
        eLine = 21
    };

    FbxNodeAttribute(FbxManager& manager, const char* name) : FbxObject(manager, name) {}
    virtual EType GetAttributeType() const = 0;
    // The first node that has this attribute, null when none.
    FbxNode* GetNode(int index = 0) const;
    int GetNodeCount() const { return int(nodes.size()); }

    void ForgetObject(FbxObject* other) override;
    void AddNode(FbxNode* node);
    void RemoveNode(FbxNode* node);

private:
    std::vector<FbxNode*> nodes;
};

class FbxNull : public FbxNodeAttribute {
public:
    FBX_OBJECT_DECLARE_CREATE(FbxNull)
    FbxNull(FbxManager& manager, const char* name) : FbxNodeAttribute(manager, name) {}
    EType GetAttributeType() const override { return eNull; }
};

// A joint of a skeleton.
class FbxSkeleton : public FbxNodeAttribute {
public:
    enum EType : int { eRoot = 0, eLimb = 1, eLimbNode = 2, eEffector = 3 };

    FBX_OBJECT_DECLARE_CREATE(FbxSkeleton)
    FbxSkeleton(FbxManager& manager, const char* name) : FbxNodeAttribute(manager, name) {}
    FbxNodeAttribute::EType GetAttributeType() const override { return eSkeleton; }
    void SetSkeletonType(EType type) { skeletonType = type; }
    EType GetSkeletonType() const { return skeletonType; }
    bool IsSkeletonRoot() const { return skeletonType == eRoot; }

    FbxPropertyT<double> Size{this, "Size", 100.0};
    FbxPropertyT<double> LimbLength{this, "LimbLength", 1.0};

private:
    EType skeletonType = eLimbNode;
};

// A node of the scene tree with its local transform, attribute and materials.
//
// Local transform (rotation order XYZ, no pivots):
//   L = T * Rpre * R * Rpost^-1 * S
// from LclTranslation, PreRotation, LclRotation, PostRotation and
// LclScaling, animated by the curves of the scene's current animation stack.
// The geometric transform (the source pivot set's geometric translation,
// rotation and scaling) applies to the attribute only, not to the children,
// and is not part of EvaluateGlobalTransform.
class FbxNode : public FbxObject {
public:
    enum EPivotSet : int { eSourcePivot = 0, eDestinationPivot = 1 };

    FBX_OBJECT_DECLARE_CREATE(FbxNode)
    FbxNode(FbxManager& manager, const char* name);
    ~FbxNode() override;

    // Children in order. AddChild moves the child from its old parent.
    bool AddChild(FbxNode* child);
    FbxNode* RemoveChild(FbxNode* child);
    int GetChildCount(bool recursive = false) const;
    FbxNode* GetChild(int index) const;
    FbxNode* FindChild(const char* name, bool recursive = true) const;
    FbxNode* GetParent() const { return parent; }

    // Replaces the node's attribute (null clears it); returns the old one.
    FbxNodeAttribute* SetNodeAttribute(FbxNodeAttribute* attribute);
    FbxNodeAttribute* GetNodeAttribute() const { return attribute; }
    FbxMesh* GetMesh() const;
    FbxCamera* GetCamera() const;
    class FbxSkeleton* GetSkeleton() const;
    class FbxGeometry* GetGeometry() const;

    // Material slots; a polygon's material index refers to them. Returns the slot.
    int AddMaterial(FbxSurfaceMaterial* material);
    bool RemoveMaterial(FbxSurfaceMaterial* material);
    int GetMaterialCount() const { return int(materials.size()); }
    // Null for an index out of range or a slot whose material was destroyed.
    FbxSurfaceMaterial* GetMaterial(int index) const;
    int GetMaterialIndex(const char* name) const;

    void SetGeometricTranslation(EPivotSet set, const FbxVector4& v);
    void SetGeometricRotation(EPivotSet set, const FbxVector4& v);
    void SetGeometricScaling(EPivotSet set, const FbxVector4& v);
    FbxVector4 GetGeometricTranslation(EPivotSet set) const;
    FbxVector4 GetGeometricRotation(EPivotSet set) const;
    FbxVector4 GetGeometricScaling(EPivotSet set) const;
    FbxAMatrix GetGeometricMatrix(EPivotSet set = eSourcePivot) const;

    // Transform at a time with the curves of the scene's current animation
    // stack; time infinite (or no current stack): the properties' own values.
    FbxAMatrix EvaluateLocalTransform(FbxTime time = FBXSDK_TIME_INFINITE) const;
    FbxAMatrix EvaluateGlobalTransform(FbxTime time = FBXSDK_TIME_INFINITE) const;
    FbxVector4 EvaluateLocalTranslation(FbxTime time = FBXSDK_TIME_INFINITE) const;
    FbxVector4 EvaluateLocalRotation(FbxTime time = FBXSDK_TIME_INFINITE) const;
    FbxVector4 EvaluateLocalScaling(FbxTime time = FBXSDK_TIME_INFINITE) const;
    // True when a translation, rotation or scaling curve of the node has keys
    // in the current animation stack.
    bool IsAnimated() const;

    void SetVisibility(bool visible) { Visibility.Set(visible ? 1.0 : 0.0); }
    bool GetVisibility() const { return Visibility.Get() > 0.0; }

    void ForEachReference(const std::function<void(FbxObject*)>& visit) const override;
    void ForgetObject(FbxObject* other) override;

    FbxPropertyT<FbxDouble3> LclTranslation{this, "Lcl Translation", FbxDouble3(0, 0, 0)};
    FbxPropertyT<FbxDouble3> LclRotation{this, "Lcl Rotation", FbxDouble3(0, 0, 0)};
    FbxPropertyT<FbxDouble3> LclScaling{this, "Lcl Scaling", FbxDouble3(1, 1, 1)};
    FbxPropertyT<FbxDouble3> PreRotation{this, "PreRotation", FbxDouble3(0, 0, 0)};
    FbxPropertyT<FbxDouble3> PostRotation{this, "PostRotation", FbxDouble3(0, 0, 0)};
    FbxPropertyT<double> Visibility{this, "Visibility", 1.0};

private:
    // The value of a three-channel property at a time: each channel's curve
    // in the first layer of the current stack that has it, else the value.
    FbxDouble3 EvaluateChannels(const FbxProperty& property, FbxTime time) const;

    FbxNode* parent = nullptr;
    std::vector<FbxNode*> children;
    FbxNodeAttribute* attribute = nullptr;
    std::vector<FbxSurfaceMaterial*> materials;
    FbxVector4 geometricTranslation{0, 0, 0, 1};
    FbxVector4 geometricRotation{0, 0, 0, 1};
    FbxVector4 geometricScaling{1, 1, 1, 1};
};
