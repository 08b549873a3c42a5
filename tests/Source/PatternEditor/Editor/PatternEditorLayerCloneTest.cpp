// Layer clones: instance copies of the wholly selected patterns laid over or
// under their sources, sewn to them, as one step that ends the placing mode.
#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Editor2DFixtures.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/Cloth/Trim/TrimObject.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/Instance.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Garment/GarmentFixtures.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "support/Fake2DWindow.h"
#include "support/LibraryGarmentTest.h"

using namespace Quilvane;
using QuilvanixTest::MakeSquarePattern;

namespace {

// Builds small square sources in a garment, runs LayerClone on them, and compares the pattern
// list, instance rings, seams, anchors and undo stack with what each test expects. A typical test
// adds its sources, selects them, goes through EnterPlacing so that the copy buffer is filled,
// calls LayerClone, and then gathers the new patterns with Clones. The pattern list is shared by
// sources, buttons and clones, so its length before the command tells them apart. Tests that leave
// a clone in place unlink its source at the end, and TearDown detaches the patterns in made before
// the editor is cleared.
class LayerCloneTest : public QuilvanixTest::LibraryGarmentTest {
protected:
    void SetUp() override
    {
        LibraryGarmentTest::SetUp();
        garment.frame.Set2DWindowHost(&window);
        window.SetMode(21);
    }
    void TearDown() override
    {
        Library::GetInstance()->ClearSelection();
        editor().ClearCopyBuffer();
        for (Pattern* pattern : made)
            pattern->DetachFromParent();
        // The buttons and trims are the test's own.
        PatternList& patterns = editor().GetPatterns();
        // The unique_ptrs in buttons free the heads only when the fixture is destroyed, after
        // TearDown. Their raw pointers therefore leave the pattern list here, before the editor
        // and the garment empty it.
        for (const auto& button : buttons)
            patterns.erase(std::remove(patterns.begin(), patterns.end(), button.get()), patterns.end());
        editor().GetKindItems<TrimObject>().clear();
        editor().ClearEditor();
        editor().ClothItems::ReleaseAll();
    }

    // A square with an inner square, flat in 3D on a 3 x 3 grid mesh.
    Pattern* AddSquare(float x)
    {
        Pattern* pattern = Add(MakeSquarePattern(100.0f), x);
        QuilvanixTest::AddInner(*pattern, {vec2(20, 20), vec2(40, 20), vec2(40, 40), vec2(20, 40)});
        std::vector<vec2> rest;
        std::vector<vec3> positions;
        // Vertices are laid row by row, so vertex j * 3 + i sits at (50i, 50j). Vertex 4 is i = 1,
        // j = 1, the centre of the square at (50, 50), which the over and under test reads.
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                rest.emplace_back(50.0f * i, 50.0f * j);
                positions.emplace_back(x + 50.0f * i, 50.0f * j, 0.0f);
            }
        // Assigning through the Mesh2D base replaces only the mesh part and leaves the outline and
        // the inner square alone. The positions follow afterwards, one for each of the nine rest
        // vertices and in the same order.
        static_cast<Mesh2D&>(*pattern) = Mesh2D(rest, QuilvanixTest::GridTriangles(3, 3));
        pattern->SetPositions(std::move(positions));
        return pattern;
    }

    // A button of the garment: a small square piece of its own.
    ButtonHead* AddButton()
    {
        // The vector may move its unique_ptrs when it grows, but the heads stay where they are on
        // the heap, so the raw pointers handed out remain valid.
        buttons.push_back(std::make_unique<ButtonHead>());
        ButtonHead* button = buttons.back().get();
        const std::vector<vec2> corners = QuilvanixTest::Rect(0, 0, 10, 10);
        for (const vec2& corner : corners)
            button->AppendOutlinePoint(new Point(corner, false));
        for (size_t i = 0; i < 4; ++i)
            button->AppendOutlineLine(
                new Line(button->GetPointList()[i], button->GetPointList()[(i + 1) % 4], false, ElementOrigin()));
        button->GetPointList().UpdatePointIndices();
        button->RefreshLines();
        button->RefreshBounds(true, false);
        // The button shares the list with the patterns, so a test that adds one must count it
        // among the sources it passes to Clones.
        editor().GetPatterns().push_back(button);
        return button;
    }

    // The placing mode entered from Edit Pattern with the selection copied.
    void EnterPlacing(uint16_t mode)
    {
        editor().SetEditMode(9, false, false);
        // The copy is taken between the two mode changes, so the buffer is filled before placing
        // starts. With nothing selected the buffer stays empty, yet the placing mode is still
        // entered.
        editor().CopySelection(false);
        editor().SetEditMode(mode, false, false);
    }

    // The clones the command added after the sources, taken over by made.
    std::vector<Pattern*> Clones(size_t sources)
    {
        std::vector<Pattern*> out;
        // The argument is the number of entries that stood in the list before the command, buttons
        // included; everything from that index on is taken for a clone. The cast is unchecked, so
        // a count that is too low would treat a source or a button as a clone.
        for (size_t i = sources; i < editor().GetPatterns().size(); ++i) {
            out.push_back(static_cast<Pattern*>(editor().GetPatterns()[i]));
            // Each call adds the clones to made again, so a test calls this once per command.
            // TearDown later detaches what is listed there.
            made.push_back(out.back());
        }
        return out;
    }

    Fake2DWindow window;
    std::vector<std::unique_ptr<ButtonHead>> buttons;
    std::vector<std::unique_ptr<TrimObject>> trims;
};

TEST_F(LayerCloneTest, AnEmptyBufferOnlyEndsPlacing)
{
    Pattern* pattern = AddSquare(0);
    // Counted before the placing mode is entered, so the comparison at the end covers the mode
    // changes and the copy as well as the command.
    const size_t steps = editor().GetUndoRecordCount();
    EnterPlacing(59);
    ASSERT_EQ(editor().GetEditMode(), 59);
    ASSERT_TRUE(editor().GetCopiedPatternList().empty());

    editor().LayerClone(true);
    EXPECT_EQ(editor().GetEditMode(), 9);
    EXPECT_EQ(editor().GetPatterns().size(), 1u);
    EXPECT_EQ(editor().GetUndoRecordCount(), steps);
    EXPECT_FALSE(static_cast<Instance*>(pattern)->IsLinked());
}

TEST_F(LayerCloneTest, TheCloneIsLinkedSewnAndSelectedAndUndoTakesItAllBack)
{
    Pattern* source = AddSquare(0);
    Pattern* unselected = AddSquare(300);
    source->Select();
    ASSERT_TRUE(source->IsWhollySelected(true));
    const size_t steps = editor().GetUndoRecordCount();
    EnterPlacing(59);
    ASSERT_EQ(editor().GetCopiedPatternList().size(), 1u);

    editor().LayerClone(true);
    EXPECT_EQ(editor().GetEditMode(), 9);
    EXPECT_TRUE(editor().GetCopiedPatternList().empty());
    ASSERT_EQ(editor().GetUndoRecordCount(), steps + 1);
    EXPECT_EQ(editor().GetUndoStack().back()->GetText(), QStringLiteral("Layer clone"));
    // The two squares hold indices 0 and 1, so the clone is looked for from index 2.
    const std::vector<Pattern*> clones = Clones(2);
    ASSERT_EQ(clones.size(), 1u);
    Pattern* clone = clones[0];
    EXPECT_TRUE(clone->IsSelected());
    EXPECT_FALSE(static_cast<Instance*>(unselected)->IsLinked());

    // The clone and its inner shape share the rings of their sources.
    ASSERT_EQ(clone->listInnerShape.size(), 1u);
    // Comparing pointers after a cast to Instance shows that the source's next ring member is this
    // very clone and not merely an equal copy.
    EXPECT_EQ(static_cast<Instance*>(source)->GetNext(), static_cast<Instance*>(clone));
    Shape2D* sourceInner = source->listInnerShape[0];
    Shape2D* cloneInner = clone->listInnerShape[0];
    EXPECT_EQ(static_cast<Instance*>(sourceInner)->GetNext(), static_cast<Instance*>(cloneInner));

    // One group along the outline, one along the inner shape, each from the
    // first to the last line of both.
    ASSERT_EQ(editor().GetSeamLinePairGroups().size(), 2u);
    // The position in this table is also the expected group order: the outline comes first, then
    // the inner shape. Within a pair, side 0 is the source and side 1 the clone.
    const std::pair<Shape2D*, Shape2D*> sewn[] = {{source, clone}, {sourceInner, cloneInner}};
    for (size_t g = 0; g < 2; ++g) {
        const SeamLinePairGroup* group = editor().GetSeamLinePairGroups()[g];
        ASSERT_EQ(group->GetBuiltPairs().size(), 1u);
        const SeamLinePair& pair = *group->GetBuiltPairs()[0];
        for (int side = 0; side < 2; ++side) {
            Shape2D* shape = side == 0 ? sewn[g].first : sewn[g].second;
            EXPECT_EQ(pair.GetSide(side).GetShape(), shape) << g;
            EXPECT_EQ(pair.GetSide(side).GetStartLine(), shape->GetLineList().front()) << g;
            EXPECT_EQ(pair.GetSide(side).GetEndLine(), shape->GetLineList().back()) << g;
        }
    }

    // The second round undoes what the first redo restored, so it shows that redo leaves a state
    // which can be taken back again. The pointer check after redo also requires the same clone
    // object to return, not a fresh one.
    for (int round = 0; round < 2; ++round) {
        editor().Undo();
        EXPECT_EQ(editor().GetPatterns().size(), 2u);
        EXPECT_TRUE(editor().GetSeamLinePairGroups().empty());
        EXPECT_FALSE(static_cast<Instance*>(source)->IsLinked());
        EXPECT_FALSE(static_cast<Instance*>(sourceInner)->IsLinked());
        editor().Redo();
        EXPECT_EQ(editor().GetPatterns().size(), 3u);
        EXPECT_EQ(editor().GetSeamLinePairGroups().size(), 2u);
        EXPECT_EQ(static_cast<Instance*>(source)->GetNext(), static_cast<Instance*>(clone));
    }
    // The test ends in the redone state, where both rings are still joined, so the outline's and
    // the inner shape's are each unlinked here.
    static_cast<Instance*>(source)->Unlink(true);
    static_cast<Instance*>(sourceInner)->Unlink(true);
}

TEST_F(LayerCloneTest, OverAndUnderLayTheClothOnOppositeSides)
{
    for (const bool over : {true, false}) {
        // The command leaves its clone selected, so without this the second round would start with
        // the first round's clone still in the selection.
        Library::GetInstance()->ClearSelection();
        const size_t count = editor().GetPatterns().size();
        // Both rounds share one garment. The count is 0 at first and 2 in the second round, after
        // one source and one clone, which puts the sources at x = 0 and x = 2000, well apart.
        Pattern* source = AddSquare(1000.0f * static_cast<float>(count));
        source->Select();
        const float thickness = source->GetCollisionThickness();
        // A thickness of zero would make the over and under expectations equal, and the height
        // check below would prove nothing.
        ASSERT_GT(thickness, 0.0f);
        EnterPlacing(over ? 59 : 60);
        editor().LayerClone(over);
        const std::vector<Pattern*> clones = Clones(count + 1);
        ASSERT_EQ(clones.size(), 1u) << over;
        ASSERT_GT(clones[0]->GetVertexCount(), 0u);
        // The flat source's normals point up: over lies above it, under below.
        EXPECT_NEAR(clones[0]->GetPositions()[4].z, over ? thickness : -thickness, 1e-4f) << over;
        static_cast<Instance*>(source)->Unlink(true);
    }
}

TEST_F(LayerCloneTest, ButtonsAndPatternsNotWhollySelectedAreNotCloned)
{
    Pattern* partial = AddSquare(0);
    // All outline points and lines are selected but the pattern itself is not, and the assertion
    // confirms that this does not count as wholly selected.
    partial->GetPointList().SelectAll();
    partial->GetLineList().SelectAll();
    ASSERT_FALSE(partial->IsWhollySelected(true));
    ButtonHead* button = AddButton();
    // A button is selected through its sewing area.
    button->GetSewingAreas().emplace_back();
    button->Select();
    // The buffer holds something to place, which the selection does not match.
    editor().SetEditMode(9, false, false);
    // With a filled buffer the command cannot end early as it does for an empty one, so the result
    // depends on the selection alone. The release gives up the unique_ptr's hold, and TearDown
    // clears the buffer.
    editor().GetCopiedPatternList().push_back(MakeSquarePattern(10.0f).release());
    editor().SetEditMode(59, false, false);
    const size_t steps = editor().GetUndoRecordCount();

    editor().LayerClone(true);
    // The two entries are the partly selected square and the button, so nothing was added.
    EXPECT_EQ(editor().GetPatterns().size(), 2u);
    EXPECT_EQ(editor().GetUndoRecordCount(), steps);
    EXPECT_EQ(editor().GetEditMode(), 9);
}

TEST_F(LayerCloneTest, OverTheButtonsAndTrimsMoveToTheCloneAndUnderTheyStay)
{
    for (const bool over : {true, false}) {
        Library::GetInstance()->ClearSelection();
        const size_t count = editor().GetPatterns().size();
        Pattern* source = AddSquare(1000.0f * static_cast<float>(count));
        ButtonHead* button = AddButton();
        ButtonSewingArea area;
        area.center.SetPattern(source);
        area.center.SetLocalPosition(vec2(60, 60));
        button->GetSewingAreas().push_back(area);
        trims.push_back(std::make_unique<TrimObject>());
        TrimObject* trim = trims.back().get();
        trim->AddAnchorPattern(source);
        editor().GetKindItems<TrimObject>().push_back(trim);
        Library::GetInstance()->ClearSelection();
        source->Select();
        EnterPlacing(over ? 59 : 60);
        editor().LayerClone(over);
        // The source and the button stand at indices count and count + 1, so the clone begins at
        // count + 2.
        const std::vector<Pattern*> clones = Clones(count + 2);
        ASSERT_EQ(clones.size(), 1u);

        const IPatternPiece* expected = over ? static_cast<IPatternPiece*>(clones[0]) : source;
        EXPECT_EQ(button->GetSewingAreas()[0].center.GetPattern(), expected) << over;
        // Only the pattern of the anchor changes; the local position stays at 60, so the button
        // keeps its place within whichever piece holds it.
        EXPECT_EQ(button->GetSewingAreas()[0].center.GetLocalPosition().x, 60.0f);
        const std::vector<unsigned int> onSource{source->GetID()};
        // Both ID lists are built while the clone is in the garment, and serve again after undo
        // and redo. Redo must therefore bring back a clone with the same ID.
        const std::vector<unsigned int> onClone{over ? clones[0]->GetID() : source->GetID()};
        EXPECT_EQ(trim->GetAnchorPatternIDs(), onClone) << over;
        editor().Undo();
        EXPECT_EQ(button->GetSewingAreas()[0].center.GetPattern(), static_cast<IPatternPiece*>(source)) << over;
        EXPECT_EQ(trim->GetAnchorPatternIDs(), onSource) << over;
        editor().Redo();
        EXPECT_EQ(button->GetSewingAreas()[0].center.GetPattern(), expected) << over;
        EXPECT_EQ(trim->GetAnchorPatternIDs(), onClone) << over;
        static_cast<Instance*>(source)->Unlink(true);
    }
}

// A buttonhole printed on the source follows its anchors: over, the clone
// takes it into its print list with an anchor in front of the source's;
// under, it stays with an anchor on the clone behind. Undo puts it back.
TEST_F(LayerCloneTest, OverTheButtonholeMovesIntoTheClonesPrintsAndUnderItStays)
{
    for (const bool over : {true, false}) {
        Library::GetInstance()->ClearSelection();
        const size_t count = editor().GetPatterns().size();
        Pattern* source = AddSquare(1000.0f * static_cast<float>(count));
        auto* hole = new ButtonHole();
        hole->SetOwningPattern(source);
        // The rectangle is centred on the anchor set below: (50 + 70) / 2 = 60 and (57 + 63) / 2 =
        // 60.
        hole->BuildPolygon(QuilvanixTest::Rect(50, 57, 70, 63), nullptr, true, false, false);
        ButtonSewingArea area;
        area.center.SetPattern(source);
        area.center.SetLocalPosition(vec2(60, 60));
        area.center.Relocate();
        hole->GetSewingAreas().push_back(area);
        // The hole is entered in the print list, in the owning list and as a child of the source.
        // The checks below follow both the print list and the parent, so the two have to agree
        // before the command runs.
        source->listPrintTexture.push_back(hole);
        source->listPrintTextureOwned.SetOwnsItems(true);
        source->listPrintTextureOwned.push_back(hole);
        source->AddChild(hole);
        source->Select();
        EnterPlacing(over ? 59 : 60);
        editor().LayerClone(over);
        const std::vector<Pattern*> clones = Clones(count + 1);
        ASSERT_EQ(clones.size(), 1u);
        Pattern* clone = clones[0];
        // Counting instead of searching also catches a hole entered twice, which would give 2.
        const auto holds = [hole](const Pattern* pattern) {
            return std::count(pattern->listPrintTexture.begin(), pattern->listPrintTexture.end(), hole);
        };

        ASSERT_EQ(hole->GetSewingAreas().size(), 2u) << over;
        // The expected anchors run from front to back: the clone leads when it lies over the
        // source, and the source leads when the clone lies under it.
        const std::vector<IPatternPiece*> order =
            over ? std::vector<IPatternPiece*>{clone, source} : std::vector<IPatternPiece*>{source, clone};
        EXPECT_EQ(hole->GetSewingAreas()[0].center.GetPattern(), order[0]) << over;
        EXPECT_EQ(hole->GetSewingAreas()[1].center.GetPattern(), order[1]) << over;
        EXPECT_EQ(holds(clone), over ? 1 : 0);
        EXPECT_EQ(holds(source), over ? 0 : 1);
        EXPECT_EQ(hole->GetParent(), over ? static_cast<Transformer*>(clone) : source);
        editor().Undo();
        // The command raised the anchors from one to two, so undo must remove the added one as
        // well as return the hole to the source's list and parent.
        EXPECT_EQ(hole->GetSewingAreas().size(), 1u) << over;
        EXPECT_EQ(holds(source), 1) << over;
        EXPECT_EQ(hole->GetParent(), source) << over;
        editor().Redo();
        EXPECT_EQ(holds(clone), over ? 1 : 0);
        static_cast<Instance*>(source)->Unlink(true);
    }
}

} // namespace
