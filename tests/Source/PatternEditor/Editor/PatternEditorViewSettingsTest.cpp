// The editor's view settings: shape and pattern ordering, the trims rebuilt
// with the pattern they lie on, the placing preview near the view's edge and
// the notification handed to the main frame.
#include <memory>
#include <vector>

#include <QPoint>
#include <QRect>

#include <gtest/gtest.h>

#include "Source/Cloth/Trim/Piping.h"
#include "Source/Cloth/Trim/Zipper.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Shape/Shape2DServices.h"
#include "Source/PatternEditor/UnRe/UnReTransformTexture.h"
#include "support/Fake2DWindow.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"
#include "tests/Source/PatternEditor/LibraryPatternEditor.h"
#include "tests/Source/PatternEditor/Pattern/PatternTopologyFixtures.h"

using namespace Quilvane;
using QuilvanixTest::Rect;

namespace {

// A main frame whose 2D view is 800 x 600 pixels with the cursor where the
// test puts it, and which keeps the last notification.
class ViewFrame : public RecordingMainFrame {
public:
    QPoint Get2DViewCursorPosition() const override { return cursor; }
    // QRect counts its last pixel in, so right() is 799 and bottom() is 599 here.
    QRect Get2DViewRect() const override { return QRect(0, 0, 800, 600); }
    void OnPatternEditorNotification(int value) override { notified = value; }

    QPoint cursor;
    int notified = -1;
};

class PatternEditorViewSettingsTest : public QuilvanixTest::PatternMeshTest {
protected:
    void SetUp() override
    {
        PatternMeshTest::SetUp();
        QuilvanixTest::InstallPatternEditorQueries();
        Library::GetInstance()->GetDocumentRoot().AddChild(&editor);
        editor.SetMainFrame(&frame);
    }
    void TearDown() override
    {
        // The hooks are static and the lambdas set by the tests capture locals by reference. Left
        // in place, they would reach into a finished test the next time an editor calls them.
        PatternEditor::SetViewSettingHooks({});
        // These lists hold raw pointers to objects the tests own. Local trims and seams are
        // already destroyed when TearDown runs, and the fixture's patterns are declared last and
        // so destroyed before the editor; emptying the lists keeps the editor from holding dead
        // pointers.
        editor.GetKindItems<Piping>().clear();
        editor.GetKindItems<Zipper>().clear();
        editor.GetSeamLinePairGroups().clear();
        editor.GetPatterns().clear();
        // The document root outlives the fixture, so the editor has to leave the tree before it is
        // destroyed as a member.
        editor.DetachFromParent();
    }

    Pattern* Make(float x0, float y0, float x1, float y1)
    {
        // The vector owns the pattern. The plain pointer handed out stays valid when the vector
        // grows, because only the unique_ptr moves, not the pattern.
        patterns.push_back(std::make_unique<Pattern>(Rect(x0, y0, x1, y1)));
        patterns.back()->RecomputeBounds(false);
        return patterns.back().get();
    }

    ViewFrame frame;
    PatternEditor editor;
    std::vector<std::unique_ptr<Pattern>> patterns;
};

TEST_F(PatternEditorViewSettingsTest, ShapesSortByTheirCornersAlongEitherAxis)
{
    // Top-left corners: a (0, 10), b (20, 10), c (20, 30), d (0, 10) again.
    Shape2D* a = Make(0, 0, 5, 10);
    Shape2D* b = Make(20, 0, 25, 10);
    Shape2D* c = Make(20, 20, 25, 30);
    Shape2D* d = Make(0, 5, 8, 10);
    // By x the smaller x comes first, and for equal x the larger y: d and a at x 0, then c (y 30)
    // before b (y 10). By y the roles swap: c with y 30 leads, and the rest, all at y 10, follow
    // by rising x.
    std::vector<Shape2D*> byX = {c, b, d, a};
    PatternEditor::SortShapesByKey(byX, false);
    // Equal keys (a and d) keep the order they came in.
    EXPECT_EQ(byX, (std::vector<Shape2D*>{d, a, c, b}));
    std::vector<Shape2D*> byY = {b, a, c, d};
    PatternEditor::SortShapesByKey(byY, true);
    EXPECT_EQ(byY, (std::vector<Shape2D*>{c, a, d, b}));

    // Here b comes in before c but must leave after it, so the larger y decides and not the input
    // order.
    std::vector<ShapePointLine> snapshots = {ShapePointLine(b, 0), ShapePointLine(c, 0), ShapePointLine(a, 0)};
    PatternEditor::SortSnapshotsByKey(snapshots, false);
    ASSERT_EQ(snapshots.size(), 3u);
    EXPECT_EQ(snapshots[0].shape, a);
    EXPECT_EQ(snapshots[1].shape, c);
    EXPECT_EQ(snapshots[2].shape, b);
}

TEST_F(PatternEditorViewSettingsTest, PatternsSortLargestFirstAndTiesKeepTheirOrder)
{
    Pattern* small = Make(0, 0, 10, 10);
    Pattern* large = Make(0, 0, 50, 40);
    // 10.4 + 9.9 and 10 + 10 share the whole part 20.
    Pattern* tie = Make(0, 0, 10.4f, 9.9f);
    // The output starts out filled to show both cases: an empty input leaves it as it was, while
    // the next call replaces its content and does not append to it.
    std::vector<Pattern*> out = {large};
    editor.SortPatternsBySize({}, out);
    EXPECT_EQ(out, (std::vector<Pattern*>{large}));
    editor.SortPatternsBySize({small, large, tie}, out);
    EXPECT_EQ(out, (std::vector<Pattern*>{large, small, tie}));
    // The same two sizes in the opposite order come out in the opposite order, so the sort is
    // stable. Comparing areas would fail here, as 10.4 * 9.9 is about 103 against 100.
    editor.SortPatternsBySize({tie, small}, out);
    EXPECT_EQ(out, (std::vector<Pattern*>{tie, small}));
}

TEST_F(PatternEditorViewSettingsTest, APipingIsRebuiltWithThePatternItIsSewnTo)
{
    std::unique_ptr<Pattern> panel = QuilvanixTest::MakeStripPattern();
    std::unique_ptr<Pattern> tube = QuilvanixTest::MakeStripPattern();
    std::unique_ptr<Pattern> other = QuilvanixTest::MakeStripPattern();
    std::unique_ptr<SeamLinePairGroup> seam = QuilvanixTest::MakeDrapedSeam(tube.get(), {0, 1}, panel.get(), {3, 4});
    auto piping = std::make_unique<Piping>();
    // The piping knows only its own tube pattern. The editor has to find the panel through the
    // seam that joins the two, so both the trim and the seam group must be in its lists.
    piping->SetPattern(tube.get());
    editor.GetKindItems<Piping>().push_back(piping.get());
    editor.GetSeamLinePairGroups().push_back(seam.get());
    tube->SetUpdateLevel(0);

    editor.MarkTrimPatternsForUpdate(other.get());
    EXPECT_EQ(tube->GetUpdateLevel(), 0);
    editor.MarkTrimPatternsForUpdate(panel.get());
    EXPECT_EQ(tube->GetUpdateLevel(), 5);

    // The shapes ask for it themselves when their level goes above 4.
    Shape2DServices* previous = SetShape2DServices(PatternEditor::GetShapeServices());
    tube->SetUpdateLevel(0);
    // Level 4 is the last that leaves the piping alone; 5 passes the request on through the
    // installed services.
    panel->SetUpdateLevel(4);
    EXPECT_EQ(tube->GetUpdateLevel(), 0);
    panel->SetUpdateLevel(5);
    EXPECT_EQ(tube->GetUpdateLevel(), 5);
    // The services are shared beyond this test, so the earlier ones go back in.
    SetShape2DServices(previous);
    editor.GetKindItems<Piping>().clear();
}

TEST_F(PatternEditorViewSettingsTest, EachSidesTeethAreRebuiltWithThePatternItsTapeRunsOn)
{
    Pattern* left = Make(0, 0, 10, 40);
    Pattern* right = Make(20, 0, 30, 40);
    Pattern* other = Make(40, 0, 50, 40);
    Pattern* teeth[2] = {Make(60, 0, 62, 40), Make(70, 0, 72, 40)};
    Pattern* tapeOn[2] = {left, right};
    auto zipper = std::make_unique<Zipper>();
    for (int side = 0; side < Zipper::kSideCount; ++side) {
        Line* edge = tapeOn[side]->GetLineList().front();
        // The tape covers the whole first edge, from 0 to 1, of the left pattern for side 0 and of
        // the right one for side 1. The teeth patterns carry no tape, so a change to teeth[0]
        // marks nothing.
        zipper->GetTapeLine(side).AddLine(new ThickParametricLine(tapeOn[side], edge, edge, 0.0f, 1.0f, 3));
        zipper->SetTeethPattern(side, teeth[side]);
    }
    editor.GetKindItems<Zipper>().push_back(zipper.get());

    const struct {
        Pattern* changed;
        int left;
        int right;
    } cases[] = {{other, 0, 0}, {right, 0, 5}, {left, 5, 0}, {teeth[0], 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.changed->GetBounds().GetMin().x);
        // Both levels are reset for each case; otherwise the 5 that the right pattern's case
        // leaves on teeth[1] would spoil the left one's.
        teeth[0]->SetUpdateLevel(0);
        teeth[1]->SetUpdateLevel(0);
        editor.MarkTrimPatternsForUpdate(c.changed);
        EXPECT_EQ(teeth[0]->GetUpdateLevel(), c.left);
        EXPECT_EQ(teeth[1]->GetUpdateLevel(), c.right);
    }
    editor.GetKindItems<Zipper>().clear();
}

TEST_F(PatternEditorViewSettingsTest, AnAcceptedTextureScaleIsOneStepThatUndoesAndRedoes)
{
    auto fabric = std::make_shared<Fabric>();
    Texture front(QStringLiteral("front.png"), 0);
    Texture back(QStringLiteral("back.png"), 0);
    fabric->GetFaceMaterial(kFaceFront)->SetBaseTexture(&front);
    // The back face gets a material of its own, so its angle can differ from the front's: 45
    // against 30 degrees below.
    fabric->SetFaceOwnMaterial(true, kFaceBack)->SetBaseTexture(&back);
    Pattern* pattern = Make(0, 0, 10, 10);
    pattern->SetFabric(fabric);
    editor.GetPatterns().push_back(pattern);
    pattern->Select();
    const vec2 startSize = fabric->GetFaceTextureSize(kFaceFront);

    // Saving has to come before the changes and recording after them, as the step needs the old
    // values for undo and the new ones for redo.
    editor.SaveTextureTransforms(pattern);
    fabric->SetFaceTextureSize(kFaceFront, vec2(50.0f, 20.0f));
    fabric->SetFaceTextureAngle(kFaceFront, 30.0f);
    fabric->SetFaceTextureAngle(kFaceBack, 45.0f);
    editor.RecordTextureTransform(pattern);
    ASSERT_EQ(editor.GetUndoRecordCount(), 1u);

    const auto expect = [&](vec2 size, float frontAngle, float backAngle) {
        EXPECT_FLOAT_EQ(fabric->GetFaceTextureSize(kFaceFront).x, size.x);
        EXPECT_FLOAT_EQ(fabric->GetFaceTextureSize(kFaceFront).y, size.y);
        EXPECT_FLOAT_EQ(fabric->GetFaceTextureAngle(kFaceFront), frontAngle);
        EXPECT_FLOAT_EQ(fabric->GetFaceTextureAngle(kFaceBack), backAngle);
    };
    editor.Undo();
    expect(startSize, 0.0f, 0.0f);
    editor.Redo();
    expect(vec2(50.0f, 20.0f), 30.0f, 45.0f);

    // Without a base texture, or with nothing of the kind selected, there
    // is nothing to record.
    fabric->GetFaceMaterial(kFaceFront)->SetBaseTexture(nullptr);
    fabric->GetFaceMaterial(kFaceBack)->SetBaseTexture(nullptr);
    editor.RecordTextureTransform(pattern);
    // With a base texture back in place, the missing selection is the only reason left to record
    // nothing.
    fabric->GetFaceMaterial(kFaceFront)->SetBaseTexture(&front);
    pattern->Deselect();
    editor.RecordTextureTransform(pattern);
    EXPECT_EQ(editor.GetUndoRecordCount(), 1u);
    // Both textures are locals, while the fixture's pattern keeps the fabric alive past the end of
    // the test, so no material may still point to them.
    fabric->GetFaceMaterial(kFaceFront)->SetBaseTexture(nullptr);
    editor.ClearEditor();
}

TEST_F(PatternEditorViewSettingsTest, ThePlacingPreviewShowsOnlyNearTheViewsEdge)
{
    Fake2DWindow window;
    frame.Set2DWindowHost(&window);
    std::vector<bool> viewPreview;
    PatternEditor::ViewSettingHooks hooks;
    hooks.setViewPlacingPreview = [&](bool on) { viewPreview.push_back(on); };
    PatternEditor::SetViewSettingHooks(std::move(hooks));

    // The view is 800 x 600: 15 pixels from the left or about as far from the bottom turns the
    // preview on, 21 from both the left and the top does not. A cursor outside the view, at x 900,
    // counts as near the edge.
    const struct {
        QPoint cursor;
        bool preview;
    } cases[] = {{{400, 300}, false}, {{15, 300}, true}, {{21, 21}, false}, {{400, 585}, true}, {{900, 300}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cursor.x() * 1000 + c.cursor.y());
        frame.cursor = c.cursor;
        editor.UpdatePlacingPreviewByCursor();
        EXPECT_EQ(editor.IsPlacingPreviewOn(), c.preview);
        ASSERT_FALSE(viewPreview.empty());
        EXPECT_EQ(viewPreview.back(), c.preview);
    }

    // Without a 2D view nothing changes.
    frame.Set2DWindowHost(nullptr);
    // The last case left the preview on, and this central position would turn it off if the view
    // were still there. Staying on thus proves that the call did nothing.
    frame.cursor = QPoint(400, 300);
    editor.UpdatePlacingPreviewByCursor();
    EXPECT_TRUE(editor.IsPlacingPreviewOn());
}

TEST_F(PatternEditorViewSettingsTest, NotificationsAndThePlacementOptionReachTheirReceivers)
{
    editor.NotifyMainFrame(7);
    EXPECT_EQ(frame.notified, 7);
    // Without a placement tool the option goes nowhere.
    editor.SetPlacementOnFabricOption(3);
    int option = -1;
    PatternEditor::ViewSettingHooks hooks;
    hooks.setPlacementOption = [&](int value) {
        option = value;
        return true;
    };
    PatternEditor::SetViewSettingHooks(std::move(hooks));
    editor.SetPlacementOnFabricOption(3);
    EXPECT_EQ(option, 3);
}

} // namespace
