// The undo records of the style library lists and the functions they read,
// replace and purge the listed views with: listed flags, default marks,
// selections and who keeps a style alive through undo, redo and purges.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/PuckeringPropertyLibrary.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"
#include "Source/PatternEditor/UnRe/ElementLibraryFunction.h"
#include "Source/PatternEditor/UnRe/UnReAddElement.h"
#include "Source/PatternEditor/UnRe/UnReDeleteElement.h"
#include "Source/PatternEditor/UnRe/UnReDeleteElementList.h"
#include "Source/PatternEditor/UnRe/UnReFixElement.h"
#include "Source/PatternEditor/UnRe/UnReResetElementList.h"
#include "Source/PatternEditor/UnRe/UnReSelectionT.h"
#include "support/SewnPatterns.h"
#include "support/TestEnvironment.h"
#include "tests/Source/PatternEditor/LibraryPatternEditor.h"

using namespace Quilvane;

namespace {

using Puckering = PuckeringProperty;
using PuckeringFunction = ElementLibraryFunction<Puckering>;

// Asks by ID and never touches the style, so it can be used after a deletion. The ID must have
// been read while the style was still alive.
bool Exists(uint32_t id)
{
    return UIDElement::GetInstance()->Find(id) != nullptr;
}

std::vector<SelectedElement> SelectionOf(std::initializer_list<Element*> elements)
{
    std::vector<SelectedElement> selection;
    for (Element* element : elements)
        selection.emplace_back(element);
    return selection;
}

// A puckering store (and an empty topstitch one) whose styles are those of
// MakeStyles, listed and in the listed view; the first holds the reference a
// list's first style keeps. The garment's editor takes the pushed steps.
class ElementLibraryRecords : public ::testing::Test {
protected:
    ElementLibraryRecords()
    {
        Library* library = Library::GetInstance();
        // Each test starts with new stores. The library's listed views outlast the replaced
        // stores, so they must be pointed at the new ones through SetCompanion.
        library->SetPuckeringStore(std::make_unique<PuckeringPropertyLibrary>(true));
        View().SetCompanion(library->GetPuckeringStore());
        library->SetTopStitchStore(std::make_unique<TopStitchStylePropertyLibrary>(true));
        library->GetListedTopStitchStyles().SetCompanion(library->GetTopStitchStore());
        garment.KeepLibraryUndoStack();
    }
    ~ElementLibraryRecords() override
    {
        // The records let go of their styles before the store goes.
        garment.editor.ClearEditor();
        // A test may have deleted the first style, so its ID is looked up before the pointer is
        // used. The call gives back the reference that MakeStyles took.
        if (first != nullptr && Exists(firstID))
            first->DecreaseReferCount();
        // The library outlives this fixture, so it has to forget the undo stack holder before the
        // garment member is destroyed.
        Library::GetInstance()->SetUndoStackHolder(nullptr);
    }

    static PuckeringPropertyLibrary& View() { return Library::GetInstance()->GetListedPuckeringStyles(); }
    static PuckeringPropertyLibrary& Store() { return *Library::GetInstance()->GetPuckeringStore(); }

    // Needs a count of at least 1 and a defaultAt below it. Meant for one call per test: a second
    // would overwrite first, and the reference taken on the earlier style would not be given back.
    std::vector<Puckering*> MakeStyles(int count, int defaultAt = 0)
    {
        std::vector<Puckering*> styles;
        for (int i = 0; i < count; ++i) {
            styles.push_back(new Puckering(QStringLiteral("Puckering %1").arg(i + 1)));
            Store().push_back(styles.back());
        }
        first = styles.front();
        firstID = first->GetID();
        first->IncreaseReferCount();
        styles[static_cast<size_t>(defaultAt)]->MarkDefault();
        // The styles were put into the store alone; this brings them into the listed view, in
        // store order.
        Library::GetInstance()->RebuildListedPuckeringStyles();
        return styles;
    }

    // Two new styles appended to the store and listed, the second selected
    // and the only default, as the list's add leaves them.
    std::vector<Puckering*> AddTwo()
    {
        std::vector<Puckering*> added{new Puckering(QStringLiteral("New 1")), new Puckering(QStringLiteral("New 2"))};
        // Goes over the listed view, so a mark on an unlisted style would stay.
        for (Puckering* style : View())
            style->UnmarkDefault();
        for (Puckering* style : added)
            Store().push_back(style);
        // Must come before the new selection is made, or the style selected earlier would remain
        // selected beside the new one.
        Library::GetInstance()->ClearSelection();
        added.back()->SelectUnlessLinkedSelected();
        added.back()->MarkDefault();
        Library::GetInstance()->RebuildListedPuckeringStyles();
        return added;
    }

    // A copy of the view as plain pointers, so that a test can compare content and order in one
    // step.
    static std::vector<Puckering*> Listed() { return std::vector<Puckering*>(View().begin(), View().end()); }
    // Searches the store rather than the view, so that a mark left on an unlisted style is found
    // too. Returning a list lets a test tell no default, one default and several apart.
    static std::vector<Puckering*> Defaults()
    {
        std::vector<Puckering*> marked;
        for (Puckering* style : Store()) {
            if (style->IsDefault())
                marked.push_back(style);
        }
        return marked;
    }

    // Counts how often the recording main frame was called under this name, which shows whether a
    // record had the style lists redrawn.
    int Calls(const char* name) const { return garment.frame.calls.count(QString::fromLatin1(name)); }

    QuilvanixTest::LibraryPatternEditor garment;
    Puckering* first = nullptr;
    // Kept beside the pointer because a deleted style can no longer be asked for its ID.
    uint32_t firstID = 0;
};

} // namespace

TEST_F(ElementLibraryRecords, CurrentListRoundTripsAndAnEmptySourceUnlistsTheKind)
{
    const std::vector<Puckering*> styles = MakeStyles(3);
    styles[1]->SelectUnlessLinkedSelected();
    PuckeringFunction function;

    PuckeringPropertyLibrary source(false);
    // Put in against store order, so that the result shows the order comes from the source list.
    // styles[1] is left out and has to lose both its listed flag and its selection.
    source.push_back(styles[2]);
    source.push_back(styles[0]);
    function.SetCurrentList(&source);
    PuckeringPropertyLibrary target(false);
    function.GetCurrentList(&target);
    EXPECT_EQ(std::vector<Puckering*>(target.begin(), target.end()), (std::vector<Puckering*>{styles[2], styles[0]}));
    EXPECT_FALSE(styles[1]->IsListed());
    EXPECT_FALSE(styles[1]->IsSelected());

    // The target is appended to, not replaced.
    function.GetCurrentList(&target);
    EXPECT_EQ(target.size(), 4u);

    // A null source counts as an empty list: the view is emptied and the styles stay in the store
    // with their listed flags cleared.
    function.SetCurrentList(nullptr);
    EXPECT_TRUE(View().empty());
    for (Puckering* style : styles)
        EXPECT_FALSE(style->IsListed());
}

TEST_F(ElementLibraryRecords, PurgeDeletesOnlyUnlistedStylesThatNothingHolds)
{
    struct Case {
        bool listed;
        unsigned int references;
        bool kept;
    };
    // Being listed or having a reference is enough to be kept. Only the second case, unlisted with
    // a count of 0, is deleted.
    const Case cases[] = {{true, 0, true}, {false, 0, false}, {false, 1, true}, {true, 2, true}};
    std::vector<Puckering*> styles = MakeStyles(1);
    std::vector<uint32_t> ids{styles[0]->GetID()};
    for (const Case& c : cases) {
        auto* style = new Puckering(QStringLiteral("Case"));
        style->SetListed(c.listed);
        style->SetReferCount(c.references);
        Store().push_back(style);
        styles.push_back(style);
        // Noted before the purge, since the deleted style cannot be asked afterwards.
        ids.push_back(style->GetID());
    }

    PuckeringFunction().PurgeUnreferenced();

    std::vector<Puckering*> expectedStore{styles[0]};
    std::vector<Puckering*> expectedView{styles[0]};
    for (size_t i = 0; i < std::size(cases); ++i) {
        // The index is shifted by one because entry 0 is the fixture's own style, which is listed
        // and referenced.
        EXPECT_EQ(Exists(ids[i + 1]), cases[i].kept) << "case " << i;
        if (!cases[i].kept)
            continue;
        expectedStore.push_back(styles[i + 1]);
        if (cases[i].listed)
            expectedView.push_back(styles[i + 1]);
    }
    EXPECT_EQ(std::vector<Puckering*>(Store().begin(), Store().end()), expectedStore);
    // The cases were pushed into the store only, so finding the listed ones here shows that the
    // purge also renews the view.
    EXPECT_EQ(Listed(), expectedView);
    // Puts the counts back to what the fixture expects: 1 on the first style, which its destructor
    // gives back, and 0 on the others. It runs over the expected store, so the deleted style is
    // not touched.
    for (Puckering* style : expectedStore)
        style->SetReferCount(style == first ? 1 : 0);
}

TEST_F(ElementLibraryRecords, AdditionUndoesAndRedoesTheListAndItsDefault)
{
    const std::vector<Puckering*> before = MakeStyles(2, 1);
    before[1]->SelectUnlessLinkedSelected();
    const std::vector<SelectedElement> selectionBefore = SelectionOf({before[1]});
    PuckeringPropertyLibrary listBefore(false);
    // Must be copied before AddTwo, which rebuilds the view with the new styles in it.
    listBefore.assign(View().begin(), View().end());

    const std::vector<Puckering*> added = AddTwo();
    garment.editor.AddUndo(std::make_unique<UnReAddElement<Puckering>>(&garment.editor, QStringLiteral("Add Puckering"),
                                                                       listBefore, added, before[1], added[1],
                                                                       selectionBefore, SelectionOf({added[1]})));
    // The record holds one reference on each style it added, which keeps them alive while an undo
    // has them unlisted.
    EXPECT_EQ(added[0]->GetReferCount(), 1u);

    // Repeated so that anything piling up from run to run, such as an extra reference or a second
    // default mark, would show.
    for (int round = 0; round < 3; ++round) {
        garment.editor.Undo();
        EXPECT_EQ(Listed(), before);
        EXPECT_FALSE(added[0]->IsListed());
        EXPECT_FALSE(added[1]->IsListed());
        EXPECT_EQ(Defaults(), std::vector<Puckering*>{before[1]});
        EXPECT_TRUE(before[1]->IsSelected());
        EXPECT_FALSE(added[1]->IsSelected());

        garment.editor.Redo();
        EXPECT_EQ(Listed(), (std::vector<Puckering*>{before[0], before[1], added[0], added[1]}));
        EXPECT_EQ(Defaults(), std::vector<Puckering*>{added[1]});
        EXPECT_TRUE(added[1]->IsSelected());
        EXPECT_FALSE(before[1]->IsSelected());
        // One reference per added style, however often the record ran.
        EXPECT_EQ(added[0]->GetReferCount(), 1u);
        EXPECT_EQ(added[1]->GetReferCount(), 1u);
    }
    EXPECT_GT(Calls("RebuildPuckeringStyleList"), 0);
}

TEST_F(ElementLibraryRecords, AnAdditionRecordDroppedAfterUndoDeletesWhatOnlyItHeld)
{
    const std::vector<Puckering*> before = MakeStyles(1);
    PuckeringPropertyLibrary listBefore(false);
    listBefore.assign(View().begin(), View().end());
    const std::vector<Puckering*> added = AddTwo();
    const uint32_t heldElsewhere = added[0]->GetID();
    const uint32_t heldByRecordOnly = added[1]->GetID();
    // A second holder beside the record. When the record goes, this style falls from 2 to 1 and
    // stays, while the other falls from 1 to 0.
    added[0]->IncreaseReferCount();

    garment.editor.AddUndo(std::make_unique<UnReAddElement<Puckering>>(
        &garment.editor, QStringLiteral("Add Puckering"), listBefore, added, before[0], added[1],
        std::vector<SelectedElement>{}, SelectionOf({added[1]})));
    // The undo must come first: it unlists the added styles, and a listed style would survive the
    // record being dropped.
    garment.editor.Undo();
    garment.editor.ClearEditor();

    EXPECT_TRUE(Exists(heldElsewhere));
    EXPECT_FALSE(Exists(heldByRecordOnly));
    // The deleted style has left the store as well, so no pointer to it remains there. The
    // surviving one stays in the store although it is not listed.
    EXPECT_EQ(std::vector<Puckering*>(Store().begin(), Store().end()), (std::vector<Puckering*>{before[0], added[0]}));
    added[0]->DecreaseReferCount();
}

TEST_F(ElementLibraryRecords, AnAdditionRecordDroppedWhileDoneKeepsItsListedStyles)
{
    const std::vector<Puckering*> before = MakeStyles(1);
    PuckeringPropertyLibrary listBefore(false);
    listBefore.assign(View().begin(), View().end());
    const std::vector<Puckering*> added = AddTwo();

    garment.editor.AddUndo(std::make_unique<UnReAddElement<Puckering>>(
        &garment.editor, QStringLiteral("Add Puckering"), listBefore, added, before[0], added[1],
        std::vector<SelectedElement>{}, SelectionOf({added[1]})));
    // The history is dropped (a new document step limit, a cleared stack):
    // the styles are on screen and must stay usable.
    garment.editor.ClearEditor();

    EXPECT_EQ(Listed(), (std::vector<Puckering*>{before[0], added[0], added[1]}));
    // Dropping the record gave its reference back, but a count of 0 alone does not delete a style
    // that is still listed.
    EXPECT_EQ(added[1]->GetReferCount(), 0u);
}

TEST_F(ElementLibraryRecords, DeletingTheDefaultMovesItToTheFirstStyleAndBack)
{
    const std::vector<Puckering*> styles = MakeStyles(3, 2);
    styles[2]->SelectUnlessLinkedSelected();
    // Taken while styles[2] is still selected, because the steps below clear that selection.
    const std::vector<SelectedElement> selectionBefore = SelectionOf({styles[2]});
    // What the list's delete does before it makes the record.
    Library::GetInstance()->ClearSelection();
    styles[2]->Unlist();
    styles[0]->SelectUnlessLinkedSelected();
    styles[0]->MarkDefault();

    garment.editor.AddUndo(
        std::make_unique<UnReDeleteElement<Puckering>>(&garment.editor, QStringLiteral("Delete Puckering"), styles[2],
                                                       true, selectionBefore, SelectionOf({styles[0]})));
    // The test has not rebuilt the view or unmarked styles[2] itself, yet once the record is added
    // the view lacks the style and the mark sits on styles[0] alone.
    EXPECT_EQ(Listed(), (std::vector<Puckering*>{styles[0], styles[1]}));
    EXPECT_EQ(Defaults(), std::vector<Puckering*>{styles[0]});

    garment.editor.Undo();
    EXPECT_EQ(Listed(), styles);
    EXPECT_EQ(Defaults(), std::vector<Puckering*>{styles[2]});
    EXPECT_TRUE(styles[2]->IsSelected());
    EXPECT_FALSE(styles[0]->IsSelected());

    garment.editor.Redo();
    EXPECT_EQ(Listed(), (std::vector<Puckering*>{styles[0], styles[1]}));
    EXPECT_EQ(Defaults(), std::vector<Puckering*>{styles[0]});
    EXPECT_TRUE(styles[0]->IsSelected());
    EXPECT_FALSE(styles[2]->IsSelected());
}

TEST_F(ElementLibraryRecords, PurgesNeverFreeADeletedStyleThatUndoListsAgain)
{
    const std::vector<Puckering*> styles = MakeStyles(3);
    Puckering* gone = styles[2];
    const uint32_t goneID = gone->GetID();
    std::vector<Puckering*> several{styles[1]};
    // The two deletions use both kinds of record, one for a single style and one for a list, and
    // both must protect what they hold.
    gone->Unlist();
    garment.editor.AddUndo(
        std::make_unique<UnReDeleteElement<Puckering>>(&garment.editor, QStringLiteral("Delete Puckering"), gone, true,
                                                       std::vector<SelectedElement>{}, std::vector<SelectedElement>{}));
    styles[1]->Unlist();
    garment.editor.AddUndo(std::make_unique<UnReDeleteElementList<Puckering>>(
        &garment.editor, QStringLiteral("Delete Puckering"), several, std::vector<bool>{true},
        std::vector<SelectedElement>{}, std::vector<SelectedElement>{}));

    // Both purges: the records' own and the document's, which also takes
    // listed styles.
    PuckeringFunction().PurgeUnreferenced();
    // styles[0] gets through this purge because of the reference MakeStyles took on it, not
    // because it is listed.
    Library::GetInstance()->PurgePuckeringStyles();
    // Fatal on purpose, since the undo steps below would work on the style if it were already
    // gone.
    ASSERT_TRUE(Exists(goneID));

    // Undo runs backwards: the first brings back styles[1] from the list record, the second
    // styles[2]. Both return to their old places, so the view matches the original order.
    garment.editor.Undo();
    garment.editor.Undo();
    EXPECT_EQ(Listed(), styles);

    // Once the records go, nothing holds the styles back any more.
    garment.editor.Redo();
    garment.editor.Redo();
    garment.editor.ClearEditor();
    PuckeringFunction().PurgeUnreferenced();
    EXPECT_FALSE(Exists(goneID));
    EXPECT_EQ(Listed(), std::vector<Puckering*>{styles[0]});
}

TEST_F(ElementLibraryRecords, UndoingADeletionOfSeveralRestoresEachStylesOwnFlags)
{
    const std::vector<Puckering*> styles = MakeStyles(4, 1);
    // Already unlisted before the deletion, so an undo that listed everything it brings back would
    // be caught.
    styles[3]->SetListed(false);
    styles[1]->SelectUnlessLinkedSelected();
    styles[2]->SelectUnlessLinkedSelected();
    const std::vector<SelectedElement> selectionBefore = SelectionOf({styles[1], styles[2]});

    const std::vector<Puckering*> deleted{styles[1], styles[2], styles[3]};
    std::vector<bool> listedFlags;
    for (Puckering* style : deleted) {
        // The flag has to be read before Unlist clears it. The list runs parallel to deleted and
        // ends up as true, true, false.
        listedFlags.push_back(style->IsListed());
        style->Unlist();
    }
    styles[0]->SelectUnlessLinkedSelected();
    styles[0]->MarkDefault();
    garment.editor.AddUndo(
        std::make_unique<UnReDeleteElementList<Puckering>>(&garment.editor, QStringLiteral("Delete Puckering"), deleted,
                                                           listedFlags, selectionBefore, SelectionOf({styles[0]})));
    EXPECT_EQ(Defaults(), std::vector<Puckering*>{styles[0]});

    garment.editor.Undo();
    EXPECT_EQ(Listed(), (std::vector<Puckering*>{styles[0], styles[1], styles[2]}));
    EXPECT_FALSE(styles[3]->IsListed());
    // The record was not told the earlier default, yet undo puts the mark back on styles[1] and
    // takes it off styles[0].
    EXPECT_EQ(Defaults(), std::vector<Puckering*>{styles[1]});
    EXPECT_TRUE(styles[1]->IsSelected());
    EXPECT_TRUE(styles[2]->IsSelected());
    EXPECT_FALSE(styles[0]->IsSelected());

    garment.editor.Redo();
    EXPECT_EQ(Listed(), std::vector<Puckering*>{styles[0]});
    EXPECT_EQ(Defaults(), std::vector<Puckering*>{styles[0]});
}

TEST_F(ElementLibraryRecords, SettingTheDefaultWithoutAnEarlierOneUndoesToNone)
{
    const std::vector<Puckering*> styles = MakeStyles(2);
    // Leaves no default at all, so undo has to return to none instead of falling back to the first
    // style.
    styles[0]->UnmarkDefault();
    PuckeringPropertyLibrary snapshot(false);
    snapshot.assign(View().begin(), View().end());

    // The test does not mark styles[1] itself; making and adding the record does that.
    garment.editor.AddUndo(std::make_unique<UnReFixElement<Puckering>>(
        &garment.editor, QStringLiteral("Set Default Puckering"), snapshot, &View(), styles[1]));
    EXPECT_EQ(Defaults(), std::vector<Puckering*>{styles[1]});
    garment.editor.Undo();
    EXPECT_TRUE(Defaults().empty());
    garment.editor.Redo();
    EXPECT_EQ(Defaults(), std::vector<Puckering*>{styles[1]});
}

TEST_F(ElementLibraryRecords, AnUnlistedNewDefaultIsAProgrammingError)
{
    const std::vector<Puckering*> styles = MakeStyles(2);
    // Only the flag changes. The view is not rebuilt and still contains the style, so the record
    // has to go by the flag.
    styles[1]->SetListed(false);
    // Must exist before the record is made, because the assertion fires in the record's
    // constructor.
    QuilvanixTest::ExpectAssertions expected;
    UnReFixElement<Puckering> record(&garment.editor, QStringLiteral("Set Default Puckering"), View(), &View(),
                                     styles[1]);
    // Fatal, because the next line reads the first failure and needs one to be there. The line
    // number then tells which assertion it was.
    ASSERT_EQ(expected.Count(), 1);
    EXPECT_EQ(expected.Failures()[0].line, 4495);
}

TEST_F(ElementLibraryRecords, ResetUndoesEveryStyleAndRedoesOnlyTheResetOnes)
{
    auto* preset = new Puckering(QStringLiteral("Preset"));
    preset->SetStitchDistance(3.5f);
    // The preset must be in the library before ResetToFirstPreset is called, as that is where the
    // 3.5 comes from.
    ASSERT_TRUE(Library::GetInstance()->AddPuckeringPreset(preset));
    const std::vector<Puckering*> styles = MakeStyles(2);
    styles[0]->SetStitchDistance(7.0f);
    styles[1]->SetStitchDistance(9.0f);

    std::vector<std::unique_ptr<Puckering>> backups;
    // Copied before the reset, so the backups hold 7 and 9. There is one for each style, in the
    // order of the styles passed with them.
    for (Puckering* style : styles)
        backups.push_back(std::make_unique<Puckering>(*style));
    styles[0]->ResetToFirstPreset();
    ASSERT_EQ(styles[0]->GetStitchDistance(), 3.5f);
    // The list {0} names the styles that were reset by index, while backups and styles cover the
    // whole list. Undo uses all of it, redo just the indices.
    UnReResetElementList<Puckering> record(&garment.editor, QStringLiteral("Reset Puckering"), {0}, std::move(backups),
                                           styles);
    EXPECT_EQ(record.GetUpdateLevel(), 4);
    EXPECT_EQ(record.PostUpdate(), 4);

    // Changed after the record was made, although this style was not reset. Undo still takes it
    // back to 9, the value in its backup.
    styles[1]->SetStitchDistance(11.0f);
    record.Undo(&garment.editor);
    EXPECT_EQ(styles[0]->GetStitchDistance(), 7.0f);
    EXPECT_EQ(styles[1]->GetStitchDistance(), 9.0f);
    // Taking the values back does not take the references with them.
    EXPECT_EQ(styles[0]->GetReferCount(), 1u);

    // Changed once more to show the other direction: redo leaves index 1 alone, so the 11 stays
    // while styles[0] returns to 3.5.
    styles[1]->SetStitchDistance(11.0f);
    record.Redo(&garment.editor);
    EXPECT_EQ(styles[0]->GetStitchDistance(), 3.5f);
    EXPECT_EQ(styles[1]->GetStitchDistance(), 11.0f);
}

TEST_F(ElementLibraryRecords, AResetRecordIsGivenTheStylesOfTheList)
{
    QuilvanixTest::ExpectAssertions expected;
    UnReResetElementList<Puckering> record(&garment.editor, QStringLiteral("Reset Puckering"), {}, {}, {});
    ASSERT_EQ(expected.Count(), 1);
    EXPECT_EQ(expected.Failures()[0].line, 4314);
    // With no styles and no backups, both directions have nothing to go through and must simply
    // return.
    record.Undo(&garment.editor);
    record.Redo(&garment.editor);
}

TEST_F(ElementLibraryRecords, SelectionRecordMovesTheDefaultWithTheClick)
{
    const std::vector<Puckering*> styles = MakeStyles(3);
    styles[0]->SelectUnlessLinkedSelected();
    // Recorded before the click is imitated below, where the selection and the default move from
    // styles[0] to styles[2].
    const std::vector<SelectedElement> before = SelectionOf({styles[0]});
    Library::GetInstance()->ClearSelection();
    styles[2]->SelectUnlessLinkedSelected();
    styles[0]->UnmarkDefault();
    styles[2]->MarkDefault();

    auto record = std::make_unique<UnReSelectionT<Puckering>>(&garment.editor, before, SelectionOf({styles[2]}),
                                                              styles[0], styles[2]);
    // Has to be set before the record is moved into the editor, since the local pointer is null
    // afterwards.
    record->SetRefreshColorwayList(true);
    garment.editor.AddUndo(std::move(record));

    garment.editor.Undo();
    EXPECT_EQ(Defaults(), std::vector<Puckering*>{styles[0]});
    EXPECT_TRUE(styles[0]->IsSelected());
    EXPECT_FALSE(styles[2]->IsSelected());
    garment.editor.Redo();
    EXPECT_EQ(Defaults(), std::vector<Puckering*>{styles[2]});
    EXPECT_TRUE(styles[2]->IsSelected());
}

TEST_F(ElementLibraryRecords, ATopstitchResetRebuildsOnlyThePatternsThatCarryTheResetStyles)
{
    Library* library = Library::GetInstance();
    library->AddFabric(std::make_shared<Fabric>(), false, false);
    auto* styled = new TopStitchStyleProperty(QStringLiteral("Styled"));
    auto* other = new TopStitchStyleProperty(QStringLiteral("Other"));
    library->GetTopStitchStore()->push_back(styled);
    library->GetTopStitchStore()->push_back(other);
    library->RebuildListedTopStitchStyles();
    // Pattern a carries a topstitch line of the style, b carries nothing.
    std::unique_ptr<Pattern> a = QuilvanixTest::MakeEdgePattern({0.0f, 100.0f});
    std::unique_ptr<Pattern> b = QuilvanixTest::MakeEdgePattern({0.0f, 40.0f});
    // The topstitch line starts and ends on this same outline line and runs over it from 0 to 1.
    Line* outline = a->GetLineList()[1];
    auto* line = new ThickParametricLine(a.get(), outline, outline, 0.0f, 1.0f, 3);
    line->SetTopStitchStyle(styled);
    a->GetDecorStitches().push_back(line);
    // Comes after the line was added, so that the pattern's owning copies take it in.
    a->SyncOwningCopies();
    // The editor gets plain pointers while a and b stay the owners.
    garment.editor.GetPatterns().push_back(a.get());
    garment.editor.GetPatterns().push_back(b.get());

    std::vector<std::unique_ptr<TopStitchStyleProperty>> backups;
    backups.push_back(std::make_unique<TopStitchStyleProperty>(*styled));
    backups.push_back(std::make_unique<TopStitchStyleProperty>(*other));
    // Only index 0, the style used by pattern a, counts as reset. The backups are in the same
    // order as the styles given here.
    UnReResetElementList<TopStitchStyleProperty> record(&garment.editor, QStringLiteral("Reset Topstitch"), {0},
                                                        std::move(backups), {styled, other});
    EXPECT_EQ(record.GetAffectedShapes(), std::vector<Shape2D*>{a.get()});

    record.Undo(&garment.editor);
    EXPECT_EQ(record.PostUpdate(), 4);
    // The undo raises the level of the pattern that carries the reset style to 4, and the other
    // pattern keeps 0 and is not rebuilt.
    EXPECT_EQ(a->GetUpdateLevel(), 4);
    EXPECT_EQ(b->GetUpdateLevel(), 0);
    EXPECT_GT(Calls("RebuildTopStitchStyleList"), 0);
    EXPECT_GT(Calls("RefreshColorwayList"), 0);
    // Takes the two patterns out of the editor before their owners delete them at the end of the
    // test, while the editor lives on until the fixture is destroyed.
    garment.editor.GetPatterns().Reset();
}
