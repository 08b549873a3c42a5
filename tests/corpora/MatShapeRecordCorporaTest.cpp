// The render-shape record corpus: each record read by the render shape's
// load with the outcome its row expects.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "Simulation/Base/KqVariantBytes.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "support/corpora/CorpusTable.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// Exactly bytes.size() bytes go to the parser, so a record cut short ends where its file ends. The
// result carries the whole outcome of a refused row.
bool ParseMap(const QByteArray& bytes, KqVariantMap& map)
{
    return KqVariantMapFromBytes(map, reinterpret_cast<const uint8_t*>(bytes.constData()),
                                 static_cast<size_t>(bytes.size()));
}

} // namespace

TEST(MatShapeRecordCorpus, EachRecordLoadsAsItsRowSays)
{
    struct Row {
        QString name;
        Expect expect;
    };
    const std::vector<Row> rows = {
        {"current.map", Expect::Loads},           {"without-uv-switches.map", Expect::LoadsAsOld},
        {"wrong-kinds.map", Expect::LoadsPartly}, {"bad-index.map", Expect::LoadsPartly},
        {"truncated.map", Expect::Refused},
    };
    ExpectTableCoversCorpus("MatShapeRecord", NamesOf(rows));
    for (const Row& row : rows) {
        SCOPED_TRACE(qPrintable(row.name));
        KqVariantMap map;
        const bool parsed = ParseMap(ReadCorpusFile("MatShapeRecord", row.name), map);
        // A refused record has to fail in the parser, so no shape is built for it and Load is not
        // called.
        if (row.expect == Expect::Refused) {
            EXPECT_FALSE(parsed);
            continue;
        }
        // Load needs a parsed map. A failed ASSERT here returns from the test body, so the rows
        // after this one are not checked either.
        ASSERT_TRUE(parsed);
        // New for each row, so the entry found under id 1 below can only come from this record's
        // load and not from an earlier row.
        std::map<unsigned int, Shape*> shapeIds;
        MatShape shape;
        shape.Load(map, 0, shapeIds, QString());
        ASSERT_NE(shape.GetShape(), nullptr);
        // The shape must be entered under id 1 in every row that parses, even in bad-index.map,
        // where its geometry is refused.
        EXPECT_EQ(shapeIds.count(1u), 1u);
        // Chosen by name because wrong-kinds.map is LoadsPartly too but keeps its geometry. This
        // branch must come before the check for four vertices, which a shape left empty would
        // fail.
        if (row.name == "bad-index.map") {
            // The refused shape is left empty; both meshes keep their
            // materials, without geometry.
            EXPECT_EQ(shape.GetShape()->GetVertexCount(), 0u);
            ASSERT_EQ(shape.GetMatMeshCount(), 2u);
            EXPECT_EQ(shape.GetMatMeshAt(0)->GetIndexedMesh(), nullptr);
            EXPECT_EQ(shape.GetMatMeshAt(1)->GetMaterial()->GetColorName(), QStringLiteral("Navy"));
            continue;
        }
        EXPECT_EQ(shape.GetShape()->GetVertexCount(), 4u);
        // Both indexed meshes are expected even in wrong-kinds.map, where only one MatMesh is
        // left: skipping a MatMesh takes nothing away from the shape's geometry. The size is
        // asserted because element 0 is read next.
        ASSERT_EQ(shape.GetShape()->GetIndexedMeshes().size(), 2u);
        // The pointers are compared, not the contents: the MatMesh must refer to the very mesh
        // that the shape holds, and an equal copy would fail.
        EXPECT_EQ(shape.GetMatMeshAt(0)->GetIndexedMesh(), shape.GetShape()->GetIndexedMeshes()[0]);
        if (row.expect == Expect::LoadsPartly) {
            // The mesh of type 9 is skipped; the first keeps its material,
            // its bad values their defaults.
            ASSERT_EQ(shape.GetMatMeshCount(), 1u);
            MatMesh* mesh = shape.GetMatMeshAt(0);
            EXPECT_EQ(mesh->GetMeshType(), MAT_MESH_PLAIN);
            EXPECT_EQ(mesh->GetMaterial()->GetColorName(), QStringLiteral("Brass"));
            EXPECT_FLOAT_EQ(mesh->GetTransparentAlpha(), 0.5f);
            EXPECT_FALSE(mesh->IsReinforced());
            EXPECT_TRUE(mesh->GetUnifiedUVs().empty());
            EXPECT_FALSE(mesh->IsUVTransformValid());
            EXPECT_EQ(shape.GetRenderMode(), 6914u);
            continue;
        }
        EXPECT_EQ(shape.GetName(), QStringLiteral("Button 1"));
        EXPECT_EQ(shape.GetRenderMode(), 6913u);
        ASSERT_EQ(shape.GetMatMeshCount(), 2u);
        MatMesh* trim = shape.GetMatMeshAt(0);
        EXPECT_EQ(trim->GetMeshType(), MAT_MESH_TRIM);
        EXPECT_EQ(trim->GetMaterial()->GetColorName(), QStringLiteral("Brass"));
        EXPECT_TRUE(trim->IsReinforced());
        EXPECT_FLOAT_EQ(trim->GetTransparentAlpha(), 0.25f);
        EXPECT_EQ(shape.GetMatMeshAt(1)->GetMaterial()->GetColorName(), QStringLiteral("Navy"));
        // The older record agrees with the current one in name, render mode, materials,
        // reinforcement and alpha. It differs only here, with no unified UVs and no valid UV
        // transform.
        if (row.expect == Expect::Loads) {
            ASSERT_EQ(trim->GetUnifiedUVs().size(), 3u);
            EXPECT_FLOAT_EQ(trim->GetUnifiedUVs()[2].y, 0.75f);
            EXPECT_TRUE(trim->IsUVTransformValid());
            EXPECT_FLOAT_EQ(trim->GetUVTransformMatrix()[6], 12.0f);
        } else {
            EXPECT_TRUE(trim->GetUnifiedUVs().empty());
            EXPECT_FALSE(trim->IsUVTransformValid());
        }
    }
}
