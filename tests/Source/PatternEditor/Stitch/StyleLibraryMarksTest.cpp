/*
 * Checks which topstitch styles are marked as used or selected, and which are saved with a pattern
 * selection or a block. A fixture builds two sewn patterns whose lines carry two of three styles,
 * and each test then opens an editor or selects lines and patterns to see the marks change.
 * Patterns, lines and styles refer to each other by plain pointers, so the fixture owns them all
 * and takes them apart in a fixed order. The record test lends the styles to the process-wide
 * Library and must take them back before it ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Pattern/PatternBlock.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Stitch/StyleListRecords.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"

#include "tests/support/DocumentPatternEditor.h"
#include "tests/support/SewnPatterns.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// Two patterns sewn along their bottom edges. A decorative stitch of a
// carries the style decor; the seam group's first side line carries seam;
// spare is used by nothing. The style library lists all three.
class StyleLibraryMarksTest : public WithFabric {
protected:
    void SetUp() override
    {
        WithFabric::SetUp();
        a = MakeEdgePattern({0.0f, 100.0f});
        b = MakeEdgePattern({0.0f, 100.0f});
        stitch.reset(WholeLine(*a, 0));
        stitch->SetTopStitchStyle(&decor);
        a->GetDecorStitches().push_back(stitch.get());
        group.reset(SewLines(*a, 1, *b, 1));
        group->GetSideLines(0)[0]->SetTopStitchStyle(&seam);
        for (TopStitchStyleProperty* style : {&decor, &seam, &spare}) {
            store.push_back(style);
            // Both marks start as true, so a false later on shows that the library cleared it and
            // did not just leave it alone.
            style->SetUsed(true);
            style->SetUsedBySelection(true);
        }
    }

    // Users go before what they point at: the editor holds plain pointers to the patterns and the
    // group, and a's list points at the stitch, so the list is emptied before the stitch is
    // deleted.
    void TearDown() override
    {
        editor.reset();
        a->GetDecorStitches().clear();
        stitch.reset();
        group.reset();
    }

    // Kept out of SetUp so that a test can also look at the state without an editor.
    void OpenEditor()
    {
        editor = std::make_unique<DocumentPatternEditor>();
        editor->GetPatterns().push_back(a.get());
        editor->GetPatterns().push_back(b.get());
        editor->GetSeamLinePairGroups().push_back(group.get());
    }

    // Both lists give the marks in the order decor, seam, spare.
    std::vector<bool> Used() const { return {decor.IsUsed(), seam.IsUsed(), spare.IsUsed()}; }
    std::vector<bool> Selected() const
    {
        return {decor.IsUsedBySelection(), seam.IsUsedBySelection(), spare.IsUsedBySelection()};
    }

    TopStitchStyleProperty decor{QStringLiteral("Decor")};
    TopStitchStyleProperty seam{QStringLiteral("Seam")};
    TopStitchStyleProperty spare{QStringLiteral("Spare")};
    // Built with false so that it does not own the styles, which are members of the fixture.
    TopStitchStylePropertyLibrary store{false};
    std::unique_ptr<Pattern> a;
    std::unique_ptr<Pattern> b;
    std::unique_ptr<ThickParametricLine> stitch;
    std::unique_ptr<SeamLinePairGroup> group;
    std::unique_ptr<DocumentPatternEditor> editor;
};

} // namespace

TEST_F(StyleLibraryMarksTest, UsageFollowsTheLinesOfTheDocument)
{
    // Without a pattern editor nothing is in use.
    store.MarkStylesInUse();
    EXPECT_EQ(Used(), (std::vector<bool>{false, false, false}));

    OpenEditor();
    store.MarkStylesInUse();
    EXPECT_EQ(Used(), (std::vector<bool>{true, true, false}));
}

TEST_F(StyleLibraryMarksTest, SelectionMarksFollowSelectedLinesOfTheAttachedLibrary)
{
    OpenEditor();
    TopStitchStylePropertyLibrary view(false);
    // The view lists only decor, yet seam is the style that ends up marked: the marks go to the
    // styles of the attached library, not to the view's own.
    view.push_back(&decor);
    // No attached library: the marks stay as they were.
    view.MarkStylesOfSelection();
    EXPECT_EQ(Selected(), (std::vector<bool>{true, true, true}));

    view.SetCompanion(&store);
    view.MarkStylesOfSelection();
    EXPECT_EQ(Selected(), (std::vector<bool>{false, false, false}));

    // Selecting one side line is enough to mark its style; decor stays unmarked because its stitch
    // is not selected.
    group->GetSideLines(0)[0]->Select();
    view.MarkStylesOfSelection();
    EXPECT_EQ(Selected(), (std::vector<bool>{false, true, false}));
}

TEST_F(StyleLibraryMarksTest, SelectedPatternsMarkTheirLinesButNotSeamsToUnselectedOnes)
{
    OpenEditor();
    // The result lands in the same used mark that MarkStylesInUse writes, so a call replaces what
    // was there.
    store.MarkStylesOfSelectedPatterns();
    EXPECT_EQ(Used(), (std::vector<bool>{false, false, false}));

    a->Select();
    store.MarkStylesOfSelectedPatterns();
    EXPECT_EQ(Used(), (std::vector<bool>{true, false, false}));

    // The seam joins a and b, so its style counts only once both are selected; with a alone, just
    // decor is marked.
    b->Select();
    store.MarkStylesOfSelectedPatterns();
    EXPECT_EQ(Used(), (std::vector<bool>{true, true, false}));
}

// The names of the style records of a list, in order.
QStringList NamesOf(const KqVariantArray& records)
{
    QStringList names;
    for (const KqVariant& item : records) {
        KqVariantMap map;
        if (!item.toMap(map))
            continue;
        // A fresh style for each record, so a value missing in one cannot carry over from the one
        // before.
        TopStitchStyleProperty read;
        read.LoadFromMap(map, QString(), 1000);
        names << read.GetName();
    }
    return names;
}

TEST_F(StyleLibraryMarksTest, RecordsOfBlocksAndSelectionsHoldOnlyTheStylesTheirLinesUse)
{
    OpenEditor();
    Library* library = Library::GetInstance();
    // The Library lists the fixture's styles without owning them.
    library->SetTopStitchStore(std::make_unique<TopStitchStylePropertyLibrary>(false));
    TopStitchStylePropertyLibrary& listed = library->GetListedTopStitchStyles();
    // Passing false empties the list without deleting the styles.
    listed.Clear(false);
    for (TopStitchStyleProperty* style : {&decor, &seam, &spare}) {
        // A style is flagged as listed and entered in both the store and the listed styles.
        style->List();
        library->GetTopStitchStore()->push_back(style);
        listed.push_back(style);
    }
    // Saving fills two arrays; only the topstitch records are looked at here.
    const auto ofSelection = [] {
        KqVariantArray topStitch, puckering;
        StyleListRecords::SaveOfSelectedPatterns(topStitch, puckering);
        return NamesOf(topStitch);
    };
    const auto ofBlocks = [](std::vector<PatternBlock*> blocks) {
        KqVariantArray topStitch, puckering;
        StyleListRecords::SaveOfBlocks(blocks, topStitch, puckering);
        return NamesOf(topStitch);
    };

    EXPECT_EQ(ofSelection(), QStringList());
    a->Select();
    EXPECT_EQ(ofSelection(), QStringList{QStringLiteral("Decor")});
    b->Select();
    EXPECT_EQ(ofSelection(), (QStringList{QStringLiteral("Decor"), QStringLiteral("Seam")}));

    PatternBlock first;
    first.GetLinkedPatterns().push_back(a.get());
    PatternBlock second;
    second.GetLinkedPatterns().push_back(b.get());
    // A block of one pattern leaves out the seam to the other block.
    EXPECT_EQ(ofBlocks({&first}), QStringList{QStringLiteral("Decor")});
    EXPECT_EQ(ofBlocks({&second}), QStringList());
    PatternBlock both;
    both.GetLinkedPatterns().push_back(a.get());
    both.GetLinkedPatterns().push_back(b.get());
    EXPECT_EQ(ofBlocks({&both}), (QStringList{QStringLiteral("Decor"), QStringLiteral("Seam")}));

    // The styles and patterns die with the fixture while the Library lives on, so its lists and
    // the blocks must let go of them first.
    listed.Clear(false);
    library->SetTopStitchStore(nullptr);
    first.GetLinkedPatterns().clear();
    second.GetLinkedPatterns().clear();
    both.GetLinkedPatterns().clear();
}

TEST(StyleLibraries, CollectListedKeepsTheListedStylesInOrder)
{
    TopStitchStyleProperty first(QStringLiteral("First"));
    TopStitchStyleProperty hidden(QStringLiteral("Hidden"));
    TopStitchStyleProperty last(QStringLiteral("Last"));
    first.List();
    last.List();
    // Set explicitly, so the test does not depend on how a new style starts. Of the four entries,
    // this one and the null are passed over.
    hidden.Unlist();
    std::vector<TopStitchStyleProperty*> out;
    TopStitchStylePropertyLibrary::CollectListed({&first, &hidden, nullptr, &last}, out);
    EXPECT_EQ(out, (std::vector<TopStitchStyleProperty*>{&first, &last}));
}
