// The started program's FBX import through its own menu action: the file
// comes from the window's open asker, the options from its import asker,
// and the file's skinned mesh becomes the current avatar with its joints.
#include <gtest/gtest.h>

#include "Quilvanix.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Avatar/Joint.h"
#include "Source/Avatar/SkinController.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Library/Library.h"
#include "support/FbxCubeScene.h"
#include "support/TestEnvironment.h"
#include "support/widgets/StartedMeshExchange.h"

using namespace Quilvane;

namespace {

using StartedProgramFbxImport = QuilvanixTest::StartedProgramTest;

} // namespace

TEST_F(StartedProgramFbxImport, AFileLoadsAsAnAvatarWithJointsAndWeights)
{
    const QString path = program.home.filePath(QStringLiteral("walker.fbx"));
    ASSERT_TRUE(WriteBinaryFbxFile(path, FillSkinnedQuadScene));
    Quilvanix::ImportOptions options;
    options.autoScale = true;
    QuilvanixTest::AnswerImportWith(*window, path, options);
    ASSERT_NO_FATAL_FAILURE(QuilvanixTest::TriggerAction(*window, "action_ImportFBX"));

    EXPECT_TRUE(QuilvanixTest::NoMessageShown());
    AvatarRoot* root = QuilvanixTest::CurrentAvatarRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetName(), QStringLiteral("walker"));
    std::vector<SkinController*> skins;
    CollectSkinControllersOf(root, skins);
    ASSERT_EQ(skins.size(), 1u);
    ASSERT_EQ(skins[0]->GetJoints().size(), 2u);
    EXPECT_NE(dynamic_cast<Joint*>(skins[0]->GetJoints()[0]), nullptr);
    ASSERT_FALSE(skins[0]->GetWeights().empty());
    for (const JointWeight& weight : skins[0]->GetWeights()) {
        ASSERT_EQ(weight.uiInfluenceCount, 2u);
        EXPECT_FLOAT_EQ(weight.arrWeight[0], 0.25f);
        EXPECT_FLOAT_EQ(weight.arrWeight[1], 0.75f);
    }
}
