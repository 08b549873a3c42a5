#pragma once

// Small scenes for the file and import tests: a cube of six quads with
// normals, UVs and two materials, and a child node moved along x; the same
// rigged and animated; joints, polygon meshes and skins to build others
// from, among them a quad skinned to a two-joint skeleton; a scene written
// as a binary file; and a stream that keeps its bytes in memory.

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <QByteArray>
#include <QString>

#include "Source/Fbx/Sdk/FbxExporter.h"
#include "Source/Fbx/Sdk/FbxSdk.h"
#include "Source/Fbx/Sdk/FbxStream.h"

// A skeleton joint below parent, where the parent's frame puts it.
inline FbxNode* AddJoint(FbxScene* scene, FbxNode* parent, const char* name)
{
    FbxNode* node = FbxNode::Create(scene, name);
    node->SetNodeAttribute(FbxSkeleton::Create(scene, name));
    parent->AddChild(node);
    return node;
}

// The same moved by translation from its parent.
inline FbxNode* AddJoint(FbxScene* scene, FbxNode* parent, const char* name, const FbxVector4& translation)
{
    FbxNode* node = AddJoint(scene, parent, name);
    node->LclTranslation.Set(translation.ToDouble3());
    return node;
}

// A node below parent with a mesh of the same name: the corners as its
// control points and one polygon over them in their order.
inline FbxMesh* AddPolygonMesh(FbxScene* scene, FbxNode* parent, const char* name,
                               const std::vector<FbxVector4>& corners)
{
    FbxNode* node = FbxNode::Create(scene, name);
    FbxMesh* mesh = FbxMesh::Create(scene, name);
    const int count = static_cast<int>(corners.size());
    mesh->InitControlPoints(count);
    for (int i = 0; i < count; ++i)
        mesh->SetControlPointAt(corners[size_t(i)], i);
    mesh->BeginPolygon();
    for (int i = 0; i < count; ++i)
        mesh->AddPolygon(i);
    mesh->EndPolygon();
    node->SetNodeAttribute(mesh);
    parent->AddChild(node);
    return mesh;
}

// The quad of side 10 in the z = 0 plane below the root, named "body".
inline FbxMesh* AddBodyQuad(FbxScene* scene)
{
    return AddPolygonMesh(scene, scene->GetRootNode(), "body",
                          {FbxVector4(0, 0, 0), FbxVector4(10, 0, 0), FbxVector4(10, 10, 0), FbxVector4(0, 10, 0)});
}

// A joint a skin binds and the weight it gives each bound control point.
struct FbxSkinLink {
    FbxNode* joint;
    double weight;
};

// A skin ("skin") on mesh: a cluster per link, named after its joint, in
// mode, binding control points 0 to controlPoints - 1 with the link's
// weight; each joint is bound where it stands now.
inline FbxSkin* AddLinkedSkin(FbxScene* scene, FbxMesh* mesh, const std::vector<FbxSkinLink>& links,
                              FbxCluster::ELinkMode mode, int controlPoints)
{
    FbxSkin* skin = FbxSkin::Create(scene, "skin");
    for (const FbxSkinLink& link : links) {
        FbxCluster* cluster = FbxCluster::Create(scene, link.joint->GetName());
        cluster->SetLink(link.joint);
        cluster->SetLinkMode(mode);
        cluster->SetTransformLinkMatrix(link.joint->EvaluateGlobalTransform());
        for (int i = 0; i < controlPoints; ++i)
            cluster->AddControlPointIndex(i, link.weight);
        skin->AddCluster(cluster);
    }
    mesh->AddDeformer(skin);
    return skin;
}

// The body quad skinned to a two-joint skeleton, the hip 10 up and the
// knee 5 below it: every corner weighted 0.2 by the hip and 0.6 by the
// knee, which an import normalises to 0.25 and 0.75.
inline void FillSkinnedQuadScene(FbxScene* scene)
{
    FbxNode* hip = AddJoint(scene, scene->GetRootNode(), "hip", FbxVector4(0, 10, 0));
    FbxNode* knee = AddJoint(scene, hip, "knee", FbxVector4(0, -5, 0));
    AddLinkedSkin(scene, AddBodyQuad(scene), {{hip, 0.2}, {knee, 0.6}}, FbxCluster::eNormalize, 4);
}

// Writes the scene that fill makes as a binary file of the 2016 version;
// false when the export fails.
inline bool WriteBinaryFbxFile(const QString& path, const std::function<void(FbxScene*)>& fill)
{
    FbxManager* manager = FbxManager::Create();
    FbxScene* scene = FbxScene::Create(manager, "");
    fill(scene);
    FbxExporter* exporter = FbxExporter::Create(manager, "");
    const QByteArray local = path.toUtf8();
    const bool written = exporter->SetFileExportVersion("FBX201600") &&
                         exporter->Initialize(local.constData(), FbxIOPluginRegistry::kBinaryFormatId, nullptr) &&
                         exporter->Export(scene);
    manager->Destroy();
    return written;
}

inline FbxNode* AddCube(FbxScene* scene, FbxNode* parent, const char* name)
{
    FbxNode* node = FbxNode::Create(scene, name);
    parent->AddChild(node);
    FbxMesh* mesh = FbxMesh::Create(scene, (std::string(name) + "Mesh").c_str());
    mesh->InitControlPoints(8);
    for (int i = 0; i < 8; ++i)
        mesh->SetControlPointAt(FbxVector4(i & 1 ? 1.0 : -1.0, i & 2 ? 2.0 : -2.0, i & 4 ? 3.0 : -3.0), i);
    const int quads[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    FbxLayerElementNormal* normals = mesh->CreateElementNormal();
    normals->SetMappingMode(FbxLayerElement::eByPolygonVertex);
    normals->SetReferenceMode(FbxLayerElement::eDirect);
    FbxLayerElementUV* uvs = mesh->CreateElementUV("map1");
    uvs->SetMappingMode(FbxLayerElement::eByPolygonVertex);
    uvs->SetReferenceMode(FbxLayerElement::eIndexToDirect);
    for (int u = 0; u < 4; ++u)
        uvs->GetDirectArray().Add(FbxVector2(u & 1, u >> 1));
    FbxLayerElementMaterial* materials = mesh->CreateElementMaterial();
    materials->SetMappingMode(FbxLayerElement::eByPolygon);
    materials->SetReferenceMode(FbxLayerElement::eIndexToDirect);
    for (int q = 0; q < 6; ++q) {
        mesh->BeginPolygon();
        for (int k = 0; k < 4; ++k) {
            mesh->AddPolygon(quads[q][k]);
            normals->GetDirectArray().Add(FbxVector4(0, 0, q < 3 ? 1.0 : -1.0, 0));
            uvs->GetIndexArray().Add(k);
        }
        mesh->EndPolygon();
        materials->GetIndexArray().Add(q % 2);
    }
    node->SetNodeAttribute(mesh);
    FbxSurfacePhong* red = FbxSurfacePhong::Create(scene, "Red");
    red->Diffuse.Set(FbxDouble3(1, 0, 0));
    red->Shininess.Set(7.5);
    FbxSurfaceLambert* blue = FbxSurfaceLambert::Create(scene, "Blue");
    blue->Diffuse.Set(FbxDouble3(0, 0, 1));
    node->AddMaterial(red);
    node->AddMaterial(blue);
    return node;
}

// The cube at the root and a second one as its child, 10 along x.
inline void FillCubeScene(FbxScene* scene)
{
    FbxNode* cube = AddCube(scene, scene->GetRootNode(), "Cube");
    FbxNode* arm = AddCube(scene, cube, "Arm");
    arm->LclTranslation.Set(FbxDouble3(10, 0, 0));
}

// The cube scene with everything else a file carries: a skin bound to the
// arm, a key curve on the arm's translation, a file texture on the first
// material and a camera node.
inline void FillRiggedScene(FbxScene* scene)
{
    FillCubeScene(scene);
    FbxNode* cube = scene->GetRootNode()->GetChild(0);
    FbxNode* arm = cube->GetChild(0);
    FbxSkin* skin = FbxSkin::Create(scene, "Skin");
    cube->GetMesh()->AddDeformer(skin);
    FbxCluster* cluster = FbxCluster::Create(scene, "ArmCluster");
    cluster->SetLink(arm);
    cluster->AddControlPointIndex(1, 0.25);
    cluster->AddControlPointIndex(7, 1.0);
    skin->AddCluster(cluster);
    FbxAnimStack* stack = FbxAnimStack::Create(scene, "Take 001");
    FbxAnimLayer* layer = FbxAnimLayer::Create(scene, "Base");
    stack->AddMember(layer);
    FbxAnimCurve* curve = arm->LclTranslation.GetCurve(layer, FBXSDK_CURVENODE_COMPONENT_X, true);
    for (int second = 0; second < 2; ++second) {
        const FbxTime time(second * FbxTime::kTicksPerSecond);
        curve->KeySet(curve->KeyAdd(time), time, 10.0f + 10.0f * second, FbxAnimCurveDef::eInterpolationLinear);
    }
    FbxFileTexture* cloth = FbxFileTexture::Create(scene, "Cloth");
    cloth->SetFileName("cloth.png");
    cube->GetMaterial(0)->FindProperty(FbxSurfaceMaterial::sDiffuse).ConnectSrcObject(cloth);
    FbxNode* eye = FbxNode::Create(scene, "Eye");
    scene->GetRootNode()->AddChild(eye);
    eye->SetNodeAttribute(FbxCamera::Create(scene, "EyeCamera"));
}

class MemoryFbxStream : public FbxStream {
public:
    explicit MemoryFbxStream(int writer = 0) : writerId(writer) {}

    std::string bytes;
    bool failWrites = false;

    EState GetState() override { return open ? eOpen : eClosed; }
    bool Open(void*) override
    {
        open = true;
        position = 0;
        return true;
    }
    bool Close() override
    {
        open = false;
        return true;
    }
    bool Flush() override { return true; }
    int64_t Write(const void* data, int64_t size) override
    {
        if (failWrites)
            return 0;
        bytes.replace(position, std::min<size_t>(size, bytes.size() - position), static_cast<const char*>(data), size);
        position += size;
        return size;
    }
    int64_t Read(void* buffer, int64_t size) const override
    {
        const int64_t n = std::min<int64_t>(size, int64_t(bytes.size()) - position);
        std::memcpy(buffer, bytes.data() + position, size_t(n));
        position += n;
        return n;
    }
    int GetReaderID() const override { return 0; }
    int GetWriterID() const override { return writerId; }
    void Seek(const int64_t& offset, const int& origin) override
    {
        position = (origin == eEnd ? int64_t(bytes.size()) : origin == eCurrent ? position : 0) + offset;
    }
    int64_t GetPosition() const override { return position; }
    void SetPosition(int64_t p) override { position = p; }
    int GetError() const override { return 0; }
    void ClearError() override {}

private:
    bool open = false;
    mutable int64_t position = 0;
    int writerId;
};
