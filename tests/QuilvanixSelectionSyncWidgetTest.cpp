// What the property page shows when the core reports a selection, and the
// object browser's style pages.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include <QStackedLayout>
#include <QTabWidget>

#include "KqWidget/KqDocking/ObjectBrowserDockWidget.h"
#include "ProgramContexts.h"
#include "PropertyGrid/PropertyEditorUtil.h"
#include "QtView2D.h"
#include "QuilvanixDocksStandIn.h"
#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Trim/ButtonHeadStyle.h"
#include "Source/Ingredient/Trim/ButtonHoleStyle.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "View2DWidget.h"
#include "support/DocumentPatternEditor.h"

using namespace Quilvane;

namespace {

// A page that records what the window hands it.
class RecordingPage : public QWidget, public PropertyEditorUtil {
public:
    explicit RecordingPage(QWidget* parent) : QWidget(parent), PropertyEditorUtil(ProgramPageContext()) {}
    // The list is recorded and then passed on to the base, so the page still acts as a real one.
    // The pointers are not owned and hold only as long as the test's elements live.
    void SetSelection(const std::vector<Element*>& elements) override
    {
        ++calls;
        received = elements;
        PropertyEditorUtil::SetSelection(elements);
    }
    // Counted apart from the list, so that handing over the same elements again can still be
    // noticed.
    int calls = 0;
    std::vector<Element*> received;
};

// DummyProperty is left out on purpose of this list: it is the key the window reports when nothing
// is shown, and no recording page stands under it.
const QStringList kPageKeys = {"BasicProperty",         "FabricProperty",          "MaterialProperty",
                               "SimulationProperty",    "ButtonHeadStyleProperty", "ButtonHoleStyleProperty",
                               "PropertyEditorProperty"};

// A window with its property editor and a recording page under each key
// the tests reach.
struct SyncedWindow {
    Quilvanix window;
    // Borrowed pointers for looking up a page by key; the widgets belong to their Qt parent.
    std::map<QString, RecordingPage*> pages;

    SyncedWindow()
    {
        // The docks come first, because the page stack used on the next line is part of what they
        // set up.
        QuilvanixTest::BuildDocksAsTheLayoutDoes(window);
        QWidget* area = window.GetPropertyPageStack()->parentWidget();
        for (const QString& key : kPageKeys) {
            auto* page = new RecordingPage(area);
            // An explicit hide keeps the page from appearing by itself when its parent is shown.
            page->hide();
            // The page is passed twice because it is both the widget to display and the
            // PropertyEditorUtil that receives the selection.
            window.AddPropertyPage(key, page, page);
            pages[key] = page;
        }
    }
    // A reference to the window's own list and not a copy, so it follows the next change of
    // selection.
    const std::vector<Element*>& Shown() const { return window.GetPropertyEditorElementList(); }
    QString Page() const { return window.GetCurrentPropertyPageKey(); }
};

// A pattern with corners from (0, 0) to (100, 100). A fabric is added first when the library has
// no current one, so the pattern is never built without it. The caller owns the result.
std::unique_ptr<Pattern> Square()
{
    if (Library::GetInstance()->GetCurrentFabric() == nullptr)
        Library::GetInstance()->AddFabric(std::make_shared<Fabric>(), false, false);
    return std::make_unique<Pattern>(std::vector<vec2>{{0, 0}, {100, 0}, {100, 100}, {0, 100}});
}

// Counts the runs of the tab-change slot the window connects by name.
class TabWatchingWindow : public Quilvanix {
    Q_OBJECT
public:
    int tabChanges = 0;
public Q_SLOTS:
    // Does not call the base, so the tab change is counted and nothing else happens. The name and
    // signature must stay as they are, since the connection is made by name.
    void OnChangedObjectBrowsersTab(int) override { ++tabChanges; }
};

} // namespace

// One window goes through the kinds of element in turn. In several steps the element passed in is
// itself not selected, which shows that it picks the kind while the selection picks the contents.
TEST(QuilvanixSelectionSync, TheObjectBrowserShowsWhatIsEditedTogetherWithTheElement)
{
    SyncedWindow synced;
    Quilvanix& window = synced.window;
    Library* library = Library::GetInstance();

    // Nothing: the empty page, once.
    window.SyncObjectBrowser(nullptr);
    EXPECT_TRUE(synced.Shown().empty());
    EXPECT_EQ(synced.Page(), QStringLiteral("DummyProperty"));

    // A fabric: every listed, selected fabric.
    auto first = std::make_shared<Fabric>();
    auto unselected = std::make_shared<Fabric>();
    auto unlisted = std::make_shared<Fabric>();
    auto second = std::make_shared<Fabric>();
    // The order of adding matters, because the expected list follows the library's order.
    for (const auto& fabric : {first, unselected, unlisted, second})
        library->AddFabric(fabric, false, false);
    first->Select();
    unlisted->Select();
    unlisted->SetListed(false);
    second->Select();
    // Three fabrics are selected, but the unlisted one drops out, which leaves first and second.
    // The fabric passed in is not selected and does not appear either.
    window.SyncObjectBrowser(unselected.get());
    EXPECT_EQ(synced.Shown(), std::vector<Element*>({first.get(), second.get()}));
    EXPECT_EQ(synced.Page(), QStringLiteral("FabricProperty"));

    // A material: the selected materials of the document's list.
    auto* materialA = new Material();
    auto* materialB = new Material();
    // The test does not delete the materials or the styles below after handing them to the
    // library.
    library->AddMaterial(materialA);
    library->AddMaterial(materialB);
    materialA->Select();
    materialB->Select();
    window.SyncObjectBrowser(materialB);
    EXPECT_EQ(synced.Shown(), std::vector<Element*>({materialA, materialB}));

    // A button style: the selected styles of both lists, not the 2D
    // selection.
    auto* head = new ButtonHeadStyle();
    auto* otherHead = new ButtonHeadStyle();
    auto* hole = new ButtonHoleStyle();
    library->AddButtonHeadStyle(head, false, false);
    library->AddButtonHeadStyle(otherHead, false, false);
    library->AddButtonHoleStyle(hole, false, false);
    // The hole is selected before the head, yet the head is expected first: the result goes
    // through the head styles and then the hole styles, whatever the order of selecting.
    hole->Select();
    head->Select();
    window.SyncObjectBrowser(otherHead);
    EXPECT_EQ(synced.Shown(), std::vector<Element*>({head, hole}));

    // Anything else: the element alone.
    Element plain;
    // Never selected, yet shown, because for a plain element the selection is not consulted.
    window.SyncObjectBrowser(&plain);
    EXPECT_EQ(synced.Shown(), std::vector<Element*>({&plain}));
    // The core's other name for it does the same.
    window.ShowPropertiesOf(nullptr);
    EXPECT_TRUE(synced.Shown().empty());
}

TEST(QuilvanixSelectionSync, AShapeShowsTheShapesSelectedInThePatternWindow)
{
    QuilvanixTest::InstallPatternEditorQueries();
    SyncedWindow synced;
    PatternEditor* editor = synced.window.Get2DViewWidget()->GetScene()->GetPatternEditor();
    ASSERT_NE(editor, nullptr);
    std::unique_ptr<Pattern> picked = Square();
    std::unique_ptr<Pattern> selected = Square();
    std::unique_ptr<Pattern> other = Square();
    // The editor gets bare pointers while the unique_ptrs above keep ownership.
    for (Pattern* pattern : {picked.get(), selected.get(), other.get()})
        editor->GetPatterns().push_back(pattern);
    selected->Select();

    // The picked pattern itself is not selected: the 2D selection decides.
    synced.window.SyncObjectBrowser(picked.get());
    EXPECT_EQ(synced.Shown(), std::vector<Element*>({selected.get()}));
    // The patterns are destroyed before the window, so the editor's list must be emptied first or
    // it would hold dangling pointers.
    editor->GetPatterns().clear();
}

TEST(QuilvanixSelectionSync, WithoutTreeAndListsTheDocumentsSelectionIsShown)
{
    SyncedWindow synced;
    Element a;
    Element b;
    Element c;
    a.Select();
    c.Select();

    // The element passed in is not selected and so is missing from the result, which is a and c.
    synced.window.SyncSelection(&b);
    EXPECT_EQ(synced.Shown(), std::vector<Element*>({&a, &c}));

    // A tree selection without the tree shows nothing.
    synced.window.SelectElementInSceneTree(&a);
    EXPECT_TRUE(synced.Shown().empty());
    EXPECT_EQ(synced.Page(), QStringLiteral("DummyProperty"));
}

TEST(QuilvanixSelectionSync, SeamGroupItemsShowTheirGroupsOnlyWhenAsked)
{
    SyncedWindow synced;
    Element group;
    Element kept;
    synced.window.ShowProperties({&kept});
    // The flag decides: with false the groups are ignored and the earlier list stays, with true
    // they replace it.
    synced.window.UpdateSeamGroupItems({&group}, false);
    EXPECT_EQ(synced.Shown(), std::vector<Element*>({&kept}));
    synced.window.UpdateSeamGroupItems({&group}, true);
    EXPECT_EQ(synced.Shown(), std::vector<Element*>({&group}));
}

TEST(QuilvanixSelectionSync, TheSimulationPageTakesTheCurrentList)
{
    SyncedWindow synced;
    Element shown;
    synced.window.ShowProperties({&shown});
    RecordingPage* simulation = synced.pages["SimulationProperty"];
    // Taken after ShowProperties, so that any call made by it is not counted as part of the
    // refresh.
    const int before = simulation->calls;
    synced.window.RefreshSimulationPage();
    EXPECT_EQ(simulation->calls, before + 1);
    EXPECT_EQ(simulation->received, std::vector<Element*>({&shown}));

    // Without the page nothing happens.
    Quilvanix bare;
    // No docks or pages were built for this window, so the check is simply that the call returns.
    bare.RefreshSimulationPage();
}

TEST(QuilvanixSelectionSync, ClearingTheFabricSelectionShowsWhatStaysSelected)
{
    SyncedWindow synced;
    Library* library = Library::GetInstance();
    auto fabric = std::make_shared<Fabric>();
    library->AddFabric(fabric, false, false);
    fabric->Select();
    Element other;
    other.Select();

    // Only the fabric loses its selection; the list is then filled from what is still selected,
    // here the other element.
    synced.window.ClearFabricSelection();
    EXPECT_FALSE(fabric->IsSelected());
    EXPECT_EQ(synced.Shown(), std::vector<Element*>({&other}));

    // The second round turns the case around: with the fabric as the only selected element,
    // clearing it leaves nothing to show.
    other.Deselect();
    fabric->Select();
    synced.window.ClearFabricSelection();
    EXPECT_TRUE(synced.Shown().empty());
}

TEST(QuilvanixSelectionSync, StyleTabsAreSelectedWithoutRunningTheTabSlot)
{
    TabWatchingWindow window;
    QuilvanixTest::BuildDocksAsTheLayoutDoes(window);
    // The window connected the slot while it was built, before the slot
    // of the test existed.
    window.DisconnectObjectBrowserTab();
    // Disconnecting first keeps the slot from being connected twice, which would count each change
    // double.
    window.ConnectObjectBrowserTab();
    QTabWidget* tabs = window.GetObjectBrowserTabWidget();
    ObjectBrowserDockWidget* browser = window.GetObjectBrowserDock();
    ASSERT_NE(browser->GetTopStitchStylePage(), nullptr);
    tabs->setCurrentWidget(browser->GetScenePage());
    // The starting count for the checks below. QTabWidget signals only a real change, so this also
    // shows that another page was current before.
    ASSERT_EQ(window.tabChanges, 1);

    window.ShowTopStitchStyleTab();
    EXPECT_EQ(tabs->currentWidget(), browser->GetTopStitchStylePage());
    // The page did change, so a count still at 1 means the slot was kept out of it.
    EXPECT_EQ(window.tabChanges, 1);
    // No puckering page in the configured state: the selection stays.
    window.ShowPuckeringStyleTab();
    EXPECT_EQ(tabs->currentWidget(), browser->GetTopStitchStylePage());

    // The slot is connected again afterwards.
    tabs->setCurrentWidget(browser->GetScenePage());
    // Going back from the top stitch page is a real change again, and the count rises from 1 to 2
    // only if the connection was restored, even after the call that found no page.
    EXPECT_EQ(window.tabChanges, 2);
}

#include "QuilvanixSelectionSyncWidgetTest.moc"
