// Deleting from the garment: one undo step that takes patterns out with what
// hangs on them and hands the same elements back; locked patterns, twins,
// sewing, trims, measures and zippers; the Delete command's question.
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Source/Cloth/Trim/ButtonArbiter.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/Piping.h"
#include "Source/Cloth/Trim/TrimObject.h"
#include "Source/Cloth/Trim/Zipper.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/Instance.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Garment/GarmentFixtures.h"
#include "Source/PatternEditor/Garment/GarmentMeasure.h"
#include "Source/PatternEditor/LibraryPatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternBlock.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupEditorHooks.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"
#include "Source/PatternEditor/Sewing/SeamLineStitch.h"
#include "Source/PatternEditor/Sewing/Tack.h"
#include "Source/PatternEditor/Sewing/TackLine.h"
#include "Source/PatternEditor/Sewing/TackLinePair.h"
#include "Source/PatternEditor/Sewing/TackLinePoint.h"
#include "Source/PatternEditor/Shape/CutLineShape.h"
#include "Source/PatternEditor/UnRe/UnReDeleteThickParametricLine.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "support/Fake2DWindow.h"
#include "support/SewnPatterns.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::MakeEdgePattern;
using QuilvanixTest::SewLines;

namespace {

// The tests fill the garment through the helpers, or by pushing items straight into its lists,
// select something, run a delete command and then compare identities and the number of undo
// records. Items put straight into a list make no record, so tests that count steps take the count
// after setting up, or rely on it still being zero.
class DeletingTest : public QuilvanixTest::WithFabric {
protected:
    void TearDown() override
    {
        // The play mode belongs to the Library singleton and outlives the fixture, and one test
        // below switches to simulation without switching back.
        Library::GetInstance()->SetPlayMode(PlayModeAnimation);
        editor().ClearEditor();
        // What the garment still holds goes with it.
        editor().ClothItems::DeleteAll();
    }

    PatternEditor& editor() { return garment.editor; }

    // Patterns side by side, added to the garment as one step.
    std::vector<Pattern*> AddPatterns(int count)
    {
        // The list is only a carrier for the call. The patterns are used long after it has gone
        // out of scope, so it must not take them with it.
        PatternList list(false);
        std::vector<Pattern*> made;
        for (int i = 0; i < count; ++i) {
            Pattern* pattern = MakeEdgePattern({0, 100}).release();
            // Patterns are set 200 mm apart, so the third one starts at an offset of 400.
            pattern->TranslateByWorldOffset(vec2(200.0f * static_cast<float>(i), 0));
            list.push_back(pattern);
            made.push_back(pattern);
        }
        editor().AddPatterns(list, false, nullptr);
        return made;
    }

    // Line ka of a to line kb of b.
    SeamLinePairGroup* Sew(Pattern* a, size_t ka, Pattern* b, size_t kb)
    {
        auto* group = new SeamLinePairGroup();
        group->AddSideLine(QuilvanixTest::WholeLine(*a, ka), 0, false);
        group->AddSideLine(QuilvanixTest::WholeLine(*b, kb), 1, false);
        SeamLinePairGroupList groups(false);
        groups.push_back(group);
        // This is an EXPECT because the helper returns a value, and the ASSERT macros work only in
        // functions returning void. The group is then read back from the list that was handed to
        // the command.
        EXPECT_TRUE(editor().AddSeamLines(groups, false, nullptr));
        return groups.back();
    }

    static void SelectOnly(std::vector<Element*> elements)
    {
        // The selection is shared through the Library singleton, so what an earlier step left
        // selected must go first, or the delete would take it too.
        Library::GetInstance()->ClearSelection();
        for (Element* element : elements)
            element->Select();
    }

    // The garment's items by identity, with each pattern's outline and
    // parent and each group's sewn shapes.
    std::string Dump()
    {
        // Two dumps are equal only if the same items stand in the same order, since items are
        // written by ID in list order. The selection is not part of the text, nor are tacks, tack
        // lines, button arbiters and cut lines; tests that care about those check them separately.
        std::ostringstream out;
        for (Shape2D* pattern : editor().GetPatterns()) {
            out << "pattern " << pattern->GetID() << " parent " << (pattern->GetParent() == &editor());
            for (Point* point : pattern->GetPointList())
                out << " (" << point->GetPosition2D().x << "," << point->GetPosition2D().y << ")";
            // Only the presence of a partner or link is written, not which pattern it leads to.
            // The tests on twins compare those pointers themselves.
            out << " partner " << (pattern->GetPartner() != nullptr) << " linked "
                << static_cast<Instance*>(pattern)->IsLinked() << "\n";
        }
        for (SeamLinePairGroup* group : editor().GetSeamLinePairGroups()) {
            out << "group " << group->GetID();
            for (int side = 0; side < 2; ++side)
                for (ThickParametricLine* line : group->GetSideLines(side))
                    out << " " << side << ":" << line->GetShape()->GetID();
            out << "\n";
        }
        for (Piping* piping : editor().GetKindItems<Piping>())
            out << "piping " << piping->GetID() << "\n";
        for (TrimObject* trim : editor().GetKindItems<TrimObject>())
            out << "trim " << trim->GetID() << "\n";
        for (Zipper* zipper : editor().GetKindItems<Zipper>())
            out << "zipper " << zipper->GetID() << "\n";
        for (GarmentMeasure* measure : editor().GetGarmentMeasures())
            out << "measure " << measure->GetID() << "\n";
        for (const SubLayer& layer : editor().GetSubLayers())
            out << "sub-layer " << layer.GetMainPattern()->GetID() << " " << layer.GetSubPattern()->GetID() << "\n";
        // The child count catches an item that came back into its own list but not under the
        // editor, or the reverse.
        out << "children " << editor().GetChildren().size() << "\n";
        return out.str();
    }

    QuilvanixTest::LibraryPatternEditor garment;
};

std::vector<Shape2D*> PatternsOf(PatternEditor& editor)
{
    // The copy gives a plain vector that can be compared with a literal and that does not change
    // when the next command runs.
    return std::vector<Shape2D*>(editor.GetPatterns().begin(), editor.GetPatterns().end());
}

} // namespace

TEST_F(DeletingTest, ADeletedPatternTakesItsSewingAndUndoAndRedoHandTheSameItemsBack)
{
    const std::vector<Pattern*> patterns = AddPatterns(3);
    Pattern* a = patterns[0];
    SeamLinePairGroup* sewing = Sew(a, 0, patterns[1], 0);
    // This sewing joins the two patterns that stay, so it must survive. The one before it has only
    // one side on a, and that is enough for it to go.
    SeamLinePairGroup* kept = Sew(patterns[1], 2, patterns[2], 0);
    auto* piping = new Piping();
    piping->SetPattern(a);
    editor().GetKindItems<Piping>().push_back(piping);
    // The sub-layer names a on one side and a surviving pattern on the other; losing either one
    // ends the relation.
    editor().GetSubLayers().emplace_back(a, patterns[2], true);
    const std::string before = Dump();
    const size_t steps = editor().GetUndoRecordCount();

    SelectOnly({a});
    editor().DeletePatterns();

    ASSERT_EQ(editor().GetUndoRecordCount(), steps + 1);
    EXPECT_EQ(editor().GetUndoRecord(steps)->GetText(), QStringLiteral("Delete"));
    EXPECT_EQ(PatternsOf(editor()), (std::vector<Shape2D*>{patterns[1], patterns[2]}));
    // The pattern is detached but not destroyed, since undo must give back this same object. That
    // is why a can still be read here.
    EXPECT_EQ(a->GetParent(), nullptr);
    // The sewing, the piping and the sub-layer on the pattern went with it.
    EXPECT_EQ(std::vector<SeamLinePairGroup*>(editor().GetSeamLinePairGroups().begin(),
                                              editor().GetSeamLinePairGroups().end()),
              std::vector<SeamLinePairGroup*>{kept});
    EXPECT_TRUE(editor().GetKindItems<Piping>().empty());
    EXPECT_TRUE(editor().GetSubLayers().empty());
    const std::string after = Dump();

    // The second round starts from what redo left, not from what the first delete left, so it
    // shows that a record can be run back and forth without wearing out.
    for (int round = 0; round < 2; ++round) {
        editor().Undo();
        EXPECT_EQ(Dump(), before);
        EXPECT_EQ(PatternsOf(editor()), (std::vector<Shape2D*>{a, patterns[1], patterns[2]}));
        // Position matters as well as identity: the sewing returns to index 0, ahead of the one
        // that was kept.
        EXPECT_EQ(editor().GetSeamLinePairGroups()[0], sewing);
        EXPECT_EQ(editor().GetKindItems<Piping>().front(), piping);
        editor().Redo();
        EXPECT_EQ(Dump(), after);
    }
}

TEST_F(DeletingTest, WhatIsPlacedOnADeletedPatternGoesWithItAndComesBack)
{
    const std::vector<Pattern*> patterns = AddPatterns(2);
    Pattern* gone = patterns[0];
    Pattern* stays = patterns[1];
    // One item of each kind on each pattern; those on the other pattern stay.
    const auto place = [&](Pattern* on) {
        auto* tack = new Tack();
        tack->AddPair(ParametricPoint(), ParametricPoint(), 5.0f);
        // Only the first end of the tack is put on a pattern; the second names none. One end on a
        // deleted pattern is enough to take the whole tack.
        tack->GetPairs().front().mapParamPoint1.SetPattern(on);
        editor().GetBastings().push_back(tack);
        auto* tackLine = new TackLinePair();
        // The drawn points own the line's points; the picked ones are among them.
        auto* point = new TackLinePoint(on, -1, vec3(1, 0, 0), TackLinePoint::kStraight);
        tackLine->GetLine(1).AddDrawPoint(point, true);
        tackLine->GetLine(1).AddPickPoint(point, false);
        editor().GetTackLinePairs().push_back(tackLine);
        auto* arbiter = new ButtonArbiter();
        arbiter->AddAnchorPattern(on);
        editor().GetKindItems<ButtonArbiter>().push_back(arbiter);
        auto* measure = new GarmentMeasure();
        measure->AddAnchorPattern(on);
        editor().GetGarmentMeasures().push_back(measure);
        auto* cut = new CutLineShape();
        cut->AddAnchorPattern(on);
        editor().GetCutLineShapes().push_back(cut);
        auto* trim = new TrimObject();
        trim->AddAnchorPattern(on);
        editor().GetKindItems<TrimObject>().push_back(trim);
    };
    place(gone);
    place(stays);
    // The counts stand in a fixed order, one for each kind that place adds, so a mismatch shows by
    // its position which kind was left behind or lost.
    const auto counts = [&] {
        return std::vector<size_t>{editor().GetBastings().size(),
                                   editor().GetTackLinePairs().size(),
                                   editor().GetKindItems<ButtonArbiter>().size(),
                                   editor().GetGarmentMeasures().size(),
                                   editor().GetCutLineShapes().size(),
                                   editor().GetKindItems<TrimObject>().size()};
    };
    // These are copies of the lists, taken before the delete. After undo they are compared whole,
    // which checks the order as well as the pointers.
    const std::vector<Basting*> bastings = editor().GetBastings();
    const std::vector<TrimObject*> trims = editor().GetKindItems<TrimObject>();

    SelectOnly({gone});
    editor().DeletePatterns();
    EXPECT_EQ(counts(), std::vector<size_t>(6, 1));
    EXPECT_EQ(editor().GetBastings().front(), bastings[1]);
    EXPECT_EQ(editor().GetKindItems<TrimObject>().front(), trims[1]);
    // The remaining tack line is recognised by the pattern it lies on, as no pointer to it was
    // kept.
    EXPECT_TRUE(editor().GetTackLinePairs().front()->LiesOnAnyPattern({stays}));

    editor().Undo();
    EXPECT_EQ(counts(), std::vector<size_t>(6, 2));
    EXPECT_EQ(editor().GetBastings(), bastings);
    EXPECT_EQ(editor().GetKindItems<TrimObject>(), trims);
    editor().Redo();
    EXPECT_EQ(counts(), std::vector<size_t>(6, 1));
}

TEST_F(DeletingTest, ALockedPatternStaysWithItsLinks)
{
    const std::vector<Pattern*> patterns = AddPatterns(4);
    Pattern* locked = patterns[0];
    // The locked pattern gets both kinds of relation, a mirror partner and an instance link,
    // because the command handles patterns that go by breaking both.
    QuilvanixTest::MirrorPatterns(*locked, *patterns[1]);
    static_cast<Instance*>(locked)->LinkWith(patterns[2]);
    locked->SetLocked(true);

    SelectOnly({locked, patterns[3]});
    editor().DeletePatterns();

    // Of the two selected patterns only the last goes. The locked one stays in the list, and its
    // relations must not be broken on the way, neither by the delete nor by the undo and redo that
    // follow.
    EXPECT_EQ(PatternsOf(editor()), (std::vector<Shape2D*>{locked, patterns[1], patterns[2]}));
    EXPECT_EQ(locked->GetPartner(), patterns[1]);
    EXPECT_EQ(static_cast<Instance*>(locked)->GetNext(), patterns[2]);
    editor().Undo();
    editor().Redo();
    EXPECT_EQ(locked->GetPartner(), patterns[1]);
    EXPECT_EQ(static_cast<Instance*>(locked)->GetNext(), patterns[2]);
    static_cast<Instance*>(locked)->Unlink(false);
}

TEST_F(DeletingTest, ADeletedTwinBreaksItsLinksUntilUndo)
{
    const std::vector<Pattern*> patterns = AddPatterns(3);
    Pattern* gone = patterns[0];
    QuilvanixTest::MirrorPatterns(*gone, *patterns[1]);
    static_cast<Instance*>(gone)->LinkWith(patterns[2]);

    SelectOnly({gone});
    editor().DeletePatterns();
    // The link is cut from both ends. The survivors must not name a pattern outside the garment,
    // and since the instance link held only two members, the one left over counts as not linked at
    // all.
    EXPECT_EQ(patterns[1]->GetPartner(), nullptr);
    EXPECT_FALSE(static_cast<Instance*>(patterns[2])->IsLinked());
    EXPECT_FALSE(static_cast<Instance*>(gone)->IsLinked());

    editor().Undo();
    // Undo restores the same pointers in both directions, not merely the fact that a partner
    // exists.
    EXPECT_EQ(gone->GetPartner(), patterns[1]);
    EXPECT_EQ(patterns[1]->GetPartner(), gone);
    EXPECT_EQ(static_cast<Instance*>(gone)->GetNext(), patterns[2]);
    editor().Redo();
    EXPECT_EQ(patterns[1]->GetPartner(), nullptr);
    EXPECT_FALSE(static_cast<Instance*>(patterns[2])->IsLinked());
}

TEST_F(DeletingTest, APatternMostlySelectedGoesWholeAndOneBarelySelectedStays)
{
    const std::vector<Pattern*> patterns = AddPatterns(2);
    // Every outline point but one (of four, closed): too few would remain.
    Library::GetInstance()->ClearSelection();
    // With three of four points selected only one would remain, which is no outline, so the whole
    // pattern counts as selected. In the other pattern one of four is selected and three would
    // remain, enough for a triangle, so the pattern itself stays.
    for (size_t i = 0; i < 3; ++i)
        patterns[0]->GetPointList()[i]->Select();
    patterns[1]->GetPointList()[0]->Select();
    EXPECT_TRUE(PatternEditor::IsSelectedForDeletion(*patterns[0]));
    EXPECT_FALSE(PatternEditor::IsSelectedForDeletion(*patterns[1]));
    editor().DeletePatterns();
    EXPECT_EQ(PatternsOf(editor()), std::vector<Shape2D*>{patterns[1]});
}

TEST_F(DeletingTest, TheSelectionListsNameNoDeletedPattern)
{
    const std::vector<Pattern*> patterns = AddPatterns(2);
    SelectOnly({patterns[0], patterns[1]});
    editor().RebuildTransformSelection();
    ASSERT_EQ(editor().GetTransformSelection().size(), 2u);
    // Both patterns were listed for transforming, but only the first is still selected when the
    // delete runs. One is then gone and the other not selected, so the list must end up empty and
    // the active index at -1, its value for none.
    patterns[1]->Deselect();
    editor().DeletePatterns();
    EXPECT_TRUE(editor().GetTransformSelection().empty());
    EXPECT_EQ(editor().GetActiveSelectionIndex(), -1);
}

TEST_F(DeletingTest, ADeleteThatFindsNothingLeavesNoStep)
{
    AddPatterns(1);
    Library::GetInstance()->ClearSelection();
    const size_t steps = editor().GetUndoRecordCount();
    editor().DeletePatterns();
    // Each of the deleting commands is called with nothing to do. A command that finds nothing
    // must not push an empty record, because the user would then undo a step that changes nothing.
    std::vector<SelectedElement> none;
    editor().DeleteClothItems(ClothItems(editor()), none, nullptr);
    editor().DeleteSeamLinePairGroups(nullptr, true);
    editor().DeleteSelectedGarmentMeasures();
    editor().DeleteTrims({}, nullptr);
    EXPECT_EQ(editor().GetUndoRecordCount(), steps);
}

TEST_F(DeletingTest, SymmetricSewingGoesTogetherOnlyWithTwins)
{
    // The two groups are partners, but only the first is selected. Without the twins flag one
    // group remains, with it both go, and either way it is one step that undo reverses in the
    // original order.
    for (const bool twins : {false, true}) {
        SCOPED_TRACE(twins);
        const std::vector<Pattern*> patterns = AddPatterns(4);
        SeamLinePairGroup* first = Sew(patterns[0], 0, patterns[1], 0);
        SeamLinePairGroup* second = Sew(patterns[2], 0, patterns[3], 0);
        first->SetPartner(second);
        SelectOnly({first});
        const size_t steps = editor().GetUndoRecordCount();
        editor().DeleteSeamLinePairGroups(nullptr, twins);
        EXPECT_EQ(editor().GetSeamLinePairGroups().size(), twins ? 0u : 1u);
        EXPECT_EQ(editor().GetUndoRecordCount(), steps + 1);
        editor().Undo();
        EXPECT_EQ(std::vector<SeamLinePairGroup*>(editor().GetSeamLinePairGroups().begin(),
                                                  editor().GetSeamLinePairGroups().end()),
                  (std::vector<SeamLinePairGroup*>{first, second}));
        editor().Redo();
        // Both rounds use the same garment, so each has to clear up after itself: first the
        // partnership between the groups, then the editor, then the segment sets, and the items
        // last.
        SymmetryPairVector unlinked;
        first->Unlink(unlinked);
        editor().ClearEditor();
        // The sewing's segment sets, rebuilt by the synchronisation, name the
        // patterns that go now.
        editor().GetSegmentSets().Clear(true);
        editor().ClothItems::DeleteAll();
    }
}

TEST_F(DeletingTest, TheSeamGroupHooksReachTheEditor)
{
    // The hooks are function pointers through which sewing code calls the editor, so they have to
    // be installed before they are fetched and used.
    InstallPatternEditorServices();
    const std::vector<Pattern*> patterns = AddPatterns(2);
    const SeamLinePairGroupEditorHooks& hooks = GetSeamLinePairGroupEditorHooks();
    std::vector<SeamLinePairGroup*> groups{SewLines(*patterns[0], 1, *patterns[1], 1)};
    ASSERT_TRUE(hooks.addSeamLines(&editor(), groups, false, nullptr));
    EXPECT_EQ(editor().GetCurrentSeamLinePairGroup(), groups[0]);
    // Forgetting a group only clears it as the current one. It stays in the garment, and the
    // delete that follows still finds and removes it.
    hooks.forgetSewingGroup(&editor(), groups[0]);
    EXPECT_EQ(editor().GetCurrentSeamLinePairGroup(), nullptr);
    SelectOnly({groups[0]});
    UnReMultipleOperations parent(&editor(), QString());
    hooks.deleteSeamLinePairGroups(&editor(), &parent, true);
    EXPECT_TRUE(editor().GetSeamLinePairGroups().empty());
    // With a parent given, the record goes into it and not onto the editor's own stack.
    EXPECT_EQ(parent.Count(), 1);
}

TEST_F(DeletingTest, TrimsMeasuresAndZippersGoAsOneStepEachAndComeBack)
{
    auto* trim = new TrimObject();
    auto* other = new TrimObject();
    // The lists are filled directly and not through commands, so the undo stack is still empty and
    // the record indexes below can be written as plain 0 and 2.
    editor().GetKindItems<TrimObject>() = {trim, other};
    auto* measure = new GarmentMeasure();
    auto* secondMeasure = new GarmentMeasure();
    editor().GetGarmentMeasures() = {measure, secondMeasure};
    auto* zipper = new Zipper();
    editor().GetKindItems<Zipper>().push_back(zipper);
    const std::string before = Dump();

    // Under a parent the trims' record goes there; the trim handed in goes
    // although the other one is the selected one.
    SelectOnly({other});
    {
        UnReMultipleOperations parent(&editor(), QString());
        editor().DeleteTrims({trim}, &parent);
        EXPECT_EQ(parent.Count(), 1);
        EXPECT_EQ(editor().GetUndoRecordCount(), 0u);
        EXPECT_EQ(editor().GetKindItems<TrimObject>(), std::vector<TrimObject*>{other});
        // The editor's stack knows nothing of this record, so it is undone through the parent,
        // before the scope ends and the parent with it.
        parent.Undo(&editor());
    }
    EXPECT_EQ(Dump(), before);

    SelectOnly({other, zipper});
    // The trim and the zipper are both selected, yet this call takes the trim alone and records
    // "Delete Trim". The zipper needs a call of its own, and with the measures that makes the
    // three records counted below.
    editor().DeletePatterns();
    EXPECT_EQ(editor().GetKindItems<TrimObject>(), std::vector<TrimObject*>{trim});
    EXPECT_EQ(editor().GetUndoRecord(0)->GetText(), QStringLiteral("Delete Trim"));
    SelectOnly({zipper});
    editor().DeletePatterns();
    EXPECT_TRUE(editor().GetKindItems<Zipper>().empty());
    SelectOnly({measure, secondMeasure});
    editor().DeleteSelectedGarmentMeasures();
    EXPECT_TRUE(editor().GetGarmentMeasures().empty());
    ASSERT_EQ(editor().GetUndoRecordCount(), 3u);
    EXPECT_EQ(editor().GetUndoRecord(2)->GetText(), QStringLiteral("Delete"));

    // The steps come off in reverse order: measures, zipper, trim. Only after all three does the
    // dump equal the one taken at the start.
    for (int i = 0; i < 3; ++i)
        editor().Undo();
    EXPECT_EQ(Dump(), before);
    for (int i = 0; i < 3; ++i)
        editor().Redo();
    EXPECT_EQ(editor().GetKindItems<TrimObject>(), std::vector<TrimObject*>{trim});
    EXPECT_TRUE(editor().GetKindItems<Zipper>().empty());
}

TEST_F(DeletingTest, NoToTheModularQuestionChangesNothing)
{
    const std::vector<Pattern*> patterns = AddPatterns(2);
    // The test owns the block, and the garment holds a bare pointer to it. The block dies at the
    // end of the test body, before TearDown runs, so the pointer has to be taken out of the
    // garment by hand at the end.
    auto block = std::make_unique<PatternBlock>();
    block->GetLinkedPatterns().push_back(patterns[0]);
    editor().GetPatternBlocks().GetBlocks().push_back(block.get());
    auto* piping = new Piping();
    piping->SetPattern(patterns[1]);
    editor().GetKindItems<Piping>().push_back(piping);
    Library::GetInstance()->SetPlayMode(PlayModeSimulation);
    const std::string before = Dump();
    const size_t steps = editor().GetUndoRecordCount();

    SelectOnly({patterns[0], piping});
    QuilvanixTest::Messages().Reset();
    // Answer 1 declines and answer 0 agrees, as the two outcomes below show.
    QuilvanixTest::Messages().QueueAnswer(1);
    editor().DeletePatterns();
    ASSERT_EQ(QuilvanixTest::Messages().Count(), 1);
    EXPECT_EQ(QuilvanixTest::Messages().Last().text,
              QStringLiteral("The Modular Template will be deleted. Would you like to proceed?"));
    // The selected piping too is still there.
    EXPECT_EQ(Dump(), before);
    // The question has to be settled before anything is removed. If the piping went first, a No
    // would leave a half-done delete behind without a step to undo it.
    EXPECT_EQ(editor().GetUndoRecordCount(), steps);

    QuilvanixTest::Messages().QueueAnswer(0);
    // The selection survived the refusal, so the same command can be given again without selecting
    // anew.
    editor().DeletePatterns();
    EXPECT_EQ(PatternsOf(editor()), std::vector<Shape2D*>{});
    EXPECT_EQ(editor().GetUndoRecordCount(), steps + 1);
    editor().Undo();
    EXPECT_EQ(Dump(), before);
    // The records keep the block in their garment copies.
    editor().ClearEditor();
    editor().GetPatternBlocks().GetBlocks().clear();
}

TEST_F(DeletingTest, AllButtonsGoAsOneDeleteButtonStep)
{
    // The return value tells whether there was a button to delete; without one there is no record
    // either.
    EXPECT_FALSE(editor().DeleteAllButtons(nullptr));
    EXPECT_EQ(editor().GetUndoRecordCount(), 0u);

    const std::vector<Pattern*> patterns = AddPatterns(1);
    auto* button = new ButtonHead();
    // A button is selected through its sewing area.
    button->GetSewingAreas().emplace_back();
    Point* corners[3];
    const vec2 at[] = {vec2(0, 0), vec2(10, 0), vec2(0, 10)};
    // The lines are built on the points that AppendOutlinePoint returns, so that they refer to the
    // points in the outline.
    for (int i = 0; i < 3; ++i)
        corners[i] = button->AppendOutlinePoint(new Point(at[i], false));
    for (int i = 0; i < 3; ++i)
        button->AppendOutlineLine(new Line(corners[i], corners[(i + 1) % 3], false, ElementOrigin()));
    // A button head is added like a pattern and stands in the garment's pattern list, which is why
    // PatternsOf returns it too.
    editor().AddPattern(button, false, nullptr);
    SelectOnly({patterns[0]});
    const size_t steps = editor().GetUndoRecordCount();

    EXPECT_TRUE(editor().DeleteAllButtons(nullptr));
    ASSERT_EQ(editor().GetUndoRecordCount(), steps + 1);
    EXPECT_EQ(editor().GetUndoRecord(steps)->GetText(), QStringLiteral("Delete Button"));
    // Only the button went, though a pattern was selected too.
    EXPECT_EQ(PatternsOf(editor()), std::vector<Shape2D*>{patterns[0]});
    editor().Undo();
    EXPECT_EQ(PatternsOf(editor()), (std::vector<Shape2D*>{patterns[0], button}));
    // Undo also gives back the selection as it was before the command: the pattern selected and
    // the button not, although the button was the thing deleted.
    EXPECT_TRUE(patterns[0]->IsSelected());
    EXPECT_FALSE(button->IsSelected());

    // A button sewn on a deleted pattern goes with it, in the same step.
    button->GetSewingAreas()[0].center.SetPattern(patterns[0]);
    editor().DeletePatterns();
    // The count is steps + 1 and not steps + 2, because the undone button step was dropped from
    // the stack when this new command was recorded.
    ASSERT_EQ(editor().GetUndoRecordCount(), steps + 1);
    EXPECT_TRUE(editor().GetPatterns().empty());
    editor().Undo();
    EXPECT_EQ(PatternsOf(editor()), (std::vector<Shape2D*>{patterns[0], button}));
}

TEST_F(DeletingTest, WhileDrawingDeleteTakesBackAPointAndInSewingModesTheSewing)
{
    Fake2DWindow window;
    // The window is local to the test while the frame belongs to the fixture, so the host is set
    // back to null before the window goes out of scope.
    garment.frame.Set2DWindowHost(&window);
    const std::vector<Pattern*> patterns = AddPatterns(2);
    SeamLinePairGroup* sewing = Sew(patterns[0], 0, patterns[1], 0);
    SelectOnly({patterns[0], sewing});
    const size_t steps = editor().GetUndoRecordCount();

    window.SetMode(0);
    // The points and their types are parallel lists. Delete must shorten both by one, from three
    // to two, or every later type would belong to the wrong point.
    window.GetDummyTool()->GetGhostPoints() = {vec2(0, 0), vec2(10, 0), vec2(10, 10)};
    window.GetDummyTool()->GetGhostPointTypes() = {0, 0, 0};
    editor().DeletePatterns();
    EXPECT_EQ(window.GetDummyTool()->GetGhostPoints().size(), 2u);
    EXPECT_EQ(window.GetDummyTool()->GetGhostPointTypes().size(), 2u);
    // Points still being drawn are not part of the garment, so taking one back leaves no undo
    // step. It also takes precedence over the selected pattern and sewing, which are still there
    // for the next part.
    EXPECT_EQ(editor().GetUndoRecordCount(), steps);

    // In segment sewing only the sewing goes, the selected pattern stays.
    window.SetMode(5);
    editor().DeletePatterns();
    EXPECT_TRUE(editor().GetSeamLinePairGroups().empty());
    EXPECT_EQ(PatternsOf(editor()).size(), 2u);
    EXPECT_EQ(editor().GetUndoRecordCount(), steps + 1);
    garment.frame.Set2DWindowHost(nullptr);
}

TEST_F(DeletingTest, DeleteTakesBackDrawnPointsWithTheCurvePointsBeforeThem)
{
    Fake2DWindow window;
    garment.frame.Set2DWindowHost(&window);
    window.SetMode(3);
    // The references are taken once and used through the later mode change, so they count on the
    // window keeping the same tool and the tool keeping the same lists.
    std::vector<vec2>& points = window.GetDummyTool()->GetGhostPoints();
    std::vector<int32_t>& types = window.GetDummyTool()->GetGhostPointTypes();
    // A drawing is made from its point types alone. The positions only need to differ, so they run
    // 0, 10, 20 and so on along x.
    const auto draw = [&](std::vector<int32_t> kinds) {
        types = kinds;
        points.assign(kinds.size(), vec2(0, 0));
        for (size_t i = 0; i < points.size(); ++i)
            points[i].x = 10.0f * static_cast<float>(i);
    };

    // Without curve drawing just the last point goes, and five points become four. With it, the
    // two points of type 3 before the last go along, and five become two, so that no curve points
    // are left without the end they lead to.
    draw({0, 0, 3, 3, 0});
    editor().DeletePatterns();
    EXPECT_EQ(types, (std::vector<int32_t>{0, 0, 3, 3}));
    editor().SetCurveDrawing(true);
    draw({0, 0, 3, 3, 0});
    editor().DeletePatterns();
    EXPECT_EQ(types, (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(points.size(), 2u);
    editor().SetCurveDrawing(false);

    // A drawing in progress loses its last point in any mode, and ends
    // with its last one.
    window.SetMode(21);
    editor().SetDrawingInProgress(true);
    // Two points are drawn. The first delete leaves one and the drawing goes on; the second
    // removes that one too, and an empty drawing is no longer in progress.
    draw({0, 0});
    editor().DeletePatterns();
    EXPECT_EQ(points.size(), 1u);
    EXPECT_TRUE(editor().IsDrawingInProgress());
    editor().DeletePatterns();
    EXPECT_TRUE(points.empty());
    EXPECT_FALSE(editor().IsDrawingInProgress());
    garment.frame.Set2DWindowHost(nullptr);
}

namespace {

class DeletingTool : public PatternWindowAction {
public:
    explicit DeletingTool(int& deletes) : deletes(deletes) {}
    bool Delete() override
    {
        ++deletes;
        return true;
    }
    int& deletes;
};

} // namespace

// Delete goes to the mode tool the mode switch made, not to the view's own
// tool, which only keeps the mode number.
TEST_F(DeletingTest, ToolsThatOwnTheirItemsDeleteThemselves)
{
    Fake2DWindow window;
    garment.frame.Set2DWindowHost(&window);
    int modeToolDeletes = 0;
    PatternEditor::EditModeWindowHooks hooks;
    // The factory ignores the mode number and makes a counting tool for any mode. Whether the
    // editor passes the delete on is therefore decided by the editor alone, and that is what the
    // loop checks.
    hooks.makeCompanionTool = [&modeToolDeletes](uint16_t, PatternEditor*) -> std::unique_ptr<PatternWindowAction> {
        return std::make_unique<DeletingTool>(modeToolDeletes);
    };
    PatternEditor::SetEditModeWindowHooks(std::move(hooks));
    const std::vector<Pattern*> patterns = AddPatterns(1);
    const size_t steps = editor().GetUndoRecordCount();

    int expected = 0;
    for (uint16_t mode : {34, 47, 48, 49, 51, 52, 58, 66, 67, 68, 69, 77}) {
        editor().SetEditMode(mode, false, false);
        // A pattern is selected every time, so if the editor deleted by itself in one of these
        // modes, the pattern count and the step count after the loop would show it.
        SelectOnly({patterns[0]});
        editor().DeletePatterns();
        // The expected count rises by one per mode, so a delete that is passed on twice fails just
        // as one that never arrives, and the message names the mode.
        EXPECT_EQ(modeToolDeletes, ++expected) << "mode " << mode;
    }
    EXPECT_EQ(PatternsOf(editor()).size(), 1u);
    EXPECT_EQ(editor().GetUndoRecordCount(), steps);

    // Elsewhere the editor deletes.
    editor().SetEditMode(21, false, false);
    SelectOnly({patterns[0]});
    editor().DeletePatterns();
    EXPECT_EQ(modeToolDeletes, expected);
    EXPECT_TRUE(PatternsOf(editor()).empty());
    // The hooks are static and would carry over into other tests, together with a lambda that
    // refers to this test's local counter, so they are emptied here.
    PatternEditor::SetEditModeWindowHooks({});
    garment.frame.Set2DWindowHost(nullptr);
}

// In seam taping, Delete first takes the taping off the selected lines; only
// when there is none to take does it delete the selection.
TEST_F(DeletingTest, InSeamTapingDeleteTakesTheTapingBeforeThePattern)
{
    Fake2DWindow window;
    garment.frame.Set2DWindowHost(&window);
    window.SetMode(44);
    const std::vector<Pattern*> patterns = AddPatterns(1);
    SelectOnly({patterns[0]});
    Line* line = patterns[0]->GetLineList()[0];
    // The line is selected as well as the pattern. The taping is set on the line through the
    // selection, and the first delete meets both, which is the case where the order of precedence
    // counts.
    line->Select();
    ASSERT_TRUE(editor().SetSeamTapingOnSelection(true));
    const size_t steps = editor().GetUndoRecordCount();

    editor().DeletePatterns();
    EXPECT_FALSE(line->IsSeamTaping());
    EXPECT_EQ(PatternsOf(editor()).size(), 1u);
    EXPECT_EQ(editor().GetUndoRecordCount(), steps + 1);

    // The taping is already gone, so the same command in the same mode now falls through to the
    // pattern.
    SelectOnly({patterns[0]});
    editor().DeletePatterns();
    EXPECT_TRUE(PatternsOf(editor()).empty());
    garment.frame.Set2DWindowHost(nullptr);
}

TEST_F(DeletingTest, InPointEditingDeleteTakesOneCurvePointOrTheShapeItWouldCollapse)
{
    Fake2DWindow window;
    garment.frame.Set2DWindowHost(&window);
    window.SetMode(9);
    // Line 0 of each bends through one curve point; the second shape has
    // only two outline points, straight between them without it.
    PatternList list(false);
    // Type 2 marks a position as a curve point, not a corner. The five positions of the square
    // therefore give four outline points and one control point, and the three of the lens give two
    // outline points and one control point.
    auto* square = new Pattern({vec2(0, 0), vec2(50, -10), vec2(100, 0), vec2(100, 50), vec2(0, 50)}, {0, 2, 0, 0, 0});
    auto* lens = new Pattern({vec2(300, 0), vec2(350, 30), vec2(400, 0)}, {0, 2, 0});
    list.push_back(square);
    list.push_back(lens);
    editor().AddPatterns(list, false, nullptr);
    Line* bent = square->GetLineList()[0];
    ASSERT_EQ(bent->GetControlPoints().size(), 1u);
    ASSERT_EQ(lens->GetPointList().size(), 2u);
    const size_t steps = editor().GetUndoRecordCount();

    // Curve points selected on two shapes: not this branch, and nothing
    // else is selected for deletion.
    SelectOnly({bent->GetControlPoints()[0], lens->GetLineList()[0]->GetControlPoints()[0]});
    editor().DeletePatterns();
    EXPECT_EQ(bent->GetControlPoints().size(), 1u);
    EXPECT_EQ(editor().GetUndoRecordCount(), steps);

    // With one curve point selected, only that point goes. Its line stays the same object and
    // turns straight, which is type 0.
    SelectOnly({bent->GetControlPoints()[0]});
    editor().DeletePatterns();
    ASSERT_EQ(editor().GetUndoRecordCount(), steps + 1);
    EXPECT_EQ(editor().GetUndoRecord(steps)->GetText(), QStringLiteral("Delete"));
    EXPECT_TRUE(bent->GetControlPoints().empty());
    EXPECT_EQ(bent->GetType(), 0);
    EXPECT_EQ(PatternsOf(editor()).size(), 2u);
    editor().Undo();
    EXPECT_EQ(bent->GetControlPoints().size(), 1u);
    editor().Redo();
    EXPECT_TRUE(bent->GetControlPoints().empty());

    // Without its curve point the lens would be two straight lines lying on each other between the
    // same two points. The whole pattern is deleted instead, under a step name of its own.
    SelectOnly({lens->GetLineList()[0]->GetControlPoints()[0]});
    editor().DeletePatterns();
    ASSERT_EQ(editor().GetUndoRecordCount(), steps + 2);
    EXPECT_EQ(editor().GetUndoRecord(steps + 1)->GetText(), QStringLiteral("Delete Pattern"));
    EXPECT_EQ(PatternsOf(editor()), std::vector<Shape2D*>{square});
    // The shape left with its curve point still in place, so undo only has to put the pattern
    // back.
    EXPECT_EQ(lens->GetLineList()[0]->GetControlPoints().size(), 1u);
    editor().Undo();
    EXPECT_EQ(PatternsOf(editor()), (std::vector<Shape2D*>{square, lens}));
    garment.frame.Set2DWindowHost(nullptr);
}

TEST_F(DeletingTest, SelectedStitchesAndPuckeringOfTheSewingAreOneDeleteStep)
{
    const std::vector<Pattern*> patterns = AddPatterns(2);
    SeamLinePairGroup* sewing = Sew(patterns[0], 0, patterns[1], 0);
    auto* stitch = new SeamLineStitchPair();
    auto* kept = new SeamLineStitchPair();
    auto* puckering = new SeamLineStitchPair();
    // The kind given here decides which list of the sewing a pair lands in. Two topstitches
    // against one puckering let the test tell removing the selected pair from emptying the list.
    sewing->AddStitchPair(stitch, SeamLineStitchPair::kTopstitch, false);
    sewing->AddStitchPair(kept, SeamLineStitchPair::kTopstitch, false);
    sewing->AddStitchPair(puckering, SeamLineStitchPair::kPuckering, false);
    SelectOnly({stitch, puckering});
    const size_t steps = editor().GetUndoRecordCount();

    editor().DeletePatterns();
    ASSERT_EQ(editor().GetUndoRecordCount(), steps + 1);
    const auto* step = dynamic_cast<const UnReMultipleOperations*>(editor().GetUndoRecord(steps));
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->GetText(), QStringLiteral("Delete"));
    // The command's group with the stitches' and the puckering's records.
    EXPECT_EQ(step->CountRecords(), 3);
    EXPECT_EQ(
        std::vector<SeamLineStitchPair*>(sewing->GetStitchViewPairs().begin(), sewing->GetStitchViewPairs().end()),
        std::vector<SeamLineStitchPair*>{kept});
    EXPECT_TRUE(sewing->GetPuckeringViewPairs().empty());
    // The deleted pair lives on in the undo record, so it must leave the selection, or a later
    // command would act on something no longer in the garment.
    EXPECT_FALSE(stitch->IsSelected());
    EXPECT_EQ(editor().GetSeamLinePairGroups().size(), 1u);

    editor().Undo();
    EXPECT_EQ(sewing->GetStitchViewPairs().size(), 2u);
    EXPECT_EQ(sewing->GetPuckeringViewPairs().size(), 1u);
}

namespace {

// The shape's outline by identity: its points, and each line's ends.
struct OutlineState {
    // Everything is compared by pointer, not by position. The ends are kept beside the lines
    // because deleting a point can leave a line as the same object but joined to a different end
    // point, which a comparison of lines alone would miss.
    std::vector<Point*> points;
    std::vector<Line*> lines;
    std::vector<std::pair<Point*, Point*>> ends;

    explicit OutlineState(const Shape2D& shape)
        : points(shape.GetPointList().begin(), shape.GetPointList().end())
        , lines(shape.GetLineList().begin(), shape.GetLineList().end())
    {
        for (const Line* line : lines)
            ends.emplace_back(line->GetStartPoint(), line->GetEndPoint());
    }
    bool operator==(const OutlineState&) const = default;
};

std::vector<Shape2D*> InnerShapesOf(const Pattern& pattern)
{
    // The copy keeps the order of the inner shapes, so the comparisons below also check that undo
    // puts a shape back at its old index.
    return std::vector<Shape2D*>(pattern.listInnerShape.begin(), pattern.listInnerShape.end());
}

} // namespace

TEST_F(DeletingTest, SelectedThickLinesOfTheShapesAreOneDeleteStepByType)
{
    const std::vector<Pattern*> patterns = AddPatterns(1);
    Pattern* pattern = patterns[0];
    Line* edge = pattern->GetLineList()[0];
    std::map<int, ThickParametricLine*> kept;
    std::map<int, ThickParametricLine*> chosen;
    for (int type : {3, 7, 14}) {
        for (auto* slot : {&kept, &chosen}) {
            auto* line = new ThickParametricLine(pattern, edge, edge, 0.0f, 1.0f, type);
            // Each of the three types has its own list in the pattern, and each gets one line to
            // keep and one to choose. All lie on the same edge from 0 to 1, so only the selection
            // tells them apart.
            UnReDeleteThickParametricLine::ListOfType(*pattern, type)->push_back(line);
            (*slot)[type] = line;
        }
    }
    // The lines were pushed straight into the lists, past any command, so the pattern is
    // synchronised by hand before the delete runs.
    pattern->SyncOwningCopies();
    const auto shown = [&](int type) {
        const ThickParametricLineList& list = *UnReDeleteThickParametricLine::ListOfType(*pattern, type);
        return std::vector<ThickParametricLine*>(list.begin(), list.end());
    };
    // Topstitch and instruction line selected, the puckering not.
    SelectOnly({chosen[3], chosen[14]});
    const size_t steps = editor().GetUndoRecordCount();

    editor().DeletePatterns();
    ASSERT_EQ(editor().GetUndoRecordCount(), steps + 1);
    const auto* group = dynamic_cast<const UnReMultipleOperations*>(editor().GetUndoRecord(steps));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetText(), QStringLiteral("Delete"));
    // The step around the command's group, the group and its two records.
    EXPECT_EQ(group->CountRecords(), 3);
    EXPECT_EQ(shown(3), std::vector<ThickParametricLine*>{kept[3]});
    // The chosen line of type 7 was never selected, so its list must come through unchanged, while
    // the lists on either side of it each lose one line.
    EXPECT_EQ(shown(7), (std::vector<ThickParametricLine*>{kept[7], chosen[7]}));
    EXPECT_EQ(shown(14), std::vector<ThickParametricLine*>{kept[14]});
    EXPECT_EQ(PatternsOf(editor()).size(), 1u);
    EXPECT_FALSE(chosen[3]->IsSelected());

    editor().Undo();
    EXPECT_EQ(shown(3), (std::vector<ThickParametricLine*>{kept[3], chosen[3]}));
    EXPECT_EQ(shown(14), (std::vector<ThickParametricLine*>{kept[14], chosen[14]}));
    editor().Redo();
    EXPECT_EQ(shown(3), std::vector<ThickParametricLine*>{kept[3]});
    EXPECT_EQ(shown(14), std::vector<ThickParametricLine*>{kept[14]});
}

TEST_F(DeletingTest, SelectedInnerLinesAndOutlinePointsGoAndUndoAndRedoBringThemBack)
{
    auto* pattern = new Pattern({vec2(0, 0), vec2(100, 0), vec2(100, 100), vec2(50, 130), vec2(0, 100)});
    editor().AddPattern(pattern, false, nullptr);
    // A line selected whole goes; a polyline with its last point selected
    // loses its last piece.
    Shape2D* line =
        QuilvanixTest::AddInner(*pattern, new Shape2D({vec2(20, 20), vec2(80, 20)}, pattern, false, false, false));
    Shape2D* polyline = QuilvanixTest::AddInner(
        *pattern, new Shape2D({vec2(20, 50), vec2(50, 60), vec2(80, 50)}, pattern, false, false, false));
    const OutlineState outlineBefore(*pattern);
    const OutlineState polylineBefore(*polyline);
    Point* tip = pattern->GetPointList()[3];
    // One delete has to handle three cases at once: a whole inner line, a corner of the outline
    // and the end point of an open polyline, all recorded as a single step.
    SelectOnly({line, tip, polyline->GetPointList()[2]});
    const size_t steps = editor().GetUndoRecordCount();

    editor().DeletePatterns();

    ASSERT_EQ(editor().GetUndoRecordCount(), steps + 1);
    EXPECT_EQ(editor().GetUndoRecord(steps)->GetText(), QStringLiteral("Delete"));
    EXPECT_EQ(PatternsOf(editor()), std::vector<Shape2D*>{pattern});
    EXPECT_EQ(InnerShapesOf(*pattern), std::vector<Shape2D*>{polyline});
    // The line is out of its pattern but still alive for undo, so its parent can be read and must
    // be null.
    EXPECT_EQ(line->GetParent(), nullptr);
    // The tip's two lines became the first of them, now ending at the next
    // corner.
    const std::vector<Point*> corners{outlineBefore.points[0], outlineBefore.points[1], outlineBefore.points[2],
                                      outlineBefore.points[4]};
    EXPECT_EQ(OutlineState(*pattern).points, corners);
    ASSERT_EQ(pattern->GetLineList().size(), 4u);
    EXPECT_EQ(pattern->GetLineList()[2], outlineBefore.lines[2]);
    EXPECT_EQ(pattern->GetLineList()[2]->GetEndPoint(), outlineBefore.points[4]);
    EXPECT_EQ(pattern->GetLineList()[3], outlineBefore.lines[4]);
    // Losing its last point takes the polyline from three points and two lines to two points and
    // one line; the rest of the shape remains.
    EXPECT_EQ(polyline->GetPointList().size(), 2u);
    EXPECT_EQ(polyline->GetLineList().size(), 1u);
    const OutlineState outlineAfter(*pattern);
    const OutlineState polylineAfter(*polyline);

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        editor().Undo();
        EXPECT_EQ(OutlineState(*pattern), outlineBefore);
        EXPECT_EQ(OutlineState(*polyline), polylineBefore);
        EXPECT_EQ(InnerShapesOf(*pattern), (std::vector<Shape2D*>{line, polyline}));
        EXPECT_EQ(line->GetParent(), pattern);
        // The list of inner shapes and the tree of children are separate records of the same
        // ownership. Undo and redo have to change both, so both are checked.
        EXPECT_TRUE(pattern->ContainsInSubtree(line));
        // Undo restores the selection too, not only the geometry.
        EXPECT_TRUE(tip->IsSelected());
        editor().Redo();
        EXPECT_EQ(OutlineState(*pattern), outlineAfter);
        EXPECT_EQ(OutlineState(*polyline), polylineAfter);
        EXPECT_EQ(InnerShapesOf(*pattern), std::vector<Shape2D*>{polyline});
        EXPECT_FALSE(pattern->ContainsInSubtree(line));
    }
}

TEST_F(DeletingTest, AnOutlineLeftInvalidPutsBackWhatTheCommandTookAndRecordsNothing)
{
    // A square with a deep notch from its left side: without the corner at
    // (100, 0) the new edge from (0, 0) to (100, 100) crosses the notch.
    auto* pattern =
        new Pattern({vec2(0, 0), vec2(100, 0), vec2(100, 100), vec2(0, 100), vec2(0, 60), vec2(80, 50), vec2(0, 40)});
    editor().AddPattern(pattern, false, nullptr);
    Shape2D* line =
        QuilvanixTest::AddInner(*pattern, new Shape2D({vec2(85, 20), vec2(95, 20)}, pattern, false, false, false));
    const OutlineState before(*pattern);
    // The inner line alone could be deleted without trouble. It is selected along with the corner
    // to show that the failure of one part takes back the others, so the command does all or
    // nothing.
    SelectOnly({line, pattern->GetPointList()[1]});
    const size_t steps = editor().GetUndoRecordCount();
    QuilvanixTest::Messages().Reset();

    editor().DeletePatterns();

    ASSERT_EQ(QuilvanixTest::Messages().Count(), 1);
    EXPECT_EQ(QuilvanixTest::Messages().Last().text, QStringLiteral("Pattern outlines and/or holes are intersecting."));
    EXPECT_EQ(editor().GetUndoRecordCount(), steps);
    // The comparison is by identity, so the corner and its lines have to be the original objects
    // put back, not equal replacements.
    EXPECT_EQ(OutlineState(*pattern), before);
    EXPECT_EQ(InnerShapesOf(*pattern), std::vector<Shape2D*>{line});
    EXPECT_EQ(line->GetParent(), pattern);
    EXPECT_TRUE(pattern->IsOutlineValid(false, false));
}

TEST_F(DeletingTest, TheRemovalOfOtherCommandsTakesInnerItemsInItsOwnStep)
{
    auto* pattern = new Pattern(QuilvanixTest::Rect(0, 0, 100, 100));
    editor().AddPattern(pattern, false, nullptr);
    Shape2D* line =
        QuilvanixTest::AddInner(*pattern, new Shape2D({vec2(20, 20), vec2(80, 20)}, pattern, false, false, false));
    // A locked inner shape stays though selected.
    Shape2D* locked =
        QuilvanixTest::AddInner(*pattern, new Shape2D({vec2(20, 60), vec2(80, 60)}, pattern, false, false, false));
    // The shape is locked only after it was added, and it is still selected below, so the lock is
    // the only thing that keeps it from going.
    locked->SetLocked(true);
    SelectOnly({line, locked});
    std::vector<SelectedElement> selection;
    // This command takes the selection as an argument, so it is collected first. The null parent
    // means the removal makes an undo step of its own.
    Library::GetInstance()->CollectSelectedElements(selection);
    const size_t steps = editor().GetUndoRecordCount();

    editor().DeleteClothItems(ClothItems(editor()), selection, nullptr);

    ASSERT_EQ(editor().GetUndoRecordCount(), steps + 1);
    EXPECT_EQ(InnerShapesOf(*pattern), std::vector<Shape2D*>{locked});
    editor().Undo();
    EXPECT_EQ(InnerShapesOf(*pattern), (std::vector<Shape2D*>{line, locked}));
    EXPECT_TRUE(pattern->ContainsInSubtree(line));
    editor().Redo();
    EXPECT_EQ(InnerShapesOf(*pattern), std::vector<Shape2D*>{locked});
}

TEST_F(DeletingTest, AnInnerShapeTakesItsTwinInTheMirroredPatternAlong)
{
    const std::vector<Pattern*> patterns = AddPatterns(2);
    QuilvanixTest::MirrorPatterns(*patterns[0], *patterns[1]);
    Shape2D* line = QuilvanixTest::AddInner(
        *patterns[0], new Shape2D({vec2(20, 20), vec2(80, 20)}, patterns[0], false, false, false));
    Shape2D* twin = QuilvanixTest::AddInner(
        *patterns[1], new Shape2D({vec2(20, 20), vec2(80, 20)}, patterns[1], false, false, false));
    // The call names its base class because partners are set here between inner shapes, through
    // their Symmetry part. The mirroring of the two patterns is a separate relation and was set
    // above.
    line->Symmetry::SetPartner(twin);
    SelectOnly({line});

    editor().DeletePatterns();
    // Only the first line was selected. Its twin goes from both the shape list and the child tree
    // of the other pattern, so that the mirrored patterns stay alike.
    EXPECT_TRUE(patterns[0]->listInnerShape.empty());
    EXPECT_TRUE(patterns[1]->listInnerShape.empty());
    EXPECT_FALSE(patterns[1]->ContainsInSubtree(twin));
    editor().Undo();
    EXPECT_EQ(InnerShapesOf(*patterns[0]), std::vector<Shape2D*>{line});
    EXPECT_EQ(InnerShapesOf(*patterns[1]), std::vector<Shape2D*>{twin});
    EXPECT_TRUE(patterns[1]->ContainsInSubtree(twin));
    editor().Redo();
    EXPECT_TRUE(patterns[1]->listInnerShape.empty());
    // The test ends on an undo, which leaves both shapes in their patterns for TearDown to clear
    // with the rest of the garment.
    editor().Undo();
}
