/*
 * Checks a list of seam groups: adding with twins or by splitting, repairing colours, picking,
 * highlighting and selecting, and unlinking many-to-many groups into one-to-one groups. The
 * fixture supplies four mirrored patterns, and the groups sewn on them are also kept by the
 * Library singleton, so each test must drop them while the patterns still exist. Unlinking through
 * the list reaches the editor by hooks; EditorScope installs hooks that work on the test's list
 * and record each change, so that one undo can be replayed.
 */
#include <algorithm>
#include <memory>
#include <vector>

#include <QString>
#include <QXmlStreamWriter>
#include <gtest/gtest.h>

#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyle.h"
#include "Source/Ingredient/Material/SeamLinePalette.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupEditorHooks.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "support/FakePatternEditor.h"
#include "support/RecordingUndoStack.h"
#include "support/SewnPatterns.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// Compares without tolerance, which suits colours that are passed on and not computed.
bool SameColor(const vec3& a, const vec3& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// Four patterns: a and b with their mirrors a2 and b2 (a and b alike have
// bottom edges at 0, 40 and 100, so each has a 40 and a 60 mm bottom line).
class SeamGroupList : public WithFabric {
protected:
    void SetUp() override
    {
        WithFabric::SetUp();
        // Fresh patterns for each test, since a test may name them or sew on them.
        for (auto* p : {&a, &a2, &b, &b2})
            *p = MakeEdgePattern({0, 40, 100});
        MirrorPatterns(*a, *a2);
        MirrorPatterns(*b, *b2);
    }

    // The groups the Library keeps are dropped while their patterns exist;
    // a list's count is the test's to release.
    void TearDown() override
    {
        // Setting each count to 0 lets DeleteUnreferenced delete the groups. This belongs in
        // TearDown, which runs before the fixture's members, and so the patterns, are destroyed.
        ElementVector<Element*>& kept = Library::GetInstance()->GetSewingGroups();
        for (Element* element : kept) {
            if (element)
                element->SetReferCount(0);
        }
        kept.DeleteUnreferenced();
    }

    std::unique_ptr<Pattern> a, a2, b, b2;
    SeamLinePairGroupList list;
};

// Empty subclasses, so that the tests run under separate suite names over one fixture.
class SeamGroupListAdd : public SeamGroupList {};
class SeamGroupListQueries : public SeamGroupList {};
class SeamGroupListUnlink : public SeamGroupList {};

} // namespace

TEST_F(SeamGroupListAdd, OneToOneWithTwinAddsBothOnceAndCountsThem)
{
    SeamLinePairGroup* group = SewLines(*a, 1, *b, 1);
    SeamLinePairGroup* twin = group->CreateSymmetricTwin();
    ASSERT_NE(twin, nullptr);
    // Changed since the lines got their normal maps: adding hands them out again.
    group->enSeamOn3D = SeamOn3D::SideA;

    std::vector<SeamLinePairGroup*> added;
    EXPECT_TRUE(list.AddGroup(group, added, true));
    // With the seam shown on side A, the side 0 line gets the group's normal map and the side 1
    // line gets none.
    EXPECT_EQ(group->GetSide(0)[0]->GetSeamLineNormalMap().get(), group->GetNormalMap());
    EXPECT_EQ(group->GetSide(1)[0]->GetSeamLineNormalMap(), nullptr);
    // Only the group is passed in, but its twin is added with it, right behind it.
    EXPECT_EQ(added, (std::vector<SeamLinePairGroup*>{group, twin}));
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(group->GetReferCount(), 1u);
    EXPECT_EQ(twin->GetReferCount(), 1u);
    EXPECT_EQ(twin->GetConnectionKind(), 3);
    EXPECT_EQ(Library::GetInstance()->GetSewingGroups().size(), 2u);

    // Adding a group that is already there succeeds and changes nothing: added stays empty and the
    // counts stay at 1, so one release is enough later.
    added.clear();
    EXPECT_TRUE(list.AddGroup(group, added, true));
    EXPECT_TRUE(added.empty());
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(group->GetReferCount(), 1u);
    EXPECT_EQ(Library::GetInstance()->GetSewingGroups().size(), 2u);
}

// A group that sews a pattern to its own mirror cannot be mirrored as a
// whole: it becomes one 1:1 group per derived pair; a block group's parts
// stay block groups.
TEST_F(SeamGroupListAdd, ManyToManyJoiningAPatternToItsMirrorIsSplitIntoPairGroups)
{
    for (bool fromBlock : {false, true}) {
        SCOPED_TRACE(fromBlock);
        SeamLinePairGroup* group = SewLines(*a, 2, *a2, 1);
        group->SetFromBlock(fromBlock);
        ASSERT_FALSE(group->IsMirrorConsistent());
        // The list lives through both passes, so the second starts with the two parts left by the
        // first; sizes are therefore compared with the size before the call.
        const size_t before = list.size();

        std::vector<SeamLinePairGroup*> added;
        EXPECT_TRUE(list.AddGroup(group, added, false));
        ASSERT_EQ(added.size(), 2u);
        EXPECT_EQ(list.size(), before + 2);
        EXPECT_FALSE(list.Contains(group));
        // The block colour has four components, of which the group colour takes the first three.
        const vec4& block = ColorAndStyle::GetInstance()->Block_Generated_Seam_Color;
        for (SeamLinePairGroup* part : added) {
            EXPECT_TRUE(part->IsOneToOne());
            EXPECT_EQ(part->GetSeamLinePairs().size(), 1u);
            EXPECT_EQ(part->GetReferCount(), 1u);
            EXPECT_EQ(part->IsFromBlock(), fromBlock);
            // The parts show their own puckering relief on both sides.
            for (int side : {0, 1})
                EXPECT_EQ(part->GetSide(side)[0]->GetSeamLineNormalMap().get(), part->GetNormalMap());
            if (fromBlock) {
                EXPECT_TRUE(SameColor(part->GetColor(), vec3(block.x, block.y, block.z)));
            }
        }
    }
}

// The split of a group whose matching fails would give no group at all:
// the group is kept as it is, and the caller is told.
TEST_F(SeamGroupListAdd, AGroupWhoseSplitGivesNothingIsKeptAndReported)
{
    auto c = MakeEdgePattern({0, 0.3f, 100});
    auto d = MakeEdgePattern({0, 100});
    auto d2 = MakeEdgePattern({0, 100});
    MirrorPatterns(*d, *d2);
    // Mirrored and unmirrored shapes mixed: not mirror-consistent.
    SeamLinePairGroup* group = SewLines(*c, 2, *d, 1);
    ASSERT_FALSE(group->IsMirrorConsistent());
    // No pairs can be derived from these lines, so there is nothing a split could turn into
    // groups.
    ASSERT_TRUE(group->GetSeamLinePairs().empty());

    std::vector<SeamLinePairGroup*> added;
    // The return value is false although the group was added: it reports the failed split, and
    // added tells what went into the list.
    EXPECT_FALSE(list.AddGroup(group, added, true));
    EXPECT_EQ(added, std::vector<SeamLinePairGroup*>{group});
    EXPECT_TRUE(list.Contains(group));
    EXPECT_EQ(group->GetSide(0).size(), 2u);
    EXPECT_EQ(group->GetReferCount(), 1u);
    // The patterns c, d and d2 are local and end with the test body, before TearDown runs. The
    // group sewn on them has to be deleted here, after its pointer has left the list.
    list.Base::clear();
    group->SetReferCount(0);
    Library::GetInstance()->GetSewingGroups().DeleteUnreferenced();
}

TEST_F(SeamGroupListQueries, RepairColorsRecoloursAllByPositionOnlyForAnOffPaletteColour)
{
    Library* library = Library::GetInstance();
    for (unsigned int k = 0; k < 26; ++k) {
        auto* group = new SeamLinePairGroup();
        // Colours are shifted by five places from the list positions, so keeping a colour and
        // recolouring by position give different results.
        group->SetColor(GetSeamLinePaletteColor(k + 5));
        list.Append(group);
    }
    list.RepairColors();
    // Every colour is one of the palette's, so nothing is changed, although none matches its
    // position.
    EXPECT_TRUE(SameColor(list[0]->GetColor(), GetSeamLinePaletteColor(5)));

    // Block groups and groups the user did not make are not looked at.
    list[3]->SetColor(vec3(0.5f, 0.5f, 0.5f));
    list[3]->SetAddedByUser(false);
    list.RepairColors();
    EXPECT_TRUE(SameColor(list[0]->GetColor(), GetSeamLinePaletteColor(5)));

    // Now the grey group counts, and this one off-palette colour makes the whole list take its
    // colours by position: group 0 goes from palette colour 5 to 0.
    list[3]->SetAddedByUser(true);
    list.RepairColors();
    for (unsigned int k = 0; k < list.size(); ++k)
        EXPECT_TRUE(SameColor(list[k]->GetColor(), GetSeamLinePaletteColor(k))) << k;
    // The palette repeats: position 25 has the colour of position 2, 23 places earlier.
    EXPECT_TRUE(SameColor(list[25]->GetColor(), GetSeamLinePaletteColor(2)));
    // Append has registered each group with the Library too.
    EXPECT_EQ(library->GetSewingGroups().size(), 26u);
}

TEST_F(SeamGroupListQueries, PickLineEndsCountsEveryHitUnderTheGroupName)
{
    // Side 0 has two lines on a, meeting at x = 40: both their ends there hit.
    SeamLinePairGroup* group = SewLines(*a, 2, *b, 1);
    SeamLinePairGroup* block = SewLines(*a, 2, *b2, 1);
    block->SetFromBlock(true);
    list.Append(group);
    list.Append(block);

    SeamLineEndPickResult result;
    // A leftover entry, to show that picking empties the result before it fills it.
    result.groupIndices.push_back(7);
    list.PickLineEnds(result, a.get(), vec2(40, 0), -1.0f, 1.0f, true);
    ASSERT_EQ(result.groupIndices.size(), 2u);
    EXPECT_EQ(result.groupIndices, (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(result.sides, (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(result.lineIndices, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(result.hitCodes, (std::vector<int32_t>{2, 1}));
    EXPECT_EQ(result.nameCounts.size(), 1u);
    // Both hits belong to one group, so they share one name entry with a count of 2.
    EXPECT_EQ(result.nameCounts[group->GetName()], 2);

    // Without skipping, the block group is hit too; a hidden group is not.
    group->SetShow(false);
    list.PickLineEnds(result, a.get(), vec2(40, 0), -1.0f, 1.0f, false);
    // The indices are positions in the list: the block group is at 1.
    EXPECT_EQ(result.groupIndices, (std::vector<int32_t>{1, 1}));
    // A point inside the pattern, away from the sewn line ends, leaves the result empty and not
    // with the previous hits.
    list.PickLineEnds(result, a.get(), vec2(70, 30), -1.0f, 1.0f, false);
    EXPECT_TRUE(result.IsEmpty());
}

TEST_F(SeamGroupListQueries, DrawLinksCollectsAndSummary)
{
    EXPECT_FALSE(list.GetDrawSeamLinks());
    // An empty list doesn't count as valid.
    EXPECT_FALSE(list.AreAllSideLinesValid(false));
    SeamLinePairGroup* first = SewLines(*a, 1, *b, 1);
    SeamLinePairGroup* second = SewLines(*a2, 2, *b2, 1);
    list.Append(first);
    list.Append(second);
    ASSERT_TRUE(first->GetBuiltPairs().empty());

    // The argument becomes the draw flag, while the pairs are built on both calls. Until then the
    // groups have no built pairs, as the assertion before shows.
    list.UpdateAllPairs(true);
    EXPECT_TRUE(list.GetDrawSeamLinks());
    list.UpdateAllPairs(false);
    EXPECT_FALSE(list.GetDrawSeamLinks());
    EXPECT_EQ(first->GetBuiltPairs().size(), 1u);
    // Two lines on side 0 against one on side 1 give two pairs.
    EXPECT_EQ(second->GetBuiltPairs().size(), 2u);
    EXPECT_TRUE(list.AreAllSideLinesValid(false));

    std::vector<Line*> ends;
    std::vector<float> parameters;
    // Only the first group touches a, and its one line there gives two entries: the same outline
    // line at parameters 0 and 1.
    list.CollectSeamEndsOnShape(a.get(), ends, parameters);
    EXPECT_EQ(ends, (std::vector<Line*>{a->GetLineList()[0], a->GetLineList()[0]}));
    EXPECT_EQ(parameters, (std::vector<float>{0.0f, 1.0f}));

    // Line 1 of a2 carries the second line of the second group's side 0.
    std::vector<LineEndRecord> records;
    std::vector<SeamLinePairGroup*> groups;
    // The first group has no line on a2, so it is left out; the second gives one record for each
    // end of the line asked for.
    list.CollectLineEndsOnLines(records, {a2->GetLineList()[1]}, groups);
    EXPECT_EQ(groups, std::vector<SeamLinePairGroup*>{second});
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].kind, 0);
    EXPECT_EQ(records[0].group, second);
    EXPECT_TRUE(records[0].atStart);
    EXPECT_EQ(records[0].parameter, 0.0f);
    EXPECT_FALSE(records[1].atStart);
    EXPECT_EQ(records[1].parameter, 1.0f);

    std::vector<SeamLinePairGroup*> inRect;
    EXPECT_TRUE(list.CollectGroupsInRect(vec2(-1, -1), vec2(41, 1), inRect, false));
    EXPECT_EQ(inRect, (std::vector<SeamLinePairGroup*>{first, second}));

    a->SetName(QStringLiteral("Front"));
    b->SetName(QStringLiteral("Back"));
    QString xml;
    QXmlStreamWriter writer(&xml);
    // The list is cut to one group for a short summary and then put back. Working through Base on
    // the bare pointers needs them saved first, as resize drops the second.
    std::vector<SeamLinePairGroup*> kept(list.begin(), list.end());
    list.Base::resize(1);
    writer.writeStartElement(QStringLiteral("Sewing"));
    list.WriteXmlSummary(writer);
    writer.writeEndElement();
    list.Base::assign(kept.begin(), kept.end());
    // The start pattern comes from side 0 and the end pattern from side 1.
    EXPECT_EQ(xml.toStdString(), "<Sewing><SeamLinePairGroup StartPattern=\"Front\" EndPattern=\"Back\"/></Sewing>");
}

TEST_F(SeamGroupListQueries, HighlightSelectAndPickFlags)
{
    SeamLinePairGroup* first = SewLines(*a, 1, *b, 1);
    SeamLinePairGroup* second = SewLines(*a2, 1, *b2, 1);
    list.Append(first);
    list.Append(second);

    // The group is found by pattern as well as by point: both groups have a line end at (0, 0),
    // but only the second is sewn on a2.
    EXPECT_TRUE(list.HighlightGroupAt(a2.get(), vec2(0, 0), -1.0f, 1.0f));
    EXPECT_TRUE(second->IsSelecting());
    EXPECT_FALSE(first->IsSelecting());
    // A miss also clears the earlier highlight.
    EXPECT_FALSE(list.HighlightGroupAt(a.get(), vec2(70, 30), -1.0f, 1.0f));
    EXPECT_FALSE(second->IsSelecting());

    // Everything already selected: the Library selection is kept.
    SeamLinePairGroup::SelectGroups({first}, false, true);
    // With both flags false, the new selection replaces the old one.
    SeamLinePairGroup::SelectGroups({second}, false, false);
    EXPECT_FALSE(first->IsSelected());
    // With the second argument true each group is switched over: first was not selected and
    // becomes so, second was and is dropped.
    SeamLinePairGroup::SelectGroups({first, second}, true, false);
    EXPECT_TRUE(first->IsSelected());
    EXPECT_FALSE(second->IsSelected());
    SeamLinePairGroup::SelectGroups({first}, false, false);
    EXPECT_TRUE(first->IsSelected());

    ThickParametricLine* kept = first->GetSide(0)[0];
    for (SeamLinePairGroup* group : {first, second})
        group->GetSide(1)[0]->SetPicked(true);
    kept->SetPicked(true);
    // One line is spared, so the flag on the other side of the same group is cleared along with
    // those of the other group.
    list.ClearPickFlagsExcept(nullptr, kept);
    EXPECT_TRUE(kept->IsPicked());
    EXPECT_FALSE(first->GetSide(1)[0]->IsPicked());
    EXPECT_FALSE(second->GetSide(1)[0]->IsPicked());

    first->Mark();
    second->Mark();
    // Index 1 is the second group; 5 and -1 lie outside the list of two and are passed over.
    list.ClearMarks({1, 5, -1});
    EXPECT_TRUE(first->IsMarked());
    EXPECT_FALSE(second->IsMarked());
}

// The M:N group a (40 + 60) against b (100) with its twin on the mirrors.
TEST_F(SeamGroupListUnlink, UnlinkIntoPairGroupsLinksTheNewGroupsWithTheTwinsNewGroups)
{
    SeamLinePairGroup* group = SewLines(*a, 2, *b, 1);
    SeamLinePairGroup* twin = group->CreateSymmetricTwin();
    ASSERT_NE(twin, nullptr);
    // New groups take palette colours from this counter on: the first gets colour 4 and the second
    // 5, and each mirrored group repeats the colour of its partner.
    Library::GetInstance()->SetSeamLineCounter(4);

    std::vector<SeamLinePairGroup*> made;
    // The result is the number of groups put into made, one for each derived pair; their twins are
    // reached through GetTwin and not counted.
    EXPECT_EQ(group->UnlinkIntoPairGroups(made, true), 2);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_TRUE(group->GetBuiltPairs().empty());
    EXPECT_TRUE(twin->GetBuiltPairs().empty());
    for (size_t k = 0; k < made.size(); ++k) {
        SeamLinePairGroup* mirrored = made[k]->GetTwin();
        ASSERT_NE(mirrored, nullptr);
        EXPECT_EQ(mirrored->GetTwin(), made[k]);
        EXPECT_EQ(mirrored->GetSide(0)[0]->GetShape(), a2.get());
        EXPECT_TRUE(SameColor(made[k]->GetColor(), GetSeamLinePaletteColor(4 + static_cast<unsigned>(k))));
        EXPECT_TRUE(SameColor(mirrored->GetColor(), made[k]->GetColor()));
        EXPECT_EQ(made[k]->GetSeamLinePairs().size(), 1u);
        // The pair must name the new group as its owner, not the group it was split from.
        EXPECT_EQ(made[k]->GetSeamLinePairs().front()->GetOwnerGroup(), made[k]);
    }
    // These groups are in no list, so they are deleted by hand. The twin goes first because it is
    // reached through the item.
    for (SeamLinePairGroup* item : made) {
        delete item->GetTwin();
        delete item;
    }
    delete twin;
    delete group;
}

namespace {

// The pattern editor's removal and addition of seam groups over one list,
// each recorded as one child record.
class ListRecord : public UnReFunction {
public:
    ListRecord(SeamLinePairGroupList& list, std::vector<SeamLinePairGroup*> groups, bool removal)
        : UnReFunction(nullptr, UnReKindCloth, QStringLiteral("test"))
        , list(list)
        , groups(std::move(groups))
        , removal(removal)
    {
    }
    // Reverses the change in the list: removed groups come back at its end, not at their old
    // places, and added ones are taken out. A group to be taken out must still be in the list,
    // since erasing at end() is undefined. The editor argument isn't used, so a test may pass
    // null.
    void UndoChange(Editor2D*) override
    {
        for (SeamLinePairGroup* group : groups) {
            if (removal)
                list.push_back(group);
            else
                list.Base::erase(std::find(list.begin(), list.end(), group));
        }
    }

private:
    SeamLinePairGroupList& list;
    std::vector<SeamLinePairGroup*> groups;
    bool removal;
};

// Stands in for the editor's part of an unlink. The hooks hold the list by reference, so it must
// outlive their use; accept = false makes each addition fail.
struct EditorScope {
    EditorScope(SeamLinePairGroupList& list, bool accept) : scope(editor)
    {
        scope.AddToDocumentRoot();
        SeamLinePairGroupEditorHooks hooks;
        hooks.deleteSeamLinePairGroups = [&list](PatternEditor*, UnReMultipleOperations* parent, bool withLinked) {
            std::vector<SeamLinePairGroup*> removed;
            // Groups are gathered first and erased afterwards, because erasing inside this loop
            // would invalidate its iterators.
            for (SeamLinePairGroup* group : list) {
                SeamLinePairGroup* twin = group->GetTwin();
                // An unselected group goes too if its twin is selected and linked groups were
                // asked for.
                if (group->IsSelected() || (withLinked && twin && twin->IsSelected()))
                    removed.push_back(group);
            }
            for (SeamLinePairGroup* group : removed)
                list.Base::erase(std::find(list.begin(), list.end(), group));
            // Nothing stays selected after the removal, including selected groups that were not
            // removed.
            Library::GetInstance()->ClearSelection();
            parent->Add(std::make_unique<ListRecord>(list, removed, true));
        };
        hooks.addSeamLines = [&list, accept](PatternEditor*, const std::vector<SeamLinePairGroup*>& groups, bool,
                                             UnReMultipleOperations* parent) {
            // Refuses before the list or the parent record is touched.
            if (!accept)
                return false;
            std::vector<SeamLinePairGroup*> added;
            for (SeamLinePairGroup* group : groups) {
                // The twin may be null, or may also come up in groups by itself. The Contains
                // check keeps it from being added twice.
                for (SeamLinePairGroup* item : {group, group->GetTwin()}) {
                    if (item && !list.Contains(item)) {
                        list.Append(item);
                        added.push_back(item);
                    }
                }
            }
            // The record holds what was really added, so undoing it leaves groups that were there
            // before.
            parent->Add(std::make_unique<ListRecord>(list, added, false));
            return true;
        };
        SetSeamLinePairGroupEditorHooks(hooks);
    }

    // Declared before scope, which is built on it and must be destroyed first.
    FakePatternEditor editor;
    FakePatternEditorScope scope;
};

} // namespace

TEST_F(SeamGroupListUnlink, SelectedManyToManyAndItsSelectedTwinBecomeLinkedPairGroupsInOneStep)
{
    EditorScope editor(list, true);
    RecordingUndoStack stack;
    SeamLinePairGroup* group = SewLines(*a, 2, *b, 1);
    SeamLinePairGroup* twin = group->CreateSymmetricTwin();
    SeamLinePairGroup* single = SewLines(*a, 1, *b2, 1);
    for (SeamLinePairGroup* item : {group, twin, single})
        list.Append(item);
    for (SeamLinePairGroup* item : {group, twin, single})
        item->Select();

    EXPECT_TRUE(list.UnlinkSelectedManyToMany(nullptr, true));
    // Removing the old groups and adding the new ones are children of one record, so the user sees
    // a single step.
    ASSERT_EQ(stack.records.size(), 1u);
    EXPECT_EQ(stack.records[0]->GetText(), QStringLiteral("Unlink M:N Sewing"));
    EXPECT_FALSE(list.Contains(group));
    EXPECT_FALSE(list.Contains(twin));
    EXPECT_TRUE(list.Contains(single));
    EXPECT_FALSE(single->IsSelected());
    // The single group stays, and two pair groups with their twins replace the old pair: 1 + 2 * 2
    // = 5. Selecting the twin as well must not split the seam a second time.
    ASSERT_EQ(list.size(), 5u);
    int linked = 0;
    for (SeamLinePairGroup* item : list) {
        EXPECT_TRUE(item->IsOneToOne());
        if (item != single) {
            ASSERT_NE(item->GetTwin(), nullptr);
            EXPECT_TRUE(list.Contains(item->GetTwin()));
            ++linked;
        }
    }
    EXPECT_EQ(linked, 4);

    // One undo step brings the old groups back and takes the new ones away.
    stack.records[0]->Undo(nullptr);
    // Undoing takes away the four new groups and brings back the two old ones: 5 - 4 + 2 = 3.
    EXPECT_EQ(list.size(), 3u);
    EXPECT_TRUE(list.Contains(group));
    EXPECT_TRUE(list.Contains(twin));
}

TEST_F(SeamGroupListUnlink, NothingToSplitDeselectsOnlyAndRefusalLeavesNothing)
{
    SeamLinePairGroup* group = SewLines(*a, 2, *b, 1);
    SeamLinePairGroup* single = SewLines(*a, 1, *b2, 1);
    list.Append(group);
    list.Append(single);
    RecordingUndoStack stack;

    // Without an editor the split is refused before anything changes.
    group->Select();
    // The refusal comes before any pair is built, and the selection is kept so that the user can
    // try again.
    EXPECT_FALSE(list.UnlinkSelectedManyToMany(nullptr, false));
    EXPECT_EQ(group->GetBuiltPairs().size(), 0u);
    EXPECT_TRUE(group->IsSelected());
    group->Deselect();

    {
        EditorScope editor(list, true);
        single->Select();
        // A one-to-one group has nothing to split. The call still succeeds, but it only deselects
        // and records no undo step.
        EXPECT_TRUE(list.UnlinkSelectedManyToMany(nullptr, true));
        EXPECT_FALSE(single->IsSelected());
        EXPECT_EQ(list.size(), 2u);
        EXPECT_TRUE(stack.records.empty());
    }
    {
        EditorScope editor(list, false);
        RecordingMessagePresenter& presenter = Messages();
        // The presenter is shared between tests, so the messages are counted from here.
        const int messages = presenter.Count();
        group->Select();
        // When the addition is refused, the old group must still be in the list, with no undo step
        // recorded and exactly one message shown.
        EXPECT_FALSE(list.UnlinkSelectedManyToMany(nullptr, true));
        EXPECT_EQ(presenter.Count(), messages + 1);
        EXPECT_EQ(list.size(), 2u);
        EXPECT_TRUE(list.Contains(group));
        EXPECT_TRUE(stack.records.empty());
        // The old group rebuilds its pairs on the next request.
        EXPECT_EQ(group->GetSeamLinePairs().size(), 2u);
    }
}
