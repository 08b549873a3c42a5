/*
 * Checks which property page the main window shows for a selection and which pages are handed that
 * selection. A fixture builds the window's docks and registers recording pages by key; the tests
 * pass elements to ChangePropertyWidget, then read the current key, the pages' call counts and the
 * list they received. The page normally follows the kind of the element, but grading, sketch and
 * placement modes can override it. Play mode, fabrics and the pattern editor are reached through
 * the Library singleton rather than owned by a window, so tests that change the play mode set it
 * back at their end. Elements stay owned by the tests or the library, and the lists carry plain
 * pointers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

#include <QStackedLayout>

#include "ProgramContexts.h"
#include "PropertyGrid/PropertyEditorUtil.h"
#include "QtView2D.h"
#include "QuilvanixDocksStandIn.h"
#include "Source/Cloth/Trim/Binding.h"
#include "Source/Cloth/Trim/Piping.h"
#include "Source/Ingredient/Animation/PlayMode.h"
#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/SceneGraph/LightProperties.h"
#include "Source/Ingredient/Simulate/SimulationProperties.h"
#include "Source/Ingredient/Trim/ButtonHeadStyle.h"
#include "Source/Ingredient/Trim/ButtonHoleStyle.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Garment/KqGradingRuleData.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/Basting.h"
#include "Source/PatternEditor/Sewing/TackLine.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "View2DWidget.h"
#include "support/DocumentPatternEditor.h"

using namespace Quilvane;

namespace {

// A page that records what the window hands it.
class RecordingPage : public QWidget, public PropertyEditorUtil {
public:
    explicit RecordingPage(QWidget* parent) : QWidget(parent), PropertyEditorUtil(ProgramPageContext()) {}
    void SetSelection(const std::vector<Element*>& elements) override
    {
        // The call is recorded before the base class gets the list. The vector is copied, so it
        // can be compared after the caller's list is gone, but its pointers still need the
        // elements alive.
        ++calls;
        received = elements;
        PropertyEditorUtil::SetSelection(elements);
    }
    // Runs on for the life of the page and is not reset, so tests that change the selection more
    // than once compare running totals.
    int calls = 0;
    std::vector<Element*> received;
};

// A pattern of a piping: the pages edit the piping instead.
class PipingPattern : public Pattern {
public:
    // The Pattern base takes the document's current fabric, so EnsureCurrentFabric has to run
    // before one of these is made.
    PipingPattern() : Pattern(std::vector<vec2>{{0, 0}, {10, 0}, {10, 10}, {0, 10}}) {}
    bool IsPipingPattern() const override { return true; }
};

// "DummyProperty" and "AvatarEditorProperty" are left out on purpose: the window has those pages
// from its docks, and the tests expect that showing them calls no recording page.
const QStringList kPageKeys = {
    "BasicProperty",           "FabricProperty",          "MaterialProperty",        "AvatarProperty",
    "SimulationProperty",      "PropertyEditorProperty",  "PipingProperty",          "BindingProperty",
    "ButtonHeadStyleProperty", "ButtonHoleStyleProperty", "BastingProperty",         "LineTackProperty",
    "GradingSizeProperty",     "GradingPointProperty",    "TopStitchStylePropertyE", "NotchProperty",
    "SeamLineStitchProperty",  "SketchProperty",          "PrintTextureProperty",
};

// A window with its property editor and a recording page under every key
// the tests reach.
struct PropertyEditorWindow {
    Quilvanix window;
    // Borrowed pointers: the pages are created as children of the stack's parent widget, and Qt
    // deletes them along with it.
    std::map<QString, RecordingPage*> pages;

    PropertyEditorWindow()
    {
        // The docks come first, because the next line reads the parent of the property page stack.
        QuilvanixTest::BuildDocksAsTheLayoutDoes(window);
        QWidget* area = window.GetPropertyPageStack()->parentWidget();
        for (const QString& key : kPageKeys) {
            auto* page = new RecordingPage(area);
            page->hide();
            // The same object goes in twice, once as the widget to show and once as the receiver
            // of the selection. If the docks already registered a page under this key, the key
            // leads to this one from now on.
            window.AddPropertyPage(key, page, page);
            pages[key] = page;
        }
    }
    QString Shown() const { return window.GetCurrentPropertyPageKey(); }
    // The sum over the recording pages lets a test show that no page besides the expected one was
    // called, without naming the others.
    int Calls() const
    {
        int total = 0;
        for (const auto& [key, page] : pages)
            total += page->calls;
        return total;
    }
};

// An element that carries nothing but a type number, for testing the choice of page by kind
// without building the real class. For example, 42 must lead to the same page as a real
// TopStitchStyleProperty.
std::unique_ptr<Element> Coded(int type)
{
    auto element = std::make_unique<Element>();
    element->SetType(type);
    return element;
}

// A pattern takes the document's current fabric.
void EnsureCurrentFabric()
{
    // Adds a fabric only when none is current, so repeated calls leave the library's fabrics as
    // they are.
    if (Library::GetInstance()->GetCurrentFabric() == nullptr)
        Library::GetInstance()->AddFabric(std::make_shared<Fabric>(), false, false);
}

std::unique_ptr<Pattern> Square()
{
    // Must come before the pattern is constructed, which is when the fabric is taken.
    EnsureCurrentFabric();
    return std::make_unique<Pattern>(std::vector<vec2>{{0, 0}, {100, 0}, {100, 100}, {0, 100}});
}

} // namespace

TEST(QuilvanixPropertyEditor, RegistryBeginsWithTheEmptyPageAndTakesTheLastPageOfAKey)
{
    // A bare window rather than the fixture, which would already have put its own page under
    // "NotchProperty".
    Quilvanix window;
    QuilvanixTest::BuildDocksAsTheLayoutDoes(window);
    QStackedLayout* stack = window.GetPropertyPageStack();
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(window.GetPropertyPageIndex(QStringLiteral("DummyProperty")), 0);
    // The avatar editor's page closes the first group.
    const int avatarEditor = window.GetPropertyPageIndex(QStringLiteral("AvatarEditorProperty"));
    // Greater than 0 rules out two things at once: the empty page at 0 and the -1 given for a key
    // without a page.
    EXPECT_GT(avatarEditor, 0);
    const int count = stack->count();
    // Registering a null page adds nothing to the stack, and the key then answers -1.
    window.AddPropertyPage(QStringLiteral("NotchProperty"), nullptr, nullptr);
    EXPECT_EQ(stack->count(), count);
    EXPECT_EQ(window.GetPropertyPageIndex(QStringLiteral("NotchProperty")), -1);
    auto* first = new QWidget;
    auto* second = new QWidget;
    // Both widgets stay in the stack, but the key follows the later one. With 20 pages before, the
    // first lands at index 20 and the second at 21, and the key gives 21.
    window.AddPropertyPage(QStringLiteral("NotchProperty"), first, nullptr);
    window.AddPropertyPage(QStringLiteral("NotchProperty"), second, nullptr);
    EXPECT_EQ(stack->count(), count + 2);
    EXPECT_EQ(window.GetPropertyPageIndex(QStringLiteral("NotchProperty")), count + 1);
    EXPECT_EQ(stack->widget(count + 1), second);
}

TEST(QuilvanixPropertyEditor, AnEmptySelectionShowsTheEmptyPageAndCallsNoPage)
{
    PropertyEditorWindow editor;
    editor.window.ChangePropertyWidget({}, false);
    EXPECT_EQ(editor.window.GetPropertyPageStack()->currentIndex(), 0);
    EXPECT_EQ(editor.Calls(), 0);
    // The names are collected into the caller's set. An empty list still yields one key, that of
    // the empty page, rather than an empty set.
    std::set<QString> keys;
    editor.window.GetPropertyNameList(keys, {});
    EXPECT_EQ(keys, std::set<QString>({"DummyProperty"}));
}

TEST(QuilvanixPropertyEditor, PagesSwitchByTheKindOfTheSelectedElement)
{
    struct Case {
        const char* what;
        // A factory rather than a ready element, so that each case makes its own inside the loop
        // and the table can mix classes behind one return type.
        std::function<std::unique_ptr<Element>()> make;
        QString shown;
    };
    const Case cases[] = {
        {"fabric", [] { return std::make_unique<Fabric>(); }, "FabricProperty"},
        {"material", [] { return std::make_unique<Material>(); }, "MaterialProperty"},
        {"piping", [] { return std::make_unique<Piping>(); }, "PipingProperty"},
        {"binding", [] { return std::make_unique<Binding>(); }, "BindingProperty"},
        {"button style", [] { return std::make_unique<ButtonHeadStyle>(); }, "ButtonHeadStyleProperty"},
        {"buttonhole style", [] { return std::make_unique<ButtonHoleStyle>(); }, "ButtonHoleStyleProperty"},
        {"topstitch style", [] { return std::make_unique<TopStitchStyleProperty>(); }, "TopStitchStylePropertyE"},
        {"basting", [] { return std::make_unique<Basting>(); }, "BastingProperty"},
        {"tack line", [] { return std::make_unique<TackLine>(); }, "LineTackProperty"},
        {"grading size", [] { return std::make_unique<KqGradingSizeData>(); }, "GradingSizeProperty"},
        {"simulation properties", [] { return std::make_unique<SimulationProperties>(); }, "SimulationProperty"},
        {"light (kind 13)", [] { return Coded(13); }, "PropertyEditorProperty"},
        {"camera (kind 14)", [] { return Coded(14); }, "PropertyEditorProperty"},
        {"3D grid (kind 77)", [] { return Coded(77); }, "PropertyEditorProperty"},
        {"joint (kind 4)", [] { return Coded(4); }, "AvatarProperty"},
        {"material mesh (kind 23)", [] { return Coded(23); }, "AvatarProperty"},
        {"topstitch style (kind 42)", [] { return Coded(42); }, "TopStitchStylePropertyE"},
        {"seam-line stitch (kind 61)", [] { return Coded(61); }, "SeamLineStitchProperty"},
        {"notch (kind 74)", [] { return Coded(74); }, "NotchProperty"},
        {"print texture (kind 24)", [] { return Coded(24); }, "PrintTextureProperty"},
        {"arrangement point (kind 41)", [] { return Coded(41); }, "AvatarEditorProperty"},
        // Keys without a registered page, and elements no rule knows.
        {"instruction line (kind 75)", [] { return Coded(75); }, "DummyProperty"},
        {"light properties", [] { return std::make_unique<LightProperties>(); }, "DummyProperty"},
        {"unknown kind 99", [] { return Coded(99); }, "DummyProperty"},
        {"plain element", [] { return Coded(0); }, "DummyProperty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new window for each case starts the counters at zero, so a count of 1 belongs to this
        // element alone.
        PropertyEditorWindow editor;
        std::unique_ptr<Element> element = c.make();
        editor.window.ChangePropertyWidget({element.get()}, false);
        EXPECT_EQ(editor.Shown(), c.shown);
        // Looked up with find, as indexing the map with "DummyProperty" would insert a null page
        // that the loop below and Calls() would then dereference.
        auto page = editor.pages.find(c.shown);
        if (page != editor.pages.end()) {
            EXPECT_EQ(page->second->calls, 1);
            EXPECT_EQ(page->second->received, std::vector<Element*>({element.get()}));
        }
        // One page of the stack is left showing.
        for (const auto& [key, other] : editor.pages)
            EXPECT_EQ(other->isHidden(), key != c.shown) << key.toStdString();
        // The keyed page alone is called; the avatar editor's page and
        // the empty page call nobody.
        EXPECT_EQ(editor.Calls(), page != editor.pages.end() ? 1 : 0);
    }
}

TEST(QuilvanixPropertyEditor, PatternsArePagedByWhatOfThemIsSelected)
{
    PropertyEditorWindow editor;
    Quilvanix& window = editor.window;
    std::unique_ptr<Pattern> pattern = Square();
    // Being in the list is not enough for a pattern: with nothing of it selected its kind is 0,
    // and the empty page shows.
    EXPECT_EQ(window.GetElementKind(pattern.get()), 0);
    window.ChangePropertyWidget({pattern.get()}, true);
    EXPECT_EQ(editor.Shown(), QStringLiteral("DummyProperty"));

    // By the picked line (A), the first outline line (B) and the points.
    struct Case {
        const char* what;
        bool point;
        bool picked;
        bool first;
        int kind;
    };
    // The expected kinds do not follow the labels. A point alone gives ELEMENT_2D_SHAPE and the
    // picked line alone gives ELEMENT_2D_POINT, while ELEMENT_2D_LINE comes from the first line
    // alone or from the picked line together with a point or the first line.
    const Case cases[] = {
        {"a point", true, false, false, ELEMENT_2D_SHAPE},
        {"the first line", false, false, true, ELEMENT_2D_LINE},
        {"the picked line", false, true, false, ELEMENT_2D_POINT},
        {"the picked line and a point", true, true, false, ELEMENT_2D_LINE},
        {"both lines", false, true, true, ELEMENT_2D_LINE},
    };
    LineList& lines = pattern->GetLineList();
    ASSERT_GE(lines.size(), 2u);
    // Picked and selected are separate states: this line stays the picked one through the loop,
    // while the cases decide whether it is also selected. It is the second line, so that it
    // differs from the first outline line.
    pattern->SetPickedLine(lines[1]);
    for (const Case& c : cases) {
        // Drops the selection of the case before; otherwise "the first line" would still have the
        // point of "a point" selected and test a mixture.
        pattern->Deselect();
        if (c.point)
            pattern->GetPointList()[0]->Select();
        if (c.picked)
            lines[1]->Select();
        if (c.first)
            lines[0]->Select();
        EXPECT_EQ(window.GetElementKind(pattern.get()), c.kind) << c.what;
    }
    // The picked line is cleared before the whole pattern is selected, so the kind found next
    // comes from the pattern's own selection.
    pattern->SetPickedLine(nullptr);
    pattern->Deselect();
    pattern->Select();
    EXPECT_EQ(window.GetElementKind(pattern.get()), ELEMENT_2D_PATTERN);
    window.ChangePropertyWidget({pattern.get()}, true);
    EXPECT_EQ(editor.Shown(), QStringLiteral("BasicProperty"));

    // With its fabric both pages are called and the fabric's, sorting
    // last, stays.
    auto fabric = std::make_shared<Fabric>();
    window.ChangePropertyWidget({pattern.get(), fabric.get()}, true);
    EXPECT_EQ(editor.Shown(), QStringLiteral("FabricProperty"));
    // One call came from the pattern alone and one from this pair; the unselected pattern at the
    // start called no page. "BasicProperty" sorts before "FabricProperty", so the fabric's page is
    // the one left showing.
    EXPECT_EQ(editor.pages["BasicProperty"]->calls, 2);
    EXPECT_EQ(editor.pages["FabricProperty"]->calls, 1);
    // A page is handed the whole selection, not just the elements of its own kind.
    EXPECT_EQ(editor.pages["FabricProperty"]->received, std::vector<Element*>({pattern.get(), fabric.get()}));

    // The refresh hands the same list again.
    window.RefreshPropertyEditor();
    EXPECT_EQ(editor.pages["FabricProperty"]->calls, 2);
    EXPECT_EQ(editor.Shown(), QStringLiteral("FabricProperty"));
}

TEST(QuilvanixPropertyEditor, GradingModeShowsTheGradingPointPage)
{
    QuilvanixTest::InstallPatternEditorQueries();
    PropertyEditorWindow editor;
    PatternEditor* patternEditor = editor.window.Get2DViewWidget()->GetScene()->GetPatternEditor();
    ASSERT_NE(patternEditor, nullptr);
    std::unique_ptr<Pattern> pattern = Square();
    pattern->Select();
    auto print = Coded(24);
    patternEditor->SetEditMode(72, false, false);
    // Confirms that the mode was taken. If it had not been, the page would follow the element's
    // kind and the failures below would point at the wrong cause.
    ASSERT_EQ(patternEditor->GetEditMode(), 72);
    // Outside this mode the selected pattern would show "BasicProperty" and the kind 24 element
    // "PrintTextureProperty"; here both must give way to the grading page. The cast gives the list
    // a single pointer type.
    for (Element* element : {static_cast<Element*>(pattern.get()), print.get()}) {
        editor.window.ChangePropertyWidget({element}, true);
        EXPECT_EQ(editor.Shown(), QStringLiteral("GradingPointProperty"));
    }
}

TEST(QuilvanixPropertyEditor, SketchModeShowsTheSketchPageForAllButFabricsAndMaterials)
{
    PropertyEditorWindow editor;
    // The play mode belongs to the library and not to this window, so it would outlast the window
    // if the last line of the test did not set it back.
    Library::GetInstance()->SetPlayMode(PlayModeSketch);
    auto light = Coded(13);
    auto basting = std::make_unique<Basting>();
    auto fabric = std::make_unique<Fabric>();
    auto material = std::make_unique<Material>();
    // In the ordinary mode these two lead to "PropertyEditorProperty" and "BastingProperty", so
    // seeing the sketch page for both shows that the mode overrides the kind.
    for (Element* element : {light.get(), static_cast<Element*>(basting.get())}) {
        editor.window.ChangePropertyWidget({element}, false);
        EXPECT_EQ(editor.Shown(), QStringLiteral("SketchProperty"));
    }
    editor.window.ChangePropertyWidget({fabric.get()}, false);
    EXPECT_EQ(editor.Shown(), QStringLiteral("FabricProperty"));
    editor.window.ChangePropertyWidget({material.get()}, false);
    EXPECT_EQ(editor.Shown(), QStringLiteral("MaterialProperty"));
    Library::GetInstance()->SetPlayMode(PlayModeAnimation);
}

TEST(QuilvanixPropertyEditor, PlacementOnFabricShowsTheFabricOfThePlacementTab)
{
    PropertyEditorWindow editor;
    Library* library = Library::GetInstance();
    library->SetPlayMode(PlayModePlacementOnFabric);
    auto light = Coded(13);
    // No placement tab: the empty page, whatever was selected.
    editor.window.ChangePropertyWidget({light.get()}, false);
    EXPECT_EQ(editor.Shown(), QStringLiteral("DummyProperty"));
    // The mode replaces the selection itself and not just the page: the light that was passed in
    // is no longer in the window's list.
    EXPECT_TRUE(editor.window.GetPropertyEditorElementList().empty());

    auto fabric = std::make_shared<Fabric>();
    library->AddFabric(fabric, false, false);
    // The index of the fabric just added, which sits at the end of the list. If it is the only
    // one, the count is 1 and the tab is 0, and the later query for tab + 1 asks for index 1, one
    // past the end.
    const int tab = library->GetFabricCount() - 1;
    editor.window.SetPlacementFabricTabQuery([tab] { return tab; });
    editor.window.ChangePropertyWidget({light.get()}, false);
    EXPECT_EQ(editor.Shown(), QStringLiteral("FabricProperty"));
    // The page receives the tab's fabric, although the light was what the call passed in.
    EXPECT_EQ(editor.pages["FabricProperty"]->received, std::vector<Element*>({fabric.get()}));
    // A tab past the list shows no fabric.
    editor.window.SetPlacementFabricTabQuery([tab] { return tab + 1; });
    editor.window.ChangePropertyWidget({light.get()}, false);
    EXPECT_EQ(editor.Shown(), QStringLiteral("DummyProperty"));
    library->SetPlayMode(PlayModeAnimation);
}

TEST(QuilvanixPropertyEditor, APipingPatternWithoutASelectedPipingEmptiesTheList)
{
    QuilvanixTest::InstallPatternEditorQueries();
    PropertyEditorWindow editor;
    // With the pattern editor known to exist, the emptied list below comes from no piping being
    // selected and not from there being no editor to ask.
    ASSERT_NE(Library::GetInstance()->GetPatternEditor(), nullptr);
    EnsureCurrentFabric();
    PipingPattern pattern;
    // On its own this fabric would bring up "FabricProperty". The empty page and the zero calls
    // therefore show that the walk ended at the pattern in front of it.
    auto fabric = std::make_unique<Fabric>();
    // The list is replaced while it is walked: the fabric behind the
    // pattern is no longer read.
    editor.window.ChangePropertyWidget({&pattern, fabric.get()}, false);
    EXPECT_EQ(editor.Shown(), QStringLiteral("DummyProperty"));
    EXPECT_TRUE(editor.window.GetPropertyEditorElementList().empty());
    EXPECT_EQ(editor.Calls(), 0);
}

TEST(QuilvanixPropertyEditor, NullEntriesAddNoKey)
{
    PropertyEditorWindow editor;
    auto fabric = std::make_unique<Fabric>();
    std::set<QString> keys;
    // The fabric stands between two nulls, so a walk that stopped at the first null would miss it.
    editor.window.ChangePropertyWidget({nullptr, fabric.get(), nullptr}, false);
    editor.window.GetPropertyNameList(keys, editor.window.GetPropertyEditorElementList());
    // The single key also shows that a null does not count as an unknown element, which would have
    // added "DummyProperty".
    EXPECT_EQ(keys, std::set<QString>({"FabricProperty"}));
}
