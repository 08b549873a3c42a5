/*
 * Parses each avatar record of the corpus into a variant map and loads an avatar from it. A record
 * counts as read only if both steps succeed; then its skin, its body matrix and its lack of
 * accessories are checked.
 */
#include <gtest/gtest.h>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Avatar/SkinController.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "support/RecordAvatar.h"
#include "support/TestEnvironment.h"
#include "support/corpora/CorpusTable.h"

using namespace Quilvane;
using namespace QuilvanixTest;

TEST(AvatarRecordCorpus, EachFileLoadsOrIsRefusedAsItsRowSays)
{
    // The default pose is compared for refused records too, and shows how far the load came:
    // without-skin.rec is refused but still has its pose, while truncated.rec has none.
    struct Row {
        QString name;
        Expect expect;
        bool hasDefaultPose;
    };
    const std::vector<Row> rows = {
        {"written.rec", Expect::Loads, true},
        {"legacy-controllers.rec", Expect::LoadsAsOld, true},
        {"without-skin.rec", Expect::Refused, true},
        {"truncated.rec", Expect::Refused, false},
        // The root ignores an accessory flag; deleting it then ends.
        {"root-accessory.rec", Expect::Loads, true},
    };
    ExpectTableCoversCorpus("AvatarRecord", NamesOf(rows));
    for (const Row& row : rows) {
        SCOPED_TRACE(qPrintable(row.name));
        const QByteArray bytes = ReadCorpusFile("AvatarRecord", row.name);
        KqVariantMap record;
        const bool parsed =
            KqVariantMapFromBytes(record, reinterpret_cast<const uint8_t*>(bytes.constData()), bytes.size());
        LoadedAvatar loaded;
        // Bytes that do not parse are never loaded. The checks below still look at the root, so it
        // must exist without a load.
        const bool read = parsed && loaded.Load(record);
        EXPECT_EQ(read, row.expect != Expect::Refused);
        EXPECT_EQ(loaded.root->GetDefaultPoseCopy() != nullptr, row.hasDefaultPose);
        if (!read)
            continue;
        auto* skin = dynamic_cast<SkinController*>(loaded.root->GetSkinController());
        ASSERT_NE(skin, nullptr);
        EXPECT_TRUE(skin->IsValid());
        EXPECT_EQ(skin->GetJointCount(), 3u);
        ASSERT_EQ(loaded.root->GetBodyMatrix().size(), 2u);
        EXPECT_TRUE(loaded.root->IsBodyMatrixValid());
        EXPECT_FALSE(loaded.root->IsAccessory());
        std::vector<Transformer3D*> accessories;
        AvatarRoot::CollectAccessoryRoots(loaded.root, accessories);
        EXPECT_TRUE(accessories.empty());
    }
}
