#pragma once

#include <memory>
#include <vector>

#include "Source/Fbx/Sdk/FbxObject.h"
#include "Source/Fbx/Sdk/FbxStatus.h"
#include "Source/Fbx/Sdk/FbxTime.h"

class FbxGeometry;
class FbxNode;
class FbxShape;

// What changes a geometry's control points.
class FbxDeformer : public FbxObject {
public:
    enum EDeformerType : int { eUnknown = 0, eSkin = 1, eBlendShape = 2, eVertexCache = 3 };

    FbxDeformer(FbxManager& manager, const char* name) : FbxObject(manager, name) {}
    virtual EDeformerType GetDeformerType() const = 0;
    FbxGeometry* GetGeometry() const { return geometry; }

    void SetGeometry(FbxGeometry* g) { geometry = g; }
    void ForgetObject(FbxObject* other) override;

private:
    FbxGeometry* geometry = nullptr;
};

// The influence of one joint (the link) on control points.
class FbxCluster : public FbxObject {
public:
    enum ELinkMode : int { eNormalize = 0, eAdditive = 1, eTotalOne = 2 };

    FBX_OBJECT_DECLARE_CREATE(FbxCluster)
    FbxCluster(FbxManager& manager, const char* name) : FbxObject(manager, name) {}

    void SetLink(FbxNode* node) { link = node; }
    FbxNode* GetLink() const { return link; }
    void SetLinkMode(ELinkMode mode) { linkMode = mode; }
    ELinkMode GetLinkMode() const { return linkMode; }
    void SetAssociateModel(FbxNode* node) { associateModel = node; }
    FbxNode* GetAssociateModel() const { return associateModel; }

    // Global transform of the mesh node at binding time.
    void SetTransformMatrix(const FbxAMatrix& m) { transform = m; }
    FbxAMatrix& GetTransformMatrix(FbxAMatrix& m) const { return m = transform; }
    // Global transform of the link at binding time.
    void SetTransformLinkMatrix(const FbxAMatrix& m) { transformLink = m; }
    FbxAMatrix& GetTransformLinkMatrix(FbxAMatrix& m) const { return m = transformLink; }
    void SetTransformAssociateModelMatrix(const FbxAMatrix& m) { transformAssociate = m; }
    FbxAMatrix& GetTransformAssociateModelMatrix(FbxAMatrix& m) const { return m = transformAssociate; }

    void AddControlPointIndex(int index, double weight);
    void SetControlPointIWCount(int count);
    int GetControlPointIndicesCount() const { return int(indices.size()); }
    int* GetControlPointIndices() { return indices.data(); }
    const int* GetControlPointIndices() const { return indices.data(); }
    double* GetControlPointWeights() { return weights.data(); }
    const double* GetControlPointWeights() const { return weights.data(); }

    void ForEachReference(const std::function<void(FbxObject*)>& visit) const override;
    void ForgetObject(FbxObject* other) override;

private:
    FbxNode* link = nullptr;
    FbxNode* associateModel = nullptr;
    ELinkMode linkMode = eNormalize;
    FbxAMatrix transform;
    FbxAMatrix transformLink;
    FbxAMatrix transformAssociate;
    std::vector<int> indices;
    std::vector<double> weights;
};

class FbxSkin : public FbxDeformer {
public:
    enum EType : int { eRigid = 0, eLinear = 1, eDualQuaternion = 2, eBlend = 3 };

    FBX_OBJECT_DECLARE_CREATE(FbxSkin)
    FbxSkin(FbxManager& manager, const char* name) : FbxDeformer(manager, name) {}
    EDeformerType GetDeformerType() const override { return eSkin; }

    void SetSkinningType(EType type) { skinningType = type; }
    EType GetSkinningType() const { return skinningType; }
    bool AddCluster(FbxCluster* cluster);
    FbxCluster* RemoveCluster(FbxCluster* cluster);
    int GetClusterCount() const { return int(clusters.size()); }
    FbxCluster* GetCluster(int index) const;

    void ForEachReference(const std::function<void(FbxObject*)>& visit) const override;
    void ForgetObject(FbxObject* other) override;

private:
    EType skinningType = eLinear;
    std::vector<FbxCluster*> clusters;
};

// One morph of a blend shape: target shapes reached at their full weights
// (percent, rising), driven by DeformPercent.
class FbxBlendShapeChannel : public FbxObject {
public:
    FBX_OBJECT_DECLARE_CREATE(FbxBlendShapeChannel)
    FbxBlendShapeChannel(FbxManager& manager, const char* name) : FbxObject(manager, name) {}

    bool AddTargetShape(FbxShape* shape, double fullDeformPercent = 100.0);
    FbxShape* RemoveTargetShape(FbxShape* shape);
    int GetTargetShapeCount() const { return int(shapes.size()); }
    FbxShape* GetTargetShape(int index) const;
    // One full weight per target shape.
    double* GetTargetShapeFullWeights() { return fullWeights.data(); }
    const double* GetTargetShapeFullWeights() const { return fullWeights.data(); }
    class FbxBlendShape* GetBlendShapeDeformer() const { return blendShape; }

    void SetBlendShapeDeformer(class FbxBlendShape* b) { blendShape = b; }
    void ForEachReference(const std::function<void(FbxObject*)>& visit) const override;
    void ForgetObject(FbxObject* other) override;

    FbxPropertyT<double> DeformPercent{this, "DeformPercent", 0.0};

private:
    std::vector<FbxShape*> shapes;
    std::vector<double> fullWeights;
    class FbxBlendShape* blendShape = nullptr;
};

class FbxBlendShape : public FbxDeformer {
public:
    FBX_OBJECT_DECLARE_CREATE(FbxBlendShape)
    FbxBlendShape(FbxManager& manager, const char* name) : FbxDeformer(manager, name) {}
    EDeformerType GetDeformerType() const override { return eBlendShape; }

    bool AddBlendShapeChannel(FbxBlendShapeChannel* channel);
    FbxBlendShapeChannel* RemoveBlendShapeChannel(FbxBlendShapeChannel* channel);
    int GetBlendShapeChannelCount() const { return int(channels.size()); }
    FbxBlendShapeChannel* GetBlendShapeChannel(int index) const;

    void ForEachReference(const std::function<void(FbxObject*)>& visit) const override;
    void ForgetObject(FbxObject* other) override;

private:
    std::vector<FbxBlendShapeChannel*> channels;
};

// A point cache file that animates a geometry's control points: a Maya
// cache (an ".xml" description with its ".mc" data) or a PC2 file.
class FbxCache : public FbxObject {
public:
    enum EFileFormat : int { eUnknownFileFormat = 0, eMaxPointCacheV2 = 1, eMayaCache = 2 };
    enum EMCFileCount : int { eMCOneFile = 0, eMCOneFilePerFrame = 1 };
    enum EMCDataType : int {
        eUnknownData = 0,
        eDouble = 1,
        eDoubleArray = 2,
        eDoubleVectorArray = 3,
        eInt32Array = 4,
        eFloatArray = 5,
        eFloatVectorArray = 6
    };
    enum EMCBinaryFormat : int { eMCC = 0, eMCX = 1 };

    FBX_OBJECT_DECLARE_CREATE(FbxCache)
    FbxCache(FbxManager& manager, const char* name) : FbxObject(manager, name) {}

    void SetCacheFileName(const char* relativeFileName, const char* absoluteFileName);
    void GetCacheFileName(FbxString& relativeFileName, FbxString& absoluteFileName) const;
    void SetCacheFileFormat(EFileFormat format) { fileFormat = format; }
    EFileFormat GetCacheFileFormat() const { return fileFormat; }

    // Reading. A failure leaves the reason in GetStatus(). The file named
    // by the absolute name is read as it is, whichever its format: a PC2
    // file, or a Maya cache description (".xml") with its data beside it.
    bool OpenFileForRead();
    bool IsOpen() const { return open; }
    bool CloseFile();
    int GetChannelCount() const;
    bool GetChannelName(int channelIndex, FbxString& name) const;
    int GetChannelIndex(const char* name) const;
    bool GetAnimationRange(int channelIndex, FbxTime& start, FbxTime& stop) const;
    // Points of a Maya cache channel at a time: 3 x pointCount doubles.
    bool Read(int channelIndex, FbxTime time, double* buffer, unsigned int pointCount);
    // Points of a PC2 frame (counted at 30 frames per second) into
    // *buffer, which holds 3 x pointCount floats; fails when the file has
    // fewer points or no sample at the frame.
    bool Read(float** buffer, unsigned int& pointCount, unsigned int frameIndex, unsigned int channel = 0);

    // Conversions between the two formats. They would write the converted
    // file beside the user's cache, so they are refused (with the reason in
    // GetStatus()); the reader takes both formats as they are.
    bool ConvertFromPC2ToMC(EMCFileCount fileCount, double frameRate, EMCBinaryFormat binaryFormat);
    bool ConvertFromMCToPC2(double frameRate, unsigned int channel);

    const FbxStatus& GetStatus() const { return status; }

private:
    FbxString relativeName;
    FbxString absoluteName;
    EFileFormat fileFormat = eMayaCache;
    bool open = false;
    FbxStatus status;
    // What an open cache read from its files.
    struct Contents;
    std::shared_ptr<Contents> contents;
};

class FbxVertexCacheDeformer : public FbxDeformer {
public:
    enum ECacheChannelType : int {
        ePositions = 0,
        eNormals = 1,
        eUVs = 2,
        eTangents = 3,
        eBinormals = 4,
        eUserDefined = 5
    };

    FBX_OBJECT_DECLARE_CREATE(FbxVertexCacheDeformer)
    FbxVertexCacheDeformer(FbxManager& manager, const char* name) : FbxDeformer(manager, name) {}
    EDeformerType GetDeformerType() const override { return eVertexCache; }

    void SetCache(FbxCache* c) { cache = c; }
    FbxCache* GetCache() const { return cache; }

    void ForEachReference(const std::function<void(FbxObject*)>& visit) const override;
    void ForgetObject(FbxObject* other) override;

    FbxPropertyT<bool> Active{this, "Active", false};
    FbxPropertyT<FbxString> Channel{this, "Channel", FbxString()};
    FbxPropertyT<FbxString> CacheSet{this, "CacheSet", FbxString()};
    FbxPropertyT<ECacheChannelType> Type{this, "Type", ePositions};

private:
    FbxCache* cache = nullptr;
};
