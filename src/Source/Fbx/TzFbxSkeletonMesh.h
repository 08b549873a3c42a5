#pragma once

#include <map>
#include <memory>
#include <vector>

#include <QString>

#include "Simulation/Base/MathTypes.h"
#include "Source/Fbx/Sdk/FbxTime.h"
#include "Source/Ingredient/Avatar/JointWeight.h"

class FbxAMatrix;
class FbxAnimLayer;
class FbxCluster;
class FbxFileTexture;
class FbxMesh;
class FbxNode;
class FbxSurfaceMaterial;

namespace Quilvane {

class AvatarRoot;
class IndexedMesh;
class MatShape;
class Material;
class Shape;
class SkinController;
class Transformer3D;
class TzFbxAnimation;

// FBX row r, column c becomes element 4r + c; the translation row is
// multiplied by the length scale.
mat4 FbxToMat4(const FbxAMatrix& matrix, float scale);

// The colour of a material channel: the colour property times its factor.
// A channel whose factor property is missing counts its factor as one (a
// file that leaves the factor out means the colour as given, not black).
struct FbxChannelColor {
    double rgb[3] = {0.0, 0.0, 0.0};
};
FbxChannelColor FbxChannelColorOf(const FbxSurfaceMaterial& material, const char* colorProperty,
                                  const char* factorProperty);

// Where a texture named by an FBX file is looked for: its stored path when
// that is a regular file, else its file name in the FBX file's folder; empty
// when neither is a regular file (a folder, a device or a missing file is
// never opened as an image).
QString ResolveFbxTexturePath(const QString& storedPath, const QString& fbxFilePath);

// The normal of every control point from a normal layer, by its mapping
// mode: by control point directly; by polygon vertex or by polygon from the
// corners that use the point (the first one met). Indices outside the
// arrays give no normal; a control point no item reaches keeps (0, 0, 0).
std::vector<vec3> FbxControlPointNormals(const FbxMesh& mesh);

// The FBX import's scene builder: turns the converted, triangulated node
// tree into joints, transformers, shapes, materials, skin controllers and
// mesh shapes under one avatar root.
class TzFbxSkeletonMesh {
public:
    explicit TzFbxSkeletonMesh(const QString& path);
    virtual ~TzFbxSkeletonMesh();
    TzFbxSkeletonMesh(const TzFbxSkeletonMesh&) = delete;
    TzFbxSkeletonMesh& operator=(const TzFbxSkeletonMesh&) = delete;

    void SetScale(float value) { scale = value; }
    float GetScale() const { return scale; }
    void Clear();

    AvatarRoot* BuildHierarchy(FbxNode* root, const FbxTime& time, const FbxAMatrix& rootMatrix);
    SkinController* BuildSkinControllers(FbxNode* node, const FbxTime& time);
    void BuildMatShapes(FbxNode* root);
    // The blend-shape animation of every mesh that has blend shapes, for one
    // animation stack; the number of animations made.
    int RunBlendShapeImports(const QString& stackName, FbxAnimLayer* layer, const FbxTime& time);
    // The keyed transforms of mesh nodes as vertex animations, for a scene
    // whose meshes have no deformer; the number of animations made.
    int RunNodeTransformImports(const QString& stackName, FbxAnimLayer* layer, FbxNode* root);
    // The joint animation of the skinned meshes' skeletons for one stack.
    int RunSkeletonImports(const QString& stackName, FbxAnimLayer* layer, FbxNode* root);
    // The vertex-cache animation of every mesh with an active vertex-cache
    // deformer, its cache file looked up beside the FBX file; the number of
    // animations made.
    int RunVertexCacheImports(const QString& stackName, const FbxTime& time, FbxTime::EMode timeMode);

    const std::map<FbxNode*, Shape*>& GetNodeShapes() const { return nodeShapes; }
    const std::map<FbxNode*, Transformer3D*>& GetNodeTransformers() const { return nodeTransformers; }
    const std::map<FbxNode*, SkinController*>& GetNodeSkinControllers() const { return nodeSkins; }
    const std::vector<FbxNode*>& GetSkeletonNodes() const { return skeletonNodes; }
    const std::vector<std::unique_ptr<TzFbxAnimation>>& GetDeformationRecords() const { return records; }

    std::vector<Material*> ImportMaterials(FbxNode* node);
    Material* CreateMaterial(FbxSurfaceMaterial* material);

private:
    void ImportChildNode(FbxNode* node, Transformer3D* parent, const FbxAMatrix& parentMatrix, const FbxTime& time);
    Transformer3D* ImportNodeAttribute(FbxNode* node, const FbxAMatrix& parentMatrix, const FbxAMatrix& nodeMatrix);
    Transformer3D* ImportSkeletonNode(FbxNode* node, const FbxAMatrix& nodeMatrix);
    void ImportMesh(FbxNode* node, const FbxAMatrix& nodeMatrix);
    void BuildNodeMatShape(FbxNode* node);
    void AssignMaterials(MatShape* shape);
    // The skin controller that moves the mesh of a node: its skin, else the
    // rigid skin of the node that carries the shape.
    SkinController* SkinControllerOf(FbxNode* node, const Shape* shape) const;
    static void CollectAnimatedMeshes(FbxNode* node, std::vector<FbxMesh*>& meshes);
    void ReadColorChannelTextures(FbxSurfaceMaterial* material, const char* colorProperty, Material* target, int kind);
    void ImportTexture(FbxFileTexture* texture, Material* target, int kind);

    SkinController* CreateSkinController(FbxNode* meshNode, Shape* shape, const FbxAMatrix& parentGlobal,
                                         const FbxTime& time);
    SkinController* NewSkinController(Shape* shape);
    SkinController* GatherSkinWeights(FbxMesh* mesh, Shape* shape, const FbxAMatrix& parentGlobal, const FbxTime& time);
    FbxAMatrix ClusterVertexTransform(const FbxAMatrix& parentGlobal, FbxMesh* mesh, FbxCluster* cluster,
                                      const FbxTime& time) const;

    // What the skin pass read for a controller, bound to the joints by the
    // mesh shape pass once every joint node exists.
    struct PendingSkin {
        std::vector<mat4> bindMatrices;
        std::vector<JointWeight> weights;
    };

    std::map<FbxNode*, Shape*> nodeShapes;
    std::vector<std::unique_ptr<TzFbxAnimation>> records;
    std::map<FbxNode*, Transformer3D*> nodeTransformers;
    std::map<FbxNode*, SkinController*> nodeSkins;
    std::map<IndexedMesh*, Material*> meshMaterials;
    std::vector<FbxNode*> skeletonNodes;
    std::map<SkinController*, PendingSkin> pendingSkins;
    QString sourcePath;
    float scale = 1.0f;
};

} // namespace Quilvane
