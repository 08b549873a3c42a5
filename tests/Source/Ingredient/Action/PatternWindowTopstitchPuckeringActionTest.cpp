// The topstitch and puckering tool on the pattern editor, without a window:
// one pixel is one millimetre (the fake 2D view's camera).
#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Source/Ingredient/Action/PatternWindowModeToolFactory.h"
#include "Source/Ingredient/Action/PatternWindowTopstitchPuckeringAction.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/Instance.h"
#include "Source/PatternEditor/Editor/Editor2DFixtures.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/LibraryPatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"
#include "Source/PatternEditor/Sewing/SeamLineStitch.h"
#include "Source/PatternEditor/Shape/Notch.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"
#include "support/Fake2DWindow.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;

namespace {

class TopstitchToolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        garment.frame.Set2DWindowHost(&window);
        Library::GetInstance()->ClearSelection();
    }
    void TearDown() override
    {
        editor().Reset();
        editor().GetPatterns().clear();
    }

    PatternEditor& editor() { return garment.editor; }
    Pattern* Add(float x) { return QuilvanixTest::AddSquareToEditor(editor(), owned, x); }

    std::unique_ptr<PatternWindowTopstitchPuckeringAction> Tool(int mode)
    {
        auto tool = std::make_unique<PatternWindowTopstitchPuckeringAction>(window.GetActive2DCamera());
        tool->SetMode(mode);
        return tool;
    }

    static void Click(PatternWindowTopstitchPuckeringAction& tool, vec2 at)
    {
        int cursor = 0;
        bool redraw3D = false;
        tool.MouseMove(at, false, 0, cursor, nullptr, redraw3D);
        tool.MousePress(at, false, 0, cursor);
        tool.MouseRelease(at, vec2(0.0f, 0.0f));
    }

    QuilvanixTest::LibraryPatternEditor garment;
    Fake2DWindow window;
    std::vector<std::unique_ptr<Pattern>> owned;
};

} // namespace

// A click on the bottom edge of a pattern with an instance copy and a
// symmetric twin lays one topstitch over that edge on all three, each the
// same line by index, as one step "Add Topstitch"; undo takes all three away and redo
// brings the same lines back.
TEST_F(TopstitchToolTest, ASegmentClickReachesTheCopyAndTheTwinInOneStep)
{
    Pattern* pattern = Add(0.0f);
    Pattern* copy = Add(200.0f);
    Pattern* twin = Add(400.0f);
    static_cast<Instance*>(pattern)->LinkWith(copy);
    static_cast<Symmetry*>(pattern)->SetPartner(twin);
    auto tool = Tool(29);

    const size_t steps = editor().GetUndoRecordCount();
    Click(*tool, vec2(50.0f, 2.0f));
    ASSERT_EQ(editor().GetUndoRecordCount(), steps + 1);
    EXPECT_EQ(editor().GetUndoRecord(steps)->GetText(), QStringLiteral("Add Topstitch"));
    std::vector<ThickParametricLine*> made;
    for (Pattern* each : {pattern, copy, twin}) {
        ASSERT_EQ(each->GetDecorStitches().size(), 1u) << each->GetName().toStdString();
        ThickParametricLine* line = each->GetDecorStitches().front();
        EXPECT_EQ(line->GetThickLineType(), ThickParametricLine::kStitch);
        EXPECT_EQ(line->GetShape(), each);
        EXPECT_EQ(line->GetStartLine(), each->GetLineList().front());
        EXPECT_EQ(line->GetEndLine(), each->GetLineList().front());
        made.push_back(line);
    }
    // The new line is the selection; its linked lines follow it.
    EXPECT_TRUE(made[0]->IsSelected());
    EXPECT_EQ(made[0]->GetPartner(), made[2]);
    EXPECT_TRUE(made[0]->IsLinked()) << "the copy's line is not in the line's ring";

    editor().Undo();
    for (Pattern* each : {pattern, copy, twin})
        EXPECT_TRUE(each->GetDecorStitches().empty());
    editor().Redo();
    for (size_t i = 0; i < 3; ++i) {
        Pattern* each = i == 0 ? pattern : i == 1 ? copy : twin;
        ASSERT_EQ(each->GetDecorStitches().size(), 1u);
        EXPECT_EQ(each->GetDecorStitches().front(), made[i]);
    }
    static_cast<Instance*>(copy)->Unlink(false);
}

// With notches shown a click covers the part of the line between the
// notches around it (a notch at the line's end marks nothing); with them
// hidden the whole line.
TEST_F(TopstitchToolTest, ShownNotchesNarrowTheSegment)
{
    Pattern* pattern = Add(0.0f);
    Line* bottom = pattern->GetLineList().front();
    for (float at : {0.3f, 0.7f, 0.002f})
        bottom->AddNotch(at, NotchInfo());
    const uint32_t flags = editor().GetDisplayFlags();
    struct Case {
        bool notchesShown;
        float clickX;
        float start;
        float end;
    } cases[] = {
        {true, 50.0f, 0.3f, 0.7f}, {true, 10.0f, 0.0f, 0.3f}, {true, 90.0f, 0.7f, 1.0f}, {false, 50.0f, 0.0f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clickX);
        editor().SetDisplayFlags(c.notchesShown ? (flags | 0x80u) : (flags & ~0x80u));
        auto tool = Tool(29);
        Click(*tool, vec2(c.clickX, 1.0f));
        ASSERT_FALSE(pattern->GetDecorStitches().empty());
        const ThickParametricLine* line = pattern->GetDecorStitches().back();
        EXPECT_NEAR(line->GetStartRatio(), c.start, 1e-4f);
        EXPECT_NEAR(line->GetEndRatio(), c.end, 1e-4f);
    }
    editor().SetDisplayFlags(flags);
}

// A copy whose outline has another number of lines gets nothing; the
// pattern still does.
TEST_F(TopstitchToolTest, ACopyWithAnotherOutlineIsSkipped)
{
    Pattern* pattern = Add(0.0f);
    Pattern* copy = Add(200.0f);
    static_cast<Instance*>(pattern)->LinkWith(copy);
    copy->GetLineList().pop_back();
    auto tool = Tool(29);
    Click(*tool, vec2(50.0f, 2.0f));
    EXPECT_EQ(pattern->GetDecorStitches().size(), 1u);
    EXPECT_TRUE(copy->GetDecorStitches().empty());
    static_cast<Instance*>(copy)->Unlink(false);
    copy->GetLineList().clear();
    copy->GetPointList().clear();
}

// Outline puckering over a segment that already carries some is refused
// with the message and adds nothing; another segment takes it.
TEST_F(TopstitchToolTest, PuckeringOverPuckeringIsRefusedWithTheMessage)
{
    Pattern* pattern = Add(0.0f);
    auto tool = Tool(54);
    Click(*tool, vec2(50.0f, 2.0f));
    ASSERT_EQ(pattern->GetOuterPuckering().size(), 1u);
    EXPECT_EQ(pattern->GetOuterPuckering().front()->GetThickLineType(), ThickParametricLine::kOuterLinePuckering);
    const size_t steps = editor().GetUndoRecordCount();
    EXPECT_EQ(editor().GetUndoRecord(steps - 1)->GetText(), QStringLiteral("Add Puckering"));

    const int boxes = QuilvanixTest::Messages().Count();
    Click(*tool, vec2(60.0f, 1.0f));
    ASSERT_EQ(QuilvanixTest::Messages().Count(), boxes + 1);
    EXPECT_EQ(QuilvanixTest::Messages().Last().text, QStringLiteral("Puckering has already been applied."));
    EXPECT_EQ(pattern->GetOuterPuckering().size(), 1u);
    EXPECT_EQ(editor().GetUndoRecordCount(), steps);

    Click(*tool, vec2(98.0f, 50.0f));
    EXPECT_EQ(pattern->GetOuterPuckering().size(), 2u);
    EXPECT_TRUE(pattern->GetDecorStitches().empty());
}

// A click far from every outline opens the selection band and adds
// nothing; the release closes it.
TEST_F(TopstitchToolTest, AClickOnEmptySpaceOpensTheBandAndAddsNothing)
{
    Pattern* pattern = Add(0.0f);
    auto tool = Tool(29);
    int cursor = 0;
    tool->MousePress(vec2(300.0f, 300.0f), false, 0, cursor);
    EXPECT_EQ(cursor, 33);
    EXPECT_TRUE(editor().IsRubberBandActive());
    tool->MouseRelease(vec2(310.0f, 310.0f), vec2(10.0f, 10.0f));
    EXPECT_FALSE(editor().IsRubberBandActive());
    EXPECT_TRUE(pattern->GetDecorStitches().empty());
}

// The code of the menu a pop-up release asks for: over nothing the general
// menu; over a pattern in the outline modes the lines menu of the mode's
// kind unless a line of that kind lies under the point; over a pattern in
// the seam modes none. The query closes an open selection band.
TEST_F(TopstitchToolTest, APopupReleaseAsksForTheMenuOfWhatLiesUnderIt)
{
    Pattern* pattern = Add(0.0f);
    // Stitches and puckering shown, as their modes show them.
    editor().SetDisplayFlags(editor().GetDisplayFlags() | 0x100000u | 0x400000u);
    const vec2 nothing(300.0f, 300.0f);
    const vec2 edge(50.0f, 1.0f);
    struct Case {
        int mode;
        vec2 at;
        int code;
    };
    const auto check = [&](const std::vector<Case>& cases, const char* when) {
        for (const Case& c : cases) {
            auto tool = Tool(c.mode);
            EXPECT_EQ(tool->PopupMenuCodeAt(c.at), c.code) << when << ", mode " << c.mode;
        }
    };
    check({{29, nothing, 1},
           {30, nothing, 1},
           {54, nothing, 1},
           {33, nothing, 1},
           {55, nothing, 1},
           {29, edge, 27},
           {30, edge, 27},
           {54, edge, 63},
           {33, edge, 0},
           {55, edge, 0}},
          "bare pattern");

    auto tool = Tool(29);
    Click(*tool, edge);
    ASSERT_EQ(pattern->GetDecorStitches().size(), 1u);
    check({{29, edge, 0}, {30, edge, 0}, {54, edge, 63}}, "with a topstitch");

    int cursor = 0;
    tool->MousePress(nothing, false, 0, cursor);
    ASSERT_TRUE(editor().IsRubberBandActive());
    EXPECT_EQ(tool->PopupMenuCodeAt(nothing), 1);
    EXPECT_FALSE(editor().IsRubberBandActive());
}

// Hem lines (type 1) belong in no list of a pattern: the free hem mode has
// no tool, and the tool's addition refuses them, so no step holds a line
// that no pattern keeps.
TEST_F(TopstitchToolTest, HemLinesAreNeverMade)
{
    Pattern* pattern = Add(0.0f);
    PatternWindowModeToolFactory::Clear();
    PatternWindowTopstitchPuckeringAction::Register();
    EXPECT_TRUE(PatternWindowModeToolFactory::HasTool(29));
    EXPECT_TRUE(PatternWindowModeToolFactory::HasTool(30));
    EXPECT_TRUE(PatternWindowModeToolFactory::HasTool(54));
    EXPECT_FALSE(PatternWindowModeToolFactory::HasTool(32));
    PatternWindowModeToolFactory::Clear();

    Line* bottom = pattern->GetLineList().front();
    const size_t steps = editor().GetUndoRecordCount();
    EXPECT_FALSE(PatternWindowTopstitchPuckeringAction::AddLineWithCopies(
        editor(),
        std::make_unique<ThickParametricLine>(pattern, bottom, bottom, 0.0f, 1.0f, ThickParametricLine::kHem)));
    EXPECT_EQ(editor().GetUndoRecordCount(), steps);
    EXPECT_TRUE(pattern->GetDecorStitches().empty());
    EXPECT_TRUE(pattern->GetOuterPuckering().empty());
}

// Two clicks in the free mode on a closed outline go the way the pointer
// first left the start: from the bottom edge rightwards up the right edge.
TEST_F(TopstitchToolTest, TheFreeLineGoesTheWayThePointerFirstWent)
{
    Pattern* pattern = Add(0.0f);
    auto tool = Tool(30);
    int cursor = 0;
    bool redraw3D = false;
    Click(*tool, vec2(50.0f, 1.0f));
    EXPECT_EQ(cursor, 0);
    EXPECT_EQ(editor().GetGhostPoints().size(), 1u);
    for (const vec2& at : {vec2(70.0f, 1.0f), vec2(99.0f, 1.0f), vec2(99.0f, 50.0f)})
        tool->MouseMove(at, false, 0, cursor, nullptr, redraw3D);
    EXPECT_EQ(cursor, 32);
    Click(*tool, vec2(99.0f, 50.0f));
    ASSERT_EQ(pattern->GetDecorStitches().size(), 1u);
    const ThickParametricLine* line = pattern->GetDecorStitches().front();
    EXPECT_EQ(line->GetStartLine(), pattern->GetLineList()[0]);
    EXPECT_EQ(line->GetEndLine(), pattern->GetLineList()[1]);
    // Half the bottom and half the right edge, not the long way round.
    EXPECT_NEAR(line->GetLength(false), 100.0f, 3.0f);
    EXPECT_TRUE(editor().GetGhostPoints().empty());
}

// A band in the segment mode lays a topstitch over each outline line it
// selects; in the free mode one over each run of them; as one step.
TEST_F(TopstitchToolTest, ABandLaysLinesOnWhatItSelects)
{
    Pattern* pattern = Add(0.0f);
    const auto band = [&](PatternWindowTopstitchPuckeringAction& tool, vec2 from, vec2 to) {
        int cursor = 0;
        tool.MousePress(from, false, 0, cursor);
        ASSERT_TRUE(editor().IsRubberBandActive());
        editor().SetRubberBandEnd(to);
        tool.MouseRelease(to, vec2(to.x - from.x, to.y - from.y));
    };
    editor().SetEditMode(29, false, false);
    auto segments = Tool(29);
    const size_t steps = editor().GetUndoRecordCount();
    // Round the bottom and the right edge.
    band(*segments, vec2(-20.0f, -20.0f), vec2(120.0f, 20.0f));
    ASSERT_EQ(pattern->GetDecorStitches().size(), 1u) << "the band over the bottom edge";
    EXPECT_EQ(pattern->GetDecorStitches().front()->GetStartLine(), pattern->GetLineList()[0]);
    band(*segments, vec2(80.0f, -20.0f), vec2(120.0f, 120.0f));
    EXPECT_EQ(pattern->GetDecorStitches().size(), 2u) << "the band over the right edge";
    EXPECT_EQ(editor().GetUndoRecordCount(), steps + 2);

    editor().Undo();
    editor().Undo();
    ASSERT_TRUE(pattern->GetDecorStitches().empty());
    editor().SetEditMode(30, false, false);
    auto free = Tool(30);
    band(*free, vec2(-20.0f, -20.0f), vec2(120.0f, 120.0f));
    ASSERT_EQ(pattern->GetDecorStitches().size(), 1u) << "one line over the run of all four";
    EXPECT_NEAR(pattern->GetDecorStitches().front()->GetLength(false), 400.0f, 1.0f);
}

namespace {

// Two edge patterns 100 mm wide, 200 mm apart, sewn along their bottom
// edges.
class SeamStitchToolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        garment.frame.Set2DWindowHost(&window);
        Library::GetInstance()->ClearSelection();
        QuilvanixTest::AddTestFabric();
        patterns = garment.AddSewnPair();
    }
    void TearDown() override
    {
        garment.editor.Reset();
        garment.ClearGarment();
    }

    SeamLinePairGroup& Seam() { return *garment.editor.GetSeamLinePairGroups().front(); }

    void Click(PatternWindowTopstitchPuckeringAction& tool, vec2 at, bool doubleClick = false)
    {
        int cursor = 0;
        bool redraw3D = false;
        tool.MouseMove(at, false, 0, cursor, nullptr, redraw3D);
        tool.MousePress(at, doubleClick, 0, cursor);
        tool.MouseRelease(at, vec2(0.0f, 0.0f));
    }

    QuilvanixTest::LibraryPatternEditor garment;
    Fake2DWindow window;
    std::vector<Pattern*> patterns;
};

float Start(const SeamLineStitchPair& pair)
{
    return std::min(pair.GetStartRatio(), pair.GetEndRatio());
}
float End(const SeamLineStitchPair& pair)
{
    return std::max(pair.GetStartRatio(), pair.GetEndRatio());
}

} // namespace

// Mode 33: two clicks along the seam lay a topstitch between them, a double
// click one over the whole seam; each is one step "Add Topstitch".
TEST_F(SeamStitchToolTest, ClicksAlongASeamLayASeamLineTopstitch)
{
    PatternWindowTopstitchPuckeringAction tool(window.GetActive2DCamera());
    tool.SetMode(33);
    PatternEditor& editor = garment.editor;
    const size_t steps = editor.GetUndoRecordCount();
    Click(tool, vec2(20.0f, 1.0f));
    EXPECT_EQ(tool.GetHoveredSeam(), &Seam());
    EXPECT_TRUE(Seam().GetStitchViewPairs().empty());
    Click(tool, vec2(70.0f, 1.0f));
    ASSERT_EQ(Seam().GetStitchViewPairs().size(), 1u);
    const SeamLineStitchPair& part = *Seam().GetStitchViewPairs().front();
    EXPECT_EQ(part.GetThickLineType(), SeamLineStitchPair::kTopstitch);
    EXPECT_NEAR(Start(part), 0.2f, 0.02f);
    EXPECT_NEAR(End(part), 0.7f, 0.02f);
    ASSERT_EQ(editor.GetUndoRecordCount(), steps + 1);
    EXPECT_EQ(editor.GetUndoRecord(steps)->GetText(), QStringLiteral("Add Topstitch"));

    Click(tool, vec2(40.0f, 1.0f));
    Click(tool, vec2(40.0f, 1.0f), true);
    ASSERT_EQ(Seam().GetStitchViewPairs().size(), 2u);
    EXPECT_FLOAT_EQ(Start(*Seam().GetStitchViewPairs().back()), 0.0f);
    EXPECT_FLOAT_EQ(End(*Seam().GetStitchViewPairs().back()), 1.0f);

    editor.Undo();
    editor.Undo();
    EXPECT_TRUE(Seam().GetStitchViewPairs().empty());
}

// Mode 55: one click puckers the whole seam; a second is refused with the
// message and adds nothing.
TEST_F(SeamStitchToolTest, AClickPuckersTheWholeSeamOnce)
{
    PatternWindowTopstitchPuckeringAction tool(window.GetActive2DCamera());
    tool.SetMode(55);
    PatternEditor& editor = garment.editor;
    Click(tool, vec2(30.0f, 1.0f));
    ASSERT_EQ(Seam().GetPuckeringViewPairs().size(), 1u);
    const SeamLineStitchPair& puckering = *Seam().GetPuckeringViewPairs().front();
    EXPECT_EQ(puckering.GetThickLineType(), SeamLineStitchPair::kPuckering);
    EXPECT_FLOAT_EQ(Start(puckering), 0.0f);
    EXPECT_FLOAT_EQ(End(puckering), 1.0f);
    const size_t steps = editor.GetUndoRecordCount();
    EXPECT_EQ(editor.GetUndoRecord(steps - 1)->GetText(), QStringLiteral("Add Puckering"));

    const int boxes = QuilvanixTest::Messages().Count();
    Click(tool, vec2(60.0f, 1.0f));
    ASSERT_EQ(QuilvanixTest::Messages().Count(), boxes + 1);
    EXPECT_EQ(QuilvanixTest::Messages().Last().text, QStringLiteral("Puckering has already been applied."));
    EXPECT_EQ(Seam().GetPuckeringViewPairs().size(), 1u);
    EXPECT_EQ(editor.GetUndoRecordCount(), steps);
}

// A band over the seam in the seam puckering mode puckers the whole seam.
TEST_F(SeamStitchToolTest, ABandPuckersTheSeamsItSelects)
{
    garment.editor.SetEditMode(55, false, false);
    PatternWindowTopstitchPuckeringAction tool(window.GetActive2DCamera());
    tool.SetMode(55);
    int cursor = 0;
    tool.MousePress(vec2(-20.0f, -20.0f), false, 0, cursor);
    ASSERT_TRUE(garment.editor.IsRubberBandActive());
    garment.editor.SetRubberBandEnd(vec2(320.0f, 10.0f));
    tool.MouseRelease(vec2(320.0f, 10.0f), vec2(340.0f, 30.0f));
    ASSERT_EQ(Seam().GetPuckeringViewPairs().size(), 1u);
    EXPECT_FLOAT_EQ(End(*Seam().GetPuckeringViewPairs().front()), 1.0f);
}
