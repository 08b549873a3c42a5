/*
 * Wires the actions and menus of the main window to the code that carries out their commands.
 * Static tables hold one row per connection: a pointer to the window's member, a signal, a slot, a
 * receiver kind and the plug-in switches that must be on. GetFormConnectionRows joins the tables
 * once, ConnectActions walks them in order, and ConnectFormRow turns each row into objects and
 * links them. The views and tool bars have to exist by then, as a row with no receiver stays
 * unlinked. ConnectGoZCommands repeats part of the walk later, and ApplySharedShortcutsForMode
 * decides which action owns a shared key.
 */
#include <vector>

#include <QAction>
#include <QByteArray>
#include <QKeySequence>
#include <QList>
#include <QMenu>
#include <QString>
#include <QWidget>

#include "CommandSlot.h"
#include "FormActionHelpers.h"
#include "KqSingleApplication.h"
#include "KqWidget/KqToolBar.h"
#include "QtView2D.h"
#include "QtView3D.h"
#include "Quilvanix.h"
#include "Source/Common/GoZAppsFolder.h"
#include "Source/GuiBase/PatternWindowSnappingBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "TitleFrame.h"
#include "View2DWidget.h"
#include "View3DWidget.h"

namespace Quilvane {

namespace {

using Row = Quilvanix::FormConnectionRow;
using Receiver = Row::Receiver;
using Switches = Row::Switches;
using FormAction = QAction* Quilvanix::*;
using FormMenu = QMenu* Quilvanix::*;

// Builds the condition for a row that depends on a single plug-in switch. The number is the one
// that IsSwitchOn later hands to Library::IsPlugInEnabled. Nothing is looked up here, because the
// tables are filled during static initialisation; the switch is read when the row is connected.
Switches On(int number)
{
    // The -1 is only a filler for the second number, which is not read when the join is None.
    // On(18), for instance, gives {18, -1, None, false}, and IsFormConnectionSwitchedOn then asks
    // for switch 18 alone. Zero is a real switch number, as the On(0) rows show, so it must not be
    // used to mean "no switch".
    return {number, -1, Row::Join::None, false};
}

// Builds a condition that needs two switches at once, for commands that belong to two features.
// Both numbers have to be real switches, since the And join looks them up without testing for a
// negative value first, unlike the None join.
Switches Both(int first, int second)
{
    // Both(16, 111) on the notch row becomes {16, 111, And, false}: with 16 on and 111 off the row
    // stays unconnected. The neighbouring Add Notch row carries only On(111), so the two commands
    // can differ in availability.
    return {first, second, Row::Join::And, false};
}

// Builds a condition that one of two switches is enough to satisfy, for a command that two
// features share. As with Both, neither number may be a negative filler, because the Or join looks
// them up directly.
Switches Either(int first, int second)
{
    // Either(39, 119), used for action_DeletePiping, becomes {39, 119, Or, false}. The row is
    // connected when 39 is on, when 119 is on or when both are, and is left out only when both are
    // off.
    return {first, second, Row::Join::Or, false};
}

// Builds a condition with two parts: the plug-in switch, and GoZ being installed on this machine.
// The second part can change while the program runs, which is why ConnectGoZCommands picks out
// exactly the rows made by this function and tries them again.
Switches OnWhenGoZInstalled(int number)
{
    // The final true sets needsGoZInstalled. OnWhenGoZInstalled(112) therefore passes only if
    // switch 112 is on and IsGoZInstalled() returns true. The action that starts the installation
    // uses plain On(112) instead, since it has to work before GoZ is there.
    return {number, -1, Row::Join::None, true};
}

// Makes a row from one of the window's actions to a slot of the main window itself. The action is
// given as a pointer to member, not as an object, so the row can be written down before any window
// exists and is resolved against a window later. One slot may serve many rows: the language
// actions all lead to OnChangeLanguage, and their "triggered()" signal passes nothing that would
// tell them apart.
Row ToWindow(FormAction action, const char* signal, CommandSlot slot, Switches switches = {})
{
    // Catches a slot of another class put into a main window row by mistake. The tables are built
    // during static initialisation, so in a debug build a bad row stops the program at startup,
    // before main runs. In a release build Q_ASSERT expands to no check, so run a debug build
    // after editing the tables.
    Q_ASSERT(slot.receiver == CommandReceiver::MainWindow);
    // The values follow the member order of the row type: receiver, action, menu, signal, slot,
    // tool bar name, switches, waiting, link. The initialisation is by position, so a member added
    // to the struct anywhere but at its end has to be added in each helper here too. An action row
    // leaves the menu and the tool bar name null.
    return {Receiver::MainWindow, action, nullptr, signal, slot.signature, nullptr, switches, slot.waiting, slot.link};
}

// Makes a row whose sender is a menu. Most such rows use "aboutToShow()", so the update slot runs
// just before the menu opens and can bring its entries up to date. The two OnAutoChangeMode rows
// use "triggered(QAction*)" instead, where the menu reports which of its entries was chosen.
Row MenuToWindow(FormMenu menu, const char* signal, CommandSlot slot, Switches switches = {})
{
    // The same guard as for action rows. It matters here because nothing else in the row ties the
    // slot's class to the receiver: the receiver kind below is fixed, whatever slot was passed in.
    Q_ASSERT(slot.receiver == CommandReceiver::MainWindow);
    // Here the action is null and the menu is set, the reverse of ToWindow.
    // GetFormConnectionSender looks at the action first and at the menu only when there is no
    // action, so a row should fill one of the two. ConnectFormRow also uses the null action to
    // choose the plain connect call for menus.
    return {Receiver::MainWindow, nullptr, menu, signal, slot.signature, nullptr, switches, slot.waiting, slot.link};
}

// Makes a row from an action to the scene of the 3D view. The row stores only the receiver kind;
// the scene is fetched from view3DWidget when the row is connected. If there is no such widget at
// that moment, the row has no receiver and is not linked.
Row To3D(FormAction action, const char* signal, CommandSlot slot, Switches switches = {})
{
    // A QtView2D slot placed here would otherwise be paired with the 3D scene. The two view
    // classes have slots of the same name, such as OnShowMemo and OnShowPatternName, so a wrong
    // class in the macro is easy to overlook when a row is copied from one table to the other.
    Q_ASSERT(slot.receiver == CommandReceiver::View3D);
    // The waiting flag and the link come from the slot, not from the caller. A row built with
    // WaitingCommandSlot thus carries its own waiting state to ConnectFormRow, and changing such a
    // row to QUILVANIX_COMMAND_SLOT is enough to change both values together.
    return {Receiver::View3D, action, nullptr, signal, slot.signature, nullptr, switches, slot.waiting, slot.link};
}

// Makes a row from an action to the scene of the 2D view, resolved through view2DWidget in the
// same late way as the 3D rows. An action may have a row here and another one in the 3D table:
// action_Transform_Graphic does, and then one click reaches both scenes.
Row To2D(FormAction action, const char* signal, CommandSlot slot, Switches switches = {})
{
    // Requires the slot to be marked for the 2D view, so that the fixed receiver kind in the
    // returned row and the class behind the link agree.
    Q_ASSERT(slot.receiver == CommandReceiver::View2D);
    // Leaving out the last argument of To2D passes a default Switches value, so such a row takes
    // its condition from the defaults declared with the type. Rows with On, Both or Either
    // override that here without touching the other fields.
    return {Receiver::View2D, action, nullptr, signal, slot.signature, nullptr, switches, slot.waiting, slot.link};
}

// Makes a row that shows or hides a tool bar. The slot is the same for all of these rows, so the
// caller gives the tool bar's name in its place. The signal has to carry a bool, because the
// action's checked state is what setVisible receives; "triggered()" without an argument would not
// supply one.
Row ToToolBar(FormAction action, const char* signal, const char* toolBar, Switches switches = {})
{
    // The slot belongs to QWidget, because a tool bar needs nothing beyond setVisible here. It is
    // a compile-time constant local to the function, which is enough as its signature and link are
    // copied into the row that is returned.
    constexpr CommandSlot kSetVisible = QUILVANIX_COMMAND_SLOT(QWidget, setVisible, (bool));
    // The waiting flag is a plain false instead of being taken from the slot. It follows that a
    // tool bar that cannot be found is passed over without a note: ConnectFormRow records a
    // command as missing only for rows that wait. This is also the one helper that fills the tool
    // bar name.
    return {Receiver::ToolBar, action,   nullptr, signal,          kSetVisible.signature,
            toolBar,           switches, false,   kSetVisible.link};
}

// A receiver that this version does not build: the command waits.
Row ToAbsent(Receiver receiver, FormAction action, const char* signal, const char* slot, Switches switches = {})
{
    // Only eight values are given, so the link at the end keeps its default. The waiting flag is
    // set to true because such a receiver resolves to null, and ConnectFormRow notes the command
    // for the user only when both hold. The slot is a plain string, so the compiler cannot notice
    // a misspelt name.
    return {receiver, action, nullptr, signal, slot, nullptr, switches, true};
}

// Quitting goes to the frame's (or the window's) close().
Row ToFrame(FormAction action)
{
    // The link goes through QWidget::close, not through a slot of one particular class, since the
    // receiver may turn out to be the title frame or the main window. No switches are set, so
    // quitting is not tied to a plug-in number by this helper. The "triggered()" form drops the
    // checked flag, which close() could not take.
    return {Receiver::TitleFrame,
            action,
            nullptr,
            "triggered()",
            "close()",
            nullptr,
            {},
            false,
            &CommandSlotDetail::LinkSlot<QWidget, &QWidget::close>};
}

// Main window, in the senders' member order; menus last.
const std::vector<Row> kMainWindowRows = {
    ToWindow(&Quilvanix::action_NewFile, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnNewGarmentFile, ())),
    ToWindow(&Quilvanix::action_FilePrint, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnPrint, ()), On(18)),
    ToWindow(&Quilvanix::action_FilePrintPreview, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnPrintPreview, ()),
             On(18)),
    ToWindow(&Quilvanix::action_GarmentInfo, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OpenGarmentInfoBox, ())),
    ToWindow(&Quilvanix::action_FileLoadCloth, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnFileLoadCloth, ())),
    ToWindow(&Quilvanix::action_FileMergeCloth, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnFileMergeCloth, ())),
    ToWindow(&Quilvanix::action_LoadMotion, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnFileLoadMotion, ()),
             On(12)),
    ToWindow(&Quilvanix::action_LoadPose, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnFileLoadPose, ())),
    ToWindow(&Quilvanix::action_LoadAnimation, "triggered()",
             QUILVANIX_COMMAND_SLOT(Quilvanix, OnFileLoadAnimation, ()), On(12)),
    ToWindow(&Quilvanix::action_FileSaveCloth, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnFileSaveCloth, ())),
    ToWindow(&Quilvanix::action_FileSaveMotion, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnFileSaveMotion, ()),
             On(12)),
    ToWindow(&Quilvanix::action_FileSavePose, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnFileSavePose, ())),
    ToWindow(&Quilvanix::action_FileSaveAnimation, "triggered()",
             QUILVANIX_COMMAND_SLOT(Quilvanix, OnFileSaveAnimation, ()), On(12)),
    ToWindow(&Quilvanix::action_ImportCollada, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnImportCollada, ()),
             On(104)),
    ToWindow(&Quilvanix::action_ImportOBJ, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnImportOBJ, ())),
    ToWindow(&Quilvanix::action_ExportOBJ, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnExportClothOBJ, ()),
             On(9)),
    ToWindow(&Quilvanix::action_EditUndo, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnEditUndo, ())),
    ToWindow(&Quilvanix::action_EditRedo, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnEditRedo, ())),
    ToWindow(&Quilvanix::action_EditCut, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnEditCut, ())),
    ToWindow(&Quilvanix::action_EditCopy, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnEditCopy, ()), On(17)),
    ToWindow(&Quilvanix::action_EditPaste, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnEditPaste, ()), On(17)),
    ToWindow(&Quilvanix::action_EditMirrorPaste, "triggered()",
             QUILVANIX_COMMAND_SLOT(Quilvanix, OnEditMirrorpaste, ()), On(17)),
    ToWindow(&Quilvanix::action_AppAbout, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OpenAboutBox, ())),
    ToWindow(&Quilvanix::action_ExportDXF, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnExportDxf, ()), On(1)),
    ToWindow(&Quilvanix::actionReverse_arrange_Horizontally, "triggered()",
             QUILVANIX_COMMAND_SLOT(Quilvanix, OnArrangeReverseX, ())),
    ToWindow(&Quilvanix::actionReverse_arrange_Vertically, "triggered()",
             QUILVANIX_COMMAND_SLOT(Quilvanix, OnArrangeReverseY, ())),
    ToWindow(&Quilvanix::actionDelete, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnDelete, ()), On(17)),
    ToWindow(&Quilvanix::actionCapture_3D_Cloth_Window, "triggered()",
             QUILVANIX_COMMAND_SLOT(Quilvanix, OnFileSave3DScreen, ())),
    ToWindow(&Quilvanix::actionLoad_Background_Texture, "triggered()",
             QUILVANIX_COMMAND_SLOT(Quilvanix, OnLoadBackgroundTexture, ())),
    ToWindow(&Quilvanix::actionChange_Background_Color, "triggered()",
             QUILVANIX_COMMAND_SLOT(Quilvanix, OnChangeBackgroundColor, ())),
    ToWindow(&Quilvanix::actionEnglish, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnChangeLanguage, ())),
    ToWindow(&Quilvanix::actionKorean, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnChangeLanguage, ())),
    ToWindow(&Quilvanix::actionShow_Frame_Rate, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnShowFrameRate, ())),
    ToWindow(&Quilvanix::actionArabic, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnChangeLanguage, ())),
    ToWindow(&Quilvanix::actionOBJ_Sequence, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnExportOBJAnimation, ()),
             On(12)),
    ToWindow(&Quilvanix::actionPoint_Cache, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnExportPointCache, ()),
             On(12)),
    ToWindow(&Quilvanix::actionMaya_Cache_2009_Below, "triggered()",
             QUILVANIX_COMMAND_SLOT(Quilvanix, OnExportMayaCache2009AndBelow, ()), On(12)),
    ToWindow(&Quilvanix::actionMaya_Cache_2010_Above, "triggered()",
             QUILVANIX_COMMAND_SLOT(Quilvanix, OnExportMayaCache2010AndAbove, ()), On(12)),
    ToWindow(&Quilvanix::actionChinese, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnChangeLanguage, ())),
    ToWindow(&Quilvanix::actionPreference, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnPreferenece, ())),
    ToWindow(&Quilvanix::actionMDD_Cache_File, "triggered()",
             QUILVANIX_COMMAND_SLOT(Quilvanix, OnExportMayaMaxMDDCache, ()), On(12)),
    ToWindow(&Quilvanix::actionEnvironment, "triggered()",
             QUILVANIX_COMMAND_SLOT(Quilvanix, OnFileLoadEnvironment, ())),
    ToWindow(&Quilvanix::actionMorph_Target, "triggered()",
             QUILVANIX_COMMAND_SLOT(Quilvanix, OnFileLoadMorphTarget, ())),
    ToWindow(&Quilvanix::action_MergeDXF, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnMergeDXF, ()), On(0)),
    ToWindow(&Quilvanix::action_ImportDXF, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnImportDXF, ()), On(0)),
    ToWindow(&Quilvanix::actionEnglish_Manual, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnEnglishManual, ())),
    ToWindow(&Quilvanix::actionKorean_Manual, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnKoreanManual, ())),
    ToWindow(&Quilvanix::actionEnglish_Tutorial, "triggered()",
             QUILVANIX_COMMAND_SLOT(Quilvanix, OnEnglishTutorial, ()), On(47)),
    ToWindow(&Quilvanix::actionKorean_Tutorial, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnKoreanTutorial, ()),
             On(47)),
    ToWindow(&Quilvanix::actionMaya_Cache, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnImportMayaCache, ()),
             On(12)),
    ToWindow(&Quilvanix::actionPoint_Cache_2, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnImportPointCache, ()),
             On(12)),
    ToWindow(&Quilvanix::actionMdd_Cache_File, "triggered()",
             QUILVANIX_COMMAND_SLOT(Quilvanix, OnImportMayaMaxMDDCache, ()), On(12)),
    ToWindow(&Quilvanix::actionSave_Project, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnFileSaveProject, ())),
    ToWindow(&Quilvanix::actionOpen_Project, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnFileOpenProject, ())),
    ToWindow(&Quilvanix::actionRefresh_Textures, "triggered()",
             QUILVANIX_COMMAND_SLOT(Quilvanix, OnRefreshTextures, ())),
    ToWindow(&Quilvanix::action_ImportMYU, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnImportMYU, ()), On(4)),
    ToWindow(&Quilvanix::actionDelete_Avatar, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnDeleteAvatar, ())),
    ToWindow(&Quilvanix::actionJapanese, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnChangeLanguage, ())),
    ToWindow(&Quilvanix::actionFrench, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnChangeLanguage, ())),
    ToWindow(&Quilvanix::actionPacx_Save, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnFileSavePACX, ()), On(7)),
    ToWindow(&Quilvanix::actionPacx_Load, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnFileLoadPACX, ()), On(8)),
    ToWindow(&Quilvanix::actionAdd_PACX, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnPacxFileMergeCloth, ()),
             On(8)),
    ToWindow(&Quilvanix::actionTextile_Coordination_File_Save, "triggered()",
             QUILVANIX_COMMAND_SLOT(Quilvanix, OnFileSaveTCO, ())),
    ToWindow(&Quilvanix::actionTextile_Coordination_File_Load, "triggered()",
             QUILVANIX_COMMAND_SLOT(Quilvanix, OnFileLoadTCO, ())),
    ToWindow(&Quilvanix::actionRussian, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnChangeLanguage, ())),
    ToWindow(&Quilvanix::action_LoadAvatar, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnFileLoadAvatar, ())),
    ToWindow(&Quilvanix::action_AddAvatar, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnFileAddAvatar, ())),
    ToWindow(&Quilvanix::actionSwitching_Window, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnSwichingWindow, ()),
             On(19)),
    ToWindow(&Quilvanix::action_AvatarStyle, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnAvatarStyle, ())),
    ToWindow(&Quilvanix::actionChinese_Manual, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnChineseManual, ())),
    ToWindow(&Quilvanix::action_FileSaveAvatar, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnFileSaveAvatar, ())),
    ToWindow(&Quilvanix::actionTurkish, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnChangeLanguage, ())),
    ToWindow(&Quilvanix::actionPortuguese_Brazil, "triggered()",
             QUILVANIX_COMMAND_SLOT(Quilvanix, OnChangeLanguage, ())),
    ToWindow(&Quilvanix::actionOpen_Camera_Projection, "triggered()",
             QUILVANIX_COMMAND_SLOT(Quilvanix, OnFileOpenCameraProjection, ())),
    ToWindow(&Quilvanix::actionOpen_Camera_Transformation, "triggered()",
             QUILVANIX_COMMAND_SLOT(Quilvanix, OnFileOpenCameraTransformation, ())),
    ToWindow(&Quilvanix::actionSave_Camera_Projection, "triggered()",
             QUILVANIX_COMMAND_SLOT(Quilvanix, OnFileSaveCameraProjection, ())),
    ToWindow(&Quilvanix::actionSave_Camera_Transformation, "triggered()",
             QUILVANIX_COMMAND_SLOT(Quilvanix, OnFileSaveCameraTransformation, ())),
    ToWindow(&Quilvanix::actionSpanish, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnChangeLanguage, ())),
    ToWindow(&Quilvanix::actionSave_All_Garment_related_Textures, "triggered()",
             QUILVANIX_COMMAND_SLOT(Quilvanix, OnFileSaveAllGarmentRelatedTextures, ())),
    ToWindow(&Quilvanix::actionImport_MDD_Cache_Standard_LightWave, "triggered()",
             QUILVANIX_COMMAND_SLOT(Quilvanix, OnImportLightWaveMDDCache, ()), On(12)),
    ToWindow(&Quilvanix::actionExport_MDD_Cache_Standard_LightWave, "triggered()",
             QUILVANIX_COMMAND_SLOT(Quilvanix, OnExportLightWaveMDDCache, ()), On(12)),
    ToWindow(&Quilvanix::actionZoom_to_Selected, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnFocusZoom, ())),
    ToWindow(&Quilvanix::actionMulti_view_Print, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnPrintOn3D, ()),
             On(18)),
    ToWindow(&Quilvanix::action_PatternLock, "toggled(bool)",
             QUILVANIX_COMMAND_SLOT(Quilvanix, OnClickedPatternLockFunction, (bool))),
    ToWindow(&Quilvanix::action_InnerShapeLock, "toggled(bool)",
             QUILVANIX_COMMAND_SLOT(Quilvanix, OnClickedInnerShapeLockFunction, (bool))),
    ToWindow(&Quilvanix::actionOBJ_to_Garment, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnOBJToGarment, ()),
             On(35)),
    ToWindow(&Quilvanix::action_Window_Default_Layout, "triggered()",
             QUILVANIX_COMMAND_SLOT(Quilvanix, OnClickedDefaultWindowLayout, ())),
    ToWindow(&Quilvanix::action_FAQ, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnClickedFAQButton, ()), On(46)),
    ToWindow(&Quilvanix::action_QA, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnClickedQAButton, ()), On(46)),
    ToWindow(&Quilvanix::action_Import_Add_OBJ, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnImportAddOBJ, ())),
    ToWindow(&Quilvanix::action_Import_Add_Collada, "triggered()",
             QUILVANIX_COMMAND_SLOT(Quilvanix, OnImportAddCollada, ()), On(104)),
    ToWindow(&Quilvanix::action_Select_All, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnSelectAll, ())),
    ToWindow(&Quilvanix::actionTurntable_Video_Capture, "triggered()",
             QUILVANIX_COMMAND_SLOT(Quilvanix, OnExecVideoCaptureDialog, ())),
    ToWindow(&Quilvanix::action_DeletePiping, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnDelete, ()),
             Either(39, 119)),
    ToWindow(&Quilvanix::action_Show_3D_Grid, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnShow3DGrid, ())),
    ToWindow(&Quilvanix::action_ExportOBJ_Selected, "triggered()",
             QUILVANIX_COMMAND_SLOT(Quilvanix, OnExportSelectedClothOBJ, ()), On(9)),
    ToWindow(&Quilvanix::action_EditSymmetricPaste, "triggered()",
             QUILVANIX_COMMAND_SLOT(Quilvanix, OnEditSymmetricpaste, ()), On(28)),
    ToWindow(&Quilvanix::action_3D_Grid_Brightness, "triggered()",
             QUILVANIX_COMMAND_SLOT(Quilvanix, On3DGridBrightness, ())),
    ToWindow(&Quilvanix::action_ImportFBX, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnImportFBX, ()), On(48)),
    ToWindow(&Quilvanix::actionWhat_s_New_in_Tz, "triggered()",
             QUILVANIX_COMMAND_SLOT(Quilvanix, OnClickedWhatsNewButton, ()), On(46)),
    ToWindow(&Quilvanix::action_ExportFBX, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnExportFbx, ()), On(49)),
    ToWindow(&Quilvanix::actionExport_LXO, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnExportLXO, ()), On(66)),
    ToWindow(&Quilvanix::action_Format_Background, "triggered()",
             QUILVANIX_COMMAND_SLOT(Quilvanix, OnFormatBackground, ())),
    ToWindow(&Quilvanix::action1_1_Screen, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnOneToOneScreen, ()),
             On(62)),
    ToWindow(&Quilvanix::actionTurntable_For_Web, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnFileSaveHtml, ()),
             On(61)),
    ToWindow(&Quilvanix::actionItalian, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnChangeLanguage, ())),
    ToWindow(&Quilvanix::actionTaiwan, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnChangeLanguage, ())),
    ToWindow(&Quilvanix::actionReset_Joint, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnResetJoint, ())),
    ToWindow(&Quilvanix::actionHide_Avatar, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnHideAvatar, ())),
    ToWindow(&Quilvanix::actionShow_All_Avatars, "triggered()",
             QUILVANIX_COMMAND_SLOT(Quilvanix, OnShowAllAvatars, ())),
    ToWindow(&Quilvanix::actionSaveProject_Over, "triggered()",
             QUILVANIX_COMMAND_SLOT(Quilvanix, OnFileSaveProjectover, ())),
    ToWindow(&Quilvanix::actionDelete_Scene_Prop, "triggered()",
             QUILVANIX_COMMAND_SLOT(Quilvanix, OnDeleteSceneProp, ())),
    ToWindow(&Quilvanix::actionActivate_Avatar, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnActivateAvatar, ())),
    ToWindow(&Quilvanix::action_AddProject, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnFileAddProject, ())),
    ToWindow(&Quilvanix::action2D_Patterns_Snapshot, "triggered()",
             QUILVANIX_COMMAND_SLOT(Quilvanix, OnFileSave2DScreenCapture, ()), On(70)),
    ToWindow(&Quilvanix::action_Import_Maya_Cache_mcx, "triggered()",
             QUILVANIX_COMMAND_SLOT(Quilvanix, OnImportMayaCacheMcx, ()), On(12)),
    ToWindow(&Quilvanix::action_Export_Maya_Cache_mcx, "triggered()",
             QUILVANIX_COMMAND_SLOT(Quilvanix, OnExportMayaCacheMcx, ()), On(12)),
    ToWindow(&Quilvanix::actionExport_BOM, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnExportBOM, ()), On(81)),
    ToWindow(&Quilvanix::action_HR_Garment_Tool, "triggered()",
             QUILVANIX_COMMAND_SLOT(Quilvanix, OnClickedResGarmentTool, ()), On(75)),
    ToWindow(&Quilvanix::action_import_Alembic, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnImportAlembic, ()),
             On(80)),
    ToWindow(&Quilvanix::action_Export_Alembic_HDF5, "triggered()",
             QUILVANIX_COMMAND_SLOT(Quilvanix, OnExportAlembicHDF, ()), On(80)),
    ToWindow(&Quilvanix::action_Export_Alembic_OGAWA, "triggered()",
             QUILVANIX_COMMAND_SLOT(Quilvanix, OnExportAlembicOGAWA, ()), On(80)),
    ToWindow(&Quilvanix::action_LR_Garment_Tool, "triggered()",
             QUILVANIX_COMMAND_SLOT(Quilvanix, OnClickedResGarmentTool, ()), On(75)),
    ToWindow(&Quilvanix::action_CR_Garment_Tool, "triggered(bool)",
             QUILVANIX_COMMAND_SLOT(Quilvanix, OnClickedCustomGarmentTool, (bool)), On(75)),
    ToWindow(&Quilvanix::action_EditInstancePaste, "triggered()",
             QUILVANIX_COMMAND_SLOT(Quilvanix, OnEditInstancepaste, ()), On(28)),
    ToWindow(&Quilvanix::action_EditInstanceMirrorPaste, "triggered()",
             QUILVANIX_COMMAND_SLOT(Quilvanix, OnEditInstanceMirrorpaste, ()), On(28)),
    ToWindow(&Quilvanix::actionLock_All_Graphic, "toggled(bool)",
             QUILVANIX_COMMAND_SLOT(Quilvanix, OnClickedGraphicLockFunction, (bool))),
    ToWindow(&Quilvanix::action_DeleteAllAvatars, "triggered()",
             QUILVANIX_COMMAND_SLOT(Quilvanix, OnDeleteAllAvatars, ())),
    ToWindow(&Quilvanix::action_ImportAdobe, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnImportAdobe, ()),
             On(2)),
    ToWindow(&Quilvanix::action_ExportJson_Garment, "triggered()",
             QUILVANIX_COMMAND_SLOT(Quilvanix, OnGarmentExportToJson, ())),
    ToWindow(&Quilvanix::actionUnglue, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnUnglue, ())),
    ToWindow(&Quilvanix::actionHide_Trim, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnHideTrim, ())),
    ToWindow(&Quilvanix::actionShow_All_Trims, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnShowAllTrims, ())),
    ToWindow(&Quilvanix::action_MergeAdobe, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnMergeAdobe, ()), On(2)),
    ToWindow(&Quilvanix::actionDelete_Accessories, "triggered()",
             QUILVANIX_COMMAND_SLOT(Quilvanix, OnDeleteAccessories, ())),
    ToWindow(&Quilvanix::action_Remove_Linked_Editing, "triggered()",
             QUILVANIX_COMMAND_SLOT(Quilvanix, OnRemoveLinkedEditing, ()), On(28)),
    ToWindow(&Quilvanix::actionLoad_Accessories, "triggered()",
             QUILVANIX_COMMAND_SLOT(Quilvanix, OnFileLoadAccessories, ())),
    ToWindow(&Quilvanix::actionAnimation_Video_Capture, "triggered()",
             QUILVANIX_COMMAND_SLOT(Quilvanix, OnExecVideoCaptureDialog, ())),
    ToWindow(&Quilvanix::actionCustom_View, "triggered(bool)",
             QUILVANIX_COMMAND_SLOT(Quilvanix, OnClickedCustomView, (bool)), On(92)),
    ToWindow(&Quilvanix::actionMove_Avatar, "triggered()",
             QUILVANIX_COMMAND_SLOT(Quilvanix, OnMoveAvatarsAndGarments, ())),
    ToWindow(&Quilvanix::action_ExportAdobe, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnExportAdobe, ()),
             On(3)),
    ToWindow(&Quilvanix::action_DeleteZipper, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnDelete, ()), On(87)),
    ToWindow(&Quilvanix::action_FileInfo, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OpenClothFileInfoBox, ())),
    ToWindow(&Quilvanix::action_ExportJson_Avt, "triggered()",
             QUILVANIX_COMMAND_SLOT(Quilvanix, OnAvtExportToJson, ())),
    ToWindow(&Quilvanix::actionOnline_Tutorials, "triggered()",
             QUILVANIX_COMMAND_SLOT(Quilvanix, OnOnlineTutorials, ()), On(97)),
    ToWindow(&Quilvanix::action_InvertSelection, "triggered()",
             QUILVANIX_COMMAND_SLOT(Quilvanix, OnInvertSelection, ()), On(17)),
    ToWindow(&Quilvanix::actionShow_Auto_Save_Time, "triggered()",
             QUILVANIX_COMMAND_SLOT(Quilvanix, OnShowAutoSaveTime, ())),
    ToWindow(&Quilvanix::actionOpenConfiguration, "triggered()",
             QUILVANIX_COMMAND_SLOT(Quilvanix, OnLoadConfiguration, ())),
    ToWindow(&Quilvanix::actionSaveConfiguration, "triggered()",
             QUILVANIX_COMMAND_SLOT(Quilvanix, OnSaveConfiguration, ())),
    ToWindow(&Quilvanix::actionShareProject, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnShareProject, ())),
    ToWindow(&Quilvanix::actionShareGarment, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnShareGarment, ())),
    ToWindow(&Quilvanix::actionShareAvatar, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnShareAvatar, ())),
    ToWindow(&Quilvanix::action_Export_Sansar, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnExportSansar, ()),
             On(105)),
    ToWindow(&Quilvanix::action_ProjectwithMetaData, "triggered()",
             QUILVANIX_COMMAND_SLOT(Quilvanix, OnFileSaveProjectWithMetaData, ()), On(107)),
    ToWindow(&Quilvanix::action_GarmentwithMetaData, "triggered()",
             QUILVANIX_COMMAND_SLOT(Quilvanix, OnFileSaveClothWithMetaData, ()), On(107)),
    ToWindow(&Quilvanix::actionRun_GoZ, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnRunGoZ, ()),
             OnWhenGoZInstalled(112)),
    ToWindow(&Quilvanix::actionGoZExport_Settings, "triggered()",
             QUILVANIX_COMMAND_SLOT(Quilvanix, OnOpenGoZExportSettings, ()), OnWhenGoZInstalled(112)),
    ToWindow(&Quilvanix::actionPythonForTz, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnExecPythonModule, ()),
             On(113)),
    ToWindow(&Quilvanix::action_Python_Script_File, "triggered()",
             QUILVANIX_COMMAND_SLOT(Quilvanix, OnFileOpenPythonScript, ()), On(113)),
    ToWindow(&Quilvanix::actionSave_Modular_Structure, "triggered()",
             QUILVANIX_COMMAND_SLOT(Quilvanix, OnSaveModularStructure, ())),
    ToWindow(&Quilvanix::action_FileSaveTrim, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnFileSaveTrim, ())),
    ToWindow(&Quilvanix::action_FileLoadTrim, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnFileLoadTrim, ())),
    ToWindow(&Quilvanix::actionShow_Screen_Navigation, "triggered()",
             QUILVANIX_COMMAND_SLOT(Quilvanix, OnShowScreenNavigation, ()), On(116)),
    ToWindow(&Quilvanix::action_Python_Script_Norrat, "triggered()",
             QUILVANIX_COMMAND_SLOT(Quilvanix, OnExecPythonModule, ()), On(113)),
    ToWindow(&Quilvanix::actionGoZ_Install, "triggered()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnGoZInstall, ()),
             On(112)),
    ToWindow(&Quilvanix::actionGoZImport_Settings, "triggered()",
             QUILVANIX_COMMAND_SLOT(Quilvanix, OnOpenGoZImportSettings, ()), OnWhenGoZInstalled(112)),
    MenuToWindow(&Quilvanix::menu_File, "aboutToShow()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnUpdateMenu, ())),
    MenuToWindow(&Quilvanix::menu_Edit, "aboutToShow()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnUpdateMenu, ())),
    MenuToWindow(&Quilvanix::menuSewing, "aboutToShow()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnUpdateSewingMenu, ())),
    MenuToWindow(&Quilvanix::menu_3DCloth, "aboutToShow()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnUpdateMenu, ())),
    MenuToWindow(&Quilvanix::menu_3DAvatar, "aboutToShow()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnUpdateMenu, ())),
    MenuToWindow(&Quilvanix::menu_2D, "aboutToShow()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnUpdateMenu, ())),
    MenuToWindow(&Quilvanix::menu_Setting, "aboutToShow()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnUpdateMenu, ())),
    MenuToWindow(&Quilvanix::menuAnimation, "triggered(QAction*)",
                 QUILVANIX_COMMAND_SLOT(Quilvanix, OnAutoChangeMode, (QAction*))),
    MenuToWindow(&Quilvanix::menuSketch, "triggered(QAction*)",
                 QUILVANIX_COMMAND_SLOT(Quilvanix, OnAutoChangeMode, (QAction*))),
    MenuToWindow(&Quilvanix::menu_Sewing, "aboutToShow()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnUpdateSewingMenu, ())),
    MenuToWindow(&Quilvanix::menuMaterials, "aboutToShow()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnUpdateMenu, ())),
    MenuToWindow(&Quilvanix::menuDisplay, "aboutToShow()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnUpdateMenu, ())),
    MenuToWindow(&Quilvanix::menu_Display_Sewing, "aboutToShow()",
                 QUILVANIX_COMMAND_SLOT(Quilvanix, OnUpdateSewingMenu, ())),
    MenuToWindow(&Quilvanix::menu_Display_2DToolbars, "aboutToShow()",
                 QUILVANIX_COMMAND_SLOT(Quilvanix, OnUpdateToolBarMenu, ())),
    MenuToWindow(&Quilvanix::menu_Display_3DToolbars, "aboutToShow()",
                 QUILVANIX_COMMAND_SLOT(Quilvanix, OnUpdateToolBarMenu, ())),
    MenuToWindow(&Quilvanix::menu_Display_Window, "aboutToShow()",
                 QUILVANIX_COMMAND_SLOT(Quilvanix, OnUpdateDisplayWindowMenu, ())),
    MenuToWindow(&Quilvanix::menuPreferences, "aboutToShow()", QUILVANIX_COMMAND_SLOT(Quilvanix, OnUpdateMenu, ())),
};
// Rows for the 3D scene. Entries made with WaitingCommandSlot name their slot as text and pass
// their waiting state on to the connect step. actionDelete appears here and in the main window
// table: with switches 17 and 24 both on, it is linked to OnDelete on the window and to
// OnCancelGhostMeasure on this scene. Several actions can also share a slot, as the three sketch
// delete entries do. A slot that takes a bool needs a signal that carries one, hence
// "toggled(bool)" for actionSetStraightOnFlattening.
const std::vector<Row> kView3DRows = {
    To3D(&Quilvanix::action_SimStop, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnPlaySimulationAndAnimation, ())),
    To3D(&Quilvanix::action_RecordAnimation, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnRecordAnimation, ()),
         On(12)),
    To3D(&Quilvanix::action_DrapePattern, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnRearrangeAllPatterns, ())),
    To3D(&Quilvanix::actionRemove_Pin, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnRemovePin, ())),
    To3D(&Quilvanix::actionAttach_All_Pins_to_Avatar, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView3D, OnAttachAllPinsToAvatar, ())),
    To3D(&Quilvanix::actionDetach_All_Pins_from_Avatar, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView3D, OnDetachAllPinsFromAvatar, ())),
    To3D(&Quilvanix::action_ClothThick, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnClothThick, ())),
    To3D(&Quilvanix::action_ClothTexture, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnClothTexture, ())),
    To3D(&Quilvanix::action_ClothFill, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnClothFill, ())),
    To3D(&Quilvanix::action_ClothWireFrame, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnClothWireframe, ())),
    To3D(&Quilvanix::action_ShowCloth, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnShowAll3DPattern, ())),
    To3D(&Quilvanix::action_ShowContactPoint, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnShowContactPoint, ())),
    To3D(&Quilvanix::action_ShowClothSeamLine, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnClothSeamline, ())),
    To3D(&Quilvanix::action_ShowClothFixedPoint, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView3D, OnClothFixedpoint, ())),
    To3D(&Quilvanix::action_MotionStart, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnToggleMotionPlay, ()),
         On(10)),
    To3D(&Quilvanix::action_AvatarHide, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnAvatarHide, ())),
    To3D(&Quilvanix::action_ShowArrangement, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnShowArrangement, ())),
    To3D(&Quilvanix::action_ShowPan, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnShowPan, ())),
    To3D(&Quilvanix::action_AvatarFill, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnAvatarFill, ())),
    To3D(&Quilvanix::action_AvatarOnlyFill, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnAvatarOnlyFill, ())),
    To3D(&Quilvanix::action_AvatarWireFrame, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnAvatarWireframe, ())),
    To3D(&Quilvanix::action_CamFront, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnCamFront, ())),
    To3D(&Quilvanix::action_CamBack, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnCamBack, ())),
    To3D(&Quilvanix::action_CamLeft, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnCamLeft, ())),
    To3D(&Quilvanix::action_CamRight, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnCamRight, ())),
    To3D(&Quilvanix::action_ShowShadow, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnShowShadow, ())),
    To3D(&Quilvanix::action_ClothPressure, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnClothPressure, ())),
    To3D(&Quilvanix::actionLight0, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnLightPreset0, ())),
    To3D(&Quilvanix::actionLight1, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnLightPreset1, ())),
    To3D(&Quilvanix::actionLight2, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnLightPreset2, ())),
    To3D(&Quilvanix::actionLight3, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnLightPreset3, ())),
    To3D(&Quilvanix::actionShow_All_Patterns, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnShowAll3DPattern, ())),
    To3D(&Quilvanix::actionArrange_to_Plane, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnArrangePlane, ())),
    To3D(&Quilvanix::actionReverse_Horizontally, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnReverseX, ())),
    To3D(&Quilvanix::actionReverse_Vertically, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnReverseY, ())),
    To3D(&Quilvanix::actionHide_Pattern, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnHide3DPattern, ())),
    To3D(&Quilvanix::actionActivate_Pattern, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnActivate3DPattern, ())),
    To3D(&Quilvanix::actionDelete, "triggered()", WaitingCommandSlot(CommandReceiver::View3D, "OnCancelGhostMeasure()"),
         On(24)),
    To3D(&Quilvanix::actionShow_Seam_Spring, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnShowSeamlineSpring, ())),
    To3D(&Quilvanix::actionShow_3D_Cloth_Window_Size, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView3D, OnShowWindowSize, ())),
    To3D(&Quilvanix::actionInitialize_Selected_Pattern_Arrangement, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView3D, OnRearrangeSelectedPatterns, ())),
    To3D(&Quilvanix::actionFront_Right, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnCamFrontRight, ())),
    To3D(&Quilvanix::action_3D_Show_Memo, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnShowMemo, ())),
    To3D(&Quilvanix::actionX_Ray, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnAvatarXRay, ())),
    To3D(&Quilvanix::actionShow_Light, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnShowLight, ())),
    To3D(&Quilvanix::actionInitialize_to_Arrange, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView3D, OnResetTo2DArrangementForAllPatterns, ())),
    To3D(&Quilvanix::actionNormal_Simulation, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnNormalSimulation, ())),
    To3D(&Quilvanix::actionComplete_Simulation, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView3D, OnCompleteSimulation, ())),
    To3D(&Quilvanix::actionSet_Simulation_Property, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView3D, OnSimulationProperty, ())),
    To3D(&Quilvanix::actionCam_Top, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnCamTop, ())),
    To3D(&Quilvanix::actionCam_Bottom, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnCamBottom, ())),
    To3D(&Quilvanix::actionAnimation_Play, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnClickedPlayButton, ()),
         On(12)),
    To3D(&Quilvanix::actionRepeat, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnMotionRepeat, ()), On(12)),
    To3D(&Quilvanix::actionDouble_Sided_Rendering, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView3D, OnDoubleSidedRendering, ())),
    To3D(&Quilvanix::actionRemove_All_Pins, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnRemoveAllPins, ())),
    To3D(&Quilvanix::action_World_Coordinate_Gizmo, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView3D, OnSetWorldGizmoMode, ())),
    To3D(&Quilvanix::action_Screen_Coordinate_Gizmo, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView3D, OnSetScreenGizmoMode, ())),
    To3D(&Quilvanix::actionActivate_Wind, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnActivateWind, ()), On(13)),
    To3D(&Quilvanix::actionShow_Wind, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnShowWind, ()), On(13)),
    To3D(&Quilvanix::actionSet_Wind_Property, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnSetWindProperty, ()),
         On(13)),
    To3D(&Quilvanix::action_Local_Coordinate_Gizmo, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView3D, OnSetLocalGizmoMode, ())),
    To3D(&Quilvanix::actionSet_Avatar_Property, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnAvatarProperty, ())),
    To3D(&Quilvanix::actionStrain_Map, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnStrainMap, ())),
    To3D(&Quilvanix::action_3D_Show_Pattern_Name, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView3D, OnShowPatternName, ())),
    To3D(&Quilvanix::actionActivate_Pattern_with_Seam_Lines, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView3D, OnActivatePatternWithSeamLine, ())),
    To3D(&Quilvanix::actionAttach_to_Avatar, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnAttachToAvatar, ())),
    To3D(&Quilvanix::actionDetach_from_Avatar, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnDetachFromAvatar, ())),
    To3D(&Quilvanix::actionSegment_Sewing_in_3D, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView3D, OnSegmentSewingIn3D, ())),
    To3D(&Quilvanix::actionFree_Sewing_in_3D, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnFreeSewingIn3D, ())),
    To3D(&Quilvanix::actionScale_Gizmo, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnSetScaleGizmoMode, ())),
    To3D(&Quilvanix::actionRemove_All_Pins_on_Selected_Patterns, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView3D, OnRemoveAllPinsOnSelectedPatterns, ())),
    To3D(&Quilvanix::actionFree_Pen, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnFreePen, ()), On(23)),
    To3D(&Quilvanix::actionPoly_Pen, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnPolyPen, ()), On(23)),
    To3D(&Quilvanix::actionComment, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnComment, ()), On(23)),
    To3D(&Quilvanix::action_SketchEdit, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnSketchEdit, ()), On(23)),
    To3D(&Quilvanix::actionReset_To_2D_Arrangement, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView3D, OnResetTo2DArrangementForSelectedPatterns, ())),
    To3D(&Quilvanix::actionBasic_Tape_Measure, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView3D, OnCreateBasicTapeMeasure, ()), On(24)),
    To3D(&Quilvanix::actionSurface_Tape_Measure, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView3D, OnCreateSurfaceTapeMeasure, ()), On(24)),
    To3D(&Quilvanix::actionBasic_Circumference_Measure, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView3D, OnCreateBasicCircumMeasure, ()), On(24)),
    To3D(&Quilvanix::actionSurface_Circumference_Measure, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView3D, OnCreateSurfaceCircumMeasure, ()), On(24)),
    To3D(&Quilvanix::actionShow_Measure, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnMeasureHide, ()), On(24)),
    To3D(&Quilvanix::actionEdit_Measure_Line, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnMeasureEdit, ()),
         On(24)),
    To3D(&Quilvanix::actionBasic_Height_Measure, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView3D, OnCreateHeightMeasure, ()), On(24)),
    To3D(&Quilvanix::actionFreeze_Only_Pattern, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView3D, OnSetFreezePattern, ())),
    To3D(&Quilvanix::actionMove_Pattern, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnMovePattern, ())),
    To3D(&Quilvanix::actionCreate_Circumference_Measure, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView3D, OnCreateCircumMeasure, ()), On(24)),
    To3D(&Quilvanix::actionCreate_Tape_Measure, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView3D, OnCreateTapeMeasure, ()), On(24)),
    To3D(&Quilvanix::actionCreate_Print_Overlay_3D, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView3D, OnInsertPrintTexture3D, ())),
    To3D(&Quilvanix::actionDelete_Sketch, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnDeleteSketchShape, ()),
         On(23)),
    To3D(&Quilvanix::actionDelete_Line_Sketch, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnDeleteSketchShape, ()),
         On(23)),
    To3D(&Quilvanix::actionDelete_Point_Sketch, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView3D, OnDeleteSketchShape, ()), On(23)),
    To3D(&Quilvanix::actionMultiple_Selection, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView3D, OnMultipleSelection, ())),
    To3D(&Quilvanix::actionMultiple_Pinning, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnMultiplePinning, ())),
    To3D(&Quilvanix::actionBox_Selecting_Tool, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnBoxSelection, ())),
    To3D(&Quilvanix::actionLasso_Selecting_Tool, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnLassoSelection, ())),
    To3D(&Quilvanix::actionBox_Pinning_Tool, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnBoxPinning, ())),
    To3D(&Quilvanix::actionLasso_Pinning_Tool, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnLassoPinning, ())),
    To3D(&Quilvanix::actionPattern_Strengthen, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView3D, OnPatternStrengthen, ())),
    To3D(&Quilvanix::actionZoom_Extents_All_3D, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnZoomExtentsAll, ())),
    To3D(&Quilvanix::actionCreate_Pin, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnCreatePin, ())),
    To3D(&Quilvanix::actionRoll_Up_Horizontally, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnRollUpX, ())),
    To3D(&Quilvanix::actionRoll_Up_Vertically, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnRollUpY, ())),
    To3D(&Quilvanix::actionFit_Map, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnFitMap, ())),
    To3D(&Quilvanix::actionSuperimpose_Over, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnSuperimposeOver, ()),
         On(44)),
    To3D(&Quilvanix::actionSuperimpose_Under, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnSuperimposeUnder, ()),
         On(44)),
    To3D(&Quilvanix::actionPress, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnPress, ()), On(42)),
    To3D(&Quilvanix::action_Quadrangulate_Selected, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView3D, OnQuadrangulateSelected, ())),
    To3D(&Quilvanix::action_Triangulate_Selected, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView3D, OnTriangulateSelected, ())),
    To3D(&Quilvanix::actionCreate_Piping_3D, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnCreatePiping, ()),
         On(39)),
    To3D(&Quilvanix::actionFlip_Normal, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnFlipNormal, ()), On(41)),
    To3D(&Quilvanix::action_ShowAllPiping, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnHideAllPiping, ())),
    To3D(&Quilvanix::action_HidePiping, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnShowOrHideSelectedPiping, ()),
         On(39)),
    To3D(&Quilvanix::actionTack, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnTack, ()), On(43)),
    To3D(&Quilvanix::actionTack_on_Avatar, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnTackOnAvatar, ()), On(43)),
    To3D(&Quilvanix::actionFlip_Wrap_Direction, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView3D, OnFlipWrapDirection, ())),
    To3D(&Quilvanix::actionCreate_Button, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnCreateButton, ()), On(40)),
    To3D(&Quilvanix::actionEdit_Basting, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnEditBasting, ()), On(43)),
    To3D(&Quilvanix::actionCreate_ButtonHole, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnCreateButtonHole, ()),
         On(40)),
    To3D(&Quilvanix::actionButton_Lock, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnButtonLock, ()), On(40)),
    To3D(&Quilvanix::action_RefreshPiping, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnRefreshSelectedPiping, ()),
         On(39)),
    To3D(&Quilvanix::action_Edit_Avatar_Tape, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnEditAvatarTape, ()),
         On(52)),
    To3D(&Quilvanix::action_Linear_Avatar_Tape, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnLinearAvatarTape, ()),
         On(52)),
    To3D(&Quilvanix::action_Circum_Avatar_Tape, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnCircumAvatarTape, ()),
         On(52)),
    To3D(&Quilvanix::action_Show_Avatar_Tape, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnAvatarTapeHide, ()),
         On(52)),
    To3D(&Quilvanix::actionAdd_Line_Pin, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnAddLinePin, ()), On(53)),
    To3D(&Quilvanix::actionEdit_Button_Button_Hole, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnEditButton, ()),
         On(40)),
    To3D(&Quilvanix::actionButton_Unlock, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnUnlockDanchu, ()), On(40)),
    To3D(&Quilvanix::action_Show_BasePolyLine, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnBasePolylineHide, ()),
         On(50)),
    To3D(&Quilvanix::action_ShowButton, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnShowButton, ())),
    To3D(&Quilvanix::actionEdit_Cut_Line_on_Pattern, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView3D, OnEditCutLineOnPattern, ()), On(50)),
    To3D(&Quilvanix::action_Update_Avatar_Tape, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnUpdateAvatarTape, ()),
         On(52)),
    To3D(&Quilvanix::actionShow_Internal_Lines, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView3D, OnShowInternalLine, ())),
    To3D(&Quilvanix::actionTransparent_Surface, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView3D, OnClothTransparent, ())),
    To3D(&Quilvanix::actionFold_Pattern, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnFold3DPattern, ())),
    To3D(&Quilvanix::action_ShowAll3DPipings, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnShowAll3DPipings, ()),
         On(39)),
    To3D(&Quilvanix::action_EditPiping_3D, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnEditPiping, ()), On(39)),
    To3D(&Quilvanix::actionDeactivate_Pattern_with_Sewings, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView3D, OnDeactivatePatternWithSewings, ())),
    To3D(&Quilvanix::actionShow_Camera, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnShowCamera, ())),
    To3D(&Quilvanix::actionShow_Bond_Skive, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnShowInternalPolygon, ())),
    To3D(&Quilvanix::actionSuperimpose_Side, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnSuperimposeSide, ()),
         On(44)),
    To3D(&Quilvanix::actionEdit_Grainline_3D, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnEditGrainline3D, ())),
    To3D(&Quilvanix::actionShow_Puckering, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnShowPuckering, ())),
    To3D(&Quilvanix::actionShow_Feature_Lines, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnShowFeatureLines, ()),
         On(78)),
    To3D(&Quilvanix::actionResetButtonPosition3D, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView3D, OnReset3DButtonPosition, ()), On(40)),
    To3D(&Quilvanix::actionSetSewingLayers, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView3D, OnSetNumberOfSewingLayers, ()), On(40)),
    To3D(&Quilvanix::actionFlipButton, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnFlipButtons, ()), On(40)),
    To3D(&Quilvanix::actionSolidify, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnSolidify, ())),
    To3D(&Quilvanix::actionDraw_Cut_Line_on_Pattern, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView3D, OnDrawCutLineOnPattern, ()), On(50)),
    To3D(&Quilvanix::actionLinear_Distance_Measurement, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView3D, OnLinearDistanceMeasure, ()), On(84)),
    To3D(&Quilvanix::actionEdit_Garment_Measurement, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView3D, OnEditGarmentMeasure, ()), On(84)),
    To3D(&Quilvanix::actionSmart_Arrangement, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnSmartArrangement, ())),
    To3D(&Quilvanix::action_Convert_CutLine_to_InternalShape, "triggered()",
         WaitingCommandSlot(CommandReceiver::View3D, "OnConvertCutLineToInternalShape()"), On(50)),
    To3D(&Quilvanix::actionCutPattern3D, "triggered()", WaitingCommandSlot(CommandReceiver::View3D, "OnCutPattern3D()"),
         On(50)),
    To3D(&Quilvanix::actionCutAndSewPattern3D, "triggered()",
         WaitingCommandSlot(CommandReceiver::View3D, "OnCutAndSewPattern3D()"), On(50)),
    To3D(&Quilvanix::action_Transform_Graphic, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView3D, OnTransformGrainline3D, ())),
    To3D(&Quilvanix::actionTrace_CutLine_as_Internal_Shape, "triggered()",
         WaitingCommandSlot(CommandReceiver::View3D, "OnTraceCutLineAsInternalShape()"), On(50)),
    To3D(&Quilvanix::action_CreateZipper, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnCreateZipper, ()), On(87)),
    To3D(&Quilvanix::actionCutPatternRemoveSymmetry3D, "triggered()",
         WaitingCommandSlot(CommandReceiver::View3D, "OnCutPatternAfterRemovingSymmetry3D()"), On(50)),
    To3D(&Quilvanix::actionCutAndSewPatternRemoveSymmetry3D, "triggered()",
         WaitingCommandSlot(CommandReceiver::View3D, "OnCutAndSewPatternAfterRemovingSymmetry3D()"), On(50)),
    To3D(&Quilvanix::actionTrace_CutLine_as_Internal_Shape_RemoveSymmetry, "triggered()",
         WaitingCommandSlot(CommandReceiver::View3D, "OnTraceCutLineAsInternalShapeAfterRemovingSymmetry()"), On(50)),
    To3D(&Quilvanix::action_Convert_CutLine_to_InternalShape_RemoveSymmetry, "triggered()",
         WaitingCommandSlot(CommandReceiver::View3D, "OnConvertCutLineToInternalShapeAfterRemovingSymmetry()"), On(50)),
    To3D(&Quilvanix::actionDeactivate_Pin, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnDeactivatePin, ()),
         On(98)),
    To3D(&Quilvanix::actionActivate_Pin, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnActivatePin, ()), On(98)),
    To3D(&Quilvanix::actionEdit_Length_3D, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnEditLength3D, ()), On(50)),
    To3D(&Quilvanix::actionShow_CutLine_3D_Pattern, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView3D, OnShowCutLine3DPattern, ()), On(50)),
    To3D(&Quilvanix::actionFront_Left, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnCamFrontLeft, ())),
    To3D(&Quilvanix::actionRound_Garment_Measure, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView3D, OnRoundGarmentMeasure, ()), On(93)),
    To3D(&Quilvanix::actionCut_Garment_Measure, "triggered()",
         WaitingCommandSlot(CommandReceiver::View3D, "OnCutGarmentMeasure()"), On(93)),
    To3D(&Quilvanix::actionCut_Sew_Garment_Measure, "triggered()",
         WaitingCommandSlot(CommandReceiver::View3D, "OnCutAndSewGarmentMeasure()"), On(93)),
    To3D(&Quilvanix::actionTrace_as_Internal_Line_Garment_Measure, "triggered()",
         WaitingCommandSlot(CommandReceiver::View3D, "OnTraceGarmentMeasureToInternalShape()"), On(93)),
    To3D(&Quilvanix::actionCut_Garment_Measure_Symmetric, "triggered()",
         WaitingCommandSlot(CommandReceiver::View3D, "OnCutGarmentMeasureSymmetric()"), On(93)),
    To3D(&Quilvanix::actionCut_Sew_Garment_Measure_Symmetric, "triggered()",
         WaitingCommandSlot(CommandReceiver::View3D, "OnCutAndSewGarmentMeasureSymmetric()"), On(93)),
    To3D(&Quilvanix::actionTrace_as_Internal_Line_Garment_Measure_Symmetric, "triggered()",
         WaitingCommandSlot(CommandReceiver::View3D, "OnTraceGarmentMeasureToInternalShapeSymmetric()"), On(93)),
    To3D(&Quilvanix::actionShow_Garment_Measurements, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView3D, OnShowGarmentMeasurements, ())),
    To3D(&Quilvanix::action_FlipNormalZipper, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView3D, OnFlipNormalSelectedZipperTeeth, ()), On(87)),
    To3D(&Quilvanix::action_ReverseZipupDirectionZipper, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView3D, OnReverseZipupDirectionSelectedZipperTeeth, ()), On(87)),
    To3D(&Quilvanix::action_Increase_Gizmo_Scale, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView3D, OnIncreaseGizmoScale, ()), On(99)),
    To3D(&Quilvanix::action_Decrease_Gizmo_Scale, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView3D, OnDecreaseGizmoScale, ()), On(99)),
    To3D(&Quilvanix::action_Reset_Gizmo_Scale, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnResetGizmoScale, ()),
         On(99)),
    To3D(&Quilvanix::actionDraw_Cut_Line_on_Avatar, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView3D, OnDrawCutLineOnAvatar, ()), On(54)),
    To3D(&Quilvanix::actionEdit_Cut_Line_on_Avatar, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView3D, OnEditCutLineOnAvatar, ()), On(54)),
    To3D(&Quilvanix::actionFlattening, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnFlattening, ()), On(54)),
    To3D(&Quilvanix::actionSimulate_Complete, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnCompleteSimulation, ()),
         On(30)),
    To3D(&Quilvanix::actionSimulate_Complete_Nonlinear, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView3D, OnCompleteNonlinearSimulation, ()), On(30)),
    To3D(&Quilvanix::actionShow_CutLine_3D_Avatar, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView3D, OnShowCutLine3DAvatar, ()), On(54)),
    To3D(&Quilvanix::actionRegister_Button, "triggered()",
         WaitingCommandSlot(CommandReceiver::View3D, "OnRegisterButtonHeadStyle()"), On(40)),
    To3D(&Quilvanix::actionRegister_Buttonhole, "triggered()",
         WaitingCommandSlot(CommandReceiver::View3D, "OnRegisterButtonHoleStyle()"), On(40)),
    To3D(&Quilvanix::action_ShowZipperSlider, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView3D, OnShowSelectedZipperSlider, ()), On(87)),
    To3D(&Quilvanix::actionAddStraightPointOn3DLine, "triggered()",
         WaitingCommandSlot(CommandReceiver::View3D, "OnAddStraightPointOn3DLine()"), On(50)),
    To3D(&Quilvanix::actionAddCurvePointOn3DLine, "triggered()",
         WaitingCommandSlot(CommandReceiver::View3D, "OnAddCurvePointOn3DLine()"), On(50)),
    To3D(&Quilvanix::actionEdit_Cut_Line_on_Seam, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView3D, OnEditCutLineOnSeam, ()), On(50)),
    To3D(&Quilvanix::actionLine_Tack, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnLineTack, ()), On(115)),
    To3D(&Quilvanix::actionLine_TackonAvatar, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnLineTackOnAvatar, ()),
         On(115)),
    To3D(&Quilvanix::actionEdit_LineTack, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnEditLineTack, ()), On(115)),
    To3D(&Quilvanix::action_LineTackFlip, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnLineTackFlip, ()), On(115)),
    To3D(&Quilvanix::actionSetStraightOnFlattening, "toggled(bool)",
         WaitingCommandSlot(CommandReceiver::View3D, "OnSetStraightOnFlattening(bool)"), On(50)),
    To3D(&Quilvanix::actionEdit_Sewing_3D, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnEditSewingIn3D, ())),
    To3D(&Quilvanix::actionMergePattern3DBySeamLine, "triggered()",
         WaitingCommandSlot(CommandReceiver::View3D, "OnMergePattern3DBySeamLine()")),
    To3D(&Quilvanix::action3DEditing, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, On3DEditing, ()), On(50)),
    To3D(&Quilvanix::action_Reset_Slider_Arrangement, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView3D, OnResetSliderArrangement, ()), On(87)),
    To3D(&Quilvanix::actionEdit_Binding, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnEditBinding, ()), On(119)),
    To3D(&Quilvanix::actionCreate_Binding, "triggered()", QUILVANIX_COMMAND_SLOT(QtView3D, OnCreateBinding, ()),
         On(119)),
};
// Rows for the 2D scene. Related commands repeat the same number, so a change to one feature's
// switch may touch rows far apart: the grading commands with 103, for instance, are not next to
// each other. A few rows need two numbers, such as the three angle line commands with Both(16,
// 117). Some slots serve several entries: OnDeletePattern is reached from the delete entries for
// points, lines, seam lines and print overlays, and of these only the print overlay row has a
// switch.
const std::vector<Row> kView2DRows = {
    To2D(&Quilvanix::action_PatternEdit, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnPatternEdit, ()), On(16)),
    To2D(&Quilvanix::action_PatternCreate, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnPatternCreate, ()),
         On(16)),
    To2D(&Quilvanix::action_CreateRectanglePattern, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnCreateRectanglePattern, ()), On(16)),
    To2D(&Quilvanix::action_CreateInnerPolygon, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnCreateInnerPolygon, ()), On(16)),
    To2D(&Quilvanix::action_CreateInnerRectangle, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnCreateInnerRectangle, ()), On(16)),
    To2D(&Quilvanix::action_CreateDart, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnCreateDart, ()), On(16)),
    To2D(&Quilvanix::action_PointAdd, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnPointAdd, ()), On(16)),
    To2D(&Quilvanix::action_ChangeToCurve, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnChangeToCurve, ()),
         On(16)),
    To2D(&Quilvanix::action_ReflectLR, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnReflectLr, ()), On(16)),
    To2D(&Quilvanix::action_ReflectUD, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnReflectUd, ()), On(16)),
    To2D(&Quilvanix::action_ShowLineLength, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnShowLineLength, ()),
         On(16)),
    To2D(&Quilvanix::action_ShowMesh, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnShowMesh, ()), On(16)),
    To2D(&Quilvanix::action_SeamModify, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnSeamModify, ())),
    To2D(&Quilvanix::actionSegment_Sewing, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnSegmentSewing, ())),
    To2D(&Quilvanix::actionFree_Sewing, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnFreeSewing, ())),
    To2D(&Quilvanix::action_Show2DSeamLine, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnShow2dSeamline, ())),
    To2D(&Quilvanix::action_ShowPatternTexture, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnShowPatternTexture, ()), On(16)),
    To2D(&Quilvanix::action_InsertPrintTexture, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnInsertPrintTexture, ())),
    To2D(&Quilvanix::action_ViewGrid, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnViewGrid, ()), On(16)),
    To2D(&Quilvanix::action_ActivateGrid, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnActivateGrid, ()), On(16)),
    To2D(&Quilvanix::actionTurn_Left_in_90, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnTurnLeftIn90, ()),
         On(16)),
    To2D(&Quilvanix::actionTurn_Right_in_90, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnTurnRightIn90, ()),
         On(16)),
    To2D(&Quilvanix::actionShow_Base_Line, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnViewDummyShape, ()),
         On(45)),
    To2D(&Quilvanix::actionShow_Pattern_Name, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnShowPatternName, ()),
         On(16)),
    To2D(&Quilvanix::actionShow_All_Patterns_in_Window, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnPatternFitScreen, ()), On(16)),
    To2D(&Quilvanix::actionPattern_Editor_Property, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnPatterneditorProperty, ()), On(16)),
    To2D(&Quilvanix::actionDelete_Point, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnDeletePattern, ())),
    To2D(&Quilvanix::actionDelete_Line, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnDeletePattern, ())),
    To2D(&Quilvanix::actionCreate_Circle_Pattern, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnCreateCirclePattern, ()), On(16)),
    To2D(&Quilvanix::actionCreate_Inner_Circle, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnCreateInnerCircle, ()), On(16)),
    To2D(&Quilvanix::action_Add_Annotation, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnAddAnnotation, ()),
         On(95)),
    To2D(&Quilvanix::action_2D_Show_Memo, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnShowMemo, ())),
    To2D(&Quilvanix::action_Reverse_SeamLine, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnReverseSeamLine, ())),
    To2D(&Quilvanix::action_Delete_SeamLine, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnDeletePattern, ())),
    To2D(&Quilvanix::actionShow_PickedPoint, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnShowPickedPoint, ()),
         On(16)),
    To2D(&Quilvanix::action_FlipMirror, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnUnfold, ())),
    To2D(&Quilvanix::actionShow_Selected_Patterns_in_Window, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnSelectedPatternFitScreen, ())),
    To2D(&Quilvanix::action_SplitLine, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnSplitLineByPopupMenu, ())),
    To2D(&Quilvanix::actionShow_Seam_Line_Length, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnShowSeamLineLength, ()), On(16)),
    To2D(&Quilvanix::action_TransformShape, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnTransformShape, ()),
         On(16)),
    To2D(&Quilvanix::action_Edit_Curve_Point, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnEditCurvePoint, ()),
         On(16)),
    To2D(&Quilvanix::action_Clone_As_Pattern, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnCloneAsPatternFromShapeAndPattern, ()), On(17)),
    To2D(&Quilvanix::action_Clone_As_Internal_Polygon, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnCopyAsInnerShapeFromShapeAndPattern, ()), On(17)),
    To2D(&Quilvanix::action_Trace_Shape, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnTraceShape, ()), On(65)),
    To2D(&Quilvanix::action_Convert_to_Hole, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnConvertToHole, ()),
         On(17)),
    To2D(&Quilvanix::action_Convert_to_InternalShape, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnConvertToInternalShape, ()), On(17)),
    To2D(&Quilvanix::actionShow_Seam_Line, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnShowSeamLine, ())),
    To2D(&Quilvanix::actionShow_All_Connected_Seam_Lines, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnShowSeamLineConnectedToPattern, ())),
    To2D(&Quilvanix::actionHide_All_Connected_Seam_Lines, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnHideSeamLineConnectedToPattern, ())),
    To2D(&Quilvanix::actionHide_Seam_Line, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnHideSeamLine, ())),
    To2D(&Quilvanix::actionActivate_Seam_Line, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnActivateSeamLine, ())),
    To2D(&Quilvanix::actionDeactivate_Seam_Line, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnDeActivateSeamLine, ())),
    To2D(&Quilvanix::actionDeactivate_All_Connected_Seam_Lines2D, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnDeActivateAllConnectedSeamLine, ())),
    To2D(&Quilvanix::actionActivate_All_Connected_Seam_Lines2D, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnActivateAllConnectedSeamLine, ())),
    To2D(&Quilvanix::actionActivate_All_Seam_Line2D, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnActivateAllSeamLinePairList, ())),
    To2D(&Quilvanix::actionShow_All_Seam_Lines, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnShowAllSeamLines, ())),
    To2D(&Quilvanix::action_ActivateSnapping, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnActivateSnapping, ()),
         On(16)),
    To2D(&Quilvanix::actionSegment_Stitching, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnSegmentStitching, ()),
         On(22)),
    To2D(&Quilvanix::actionFree_Stitching, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnFreeStitching, ()),
         On(22)),
    To2D(&Quilvanix::actionEdit_Stitch, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnEditStitch, ()), On(22)),
    To2D(&Quilvanix::actionShow_Stitch_Lines, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnShowStitchLines, ()),
         On(22)),
    To2D(&Quilvanix::actionDelete_Stitch_Lines, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnDeleteStitchLines, ()), On(22)),
    To2D(&Quilvanix::actionDelete_Stitch_Line, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnDeleteStitchLine, ()),
         On(22)),
    To2D(&Quilvanix::actionDelete_Puckering_Line, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnDeletePuckering, ()), On(72)),
    To2D(&Quilvanix::actionCreate_Trace_Pattern, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnCreateTracePattern, ()), On(65)),
    To2D(&Quilvanix::actionCreate_Trace_Inner_Shape, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnCreateTraceInnerShape, ()), On(65)),
    To2D(&Quilvanix::action_Flip_Texture_Horizontally, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnFlipTextureHorizontally, ()), On(16)),
    To2D(&Quilvanix::action_Flip_Texture_Vertically, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnFlipTextureVertically, ()), On(16)),
    To2D(&Quilvanix::action_Convert_to_Curve_Point, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnConvertToCurvePoint, ())),
    To2D(&Quilvanix::action_Convert_to_Segment_Point, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnConvertToSegmentPoint, ())),
    To2D(&Quilvanix::actionLayer_Pattern_Cloning, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnLayerCloneOver, ()),
         On(28)),
    To2D(&Quilvanix::actionSet_Sublayer, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnSetSubLayer, ()), On(29)),
    To2D(&Quilvanix::actionCreate_Stitch_On_Selected_Shapes, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnCreateStitchOnSelectedShapes, ()), On(22)),
    To2D(&Quilvanix::actionDelete_Texture, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnDeleteTexture, ()),
         On(16)),
    To2D(&Quilvanix::actionReset_Fabric, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnResetFabric, ()), On(16)),
    To2D(&Quilvanix::actionDelete_Print_Overlay, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnDeletePattern, ()),
         On(16)),
    To2D(&Quilvanix::action_Delete_All_Base_Lines, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnDeleteAllBaseLines, ()), On(45)),
    To2D(&Quilvanix::action_EditGrainLine, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnEditGrainLine, ()),
         On(34)),
    To2D(&Quilvanix::actionShow_GrainLine, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnShowGrainLine, ()),
         On(34)),
    To2D(&Quilvanix::action_Send_To_Back, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnSendToBack, ()), On(16)),
    To2D(&Quilvanix::action_Bring_Forward, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnBringForward, ()), On(16)),
    To2D(&Quilvanix::action_Bring_To_Front, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnBringToFront, ()),
         On(16)),
    To2D(&Quilvanix::action_Send_Backward, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnSendBackward, ()), On(16)),
    To2D(&Quilvanix::actionSelectAll_Particle_Distance, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnSelectAllWithSameParticleDistance, ())),
    To2D(&Quilvanix::actionSelectAll_Layer, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnSelectAllWithSameLayer, ())),
    To2D(&Quilvanix::actionSelectAll_Fabric, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnSelectAllWithSameFabric, ())),
    To2D(&Quilvanix::actionSelectAllShape_Fold_Strength, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnSelectAllShapeWithSameFoldStrength, ())),
    To2D(&Quilvanix::actionSelectAllShape_Fold_Angle, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnSelectAllShapeWithSameFoldAngle, ())),
    To2D(&Quilvanix::actionSelectAllShape_Fold_Rendering, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnSelectAllShapeWithSameFoldRendering, ())),
    To2D(&Quilvanix::actionSelectAllSeam_Fold_Strength, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnSelectAllSeamWithSameFoldStrength, ())),
    To2D(&Quilvanix::actionSelectAllSeam_Fold_Angle, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnSelectAllSeamWithSameFoldAngle, ())),
    To2D(&Quilvanix::action_Edit_Seam_Taping, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnEditSeamTaping, ()),
         On(51)),
    To2D(&Quilvanix::action_Delete_Seam_Taping, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnDeleteSeamTaping, ()),
         On(51)),
    To2D(&Quilvanix::actionAdd_Point_Split_Line_On_End_Point, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnAddPointSplitLineOnEndPoint, ())),
    To2D(&Quilvanix::actionAdd_Point_Split_Line_On_Start_Point, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnAddPointSplitLineOnStartPoint, ())),
    To2D(&Quilvanix::action_Copy_As_Internal_Polygon_With_Offset, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnOffsetAsInternalLine, ()), On(64)),
    To2D(&Quilvanix::actionTexture_Snapshot_2D, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnTextureSnapshot, ()),
         On(58)),
    To2D(&Quilvanix::action1_to_N_Segment_Sewing, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, On1toNSegmentSewing, ())),
    To2D(&Quilvanix::action1_to_N_Free_Sewing, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, On1toNFreeSewing, ())),
    To2D(&Quilvanix::actionAssign_To_New_Fabric, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnAssignToNewFabric, ()), On(16)),
    To2D(&Quilvanix::actionAssign_To_New_TopStitchStyle, "triggered()",
         WaitingCommandSlot(CommandReceiver::View2D, "OnAssignToNewTopStitchStyle()"), On(38)),
    To2D(&Quilvanix::actionAssign_To_New_PuckeringStyle, "triggered()",
         WaitingCommandSlot(CommandReceiver::View2D, "OnAssignToNewPuckeringStyle()"), On(72)),
    To2D(&Quilvanix::actionSelect_All_TopStitchWithSame, "triggered()",
         WaitingCommandSlot(CommandReceiver::View2D, "OnSelectAllTopStitchWithSameProperty()"), On(38)),
    To2D(&Quilvanix::actionSelect_All_PuckeringWithSame, "triggered()",
         WaitingCommandSlot(CommandReceiver::View2D, "OnSelectAllPuckeringWithSameProperty()"), On(72)),
    To2D(&Quilvanix::actionShow_PrintLayout_Grid, "triggered()",
         WaitingCommandSlot(CommandReceiver::View2D, "OnViewPrintLayoutGrid()"), On(36)),
    To2D(&Quilvanix::actionTurn_Right_in_45, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnTurnRightIn45, ()),
         On(16)),
    To2D(&Quilvanix::actionTurn_Left_in_45, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnTurnLeftIn45, ()),
         On(16)),
    To2D(&Quilvanix::actionCutPattern2D, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnCutPattern, ())),
    To2D(&Quilvanix::action_xAxisPointAlign, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnAlignPointToXAxis, ())),
    To2D(&Quilvanix::action_yAxisPointAlign, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnAlignPointToYAxis, ())),
    To2D(&Quilvanix::actionShow_UVGuide, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnShowUVGuide, ()), On(121)),
    To2D(&Quilvanix::action_Edit_Round_Corner, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnRoundCorner, ()),
         On(16)),
    To2D(&Quilvanix::actionCheck_Sewing_Length, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnCheckSewingLength, ()), On(63)),
    To2D(&Quilvanix::actionEdit_UV, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnEditUVGuide, ()), On(121)),
    To2D(&Quilvanix::actionShow_Annotation, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnShowAnnotation, ()),
         On(95)),
    To2D(&Quilvanix::actionCutAndSewPattern2D, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnCutAndSewPattern, ())),
    To2D(&Quilvanix::action_DuplicateToSymmetricPattern, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnDuplicateToSymmetricPattern, ())),
    To2D(&Quilvanix::action_Pleats_Fold, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnPleatsFoid, ()), On(69)),
    To2D(&Quilvanix::action_Pleats_Sewing, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnPleatsSewing, ()), On(69)),
    To2D(&Quilvanix::actionMergePattern2D, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnMergePatterns, ())),
    To2D(&Quilvanix::actionMergePattern2DBySeamLine, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnMergePatterns, ())),
    To2D(&Quilvanix::action_SnapToInnerPoint, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnSnapToInnerPoint, ())),
    To2D(&Quilvanix::action_SnapToInnerPointAddPoint, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnSnapToInnerPointAndAddPoint, ())),
    To2D(&Quilvanix::action_Clone_As_Reference_Line, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnCreateReferenceLine, ()), On(71)),
    To2D(&Quilvanix::action_Delete_Reference_Line, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnDeleteReferenceLine, ()), On(71)),
    To2D(&Quilvanix::action_Show_Reference_Line, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnShowReferenceLine, ()), On(71)),
    To2D(&Quilvanix::actionEdit_Puckering, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnEditPuckering, ()),
         On(72)),
    To2D(&Quilvanix::actionSegment_Puckering, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnSegmentPuckering, ()),
         On(72)),
    To2D(&Quilvanix::actionSeam_Line_Puckering, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnSeamLinePuckering, ()), On(72)),
    To2D(&Quilvanix::actionShow_2D_Puckerings, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnShowPuckering, ()),
         On(72)),
    To2D(&Quilvanix::actionSteam, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnSteam, ()), On(73)),
    To2D(&Quilvanix::actionRemove_All_Steam, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnRemoveAllSteam, ()),
         On(73)),
    To2D(&Quilvanix::actionRemove_Steam_On_Selected_Pattern, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnRemoveSteamSelectedPattern, ()), On(73)),
    To2D(&Quilvanix::action_Symmetrization, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnSymmetrization, ())),
    To2D(&Quilvanix::actionLayer_Clone_Under, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnLayerCloneUnder, ()),
         On(28)),
    To2D(&Quilvanix::actionSymmetric_Edit, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnSymmetricEdit, ()),
         On(17)),
    To2D(&Quilvanix::actionChange_Length, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnChangeLength, ()), On(77)),
    To2D(&Quilvanix::actionSplit_M_to_N_Sewing, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnSplitMtoNSewing, ())),
    To2D(&Quilvanix::action_JoinOverlappingPoints, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnJoinOverlappingPoints, ())),
    To2D(&Quilvanix::action_MergeToPoint, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnMergeToPoint, ())),
    To2D(&Quilvanix::action_MergeToAverage, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnMergeToAverage, ())),
    To2D(&Quilvanix::action_IntersectAndMerge, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnIntersectAndMerge, ())),
    To2D(&Quilvanix::actionDelete_Puckering_Lines, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnDeletePuckeringLines, ()), On(72)),
    To2D(&Quilvanix::action_Rotate_XAxis, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnRotateToXAxis, ()), On(16)),
    To2D(&Quilvanix::action_Rotate_YAxis, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnRotateToYAxis, ()), On(16)),
    To2D(&Quilvanix::action_Rotate_Parallel, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnRotateToCustomAxis, ()),
         On(16)),
    To2D(&Quilvanix::action_Slash_And_Spread, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnSlashAndSpread, ()),
         On(79)),
    To2D(&Quilvanix::actionReset_Fabric_Angle, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnResetFabricAngle, ()),
         On(16)),
    To2D(&Quilvanix::actionAlign_Grain_X_Axis, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnAlignGrainXAxis, ()),
         On(16)),
    To2D(&Quilvanix::actionAlign_Grain_Y_Axis, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnAlignGrainYAxis, ()),
         On(16)),
    To2D(&Quilvanix::action_Show_Block_Sewing, "toggled(bool)",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnShowBlockSewing, (bool))),
    To2D(&Quilvanix::action_All_Overlapping_Points, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnDeleteShotLine, ()), On(16)),
    To2D(&Quilvanix::action_DeleteAllCurvePoint, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnDeleteCurvePoint, ())),
    To2D(&Quilvanix::action_ExtrudeLine, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnExtrudeLine, ())),
    To2D(&Quilvanix::action_Show2DMeasure, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnShow2DMeasure, ()),
         On(82)),
    To2D(&Quilvanix::action_LeftAlign, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnLeftAlign, ()), On(16)),
    To2D(&Quilvanix::action_CenterAlign, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnCenterAlign, ()), On(16)),
    To2D(&Quilvanix::action_RightAlign, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnRightAlign, ()), On(16)),
    To2D(&Quilvanix::action_TopAlign, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnTopAlign, ()), On(16)),
    To2D(&Quilvanix::action_MiddleAlign, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnMiddleAlign, ()), On(16)),
    To2D(&Quilvanix::action_BottomAlign, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnBottomAlign, ()), On(16)),
    To2D(&Quilvanix::action_HorizontallyDistribute, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnHorizontallyDistribute, ()), On(16)),
    To2D(&Quilvanix::action_VerticallyDistribute, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnVerticallyDistribute, ()), On(16)),
    To2D(&Quilvanix::action_RemoveAllBlockTemplate, "triggered()",
         WaitingCommandSlot(CommandReceiver::View2D, "OnDeleteAllBlockTemplate()")),
    To2D(&Quilvanix::action_Optimize_Curve_Fit, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnOptimizeCurveFit, ())),
    To2D(&Quilvanix::action_SymmetrizationwithSewing, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnSymmetrizationWithSewing, ())),
    To2D(&Quilvanix::action_Instantiation, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnInstantiation, ())),
    To2D(&Quilvanix::action_Trace_as_Internal_Lines_Shapes, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnCreateTraceInternalLinesAndShapes, ()), On(65)),
    To2D(&Quilvanix::actionAttach_Start, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnAttachStartLine, ()),
         On(16)),
    To2D(&Quilvanix::actionAttach_Center, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnAttachCenterLine, ()),
         On(16)),
    To2D(&Quilvanix::actionAttach_End, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnAttachEndLine, ()), On(16)),
    To2D(&Quilvanix::actionAttach_Point, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnAttachPoint, ()), On(16)),
    To2D(&Quilvanix::action_Transform_Graphic, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnTransformPrintTexture, ()), On(34)),
    To2D(&Quilvanix::action_Smart_Guide, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnActivateSmartGuideSnapping, ()), On(86)),
    To2D(&Quilvanix::action_ConvertToCubicSpline, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnConvertToCubicSpline, ())),
    To2D(&Quilvanix::actionShow_CutLine_2D, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnShowCutLine2D, ()),
         On(50)),
    To2D(&Quilvanix::action_AddPoint_at_Intersection, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnAddPointAtIntersection, ()), On(94)),
    To2D(&Quilvanix::action_Select_And_Move_Annotation, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnTransformAnnotation, ()), On(95)),
    To2D(&Quilvanix::action_Delete_Annotation, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnDeleteAnnotation, ()),
         On(95)),
    To2D(&Quilvanix::actionTransform_Point_Line, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnTransformPointAndLine, ()), On(16)),
    To2D(&Quilvanix::action_Convert_to_Baseline, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnConvertToBaseline, ()), On(17)),
    To2D(&Quilvanix::actionSwapSelectedLine, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnSelectedSwapLine, ())),
    To2D(&Quilvanix::actionDuplicate_To_Symmetric_Pattern_Head_to_Head, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnDuplicateButtonToSymmetricPattern_HeadToHead, ())),
    To2D(&Quilvanix::actionDuplicate_To_Symmetric_Pattern_Head_to_Hole, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnDuplicateButtonToSymmetricPattern_HeadToHole, ())),
    To2D(&Quilvanix::action_Create_OutlineDart, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnCreateOutlineDart, ()), On(100)),
    To2D(&Quilvanix::action_Edit_OutlineDart, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnEditOutlineDart, ()),
         On(101)),
    To2D(&Quilvanix::action_Offset_as_Internal_Line_along_Curve, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnOffsetAsInternalLineAlongCurve, ()), On(102)),
    To2D(&Quilvanix::action_Show_Grading, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnGradingView, ()), On(103)),
    To2D(&Quilvanix::actionRepeat_Original, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnRepeatOriginal, ()),
         On(16)),
    To2D(&Quilvanix::actionRepeat_XAxis, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnRepeatXAxis, ()), On(16)),
    To2D(&Quilvanix::actionRepeat_YAxis, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnRepeatYAxis, ()), On(16)),
    To2D(&Quilvanix::actionRepeat_Pattern, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnRepeatPattern, ()),
         On(16)),
    To2D(&Quilvanix::actionShow_Symmetric_Instance, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnShowSymmetricPan, ()), On(28)),
    To2D(&Quilvanix::actionCut_Internal_Point, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnCutInternal, ()),
         On(108)),
    To2D(&Quilvanix::actionCut_Internal_Line, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnCutInternal, ()),
         On(108)),
    To2D(&Quilvanix::actionOuter_Seam_Allowance, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnEditOuterSeamAllowance, ()), On(109)),
    To2D(&Quilvanix::actionShow_Outer_Seam_Allowance, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnShowOuterSeamAllowance, ()), On(109)),
    To2D(&Quilvanix::actionNotch, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnEditNotch, ()), Both(16, 111)),
    To2D(&Quilvanix::actionAdd_Notch, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnAddNotch, ()), On(111)),
    To2D(&Quilvanix::action_Add_PatternSymbol, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnAddInstructionLine, ()), On(95)),
    To2D(&Quilvanix::action_Edit_Grading, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnGradingEdit, ()), On(103)),
    To2D(&Quilvanix::action_Remove_Graded_Size, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnRemoveGradedSize, ()),
         On(103)),
    To2D(&Quilvanix::action_Flip_Horizontally_For_Grading, "triggered()",
         WaitingCommandSlot(CommandReceiver::View2D, "OnFlipHorizontallyForGrading()"), On(103)),
    To2D(&Quilvanix::action_Flip_Vertically_For_Grading, "triggered()",
         WaitingCommandSlot(CommandReceiver::View2D, "OnFlipVerticallyForGrading()"), On(103)),
    To2D(&Quilvanix::action2D_Background, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, On2DBackground, ()), On(114)),
    To2D(&Quilvanix::action_Delete_Grading_Rule, "triggered()",
         WaitingCommandSlot(CommandReceiver::View2D, "OnDeleteGradingRule()"), On(103)),
    To2D(&Quilvanix::action_Rename_Grading_Rule, "triggered()",
         WaitingCommandSlot(CommandReceiver::View2D, "OnRenameGradingRule()"), On(103)),
    To2D(&Quilvanix::action_Fit_UV_to_unified, "triggered()",
         WaitingCommandSlot(CommandReceiver::View2D, "OnFitUVtoUnified()"), On(120)),
    To2D(&Quilvanix::action_Set_UV_from_PatternEditor, "triggered()",
         WaitingCommandSlot(CommandReceiver::View2D, "OnSetUVFromPatternEditor()"), On(120)),
    To2D(&Quilvanix::action_Show_Mesh_UVEditor, "triggered()",
         WaitingCommandSlot(CommandReceiver::View2D, "OnChangeRenderingModeOnUVEditor()"), On(120)),
    To2D(&Quilvanix::actionSnap_Shot, "triggered()", WaitingCommandSlot(CommandReceiver::View2D, "OnUVSnapshot()"),
         On(120)),
    To2D(&Quilvanix::action_Add_Internal_Line_as_Angle_X_axis, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnAddInternalLineAsAngleAxisX, ()), Both(16, 117)),
    To2D(&Quilvanix::action_Add_Internal_Line_as_Angle_Y_axis, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnAddInternalLineAsAngleAxisY, ()), Both(16, 117)),
    To2D(&Quilvanix::action_Add_Internal_Line_as_Angle_Local, "triggered()",
         QUILVANIX_COMMAND_SLOT(QtView2D, OnAddInternalLineAsAngleLocal, ()), Both(16, 117)),
    To2D(&Quilvanix::actionFold_Dart, "triggered()", QUILVANIX_COMMAND_SLOT(QtView2D, OnFoldDart, ()), On(118)),
};
// Rows that tie a checkable entry to the visibility of a tool bar. The text is the key handed to
// GetToolBar, so it has to stay as it is, including the mixed "ToolBar" and "Toolbar" spellings,
// unless the tool bar's own name changes too. With "toggled(bool)" the bar also follows a checked
// state set from code. The garment resolution row uses "triggered(bool)", which Qt sends when the
// entry is activated but not when setChecked() changes it.
const std::vector<Row> kToolBarRows = {
    ToToolBar(&Quilvanix::action_ToolBarSimulation, "toggled(bool)", "Simulation ToolBar", On(30)),
    ToToolBar(&Quilvanix::action_ToolBarAvatar, "toggled(bool)", "Avatar ToolBar", On(30)),
    ToToolBar(&Quilvanix::action_ToolBarSketch, "toggled(bool)", "Sketch ToolBar", On(23)),
    ToToolBar(&Quilvanix::action_ToolBar3DPatternSelect, "toggled(bool)", "Pattern Select ToolBar", On(30)),
    ToToolBar(&Quilvanix::action_ToolBar3DCloth, "toggled(bool)", "Cloth ToolBar", On(30)),
    ToToolBar(&Quilvanix::action_ToolBarMeasure, "toggled(bool)", "Measure ToolBar", On(24)),
    ToToolBar(&Quilvanix::action_ToolBar3DSeam, "toggled(bool)", "Sewing Edit ToolBar", On(15)),
    ToToolBar(&Quilvanix::action_ToolBar2DPatternEdit, "toggled(bool)", "Pattern Edit ToolBar", On(16)),
    ToToolBar(&Quilvanix::action_ToolBar2DSeam, "toggled(bool)", "Sewing ToolBar", On(16)),
    ToToolBar(&Quilvanix::action_ToolBar2DStitch, "toggled(bool)", "Stitch ToolBar", On(22)),
    ToToolBar(&Quilvanix::action_ToolBar2DFabric, "toggled(bool)", "Fabric ToolBar", On(16)),
    ToToolBar(&Quilvanix::action_ToolBar3DFabric, "toggled(bool)", "Fabric Edit ToolBar", On(33)),
    ToToolBar(&Quilvanix::action_ToolBar3DPatternEdit, "toggled(bool)", "3D Pattern Edit ToolBar", On(15)),
    ToToolBar(&Quilvanix::action_Toolbar2D_SubLayer, "toggled(bool)", "Sublayer ToolBar", On(29)),
    ToToolBar(&Quilvanix::action_ToolBarBasting, "toggled(bool)", "Tack Toolbar", On(43)),
    ToToolBar(&Quilvanix::action_ToolBar2D_SeamTaping, "toggled(bool)", "Seam Tape ToolBar", On(51)),
    ToToolBar(&Quilvanix::action_ToolBar3DPress, "toggled(bool)", "Press ToolBar", On(42)),
    ToToolBar(&Quilvanix::action_ToolBar3DPiping, "toggled(bool)", "Piping ToolBar", On(39)),
    ToToolBar(&Quilvanix::action_ToolBar3DButton, "toggled(bool)", "Button ToolBar", On(40)),
    ToToolBar(&Quilvanix::action_ToolBar3DBaseLine, "toggled(bool)", "3D BaseLine ToolBar", On(50)),
    ToToolBar(&Quilvanix::action_ToolBarAvatarTape, "toggled(bool)", "Avatar Tape ToolBar", On(52)),
    ToToolBar(&Quilvanix::actionUV_Toolbar, "toggled(bool)", "UV ToolBar", On(121)),
    ToToolBar(&Quilvanix::actionPleats_ToolBar, "toggled(bool)", "Pleats ToolBar", On(69)),
    ToToolBar(&Quilvanix::actionSteam_Toolbar, "toggled(bool)", "Steam Toolbar", On(73)),
    ToToolBar(&Quilvanix::action_ToolBar2DPuckering, "toggled(bool)", "Puckering ToolBar", On(72)),
    ToToolBar(&Quilvanix::action_ToolBarResGarment, "triggered(bool)", "Garment Resolution Toolbar", On(75)),
    ToToolBar(&Quilvanix::action_ToolBar2DBlock, "toggled(bool)", "Block Toolbar", On(30)),
    ToToolBar(&Quilvanix::actionGarment_Measurement_Toolbar, "toggled(bool)", "Garment Measure ToolBar", On(84)),
    ToToolBar(&Quilvanix::action_Toolbar3DZipper, "toggled(bool)", "Zipper Toolbar", On(87)),
    ToToolBar(&Quilvanix::action_Toolbar2D_Annotation, "toggled(bool)", "Annotation ToolBar", On(95)),
    ToToolBar(&Quilvanix::action_ToolBar3DFlattening, "toggled(bool)", "Flattening ToolBar", On(54)),
    ToToolBar(&Quilvanix::action_Toolbar2D_Grading, "toggled(bool)", "Grading ToolBar", On(103)),
    ToToolBar(&Quilvanix::action_ToolbarLineTack, "toggled(bool)", "Line Tack Toolbar", On(115)),
    ToToolBar(&Quilvanix::actionBinding_Toolbar, "toggled(bool)", "Binding ToolBar", On(119)),
};
// Rows whose receiver is neither a view, a tool bar nor the main window as such. Quitting resolves
// to the title frame or, without one, to the window. The fit-map entry has no receiver to resolve
// to, so with switch 20 on it takes the waiting path of ConnectFormRow, and with 20 off it is
// skipped before that.
const std::vector<Row> kOtherRows = {
    ToFrame(&Quilvanix::action_AppExit),
    ToAbsent(Receiver::FitMapDialog, &Quilvanix::actionStretching_Ratio_Display_Option, "toggled(bool)",
             "OnChangedDlgVisibleState(bool)", On(20)),
};

// Joins the five tables into one list, which is also the order in which ConnectActions links them:
// main window, 3D, 2D, tool bars, others. Qt calls the slots of one signal in the order they were
// connected, so for an action with rows in two tables the order here decides which slot runs
// first. A new table has no effect until it is named in the loop below.
std::vector<Row> AllRows()
{
    // A separate vector is filled so that callers can walk one list, while the tables stay split
    // by receiver for whoever edits them. The rows are small values made of pointers, numbers and
    // flags, so copying them costs little.
    std::vector<Row> rows;
    // The list holds pointers to the tables, because an initialiser list of vectors would copy
    // each whole table just to loop over it. Appending at the end keeps the order inside a table
    // as well as the order of the tables.
    for (const std::vector<Row>* table : {&kMainWindowRows, &kView3DRows, &kView2DRows, &kToolBarRows, &kOtherRows})
        rows.insert(rows.end(), table->begin(), table->end());
    // The vector is returned by value and moved or built in place. The only caller stores it in a
    // function-level static, so this work is done once per run.
    return rows;
}

// Looks up one plug-in switch in the library. The result is not cached, so each call sees the
// present state of the library. Connections already made do not follow a later change, though: a
// row is tested only while ConnectFormRow handles it.
bool IsSwitchOn(int number)
{
    // The number is passed on as it is, without a range check. Callers have to keep the -1 filler
    // out, which IsFormConnectionSwitchedOn does by testing for a negative number in the None
    // case. The library instance is used without a null test, so it must exist before rows are
    // connected.
    return Library::GetInstance()->IsPlugInEnabled(number);
}

} // namespace

// Gives access to the joined rows. They do not depend on a window, because senders are stored as
// pointers to members and receivers as kinds, so the same list can serve any Quilvanix object.
// Callers get a reference to shared, constant data and have nothing to free.
const std::vector<Quilvanix::FormConnectionRow>& Quilvanix::GetFormConnectionRows()
{
    // Filled at the first call and kept until the program ends. That first call must come after
    // the static initialisation of this source file, since the tables are ordinary vectors built
    // at that stage. A call from another file's static initialiser could copy them while still
    // empty, and the list would then stay that way.
    static const std::vector<FormConnectionRow> rows = AllRows();
    // The reference stays valid for the rest of the run and the vector is not changed again, so
    // references to single rows may be kept as well.
    return rows;
}

// Finds the object in this window that sends the row's signal. The row names a member, and
// applying that member pointer to this window gives the action or menu it holds at the moment. The
// result is null when the member has not been set, and ConnectFormRow takes that as a reason to
// skip the row.
QObject* Quilvanix::GetFormConnectionSender(const FormConnectionRow& row) const
{
    // The test is on the pointer to member, which tells whether this is an action row at all. The
    // member it leads to may still be null, and that null is returned as it is, without falling
    // through to the menu.
    if (row.action != nullptr)
        return this->*row.action;
    // Reached for menu rows and for rows that name no sender. The second kind gives null here
    // instead of applying a null member pointer, which C++ leaves undefined.
    return row.menu != nullptr ? this->*row.menu : nullptr;
}

// Turns the receiver kind of a row into an object of this window. It is asked anew for each row,
// so it reflects the widgets that exist at that moment; a view created later is not picked up by
// rows handled earlier. A null result means that the row cannot be linked now.
QObject* Quilvanix::GetFormConnectionReceiver(const FormConnectionRow& row) const
{
    // The switch names each kind and has no default branch. With the usual warnings on, a compiler
    // can then point here when a new kind is added to the enumeration.
    switch (row.receiver) {
    // The method is const because it only looks things up, but a connection needs a receiver that
    // can be changed. The cast takes the const away for that purpose; nothing is altered here.
    case Receiver::MainWindow: return const_cast<Quilvanix*>(this);
    // The slots belong to the scene and not to the widget around it, so the scene is what gets
    // connected. The widget is tested first because this lookup can run before the 3D view has
    // been created, and the row is then left without a receiver.
    case Receiver::View3D: return view3DWidget != nullptr ? view3DWidget->GetScene() : nullptr;
    // Handled like the 3D view but independent of it: with only one of the two views present, the
    // rows of that view are still linked and those of the other are not.
    case Receiver::View2D: return view2DWidget != nullptr ? view2DWidget->GetScene() : nullptr;
    // Only rows made by ToToolBar reach this case, and those always carry a name. The names are
    // stored as plain characters and turned into a QString here, so they should stay within
    // Latin-1. If the lookup gives null, the row is dropped, since tool bar rows do not wait.
    case Receiver::ToolBar: return GetToolBar(QString::fromLatin1(row.toolBar));
    // Quitting goes through the frame's close handling; a window without a
    // frame is its own top level.
    case Receiver::TitleFrame:
        // The cast to QObject* is needed for the expression to compile: the title frame and the
        // main window are different classes, and the conditional operator needs one common pointer
        // type. The choice is made when the row is connected, so a frame created afterwards would
        // not receive the quit command until the row is connected again.
        return titleFrame != nullptr ? static_cast<QObject*>(titleFrame) : const_cast<Quilvanix*>(this);
    // The program has no fit-map properties dialog.
    case Receiver::FitMapDialog: return nullptr;
    }
    // Reached only if the receiver holds a value outside the named kinds. It also gives the
    // function a result on every path, and null makes the caller treat such a row like one whose
    // receiver does not exist.
    return nullptr;
}

// Decides whether a row may be connected at all, from its plug-in switches and, for some rows,
// from GoZ being installed. It changes nothing, so it can be asked again whenever one of these
// conditions may have changed.
bool Quilvanix::IsFormConnectionSwitchedOn(const FormConnectionRow& row) const
{
    // A short name for the row's own condition, taken by reference. It is read only within this
    // call.
    const Switches& switches = row.switches;
    // True is the starting value, so a join that none of the cases handles would leave the row to
    // the GoZ test alone.
    bool on = true;
    // The join says how many of the two numbers count: one for None, two for And and Or. It is set
    // by the helper that built the condition, not worked out from the numbers, so a hand-written
    // Switches value has to set it correctly.
    switch (switches.join) {
    // A negative first number means that no switch is needed, and the library is then not asked.
    // The test is for less than zero and not for zero, because 0 is in use: On(0) gates the DXF
    // import and merge rows, and they depend on IsSwitchOn(0).
    case Row::Join::None: on = switches.first < 0 || IsSwitchOn(switches.first); break;
    // Used by Both. For Both(16, 117) with 16 off, the second lookup is not even made and the row
    // stays out. Neither number is tested for being negative, so both have to be real.
    case Row::Join::And: on = IsSwitchOn(switches.first) && IsSwitchOn(switches.second); break;
    // Used by Either. For Either(39, 119) with 39 off and 119 on, the result is true. If 39 is on,
    // 119 is not looked up, which is fine as the lookup is only a question.
    case Row::Join::Or: on = IsSwitchOn(switches.first) || IsSwitchOn(switches.second); break;
    }
    // The GoZ test comes on top of the switches and cannot replace them. The order spares work:
    // IsGoZInstalled() is called only when the switches allow the row and the row asks for it.
    // With 112 on and GoZ absent, the run and settings rows give false, while the install row,
    // which lacks the flag, gives true.
    return on && (!switches.needsGoZInstalled || IsGoZInstalled());
}

// Links one row in this window, or leaves it alone. The steps are: find the sender, test the
// switches, find the receiver, drop an equal connection, connect. A row that passes can be handled
// more than once without doubling its connection, and ConnectGoZCommands relies on that. A row
// that fails the first tests returns early, so a connection made elsewhere stays in place; this
// function does not take commands away.
void Quilvanix::ConnectFormRow(const FormConnectionRow& row)
{
    // Fetched first because without a sender there is nothing to connect or to mark as
    // unavailable. The type is QObject, as it can be an action or a menu.
    QObject* const sender = GetFormConnectionSender(row);
    // The sender is only compared with null before the switches are tested. A row that is switched
    // off is therefore left without using the sender object or looking for a receiver, and no note
    // about the command is made for it.
    if (sender == nullptr || !IsFormConnectionSwitchedOn(row))
        return;
    // The same object as the sender, but with its own type, which the calls for recording and
    // connecting commands need. For a menu row it is null, and that null is used further down to
    // tell the two kinds of row apart.
    QAction* const action = row.action != nullptr ? this->*row.action : nullptr;
    // Looked up only after the switches have passed, so a feature that is off does not ask for its
    // tool bar or view.
    QObject* const receiver = GetFormConnectionReceiver(row);
    // There are several ways to get here: a view that has not been created, a tool bar that was
    // not found, or a kind with no object behind it. Only a waiting row with an action leaves a
    // trace; other rows are passed over in silence. When a command seems dead after a change in
    // start-up order, look here first.
    if (receiver == nullptr) {
        // A receiver not built in this version: the slot is recorded as
        // missing and choosing the action says the command is not
        // available.
        if (action != nullptr && row.waiting) {
            // Both the action and the slot's text are recorded, so the entry can later be matched
            // with the command it stands for. The row's signal is not part of the record.
            RecordMissingCommandSlot(action, row.slot);
            // The false says that choosing this action has no working command behind it. It is set
            // together with the record above, so that the two describe the same state.
            NoteCommandConnected(action, false);
        }
        // This return applies to rows that do not wait as well. Going on with a null receiver
        // would hand it to the disconnect and connect calls below, which are written for an
        // existing object.
        return;
    }
    // The slot is put together again from the row, and the same value goes to the disconnect and
    // to the connect, so both speak of the same target. The first field is MainWindow for all
    // rows, also for those of a view or tool bar; the object that is really meant is the separate
    // receiver argument. A waiting row whose receiver exists comes this way too, with its waiting
    // flag passed along.
    const CommandSlot slot{CommandReceiver::MainWindow, row.slot, row.waiting, row.link};
    // Feature groups, tool bars and context menus that are built earlier
    // connect some of these rows themselves: the row ends up connected
    // exactly once.
    DisconnectCommandSlot(sender, row.signal, receiver, slot);
    // Actions go through the command version, which takes a QAction. Menus take the general
    // version, which accepts any QObject as the sender. The earlier disconnect is the same for
    // both, so it stands before this choice.
    if (action != nullptr)
        ConnectCommandSlot(action, row.signal, receiver, slot);
    else
        ConnectSignalSlot(sender, row.signal, receiver, slot);
}

// Sets up the commands of the window in one pass: removes entries that are not offered, links the
// rows, then applies start values that depend on them. Call it after the views, tool bars and
// title frame have been created, and once per window. The connection to the application at the end
// has no disconnect before it, so a second call would make AppMessage run twice for each message.
void Quilvanix::ConnectActions()
{
    // Kept for the plug-in test and the play mode below. It is used without a null test, as in
    // IsSwitchOn.
    Library* library = Library::GetInstance();
    // The save-over entry leaves the File menu, so that Ctrl+S has one
    // action there; it stays for other code. The two others are not offered.
    if (menu_File != nullptr && actionSave_Over != nullptr)
        menu_File->removeAction(actionSave_Over);
    // No row of the tables uses this action, so removing it leaves no connection to account for.
    // It has to happen before the walk over the rows if a row for it is ever added.
    DeleteFormAction(actionSave_Project_WithOthers);
    // The English, Korean and Chinese manual entries have rows, the Japanese one does not, so it
    // would be an entry that leads nowhere if it stayed.
    DeleteFormAction(actionJapanese_Manual);
    // The two Collada import entries depend on the same number here and in their rows, On(104).
    // With 104 off they are removed from the window instead of staying as entries without effect.
    // If the number in the rows is changed, it has to be changed here as well, otherwise an entry
    // could vanish while its feature is on, or stay while it is off.
    if (!library->IsPlugInEnabled(104)) {
        // The removal comes before the loop below. The row of this action is not connected in any
        // case, since its own switch 104 is off whenever this line runs.
        DeleteFormAction(action_Import_Add_Collada);
        // The plain import is removed along with the adding one, because both need the same
        // feature; leaving one of them would show half of it in the menus.
        DeleteFormAction(action_ImportCollada);
    }

    // The rows are handled in the order set by AllRows, and each is judged by itself, so one that
    // cannot be linked does not stop the rest. Connections that feature groups made earlier are
    // replaced one by one, not added to.
    for (const FormConnectionRow& row : GetFormConnectionRows())
        ConnectFormRow(row);
    // The 2D grid starts as its menu entry shows it.
    if (action_ViewGrid != nullptr)
        PatternWindowSnappingBase::SetGridVisible(action_ViewGrid->isChecked());
    // This action is linked by hand because it has no row in the tables, so the switch tests and
    // the prior disconnect of ConnectFormRow do not apply to it. It must have been created before
    // this function is called, as it is passed on without a null test.
    ConnectCommandSlot(setMainCameraAction, "triggered()", this,
                       QUILVANIX_COMMAND_SLOT(Quilvanix, OnChangeMainCamera, ()));
    // Gives the shared keys an owner for the mode the library is in at start. Without this call,
    // two actions with the same key would keep whatever shortcut contexts they had, and the key
    // might be ambiguous until the next call.
    ApplySharedShortcutsForMode(library->GetPlayMode());

    // Queued: a forwarded command line runs after the event that brought it.
    if (application != nullptr)
        connect(application, &KqSingleApplication::messageReceived, this, &Quilvanix::AppMessage, Qt::QueuedConnection);
}

// Tries the GoZ rows again, for use once GoZ has been installed while the program is running. At
// start those rows were skipped if IsGoZInstalled() was false; now the same test can pass and the
// commands start to work without a restart. If GoZ is still absent or switch 112 is off, the call
// changes nothing.
void Quilvanix::ConnectGoZCommands()
{
    // The loop goes through the whole list and keeps only rows with the GoZ flag: the run command
    // and the export and import settings. They are selected by the flag and not by name, so a new
    // row built with OnWhenGoZInstalled is included without a change here. Rows already linked are
    // not doubled, because ConnectFormRow disconnects first.
    for (const FormConnectionRow& row : GetFormConnectionRows())
        if (row.switches.needsGoZInstalled)
            ConnectFormRow(row);
}

// Decides, for keys that more than one action carries, which of them reacts in the given mode.
// Only the shortcut context is changed; the key itself, the text in the menus and the connections
// stay. The result depends on playMode alone and not on earlier calls, so it can be called after
// each change of mode, in any order.
void Quilvanix::ApplySharedShortcutsForMode(int playMode)
{
    // A key held live by two actions is ambiguous and triggers neither. A
    // widget shortcut of an action that no focused widget holds stays
    // silent while its menus still show the key.
    const auto liveIf = [](QAction* action, bool live) {
        // Some of these actions may not exist in a window, so null is passed over here and the
        // calls below need no tests of their own. Of the actions that share a key, at most one
        // should be given true, otherwise the key is ambiguous again.
        if (action != nullptr)
            action->setShortcutContext(live ? Qt::WindowShortcut : Qt::WidgetShortcut);
    };
    // Del: the sketch's delete in the sketch mode, the general one
    // elsewhere; the measure's delete has no command.
    const bool sketch = playMode == PlayModeSketch;
    // The two Del lines use opposite values of the same flag, so exactly one of the actions owns
    // the key. In the sketch mode actionDelete gets WidgetShortcut and falls silent, while in any
    // other mode it gets WindowShortcut and works across the window.
    liveIf(actionDelete, !sketch);
    // The counterpart of the line above. Keep the two together: if only one were changed, Del
    // would either be ambiguous in some mode or do nothing there.
    liveIf(actionDelete_Sketch, sketch);
    // Always silent, in the sketch mode too, as a third live holder of Del would block the other
    // two. The action is still handled here so that its context does not depend on how the form
    // set it up.
    liveIf(actionDelete_Measure, false);
    // Ctrl+J: the entry of the 3D garment menus; its twin is in no menu.
    liveIf(actionActivate_Pattern_with_Seam_Lines, true);
    // Only the key is taken from this action. Its row in the 3D table is connected as usual, so it
    // still works when it is triggered in another way. The value is the same in all modes, unlike
    // that of the Del group.
    liveIf(actionActivate_Pattern, false);
    // L: the free topstitch; the free hem has no command.
    liveIf(actionFree_Stitching, true);
    // Silenced so that L goes to actionFree_Stitching alone. If this action is given a command one
    // day, the two have to be decided between here, for example by mode as for Del, and not both
    // set to true.
    liveIf(actionFree_Hem, false);
}

// Shows or hides an action that may not exist in this window, so that callers can pass a member
// without testing it first. Hiding does not touch the connections: the action keeps its slots and
// has them when it is shown again.
void Quilvanix::SetActionVisible(QAction* action, bool visible)
{
    // A null action is a normal case and is ignored without a message, in keeping with
    // ConnectFormRow, which also passes over senders that are not there.
    if (action != nullptr)
        action->setVisible(visible);
}

} // namespace Quilvane
