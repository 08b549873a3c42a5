/*
 * Exercises the one shared Library: its defaults, leak reports, feature switches, clearing of the
 * selection, search for the pattern editor and lists of the styles to show. Tests change that
 * single instance, so each counts on starting with a fresh one, which the two reset tests check as
 * a pair. A recorded leak raises an assertion when the Library is cleared or destroyed, so a test
 * that leaves one ends the Library itself while an ExpectAssertions guard is alive to count it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Transform/Transformer.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/PuckeringPropertyLibrary.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"
#include "support/FakePatternEditor.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::CastFakePatternEditor;
using QuilvanixTest::ExpectAssertions;
using QuilvanixTest::FakePatternEditor;

namespace {

// Clear() starts its log with one of these two lines. The leak records follow the second, one line
// for each.
const QString kNoLeakLine = "Library::Clear() called (No memory leak occurred until this time).\n";
const QString kLeakLine = "Library::Clear() called (Memory leak already occurred).\n";

// Deleting another element while the selection is cleared: the walk must
// not visit it afterwards.
class DeletingElement : public Element {
public:
    Element* victim = nullptr;
    void Deselect() override
    {
        // The base call comes first so that this element is deselected before the other dies.
        // Setting the pointer to null makes a repeated call harmless and lets the test see that
        // the deletion took place.
        Element::Deselect();
        delete victim;
        victim = nullptr;
    }
};

} // namespace

TEST(Library, IsMadeOnceWithItsDefaults)
{
    Library* library = Library::GetInstance();
    EXPECT_EQ(Library::GetInstance(), library);
    EXPECT_TRUE(library->AreMessageBoxesEnabled());
    EXPECT_TRUE(library->IsViewInteractionEnabled());
    EXPECT_TRUE(library->IsResizingUIEnabled());
    EXPECT_TRUE(library->IsAutoScreenResolution());
    EXPECT_FLOAT_EQ(library->GetScreenResolutionRatio(), 1.0f);
    EXPECT_EQ(library->GetLastScreenNumber(), -1);
    EXPECT_EQ(library->GetPlayMode(), PlayModeSimulation);
    EXPECT_EQ(library->GetMainFrame(), nullptr);
    EXPECT_EQ(library->GetClothController(), nullptr);
    EXPECT_EQ(library->GetReportSender(), nullptr);
    EXPECT_EQ(library->GetPatternEditor(), nullptr);
    EXPECT_EQ(library->GetTopStitchStore(), nullptr);
    EXPECT_EQ(library->GetPuckeringStore(), nullptr);
    EXPECT_TRUE(library->GetDocumentChildren().empty());
    EXPECT_TRUE(library->GetLeakRecords().empty());
    // No switches exist before InitPlugIns, so even number 0 reads as off.
    EXPECT_FALSE(library->IsPlugInEnabled(0));
}

// These two run in this order: the second must not see what the first left.
TEST(Library, ResetBetweenTestsFirstLeavesState)
{
    Library* library = Library::GetInstance();
    library->SetMessageBoxesEnabled(false);
    library->SetLastScreenNumber(2);
    library->InitPlugIns(1);
    // One record is enough to make DestroyInstance raise the single assertion counted below.
    library->AddLeakRecord("Source/Ingredient/Element.cpp", 102, "leak");
    // The leak is this test's own: the Library goes here, inside the guard.
    ExpectAssertions guard;
    Library::DestroyInstance();
    EXPECT_EQ(guard.Count(), 1);
    // The first call after the destruction makes a new Library. It is left with changed settings
    // but no leak, so that the next test depends on the reset between tests and not on
    // DestroyInstance.
    Library::GetInstance()->SetViewInteractionEnabled(false);
    Library::GetInstance()->SetPlayMode(PlayModeUVEditor);
}

TEST(Library, ResetBetweenTestsSecondSeesAFreshLibrary)
{
    Library* library = Library::GetInstance();
    EXPECT_TRUE(library->IsViewInteractionEnabled());
    EXPECT_TRUE(library->AreMessageBoxesEnabled());
    EXPECT_EQ(library->GetPlayMode(), PlayModeSimulation);
    EXPECT_EQ(library->GetLastScreenNumber(), -1);
    EXPECT_FALSE(library->IsPlugInEnabled(0));
    EXPECT_TRUE(library->GetLeakRecords().empty());
}

TEST(Library, ClearWithoutLeaksLogsSoAndAssertsNothing)
{
    Library* library = Library::GetInstance();
    library->Clear();
    EXPECT_EQ(library->GetLeakLog(), kNoLeakLine);
    EXPECT_EQ(library->GetMemoryLeakReport(), kNoLeakLine);
}

TEST(Library, AnElementDestroyedWhileReferencedIsReportedByClear)
{
    {
        // The inner scope destroys the element while its count is still 2, which adds the leak
        // record.
        Element front;
        front.SetTypeAndName(15, "Front");
        front.SetReferCount(2);
    }
    Library* library = Library::GetInstance();
    ASSERT_EQ(library->GetLeakRecords().size(), 1u);

    ExpectAssertions guard;
    library->Clear();
    // The path and line number are part of the expected text. The values in brackets come from the
    // element as it was when destroyed.
    const QString reportLine = "Element Memory Leak : filePath = Source/Ingredient/Element.cpp, line = 102"
                               "[Element Type: 15, Element Name: Front, Current ReferCount: 2]\n";
    EXPECT_EQ(library->GetLeakLog(), kLeakLine + reportLine);
    ASSERT_EQ(guard.Count(), 1);
    EXPECT_EQ(guard.Failures()[0].source, "Source/Ingredient/Library");
    EXPECT_EQ(guard.Failures()[0].message, kLeakLine + reportLine);
    // The record is still there, so the Library goes while the guard lives. Left to the end of the
    // test, the leak could raise its assertion outside the guard.
    Library::DestroyInstance();
}

TEST(Library, FeatureSwitchesAreNumberedFromZero)
{
    Library* library = Library::GetInstance();
    EXPECT_FALSE(library->IsPlugInEnabled(0));

    // Appends 122 switches, all on, numbered 0 to 121.
    library->InitPlugIns(1);
    EXPECT_TRUE(library->IsPlugInEnabled(0));
    EXPECT_TRUE(library->IsPlugInEnabled(121));
    EXPECT_FALSE(library->IsPlugInEnabled(-1));
    EXPECT_FALSE(library->IsPlugInEnabled(122));

    library->SetPlugInEnabled(38, false);
    // Writes outside 0 to 121 are dropped. They do not lengthen the list, as the last check on 122
    // shows.
    library->SetPlugInEnabled(122, true);
    library->SetPlugInEnabled(-1, true);
    EXPECT_FALSE(library->IsPlugInEnabled(38));
    EXPECT_TRUE(library->IsPlugInEnabled(37));
    EXPECT_FALSE(library->IsPlugInEnabled(122));

    // A second call appends another 122 switches.
    library->InitPlugIns(0);
    // Number 122 now exists and is off because the second call passed 0. The list holds 244
    // switches, so 243 is the last and 244 is out of range.
    EXPECT_FALSE(library->IsPlugInEnabled(122));
    EXPECT_FALSE(library->IsPlugInEnabled(243));
    EXPECT_FALSE(library->IsPlugInEnabled(244));
    library->SetPlugInEnabled(243, true);
    EXPECT_TRUE(library->IsPlugInEnabled(243));
}

TEST(Library, ClearSelectionDeselectsEveryRegisteredElement)
{
    Element a, b, c;
    a.Select();
    c.Select();
    // The walk has to step over registry slots that hold no element and still finish.
    UIDElement::GetInstance()->At(c.GetID() + 1000); // a null entry
    Library::GetInstance()->ClearSelection();
    EXPECT_FALSE(a.IsSelected());
    EXPECT_FALSE(b.IsSelected());
    EXPECT_FALSE(c.IsSelected());
}

TEST(Library, ClearSelectionRereadsTheRegistryAfterEachElement)
{
    // This element is never selected, so the deletion also shows that Deselect is called on
    // unselected elements. It is made before its victim and before the last element, which puts
    // the victim's slot ahead of the walk when it is freed.
    DeletingElement first;
    first.victim = new Element;
    first.victim->Select();
    Element last;
    last.Select();
    Library::GetInstance()->ClearSelection();
    EXPECT_EQ(first.victim, nullptr);
    // The walk went on past the slot of the deleted element.
    EXPECT_FALSE(last.IsSelected());
}

TEST(Library, ThePatternEditorIsTheFirstTopLevelTransformerThatIsOne)
{
    Library* library = Library::GetInstance();
    Transformer other;
    FakePatternEditor editor;
    FakePatternEditor second;
    // A plain Transformer comes first among the children, so the search has to pass over it and
    // not just take the first child.
    library->GetDocumentRoot().AddChild(&other);
    EXPECT_EQ(library->GetPatternEditor(), nullptr);

    library->GetDocumentRoot().AddChild(&editor);
    library->GetDocumentRoot().AddChild(&second);
    // Without the test from the pattern editor's layer, nothing is one.
    EXPECT_EQ(library->GetPatternEditor(), nullptr);

    SetPatternEditorCast(CastFakePatternEditor);
    // The fake is no real PatternEditor, so its address is converted by way of Element and only
    // compared. The second editor is also a match, but the earlier child wins.
    EXPECT_EQ(library->GetPatternEditor(), reinterpret_cast<PatternEditor*>(static_cast<Element*>(&editor)));
}

TEST(Library, ListedStyleViewsHoldTheListedStoreEntriesInOrder)
{
    Library* library = Library::GetInstance();
    // With no store set, the rebuild gives an empty view.
    library->RebuildListedTopStitchStyles();
    EXPECT_TRUE(library->GetListedTopStitchStyles().empty());

    auto store = std::make_unique<TopStitchStylePropertyLibrary>(true);
    auto* first = new TopStitchStyleProperty("First");
    auto* hidden = new TopStitchStyleProperty("Hidden");
    auto* third = new TopStitchStyleProperty("Third");
    hidden->SetListed(false);
    store->push_back(first);
    store->push_back(nullptr);
    store->push_back(hidden);
    store->push_back(third);
    library->SetTopStitchStore(std::move(store));
    library->RebuildListedTopStitchStyles();
    // The repeated call shows that a rebuild starts from an empty view: the result has two
    // entries, not four.
    library->RebuildListedTopStitchStyles();
    const std::vector<TopStitchStyleProperty*> expected{first, third};
    EXPECT_EQ(static_cast<const std::vector<TopStitchStyleProperty*>&>(library->GetListedTopStitchStyles()), expected);
    // The view shares its pointers with the store. If it owned them too, each style would be
    // deleted twice.
    EXPECT_FALSE(library->GetListedTopStitchStyles().OwnsItems());

    auto puckering = std::make_unique<PuckeringPropertyLibrary>(true);
    auto* shown = new PuckeringProperty("Shown");
    auto* unlisted = new PuckeringProperty("Unlisted");
    unlisted->SetListed(false);
    // The unlisted style goes first, so the shown one has index 1 in the store but 0 in the view.
    puckering->push_back(unlisted);
    puckering->push_back(shown);
    library->SetPuckeringStore(std::move(puckering));
    library->RebuildListedPuckeringStyles();
    ASSERT_EQ(library->GetListedPuckeringStyles().size(), 1u);
    EXPECT_EQ(library->GetListedPuckeringStyles()[0], shown);

    // Replacing a store empties its view, which never points at freed styles.
    library->SetTopStitchStore(nullptr);
    EXPECT_TRUE(library->GetListedTopStitchStyles().empty());
    // The Library deletes the remaining store (and each style once) at the end.
}
