// The record of a bool flag switched on several patterns at once: undo and
// redo through the editor's stack hand each pattern its own value back, a
// pattern deleted meanwhile is passed over, and the after-update and the
// object browser follow the record's level and element.
#include <cstdio>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Source/Ingredient/Element/ElementType.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/UnRe/UnReSetParameter.h"
#include "support/LibraryGarmentTest.h"
#include "support/SquarePattern.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;

namespace {

using FlagRecord = UnReSetParameter<Pattern, bool>;

// Runs the records on the editor of a garment set up by the base class, so undo and redo take the
// same way through the stack as for the user.
class PatternFlagRecord : public QuilvanixTest::LibraryGarmentTest {
protected:
    void TearDown() override
    {
        editor().DiscardRedoRecords();
        for (Pattern* pattern : made)
            pattern->DetachFromParent();
        editor().ClearEditor();
        // The qualified name calls the ClothItems version directly, even where the editor's class
        // has one of its own.
        editor().ClothItems::ReleaseAll();
    }

    // Places each pattern 200 further along than the one before, so three of them stand at 0, 200
    // and 400.
    std::vector<Pattern*> AddPatterns(int count)
    {
        std::vector<Pattern*> patterns;
        for (int i = 0; i < count; ++i)
            patterns.push_back(Add(std::make_unique<Pattern>(QuilvanixTest::kSquare), 200.0f * float(i)));
        return patterns;
    }

    // Sets the flags as a command does, then records the change, with the
    // values before, on the editor's stack.
    FlagRecord* Switch(const std::vector<Pattern*>& patterns, const std::vector<bool>& after, int level = 0,
                       Element* show = nullptr)
    {
        // The old value of each pattern has to be read before the new one is set. The list of new
        // values needs an entry for each pattern, as it is read by the same index.
        std::vector<bool> before;
        for (size_t i = 0; i < patterns.size(); ++i) {
            before.push_back(patterns[i]->GetDisplayFlag());
            patterns[i]->SetDisplayFlag(after[i]);
        }
        // Only the old values are passed in. The record reads the current ones itself through the
        // getter, so it has to be made after the flags are set.
        auto* record = new FlagRecord(&editor(), QStringLiteral("Solidify"), patterns, before, &Pattern::GetDisplayFlag,
                                      &Pattern::SetDisplayFlag, level, show);
        // The record now sits on the editor's stack. Callers get the pointer to look at the
        // record, and must not delete it.
        editor().AddUndo(record);
        return record;
    }

    static std::vector<bool> Flags(const std::vector<Pattern*>& patterns)
    {
        std::vector<bool> flags;
        for (const Pattern* pattern : patterns)
            flags.push_back(pattern->GetDisplayFlag());
        return flags;
    }

    // The count runs from the start of the test, so the tests compare it with an earlier reading
    // instead of expecting a fixed number.
    int BrowserSyncs() { return garment.frame.Count(QStringLiteral("SyncObjectBrowser")); }
};

} // namespace

TEST_F(PatternFlagRecord, UndoRedoUndoGivesEachPatternItsOwnValueBack)
{
    const std::vector<Pattern*> patterns = AddPatterns(3);
    patterns[0]->SetDisplayFlag(true);
    patterns[1]->SetDisplayFlag(false);
    patterns[2]->SetDisplayFlag(true);
    const std::vector<bool> before = Flags(patterns);
    // Mixed on both sides, so a record that wrote one value to all, or
    // lost the order, shows.
    const std::vector<bool> after = {false, true, true};
    FlagRecord* record = Switch(patterns, after);
    // The next values are the ones an undo will write. The held values are those found on the
    // patterns when the record was made, which a redo brings back.
    EXPECT_EQ(record->GetNextValues(), before);
    EXPECT_EQ(record->GetHeldValues(), after);

    editor().Undo();
    EXPECT_EQ(Flags(patterns), before);
    editor().Redo();
    EXPECT_EQ(Flags(patterns), after);
    // The second undo and redo show that the exchange works again after both sets of values have
    // changed places once.
    editor().Undo();
    EXPECT_EQ(Flags(patterns), before);
    editor().Redo();
    EXPECT_EQ(Flags(patterns), after);
}

TEST_F(PatternFlagRecord, APatternDeletedMeanwhileIsPassedOverAndTheOthersKeepTheirEntries)
{
    // Patterns of no garment, so that one can simply go.
    std::vector<std::unique_ptr<Pattern>> owned;
    std::vector<Pattern*> patterns;
    for (int i = 0; i < 3; ++i) {
        owned.push_back(std::make_unique<Pattern>(QuilvanixTest::kSquare));
        owned.back()->SetDisplayFlag(false);
        patterns.push_back(owned.back().get());
    }
    // The flags are false now and true is given as the value before, so the undo must set them to
    // true. This record is run directly and never goes on the stack.
    FlagRecord record(&editor(), QStringLiteral("Solidify"), patterns, {true, true, true}, &Pattern::GetDisplayFlag,
                      &Pattern::SetDisplayFlag, 4, patterns[1]);

    // The middle one goes: the last pattern must still take its own entry.
    owned[1].reset();
    record.Undo(&editor());
    EXPECT_TRUE(owned[0]->GetDisplayFlag());
    EXPECT_TRUE(owned[2]->GetDisplayFlag());
    // The list of elements closes the gap: it has the two living patterns in their old order,
    // without a null for the deleted one.
    EXPECT_EQ(record.GetElements(), (std::vector<Pattern*>{owned[0].get(), owned[2].get()}));
    // The level is still returned in full although one of the patterns to mark is gone.
    EXPECT_EQ(record.PostUpdate(), 4);
    record.Redo(&editor());
    EXPECT_FALSE(owned[0]->GetDisplayFlag());
    EXPECT_FALSE(owned[2]->GetDisplayFlag());
    // The element to show went with it: the browser is left alone.
    EXPECT_EQ(BrowserSyncs(), 0);
}

TEST_F(PatternFlagRecord, TheAfterUpdateMarksThePatternsOnlyAtALevel)
{
    for (const int level : {0, 3}) {
        SCOPED_TRACE(level);
        const std::vector<Pattern*> patterns = AddPatterns(2);
        // The levels are cleared here and once more after the switch, because setting the flags or
        // making the record must not count as a mark left by the undo.
        for (Pattern* pattern : patterns)
            pattern->SetUpdateLevel(0);
        FlagRecord* record = Switch(patterns, {true, false}, level);
        for (Pattern* pattern : patterns)
            pattern->SetUpdateLevel(0);

        editor().Undo();
        EXPECT_EQ(record->GetUpdateLevel(), level);
        EXPECT_EQ(record->PostUpdate(), level);
        // At level 3 both patterns carry the mark; at level 0 they stay at 0, so a record without
        // a level asks for no update.
        for (const Pattern* pattern : patterns)
            EXPECT_EQ(pattern->GetUpdateLevel(), level);
    }
}

TEST_F(PatternFlagRecord, TheObjectBrowserShowsTheElementOnlyWhenOneIsGiven)
{
    const std::vector<Pattern*> patterns = AddPatterns(1);
    Switch(patterns, {false});
    // Read after the record is made, so that only the undo and the redo are measured.
    const int quiet = BrowserSyncs();
    editor().Undo();
    editor().Redo();
    EXPECT_EQ(BrowserSyncs(), quiet);

    Switch(patterns, {true}, 0, patterns[0]);
    const int shown = BrowserSyncs();
    editor().Undo();
    editor().Redo();
    // One refresh for the undo and one for the redo.
    EXPECT_EQ(BrowserSyncs(), shown + 2);
}

namespace {

// An element with an int parameter and the preset index it belongs to, the
// shape of the preset-driven rows.
class PresetProbe : public Element {
public:
    // The record takes its getters and setters as member pointers, so these exist beside the
    // public fields. The tests use the fields to set up and check values without going through the
    // record's way.
    int GetWidth() const { return width; }
    void SetWidth(int value) { width = value; }
    int GetPreset() const { return preset; }
    void SetPreset(int value) { preset = value; }
    // The label returns a copy while its setter takes a const reference, unlike the int pairs,
    // which pass values both ways.
    QString GetLabel() const { return label; }
    void SetLabel(const QString& value) { label = value; }

    int width = 0;
    int preset = 0;
    QString label;
};

using WidthRecord = UnReSetParameter<PresetProbe, int>;

// Three probes changed from 3 to 5 with presets 1, 2, 3 going to -1
// ("Custom"), as the apply step writes them before building the record.
struct PresetChange {
    // The probes are owned here, and the plain pointers beside them keep their index after a probe
    // is deleted. Such a pointer may then no longer be followed.
    std::vector<std::unique_ptr<PresetProbe>> owned;
    std::vector<PresetProbe*> probes;
    std::unique_ptr<WidthRecord> record;

    PresetChange()
    {
        // The new values go in before the record is built, because the record reads them through
        // the getters as the state to redo.
        for (int i = 0; i < 3; ++i) {
            owned.push_back(std::make_unique<PresetProbe>());
            probes.push_back(owned.back().get());
            probes.back()->width = 5;
            probes.back()->preset = -1;
        }
        record =
            std::make_unique<WidthRecord>(nullptr, QStringLiteral("Width"), probes, std::vector<int>{3, 3, 3},
                                          &PresetProbe::GetWidth, &PresetProbe::SetWidth, std::vector<int>{1, 2, 3},
                                          &PresetProbe::GetPreset, &PresetProbe::SetPreset, 0, nullptr);
    }
    // A deleted probe shows as -99, a value no test writes, so its place in the list stays visible
    // and the others keep their index.
    std::vector<int> Widths() const
    {
        std::vector<int> out;
        for (const auto& probe : owned)
            out.push_back(probe ? probe->width : -99);
        return out;
    }
    std::vector<int> Presets() const
    {
        std::vector<int> out;
        for (const auto& probe : owned)
            out.push_back(probe ? probe->preset : -99);
        return out;
    }
};

} // namespace

TEST(UnReSetParameterDependentPair, UndoAndRedoSwapBothParametersWithoutLimit)
{
    PresetChange change;
    WidthRecord& record = *change.record;
    EXPECT_TRUE(record.GetRefreshSelection());
    EXPECT_EQ(record.GetKind(), UnReKindCloth);
    EXPECT_FALSE(record.GetRefreshLists());
    EXPECT_EQ(record.GetHeldValues(), (std::vector<int>{5, 5, 5}));
    EXPECT_EQ(record.GetHeldDependentValues(), (std::vector<int>{-1, -1, -1}));

    // Width and preset have to change together in both directions. Presets 1, 2 and 3 differ, so a
    // record that gave one preset to all would fail, and the second round repeats the exchange
    // from the redone state.
    for (int round = 0; round < 2; ++round) {
        record.Undo(nullptr);
        EXPECT_EQ(change.Widths(), (std::vector<int>{3, 3, 3}));
        EXPECT_EQ(change.Presets(), (std::vector<int>{1, 2, 3}));
        record.Redo(nullptr);
        EXPECT_EQ(change.Widths(), (std::vector<int>{5, 5, 5}));
        EXPECT_EQ(change.Presets(), (std::vector<int>{-1, -1, -1}));
    }
}

TEST(UnReSetParameterDependentPair, ADeletedElementIsSkippedAndEachOtherGetsItsOwnValues)
{
    PresetChange change;
    // The probe goes before the first undo, so the record has to notice by itself that its first
    // element no longer exists.
    change.owned[0].reset();
    change.record->Undo(nullptr);
    EXPECT_EQ(change.Widths(), (std::vector<int>{-99, 3, 3}));
    // Index-aligned: the third keeps the third preset, not the second.
    EXPECT_EQ(change.Presets(), (std::vector<int>{-99, 2, 3}));
    // The pointers of the two remaining probes are expected, in the order in which they were
    // given.
    EXPECT_EQ(change.record->GetElements(), (std::vector<PresetProbe*>{change.probes[1], change.probes[2]}));
    change.record->Redo(nullptr);
    EXPECT_EQ(change.Widths(), (std::vector<int>{-99, 5, 5}));
}

TEST(UnReSetParameterDependentPair, AHalfBoundPairIsReadOrWrittenOnlyWhenComplete)
{
    PresetProbe probe;
    probe.width = 5;
    probe.preset = 7;
    const std::vector<PresetProbe*> probes{&probe};
    {
        // A dependent getter without values before: read, never written.
        WidthRecord record(nullptr, QString(), probes, {3}, &PresetProbe::GetWidth, &PresetProbe::SetWidth, {},
                           &PresetProbe::GetPreset, &PresetProbe::SetPreset, 0, nullptr);
        // The preset is read when the record is made, so it holds 7 even though there is nothing
        // to put back.
        EXPECT_EQ(record.GetHeldDependentValues(), std::vector<int>{7});
        // Changed by hand after the record read 7. If the undo wrote the preset in spite of the
        // missing old values, 8 would not survive it.
        probe.preset = 8;
        record.Undo(nullptr);
        EXPECT_EQ(probe.width, 3);
        EXPECT_EQ(probe.preset, 8);
        // Brings the width back from 3 to 5, so the next record starts from the same state as this
        // one.
        record.Redo(nullptr);
    }
    {
        // Values before but no dependent setter: only the main parameter.
        WidthRecord record(nullptr, QString(), probes, {3}, &PresetProbe::GetWidth, &PresetProbe::SetWidth, {1},
                           &PresetProbe::GetPreset, nullptr, 0, nullptr);
        // The width goes from 5 to 3 as usual. The preset stays at 8 and does not become 1,
        // because there is no setter to write it with.
        record.Undo(nullptr);
        EXPECT_EQ(probe.width, 3);
        EXPECT_EQ(probe.preset, 8);
    }
}

TEST(UnReSetParameterForms, ASetterTakingAReferenceAndTheRecordKind)
{
    PresetProbe probe;
    probe.SetLabel(QStringLiteral("After"));
    // The value type is a QString here, so the record must accept a setter whose parameter is a
    // const reference to the type it stores.
    UnReSetParameter<PresetProbe, QString> record(nullptr, QString(), {&probe}, {QStringLiteral("Before")},
                                                  &PresetProbe::GetLabel, &PresetProbe::SetLabel, 0, nullptr);
    record.SetKind(UnReKindAvatar);
    EXPECT_EQ(record.GetKind(), UnReKindAvatar);
    record.Undo(nullptr);
    EXPECT_EQ(probe.GetLabel(), QStringLiteral("Before"));
    record.Redo(nullptr);
    EXPECT_EQ(probe.GetLabel(), QStringLiteral("After"));

    // The debug dump writes the class line alone, without the cloth line.
    char buffer[256] = {};
    // The stream gets one byte less than the zeroed buffer, so the text always ends in a zero byte
    // and can be read as a C string.
    FILE* stream = fmemopen(buffer, sizeof(buffer) - 1, "w");
    ASSERT_NE(stream, nullptr);
    record.Print(stream);
    // The output is buffered, so the text is sure to be in the buffer only once the stream is
    // closed.
    std::fclose(stream);
    const QString printed = QString::fromLatin1(buffer);
    EXPECT_TRUE(printed.startsWith(QStringLiteral("O "))) << printed.toStdString();
    EXPECT_EQ(printed.count(QLatin1Char('\n')), 1) << printed.toStdString();
    EXPECT_FALSE(printed.contains(QStringLiteral("Cloth\n"))) << printed.toStdString();
}

TEST(UnReSetParameterForms, AnEmptyListOrANullFirstElementIsAProgrammingError)
{
    // A list of elements, and the lines the failed assertions must report, in the order in which
    // they are raised.
    struct Case {
        std::vector<PresetProbe*> elements;
        std::vector<int> lines;
    };
    PresetProbe probe;
    const std::vector<Case> cases = {
        {{}, {3288, 3328, 3419}},
        {{nullptr, &probe}, {3289, 3329, 3420}},
    };
    for (const Case& c : cases) {
        // Made before the record, so failures raised while the record is built are collected too.
        // Each case has its own recorder and so starts with no failures.
        QuilvanixTest::ExpectAssertions recorder;
        // One old value of 1 for each element: none for the empty list, and two for the list that
        // starts with null.
        WidthRecord record(nullptr, QString(), c.elements, std::vector<int>(c.elements.size(), 1),
                           &PresetProbe::GetWidth, &PresetProbe::SetWidth, 2, nullptr);
        record.Undo(nullptr);
        // Not a shape: the level marks nothing and is still returned.
        EXPECT_EQ(record.PostUpdate(), 2);
        std::vector<int> lines;
        for (const auto& failure : recorder.Failures()) {
            EXPECT_EQ(failure.source, "Source/PatternEditor/UndoFunctions");
            lines.push_back(failure.line);
        }
        EXPECT_EQ(lines, c.lines);
    }
    // The second element still took its value.
    EXPECT_EQ(probe.width, 1);
}

TEST_F(PatternFlagRecord, AnInnerShapeIsMarkedTogetherWithItsPattern)
{
    Pattern pattern(QuilvanixTest::kSquare);
    Shape2D inner(QuilvanixTest::kSquare, nullptr, true, false, false);
    inner.SetOwnerPattern(&pattern);
    ASSERT_EQ(inner.GetType(), ELEMENT_2D_SHAPE);
    inner.SetName(QStringLiteral("Pocket"));
    // Members of a base of the element type serve as getter and setter.
    UnReSetParameter<Shape2D, QString> record(&editor(), QString(), {&inner}, {QStringLiteral("Inner")},
                                              &Element::GetName, &Element::SetName, 3, nullptr);
    // Both levels are cleared after the shape is set up, so a 3 found below was put there by the
    // record.
    pattern.SetUpdateLevel(0);
    inner.SetUpdateLevel(0);
    record.Undo(&editor());
    EXPECT_EQ(inner.GetName(), QStringLiteral("Inner"));
    EXPECT_EQ(record.PostUpdate(), 3);
    // Only the inner shape is in the record's list. Its pattern is reached through the owner set
    // above and gets the same level.
    EXPECT_EQ(pattern.GetUpdateLevel(), 3);
    EXPECT_EQ(inner.GetUpdateLevel(), 3);
}
