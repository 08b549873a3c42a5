#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Source/Common/MeshExchange/ObjArchive.h"
#include "Source/Common/MeshExchange/ObjLoader.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ZipBuilder.h"

using namespace Quilvane;
using QuilvanixTest::BuildZip;
using QuilvanixTest::MakeZipEntry;
using QuilvanixTest::ZipEntry;

namespace {

const QByteArray kTriangle = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";

class ObjArchiveTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    QString WriteZip(const std::vector<ZipEntry>& entries)
    {
        const QString path = folder.filePath(QStringLiteral("model.zip"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(BuildZip(entries));
        return path;
    }

    QTemporaryDir folder;
};

// The last OBJ entry in archive order is the model, whatever its case.
TEST_F(ObjArchiveTest, ReadsTheLastObjEntry)
{
    const QString zip =
        WriteZip({MakeZipEntry("a.obj", "v 0 0 0\nf 1 1 1\n"), MakeZipEntry("models/b.OBJ", kTriangle + "v 5 5 5\n")});
    const ObjLoader loader(zip);
    ASSERT_TRUE(loader.IsLoaded());
    EXPECT_EQ(loader.GetPositions().size(), 4u);
    EXPECT_EQ(loader.GetFilePath(), zip);
    EXPECT_EQ(QuilvanixTest::Messages().Count(), 0);
}

TEST_F(ObjArchiveTest, ArchivesWithoutModelLoadNothingQuietly)
{
    for (const std::vector<ZipEntry>& entries :
         {std::vector<ZipEntry>{MakeZipEntry("readme.txt", "x")}, std::vector<ZipEntry>{}}) {
        const ObjLoader loader(WriteZip(entries));
        EXPECT_FALSE(loader.IsLoaded());
        EXPECT_TRUE(loader.GetMeshes().empty());
    }
    // A broken archive (cut in the middle) the same.
    const QString path = folder.filePath(QStringLiteral("cut.zip"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(BuildZip({MakeZipEntry("a.obj", kTriangle)}).left(40));
    file.close();
    EXPECT_FALSE(ObjLoader(path).IsLoaded());
    EXPECT_EQ(QuilvanixTest::Messages().Count(), 0);
}

// Only the model, its libraries and their maps are taken out, by file name,
// into a folder of their own; other entries (and names leaving the folder)
// never reach the disk.
TEST_F(ObjArchiveTest, TakesOutOnlyWhatTheModelNames)
{
    const QString zip = WriteZip({
        MakeZipEntry("../../escape.txt", "bad"),
        MakeZipEntry("big/unrelated.bin", QByteArray(4096, 'z')),
        MakeZipEntry("textures/Skin.PNG", "png"),
        MakeZipEntry("mat/cloth.mtl", "newmtl cloth\nKd 0.5 0.5 0.5\nmap_Kd textures\\skin.png\n"),
        MakeZipEntry("model.obj", "mtllib ../mat/cloth.mtl\n" + kTriangle.left(24) + "usemtl cloth\nf 1 2 3\n"),
    });
    ObjArchive archive;
    ASSERT_TRUE(archive.Extract(zip));
    ASSERT_EQ(archive.GetExtractedPaths().size(), 3);
    const QString extractedFolder = QFileInfo(archive.GetObjPath()).absolutePath();
    EXPECT_NE(extractedFolder, QFileInfo(folder.path()).absoluteFilePath());
    QStringList names = QDir(extractedFolder).entryList(QDir::Files);
    names.sort();
    EXPECT_EQ(names, (QStringList{"Skin.PNG", "cloth.mtl", "model.obj"}));
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("escape.txt"))));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(folder.path()).absolutePath() + QStringLiteral("/escape.txt")));

    const ObjLoader loader(zip);
    ASSERT_TRUE(loader.IsLoaded());
    ASSERT_EQ(loader.GetMaterialLibrary().GetMaterials().size(), 1u);
    EXPECT_EQ(loader.GetMeshes()[0].materialIndex, 0);
    const MtlMaterial& cloth = loader.GetMaterialLibrary().GetMaterials()[0];
    const QString texture = cloth.ResolveMapPath(cloth.diffuseMap);
    ASSERT_FALSE(texture.isEmpty());
    EXPECT_TRUE(texture.endsWith(QStringLiteral("/Skin.PNG")));
    // The folder lives as long as the loader.
    EXPECT_TRUE(QFileInfo(texture).isFile());
}

// An entry that declares more than the cap is refused before anything is
// written, and the folder is gone.
TEST_F(ObjArchiveTest, EntriesBeyondTheCapAreRefused)
{
    ZipEntry huge = MakeZipEntry("model.obj", kTriangle);
    huge.declaredSize = static_cast<uint64_t>(ObjArchive::kMaxExtractedBytes) + 1;
    ObjArchive archive;
    EXPECT_FALSE(archive.Extract(WriteZip({huge})));
    EXPECT_TRUE(archive.GetObjPath().isEmpty());
    EXPECT_TRUE(archive.GetExtractedPaths().isEmpty());

    // Data longer than its declared size is refused too.
    ZipEntry lying = MakeZipEntry("model.obj", kTriangle);
    lying.declaredSize = 8;
    EXPECT_FALSE(archive.Extract(WriteZip({lying})));
    EXPECT_FALSE(ObjLoader(WriteZip({lying})).IsLoaded());
}

TEST_F(ObjArchiveTest, OnlyRegularFilesAreArchives)
{
    EXPECT_FALSE(ObjArchive::IsArchive(QStringLiteral("/dev/zero")));
    EXPECT_FALSE(ObjArchive::IsArchive(folder.path()));
    EXPECT_FALSE(ObjLoader(QStringLiteral("/dev/zero")).IsLoaded());
    EXPECT_TRUE(ObjArchive::IsArchive(WriteZip({MakeZipEntry("a.obj", kTriangle)})));
}

} // namespace
