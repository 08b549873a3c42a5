/*
 * Checks mesh data through the FBX SDK interface: polygons with their layer elements,
 * triangulation, and the skin and vertex cache deformers. MakeMesh builds a mesh whose UV indices
 * and normals encode the running corner number, so a test can tell from a value which corner it
 * came from, also after the converter has split the polygons. The tests work on the scene and
 * manager of the fixture's base class, and a mesh has to be filled before it is converted or read.
 */
#include <gtest/gtest.h>

#include "FbxSdkScene.h"

namespace {

// Adds one shared mesh builder to the scene fixture. The expected numbers in the tests depend on
// the order of its polygons: the quad owns corners 0 to 3, the pentagon 4 to 8 and the two-corner
// polygon 9 and 10, so a change here shifts the expected UV indices and normals.
class FbxMeshTest : public FbxSdkScene {
protected:
    // A quad (0 1 2 3) with a pentagon (0 3 4 5 6) and a two-corner polygon
    // (1 2): normals direct per polygon vertex, UVs indexed per polygon
    // vertex, materials per polygon (slots 0, 1, 2).
    FbxMesh* MakeMesh()
    {
        FbxMesh* mesh = FbxMesh::Create(scene, "mesh");
        mesh->InitControlPoints(7);
        for (int i = 0; i < 7; ++i)
            mesh->SetControlPointAt(FbxVector4(i, 0, 0), i);
        FbxLayerElementNormal* normals = mesh->CreateElementNormal();
        normals->SetMappingMode(FbxLayerElement::eByPolygonVertex);
        normals->SetReferenceMode(FbxLayerElement::eDirect);
        FbxLayerElementUV* uvs = mesh->CreateElementUV("UV_Map");
        uvs->SetMappingMode(FbxLayerElement::eByPolygonVertex);
        uvs->SetReferenceMode(FbxLayerElement::eIndexToDirect);
        for (int i = 0; i < 20; ++i)
            uvs->GetDirectArray().Add(FbxVector2(i / 10.0, 1 - i / 10.0));
        FbxLayerElementMaterial* materials = mesh->CreateElementMaterial();
        materials->SetMappingMode(FbxLayerElement::eByPolygon);
        materials->SetReferenceMode(FbxLayerElement::eIndexToDirect);
        const std::vector<std::vector<int>> polygons = {{0, 1, 2, 3}, {0, 3, 4, 5, 6}, {1, 2}};
        int corner = 0;
        for (size_t p = 0; p < polygons.size(); ++p) {
            // The polygon number doubles as the material index, which lands in the per-polygon
            // index array of the material element.
            mesh->BeginPolygon(int(p));
            for (int v : polygons[p]) {
                // UV index = 10 + the running corner number; normal x = corner number.
                mesh->AddPolygon(v, 10 + corner);
                // Direct per-corner normals have no index, so one has to be appended for each
                // AddPolygon call, in the same order.
                normals->GetDirectArray().Add(FbxVector4(corner, 0, 1, 0));
                ++corner;
            }
            mesh->EndPolygon();
        }
        return mesh;
    }
};

TEST_F(FbxMeshTest, PolygonsCornersAndTheirElements)
{
    FbxMesh* mesh = MakeMesh();
    ASSERT_EQ(mesh->GetPolygonCount(), 3);
    EXPECT_EQ(mesh->GetPolygonSize(1), 5);
    EXPECT_EQ(mesh->GetPolygonVertex(1, 2), 4);
    // The pentagon starts right after the quad's four corners, so its first corner has running
    // number 4; 4 + 5 + 2 corners make the total of 11 below.
    EXPECT_EQ(mesh->GetPolygonVertexIndex(1), 4);
    EXPECT_EQ(mesh->GetPolygonVertexCount(), 11);
    EXPECT_EQ(mesh->GetPolygonSize(3), -1);
    EXPECT_EQ(mesh->GetPolygonVertex(0, 4), -1);
    EXPECT_EQ(mesh->GetElementMaterial()->GetIndexArray().GetAt(2), 2);

    FbxVector2 uv;
    bool unmapped = true;
    ASSERT_TRUE(mesh->GetPolygonVertexUV(1, 1, "UV_Map", uv, unmapped));
    EXPECT_FALSE(unmapped);
    EXPECT_EQ(uv, FbxVector2(1.5, -0.5)); // UV 15 for corner 5
    EXPECT_EQ(mesh->GetTextureUVIndex(1, 1), 15);
    EXPECT_FALSE(mesh->GetPolygonVertexUV(1, 1, "other", uv, unmapped));
    EXPECT_TRUE(unmapped);
    EXPECT_TRUE(mesh->GetPolygonVertexUV(0, 0, "", uv, unmapped)); // empty name: the first set

    mesh->SetTextureUVIndex(0, 1, 3, FbxLayerElement::eTextureDiffuse);
    EXPECT_EQ(mesh->GetTextureUVIndex(0, 1), 3);
    // A UV index past the direct array gives no UV rather than a wild read.
    mesh->SetTextureUVIndex(0, 2, 999, FbxLayerElement::eTextureDiffuse);
    EXPECT_FALSE(mesh->GetPolygonVertexUV(0, 2, "UV_Map", uv, unmapped));

    FbxVector4 normal;
    ASSERT_TRUE(mesh->GetPolygonVertexNormal(1, 4, normal));
    EXPECT_EQ(normal[0], 8.0);
}

TEST_F(FbxMeshTest, EmptyPolygonIsDropped)
{
    FbxMesh* mesh = FbxMesh::Create(scene, "mesh");
    FbxLayerElementMaterial* materials = mesh->CreateElementMaterial();
    materials->SetMappingMode(FbxLayerElement::eByPolygon);
    materials->SetReferenceMode(FbxLayerElement::eIndexToDirect);
    // A material index is given but no corner follows. Both the polygon and its index must go, or
    // the per-polygon array would be one entry ahead of the polygons.
    mesh->BeginPolygon(4);
    mesh->EndPolygon();
    EXPECT_EQ(mesh->GetPolygonCount(), 0);
    EXPECT_EQ(materials->GetIndexArray().GetCount(), 0);
}

TEST_F(FbxMeshTest, TriangulationSplitsPolygonsWithTheirElements)
{
    FbxMesh* mesh = MakeMesh();
    // Puts the mesh on a node before the whole scene is converted. The checks afterwards read the
    // same pointer, so the split has to happen in place.
    AddNode("node")->SetNodeAttribute(mesh);
    FbxGeometryConverter converter(manager);
    ASSERT_TRUE(converter.Triangulate(scene, true));

    // Quad: 2 triangles, pentagon: 3, the two-corner polygon: none.
    ASSERT_EQ(mesh->GetPolygonCount(), 5);
    EXPECT_TRUE(mesh->IsTriangleMesh());
    const int expected[5][3] = {{0, 1, 2}, {0, 2, 3}, {0, 3, 4}, {0, 4, 5}, {0, 5, 6}};
    // Old corner numbers of each new corner (fan from the first corner).
    const int oldCorner[5][3] = {{0, 1, 2}, {0, 2, 3}, {4, 5, 6}, {4, 6, 7}, {4, 7, 8}};
    for (int p = 0; p < 5; ++p)
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(mesh->GetPolygonVertex(p, c), expected[p][c]) << p << " " << c;
            // The elements must follow the old corner. Triangle 3, corner 2 was corner 7, so its
            // UV index is 17 and its normal x is 7.
            EXPECT_EQ(mesh->GetTextureUVIndex(p, c), 10 + oldCorner[p][c]) << p << " " << c;
            FbxVector4 normal;
            ASSERT_TRUE(mesh->GetPolygonVertexNormal(p, c, normal));
            EXPECT_EQ(normal[0], oldCorner[p][c]);
        }
    // Each triangle inherits the slot of the polygon it came from: 0 0 1 1 1. Slot 2 vanishes with
    // the two-corner polygon.
    const FbxLayerElementArrayTemplate<int>& materials = mesh->GetElementMaterial()->GetIndexArray();
    ASSERT_EQ(materials.GetCount(), 5);
    EXPECT_EQ(materials.GetAt(0), 0);
    EXPECT_EQ(materials.GetAt(1), 0);
    EXPECT_EQ(materials.GetAt(4), 1);

    // A triangle mesh stays as it is; a node attribute that is no mesh is refused.
    EXPECT_EQ(converter.Triangulate(mesh, true), mesh);
    EXPECT_EQ(mesh->GetPolygonCount(), 5);
    EXPECT_EQ(converter.Triangulate(FbxCamera::Create(scene, "camera"), true), nullptr);
}

TEST_F(FbxMeshTest, ConcavePolygonsAreSplitInsideTheirOutline)
{
    // A U open at the top, in the XZ plane, starting at a corner that does
    // not see the whole outline: a fan from it would cover the notch.
    const double outline[8][2] = {{0, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    FbxMesh* mesh = FbxMesh::Create(scene, "u");
    mesh->BeginPolygon();
    for (int i = 0; i < 8; ++i) {
        // Negating the outline's second coordinate makes its counterclockwise order face +Y, which
        // the sign test below relies on.
        mesh->SetControlPointAt(FbxVector4(outline[i][0], 0, -outline[i][1]), i);
        mesh->AddPolygon(i);
    }
    mesh->EndPolygon();
    FbxGeometryConverter(manager).Triangulate(mesh, true);

    ASSERT_EQ(mesh->GetPolygonCount(), 6);
    double area = 0.0;
    for (int p = 0; p < 6; ++p) {
        const FbxVector4 a = mesh->GetControlPointAt(mesh->GetPolygonVertex(p, 0));
        const FbxVector4 b = mesh->GetControlPointAt(mesh->GetPolygonVertex(p, 1));
        const FbxVector4 c = mesh->GetControlPointAt(mesh->GetPolygonVertex(p, 2));
        // Facing +Y like the outline: no triangle folds over.
        const double facing = (b - a).CrossProduct(c - a)[1] / 2.0;
        EXPECT_GT(facing, 0.0) << "triangle " << p;
        area += facing;
    }
    // The outline is a 3 by 2 box less a 1 by 1 notch. The sum alone would not expose a bad split,
    // since signed fan areas also add up to 5: the fan triangle (0,0), (2,2), (2,1) counts -1.
    // That is why the sign is tested per triangle.
    EXPECT_NEAR(area, 5.0, 1e-12);
}

TEST_F(FbxMeshTest, SkinClustersKeepIndicesWeightsAndMatrices)
{
    FbxMesh* mesh = MakeMesh();
    FbxNode* joint = AddNode("joint");
    FbxSkin* skin = FbxSkin::Create(scene, "skin");
    skin->SetSkinningType(FbxSkin::eRigid);
    FbxCluster* cluster = FbxCluster::Create(scene, "cluster");
    cluster->SetLink(joint);
    cluster->SetLinkMode(FbxCluster::eAdditive);
    cluster->AddControlPointIndex(3, 0.25);
    cluster->AddControlPointIndex(5, 0.75);
    cluster->SetTransformLinkMatrix(FbxAMatrix(FbxVector4(1, 2, 3), FbxVector4(0, 0, 0), FbxVector4(1, 1, 1)));
    EXPECT_TRUE(skin->AddCluster(cluster));
    EXPECT_FALSE(skin->AddCluster(cluster));
    // Adding a deformer again is not refused as it is for a cluster: the call returns the index it
    // already has, and the count below stays 1.
    EXPECT_EQ(mesh->AddDeformer(skin), 0);
    EXPECT_EQ(mesh->AddDeformer(skin), 0);

    ASSERT_EQ(mesh->GetDeformerCount(FbxDeformer::eSkin), 1);
    auto* found = static_cast<FbxSkin*>(mesh->GetDeformer(0, FbxDeformer::eSkin));
    EXPECT_EQ(found->GetSkinningType(), FbxSkin::eRigid);
    EXPECT_EQ(found->GetGeometry(), mesh);
    ASSERT_EQ(found->GetClusterCount(), 1);
    const FbxCluster* c = found->GetCluster(0);
    EXPECT_EQ(c->GetLink(), joint);
    EXPECT_EQ(c->GetLinkMode(), FbxCluster::eAdditive);
    ASSERT_EQ(c->GetControlPointIndicesCount(), 2);
    // Indices and weights are parallel arrays: entry 0 is point 3 with 0.25, entry 1 is point 5
    // with 0.75.
    EXPECT_EQ(c->GetControlPointIndices()[1], 5);
    EXPECT_EQ(c->GetControlPointWeights()[0], 0.25);
    FbxAMatrix m;
    ExpectNear(c->GetTransformLinkMatrix(m).GetT(), FbxVector4(1, 2, 3));
    EXPECT_TRUE(c->GetTransformMatrix(m).IsIdentity());
    EXPECT_EQ(found->GetCluster(1), nullptr);
}

TEST_F(FbxMeshTest, VertexCacheDeformerNamesItsCache)
{
    FbxMesh* mesh = MakeMesh();
    FbxCache* cache = FbxCache::Create(scene, "shirt");
    cache->SetCacheFileName("shirt.xml", "/tmp/out/shirt.xml");
    FbxVertexCacheDeformer* deformer = FbxVertexCacheDeformer::Create(scene, "shirt");
    deformer->SetCache(cache);
    deformer->Channel.Set(FbxString("shirt"));
    deformer->Active.Set(true);
    mesh->AddDeformer(deformer);
    auto* found = static_cast<FbxVertexCacheDeformer*>(mesh->GetDeformer(0, FbxDeformer::eVertexCache));
    ASSERT_NE(found, nullptr);
    // Read by name to show that the typed members and the named properties share one value.
    EXPECT_TRUE(found->FindProperty("Active").Get<bool>());
    EXPECT_EQ(FbxString(found->FindProperty("Channel").Get<FbxString>()), "shirt");
    FbxString relative, absolute;
    found->GetCache()->GetCacheFileName(relative, absolute);
    EXPECT_EQ(relative, "shirt.xml");
    EXPECT_EQ(absolute, "/tmp/out/shirt.xml");
    // Reading caches is not there: the failure says so instead of giving no frames silently.
    EXPECT_FALSE(cache->OpenFileForRead());
    EXPECT_TRUE(cache->GetStatus().Error());
    EXPECT_STRNE(cache->GetStatus().GetErrorString(), "");
}

} // namespace
