// The MTL corpus: each library of tests/data/Mtl/ read by MtlLoader, with the
// outcome its row expects and the materials it keeps.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Source/Common/MeshExchange/MtlLoader.h"
#include "Source/Common/PathUtility.h"
#include "support/corpora/CorpusTable.h"

using namespace Quilvane;
using namespace QuilvanixTest;

TEST(MtlCorpus, EachLibraryReadsOrStopsAsItsRowSays)
{
    struct Row {
        QString name;
        Expect expect;
        // Run for every row, also when Load returns false, since the materials read up to then are
        // still handed out.
        std::function<void(const std::vector<MtlMaterial>&)> check;
    };
    const std::vector<Row> rows = {
        {"skin.mtl", Expect::Loads,
         [](const std::vector<MtlMaterial>& m) {
             // A failed ASSERT inside a check leaves only that lambda, so the loop goes on to the
             // next library. The size comes first because the elements are indexed below.
             ASSERT_EQ(m.size(), 2u);
             EXPECT_EQ(m[0].name, "skin");
             EXPECT_FLOAT_EQ(m[0].material.GetColorRGB().y, 0.6f);
             EXPECT_FLOAT_EQ(m[0].material.GetOpacity(), 0.5f);
             // The file name contains a space, so a map statement must not be cut at the first
             // blank. The relative path is kept as written.
             EXPECT_EQ(m[0].diffuseMap, "textures/skin diffuse.png");
             EXPECT_TRUE(m[0].ambientMap.isEmpty());
             EXPECT_FLOAT_EQ(m[1].material.GetColorRGB().x, 1.0f);
             EXPECT_FLOAT_EQ(m[1].material.GetColorRGB().y, 0.0f);
             EXPECT_FLOAT_EQ(m[1].material.GetOpacity(), 0.9f);
             EXPECT_EQ(m[1].opacityMap, "cloth-alpha.png");
         }},
        {"transmission-crlf.mtl", Expect::Loads,
         [](const std::vector<MtlMaterial>& m) {
             ASSERT_EQ(m.size(), 2u);
             // The exact match also shows that no carriage return of the CRLF line end is left on
             // the name.
             EXPECT_EQ(m[0].name, "glass");
             EXPECT_FLOAT_EQ(m[0].material.GetOpacity(), 0.0f);
             EXPECT_EQ(m[1].name, "clear");
             EXPECT_FLOAT_EQ(m[1].material.GetOpacity(), 0.3f);
         }},
        {"before-first-material.mtl", Expect::Loads,
         [](const std::vector<MtlMaterial>& m) {
             ASSERT_EQ(m.size(), 1u);
             EXPECT_FLOAT_EQ(m[0].material.GetColorRGB().z, 1.0f);
             // The opacity flag and the empty map show that nothing placed ahead of the first
             // material was carried into it.
             EXPECT_FALSE(m[0].material.IsOpacitySet());
             EXPECT_TRUE(m[0].diffuseMap.isEmpty());
         }},
        {"long-name.mtl", Expect::Loads,
         [](const std::vector<MtlMaterial>& m) {
             ASSERT_EQ(m.size(), 1u);
             // The full lengths, 2000 here and 1504 for the map, prove that long lines are neither
             // cut nor split.
             EXPECT_EQ(m[0].name.size(), 2000);
             EXPECT_EQ(m[0].ambientMap.size(), 1504);
             EXPECT_FLOAT_EQ(m[0].material.GetOpacity(), 0.25f);
         }},
        {"comments-only.mtl", Expect::Loads, [](const std::vector<MtlMaterial>& m) { EXPECT_TRUE(m.empty()); }},
        {"missing-number.mtl", Expect::LoadsPartly,
         [](const std::vector<MtlMaterial>& m) {
             // The library counts as not loaded, yet its material stays available with the colour
             // it holds.
             ASSERT_EQ(m.size(), 1u);
             EXPECT_FLOAT_EQ(m[0].material.GetColorRGB().z, 0.75f);
         }},
    };
    ExpectTableCoversCorpus("Mtl", NamesOf(rows));
    for (const Row& row : rows) {
        SCOPED_TRACE(qPrintable(row.name));
        const QString path = CorpusPath("Mtl", row.name);
        MtlLoader library;
        EXPECT_EQ(library.Load(path), row.expect == Expect::Loads);
        EXPECT_EQ(library.IsLoaded(), row.expect == Expect::Loads);
        // Map names stay relative, so each material must carry the library's own directory for
        // them to be found. With comments-only.mtl the loop has nothing to visit.
        for (const MtlMaterial& m : library.GetMaterials())
            EXPECT_EQ(m.folder, GetFileDirectory(path));
        row.check(library.GetMaterials());
    }
}
