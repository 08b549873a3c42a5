// The adders of single item kinds: one undo step each, nothing for an empty
// list, cut lines on the avatar they were drawn on, and the sewing of one
// shape along another.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Editor2DFixtures.h"
#include "Source/Cloth/Trim/ButtonArbiter.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Garment/GarmentFixtures.h"
#include "Source/PatternEditor/Garment/GarmentMeasure.h"
#include "Source/PatternEditor/LibraryPatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Sewing/Basting.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/Tack.h"
#include "Source/PatternEditor/Shape/CutLineShape.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "support/SewnPatterns.h"

using namespace Quilvane;

namespace {

class AddingMarksTest : public QuilvanixTest::WithFabric {
protected:
    // The history is cleared before the items are deleted, so that no record is left referring to
    // an item that has gone.
    void TearDown() override
    {
        editor().ClearEditor();
        editor().DeleteAll();
    }

    PatternEditor& editor() { return garment.editor; }
    size_t Steps() const { return garment.editor.GetUndoRecordCount(); }

    // Adds the two items as one step that undo and redo take out and put
    // back; an empty list adds nothing.
    template <class T, class Add>
    void ExpectOneStep(std::vector<T*>& list, const std::vector<T*>& items, Add add)
    {
        const size_t steps = Steps();
        // An empty list must not push a step either, or the user would have an undo that changes
        // nothing.
        add(std::vector<T*>{});
        EXPECT_EQ(Steps(), steps);
        EXPECT_TRUE(list.empty());

        add(items);
        EXPECT_EQ(Steps(), steps + 1);
        EXPECT_EQ(list, items);
        for (T* item : items)
            EXPECT_TRUE(item->IsSelected());
        editor().Undo();
        EXPECT_TRUE(list.empty());
        editor().Redo();
        // Pointers are compared, so redo has to bring back the very same objects in the same
        // order, not copies of them.
        EXPECT_EQ(list, items);
    }

    QuilvanixTest::LibraryPatternEditor garment;
};

} // namespace

TEST_F(AddingMarksTest, EachKindEntersItsListAsOneStep)
{
    // A tack is a kind of basting and goes into the same list, so the pair also shows that the two
    // mix in one step.
    ExpectOneStep<Basting>(editor().GetBastings(), {new Basting(), new Tack()},
                           [&](const std::vector<Basting*>& items) { editor().AddBastings(items, nullptr); });
    ExpectOneStep<GarmentMeasure>(
        editor().GetGarmentMeasures(), {new GarmentMeasure(), new GarmentMeasure()},
        [&](const std::vector<GarmentMeasure*>& items) { editor().Add3DGarmentMeasures(items, nullptr); });
    ExpectOneStep<CutLineShape>(
        editor().GetCutLineShapes(), {new CutLineShape(), new CutLineShape()},
        [&](const std::vector<CutLineShape*>& items) { editor().AddCutLineShapes(items, nullptr); });

    // Arbiters are not selected when added.
    std::vector<ButtonArbiter*>& arbiters = editor().GetKindItems<ButtonArbiter>();
    // The count is taken afresh because the three kinds above have already left their steps on the
    // stack. The shared helper is not used here, as it expects added items to be selected.
    const size_t steps = Steps();
    editor().AddButtonArbiters({}, nullptr);
    EXPECT_EQ(Steps(), steps);
    auto* arbiter = new ButtonArbiter();
    editor().AddButtonArbiters({arbiter}, nullptr);
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(arbiters, std::vector<ButtonArbiter*>{arbiter});

    // Given an outer group, the adders add into it and push nothing.
    auto outer = std::make_unique<UnReMultipleOperations>(&editor(), QStringLiteral("Tools"));
    auto* second = new ButtonArbiter();
    editor().AddButtonArbiters({second}, outer.get());
    auto* basting = new Basting();
    editor().AddBasting(basting, outer.get());
    // The list adder and the single adder each contribute one record to the group, while the stack
    // keeps its earlier count.
    EXPECT_EQ(outer->Count(), 2);
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(arbiters.size(), 2u);
    // Pushing the group hands its records to the stack, which makes the two additions a single
    // step.
    editor().AddUndo(std::move(outer));
}

// Fastening is one step: undoing it opens the button and the buttonhole
// again, and redoing closes them.
TEST_F(AddingMarksTest, UndoingAFasteningOpensTheButtonAndTheButtonholeAgain)
{
    // The raw pointer is released because the editor takes the pattern over; the test does not
    // delete it.
    Pattern* pattern = QuilvanixTest::MakeSquarePattern(100.0f).release();
    editor().AddPattern(pattern, false, nullptr);
    auto* head = new ButtonHead();
    // An outline of its own, for the garment's outline check.
    head->BuildPolygon({vec2(0, 0), vec2(5, 0), vec2(5, 5), vec2(0, 5)}, nullptr, true, false, false);
    editor().GetPatterns().AddPattern(head, nullptr);
    editor().AddChild(head);
    auto* hole = new ButtonHole();
    hole->BuildPolygon({vec2(40, 40), vec2(50, 40), vec2(50, 50), vec2(40, 50)}, nullptr, true, false, false);
    // The hole is tied to its pattern in several places: its owner, both texture lists and the
    // child tree. The second list is set to own its items, as the test gives the hole up here.
    hole->SetOwningPattern(pattern);
    pattern->listPrintTexture.push_back(hole);
    pattern->listPrintTextureOwned.SetOwnsItems(true);
    pattern->listPrintTextureOwned.push_back(hole);
    pattern->AddChild(hole);

    auto* arbiter = new ButtonArbiter(head, hole);
    // Adding the arbiter is what closes the pair; neither the button nor the buttonhole is closed
    // by the test itself.
    editor().AddButtonArbiters({arbiter}, nullptr);
    EXPECT_EQ(editor().FindButtonHoleOfHead(head), hole);
    ASSERT_TRUE(head->IsClosed());
    editor().Undo();
    EXPECT_TRUE(editor().GetKindItems<ButtonArbiter>().empty());
    EXPECT_FALSE(head->IsClosed());
    EXPECT_FALSE(hole->IsClosed());
    // The lookup from button to buttonhole goes with the arbiter, so once the fastening is undone
    // there is no partner to find.
    EXPECT_EQ(editor().FindButtonHoleOfHead(head), nullptr);
    editor().Redo();
    EXPECT_TRUE(head->IsClosed());
    EXPECT_TRUE(hole->IsClosed());
    // After the redo the lookup is made from the buttonhole's side, so both directions are
    // covered.
    EXPECT_EQ(editor().FindButtonHeadOfHole(hole), head);
}

TEST_F(AddingMarksTest, EachCutLineGoesWhereItWasDrawn)
{
    AvatarRoot avatar(QStringLiteral("Avatar"));
    auto* onAvatar = new CutLineShape();
    onAvatar->SetAvatarRoot(&avatar);
    auto* onCloth = new CutLineShape();
    auto* laterOnAvatar = new CutLineShape();
    laterOnAvatar->SetAvatarRoot(&avatar);
    ASSERT_EQ(onAvatar->GetAvatarRoot(), &avatar);
    ASSERT_FALSE(onCloth->IsOnAvatar());

    // Both orders: neither the first shape nor the list decides for the rest.
    editor().AddCutLineShapes({onAvatar, onCloth}, nullptr);
    editor().AddCutLineShapes({laterOnAvatar}, nullptr);
    // The first call fills two lists and still counts as one step, so two calls make two.
    ASSERT_EQ(Steps(), 2u);
    EXPECT_EQ(editor().GetUndoStack().back()->GetText(), QStringLiteral("Line (Avatar)"));
    const std::vector<CutLineShape*> both{onAvatar, laterOnAvatar};
    EXPECT_EQ(std::vector<CutLineShape*>(avatar.GetCutLineShapes().begin(), avatar.GetCutLineShapes().end()), both);
    EXPECT_EQ(std::vector<CutLineShape*>(editor().GetCutLineShapes().begin(), editor().GetCutLineShapes().end()),
              std::vector<CutLineShape*>{onCloth});

    editor().Undo();
    editor().Undo();
    EXPECT_TRUE(avatar.GetCutLineShapes().empty());
    EXPECT_TRUE(editor().GetCutLineShapes().empty());
    // One redo brings back the first call only: one shape on the avatar and one on the cloth, with
    // the later avatar shape still out.
    editor().Redo();
    EXPECT_EQ(avatar.GetCutLineShapes().size(), 1u);
    EXPECT_EQ(editor().GetCutLineShapes().size(), 1u);
    // Undone, the avatar's shapes are kept by the avatar, not by the record.
    editor().Undo();
    // The avatar is local to this test and is destroyed before TearDown runs, so the records that
    // refer to it have to be dropped here.
    editor().ClearEditor();
}

TEST_F(AddingMarksTest, SewingOneShapeAlongAnotherMakesAGroupAndNoStep)
{
    auto first = QuilvanixTest::MakeEdgePattern({0, 100, 200});
    auto second = QuilvanixTest::MakeEdgePattern({0, 150});
    // The colour is read before the sewing, since the new group is to take the next one. The
    // comparison holds only if asking with false leaves the palette where it is.
    const vec3 next = Library::GetInstance()->NextPaletteColor(false);
    SeamLinePairGroupList out(false);
    editor().SewLinePair(first.get(), second.get(), out);
    ASSERT_EQ(out.size(), 1u);
    // The group is returned through the list without a step, so the test takes it over and frees
    // it at the end.
    std::unique_ptr<SeamLinePairGroup> group(out[0]);
    EXPECT_EQ(Steps(), 0u);
    EXPECT_TRUE(group->IsSeamShown());
    EXPECT_EQ(group->GetColor().x, next.x);
    EXPECT_EQ(group->GetColor().z, next.z);
    ASSERT_EQ(group->GetBuiltPairs().size(), 1u);
    const SeamLine& along = group->GetBuiltPairs()[0]->GetSide(0);
    EXPECT_EQ(along.GetShape(), first.get());
    // A single pair runs from ratio 0 on the first line to ratio 1 on the last, so the whole line
    // list is sewn at once and not line by line.
    EXPECT_EQ(along.GetStartLine(), first->GetLineList().front());
    EXPECT_EQ(along.GetEndLine(), first->GetLineList().back());
    EXPECT_EQ(along.GetStartRatio(), 0.0f);
    EXPECT_EQ(along.GetEndRatio(), 1.0f);
    EXPECT_EQ(group->GetBuiltPairs()[0]->GetSide(1).GetShape(), second.get());
}

TEST_F(AddingMarksTest, AWorkingCopyOfThePatternIsMadeOnceAndTakesTheShapesSelection)
{
    auto pattern = QuilvanixTest::MakeEdgePattern({0, 100});
    Shape2D* inner = QuilvanixTest::AddInner(*pattern, QuilvanixTest::Rect(10, 10, 40, 40));

    // An inner shape is passed, yet its whole pattern is copied, because the working shape needs a
    // working pattern as its parent.
    editor().CopyShapeToWorkingPattern(inner);
    ASSERT_EQ(editor().GetWorkingPatterns().size(), 1u);
    EXPECT_EQ(editor().GetWorkingPatterns()[0]->GetLinkedShape(), pattern.get());
    ASSERT_EQ(editor().GetWorkingShapes().size(), 1u);
    Shape2D* working = editor().GetWorkingShapes()[0];
    EXPECT_EQ(working->GetLinkedShape(), inner);
    EXPECT_EQ(working->GetParent(), editor().GetWorkingPatterns()[0].get());

    // The second time only the selection is carried over.
    inner->GetPointList()[2]->Select();
    editor().CopyShapeToWorkingPattern(inner);
    EXPECT_EQ(editor().GetWorkingPatterns().size(), 1u);
    EXPECT_EQ(editor().GetWorkingShapes().size(), 1u);
    EXPECT_TRUE(working->GetPointList()[2]->IsSelected());
    EXPECT_FALSE(working->GetPointList()[1]->IsSelected());
    EXPECT_EQ(Steps(), 0u);
}

TEST_F(AddingMarksTest, WorkingCopiesKeepThePartnerAndTheInstancesLinkedAndALoneShapeIsCopiedAlone)
{
    auto pattern = QuilvanixTest::MakeEdgePattern({0, 100});
    auto partner = QuilvanixTest::MakeEdgePattern({0, 100});
    auto instance = QuilvanixTest::MakeEdgePattern({0, 100});
    QuilvanixTest::MirrorPatterns(*pattern, *partner);
    // The mirrored partner and the linked instance are two separate relations, and the copy has to
    // follow both to reach all three patterns.
    static_cast<Instance*>(pattern.get())->LinkWith(instance.get());

    editor().CopyShapeToWorkingPattern(pattern.get());
    // This refers to the editor's live list, so it shows the fourth copy later on. The pointer
    // taken from its first entry survives that growth because the patterns are held by owning
    // pointers.
    const std::vector<std::unique_ptr<Pattern>>& copies = editor().GetWorkingPatterns();
    ASSERT_EQ(copies.size(), 3u);
    Pattern* copy = copies[0].get();
    EXPECT_EQ(copy->GetLinkedShape(), pattern.get());
    EXPECT_EQ(copies[1]->GetLinkedShape(), partner.get());
    EXPECT_EQ(copies[2]->GetLinkedShape(), instance.get());
    // The copies must be linked to each other. A link kept to an original would let work on a copy
    // reach the real patterns.
    EXPECT_EQ(copy->GetPartner(), copies[1].get());
    EXPECT_EQ(static_cast<Instance*>(copy)->GetNext(), static_cast<Instance*>(copies[2].get()));
    // The copy first, then its linked copies.
    ASSERT_EQ(editor().GetWorkingShapes().size(), 3u);
    EXPECT_EQ(editor().GetWorkingShapes()[0], copy);

    // This shape has no pattern around it, so it gets a working pattern to itself, and that
    // pattern is also its working shape.
    const auto alone = std::make_unique<Shape2D>(QuilvanixTest::Rect(300, 0, 350, 50), nullptr, true, false, false);
    editor().CopyShapeToWorkingPattern(alone.get());
    ASSERT_EQ(copies.size(), 4u);
    EXPECT_EQ(copies[3]->GetLinkedShape(), alone.get());
    EXPECT_EQ(editor().GetWorkingShapes().back(), copies[3].get());

    // The three patterns are freed when the test ends, so their links are undone first and none is
    // left pointing at one already destroyed.
    for (Pattern* source : {pattern.get(), partner.get(), instance.get()})
        static_cast<Instance*>(source)->Unlink(true);
}
