/*
 * Runs stored skin records and accessory files through their loaders and compares the outcome with
 * a table. A name ending in .acc sends the bytes through a temporary FILE to ReadAccessoryMap;
 * other records are decoded to a value map for Load or, if older, LoadFromControllerList. The rows
 * share one skeleton, so a skin that gained a parent has to be detached before its pass ends.
 */
#include <cstdio>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/KqVariantBytes.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Avatar/SkinController.h"
#include "fuzz/SkinControllerFixture.h"
#include "support/corpora/CorpusTable.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

TEST(SkinControllerCorpus, EachRecordLoadsOrIsLeftNotValid)
{
    // The check runs only for value-map records, since the .acc branch goes on to the next row
    // before reaching it.
    struct Row {
        QString name;
        Expect expect;
        std::function<void(const SkinController&)> check;
    };
    // A check that does nothing, so the loop can call row.check without testing for null, even
    // after a refusal.
    const auto none = [](const SkinController&) {};
    const std::vector<Row> rows = {
        {"skin.rec", Expect::Loads,
         [](const SkinController& skin) {
             EXPECT_EQ(skin.GetJointCount(), 3u);
             EXPECT_EQ(skin.uiVertexCount, 15u);
             EXPECT_EQ(skin.GetWeights().size(), 15u);
             EXPECT_EQ(skin.GetTriangleList().size(), 15u);
             EXPECT_FLOAT_EQ(skin.GetABGList()[4].z, 40.0f);
         }},
        {"without-weights.rec", Expect::LoadsPartly,
         [](const SkinController& skin) { EXPECT_TRUE(skin.GetWeights().empty()); }},
        {"older-without-parent.rec", Expect::LoadsAsOld, none},
        {"unknown-shape.rec", Expect::Refused, none},
        {"itol-short.rec", Expect::Refused, none},
        {"init-position-short.rec", Expect::Refused, none},
        // Skinned, a NaN position would save a mesh its reader refuses.
        {"init-position-not-finite.rec", Expect::Refused, none},
        {"weight-not-finite.rec", Expect::Refused, none},
        {"huge-joint-count.rec", Expect::Refused, none},
        {"accessory-binary.acc", Expect::Loads, none},
        {"accessory-binary-cut.acc", Expect::Refused, none},
        {"accessory-text.acc", Expect::Loads, none},
        {"accessory-text-long-name.acc", Expect::Refused, none},
    };
    ExpectTableCoversCorpus("SkinController", NamesOf(rows));
    QuilvanixSkinFixture::Skeleton skeleton;
    for (const Row& row : rows) {
        SCOPED_TRACE(qPrintable(row.name));
        const QByteArray bytes = ReadCorpusFile("SkinController", row.name);
        SkinController skin;
        if (row.name.endsWith(".acc")) {
            FILE* file = std::tmpfile();
            std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), file);
            // Writing leaves the position at the end; without going back to the start the reader
            // would meet the end of the file at once.
            std::rewind(file);
            // Text blocks bind to an avatar skin; with none installed only
            // the entries are read, so a sound text block reports false.
            const bool text = row.name.contains("text");
            const bool read = skin.ReadAccessoryMap(file, text);
            std::fclose(file);
            EXPECT_EQ(read, row.expect != Expect::Refused && !text);
            // This tells a sound text block from a refused one, as both report false:
            // accessory-text.acc leaves triangles behind, accessory-text-long-name.acc none.
            EXPECT_EQ(skin.GetTriangleList().empty(), row.expect == Expect::Refused);
            continue;
        }
        KqVariantMap map;
        // Refused records must decode as well, so their refusal comes from the skin loader and not
        // from broken bytes.
        ASSERT_TRUE(KqVariantMapFromBytes(map, reinterpret_cast<const uint8_t*>(bytes.constData()),
                                          static_cast<size_t>(bytes.size())));
        SkinController::IdMap ids;
        const bool loaded = row.expect == Expect::LoadsAsOld
                                ? skin.LoadFromControllerList(map, 0, ids, skeleton.joints, skeleton.shapes)
                                : skin.Load(map, 0, ids, skeleton.joints, skeleton.shapes);
        EXPECT_EQ(loaded, row.expect != Expect::Refused);
        // A skin whose load failed must not report itself valid.
        EXPECT_EQ(skin.IsValid(), loaded);
        row.check(skin);
        // The skin is destroyed at the end of this pass while the skeleton lives on, so the root
        // must not keep a pointer to it.
        if (skin.GetParent() != nullptr)
            skeleton.root->RemoveController(&skin);
    }
}

} // namespace
