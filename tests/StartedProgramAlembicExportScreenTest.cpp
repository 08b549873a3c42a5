// The started program's scene archive export: the File menu's Ogawa kind
// writes the garment as the archive's cloth mesh, which our own reader
// reads back; the HDF5 kind is refused with a message and writes nothing.
#include <gtest/gtest.h>

#include <vector>

#include <QFileInfo>

#include "Dialog/DialogImportOBJ.h"
#include "FileType.h"
#include "QtView2D.h"
#include "Quilvanix.h"
#include "SceneExchange/AbcArchiveReader.h"
#include "SceneExchange/MeshIndexMaps.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MeshExchangeOption.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "View2DWidget.h"
#include "support/TestEnvironment.h"
#include "support/widgets/AddedPattern.h"
#include "support/widgets/Screenshot.h"
#include "support/widgets/StartedMeshExchange.h"

using namespace Quilvane;
using QuilvanixTest::Settle;

namespace {

// Looks through the direct children only and returns the first whose name matches exactly, or
// kAbcNoObject when there is none. Deeper objects are reached by calling it again with the result
// as parent, as the tests do from the top object to cloth_parent and on to cloth_shape_0. They
// check each result before using it as the next parent.
AbcObjectId ChildNamed(const AbcArchiveReader& reader, AbcObjectId parent, const QString& name)
{
    for (AbcObjectId child : reader.GetChildren(parent)) {
        if (reader.GetHeader(child).name == name)
            return child;
    }
    return kAbcNoObject;
}

// Supplies the export options in place of a user. The avatar flag is a member that is read
// whenever options are asked for, so a test can change it between two exports in the same window.
class StartedProgramAlembicExport : public QuilvanixTest::StartedMeshExportTest {
protected:
    void AnswerOptions(MeshExchangeOption& options) override
    {
        // Only these two options are set; the others stay as they were handed in.
        options.weldType = 2;
        options.includeAvatarShape = withAvatars;
    }

    bool withAvatars = false;
};

} // namespace

TEST_F(StartedProgramAlembicExport, OgawaExportOfTheGarmentReadsBack)
{
    EXPECT_EQ(Library::GetInstance()->GetMainFrame(), static_cast<MainFrameBase*>(window));
    ASSERT_NO_FATAL_FAILURE(QuilvanixTest::DrapeSquareBriefly(*window));
    ClothController* cloth = QuilvanixTest::CurrentCloth();
    EXPECT_TRUE(cloth->HasSimulationMesh());

    savePath = folder.filePath(QStringLiteral("garment.abc"));
    window->action_Export_Alembic_OGAWA->trigger();
    Settle(20);
    EXPECT_EQ(saveAsked, 1);
    // Comparing the whole list shows both that the options were asked for just once and that they
    // were asked for the Ogawa kind.
    ASSERT_EQ(askedKinds, std::vector<int>{FileType::AlembicOgawa});
    ASSERT_FALSE(asked.objects.empty());

    MeshIndexMaps maps;
    // The expected vertex count comes from the cloth and from the options this export was asked
    // with, not from the file. The archive is thus measured against a separate source.
    cloth->FillMeshIndexMaps(asked, maps);
    ASSERT_GT(maps.vertexCount, 0u);
    AbcArchiveReader reader;
    ASSERT_EQ(reader.Open(savePath), AbcOpenStatus::Opened) << reader.GetError().toStdString();
    const AbcObjectId parent = ChildNamed(reader, kAbcTopObject, QStringLiteral("cloth_parent"));
    ASSERT_NE(parent, kAbcNoObject);
    const AbcObjectId mesh = ChildNamed(reader, parent, QStringLiteral("cloth_shape_0"));
    ASSERT_NE(mesh, kAbcNoObject);
    AbcPolyMeshSample sample;
    ASSERT_TRUE(reader.ReadPolyMeshSample(mesh, AbcSampleSelector::AtIndex(0), sample));
    EXPECT_EQ(sample.positions.size(), maps.vertexCount);
    EXPECT_FALSE(sample.faceCounts.empty());
    // The indices are signed, so both ends are checked. With 100 positions the valid values are 0
    // to 99; an index of 100 would already point past the last vertex.
    for (int32_t index : sample.faceIndices) {
        EXPECT_GE(index, 0);
        EXPECT_LT(index, static_cast<int32_t>(sample.positions.size()));
    }

    // With the avatars, the default avatar's tree follows the garment, its
    // skinned shapes as meshes of their skins.
    withAvatars = true;
    // A new path keeps the second archive apart from the first, so what is read below can only
    // come from the export with avatars.
    savePath = folder.filePath(QStringLiteral("scene.abc"));
    window->action_Export_Alembic_OGAWA->trigger();
    Settle(20);
    // The list keeps the kinds of earlier exports, so the second request brings its size to two.
    ASSERT_EQ(askedKinds.size(), 2u);
    AbcArchiveReader scene;
    ASSERT_EQ(scene.Open(savePath), AbcOpenStatus::Opened) << scene.GetError().toStdString();
    // One of the two top objects is the garment's cloth_parent, the other the root of the avatar's
    // tree.
    EXPECT_EQ(scene.GetChildren(kAbcTopObject).size(), 2u);
    size_t avatarMeshes = 0;
    // Object ids run from 0 to the object count, so this loop meets every object at any depth
    // without walking down the tree.
    for (AbcObjectId object = 0; object < static_cast<AbcObjectId>(scene.GetObjectCount()); ++object) {
        const AbcObjectHeader& header = scene.GetHeader(object);
        // The garment's meshes are told apart by their full path. The closing slash limits the
        // match to objects below cloth_parent, so a top object whose name merely begins the same
        // way would still count.
        if (header.kind != AbcObjectKind::PolyMesh || header.fullName.startsWith(QStringLiteral("/cloth_parent/")))
            continue;
        AbcPolyMeshSample skin;
        // The sample count is tested first, so sample 0 is not read from a mesh that has none. A
        // mesh without positions does not count as an exported skin either.
        if (scene.GetSampleCount(object) > 0 && scene.ReadPolyMeshSample(object, AbcSampleSelector::AtIndex(0), skin) &&
            !skin.positions.empty())
            ++avatarMeshes;
    }
    EXPECT_GT(avatarMeshes, 0u);

    // The other layout is refused by name before any options are asked, and
    // leaves no file.
    QuilvanixTest::Messages().Reset();
    savePath = folder.filePath(QStringLiteral("layout.abc"));
    window->action_Export_Alembic_HDF5->trigger();
    Settle(20);
    // The count is still two, so this export ended without asking for options.
    EXPECT_EQ(askedKinds.size(), 2u);
    EXPECT_FALSE(QFileInfo::exists(savePath));
    bool named = false;
    // Both names have to stand in the same message: the layout that was refused and the one that
    // can be used instead. Once a message matches, later ones cannot undo the result.
    for (const QString& text : QuilvanixTest::Messages().Texts())
        named = named || (text.contains(QStringLiteral("HDF5")) && text.contains(QStringLiteral("Ogawa")));
    EXPECT_TRUE(named) << QuilvanixTest::Messages().Texts().join(QStringLiteral(" | ")).toStdString();
}

// Without an answer from the test the window asks the mesh exchange dialog
// in its archive export mode; its OK writes the garment it lists.
TEST_F(StartedProgramAlembicExport, TheExportOptionsDialogChoosesWhatIsWritten)
{
    window->askMeshExportOptions = nullptr;
    PatternEditor* editor = window->Get2DViewWidget()->GetScene()->GetPatternEditor();
    ASSERT_NE(editor, nullptr);
    QuilvanixTest::AddSquarePattern(*editor);
    Settle(20);

    savePath = folder.filePath(QStringLiteral("dialog.abc"));
    // The answer has to be in place before the action is triggered, because the dialog comes up
    // while the action runs.
    QuilvanixTest::MeshExchangeDialogAnswer dialog(*window, [](DialogImportOBJ& shown) {
        EXPECT_TRUE(QuilvanixTest::KeepScreenshot(shown, QStringLiteral("alembic_export_options.png")));
    });
    window->action_Export_Alembic_OGAWA->trigger();
    Settle(20);
    ASSERT_TRUE(dialog.seen);
    EXPECT_EQ(dialog.kindName, QStringLiteral("EXPORT_ALEMBIC"));
    AbcArchiveReader reader;
    ASSERT_EQ(reader.Open(savePath), AbcOpenStatus::Opened) << reader.GetError().toStdString();
    const AbcObjectId parent = ChildNamed(reader, kAbcTopObject, QStringLiteral("cloth_parent"));
    ASSERT_NE(parent, kAbcNoObject);
    // The mesh has the same place and name as in the export with options given by the test, so the
    // dialog's way leads to the same archive structure.
    EXPECT_NE(ChildNamed(reader, parent, QStringLiteral("cloth_shape_0")), kAbcNoObject);
}
