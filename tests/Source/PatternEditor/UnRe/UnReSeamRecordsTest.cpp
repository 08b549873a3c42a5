// The undo records of seam groups, their T-line pairs, seam taping and the
// corner types of outer seam allowances.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"
#include "Source/PatternEditor/Sewing/SeamLineStitch.h"
#include "Source/PatternEditor/UnRe/UnChangeSelectedOuterSeamLineType.h"
#include "Source/PatternEditor/UnRe/UnReAddTLinePairOnSeamline.h"
#include "Source/PatternEditor/UnRe/UnReDeleteSeamLinePairGroup.h"
#include "Source/PatternEditor/UnRe/UnReDeleteTLinePairOnSeamLine.h"
#include "Source/PatternEditor/UnRe/UnReReverseSeamLine.h"
#include "Source/PatternEditor/UnRe/UnReSeamTaping.h"
#include "Source/PatternEditor/UnRe/UnReShowHideSeam.h"
#include "Source/PatternEditor/UnRe/UnReShowHideSeamLinePairGroup.h"
#include "support/DocumentPatternEditor.h"
#include "support/RecordingMainFrame.h"
#include "tests/Source/PatternEditor/SeamStitchFixtures.h"

using namespace Quilvane;
using QuilvanixTest::SewnEdges;

namespace {

class SeamUndoRecords : public ::testing::Test {
protected:
    void SetUp() override { Library::GetInstance()->AddFabric(std::make_shared<Fabric>(), false, false); }

    // Copies the pairs the group currently shows. This list can be shorter than GetStitchPairs,
    // which still holds pairs that an undo or removal has taken out of view.
    static std::vector<SeamLineStitchPair*> Shown(SeamLinePairGroup& group)
    {
        return {group.GetStitchViewPairs().begin(), group.GetStitchViewPairs().end()};
    }
    static bool Exists(uint32_t id) { return UIDElement::GetInstance()->Find(id) != nullptr; }
    // Builds a list that does not own its pairs, in the order given. Destroying the list therefore
    // leaves the pairs alive.
    static SeamLineStitchPairList ListOf(const std::vector<SeamLineStitchPair*>& pairs)
    {
        SeamLineStitchPairList list(false);
        list.assign(pairs.begin(), pairs.end());
        return list;
    }
};

} // namespace

// The group keeps an undone pair in GetStitchPairs but no longer shows it. Whether the pair is
// deleted is settled when the record dies.
TEST_F(SeamUndoRecords, AddedPairsComeAndGoAndDieWithTheRecordOnlyWhenUndone)
{
    SewnEdges seam({0, 100}, 1, {0, 100}, 1);
    SeamLinePairGroup& group = *seam.group;
    auto* kept = new SeamLineStitchPair();
    group.AddStitchPair(kept, 5, false);

    // The command adds two pairs; the record is made after it.
    const auto addTwo = [&] {
        // The shown pairs are copied before the new ones go in, because this list is what undo
        // brings back. Both vectors carry one list for each group passed to the record.
        std::vector<SeamLineStitchPairList> other{ListOf(Shown(group))};
        std::vector<SeamLineStitchPair*> added = {new SeamLineStitchPair(), new SeamLineStitchPair()};
        for (SeamLineStitchPair* pair : added)
            group.AddStitchPair(pair, 5, false);
        std::vector<SeamLineStitchPairList> addedLists{ListOf(added)};
        auto record = std::make_unique<UnReAddTLinePairOnSeamline>(
            nullptr, QString(), std::vector{&group}, std::move(other), std::move(addedLists),
            std::vector<SelectedElement>{}, std::vector<SelectedElement>{}, 5);
        return std::make_pair(std::move(record), added);
    };

    auto [record, added] = addTwo();
    const std::vector<SeamLineStitchPair*> after = Shown(group);
    record->Undo(nullptr);
    // The added pairs are out of view but alive, which is why redo can show the same pointers
    // again.
    EXPECT_EQ(Shown(group), std::vector<SeamLineStitchPair*>{kept});
    record->Redo(nullptr);
    EXPECT_EQ(Shown(group), after);
    // Dying done, the pairs stay the group's.
    record.reset();
    EXPECT_TRUE(Exists(added[0]->GetID()));
    // The kept pair and the two added ones. The second half starts from these three, goes up to
    // five and must come back to three.
    EXPECT_EQ(group.GetStitchPairs().size(), 3u);

    auto [undone, second] = addTwo();
    undone->Undo(nullptr);
    // The ids are read first, since the record deletes both pairs when it dies and the pointers
    // are no use after that.
    const uint32_t a = second[0]->GetID();
    const uint32_t b = second[1]->GetID();
    undone.reset();
    // Exactly the added pairs went; the group's earlier ones stay.
    EXPECT_FALSE(Exists(a));
    EXPECT_FALSE(Exists(b));
    EXPECT_EQ(group.GetStitchPairs().size(), 3u);
    EXPECT_EQ(Shown(group), after);
}

TEST_F(SeamUndoRecords, RemovedPairsReturnInTheirOrderAndTheGroupKeepsThem)
{
    SewnEdges seam({0, 100}, 1, {0, 100}, 1);
    SeamLinePairGroup& group = *seam.group;
    std::vector<SeamLineStitchPair*> pairs;
    for (int i = 0; i < 3; ++i) {
        pairs.push_back(new SeamLineStitchPair());
        group.AddStitchPair(pairs.back(), 5, false);
    }
    // The middle pair is chosen so that a wrong order shows: putting it back at the end would give
    // 0, 2, 1.
    pairs[1]->Select();
    std::vector<SeamLinePairGroup*> groups;
    std::vector<SeamLineStitchPairList> copies;
    // Fills both vectors: the groups it changed and, for each, the pairs shown before the removal.
    // The record below is built from them afterwards.
    group.RemoveSelectedStitchPairs(groups, copies);
    ASSERT_EQ(groups.size(), 1u);

    auto record = std::make_unique<UnReDeleteTLinePairOnSeamLine>(
        nullptr, groups, std::move(copies), std::vector<SelectedElement>{}, std::vector<SelectedElement>{}, 5);
    record->Undo(nullptr);
    EXPECT_EQ(Shown(group), pairs);
    record->Redo(nullptr);
    EXPECT_EQ(Shown(group), (std::vector{pairs[0], pairs[2]}));
    record->Undo(nullptr);
    // The record dies undone, so the returned pair has to stay. The group still holds all three.
    record.reset();
    EXPECT_EQ(Shown(group), pairs);
    EXPECT_EQ(group.GetStitchPairs().size(), 3u);
}

TEST_F(SeamUndoRecords, AThickLineTypeOfNoFamilyChangesNoGroup)
{
    SewnEdges seam({0, 100}, 1, {0, 100}, 1);
    auto* pair = new SeamLineStitchPair();
    seam.group->AddStitchPair(pair, 5, false);
    // An empty list stands ready for the swap. If type 4 were treated like the 5 used above, undo
    // would leave the group showing nothing.
    std::vector<SeamLineStitchPairList> other(1, SeamLineStitchPairList(false));
    UnReDeleteTLinePairOnSeamLine record(nullptr, {seam.group.get()}, std::move(other), {}, {}, 4);
    record.Undo(nullptr);
    EXPECT_EQ(Shown(*seam.group), std::vector<SeamLineStitchPair*>{pair});
}

TEST_F(SeamUndoRecords, DeletedGroupsReturnToTheirPlacesAndStayAliveWhileHeld)
{
    // The records below get a null editor, yet undo and redo change this editor's list, so it must
    // exist before they run.
    QuilvanixTest::DocumentPatternEditor editor;
    SewnEdges first({0, 100}, 1, {0, 100}, 1);
    SewnEdges second({0, 100}, 1, {0, 100}, 1);
    SewnEdges third({0, 100}, 1, {0, 100}, 1);
    SeamLinePairGroupList& list = editor.GetSeamLinePairGroups();
    list.assign({first.group.get(), second.group.get(), third.group.get()});
    const std::vector<SeamLinePairGroup*> before(list.begin(), list.end());

    // Copied before the erase, because the record finds the removed groups by comparing this list
    // with the editor's current one.
    SeamLinePairGroupList listBefore(false);
    listBefore.assign(list.begin(), list.end());
    list.erase(list.begin() + 1);
    auto record = std::make_unique<UnReDeleteSeamLinePairGroup>(nullptr, listBefore, std::vector<SelectedElement>{},
                                                                std::vector<SelectedElement>{});
    ASSERT_EQ(record->GetRemovedGroups().size(), 1u);
    EXPECT_EQ(record->GetRemovedGroups()[0], second.group.get());
    // The record holds a reference to the removed group, which keeps it alive for an undo.
    EXPECT_EQ(second.group->GetReferCount(), 1u);
    EXPECT_EQ(record->GetUpdateLevel(), 5);

    // The removed group was at index 1, so undo has to insert it between the other two rather than
    // append it.
    record->Undo(nullptr);
    EXPECT_EQ(std::vector<SeamLinePairGroup*>(list.begin(), list.end()), before);
    record->Redo(nullptr);
    EXPECT_EQ(std::vector<SeamLinePairGroup*>(list.begin(), list.end()),
              (std::vector{first.group.get(), third.group.get()}));
    // Dying done, the record takes the group that nothing else holds.
    const uint32_t removedId = second.group->GetID();
    // The test gives up its ownership here. Otherwise the fixture would delete the group a second
    // time after the record has done so.
    second.group.release();
    record.reset();
    EXPECT_FALSE(Exists(removedId));

    // Dying undone, the groups are the editor's.
    listBefore.assign(list.begin(), list.end());
    // The list was first and third; erasing the front one leaves third alone, and the undo brings
    // it back to two.
    list.erase(list.begin());
    auto undone = std::make_unique<UnReDeleteSeamLinePairGroup>(nullptr, listBefore, std::vector<SelectedElement>{},
                                                                std::vector<SelectedElement>{});
    undone->Undo(nullptr);
    undone.reset();
    // The dying record drops its reference without deleting the group, which the fixture still
    // owns.
    EXPECT_EQ(first.group->GetReferCount(), 0u);
    EXPECT_EQ(list.size(), 2u);
    // The groups are destroyed before the editor, which was declared first. Emptying the list
    // keeps it from holding dangling pointers in between.
    list.clear();
}

TEST_F(SeamUndoRecords, ShowAndHideFlipEachGroupOnItsOwnAndReverseIsItsOwnInverse)
{
    RecordingMainFrame frame;
    SewnEdges shown({0, 100}, 1, {0, 100}, 1);
    SewnEdges hidden({0, 50, 100}, 2, {0, 100}, 1);
    // The two groups start in opposite states, so a record that wrote one common value to both
    // would fail.
    shown.group->SetShowSeam(true);
    hidden.group->SetShowSeam(false);
    SeamLinePairGroupList groups(false);
    groups.assign({shown.group.get(), hidden.group.get()});

    UnReShowHideSeam seams(nullptr, groups);
    seams.Undo(nullptr);
    EXPECT_FALSE(shown.group->IsSeamShown());
    EXPECT_TRUE(hidden.group->IsSeamShown());
    seams.Redo(nullptr);
    EXPECT_TRUE(shown.group->IsSeamShown());
    EXPECT_FALSE(hidden.group->IsSeamShown());

    // The same opposite start for the visibility of the whole group, which is a separate flag from
    // the seam's.
    hidden.group->Hide();
    UnReShowHideSeamLinePairGroup visibility(nullptr, groups);
    visibility.Undo(nullptr);
    EXPECT_FALSE(shown.group->IsShown());
    EXPECT_TRUE(hidden.group->IsShown());
    visibility.Redo(nullptr);
    EXPECT_TRUE(shown.group->IsShown());
    EXPECT_FALSE(hidden.group->IsShown());

    // A group deleted meanwhile is skipped.
    const std::vector<ThickParametricLine*> side(hidden.group->GetSide(0).begin(), hidden.group->GetSide(0).end());
    // The hidden group has two lines on side 0, from its edges at 0, 50 and 100, so a reversal can
    // be seen there.
    UnReReverseSeamLine reverse(nullptr, groups, 0);
    // Deletes the group while the record still lists it, so undo must notice that it is gone and
    // still reverse the other one.
    shown.group.reset();
    reverse.Undo(nullptr);
    EXPECT_EQ(std::vector<ThickParametricLine*>(hidden.group->GetSide(0).begin(), hidden.group->GetSide(0).end()),
              (std::vector{side[1], side[0]}));
    // The same reversal again: a, b became b, a and now returns to a, b. The record needs no
    // stored order for this.
    reverse.Redo(nullptr);
    EXPECT_EQ(std::vector<ThickParametricLine*>(hidden.group->GetSide(0).begin(), hidden.group->GetSide(0).end()),
              side);

    // No group, no browser call.
    frame.calls.clear();
    UnReShowHideSeam none(nullptr, SeamLinePairGroupList(false));
    none.Undo(nullptr);
    EXPECT_TRUE(frame.calls.isEmpty()) << frame.calls.join(", ").toStdString();
}

TEST_F(SeamUndoRecords, UndoingTapingOffGivesBackTheLinesOwnFabricAndOnlyWhatWasOnBefore)
{
    auto pattern = QuilvanixTest::MakeEdgePattern({0, 50, 100});
    Line* wasOn = pattern->GetLineList()[0];
    Line* wasOff = pattern->GetLineList()[1];
    wasOn->SetSeamTaping(true);
    const std::shared_ptr<Fabric> userFabric = wasOn->GetTapingFabric();
    PatternPhysicalProperty property = userFabric->GetPhysicalProperty();
    // Marks the fabric as edited, so a newly made taping fabric could not pass for it after the
    // undo.
    property.fSuK = 0.25f;
    userFabric->SetPhysicalProperty(property);
    const UnReSeamTaping::Entries entries{{pattern.get(), wasOn}, {pattern.get(), wasOff}};

    // Taping off, as the command does it: the state taken, then changed.
    UnReSeamTaping::Taping before = UnReSeamTaping::Capture(entries);
    wasOn->SetSeamTaping(false);
    wasOff->SetSeamTaping(false);
    UnReSeamTaping off(nullptr, entries, std::move(before));
    off.Undo(nullptr);
    EXPECT_TRUE(wasOn->IsSeamTaping());
    // The pointer has to match as well as the property value: undo returns the same fabric, not a
    // copy with equal settings.
    EXPECT_EQ(wasOn->GetTapingFabric(), userFabric);
    EXPECT_FLOAT_EQ(wasOn->GetTapingFabric()->GetPhysicalProperty().fSuK, 0.25f);
    EXPECT_FALSE(wasOff->IsSeamTaping());
    off.Redo(nullptr);
    EXPECT_FALSE(wasOn->IsSeamTaping());
    EXPECT_EQ(wasOn->GetTapingFabric(), nullptr);
    // Puts the first line back on and leaves the second off, which is the mixed state the next
    // part starts from.
    off.Undo(nullptr);

    // Taping on: undo turns off only the line that was off.
    before = UnReSeamTaping::Capture(entries);
    wasOn->SetSeamTaping(true);
    wasOff->SetSeamTaping(true);
    // Kept so that the last check can tell whether redo gives back this fabric or makes another
    // one.
    const std::shared_ptr<Fabric> newFabric = wasOff->GetTapingFabric();
    UnReSeamTaping on(nullptr, entries, std::move(before));
    // The first line was on before the command, so it keeps its taping and its fabric through the
    // undo.
    on.Undo(nullptr);
    EXPECT_TRUE(wasOn->IsSeamTaping());
    EXPECT_EQ(wasOn->GetTapingFabric(), userFabric);
    EXPECT_FALSE(wasOff->IsSeamTaping());
    on.Redo(nullptr);
    EXPECT_TRUE(wasOff->IsSeamTaping());
    EXPECT_EQ(wasOff->GetTapingFabric(), newFabric);
}

TEST_F(SeamUndoRecords, CornerTypesSwapBackAndForth)
{
    auto pattern = QuilvanixTest::MakeEdgePattern({0, 100});
    ThickParametricLine* line = QuilvanixTest::WholeOutlineLine(*pattern, 0);
    // Takes over the line, which the list below merely refers to. Declared after the pattern, it
    // also releases the line before the pattern goes.
    std::unique_ptr<ThickParametricLine> owner(line);
    line->SetStartOuterSeamAllowanceTypeRaw(1);
    line->SetEndOuterSeamAllowanceTypeRaw(2);
    ThickParametricLineList lines(false);
    lines.push_back(line);

    // Captured while the corners are still 1 and 2; the record is built after they become 4 and 6.
    UnChangeSelectedOuterSeamLineType::Corners before = UnChangeSelectedOuterSeamLineType::Capture(lines);
    line->SetStartOuterSeamAllowanceTypeRaw(4);
    line->SetEndOuterSeamAllowanceTypeRaw(6);
    UnChangeSelectedOuterSeamLineType record(nullptr, std::move(before));
    // The swap leaves 4 and 6 in the record as it writes 1 and 2 to the line, so redo has the new
    // types at hand.
    record.Undo(nullptr);
    EXPECT_EQ(line->GetStartOuterSeamAllowanceType(), 1);
    EXPECT_EQ(line->GetEndOuterSeamAllowanceType(), 2);
    record.Redo(nullptr);
    EXPECT_EQ(line->GetStartOuterSeamAllowanceType(), 4);
    EXPECT_EQ(line->GetEndOuterSeamAllowanceType(), 6);
}
