/*
 * Tests how the Quilvanix window builds its numbered command groups: depending on a switch, a
 * group deletes form actions and menus or connects them to the window, the 3D view or the 2D view.
 * A table of cases sets switches, builds one group and looks up by name what went and what stayed;
 * further tests check receivers, shortcuts, check marks and menus. Switches have to be set before
 * the group is built, because a repeated call does nothing until ForgetBuiltCommandGroups is
 * called. The GoZ fixture adds a settings key and a log file that decide whether that menu is
 * shown. The last test builds a plain window and checks the outcome of the configured switches.
 */
#include <ostream>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>

#include "Quilvanix.h"
#include "Source/Common/SettingsUtility.h"
#include "Source/GuiBase/PatternWindowSnappingBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "support/FreshQuilvanixForm.h"

using namespace Quilvane;
using QuilvanixTest::IsUnwired;
using QuilvanixTest::IsWired;

namespace {

// Reads how many slots a signal reaches; receivers() is protected.
struct SignalReceivers : QObject {
    static int Count(const QObject* object, const char* signal)
    {
        // Naming receivers through the derived struct satisfies the protected access check, yet
        // the member pointer has the type of QObject's own function, so it can be applied to any
        // QObject. No SignalReceivers object is ever needed. The signal must be given in the form
        // made by the SIGNAL macro.
        return (object->*(&SignalReceivers::receivers))(signal);
    }
};

// One row of the table: the switches to set, the one group to build, and the object names expected
// to be missing or present afterwards.
struct GroupCase {
    // Shown by PrintTo when gtest reports the row, so it should tell the rows apart.
    const char* what;
    // Several entries are possible because some commands depend on two switches. With 20 on and 91
    // off, for example, building 91 removes the cloth pressure action. Switches not listed stay as
    // the fixture left them.
    std::vector<std::pair<int, bool>> switches;
    int group;
    // Names must match the form's object names exactly, odd spellings included, since a name that
    // matches nothing also gives null and would count as deleted.
    std::vector<const char*> gone;
    std::vector<const char*> kept;
};

// Which actions and menus a group deletes in each state; "kept" names what
// the group must leave, including deletions of the other state.
const GroupCase kGroupCases[] = {
    {"Sansar imports go even with the export on",
     {{105, true}},
     105,
     {"action_Import_Sansar", "action_Import_Add_Sansar", "action_Import_Sansar_Sim", "action_Import_Add_Sansar_Sim"},
     {"action_Export_Sansar"}},
    {"Sansar off",
     {{105, false}},
     105,
     {"action_Import_Sansar", "action_Import_Add_Sansar", "action_Import_Sansar_Sim", "action_Import_Add_Sansar_Sim",
      "action_Export_Sansar"},
     {}},
    {"19 on takes the transform-shape tool", {{19, true}}, 19, {"action_TransformShape"}, {"actionSwitching_Window"}},
    {"19 off", {{19, false}}, 19, {"actionSwitching_Window"}, {"action_TransformShape", "action_Delete_SeamLine"}},
    {"4 on takes only the add import",
     {{4, true}},
     4,
     {"action_Import_Add_MYU"},
     {"action_ImportMYU", "action_Import_Update_MYU", "action_Import_2DCAD_Menu"}},
    {"4 off",
     {{4, false}},
     4,
     {"action_ImportMYU", "action_Import_Update_MYU", "action_Import_Add_MYU", "action_Import_2DCAD_Menu",
      "action_Impport_ADD_2DCAD_Menu", "action_Import_Update_2D_CAD_Menu"},
     {}},
    {"37 on still takes the free-view capture",
     {{37, true}},
     37,
     {"actionFree_View_Video_Capture"},
     {"menuVideo_Capture", "actionTurntable_Video_Capture", "actionAnimation_Video_Capture"}},
    {"37 off takes all four",
     {{37, false}},
     37,
     {"menuVideo_Capture", "actionTurntable_Video_Capture", "actionFree_View_Video_Capture",
      "actionAnimation_Video_Capture"},
     {}},
    {"46 on takes the old page",
     {{46, true}},
     46,
     {"action_New_In_Norrat3D"},
     {"action_FAQ", "action_QA", "actionWhat_s_New_in_Tz"}},
    {"46 off keeps the old page",
     {{46, false}},
     46,
     {"action_FAQ", "action_QA", "actionWhat_s_New_in_Tz"},
     {"action_New_In_Norrat3D"}},
    {"DXF off takes the annotation display",
     {{0, false}},
     0,
     {"action_ImportDXF", "action_MergeDXF", "actionShow_Annotation", "action_Import_Update_DXF"},
     {}},
    {"DXF on", {{0, true}}, 0, {}, {"action_ImportDXF", "action_MergeDXF", "actionShow_Annotation"}},
    {"57 on prunes the display menus",
     {{57, true}},
     57,
     {"actionShow_Light", "actionShow_Wind", "actionShow_Frame_Rate", "actionShow_3D_Cloth_Window_Size",
      "actionShow_Auto_Save_Time", "action_ViewGrid", "menu_Display_3DToolbars", "menu_Display_2DToolbars",
      "menu_Display_Window", "menu_Display_2DPattern", "actionHide_Pattern", "actionShow_All_Patterns"},
     {"menuDisplay", "action_ShowClothSeamLine", "action_ShowButton"}},
    {"57 off leaves them",
     {{57, false}},
     57,
     {},
     {"actionShow_Light", "actionShow_Wind", "action_ViewGrid", "menu_Display_3DToolbars", "menu_Display_2DToolbars",
      "menu_Display_Window", "menu_Display_2DPattern", "actionHide_Pattern", "actionShow_All_Patterns"}},
    {"edit off takes the Edit menu",
     {{17, false}},
     17,
     {"actionLasso_Cut", "actionDelete", "action_EditCopy", "action_Clone_As_Pattern",
      "action_Clone_As_Internal_Polygon", "action_Convert_to_Hole", "action_Convert_to_InternalShape",
      "action_EditPaste", "action_EditMirrorPaste", "action_Convert_to_Baseline", "action_InvertSelection",
      "actionSymmetric_Edit", "menu_Edit"},
     {}},
    {"instances off takes both rows of 28",
     {{28, false}},
     28,
     {"action_RemoveInstanceThisOnly", "action_RemoveAllInstances", "action_EditInstancePaste",
      "action_EditInstanceMirrorPaste", "action_EditSymmetricPaste", "action_RemoveSymmetry",
      "action_Remove_Linked_Editing", "actionShow_Symmetric_Instance", "actionLayer_Pattern_Cloning",
      "actionLayer_Clone_Under"},
     {}},
    {"animation off",
     {{12, false}},
     12,
     {"actionAnimation_Play",
      "actionRepeat",
      "actionGo_to_Start",
      "actionGo_to_End",
      "action_RecordAnimation",
      "actionMaya_Cache",
      "actionPoint_Cache_2",
      "actionMdd_Cache_File",
      "actionImport_MDD_Cache_Standard_LightWave",
      "actionOBJ_Sequence",
      "actionMaya_Cache_2009_Below",
      "actionMaya_Cache_2010_Above",
      "action_Export_Maya_Cache_mcx",
      "action_Import_Maya_Cache_mcx",
      "actionPoint_Cache",
      "actionMDD_Cache_File",
      "actionExport_MDD_Cache_Standard_LightWave",
      "action_LoadMotion",
      "action_LoadAnimation",
      "action_FileSaveMotion",
      "action_FileSaveAnimation",
      "action_QuarterTime",
      "action_harfTime",
      "action_normalTime",
      "action_2Times",
      "action_4Times",
      "action_8Times",
      "menuPlay_Speed",
      "menuAnimation",
      "action_Import_Animation_Menu",
      "action_Export_Animation_Menu",
      "action_ImportBVH"},
     {"action_MotionStart"}},
    {"render off", {{60, false}}, 60, {"action_Render", "menuRender"}, {}},
    {"render on does nothing", {{60, true}}, 60, {}, {"action_Render", "menuRender"}},
    {"trace off",
     {{65, false}},
     65,
     {"action_Trace_Shape", "actionCreate_Trace_Pattern", "actionCreate_Trace_Inner_Shape",
      "action_Trace_as_Internal_Lines_Shapes"},
     {}},
    {"seam allowance off",
     {{109, false}},
     109,
     {"actionOuter_Seam_Allowance", "actionShow_Outer_Seam_Allowance", "actionOuter_Seam_Allowance_Toolbar"},
     {}},
    {"one-to-one screen off", {{62, false}}, 62, {"action1_1_Screen"}, {}},
    {"print layout grid off", {{36, false}}, 36, {"actionShow_PrintLayout_Grid"}, {}},
    {"fit map off takes cloth pressure too",
     {{20, false}, {91, true}},
     20,
     {"actionStretching_Ratio_Display_Option", "action_ClothPressure", "actionFit_Map"},
     {}},
    {"cloth pressure needs 91 as well",
     {{20, true}, {91, false}},
     91,
     {"action_ClothPressure", "actionFit_Map"},
     {"actionStretching_Ratio_Display_Option"}},
    {"cloth pressure with 20 and 91", {{20, true}, {91, true}}, 91, {}, {"action_ClothPressure", "actionFit_Map"}},
    {"puckering display needs both",
     {{72, true}, {89, false}},
     72,
     {"actionShow_Puckering"},
     {"actionAssign_To_New_PuckeringStyle"}},
    {"bond display with both", {{56, true}, {90, true}}, 90, {}, {"actionShow_Bond_Skive"}},
    {"bond display needs 90", {{56, true}, {90, false}}, 56, {"actionShow_Bond_Skive"}, {}},
    {"custom view off", {{92, false}}, 92, {"actionCustom_View"}, {}},
    {"GoZ off",
     {{112, false}},
     112,
     {"actionGoZExport_Settings", "actionGoZImport_Settings", "actionRun_GoZ", "menuGoZ", "actionGoZ_Install"},
     {}},
    {"scripts off",
     {{113, false}},
     113,
     {"actionPythonForTz", "action_Python_Script_Norrat", "menuScript", "actionScript", "action_Python_Script_File"},
     {}},
    {"background image off", {{114, false}}, 114, {"action2D_Background"}, {}},
    {"a number of no group", {{5, false}}, 5, {}, {"action_NewFile", "menu_File"}},
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of GroupCase.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const GroupCase& entry, std::ostream* out)
{
    *out << entry.what;
}

// Joins the form fixture with the table rows. gtest creates a new fixture object for each row, so
// a row does not build on the members of the one before.
class CommandGroupCases : public QuilvanixTest::FreshQuilvanixForm, public ::testing::WithParamInterface<GroupCase> {};

} // namespace

TEST_P(CommandGroupCases, DeletesWhatItsStateTakes)
{
    const GroupCase& entry = GetParam();
    // All switches are set before the build, since a group may look at more than its own: group 91
    // also depends on switch 20.
    for (const auto& [number, on] : entry.switches)
        SetSwitch(number, on);
    window->BuildCommandGroup(entry.group);
    for (const char* name : entry.gone)
        EXPECT_EQ(FormObject(name), nullptr) << name;
    for (const char* name : entry.kept)
        EXPECT_NE(FormObject(name), nullptr) << name;
}

// Rows are named by index because test names may not hold the spaces and punctuation of the
// descriptions; the first row ends in /0. Inserting a row renumbers those after it, which matters
// for test filters.
INSTANTIATE_TEST_SUITE_P(Quilvanix, CommandGroupCases, ::testing::ValuesIn(kGroupCases),
                         [](const ::testing::TestParamInfo<GroupCase>& info) { return std::to_string(info.index); });

using CommandGroups = QuilvanixTest::FreshQuilvanixForm;

// The members go with the objects, so that later adds skip them.
TEST_F(CommandGroups, DeletedActionsAndMenusLeaveNullMembers)
{
    SetSwitch(57, true);
    SetSwitch(105, true);
    window->BuildCommandGroup(57);
    window->BuildCommandGroup(105);
    // Reads the window's member pointers, whereas the table test looks objects up by name. A
    // deleted object whose pointer was left in place would be noticed here and not there.
    EXPECT_EQ(window->menu_Display_Window, nullptr);
    EXPECT_EQ(window->menu_Display_2DToolbars, nullptr);
    EXPECT_EQ(window->actionShow_Light, nullptr);
    EXPECT_EQ(window->action_Import_Sansar, nullptr);
    // The counterpart: with 105 on the export survives, so its member must still point to it.
    EXPECT_NE(window->action_Export_Sansar, nullptr);
}

TEST_F(CommandGroups, FiftySevenOnSetsTheDisplayChecks)
{
    // These six start checked and must end unchecked, so a group that did nothing would fail.
    for (const char* name : {"action_ShowClothSeamLine", "actionShow_Seam_Spring", "action_ShowContactPoint",
                             "action_ShowClothFixedPoint", "actionShow_Internal_Lines", "actionShow_Bond_Skive"}) {
        // Must come before setChecked(), which has no effect on an action that is not checkable.
        FormAction(name)->setCheckable(true);
        FormAction(name)->setChecked(true);
    }
    // The opposite start for the two actions that the group must turn on.
    for (const char* name : {"action_ShowButton", "action_ShowAllPiping"}) {
        FormAction(name)->setCheckable(true);
        FormAction(name)->setChecked(false);
    }
    SetSwitch(57, true);
    window->BuildCommandGroup(57);
    for (const char* name : {"action_ShowClothSeamLine", "actionShow_Seam_Spring", "action_ShowContactPoint",
                             "action_ShowClothFixedPoint", "actionShow_Internal_Lines", "actionShow_Bond_Skive"})
        EXPECT_FALSE(FormAction(name)->isChecked()) << name;
    EXPECT_TRUE(FormAction("action_ShowButton")->isChecked());
    EXPECT_TRUE(FormAction("action_ShowAllPiping")->isChecked());
}

TEST_F(CommandGroups, ConnectsEachCommandToItsReceiver)
{
    // One expected connection: after its group is built with the switch on, the action must reach
    // the named slot of the receiver.
    struct Wire {
        int group;
        const char* action;
        int receiver; // 0 the window, 3 the 3D view, 2 the 2D view
        // Written as a normalized signature with its parentheses, without the SLOT macro.
        const char* slot;
    };
    const Wire wires[] = {
        {17, "actionDelete", 0, "OnDelete()"},
        {17, "action_Clone_As_Pattern", 2, "OnCloneAsPatternFromShapeAndPattern()"},
        {17, "action_EditMirrorPaste", 0, "OnEditMirrorpaste()"},
        {28, "actionShow_Symmetric_Instance", 2, "OnShowSymmetricPan()"},
        {28, "actionLayer_Clone_Under", 2, "OnLayerCloneUnder()"},
        {34, "action_Transform_Graphic", 2, "OnTransformPrintTexture()"},
        {44, "actionSuperimpose_Side", 3, "OnSuperimposeSide()"},
        {45, "actionShow_Base_Line", 2, "OnViewDummyShape()"},
        {93, "actionTrace_as_Internal_Line_Garment_Measure_Symmetric", 3,
         "OnTraceGarmentMeasureToInternalShapeSymmetric()"},
        {108, "actionCut_Internal_Point", 2, "OnCutInternal()"},
        {108, "actionCut_Internal_Line", 2, "OnCutInternal()"},
        {105, "action_Export_Sansar", 0, "OnExportSansar()"},
        {49, "action_ExportFBX", 0, "OnExportFbx()"},
        {4, "action_ImportMYU", 0, "OnImportMYU()"},
        {8, "actionAdd_PACX", 0, "OnPacxFileMergeCloth()"},
        {70, "action2D_Patterns_Snapshot", 0, "OnFileSave2DScreenCapture()"},
        {10, "action_MotionStart", 3, "OnToggleMotionPlay()"},
        {12, "actionAnimation_Play", 3, "OnClickedPlayButton()"},
        {12, "actionRepeat", 3, "OnMotionRepeat()"},
        {12, "action_RecordAnimation", 3, "OnRecordAnimation()"},
        {12, "action_FileSaveAnimation", 0, "OnFileSaveAnimation()"},
        {62, "action1_1_Screen", 0, "OnOneToOneScreen()"},
        {36, "actionShow_PrintLayout_Grid", 2, "OnViewPrintLayoutGrid()"},
        {46, "actionWhat_s_New_in_Tz", 0, "OnClickedWhatsNewButton()"},
        {113, "action_Python_Script_Norrat", 0, "OnExecPythonModule()"},
        {113, "actionPythonForTz", 0, "OnExecPythonModule()"},
        {114, "action2D_Background", 2, "On2DBackground()"},
        {116, "actionShow_Screen_Navigation", 0, "OnShowScreenNavigation()"},
    };
    // All groups are built before anything is checked, so a group that deletes or disconnects an
    // action of an earlier one is noticed. Numbers that occur in several rows, such as 17 or 12,
    // are built at their first row; the later calls do nothing.
    for (const Wire& wire : wires) {
        SetSwitch(wire.group, true);
        window->BuildCommandGroup(wire.group);
    }
    for (const Wire& wire : wires) {
        // 0 gives the window and 3 the 3D view; any other number falls through to the 2D view.
        QObject* receiver = wire.receiver == 0 ? window.get() : wire.receiver == 3 ? Scene3D() : Scene2D();
        EXPECT_TRUE(IsWired(FormAction(wire.action), receiver, wire.slot)) << wire.group;
    }
    // The custom view passes its check state.
    SetSwitch(92, true);
    window->BuildCommandGroup(92);
    // Names the signal with its bool argument, because the slot needs the checked state and a
    // connection from the form without arguments could not supply it.
    EXPECT_TRUE(IsWired(FormAction("actionCustom_View"), window.get(), "OnClickedCustomView(bool)", "triggered(bool)"));
}

TEST_F(CommandGroups, OnStateCommandsBesideTheConnections)
{
    for (int number : {17, 19, 36, 86, 113})
        SetSwitch(number, true);
    // A static setting that outlives a single window. It is turned off first, so that the true
    // expected at the end must come from one of the five groups.
    PatternWindowSnappingBase::SetSmartGuideSnappingOn(false);
    for (int number : {17, 19, 36, 86, 113})
        window->BuildCommandGroup(number);
    // The order counts in this comparison: Delete comes first and is therefore the primary
    // shortcut, and Backspace is the alternative.
    EXPECT_EQ(FormAction("actionDelete")->shortcuts(),
              (QList<QKeySequence>{QKeySequence(Qt::Key_Delete), QKeySequence(Qt::Key_Backspace)}));
    // Uses Qt's standard Delete binding, which depends on the platform, where actionDelete above
    // names its keys outright.
    EXPECT_EQ(FormAction("action_Delete_SeamLine")->shortcut(), QKeySequence(QKeySequence::Delete));
    // The switch is on, so the action exists, but the group hides it. QAction keeps its own
    // visible flag, so this holds although the window need not be shown.
    EXPECT_FALSE(FormAction("actionShow_PrintLayout_Grid")->isVisible());
    EXPECT_FALSE(FormAction("action_Python_Script_Norrat")->isVisible());
    // The two Python actions are built by the same group and share a slot, yet this one stays
    // visible.
    EXPECT_TRUE(FormAction("actionPythonForTz")->isVisible());
    EXPECT_TRUE(PatternWindowSnappingBase::IsSmartGuideSnappingOn());
}

// Off only deletes: what the group leaves carries none of its commands.
TEST_F(CommandGroups, OffStateLeavesNoCommand)
{
    // With 19 off the seam line action is kept, as the table case for that state says, so there is
    // still an object to examine for connections and shortcuts.
    SetSwitch(19, false);
    window->BuildCommandGroup(19);
    EXPECT_TRUE(IsUnwired(FormAction("action_Delete_SeamLine")));
    EXPECT_TRUE(FormAction("action_Delete_SeamLine")->shortcut().isEmpty());
}

TEST_F(CommandGroups, TheTraceMenuExistsOnlyWithItsSwitch)
{
    SetSwitch(65, true);
    window->BuildCommandGroup(65);
    ASSERT_NE(window->GetTraceMenu2D(), nullptr);
    // As a child of the window, the menu is deleted with it at the latest.
    EXPECT_EQ(window->GetTraceMenu2D()->parent(), window.get());
    EXPECT_TRUE(IsWired(FormAction("action_Trace_as_Internal_Lines_Shapes"), Scene2D(),
                        "OnCreateTraceInternalLinesAndShapes()"));

    // Clears the record of groups already built. Without this the second call for 65 would be
    // skipped and the menu of the first would still be there.
    window->ForgetBuiltCommandGroups();
    SetSwitch(65, false);
    window->BuildCommandGroup(65);
    // The getter must give null again, not a pointer to the menu built in the on state.
    EXPECT_EQ(window->GetTraceMenu2D(), nullptr);
}

TEST_F(CommandGroups, OneToOneScreenActions)
{
    // The two actions are not part of the form: before group 62 runs, the getter has nothing to
    // return.
    EXPECT_EQ(window->GetExitOneOnOneModeAction(), nullptr);
    SetSwitch(62, true);
    window->BuildCommandGroup(62);
    QAction* exitAction = window->GetExitOneOnOneModeAction();
    QAction* openAction = window->GetOpenOneOnOneAction();
    ASSERT_NE(exitAction, nullptr);
    ASSERT_NE(openAction, nullptr);
    // The object names are fixed strings, so code that looks the actions up by name depends on
    // them.
    EXPECT_EQ(exitAction->objectName(), QStringLiteral("Exit_OneOnOneMode"));
    EXPECT_EQ(openAction->objectName(), QStringLiteral("Open_OneOnOne"));
    // Both actions must share the same basics: owned by the window, checkable, enabled and with an
    // icon.
    for (QAction* action : {exitAction, openAction}) {
        EXPECT_EQ(action->parent(), window.get());
        EXPECT_TRUE(action->isCheckable());
        EXPECT_TRUE(action->isEnabled());
        // The pictures come with the icon set of the 3D window.
        EXPECT_FALSE(action->icon().isNull());
    }
    EXPECT_TRUE(IsWired(exitAction, window.get(), "OnCloseOneToOneScreen()"));
    // The string has to match the slot letter for letter, unusual spelling included, because the
    // connection is compared by name.
    EXPECT_TRUE(IsWired(openAction, window.get(), "OnOpneOneToOneDialog()"));
}

// The build names some switches at two steps: the second call must not
// connect the commands again.
TEST_F(CommandGroups, ASecondCallOfASwitchDoesNothing)
{
    SetSwitch(28, true);
    QAction* paste = FormAction("action_EditSymmetricPaste");
    window->BuildCommandGroup(28);
    // The count after the first call serves as the baseline, so the test does not depend on how
    // many receivers the action has.
    const int connections = SignalReceivers::Count(paste, SIGNAL(triggered()));
    window->BuildCommandGroup(28);
    // Qt accepts the same connection twice unless told otherwise. A repeated build would then
    // raise the count, say from 1 to 2, and one click would paste twice.
    EXPECT_EQ(SignalReceivers::Count(paste, SIGNAL(triggered())), connections);
    EXPECT_TRUE(IsWired(paste, window.get(), "OnEditSymmetricpaste()"));
    // Both rows ran at the first call.
    EXPECT_TRUE(IsWired(FormAction("actionLayer_Pattern_Cloning"), Scene2D(), "OnLayerCloneOver()"));

    // A row of two switches runs once, whichever of them comes first.
    SetSwitch(20, true);
    SetSwitch(91, true);
    // Both switches are on already, so the call for 20 can run the shared row in full. The call
    // for 91 reaches the same row and must leave it alone.
    window->BuildCommandGroup(20);
    window->BuildCommandGroup(91);
    // An absent property converts to an empty list, so this passes when no missing slot was
    // recorded for the action.
    EXPECT_TRUE(FormAction("actionFit_Map")->property("missingCommandSlot").toStringList().isEmpty());
    EXPECT_TRUE(IsWired(FormAction("actionFit_Map"), Scene3D(), "OnFitMap()"));
}

namespace {

// The GoZ group with the settings key and the log file as the test sets
// them; the menu bar holds the menu and the menu its three actions first.
class GoZGroup : public QuilvanixTest::FreshQuilvanixForm {
protected:
    void SetUp() override
    {
        // Has to come first, since the lines below already use the window that the base fixture
        // provides.
        FreshQuilvanixForm::SetUp();
        ASSERT_TRUE(appsFolder.isValid());
        // Points the GoZ folder at a temporary directory, so the outcome does not depend on what
        // is installed on the machine.
        SetSettingValue(QStringLiteral("GOZ"), QStringLiteral("GoZAppsFolder"), appsFolder.path());
        // The menu must be in the bar before the group is built, or its absence afterwards would
        // not show that the group removed it. The check avoids adding it twice.
        if (!window->myMenuBar->actions().contains(window->menuGoZ->menuAction()))
            window->myMenuBar->addMenu(window->menuGoZ);
        // The same preparation for the three actions, which the hidden cases expect to find
        // removed from the menu.
        for (QAction* action : GoZActions()) {
            if (!window->menuGoZ->actions().contains(action))
                window->menuGoZ->addAction(action);
        }
    }
    // Leaves out actionGoZ_Install, which is tested separately because it stays connected whether
    // or not the menu is shown.
    QList<QAction*> GoZActions() const
    {
        return {window->actionGoZExport_Settings, window->actionGoZImport_Settings, window->actionRun_GoZ};
    }
    // Creates the log without any content, so it is the file's existence that these tests vary. A
    // failed assertion here returns from this helper and not from the calling test.
    void WriteLog()
    {
        ASSERT_TRUE(QDir(appsFolder.path()).mkpath(QStringLiteral("Quilvanix")));
        // The path is relative to the folder stored in the settings by SetUp; mkpath has made the
        // Quilvanix subfolder, because opening a file does not create directories.
        QFile log(appsFolder.filePath(QStringLiteral("Quilvanix/GoZ_InstallLog.txt")));
        ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    }
    // Call this after the settings key and the log are in place, since the group decides during
    // the build whether to show the menu.
    void Build()
    {
        SetSwitch(112, true);
        window->BuildCommandGroup(112);
    }
    // A menu sits in a menu bar through its menuAction(), so that is the action to look for.
    bool MenuShown() const { return window->myMenuBar->actions().contains(window->menuGoZ->menuAction()); }

    // Removes its directory when the fixture is destroyed, so a log written by one test is not
    // found by the next.
    QTemporaryDir appsFolder;
};

} // namespace

TEST_F(GoZGroup, ShownWhenTheKeyAndTheLogSayInstalled)
{
    // Both signs of an installation are set here, the key and the log file. The parameterized test
    // below covers the combinations in which at least one is missing.
    SetSettingValue(QStringLiteral("GOZ"), QStringLiteral("Installed GoZ"), true);
    WriteLog();
    Build();
    EXPECT_TRUE(MenuShown());
    for (QAction* action : GoZActions())
        EXPECT_TRUE(window->menuGoZ->actions().contains(action)) << action->objectName().toStdString();
    EXPECT_TRUE(IsWired(window->actionGoZExport_Settings, window.get(), "OnOpenGoZExportSettings()"));
    EXPECT_TRUE(IsWired(window->actionGoZImport_Settings, window.get(), "OnOpenGoZImportSettings()"));
    EXPECT_TRUE(IsWired(window->actionRun_GoZ, window.get(), "OnRunGoZ()"));
    // The install command is connected here as well, next to the three commands of the installed
    // state.
    EXPECT_TRUE(IsWired(window->actionGoZ_Install, window.get(), "OnGoZInstall()"));
}

namespace {

// Which signs of an installation a case provides: key stands for the settings entry, log for the
// log file.
struct GoZState {
    bool key;
    bool log;
};

class GoZGroupHidden : public GoZGroup, public ::testing::WithParamInterface<GoZState> {};

} // namespace

TEST_P(GoZGroupHidden, TakenOutWhenEitherSaysNot)
{
    // A false key leaves the entry unwritten instead of storing false, so the case covers a
    // setting that was never made.
    if (GetParam().key)
        SetSettingValue(QStringLiteral("GOZ"), QStringLiteral("Installed GoZ"), true);
    if (GetParam().log)
        WriteLog();
    Build();
    EXPECT_FALSE(MenuShown());
    // Taken out, not deleted: an installation puts them back.
    ASSERT_NE(window->menuGoZ, nullptr);
    for (QAction* action : GoZActions()) {
        // Checked before use, because the action must survive its removal from the menu and is
        // read in the next lines.
        ASSERT_NE(action, nullptr);
        EXPECT_FALSE(window->menuGoZ->actions().contains(action));
        // Besides leaving the menu, the three actions get no connection in this state.
        EXPECT_TRUE(IsUnwired(action));
    }
    // Installing must stay possible while the menu is hidden, so this command is connected
    // regardless.
    EXPECT_TRUE(IsWired(window->actionGoZ_Install, window.get(), "OnGoZInstall()"));
}

// The three combinations with at least one sign missing. Both true is left out, as that case shows
// the menu and has its own test.
INSTANTIATE_TEST_SUITE_P(Quilvanix, GoZGroupHidden,
                         ::testing::Values(GoZState{true, false}, GoZState{false, true}, GoZState{false, false}));

// The groups as construction runs them, with the configured switches.
TEST(CommandGroupsConfigured, TheConfiguredWindow)
{
    // Built directly, without the fixture and without SetSwitch, so the results follow from the
    // configured switch values. Changing one of those means revisiting the expectations below.
    Quilvanix window;
    // 57 is off: the display menus stay.
    EXPECT_NE(window.menu_Display_Window, nullptr);
    EXPECT_NE(window.menu_Display_2DToolbars, nullptr);
    EXPECT_NE(window.actionShow_Light, nullptr);
    // Deleted whatever 105 says, and by the groups that are off.
    for (QAction* action : {window.action_Import_Sansar, window.actionShow_Annotation, window.action_ImportMYU,
                            window.action_Import_Add_MYU, window.actionFree_View_Video_Capture, window.action_Render,
                            window.action1_1_Screen, window.actionOuter_Seam_Allowance, window.actionShow_Puckering,
                            window.actionSwitching_Window, window.action_FilePrint})
        EXPECT_EQ(action, nullptr);
    // Group 60 is off, which takes the render menu as well as its action.
    EXPECT_EQ(window.menuRender, nullptr);
    // 37 is on: the turntable and animation takes stay, the free-view one goes.
    EXPECT_NE(window.menuVideo_Capture, nullptr);
    EXPECT_NE(window.actionTurntable_Video_Capture, nullptr);
    EXPECT_NE(window.actionAnimation_Video_Capture, nullptr);
    // Kept by the groups that are on, and by 19 and 46 off and on.
    for (QAction* action :
         {window.action_Export_Sansar, window.action_TransformShape, window.actionDelete, window.action_ClothPressure,
          window.actionShow_Bond_Skive, window.action_FAQ, window.actionGoZ_Install, window.actionPythonForTz})
        EXPECT_NE(action, nullptr);
    // With 46 on the old page goes while the FAQ action in the list above stays, the same split as
    // in the table.
    EXPECT_EQ(window.action_New_In_Norrat3D, nullptr);
    // The trace menu exists, so 65 is on in the configuration.
    EXPECT_NE(window.GetTraceMenu2D(), nullptr);
    // With 62 off the exit action is never created, in line with action1_1_Screen being null
    // above.
    EXPECT_EQ(window.GetExitOneOnOneModeAction(), nullptr);
    // No GoZ installed on a fresh machine: the menu is out of the bar.
    EXPECT_FALSE(window.myMenuBar->actions().contains(window.menuGoZ->menuAction()));
}
