// The copy buffer: what a copy takes from the selection, the sewing it
// rewires onto the copies, and a paste of the copies that undo and redo
// hand back while the source's sewing keeps its twins.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Editor2DFixtures.h"
#include "Source/Cloth/Trim/ButtonArbiter.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/LibraryPatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Stitch/PuckeringPropertyLibrary.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"
#include "support/LibraryGarmentTest.h"
#include "support/SewnPatterns.h"

using namespace Quilvane;
using QuilvanixTest::MakeEdgePattern;
using QuilvanixTest::MakeSquarePattern;
using QuilvanixTest::SewLines;

namespace {

// Shapes here are allocated with new and handed over to the pattern or garment that will delete
// them, so TearDown has to take things apart in a fixed order.
class CopyBufferTest : public QuilvanixTest::LibraryGarmentTest {
protected:
    // A closed inner square of the pattern, one of its children.
    Shape2D* AddInner(Pattern* pattern, bool hole = false)
    {
        auto* inner = new Shape2D(std::vector<vec2>{vec2(10, 10), vec2(20, 10), vec2(20, 20), vec2(10, 20)}, pattern,
                                  true, hole, false);
        pattern->listInnerShape.push_back(inner);
        // listInnerShape only refers to the shape; this second list is the one that deletes it,
        // once it has been told to own its items. A shape missing from it would leak.
        pattern->listInnerShapeOwned.push_back(inner);
        pattern->listInnerShapeOwned.SetOwnsItems(true);
        pattern->AddChild(inner);
        return inner;
    }

    void TearDown() override
    {
        // The selection and the copy buffer go first because they can refer to garment objects: a
        // copied print still names the source pattern as its owner, and a copied seam can name a
        // source seam as its twin. The patterns are detached next, and only then is the editor
        // cleared.
        Library::GetInstance()->ClearSelection();
        editor().ClearCopyBuffer();
        for (Pattern* pattern : made)
            pattern->DetachFromParent();
        editor().ClearEditor();
        // The garment's references, not the editor's own release (its destructor runs that).
        editor().ClothItems::ReleaseAll();
    }
};

// Reads the point as the shape stores it, without applying a matrix, so it shows whether a copy's
// own coordinates were moved to world space.
vec2 FirstPoint(const Shape2D& shape)
{
    return shape.GetPointList()[0]->GetPosition2D();
}

} // namespace

TEST_F(CopyBufferTest, AWholePatternTravelsWithItsInnerShapesAndASelectedInnerShapeAloneInWorldCoordinates)
{
    Pattern* whole = Add(MakeSquarePattern(100.0f), 0);
    AddInner(whole);
    // The offset of 500 separates local from world coordinates: the inner square's first point is
    // (10, 10) in the pattern and (510, 10) in the world.
    Pattern* partial = Add(MakeSquarePattern(100.0f), 500);
    Shape2D* selectedInner = AddInner(partial);
    whole->Select();
    selectedInner->Select();

    editor().CopySelection(false);
    ASSERT_EQ(editor().GetCopiedPatternList().size(), 1u);
    // Copied patterns are kept in a list of Shape2D, so the cast checks that a full pattern was
    // made and not just its outline.
    auto* copy = dynamic_cast<Pattern*>(editor().GetCopiedPatternList()[0]);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, whole);
    EXPECT_EQ(copy->listInnerShape.size(), 1u);
    // The inner shape of the unselected pattern, placed where it lies.
    ASSERT_EQ(editor().GetCopiedShapeList().size(), 1u);
    const Shape2D* shape = editor().GetCopiedShapeList()[0];
    EXPECT_NEAR(FirstPoint(*shape).x, 510.0f, 1e-4f);
    EXPECT_NEAR(FirstPoint(*shape).y, 10.0f, 1e-4f);
    // The offset of 500 has gone into the points, so the matrix must carry no translation;
    // otherwise it would be applied twice.
    const mat3 m = shape->GetWorldMatrix();
    EXPECT_EQ(m[6], 0.0f);
    EXPECT_EQ(m[0], 1.0f);
    // Copying records nothing.
    EXPECT_EQ(editor().GetUndoRecordCount(), 2u);
}

TEST_F(CopyBufferTest, AnOutlineSelectedWithoutItsInnerShapeIsNotCopiedNorAreButtons)
{
    Pattern* pattern = Add(MakeSquarePattern(100.0f), 0);
    AddInner(pattern);
    // Selects every point and line of the outline without selecting the inner shape. The pattern
    // counts as whole only when inner shapes are ignored, and that is not enough for a copy.
    pattern->GetPointList().SelectAll();
    pattern->GetLineList().SelectAll();
    ASSERT_TRUE(pattern->IsWhollySelected(false));
    // Button heads can stand in the garment's pattern list, as the next test shows, so copying has
    // to tell them apart from real patterns.
    auto button = std::make_unique<ButtonHead>();
    EXPECT_FALSE(PatternEditor::IsCopyablePattern(button.get()));
    EXPECT_TRUE(PatternEditor::IsCopyablePattern(pattern));

    editor().CopySelection(false);
    EXPECT_TRUE(editor().GetCopiedPatternList().empty());
    EXPECT_TRUE(editor().GetCopiedShapeList().empty());
}

// Selected buttons are copied before selected buttonholes, each with its
// place; a fastened pair is kept among the copies only when both of its
// ends were copied, and a selected buttonhole is never copied as a print.
TEST_F(CopyBufferTest, SelectedButtonsAndButtonholesAreCopiedWithThePairsAmongThem)
{
    Pattern* pattern = Add(MakeSquarePattern(100.0f), 0);
    // Places a head on the pattern's mesh by three weights that sum to 1. The two heads below use
    // different weights, so that their copied positions can be told apart.
    const auto addHead = [&](const vec3& abc) {
        auto* head = new ButtonHead();
        head->GetSewingAreas().emplace_back();
        head->GetSewingAreas()[0].center.SetFromMesh(pattern, 0, abc);
        editor().GetPatterns().AddPattern(head, nullptr);
        editor().AddChild(head);
        return head;
    };
    // A buttonhole is registered among the pattern's print textures: in the list, in the list that
    // deletes it, and as a child. A copy that simply walked the prints would therefore pick it up
    // a second time.
    const auto addHole = [&](float x) {
        auto* hole = new ButtonHole();
        hole->GetSewingAreas().emplace_back();
        hole->GetSewingAreas()[0].center.SetFromMesh(pattern, 0, vec3(1.0f / 3.0f, 1.0f / 3.0f, 1.0f / 3.0f));
        hole->BuildPolygon({vec2(x, 40), vec2(x + 10, 40), vec2(x + 10, 50), vec2(x, 50)}, nullptr, true, false, false);
        hole->SetOwningPattern(pattern);
        pattern->listPrintTexture.push_back(hole);
        pattern->listPrintTextureOwned.SetOwnsItems(true);
        pattern->listPrintTextureOwned.push_back(hole);
        pattern->AddChild(hole);
        return hole;
    };
    ButtonHead* b0 = addHead(vec3(1.0f, 0.0f, 0.0f));
    ButtonHead* b1 = addHead(vec3(0.0f, 1.0f, 0.0f));
    ButtonHole* h0 = addHole(40.0f);
    ButtonHole* h1 = addHole(60.0f);
    // B0 through H1, B1 through H0; H0 is not selected.
    editor().GetKindItems<ButtonArbiter>().push_back(new ButtonArbiter(b0, h1));
    editor().GetKindItems<ButtonArbiter>().push_back(new ButtonArbiter(b1, h0));
    // For buttons and buttonholes the selection is held by the sewing area, so the flag is set
    // there.
    for (ButtonBase* item : std::vector<ButtonBase*>{b0, b1, h1})
        item->GetSewingAreas()[0].selected = true;
    // Also selected the way a print is, which gives the check for an empty print list below
    // something to catch.
    h1->Select();

    editor().CopySelection(false);
    EXPECT_TRUE(editor().GetCopiedPrintTextures().empty());
    const std::vector<std::unique_ptr<Element>>& items = editor().GetCopiedButtonItems();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_NE(dynamic_cast<ButtonHead*>(items[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<ButtonHead*>(items[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<ButtonHole*>(items[2].get()), nullptr);
    // The buffer owns its items, so they must be new objects and not the garment's own.
    for (const std::unique_ptr<Element>& item : items) {
        EXPECT_NE(item.get(), b0);
        EXPECT_NE(item.get(), h1);
    }
    // Positions and matrices run parallel to the items: entry 0 belongs to the copy of b0 and
    // entry 1 to that of b1.
    ASSERT_EQ(editor().GetCopiedButtonPositions().size(), 3u);
    EXPECT_NEAR(editor().GetCopiedButtonPositions()[0].x, b0->GetAnchorPosition2D().x, 1e-4f);
    EXPECT_NEAR(editor().GetCopiedButtonPositions()[1].y, b1->GetAnchorPosition2D().y, 1e-4f);
    ASSERT_EQ(editor().GetCopiedButtonMatrices().size(), 3u);
    EXPECT_EQ(editor().GetCopiedButtonMatrices()[0][6], 0.0f);
    // A pair holds indices into the copied items, head first. The items are b0, b1, h1, so b0 with
    // h1 becomes {0, 2}, while b1 with h0 is dropped because h0 was not copied.
    const std::vector<std::pair<int32_t, int32_t>> pairs = {{0, 2}};
    EXPECT_EQ(editor().GetCopiedButtonPairs(), pairs);

    editor().ClearCopyBuffer();
    EXPECT_TRUE(editor().GetCopiedButtonItems().empty());
    EXPECT_TRUE(editor().GetCopiedButtonPairs().empty());
    // The test allocated these arbiters, so it deletes them and empties the list before TearDown
    // clears the editor.
    for (ButtonArbiter* arbiter : editor().GetKindItems<ButtonArbiter>())
        delete arbiter;
    editor().GetKindItems<ButtonArbiter>().clear();
}

TEST_F(CopyBufferTest, ASelectedPrintOfAnUnselectedPatternIsCopiedWithItsWorldPlace)
{
    Pattern* pattern = Add(MakeSquarePattern(100.0f), 300);
    auto* print = new PrintTexture();
    print->BuildPolygon({vec2(10, 10), vec2(30, 10), vec2(30, 30)}, nullptr, true, false, false);
    print->SetOwningPattern(pattern);
    pattern->listPrintTexture.push_back(print);
    pattern->listPrintTextureOwned.push_back(print);
    pattern->listPrintTextureOwned.SetOwnsItems(true);
    pattern->AddChild(print);
    print->Select();

    editor().CopySelection(false);
    EXPECT_TRUE(editor().GetCopiedPatternList().empty());
    ASSERT_EQ(editor().GetCopiedPrintTextures().size(), 1u);
    PrintTexture* copy = editor().GetCopiedPrintTextures()[0];
    // The copy still points at the source pattern, so the buffer must be cleared before that
    // pattern goes away.
    EXPECT_EQ(copy->GetOwningPattern(), pattern);
    // Unlike a copied inner shape, whose points are moved, a print keeps its place in its matrix:
    // entry 6 is the x translation, here the pattern's 300.
    EXPECT_EQ(copy->GetLocalMatrix()[6], 300.0f);
}

TEST_F(CopyBufferTest, OnlySewingBetweenCopiedPatternsIsCopiedOntoTheCopies)
{
    Pattern* a = Add(MakeEdgePattern({0, 100}), 0);
    Pattern* b = Add(MakeEdgePattern({0, 100}), 200);
    Pattern* c = Add(MakeEdgePattern({0, 100, 200}), 400);
    SeamLinePairGroupList groups(false);
    groups.push_back(SewLines(*a, 1, *b, 1));
    groups.push_back(SewLines(*a, 0, *c, 0));
    // The second group now has lines of a and b on side 0 and two lines of c on side 1. Both
    // copied patterns take part in it, yet it must be left out because c is not copied.
    groups.back()->AddSideLine(QuilvanixTest::WholeLine(*b, 1), 0, false);
    groups.back()->AddSideLine(QuilvanixTest::WholeLine(*c, 1), 1, false);
    ASSERT_TRUE(editor().AddSeamLines(groups, false, nullptr));
    a->Select();
    b->Select();

    editor().CopySelection(false);
    ASSERT_EQ(editor().GetCopiedPatternList().size(), 2u);
    ASSERT_EQ(editor().GetCopiedSeamLinePairGroups().size(), 1u);
    const SeamLinePairGroup* copy = editor().GetCopiedSeamLinePairGroups()[0];
    // The sides keep their order: side 0 was on a, which is the first copied pattern, and side 1
    // on b, the second.
    EXPECT_EQ(copy->GetSide(0)[0]->GetShape(), editor().GetCopiedPatternList()[0]);
    EXPECT_EQ(copy->GetSide(1)[0]->GetShape(), editor().GetCopiedPatternList()[1]);
}

// Patterns a and b sewn by one group, their mirrors sewn by its twin.
class MirroredCopyTest : public CopyBufferTest {
protected:
    void SetUp() override
    {
        CopyBufferTest::SetUp();
        a = Add(MakeEdgePattern({0, 100}), 0);
        b = Add(MakeEdgePattern({0, 100}), 200);
        a2 = Add(MakeEdgePattern({0, 100}), -200);
        b2 = Add(MakeEdgePattern({0, 100}), -400);
        // The patterns have to be mirrored before the twin is created, since the twin is sewn on
        // their partners.
        QuilvanixTest::MirrorPatterns(*a, *a2);
        QuilvanixTest::MirrorPatterns(*b, *b2);
        SeamLinePairGroupList groups(false);
        seam = SewLines(*a, 1, *b, 1);
        twin = seam->CreateSymmetricTwin();
        ASSERT_NE(twin, nullptr);
        // Only the seam itself is handed in. The editor holding two groups afterwards shows that
        // adding a seam brings its twin along.
        groups.push_back(seam);
        ASSERT_TRUE(editor().AddSeamLines(groups, false, nullptr));
        ASSERT_EQ(editor().GetSeamLinePairGroups().size(), 2u);
        ASSERT_EQ(twin->GetTwin(), seam);
    }

    Pattern *a = nullptr, *b = nullptr, *a2 = nullptr, *b2 = nullptr;
    SeamLinePairGroup* seam = nullptr;
    SeamLinePairGroup* twin = nullptr;
};

TEST_F(MirroredCopyTest, CopyPasteAndUndoKeepTheSeamsTwins)
{
    for (Pattern* pattern : {a, b, a2, b2})
        pattern->Select();
    editor().CopySelection(true);
    ASSERT_EQ(editor().GetCopiedPatternList().size(), 4u);
    ASSERT_EQ(editor().GetCopiedSeamLinePairGroups().size(), 2u);
    // Copying builds a new pair of twins and must leave the links between the source seams as they
    // were.
    EXPECT_EQ(seam->GetTwin(), twin);
    EXPECT_EQ(twin->GetTwin(), seam);

    // The paste: the buffer's copies enter the garment as one step.
    ClothItems pasted;
    for (Shape2D* copy : editor().GetCopiedPatternList())
        pasted.GetPatterns().push_back(copy);
    for (SeamLinePairGroup* copy : editor().GetCopiedSeamLinePairGroups())
        pasted.GetSeamLinePairGroups().push_back(copy);
    // The garment takes them over: the buffer lets them go without deleting.
    editor().GetCopiedPatternList().clear();
    editor().GetCopiedSeamLinePairGroups().clear();
    // Taken before the items are handed to the editor, so the list of copies does not depend on
    // what that call does to pasted.
    const std::vector<Shape2D*> pastedPatterns(pasted.GetPatterns().begin(), pasted.GetPatterns().end());
    for (Shape2D* copy : pastedPatterns)
        made.push_back(static_cast<Pattern*>(copy));
    // Counted just before the paste, so that the patterns and seams together can be shown to add
    // exactly one undo step.
    const size_t steps = editor().GetUndoRecordCount();
    editor().AddClothItems(pasted, FabricLibrary(), TopStitchStylePropertyLibrary(false, nullptr),
                           PuckeringPropertyLibrary(false, nullptr), SymmetryPairVector(), true, nullptr);
    ASSERT_EQ(editor().GetUndoRecordCount(), steps + 1);
    // Keeps the pointers themselves, 2 source groups and 2 copies. Redo has to bring back these
    // same objects in the same order, not equal new ones.
    const std::vector<SeamLinePairGroup*> afterPaste(editor().GetSeamLinePairGroups().begin(),
                                                     editor().GetSeamLinePairGroups().end());
    ASSERT_EQ(afterPaste.size(), 4u);

    // The second round starts from the state that the first undo and redo left behind, so a link
    // damaged by either of them shows up here.
    for (int round = 0; round < 2; ++round) {
        editor().Undo();
        EXPECT_EQ(editor().GetSeamLinePairGroups().size(), 2u);
        EXPECT_EQ(editor().GetPatterns().size(), 4u);
        EXPECT_EQ(seam->GetTwin(), twin);
        EXPECT_EQ(twin->GetTwin(), seam);
        editor().Redo();
        EXPECT_EQ(std::vector<SeamLinePairGroup*>(editor().GetSeamLinePairGroups().begin(),
                                                  editor().GetSeamLinePairGroups().end()),
                  afterPaste);
        EXPECT_EQ(seam->GetTwin(), twin);
        EXPECT_EQ(twin->GetTwin(), seam);
    }
}

TEST_F(MirroredCopyTest, ASymmetricPasteNamesTheSourcesTwinWhichKeepsItsOwnPartner)
{
    a->Select();
    b->Select();
    // The third flag asks for a symmetric paste. It is set before the copy because the copied seam
    // gets its twin while copying.
    editor().SetPasteFlags(false, false, true);
    editor().CopySelection(true);
    ASSERT_EQ(editor().GetCopiedSeamLinePairGroups().size(), 1u);
    const SeamLinePairGroup* copy = editor().GetCopiedSeamLinePairGroups()[0];
    // The link runs one way: the copy names the source's twin, while that twin keeps the source
    // seam as its partner. Linking back would break the source pair.
    EXPECT_EQ(copy->GetTwin(), twin);
    EXPECT_EQ(twin->GetTwin(), seam);
    EXPECT_EQ(seam->GetTwin(), twin);
    editor().SetPasteFlags(false, false, false);
}

TEST_F(CopyBufferTest, TheCopyAsCommandsMakeShapesAndPatternsOfTheSelection)
{
    Pattern* pattern = Add(MakeSquarePattern(100.0f), 1000);
    // Made as a hole, so that the clone can be checked for dropping that property.
    Shape2D* hole = AddInner(pattern, true);
    hole->Select();

    // Works straight from the selection, with no CopySelection before it. The first point lands at
    // 1000 + 10 = 1010.
    editor().CopyAsInnerShapes();
    ASSERT_EQ(editor().GetCopiedShapeList().size(), 1u);
    EXPECT_NEAR(FirstPoint(*editor().GetCopiedShapeList()[0]).x, 1010.0f, 1e-4f);

    // Replaces what the buffer held: the inner shape from the previous command is gone and one
    // pattern takes its place.
    editor().CloneAsPatterns();
    EXPECT_TRUE(editor().GetCopiedShapeList().empty());
    ASSERT_EQ(editor().GetCopiedPatternList().size(), 1u);
    const Shape2D* clone = editor().GetCopiedPatternList()[0];
    // The source was a hole, but its clone is an outline in its own right. It still lies at the
    // same world position.
    EXPECT_FALSE(clone->IsHole());
    EXPECT_NEAR(FirstPoint(*clone).x, 1010.0f, 1e-4f);
}
