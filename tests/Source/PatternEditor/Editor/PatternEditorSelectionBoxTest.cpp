// The selection box follows a recorded selection change that moved it on
// screen; and the editor lists what hangs on outline lines before a merge.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Source/Cloth/Trim/Binding.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/LibraryPatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/UnRe/UnReSelection.h"
#include "support/Fake2DWindow.h"
#include "support/RecordingMainFrame.h"
#include "support/SewnPatterns.h"
#include "tests/Source/PatternEditor/Shape/Shape2DFixtures.h"

using namespace Quilvane;
using namespace QuilvanixTest;

// A small move of the selection leaves the box's points where the user put them, while a large one
// puts them back to the centre of the new box.
TEST(PatternEditorSelectionBox, ARecordedReselectionRefitsTheBoxOnlyBeyondTwoPixels)
{
    // One pixel is one millimetre.
    RecordingMainFrame frame;
    // Frame and window are declared before the editor, so they are destroyed after it and stay
    // usable for its whole life.
    Fake2DWindow window;
    frame.Set2DWindowHost(&window);
    PatternEditor editor;
    const auto old = MakePolygon(Square(0, 0, 10));
    const auto near = MakePolygon(Square(1, -1, 10));
    const auto far = MakePolygon(Square(100, 50, 20));
    // This point is the centre of neither small square: a refit to the second one would give (6,
    // 4), so an unchanged x = 2 and y = 3 prove that none took place.
    const vec2 placed(2.0f, 3.0f);
    editor.SetSelectionBoxReference(placed);
    editor.SetSelectionBoxPivot(placed);

    // 1.4 mm at both corners.
    editor.RefitSelectionBoxAfterReselect({old.get()}, {near.get()});
    EXPECT_EQ(editor.GetSelectionBoxReference().x, placed.x);
    EXPECT_EQ(editor.GetSelectionBoxPivot().y, placed.y);
    EXPECT_TRUE(editor.GetSelectionBox().KeepsPointBOnA());

    // Recording the change is what refits the box.
    UnReSelection record(&editor, {SelectedElement(old.get())}, {SelectedElement(far.get())});
    // The far square spans 100 to 120 in x and 50 to 70 in y. Reference and pivot both go to its
    // centre, (110, 60), and lose the placed position.
    EXPECT_FLOAT_EQ(editor.GetSelectionBox().GetMin().x, 100.0f);
    EXPECT_FLOAT_EQ(editor.GetSelectionBox().GetMax().y, 70.0f);
    for (const vec2& point : {editor.GetSelectionBoxReference(), editor.GetSelectionBoxPivot()}) {
        EXPECT_FLOAT_EQ(point.x, 110.0f);
        EXPECT_FLOAT_EQ(point.y, 60.0f);
    }
    // The flag was still set after the small move, so it is the refit that clears it.
    EXPECT_FALSE(editor.GetSelectionBox().KeepsPointBOnA());

    // Nothing selected any more: no box.
    editor.RefitSelectionBoxAfterReselect({far.get()}, {});
    EXPECT_FALSE(editor.GetSelectionBox().IsValid());
}

// The two points selected on the second square are the ends of its right side, so the box has no
// width: x is 120 at both corners, y runs from 50 to 70 and the pivot lies at y = 60. Had the
// unselected corners counted, the minimum x would be 100, and with the untouched square it would
// be -500.
TEST(PatternEditorSelectionBox, InPointAndLineModeTheBoxHoldsTheSelectedPointsOnly)
{
    RecordingMainFrame frame;
    Fake2DWindow window;
    frame.Set2DWindowHost(&window);
    PatternEditor editor;
    editor.SetTransformPointAndLine(true);
    const auto old = MakePolygon(Square(0, 0, 10));
    const auto picked = MakePolygon(Square(100, 50, 20));
    const auto untouched = MakePolygon(Square(-500, -500, 10));
    old->GetPointList()[0]->Select();
    picked->GetPointList()[1]->Select();
    picked->GetPointList()[2]->Select();

    // A shape without a selected point adds nothing to the box.
    editor.RefitSelectionBoxAfterReselect({old.get()}, {picked.get(), untouched.get()});
    EXPECT_FLOAT_EQ(editor.GetSelectionBox().GetMin().x, 120.0f);
    EXPECT_FLOAT_EQ(editor.GetSelectionBox().GetMin().y, 50.0f);
    EXPECT_FLOAT_EQ(editor.GetSelectionBox().GetMax().x, 120.0f);
    EXPECT_FLOAT_EQ(editor.GetSelectionBox().GetMax().y, 70.0f);
    EXPECT_FLOAT_EQ(editor.GetSelectionBoxPivot().y, 60.0f);
}

namespace {

// Patterns whose bottom edge runs through x = 0, 100, 200, 300, 400 (lines 0
// to 3), sewn in the editor's garment.
class LineDependentsTest : public WithFabric {
protected:
    void SetUp() override
    {
        WithFabric::SetUp();
        a = MakeEdgePattern(kEdge);
        b = MakeEdgePattern(kEdge);
    }

    // Runs after the test body's locals are gone, so the stitch, puckering and binding lists may
    // hold pointers to destroyed objects. They are emptied first, without looking at their
    // entries, and only then is the garment released. Shapes that a test did not create are still
    // null and are skipped.
    void TearDown() override
    {
        for (Shape2D* shape : {a.get(), b.get(), copy.get(), mirror.get()}) {
            if (!shape)
                continue;
            shape->GetDecorStitches().clear();
            shape->GetOuterPuckering().clear();
            // Linked shapes refer to each other, so the links are taken apart before the
            // unique_ptrs destroy the patterns one after another.
            static_cast<Instance*>(shape)->Unlink(true);
        }
        editor().GetBindings().clear();
        editor().ClearEditor();
        // The garment's references, not the editor's own release (its destructor runs that).
        editor().ClothItems::ReleaseAll();
    }

    PatternEditor& editor() { return garment.editor; }
    Line* LineOf(Shape2D& shape, size_t k) { return shape.GetLineList()[k]; }

    // From the start of line first to the end of line last.
    ThickParametricLine* Run(Shape2D& shape, size_t first, size_t last)
    {
        // Nothing here owns the new line: a test passes it on to a seam group or a binding, or
        // wraps it in a unique_ptr.
        auto* line = new ThickParametricLine();
        line->Initialize(&shape, LineOf(shape, first), LineOf(shape, last), 0.0f, 1.0f, true);
        return line;
    }

    // The group has to be in the editor's own list, because the collecting call is given only a
    // shape and its lines and looks for the sewing itself.
    SeamLinePairGroup* Sew(ThickParametricLine* side0, ThickParametricLine* side1)
    {
        auto* group = new SeamLinePairGroup();
        group->AddSideLine(side0, 0, false);
        group->AddSideLine(side1, 1, false);
        editor().GetSeamLinePairGroups().Append(group);
        return group;
    }

    std::vector<PatternEditor::LineDependent> Dependents(Shape2D& shape, const std::vector<Line*>& lines)
    {
        std::vector<PatternEditor::LineDependent> out;
        editor().CollectLineDependents(out, &shape, lines);
        return out;
    }

    // A record for one end of a thick line must name the outline line and the ratio of that same
    // end, so both are read from the thick line according to atStart. A record for a whole group
    // has no thick line, and then those two fields are not compared. The tests expect kind 0 for a
    // seam end, 3 for a decor stitch, 4 for outer puckering, 5 for a binding line and 8 for a
    // whole group.
    static void ExpectRecord(const PatternEditor::LineDependent& record, int kind, const ThickParametricLine* line,
                             const SeamLinePairGroup* group, bool atStart)
    {
        EXPECT_EQ(record.kind, kind);
        EXPECT_EQ(record.line, line);
        EXPECT_EQ(record.group, group);
        EXPECT_EQ(record.atStart, atStart);
        if (line) {
            EXPECT_EQ(record.outlineLine, atStart ? line->GetStartLine() : line->GetEndLine());
            EXPECT_EQ(record.parameter, atStart ? line->GetStartRatio() : line->GetEndRatio());
        }
    }

    const std::vector<float> kEdge{0, 100, 200, 300, 400};
    // Members are destroyed in reverse order, so the patterns go before the garment. That is why
    // TearDown has to remove the garment's references to them beforehand.
    LibraryPatternEditor garment;
    std::unique_ptr<Pattern> a, b, copy, mirror;
};

} // namespace

TEST_F(LineDependentsTest, SeamEndsOnTheLinesComeFirstAndAGroupOnlyRunningOverOneComesWhole)
{
    ThickParametricLine* whole = Run(*a, 0, 0);
    SeamLinePairGroup* onFirst = Sew(whole, Run(*b, 0, 0));
    ThickParametricLine* across = Run(*a, 1, 3);
    SeamLinePairGroup* over = Sew(across, Run(*b, 1, 3));

    // Both ends on line 0: two records, the start first.
    std::vector<PatternEditor::LineDependent> out = Dependents(*a, {LineOf(*a, 0)});
    ASSERT_EQ(out.size(), 2u);
    ExpectRecord(out[0], 0, whole, onFirst, true);
    ExpectRecord(out[1], 0, whole, onFirst, false);

    // Line 2 lies under the seam without an end of it.
    out = Dependents(*a, {LineOf(*a, 2)});
    ASSERT_EQ(out.size(), 1u);
    ExpectRecord(out[0], 8, nullptr, over, true);

    // An end on a given line: the group is not listed whole as well.
    out = Dependents(*a, {LineOf(*a, 1), LineOf(*a, 2)});
    ASSERT_EQ(out.size(), 1u);
    ExpectRecord(out[0], 0, across, over, true);

    EXPECT_TRUE(Dependents(*a, {}).empty());
    out.clear();
    editor().CollectLineDependents(out, nullptr, {LineOf(*a, 0)});
    EXPECT_TRUE(out.empty());
}

TEST_F(LineDependentsTest, ThickLinesOfCopiesAndTwinsAndBindingLinesOnLinkedShapes)
{
    copy = MakeEdgePattern(kEdge);
    mirror = MakeEdgePattern(kEdge);
    static_cast<Instance*>(a.get())->LinkWith(copy.get());
    MirrorPatterns(*a, *mirror);

    std::unique_ptr<ThickParametricLine> onCopy(Run(*copy, 0, 0));
    std::unique_ptr<ThickParametricLine> onMirror(Run(*mirror, 0, 0));
    // The line on the mirror is put in no list, so it can be found only as the partner of the one
    // on the copy.
    onCopy->SetPartner(onMirror.get());
    copy->GetDecorStitches().push_back(onCopy.get());
    std::unique_ptr<ThickParametricLine> puckering(Run(*a, 0, 1));
    a->GetOuterPuckering().push_back(puckering.get());

    Binding bindingOnCopy;
    ThickParametricLine* bound = Run(*copy, 3, 0);
    bindingOnCopy.GetLines().AddLine(bound);
    Binding bindingElsewhere;
    bindingElsewhere.GetLines().AddLine(Run(*b, 0, 0));
    editor().GetBindings() = {&bindingOnCopy, &bindingElsewhere};

    const std::vector<PatternEditor::LineDependent> out = Dependents(*a, {LineOf(*a, 0)});
    ASSERT_EQ(out.size(), 6u);
    ExpectRecord(out[0], 3, onCopy.get(), nullptr, true);
    ExpectRecord(out[1], 3, onCopy.get(), nullptr, false);
    ExpectRecord(out[2], 3, onMirror.get(), nullptr, true);
    ExpectRecord(out[3], 3, onMirror.get(), nullptr, false);
    ExpectRecord(out[4], 4, puckering.get(), nullptr, true);
    ExpectRecord(out[5], 5, bound, nullptr, false);
}

TEST_F(LineDependentsTest, TheLinesAtSelectedOutlinePointsAreAsked)
{
    ThickParametricLine* whole = Run(*a, 0, 0);
    SeamLinePairGroup* onFirst = Sew(whole, Run(*b, 0, 0));
    ThickParametricLine* across = Run(*a, 1, 3);
    SeamLinePairGroup* over = Sew(across, Run(*b, 1, 3));

    std::vector<PatternEditor::LineDependent> out;
    editor().CollectSelectedEndLineDependents(out, a.get());
    // Without a selected point there are no lines to ask about, even though both seams exist.
    EXPECT_TRUE(out.empty());
    editor().CollectSelectedEndLineDependents(out, nullptr);
    EXPECT_TRUE(out.empty());

    // The point between lines 0 and 1.
    LineOf(*a, 0)->GetEndPoint()->Select();
    editor().CollectSelectedEndLineDependents(out, a.get());
    ASSERT_EQ(out.size(), 3u);
    ExpectRecord(out[0], 0, whole, onFirst, true);
    ExpectRecord(out[1], 0, whole, onFirst, false);
    ExpectRecord(out[2], 0, across, over, true);
}
