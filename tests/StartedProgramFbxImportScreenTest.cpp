// The started program's FBX import through its own menu action: the file
// comes from the window's open asker, the options from its import asker,
// and the file's skinned mesh becomes the current avatar with its joints.
#include <gtest/gtest.h>

#include <QAction>

#include "Quilvanix.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Avatar/Joint.h"
#include "Source/Avatar/SkinController.h"
#include "Source/Fbx/Sdk/FbxExporter.h"
#include "Source/Fbx/Sdk/FbxSdk.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Library/Library.h"
#include "support/TestEnvironment.h"
#include "support/widgets/StartedMeshExchange.h"

using namespace Quilvane;
using QuilvanixTest::Settle;

namespace {

// A quad below the root, skinned to a two-joint skeleton: every corner
// weighted 0.2 by the hip and 0.6 by the knee, normalised on import.
bool WriteSkinnedQuad(const QString& path)
{
    FbxManager* manager = FbxManager::Create();
    FbxScene* scene = FbxScene::Create(manager, "");
    FbxNode* hip = FbxNode::Create(scene, "hip");
    hip->SetNodeAttribute(FbxSkeleton::Create(scene, "hip"));
    hip->LclTranslation.Set(FbxDouble3(0, 10, 0));
    scene->GetRootNode()->AddChild(hip);
    FbxNode* knee = FbxNode::Create(scene, "knee");
    knee->SetNodeAttribute(FbxSkeleton::Create(scene, "knee"));
    knee->LclTranslation.Set(FbxDouble3(0, -5, 0));
    hip->AddChild(knee);

    FbxNode* node = FbxNode::Create(scene, "body");
    FbxMesh* mesh = FbxMesh::Create(scene, "body");
    mesh->InitControlPoints(4);
    mesh->SetControlPointAt(FbxVector4(0, 0, 0), 0);
    mesh->SetControlPointAt(FbxVector4(10, 0, 0), 1);
    mesh->SetControlPointAt(FbxVector4(10, 10, 0), 2);
    mesh->SetControlPointAt(FbxVector4(0, 10, 0), 3);
    mesh->BeginPolygon();
    for (int i = 0; i < 4; ++i)
        mesh->AddPolygon(i);
    mesh->EndPolygon();
    node->SetNodeAttribute(mesh);
    scene->GetRootNode()->AddChild(node);

    FbxSkin* skin = FbxSkin::Create(scene, "skin");
    const struct {
        FbxNode* link;
        double weight;
    } links[] = {{hip, 0.2}, {knee, 0.6}};
    for (const auto& link : links) {
        FbxCluster* cluster = FbxCluster::Create(scene, link.link->GetName());
        cluster->SetLink(link.link);
        cluster->SetLinkMode(FbxCluster::eNormalize);
        cluster->SetTransformLinkMatrix(link.link->EvaluateGlobalTransform());
        for (int i = 0; i < 4; ++i)
            cluster->AddControlPointIndex(i, link.weight);
        skin->AddCluster(cluster);
    }
    mesh->AddDeformer(skin);

    FbxExporter* exporter = FbxExporter::Create(manager, "");
    const QByteArray local = path.toUtf8();
    const bool written = exporter->SetFileExportVersion("FBX201600") &&
                         exporter->Initialize(local.constData(), FbxIOPluginRegistry::kBinaryFormatId, nullptr) &&
                         exporter->Export(scene);
    manager->Destroy();
    return written;
}

using StartedProgramFbxImport = QuilvanixTest::StartedProgramTest;

} // namespace

TEST_F(StartedProgramFbxImport, AFileLoadsAsAnAvatarWithJointsAndWeights)
{
    const QString path = program.home.filePath(QStringLiteral("walker.fbx"));
    ASSERT_TRUE(WriteSkinnedQuad(path));
    Quilvanix::ImportOptions options;
    options.autoScale = true;
    QuilvanixTest::AnswerImportWith(*window, path, options);
    QAction* action = QuilvanixTest::FindAction(*window, "action_ImportFBX");
    ASSERT_NE(action, nullptr);
    action->trigger();
    Settle(20);

    EXPECT_EQ(QuilvanixTest::Messages().Count(), 0)
        << QuilvanixTest::Messages().Texts().join(QLatin1Char('|')).toStdString();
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
