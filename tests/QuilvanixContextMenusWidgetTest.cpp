// The main window's context menus of the tools: which operation pops up
// which menu, what each adjusts before it shows, and the menus filled for
// one showing.
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "Quilvanix.h"
#include "QuilvanixContextMenus.h"
#include "Source/Cloth/Trim/Zipper.h"
#include "Source/Cloth/Trim/ZipperSlider.h"
#include "Source/Ingredient/Animation/WindController.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Garment/Coordination.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "support/DocumentPatternEditor.h"

using namespace Quilvane;

namespace {

// SetUp runs before the body of each test on this fixture, so the pattern editor queries are in
// place by the time a test constructs its window.
class QuilvanixToolMenus : public ::testing::Test {
protected:
    void SetUp() override { QuilvanixTest::InstallPatternEditorQueries(); }
};

// Object names of the entries, "-" for a separator and the title for a
// submenu.
QStringList Entries(const QMenu* menu)
{
    QStringList names;
    // The list keeps the menu's own order, which callers rely on when they compare whole lists or
    // look at the first, last or middle entries.
    for (const QAction* action : menu->actions()) {
        // Separators are sorted out first, then submenus. A plain action is listed by its object
        // name and falls back to its text when it has none, which is how an unnamed entry such as
        // "Snap to Texture Grid" becomes comparable.
        if (action->isSeparator())
            names << QStringLiteral("-");
        else if (action->menu() != nullptr)
            names << action->menu()->title();
        else
            names << (action->objectName().isEmpty() ? action->text() : action->objectName());
    }
    return names;
}

// Looks only at the direct entries of the menu and returns the first submenu with that title. The
// result is null when there is none, so a caller can test it in a condition, and the pointer is
// borrowed, not owned.
const QMenu* Submenu(const QMenu* menu, const QString& title)
{
    for (const QAction* action : menu->actions())
        if (action->menu() != nullptr && action->menu()->title() == title)
            return action->menu();
    return nullptr;
}

// Patterns are cut from the document's current fabric.
void AddFabric()
{
    Library* library = Library::GetInstance();
    // Each call appends one more colorway, with a null image, to the library that GetInstance
    // returns.
    library->GetColorwaysRef().emplace_back(QStringLiteral("Colorway"), QImage(), 0);
    library->AddFabric(std::make_shared<Fabric>(), false, false);
}

// A rectangle 2 wide and 40 high. The caller owns it and has to keep it alive for as long as a
// zipper holds the raw pointer.
std::unique_ptr<Pattern> Tape()
{
    return std::make_unique<Pattern>(std::vector<vec2>{{0, 0}, {2, 0}, {2, 40}, {0, 40}});
}

// Element with the glued answer a trim gives.
class Trim : public Element {
public:
    explicit Trim(bool glued) : glued(glued) {}
    bool IsGlued() const override { return glued; }

private:
    bool glued;
};

} // namespace

// Runs a table of show calls against a single window and checks that each one opens the expected
// menu and that the menu has entries.
TEST_F(QuilvanixToolMenus, EachOperationPopsUpItsMenu)
{
    Quilvanix window;
    for (int number : {121, 23}) {
        // The feature is switched on before its group is built. The next test makes the same two
        // calls with false and finds menus missing, so the order and the value both matter to the
        // getters read below.
        Library::GetInstance()->SetPlugInEnabled(number, true);
        window.BuildToolBarGroup(number);
    }
    // Hands four menus the window already has to the filling call. This has to happen before the
    // loop, which rejects a menu without actions.
    Quilvanix::BuilderContextMenus sketchMenus;
    sketchMenus.sketchPasteMenu = window.GetSketchPasteMenu();
    sketchMenus.sketchMenu = window.GetSketchMenu();
    sketchMenus.sketchLineMenu = window.GetSketchLineMenu();
    sketchMenus.sketchPointMenu = window.GetSketchPointMenu();
    window.FillBuilderContextMenus(sketchMenus);
    const Quilvanix::ContextMenus& menus = window.GetContextMenus();
    struct Case {
        const char* name;
        std::function<void()> show;
        // Read while the table is built, before any show call has run. A menu that came into being
        // only on showing would be null here and stop the test at the assertion in the loop.
        QMenu* menu;
    };
    const Case cases[] = {
        {"topstitch lines", [&] { window.ShowContextMenu2DType27(5, 6); }, window.GetTopStitchLinesMenu()},
        {"UV guide fit", [&] { window.ShowContextMenu2DType56(5, 6); }, window.GetUVGuideFitMenu()},
        {"UV guide lock", [&] { window.ShowContextMenu2DType57(5, 6); }, window.GetUVGuideLockMenu()},
        {"camera", [&] { window.ShowCameraContextMenu3D(5, 6); }, menus.cameraMenu},
        {"sketch canvas", [&] { window.ShowTextureEditContextMenu1(5, 6); }, window.GetSketchPasteMenu()},
        {"sketch shape", [&] { window.ShowTextureEditContextMenu2(5, 6); }, window.GetSketchMenu()},
        {"sketch line", [&] { window.ShowTextureEditContextMenu3(5, 6); }, window.GetSketchLineMenu()},
        {"sketch point", [&] { window.ShowTextureEditContextMenu4(5, 6); }, window.GetSketchPointMenu()},
        {"tack", [&] { window.ShowContextMenu45(5, 6); }, menus.firstDeleteMenu},
        {"garment measure", [&] { window.ShowContextMenu3D46(5, 6); }, menus.garmentMeasureMenu},
        {"symmetric garment measure", [&] { window.ShowContextMenu3D47(5, 6); }, menus.symmetricGarmentMeasureMenu},
        {"wind", [&] { window.ShowWindContextMenu3D(5, 6); }, menus.windMenu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.menu, nullptr);
        c.show();
        EXPECT_TRUE(c.menu->isVisible());
        EXPECT_FALSE(c.menu->actions().isEmpty());
        // Closes the menu so that a later case cannot pass on one that an earlier case left open.
        c.menu->hide();
    }
}

TEST_F(QuilvanixToolMenus, AMenuWhoseFeatureIsOffIsNotShownAndNothingFails)
{
    Quilvanix window;
    for (int number : {87, 120, 121}) {
        Library::GetInstance()->SetPlugInEnabled(number, false);
        window.BuildToolBarGroup(number);
    }
    // These assertions set the precondition: with the three menus absent, the calls below really
    // take the path without a menu.
    ASSERT_EQ(window.GetZipperMenu(), nullptr);
    ASSERT_EQ(window.GetUVEditorMenu(), nullptr);
    ASSERT_EQ(window.GetUVGuideFitMenu(), nullptr);
    // The zipper has been given neither tapes nor a slider, so the call gets an otherwise bare
    // object.
    Zipper zipper;
    window.ShowZipperContextMenu3D(1, 2, &zipper);
    window.ShowUVContextMenu2D(1, 2);
    window.FillUVEditorContextMenu(2);
    window.ShowContextMenu2DType56(1, 2);
    // The zipper's operation changed nothing, its flag included.
    EXPECT_TRUE(window.IsContextMenuEnabled());
    // findChildren descends through the whole object tree of the window, so menus nested under
    // other children are checked as well.
    for (QMenu* menu : window.findChildren<QMenu*>())
        EXPECT_FALSE(menu->isVisible()) << menu->objectName().toStdString();
}

TEST_F(QuilvanixToolMenus, TheZipperMenuFollowsTheClickedTapesAndSlider)
{
    // The three flags after the name describe the clicked zipper; the remaining fields are what
    // the menu must look like afterwards.
    struct Case {
        const char* name;
        bool tapeSelected;
        bool sliderSelected;
        bool sliderShown;
        const char* flipText;
        bool reverseVisible;
        bool sliderEntriesVisible;
        const char* sliderText;
    };
    // In these rows the reverse entry and the slider entries exclude each other. A selected slider
    // swaps the first for the second, while a selected tape changes only the flip text.
    const Case cases[] = {
        {"tape", true, false, true, "Flip Normal (Right-Clicked)", true, false, "Hide Slider"},
        {"nothing of it", false, false, true, "Flip Normal", true, false, "Hide Slider"},
        {"shown slider", false, true, true, "Flip Normal", false, true, "Hide Slider"},
        {"hidden slider", false, true, false, "Flip Normal", false, true, "Show Slider"},
    };
    // One window serves all four cases, so each also proves that the update undoes the previous
    // one. The "tape" row leaves "(Right-Clicked)" in the flip text, and the row after it expects
    // the plain text back.
    Quilvanix window;
    AddFabric();
    QMenu* menu = window.GetZipperMenu();
    ASSERT_NE(menu, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the zipper and therefore destroyed after it, because the zipper is given
        // only raw pointers to the tapes.
        std::unique_ptr<Pattern> tapes[2] = {Tape(), Tape()};
        Zipper zipper;
        // The bound is the zipper's side count, which must not exceed the two tapes in the array.
        for (int side = 0; side < Zipper::kSideCount; ++side)
            zipper.SetTeethPattern(side, tapes[side].get());
        // Only the tape of side 1 is selected, so one selected tape has to be enough for the
        // changed flip text.
        if (c.tapeSelected)
            tapes[1]->Select();
        zipper.SetSlider(std::make_unique<ZipperSlider>());
        if (c.sliderSelected)
            zipper.GetSlider()->Select();
        // Toggles only on a mismatch, so the case does not depend on the state a new slider starts
        // in. For "hidden slider", one that reports shown is toggled once, and one already hidden
        // is left alone.
        if (zipper.GetSlider()->IsShown() != c.sliderShown)
            zipper.GetSlider()->ToggleShown();

        window.ShowZipperContextMenu3D(10, 20, &zipper);
        EXPECT_TRUE(menu->isVisible());
        // The menu's own update read the cleared flag and set it again.
        EXPECT_TRUE(window.IsContextMenuEnabled());
        EXPECT_EQ(window.action_FlipNormalZipper->text(), QString::fromUtf8(c.flipText));
        EXPECT_EQ(window.action_ReverseZipupDirectionZipper->isVisible(), c.reverseVisible);
        EXPECT_EQ(window.action_ShowZipperSlider->isVisible(), c.sliderEntriesVisible);
        EXPECT_EQ(window.action_Reset_Slider_Arrangement->isVisible(), c.sliderEntriesVisible);
        EXPECT_EQ(window.action_ShowZipperSlider->text(), QString::fromUtf8(c.sliderText));
        menu->hide();
    }
}

TEST_F(QuilvanixToolMenus, TheTrimMenuOffersUnglueOnlyForAGluedTrim)
{
    Quilvanix window;
    QMenu* menu = window.GetContextMenus().trimMenu3D;
    ASSERT_NE(menu, nullptr);
    // Spoils the text beforehand, so that finding "Copy" after the first showing proves the call
    // sets it.
    window.action_EditCopy->setText(QStringLiteral("Copy Trim"));
    Trim loose(false);
    Trim glued(true);
    const struct {
        Element* trim;
        // The order matters because the entry is shared: the glued trim makes Unglue visible, and
        // the null trim after it must hide it again while the menu still opens.
        bool unglue;
    } cases[] = {{&loose, false}, {&glued, true}, {nullptr, false}};
    for (const auto& c : cases) {
        window.ShowTrimContextMenu3D(3, 4, c.trim);
        EXPECT_TRUE(menu->isVisible());
        EXPECT_EQ(window.actionUnglue->isVisible(), c.unglue);
        EXPECT_EQ(window.action_EditCopy->text(), QStringLiteral("Copy"));
        EXPECT_EQ(window.action_EditPaste->text(), QStringLiteral("Paste"));
        menu->hide();
    }
}

TEST_F(QuilvanixToolMenus, TheWindEntryIsCheckedExactlyWhileTheWindIsOn)
{
    Quilvanix window;
    WindController wind;
    // The library is given the address of a local, which the test takes back before leaving the
    // scope.
    Library::GetInstance()->SetWindController(&wind);
    // On comes first, so the second pass has to clear a check mark that the first one set.
    for (bool on : {true, false}) {
        wind.SetActivated(on);
        window.ShowWindContextMenu3D(0, 0);
        EXPECT_EQ(window.actionActivate_Wind->isChecked(), on);
        window.GetContextMenus().windMenu->hide();
    }
    // Serves two ends: the library no longer points at the local controller, and the last showing
    // runs without any controller.
    Library::GetInstance()->SetWindController(nullptr);
    // Checked by hand first, so the unchecked state expected below can only come from the showing
    // itself.
    window.actionActivate_Wind->setChecked(true);
    window.ShowWindContextMenu3D(0, 0);
    EXPECT_FALSE(window.actionActivate_Wind->isChecked());
}

TEST_F(QuilvanixToolMenus, TheTraceMenuNeedsAPatternEditorAndHidesTheCutsItCannotVouchFor)
{
    Quilvanix window;
    QMenu* menu = window.GetTraceMenu2D();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(Library::GetInstance()->GetPatternEditor(), nullptr);
    // The menu opens in the trace mode, where the menu update leaves the
    // cut entries hidden.
    SetPatternEditorModeQuery([](PatternEditor*) { return 22; });
    window.ShowContextMenu2DType32(1, 1);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_FALSE(window.actionCutPattern2D->isVisible());
    EXPECT_FALSE(window.actionCutAndSewPattern2D->isVisible());
    EXPECT_TRUE(window.actionCreate_Trace_Pattern->isVisible());
    // Puts back a query that reads the editor's own mode. The checks since the replacement are
    // EXPECTs, which do not leave the test on failure, so this line is still reached.
    SetPatternEditorModeQuery([](PatternEditor* editor) -> int { return editor->GetEditMode(); });
}

TEST_F(QuilvanixToolMenus, TheUVEditorMenuFollowsTheNumberOfSelectedItems)
{
    Quilvanix window;
    QMenu* menu = window.GetUVEditorMenu();
    ASSERT_NE(menu, nullptr);
    // The comparison is exact, so the order of these six names is part of what is tested.
    const QStringList align = {"action_LeftAlign", "action_CenterAlign", "action_RightAlign",
                               "action_TopAlign",  "action_MiddleAlign", "action_BottomAlign"};
    const struct {
        int selected;
        QStringList entries;
    } cases[] = {
        {0, {"action_Fit_UV_to_unified", "action_Set_UV_from_PatternEditor", "action_Show_Mesh_UVEditor"}},
        {1, {"action_ReflectLR", "action_ReflectUD"}},
        {2, {"Align", "action_ReflectLR", "action_ReflectUD"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selected);
        // The same menu is filled three times and compared in full each time, so a fill must
        // replace the earlier entries and not append to them.
        window.FillUVEditorContextMenu(c.selected);
        EXPECT_EQ(Entries(menu), c.entries);
        // Entered only for the count of 2. With 0 or 1 selected the lookup gives null, and the
        // list comparison above has already shown that no Align entry is there.
        if (const QMenu* submenu = Submenu(menu, QStringLiteral("Align"))) {
            EXPECT_EQ(Entries(submenu), align);
        }
    }
    // Shown with what it holds while no UV editor tool refills it.
    window.ShowUVContextMenu2D(2, 2);
    EXPECT_TRUE(menu->isVisible());
    // The last fill was for two items, whose list begins with Align.
    EXPECT_EQ(Entries(menu).first(), QStringLiteral("Align"));
}

TEST_F(QuilvanixToolMenus, ThePlacementMenuRotatesAndAlignsOnlyWhatIsSelected)
{
    Quilvanix window;
    const struct {
        int selected;
        bool rotate;
        bool align;
        const char* zoom;
    } cases[] = {
        {0, false, false, "actionShow_All_Patterns_in_Window"},
        {1, true, false, "actionShow_Selected_Patterns_in_Window"},
        {2, true, true, "actionShow_Selected_Patterns_in_Window"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selected);
        // A new menu for each count, so the entries of one case cannot leak into the next.
        QMenu menu;
        const Quilvanix::PlacementMenuEntries entries = window.FillPlacementContextMenu(menu, c.selected, true, false);
        const QStringList names = Entries(&menu);
        EXPECT_EQ(names.first(), QStringLiteral("Reset to Default Arrangement"));
        EXPECT_EQ(entries.reset, menu.actions().first());
        EXPECT_EQ(names.contains(QStringLiteral("Rotate")), c.rotate);
        EXPECT_EQ(names.contains(QStringLiteral("Align")), c.align);
        EXPECT_EQ(names.last(), QString::fromLatin1(c.zoom));
        // The snap entry exists only without a selection: it is set for 0 and null for 1 and 2.
        EXPECT_EQ(entries.snap != nullptr, c.selected == 0);
    }
    // Without a selection the grid and snap entries carry the tool's flags.
    QMenu menu;
    // The last two arguments are the grid and snap flags. With false and true, the grid action
    // must end up unchecked and the snap entry checked.
    const Quilvanix::PlacementMenuEntries entries = window.FillPlacementContextMenu(menu, 0, false, true);
    ASSERT_NE(entries.snap, nullptr);
    EXPECT_TRUE(entries.snap->isCheckable());
    EXPECT_TRUE(entries.snap->isChecked());
    EXPECT_FALSE(window.actionShow_PrintLayout_Grid->isChecked());
    const QStringList names = Entries(&menu);
    // Index 0 is the reset entry, so mid(1, 2) picks the two right after it. The parentheses
    // around the list keep its comma from splitting the macro's arguments.
    EXPECT_EQ(names.mid(1, 2), (QStringList{"actionShow_PrintLayout_Grid", "Snap to Texture Grid"}));
    EXPECT_TRUE(names.contains(QStringLiteral("actionRefresh_Textures")));
}
