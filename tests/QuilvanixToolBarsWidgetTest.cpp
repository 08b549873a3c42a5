// The main window's tool bars in the configured feature switches: which
// exist, their names, hosts and modes, the check actions that show them, the
// context menus made with them, the actions their switched-off groups
// delete, and their placement in the two host windows.
#include <gtest/gtest.h>

#include <algorithm>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QLayout>
#include <QMenu>
#include <QPointer>
#include <QSettings>
#include <QToolButton>

#include "DummyMainFrame.h"
#include "FormActionHelpers.h"
#include "KqWidget/KqToolBar.h"
#include "KqWidget/KqToolButton.h"
#include "QtView2D.h"
#include "QtView3D.h"
#include "Quilvanix.h"
#include "Source/Ingredient/Library/Library.h"
#include "View2DWidget.h"
#include "View3DWidget.h"
#include "support/DocumentPatternEditor.h"

using namespace Quilvane;

namespace {

// Members of the form, so that a fresh form names what the window deleted.
using FormAction = QAction* Ui::QuilvanixClass::*;
using FormMenu = QMenu* Ui::QuilvanixClass::*;

// One row of the expected tool bar table, filled by position, so a new field has to be added to
// the rows as well. With exists false a row only says that no tool bar of that name may be found;
// its title, window and modes are then never compared.
struct ToolBarCase {
    const char* objectName;
    const char* title;
    // Decides which half of the first test a row takes. 24 rows have it set and 12 do not, and the
    // literal counts in the tests must be changed together with it.
    bool exists;
    // Picks the expected parent: the 3D host window when true, the 2D one when false.
    bool in3DWindow;
    // Compared as a whole list with GetModes(), so the order of the numbers counts as well as
    // their presence.
    QList<int> modes;
    // Null: no check action shows it (or, for the switched-off ones, it
    // is not tested here).
    FormAction checkAction;
};

// Every tool bar in build order, with its state in the configured switches.
const QList<ToolBarCase>& ToolBarCases()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    // The order of the rows is itself tested: the names of the existing ones are compared with
    // GetToolBars() in sequence. UV Editor Toolbar is the one existing row without a check action.
    static const QList<ToolBarCase> cases = {
        {"Simulation ToolBar", "Simulation Toolbar", true, true, {0, 1, 6}, &Quilvanix::action_ToolBarSimulation},
        {"Pattern Select ToolBar",
         "Selection Toolbar",
         true,
         true,
         {0, 1, 6},
         &Quilvanix::action_ToolBar3DPatternSelect},
        {"Cloth ToolBar", "Arrangement Toolbar", true, true, {1, 6}, &Quilvanix::action_ToolBar3DCloth},
        {"Avatar ToolBar", "Motion Toolbar", true, true, {1, 6}, &Quilvanix::action_ToolBarAvatar},
        {"Block Toolbar", "Block ToolBar", true, false, {6}, &Quilvanix::action_ToolBar2DBlock},
        {"3D Pattern Edit ToolBar", "3D Pattern Edit Toolbar", false, true, {1, 6}, nullptr},
        {"Sewing Edit ToolBar", "3D Sewing Toolbar", false, true, {1, 6}, nullptr},
        {"Piping ToolBar", "Piping Toolbar", true, true, {1, 6}, &Quilvanix::action_ToolBar3DPiping},
        {"Button ToolBar", "Button Toolbar", true, true, {1, 6}, &Quilvanix::action_ToolBar3DButton},
        {"Zipper Toolbar", "Zipper", true, true, {1, 6}, &Quilvanix::action_Toolbar3DZipper},
        {"Binding ToolBar", "Binding Toolbar", false, true, {1, 6}, nullptr},
        {"Fabric Edit ToolBar", "Textures/Graphics Toolbar", true, true, {1, 4, 6}, &Quilvanix::action_ToolBar3DFabric},
        {"Pattern Edit ToolBar", "Pattern Toolbar", true, false, {1, 6}, &Quilvanix::action_ToolBar2DPatternEdit},
        {"Sewing ToolBar", "Sewing Toolbar", true, false, {1, 6}, &Quilvanix::action_ToolBar2DSeam},
        {"Fabric ToolBar", "Texture/Graphics Toolbar", true, false, {1, 6}, &Quilvanix::action_ToolBar2DFabric},
        {"Stitch ToolBar", "Topstitch Toolbar", true, false, {1, 6}, &Quilvanix::action_ToolBar2DStitch},
        {"Puckering ToolBar", "Puckering Toolbar", false, false, {1, 6}, nullptr},
        {"Sketch ToolBar", "Sketch Toolbar", false, true, {2}, nullptr},
        {"Measure ToolBar", "Measurement Toolbar", true, true, {1, 6}, &Quilvanix::action_ToolBarMeasure},
        {"Capture ToolBar", "Capture Toolbar", false, true, {1, 6}, nullptr},
        {"Sublayer ToolBar", "Sublayer Toolbar", false, false, {1, 6}, nullptr},
        {"UV Editor Toolbar", "UV Editor Toolbar", true, false, {8}, nullptr},
        {"UV ToolBar", "UV Toolbar", false, false, {1, 6}, nullptr},
        {"Press ToolBar", "Press Toolbar", true, true, {1, 6}, &Quilvanix::action_ToolBar3DPress},
        {"Tack Toolbar", "Tack Toolbar", true, true, {1, 6}, &Quilvanix::action_ToolBarBasting},
        {"Line Tack Toolbar", "Line Tack Toolbar", true, true, {1, 6}, &Quilvanix::action_ToolbarLineTack},
        {"3D BaseLine ToolBar", "3D Baseline Toolbar", true, true, {1, 6}, &Quilvanix::action_ToolBar3DBaseLine},
        {"Seam Tape ToolBar", "Seam Tape Toolbar", true, false, {1, 6}, &Quilvanix::action_ToolBar2D_SeamTaping},
        {"Avatar Tape ToolBar", "Avatar Tape Toolbar", false, true, {1, 6}, nullptr},
        {"Flattening ToolBar", "Flattening Toolbar", true, true, {1, 6}, &Quilvanix::action_ToolBar3DFlattening},
        {"Pleats ToolBar", "Pleats Toolbar", true, false, {1, 6}, &Quilvanix::actionPleats_ToolBar},
        {"Steam Toolbar", "Steam Toolbar", true, false, {1, 6}, &Quilvanix::actionSteam_Toolbar},
        {"Garment Resolution Toolbar", "Garment Resolution Toolbar", false, true, {1, 6}, nullptr},
        {"Garment Measure ToolBar",
         "Garment Measure Toolbar",
         true,
         true,
         {1, 6},
         &Quilvanix::actionGarment_Measurement_Toolbar},
        {"Annotation ToolBar", "Annotation Toolbar", false, false, {1, 6}, nullptr},
        {"Grading ToolBar", "Grading Toolbar", false, false, {1, 6}, nullptr},
    };
    // Handed out by const reference, so the tests share one table and cannot alter it for each
    // other.
    return cases;
}

QStringList ObjectNames(const QList<KqToolBar*>& toolBars)
{
    // Keeps the order and any duplicates of the input, because the comparison with the expected
    // names depends on both. The pointers must not be null.
    QStringList names;
    for (const KqToolBar* toolBar : toolBars)
        names << toolBar->objectName();
    return names;
}

// A menu's entries by object name, "-" for a separator.
QStringList MenuEntries(const QMenu* menu)
{
    // The result keeps the menu's own order, so comparing two lists checks entries, order and
    // separators at once. A menu without entries gives an empty list, as expected of the UV editor
    // menu.
    QStringList entries;
    // Separators are caught before the name is read, so that whatever object name they carry does
    // not matter. An entry without an object name would show up as an empty string.
    for (const QAction* action : menu->actions())
        entries << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
    return entries;
}

// Shared fixture. It holds no window: each test builds its own, so changes to one window's tool
// bars and menus do not reach the next test through that object.
class QuilvanixToolBars : public ::testing::Test {
protected:
    // Runs before the test body, so the queries are in place by the time a window is constructed
    // there.
    void SetUp() override { QuilvanixTest::InstallPatternEditorQueries(); }
};

} // namespace

// Walks the table against one window. A missing tool bar is checked through the getter and through
// the child search; an existing one also through its title, parent, modes and menu provider. The
// totals at the end catch tool bars that the table does not know.
TEST_F(QuilvanixToolBars, TheConfiguredSwitchesMakeTwentyFourToolBarsWithTheirNamesHostsAndModes)
{
    Quilvanix window;
    // Collects the names of the existing rows in table order, for the comparison with the window's
    // own list after the loop.
    QStringList built;
    for (const ToolBarCase& expected : ToolBarCases()) {
        SCOPED_TRACE(expected.objectName);
        const QString name = QString::fromLatin1(expected.objectName);
        KqToolBar* toolBar = window.GetToolBar(name);
        // The search goes through all levels of children, as a tool bar's parent is one of the
        // host windows and not the main window. It finds a second tool bar of the same name, or
        // one that the getter does not know.
        const QList<KqToolBar*> named = window.findChildren<KqToolBar*>(name);
        if (!expected.exists) {
            EXPECT_EQ(toolBar, nullptr);
            EXPECT_TRUE(named.isEmpty());
            // The remaining checks need a tool bar, so a row that expects none ends here.
            continue;
        }
        built << name;
        // An assertion and not an expectation, since the lines below dereference the pointer.
        ASSERT_NE(toolBar, nullptr);
        EXPECT_EQ(named, QList<KqToolBar*>{toolBar}) << "the member is the one tool bar of that name";
        EXPECT_EQ(toolBar->windowTitle(), QString::fromLatin1(expected.title));
        // Both branches are cast to QWidget* because a conditional expression needs one common
        // type for the two hosts.
        QWidget* host = expected.in3DWindow ? static_cast<QWidget*>(window.Get3DToolBarHost())
                                            : static_cast<QWidget*>(window.Get2DToolBarHost());
        EXPECT_EQ(toolBar->parentWidget(), host);
        EXPECT_EQ(toolBar->GetModes(), expected.modes);
        // The cast names the interface base of the window, so that both sides of the comparison
        // are the same pointer type.
        EXPECT_EQ(toolBar->GetMenuProvider(), static_cast<QuilvanixInterface*>(&window));
    }
    // The 36 rows of the table less the 12 that are switched off. A change of the configured
    // switches alters this number and the one below.
    EXPECT_EQ(built.size(), 24);
    // In the order they were made, which the settings of their visibility
    // follow.
    EXPECT_EQ(ObjectNames(window.GetToolBars()), built);
    // Counts by type alone, so a tool bar with an unlisted name or with no name makes the total
    // differ from 24.
    EXPECT_EQ(window.findChildren<KqToolBar*>().size(), 24);
}

// Goes through on, off and on again, so both directions of the link are seen whatever the state of
// the action and the tool bar was at the start.
TEST_F(QuilvanixToolBars, EachToolBarFollowsItsCheckAction)
{
    Quilvanix window;
    for (const ToolBarCase& expected : ToolBarCases()) {
        // Leaves 23 tool bars to test: the 24 existing ones less UV Editor Toolbar, whose row has
        // no check action.
        if (!expected.exists || expected.checkAction == nullptr)
            continue;
        SCOPED_TRACE(expected.objectName);
        KqToolBar* toolBar = window.GetToolBar(QString::fromLatin1(expected.objectName));
        // The table holds a pointer to a member, not an action, so it has to be applied to this
        // window to get the action itself.
        QAction* check = window.*expected.checkAction;
        ASSERT_NE(check, nullptr);
        // The form makes the check actions checkable.
        check->setCheckable(true);
        // If the action is already checked, this call signals nothing, and the next line then
        // tests that the tool bar was already shown to match.
        check->setChecked(true);
        // isHidden() tells whether the tool bar itself was hidden. isVisible() would not do here,
        // because it also needs shown parents and the test does not show the window.
        EXPECT_FALSE(toolBar->isHidden());
        check->setChecked(false);
        EXPECT_TRUE(toolBar->isHidden());
        check->setChecked(true);
        EXPECT_FALSE(toolBar->isHidden());
    }
}

// Checks a switched-off group from three sides: the member is null, no child of that name is left,
// and the menus, actions and action group that the code would make for it are absent. Looking at
// the member alone would miss an action that is still alive under the window.
TEST_F(QuilvanixToolBars, SwitchedOffGroupsLeaveNoToolBarMenuOrAction)
{
    // No event loop runs in the test, so an object given to deleteLater() would still be found by
    // name unless its deferred delete is delivered by hand.
    Quilvanix window;
    // The annotation menu goes by a deferred delete.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Pointers to members instead of actions, because the same entry is read from two objects:
    // from the window, where it must be null, and from the fresh form, where it still gives the
    // object name.
    const QList<FormAction> deletedActions = {
        // 15 3D pattern editing
        &Quilvanix::action_ToolBar3DPatternEdit, &Quilvanix::action_ToolBar3DSeam,
        // 119 binding
        &Quilvanix::action_ToolBar3DTrim, &Quilvanix::actionEdit_Binding, &Quilvanix::actionCreate_Binding,
        &Quilvanix::actionBinding_Toolbar,
        // 111 notches, inside the 2D pattern group
        &Quilvanix::actionNotch,
        // 22 topstitch deletes this one although it is on
        &Quilvanix::actionSeamLine_Stitching,
        // 72 puckering
        &Quilvanix::action_ToolBar2DPuckering, &Quilvanix::actionEdit_Puckering, &Quilvanix::actionSegment_Puckering,
        &Quilvanix::actionSeam_Line_Puckering, &Quilvanix::actionShow_2D_Puckerings,
        // 23 sketch
        &Quilvanix::action_Add_Annotation, &Quilvanix::action_Add_PatternSymbol, &Quilvanix::action_3D_Show_Memo,
        &Quilvanix::action_2D_Show_Memo, &Quilvanix::action_ToolBarSketch,
        // 26 capture
        &Quilvanix::action_ToolBarCapture,
        // 29 sublayers
        &Quilvanix::actionSet_Sublayer, &Quilvanix::action_Toolbar2D_SubLayer,
        // 121 UV guide
        &Quilvanix::actionUV_Toolbar, &Quilvanix::actionShow_UVGuide, &Quilvanix::actionEdit_UV,
        // 52 avatar tape
        &Quilvanix::action_Show_Avatar_Tape, &Quilvanix::action_ToolBarAvatarTape, &Quilvanix::action_Edit_Avatar_Tape,
        &Quilvanix::action_Circum_Avatar_Tape, &Quilvanix::action_Linear_Avatar_Tape,
        &Quilvanix::action_Update_Avatar_Tape,
        // 75 garment resolution
        &Quilvanix::action_ToolBarResGarment, &Quilvanix::action_HR_Garment_Tool, &Quilvanix::action_LR_Garment_Tool,
        &Quilvanix::action_CR_Garment_Tool,
        // 95 annotations
        &Quilvanix::action_Select_And_Move_Annotation, &Quilvanix::actionShow_Annotation,
        &Quilvanix::action_Delete_Annotation, &Quilvanix::action_Toolbar2D_Annotation,
        // 103 grading
        &Quilvanix::action_Edit_Grading, &Quilvanix::action_Show_Grading, &Quilvanix::action_Remove_Graded_Size,
        &Quilvanix::action_Flip_Horizontally_For_Grading, &Quilvanix::action_Flip_Vertically_For_Grading,
        &Quilvanix::action_Delete_Grading_Rule, &Quilvanix::action_Rename_Grading_Rule,
        &Quilvanix::action_Toolbar2D_Grading};
    // What the configured switches delete, found again by object name from
    // a fresh form of the same kind.
    QMainWindow reference;
    // The members are filled by setupUi(). The actions it makes belong to the reference window and
    // stay alive with it to the end of the test.
    Ui::QuilvanixClass form;
    form.setupUi(&reference);
    for (FormAction member : deletedActions) {
        // Read from the fresh form because the window's own member is expected to be null and can
        // no longer tell the name.
        const QString name = (form.*member)->objectName();
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(window.*member, nullptr);
        EXPECT_EQ(window.findChild<QAction*>(name), nullptr) << "the action is gone, not only its member";
    }
    // The same two checks for the menus that the form itself contains. The ones the window makes
    // in code have no form member and are asked for through their getters further down.
    for (FormMenu member : {&Quilvanix::menuBinding, &Quilvanix::menuPuckering, &Quilvanix::menuSketch,
                            &Quilvanix::menuAvatar_Tape, &Quilvanix::menuPattern_Annotation}) {
        const QString name = (form.*member)->objectName();
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(window.*member, nullptr);
        EXPECT_EQ(window.findChild<QMenu*>(name), nullptr);
    }
    // A group that is off deletes only what it lists.
    EXPECT_NE(window.actionDelete_Puckering_Lines, nullptr);
    // Together with the line above this guards against deleting by likeness: both names speak of
    // puckering, yet neither is in the list of group 72, so they must survive it.
    EXPECT_NE(window.actionDelete_Puckering_Line, nullptr);
    EXPECT_NE(window.action_ToolBarMeasure, nullptr);
    // Its own menus, group and actions are never made.
    for (QMenu* menu : {window.GetBindingMenu(), window.GetPuckeringLineMenu(), window.GetPuckeringLinesMenu(),
                        window.GetSketchPasteMenu(), window.GetSketchMenu(), window.GetSketchLineMenu(),
                        window.GetSketchPointMenu(), window.GetUVGuideFitMenu(), window.GetUVGuideLockMenu()})
        EXPECT_EQ(menu, nullptr);
    EXPECT_EQ(window.GetSketchActionGroup(), nullptr);
    EXPECT_EQ(window.GetUVGuideFitAction(), nullptr);
    EXPECT_EQ(window.GetUVGuideLockAction(), nullptr);
    // The name that the two UV guide actions carry when group 121 is on. With the group off not
    // even one may exist.
    EXPECT_EQ(window.findChild<QAction*>(QStringLiteral("actionSelectUVGuide")), nullptr);
}

// Covers the helpers that add actions: given a null action they must leave the target as it was.
// The final sweep then looks for the two deleted actions by name in all child widgets of the
// window.
TEST_F(QuilvanixToolBars, ADeletedActionIsNeverAddedLater)
{
    Quilvanix window;
    // Deleted although its group is on: the member is null, so the adds
    // that fill tool bars and menus later skip it instead of reaching a
    // freed action.
    ASSERT_EQ(window.actionSeamLine_Stitching, nullptr);
    // The second null member, this one from group 119, which is off. The tests below thus use one
    // action from a group that is on and one from a group that is off.
    ASSERT_EQ(window.action_ToolBar3DTrim, nullptr);
    KqToolBar* stitch = window.GetToolBar(QStringLiteral("Stitch ToolBar"));
    ASSERT_NE(stitch, nullptr);
    // Counted before the call, so that the test compares the change and does not depend on how
    // many items the tool bar holds.
    const int buttons = stitch->actions().size();
    AddActionToToolBar(stitch, window.actionSeamLine_Stitching);
    EXPECT_EQ(stitch->actions().size(), buttons);
    QMenu* piping = window.GetPipingMenu();
    ASSERT_NE(piping, nullptr);
    const int entries = piping->actions().size();
    // The same rule for a menu. The call after it adds to a menu of the form, for which no count
    // is taken; the sweep below covers that one.
    AddActionToWidget(piping, window.action_ToolBar3DTrim);
    AddActionToWidget(window.menu_Materials_Piping, window.action_ToolBar3DTrim);
    EXPECT_EQ(piping->actions().size(), entries);
    // Nothing in the window shows either of them.
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        // Tool bars and menus are both widgets with an action list, so one loop over the widgets
        // reaches the entries of either.
        for (const QAction* action : widget->actions()) {
            EXPECT_NE(action->objectName(), QStringLiteral("actionSeamLine_Stitching"));
            EXPECT_NE(action->objectName(), QStringLiteral("action_ToolBar3DTrim"));
        }
    }
}

// Compares the complete contents of the context menus made together with the tool bars, so an
// entry that is added, dropped or moved fails the test as much as a lost separator.
TEST_F(QuilvanixToolBars, TheGroupMenusHoldTheirEntriesInOrder)
{
    Quilvanix window;
    // The name serves the trace message only. The menu pointer is read when the list is built,
    // which is why the window has to be constructed first.
    struct MenuCase {
        const char* name;
        QMenu* menu;
        QStringList entries;
    };
    const QList<MenuCase> cases = {
        {"piping",
         window.GetPipingMenu(),
         {"action_DeletePiping", "action_RefreshPiping", "-", "actionActivate_Pattern_with_Seam_Lines",
          "actionFreeze_Only_Pattern", "action_Quadrangulate_Selected", "action_Triangulate_Selected", "-",
          "action_HidePiping", "action_ShowAll3DPipings"}},
        {"button unlock", window.GetButtonUnlockMenu(), {"actionButton_Unlock"}},
        {"zipper",
         window.GetZipperMenu(),
         {"action_DeleteZipper", "action_ReverseZipupDirectionZipper", "action_FlipNormalZipper",
          "actionActivate_Pattern_with_Seam_Lines", "actionFreeze_Only_Pattern", "action_Reset_Slider_Arrangement",
          "action_ShowZipperSlider"}},
        {"seam tape", window.GetSeamTapeMenu(), {"action_Delete_Seam_Taping"}},
        // Filled with the other context menus of the window.
        {"topstitch line",
         window.GetTopStitchLineMenu(),
         {"actionSelect_All_TopStitchWithSame", "-", "actionAssign_To_New_TopStitchStyle", "-",
          "actionDelete_Stitch_Line"}},
        {"topstitch lines", window.GetTopStitchLinesMenu(), {"actionDelete_Stitch_Lines"}},
        // Filled before each showing.
        {"UV editor", window.GetUVEditorMenu(), {}},
    };
    for (const MenuCase& expected : cases) {
        SCOPED_TRACE(expected.name);
        ASSERT_NE(expected.menu, nullptr);
        // Ownership: the menu is a child of the main window and is deleted with it.
        EXPECT_EQ(expected.menu->parent(), &window);
        EXPECT_EQ(MenuEntries(expected.menu), expected.entries);
    }
    // The menus refreshed before they show record the refresh slot until the
    // window has it.
    if (window.metaObject()->indexOfMethod("OnUpdateMenu()") < 0) {
        // Compared with a list of exactly one slot, so a menu that recorded the refresh twice, or
        // recorded another slot too, would fail. Once the window has the slot the surrounding
        // condition skips this part.
        for (QMenu* menu : {window.GetTopStitchLinesMenu(), window.GetUVEditorMenu()})
            EXPECT_EQ(menu->property("missingCommandSlot").toStringList(), QStringList{"OnUpdateMenu()"});
    }
}

// Checks the button from both ends: its own parent, action and name, and its place among the items
// of the tool bar.
TEST_F(QuilvanixToolBars, TheUVEditorToolBarCarriesTheSnapshotButton)
{
    Quilvanix window;
    KqToolBar* toolBar = window.GetToolBar(QStringLiteral("UV Editor Toolbar"));
    ASSERT_NE(toolBar, nullptr);
    KqToolButton* button = window.GetUVSnapshotButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->parentWidget(), toolBar);
    // The button takes its command from the form's action, and its object name equals that
    // action's name.
    EXPECT_EQ(button->defaultAction(), window.actionSnap_Shot);
    EXPECT_EQ(button->objectName(), QStringLiteral("actionSnap_Shot"));
    // Ahead of the tool bar's right end, the last item.
    const QList<QAction*> items = toolBar->actions();
    // Guards the index in the next check. With two items size() - 2 is 0, the first item; with
    // fewer it would be negative.
    ASSERT_GE(items.size(), 2);
    // A widget in a tool bar is represented by an action, so the position is looked up in the
    // action list and turned back into the widget. With five items, for example, index 3 must be
    // the button and index 4 the end piece.
    EXPECT_EQ(toolBar->widgetForAction(items.at(items.size() - 2)), button);
}

// Holds whether or not a receiver has its slot yet: a slot that exists must not be recorded on the
// action, and one that does not exist must be. Adding a slot to a receiver therefore needs no
// change here.
TEST_F(QuilvanixToolBars, CommandsReachTheirSlotsOrRecordThemAsMissing)
{
    Quilvanix window;
    // The commands go to the scenes of the two views, not to the view widgets, so the scenes are
    // the objects whose slots are looked up.
    QObject* view3D = window.Get3DViewWidget()->GetScene();
    QObject* view2D = window.Get2DViewWidget()->GetScene();
    // The slot is written as Qt's normalized signature, with argument types and no spaces, because
    // it is used both for the method look-up and for the comparison with the recorded text.
    struct CommandCase {
        QAction* action;
        QObject* receiver;
        const char* slot;
    };
    const QList<CommandCase> cases = {
        {window.actionCreate_Piping_3D, view3D, "OnCreatePiping()"},
        {window.action_DeletePiping, &window, "OnDelete()"},
        {window.actionButton_Unlock, view3D, "OnUnlockDanchu()"},
        {window.action_DeleteZipper, &window, "OnDelete()"},
        {window.action_CreateDart, view2D, "OnCreateDart()"},
        {window.actionRepeat_Pattern, view2D, "OnRepeatPattern()"},
        {window.action_Add_Internal_Line_as_Angle_Local, view2D, "OnAddInternalLineAsAngleLocal()"},
        {window.actionCreate_Stitch_On_Selected_Shapes, view2D, "OnCreateStitchOnSelectedShapes()"},
        {window.actionDelete, view3D, "OnCancelGhostMeasure()"},
        {window.actionSnap_Shot, view2D, "OnUVSnapshot()"},
        {window.actionSetStraightOnFlattening, view3D, "OnSetStraightOnFlattening(bool)"},
        {window.action_Pleats_Fold, view2D, "OnPleatsFoid()"},
        {window.actionLinear_Distance_Measurement, view3D, "OnLinearDistanceMeasure()"},
    };
    for (const CommandCase& expected : cases) {
        SCOPED_TRACE(expected.slot);
        ASSERT_NE(expected.action, nullptr);
        // indexOfMethod() returns -1 for an unknown signature and searches the base classes too,
        // so an inherited slot counts as present.
        const bool present = expected.receiver->metaObject()->indexOfMethod(expected.slot) >= 0;
        // An action on which nothing was recorded has no such property. The invalid value then
        // turns into an empty list, which contains no slot.
        const QStringList missing = expected.action->property("missingCommandSlot").toStringList();
        // Asks for containment and not for equality, so other slots recorded on the same action do
        // not matter. If OnDelete() is found on the window, present is true and the list must not
        // name it; if not, the list must.
        EXPECT_EQ(missing.contains(QString::fromLatin1(expected.slot)), !present);
    }
    // Kept when the base-line group is on as when it is off.
    EXPECT_NE(window.actionCutAndSewPatternRemoveSymmetry3D, nullptr);
    // The garment measures start hidden.
    window.actionShow_Garment_Measurements->setCheckable(true);
    EXPECT_FALSE(window.actionShow_Garment_Measurements->isChecked());
}

namespace {

// One setting of the two edges and the areas that must result. The stored numbers are values of
// Qt::ToolBarArea: 1 left, 2 right, 4 top and 8 bottom.
struct PlacementCase {
    const char* name;
    // Stored edges; an invalid QVariant leaves the key out.
    QVariant edge3D;
    // Held as a QVariant like the 3D edge, so a case can store a number, a text or nothing at all.
    QVariant edge2D;
    Qt::ToolBarArea area3D;
    Qt::ToolBarArea area2D;
};

// Row 1 and row 2 of each host window, by object name, in placement order,
// for the tool bars that exist in the configured switches.
const QStringList k3DRow1 = {"Simulation ToolBar", "Pattern Select ToolBar", "Tack Toolbar",
                             "Line Tack Toolbar",  "Cloth ToolBar",          "Measure ToolBar"};
// Row 1 and row 2 make 6 + 9 = 15 tool bars, the number of existing table rows with in3DWindow
// set. The order here is that of placement and differs from the build order of the table.
const QStringList k3DRow2 = {"Avatar ToolBar",      "3D BaseLine ToolBar", "Flattening ToolBar",
                             "Fabric Edit ToolBar", "Button ToolBar",      "Zipper Toolbar",
                             "Piping ToolBar",      "Press ToolBar",       "Garment Measure ToolBar"};
const QStringList k2DRow1 = {"Pattern Edit ToolBar", "Pleats ToolBar", "UV Editor Toolbar"};
// With row 1 this makes 3 + 6 = 9 tool bars, the rest of the 24. One that is missing from both
// lists would show up as a difference in the compared line text.
const QStringList k2DRow2 = {"Sewing ToolBar",    "Block Toolbar",  "Steam Toolbar",
                             "Seam Tape ToolBar", "Fabric ToolBar", "Stitch ToolBar"};

// The tool bars of a host window line by line in reading order (top to
// bottom, or left to right on a side edge), as laid out in a large enough
// host: "A|B;C|D".
std::string LinesInReadingOrder(Quilvanix& window, QMainWindow* host, Qt::ToolBarArea area)
{
    // Large enough for the longest row to fit on one line, so that a line break in the result
    // stands for a real tool bar break.
    host->resize(4000, 3000);
    // The layout is given its rectangle directly, since the test does not show the host and the
    // positions are needed at once.
    host->layout()->setGeometry(QRect(0, 0, 4000, 3000));
    const bool horizontal = area == Qt::TopToolBarArea || area == Qt::BottomToolBarArea;
    // Takes whatever the window lists for this host, not the expected names, so an unexpected tool
    // bar appears in the text as well.
    QList<KqToolBar*> bars;
    for (KqToolBar* toolBar : window.GetToolBars())
        if (toolBar->parentWidget() == host)
            bars << toolBar;
    // The coordinate that tells the lines apart: the top edge for tool bars at the top or bottom,
    // the left edge for those at a side.
    const auto across = [&](const KqToolBar* bar) {
        return horizontal ? bar->geometry().top() : bar->geometry().left();
    };
    // The coordinate that orders the tool bars within one line, at right angles to the one above.
    const auto along = [&](const KqToolBar* bar) {
        return horizontal ? bar->geometry().left() : bar->geometry().top();
    };
    // Sorts by line first and by position within the line second. At the top edge, positions
    // (left, top) of (200, 0), (0, 30) and (0, 0) come out as (0, 0), (200, 0), (0, 30).
    std::sort(bars.begin(), bars.end(), [&](const KqToolBar* a, const KqToolBar* b) {
        return across(a) != across(b) ? across(a) < across(b) : along(a) < along(b);
    });
    QString lines;
    for (int i = 0; i < bars.size(); ++i) {
        // The separator is put before an item, so the first gets none. With A and B both at 0
        // across and C at 30, the text becomes "A|B;C".
        if (i > 0)
            lines += across(bars.at(i)) != across(bars.at(i - 1)) ? QLatin1Char(';') : QLatin1Char('|');
        lines += bars.at(i)->objectName();
    }
    // A std::string, so that a failed comparison prints the two lines as readable text.
    return lines.toStdString();
}

// Checks both host windows of one window against a case. The area is asked for by tool bar; the
// order and the break between the rows are read from the laid-out positions.
void ExpectPlacement(Quilvanix& window, const PlacementCase& expected)
{
    for (const bool in3D : {true, false}) {
        SCOPED_TRACE(in3D ? "3D window" : "2D window");
        QMainWindow* host = in3D ? static_cast<QMainWindow*>(window.Get3DToolBarHost())
                                 : static_cast<QMainWindow*>(window.Get2DToolBarHost());
        const Qt::ToolBarArea area = in3D ? expected.area3D : expected.area2D;
        const QStringList& row1 = in3D ? k3DRow1 : k2DRow1;
        const QStringList& row2 = in3D ? k3DRow2 : k2DRow2;
        // Asked by name through the window, so a tool bar that was never placed in its host fails
        // here under its own name.
        for (const QString& name : row1 + row2)
            EXPECT_EQ(host->toolBarArea(window.GetToolBar(name)), area) << name.toStdString();
        // Two lines, row 1 above or left of row 2 on every edge.
        EXPECT_EQ(LinesInReadingOrder(window, host, area),
                  (row1.join(QLatin1Char('|')) + QLatin1Char(';') + row2.join(QLatin1Char('|'))).toStdString());
    }
}

} // namespace

// Stores the edges first and then builds a window, since the placement under test is the one made
// during construction. The cases include edges stored as text and values that are no edge, which
// must both end in a valid area.
TEST_F(QuilvanixToolBars, TheToolBarsSitInTwoRowsOnTheStoredEdges)
{
    // In the third case 1 and 2 give left and right. The text "4" is accepted as the number 4,
    // while the text "left" is not and ends at the top, like 3, 16 and -1.
    const QList<PlacementCase> cases = {
        {"no stored edges: both at the top", QVariant(), QVariant(), Qt::TopToolBarArea, Qt::TopToolBarArea},
        {"3D at the bottom, 2D unaffected", 8, QVariant(), Qt::BottomToolBarArea, Qt::TopToolBarArea},
        {"left and right", 1, 2, Qt::LeftToolBarArea, Qt::RightToolBarArea},
        {"top stored as text", QStringLiteral("4"), 8, Qt::TopToolBarArea, Qt::BottomToolBarArea},
        // Not an edge: refused for the top, so that no tool bar is left out.
        {"invalid edges", 3, QStringLiteral("left"), Qt::TopToolBarArea, Qt::TopToolBarArea},
        {"edges out of range", 16, -1, Qt::TopToolBarArea, Qt::TopToolBarArea},
    };
    for (const PlacementCase& expected : cases) {
        SCOPED_TRACE(expected.name);
        QSettings settings;
        // Removes the whole group of keys, so the edges of the case before do not stay behind when
        // this one leaves a key out.
        settings.remove(QStringLiteral("preference/ToolBar"));
        if (expected.edge3D.isValid())
            settings.setValue(QStringLiteral("preference/ToolBar/3DToolbar_Orientation"), expected.edge3D);
        if (expected.edge2D.isValid())
            settings.setValue(QStringLiteral("preference/ToolBar/2DToolbar_Orientation"), expected.edge2D);
        // Set to true beforehand, so that the false expected after the window is built must come
        // from the placement itself.
        settings.setValue(QStringLiteral("preference/ToolBar/Changed"), true);
        settings.sync();
        // A new window per case, made after the settings are written, because it reads the edges
        // while it is being built.
        Quilvanix window;
        ExpectPlacement(window, expected);
        // Read through a new settings object. A key that was removed would read as false too, so
        // either way of clearing the mark passes.
        EXPECT_FALSE(QSettings().value(QStringLiteral("preference/ToolBar/Changed")).toBool());
    }
}

// Places the tool bars repeatedly in one window. Each new orientation is applied twice, because
// the second call meets tool bars and breaks that are already where they belong and must not add
// another line.
TEST_F(QuilvanixToolBars, PlacingAgainMovesTheToolBarsToTheNewEdges)
{
    // Nothing is stored before this window is built, so the expected top edges rely on the stored
    // ones being absent or resolving to the top.
    Quilvanix window;
    ExpectPlacement(window, {"as built", QVariant(), QVariant(), Qt::TopToolBarArea, Qt::TopToolBarArea});
    // A new orientation from the preferences, then the same one again: the
    // rows stay two, with no tool bar left behind or doubled.
    const QList<PlacementCase> steps = {
        {"3D to the bottom, 2D to the left", 8, 1, Qt::BottomToolBarArea, Qt::LeftToolBarArea},
        {"the same again", 8, 1, Qt::BottomToolBarArea, Qt::LeftToolBarArea},
        {"back to the top", 4, 4, Qt::TopToolBarArea, Qt::TopToolBarArea},
        {"the same again", 4, 4, Qt::TopToolBarArea, Qt::TopToolBarArea},
    };
    for (const PlacementCase& step : steps) {
        SCOPED_TRACE(step.name);
        QSettings settings;
        // Both edges are valid in all the steps, so they are written without the check for an
        // absent value that the test above needs.
        settings.setValue(QStringLiteral("preference/ToolBar/3DToolbar_Orientation"), step.edge3D);
        settings.setValue(QStringLiteral("preference/ToolBar/2DToolbar_Orientation"), step.edge2D);
        settings.setValue(QStringLiteral("preference/ToolBar/Changed"), true);
        settings.sync();
        // Reads the stored edges again and moves the existing tool bars, so it has to come after
        // the settings are written.
        window.AddToolBarToMainWindow();
        ExpectPlacement(window, step);
        EXPECT_FALSE(QSettings().value(QStringLiteral("preference/ToolBar/Changed")).toBool());
    }
}

// The groups that the configured switches turn the other way, built again on
// a finished window after their switch changed.
TEST_F(QuilvanixToolBars, AGroupBuiltWithItsSwitchOffRemovesItsToolBarMenuAndActions)
{
    // Built with the configured switches, so the piping tool bar and its menu exist at first and
    // their removal can be observed.
    Quilvanix window;
    // A QPointer turns null when its object is destroyed. That shows the tool bar is really
    // deleted and not merely forgotten by the getter, and without reading freed memory.
    QPointer<KqToolBar> piping = window.GetToolBar(QStringLiteral("Piping ToolBar"));
    QPointer<QMenu> menu = window.GetPipingMenu();
    ASSERT_FALSE(piping.isNull());
    ASSERT_FALSE(menu.isNull());
    // The switch is changed before the group is built, because the build acts on the state it
    // finds at that moment.
    Library::GetInstance()->SetPlugInEnabled(39, false);
    window.BuildToolBarGroup(39);
    EXPECT_TRUE(piping.isNull());
    EXPECT_TRUE(menu.isNull());
    EXPECT_EQ(window.GetToolBar(QStringLiteral("Piping ToolBar")), nullptr);
    EXPECT_EQ(window.GetPipingMenu(), nullptr);
    // 24 less the piping tool bar: the list must drop the deleted one too, or later walks over it
    // would meet a dangling pointer.
    EXPECT_EQ(window.GetToolBars().size(), 23);
    for (QAction* action : {window.actionCreate_Piping_3D, window.action_ShowAll3DPipings, window.action_DeletePiping,
                            window.action_HidePiping, window.action_RefreshPiping, window.action_EditPiping_3D,
                            window.action_ToolBar3DPiping})
        EXPECT_EQ(action, nullptr);
    EXPECT_EQ(window.menu_Materials_Piping, nullptr);
    // The binding menu shares the piping's delete entry: with the piping
    // off it goes without it.
    Library::GetInstance()->SetPlugInEnabled(119, true);
    // Built after the piping group was removed, and the order matters: the shared delete entry is
    // null by now. The binding actions of the form were deleted during construction, so the group
    // also has to cope with their null members.
    window.BuildToolBarGroup(119);
    ASSERT_NE(window.GetBindingMenu(), nullptr);
    EXPECT_EQ(MenuEntries(window.GetBindingMenu()),
              (QStringList{"actionActivate_Pattern_with_Seam_Lines", "actionFreeze_Only_Pattern"}));
    EXPECT_NE(window.GetToolBar(QStringLiteral("Binding ToolBar")), nullptr);
}

// The tool bar follows triggered(), which comes from a choice, and not toggled(), which
// setChecked() sends as well. The steps below tell the two apart.
TEST_F(QuilvanixToolBars, TheGarmentResolutionToolBarFollowsOnlyAChoiceOfItsCheckAction)
{
    Quilvanix window;
    // A check action in place of the one the configured switch deleted.
    auto* check = new QAction(&window);
    check->setCheckable(true);
    // Put in place before the group is built, so that the build finds an action to connect to.
    window.action_ToolBarResGarment = check;
    Library::GetInstance()->SetPlugInEnabled(75, true);
    window.BuildToolBarGroup(75);
    KqToolBar* toolBar = window.GetToolBar(QStringLiteral("Garment Resolution Toolbar"));
    ASSERT_NE(toolBar, nullptr);
    EXPECT_EQ(toolBar->windowTitle(), QStringLiteral("Garment Resolution Toolbar"));
    EXPECT_EQ(toolBar->parentWidget(), window.Get3DToolBarHost());
    // The action starts unchecked, so this checks it and the tool bar has to be shown.
    check->trigger();
    EXPECT_FALSE(toolBar->isHidden());
    // A check mark the program sets does not hide it.
    check->setChecked(false);
    EXPECT_FALSE(toolBar->isHidden());
    // Restores the mark so that the next trigger() clears it. Without this line the trigger would
    // check the action again, which asks for the tool bar to be shown.
    check->setChecked(true);
    check->trigger();
    EXPECT_TRUE(toolBar->isHidden());
}

// Covers the group through on and off. As both actions have the same object name, they have to be
// told apart by their getters or texts, not by a look-up by name.
TEST_F(QuilvanixToolBars, TheTwoUVGuideActionsShareOneObjectName)
{
    Quilvanix window;
    Library::GetInstance()->SetPlugInEnabled(121, true);
    window.BuildToolBarGroup(121);
    EXPECT_NE(window.GetToolBar(QStringLiteral("UV ToolBar")), nullptr);
    QAction* fit = window.GetUVGuideFitAction();
    QAction* lock = window.GetUVGuideLockAction();
    ASSERT_NE(fit, nullptr);
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(fit->text(), QStringLiteral("Fit UV Guide to Selected"));
    EXPECT_EQ(lock->text(), QStringLiteral("Lock/Unlock UV Guide"));
    const QList<QAction*> named = window.findChildren<QAction*>(QStringLiteral("actionSelectUVGuide"));
    EXPECT_EQ(named.size(), 2);
    // A look-up by name finds only one of them.
    QAction* found = window.findChild<QAction*>(QStringLiteral("actionSelectUVGuide"));
    EXPECT_TRUE(found == fit || found == lock);
    ASSERT_NE(window.GetUVGuideFitMenu(), nullptr);
    ASSERT_NE(window.GetUVGuideLockMenu(), nullptr);
    // The whole list is compared, so each of the two menus must hold its own action and nothing
    // else.
    EXPECT_EQ(window.GetUVGuideFitMenu()->actions(), QList<QAction*>{fit});
    EXPECT_EQ(window.GetUVGuideLockMenu()->actions(), QList<QAction*>{lock});
    QObject* view2D = window.Get2DViewWidget()->GetScene();
    if (view2D->metaObject()->indexOfMethod("OnActivateLockUVGuide()") < 0) {
        EXPECT_EQ(lock->property("missingCommandSlot").toStringList(), QStringList{"OnActivateLockUVGuide()"});
    }
    // Off again: the two actions go with the group.
    Library::GetInstance()->SetPlugInEnabled(121, false);
    // The second build of the group on the same window, now with the switch off, has to undo the
    // first: the getters return null and both named actions are gone without any event being
    // processed.
    window.BuildToolBarGroup(121);
    EXPECT_EQ(window.GetUVGuideFitAction(), nullptr);
    EXPECT_EQ(window.GetUVGuideLockAction(), nullptr);
    EXPECT_EQ(window.GetToolBar(QStringLiteral("UV ToolBar")), nullptr);
    EXPECT_TRUE(window.findChildren<QAction*>(QStringLiteral("actionSelectUVGuide")).isEmpty());
}

// Checks the order of the pens twice, in the action group and among the buttons of the tool bar,
// and then the four context menus that come with the group.
TEST_F(QuilvanixToolBars, TheSketchToolBarShowsItsFourPensAsOneExclusiveGroup)
{
    Quilvanix window;
    Library::GetInstance()->SetPlugInEnabled(23, true);
    window.BuildToolBarGroup(23);
    KqToolBar* toolBar = window.GetToolBar(QStringLiteral("Sketch ToolBar"));
    ASSERT_NE(toolBar, nullptr);
    EXPECT_FALSE(toolBar->isHidden()) << "shown as soon as it is made";
    // The expected order for both the group and the buttons. The pens are actions of the form, not
    // in the list of those that group 23 deletes, so they are there when it is switched on later.
    const QList<QAction*> pens = {window.actionFree_Pen, window.actionPoly_Pen, window.actionComment,
                                  window.action_SketchEdit};
    QActionGroup* group = window.GetSketchActionGroup();
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->isExclusive());
    EXPECT_EQ(group->actions(), pens);
    // Collects the default actions of the items that are tool buttons. Other widgets, and buttons
    // without a default action, are passed over, which leaves out the end pieces.
    QList<QAction*> buttons;
    for (QAction* item : toolBar->actions())
        if (auto* button = qobject_cast<QToolButton*>(toolBar->widgetForAction(item)))
            if (button->defaultAction() != nullptr)
                buttons << button->defaultAction();
    // Between the tool bar's two end pieces.
    EXPECT_EQ(buttons, pens);
    for (QMenu* menu : {window.GetSketchPasteMenu(), window.GetSketchMenu(), window.GetSketchLineMenu(),
                        window.GetSketchPointMenu()}) {
        // Needed before the two checks below, which dereference the menu. The menus are made empty
        // and belong to the main window.
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->parent(), &window);
        EXPECT_TRUE(menu->actions().isEmpty());
    }
}
