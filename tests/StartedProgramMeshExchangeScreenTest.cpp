// The started program's mesh file exchange: the File menu's OBJ export and
// the COLLADA kind write the draped garment, which an independent mesh
// reader reads back with the same faces and extent; an OBJ avatar comes in
// through the window's import action. With QV_SCREENSHOT_DIR=<folder> the
// 3D view with the imported avatar goes there as
// "mesh_exchange_obj_avatar.png".
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "FileType.h"
#include "QtView2D.h"
#include "Quilvanix.h"
#include "SaveDispatcher.h"
#include "Source/Common/MeshExchange/ColladaWriter.h"
#include "Source/Common/MeshExchange/ExportedMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/MeshExchangeOption.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "View2DWidget.h"
#include "support/MeshReadBack.h"
#include "support/TestEnvironment.h"
#include "support/widgets/AddedPattern.h"
#include "support/widgets/Screenshot.h"
#include "support/widgets/StartedMeshExchange.h"

using namespace Quilvane;
using QuilvanixTest::ReadMeshBack;
using QuilvanixTest::Settle;

namespace {

// The extents are compared after the file's values are brought back to the mesh's own unit, so the
// same tolerance holds for the OBJ and the COLLADA file.
constexpr double kTenthMillimetre = 0.1;

// A box 400 mm wide, 1600 mm high and 300 mm deep standing on the floor.
constexpr char kBoxAvatar[] = "v -200 0 -150\nv 200 0 -150\nv 200 1600 -150\nv -200 1600 -150\n"
                              "v -200 0 150\nv 200 0 150\nv 200 1600 150\nv -200 1600 150\n"
                              "g body\n"
                              "f 1 4 3 2\nf 5 6 7 8\nf 1 2 6 5\nf 2 3 7 6\nf 3 4 8 7\nf 4 1 5 8\n";

// The unit is the size of one mesh unit in the file: a coordinate read back is divided by it
// before the comparison. With a unit of 0.001, for example, a value read as 0.4 is compared as
// 400. Both corners of the box are checked on all three axes, so a swapped axis, a shift or a
// wrong scale shows even when the face count is right.
void ExpectSameExtent(const QuilvanixTest::MeshReadBack& back, const ExportedMesh& mesh, double unit)
{
    vec3 low{}, high{};
    // A failure here leaves only this helper, not the test that called it. Without bounds, low and
    // high would still be zero and the six comparisons below would mean nothing.
    ASSERT_TRUE(mesh.Bounds(low, high));
    EXPECT_NEAR(back.lowest.x / unit, low.x, kTenthMillimetre);
    EXPECT_NEAR(back.lowest.y / unit, low.y, kTenthMillimetre);
    EXPECT_NEAR(back.lowest.z / unit, low.z, kTenthMillimetre);
    EXPECT_NEAR(back.highest.x / unit, high.x, kTenthMillimetre);
    EXPECT_NEAR(back.highest.y / unit, high.y, kTenthMillimetre);
    EXPECT_NEAR(back.highest.z / unit, high.z, kTenthMillimetre);
}

using StartedProgramMeshExchange = QuilvanixTest::StartedMeshExportTest;

} // namespace

TEST_F(StartedProgramMeshExchange, TheDrapedGarmentReadsBackFromOBJAndCOLLADA)
{
    // A fatal failure inside the helper would only return from the helper. The wrapper ends this
    // test as well, so nothing is exported without a draped garment.
    ASSERT_NO_FATAL_FAILURE(QuilvanixTest::DrapeSquareBriefly(*window));

    // Set before the action is triggered, because every export in these tests is looked for at the
    // path savePath holds at that moment.
    savePath = folder.filePath(QStringLiteral("garment.obj"));
    ASSERT_NE(window->action_ExportOBJ, nullptr);
    window->action_ExportOBJ->trigger();
    Settle(20);
    EXPECT_EQ(saveAsked, 1);
    // The whole list is compared, so a second question or one of another kind fails too. The list
    // keeps growing over the test, which is why the COLLADA part expects two entries.
    ASSERT_EQ(askedKinds, std::vector<int>{FileType::Obj});
    ASSERT_FALSE(asked.objects.empty());
    ASSERT_TRUE(QFileInfo::exists(savePath)) << QuilvanixTest::Messages().Texts().join(" | ").toStdString();
    // The material file lies beside the OBJ under the same base name: garment.obj brings
    // garment.mtl.
    EXPECT_TRUE(QFileInfo::exists(folder.filePath(QStringLiteral("garment.mtl"))));
    // What the export gathered from the same shapes, after it ran.
    const ExportedMesh expected = GatherExportedMesh(asked);
    // Two empty meshes would agree on every count, so the comparison starts only once there is
    // something to compare.
    ASSERT_GT(expected.TriangleCount(), 0u);
    const auto obj = ReadMeshBack(savePath.toStdString());
    ASSERT_TRUE(obj.read) << obj.error;
    EXPECT_EQ(obj.faces, expected.TriangleCount());
    EXPECT_TRUE(obj.hasNormals);
    // The OBJ carries the mesh's own units, hence no scaling.
    ExpectSameExtent(obj, expected, 1.0);

    savePath = folder.filePath(QStringLiteral("garment.dae"));
    SaveRequest request;
    request.kind = FileType::Collada;
    // This export goes straight to the dispatcher with only the kind filled in, not through a menu
    // action, and still has to ask once more.
    EXPECT_TRUE(window->GetSaveDispatcher()->Save(request));
    Settle(20);
    ASSERT_EQ(askedKinds.size(), 2u);
    EXPECT_EQ(askedKinds.back(), FileType::Collada);
    const auto dae = ReadMeshBack(savePath.toStdString());
    ASSERT_TRUE(dae.read) << dae.error;
    // The mesh gathered for the OBJ export is the measure here as well, so the two files have to
    // describe the same garment. Cloth moving by more than the tolerance between the two exports
    // would fail the extent check.
    EXPECT_EQ(dae.faces, expected.TriangleCount());
    ExpectSameExtent(dae, expected, ColladaWriter::kMetresPerUnit);
}

// The selected-cloth kind writes only the selected pattern; with none
// selected it says so and writes nothing.
TEST_F(StartedProgramMeshExchange, TheSelectedClothExportWritesOnlyTheSelection)
{
    PatternEditor* editor = window->Get2DViewWidget()->GetScene()->GetPatternEditor();
    ASSERT_NE(editor, nullptr);
    // The two outlines differ in size on purpose: this one is 200 by 200, the other 400 by 600. A
    // file holding the wrong pattern, or both, cannot match the extent expected from the right
    // one.
    Pattern* left = QuilvanixTest::AddPattern(*editor, {{-500, 0}, {-300, 0}, {-300, 200}, {-500, 200}});
    Pattern* right = QuilvanixTest::AddPattern(*editor, {{300, 0}, {700, 0}, {700, 600}, {300, 600}});
    Settle(20);
    ASSERT_NE(left->GetRenderMesh(), nullptr);
    ASSERT_NE(right->GetRenderMesh(), nullptr);
    // Both selection states are set explicitly, so the result does not rest on what adding the
    // patterns left selected.
    left->Deselect();
    right->Select();
    Settle(10);

    savePath = folder.filePath(QStringLiteral("selected.obj"));
    window->OnExportSelectedClothOBJ();
    Settle(20);
    ASSERT_EQ(askedKinds, std::vector<int>{FileType::SelectedObj});
    ASSERT_EQ(asked.objects.size(), 1u);
    // This compares identity, not shape: the object handed to the export has to be the selected
    // pattern's own render mesh.
    EXPECT_EQ(asked.objects.front(), static_cast<Element*>(right->GetRenderMesh()));
    const ExportedMesh expected = GatherExportedMesh(asked);
    const auto back = ReadMeshBack(savePath.toStdString());
    ASSERT_TRUE(back.read) << back.error;
    EXPECT_EQ(back.faces, expected.TriangleCount());
    ExpectSameExtent(back, expected, 1.0);

    right->Deselect();
    Settle(10);
    // Emptied first, so that the message found below can only come from the second export.
    QuilvanixTest::Messages().Reset();
    // A fresh name is needed because selected.obj already exists from the first export and could
    // not show that nothing was written.
    savePath = folder.filePath(QStringLiteral("nothing.obj"));
    window->OnExportSelectedClothOBJ();
    Settle(20);
    EXPECT_FALSE(QFileInfo::exists(savePath));
    EXPECT_TRUE(QuilvanixTest::Messages().Texts().contains(QStringLiteral("Select the patterns to export first.")))
        << QuilvanixTest::Messages().Texts().join(" | ").toStdString();
}

// Without an answer from the test the window asks the mesh exchange dialog
// in its OBJ export mode; its OK writes what it lists.
TEST_F(StartedProgramMeshExchange, TheExportOptionsDialogChoosesWhatIsWritten)
{
    window->askMeshExportOptions = nullptr;
    PatternEditor* editor = window->Get2DViewWidget()->GetScene()->GetPatternEditor();
    ASSERT_NE(editor, nullptr);
    QuilvanixTest::AddSquarePattern(*editor);
    Settle(20);

    savePath = folder.filePath(QStringLiteral("dialog.obj"));
    // Created before the action is triggered, so that it is already in place when the dialog
    // opens.
    QuilvanixTest::MeshExchangeDialogAnswer dialog(*window);
    window->action_ExportOBJ->trigger();
    Settle(20);
    ASSERT_TRUE(dialog.seen);
    EXPECT_EQ(dialog.kindName, QStringLiteral("EXPORT_OBJ"));
    const auto back = ReadMeshBack(savePath.toStdString());
    ASSERT_TRUE(back.read) << back.error << " " << QuilvanixTest::Messages().Texts().join(" | ").toStdString();
    // The dialog decides what goes into the file, so there is no gathered mesh to count against;
    // the file only has to be readable and hold some faces.
    EXPECT_GT(back.faces, 0u);
}

TEST_F(StartedProgramMeshExchange, AnOBJAvatarComesInThroughTheImportAction)
{
    const QString path = folder.filePath(QStringLiteral("box_avatar.obj"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kBoxAvatar);
    // Closing writes out what is still buffered, so the import finds the complete file.
    file.close();
    int openAsked = 0;
    QuilvanixTest::AnswerOpenFileWith(*window, path, &openAsked);
    int optionsAsked = 0;
    // The add flag is passed through as the window gave it, so the import action's own choice
    // decides and the answer only supplies the object type. The counter shows that the options
    // were asked for exactly once.
    window->askImportOptions = [&](int, const QString&, bool add) {
        ++optionsAsked;
        Quilvanix::ImportOptions options;
        options.add = add;
        options.objectType = 0;
        return options;
    };
    // Counted before the import and compared after it: a successful import adds no message, and
    // whatever was reported earlier does not matter.
    const size_t messages = QuilvanixTest::Messages().Entries().size();
    window->action_ImportOBJ->trigger();
    Settle(30);
    EXPECT_EQ(openAsked, 1);
    EXPECT_EQ(optionsAsked, 1);
    EXPECT_EQ(QuilvanixTest::Messages().Entries().size(), messages)
        << QuilvanixTest::Messages().Texts().join(" | ").toStdString();
    EXPECT_TRUE(window->HasCurrentAvatar());
    const QImage view = window->Render3DCapture(640, 480);
    EXPECT_FALSE(view.isNull());
    EXPECT_TRUE(QuilvanixTest::KeepScreenshot(view, QStringLiteral("mesh_exchange_obj_avatar.png")));
}
