// OBJ meshes turned into garment patterns: one pattern of the whole file or
// one per mesh, their fabrics from the MTL materials, the vertices that
// meshes share, and the one undo step.
#include <algorithm>
#include <memory>
#include <vector>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Source/Common/MeshExchange/ObjLoader.h"
#include "Source/GuiBase/ProgressManagerBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/LibraryPatternEditor.h"
#include "Source/PatternEditor/Pattern/CurvedPattern.h"

using namespace Quilvane;

namespace {

class PercentRecorder : public ProgressManagerBase {
public:
    void BeginLevel(bool) override {}
    void EndLevel(bool) override {}
    bool IsVisible() const override { return true; }
    void SetProgress(const QString& text, int percent) override
    {
        texts.push_back(text);
        percents.push_back(percent);
    }
    int SetProgressValue(int percent) override
    {
        percents.push_back(percent);
        return 0;
    }
    bool IsProcessEventsEnabled() const override { return false; }
    void SetDisplayMode(int) override {}

    std::vector<QString> texts;
    std::vector<int> percents;
};

// Two quads side by side along x; the left one uses positions 1-4, the
// right one 3-6, so that they share the row x = 1.
const char* const kTwoQuads = "v 0 0 0\nv 0 1 0\nv 1 0 0\nv 1 1 0\nv 2 0 0\nv 2 1 0\n";

class ObjConversionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // The program always has a current fabric, which new patterns take
        // until they are given their own.
        Library::GetInstance()->AddFabric(std::make_shared<Fabric>(), false, false);
    }

    void TearDown() override
    {
        Library* library = Library::GetInstance();
        library->SetProgressManager(nullptr);
        editor().ClearEditor();
        editor().ClothItems::ReleaseAll();
    }

    // Writes the OBJ file (and the MTL library when given) and reads it.
    std::unique_ptr<ObjLoader> Read(const QByteArray& obj, const QByteArray& mtl = QByteArray())
    {
        if (!mtl.isEmpty())
            Write("garment.mtl", mtl);
        const QString path = Write("garment.obj", obj);
        auto loader = std::make_unique<ObjLoader>(path);
        EXPECT_TRUE(loader->IsLoaded()) << loader->GetError().toStdString();
        return loader;
    }

    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    std::vector<CurvedPattern*> CurvedPatterns()
    {
        std::vector<CurvedPattern*> curved;
        for (Shape2D* shape : editor().GetPatterns())
            if (auto* pattern = dynamic_cast<CurvedPattern*>(shape))
                curved.push_back(pattern);
        return curved;
    }

    size_t CountInLibrary(const std::shared_ptr<Fabric>& fabric) const
    {
        // The listed fabrics are the ones the document shows; the store keeps
        // an undone fabric for the redo.
        const FabricLibrary& fabrics = Library::GetInstance()->GetListedFabrics();
        return static_cast<size_t>(std::count(fabrics.begin(), fabrics.end(), fabric));
    }

    PatternEditor& editor() { return garment.editor; }

    QTemporaryDir folder;
    QuilvanixTest::LibraryPatternEditor garment;
};

} // namespace

struct WholeFileCase {
    const char* obj;
    size_t triangles;
    std::vector<int> percents;
};

class WholeFileConversionTest : public ObjConversionTest, public ::testing::WithParamInterface<WholeFileCase> {};

TEST_P(WholeFileConversionTest, IsOnePatternWithDefaultFabricAndProgressPerMesh)
{
    const WholeFileCase& c = GetParam();
    PercentRecorder progress;
    Library* library = Library::GetInstance();
    library->SetProgressManager(&progress);
    library->BeginProgress();
    const size_t undoBefore = editor().GetUndoRecordCount();
    const std::shared_ptr<Fabric> current = library->GetCurrentFabric();
    std::unique_ptr<ObjLoader> loader = Read(c.obj);

    ASSERT_TRUE(editor().ConvertObjToGarment(loader.get(), false));
    library->EndProgress(true);
    library->SetProgressManager(nullptr);

    const std::vector<CurvedPattern*> patterns = CurvedPatterns();
    ASSERT_EQ(patterns.size(), 1u);
    EXPECT_EQ(patterns[0]->GetTriangleCount3D(), c.triangles);
    const std::shared_ptr<Fabric> fabric = patterns[0]->GetFabric();
    ASSERT_TRUE(fabric);
    EXPECT_NE(fabric, current);
    Fabric plain;
    const vec4 colour = fabric->GetMaterial(kFaceFront)->GetColor();
    const vec4 plainColour = plain.GetMaterial(kFaceFront)->GetColor();
    EXPECT_EQ(colour.x, plainColour.x);
    EXPECT_EQ(colour.y, plainColour.y);
    EXPECT_EQ(colour.z, plainColour.z);
    EXPECT_EQ(CountInLibrary(fabric), 1u);
    // The conversion's own reports come first; adding the pattern
    // reports more after them.
    ASSERT_GE(progress.percents.size(), c.percents.size());
    EXPECT_EQ(std::vector<int>(progress.percents.begin(), progress.percents.begin() + c.percents.size()), c.percents);
    EXPECT_EQ(progress.texts.front(), QStringLiteral("Convert Obj to Garment"));
    EXPECT_EQ(editor().GetUndoRecordCount(), undoBefore + 1);

    // Undo takes the whole conversion back: pattern and fabric.
    editor().Undo();
    EXPECT_TRUE(CurvedPatterns().empty());
    EXPECT_EQ(CountInLibrary(fabric), 0u);
}

INSTANTIATE_TEST_SUITE_P(Meshes, WholeFileConversionTest,
                         ::testing::Values(
                             // Three groups and no MTL library.
                             WholeFileCase{"v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\n"
                                           "g a\nf 1 2 3\ng b\nf 2 4 3\ng c\nf 1 2 3 4\n",
                                           4,
                                           {33, 66, 100}},
                             // One group: the progress reaches 100 after it.
                             WholeFileCase{"v 0 0 0\nv 1 0 0\nv 0 1 0\ng only\nf 1 2 3\n", 1, {100}}));

TEST_F(ObjConversionTest, MeshesOfOneMaterialShareOneFabricHeldOnce)
{
    std::unique_ptr<ObjLoader> loader =
        Read(QByteArray("mtllib garment.mtl\n") + kTwoQuads + "usemtl red\ng left\nf 1 3 4 2\ng right\nf 3 5 6 4\n",
             "newmtl red\nKd 0.8 0.1 0.2\n");
    ASSERT_TRUE(editor().ConvertObjToGarment(loader.get(), true));

    const std::vector<CurvedPattern*> patterns = CurvedPatterns();
    ASSERT_EQ(patterns.size(), 2u);
    const std::shared_ptr<Fabric> fabric = patterns[0]->GetFabric();
    ASSERT_TRUE(fabric);
    EXPECT_EQ(patterns[1]->GetFabric(), fabric);
    EXPECT_EQ(CountInLibrary(fabric), 1u);
    EXPECT_EQ(fabric->GetFabricName(), QStringLiteral("red"));
    const Material* front = fabric->GetMaterial(kFaceFront);
    ASSERT_NE(front, nullptr);
    EXPECT_FLOAT_EQ(front->GetColor().x, 0.8f);
    EXPECT_FLOAT_EQ(front->GetColor().z, 0.2f);
}

TEST_F(ObjConversionTest, SharedRowIsRecordedOnBothPatternsInTheirOwnNumbering)
{
    std::unique_ptr<ObjLoader> loader = Read(QByteArray(kTwoQuads) + "g left\nf 1 3 4 2\ng right\nf 3 5 6 4\n");
    ASSERT_TRUE(editor().ConvertObjToGarment(loader.get(), true));

    const std::vector<CurvedPattern*> patterns = CurvedPatterns();
    ASSERT_EQ(patterns.size(), 2u);
    // Positions 3 and 4 (0-based 2, 3): the left quad's last two vertices,
    // the right quad's first two.
    EXPECT_EQ(patterns[0]->GetSharedVertices(*patterns[1]), (std::vector<uint32_t>{2, 3}));
    EXPECT_EQ(patterns[1]->GetSharedVertices(*patterns[0]), (std::vector<uint32_t>{0, 1}));
    // Without a material both take the one default fabric.
    EXPECT_EQ(patterns[0]->GetFabric(), patterns[1]->GetFabric());
}

TEST_F(ObjConversionTest, UntriangulableMeshesChangeNothing)
{
    std::unique_ptr<ObjLoader> loader = Read(QByteArray(kTwoQuads) + "g left\nf 1 3 4 2\n");
    // A mesh without a corner, after one that would triangulate.
    loader->GetMeshes().push_back(ObjMesh());
    const size_t undoBefore = editor().GetUndoRecordCount();
    const size_t fabricsBefore = Library::GetInstance()->GetListedFabrics().size();

    for (const bool perMesh : {false, true}) {
        EXPECT_FALSE(editor().ConvertObjToGarment(loader.get(), perMesh));
        EXPECT_TRUE(editor().GetPatterns().empty());
        EXPECT_EQ(editor().GetUndoRecordCount(), undoBefore);
        EXPECT_EQ(Library::GetInstance()->GetListedFabrics().size(), fabricsBefore);
        // The loader keeps its meshes as read: the quad is still a quad.
        ASSERT_EQ(loader->GetMeshes().size(), 2u);
        EXPECT_EQ(loader->GetMeshes()[0].faceSizes, std::vector<int>{4});
    }
}
