// The committed FBX corpus: the cube files import with their two cube
// nodes, every other file is refused with a message.
#include <gtest/gtest.h>

#include <QFile>

#include "FbxSdkScene.h"
#include "Source/Fbx/Sdk/FbxImporter.h"
#include "support/corpora/CorpusCatalogue.h"

using FbxCorpusTest = FbxSdkScene;

TEST_F(FbxCorpusTest, CubesImportAndTheRestIsRefused)
{
    const std::vector<QuilvanixTest::CorpusFile> files = QuilvanixTest::CorpusOf(QStringLiteral("Fbx"));
    ASSERT_FALSE(files.empty());
    for (const QuilvanixTest::CorpusFile& file : files) {
        SCOPED_TRACE(file.name.toStdString());
        const QString path = QStringLiteral(QV_TEST_DATA_DIR "/Fbx/") + file.name;
        ASSERT_TRUE(QFile::exists(path));
        FbxScene* read = FbxScene::Create(manager, "read");
        FbxImporter* importer = FbxImporter::Create(manager, "");
        const bool ok = importer->Initialize(path.toLocal8Bit().constData()) && importer->Import(read);
        if (file.name.startsWith(QLatin1String("cube-"))) {
            EXPECT_TRUE(ok) << importer->GetStatus().GetErrorString();
            // The root and two cubes, and a camera node in a rigged file.
            EXPECT_EQ(read->GetNodeCount(), file.name.contains(QLatin1String("rigged")) ? 4 : 3);
        } else {
            EXPECT_FALSE(ok);
            EXPECT_TRUE(importer->GetStatus().Error());
            EXPECT_EQ(read->GetRootNode()->GetChildCount(), 0);
        }
        importer->Destroy();
    }
}
