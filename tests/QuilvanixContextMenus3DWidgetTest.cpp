// The 3D window's context menus: which menu each operation pops up and what
// it adjusts from the document before the menu shows.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "Quilvanix.h"
#include "QuilvanixContextMenus.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Ingredient/Animation/PlayMode.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/TackLine.h"
#include "Source/PatternEditor/Sewing/TackLinePair.h"
#include "Source/PatternEditor/Shape/Pin.h"
#include "support/DocumentPatternEditor.h"
#include "support/SewnPatterns.h"
#include "support/widgets/WindowScene.h"

using namespace Quilvane;

namespace {

// A window that notes when the 2D window's background menu is asked for.
class RecordingWindow : public Quilvanix {
public:
    // Counts the request and shows nothing. The operations of the base class reach this override
    // through the virtual call, so a fallback to the 2D window can be observed without a menu
    // popping up.
    void ShowDefaultContextMenu2D(int /*x*/, int /*y*/) override { ++background2D; }
    int background2D = 0;
};

// The library is shared between tests, whereas the window, the cloth and the patterns are members
// and new for each test. TearDown resets what the tests change in the library before those members
// go.
class QuilvanixContextMenus3D : public QuilvanixTest::WithFabric {
protected:
    void SetUp() override
    {
        QuilvanixTest::WithFabric::SetUp();
        QuilvanixTest::InstallPatternEditorQueries();
        // The play mode is state of the library and decides which variant of a menu appears, so
        // each test starts from the simulation mode.
        library->SetPlayMode(PlayModeSimulation);
    }
    void TearDown() override
    {
        for (QMenu* menu : window.findChildren<QMenu*>())
            menu->hide();
        library->ClearSelection();
        library->SetPlayMode(PlayModeSimulation);
        // The cloth is a member of this fixture, so the library must drop its address before the
        // fixture is destroyed.
        library->SetClothController(nullptr);
        cloth.GetSeamLinePairGroups().clear();
        // Members are destroyed in reverse order, the patterns before the cloth. Emptying the list
        // here keeps the cloth from holding pointers to destroyed patterns in between.
        cloth.GetPatterns().clear();
    }
    // The cloth holds the patterns; the test owns them.
    Pattern* AddPattern()
    {
        patterns.push_back(QuilvanixTest::MakeEdgePattern({0.0f, 100.0f}));
        cloth.GetPatterns().push_back(patterns.back().get());
        // The cloth is handed to the library with the first pattern and not in SetUp. A test that
        // has added none therefore runs without a cloth controller, which the superimpose test
        // uses for its first check.
        library->SetClothController(&cloth);
        return patterns.back().get();
    }
    const Quilvanix::ContextMenus& Menus() const { return window.GetContextMenus(); }

    Library* library = Library::GetInstance();
    // A direct member, so the window is built by the fixture's constructor and already exists when
    // SetUp runs.
    RecordingWindow window;
    ClothController cloth;
    std::vector<std::unique_ptr<Pattern>> patterns;
};

} // namespace

// Each mode has its own pair of menus for the background and for a pattern. Showing one of the
// pair must leave its counterpart hidden.
TEST_F(QuilvanixContextMenus3D, TheAnimationModeGivesTheReducedSceneAndPatternMenus)
{
    const struct {
        PlayMode mode;
        QMenu* scene;
        QMenu* pattern;
        QMenu* otherScene;
        QMenu* otherPattern;
    } cases[] = {
        {PlayModeAnimation, Menus().compactSceneMenu3D, Menus().compactPatternMenu3D, Menus().sceneMenu3D,
         Menus().patternMenu3D},
        {PlayModeSimulation, Menus().sceneMenu3D, Menus().patternMenu3D, Menus().compactSceneMenu3D,
         Menus().compactPatternMenu3D},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // One window serves both rows, so the mode must be read when a menu is asked for and not
        // when the window is built.
        library->SetPlayMode(c.mode);
        window.ShowDefaultContextMenu(10, 20);
        EXPECT_TRUE(c.scene->isVisible());
        EXPECT_FALSE(c.otherScene->isVisible());
        c.scene->hide();
        window.ShowPatternContextMenu3D(10, 20, false, false);
        EXPECT_TRUE(c.pattern->isVisible());
        EXPECT_FALSE(c.otherPattern->isVisible());
        c.pattern->hide();
    }
    // The reduced scene menu leaves out pasting and the editor's properties.
    const QList<QAction*> reduced = Menus().compactSceneMenu3D->actions();
    EXPECT_FALSE(reduced.contains(window.action_EditPaste));
    EXPECT_FALSE(reduced.contains(window.actionPattern_Editor_Property));
    EXPECT_TRUE(Menus().sceneMenu3D->actions().contains(window.action_EditPaste));
}

// Being selected is not enough, nor is being sewn: the pattern has to be both. The entries are
// greyed out and not hidden, so the test looks at isEnabled.
TEST_F(QuilvanixContextMenus3D, SuperimposeNeedsASelectedPatternSewnToAnother)
{
    QAction* const superimpose[] = {window.actionSuperimpose_Over, window.actionSuperimpose_Under,
                                    window.actionSuperimpose_Side};
    const auto expectSuperimpose = [&](bool enabled) {
        for (QAction* action : superimpose)
            EXPECT_EQ(action->isEnabled(), enabled) << action->objectName().toStdString();
    };
    // No cloth controller at all.
    window.ShowPatternContextMenu3D(0, 0, false, false);
    expectSuperimpose(false);

    Pattern* a = AddPattern();
    Pattern* b = AddPattern();
    Pattern* alone = AddPattern();
    std::unique_ptr<SeamLinePairGroup> seam(QuilvanixTest::SewLines(*a, 1, *b, 1));
    cloth.GetSeamLinePairGroups().push_back(seam.get());
    // The last row repeats the unsewn pattern after the sewn one, which shows that the entries are
    // worked out again each time and can go back to disabled.
    const struct {
        const char* name;
        Pattern* selected;
        bool enabled;
    } cases[] = {{"nothing selected", nullptr, false},
                 {"unsewn pattern", alone, false},
                 {"sewn pattern", b, true},
                 {"again unsewn", alone, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Selections last from one row to the next, so they are cleared first; otherwise the sewn
        // pattern of the third row would still count in the fourth.
        for (Pattern* pattern : {a, b, alone})
            pattern->Deselect();
        if (c.selected != nullptr)
            c.selected->Select();
        window.ShowPatternContextMenu3D(0, 0, false, false);
        expectSuperimpose(c.enabled);
        Menus().patternMenu3D->hide();
    }
}

// The third argument rules the arrangement entries of the ordinary pattern menu, the fourth the
// reset entries of the curved one. Both switch entries off when true.
TEST_F(QuilvanixContextMenus3D, TheArrangementEntriesFollowTheTwoFlags)
{
    QAction* const arrangement[] = {window.actionArrange_to_Plane, window.actionReverse_arrange_Horizontally,
                                    window.actionReverse_arrange_Vertically, window.actionFlip_Wrap_Direction};
    // True comes first, so the second pass also proves that entries disabled earlier are enabled
    // again.
    for (bool locked : {true, false}) {
        window.ShowPatternContextMenu3D(0, 0, locked, false);
        for (QAction* action : arrangement)
            EXPECT_EQ(action->isEnabled(), !locked) << action->objectName().toStdString();
    }
    QAction* const curved[] = {window.actionReset_To_2D_Arrangement,
                               window.actionInitialize_Selected_Pattern_Arrangement, window.actionSmart_Arrangement};
    for (bool inactive : {true, false}) {
        window.ShowCurvedPatternContextMenu3D(0, 0, false, inactive);
        EXPECT_TRUE(Menus().patternStateMenu3D->isVisible());
        for (QAction* action : curved)
            EXPECT_EQ(action->isEnabled(), !inactive) << action->objectName().toStdString();
        Menus().patternStateMenu3D->hide();
    }
}

// Exactly one of the two entries is visible, depending on whether the selected pin is attached.
// Without a selected pin neither is touched.
TEST_F(QuilvanixContextMenus3D, ThePinMenuOffersToAttachOrDetachTheFirstSelectedPin)
{
    Pattern* pattern = AddPattern();
    // The pattern's own list frees the pins with it.
    pattern->listPin->SetOwnsItems(true);
    auto* loose = new Pin(0.0f, 0, 0, 0);
    auto* glued = new Pin(0.0f, 1, 0, 0);
    // Attaching is the one step that makes this pin differ from the loose one in what the menu
    // looks at.
    glued->Attach(0, 0, vec3(1.0f, 0.0f, 0.0f), 1, 3);
    pattern->listPin->push_back(loose);
    pattern->listPin->push_back(glued);
    const struct {
        const char* name;
        Pin* selected;
        bool attachVisible;
    } cases[] = {{"loose pin", loose, true}, {"glued pin", glued, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The menu goes by the first selected pin, so a selection left over from the row before
        // could hide the pin under test.
        for (Pin* pin : {loose, glued})
            pin->Deselect();
        c.selected->Select();
        window.ShowPinContextMenu3D(0, 0);
        EXPECT_TRUE(Menus().pinMenu3D->isVisible());
        EXPECT_EQ(window.actionAttach_to_Avatar->isVisible(), c.attachVisible);
        EXPECT_EQ(window.actionDetach_from_Avatar->isVisible(), !c.attachVisible);
        Menus().pinMenu3D->hide();
    }
    // With no pin selected the entries keep their states.
    glued->Deselect();
    window.ShowPinContextMenu3D(0, 0);
    EXPECT_FALSE(window.actionAttach_to_Avatar->isVisible());
    delete pattern->listPin;
    // The list has just been deleted together with its pins, so the pointer is cleared to keep the
    // pattern from reaching it again.
    pattern->listPin = nullptr;
}

// The labels say what a click would do next and are set anew each time the menu is shown. The same
// menu is therefore opened repeatedly while avatars and a pattern are added around it.
TEST_F(QuilvanixContextMenus3D, TheAvatarMenuNamesWhatShowingAllWouldDo)
{
    QuilvanixTest::WindowAvatars installed{window};
    QAction* showAll = window.actionShow_All_Avatars;
    window.ShowAvatarContextMenu3D(0, 0);
    EXPECT_TRUE(Menus().avatarMenu->isVisible());
    // With no avatars at all there is no hidden one either, so the entry offers to hide.
    EXPECT_EQ(showAll->text(), QStringLiteral("Hide All Avatars"));
    // Without a selected avatar the entry offers to deactivate.
    EXPECT_EQ(window.actionActivate_Avatar->text(), QStringLiteral("Deactivate Avatar"));
    Menus().avatarMenu->hide();

    auto* first = new AvatarRoot(QStringLiteral("First"));
    auto* second = new AvatarRoot(QStringLiteral("Second"));
    installed.avatars.AddAvatarRoot(first);
    installed.avatars.AddAvatarRoot(second);
    window.ShowAvatarContextMenu3D(0, 0);
    EXPECT_EQ(showAll->text(), QStringLiteral("Hide All Avatars"));
    Menus().avatarMenu->hide();
    // One hidden avatar of two is enough to turn the entry into Show All; the first one is still
    // visible.
    second->SetVisible(false);
    window.ShowAvatarContextMenu3D(0, 0);
    EXPECT_EQ(showAll->text(), QStringLiteral("Show All Avatars"));
    Menus().avatarMenu->hide();

    // The patterns' entry follows the cloth's shown render meshes.
    AddPattern();
    window.ShowAvatarContextMenu3D(0, 0);
    EXPECT_EQ(window.actionShow_All_Patterns->text(), QStringLiteral("Show All 3D Patterns"));
}

// The last argument tells which window asks: true for the 3D window, false for the 2D one. With no
// button selected the request goes on to the background menu of that window, and the button menu
// stays away.
TEST_F(QuilvanixContextMenus3D, TheButtonMenuFallsBackToTheMenuOfTheWindowAsking)
{
    ASSERT_NE(library->GetPatternEditor(), nullptr);
    // Nothing selected: the 3D background from the 3D window, the 2D
    // window's own menu from the 2D button tool.
    window.ShowButtonContextMenu(0, 0, false);
    EXPECT_EQ(window.background2D, 1);
    EXPECT_FALSE(Menus().sceneMenu3D->isVisible());
    EXPECT_FALSE(Menus().buttonMenu3D->isVisible());
    window.ShowButtonContextMenu(0, 0, true);
    EXPECT_TRUE(Menus().sceneMenu3D->isVisible());
    EXPECT_FALSE(Menus().buttonMenu3D->isVisible());
    // Still 1 after the second request: the one from the 3D window did not go to the 2D menu as
    // well.
    EXPECT_EQ(window.background2D, 1);
}

// Without a selected line tack the request ends in the background menu of the 3D window; with one
// it brings up the tack's own menu.
TEST_F(QuilvanixContextMenus3D, TheLineTackMenuNeedsASelectedLineTack)
{
    PatternEditor* editor = library->GetPatternEditor();
    ASSERT_NE(editor, nullptr);
    TackLinePair tack;
    // The editor's list receives the address of a local object, so the entry is taken out again at
    // the end of the test.
    editor->GetTackLinePairs().push_back(&tack);
    window.ShowLineTackContextMenu(0, 0);
    EXPECT_TRUE(Menus().sceneMenu3D->isVisible());
    EXPECT_FALSE(Menus().lineTackMenu->isVisible());
    Menus().sceneMenu3D->hide();

    // Selecting one of the pair's two lines is enough for the tack to count as selected.
    tack.GetLine(1).Select();
    window.ShowLineTackContextMenu(0, 0);
    EXPECT_TRUE(Menus().lineTackMenu->isVisible());
    EXPECT_FALSE(Menus().sceneMenu3D->isVisible());
    editor->GetTackLinePairs().pop_back();
}

TEST_F(QuilvanixContextMenus3D, TrimMenusHideTheirEditingEntriesInTheAnimationMode)
{
    // Plug-in 121 is off after construction. It has to be enabled and its tool bar group built
    // before the piping menu can be expected to exist.
    library->SetPlugInEnabled(121, true);
    window.BuildToolBarGroup(121);
    QMenu* piping = window.GetPipingMenu();
    ASSERT_NE(piping, nullptr);
    // The animation mode comes first, so the second pass proves that the hidden entries return
    // when the simulation mode is back.
    for (bool animation : {true, false}) {
        SCOPED_TRACE(animation);
        library->SetPlayMode(animation ? PlayModeAnimation : PlayModeSimulation);
        window.ShowPipingContextMenu3D(0, 0);
        EXPECT_TRUE(piping->isVisible());
        EXPECT_EQ(window.action_DeletePiping->isVisible(), !animation);
        EXPECT_EQ(window.action_Triangulate_Selected->isVisible(), !animation);
        EXPECT_EQ(window.actionFreeze_Only_Pattern->isVisible(), !animation);
        piping->hide();
    }
}

// The menus that need the editor must not even fall back to a background menu here, unlike the
// button and line tack menus above, which do so when merely nothing is selected.
TEST_F(QuilvanixContextMenus3D, WithoutAPatternEditorTheEditorMenusShowNothing)
{
    // The cast finds no pattern editor in any element, so the library has none to return.
    SetPatternEditorCast([](Element*) -> PatternEditor* { return nullptr; });
    ASSERT_EQ(library->GetPatternEditor(), nullptr);
    window.ShowButtonContextMenu(0, 0, true);
    window.ShowButtonContextMenu(0, 0, false);
    window.ShowLineTackContextMenu(0, 0);
    window.ShowCutLineContextMenu(0, 0);
    QuilvanixTest::InstallPatternEditorQueries();
    EXPECT_EQ(window.background2D, 0);
    // Goes through every menu below the window, which also catches one popping up that belongs to
    // another operation.
    for (QMenu* menu : window.findChildren<QMenu*>())
        EXPECT_FALSE(menu->isVisible()) << menu->objectName().toStdString();
}

TEST_F(QuilvanixContextMenus3D, EachToolMenuPopsUpItsOwnMenu)
{
    // Pairs each operation with the menu it must open. Hiding the menu after each row leaves the
    // next one a clean start.
    const struct {
        const char* name;
        void (Quilvanix::*show)(int, int);
        QMenu* menu;
    } cases[] = {
        {"cloth surface", &Quilvanix::ShowClothEditContextMenu3D, Menus().clothPointMenu3D},
        {"graphic", &Quilvanix::ShowPrintContextMenu3D, Menus().thirdDeleteMenu},
        {"seam line", &Quilvanix::ShowSeamLineContextMenu3D, Menus().seamLineMenu3D},
        {"chalk shape", &Quilvanix::ShowChalkShapeContextMenu, Menus().secondDeleteMenu},
        {"avatar tape", &Quilvanix::ShowAvatarTapeContextMenu, Menus().avatarTapeMenu},
        {"garment measure", &Quilvanix::ShowGarmentMeasureContextMenu, Menus().garmentMeasureMenu},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The menu is used right after this, so a null one ends the test here.
        ASSERT_NE(c.menu, nullptr);
        (window.*c.show)(3, 4);
        EXPECT_TRUE(c.menu->isVisible());
        c.menu->hide();
    }
    // The cut-line drawing menu exists only with the cut-line tool bar.
    window.ShowCutLineDrawingContextMenu(3, 4);
    if (QMenu* drawing = Menus().linePointMenu3D)
        EXPECT_TRUE(drawing->isVisible());
}
