/*
 * Checks that the main window fills its tool bars, context menus, action groups and menu signal
 * connections with the right actions, and that actions or menus deleted beforehand turn up in none
 * of them. Tables of object names state the content; Expected trims them to what the window still
 * has, while Entries, ButtonNames and Names turn live menus, bars and groups into string lists to
 * compare. Fixture tests make their bars first and then call Fill, which makes the buttons before
 * the groups. The other tests look at what the constructor built, some after flipping a switch in
 * the shared Library and rebuilding the menus.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QSet>
#include <QStringList>
#include <QVariant>

#include "CommandSlot.h"
#include "FormActionHelpers.h"
#include "KqWidget/KqToolBar.h"
#include "KqWidget/KqToolButton.h"
#include "Quilvanix.h"
#include "QuilvanixActionGroups.h"
#include "QuilvanixContextMenus.h"
#include "QuilvanixToolBarButtons.h"
#include "Source/Ingredient/Library/Library.h"
#include "support/WarningCapture.h"

using namespace Quilvane;

// A window that records which objects reach its event filter.
class ProbeWindow : public Quilvanix {
    Q_OBJECT
public:
    // Objects on which a QEvent::User passed through this window's filter. Only the pointers are
    // kept, for comparing identity.
    QSet<QObject*> filtered;

    // Qt calls this only for objects that have this window installed as event filter, so being
    // recorded proves the installation. Events that arrive while the Quilvanix constructor still
    // runs go to the base version, because the probe part does not exist yet.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The tests send this event type by hand. Recording nothing else keeps ordinary traffic
        // such as show, resize or paint events out of the set.
        if (event->type() == QEvent::User)
            filtered.insert(watched);
        // The base class still decides whether the event is swallowed, so the recording does not
        // change how the window behaves.
        return Quilvanix::eventFilter(watched, event);
    }
};

namespace {

// Reads the switch at the moment of the call, so a table built after SetPlugInEnabled follows the
// new state and one built before it does not.
bool IsOn(int switchNumber)
{
    return Library::GetInstance()->IsPlugInEnabled(switchNumber);
}

// The name when its feature switch is on, otherwise nothing.
QString IfOn(int switchNumber, const char* name)
{
    // The null string marks a blank entry that Expected throws away. With 111 off, IfOn(111,
    // "actionNotch") leaves no trace in the Pattern Edit row, and its neighbours move together.
    return IsOn(switchNumber) ? QString::fromLatin1(name) : QString();
}

// What a table expects of this window: entries whose action or menu the
// window no longer has (its feature deleted it) and entries off by switch
// drop out; "-" (a separator) stays.
QStringList Expected(const QWidget& window, const QStringList& entries)
{
    // Order and repeats are kept, and separators are not merged. If the window has lost
    // actionDelete, {"actionDelete", "-", "action_EditCopy"} becomes {"-", "action_EditCopy"}, so
    // a menu that tidied up its leading or doubled separators would fail the comparison.
    QStringList result;
    for (const QString& entry : entries) {
        // Has to come before the lookups: findChild takes a null name as no name filter at all and
        // would return just any action, which would let the blank into the result.
        if (entry.isEmpty())
            continue;
        if (entry == QLatin1String("-")) {
            result << entry;
            continue;
        }
        // The ">" is the notation Entries uses for submenus. It is cut off for the lookup only;
        // the entry goes into the result with it, so both sides compare equal.
        if (entry.startsWith(QLatin1Char('>'))) {
            // A form submenu by object name, or a menu made here by title.
            const QString name = entry.mid(1);
            // Only names that begin with "menu" are looked up. ">menu_2DPattern_Align" drops out
            // once that menu is deleted, while a title such as ">Pin" passes unchecked. A titled
            // submenu that depends on a switch must therefore be left out by the caller, as the
            // point and line menu tables do with IsOn(117).
            if (!name.startsWith(QLatin1String("menu")) || window.findChild<QMenu*>(name) != nullptr)
                result << entry;
            continue;
        }
        // The search covers the whole object tree below the window, so it shows that the action
        // exists, not that its feature is on. Actions that stay in the form while their switch is
        // off need IfOn in the table.
        if (window.findChild<QAction*>(entry) != nullptr)
            result << entry;
    }
    return result;
}

// A menu as text: action object names, "-" for separators, ">" and the
// object name (or the title) for submenus.
QStringList Entries(const QMenu* menu)
{
    QStringList entries;
    // A null menu gives the same empty list as a menu without entries. A test that has to tell the
    // two apart must check the pointer itself.
    if (menu == nullptr)
        return entries;
    // A submenu sits in its parent as an action whose menu() is set, and the name is taken from
    // that menu rather than from the action. This yields ">menuCamera_Properties" for a menu with
    // an object name and ">Pin" for one that has only a title, the two forms Expected can handle.
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            entries << QStringLiteral("-");
        else if (QMenu* submenu = action->menu())
            entries << QLatin1Char('>') + (submenu->objectName().isEmpty() ? submenu->title() : submenu->objectName());
        else
            entries << action->objectName();
    }
    return entries;
}

// A tool bar wraps each inserted widget in an action, so the button is reached through
// widgetForAction. The cast leaves out separators, the trailing placeholder and any other widget
// that is not a KqToolButton. The names come in tool bar order, which makes a comparison check the
// order too.
QStringList ButtonNames(const KqToolBar* toolBar)
{
    QStringList names;
    for (QAction* action : toolBar->actions())
        if (auto* button = qobject_cast<KqToolButton*>(toolBar->widgetForAction(action)))
            names << button->objectName();
    return names;
}

// A group lists its actions in the order they were added, so comparing this list tests the order
// of joining as well as the membership.
QStringList Names(const QList<QAction*>& actions)
{
    QStringList names;
    for (const QAction* action : actions)
        names << action->objectName();
    return names;
}

// One tool bar by object name with the object names of its buttons from first to last. The list
// may hold blanks from IfOn and has to go through Expected before it is compared with a real bar.
struct ToolBarRow {
    const char* name;
    QStringList buttons;
};

// The buttons of every tool bar in order.
std::vector<ToolBarRow> ToolBarTable()
{
    // Built anew on each call, because IfOn reads the switches while the table is made. An action
    // may stand in more than one row: action_Transform_Graphic has a button on both the Fabric
    // Edit and the Fabric bar. The window's UV Editor Toolbar has no row.
    return {
        {"Simulation ToolBar", {"action_SimStop"}},
        {"Pattern Select ToolBar",
         {"actionMove_Pattern", "actionMultiple_Selection", "actionMultiple_Pinning", "actionFold_Pattern"}},
        {"Press ToolBar", {"actionPress"}},
        {"Tack Toolbar", {"actionEdit_Basting", "actionTack", "actionTack_on_Avatar"}},
        {"Line Tack Toolbar", {"actionEdit_LineTack", "actionLine_Tack", "actionLine_TackonAvatar"}},
        {"Cloth ToolBar", {"actionInitialize_to_Arrange", "action_DrapePattern"}},
        {"Avatar ToolBar", {"action_MotionStart"}},
        {"Measure ToolBar",
         {"actionEdit_Measure_Line", "actionCreate_Circumference_Measure", "actionCreate_Tape_Measure"}},
        {"Avatar Tape ToolBar",
         {"action_Edit_Avatar_Tape", "action_Circum_Avatar_Tape", "action_Linear_Avatar_Tape", "actionAdd_Line_Pin"}},
        {"Garment Measure ToolBar",
         {"actionEdit_Garment_Measurement", "actionLinear_Distance_Measurement", "actionRound_Garment_Measure"}},
        {"3D Pattern Edit ToolBar", {"actionEdit_Pattern_in_3D"}},
        {"Sewing Edit ToolBar",
         {"actionEdit_Sewing_3D", "actionSegment_Sewing_in_3D", "actionFree_Sewing_in_3D", "action_Show2DSeamLine"}},
        {"Piping ToolBar", {"action_EditPiping_3D", "actionCreate_Piping_3D"}},
        {"Binding ToolBar", {"actionEdit_Binding", "actionCreate_Binding"}},
        {"Button ToolBar",
         {"actionEdit_Button_Button_Hole", "actionCreate_Button", "actionCreate_ButtonHole", "actionButton_Lock"}},
        {"Zipper Toolbar", {"action_CreateZipper"}},
        {"Fabric Edit ToolBar",
         {"actionEdit_Grainline_3D", "action_Transform_Graphic", "actionCreate_Print_Overlay_3D"}},
        {"3D BaseLine ToolBar", {"actionEdit_Cut_Line_on_Pattern", "actionDraw_Cut_Line_on_Pattern"}},
        {"Flattening ToolBar", {"actionEdit_Cut_Line_on_Avatar", "actionDraw_Cut_Line_on_Avatar", "actionFlattening"}},
        {"Pattern Edit ToolBar",
         {"action_TransformShape", "action_PatternEdit", "action_ChangeToCurve", "action_Edit_Curve_Point",
          "action_PointAdd", IfOn(111, "actionNotch"), "action_Edit_Round_Corner", "action_Slash_And_Spread",
          "action_PatternCreate", "action_CreateRectanglePattern", "actionCreate_Circle_Pattern",
          "action_CreateInnerPolygon", "action_CreateInnerRectangle", "actionCreate_Inner_Circle", "action_CreateDart",
          "action_Trace_Shape", IfOn(109, "actionOuter_Seam_Allowance")}},
        {"Pleats ToolBar", {"action_Pleats_Fold", "action_Pleats_Sewing"}},
        {"UV ToolBar", {"actionEdit_UV", "actionShow_UVGuide"}},
        {"Block Toolbar", {"action_Show_Block_Sewing"}},
        {"Sewing ToolBar",
         {"action_SeamModify", "actionSegment_Sewing", "actionFree_Sewing", "action_Show2DSeamLine",
          "actionCheck_Sewing_Length"}},
        {"Seam Tape ToolBar", {"action_Edit_Seam_Taping"}},
        {"Steam Toolbar", {"actionSteam"}},
        {"Stitch ToolBar",
         {"actionEdit_Stitch", "actionSegment_Stitching", "actionFree_Stitching", "actionSeamLine_Stitching",
          "actionShow_Stitch_Lines"}},
        {"Puckering ToolBar",
         {"actionEdit_Puckering", "actionSegment_Puckering", "actionSeam_Line_Puckering", "actionShow_2D_Puckerings"}},
        {"Fabric ToolBar",
         {"action_EditGrainLine", "action_Transform_Graphic", "action_InsertPrintTexture", "actionTexture_Snapshot_2D",
          "action_ShowPatternTexture"}},
        {"Sublayer ToolBar", {"actionSet_Sublayer"}},
        {"Annotation ToolBar",
         {"action_Select_And_Move_Annotation", "action_Add_Annotation", "action_Add_PatternSymbol",
          "actionShow_Annotation"}},
        {"Capture ToolBar", {"actionLoad_Background_Texture", "actionCapture_3D_Cloth_Window"}},
        {"Garment Resolution Toolbar", {"action_HR_Garment_Tool", "action_LR_Garment_Tool", "action_CR_Garment_Tool"}},
        {"Grading ToolBar", {"action_Edit_Grading", "action_Show_Grading"}},
    };
}

// The members of the groups that start with one checked.
QStringList GroupedActions()
{
    // Covers five groups: garment style, avatar style, 2D tools, languages and simulation quality.
    // Of the 2D tools only the first three are listed, which is enough for action_PatternEdit to
    // show its check. An action that is not checkable reports isChecked() as false, so a start
    // check on an action missing here could not be seen after Fill.
    return {"action_ClothThick",
            "action_ClothTexture",
            "action_ClothFill",
            "actionTransparent_Surface",
            "action_ClothWireFrame",
            "action_AvatarFill",
            "action_AvatarOnlyFill",
            "action_AvatarWireFrame",
            "action_TransformShape",
            "action_PatternEdit",
            "actionTransform_Point_Line",
            "actionEnglish",
            "actionKorean",
            "actionArabic",
            "actionChinese",
            "actionJapanese",
            "actionFrench",
            "actionRussian",
            "actionTurkish",
            "actionPortuguese_Brazil",
            "actionSpanish",
            "actionItalian",
            "actionTaiwan",
            "actionNormal_Simulation",
            "actionComplete_Simulation",
            "actionBest_Simulation"};
}

// A window whose tool bars are stand-ins made here, held by a window of
// their own, so that the fill sees exactly the tool bars a test names.
class ToolBarButtonsTest : public ::testing::Test {
protected:
    // The constructor has already built this window's own bars, menus and groups. Fill runs the
    // button and group steps once more on the bars below, and the tests look at the result of that
    // second run.
    Quilvanix window;
    // Owns the bars as their parent. Members are destroyed in reverse order, so the bars and their
    // buttons go while the window and its actions still exist.
    QMainWindow host;
    // Bars by object name, not owned by the map. Iteration follows the sorted names, not the order
    // of ToolBarTable, so anything that depends on table order must walk the table and look the
    // bars up here.
    std::map<QString, KqToolBar*> bars;

    // The map entry is what makes a bar visible to Fill; the object name alone would not do,
    // because the lookup never searches host. Using a name twice replaces the entry, while the
    // first bar stays with host and gets no buttons.
    KqToolBar* MakeBar(const QString& name)
    {
        auto* bar = new KqToolBar(&host);
        bar->setObjectName(name);
        bars[name] = bar;
        return bar;
    }
    // Must run before Fill, which asks for each bar once and skips those it cannot get.
    void MakeAllBars()
    {
        for (const ToolBarRow& row : ToolBarTable())
            MakeBar(QString::fromLatin1(row.name));
    }
    // The constructor's steps that depend on the tool bars, on these bars.
    // The grouped actions are checkable as the form makes them.
    void Fill()
    {
        // Comes before CreateActionGroups so that the checks set there can show. The null test
        // lets a test delete some of these actions before it calls Fill.
        for (const QString& name : GroupedActions())
            if (QAction* action = window.findChild<QAction*>(name))
                action->setCheckable(true);
        // Answers null for a name the test did not make, which stands for a window without that
        // tool bar. This is how a test limits the fill to a few bars, although the window has bars
        // of its own.
        window.FillToolBarButtons([this](const QString& name) -> KqToolBar* {
            auto found = bars.find(name);
            return found == bars.end() ? nullptr : found->second;
        });
        // The groups come after the buttons because the selecting and measuring tools join tools3D
        // only when their bars were filled.
        window.CreateActionGroups();
    }
};

TEST_F(ToolBarButtonsTest, EveryToolBarGetsItsButtonsInTheTablesOrderBeforeItsTrailingPiece)
{
    MakeAllBars();
    Fill();
    for (const ToolBarRow& row : ToolBarTable()) {
        // Adds the bar's name to each failure message below, since the same checks run for every
        // row.
        SCOPED_TRACE(row.name);
        KqToolBar* bar = bars.at(QString::fromLatin1(row.name));
        // Trimming the row against this window lets the test hold for forms that lack some of the
        // actions, while the order of those present is still checked.
        EXPECT_EQ(ButtonNames(bar), Expected(window, row.buttons));
        // The trailing placeholder stays last.
        EXPECT_EQ(qobject_cast<KqToolButton*>(bar->widgetForAction(bar->actions().last())), nullptr);
        for (QAction* action : bar->actions()) {
            if (auto* button = qobject_cast<KqToolButton*>(bar->widgetForAction(action))) {
                // The comparison above sees object names only. A button could carry the right name
                // and still do nothing on a click, because it never received its action.
                EXPECT_NE(button->defaultAction(), nullptr);
            }
        }
    }
}

TEST_F(ToolBarButtonsTest, ButtonsFollowWhatTheToolBarAlreadyHolds)
{
    // This bar is the only one made, so the fill has nothing else to work on and the result
    // depends just on what was in the bar before.
    KqToolBar* bar = MakeBar(QStringLiteral("Tack Toolbar"));
    auto* existing = new KqToolButton();
    existing->setObjectName(QStringLiteral("existing"));
    bar->InsertWidget(existing);
    Fill();
    // The name "existing" is put in front by hand and kept out of Expected, which would drop it
    // because the window has no action of that name. Its place at the front shows that the new
    // buttons are added behind widgets already there.
    EXPECT_EQ(ButtonNames(bar),
              QStringList{"existing"} + Expected(window, {"actionEdit_Basting", "actionTack", "actionTack_on_Avatar"}));
}

TEST_F(ToolBarButtonsTest, DropDownButtonsHoldTheirDefaultsAndAlternatives)
{
    MakeAllBars();
    Fill();
    // Taken after Fill, whose run on the fixture's bars decides which buttons these members point
    // to.
    const Quilvanix::ToolBarButtons& buttons = window.GetToolBarButtons();
    struct Case {
        KqToolButton* button;
        const char* defaultAction;
        QStringList menu;
        // True for the buttons that must start unchecked. False means that the state is not
        // tested, not that the button has to be checked.
        bool setUnchecked;
    };
    // The rows come in two kinds. In the first four the default action is missing from the menu,
    // which offers only its variants. In the last three the default is also the first menu entry,
    // so the user can return to it after picking the other one.
    const Case cases[] = {
        {buttons.multipleSelection,
         "actionMultiple_Selection",
         {"actionBox_Selecting_Tool", "actionLasso_Selecting_Tool"},
         true},
        {buttons.multiplePinning,
         "actionMultiple_Pinning",
         {"actionBox_Pinning_Tool", "actionLasso_Pinning_Tool"},
         true},
        {buttons.circumferenceMeasure,
         "actionCreate_Circumference_Measure",
         {"actionBasic_Circumference_Measure", "actionSurface_Circumference_Measure"},
         true},
        {buttons.tapeMeasure,
         "actionCreate_Tape_Measure",
         {"actionBasic_Tape_Measure", "actionSurface_Tape_Measure", "actionBasic_Height_Measure"},
         true},
        {buttons.patternEdit, "action_PatternEdit", {"action_PatternEdit", "actionTransform_Point_Line"}, false},
        {buttons.segmentSewing, "actionSegment_Sewing", {"actionSegment_Sewing", "action1_to_N_Segment_Sewing"}, false},
        {buttons.freeSewing, "actionFree_Sewing", {"actionFree_Sewing", "action1_to_N_Free_Sewing"}, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.defaultAction);
        // ASSERT rather than EXPECT wherever the next lines use the pointer: it leaves the test at
        // once, while a failed EXPECT would carry on and use a null pointer.
        ASSERT_NE(test.button, nullptr);
        ASSERT_NE(test.button->defaultAction(), nullptr);
        EXPECT_EQ(test.button->defaultAction()->objectName(), QString::fromLatin1(test.defaultAction));
        // The button takes the name of its default action. ButtonNames relies on this when it
        // compares a bar with a table of action names.
        EXPECT_EQ(test.button->objectName(), QString::fromLatin1(test.defaultAction));
        // With this mode a plain click triggers the default action and holding the button down
        // opens the menu, so both stay within reach of one button.
        EXPECT_EQ(test.button->popupMode(), QToolButton::DelayedPopup);
        ASSERT_NE(test.button->menu(), nullptr);
        // The button was matched by its default action above; this adds that the alternatives are
        // complete and in order, less those the window no longer has.
        EXPECT_EQ(Entries(test.button->menu()), Expected(window, test.menu));
        if (test.setUnchecked) {
            EXPECT_FALSE(test.button->isChecked());
        }
    }

    // The simulation button: the stop action with the three qualities.
    ASSERT_NE(buttons.simulation, nullptr);
    // Compared as pointers, because the button must hold the window's own action. A second action
    // with the same name would miss whatever is connected to the first.
    EXPECT_EQ(buttons.simulation->defaultAction(), window.action_SimStop);
    EXPECT_EQ(buttons.simulation->popupMode(), QToolButton::DelayedPopup);
    ASSERT_NE(buttons.simulation->menu(), nullptr);
    const QList<QAction*> qualities = buttons.simulation->menu()->actions();
    // Stops the test on any difference, since the checks below index entries 0 to 2 and take them
    // to be normal, complete and nonlinear in that order.
    ASSERT_EQ(qualities,
              (QList<QAction*>{buttons.simulateNormal, buttons.simulateComplete, buttons.simulateNonlinear}));
    EXPECT_EQ(qualities[0]->text(), QStringLiteral("Simulate (Normal)"));
    EXPECT_EQ(qualities[1]->text(), QStringLiteral("Simulate (Complete)"));
    EXPECT_EQ(qualities[2]->text(), QStringLiteral("Simulate (Complete Nonlinear)"));
    for (QAction* quality : qualities)
        EXPECT_TRUE(quality->isCheckable());
    // Exactly one quality is checked at the start, the normal one; the two lines after this rule
    // out a second check.
    EXPECT_TRUE(qualities[0]->isChecked());
    EXPECT_FALSE(qualities[1]->isChecked());
    EXPECT_FALSE(qualities[2]->isChecked());

    // The stop action shares the normal quality's icon; each quality has
    // its own (once the window has drawn them).
    if (!qualities[0]->icon().isNull()) {
        // Copies of one QIcon share a cache key, and icons made separately have different keys.
        // Equal keys therefore mean that stop and normal were given the same icon; the three
        // checks that follow compare each pair of qualities, so no two may share one.
        EXPECT_EQ(window.action_SimStop->icon().cacheKey(), qualities[0]->icon().cacheKey());
        EXPECT_NE(qualities[1]->icon().cacheKey(), qualities[0]->icon().cacheKey());
        EXPECT_NE(qualities[2]->icon().cacheKey(), qualities[0]->icon().cacheKey());
        EXPECT_NE(qualities[2]->icon().cacheKey(), qualities[1]->icon().cacheKey());
    }

    // The cloth tool bar's two buttons have no menu.
    for (KqToolButton* plain : {buttons.initializeArrangement, buttons.drapePattern}) {
        ASSERT_NE(plain, nullptr);
        // A null menu, not just an empty one: the button then has nothing to open when it is held
        // down.
        EXPECT_EQ(plain->menu(), nullptr);
    }
    EXPECT_EQ(buttons.initializeArrangement->defaultAction(), window.actionInitialize_to_Arrange);
    EXPECT_EQ(buttons.drapePattern->defaultAction(), window.action_DrapePattern);
}

TEST_F(ToolBarButtonsTest, TheBaseLineToolBarBringsThe3DLineMenus)
{
    // No other bar is made, which shows that filling this one is enough to bring both menus. The
    // test for missing bars covers the reverse, where both stay null without it.
    MakeBar(QStringLiteral("3D BaseLine ToolBar"));
    Fill();
    const Quilvanix::ContextMenus& menus = window.GetContextMenus();
    ASSERT_NE(menus.baseLineMenu3D, nullptr);
    ASSERT_NE(menus.linePointMenu3D, nullptr);
    // The menus belong to the window and not to the bar that brought them, so they do not vanish
    // when the bar is destroyed.
    EXPECT_EQ(menus.baseLineMenu3D->parent(), &window);
    EXPECT_EQ(Entries(menus.baseLineMenu3D),
              Expected(window, {"actionDelete", "-", "actionAddStraightPointOn3DLine", "actionAddCurvePointOn3DLine",
                                "-", "actionSetStraightOnFlattening", "-", "actionCutPatternRemoveSymmetry3D",
                                "actionCutAndSewPatternRemoveSymmetry3D", "-",
                                "actionTrace_CutLine_as_Internal_Shape_RemoveSymmetry",
                                "action_Convert_CutLine_to_InternalShape_RemoveSymmetry", "-",
                                "actionSymmetricInstanceText3D", "actionCutPattern3D", "actionCutAndSewPattern3D", "-",
                                "actionTrace_CutLine_as_Internal_Shape", "action_Convert_CutLine_to_InternalShape"}));
    EXPECT_EQ(Entries(menus.linePointMenu3D),
              Expected(window, {"actionAddStraightPointOn3DLine", "actionAddCurvePointOn3DLine"}));
}

TEST_F(ToolBarButtonsTest, TheSimulationChoicesReachThe3DWindow)
{
    MakeBar(QStringLiteral("Simulation ToolBar"));
    Fill();
    const Quilvanix::ToolBarButtons& buttons = window.GetToolBarButtons();
    // The chosen quality is read back from the shared Library, so the test covers the whole way
    // from the action to the stored setting.
    Library* library = Library::GetInstance();
    // The numbers run 1, 0, 2, 1, 0, 2, so from the second row on each step has to change the
    // value. A trigger that did nothing would leave the previous number behind and fail. Complete
    // and nonlinear are reached both by the button's actions and by the window's own.
    const struct {
        QAction* action;
        int quality;
    } cases[] = {
        {buttons.simulateComplete, 1},       {buttons.simulateNormal, 0}, {buttons.simulateNonlinear, 2},
        {window.actionSimulate_Complete, 1}, {buttons.simulateNormal, 0}, {window.actionSimulate_Complete_Nonlinear, 2},
    };
    for (const auto& test : cases) {
        ASSERT_NE(test.action, nullptr);
        // Goes through the action's connections as a click by the user would, including the toggle
        // of a checkable action.
        test.action->trigger();
        EXPECT_EQ(library->GetSimulationQuality(), test.quality) << test.action->text().toStdString();
    }
}

TEST_F(ToolBarButtonsTest, AMissingToolBarGetsNoButtonsAndItsMembersStayNull)
{
    // Everything but the tool bars with drop-down buttons and the base
    // line menus.
    for (const ToolBarRow& row : ToolBarTable()) {
        const QString name = QString::fromLatin1(row.name);
        // These four bars are not made, so the lookup in Fill answers null for them. They are the
        // ones whose absence leaves a trace in the members checked below.
        if (!QStringList{"Simulation ToolBar", "Pattern Select ToolBar", "Measure ToolBar", "3D BaseLine ToolBar"}
                 .contains(name))
            MakeBar(name);
    }
    Fill();
    const Quilvanix::ToolBarButtons& buttons = window.GetToolBarButtons();
    for (KqToolButton* button : {buttons.simulation, buttons.multipleSelection, buttons.multiplePinning,
                                 buttons.circumferenceMeasure, buttons.tapeMeasure})
        EXPECT_EQ(button, nullptr);
    // The three quality actions are made together with the simulation button, so without its bar
    // there is no button and there are no actions either.
    EXPECT_EQ(buttons.simulateNormal, nullptr);
    EXPECT_EQ(buttons.simulateComplete, nullptr);
    EXPECT_EQ(buttons.simulateNonlinear, nullptr);
    EXPECT_EQ(window.GetContextMenus().baseLineMenu3D, nullptr);
    EXPECT_EQ(window.GetContextMenus().linePointMenu3D, nullptr);
    // The tool bars that exist still get theirs.
    EXPECT_NE(buttons.patternEdit, nullptr);
    // Guards against a fill that gives up at the first bar it cannot find: the Cloth bar is still
    // served.
    EXPECT_NE(buttons.initializeArrangement, nullptr);
    // The selection and measuring tools join the 3D tools only with their
    // tool bars.
    const QStringList tools3D = Names(window.GetActionGroups().tools3D->actions());
    // Selecting tools come from the Pattern Select bar and tape measures from the Measure bar, and
    // neither bar was made here.
    EXPECT_FALSE(tools3D.contains(QStringLiteral("actionBox_Selecting_Tool")));
    EXPECT_FALSE(tools3D.contains(QStringLiteral("actionBasic_Tape_Measure")));
    // actionMove_Pattern also has its button on the missing Pattern Select bar, but it belongs to
    // the group in any case. Only the entries of the drop-down buttons depend on their bars.
    EXPECT_TRUE(tools3D.contains(QStringLiteral("actionMove_Pattern")));
}

// ---- Deleted actions (the fault) ----

// What Qt says when a null action reaches a widget or a group.
QStringList NullWarnings(const QuilvanixTest::WarningCapture& warnings)
{
    // Looks for the word in any case, since the exact text differs between the Qt calls that
    // complain. Warnings on other matters are left out, so they cannot fail a test that asks only
    // about null actions.
    QStringList found;
    for (const QString& warning : warnings.Warnings())
        if (warning.contains(QLatin1String("null"), Qt::CaseInsensitive))
            found << warning;
    return found;
}

// Everything the window holds: buttons of the given tool bars, entries of
// every menu, members of every group.
QList<QAction*> HeldActions(const Quilvanix& window, const std::map<QString, KqToolBar*>& bars)
{
    // Nulls are passed on rather than skipped, so that the caller can report them and must check
    // before using an entry. An action may appear several times, for instance once from a button
    // and once from a group.
    QList<QAction*> held;
    for (const auto& entry : bars)
        for (QAction* action : entry.second->actions())
            if (auto* button = qobject_cast<KqToolButton*>(entry.second->widgetForAction(action))) {
                // The default action is read from the button itself, because the bar only knows
                // the wrapper action of the widget, which says nothing about what a click does.
                held << button->defaultAction();
                // The button's menu is read here, whoever its parent is; the search below finds
                // only menus that descend from the window.
                if (button->menu() != nullptr)
                    held << button->menu()->actions();
            }
    // findChildren goes down the whole tree, so the entries of submenus are collected as well as
    // those of the menus that hold them.
    for (const QMenu* menu : window.findChildren<QMenu*>())
        held << menu->actions();
    for (const QActionGroup* group : window.findChildren<QActionGroup*>())
        held << group->actions();
    return held;
}

TEST_F(ToolBarButtonsTest, ADeletedActionAppearsInNoToolBarMenuOrGroup)
{
    MakeAllBars();
    // Actions and menus of features that are off are deleted before the
    // buttons, menus and groups are made: a drop-down's default and one of
    // its alternatives, plain buttons, entries of many menus, a form
    // submenu, a group member that is checked at start.
    const QStringList deleted = {
        "actionMultiple_Pinning", "actionBox_Selecting_Tool", "actionTack",
        "actionDelete",           "actionRemove_All_Pins",    "action_PatternEdit",
        "actionEnglish",          "action_ClothTexture",      "actionCreate_Circumference_Measure",
        "menu_Preferences_Gizmo", "menu_2DPattern_Align"};
    // The deletions come before Fill so that each building step below meets the gaps. Qt takes a
    // destroyed action out of the widgets and groups that held it, so what the constructor built
    // needs no cleaning here. The names were listed as text above because the objects can no
    // longer be asked.
    DeleteFormAction(window.actionMultiple_Pinning);
    DeleteFormAction(window.actionBox_Selecting_Tool);
    DeleteFormAction(window.actionTack);
    DeleteFormAction(window.actionDelete);
    DeleteFormAction(window.actionRemove_All_Pins);
    DeleteFormAction(window.action_PatternEdit);
    DeleteFormAction(window.actionEnglish);
    DeleteFormAction(window.action_ClothTexture);
    DeleteFormAction(window.actionCreate_Circumference_Measure);
    DeleteFormMenu(window.menu_Preferences_Gizmo);
    DeleteFormMenu(window.menu_2DPattern_Align);

    // Starts before the building steps, so that what Qt says during any of them is caught.
    QuilvanixTest::WarningCapture warnings;
    Fill();
    // Fill covers the buttons and groups only. The context menus and the signal connections are
    // made again here so that they too have to cope with the deleted actions and menus.
    window.CreateContextMenus();
    window.ConnectMenuSignals();
    // Qt says so when a null action or menu reaches a widget or group.
    EXPECT_EQ(NullWarnings(warnings), QStringList());

    for (QAction* action : HeldActions(window, bars)) {
        // HeldActions may hand back a null, and the next line reads the object name, so the test
        // has to stop here.
        ASSERT_NE(action, nullptr);
        EXPECT_FALSE(deleted.contains(action->objectName())) << action->objectName().toStdString();
        // A submenu is held through its menu action, whose own name does not tell which menu it
        // opens. The menu's name is therefore checked separately, which is what covers the two
        // deleted form menus.
        if (QMenu* submenu = action->menu()) {
            EXPECT_FALSE(deleted.contains(submenu->objectName())) << submenu->objectName().toStdString();
        }
    }
    // A drop-down whose default is gone is not made; its tool bar keeps
    // the rest.
    EXPECT_EQ(window.GetToolBarButtons().multiplePinning, nullptr);
    EXPECT_EQ(window.GetToolBarButtons().circumferenceMeasure, nullptr);
    // The default action_PatternEdit is gone, so there is no button, even though
    // actionTransform_Point_Line, its other entry, was not deleted.
    EXPECT_EQ(window.GetToolBarButtons().patternEdit, nullptr);
    // The buttons on both sides of the dropped pinning button stay and keep their order.
    EXPECT_EQ(ButtonNames(bars.at(QStringLiteral("Pattern Select ToolBar"))),
              Expected(window, {"actionMove_Pattern", "actionMultiple_Selection", "actionFold_Pattern"}));
    // Here an alternative was deleted and not the default, so the button is still made and its
    // menu just loses the box tool.
    EXPECT_EQ(Entries(window.GetToolBarButtons().multipleSelection->menu()),
              Expected(window, {"actionLasso_Selecting_Tool"}));
    // Its one entry was actionDelete, so nothing remains to be listed.
    EXPECT_EQ(Entries(window.GetContextMenus().firstDeleteMenu), QStringList());
    // Names are matched in full: actionRemove_All_Pins is gone, while
    // actionRemove_All_Pins_on_Selected_Patterns, which begins the same way, has to stay.
    EXPECT_EQ(Entries(window.GetContextMenus().pinSubmenu),
              Expected(window, {"actionAttach_All_Pins_to_Avatar", "actionDetach_All_Pins_from_Avatar",
                                "actionRemove_All_Pins_on_Selected_Patterns"}));
}

// ---- Context menus ----

struct MenuCase {
    // A label for failure messages only; no menu is looked up by it.
    const char* name;
    QMenu* menu;
    // Written in the notation of Entries, and passed through Expected before comparing. An empty
    // list means a menu that exists but has no entries.
    QStringList entries;
};

TEST(QuilvanixContextMenus, HoldTheirEntriesAndSeparatorsInOrder)
{
    Quilvanix window;
    const Quilvanix::ContextMenus& menus = window.GetContextMenus();
    // The nine camera views that open the 3D scene menu, kept apart so that the rest of that menu
    // can be appended to them.
    const QStringList cameras = {"action_CamFront", "actionFront_Left", "action_CamBack",
                                 "action_CamLeft",  "action_CamRight",  "actionFront_Right",
                                 "actionCam_Top",   "actionCam_Bottom", "actionCustom_View"};
    // Built after the window, because its IfOn and IsOn entries have to see the switches as they
    // were when the menus were made. A submenu appears twice where its own content matters: as
    // ">Order" in the transform menu and with its entries in a row of its own.
    const MenuCase cases[] = {
        {"3D scene", menus.sceneMenu3D,
         cameras + QStringList{"-",
                               ">menu_Preferences_Gizmo",
                               "-",
                               "action_Format_Background",
                               "-",
                               "action_EditPaste",
                               "action_EditMirrorPaste",
                               "-",
                               "actionShow_All_Patterns",
                               "action_ShowAll3DPipings",
                               "actionShow_All_Trims",
                               "actionShow_All_Avatars",
                               "action_ShowShadow",
                               "-",
                               "actionRefresh_Textures",
                               "-",
                               ">menuCamera_Properties",
                               "actionSet_Simulation_Property",
                               "actionPattern_Editor_Property",
                               "-",
                               "actionZoom_Extents_All_3D"}},
        {"compact 3D pattern",
         menus.compactPatternMenu3D,
         {">Pin", "-", "actionHide_Pattern", "actionShow_All_Patterns", "action_ShowShadow", "-",
          "actionRefresh_Textures", "-", "actionZoom_to_Selected", "actionZoom_Extents_All_3D"}},
        {"3D button",
         menus.buttonMenu3D,
         {"actionResetButtonPosition3D", "action_EditCopy", "action_EditPaste", "action_EditMirrorPaste",
          "actionDelete", "actionDuplicate_To_Symmetric_Pattern_Head_to_Head",
          "actionDuplicate_To_Symmetric_Pattern_Head_to_Hole", "-", "actionActivate_Pattern_with_Seam_Lines",
          "actionFreeze_Only_Pattern", "-", "actionSetSewingLayers", "actionFlipButton", ">Align Bind Position",
          ">Distribute Bind Position"}},
        {"align bind position",
         menus.alignBindSubmenu,
         {"action_LeftAlign", "action_CenterAlign", "action_RightAlign", "-", "action_TopAlign", "action_MiddleAlign",
          "action_BottomAlign"}},
        {"2D scene",
         menus.sceneMenu2D,
         {"action_EditPaste",
          "action_EditMirrorPaste",
          "-",
          "action_PatternLock",
          "action_InnerShapeLock",
          "actionLock_All_Graphic",
          "-",
          "actionRefresh_Textures",
          "action_Delete_All_Base_Lines",
          "action_All_Overlapping_Points",
          "action_RemoveAllBlockTemplate",
          "action_Optimize_Curve_Fit",
          "actionRemove_All_Steam",
          "-",
          "action_Smart_Guide",
          "action_ActivateSnapping",
          "action_ActivateGrid",
          "-",
          "actionShow_Pattern_Name",
          IfOn(109, "actionShow_Outer_Seam_Allowance"),
          "actionShow_Annotation",
          "actionShow_Base_Line",
          IfOn(28, "actionShow_Symmetric_Instance"),
          "action_ShowLineLength",
          "actionShow_UVGuide",
          "actionShow_GrainLine",
          IfOn(82, "action_Show2DMeasure"),
          "action_Show_Reference_Line",
          "actionShow_CutLine_2D",
          "-",
          IfOn(114, "action2D_Background"),
          "actionPattern_Editor_Property",
          "-",
          "actionShow_All_Patterns_in_Window"}},
        {"2D transform",
         menus.transformMenu2D,
         {"actionDelete",
          "-",
          "action_EditCopy",
          "action_EditPaste",
          "action_EditMirrorPaste",
          "action_DuplicateToSymmetricPattern",
          "-",
          ">Order",
          "-",
          "actionTurn_Right_in_45",
          "actionTurn_Right_in_90",
          "actionTurn_Left_in_45",
          "actionTurn_Left_in_90",
          "action_ReflectLR",
          "action_ReflectUD",
          "-",
          "action_Rotate_XAxis",
          "action_Rotate_YAxis",
          "action_Rotate_Parallel",
          "-",
          "actionShow_Selected_Patterns_in_Window"}},
        {"order",
         menus.orderSubmenu,
         {"action_Bring_Forward", "action_Bring_To_Front", "action_Send_Backward", "action_Send_To_Back"}},
        {"2D point",
         menus.pointMenu2D,
         {"actionDelete_Point", IfOn(111, "actionAdd_Notch"), "action_Create_OutlineDart", "action_DeleteAllCurvePoint",
          "action_ConvertToCubicSpline", IsOn(117) ? ">Add Perpendicular Internal Line" : "", "-",
          "action_Convert_to_Curve_Point", "action_Convert_to_Segment_Point", "action_SnapToInnerPoint",
          "action_SnapToInnerPointAddPoint", "-", IfOn(108, "actionCut_Internal_Point"), "action_JoinOverlappingPoints",
          "action_MergeToPoint", "action_MergeToAverage", "action_IntersectAndMerge", ">menu_2DPattern_Align",
          "actionAttach_Point"}},
        {"2D line",
         menus.lineMenu2D,
         {"actionDelete_Line",
          "action_DeleteAllCurvePoint",
          "-",
          "action_SplitLine",
          "actionSwapSelectedLine",
          "action_AddPoint_at_Intersection",
          "actionChange_Length",
          "action_ConvertToCubicSpline",
          "action_Edit_OutlineDart",
          IsOn(117) ? ">Add Perpendicular Internal Line" : "",
          IfOn(118, "actionFold_Dart"),
          "action_Copy_As_Internal_Polygon_With_Offset",
          IfOn(102, "action_Offset_as_Internal_Line_along_Curve"),
          "action_ExtrudeLine",
          "action_Convert_to_Baseline",
          "-",
          "actionCutPattern2D",
          "actionCutAndSewPattern2D",
          "actionMergePattern2D",
          "action_FlipMirror",
          "-",
          "action_SnapToInnerPoint",
          "action_SnapToInnerPointAddPoint",
          "-",
          IfOn(108, "actionCut_Internal_Line"),
          "action_JoinOverlappingPoints",
          "-",
          ">menu_2DPattern_Align",
          ">menuAttach_Pattern"}},
        {"2D seam line",
         menus.seamLineMenu2D,
         {">Select All with Same Property.", "-", "action_Reverse_SeamLine", "action_Delete_SeamLine", "-",
          "actionMergePattern2DBySeamLine", "actionSplit_M_to_N_Sewing", "-",
          "actionAdd_Point_Split_Line_On_Start_Point", "actionAdd_Point_Split_Line_On_End_Point", "-",
          "actionActivate_Seam_Line", "actionDeactivate_Seam_Line", "-", "actionShow_Seam_Line", "actionHide_Seam_Line",
          "actionShow_All_Seam_Lines"}},
        {"3D trim, ending in a separator",
         menus.trimMenu3D,
         {"actionDelete", "action_EditCopy", "action_EditPaste", "-", "actionUnglue", "-", "actionHide_Trim",
          "actionShow_All_Trims", "-", "actionShow_All_Patterns", "actionRefresh_Textures", "-"}},
        {"symmetric garment measure",
         menus.symmetricGarmentMeasureMenu,
         {"actionDelete", "-", "actionCut_Garment_Measure", "actionCut_Sew_Garment_Measure", "-",
          "actionSymmetricInstanceText3D", "actionCut_Garment_Measure_Symmetric",
          "actionCut_Sew_Garment_Measure_Symmetric", "actionTrace_as_Internal_Line_Garment_Measure_Symmetric"}},
        {"second seam line", menus.secondSeamLineMenu, {"action_Delete_SeamLine", "action_Reverse_SeamLine"}},
        {"camera", menus.cameraMenu, {"actionSetMainCam"}},
        {"wind", menus.windMenu, {"actionActivate_Wind", "actionShow_Wind", "actionSet_Wind_Property"}},
        {"menu refreshed on show", menus.refreshedMenu, {}},
        {"empty filtered", menus.filteredEmptyMenu, {}},
        {"first seam line", menus.firstSeamLineMenu, {}},
    };
    for (const MenuCase& test : cases) {
        SCOPED_TRACE(test.name);
        // Needed for the rows with an empty list too: Entries gives an empty list for a null menu,
        // so without this a missing menu would pass.
        ASSERT_NE(test.menu, nullptr);
        // The window owns it, directly or through the menu that holds it.
        const QObject* owner = test.menu->parent();
        // A submenu may have another menu as its parent, so the walk climbs until it meets the
        // window. If it never does, it ends at null and the check after it fails.
        while (owner != nullptr && owner != &window)
            owner = owner->parent();
        EXPECT_EQ(owner, &window);
        // Separators count as entries, so the last "-" of the trim menu has to be there although
        // nothing follows it.
        EXPECT_EQ(Entries(test.menu), Expected(window, test.entries));
    }
    // The four delete menus.
    for (QMenu* menu : {menus.firstDeleteMenu, menus.secondDeleteMenu, menus.thirdDeleteMenu, menus.fourthDeleteMenu})
        EXPECT_EQ(Entries(menu), Expected(window, {"actionDelete"}));
}

TEST(QuilvanixContextMenus, TheSeamLineMenuHoldsTheNewSplitActions)
{
    Quilvanix window;
    // The members must point to the actions that replaced those of the form; the checks below
    // compare members, object tree and menu with one another.
    QAction* start = window.actionAdd_Point_Split_Line_On_Start_Point;
    QAction* end = window.actionAdd_Point_Split_Line_On_End_Point;
    ASSERT_NE(start, nullptr);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(start->text(), QStringLiteral("Add Point to Pattern on Start"));
    EXPECT_EQ(end->text(), QStringLiteral("Add Point to Pattern on End"));
    // One of each name: the form's two are gone.
    EXPECT_EQ(window.findChildren<QAction*>(QStringLiteral("actionAdd_Point_Split_Line_On_Start_Point")).size(), 1);
    // Counting the matches matters, because findChild returns only one of them and a leftover
    // action with the same name would go unseen.
    EXPECT_EQ(window.findChildren<QAction*>(QStringLiteral("actionAdd_Point_Split_Line_On_End_Point")).size(), 1);
    const QList<QAction*> entries = window.GetContextMenus().seamLineMenu2D->actions();
    // Tested by pointer, since a name would also match an old action left in the menu.
    EXPECT_TRUE(entries.contains(start));
    EXPECT_TRUE(entries.contains(end));
    // Connected to the 2D window, or marked as missing.
    for (QAction* action : {start, end}) {
        // A command slot that could not be found is noted by name in this property. A property
        // that was never set reads as an empty list, so empty means that nothing was missed.
        const QStringList missing = action->property("missingCommandSlot").toStringList();
        // The shared beginning of the slot names lets one check serve both the start and the end
        // action.
        EXPECT_TRUE(missing.isEmpty() || missing.first().startsWith(QLatin1String("OnAddPointSplitLineOn")));
    }
}

TEST(QuilvanixContextMenus, TheSteamSubmenuFollowsSwitch73)
{
    Quilvanix window;
    // Reads the menu afresh on each call, so the same helper serves before and after the rebuild,
    // when the member points to another menu.
    const auto patternMenu = [&window] {
        QStringList entries = Entries(window.GetContextMenus().patternMenu3D);
        // The part around the pin submenu.
        const qsizetype pin = entries.indexOf(QStringLiteral(">Pin"));
        // Four entries are enough to tell the two states apart. With 73 on, the pin submenu is
        // followed by a separator, the steam submenu and another separator; with it off, by a
        // separator and the first two arrangement actions.
        return entries.mid(pin, 4);
    };
    // The lists below are written for a switch that is on, so a different starting state has to
    // stop the test here.
    ASSERT_TRUE(IsOn(73));
    EXPECT_EQ(patternMenu(), (QStringList{">Pin", "-", ">Remove Steam", "-"}));
    EXPECT_EQ(Entries(window.GetContextMenus().removeSteamSubmenu),
              Expected(window, {"actionRemove_Steam_On_Selected_Pattern", "actionRemove_All_Steam"}));
    EXPECT_EQ(Entries(window.GetContextMenus().pinSubmenu),
              Expected(window, {"actionAttach_All_Pins_to_Avatar", "actionDetach_All_Pins_from_Avatar",
                                "actionRemove_All_Pins", "actionRemove_All_Pins_on_Selected_Patterns"}));

    // Changed before the rebuild, because the switch is read while the menus are made.
    Library::GetInstance()->SetPlugInEnabled(73, false);
    window.CreateContextMenus();
    // One separator remains between the pin submenu and the arrangement actions. The steam submenu
    // goes together with the separator behind it, so there are not two in a row.
    EXPECT_EQ(patternMenu(),
              (QStringList{">Pin", "-", "action_3DGarment_Arrangement_Menu", "actionReset_To_2D_Arrangement"}));
    // The rebuild must set the member to null and not leave it pointing to the submenu of the
    // first build.
    EXPECT_EQ(window.GetContextMenus().removeSteamSubmenu, nullptr);
}

TEST(QuilvanixContextMenus, SwitchedMenusAndEntriesExistOnlyWithTheirSwitch)
{
    Quilvanix window;
    Library* library = Library::GetInstance();
    // The configured state: grading off, perpendicular lines on.
    EXPECT_EQ(window.GetContextMenus().gradedSizeMenu, nullptr);
    // Absent means null here, not an empty menu, so code that uses a switched menu has to check
    // the pointer.
    EXPECT_EQ(window.GetContextMenus().gradingRuleMenu, nullptr);
    ASSERT_NE(window.GetContextMenus().perpendicularLineMenu, nullptr);
    EXPECT_EQ(Entries(window.GetContextMenus().perpendicularLineMenu),
              Expected(window, {"action_Add_Internal_Line_as_Angle_X_axis", "action_Add_Internal_Line_as_Angle_Y_axis",
                                "action_Add_Internal_Line_as_Angle_Local"}));
    EXPECT_TRUE(
        Entries(window.GetContextMenus().lineMenu2D).contains(QStringLiteral(">Add Perpendicular Internal Line")));
    // Notches are off though the action is still in the form.
    EXPECT_FALSE(Entries(window.GetContextMenus().pointMenu2D).contains(QStringLiteral("actionAdd_Notch")));

    // Each of the three switches governs a different part: 103 the two grading menus, 111 the
    // notch entry of the point menu, 117 the submenu for perpendicular lines. Turning two on and
    // one off lets a single rebuild show both directions.
    library->SetPlugInEnabled(103, true);
    library->SetPlugInEnabled(111, true);
    library->SetPlugInEnabled(117, false);
    window.CreateContextMenus();
    const Quilvanix::ContextMenus& menus = window.GetContextMenus();
    ASSERT_NE(menus.gradedSizeMenu, nullptr);
    EXPECT_EQ(Entries(menus.gradedSizeMenu),
              Expected(window, {"action_Remove_Graded_Size", "-", "action_Flip_Horizontally_For_Grading",
                                "action_Flip_Vertically_For_Grading"}));
    ASSERT_NE(menus.gradingRuleMenu, nullptr);
    EXPECT_EQ(Entries(menus.gradingRuleMenu),
              Expected(window, {"action_Delete_Grading_Rule", "action_Rename_Grading_Rule"}));
    // With 117 off the menu itself is gone, and the check after this one shows that the line menu
    // no longer refers to it.
    EXPECT_EQ(menus.perpendicularLineMenu, nullptr);
    const QStringList line = Entries(menus.lineMenu2D);
    EXPECT_FALSE(line.contains(QStringLiteral(">Add Perpendicular Internal Line")));
    // The form may come without this action even when the switch is on, and then there is no entry
    // to expect.
    if (window.actionAdd_Notch != nullptr) {
        // Looks at the first two entries only: the notch entry has to follow actionDelete_Point
        // directly.
        EXPECT_EQ(Entries(menus.pointMenu2D).mid(0, 2), (QStringList{"actionDelete_Point", "actionAdd_Notch"}));
    }
}

TEST(QuilvanixContextMenus, TheLayoutsMenusGetTheirEntriesByTheirSwitches)
{
    Quilvanix window;
    Quilvanix::BuilderContextMenus menus;
    // These menus have no parent and stand for those a layout would own; the window only adds
    // entries. As they are declared after the window, they are destroyed before it.
    QMenu piping, zipper, seamTape, topstitchLine, topstitchLines, puckeringLine, puckeringLines, sketchPaste, sketch,
        sketchLine, sketchPoint, trace;
    // Filled by position, so the order must match the fields of BuilderContextMenus. All of them
    // are QMenu pointers, and the compiler would accept two that were swapped.
    menus = {&piping,         &zipper,      &seamTape, &topstitchLine, &topstitchLines, &puckeringLine,
             &puckeringLines, &sketchPaste, &sketch,   &sketchLine,    &sketchPoint,    &trace};
    // The first half needs topstitch styles on and puckering off. The asserts pin down that state,
    // which the second half then reverses.
    ASSERT_TRUE(IsOn(38));
    ASSERT_FALSE(IsOn(72));
    window.FillBuilderContextMenus(menus);
    EXPECT_EQ(Entries(&topstitchLine),
              Expected(window, {"actionSelect_All_TopStitchWithSame", "-", "actionAssign_To_New_TopStitchStyle", "-",
                                "actionDelete_Stitch_Line"}));
    EXPECT_EQ(Entries(&topstitchLines), Expected(window, {"actionDelete_Stitch_Lines"}));
    // The menu exists and is handed over, yet it gets nothing while 72 is off.
    EXPECT_EQ(Entries(&puckeringLine), QStringList());
    EXPECT_EQ(Entries(&puckeringLines), QStringList());
    EXPECT_EQ(Entries(&sketchPaste), Expected(window, {"action_EditPaste", "action_EditMirrorPaste"}));
    EXPECT_EQ(Entries(&sketch), Expected(window, {"actionDelete_Sketch", "action_EditCopy", "action_EditPaste",
                                                  "action_EditMirrorPaste"}));
    EXPECT_EQ(Entries(&sketchLine), Expected(window, {"actionDelete_Line_Sketch"}));
    EXPECT_EQ(Entries(&sketchPoint), Expected(window, {"actionDelete_Point_Sketch"}));
    EXPECT_EQ(Entries(&trace), Expected(window, {"actionCreate_Trace_Pattern", "actionCreate_Trace_Inner_Shape",
                                                 "action_Trace_as_Internal_Lines_Shapes", "-", "actionCutPattern2D",
                                                 "actionCutAndSewPattern2D"}));
    // The layout fills these itself.
    EXPECT_EQ(Entries(&piping), QStringList());
    EXPECT_EQ(Entries(&seamTape), QStringList());

    // Topstitch styles off: the line menu stays empty, the lines menu
    // still gets its entry; puckering on fills both of its menus.
    Library::GetInstance()->SetPlugInEnabled(38, false);
    Library::GetInstance()->SetPlugInEnabled(72, true);
    // New menus keep the entries of the first call from mixing with those of the second.
    QMenu topstitchLineOff, topstitchLinesOff, puckeringLineOn, puckeringLinesOn;
    // Only the topstitch and puckering menus are given, as the two changed switches concern no
    // others. The remaining fields keep their default values.
    Quilvanix::BuilderContextMenus second;
    second.topstitchLineMenu = &topstitchLineOff;
    second.topstitchLinesMenu = &topstitchLinesOff;
    second.puckeringLineMenu = &puckeringLineOn;
    second.puckeringLinesMenu = &puckeringLinesOn;
    window.FillBuilderContextMenus(second);
    EXPECT_EQ(Entries(&topstitchLineOff), QStringList());
    // Switch 38 governs only the menu for a single line. Switch 72 governs both puckering menus,
    // which were empty in the first half while it was off.
    EXPECT_EQ(Entries(&topstitchLinesOff), Expected(window, {"actionDelete_Stitch_Lines"}));
    EXPECT_EQ(Entries(&puckeringLineOn),
              Expected(window, {"actionSelect_All_PuckeringWithSame", "-", "actionAssign_To_New_PuckeringStyle", "-",
                                "actionDelete_Puckering_Line"}));
    EXPECT_EQ(Entries(&puckeringLinesOn), Expected(window, {"actionDelete_Puckering_Lines"}));
}

TEST(QuilvanixContextMenus, MostMenusOfThe3DWindowHaveTheWindowAsEventFilter)
{
    ProbeWindow window;
    const Quilvanix::ContextMenus& menus = window.GetContextMenus();
    // These menus must have the window as event filter. Similar menus can differ: the first three
    // delete menus are in this set, while the fourth belongs to the other one.
    const std::set<QMenu*> filtered = {menus.sceneMenu3D,
                                       menus.compactSceneMenu3D,
                                       menus.patternMenu3D,
                                       menus.compactPatternMenu3D,
                                       menus.patternStateMenu3D,
                                       menus.buttonMenu3D,
                                       menus.avatarMenu,
                                       menus.pinMenu3D,
                                       menus.clothPointMenu3D,
                                       menus.firstDeleteMenu,
                                       menus.seamLineMenu3D,
                                       menus.trimMenu3D,
                                       menus.secondDeleteMenu,
                                       menus.avatarTapeMenu,
                                       menus.filteredEmptyMenu,
                                       menus.lineTackMenu,
                                       menus.thirdDeleteMenu,
                                       menus.garmentMeasureMenu,
                                       menus.symmetricGarmentMeasureMenu,
                                       menus.windMenu,
                                       menus.annotationMenu};
    const std::set<QMenu*> unfiltered = {
        menus.sceneMenu2D,       menus.patternMenu2D,      menus.fabricMenu2D,      menus.graphicMenu2D,
        menus.transformMenu2D,   menus.segmentMenu2D,      menus.pointMenu2D,       menus.lineMenu2D,
        menus.seamLineMenu2D,    menus.refreshedMenu,      menus.cameraMenu,        menus.fourthDeleteMenu,
        menus.firstSeamLineMenu, menus.secondSeamLineMenu, menus.thirdSeamLineMenu, menus.perpendicularLineMenu};
    // A set drops repeated pointers, so a size of 21 shows that the members listed are all
    // different menus. Two members sharing one menu would make it smaller.
    EXPECT_EQ(filtered.size(), 21u);
    for (const std::set<QMenu*>* list : {&filtered, &unfiltered})
        for (QMenu* menu : *list) {
            ASSERT_NE(menu, nullptr);
            // Qt offers no call that lists an object's event filters, so an event is sent through
            // them instead. sendEvent delivers it before returning and does not take ownership, so
            // it may live on the stack.
            QEvent probe(QEvent::User);
            QCoreApplication::sendEvent(menu, &probe);
        }
    // The entries of the menu serve as its label in the failure message.
    for (QMenu* menu : filtered)
        EXPECT_TRUE(window.filtered.contains(menu)) << Entries(menu).join(' ').toStdString();
    for (QMenu* menu : unfiltered)
        EXPECT_FALSE(window.filtered.contains(menu)) << Entries(menu).join(' ').toStdString();

    // With grading on its two menus are filtered too.
    Library::GetInstance()->SetPlugInEnabled(103, true);
    // The grading menus do not exist until this rebuild, so they are read from the window again
    // and probed separately from the sets above.
    window.CreateContextMenus();
    for (QMenu* menu : {window.GetContextMenus().gradedSizeMenu, window.GetContextMenus().gradingRuleMenu}) {
        ASSERT_NE(menu, nullptr);
        QEvent probe(QEvent::User);
        QCoreApplication::sendEvent(menu, &probe);
        EXPECT_TRUE(window.filtered.contains(menu));
    }
}

TEST(QuilvanixMenuSignals, MenusReachTheirUpdateSlots)
{
    ProbeWindow window;
    // The constructor looked for the slots on the main window itself; the
    // probe has them.
    window.ConnectMenuSignals();
    QMenu piping, zipper, seamTape, trace, topstitchLines;
    Quilvanix::BuilderContextMenus builder;
    builder.pipingMenu = &piping;
    builder.zipperMenu = &zipper;
    builder.seamTapeMenu = &seamTape;
    builder.traceMenu2D = &trace;
    builder.topstitchLinesMenu = &topstitchLines;
    window.ConnectBuilderMenuSignals(builder);

    const Quilvanix::ContextMenus& menus = window.GetContextMenus();
    // Menus that must refresh their entries before they show. They come from three places: the
    // window's context menus, the form's menu members and the layout's menus made above.
    std::set<QMenu*> updatedMenus = {menus.patternMenu3D,
                                     menus.compactPatternMenu3D,
                                     menus.patternStateMenu3D,
                                     menus.pinMenu3D,
                                     &piping,
                                     &zipper,
                                     menus.sceneMenu3D,
                                     menus.compactSceneMenu3D,
                                     menus.refreshedMenu,
                                     &trace,
                                     menus.buttonMenu3D,
                                     menus.sceneMenu2D,
                                     window.menu_3DCloth,
                                     window.menu_3DAvatar,
                                     window.menu_2D,
                                     window.menu_Setting,
                                     window.menu_File,
                                     window.menu_Edit,
                                     window.menuMaterials,
                                     window.menuPreferences,
                                     window.menuDisplay,
                                     &seamTape,
                                     menus.clothPointMenu3D};
    // A member is null where the form lacks that menu. The set holds null at most once, however
    // many are missing, so one erase is enough.
    updatedMenus.erase(nullptr);
    const std::set<QMenu*>& updated = updatedMenus;
    // The form's sewing menus and, in the next set, its tool bar menus have update slots of their
    // own. They must not show up among those that reach OnUpdateMenu().
    const std::set<QMenu*> sewing = {window.menu_Sewing, window.menuSewing, window.menu_Display_Sewing};
    const std::set<QMenu*> toolBars = {window.menu_Display_3DToolbars, window.menu_Display_2DToolbars};
    // Menus that get none: the lines menu is the layout's to connect.
    const std::set<QMenu*> silent = {&topstitchLines, menus.avatarMenu, menus.patternMenu2D, menus.cameraMenu};

    // The menus of this test, and those whose entries change the mode.
    std::set<QMenu*> candidates;
    for (const std::set<QMenu*>* list : {&updated, &sewing, &toolBars, &silent})
        candidates.insert(list->begin(), list->end());
    // These three have their own slots, checked further down. Having them among the candidates
    // also shows that they are not connected to OnUpdateMenu() on showing.
    candidates.insert({window.menu_Display_Window, window.menuAnimation, window.menuSketch});
    candidates.erase(nullptr);
    // The menus whose signal reaches the window's slot (the check takes the
    // connections apart).
    const auto senders = [&window, &candidates](const char* slot, const char* signal = "aboutToShow()") {
        // Tries to cut the named connection on each candidate and takes success as proof that it
        // was there. A connection that was found is gone afterwards, so each pair of slot and
        // signal can be asked for only once.
        std::set<QMenu*> menus;
        for (QMenu* menu : candidates)
            if (DisconnectCommandSlotNamed(menu, signal, &window, slot))
                menus.insert(menu);
        return menus;
    };
    // Comparing sets tests both directions: each listed menu has the connection, and no other
    // candidate has it, the silent ones included.
    EXPECT_EQ(senders("OnUpdateMenu()"), updated);
    // Copied because the set is const and may hold null for menus the form lacks, while the result
    // of senders never does.
    std::set<QMenu*> sewingPresent = sewing;
    sewingPresent.erase(nullptr);
    EXPECT_EQ(senders("OnUpdateSewingMenu()"), sewingPresent);
    std::set<QMenu*> toolBarsPresent = toolBars;
    toolBarsPresent.erase(nullptr);
    EXPECT_EQ(senders("OnUpdateToolBarMenu()"), toolBarsPresent);
    // Without this test, a missing menu would make the expected set hold a null, which the
    // candidates no longer contain.
    if (window.menu_Display_Window != nullptr) {
        EXPECT_EQ(senders("OnUpdateDisplayWindowMenu()"), std::set<QMenu*>{window.menu_Display_Window});
    }
    // The 2D scene menu has two slots on the same signal: it was already found for OnUpdateMenu()
    // above, and cutting that one leaves this one in place.
    EXPECT_EQ(senders("On2DMenuShow()"), std::set<QMenu*>{menus.sceneMenu2D});
    // Asks with the default signal aboutToShow(), where the hide slot must not be connected. The
    // next line finds it on aboutToHide().
    EXPECT_TRUE(senders("On2DMenuHide()").empty());
    EXPECT_EQ(senders("On2DMenuHide()", "aboutToHide()"), std::set<QMenu*>{menus.sceneMenu2D});

    // A triggered entry of the animation or sketch menu changes the mode.
    std::set<QMenu*> modeMenus = {window.menuAnimation, window.menuSketch};
    modeMenus.erase(nullptr);
    // This signal of QMenu carries the chosen action, so the slot is told which entry was picked
    // and not only that the menu was used.
    EXPECT_EQ(senders("OnAutoChangeMode(QAction*)", "triggered(QAction*)"), modeMenus);
}

TEST(QuilvanixMenuSignals, TheSceneMenusReachTheirUpdateAndTrackingSlots)
{
    // A plain window without the probe, so that the marks come from the connections its
    // constructor made and nothing is connected again.
    Quilvanix window;
    // The property is set only where a slot was not found, so a null value means that each slot
    // looked for on this menu was there.
    EXPECT_TRUE(window.GetContextMenus().sceneMenu2D->property("missingCommandSlot").isNull());
    EXPECT_TRUE(window.GetContextMenus().patternMenu2D->property("missingCommandSlot").isNull());
}

// ---- Action groups ----

TEST_F(ToolBarButtonsTest, GroupsAreExclusiveWithTheirMembersAndCheckedActions)
{
    MakeAllBars();
    Fill();
    const Quilvanix::ActionGroups& groups = window.GetActionGroups();
    struct Case {
        const char* name;
        QActionGroup* group;
        QStringList members;
        // Null where the test makes no claim about the start check. The group may then have a
        // checked action or none.
        const char* checked;
    };
    // The first nine 3D tools are entries of the selecting, pinning and measuring drop-downs,
    // which is why all bars are made first. Among the 2D tools actionNotch depends on switch 111,
    // while actionOuter_Seam_Allowance is listed without its switch 109, although its button on
    // the Pattern Edit bar depends on it.
    const Case cases[] = {
        {"3D tools",
         groups.tools3D,
         {"actionBox_Selecting_Tool",
          "actionLasso_Selecting_Tool",
          "actionBox_Pinning_Tool",
          "actionLasso_Pinning_Tool",
          "actionBasic_Circumference_Measure",
          "actionSurface_Circumference_Measure",
          "actionBasic_Tape_Measure",
          "actionSurface_Tape_Measure",
          "actionBasic_Height_Measure",
          "actionMove_Pattern",
          "actionCreate_Print_Overlay_3D",
          "actionPress",
          "actionEdit_Basting",
          "actionTack",
          "actionTack_on_Avatar",
          "actionGlue",
          "actionCreate_Piping_3D",
          "action_EditPiping_3D",
          "actionEdit_Button_Button_Hole",
          "actionCreate_Button",
          "actionCreate_ButtonHole",
          "actionButton_Lock",
          "actionDefine_as_a_Preset_Button",
          "actionEdit_Garment_Measurement",
          "actionLinear_Distance_Measurement",
          "actionRound_Garment_Measure"},
         nullptr},
        {"garment rendering style",
         groups.garmentRenderingStyle,
         {"action_ClothThick", "action_ClothTexture", "action_ClothFill", "actionTransparent_Surface",
          "action_ClothWireFrame"},
         "action_ClothTexture"},
        {"avatar rendering style",
         groups.avatarRenderingStyle,
         {"action_AvatarFill", "action_AvatarOnlyFill", "action_AvatarWireFrame"},
         "action_AvatarFill"},
        {"lights", groups.lights, {"actionLight0", "actionLight1", "actionLight2", "actionLight3"}, nullptr},
        {"gizmo coordinates",
         groups.gizmoCoordinates,
         {"action_World_Coordinate_Gizmo", "action_Local_Coordinate_Gizmo", "action_Screen_Coordinate_Gizmo",
          "actionScale_Gizmo"},
         nullptr},
        {"2D tools",
         groups.tools2D,
         {"action_TransformShape",
          "action_PatternEdit",
          "actionTransform_Point_Line",
          "action_Edit_Curve_Point",
          "action_PatternCreate",
          "action_CreateRectanglePattern",
          "actionCreate_Circle_Pattern",
          "action_Trace_Shape",
          "actionOuter_Seam_Allowance",
          "actionCreate_Inner_Circle",
          "action_CreateDart",
          "action_PointAdd",
          IfOn(111, "actionNotch"),
          "action_Edit_Round_Corner",
          "actionSegment_Sewing",
          "action1_to_N_Segment_Sewing",
          "action_SeamModify",
          "action_ChangeToCurve",
          "actionFree_Sewing",
          "action1_to_N_Free_Sewing",
          "action_EditGrainLine",
          "action_Transform_Graphic",
          "action_Pleats_Fold",
          "action_Pleats_Sewing",
          "actionEdit_UV",
          "action_CreateInnerPolygon",
          "action_CreateInnerRectangle",
          "actionEdit_Stitch",
          "actionFree_Stitching",
          "actionSegment_Stitching",
          "actionSeamLine_Stitching",
          "actionEdit_Puckering",
          "actionSegment_Puckering",
          "actionSeam_Line_Puckering",
          "actionSet_Sublayer",
          "action_Select_And_Move_Annotation",
          "action_Add_Annotation",
          "action_Add_PatternSymbol",
          "action_Edit_Seam_Taping",
          "action_Slash_And_Spread",
          "action_Edit_Grading"},
         "action_PatternEdit"},
        {"languages",
         groups.languages,
         {"actionEnglish", "actionKorean", "actionArabic", "actionChinese", "actionJapanese", "actionFrench",
          "actionRussian", "actionTurkish", "actionPortuguese_Brazil", "actionSpanish", "actionItalian",
          "actionTaiwan"},
         "actionEnglish"},
        {"simulation quality",
         groups.simulationQuality,
         {"actionNormal_Simulation", "actionComplete_Simulation", "actionBest_Simulation"},
         "actionNormal_Simulation"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ASSERT_NE(test.group, nullptr);
        EXPECT_EQ(test.group->parent(), &window);
        EXPECT_TRUE(test.group->isExclusive());
        // Compares the members in order, so an action that joins too early or too late fails just
        // like one that is missing.
        EXPECT_EQ(Names(test.group->actions()), Expected(window, test.members));
        if (test.checked != nullptr) {
            QAction* checked = window.findChild<QAction*>(QString::fromLatin1(test.checked));
            ASSERT_NE(checked, nullptr);
            EXPECT_TRUE(checked->isChecked());
            // isChecked() alone would also hold for an action outside the group. The group naming
            // it as its checked action shows that the check is part of the exclusive choice.
            EXPECT_EQ(test.group->checkedAction(), checked);
        }
    }
    // The accessor has to hand out the group just made by Fill, not one left from the constructor.
    EXPECT_EQ(window.GetLanguageActionGroup(), groups.languages);
}

TEST_F(ToolBarButtonsTest, ThePinningAndSelectingToolsShareOneGroup)
{
    MakeAllBars();
    Fill();
    // One tool from the selecting drop-down and one from the pinning drop-down, so that the
    // exclusion has to work across two buttons.
    QAction* box = window.actionBox_Selecting_Tool;
    QAction* lasso = window.actionLasso_Pinning_Tool;
    ASSERT_NE(box, nullptr);
    ASSERT_NE(lasso, nullptr);
    // GroupedActions does not list these two, so Fill leaves their flag alone. They have to be
    // checkable here, or neither could show a check.
    box->setCheckable(true);
    lasso->setCheckable(true);
    box->trigger();
    // Without this the last check would prove nothing, because a box tool that was never checked
    // would pass it as well.
    ASSERT_TRUE(box->isChecked());
    lasso->trigger();
    EXPECT_TRUE(lasso->isChecked());
    EXPECT_FALSE(box->isChecked());
}

TEST_F(ToolBarButtonsTest, ChoosingALanguageUnchecksEnglish)
{
    // No bar is made: the language group does not depend on any tool bar, so every lookup may
    // answer null.
    Fill();
    QActionGroup* languages = window.GetLanguageActionGroup();
    ASSERT_NE(languages, nullptr);
    // Collects each checked language instead of asking the group for one, so a second check beside
    // English would show up.
    QStringList checked;
    for (QAction* action : languages->actions())
        if (action->isChecked())
            checked << action->objectName();
    EXPECT_EQ(checked, QStringList{"actionEnglish"});
    // setChecked, unlike trigger, does not emit triggered. The exclusion is tested without running
    // what is connected to choosing a language.
    window.actionTaiwan->setChecked(true);
    EXPECT_FALSE(window.actionEnglish->isChecked());
    EXPECT_EQ(languages->checkedAction(), window.actionTaiwan);
}

// The groups the constructor made, on the form's own check marks.
TEST(QuilvanixActionGroups, TheConstructorsGroupsStartWithTheirChecks)
{
    Quilvanix window;
    const Quilvanix::ActionGroups& groups = window.GetActionGroups();
    // A null in checked means that no start check is tested for that group. The pointers are read
    // from the window after construction, so they refer to its own actions.
    const struct {
        QActionGroup* group;
        QAction* checked;
    } cases[] = {
        {groups.tools3D, nullptr},
        {groups.garmentRenderingStyle, window.action_ClothTexture},
        {groups.avatarRenderingStyle, window.action_AvatarFill},
        {groups.lights, nullptr},
        {groups.gizmoCoordinates, nullptr},
        {groups.tools2D, window.action_PatternEdit},
        {groups.languages, window.actionEnglish},
        {groups.simulationQuality, window.actionNormal_Simulation},
    };
    for (const auto& test : cases) {
        ASSERT_NE(test.group, nullptr);
        EXPECT_TRUE(test.group->isExclusive());
        // Where the form makes the actions checkable, the group shows one.
        if (test.checked != nullptr && test.checked->isCheckable()) {
            // Compares the group's choice by pointer; the name is added only to make a failure
            // readable.
            EXPECT_EQ(test.group->checkedAction(), test.checked) << test.checked->objectName().toStdString();
        }
    }
}

// The constructor's own tool bars and menus: each tool bar holds the
// table's buttons at its end, every button has its action, the layout's
// menus are filled, and no null action reached a widget on the way.
TEST(QuilvanixToolBarButtons, TheWindowsOwnToolBarsAndMenusAreFilled)
{
    // Has to exist before the window, since the warnings of interest come up while the constructor
    // builds the bars and menus.
    QuilvanixTest::WarningCapture warnings;
    ProbeWindow window;
    EXPECT_EQ(NullWarnings(warnings), QStringList());
    int filledBars = 0;
    for (const ToolBarRow& row : ToolBarTable()) {
        // Unlike the fixture's bars, these are the window's own, and it need not have all of them.
        // The count after the loop makes sure that this skip does not hide a bar the window has.
        KqToolBar* bar = window.GetToolBar(QString::fromLatin1(row.name));
        if (bar == nullptr)
            continue;
        ++filledBars;
        SCOPED_TRACE(row.name);
        const QStringList names = ButtonNames(bar);
        const QStringList expected = Expected(window, row.buttons);
        // Guards the subtraction below: with fewer names than expected, the start position would
        // be negative.
        ASSERT_GE(names.size(), expected.size());
        // The layout may have put buttons in front, so only the end of the bar is compared. With
        // five names and three expected, 5 - 3 = 2, and mid(2) gives the last three.
        EXPECT_EQ(names.mid(names.size() - expected.size()), expected);
        for (QAction* action : bar->actions()) {
            if (auto* button = qobject_cast<KqToolButton*>(bar->widgetForAction(action))) {
                EXPECT_NE(button->defaultAction(), nullptr) << button->objectName().toStdString();
            }
        }
    }

    // Every bar of the window must have a row in the table, except the UV Editor Toolbar. If the
    // window had ten bars and that one was among them, nine would have to be counted.
    EXPECT_EQ(filledBars,
              window.GetToolBars().size() - (window.GetToolBar(QStringLiteral("UV Editor Toolbar")) ? 1 : 0));

    // Which of these menus exist depends on the layout, so each is checked for null before its
    // entries are looked at.
    const Quilvanix::BuilderContextMenus menus = window.FindBuilderContextMenus();
    if (menus.topstitchLinesMenu != nullptr) {
        // Only the last entry is compared, which leaves open what the layout put before it.
        EXPECT_TRUE(Entries(menus.topstitchLinesMenu).endsWith(QStringLiteral("actionDelete_Stitch_Lines")));
    }
    // With 38 off this menu stays empty, so the full list is expected only while the switch is on.
    if (menus.topstitchLineMenu != nullptr && IsOn(38)) {
        EXPECT_EQ(Entries(menus.topstitchLineMenu),
                  Expected(window, {"actionSelect_All_TopStitchWithSame", "-", "actionAssign_To_New_TopStitchStyle",
                                    "-", "actionDelete_Stitch_Line"}));
    }
    if (menus.traceMenu2D != nullptr) {
        EXPECT_EQ(Entries(menus.traceMenu2D),
                  Expected(window, {"actionCreate_Trace_Pattern", "actionCreate_Trace_Inner_Shape",
                                    "action_Trace_as_Internal_Lines_Shapes", "-", "actionCutPattern2D",
                                    "actionCutAndSewPattern2D"}));
    }
    // The piping, zipper, seam tape and trace menus refresh before showing.
    window.ConnectMenuSignals();
    for (QMenu* menu : {menus.pipingMenu, menus.zipperMenu, menus.seamTapeMenu, menus.traceMenu2D})
        if (menu != nullptr) {
            // True only if the connection was there, and it is removed by the check. Each of the
            // four menus is asked once, so the removal does no harm here.
            EXPECT_TRUE(DisconnectCommandSlotNamed(menu, "aboutToShow()", &window, "OnUpdateMenu()"))
                << menu->objectName().toStdString();
        }
}

} // namespace

#include "QuilvanixToolBarButtonsWidgetTest.moc"
