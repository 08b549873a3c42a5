/*
 * Checks how a window's menu and tool actions are connected to slots of the window and its two
 * scenes, and what some of those slots do. The first tests start from a fresh form, set feature
 * switches, and then call ConnectActions, so each can choose the state the wiring sees. The later
 * ones build a complete window, which is wired by its constructor, and trigger actions or invoke
 * slots by name. Message boxes are recorded instead of read from the screen, and the language
 * choice is read back from the stored settings.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QSettings>
#include <QVariant>

#include "Quilvanix.h"
#include "Source/Common/LanguageSetting.h"
#include "Source/Ingredient/Library/Library.h"
#include "TitleFrame.h"
#include "support/FreshQuilvanixForm.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::IsUnwired;
using QuilvanixTest::IsWired;

namespace {

// The form arrives without its actions connected. Each test calls ConnectActions itself, after any
// switch or command group that should influence the result.
class ActionWiring : public QuilvanixTest::FreshQuilvanixForm {
protected:
    // Gives the window as a plain QObject, so it can share the receiver column with the scenes.
    QObject* Window() const { return window.get(); }
};

} // namespace

TEST_F(ActionWiring, RowsReachEachReceiver)
{
    window->ConnectActions();
    // One expected connection. Slot and signal are written as full signatures, because an overload
    // or a changed parameter list would be a different connection. The rows whose slot takes a
    // bool use toggled(bool), which carries the new state; the others use triggered().
    struct Wire {
        const char* action;
        QObject* receiver;
        const char* slot;
        const char* signal;
    };
    // Several actions may share a slot: deleting a point, a line or a seam line all reach
    // OnDeletePattern(). Names alone do not give the slot, as action_ShowAllPiping going to
    // OnHideAllPiping() shows, so such pairs have to be listed.
    const Wire wires[] = {
        // Slots named after their actions.
        {"action_ImportOBJ", Window(), "OnImportOBJ()", "triggered()"},
        {"action_Import_Add_OBJ", Window(), "OnImportAddOBJ()", "triggered()"},
        {"actionRefresh_Textures", Window(), "OnRefreshTextures()", "triggered()"},
        {"action_3D_Grid_Brightness", Window(), "On3DGridBrightness()", "triggered()"},
        {"actionShareAvatar", Window(), "OnShareAvatar()", "triggered()"},
        {"actionEdit_Grainline_3D", Scene3D(), "OnEditGrainline3D()", "triggered()"},
        {"action_ShowButton", Scene3D(), "OnShowButton()", "triggered()"},
        {"action1_to_N_Segment_Sewing", Scene2D(), "On1toNSegmentSewing()", "triggered()"},
        {"actionAdd_Point_Split_Line_On_End_Point", Scene2D(), "OnAddPointSplitLineOnEndPoint()", "triggered()"},
        // The views' commands that exist are connected.
        {"actionNormal_Simulation", Scene3D(), "OnNormalSimulation()", "triggered()"},
        {"actionComplete_Simulation", Scene3D(), "OnCompleteSimulation()", "triggered()"},
        {"action_SimStop", Scene3D(), "OnPlaySimulationAndAnimation()", "triggered()"},
        // Slots of other names, and several actions to one slot.
        {"action_NewFile", Window(), "OnNewGarmentFile()", "triggered()"},
        {"action_GarmentInfo", Window(), "OpenGarmentInfoBox()", "triggered()"},
        {"actionPreference", Window(), "OnPreferenece()", "triggered()"},
        {"action_PatternLock", Window(), "OnClickedPatternLockFunction(bool)", "toggled(bool)"},
        {"actionLock_All_Graphic", Window(), "OnClickedGraphicLockFunction(bool)", "toggled(bool)"},
        {"action_Transform_Graphic", Scene3D(), "OnTransformGrainline3D()", "triggered()"},
        {"action_ShowCloth", Scene3D(), "OnShowAll3DPattern()", "triggered()"},
        {"actionShow_All_Patterns", Scene3D(), "OnShowAll3DPattern()", "triggered()"},
        {"action_ShowAllPiping", Scene3D(), "OnHideAllPiping()", "triggered()"},
        {"actionDuplicate_To_Symmetric_Pattern_Head_to_Hole", Scene2D(),
         "OnDuplicateButtonToSymmetricPattern_HeadToHole()", "triggered()"},
        {"actionDelete_Point", Scene2D(), "OnDeletePattern()", "triggered()"},
        {"actionDelete_Line", Scene2D(), "OnDeletePattern()", "triggered()"},
        {"action_Delete_SeamLine", Scene2D(), "OnDeletePattern()", "triggered()"},
        {"actionMergePattern2D", Scene2D(), "OnMergePatterns()", "triggered()"},
        {"actionMergePattern2DBySeamLine", Scene2D(), "OnMergePatterns()", "triggered()"},
        {"action_Show_Block_Sewing", Scene2D(), "OnShowBlockSewing(bool)", "toggled(bool)"},
        {"action_RemoveAllBlockTemplate", Scene2D(), "OnDeleteAllBlockTemplate()", "triggered()"},
    };
    for (const Wire& wire : wires)
        EXPECT_TRUE(IsWired(FormAction(wire.action), wire.receiver, wire.slot, wire.signal));
    // One command for one action: the table names each action once.
    EXPECT_EQ(FormAction("action_ImportOBJ")->property("connectedCommands").toInt(), 1);
    // A slot name that could not be found would be listed in this property, so it must be empty
    // for an action whose slot exists.
    EXPECT_TRUE(FormAction("action_ImportOBJ")->property("missingCommandSlot").toStringList().isEmpty());
}

// All twelve language actions share one slot without a parameter. A language added to the menu
// needs its own connection to it.
TEST_F(ActionWiring, EveryLanguageChangesTheLanguage)
{
    window->ConnectActions();
    for (const char* name : {"actionEnglish", "actionKorean", "actionArabic", "actionChinese", "actionJapanese",
                             "actionFrench", "actionRussian", "actionTurkish", "actionPortuguese_Brazil",
                             "actionSpanish", "actionItalian", "actionTaiwan"})
        EXPECT_TRUE(IsWired(FormAction(name), Window(), "OnChangeLanguage()")) << name;
}

TEST_F(ActionWiring, RemovesWhatTheProductDoesNotOffer)
{
    // Puts the action into the menu first. Without this its absence below could simply mean that
    // it had not been there.
    window->menu_File->addAction(window->actionSave_Over);
    window->ConnectActions();
    // Out of the File menu, still there for other code.
    ASSERT_NE(FormAction("actionSave_Over"), nullptr);
    // The action object survives and is just taken out of this menu, in contrast to the two below,
    // which are gone altogether.
    EXPECT_FALSE(window->menu_File->actions().contains(window->actionSave_Over));
    EXPECT_EQ(FormAction("actionSave_Project_WithOthers"), nullptr);
    // The lookup by name and the form's own pointer are both null. Code that uses the pointer can
    // therefore test it and does not meet a deleted action.
    EXPECT_EQ(window->actionSave_Project_WithOthers, nullptr);
    EXPECT_EQ(FormAction("actionJapanese_Manual"), nullptr);
    EXPECT_EQ(window->actionJapanese_Manual, nullptr);
    EXPECT_TRUE(IsWired(FormAction("actionKorean_Manual"), Window(), "OnKoreanManual()"));
}

TEST_F(ActionWiring, ColladaImportFollowsItsSwitch)
{
    // The switch is set before ConnectActions, because that call decides whether the Collada
    // actions stay.
    SetSwitch(104, false);
    window->ConnectActions();
    EXPECT_EQ(FormAction("action_ImportCollada"), nullptr);
    EXPECT_EQ(FormAction("action_Import_Add_Collada"), nullptr);
    EXPECT_EQ(window->action_ImportCollada, nullptr);
}

TEST_F(ActionWiring, NotchOnlyWithItsSwitch)
{
    SetSwitch(111, false);
    window->ConnectActions();
    // With switch 111 off the notch action is tested for having no connection, where the Collada
    // actions above are tested for being gone.
    EXPECT_TRUE(IsUnwired(FormAction("actionAdd_Notch")));
}

// The counterpart of the two tests above: with both switches on, the same three actions reach
// their slots. The two imports go to the window, the notch to the 2D scene.
TEST_F(ActionWiring, ColladaAndNotchWithTheirSwitchesOn)
{
    SetSwitch(104, true);
    SetSwitch(111, true);
    window->ConnectActions();
    EXPECT_TRUE(IsWired(FormAction("action_ImportCollada"), Window(), "OnImportCollada()"));
    EXPECT_TRUE(IsWired(FormAction("action_Import_Add_Collada"), Window(), "OnImportAddCollada()"));
    EXPECT_TRUE(IsWired(FormAction("actionAdd_Notch"), Scene2D(), "OnAddNotch()"));
}

// What a group deleted before the wiring is skipped.
TEST_F(ActionWiring, ActionsAGroupDeletedAreSkipped)
{
    SetSwitch(57, true);
    // Building this group first deletes some actions, so ConnectActions meets null entries for
    // them. It has to step over these and still connect the rest, which the last check shows with
    // action_ShowButton.
    window->BuildCommandGroup(57);
    window->ConnectActions();
    EXPECT_EQ(window->actionShow_Auto_Save_Time, nullptr);
    EXPECT_EQ(FormAction("actionShow_Light"), nullptr);
    EXPECT_TRUE(IsWired(FormAction("action_ShowButton"), Scene3D(), "OnShowButton()"));
}

// Nothing here calls ConnectActions: the constructor has done it, using the switches as the test
// environment configures them.
TEST(ActionWiringConfigured, TheConfiguredWindow)
{
    Quilvanix window;
    EXPECT_EQ(window.actionSave_Project_WithOthers, nullptr);
    EXPECT_EQ(window.actionJapanese_Manual, nullptr);
    ASSERT_NE(window.actionSave_Over, nullptr);
    // 104 is on, 111 off.
    EXPECT_TRUE(IsWired(window.action_ImportCollada, &window, "OnImportCollada()"));
    EXPECT_TRUE(IsUnwired(window.actionAdd_Notch));
    EXPECT_TRUE(IsWired(window.actionNormal_Simulation, window.Get3DViewWidget()->GetScene(), "OnNormalSimulation()"));
    // Without a frame the window is its own top level.
    EXPECT_TRUE(IsWired(window.action_AppExit, &window, "close()"));
}

// With a surrounding frame, the exit action has to close that frame. Closing just the window
// inside would leave an empty frame on the screen.
TEST(ActionWiringConfigured, ExitClosesTheFrame)
{
    TitleFrame frame;
    Quilvanix window(nullptr, &frame);
    frame.show();
    // The frame must be visible beforehand, or finding it hidden after the trigger would prove
    // nothing.
    ASSERT_TRUE(frame.isVisible());
    window.action_AppExit->trigger();
    EXPECT_FALSE(frame.isVisible());
}

namespace {

// Reads one entry of the language group with a settings object of its own, so the test sees what
// was stored and not what the window holds in memory. A missing key gives an invalid value, which
// converts to 0 or an empty string.
QVariant LanguageCheck(const QString& key)
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("preference/menu_Setting/menuLanguage/check"));
    return settings.value(key);
}

} // namespace

// Choosing a language writes a check value for it, its name under type, and shows one message
// asking for a restart. Choosing the stored language again does neither.
TEST(PendingCommands, ALanguageIsStoredForTheNextStartOnce)
{
    Quilvanix window;
    // The recorder is shared by the whole process, so messages from earlier tests or from building
    // the window are dropped before counting.
    QuilvanixTest::Messages().Reset();
    ASSERT_NE(window.actionKorean, nullptr);
    window.actionKorean->trigger();
    EXPECT_TRUE(window.actionKorean->isChecked());
    EXPECT_EQ(LanguageCheck(QStringLiteral("actionKorean")).toInt(), 2);
    EXPECT_EQ(LanguageCheck(QStringLiteral("actionEnglish")).toInt(), 0);
    EXPECT_EQ(LanguageCheck(QStringLiteral("actionTaiwan")).toInt(), 0);
    EXPECT_EQ(LanguageCheck(QStringLiteral("type")).toString(), QStringLiteral("Korean"));
    // Reads the choice back through the language reader as well, so the keys written by the slot
    // and those read by the reader have to agree.
    EXPECT_EQ(ReadLanguageSetting(), kLanguageKorean);
    ASSERT_EQ(QuilvanixTest::Messages().Count(), 1);
    EXPECT_EQ(QuilvanixTest::Messages().Last().text, QStringLiteral("Restart the program to apply the changes."));
    // The language already stored: nothing written, nothing shown.
    window.actionKorean->trigger();
    EXPECT_EQ(QuilvanixTest::Messages().Count(), 1);
    // Back to English, which the reader takes when nothing else is checked.
    window.actionEnglish->trigger();
    EXPECT_EQ(ReadLanguageSetting(), kLanguageEnglish);
    // The old choice must be cleared when the new one is written, or two languages would be
    // checked at once.
    EXPECT_EQ(LanguageCheck(QStringLiteral("actionKorean")).toInt(), 0);
    EXPECT_EQ(QuilvanixTest::Messages().Count(), 2);
}

// Each of these slots exists and answers with exactly one fixed message, so a menu entry without a
// finished command still reacts. When one of them gets a real implementation, its name has to
// leave this list.
TEST(PendingCommands, CommandsNotBuiltSaySo)
{
    Quilvanix window;
    for (const char* slot : {"OnEnglishManual",
                             "OnKoreanManual",
                             "OnChineseManual",
                             "OnEnglishTutorial",
                             "OnKoreanTutorial",
                             "OnOnlineTutorials",
                             "OnClickedFAQButton",
                             "OnClickedQAButton",
                             "OnClickedWhatsNewButton",
                             "OnShowScreenNavigation",
                             "OnPrint",
                             "OnPrintPreview",
                             "OnPrintOn3D",
                             "OnRunGoZ",
                             "OnOpenGoZExportSettings",
                             "OnOpenGoZImportSettings",
                             "OnGoZInstall",
                             "OpenAboutBox",
                             "OpenGarmentInfoBox",
                             "OpenClothFileInfoBox",
                             "OnExecPythonModule",
                             "OnFileOpenPythonScript"}) {
        // Clears the record for each slot, so a count of 1 belongs to the slot just invoked.
        QuilvanixTest::Messages().Reset();
        // The slots are found by name at run time. A renamed or missing one makes invokeMethod
        // return false, and the name in the failure text tells which it was.
        ASSERT_TRUE(QMetaObject::invokeMethod(&window, slot)) << slot;
        ASSERT_EQ(QuilvanixTest::Messages().Count(), 1) << slot;
        EXPECT_EQ(QuilvanixTest::Messages().Last().text,
                  QStringLiteral("This command is not available in this version."))
            << slot;
    }
    // The mode slot takes any entry, or none, and changes nothing.
    QMetaObject::invokeMethod(&window, "OnAutoChangeMode", Q_ARG(QAction*, nullptr));
    // The single message is still the one from the last slot of the loop, so the mode slot added
    // none when called with a null action.
    EXPECT_EQ(QuilvanixTest::Messages().Count(), 1);
}
