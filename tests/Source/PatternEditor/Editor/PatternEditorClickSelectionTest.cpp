// A press in the selecting modes: what it picks and selects, the box and
// lasso it starts, stacked candidates, the transform-box handles, the
// texture-snapshot targets and the one "Selection" step.
#include <memory>
#include <utility>
#include <vector>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Editor2DFixtures.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/LibraryPatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "support/Fake2DWindow.h"
#include "support/RecordingMainFrame.h"

using namespace Quilvane;

namespace {

// Turns a point into a pair so that EXPECT_EQ can compare and print it. The comparison is exact,
// with no tolerance for rounding.
std::pair<float, float> Xy(const vec2& v)
{
    return {v.x, v.y};
}

// One pixel is one millimetre.
class ClickSelectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The window is in place before a mode is set. The selection is cleared because the
        // Library is shared by the tests, and a leftover selection would change what a press does.
        garment.frame.Set2DWindowHost(&window);
        window.SetMode(21);
        Library::GetInstance()->ClearSelection();
    }
    void TearDown() override
    {
        // The chooser is static, and the lambda a test installs captures that test's locals by
        // reference, so it must not stay installed once the test body has ended.
        PatternEditor::SetOverlapChooser(nullptr);
        // Members are destroyed in reverse order: inners, then owned, then garment. So the
        // patterns drop their pointers to inner shapes here, and the editor drops its pointers to
        // the patterns, before either of them dangles.
        for (auto& pattern : owned)
            pattern->listInnerShape.clear();
        editor().GetPatterns().clear();
    }

    PatternEditor& editor() { return garment.editor; }

    Pattern* Add(float x = 0.0f) { return QuilvanixTest::AddSquareToEditor(editor(), owned, x); }

    // Gives the same mode to the window and to SelectAt so that the two agree. The null pattern
    // leaves the pick unrestricted, and a returned -1 means that SelectAt set no cursor.
    int Press(int mode, vec2 at, bool additive = false, bool doubleClick = false)
    {
        window.SetMode(mode);
        int cursor = -1;
        editor().SelectAt(static_cast<uint16_t>(mode), at, vec2(0, 0), nullptr, cursor, additive, doubleClick);
        return cursor;
    }

    size_t Steps() { return editor().GetUndoRecordCount(); }

    QuilvanixTest::LibraryPatternEditor garment;
    Fake2DWindow window;
    std::vector<std::unique_ptr<Pattern>> owned;
    // Before their patterns go.
    std::vector<std::unique_ptr<Shape2D>> inners;
};

TEST_F(ClickSelectionTest, APressSelectsThePatternOnceAndAgainOnlySyncsTheBrowser)
{
    Pattern* p = Add();
    Pattern* q = Add(300.0f);
    // Selected directly and not by a press, which records no step, so the single step counted
    // below is the one the press made.
    q->Select();
    const int cursor = Press(21, vec2(50, 50));
    EXPECT_TRUE(p->IsWhollySelected(true));
    EXPECT_FALSE(q->IsSelected());
    EXPECT_EQ(cursor, 12);
    ASSERT_EQ(Steps(), 1u);
    EXPECT_EQ(editor().GetUndoRecord(0)->GetText(), QStringLiteral("Selection"));

    garment.frame.calls.clear();
    Press(21, vec2(50, 50));
    EXPECT_EQ(Steps(), 1u);
    EXPECT_EQ(garment.frame.Count(QStringLiteral("SyncObjectBrowser")), 1);

    // Undo brings back the selection as it was before the press: q is selected again, not merely p
    // deselected.
    editor().Undo();
    EXPECT_FALSE(p->IsSelected());
    EXPECT_TRUE(q->IsSelected());
}

TEST_F(ClickSelectionTest, EmptySpaceClearsOrKeepsByShiftAndStartsABoxOrOnADoubleClickALasso)
{
    struct Case {
        int mode;
        bool shift;
        bool doubleClick;
        bool keeps;
        int cursor;
    };
    // The third row, traced: shift keeps p selected, the double click starts a lasso in place of
    // the box, and the cursor becomes 13. The rows without shift clear p in both of their modes.
    const Case cases[] = {
        {21, false, false, false, 30},
        {21, true, false, true, 30},
        {9, true, true, true, 13},
        {50, false, false, false, 124},
    };
    for (const Case& c : cases) {
        editor().Reset();
        Pattern* p = Add();
        p->Select();
        const int cursor = Press(c.mode, vec2(300, 300), c.shift, c.doubleClick);
        EXPECT_EQ(p->IsSelected(), c.keeps) << c.mode;
        EXPECT_EQ(cursor, c.cursor) << c.mode;
        EXPECT_EQ(editor().IsLassoActive(), c.doubleClick) << c.mode;
        EXPECT_EQ(editor().IsRubberBandActive(), !c.doubleClick) << c.mode;
        if (!c.doubleClick)
            EXPECT_EQ(Xy(editor().GetRubberBandStart()), Xy(vec2(300, 300)));
        // Reset has to end a lasso that is under way, or the next case would begin inside it.
        editor().Reset();
        EXPECT_FALSE(editor().IsLassoActive());
    }
}

// The first shifted press adds corner 2 while corner 0 stays selected. The second, at the same
// place, takes corner 2 out again.
TEST_F(ClickSelectionTest, ShiftTogglesTheCornerUnderThePressInEditPattern)
{
    Pattern* p = Add();
    Point* corner = p->GetPointList()[2];
    p->GetPointList()[0]->Select();
    EXPECT_EQ(Press(9, vec2(100, 100), true), 11);
    EXPECT_TRUE(corner->IsSelected());
    EXPECT_TRUE(p->GetPointList()[0]->IsSelected());
    Press(9, vec2(100, 100), true);
    EXPECT_FALSE(corner->IsSelected());
}

TEST_F(ClickSelectionTest, StackedCornersGoToTheSelectedOneOrToTheChooser)
{
    // The press hits the inner shape's corner (96, 96); the pattern's corner
    // lies within 6 pixels of it.
    Pattern* p = Add();
    // The shape is entered in the pattern's list, given its owner and added as a child, and its
    // bounds are refreshed before the pattern's. Ownership stays with inners; the pattern's list
    // holds a plain pointer.
    inners.push_back(std::make_unique<Shape2D>(
        std::vector<vec2>{vec2(60, 60), vec2(96, 60), vec2(96, 96), vec2(60, 96)}, p, true, false, false));
    Shape2D* inner = inners.back().get();
    p->listInnerShape.push_back(inner);
    inner->SetOwnerPattern(p);
    p->AddChild(inner);
    inner->RefreshBounds(true, false);
    p->RefreshBounds(true, false);

    // Both variables are captured by reference, so the later parts of the test can change the
    // reply and read the latest question without installing the chooser again. An answer of -1
    // means no choice.
    std::vector<PatternEditor::OverlapChoice> asked;
    int answer = -1;
    PatternEditor::SetOverlapChooser([&](const PatternEditor::OverlapChoice& choice) {
        asked.push_back(choice);
        return answer;
    });

    // Closing the menu without a choice picks nothing: the press then acts
    // as one on empty space.
    Press(9, vec2(93, 93));
    // The press at (93, 93) is about 4.2 from the inner corner (96, 96) but about 9.9 from (100,
    // 100), out of its own reach. The second corner becomes a candidate because it is about 5.7
    // from the first, so nearness is measured from the corner hit.
    ASSERT_EQ(asked.size(), 1u);
    ASSERT_EQ(asked[0].shapes.size(), 2u);
    EXPECT_EQ(asked[0].points.size(), 2u);
    EXPECT_EQ(asked[0].owner, p);
    EXPECT_FALSE(p->IsSelected());
    EXPECT_TRUE(editor().IsRubberBandActive());

    // The row chosen is what the press selects.
    editor().Reset();
    asked.clear();
    answer = 0;
    Press(9, vec2(93, 93));
    ASSERT_EQ(asked.size(), 1u);
    // The answer is a row index, and points follows the same order as the rows, so row 0 must
    // select points[0].
    Point* chosen = asked[0].points[0];
    EXPECT_TRUE(chosen->IsSelected());

    // A selected candidate wins without asking.
    editor().Reset();
    asked.clear();
    Library::GetInstance()->ClearSelection();
    p->GetPointList()[2]->Select();
    Press(9, vec2(93, 93), true);
    EXPECT_TRUE(asked.empty());
}

TEST_F(ClickSelectionTest, CornerHandlesAnchorAtTheOppositeCornerUnlessTheCustomPivotIsOn)
{
    Pattern* p = Add();
    p->Select();
    // Select does not go through a press, so the box is brought up to date by hand before its
    // handles are used.
    editor().RefreshSelectionBox();
    ASSERT_TRUE(editor().IsTransformBoxActive());
    const vec2 minimumHandle(-20, -20);

    Press(21, minimumHandle);
    EXPECT_EQ(Xy(editor().GetSelectionBox().GetPointB()), Xy(vec2(100, 100)));
    EXPECT_TRUE(p->IsWhollySelected(true));

    // Copied before the presses, since they move the box's points. A double click on this point
    // switches the custom pivot on, and a second one switches it off.
    const vec2 pivot = editor().GetSelectionBox().GetPointA();
    Press(21, pivot, false, true);
    ASSERT_TRUE(editor().IsCustomPivotOn());
    Press(21, minimumHandle);
    EXPECT_EQ(Xy(editor().GetSelectionBox().GetPointB()), Xy(pivot));

    Press(21, pivot, false, true);
    EXPECT_FALSE(editor().IsCustomPivotOn());
    Press(21, minimumHandle);
    EXPECT_EQ(Xy(editor().GetSelectionBox().GetPointB()), Xy(vec2(100, 100)));
}

// With a pattern given, (108, 50) is 8 units past the edge at x = 100 and is picked, while (115,
// 50) is 15 past it and is not. The last press gives no pattern, and there the same 15 units are
// only 1.5 pixels, so it picks.
TEST_F(ClickSelectionTest, ARestrictedPickUsesTenModelUnitsWhateverTheZoom)
{
    Pattern* p = Add();
    // Ten millimetres a pixel: six pixels would reach 60 mm.
    window.SetHalfWidth(4000.0f);
    int cursor = -1;
    editor().SelectAt(21, vec2(108, 50), vec2(0, 0), p, cursor, false, false);
    EXPECT_TRUE(p->IsSelected());
    Library::GetInstance()->ClearSelection();
    editor().SelectAt(21, vec2(115, 50), vec2(0, 0), p, cursor, false, false);
    EXPECT_FALSE(p->IsSelected());
    Press(21, vec2(115, 50));
    EXPECT_TRUE(p->IsSelected());
}

TEST_F(ClickSelectionTest, TextureSnapshotPressesMarkTheFabricsPatternsThenTakeTheSnapshot)
{
    Pattern* p = Add();
    Pattern* q = Add(300.0f);
    editor().SetTextureSnapshot(true);
    Press(21, vec2(50, 50));
    EXPECT_TRUE(editor().IsSnapshotTarget(p));
    // Written as an equality so that it holds whether or not the two squares share a fabric: q is
    // a target exactly when its fabric is that of p.
    EXPECT_EQ(editor().IsSnapshotTarget(q), p->GetFabric() == q->GetFabric());

    // No camera frame: nothing is written, the targets are let go.
    const int cursor = Press(21, vec2(50, 50));
    EXPECT_EQ(garment.frame.Count(QStringLiteral("CaptureWebcamFrame")), 1);
    EXPECT_EQ(cursor, 0);
    EXPECT_FALSE(editor().IsSnapshotTarget(p));
    EXPECT_FALSE(p->IsSelected());
    editor().SetTextureSnapshot(false);
}

TEST(WebcamSnapshotTest, TheFabricsNameIsOneFileNameComponentInsideTheFolder)
{
    RecordingMainFrame frame;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + QStringLiteral("/shots/");
    Fabric fabric;
    fabric.SetFabricName(QStringLiteral("../../escape/..\\denim:blue"));

    // Without a camera frame the result is an empty path. The folder may or may not have been
    // created, but it must hold nothing.
    EXPECT_TRUE(fabric.TakeWebcamSnapshot(folder).isEmpty());
    EXPECT_FALSE(QDir(folder).exists() && !QDir(folder).isEmpty());

    frame.webcamFrame = QImage(4, 4, QImage::Format_RGB32);
    frame.webcamFrame.fill(Qt::red);
    const QString first = fabric.TakeWebcamSnapshot(folder);
    const QString second = fabric.TakeWebcamSnapshot(folder);
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(QFileInfo(first).absolutePath(), QDir(folder).absolutePath());
    // Slashes, the backslash and the colon each become an underscore, giving
    // ".._.._escape_.._denim_blue", and the two leading dots are dropped. The number at the end
    // rises, so the second snapshot does not overwrite the first.
    EXPECT_EQ(QFileInfo(first).fileName(), QStringLiteral("_.._escape_.._denim_blue_1.png"));
    EXPECT_EQ(QFileInfo(second).fileName(), QStringLiteral("_.._escape_.._denim_blue_2.png"));
    EXPECT_EQ(QImage(first).pixelColor(1, 1), QColor(Qt::red));
    // Both images lie in the subfolder, so a file directly in the parent would mean that the name
    // had climbed out of it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 0);
    fabric.SetFaceBaseTexture(nullptr, kFaceFront);
}

} // namespace
