/*
 * Sends a MatShape with its geometry, meshes and materials through Save and Load on a
 * KqVariantMap, and feeds Load edited or damaged records. TrimAndPlainShape builds the source,
 * Saved turns a shape into a record, and Load rebuilds geometry and meshes from it while noting
 * the saved shape ID in a map the caller passes in. The Library singleton lists the shapes and
 * holds the two switches that decide whether the unified UV list and the UV transform are written,
 * so the fixture turns both on before a test and off after it.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/MatrixMath.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/Shape.h"

using namespace Quilvane;

namespace {

constexpr int kUnifiedUVListPlugIn = 105;
constexpr int kUVTransformPlugIn = 120;

class MatShapeRecord : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Reading both probed switches as off is taken to mean that no table exists. InitPlugIns
        // then has to run before the two switches are set; a table already in place is kept.
        Library* library = Library::GetInstance();
        // The Library starts without a switch table.
        if (!library->IsPlugInEnabled(0) && !library->IsPlugInEnabled(121))
            library->InitPlugIns(0);
        library->SetPlugInEnabled(kUnifiedUVListPlugIn, true);
        library->SetPlugInEnabled(kUVTransformPlugIn, true);
    }
    void TearDown() override
    {
        Library* library = Library::GetInstance();
        library->SetPlugInEnabled(kUnifiedUVListPlugIn, false);
        library->SetPlugInEnabled(kUVTransformPlugIn, false);
    }
};

Material* ColouredMaterial(const vec4& colour)
{
    Material* material = Library::GetInstance()->NewMaterial();
    material->SetColor(colour);
    return material;
}

// A listed shape drawn by a trim mesh and a plain mesh of their own
// materials, values apart from the defaults.
std::unique_ptr<MatShape> TrimAndPlainShape()
{
    auto shape = std::make_unique<MatShape>();
    // Two triangles over four corners, one index list each.
    auto* geometry = new Shape();
    const float positions[] = {0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.0f};
    const uint32_t first[] = {0, 1, 2};
    const uint32_t second[] = {0, 2, 3};
    geometry->BuildFromArrays(4, positions, nullptr, nullptr, {3, 3}, {first, second});
    Library::GetInstance()->GetShapes().push_back(geometry);
    shape->SetShape(geometry);
    shape->SetName(QStringLiteral("Button shape"));
    shape->SetRenderMode(6913);

    auto* trim =
        new TrimMatMesh(nullptr, geometry->GetIndexedMeshes()[0], ColouredMaterial(vec4(0.8f, 0.1f, 0.2f, 1.0f)));
    // A field that Load skipped would still compare equal if it held a new mesh's value, so keep
    // these apart from the defaults when changing them.
    trim->SetReinforced(true);
    trim->SetTransparentAlpha(0.25f);
    const vec2 uvs[] = {{0.1f, 0.2f}, {0.3f, 0.4f}, {0.5f, 0.75f}};
    trim->SetUnifiedUVs(uvs, 3);
    mat3 uv = Mat3Identity();
    uv[6] = 12.0f;
    uv[7] = -3.5f;
    trim->SetUVTransform(uv);
    shape->AddMatMesh(trim);

    shape->AddMatMesh(
        new MatMesh(nullptr, geometry->GetIndexedMeshes()[1], ColouredMaterial(vec4(0.1f, 0.5f, 0.9f, 0.6f))));
    return shape;
}

KqVariantMap Saved(MatShape& shape)
{
    // Starts from an empty map each time, so a key that is missing afterwards is one that Save did
    // not write.
    KqVariantMap map;
    shape.Save(map);
    return map;
}

} // namespace

// Load makes its own Shape and Materials instead of sharing the original's, so the test compares
// values and also checks that the pointers differ. Comparing a second save with the first record
// then covers fields that have no check of their own.
TEST_F(MatShapeRecord, ShapeWithMeshesAndMaterialsRoundTripsEqual)
{
    std::unique_ptr<MatShape> original = TrimAndPlainShape();
    const KqVariantMap record = Saved(*original);

    std::vector<unsigned int> types;
    ASSERT_TRUE(KqVariantMapGetArrayOf(record, "arrayMatMeshType", types));
    EXPECT_EQ(types, (std::vector<unsigned int>{1u, 0u}));

    std::map<unsigned int, Shape*> shapeIds;
    MatShape loaded;
    loaded.Load(record, 0, shapeIds, QString());

    EXPECT_EQ(loaded.GetName(), QStringLiteral("Button shape"));
    EXPECT_EQ(loaded.GetRenderMode(), 6913u);
    ASSERT_NE(loaded.GetShape(), nullptr);
    EXPECT_NE(loaded.GetShape(), original->GetShape());
    // The loaded MatShape is the sole counted user of the new geometry and its owner; being in the
    // Library's list does not add to the count.
    EXPECT_EQ(loaded.GetShape()->GetReferCount(), 1u);
    EXPECT_EQ(loaded.GetShape()->GetOwner(), &loaded);
    EXPECT_EQ(loaded.GetShape()->GetVertexCount(), 4u);
    ASSERT_EQ(shapeIds.size(), 1u);
    // The key is the ID from the record, not the ID of the new shape, so the map leads from a
    // saved ID to the shape loaded for it.
    EXPECT_EQ(shapeIds.begin()->first, original->GetShape()->GetID());
    EXPECT_EQ(shapeIds.begin()->second, loaded.GetShape());
    const auto& shapes = Library::GetInstance()->GetShapes();
    EXPECT_NE(std::find(shapes.begin(), shapes.end(), loaded.GetShape()), shapes.end());

    ASSERT_EQ(loaded.GetMatMeshCount(), 2u);
    EXPECT_EQ(loaded.GetMatMeshAt(0)->GetMeshType(), MAT_MESH_TRIM);
    EXPECT_EQ(loaded.GetMatMeshAt(1)->GetMeshType(), MAT_MESH_PLAIN);
    for (unsigned int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        MatMesh* before = original->GetMatMeshAt(i);
        MatMesh* after = loaded.GetMatMeshAt(i);
        EXPECT_EQ(after->GetMatShape(), &loaded);
        // Mesh i draws the loaded shape's index list i.
        ASSERT_EQ(loaded.GetShape()->GetIndexedMeshes().size(), 2u);
        EXPECT_EQ(after->GetIndexedMesh(), loaded.GetShape()->GetIndexedMeshes()[i]);
        EXPECT_EQ(after->GetIndexedMesh()->GetPositionIndices(), before->GetIndexedMesh()->GetPositionIndices());
        EXPECT_EQ(after->IsReinforced(), before->IsReinforced());
        EXPECT_FLOAT_EQ(after->GetTransparentAlpha(), before->GetTransparentAlpha());
        ASSERT_NE(after->GetMaterial(), nullptr);
        EXPECT_NE(after->GetMaterial(), before->GetMaterial());
        EXPECT_EQ(after->GetMaterial()->GetReferCount(), 1u);
        const vec4 a = after->GetMaterial()->GetColor();
        const vec4 b = before->GetMaterial()->GetColor();
        EXPECT_FLOAT_EQ(a.x, b.x);
        EXPECT_FLOAT_EQ(a.y, b.y);
        EXPECT_FLOAT_EQ(a.z, b.z);
        EXPECT_FLOAT_EQ(a.w, b.w);
        EXPECT_TRUE(after->IsUVTransformValid());
        for (int k = 0; k < 9; ++k)
            EXPECT_FLOAT_EQ(after->GetUVTransformMatrix()[k], before->GetUVTransformMatrix()[k]);
        ASSERT_EQ(after->GetUnifiedUVs().size(), before->GetUnifiedUVs().size());
        for (size_t k = 0; k < after->GetUnifiedUVs().size(); ++k) {
            EXPECT_FLOAT_EQ(after->GetUnifiedUVs()[k].x, before->GetUnifiedUVs()[k].x);
            EXPECT_FLOAT_EQ(after->GetUnifiedUVs()[k].y, before->GetUnifiedUVs()[k].y);
        }
    }
    // Saving what was read gives the same record.
    KqVariantMap again = Saved(loaded);
    KqVariantMap shapeBefore, shapeAfter;
    ASSERT_TRUE(KqVariantMapGetMap(record, "mapShape", shapeBefore));
    ASSERT_TRUE(KqVariantMapGetMap(again, "mapShape", shapeAfter));
    // The new shape has an ID of its own; everything else is the same.
    KqVariantMapRemove(shapeBefore, "uiID");
    KqVariantMapRemove(shapeAfter, "uiID");
    EXPECT_TRUE(shapeBefore == shapeAfter);
    // mapShape is taken out as a whole because it still holds the differing ID; its contents were
    // compared just above. record is const, so the key is removed from a copy.
    KqVariantMapRemove(again, "mapShape");
    KqVariantMap withoutShape = record;
    KqVariantMapRemove(withoutShape, "mapShape");
    EXPECT_TRUE(again == withoutShape);
}

// Save needs geometry: a mesh alone leaves the record empty. Loading an empty record leaves the
// render mode set beforehand, 6912, as it was, and no ID is noted.
TEST_F(MatShapeRecord, ShapeWithoutGeometrySavesNothingAndEmptyRecordLoadsNothing)
{
    MatShape empty;
    empty.AddMatMesh(new MatMesh);
    EXPECT_TRUE(Saved(empty).IsEmpty());

    std::map<unsigned int, Shape*> shapeIds;
    MatShape loaded;
    loaded.SetRenderMode(6912);
    loaded.Load(KqVariantMap(), 0, shapeIds, QString());
    EXPECT_EQ(loaded.GetShape(), nullptr);
    EXPECT_EQ(loaded.GetMatMeshCount(), 0u);
    EXPECT_EQ(loaded.GetRenderMode(), 6912u);
    EXPECT_TRUE(shapeIds.empty());
}

// Entry i of the type list decides the class of saved mesh i, whatever that mesh was when saved.
// With {0, 7, 1, 0} the saved trim mesh comes back plain, mesh 1 is skipped for its unknown 7, and
// the 1 still goes to mesh 2, giving plain, trim, plain.
TEST_F(MatShapeRecord, MeshTypesPairByPlaceAndUnknownOnesAreSkipped)
{
    std::unique_ptr<MatShape> original = TrimAndPlainShape();
    original->AddMatMesh(new MatMesh);
    original->AddMatMesh(new MatMesh);
    KqVariantMap record = Saved(*original);

    struct Case {
        const char* name;
        std::vector<unsigned int> types;
        std::vector<int> expected; // mesh types loaded, in order
    };
    const Case cases[] = {
        {"as saved", {1, 0, 0, 0}, {MAT_MESH_TRIM, MAT_MESH_PLAIN, MAT_MESH_PLAIN, MAT_MESH_PLAIN}},
        {"short type list: the rest plain", {1}, {MAT_MESH_TRIM, MAT_MESH_PLAIN, MAT_MESH_PLAIN, MAT_MESH_PLAIN}},
        {"unknown type skipped", {0, 7, 1, 0}, {MAT_MESH_PLAIN, MAT_MESH_TRIM, MAT_MESH_PLAIN}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KqVariantMap edited = record;
        KqVariantMapRemove(edited, "arrayMatMeshType");
        KqVariantArray types;
        for (unsigned int t : c.types)
            types.push_back(KqVariantFromUInt(t));
        KqVariantMapInsert(edited, "arrayMatMeshType", KqVariantFromArray(types));
        std::map<unsigned int, Shape*> shapeIds;
        MatShape loaded;
        loaded.Load(edited, 0, shapeIds, QString());
        ASSERT_EQ(loaded.GetMatMeshCount(), c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(loaded.GetMatMeshAt(static_cast<unsigned int>(i))->GetMeshType(), c.expected[i]) << i;
    }
}

TEST_F(MatShapeRecord, SwitchesGateTheUnifiedListAndTheUVTransform)
{
    std::unique_ptr<MatShape> original = TrimAndPlainShape();
    Library* library = Library::GetInstance();
    library->SetPlugInEnabled(kUnifiedUVListPlugIn, false);
    library->SetPlugInEnabled(kUVTransformPlugIn, false);
    KqVariantMap meshRecord;
    original->GetMatMeshAt(0)->Save(meshRecord);
    EXPECT_FALSE(KqVariantMapContains(meshRecord, "arrUnifiedUVs"));
    EXPECT_FALSE(KqVariantMapContains(meshRecord, "m3LtoUV"));
    EXPECT_TRUE(KqVariantMapContains(meshRecord, "mapMaterial"));

    // A mesh read from a record without the transform holds an invalid one;
    // a saved list replaces the mesh's own.
    library->SetPlugInEnabled(kUnifiedUVListPlugIn, true);
    // Only the list switch is back on, so this record has arrUnifiedUVs but no m3LtoUV.
    KqVariantMap withList;
    original->GetMatMeshAt(0)->Save(withList);
    MatMesh mesh;
    const vec2 old[] = {{9.0f, 9.0f}, {8.0f, 8.0f}, {7.0f, 7.0f}, {6.0f, 6.0f}};
    // The mesh starts with four pairs and a transform of its own, so leftovers would show: after
    // Load it has the three saved pairs, and the identity is gone rather than kept.
    mesh.SetUnifiedUVs(old, 4);
    mesh.SetUVTransform(Mat3Identity());
    mesh.Load(withList, 0, nullptr, nullptr, QString(), Library::GetInstance()->GetMaterials());
    EXPECT_FALSE(mesh.IsUVTransformValid());
    ASSERT_EQ(mesh.GetUnifiedUVs().size(), 3u);
    EXPECT_FLOAT_EQ(mesh.GetUnifiedUVs()[2].y, 0.75f);
}

// Each bad value falls back on its own: a NaN alpha becomes 0.5, an integer where a bool belongs
// gives false, and one infinite element makes the whole transform invalid. With no mapMaterial in
// the record, the mesh still ends up with a material.
TEST_F(MatShapeRecord, RecordWithoutMaterialOrWithBadValuesStillGivesASoundMesh)
{
    KqVariantMap record;
    KqVariantMapInsert(record, "fTransparentAlpha", KqVariantFromFloat(std::numeric_limits<float>::quiet_NaN()));
    KqVariantMapInsert(record, "bReinforced", KqVariantFromInt(3)); // wrong kind: read as absent
    mat3 bad = Mat3Identity();
    bad[4] = std::numeric_limits<float>::infinity();
    KqVariantMapInsert(record, "m3LtoUV", KqVariantFromMat3(bad));
    MatMesh mesh;
    Material* before = mesh.GetMaterial();
    mesh.Load(record, 0, nullptr, nullptr, QString(), Library::GetInstance()->GetMaterials());
    ASSERT_NE(mesh.GetMaterial(), nullptr);
    EXPECT_NE(mesh.GetMaterial(), before);
    // The mesh let go of its former material, yet the object outlives that and can still be asked
    // for its count.
    EXPECT_EQ(before->GetReferCount(), 0u);
    EXPECT_FLOAT_EQ(mesh.GetTransparentAlpha(), 0.5f);
    EXPECT_FALSE(mesh.IsReinforced());
    EXPECT_FALSE(mesh.IsUVTransformValid());
}

// Both loads use one map and one record. The first enters the saved ID; the second leaves that
// entry alone, though it makes a Shape of its own.
TEST_F(MatShapeRecord, FirstShapeKeepsItsSavedID)
{
    std::unique_ptr<MatShape> original = TrimAndPlainShape();
    const KqVariantMap record = Saved(*original);
    std::map<unsigned int, Shape*> shapeIds;
    MatShape first, second;
    first.Load(record, 0, shapeIds, QString());
    second.Load(record, 0, shapeIds, QString());
    ASSERT_EQ(shapeIds.size(), 1u);
    EXPECT_EQ(shapeIds.begin()->second, first.GetShape());
    EXPECT_NE(second.GetShape(), first.GetShape());
}
