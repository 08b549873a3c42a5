// The 2D window's fabric and graphic commands: new and reset fabrics of the
// selected patterns as single undo steps, and the image file asked for a
// graphic to place.
#include <memory>

#include <QAction>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include "QtView2D.h"
#include "Source/Common/SettingsUtility.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/PatternEditor/Editor/PatternEditMode.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "support/SewnPatterns.h"
#include "support/TestEnvironment.h"
#include "support/View2DCommandTest.h"
#include "tests/Source/PatternEditor/LibraryPatternEditor.h"

using namespace Quilvane;

namespace QuilvanixTest {
namespace {

// The tests share one pattern of work: they read the undo record count, call a slot of the view,
// and expect the count to grow by exactly one or not at all. Undo() and Redo() then show that the
// one record holds the whole change. The count is read after the preparations, since these may
// leave records of their own.
class QtView2DStyleCommandsTest : public View2DCommandTest {};

TEST_F(QtView2DStyleCommandsTest, AssignToNewFabricGivesTheSelectedPatternsOneNewFabricAsOneStep)
{
    Pattern* front = AddPattern(0.0f);
    Pattern* back = AddPattern(200.0f);
    const std::shared_ptr<Fabric> shared = front->GetFabricConst();
    ASSERT_NE(shared, nullptr);
    // Both patterns must start on the same fabric. Otherwise the later check that the unselected
    // one keeps it would say nothing about the command.
    ASSERT_EQ(back->GetFabricConst(), shared);
    front->Select();
    const int64_t steps = editor().GetUndoRecordCount();
    view->OnAssignToNewFabric();
    EXPECT_NE(front->GetFabricConst(), shared);
    EXPECT_NE(front->GetFabricConst(), nullptr);
    EXPECT_EQ(back->GetFabricConst(), shared);
    // An ASSERT, because an Undo() without the expected record would take back some earlier step
    // and make the next check misleading.
    ASSERT_EQ(editor().GetUndoRecordCount(), steps + 1);
    editor().Undo();
    EXPECT_EQ(front->GetFabricConst(), shared);
}

TEST_F(QtView2DStyleCommandsTest, ResetToBasicFabricResetsTheFabricsInUseOnlyWithASelectedPattern)
{
    Pattern* front = AddPattern(0.0f);
    const std::shared_ptr<Fabric> fabric = front->GetFabricConst();
    ASSERT_NE(fabric, nullptr);
    fabric->SetFabricType(QStringLiteral("Denim"));
    // A default constructed fabric supplies the type that a reset has to bring back. It must
    // differ from Denim, or the reset could not be seen.
    const QString basicType = Fabric().GetFabricType();
    ASSERT_NE(basicType, QStringLiteral("Denim"));

    // The count is used for both halves of the test: the first call must leave it alone, so the
    // second one is still measured against the same number.
    const int64_t steps = editor().GetUndoRecordCount();
    view->OnResetFabric();
    EXPECT_EQ(editor().GetUndoRecordCount(), steps) << "no selected pattern, no step";
    EXPECT_EQ(fabric->GetFabricType(), QStringLiteral("Denim"));

    front->Select();
    view->OnResetFabric();
    EXPECT_EQ(fabric->GetFabricType(), basicType);
    // The pointers are compared here, so that other patterns sharing the fabric would see the
    // reset as well.
    EXPECT_EQ(front->GetFabricConst(), fabric) << "the fabric itself is reset, not replaced";
    ASSERT_EQ(editor().GetUndoRecordCount(), steps + 1);
    editor().Undo();
    EXPECT_EQ(fabric->GetFabricType(), QStringLiteral("Denim"));
}

TEST_F(QtView2DStyleCommandsTest, WithoutAPatternEditorNoFabricCommandDoesAnything)
{
    Pattern* front = AddPattern(0.0f);
    const std::shared_ptr<Fabric> fabric = front->GetFabricConst();
    // A width set by hand serves as a mark: a reset or a new fabric would show up as a different
    // width or pointer.
    fabric->SetWidth(500.0f);
    // A pattern is selected on purpose, so that the slots cannot stop merely because the selection
    // is empty.
    front->Select();
    // Only the view is cut off. The fixture's editor still holds the pattern and is used below to
    // check that nothing moved.
    view->SetPatternEditor(nullptr);
    int asked = 0;
    view->SetOpenFileAsker([&asked](QWidget*, const QString&, const QString&, const QString&) {
        ++asked;
        return QString();
    });
    const int64_t steps = editor().GetUndoRecordCount();
    // The slots share one signature, so one loop can call them through member pointers. A new
    // command that needs the editor belongs in this list.
    for (auto slot :
         {&QtView2D::OnAssignToNewFabric, &QtView2D::OnResetFabric, &QtView2D::OnDeletePuckering,
          &QtView2D::OnActivateSelectUVGuide, &QtView2D::OnActivateLockUVGuide, &QtView2D::OnInsertPrintTexture,
          &QtView2D::OnRemoveAllSteam, &QtView2D::OnRemoveSteamSelectedPattern, &QtView2D::OnDeleteSeamTaping,
          &QtView2D::OnCreateStitchOnSelectedShapes, &QtView2D::OnDeleteStitchLine, &QtView2D::OnDeleteStitchLines,
          &QtView2D::OnDeletePuckeringLines, &QtView2D::OnDeleteTexture})
        (view.get()->*slot)();
    EXPECT_EQ(front->GetFabricConst(), fabric);
    EXPECT_EQ(fabric->GetWidth(), 500.0f);
    EXPECT_EQ(editor().GetPatterns().size(), 1u);
    EXPECT_TRUE(front->GetDecorStitches().empty());
    EXPECT_FALSE(editor().GetUVGuideFlag());
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(editor().GetUndoRecordCount(), steps);
}

TEST_F(QtView2DStyleCommandsTest, TheGraphicsImageFolderIsRememberedAndACancelChangesNothing)
{
    QTemporaryDir images;
    ASSERT_TRUE(images.isValid());
    // A known mode to begin with, so that a cancel can be seen to keep it and a chosen file to
    // change it.
    editor().SetEditMode(EditModeTransformPattern, true, false);
    QStringList folders;
    QString answer;
    QString filter;
    // The captures are by reference: the test sets answer between the calls, and the same asker
    // first cancels with an empty name and later returns a path.
    view->SetOpenFileAsker([&](QWidget*, const QString&, const QString& folder, const QString& offered) {
        folders << folder;
        filter = offered;
        return answer;
    });

    // The depth is compared before and after, which catches a timer state that was saved for the
    // dialog but not given back.
    const size_t depth = garment.frame.GetTimerStateDepth();
    view->OnInsertPrintTexture();
    ASSERT_EQ(folders.size(), 1);
    EXPECT_FALSE(folders.front().isEmpty()) << "without a remembered folder, the assets folder";
    EXPECT_TRUE(filter.startsWith(QStringLiteral("Image File (*.jpg *.jpeg *.png ")));
    EXPECT_TRUE(filter.endsWith(QStringLiteral("*.pict *.pct)")));
    EXPECT_EQ(garment.frame.GetTimerStateDepth(), depth) << "the 3D timer is restored after a cancel";
    EXPECT_EQ(editor().GetEditMode(), EditModeTransformPattern);
    // This has to be checked before a file is chosen, because the next call stores the folder.
    EXPECT_FALSE(ReadSettingValue(QStringLiteral("Path"), QStringLiteral("LastImageFilePath")).isValid());

    // Only the path matters here; the test never writes this image. The folder itself exists, as
    // the temporary directory made it.
    answer = QDir(images.path()).filePath(QStringLiteral("logo.png"));
    view->OnInsertPrintTexture();
    EXPECT_EQ(garment.frame.GetTimerStateDepth(), depth);
    EXPECT_EQ(editor().GetEditMode(), EditModePlaceGraphic);
    EXPECT_EQ(view->GetGraphicToInsert(), answer);
    view->OnInsertPrintTexture();
    // Three calls have asked by now: the cancelled one, the accepted one and this one. The last
    // entry is therefore the folder offered after an image was chosen.
    ASSERT_EQ(folders.size(), 3);
    // Compared as directories and not as strings, so that a different spelling of the same path
    // does not fail the test.
    EXPECT_EQ(QDir(folders.back()), QDir(images.path())) << "the next dialog opens where the last image was";
}

TEST_F(QtView2DStyleCommandsTest, TheUVGuideLockTogglesTheGuidesState)
{
    ASSERT_FALSE(editor().GetUVGuideFlag());
    // Selecting turns the guide on, and each lock call then flips it: on, off, on.
    view->OnActivateSelectUVGuide();
    EXPECT_TRUE(editor().GetUVGuideFlag());
    view->OnActivateLockUVGuide();
    EXPECT_FALSE(editor().GetUVGuideFlag());
    view->OnActivateLockUVGuide();
    EXPECT_TRUE(editor().GetUVGuideFlag());
}

// A stroke the pattern owns and two steamed triangles, as the steam brush
// leaves them.
void Steam(Pattern& pattern)
{
    // The same stroke goes into both lists. The tests look at listSteamStroke to see whether a
    // pattern is steamed.
    auto* stroke = new SteamStroke(SteamBrush{}, &pattern);
    pattern.listSteamStrokeOwned.push_back(stroke);
    pattern.listSteamStroke.push_back(stroke);
    // One entry for each of three triangles, while the index list names just 0 and 2 as steamed.
    // The middle one keeps 1.0 for both values.
    pattern.listSteamTriangle = {{0.9f, 0.8f}, {1.0f, 1.0f}, {0.7f, 0.7f}};
    pattern.arrSteamTriangleIndex = {0, 2};
}

// Matches exactly what Steam() puts in, so the two have to be changed together. The float values
// can be compared for equality because both sides come from the same literals.
bool Steamed(const Pattern& pattern)
{
    return pattern.listSteamStroke.size() == 1u && pattern.arrSteamTriangleIndex == std::vector<int>{0, 2} &&
           pattern.listSteamTriangle.size() == 3u && pattern.listSteamTriangle[0] == SteamStrokeTriangle{0.9f, 0.8f};
}

TEST_F(QtView2DStyleCommandsTest, RemoveAllSteamClearsEverySteamedPatternAsOneStepThatUndoGivesBack)
{
    Pattern* front = AddPattern(0.0f);
    Pattern* back = AddPattern(200.0f);
    // Never steamed, so it shows that the command and its undo leave such a pattern as it was.
    Pattern* plain = AddPattern(400.0f);
    Steam(*front);
    Steam(*back);
    const int64_t steps = editor().GetUndoRecordCount();
    view->OnRemoveAllSteam();
    EXPECT_TRUE(front->listSteamStroke.empty());
    EXPECT_TRUE(back->listSteamStroke.empty());
    EXPECT_TRUE(front->arrSteamTriangleIndex.empty());
    EXPECT_TRUE(plain->listSteamStroke.empty());
    ASSERT_EQ(editor().GetUndoRecordCount(), steps + 1);
    editor().Undo();
    EXPECT_TRUE(Steamed(*front));
    EXPECT_TRUE(Steamed(*back));
    EXPECT_TRUE(plain->listSteamStroke.empty());
    editor().Redo();
    EXPECT_TRUE(front->listSteamStroke.empty());
    EXPECT_TRUE(back->arrSteamTriangleIndex.empty());
    // Front and back carry their steam again after this, which matters for the next part: they are
    // steamed but were never selected.
    editor().Undo();
    EXPECT_TRUE(Steamed(*front));

    // Nothing steamed is nothing recorded.
    Pattern* other = AddPattern(600.0f);
    other->Select();
    const int64_t before = editor().GetUndoRecordCount();
    // The selected pattern has no steam and the steamed ones are not selected, so there is nothing
    // to remove and no record may appear.
    view->OnRemoveSteamSelectedPattern();
    EXPECT_EQ(editor().GetUndoRecordCount(), before);
}

TEST_F(QtView2DStyleCommandsTest, RemovingSteamOfTheSelectedPatternAlsoClearsItsTwinOnly)
{
    Pattern* left = AddPattern(0.0f);
    Pattern* right = AddPattern(200.0f);
    Pattern* apart = AddPattern(400.0f);
    // Makes the two patterns twins. Only the left one is selected below, so the right one can lose
    // its steam only through this link.
    MirrorPatterns(*left, *right);
    Steam(*left);
    Steam(*right);
    // Steamed like the others but neither selected nor a twin, to catch a command that clears too
    // much.
    Steam(*apart);
    left->Select();
    const int64_t steps = editor().GetUndoRecordCount();
    view->OnRemoveSteamSelectedPattern();
    EXPECT_TRUE(left->listSteamStroke.empty());
    EXPECT_TRUE(right->listSteamStroke.empty());
    EXPECT_TRUE(Steamed(*apart));
    ASSERT_EQ(editor().GetUndoRecordCount(), steps + 1);
    editor().Undo();
    EXPECT_TRUE(Steamed(*left));
    EXPECT_TRUE(Steamed(*right));
}

TEST_F(QtView2DStyleCommandsTest, DeleteSeamTapingTurnsEachSelectedLineAndItsTwinsOverInOneStep)
{
    Pattern* left = AddPattern(0.0f);
    Pattern* right = AddPattern(200.0f);
    MirrorPatterns(*left, *right);
    Line* taped = left->GetLineList()[0];
    Line* bare = left->GetLineList()[1];
    Line* untouched = left->GetLineList()[2];
    taped->Select();
    // Run while only the first line is selected. The twin's line is taped along with it, which the
    // next check makes sure of.
    ASSERT_TRUE(editor().SetSeamTapingOnSelection(true));
    ASSERT_TRUE(right->GetLineList()[0]->IsSeamTaping());
    // Added to the selection, so that it now holds one taped and one bare line.
    bare->Select();
    const int64_t steps = editor().GetUndoRecordCount();

    // The command flips the state of each selected line and does not just clear it: the taped line
    // becomes bare and the bare one taped, on both twins.
    view->OnDeleteSeamTaping();
    EXPECT_FALSE(taped->IsSeamTaping());
    EXPECT_FALSE(right->GetLineList()[0]->IsSeamTaping());
    EXPECT_TRUE(bare->IsSeamTaping());
    EXPECT_TRUE(right->GetLineList()[1]->IsSeamTaping());
    EXPECT_FALSE(untouched->IsSeamTaping());
    ASSERT_EQ(editor().GetUndoRecordCount(), steps + 1);

    // A single undo has to restore opposite states, so the record cannot simply set every line to
    // one value.
    editor().Undo();
    EXPECT_TRUE(taped->IsSeamTaping());
    EXPECT_TRUE(right->GetLineList()[0]->IsSeamTaping());
    EXPECT_FALSE(bare->IsSeamTaping());
    EXPECT_FALSE(right->GetLineList()[1]->IsSeamTaping());
    editor().Redo();
    EXPECT_FALSE(taped->IsSeamTaping());
    EXPECT_TRUE(bare->IsSeamTaping());

    // With no line selected nothing is recorded.
    taped->Deselect();
    // Both lines have to be deselected, since either of them alone would give the command
    // something to flip.
    bare->Deselect();
    const int64_t before = editor().GetUndoRecordCount();
    view->OnDeleteSeamTaping();
    EXPECT_EQ(editor().GetUndoRecordCount(), before);
}

// A thick line of the type over the whole outline line k, held by the
// pattern.
ThickParametricLine* AddThickLine(Pattern& pattern, size_t k, int type)
{
    // The index k has to be below the number of outline lines; it is not checked here.
    Line* outline = pattern.GetLineList()[k];
    // The same line is both start and end, and the parameters 0 to 1 cover it from one end to the
    // other.
    auto* line = new ThickParametricLine(&pattern, outline, outline, 0.0f, 1.0f, type);
    (type == ThickParametricLine::kStitch ? pattern.GetDecorStitches() : pattern.GetOuterPuckering()).push_back(line);
    // The list was changed directly, so the pattern's owning copies have to be brought in line
    // after the push.
    pattern.SyncOwningCopies();
    return line;
}

TEST_F(QtView2DStyleCommandsTest, CreateStitchPutsOneSelectedTopstitchAroundEachSelectedShapeAsOneStep)
{
    Pattern* front = AddPattern(0.0f);
    Pattern* back = AddPattern(200.0f);
    Pattern* other = AddPattern(400.0f);
    // Read once for both calls: the first one has no selection and must add nothing, so the second
    // ends at steps + 1.
    const int64_t steps = editor().GetUndoRecordCount();
    view->OnCreateStitchOnSelectedShapes();
    EXPECT_EQ(editor().GetUndoRecordCount(), steps) << "nothing selected, nothing added";

    front->Select();
    back->Select();
    view->OnCreateStitchOnSelectedShapes();
    ASSERT_EQ(editor().GetUndoRecordCount(), steps + 1);
    for (Pattern* pattern : {front, back}) {
        ASSERT_EQ(pattern->GetDecorStitches().size(), 1u);
        ThickParametricLine* line = pattern->GetDecorStitches()[0];
        EXPECT_EQ(line->GetThickLineType(), ThickParametricLine::kStitch);
        EXPECT_EQ(line->GetShape(), pattern);
        // Running from the first outline line to the last means that one topstitch goes round the
        // whole shape, not one for each line.
        EXPECT_EQ(line->GetStartLine(), pattern->GetLineList().front());
        EXPECT_EQ(line->GetEndLine(), pattern->GetLineList().back());
        EXPECT_TRUE(line->IsSelected());
    }
    EXPECT_FALSE(front->IsSelected()) << "the new lines are the selection";
    EXPECT_TRUE(other->GetDecorStitches().empty());

    editor().Undo();
    EXPECT_TRUE(front->GetDecorStitches().empty());
    EXPECT_TRUE(back->GetDecorStitches().empty());
    // The undo brings back the selection together with the lists, so the user is again where the
    // command was started.
    EXPECT_TRUE(front->IsSelected());
    editor().Redo();
    EXPECT_EQ(front->GetDecorStitches().size(), 1u);
}

TEST_F(QtView2DStyleCommandsTest, DeleteAllTopstitchesOrPuckeringTakesTheKindOffThePickedPatternAndItsTwin)
{
    // One row for each kind of line, so that the two commands are held to the same rules. The name
    // only labels a failure.
    struct Case {
        const char* name;
        int type;
        void (QtView2D::*slot)();
    };
    const Case cases[] = {
        {"topstitches", ThickParametricLine::kStitch, &QtView2D::OnDeleteStitchLines},
        {"puckering", ThickParametricLine::kOuterLinePuckering, &QtView2D::OnDeletePuckeringLines},
    };
    // The return type is written out because a lambda would otherwise return a copy of the list.
    // With the reference, each call reads the pattern's list as it is at that moment.
    auto listOf = [](Pattern& pattern, int type) -> ThickParametricLineList& {
        return type == ThickParametricLine::kStitch ? pattern.GetDecorStitches() : pattern.GetOuterPuckering();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pattern* left = AddPattern(0.0f);
        Pattern* right = AddPattern(200.0f);
        Pattern* apart = AddPattern(400.0f);
        MirrorPatterns(*left, *right);
        // A line of the other kind is put on the same pattern below, to show that a command keeps
        // to its own kind.
        const int otherType = c.type == ThickParametricLine::kStitch ? ThickParametricLine::kOuterLinePuckering
                                                                     : ThickParametricLine::kStitch;
        AddThickLine(*left, 0, c.type);
        AddThickLine(*left, 1, c.type);
        // The left pattern has two lines of the kind and the right one, so the sizes 2 and 1 after
        // the undo show that each got its own lines back.
        AddThickLine(*right, 0, c.type);
        AddThickLine(*apart, 0, c.type);
        AddThickLine(*left, 2, otherType);

        const int64_t steps = editor().GetUndoRecordCount();
        (view.get()->*c.slot)();
        EXPECT_EQ(editor().GetUndoRecordCount(), steps) << "no picked pattern";

        // The pick is made at (50, 25), a place inside the first pattern's outline, as a click
        // would make it.
        int cursor = -1;
        editor().SelectAt(16, vec2(50.0f, 25.0f), vec2(0.0f, 0.0f), nullptr, cursor, false, false);
        // Either half of the mirrored pair: the command reaches both.
        ASSERT_TRUE(editor().GetPickedShape() == left || editor().GetPickedShape() == right);
        // Counted again, because picking a shape may add a record of its own that must not be
        // taken for the command's.
        const int64_t picked = editor().GetUndoRecordCount();
        (view.get()->*c.slot)();
        ASSERT_EQ(editor().GetUndoRecordCount(), picked + 1);
        EXPECT_TRUE(listOf(*left, c.type).empty());
        EXPECT_TRUE(listOf(*right, c.type).empty());
        EXPECT_EQ(listOf(*apart, c.type).size(), 1u);
        EXPECT_EQ(listOf(*left, otherType).size(), 1u) << "the other kind stays";
        (view.get()->*c.slot)();
        EXPECT_EQ(editor().GetUndoRecordCount(), picked + 1) << "nothing left to delete";

        editor().Undo();
        EXPECT_EQ(listOf(*left, c.type).size(), 2u);
        EXPECT_EQ(listOf(*right, c.type).size(), 1u);
        // The next case needs an editor without these patterns, so the fixture is rebuilt by hand.
        // The last SetUp() is matched by the TearDown() that the test framework runs at the end,
        // which keeps the calls in pairs.
        TearDown();
        SetUp();
    }
}

TEST_F(QtView2DStyleCommandsTest, DeleteStitchTakesOnlyTheSelectedTopstitchesAsOneStep)
{
    Pattern* front = AddPattern(0.0f);
    Pattern* back = AddPattern(200.0f);
    ThickParametricLine* kept = AddThickLine(*front, 0, ThickParametricLine::kStitch);
    ThickParametricLine* gone = AddThickLine(*front, 1, ThickParametricLine::kStitch);
    ThickParametricLine* goneToo = AddThickLine(*back, 0, ThickParametricLine::kStitch);
    // Selected together with the stitches below, so that it would vanish if the command went by
    // selection alone.
    ThickParametricLine* puckering = AddThickLine(*back, 1, ThickParametricLine::kOuterLinePuckering);
    const int64_t steps = editor().GetUndoRecordCount();
    view->OnDeleteStitchLine();
    EXPECT_EQ(editor().GetUndoRecordCount(), steps) << "nothing selected";

    gone->Select();
    goneToo->Select();
    puckering->Select();
    view->OnDeleteStitchLine();
    ASSERT_EQ(editor().GetUndoRecordCount(), steps + 1);
    EXPECT_EQ(front->GetDecorStitches().size(), 1u);
    EXPECT_EQ(front->GetDecorStitches()[0], kept);
    EXPECT_TRUE(back->GetDecorStitches().empty());
    EXPECT_EQ(back->GetOuterPuckering().size(), 1u) << "puckering is not a stitch";
    // The line is read after it has left the pattern's list, so the object has to live on for the
    // undo. Taking it out also takes it out of the selection.
    EXPECT_FALSE(gone->IsSelected());

    editor().Undo();
    EXPECT_EQ(front->GetDecorStitches().size(), 2u);
    EXPECT_EQ(back->GetDecorStitches().size(), 1u);
    // The same object is back in its list and selected again, as it was before the command.
    EXPECT_TRUE(gone->IsSelected());
    editor().Redo();
    EXPECT_EQ(front->GetDecorStitches().size(), 1u);
}

TEST_F(QtView2DStyleCommandsTest, DeleteTextureStripsTheSelectedPatternsFabricOnceAsOneStep)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("weave.png"));
    QImage image(8, 8, QImage::Format_RGBA8888);
    image.fill(Qt::red);
    // A real image is written, so that the library has a file to make the texture from. The folder
    // is declared first and lasts until the end of the test.
    ASSERT_TRUE(image.save(path));
    Pattern* front = AddPattern(0.0f);
    Pattern* back = AddPattern(200.0f);
    Material* material = front->GetFabric()->GetMaterial(0);
    ASSERT_NE(material, nullptr);
    // Both patterns lead to the same material, which is the point of the test: selecting both must
    // still strip it once and leave one record.
    ASSERT_EQ(back->GetFabric()->GetMaterial(0), material) << "one shared fabric";
    Texture* texture = Library::GetInstance()->AddTexture(path);
    ASSERT_NE(texture, nullptr);
    // Set directly on the material and before the count is read, so it plays no part in the steps
    // measured below.
    material->SetBaseColorTexture(texture);

    const int64_t steps = editor().GetUndoRecordCount();
    view->OnDeleteTexture();
    EXPECT_EQ(editor().GetUndoRecordCount(), steps) << "nothing selected";
    EXPECT_EQ(material->GetBaseColorTexture(), texture);

    front->Select();
    back->Select();
    view->OnDeleteTexture();
    ASSERT_EQ(editor().GetUndoRecordCount(), steps + 1);
    EXPECT_TRUE(material->GetTextures().empty());
    // The patterns are still selected, so the only reason for no new record is that no texture is
    // left to take off.
    view->OnDeleteTexture();
    EXPECT_EQ(editor().GetUndoRecordCount(), steps + 1) << "no texture left, nothing recorded";

    editor().Undo();
    // The very same texture object is expected back, not another one made from the file.
    EXPECT_EQ(material->GetBaseColorTexture(), texture);
    editor().Redo();
    EXPECT_TRUE(material->GetTextures().empty());
}

} // namespace
} // namespace QuilvanixTest
