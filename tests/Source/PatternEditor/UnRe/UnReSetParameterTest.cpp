// The record of a bool flag switched on several patterns at once: undo and
// redo through the editor's stack hand each pattern its own value back, a
// pattern deleted meanwhile is passed over, and the after-update and the
// object browser follow the record's level and element.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/UnRe/UnReSetParameter.h"
#include "support/LibraryGarmentTest.h"
#include "support/SquarePattern.h"

using namespace Quilvane;

namespace {

using FlagRecord = UnReSetParameter<Pattern, bool>;

class PatternFlagRecord : public QuilvanixTest::LibraryGarmentTest {
protected:
    void TearDown() override
    {
        editor().DiscardRedoRecords();
        for (Pattern* pattern : made)
            pattern->DetachFromParent();
        editor().ClearEditor();
        editor().ClothItems::ReleaseAll();
    }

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
        std::vector<bool> before;
        for (size_t i = 0; i < patterns.size(); ++i) {
            before.push_back(patterns[i]->GetDisplayFlag());
            patterns[i]->SetDisplayFlag(after[i]);
        }
        auto* record = new FlagRecord(&editor(), QStringLiteral("Solidify"), patterns, before, &Pattern::GetDisplayFlag,
                                      &Pattern::SetDisplayFlag, level, show);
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
    EXPECT_EQ(record->GetValuesToApply(), before);
    EXPECT_EQ(record->GetOtherValues(), after);

    editor().Undo();
    EXPECT_EQ(Flags(patterns), before);
    editor().Redo();
    EXPECT_EQ(Flags(patterns), after);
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
    FlagRecord record(&editor(), QStringLiteral("Solidify"), patterns, {true, true, true}, &Pattern::GetDisplayFlag,
                      &Pattern::SetDisplayFlag, 4, patterns[1]);

    // The middle one goes: the last pattern must still take its own entry.
    owned[1].reset();
    record.Undo(&editor());
    EXPECT_TRUE(owned[0]->GetDisplayFlag());
    EXPECT_TRUE(owned[2]->GetDisplayFlag());
    EXPECT_EQ(record.GetOwners(), (std::vector<Pattern*>{owned[0].get(), owned[2].get()}));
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
        for (Pattern* pattern : patterns)
            pattern->SetUpdateLevel(0);
        FlagRecord* record = Switch(patterns, {true, false}, level);
        for (Pattern* pattern : patterns)
            pattern->SetUpdateLevel(0);

        editor().Undo();
        EXPECT_EQ(record->GetUpdateLevel(), level);
        EXPECT_EQ(record->PostUpdate(), level);
        for (const Pattern* pattern : patterns)
            EXPECT_EQ(pattern->GetUpdateLevel(), level);
    }
}

TEST_F(PatternFlagRecord, TheObjectBrowserShowsTheElementOnlyWhenOneIsGiven)
{
    const std::vector<Pattern*> patterns = AddPatterns(1);
    Switch(patterns, {false});
    const int quiet = BrowserSyncs();
    editor().Undo();
    editor().Redo();
    EXPECT_EQ(BrowserSyncs(), quiet);

    Switch(patterns, {true}, 0, patterns[0]);
    const int shown = BrowserSyncs();
    editor().Undo();
    editor().Redo();
    EXPECT_EQ(BrowserSyncs(), shown + 2);
}
