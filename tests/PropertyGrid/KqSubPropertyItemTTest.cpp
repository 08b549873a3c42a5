// The property editor's item over a selection of patterns: the value it
// shows and whether it marks the row mixed, the value applied to the
// selection and its twins as one undo step, and a slider drag committed at
// its release with each target's own value from the drag's start.
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "PropertyGrid/KqSubPropertyItemT.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/Symmetry.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "support/LibraryGarmentTest.h"
#include "support/RecordingUndoStack.h"
#include "support/SquarePattern.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;

namespace {

// An int and a float property of every pattern with no side effects.
constexpr PropertyGetter<Pattern, int> kGetPercent = &Shape2D::GetShaveOffPercent;
constexpr PropertySetter<Pattern, int> kSetPercent = &Shape2D::SetShaveOffPercent;
constexpr PropertyGetter<Pattern, float> kGetThickness = &Shape2D::GetSketchThickness;

// This second property plays the dependent parameter, the one that a change of the main property
// may alter as a side effect and that the undo then has to restore too.
constexpr DependentGetter<Pattern> kGetLineType = &Shape2D::GetSketchLineType;
constexpr DependentSetter<Pattern> kSetLineType = &Shape2D::SetSketchLineType;

// Counts the change notices it is sent, and does what a preset combo box
// does on one: writes its "Custom" entry to the elements.
class NoticedItem : public KqSubPropertyItemT {
public:
    void MarkCustom() override
    {
        ++notices;
        if (markCustom)
            markCustom();
    }
    int notices = 0;
    // Left empty, the item only counts; a test that needs the side effect assigns a function here.
    std::function<void()> markCustom;
};

// A pattern with per-segment values: one int per segment, the selected
// segments taking a value at once.
class SegmentPattern : public Pattern {
public:
    using Pattern::Pattern;
    std::vector<int> GetSegmentValues() const { return segments; }
    // Every segment counts as selected here, so a list of any length takes the value throughout.
    void SetSelectedSegmentValue(int value)
    {
        for (int& segment : segments)
            segment = value;
    }
    // Undo needs this setter beside the one above: a list such as 1, 2 cannot be restored by
    // writing a single value to all segments.
    void SetSegmentValues(const std::vector<int>& values) { segments = values; }

    std::vector<int> segments;
};

// Drives one property item through the free functions that an editor row would call, without any
// widget. Apply is a finished edit, while Press, Move and Release make up a drag; both write to
// the selection and to the linked partners.
class PropertyItemOverPatterns : public QuilvanixTest::LibraryGarmentTest {
protected:
    void SetUp() override
    {
        LibraryGarmentTest::SetUp();
        // The last slot takes an undo stack. With null there, the records land in the editor's own
        // history, which Records counts; tests that want to inspect a record put a stack of their
        // own in it.
        item.SetPageContext({Library::GetInstance(), &editor(), nullptr, nullptr});
    }

    void TearDown() override
    {
        // All links are cut in a pass of their own, while every pattern still exists. The redo
        // records go next, then the patterns are detached, and the editor is emptied last.
        for (Pattern* pattern : made) {
            SymmetryPairVector unlinked;
            pattern->Unlink(unlinked);
        }
        editor().DiscardRedoRecords();
        for (Pattern* pattern : made)
            pattern->DetachFromParent();
        editor().ClearEditor();
        editor().ClothItems::ReleaseAll();
    }

    // Patterns stand 200 apart in the order they are made: the first at 0, the second at 200.
    Pattern* AddPattern(int percent, float thickness = 1.0f)
    {
        Pattern* pattern = Add(std::make_unique<Pattern>(QuilvanixTest::kSquare), 200.0f * float(made.size()));
        pattern->SetShaveOffPercent(percent);
        pattern->SetSketchThickness(thickness);
        return pattern;
    }

    void Select(const std::vector<Element*>& elements) { item.SetSelectedElements(elements); }

    static std::vector<int> Percents(const std::vector<Pattern*>& patterns)
    {
        std::vector<int> values;
        for (const Pattern* pattern : patterns)
            values.push_back(pattern->GetShaveOffPercent());
        return values;
    }

    // Applies a value with no dependent pair, hence the two null arguments. With record set to
    // false it acts as one step of a drag.
    void Apply(int value, bool record = true)
    {
        SetValueWithUndo<Pattern, int>(item, QStringLiteral("Shave Off"), kGetPercent, kSetPercent, nullptr, nullptr,
                                       value, record, 0);
    }

    // The press, the moves and the release of a slider as the slider editor
    // drives them.
    void Press() { SnapshotValues<Pattern, int>(item, Selected(), kGetPercent); }
    // The snapshot must come before the write, or it would hold the dragged value instead of the
    // old one. It is taken only if none exists, so later moves leave the first one alone.
    void Move(int value)
    {
        SnapshotValuesIfNone<Pattern, int>(item, Selected(), kGetPercent);
        Apply(value, false);
    }
    // The old values travel with element ids instead of pointers, which lets the commit match each
    // value to its target even if another target has gone since the press.
    void Release(int value)
    {
        std::vector<int> values;
        std::vector<unsigned> ids;
        item.CopySnapshot(values, ids);
        CommitSliderValue<Pattern, int>(item, QStringLiteral("Shave Off"), values, ids, kGetPercent, kSetPercent,
                                        nullptr, nullptr, kSetPercent, value, true, 0);
    }
    std::vector<Pattern*> Selected() const
    {
        std::vector<Pattern*> patterns;
        CollectElementsOfType<Pattern>(item.GetSelectedElements(), patterns);
        return patterns;
    }

    size_t Records() const { return garment.editor.GetUndoRecordCount(); }

    NoticedItem item;
};

// The partner holds 4 while the selected patterns hold 3, so the undo shows whether each target
// has its own old value in the record.
TEST_F(PropertyItemOverPatterns, AValueReachesTheSelectionAndItsTwinAsOneStepThatUndoesEachToItsOwnValue)
{
    Pattern* a = AddPattern(3);
    Pattern* partner = AddPattern(4);
    Pattern* b = AddPattern(3);
    a->SetPartner(partner);
    Select({a, b});
    NoticedItem dependent;
    item.AddDependentItem(&dependent);
    // A null entry has to be tolerated in the list; the three notices below all come from the real
    // item.
    item.AddDependentItem(nullptr);
    const std::vector<Pattern*> all = {a, partner, b};
    const size_t before = Records();

    Apply(5);
    EXPECT_EQ(Percents(all), (std::vector<int>{5, 5, 5}));
    ASSERT_EQ(Records(), before + 1);
    // Targets a, b, then a's partner: one notice per target.
    EXPECT_EQ(dependent.notices, 3);

    editor().Undo();
    EXPECT_EQ(Percents(all), (std::vector<int>{3, 4, 3}));
    editor().Redo();
    EXPECT_EQ(Percents(all), (std::vector<int>{5, 5, 5}));
    editor().Undo();
    EXPECT_EQ(Percents(all), (std::vector<int>{3, 4, 3}));
    // The count still includes the record after its undo, so it tells how many were written, not
    // how many are in effect.
    EXPECT_EQ(Records(), before + 1);
}

// An element may appear in the targets more than once, and the expected lists fix both the order
// and the repeats. Anyone who removes duplicates here changes how many writes and notices follow.
TEST_F(PropertyItemOverPatterns, TheTargetsFollowTheTwinFlagsAndAreNotMadeUnique)
{
    Pattern* a = AddPattern(0);
    Pattern* partner = AddPattern(0);
    a->SetPartner(partner);
    struct Case {
        bool symmetry;
        bool instance;
        std::vector<Element*> selection;
        std::vector<Pattern*> targets;
    };
    const std::vector<Case> cases = {
        {true, false, {a}, {a, partner}},
        {false, false, {a}, {a}},
        {false, true, {a}, {a}},
        // Both flags: the element again at the head of its ring, then the twin's ring.
        {true, true, {a}, {a, a, partner}},
        // Both twins selected: each reaches the other once more.
        {true, false, {a, partner}, {a, partner, partner, a}},
        // Elements of another kind are passed over.
        {true, false, {nullptr, &editor(), a}, {a, partner}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.symmetry << c.instance << c.selection.size());
        EXPECT_EQ(CollectApplyTargets<Pattern>(c.selection, c.symmetry, c.instance), c.targets);
    }
}

// A write without a record is also silent for dependent items: the value arrives, but no notice is
// sent.
TEST_F(PropertyItemOverPatterns, WithoutTheRecordFlagTheValueIsWrittenAndNothingIsRecordedOrNoticed)
{
    Pattern* a = AddPattern(1);
    Select({a});
    NoticedItem dependent;
    item.AddDependentItem(&dependent);
    const size_t before = Records();
    Apply(9, false);
    EXPECT_EQ(a->GetShaveOffPercent(), 9);
    EXPECT_EQ(Records(), before);
    EXPECT_EQ(dependent.notices, 0);
}

// By the release the moves have already set both patterns to 25, so the 10 and 20 after the undo
// can only come from the snapshot of the press.
TEST_F(PropertyItemOverPatterns, ASliderDragIsOneStepWhoseUndoGivesEachPartnerItsOwnValue)
{
    Pattern* a = AddPattern(10);
    Pattern* partner = AddPattern(20);
    a->SetPartner(partner);
    Select({a});
    const size_t before = Records();

    Press();
    for (const int value : {12, 18, 25})
        Move(value);
    EXPECT_EQ(Percents({a, partner}), (std::vector<int>{25, 25}));
    EXPECT_EQ(Records(), before);
    Release(30);

    EXPECT_EQ(Percents({a, partner}), (std::vector<int>{30, 30}));
    ASSERT_EQ(Records(), before + 1);
    // The commit uses up the snapshot; left in place, it would give the next drag old values that
    // are out of date.
    EXPECT_FALSE(item.HasSnapshot());
    editor().Undo();
    EXPECT_EQ(Percents({a, partner}), (std::vector<int>{10, 20}));
    editor().Redo();
    EXPECT_EQ(Percents({a, partner}), (std::vector<int>{30, 30}));
}

// The first move snapshots 10 and writes 15. The second finds that snapshot and keeps it; taking a
// new one would make the undo stop at 15.
TEST_F(PropertyItemOverPatterns, ADragWithoutAPressTakesItsSnapshotAtTheFirstMove)
{
    Pattern* a = AddPattern(10);
    Select({a});
    const size_t before = Records();
    Move(15);
    Move(17);
    Release(20);
    ASSERT_EQ(Records(), before + 1);
    editor().Undo();
    EXPECT_EQ(a->GetShaveOffPercent(), 10);
}

TEST_F(PropertyItemOverPatterns, AReleaseWithoutAPressWritesNoRecordEvenAfterAnEarlierDrag)
{
    Pattern* a = AddPattern(10);
    Select({a});
    Press();
    Move(15);
    Release(15);
    const size_t afterDrag = Records();
    a->SetShaveOffPercent(40);

    // The earlier drag used up its snapshot, so this release copies out empty lists and the commit
    // does nothing: the 40 stays, and 50 is never written.
    Release(50);
    EXPECT_EQ(Records(), afterDrag);
    // Nothing was written from a stale snapshot either.
    EXPECT_EQ(a->GetShaveOffPercent(), 40);
}

TEST_F(PropertyItemOverPatterns, ATargetDeletedDuringADragIsDroppedAndTheOthersKeepTheirOwnValues)
{
    // Patterns outside the garment, so that one can simply go; the record
    // lands on a stack of the test's.
    QuilvanixTest::RecordingUndoStack stack;
    item.SetPageContext({Library::GetInstance(), &editor(), nullptr, &stack});
    std::vector<std::unique_ptr<Pattern>> owned;
    for (const int value : {1, 2, 3}) {
        owned.push_back(std::make_unique<Pattern>(QuilvanixTest::kSquare));
        owned.back()->SetShaveOffPercent(value);
    }
    Select({owned[0].get(), owned[1].get(), owned[2].get()});
    Press();
    Move(8);
    owned[1].reset();
    // The selection holds plain pointers and has to lose the deleted pattern before the release.
    // The snapshot is left alone and still carries three values with three ids.
    Select({owned[0].get(), owned[2].get()});

    Release(9);
    ASSERT_EQ(stack.records.size(), 1u);
    EXPECT_EQ(owned[0]->GetShaveOffPercent(), 9);
    EXPECT_EQ(owned[2]->GetShaveOffPercent(), 9);
    // The deleted pattern's value 2 has to be dropped together with its id. If only the id went,
    // the values would shift and the last pattern would come back as 2 instead of 3.
    stack.records.front()->Undo(&editor());
    EXPECT_EQ(owned[0]->GetShaveOffPercent(), 1);
    EXPECT_EQ(owned[2]->GetShaveOffPercent(), 3);
}

TEST_F(PropertyItemOverPatterns, TheSnapshotHoldsTheTwinsWithTheirOwnValuesAndAnEmptyPressKeepsIt)
{
    Pattern* a = AddPattern(10);
    Pattern* partner = AddPattern(20);
    a->SetPartner(partner);
    Select({a});
    Press();
    SnapshotValues<Pattern, int>(item, {}, kGetPercent);

    // The lists start with an entry of their own to show that CopySnapshot appends and does not
    // clear: 7 stays in front of 10 and 20. A caller that reuses its lists has to empty them
    // first.
    std::vector<int> values = {7};
    std::vector<unsigned> ids = {99};
    item.CopySnapshot(values, ids);
    EXPECT_EQ(values, (std::vector<int>{7, 10, 20}));
    EXPECT_EQ(ids, (std::vector<unsigned>{99, a->GetID(), partner->GetID()}));
    EXPECT_EQ(item.GetSnapshotValueCount(), 2u);
}

// The change notice sets the line type to 7 while the percent is applied. The record therefore
// needs the line type from before the notice, 1, and from after it, 7, for undo and redo to agree
// with the percent.
TEST_F(PropertyItemOverPatterns, TheDependentParameterIsKeptAndRestoredOnlyWhenBoundAndListened)
{
    Pattern* a = AddPattern(3);
    a->SetSketchLineType(1);
    Select({a});
    NoticedItem preset;
    preset.markCustom = [a] { a->SetSketchLineType(7); };
    item.AddDependentItem(&preset);

    SetValueWithUndo<Pattern, int>(item, QStringLiteral("Shave Off"), kGetPercent, kSetPercent, kSetLineType,
                                   kGetLineType, 5, true, 0);
    EXPECT_EQ(a->GetSketchLineType(), 7);
    editor().Undo();
    EXPECT_EQ(a->GetShaveOffPercent(), 3);
    EXPECT_EQ(a->GetSketchLineType(), 1);
    editor().Redo();
    EXPECT_EQ(a->GetSketchLineType(), 7);

    // Without dependent items the pair is not recorded: undo leaves it.
    item.ClearDependentItems();
    a->SetSketchLineType(2);
    SetValueWithUndo<Pattern, int>(item, QStringLiteral("Shave Off"), kGetPercent, kSetPercent, kSetLineType,
                                   kGetLineType, 6, true, 0);
    // The 4 is written after the record, so the undo tells the cases apart: a recorded pair would
    // bring back 2, while here only the percent returns, from 6 to 5.
    a->SetSketchLineType(4);
    editor().Undo();
    EXPECT_EQ(a->GetShaveOffPercent(), 5);
    EXPECT_EQ(a->GetSketchLineType(), 4);
}

// The twins have two and three segments, so copying the list of one pattern to the other would
// show at once. Each target has to keep a complete list of its own.
TEST_F(PropertyItemOverPatterns, APerSegmentDragWritesAndRecordsTheTwinWithItsOwnLists)
{
    auto* a = static_cast<SegmentPattern*>(Add(std::make_unique<SegmentPattern>(QuilvanixTest::kSquare), 0.0f));
    auto* partner = static_cast<SegmentPattern*>(Add(std::make_unique<SegmentPattern>(QuilvanixTest::kSquare), 200.0f));
    a->segments = {1, 2};
    partner->segments = {5, 6, 7};
    a->SetPartner(partner);
    item.SetSelectedElements({a});
    const size_t before = Records();
    const QString text = QStringLiteral("Side Radius");
    std::vector<SegmentPattern*> selected = {a};

    // The snapshot holds one list for each target, the partner included, and is taken before the
    // live write of 8 overwrites them.
    SnapshotSegmentValues<SegmentPattern, int>(item, selected, &SegmentPattern::GetSegmentValues);
    SetSegmentValuesWithUndo<SegmentPattern, int>(item, text, &SegmentPattern::GetSegmentValues,
                                                  &SegmentPattern::SetSelectedSegmentValue, nullptr, nullptr,
                                                  &SegmentPattern::SetSegmentValues, 8, false, 0);
    EXPECT_EQ(partner->segments, (std::vector<int>{8, 8, 8}));
    EXPECT_EQ(Records(), before);

    std::vector<std::vector<int>> values;
    std::vector<unsigned> ids;
    item.CopySnapshot(values, ids);
    // The old lists come from the snapshot, not from the patterns, which hold 8 by now; that is
    // why the undo returns to 1, 2 and 5, 6, 7.
    CommitSegmentSliderValue<SegmentPattern, int>(item, text, values, ids, &SegmentPattern::GetSegmentValues,
                                                  &SegmentPattern::SetSelectedSegmentValue, nullptr, nullptr,
                                                  &SegmentPattern::SetSegmentValues, 9, true, 0);
    EXPECT_EQ(a->segments, (std::vector<int>{9, 9}));
    EXPECT_EQ(partner->segments, (std::vector<int>{9, 9, 9}));
    ASSERT_EQ(Records(), before + 1);
    editor().Undo();
    EXPECT_EQ(a->segments, (std::vector<int>{1, 2}));
    EXPECT_EQ(partner->segments, (std::vector<int>{5, 6, 7}));
}

// The caller's list is final here: the partner of a listed pattern is not added and keeps its 2
// throughout.
TEST_F(PropertyItemOverPatterns, TheListFormChangesExactlyItsElementsAndDropsTheSnapshotWhenItRecords)
{
    Pattern* a = AddPattern(1);
    Pattern* partner = AddPattern(2);
    Pattern* b = AddPattern(3);
    a->SetPartner(partner);
    Select({a});
    Press();
    const size_t before = Records();

    item.ApplyValueWithUndo<Pattern, int>(QStringLiteral("Shave Off"), {b, a}, kGetPercent, kSetPercent, 6, false, 0);
    EXPECT_EQ(Percents({a, partner, b}), (std::vector<int>{6, 2, 6}));
    EXPECT_EQ(Records(), before);
    EXPECT_TRUE(item.HasSnapshot());

    item.ApplyValueWithUndo<Pattern, int>(QStringLiteral("Shave Off"), {b, a}, kGetPercent, kSetPercent, 8, true, 0);
    ASSERT_EQ(Records(), before + 1);
    EXPECT_FALSE(item.HasSnapshot());
    editor().Undo();
    // The undo stops at 6, the value just before the recorded call, and not at the 1 from the
    // press. This form reads its old values itself and merely discards the snapshot.
    EXPECT_EQ(Percents({a, partner, b}), (std::vector<int>{6, 2, 6}));
}

TEST_F(PropertyItemOverPatterns, AListSliderDragIsOneStepOverTheSelectedPatternsAndTheirPartners)
{
    Pattern* a = AddPattern(10);
    Pattern* partner = AddPattern(20);
    Pattern* b = AddPattern(30);
    a->SetPartner(partner);
    Select({a, b, &editor()});
    // A list-wide value: the first pattern's, written to every pattern; the
    // order of each write is kept.
    std::vector<std::vector<Shape2D*>> written;
    const ListGetter<int> get = [](PatternList& list) { return list.empty() ? 0 : list.front()->GetShaveOffPercent(); };
    // The setter logs the patterns of each call in order, because the live write and the commit
    // pass them differently.
    const ListSetter<int> set = [&written](PatternList& list, int value) {
        written.emplace_back(list.begin(), list.end());
        for (Shape2D* pattern : list)
            pattern->SetShaveOffPercent(value);
    };
    const size_t before = Records();
    const QString text = QStringLiteral("Position");

    PatternList pressed(false);
    pressed.push_back(a);
    pressed.push_back(b);
    SnapshotListValues<int>(item, {&pressed}, get);
    // A list has one value, that of its first pattern, but an id for each of its patterns: one
    // value and two ids for a and b.
    EXPECT_EQ(item.GetSnapshotValueCount(), 1u);
    EXPECT_EQ(item.GetSnapshotIdCount(), 2u);
    SetListValueWithUndo<int>(item, text, get, set, 15, true, false);
    // The live write puts each partner right after its pattern, giving a, partner, b. The commit
    // below keeps the given list together and adds the partner at the end.
    EXPECT_EQ(written.back(), (std::vector<Shape2D*>{a, partner, b}));
    EXPECT_EQ(Records(), before);

    std::vector<int> values;
    PatternList list(false);
    ASSERT_TRUE(ResolveListSnapshot<int>(item, values, list));
    CommitListSliderValue<int>(item, text, values, list, get, set, 25, true, true);
    EXPECT_EQ(written.back(), (std::vector<Shape2D*>{a, b, partner}));
    EXPECT_EQ(Percents({a, partner, b}), (std::vector<int>{25, 25, 25}));
    ASSERT_EQ(Records(), before + 1);
    editor().Undo();
    // All three return to 10 although they started at 10, 20 and 30: the snapshot keeps one value
    // for the whole list, and the undo writes it to every pattern.
    EXPECT_EQ(Percents({a, partner, b}), (std::vector<int>{10, 10, 10}));

    // The release ended the drag: another release finds no press.
    values.clear();
    // The commit dropped the snapshot, so there is nothing to resolve, and a commit with no old
    // values does not even call the setter.
    EXPECT_FALSE(ResolveListSnapshot<int>(item, values, list));
    const size_t writes = written.size();
    CommitListSliderValue<int>(item, text, values, list, get, set, 40, true, true);
    EXPECT_EQ(written.size(), writes);
}

// The flag is read when the value is applied: the first record still answers true after the item
// has been switched to false. The kind follows the type of the edited element.
TEST_F(PropertyItemOverPatterns, TheRecordTakesTheItemsRefreshListsFlagAndTheAvatarKind)
{
    QuilvanixTest::RecordingUndoStack stack;
    item.SetPageContext({Library::GetInstance(), &editor(), nullptr, &stack});
    Pattern* a = AddPattern(1);
    Select({a});
    item.SetRefreshLists(true);
    Apply(2);
    AvatarRoot avatar;
    item.SetRefreshLists(false);
    item.SetSelectedElements({&avatar});
    SetValueWithUndo<AvatarRoot, bool>(item, QStringLiteral("Smooth"), &AvatarRoot::IsSmoothAvatar,
                                       &AvatarRoot::SetSmoothAvatar, nullptr, nullptr, true, true, 0);

    ASSERT_EQ(stack.records.size(), 2u);
    // The stack holds records by their base type, so the cast also proves which element and value
    // types the record was made for.
    const auto* patternRecord = dynamic_cast<const UnReSetParameter<Pattern, int>*>(stack.records[0].get());
    ASSERT_NE(patternRecord, nullptr);
    EXPECT_TRUE(patternRecord->GetRefreshLists());
    EXPECT_EQ(patternRecord->GetKind(), UnReKindCloth);
    const auto* avatarRecord = dynamic_cast<const UnReSetParameter<AvatarRoot, bool>*>(stack.records[1].get());
    ASSERT_NE(avatarRecord, nullptr);
    EXPECT_FALSE(avatarRecord->GetRefreshLists());
    EXPECT_EQ(avatarRecord->GetKind(), UnReKindAvatar);
    EXPECT_TRUE(avatar.IsSmoothAvatar());
}

TEST_F(PropertyItemOverPatterns, MixedValuesAreToldExactlyWithNaNEqualToNaN)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        std::vector<float> values;
        bool mixed;
    };
    // The comparison has no tolerance, so 0.5 and 0.50001 are mixed. NaN never equals itself in
    // plain floating-point comparison, which would make even two NaN values look mixed.
    const std::vector<Case> cases = {
        {{0.5f, 0.5f}, false},    {{0.5f, 0.50001f}, true},  {{nan, nan}, false},
        {{nan, 1.0f, nan}, true}, {{1.0f, nan, 1.0f}, true}, {{nan}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.values.size() << c.mixed);
        std::vector<Element*> selection;
        for (const float value : c.values)
            selection.push_back(AddPattern(0, value));
        EXPECT_EQ(item.HasMultipleValues(selection, kGetThickness), c.mixed);
        const std::vector<float> shown = item.CollectValues(selection, kGetThickness);
        ASSERT_EQ(shown.size(), c.values.size());
        // EXPECT_EQ would fail for a NaN that was kept correctly, so the item's own comparison is
        // used.
        EXPECT_TRUE(SamePropertyValue(shown.front(), c.values.front()));
    }
    // A set ordered this way keeps one NaN however many are inserted.
    PropertyValueSet<float> set = {nan, 1.0f, nan, nan, 1.0f};
    EXPECT_EQ(set.size(), 2u);
}

// The editor and the null entry are passed over, so five entries yield three values. With the flag
// the count stays at three, but each entry repeats the first pattern's 1, and the row can no
// longer be mixed.
TEST_F(PropertyItemOverPatterns, TheFirstValueOnlyFlagTurnsTheTestOffAndRepeatsTheFirstValue)
{
    const std::vector<Element*> selection = {AddPattern(1), &editor(), AddPattern(4), nullptr, AddPattern(4)};
    EXPECT_TRUE(item.HasMultipleValues(selection, kGetPercent));
    EXPECT_EQ(item.GetValues(selection, kGetPercent), (std::vector<int>{1, 4, 4}));

    item.SetFirstValueOnly(true);
    EXPECT_FALSE(item.HasMultipleValues(selection, kGetPercent));
    EXPECT_EQ(item.GetValues(selection, kGetPercent), (std::vector<int>{1, 1, 1}));
}

// The states have an order: disabled wins over mixed, and the read-only flag gives a disabled item
// its normal colour back.
TEST(PropertyItemColours, AValueTakesTheColourOfTheItemsState)
{
    KqSubPropertyItemT item;
    EXPECT_EQ(item.ColorStyle(true), QStringLiteral("color: #FB4747;"));
    EXPECT_EQ(item.ColorStyle(), QStringLiteral("color: #949499;"));
    item.SetItemEnabled(false);
    EXPECT_EQ(item.ColorStyle(true), QStringLiteral("color: #4A4A4C;"));
    item.SetReadOnlyNormalColor(true);
    EXPECT_EQ(item.ColorStyle(true), QStringLiteral("color: #949499;"));

    EXPECT_EQ(item.GetMixedColor(), QColor(0xFB, 0x47, 0x47, 255));
    // One bad digit rejects the whole string: the result is the fixed fallback 200, 100, 50, and
    // the two readable 47 pairs are not used.
    EXPECT_EQ(KqSubPropertyItemT::ParseMixedColor(QStringLiteral("#G04747")), QColor(200, 100, 50, 255));
    EXPECT_EQ(KqSubPropertyItemT::FirstElementName({}), QString());
}

} // namespace
