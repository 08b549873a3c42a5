// The COLLADA corpus: each document of tests/data/Collada/ read by
// ColladaLoader, with the outcome its row expects and what it makes.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Source/Common/MeshExchange/ColladaLoader.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/IndexedMesh.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "support/corpora/CorpusTable.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// Adds up the sizes of five library lists. The test takes the sum before and after a load to see
// that a refused document leaves nothing registered.
size_t Registered()
{
    Library* library = Library::GetInstance();
    return library->GetShapes().size() + library->GetMaterials().size() + library->GetTextures().size() +
           library->GetControllers().size() + library->GetMaterialShapes().size();
}

} // namespace

TEST(ColladaCorpus, EachDocumentReadsOrIsRefusedAsItsRowSays)
{
    struct Row {
        QString name;
        Expect expect;
        // Receives the shape registered last during the load, or null if the list of shapes did
        // not grow.
        std::function<void(const ColladaLoader&, const Shape*)> check;
    };
    // Fills the check of the refused rows. It is not run for them, as the loop moves on once the
    // loader returns null.
    const auto none = [](const ColladaLoader&, const Shape*) {};
    const std::vector<Row> rows = {
        {"box-centimetres-z-up.dae", Expect::Loads,
         [](const ColladaLoader& loader, const Shape* shape) {
             EXPECT_TRUE(loader.IsSketchUp());
             EXPECT_FLOAT_EQ(loader.GetUnitMeter(), 0.01f);
             // A failed ASSERT leaves only this lambda, not the test, so the loop still reaches
             // DiscardHierarchy.
             ASSERT_NE(shape, nullptr);
             EXPECT_FLOAT_EQ(shape->GetPositionData()[2], 30.0f);
             ASSERT_EQ(shape->GetIndexedMeshes().size(), 1u);
             EXPECT_EQ(shape->GetIndexedMeshes()[0]->GetName(), "m");
         }},
        {"all-primitive-kinds-x-up.dae", Expect::Loads,
         [](const ColladaLoader& loader, const Shape* shape) {
             EXPECT_EQ(loader.GetUpAxis(), ColladaLoader::XUp);
             ASSERT_NE(shape, nullptr);
             EXPECT_EQ(shape->GetIndexedMeshes().size(), 7u);
         }},
        {"unit-zero.dae", Expect::Loads,
         [](const ColladaLoader& loader, const Shape* shape) {
             // A unit of 1 is expected in place of zero, and the first coordinate comes out as
             // 1000 and not collapsed to 0.
             EXPECT_FLOAT_EQ(loader.GetUnitMeter(), 1.0f);
             ASSERT_NE(shape, nullptr);
             EXPECT_FLOAT_EQ(shape->GetPositionData()[0], 1000.0f);
         }},
        {"cut-short.dae", Expect::Refused, none},
        {"doctype.dae", Expect::Refused, none},
        {"no-scene.dae", Expect::Refused, none},
        {"p-inside-p.dae", Expect::Refused, none},
    };
    ExpectTableCoversCorpus("Collada", NamesOf(rows));
    for (const Row& row : rows) {
        SCOPED_TRACE(qPrintable(row.name));
        // The library is a single instance shared by all rows, so the counts are compared with
        // those from just before the load and not with zero.
        const size_t before = Registered();
        const size_t shapes = Library::GetInstance()->GetShapes().size();
        ColladaLoader loader;
        AvatarRoot* root = loader.LoadAvatarRoot(CorpusPath("Collada", row.name), false, 1.0f, true, false);
        EXPECT_EQ(root != nullptr, row.expect == Expect::Loads);
        if (root == nullptr) {
            EXPECT_EQ(Registered(), before);
            continue;
        }
        auto& listed = Library::GetInstance()->GetShapes();
        // back() is reached only if this load added a shape. Otherwise null is passed, which the
        // ASSERT_NE in the checks reports, and a shape from an earlier row is not mistaken for
        // this one.
        row.check(loader, listed.size() > shapes ? listed.back() : nullptr);
        // Comes after the check, which still reads the loaded shape.
        ColladaLoader::DiscardHierarchy(root);
    }
}
