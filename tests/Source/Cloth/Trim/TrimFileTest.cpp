// The trim file: one trim without its glue, packed with its record in a
// container; read back into a trim of the same shape.
#include <gtest/gtest.h>

#include <memory>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Cloth/Trim/TrimFile.h"
#include "Source/Cloth/Trim/TrimObject.h"
#include "Source/Common/MeshExchange/ObjLoader.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "support/SquarePattern.h"

using namespace Quilvane;

namespace {

// A tetrahedron rather than a box: one corner at the origin and legs of 8, 6 and 2 along x, y and
// z. The three extents differ, so a swapped axis cannot pass unnoticed.
std::unique_ptr<TrimObject> Box()
{
    QByteArray text = "v 0 0 0\nv 8 0 0\nv 0 6 0\nv 0 0 2\nf 1 2 3\nf 1 2 4\nf 1 3 4\nf 2 3 4\n";
    ObjLoader loader;
    EXPECT_TRUE(loader.ReadText(text));
    return std::make_unique<TrimObject>(loader);
}

class Cloth : public Controller {
public:
    const PatternList* GetSimulationPatternList() const override { return &patterns; }
    PatternList patterns;
};

} // namespace

TEST(TrimFile, WritesTheTrimWithoutItsGlueAndReadsItBack)
{
    Library::GetInstance()->AddFabric(std::make_shared<Fabric>(), false, false);
    Pattern pattern(QuilvanixTest::kSquare);
    QuilvanixTest::GiveSquareMesh(pattern);
    Cloth cloth;
    cloth.patterns.push_back(&pattern);
    // The library is given the address of a local, so the last line of the test has to take it
    // back before cloth goes out of scope.
    Library::GetInstance()->SetClothController(&cloth);
    auto trim = Box();
    trim->SetTrimName(QStringLiteral("Rivet"));
    trim->GetTransformer3D()->SetLocalMatrix(Mat4Translation(vec3(20, 60, 8)));
    GlueData previous;
    trim->GetTransformer3D()->GlueTo(&pattern, 1, vec3(0.4f, 0.2f, 0.4f), previous);
    ASSERT_TRUE(trim->IsGlued());

    QTemporaryDir folder;
    // The name holds two dots on purpose: the record inside is expected as my.rivet.brn, so just
    // the last suffix is replaced.
    const QString path = folder.filePath(QStringLiteral("my.rivet.trm"));
    QString error;
    ASSERT_TRUE(WriteTrimFile(*trim, path, error)) << qPrintable(error);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("my.rivet.trm")})
        << "nothing is left beside the file";

    // Declared outside the block so that the path outlives the content and can be checked after
    // the content is destroyed.
    QString extracted;
    {
        TrimFileContent content;
        ASSERT_TRUE(ReadTrimFile(path, content, error)) << qPrintable(error);
        ASSERT_EQ(content.GetRecords().size(), 1u);
        extracted = content.GetFolder();
        EXPECT_TRUE(QFileInfo(extracted + QStringLiteral("/my.rivet.brn")).isFile());
        TrimObject read;
        // The list passed in still holds the pattern the trim was glued to, at the same index.
        // That the trim reads as not glued therefore comes from the file and not from a pattern
        // that could not be found.
        ASSERT_TRUE(read.Load(content.GetRecords()[0], &cloth.patterns, 0, content.GetFolder()));
        EXPECT_EQ(read.GetTrimName(), QStringLiteral("Rivet"));
        EXPECT_FLOAT_EQ(read.GetExtent(0), 8.0f);
        EXPECT_FLOAT_EQ(read.GetExtent(1), 6.0f);
        EXPECT_FALSE(read.IsGlued()) << "the file carries no glue";
        // The placement is stored apart from the glue: the node still stands at the x of 20 it was
        // given before gluing.
        EXPECT_NEAR(read.GetTransformer3D()->GetWorldPosition().x, 20.0f, 1e-3f);
    }
    EXPECT_FALSE(QFileInfo::exists(extracted)) << "not kept: removed with the content";

    // Kept, the folder stays for the textures of the trims made from it.
    {
        TrimFileContent content;
        ASSERT_TRUE(ReadTrimFile(path, content, error));
        content.KeepFolder();
        extracted = content.GetFolder();
    }
    EXPECT_TRUE(QFileInfo(extracted).isDir());
    // Once kept, the folder is no longer removed with the content, so the test deletes it itself.
    QDir(extracted).removeRecursively();
    Library::GetInstance()->SetClothController(nullptr);
}

TEST(TrimFile, AFileThatIsNoTrimPackageIsRefused)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("plain.trm"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file exists and can be opened, so the refusal comes from its bytes; the missing path at
    // the end covers the other way to fail.
    file.write("a trim package");
    file.close();
    TrimFileContent content;
    QString error;
    EXPECT_FALSE(ReadTrimFile(path, content, error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(content.GetRecords().empty());
    EXPECT_FALSE(ReadTrimFile(folder.filePath(QStringLiteral("missing.trm")), content, error));
}
