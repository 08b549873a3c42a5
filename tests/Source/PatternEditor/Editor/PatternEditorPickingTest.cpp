// What the pattern editor finds under a point of the 2D window: its tree
// pick, the pick of any editable item, thick lines in the pick window,
// instruction lines and seam pairs.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Editor/PatternWindowPicker.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Shape/BindingShape2D.h"
#include "Source/PatternEditor/Shape/DummyShape2D.h"
#include "support/DocumentPatternEditor.h"
#include "support/Fake2DWindow.h"
#include "support/RecordingMainFrame.h"
#include "support/SewnPatterns.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"
#include "tests/Source/PatternEditor/Pattern/PatternTopologyFixtures.h"
#include "tests/Source/PatternEditor/SquarePatternEditorTest.h"

using namespace Quilvane;
using QuilvanixTest::Rect;

namespace {

// The square pattern's editor, the document's (its queries installed).
class PatternEditorPickingTest : public QuilvanixTest::SquarePatternEditorTest {
protected:
    void SetUp() override
    {
        SquarePatternEditorTest::SetUp();
        QuilvanixTest::InstallPatternEditorQueries();
    }
    void TearDown() override
    {
        editor->GetEditorDummyShapes().clear();
        SquarePatternEditorTest::TearDown();
    }

    Camera& camera() { return *window.GetActive2DCamera(); }
    // The viewport pixel of a model point.
    vec2 Pixel(const vec2& point) { return camera().ProjectToViewport(vec3(point.x, point.y, 0.0f)); }
    int PickThickLinesAt(const vec2& point)
    {
        const vec2 pixel = Pixel(point);
        return editor->PickThickLines(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
    }
    // A thick line over the whole of the pattern's outline line k, listed
    // in the pattern's list of the type and owned by it.
    ThickParametricLine* AddThickLine(ThickParametricLineList& list, size_t k, int type)
    {
        Line* line = pattern->GetLineList()[k];
        auto* thick = new ThickParametricLine(pattern.get(), line, line, 0.0f, 1.0f, type);
        list.push_back(thick);
        pattern->SyncOwningCopies();
        return thick;
    }
};

const vec2 kOnBottomEdge(50, 0);
const vec2 kOnTopEdge(50, 100);
const vec2 kFarAway(300, 250);

} // namespace

TEST_F(PatternEditorPickingTest, ABindingShapeUnderThePointCountsAsNothing)
{
    // A binding strip along a line above the pattern, out of its reach.
    auto binding = std::make_unique<BindingShape2D>(std::vector<vec2>{vec2(0, 200), vec2(100, 200)},
                                                    std::vector<int>{0, 0}, pattern.get(), false);
    binding->RefreshBounds(true, false);
    editor->AddChild(binding.get());
    // Trims answer only in the trim editing mode.
    window.SetMode(50);
    const vec2 onBinding(50, 200);
    Camera* view = &camera();
    ASSERT_EQ(editor->Transformer::Pick(onBinding, 6.0f, false, Shape2D::kPickLines, view, false), binding.get());
    EXPECT_EQ(editor->Pick(onBinding, 6.0f, false, Shape2D::kPickLines, view, false), nullptr);
    EXPECT_EQ(editor->Pick(kOnBottomEdge, 6.0f, false, Shape2D::kPickLines, view, false), pattern.get());
    binding->DetachFromParent();
}

TEST_F(PatternEditorPickingTest, AHandleOfTheShownTransformBoxPicksTheFirstSelectedShape)
{
    window.SetMode(21);
    pattern->Select();
    editor->RefreshSelectionBox();
    ASSERT_TRUE(editor->IsTransformBoxActive());
    // The corner handles sit 20 px outside the box, away from every shape.
    const vec2 cornerHandle(-20, -20);
    Camera* view = &camera();
    const unsigned int flags = PatternEditor::kPickTransformBox | Shape2D::kPickLines;
    EXPECT_EQ(editor->Pick(cornerHandle, 6.0f, false, flags, view, false), pattern.get());
    EXPECT_GE(editor->GetSelectionBox().GetActiveHandle(), 0);

    // Without the flag, or with the box hidden, the handle is not asked and
    // a miss clears the active handle.
    EXPECT_EQ(editor->Pick(cornerHandle, 6.0f, false, Shape2D::kPickLines, view, false), nullptr);
    EXPECT_EQ(editor->GetSelectionBox().GetActiveHandle(), -1);
    window.SetMode(9);
    EXPECT_EQ(editor->Pick(cornerHandle, 6.0f, false, flags, view, false), nullptr);
    pattern->Deselect();
}

TEST_F(PatternEditorPickingTest, PickAtPrefersDummyShapesThenPatternsThenReferenceLines)
{
    // A dummy shape of the editor over the pattern's bottom edge, and a
    // reference line of the pattern above it.
    DummyShape2D dummy({vec2(0, 0), vec2(100, 0)}, nullptr, 1, false, false);
    dummy.RefreshBounds(true, false);
    editor->GetEditorDummyShapes().push_back(&dummy);
    auto* reference = new DummyShape2D({vec2(0, 180), vec2(100, 180)}, pattern.get(), 5, false, false);
    pattern->listReferenceLine.push_back(reference);
    pattern->listReferenceLineOwned.push_back(reference);

    EXPECT_EQ(editor->PickAt(kOnBottomEdge, false), &dummy);
    EXPECT_EQ(editor->GetPickedShape(), nullptr);
    editor->GetEditorDummyShapes().clear();
    EXPECT_EQ(editor->PickAt(kOnBottomEdge, false), pattern.get());
    EXPECT_EQ(editor->GetPickedShape(), pattern.get());
    // The reference line's bounds are refreshed before it is asked.
    EXPECT_EQ(editor->PickAt(vec2(50, 180), false), reference);
    EXPECT_EQ(editor->GetPickedShape(), nullptr);
    EXPECT_EQ(editor->PickAt(kFarAway, false), nullptr);
}

TEST_F(PatternEditorPickingTest, ThickLinesAreHitByTheirDisplayFlag)
{
    ThickParametricLine* stitch = AddThickLine(pattern->GetDecorStitches(), 0, 3);
    ThickParametricLine* puckering = AddThickLine(pattern->GetOuterPuckering(), 0, 7);
    ThickParametricLine* allowance = AddThickLine(pattern->GetOuterSeamAllowanceLines(), 0, 13);
    ThickParametricLine* annotation = AddThickLine(pattern->GetInstructionLines(), 0, 14);
    struct Row {
        uint32_t flags;
        ThickParametricLine* line;
        int kind;
    };
    const Row rows[] = {
        {0x100000u, stitch, PatternWindowPicker::kStitch},
        {0x400000u, puckering, PatternWindowPicker::kPuckering},
        {0x20000000u, allowance, PatternWindowPicker::kSeamAllowance},
        {0x4000000u, annotation, PatternWindowPicker::kAnnotation},
    };
    window.SetMode(21);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        editor->SetDisplayFlags(row.flags);
        ASSERT_EQ(PickThickLinesAt(kOnBottomEdge), 1);
        EXPECT_EQ(editor->GetPickHits()[0].nameId, row.line->GetID());
        EXPECT_EQ(editor->GetPickHits()[0].kind, row.kind);
        // The window is 24 px wide: 11 px off the line still hits, 14 not.
        EXPECT_EQ(PickThickLinesAt(vec2(50, 11)), 1);
        EXPECT_EQ(PickThickLinesAt(vec2(50, -14)), 0);
        EXPECT_EQ(PickThickLinesAt(kOnTopEdge), 0);
    }
    // Every flag off: nothing is tested, except the allowances in their mode.
    editor->SetDisplayFlags(0);
    EXPECT_EQ(PickThickLinesAt(kOnBottomEdge), 0);
    EXPECT_TRUE(editor->GetPickHits().empty());
    window.SetMode(68);
    ASSERT_EQ(PickThickLinesAt(kOnBottomEdge), 1);
    EXPECT_EQ(editor->GetPickHits()[0].nameId, allowance->GetID());
}

TEST_F(PatternEditorPickingTest, SewingLinesOfOtherGroupsAreHitInTheSewingModes)
{
    // Sewn to a pattern far above, whose side stays out of the window.
    auto other = QuilvanixTest::MakeEdgePattern({0, 100});
    mat3 lifted = Mat3Identity();
    lifted[7] = 300.0f;
    other->SetLocalMatrix(lifted);
    std::unique_ptr<SeamLinePairGroup> group(QuilvanixTest::SewLines(*pattern, 1, *other, 1));
    editor->GetSeamLinePairGroups().push_back(group.get());
    editor->SetDisplayFlags(0x200000u);

    // Elsewhere the seam lines of the pairs are drawn, in the sewing modes
    // the groups' own side lines.
    window.SetMode(21);
    ASSERT_EQ(PickThickLinesAt(kOnBottomEdge), 1);
    EXPECT_EQ(editor->GetPickHits()[0].kind, PatternWindowPicker::kSewing);
    EXPECT_EQ(editor->GetPickHits()[0].nameId, group->GetSeamLinePairs()[0]->GetSide(0).GetID());
    window.SetMode(31);
    ASSERT_EQ(PickThickLinesAt(kOnBottomEdge), 1);
    EXPECT_EQ(editor->GetPickHits()[0].nameId, group->GetSideLines(0)[0]->GetID());
    editor->GetSeamLinePairGroups().clear();
}

TEST_F(PatternEditorPickingTest, AnInstructionLineIsFoundByTheHitsName)
{
    AddThickLine(pattern->GetDecorStitches(), 0, 3);
    ThickParametricLine* instruction = AddThickLine(pattern->GetInstructionLines(), 0, 14);
    editor->SetDisplayFlags(0x100000u | 0x4000000u);
    EXPECT_EQ(editor->PickInstructionLine(kOnBottomEdge), instruction);
    // The stitch is hit as well, and comes first: the name decides.
    EXPECT_EQ(editor->GetPickHits().size(), 2u);
    EXPECT_EQ(editor->PickInstructionLine(kOnTopEdge), nullptr);
    editor->SetDisplayFlags(0x100000u);
    EXPECT_EQ(editor->PickInstructionLine(kOnBottomEdge), nullptr);
}

TEST_F(PatternEditorPickingTest, ASeamPairIsPickedNearItsLineAndKeptOnRequest)
{
    auto other = QuilvanixTest::MakeEdgePattern({0, 100});
    std::unique_ptr<SeamLinePairGroup> group(QuilvanixTest::SewLines(*pattern, 1, *other, 1));
    SeamLinePairGroupList groups(false);
    groups.push_back(group.get());
    ASSERT_FALSE(group->GetSeamLinePairs().empty());

    ASSERT_TRUE(editor->PickSeamPair(groups, pattern.get(), vec2(25, 2), 6.0f, vec2(0, 0), false));
    EXPECT_EQ(editor->GetPickedSeamGroup(), group.get());
    EXPECT_EQ(editor->GetPickedSeamPair(), group->GetSeamLinePairs()[0]);
    EXPECT_EQ(editor->GetPickedSeamSide(), 0);
    EXPECT_NEAR(editor->GetPickedSeamPosition(), 0.25f, 0.02f);

    // Nothing near: kept with keep, cleared without.
    EXPECT_FALSE(editor->PickSeamPair(groups, pattern.get(), kOnTopEdge, 6.0f, vec2(0, 0), true));
    EXPECT_EQ(editor->GetPickedSeamPair(), group->GetSeamLinePairs()[0]);
    EXPECT_FALSE(editor->PickSeamPair(groups, pattern.get(), kOnTopEdge, 6.0f, vec2(0, 0), false));
    EXPECT_EQ(editor->GetPickedSeamGroup(), nullptr);
    EXPECT_EQ(editor->GetPickedSeamPair(), nullptr);
    // A switched-off seam is not picked.
    group->SetActive(false);
    EXPECT_FALSE(editor->PickSeamPair(groups, pattern.get(), vec2(25, 2), 6.0f, vec2(0, 0), false));
}

TEST_F(PatternEditorPickingTest, ThePickWindowCatchesSegmentsThatCrossItAnywhere)
{
    // A window of half side 12 around (0, 0); a thick line over one straight
    // outline line of a long thin pattern, placed by its world matrix.
    struct Row {
        const char* what;
        vec2 from, to;
        bool crosses;
    };
    const Row rows[] = {
        {"through the middle", vec2(-100, 0), vec2(100, 0), true},
        {"along the top edge", vec2(-100, 12), vec2(100, 12), true},
        {"above it", vec2(-100, 12.5f), vec2(100, 12.5f), false},
        {"across a corner", vec2(-20, 4), vec2(4, -20), true},
        {"past a corner", vec2(-30, 4), vec2(4, -30), false},
        {"ending before it", vec2(-100, 0), vec2(-13, 0), false},
    };
    const PatternWindowPicker picker(vec2(0, 0), 12.0f);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Pattern shape({row.from, row.to, vec2(row.to.x, row.to.y + 500), vec2(row.from.x, row.from.y + 500)});
        Line* edge = shape.GetLineList()[0];
        ThickParametricLine line(&shape, edge, edge, 0.0f, 1.0f, 3);
        EXPECT_EQ(picker.Crosses(line), row.crosses);
    }
}
