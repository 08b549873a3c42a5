// The mesh snapshot record: undo and redo swap the patterns' meshes through
// its snapshot file, and a snapshot that does not serve changes nothing.
#include <memory>

#include <gtest/gtest.h>

#include <QFile>

#include "Simulation/Base/KqVariantBytes.h"
#include "Source/Cloth/UnReChangeClothShapeAndMeshData.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "support/SquarePattern.h"
#include "support/WarningCapture.h"
#include "tests/Source/PatternEditor/Pattern/PatternTopologyFixtures.h"

using namespace Quilvane;

namespace {

// The square re-meshed with a centre vertex: five vertices, four triangles.
void GiveFanMesh(Pattern& pattern)
{
    static_cast<Mesh2D&>(pattern) = Mesh2D({vec2(0, 0), vec2(100, 0), vec2(100, 100), vec2(0, 100), vec2(50, 50)},
                                           {0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4});
    pattern.SetPositions({vec3(0, 0, 7), vec3(100, 0, 7), vec3(100, 100, 7), vec3(0, 100, 7), vec3(50, 50, 9)});
}

class MeshSnapshotTest : public QuilvanixTest::PatternMeshTest {
protected:
    void SetUp() override
    {
        PatternMeshTest::SetUp();
        pattern = std::make_unique<Pattern>(QuilvanixTest::kSquare);
        QuilvanixTest::GiveSquareMesh(*pattern);
        record = std::make_unique<UnReChangeClothShapeAndMeshData>(nullptr, std::vector<Shape2D*>{pattern.get()},
                                                                   std::vector<UndoShapePointLine*>{});
        GiveFanMesh(*pattern);
    }

    std::unique_ptr<Pattern> pattern;
    std::unique_ptr<UnReChangeClothShapeAndMeshData> record;
};

} // namespace

TEST_F(MeshSnapshotTest, UndoAndRedoSwapTheMeshes)
{
    ASSERT_EQ(record->GetPatterns().size(), 1u);
    record->Undo(nullptr);
    EXPECT_EQ(pattern->uiVertexCount2D, 4u);
    EXPECT_EQ(pattern->GetOwnVertexCount(), 4u);
    EXPECT_FLOAT_EQ(pattern->GetPositions()[0].z, 5.0f);
    record->Redo(nullptr);
    EXPECT_EQ(pattern->uiVertexCount2D, 5u);
    EXPECT_EQ(pattern->GetOwnVertexCount(), 5u);
    EXPECT_FLOAT_EQ(pattern->GetPositions()[4].z, 9.0f);
    record->Undo(nullptr);
    EXPECT_EQ(pattern->uiVertexCount2D, 4u);
}

// A snapshot file that was cut short, filled with other bytes or holds
// counts without their arrays: the meshes stay as they are, with a warning.
TEST_F(MeshSnapshotTest, ACorruptSnapshotChangesNothingAndWarns)
{
    const QString path = record->GetSnapshotPath();
    ASSERT_FALSE(path.isEmpty());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray good = file.readAll();
    file.close();

    // Counts that announce more vertices than the arrays hold.
    KqVariantMap shortMap;
    KqVariantMap entry;
    KqVariantMapInsert(entry, "uiVertexCount2D", KqVariantFromUInt(400));
    KqVariantMapInsert(entry, "uiVertexCount3D", KqVariantFromUInt(400));
    KqVariantMapInsert(shortMap, "listPrevMeshData", KqVariantFromList({KqVariantFromMap(entry)}));
    const QString shortPath = path + QStringLiteral(".short");
    ASSERT_TRUE(KqVariantMapSaveFile(shortMap, shortPath));
    QFile shortFile(shortPath);
    ASSERT_TRUE(shortFile.open(QIODevice::ReadOnly));
    const QByteArray shortCounts = shortFile.readAll();
    shortFile.close();
    QFile::remove(shortPath);

    for (const QByteArray& bytes : {good.left(good.size() / 2), QByteArray(64, '\x7f'), shortCounts}) {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        QuilvanixTest::WarningCapture warnings;
        record->Undo(nullptr);
        EXPECT_EQ(pattern->uiVertexCount2D, 5u);
        EXPECT_EQ(pattern->GetOwnVertexCount(), 5u);
        EXPECT_FLOAT_EQ(pattern->GetPositions()[4].z, 9.0f);
        EXPECT_FALSE(warnings.Warnings().isEmpty());
        record->Redo(nullptr);
    }
}
