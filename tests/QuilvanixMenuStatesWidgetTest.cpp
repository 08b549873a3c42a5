// The main window's menus bring their entries up to date before they show:
// edit texts by the selection, the 2D clone entries by the selected
// patterns' links, the sewing entries by the seam groups, the cloth render
// marks, and which tool-bar and dock toggles a mode offers.
#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "KqWidget/KqMainDockWidget.h"
#include "KqWidget/KqToolBar.h"
#include "Quilvanix.h"
#include "QuilvanixContextMenus.h"
#include "Source/Cloth/ClothController.h"
#include "Source/GuiBase/GL/View2DBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Simulate/ClothControllerDisplayState.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "support/DocumentPatternEditor.h"
#include "tests/Source/PatternEditor/Editor/Editor2DFixtures.h"

using namespace Quilvane;

namespace {

// Each test gets its own main window. Patterns made through AddPattern are listed in the window's
// editor while the fixture keeps them in owned. Members are destroyed in reverse order, so owned
// frees its patterns while the window still lives; that is why TearDown empties the editor's lists
// first.
class QuilvanixMenuStates : public ::testing::Test {
protected:
    // The window is a member, so it is already built when the queries are installed here.
    void SetUp() override { QuilvanixTest::InstallPatternEditorQueries(); }
    void TearDown() override
    {
        // The pointer stays null in a test that never calls Editor(), and then there is nothing to
        // take out of the lists.
        if (editor != nullptr) {
            editor->GetPatterns().clear();
            editor->GetSeamLinePairGroups().clear();
        }
        // The play mode sits in the Library singleton and outlives the window, so a mode set by
        // one test would otherwise carry over into the next.
        Library::GetInstance()->SetPlayMode(PlayModeSimulation);
    }
    // Fetches the editor from the 2D view and remembers it, so a test has to call this before it
    // uses the editor member directly. AddPattern dereferences the result, which is why tests
    // assert that it is not null first.
    PatternEditor* Editor()
    {
        editor = window.Get2DView()->GetPatternEditor();
        return editor;
    }
    Pattern* AddPattern(float x) { return QuilvanixTest::AddSquareToEditor(*Editor(), owned, x); }

    Quilvanix window;
    PatternEditor* editor = nullptr;
    std::vector<std::unique_ptr<Pattern>> owned;
};

// Lists the object names in menu order and skips entries without a name. Positions in the result
// therefore count named entries only.
QStringList Names(const QMenu* menu)
{
    QStringList names;
    for (const QAction* action : menu->actions())
        if (!action->objectName().isEmpty())
            names << action->objectName();
    return names;
}

// A seam group with the given number of lines on each side, its first line
// selected when asked.
SeamLinePairGroup* AddGroup(PatternEditor& editor, std::vector<std::unique_ptr<SeamLinePairGroup>>& owned, int first,
                            int second, bool selected)
{
    // The caller's vector owns the group and the editor's list gets a bare pointer, so the list
    // has to be emptied before the vector goes.
    owned.push_back(std::make_unique<SeamLinePairGroup>());
    SeamLinePairGroup* group = owned.back().get();
    // Side 0 gets first lines and side 1 gets second lines: 2 and 1 make a group with two lines
    // against one.
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i < (side == 0 ? first : second); ++i)
            group->GetSideLines(side).push_back(new ThickParametricLine());
    // Needs at least one line on side 0, since front() on an empty list is undefined.
    if (selected)
        group->GetSideLines(0).front()->Select();
    editor.GetSeamLinePairGroups().push_back(group);
    return group;
}

// A piping with an outline to select.
class PipingPattern : public Pattern {
public:
    PipingPattern()
    {
        const vec2 corners[] = {vec2(0, 0), vec2(2, 0), vec2(2, 40), vec2(0, 40)};
        Point* points[4];
        // The points come first because each line is built from pointers to its two end points.
        for (int i = 0; i < 4; ++i)
            points[i] = AppendOutlinePoint(new Point(corners[i], false));
        // The modulo closes the outline: for i = 3 the line runs from point 3 back to point 0.
        for (int i = 0; i < 4; ++i)
            AppendOutlineLine(new Line(points[i], points[(i + 1) % 4], false, ElementOrigin()));
    }
    bool IsPipingPattern() const override { return true; }
};

} // namespace

TEST_F(QuilvanixMenuStates, EditTextsAreIndentedOnlyWhilePatternsAreSelected)
{
    ASSERT_NE(Editor(), nullptr);
    Pattern* first = AddPattern(0.0f);
    Pattern* second = AddPattern(200.0f);
    // Nothing is selected yet, so this update has to give the plain texts.
    window.OnUpdateMenu();
    EXPECT_EQ(window.action_EditCopy->text(), QStringLiteral("Copy"));
    EXPECT_EQ(window.action_EditPaste->text(), QStringLiteral("Paste"));
    EXPECT_EQ(window.action_EditMirrorPaste->text(), QStringLiteral("Mirror Paste"));

    first->Select();
    second->Select();
    // The same actions are read again after both patterns are selected; the only expected
    // difference is four leading spaces.
    window.OnUpdateMenu();
    EXPECT_EQ(window.action_EditCopy->text(), QStringLiteral("    Copy"));
    EXPECT_EQ(window.action_EditPaste->text(), QStringLiteral("    Paste"));
    EXPECT_EQ(window.action_EditMirrorPaste->text(), QStringLiteral("    Mirror Paste"));
    // The update always ends with the context-menu flag set again.
    EXPECT_TRUE(window.IsContextMenuEnabled());
}

TEST_F(QuilvanixMenuStates, CloneEntriesLeaveForLinkedPatternsAndComeBackInFrontOfInstancePaste)
{
    QMenu* menu = window.GetContextMenus().patternMenu2D;
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(Editor(), nullptr);
    // This entry is the anchor of the test: it stays in the menu throughout, and the two others
    // are expected to return in front of it.
    ASSERT_TRUE(menu->actions().contains(window.action_EditInstancePaste));
    Pattern* twin = AddPattern(0.0f);
    Pattern* partner = AddPattern(200.0f);
    Pattern* plain = AddPattern(400.0f);
    twin->SetPartner(partner);

    // Reduces the menu to the three clone entries. The loop collects them in its own fixed order,
    // so without the sort by menu position a wrongly ordered menu would still compare equal.
    auto clones = [&] {
        QStringList names = Names(menu);
        QStringList clone;
        for (const char* name :
             {"action_EditSymmetricPaste", "action_EditInstanceMirrorPaste", "action_EditInstancePaste"})
            if (names.contains(QLatin1String(name)))
                clone << QLatin1String(name);
        // In menu order.
        std::sort(clone.begin(), clone.end(),
                  [&names](const QString& a, const QString& b) { return names.indexOf(a) < names.indexOf(b); });
        return clone;
    };
    // The twin has a partner, so symmetric paste and instance mirror paste must go while instance
    // paste remains.
    twin->Select();
    window.OnUpdateCloneMenu();
    EXPECT_EQ(clones(), QStringList{QStringLiteral("action_EditInstancePaste")});

    twin->Deselect();
    // The twin is deselected first, so the selection holds no linked pattern and both entries may
    // come back.
    plain->Select();
    window.OnUpdateCloneMenu();
    const QStringList expected = {QStringLiteral("action_EditSymmetricPaste"),
                                  QStringLiteral("action_EditInstanceMirrorPaste"),
                                  QStringLiteral("action_EditInstancePaste")};
    EXPECT_EQ(clones(), expected);
    const QStringList names = Names(menu);
    // Stricter than the order check above: no other named entry may stand between the mirror paste
    // and the instance paste.
    EXPECT_EQ(names.indexOf(QStringLiteral("action_EditInstanceMirrorPaste")) + 1,
              names.indexOf(QStringLiteral("action_EditInstancePaste")));

    // Nothing selected blocks them as well.
    plain->Deselect();
    window.OnUpdateCloneMenu();
    EXPECT_EQ(clones(), QStringList{QStringLiteral("action_EditInstancePaste")});
    // Both ends of the link are cleared while the two patterns still exist, so neither points at
    // the other when they are freed.
    twin->SetPartner(nullptr);
    partner->SetPartner(nullptr);
}

TEST_F(QuilvanixMenuStates, TheSewingMenuFollowsTheSeamGroups)
{
    ASSERT_NE(Editor(), nullptr);
    // With no seam group at all there is nothing to activate, show or split.
    window.OnUpdateSewingMenu();
    EXPECT_FALSE(window.actionActivate_All_Seam_Line2D->isEnabled());
    EXPECT_FALSE(window.actionShow_All_Seam_Lines->isEnabled());
    EXPECT_FALSE(window.actionSplit_M_to_N_Sewing->isVisible());

    // Split is offered for the M:N group selected alone. Selecting a 1:1 group with it hides the
    // entry, and so does an M:N group that is not selected, here one line against three.
    const struct {
        const char* name;
        std::vector<std::array<int, 3>> groups; // lines on each side, selected
        bool split;
    } cases[] = {
        {"one M:N group", {{2, 1, 1}}, true},
        {"M:N and 1:1 selected", {{2, 1, 1}, {1, 1, 1}}, false},
        {"M:N not selected", {{1, 3, 0}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared inside the loop so that each case starts without groups. The editor's list is
        // cleared at the end of the pass, before this vector frees them.
        std::vector<std::unique_ptr<SeamLinePairGroup>> groups;
        for (const auto& g : c.groups)
            AddGroup(*editor, groups, g[0], g[1], g[2] != 0);
        window.OnUpdateSewingMenu();
        EXPECT_EQ(window.actionSplit_M_to_N_Sewing->isVisible(), c.split);
        // Groups are active and shown as made: nothing left to switch on.
        EXPECT_FALSE(window.actionActivate_All_Seam_Line2D->isEnabled());
        // Outside the sewing edit mode the single-group entries are off.
        EXPECT_FALSE(window.actionDeactivate_Seam_Line->isEnabled());
        // Showing and enabling are separate: the deactivate entry stays visible though disabled,
        // and its counterpart is hidden, even in the case where nothing is selected.
        EXPECT_TRUE(window.actionDeactivate_Seam_Line->isVisible());
        EXPECT_FALSE(window.actionActivate_Seam_Line->isVisible());
        editor->GetSeamLinePairGroups().clear();
    }

    // In the sewing edit mode a selection offers one of each pair.
    SetPatternEditorModeQuery([](PatternEditor*) { return 11; });
    std::vector<std::unique_ptr<SeamLinePairGroup>> groups;
    AddGroup(*editor, groups, 1, 1, true);
    window.OnUpdateSewingMenu();
    // Deactivate and hide are the halves on offer because the new group is active and shown.
    for (QAction* action : {window.actionDeactivate_Seam_Line, window.actionHide_Seam_Line}) {
        EXPECT_TRUE(action->isVisible());
        EXPECT_TRUE(action->isEnabled());
    }
    EXPECT_FALSE(window.actionActivate_Seam_Line->isVisible());
    EXPECT_FALSE(window.actionShow_Seam_Line->isVisible());
    // The local groups are freed when the test body ends, before TearDown runs, so the editor has
    // to let go of them here.
    editor->GetSeamLinePairGroups().clear();
    // Replaces the fixed answer 11 with a query that asks the editor for its own mode.
    SetPatternEditorModeQuery([](PatternEditor* current) -> int { return current->GetEditMode(); });
}

TEST_F(QuilvanixMenuStates, TheClothRenderMarkFollowsTheRenderMode)
{
    ClothControllerDisplayState& display = Library::GetInstance()->GetClothDisplayState();
    // The display state belongs to the Library singleton, so both values are noted here and put
    // back at the end.
    const int before = display.GetClothRenderMode();
    const int kept = display.GetRenderModeBeforeFitMap();
    // The rows share one window and depend on their order: modes 5 and 6 expect the mark that mode
    // 7 left. For 6 the kept mode is 4, yet the wire frame mark that mode 4 brings in the last row
    // does not appear.
    const struct {
        int mode;
        int kept;
        QAction* checked;
    } cases[] = {
        {3, 1, window.actionTransparent_Surface},
        {7, 0, window.action_ClothThick},
        // No mark for 5 or 6: the last one stays.
        {5, 1, window.action_ClothThick},
        {6, 4, window.action_ClothThick},
        {4, 0, window.action_ClothWireFrame},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        display.SetRenderMode(c.mode);
        display.SetRenderModeBeforeFitMap(c.kept);
        window.OnUpdateMenu();
        EXPECT_TRUE(c.checked->isChecked());
    }
    display.SetRenderMode(before);
    display.SetRenderModeBeforeFitMap(kept);
}

TEST_F(QuilvanixMenuStates, AToolBarToggleIsOfferedOnlyInTheModesItsToolBarWasBuiltFor)
{
    bool tested = false;
    // Uses the first pair whose tool bar and action both exist and whose tool bar was not built
    // for the animation mode, then stops. That mode can then serve as the one in which the toggle
    // must be hidden.
    for (const auto& [toolBarName, actionName] : Quilvanix::GetToolBarTogglePairs()) {
        KqToolBar* toolBar = window.GetToolBar(toolBarName);
        auto* action = window.findChild<QAction*>(actionName);
        if (toolBar == nullptr || action == nullptr || toolBar->GetModes().contains(PlayModeAnimation))
            continue;
        SCOPED_TRACE(toolBarName.toStdString());
        toolBar->setVisible(true);
        Library::GetInstance()->SetPlayMode(PlayModeAnimation);
        window.OnUpdateToolBarMenu();
        EXPECT_FALSE(action->isVisible());
        // The window is never shown here, so isVisible() would be false for any child.
        // isVisibleTo() tells whether the tool bar would show along with the window, and the check
        // mark has to agree with that.
        EXPECT_EQ(action->isChecked(), toolBar->isVisibleTo(&window));
        Library::GetInstance()->SetPlayMode(static_cast<PlayMode>(toolBar->GetModes().first()));
        window.OnUpdateToolBarMenu();
        EXPECT_TRUE(action->isVisible());
        tested = true;
        break;
    }
    // Without this the test would pass with nothing checked if the loop skipped every pair.
    EXPECT_TRUE(tested);
}

TEST_F(QuilvanixMenuStates, TheWindowMenuOffersEachMainDockInItsModes)
{
    QAction* garment = nullptr;
    QAction* pattern = nullptr;
    // A dock's entry is recognised by its parent, the dock itself. The list may hold null
    // pointers, hence the check before each use.
    for (QAction* action : window.GetMainDockActions()) {
        if (action != nullptr && action->parent() == window.Get3DWindowDock())
            garment = action;
        if (action != nullptr && action->parent() == window.Get2DWindowDock())
            pattern = action;
    }
    ASSERT_NE(garment, nullptr);
    ASSERT_NE(pattern, nullptr);
    const struct {
        PlayMode mode;
        bool garment;
        bool pattern;
    } cases[] = {
        {PlayModeSimulation, true, true},
        {PlayModeAnimation, true, false},
        {PlayModePhysicalPropertyEmulator, false, false},
        {PlayModeUVEditor, true, true},
    };
    // One window goes through all modes, so entries hidden by the emulator mode must also come
    // back for the UV editor.
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Library::GetInstance()->SetPlayMode(c.mode);
        window.OnUpdateDisplayWindowMenu();
        EXPECT_EQ(garment->isVisible(), c.garment);
        EXPECT_EQ(pattern->isVisible(), c.pattern);
    }
    // The marks follow the docks without moving them.
    window.Get2DWindowDock()->hide();
    // The loop ended in the UV editor mode, where the pattern dock is offered, so the missing mark
    // comes from hiding the dock and not from the mode.
    window.OnUpdateDisplayWindowMenu();
    EXPECT_FALSE(pattern->isChecked());
    EXPECT_TRUE(window.Get2DWindowDock()->isHidden());
}

TEST_F(QuilvanixMenuStates, PipingTextsComeOnlyWithTheUpdateThatPrecedesAContextMenu)
{
    Library* library = Library::GetInstance();
    // The plug-in is switched on before its tool bar group is built. The zipper context menu is
    // shown further down, so the test stops early if there is no such menu.
    library->SetPlugInEnabled(87, true);
    window.BuildToolBarGroup(87);
    ASSERT_NE(window.GetZipperMenu(), nullptr);
    // Answers the context menu in place of a user; null means that no entry was chosen.
    window.SetContextMenuAnswer([](QMenu&, const QPoint&) -> QAction* { return nullptr; });
    QuilvanixTest::AddTestFabric();
    ClothController cloth;
    PipingPattern piping;
    cloth.GetPatterns().push_back(&piping);
    library->SetClothController(&cloth);
    piping.Select();
    // The text names the action that would change the present state: an active piping is offered
    // "Deactivate".
    const QString state = piping.IsActive() ? QStringLiteral("Deactivate") : QStringLiteral("Activate");
    QAction* activate = window.actionActivate_Pattern_with_Seam_Lines;

    window.OnUpdateMenu();
    EXPECT_TRUE(activate->text().startsWith(QStringLiteral("    ")));
    // A context menu clears the flag; the next update names the piping.
    window.ShowZipperContextMenu3D(1, 1, nullptr);
    EXPECT_FALSE(window.IsContextMenuEnabled());
    // The cleared flag works once: this update uses the piping's texts and sets the flag again, so
    // the update after it returns to the indented ones.
    window.OnUpdateMenu();
    EXPECT_EQ(activate->text(), state);
    EXPECT_EQ(window.action_Quadrangulate_Selected->text(), QStringLiteral("Quadrangulate"));
    EXPECT_TRUE(window.IsContextMenuEnabled());
    // A plain menu update afterwards goes back to the section's texts.
    window.OnUpdateMenu();
    EXPECT_TRUE(activate->text().startsWith(QStringLiteral("    ")));

    // The cloth and the piping are locals that others hold by pointer. The piping is destroyed
    // before the cloth, so the library drops the cloth and the cloth's list is emptied first.
    library->SetClothController(nullptr);
    cloth.GetPatterns().clear();
}
