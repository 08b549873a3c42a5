// The style library list bound to the Library's listed puckering view (and,
// for names, the topstitch one): what it reads by position, and what each of
// its changes does to the styles, the default mark and the selection, with
// the one undo step it leaves and what undo gives back.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QTemporaryDir>

#include "Dialog/KqElementListWidgetT.h"
#include "Dialog/KqListWidget.h"
#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/PuckeringPropertyLibrary.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"
#include "Source/PatternEditor/UnRe/ElementLibraryFunction.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "Source/PatternEditor/UnRe/UnReSelectionT.h"
#include "support/DocumentPatternEditor.h"
#include "support/RecordingMainFrame.h"
#include "support/SewnPatterns.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

constexpr int kPuckeringCode = 62;

// The list with its selection within reach, as the rows would leave it.
class ProbedList : public PuckeringStyleListWidget {
public:
    using KqListWidget::selection;
    using PuckeringStyleListWidget::PuckeringStyleListWidget;
};

class PuckeringStyleList : public ::testing::Test {
protected:
    PuckeringStyleList()
    {
        Library* library = Library::GetInstance();
        library->SetMainFrame(&frame);
        // The Library is shared by the tests, so each one starts with a new, empty store. The view
        // is then tied to that store before the list is built on the view.
        library->SetPuckeringStore(std::make_unique<PuckeringPropertyLibrary>(true));
        View().SetCompanion(library->GetPuckeringStore());
        list = std::make_unique<ProbedList>(nullptr, DialogContext{library, &frame, editor.get()}, &View());
        list->SetTypeCode(kPuckeringCode);
    }
    ~PuckeringStyleList() override
    {
        // The list goes first because it was given raw pointers to the editor, the frame and the
        // view. The frame is a member and still alive here, so the Library can let go of it before
        // it is destroyed.
        list.reset();
        editor.reset();
        Library::GetInstance()->SetMainFrame(nullptr);
    }

    // The view holds the listed styles, the store also those that were deleted. Once a style is
    // unlisted and the view rebuilt, one style can have different positions in the two, so a test
    // must use the index of the container it reads.
    static PuckeringPropertyLibrary& View() { return Library::GetInstance()->GetListedPuckeringStyles(); }
    static PuckeringPropertyLibrary& Store() { return *Library::GetInstance()->GetPuckeringStore(); }

    // The styles, in order, as the store and the listed view hold them; the
    // first is held as the list's first style is, the one at defaultAt is
    // the default.
    void MakeStyles(const std::vector<QString>& names, int defaultAt = 0)
    {
        // At least one name is needed, as front() is read below, and defaultAt must be a position
        // within the names.
        for (const QString& name : names)
            Store().push_back(new PuckeringProperty(name));
        Store().front()->IncreaseReferCount();
        Store()[static_cast<size_t>(defaultAt)]->MarkDefault();
        // The view is refilled from the store before the rows are refreshed, since the rows read
        // their styles from the view.
        Library::GetInstance()->RebuildListedPuckeringStyles();
        list->RefreshList();
    }
    PuckeringProperty* At(int position) const { return View()[static_cast<size_t>(position)]; }

    // Walks the store and not the view, so a mark left on an unlisted style is found too. The
    // numbers returned are store positions.
    std::vector<int> Defaults() const
    {
        std::vector<int> defaults;
        for (size_t i = 0; i < Store().size(); ++i) {
            if (Store()[i]->IsDefault())
                defaults.push_back(static_cast<int>(i));
        }
        return defaults;
    }
    std::vector<QString> ListedNames() const
    {
        std::vector<QString> names;
        for (const PuckeringProperty* style : View())
            names.push_back(style->GetName());
        return names;
    }

    // This is the undo position, not a total: it goes down again on undo, which is why tests
    // expect 0 after undoing their one change.
    size_t Steps() const { return editor ? editor->GetUndoPosition() : 0; }
    // The one record of the last step.
    const UnReFunction* LastRecord() const
    {
        // Without this test Steps() - 1 would wrap round to a huge position.
        if (Steps() == 0)
            return nullptr;
        // A step of another type, or with more or fewer than one child, gives null. LastText then
        // returns an empty text, so a comparison with the expected wording fails instead of
        // reading a wrong record.
        const auto* step = dynamic_cast<const UnReMultipleOperations*>(editor->GetUndoRecord(Steps() - 1));
        return step != nullptr && step->Count() == 1 ? step->GetChild(0) : nullptr;
    }
    QString LastText() const { return LastRecord() ? LastRecord()->GetText() : QString(); }

    // A preset file of a style with the name and intensity.
    QString WritePreset(const QString& name, int intensity)
    {
        // The style is a local that exists just to be saved. Its name is also the file's base
        // name, so two presets of one name in a test would share a path.
        PuckeringProperty style(name);
        style.SetIntensity(intensity);
        const QString path = folder.filePath(name + QStringLiteral(".ptp"));
        EXPECT_TRUE(style.SaveToFile(path));
        return path;
    }

    QTemporaryDir folder;
    RecordingMainFrame frame;
    std::unique_ptr<DocumentPatternEditor> editor = std::make_unique<DocumentPatternEditor>();
    std::unique_ptr<ProbedList> list;
};

TEST_F(PuckeringStyleList, ReadsByPositionAndAnswersEmptyOutsideTheLibrary)
{
    // Empty: nothing is on the selection, so the Assign button stays off.
    EXPECT_FALSE(list->IsAnyElementOnSelection());
    EXPECT_EQ(list->GetElementCount(), 0);

    MakeStyles({"Default Puckering", "A", "B", "C", "D"});
    // The view is deliberately not rebuilt after this, to separate what is counted by position
    // from what is shown as a row.
    At(2)->Unlist();
    // Still counted until the view is rebuilt; its row is gone, so rows and
    // positions differ from there on.
    list->RebuildItems();
    EXPECT_EQ(list->GetElementCount(), 5);
    EXPECT_FALSE(list->IsElementListed(2));
    EXPECT_EQ(list->GetItemCount(), 4);
    // Rows 0, 1, 2 and 3 now show positions 0, 1, 3 and 4, so row 2 gives 3.
    EXPECT_EQ(list->GetItemElement(2), 3);

    // The two values just outside the valid range of 0 to 4.
    for (int outside : {-1, 5}) {
        EXPECT_FALSE(list->IsElementListed(outside));
        EXPECT_FALSE(list->IsElementDefault(outside));
        EXPECT_TRUE(list->GetElementName(outside).isEmpty());
        EXPECT_TRUE(list->GetElementThumbnail(outside).isNull());
    }
    EXPECT_EQ(list->GetElementName(3), QStringLiteral("C"));
    EXPECT_TRUE(list->IsElementDefault(0));
    // A style without preview gives no picture (the row shows its default).
    EXPECT_TRUE(list->GetElementThumbnail(1).isNull());

    // -1 is skipped and 9 ends the walk before 0 is reached.
    for (int i = 0; i < 5; ++i)
        At(i)->Select();
    list->selection = {2, -1, 9, 0};
    std::vector<Element*> out;
    // Entry 2 comes back as position 2, although row 2 shows position 3: the stored selection
    // holds positions, not rows.
    EXPECT_EQ(list->AppendSelectedItemElements(0, out), std::vector<Element*>{At(2)});

    KqListWidget plain(nullptr, nullptr);
    EXPECT_EQ(plain.GetElementName(4), QStringLiteral("KQ_ITEM_WIDGET"));
}

TEST_F(PuckeringStyleList, TheFirstElementIsTheDefaultUnselectedAndHeldWithoutUndo)
{
    list->CreateFirstElement();
    ASSERT_EQ(View().size(), 1u);
    ASSERT_EQ(Store().size(), 1u);
    EXPECT_EQ(At(0)->GetName(), QStringLiteral("Default Puckering"));
    EXPECT_TRUE(At(0)->IsDefault());
    EXPECT_FALSE(At(0)->IsSelected());
    EXPECT_EQ(At(0)->GetReferCount(), 1u);
    EXPECT_EQ(list->GetItemCount(), 1);
    EXPECT_EQ(Steps(), 0u);
}

// Fills a library of the given kind with the listed names, adds the unlisted one last if there is
// one, and asks for a name. The libraries hold pointers, so the pointer is stripped from
// value_type to get the class to create.
template <class Kind>
QString NameGiven(const std::vector<QString>& listed, const QString& unlisted, const QString& request)
{
    Kind library(true);
    for (const QString& name : listed)
        library.push_back(new typename std::remove_pointer<typename Kind::value_type>::type(name));
    if (!unlisted.isEmpty()) {
        library.push_back(new typename std::remove_pointer<typename Kind::value_type>::type(unlisted));
        library.back()->Unlist();
    }
    return library.MakeUniqueName(request);
}

TEST(ElementListNames, NewAndCopiedStylesNumberOnFromTheListedNames)
{
    // An empty request asks for the name of a new style; a request with text is the name of the
    // style being copied.
    struct Case {
        std::vector<QString> listed;
        QString unlisted;
        QString request;
        QString expected;
    };
    const QString none;
    // An empty library gives the default name, after which new styles are numbered from 1. A copy
    // of "Puckering 2 Copy 1" becomes "Puckering 2 Copy 2" and not "Puckering 2 Copy 1 Copy 1",
    // because an ending of "Copy" and a number is taken off before the next number is sought.
    // Copying "Puckering 2" itself also passes over the copy already listed.
    const std::vector<Case> puckering = {
        {{}, none, none, "Default Puckering"},
        {{"Default Puckering"}, none, none, "Puckering 1"},
        {{"Default Puckering", "Puckering 1"}, none, none, "Puckering 2"},
        {{"Default Puckering", "Puckering 1", "Puckering 2"}, none, "Puckering 2", "Puckering 2 Copy 1"},
        {{"Puckering 2", "Puckering 2 Copy 1"}, none, "Puckering 2 Copy 1", "Puckering 2 Copy 2"},
        {{"Puckering 2", "Puckering 2 Copy 1"}, none, "Puckering 2", "Puckering 2 Copy 2"},
        {{"Default Puckering"}, none, "Default Puckering", "Default Puckering Copy 1"},
    };
    for (const Case& row : puckering)
        EXPECT_EQ(NameGiven<PuckeringPropertyLibrary>(row.listed, row.unlisted, row.request), row.expected)
            << row.request.toStdString();

    // The first row goes on from 3 to 4 although 1 and 2 are free. In the last row "Copy" has no
    // number after it, so it is kept as part of the name and a second "Copy 1" is added.
    const std::vector<Case> topStitch = {
        {{"Default Topstitch", "Topstitch 3"}, none, none, "Topstitch 4"},
        // A deleted style's number can be given again.
        {{"Default Topstitch"}, "Topstitch 3", none, "Topstitch 1"},
        // "Copy" is matched in any case; the stem keeps the source's letters.
        {{"Topstitch 1 copy 7"}, none, "Topstitch 1 copy 7", "Topstitch 1 copy 8"},
        {{"Topstitch 1 Copy"}, none, "Topstitch 1 Copy", "Topstitch 1 Copy Copy 1"},
    };
    for (const Case& row : topStitch)
        EXPECT_EQ(NameGiven<TopStitchStylePropertyLibrary>(row.listed, row.unlisted, row.request), row.expected)
            << row.request.toStdString();
}

TEST_F(PuckeringStyleList, AddLeavesOneDefaultAndUndoGivesBackTheOldDefaultAndOutsideSelection)
{
    MakeStyles({"Default Puckering", "Puckering 1", "Old"}, 1);
    // A deleted style that kept its mark in the store must not stay a
    // second default beside the new one.
    At(2)->Unlist();
    At(2)->MarkDefault();
    Library::GetInstance()->RebuildListedPuckeringStyles();
    Element elsewhere;
    // A selected element that is not a style, standing for a selection made outside the list.
    elsewhere.Select();

    list->AddElement();
    ASSERT_EQ(View().size(), 3u);
    EXPECT_EQ(At(2)->GetName(), QStringLiteral("Puckering 2"));
    EXPECT_TRUE(At(2)->IsSelected());
    // The new style is at position 2 of the view but 3 of the store, because the unlisted "Old"
    // keeps store position 2. Its mark has been cleared as well, or 2 would be reported here too.
    EXPECT_EQ(Defaults(), std::vector<int>{3});
    // With no row selected, the add records and drops the selection made
    // elsewhere.
    EXPECT_FALSE(elsewhere.IsSelected());
    EXPECT_EQ(LastText(), QStringLiteral("Add Puckering"));
    EXPECT_EQ(list->GetItemCount(), 3);

    editor->Undo();
    EXPECT_EQ(ListedNames(), (std::vector<QString>{"Default Puckering", "Puckering 1"}));
    EXPECT_TRUE(Store()[1]->IsDefault());
    // Undo takes the new style out of the listed view but leaves it in the store, so position 3
    // can still be read; it must have lost the default mark.
    EXPECT_FALSE(Store()[3]->IsDefault());
    EXPECT_TRUE(elsewhere.IsSelected());
    // The element is a local, so it is taken off the selection before it is destroyed.
    elsewhere.Deselect();
}

TEST_F(PuckeringStyleList, CopiesOfTwoRowsOfOneNameNumberOnAndTheLastIsTheDefault)
{
    MakeStyles({"Default Puckering", "Soft", "Soft"});
    At(1)->Select();
    At(2)->Select();

    // The second copy has to be named with the first already counted. Both sources are called
    // "Soft", so naming them independently would give "Soft Copy 1" twice.
    list->CopyElements({1, 2});
    ASSERT_EQ(View().size(), 5u);
    EXPECT_EQ(At(3)->GetName(), QStringLiteral("Soft Copy 1"));
    EXPECT_EQ(At(4)->GetName(), QStringLiteral("Soft Copy 2"));
    EXPECT_EQ(Defaults(), std::vector<int>{4});
    EXPECT_TRUE(At(3)->IsSelected());
    EXPECT_TRUE(At(4)->IsSelected());
    EXPECT_FALSE(At(1)->IsSelected());
    EXPECT_FALSE(At(2)->IsSelected());
    EXPECT_EQ(Store().size(), 5u);
    EXPECT_EQ(LastText(), QStringLiteral("Copy Puckering"));

    editor->Undo();
    EXPECT_EQ(ListedNames(), (std::vector<QString>{"Default Puckering", "Soft", "Soft"}));
}

TEST_F(PuckeringStyleList, DeletingTheDefaultMovesItToTheFirstStyleAndAnotherLeavesIt)
{
    MakeStyles({"Default Puckering", "A", "B"}, 2);
    // Deletes "A" while "B" at position 2 is the default, so the mark stays where it is and the
    // first style is not selected.
    list->DeleteElement(1);
    EXPECT_FALSE(Store()[1]->IsListed());
    EXPECT_EQ(Defaults(), std::vector<int>{2});
    EXPECT_FALSE(Store()[0]->IsSelected());
    EXPECT_EQ(LastText(), QStringLiteral("Delete Puckering"));

    // After the rebuild the view reads "Default Puckering", "B", so position 1 now means the style
    // at store position 2.
    Library::GetInstance()->RebuildListedPuckeringStyles();
    list->DeleteElement(1); // "B", the default
    EXPECT_FALSE(Store()[2]->IsListed());
    EXPECT_EQ(Defaults(), std::vector<int>{0});
    // Passing the default on also selects the style that receives it, unlike the first delete
    // above.
    EXPECT_TRUE(Store()[0]->IsSelected());

    // A position outside the view is ignored and leaves no step, so the count stays at the two
    // deletes.
    list->DeleteElement(5);
    EXPECT_EQ(Steps(), 2u);
}

TEST_F(PuckeringStyleList, DeletingSeveralMakesTheFirstTheDefaultUnlessAPositionIsOutside)
{
    MakeStyles({"Default Puckering", "A", "B", "C"}, 3);
    // Position 9 does not exist, so the whole request is refused: the valid position 1 is not
    // deleted either.
    list->DeleteElements({1, 9});
    EXPECT_EQ(Steps(), 0u);
    EXPECT_TRUE(Store()[1]->IsListed());

    list->DeleteElements({1, 2});
    EXPECT_FALSE(Store()[1]->IsListed());
    EXPECT_FALSE(Store()[2]->IsListed());
    // The default was "C", which is not among the deleted styles, yet the mark still moves to the
    // first style. Deleting one style behaves differently: there the mark moves only when the
    // default itself goes.
    EXPECT_TRUE(Store()[0]->IsDefault());
    EXPECT_TRUE(Store()[0]->IsSelected());
    EXPECT_EQ(LastText(), QStringLiteral("Delete Puckering"));
}

TEST_F(PuckeringStyleList, ADeletedStyleOutlivesAPurgeAndUndoListsItAgain)
{
    MakeStyles({"Default Puckering", "A", "B"});
    list->DeleteElement(1);
    ElementLibraryFunction<PuckeringProperty>().PurgeUnreferenced();
    // Undo needs the deleted style to be there still. The store keeps all three after the purge,
    // while the listed view is down to two.
    ASSERT_EQ(Store().size(), 3u);
    EXPECT_EQ(ListedNames(), (std::vector<QString>{"Default Puckering", "B"}));

    editor->Undo();
    EXPECT_EQ(ListedNames(), (std::vector<QString>{"Default Puckering", "A", "B"}));
    EXPECT_TRUE(Store()[1]->IsListed());
}

TEST_F(PuckeringStyleList, ResetKeepsABackupOfEveryStyleForUndo)
{
    MakeStyles({"Default Puckering", "A", "B"});
    // Gives all the styles one known value, so that whatever undo puts back can be told from a
    // reset or edited one.
    for (PuckeringProperty* style : View())
        style->SetIntensity(7);

    list->ResetElement(1);
    EXPECT_EQ(LastText(), QStringLiteral("Reset Puckering"));
    // A style that was not reset is put back from its backup too.
    At(2)->SetIntensity(3);
    editor->Undo();
    EXPECT_EQ(At(1)->GetIntensity(), 7);
    EXPECT_EQ(At(2)->GetIntensity(), 7);

    // Position 3 is one past the last style. The undo above brought the position back to 0, and
    // this call must not add a step.
    list->ResetElement(3);
    EXPECT_EQ(Steps(), 0u);
}

TEST_F(PuckeringStyleList, FilesThatLoadNothingChangeNothing)
{
    MakeStyles({"Default Puckering", "A"}, 1);
    At(1)->Select();
    // The folder is new and neither file was written to it: one path has the preset ending, one
    // another ending, and the last list is empty. None of them may disturb the selection or the
    // default, so both are set on position 1 beforehand.
    for (QStringList files :
         {QStringList{folder.filePath("missing.ptp")}, QStringList{folder.filePath("notes.txt")}, QStringList{}}) {
        list->DropFiles(files);
        EXPECT_TRUE(At(1)->IsSelected());
        EXPECT_EQ(Defaults(), std::vector<int>{1});
        EXPECT_EQ(View().size(), 2u);
    }
    EXPECT_EQ(Steps(), 0u);
}

TEST_F(PuckeringStyleList, LoadedFilesAreAddedSelectedAndUndoGivesBackTheDefault)
{
    MakeStyles({"Default Puckering", "A"}, 1);
    At(0)->Select();
    // One readable preset and one missing file: the missing one is passed over without holding
    // back the other.
    QStringList files{WritePreset(QStringLiteral("Ruched"), 12), folder.filePath("missing.ptp")};

    list->AddElementsFromFiles(files);
    ASSERT_EQ(View().size(), 3u);
    EXPECT_EQ(At(2)->GetName(), QStringLiteral("Ruched"));
    EXPECT_EQ(At(2)->GetIntensity(), 12);
    EXPECT_TRUE(At(2)->IsSelected());
    EXPECT_FALSE(At(0)->IsSelected());
    EXPECT_EQ(Defaults(), std::vector<int>{2});
    EXPECT_EQ(LastText(), QStringLiteral("Add Puckering"));

    editor->Undo();
    EXPECT_EQ(View().size(), 2u);
    EXPECT_TRUE(Store()[1]->IsDefault());
    // The loaded style is still in the store after undo, unlisted and without the mark.
    EXPECT_FALSE(Store()[2]->IsDefault());
}

TEST_F(PuckeringStyleList, APresetDroppedOnARowReplacesThatStyleUntilUndo)
{
    MakeStyles({"Default Puckering", "A", "B"});
    At(1)->Unlist();
    list->RebuildItems();
    const QString preset = WritePreset(QStringLiteral("Smocked"), 20);

    // Row 1 shows position 2 once position 1 is unlisted.
    list->LoadFileIntoElement(preset, 1);
    EXPECT_EQ(At(2)->GetName(), QStringLiteral("Smocked"));
    EXPECT_EQ(At(2)->GetIntensity(), 20);
    // Position 1 keeps its name, which shows that the 1 passed in was read as a row and not as a
    // position.
    EXPECT_EQ(At(1)->GetName(), QStringLiteral("A"));
    EXPECT_EQ(LastText(), QStringLiteral("Load Puckering"));

    editor->Undo();
    EXPECT_EQ(At(2)->GetName(), QStringLiteral("B"));

    // Neither a missing file nor a row that does not exist changes the style or adds a step; the
    // earlier load has already been undone.
    list->LoadFileIntoElement(folder.filePath("missing.ptp"), 1);
    list->LoadFileIntoElement(preset, 7);
    EXPECT_EQ(At(2)->GetName(), QStringLiteral("B"));
    EXPECT_EQ(Steps(), 0u);
}

TEST_F(PuckeringStyleList, AClickRecordsASelectionMadeElsewhereOnlyWhenNoRowWasSelected)
{
    MakeStyles({"Default Puckering", "A", "B"});
    Element line;
    line.Select();

    // The first list holds the rows selected before the click and the second those selected after
    // it. The first is empty here, so the click replaces the selection made elsewhere and the
    // record must be able to bring it back.
    list->SelectElements({}, {1}, 0, 1, true);
    EXPECT_FALSE(line.IsSelected());
    EXPECT_TRUE(At(1)->IsSelected());
    EXPECT_EQ(Defaults(), std::vector<int>{1});
    const auto* record = dynamic_cast<const UnReSelectionT<PuckeringProperty>*>(LastRecord());
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->GetRefreshColorwayList());
    EXPECT_TRUE(frame.calls.contains(QStringLiteral("RefreshColorwayList")));

    editor->Undo();
    EXPECT_TRUE(line.IsSelected());
    EXPECT_FALSE(At(1)->IsSelected());
    EXPECT_TRUE(At(0)->IsDefault());

    // With a row selected the click leaves the 2D selection alone.
    editor->Redo();
    line.Select();
    list->SelectElements({1}, {2}, 1, 2, true);
    EXPECT_TRUE(line.IsSelected());
    EXPECT_FALSE(At(1)->IsSelected());
    EXPECT_TRUE(At(2)->IsSelected());
    EXPECT_EQ(Defaults(), std::vector<int>{2});
    line.Deselect();
}

TEST_F(PuckeringStyleList, RenameAllowsTwinNamesAndUndoes)
{
    MakeStyles({"Default Puckering", "A", "B"});
    QString name = QStringLiteral("A");
    list->RenameElement(2, name);
    // The name is taken as given, although position 1 is already called "A"; the numbering used
    // for new and copied styles is not applied to a rename.
    EXPECT_EQ(At(2)->GetName(), QStringLiteral("A"));
    EXPECT_EQ(LastText(), QStringLiteral("Edit Name"));
    editor->Undo();
    EXPECT_EQ(At(2)->GetName(), QStringLiteral("B"));
}

TEST_F(PuckeringStyleList, WithoutAnEditorChangesAreMadeButTheDefaultStaysPut)
{
    MakeStyles({"Default Puckering", "A", "B"});
    editor.reset();
    QString name = QStringLiteral("Renamed");
    list->RenameElement(1, name);
    EXPECT_EQ(At(1)->GetName(), QStringLiteral("Renamed"));
    list->AddElement();
    EXPECT_EQ(View().size(), 4u);
    list->SetDefaultElement(1);
    // The added style took the default mark at position 3. Setting position 1 has no effect
    // without an editor, so 3 is still the only one marked.
    EXPECT_EQ(Defaults(), std::vector<int>{3});
}

TEST_F(PuckeringStyleList, SetDefaultMakesTheStyleTheOnlyDefault)
{
    MakeStyles({"Default Puckering", "A", "B"});
    list->SetDefaultElement(2);
    EXPECT_EQ(Defaults(), std::vector<int>{2});
    EXPECT_EQ(LastText(), QStringLiteral("Set Default Puckering"));
    // A position outside the list leaves the single step from the call above.
    list->SetDefaultElement(-1);
    EXPECT_EQ(Steps(), 1u);
}

// A pattern with two puckering lines of the first style, the first selected.
class PuckeringAssign : public PuckeringStyleList {
protected:
    PuckeringAssign()
    {
        MakeStyles({"Default Puckering", "Gathered"});
        Library::GetInstance()->AddFabric(std::make_shared<Fabric>(), false, false);
        pattern = MakeEdgePattern({0.0f, 50.0f, 100.0f}).release();
        editor->GetPatterns().AddPattern(pattern, nullptr);
        editor->AddChild(pattern);
        for (size_t k = 0; k < 2; ++k) {
            // Each line lies on its own outline line of the pattern, the first on 0 and the second
            // on 1, and both start with the first style.
            Line* outline = pattern->GetLineList()[k];
            auto* line = new ThickParametricLine(pattern, outline, outline, 0.0f, 1.0f,
                                                 ThickParametricLine::kOuterLinePuckering);
            line->SetPuckering(At(0));
            pattern->GetOuterPuckering().push_back(line);
            lines.push_back(line);
            ownedLines.emplace_back(line);
        }
        // The line is selected after it has its style, and the rows are refreshed last, so that
        // they can show the first style as the one on the selection.
        lines[0]->Select();
        list->RefreshList();
    }
    ~PuckeringAssign() override
    {
        // This destructor runs before that of the base, so the editor and the styles still exist.
        // An undone assignment is kept for redo and deals with these lines, so the redo records
        // are dropped before the lines are freed.
        editor->DiscardRedoRecords();
        // The pattern's line lists own nothing; the lines let go of their
        // styles as they go.
        pattern->GetOuterPuckering().clear();
        ownedLines.clear();
        editor->ClearEditor();
        editor->ClothItems::DeleteAll();
        editor->GetSubLayers().clear();
    }

    Pattern* pattern = nullptr;
    std::vector<ThickParametricLine*> lines;
    // Owns the same objects that the plain pointers in lines refer to; those pointers are invalid
    // once this is cleared.
    std::vector<std::unique_ptr<ThickParametricLine>> ownedLines;
};

TEST_F(PuckeringAssign, AssignGivesTheSelectedLinesTheStyleUntilUndo)
{
    EXPECT_TRUE(list->IsAnyElementOnSelection());
    EXPECT_TRUE(list->IsElementOnSelection(0));

    list->AssignElement(1);
    EXPECT_EQ(lines[0]->GetPuckering(), At(1));
    // The second line shares the old style but is not selected, so it keeps it.
    EXPECT_EQ(lines[1]->GetPuckering(), At(0));
    EXPECT_EQ(LastText(), QStringLiteral("Assign Puckering"));
    // The rows follow: the assigned style is now the one on the selection.
    EXPECT_TRUE(list->IsElementOnSelection(1));
    EXPECT_FALSE(list->IsElementOnSelection(0));

    editor->Undo();
    EXPECT_EQ(lines[0]->GetPuckering(), At(0));
    editor->Redo();
    EXPECT_EQ(lines[0]->GetPuckering(), At(1));

    // Nothing selected: nothing to assign, no step.
    lines[0]->Deselect();
    list->AssignElement(0);
    list->AssignElement(7);
    // The one step is the assignment that was redone; the two calls above added nothing.
    EXPECT_EQ(Steps(), 1u);
}

TEST_F(PuckeringAssign, AssignToNewIsOneStepThatUndoTakesOffTheLinesAndOutOfTheList)
{
    list->AssignToNewElement();
    ASSERT_EQ(View().size(), 3u);
    // "Gathered" carries no number, so the new style's number starts at 1.
    EXPECT_EQ(At(2)->GetName(), QStringLiteral("Puckering 1"));
    EXPECT_EQ(lines[0]->GetPuckering(), At(2));
    EXPECT_EQ(lines[1]->GetPuckering(), At(0));
    EXPECT_TRUE(lines[0]->IsSelected());
    // Creating the style and assigning it are undone together: one step holding one record, as
    // LastText returns a text only for a step with a single child.
    EXPECT_EQ(Steps(), 1u);
    EXPECT_EQ(LastText(), QStringLiteral("Assign to New Puckering"));

    editor->Undo();
    EXPECT_EQ(lines[0]->GetPuckering(), Store()[0]);
    EXPECT_EQ(ListedNames(), (std::vector<QString>{"Default Puckering", "Gathered"}));

    lines[0]->Deselect();
    // With no line selected the call stops before creating a style, so the list does not grow.
    list->AssignToNewElement();
    EXPECT_EQ(Steps(), 0u);
    EXPECT_EQ(View().size(), 2u);
}

// The topstitch instance runs the same code with its own names, texts and
// set-up.
TEST(TopStitchStyleList, NamesTextsAndTheFirstStyleFollowTheKind)
{
    Library* library = Library::GetInstance();
    library->SetTopStitchStore(std::make_unique<TopStitchStylePropertyLibrary>(true));
    TopStitchStylePropertyLibrary& view = library->GetListedTopStitchStyles();
    view.SetCompanion(library->GetTopStitchStore());
    RecordingMainFrame frame;
    library->SetMainFrame(&frame);
    {
        // The inner block destroys the list and then the editor while the frame is still
        // registered and alive; only afterwards is the frame taken out of the Library.
        DocumentPatternEditor editor;
        TopStitchStyleListWidget list(nullptr, DialogContext{library, &frame, &editor}, &view);
        list.SetTypeCode(42);
        // Call this only after a change that leaves a step, since the position less one would wrap
        // round at 0. The creation of the first style leaves none, so the first call comes after
        // AddElement.
        const auto lastText = [&editor] {
            const auto* step =
                dynamic_cast<const UnReMultipleOperations*>(editor.GetUndoRecord(editor.GetUndoPosition() - 1));
            return step != nullptr && step->Count() == 1 ? step->GetChild(0)->GetText() : QString();
        };

        list.CreateFirstElement();
        ASSERT_EQ(view.size(), 1u);
        EXPECT_EQ(view[0]->GetName(), QStringLiteral("Default Topstitch"));
        EXPECT_EQ(view[0]->GetReferCount(), 1u);

        list.AddElement();
        ASSERT_EQ(view.size(), 2u);
        EXPECT_EQ(view[1]->GetName(), QStringLiteral("Topstitch 1"));
        EXPECT_EQ(lastText(), QStringLiteral("Add Topstitch"));

        // Position 1 is "Topstitch 1", whose own number is kept as part of the stem: the copy is
        // "Topstitch 1 Copy 1", not "Topstitch 2".
        list.CopyElements({1});
        ASSERT_EQ(view.size(), 3u);
        EXPECT_EQ(view[2]->GetName(), QStringLiteral("Topstitch 1 Copy 1"));
        EXPECT_EQ(lastText(), QStringLiteral("Copy Topstitch"));

        list.DeleteElement(2);
        EXPECT_EQ(lastText(), QStringLiteral("Delete Topstitch"));
        list.ResetElement(1);
        EXPECT_EQ(lastText(), QStringLiteral("Reset Topstitch"));
        list.SetDefaultElement(1);
        EXPECT_EQ(lastText(), QStringLiteral("Set Default Topstitch"));
    }
    library->SetMainFrame(nullptr);
}

} // namespace
