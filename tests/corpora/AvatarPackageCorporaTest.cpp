/*
 * Loads each avatar package of the corpus into a scene that already holds a dressed avatar. A
 * package that loads must add a second root with a skin controller and make it the current avatar;
 * a refused one must leave the scene with the first avatar and its accessory. Bare description
 * files take a shorter path: they are only parsed as text and never reach a scene.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "Source/Ingredient/Avatar/AvatarPackage.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "support/AvatarScene.h"
#include "support/TestEnvironment.h"
#include "support/corpora/CorpusTable.h"

using namespace Quilvane;
using namespace QuilvanixTest;

TEST(AvatarPackageCorpus, EachFileLoadsOrIsRefusedAsItsRowSays)
{
    struct Row {
        QString name;
        Expect expect;
    };
    const std::vector<Row> rows = {
        {"current.avt", Expect::Loads},
        {"written.avt", Expect::Loads},
        {"text-v9.avt", Expect::LoadsAsOld},
        {"text-v6.avt", Expect::LoadsAsOld},
        {"text-unversioned.avt", Expect::LoadsAsOld},
        {"text-v9-obj.avt", Expect::LoadsAsOld},
        {"description-v9.acs", Expect::LoadsAsOld},
        {"description-v4.acs", Expect::LoadsAsOld},
        {"higher-version.avt", Expect::Refused},
        {"no-model-parameter.avt", Expect::Refused},
        {"model-outside.avt", Expect::Refused},
        {"model-in-folder.avt", Expect::Refused},
        {"entry-outside.avt", Expect::Refused},
        {"link-entry.avt", Expect::Refused},
        {"without-skin.avt", Expect::Refused},
        {"not-a-map.avt", Expect::Refused},
        {"truncated.avt", Expect::Refused},
        {"neither-description.avt", Expect::Refused},
    };
    ExpectTableCoversCorpus("AvatarPackage", NamesOf(rows));
    for (const Row& row : rows) {
        SCOPED_TRACE(qPrintable(row.name));
        // These two rows leave the loop early, so their expected outcome is not consulted: the
        // text must simply parse, name a model and give a scale of 10.
        if (row.name.endsWith(QLatin1String(".acs"))) {
            AvatarTextRecord record;
            EXPECT_EQ(ParseAvatarTextRecord(ReadCorpusFile("AvatarPackage", row.name), record), AvatarTextStatus::Read);
            EXPECT_FALSE(record.model.isEmpty());
            EXPECT_FLOAT_EQ(record.scale, 10.0f);
            continue;
        }
        // A copy: the loader works beside the file it reads.
        QTemporaryDir folder;
        const QString path = folder.filePath(row.name);
        ASSERT_TRUE(QFile::copy(CorpusPath("AvatarPackage", row.name), path));
        AvatarScene scene;
        // In place before the load, so that a loader that clears the scene first and then fails is
        // caught.
        AvatarRoot* existing = scene.AddDressedAvatar();
        const bool loaded = scene.Load(path);
        EXPECT_EQ(loaded, row.expect != Expect::Refused);
        if (!loaded) {
            // Exactly the old root may remain: a half-built avatar left behind would make the list
            // longer.
            EXPECT_EQ(scene.Roots(), std::vector<Transformer3D*>{existing});
            EXPECT_EQ(AvatarScene::AccessoryCount(existing), 1u);
            continue;
        }
        // The avatar from before stays, 1 + 1 = 2, and the new root is expected at the end of the
        // list.
        ASSERT_EQ(scene.Roots().size(), 2u);
        auto* root = dynamic_cast<AvatarRoot*>(scene.Roots().back());
        ASSERT_NE(root, nullptr);
        EXPECT_NE(root->GetSkinController(), nullptr);
        EXPECT_EQ(root->GetAvatarID(), QStringLiteral("TestCapsules"));
        EXPECT_EQ(scene.avatar.GetCurrentAvatarRoot(), root);
    }
}
