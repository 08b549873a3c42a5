#include <vector>

#include <QAction>
#include <QByteArray>
#include <QKeySequence>
#include <QList>
#include <QMenu>
#include <QString>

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

Switches On(int number)
{
    return {number, -1, Row::Join::None, false};
}

Switches Both(int first, int second)
{
    return {first, second, Row::Join::And, false};
}

Switches Either(int first, int second)
{
    return {first, second, Row::Join::Or, false};
}

Switches OnWhenGoZInstalled(int number)
{
    return {number, -1, Row::Join::None, true};
}

Row ToWindow(FormAction action, const char* signal, const char* slot, Switches switches = {})
{
    return {Receiver::MainWindow, action, nullptr, signal, slot, nullptr, switches};
}

Row MenuToWindow(FormMenu menu, const char* signal, const char* slot, Switches switches = {})
{
    return {Receiver::MainWindow, nullptr, menu, signal, slot, nullptr, switches};
}

Row To3D(FormAction action, const char* signal, const char* slot, Switches switches = {})
{
    return {Receiver::View3D, action, nullptr, signal, slot, nullptr, switches};
}

Row To2D(FormAction action, const char* signal, const char* slot, Switches switches = {})
{
    return {Receiver::View2D, action, nullptr, signal, slot, nullptr, switches};
}

Row ToToolBar(FormAction action, const char* signal, const char* toolBar, Switches switches = {})
{
    return {Receiver::ToolBar, action, nullptr, signal, "setVisible(bool)", toolBar, switches};
}

Row ToOther(Receiver receiver, FormAction action, const char* signal, const char* slot, Switches switches = {})
{
    return {receiver, action, nullptr, signal, slot, nullptr, switches};
}

// Main window, in the senders' member order; menus last.
const std::vector<Row> kMainWindowRows = {
    ToWindow(&Quilvanix::action_NewFile, "triggered()", "OnNewGarmentFile()"),
    ToWindow(&Quilvanix::action_FilePrint, "triggered()", "OnPrint()", On(18)),
    ToWindow(&Quilvanix::action_FilePrintPreview, "triggered()", "OnPrintPreview()", On(18)),
    ToWindow(&Quilvanix::action_GarmentInfo, "triggered()", "OpenGarmentInfoBox()"),
    ToWindow(&Quilvanix::action_FileLoadCloth, "triggered()", "OnFileLoadCloth()"),
    ToWindow(&Quilvanix::action_FileMergeCloth, "triggered()", "OnFileMergeCloth()"),
    ToWindow(&Quilvanix::action_LoadMotion, "triggered()", "OnFileLoadMotion()", On(12)),
    ToWindow(&Quilvanix::action_LoadPose, "triggered()", "OnFileLoadPose()"),
    ToWindow(&Quilvanix::action_LoadAnimation, "triggered()", "OnFileLoadAnimation()", On(12)),
    ToWindow(&Quilvanix::action_FileSaveCloth, "triggered()", "OnFileSaveCloth()"),
    ToWindow(&Quilvanix::action_FileSaveMotion, "triggered()", "OnFileSaveMotion()", On(12)),
    ToWindow(&Quilvanix::action_FileSavePose, "triggered()", "OnFileSavePose()"),
    ToWindow(&Quilvanix::action_FileSaveAnimation, "triggered()", "OnFileSaveAnimation()", On(12)),
    ToWindow(&Quilvanix::action_ImportCollada, "triggered()", "OnImportCollada()", On(104)),
    ToWindow(&Quilvanix::action_ImportOBJ, "triggered()", "OnImportOBJ()"),
    ToWindow(&Quilvanix::action_ExportOBJ, "triggered()", "OnExportClothOBJ()", On(9)),
    ToWindow(&Quilvanix::action_EditUndo, "triggered()", "OnEditUndo()"),
    ToWindow(&Quilvanix::action_EditRedo, "triggered()", "OnEditRedo()"),
    ToWindow(&Quilvanix::action_EditCut, "triggered()", "OnEditCut()"),
    ToWindow(&Quilvanix::action_EditCopy, "triggered()", "OnEditCopy()", On(17)),
    ToWindow(&Quilvanix::action_EditPaste, "triggered()", "OnEditPaste()", On(17)),
    ToWindow(&Quilvanix::action_EditMirrorPaste, "triggered()", "OnEditMirrorpaste()", On(17)),
    ToWindow(&Quilvanix::action_AppAbout, "triggered()", "OpenAboutBox()"),
    ToWindow(&Quilvanix::action_ExportDXF, "triggered()", "OnExportDxf()", On(1)),
    ToWindow(&Quilvanix::actionReverse_arrange_Horizontally, "triggered()", "OnArrangeReverseX()"),
    ToWindow(&Quilvanix::actionReverse_arrange_Vertically, "triggered()", "OnArrangeReverseY()"),
    ToWindow(&Quilvanix::actionDelete, "triggered()", "OnDelete()", On(17)),
    ToWindow(&Quilvanix::actionCapture_3D_Cloth_Window, "triggered()", "OnFileSave3DScreen()"),
    ToWindow(&Quilvanix::actionLoad_Background_Texture, "triggered()", "OnLoadBackgroundTexture()"),
    ToWindow(&Quilvanix::actionChange_Background_Color, "triggered()", "OnChangeBackgroundColor()"),
    ToWindow(&Quilvanix::actionEnglish, "triggered()", "OnChangeLanguage()"),
    ToWindow(&Quilvanix::actionKorean, "triggered()", "OnChangeLanguage()"),
    ToWindow(&Quilvanix::actionShow_Frame_Rate, "triggered()", "OnShowFrameRate()"),
    ToWindow(&Quilvanix::actionArabic, "triggered()", "OnChangeLanguage()"),
    ToWindow(&Quilvanix::actionOBJ_Sequence, "triggered()", "OnExportOBJAnimation()", On(12)),
    ToWindow(&Quilvanix::actionPoint_Cache, "triggered()", "OnExportPointCache()", On(12)),
    ToWindow(&Quilvanix::actionMaya_Cache_2009_Below, "triggered()", "OnExportMayaCache2009AndBelow()", On(12)),
    ToWindow(&Quilvanix::actionMaya_Cache_2010_Above, "triggered()", "OnExportMayaCache2010AndAbove()", On(12)),
    ToWindow(&Quilvanix::actionChinese, "triggered()", "OnChangeLanguage()"),
    ToWindow(&Quilvanix::actionPreference, "triggered()", "OnPreferenece()"),
    ToWindow(&Quilvanix::actionMDD_Cache_File, "triggered()", "OnExportMayaMaxMDDCache()", On(12)),
    ToWindow(&Quilvanix::actionEnvironment, "triggered()", "OnFileLoadEnvironment()"),
    ToWindow(&Quilvanix::actionMorph_Target, "triggered()", "OnFileLoadMorphTarget()"),
    ToWindow(&Quilvanix::action_MergeDXF, "triggered()", "OnMergeDXF()", On(0)),
    ToWindow(&Quilvanix::action_ImportDXF, "triggered()", "OnImportDXF()", On(0)),
    ToWindow(&Quilvanix::actionEnglish_Manual, "triggered()", "OnEnglishManual()"),
    ToWindow(&Quilvanix::actionKorean_Manual, "triggered()", "OnKoreanManual()"),
    ToWindow(&Quilvanix::actionEnglish_Tutorial, "triggered()", "OnEnglishTutorial()", On(47)),
    ToWindow(&Quilvanix::actionKorean_Tutorial, "triggered()", "OnKoreanTutorial()", On(47)),
    ToWindow(&Quilvanix::actionMaya_Cache, "triggered()", "OnImportMayaCache()", On(12)),
    ToWindow(&Quilvanix::actionPoint_Cache_2, "triggered()", "OnImportPointCache()", On(12)),
    ToWindow(&Quilvanix::actionMdd_Cache_File, "triggered()", "OnImportMayaMaxMDDCache()", On(12)),
    ToWindow(&Quilvanix::actionSave_Project, "triggered()", "OnFileSaveProject()"),
    ToWindow(&Quilvanix::actionOpen_Project, "triggered()", "OnFileOpenProject()"),
    ToWindow(&Quilvanix::actionRefresh_Textures, "triggered()", "OnRefreshTextures()"),
    ToWindow(&Quilvanix::action_ImportMYU, "triggered()", "OnImportMYU()", On(4)),
    ToWindow(&Quilvanix::actionDelete_Avatar, "triggered()", "OnDeleteAvatar()"),
    ToWindow(&Quilvanix::actionJapanese, "triggered()", "OnChangeLanguage()"),
    ToWindow(&Quilvanix::actionFrench, "triggered()", "OnChangeLanguage()"),
    ToWindow(&Quilvanix::actionPacx_Save, "triggered()", "OnFileSavePACX()", On(7)),
    ToWindow(&Quilvanix::actionPacx_Load, "triggered()", "OnFileLoadPACX()", On(8)),
    ToWindow(&Quilvanix::actionAdd_PACX, "triggered()", "OnPacxFileMergeCloth()", On(8)),
    ToWindow(&Quilvanix::actionTextile_Coordination_File_Save, "triggered()", "OnFileSaveTCO()"),
    ToWindow(&Quilvanix::actionTextile_Coordination_File_Load, "triggered()", "OnFileLoadTCO()"),
    ToWindow(&Quilvanix::actionRussian, "triggered()", "OnChangeLanguage()"),
    ToWindow(&Quilvanix::action_LoadAvatar, "triggered()", "OnFileLoadAvatar()"),
    ToWindow(&Quilvanix::action_AddAvatar, "triggered()", "OnFileAddAvatar()"),
    ToWindow(&Quilvanix::actionSwitching_Window, "triggered()", "OnSwichingWindow()", On(19)),
    ToWindow(&Quilvanix::action_AvatarStyle, "triggered()", "OnAvatarStyle()"),
    ToWindow(&Quilvanix::actionChinese_Manual, "triggered()", "OnChineseManual()"),
    ToWindow(&Quilvanix::action_FileSaveAvatar, "triggered()", "OnFileSaveAvatar()"),
    ToWindow(&Quilvanix::actionTurkish, "triggered()", "OnChangeLanguage()"),
    ToWindow(&Quilvanix::actionPortuguese_Brazil, "triggered()", "OnChangeLanguage()"),
    ToWindow(&Quilvanix::actionOpen_Camera_Projection, "triggered()", "OnFileOpenCameraProjection()"),
    ToWindow(&Quilvanix::actionOpen_Camera_Transformation, "triggered()", "OnFileOpenCameraTransformation()"),
    ToWindow(&Quilvanix::actionSave_Camera_Projection, "triggered()", "OnFileSaveCameraProjection()"),
    ToWindow(&Quilvanix::actionSave_Camera_Transformation, "triggered()", "OnFileSaveCameraTransformation()"),
    ToWindow(&Quilvanix::actionSpanish, "triggered()", "OnChangeLanguage()"),
    ToWindow(&Quilvanix::actionSave_All_Garment_related_Textures, "triggered()",
             "OnFileSaveAllGarmentRelatedTextures()"),
    ToWindow(&Quilvanix::actionImport_MDD_Cache_Standard_LightWave, "triggered()", "OnImportLightWaveMDDCache()",
             On(12)),
    ToWindow(&Quilvanix::actionExport_MDD_Cache_Standard_LightWave, "triggered()", "OnExportLightWaveMDDCache()",
             On(12)),
    ToWindow(&Quilvanix::actionZoom_to_Selected, "triggered()", "OnFocusZoom()"),
    ToWindow(&Quilvanix::actionMulti_view_Print, "triggered()", "OnPrintOn3D()", On(18)),
    ToWindow(&Quilvanix::action_PatternLock, "toggled(bool)", "OnClickedPatternLockFunction(bool)"),
    ToWindow(&Quilvanix::action_InnerShapeLock, "toggled(bool)", "OnClickedInnerShapeLockFunction(bool)"),
    ToWindow(&Quilvanix::actionOBJ_to_Garment, "triggered()", "OnOBJToGarment()", On(35)),
    ToWindow(&Quilvanix::action_Window_Default_Layout, "triggered()", "OnClickedDefaultWindowLayout()"),
    ToWindow(&Quilvanix::action_FAQ, "triggered()", "OnClickedFAQButton()", On(46)),
    ToWindow(&Quilvanix::action_QA, "triggered()", "OnClickedQAButton()", On(46)),
    ToWindow(&Quilvanix::action_Import_Add_OBJ, "triggered()", "OnImportAddOBJ()"),
    ToWindow(&Quilvanix::action_Import_Add_Collada, "triggered()", "OnImportAddCollada()", On(104)),
    ToWindow(&Quilvanix::action_Select_All, "triggered()", "OnSelectAll()"),
    ToWindow(&Quilvanix::actionTurntable_Video_Capture, "triggered()", "OnExecVideoCaptureDialog()"),
    ToWindow(&Quilvanix::action_DeletePiping, "triggered()", "OnDelete()", Either(39, 119)),
    ToWindow(&Quilvanix::action_Show_3D_Grid, "triggered()", "OnShow3DGrid()"),
    ToWindow(&Quilvanix::action_ExportOBJ_Selected, "triggered()", "OnExportSelectedClothOBJ()", On(9)),
    ToWindow(&Quilvanix::action_EditSymmetricPaste, "triggered()", "OnEditSymmetricpaste()", On(28)),
    ToWindow(&Quilvanix::action_3D_Grid_Brightness, "triggered()", "On3DGridBrightness()"),
    ToWindow(&Quilvanix::action_ImportFBX, "triggered()", "OnImportFBX()", On(48)),
    ToWindow(&Quilvanix::actionWhat_s_New_in_Tz, "triggered()", "OnClickedWhatsNewButton()", On(46)),
    ToWindow(&Quilvanix::action_ExportFBX, "triggered()", "OnExportFbx()", On(49)),
    ToWindow(&Quilvanix::actionExport_LXO, "triggered()", "OnExportLXO()", On(66)),
    ToWindow(&Quilvanix::action_Format_Background, "triggered()", "OnFormatBackground()"),
    ToWindow(&Quilvanix::action1_1_Screen, "triggered()", "OnOneToOneScreen()", On(62)),
    ToWindow(&Quilvanix::actionTurntable_For_Web, "triggered()", "OnFileSaveHtml()", On(61)),
    ToWindow(&Quilvanix::actionItalian, "triggered()", "OnChangeLanguage()"),
    ToWindow(&Quilvanix::actionTaiwan, "triggered()", "OnChangeLanguage()"),
    ToWindow(&Quilvanix::actionReset_Joint, "triggered()", "OnResetJoint()"),
    ToWindow(&Quilvanix::actionHide_Avatar, "triggered()", "OnHideAvatar()"),
    ToWindow(&Quilvanix::actionShow_All_Avatars, "triggered()", "OnShowAllAvatars()"),
    ToWindow(&Quilvanix::actionSaveProject_Over, "triggered()", "OnFileSaveProjectover()"),
    ToWindow(&Quilvanix::actionDelete_Scene_Prop, "triggered()", "OnDeleteSceneProp()"),
    ToWindow(&Quilvanix::actionActivate_Avatar, "triggered()", "OnActivateAvatar()"),
    ToWindow(&Quilvanix::action_AddProject, "triggered()", "OnFileAddProject()"),
    ToWindow(&Quilvanix::action2D_Patterns_Snapshot, "triggered()", "OnFileSave2DScreenCapture()", On(70)),
    ToWindow(&Quilvanix::action_Import_Maya_Cache_mcx, "triggered()", "OnImportMayaCacheMcx()", On(12)),
    ToWindow(&Quilvanix::action_Export_Maya_Cache_mcx, "triggered()", "OnExportMayaCacheMcx()", On(12)),
    ToWindow(&Quilvanix::actionExport_BOM, "triggered()", "OnExportBOM()", On(81)),
    ToWindow(&Quilvanix::action_HR_Garment_Tool, "triggered()", "OnClickedResGarmentTool()", On(75)),
    ToWindow(&Quilvanix::action_import_Alembic, "triggered()", "OnImportAlembic()", On(80)),
    ToWindow(&Quilvanix::action_Export_Alembic_HDF5, "triggered()", "OnExportAlembicHDF()", On(80)),
    ToWindow(&Quilvanix::action_Export_Alembic_OGAWA, "triggered()", "OnExportAlembicOGAWA()", On(80)),
    ToWindow(&Quilvanix::action_LR_Garment_Tool, "triggered()", "OnClickedResGarmentTool()", On(75)),
    ToWindow(&Quilvanix::action_CR_Garment_Tool, "triggered(bool)", "OnClickedCustomGarmentTool(bool)", On(75)),
    ToWindow(&Quilvanix::action_EditInstancePaste, "triggered()", "OnEditInstancepaste()", On(28)),
    ToWindow(&Quilvanix::action_EditInstanceMirrorPaste, "triggered()", "OnEditInstanceMirrorpaste()", On(28)),
    ToWindow(&Quilvanix::actionLock_All_Graphic, "toggled(bool)", "OnClickedGraphicLockFunction(bool)"),
    ToWindow(&Quilvanix::action_DeleteAllAvatars, "triggered()", "OnDeleteAllAvatars()"),
    ToWindow(&Quilvanix::action_ImportAdobe, "triggered()", "OnImportAdobe()", On(2)),
    ToWindow(&Quilvanix::action_ExportJson_Garment, "triggered()", "OnGarmentExportToJson()"),
    ToWindow(&Quilvanix::actionUnglue, "triggered()", "OnUnglue()"),
    ToWindow(&Quilvanix::actionHide_Trim, "triggered()", "OnHideTrim()"),
    ToWindow(&Quilvanix::actionShow_All_Trims, "triggered()", "OnShowAllTrims()"),
    ToWindow(&Quilvanix::action_MergeAdobe, "triggered()", "OnMergeAdobe()", On(2)),
    ToWindow(&Quilvanix::actionDelete_Accessories, "triggered()", "OnDeleteAccessories()"),
    ToWindow(&Quilvanix::action_Remove_Linked_Editing, "triggered()", "OnRemoveLinkedEditing()", On(28)),
    ToWindow(&Quilvanix::actionLoad_Accessories, "triggered()", "OnFileLoadAccessories()"),
    ToWindow(&Quilvanix::actionAnimation_Video_Capture, "triggered()", "OnExecVideoCaptureDialog()"),
    ToWindow(&Quilvanix::actionCustom_View, "triggered(bool)", "OnClickedCustomView(bool)", On(92)),
    ToWindow(&Quilvanix::actionMove_Avatar, "triggered()", "OnMoveAvatarsAndGarments()"),
    ToWindow(&Quilvanix::action_ExportAdobe, "triggered()", "OnExportAdobe()", On(3)),
    ToWindow(&Quilvanix::action_DeleteZipper, "triggered()", "OnDelete()", On(87)),
    ToWindow(&Quilvanix::action_FileInfo, "triggered()", "OpenClothFileInfoBox()"),
    ToWindow(&Quilvanix::action_ExportJson_Avt, "triggered()", "OnAvtExportToJson()"),
    ToWindow(&Quilvanix::actionOnline_Tutorials, "triggered()", "OnOnlineTutorials()", On(97)),
    ToWindow(&Quilvanix::action_InvertSelection, "triggered()", "OnInvertSelection()", On(17)),
    ToWindow(&Quilvanix::actionShow_Auto_Save_Time, "triggered()", "OnShowAutoSaveTime()"),
    ToWindow(&Quilvanix::actionOpenConfiguration, "triggered()", "OnLoadConfiguration()"),
    ToWindow(&Quilvanix::actionSaveConfiguration, "triggered()", "OnSaveConfiguration()"),
    ToWindow(&Quilvanix::actionShareProject, "triggered()", "OnShareProject()"),
    ToWindow(&Quilvanix::actionShareGarment, "triggered()", "OnShareGarment()"),
    ToWindow(&Quilvanix::actionShareAvatar, "triggered()", "OnShareAvatar()"),
    ToWindow(&Quilvanix::action_Export_Sansar, "triggered()", "OnExportSansar()", On(105)),
    ToWindow(&Quilvanix::action_ProjectwithMetaData, "triggered()", "OnFileSaveProjectWithMetaData()", On(107)),
    ToWindow(&Quilvanix::action_GarmentwithMetaData, "triggered()", "OnFileSaveClothWithMetaData()", On(107)),
    ToWindow(&Quilvanix::actionRun_GoZ, "triggered()", "OnRunGoZ()", OnWhenGoZInstalled(112)),
    ToWindow(&Quilvanix::actionGoZExport_Settings, "triggered()", "OnOpenGoZExportSettings()", OnWhenGoZInstalled(112)),
    ToWindow(&Quilvanix::actionPythonForTz, "triggered()", "OnExecPythonModule()", On(113)),
    ToWindow(&Quilvanix::action_Python_Script_File, "triggered()", "OnFileOpenPythonScript()", On(113)),
    ToWindow(&Quilvanix::actionSave_Modular_Structure, "triggered()", "OnSaveModularStructure()"),
    ToWindow(&Quilvanix::action_FileSaveTrim, "triggered()", "OnFileSaveTrim()"),
    ToWindow(&Quilvanix::action_FileLoadTrim, "triggered()", "OnFileLoadTrim()"),
    ToWindow(&Quilvanix::actionShow_Screen_Navigation, "triggered()", "OnShowScreenNavigation()", On(116)),
    ToWindow(&Quilvanix::action_Python_Script_Norrat, "triggered()", "OnExecPythonModule()", On(113)),
    ToWindow(&Quilvanix::actionGoZ_Install, "triggered()", "OnGoZInstall()", On(112)),
    ToWindow(&Quilvanix::actionGoZImport_Settings, "triggered()", "OnOpenGoZImportSettings()", OnWhenGoZInstalled(112)),
    MenuToWindow(&Quilvanix::menu_File, "aboutToShow()", "OnUpdateMenu()"),
    MenuToWindow(&Quilvanix::menu_Edit, "aboutToShow()", "OnUpdateMenu()"),
    MenuToWindow(&Quilvanix::menuSewing, "aboutToShow()", "OnUpdateSewingMenu()"),
    MenuToWindow(&Quilvanix::menu_3DCloth, "aboutToShow()", "OnUpdateMenu()"),
    MenuToWindow(&Quilvanix::menu_3DAvatar, "aboutToShow()", "OnUpdateMenu()"),
    MenuToWindow(&Quilvanix::menu_2D, "aboutToShow()", "OnUpdateMenu()"),
    MenuToWindow(&Quilvanix::menu_Setting, "aboutToShow()", "OnUpdateMenu()"),
    MenuToWindow(&Quilvanix::menuAnimation, "triggered(QAction*)", "OnAutoChangeMode(QAction*)"),
    MenuToWindow(&Quilvanix::menuSketch, "triggered(QAction*)", "OnAutoChangeMode(QAction*)"),
    MenuToWindow(&Quilvanix::menu_Sewing, "aboutToShow()", "OnUpdateSewingMenu()"),
    MenuToWindow(&Quilvanix::menuMaterials, "aboutToShow()", "OnUpdateMenu()"),
    MenuToWindow(&Quilvanix::menuDisplay, "aboutToShow()", "OnUpdateMenu()"),
    MenuToWindow(&Quilvanix::menu_Display_Sewing, "aboutToShow()", "OnUpdateSewingMenu()"),
    MenuToWindow(&Quilvanix::menu_Display_2DToolbars, "aboutToShow()", "OnUpdateToolBarMenu()"),
    MenuToWindow(&Quilvanix::menu_Display_3DToolbars, "aboutToShow()", "OnUpdateToolBarMenu()"),
    MenuToWindow(&Quilvanix::menu_Display_Window, "aboutToShow()", "OnUpdateDisplayWindowMenu()"),
    MenuToWindow(&Quilvanix::menuPreferences, "aboutToShow()", "OnUpdateMenu()"),
};
const std::vector<Row> kView3DRows = {
    To3D(&Quilvanix::action_SimStop, "triggered()", "OnPlaySimulationAndAnimation()"),
    To3D(&Quilvanix::action_RecordAnimation, "triggered()", "OnRecordAnimation()", On(12)),
    To3D(&Quilvanix::action_DrapePattern, "triggered()", "OnRearrangeAllPatterns()"),
    To3D(&Quilvanix::actionRemove_Pin, "triggered()", "OnRemovePin()"),
    To3D(&Quilvanix::actionAttach_All_Pins_to_Avatar, "triggered()", "OnAttachAllPinsToAvatar()"),
    To3D(&Quilvanix::actionDetach_All_Pins_from_Avatar, "triggered()", "OnDetachAllPinsFromAvatar()"),
    To3D(&Quilvanix::action_ClothThick, "triggered()", "OnClothThick()"),
    To3D(&Quilvanix::action_ClothTexture, "triggered()", "OnClothTexture()"),
    To3D(&Quilvanix::action_ClothFill, "triggered()", "OnClothFill()"),
    To3D(&Quilvanix::action_ClothWireFrame, "triggered()", "OnClothWireframe()"),
    To3D(&Quilvanix::action_ShowCloth, "triggered()", "OnShowAll3DPattern()"),
    To3D(&Quilvanix::action_ShowContactPoint, "triggered()", "OnShowContactPoint()"),
    To3D(&Quilvanix::action_ShowClothSeamLine, "triggered()", "OnClothSeamline()"),
    To3D(&Quilvanix::action_ShowClothFixedPoint, "triggered()", "OnClothFixedpoint()"),
    To3D(&Quilvanix::action_MotionStart, "triggered()", "OnToggleMotionPlay()", On(10)),
    To3D(&Quilvanix::action_AvatarHide, "triggered()", "OnAvatarHide()"),
    To3D(&Quilvanix::action_ShowArrangement, "triggered()", "OnShowArrangement()"),
    To3D(&Quilvanix::action_ShowPan, "triggered()", "OnShowPan()"),
    To3D(&Quilvanix::action_AvatarFill, "triggered()", "OnAvatarFill()"),
    To3D(&Quilvanix::action_AvatarOnlyFill, "triggered()", "OnAvatarOnlyFill()"),
    To3D(&Quilvanix::action_AvatarWireFrame, "triggered()", "OnAvatarWireframe()"),
    To3D(&Quilvanix::action_CamFront, "triggered()", "OnCamFront()"),
    To3D(&Quilvanix::action_CamBack, "triggered()", "OnCamBack()"),
    To3D(&Quilvanix::action_CamLeft, "triggered()", "OnCamLeft()"),
    To3D(&Quilvanix::action_CamRight, "triggered()", "OnCamRight()"),
    To3D(&Quilvanix::action_ShowShadow, "triggered()", "OnShowShadow()"),
    To3D(&Quilvanix::action_ClothPressure, "triggered()", "OnClothPressure()"),
    To3D(&Quilvanix::actionLight0, "triggered()", "OnLightPreset0()"),
    To3D(&Quilvanix::actionLight1, "triggered()", "OnLightPreset1()"),
    To3D(&Quilvanix::actionLight2, "triggered()", "OnLightPreset2()"),
    To3D(&Quilvanix::actionLight3, "triggered()", "OnLightPreset3()"),
    To3D(&Quilvanix::actionShow_All_Patterns, "triggered()", "OnShowAll3DPattern()"),
    To3D(&Quilvanix::actionArrange_to_Plane, "triggered()", "OnArrangePlane()"),
    To3D(&Quilvanix::actionReverse_Horizontally, "triggered()", "OnReverseX()"),
    To3D(&Quilvanix::actionReverse_Vertically, "triggered()", "OnReverseY()"),
    To3D(&Quilvanix::actionHide_Pattern, "triggered()", "OnHide3DPattern()"),
    To3D(&Quilvanix::actionActivate_Pattern, "triggered()", "OnActivate3DPattern()"),
    To3D(&Quilvanix::actionDelete, "triggered()", "OnCancelGhostMeasure()", On(24)),
    To3D(&Quilvanix::actionShow_Seam_Spring, "triggered()", "OnShowSeamlineSpring()"),
    To3D(&Quilvanix::actionShow_3D_Cloth_Window_Size, "triggered()", "OnShowWindowSize()"),
    To3D(&Quilvanix::actionInitialize_Selected_Pattern_Arrangement, "triggered()", "OnRearrangeSelectedPatterns()"),
    To3D(&Quilvanix::actionFront_Right, "triggered()", "OnCamFrontRight()"),
    To3D(&Quilvanix::action_3D_Show_Memo, "triggered()", "OnShowMemo()"),
    To3D(&Quilvanix::actionX_Ray, "triggered()", "OnAvatarXRay()"),
    To3D(&Quilvanix::actionShow_Light, "triggered()", "OnShowLight()"),
    To3D(&Quilvanix::actionInitialize_to_Arrange, "triggered()", "OnResetTo2DArrangementForAllPatterns()"),
    To3D(&Quilvanix::actionNormal_Simulation, "triggered()", "OnNormalSimulation()"),
    To3D(&Quilvanix::actionComplete_Simulation, "triggered()", "OnCompleteSimulation()"),
    To3D(&Quilvanix::actionSet_Simulation_Property, "triggered()", "OnSimulationProperty()"),
    To3D(&Quilvanix::actionCam_Top, "triggered()", "OnCamTop()"),
    To3D(&Quilvanix::actionCam_Bottom, "triggered()", "OnCamBottom()"),
    To3D(&Quilvanix::actionAnimation_Play, "triggered()", "OnClickedPlayButton()", On(12)),
    To3D(&Quilvanix::actionRepeat, "triggered()", "OnMotionRepeat()", On(12)),
    To3D(&Quilvanix::actionDouble_Sided_Rendering, "triggered()", "OnDoubleSidedRendering()"),
    To3D(&Quilvanix::actionRemove_All_Pins, "triggered()", "OnRemoveAllPins()"),
    To3D(&Quilvanix::action_World_Coordinate_Gizmo, "triggered()", "OnSetWorldGizmoMode()"),
    To3D(&Quilvanix::action_Screen_Coordinate_Gizmo, "triggered()", "OnSetScreenGizmoMode()"),
    To3D(&Quilvanix::actionActivate_Wind, "triggered()", "OnActivateWind()", On(13)),
    To3D(&Quilvanix::actionShow_Wind, "triggered()", "OnShowWind()", On(13)),
    To3D(&Quilvanix::actionSet_Wind_Property, "triggered()", "OnSetWindProperty()", On(13)),
    To3D(&Quilvanix::action_Local_Coordinate_Gizmo, "triggered()", "OnSetLocalGizmoMode()"),
    To3D(&Quilvanix::actionSet_Avatar_Property, "triggered()", "OnAvatarProperty()"),
    To3D(&Quilvanix::actionStrain_Map, "triggered()", "OnStrainMap()"),
    To3D(&Quilvanix::action_3D_Show_Pattern_Name, "triggered()", "OnShowPatternName()"),
    To3D(&Quilvanix::actionActivate_Pattern_with_Seam_Lines, "triggered()", "OnActivatePatternWithSeamLine()"),
    To3D(&Quilvanix::actionAttach_to_Avatar, "triggered()", "OnAttachToAvatar()"),
    To3D(&Quilvanix::actionDetach_from_Avatar, "triggered()", "OnDetachFromAvatar()"),
    To3D(&Quilvanix::actionSegment_Sewing_in_3D, "triggered()", "OnSegmentSewingIn3D()"),
    To3D(&Quilvanix::actionFree_Sewing_in_3D, "triggered()", "OnFreeSewingIn3D()"),
    To3D(&Quilvanix::actionScale_Gizmo, "triggered()", "OnSetScaleGizmoMode()"),
    To3D(&Quilvanix::actionRemove_All_Pins_on_Selected_Patterns, "triggered()", "OnRemoveAllPinsOnSelectedPatterns()"),
    To3D(&Quilvanix::actionFree_Pen, "triggered()", "OnFreePen()", On(23)),
    To3D(&Quilvanix::actionPoly_Pen, "triggered()", "OnPolyPen()", On(23)),
    To3D(&Quilvanix::actionComment, "triggered()", "OnComment()", On(23)),
    To3D(&Quilvanix::action_SketchEdit, "triggered()", "OnSketchEdit()", On(23)),
    To3D(&Quilvanix::actionReset_To_2D_Arrangement, "triggered()", "OnResetTo2DArrangementForSelectedPatterns()"),
    To3D(&Quilvanix::actionBasic_Tape_Measure, "triggered()", "OnCreateBasicTapeMeasure()", On(24)),
    To3D(&Quilvanix::actionSurface_Tape_Measure, "triggered()", "OnCreateSurfaceTapeMeasure()", On(24)),
    To3D(&Quilvanix::actionBasic_Circumference_Measure, "triggered()", "OnCreateBasicCircumMeasure()", On(24)),
    To3D(&Quilvanix::actionSurface_Circumference_Measure, "triggered()", "OnCreateSurfaceCircumMeasure()", On(24)),
    To3D(&Quilvanix::actionShow_Measure, "triggered()", "OnMeasureHide()", On(24)),
    To3D(&Quilvanix::actionEdit_Measure_Line, "triggered()", "OnMeasureEdit()", On(24)),
    To3D(&Quilvanix::actionBasic_Height_Measure, "triggered()", "OnCreateHeightMeasure()", On(24)),
    To3D(&Quilvanix::actionFreeze_Only_Pattern, "triggered()", "OnSetFreezePattern()"),
    To3D(&Quilvanix::actionMove_Pattern, "triggered()", "OnMovePattern()"),
    To3D(&Quilvanix::actionCreate_Circumference_Measure, "triggered()", "OnCreateCircumMeasure()", On(24)),
    To3D(&Quilvanix::actionCreate_Tape_Measure, "triggered()", "OnCreateTapeMeasure()", On(24)),
    To3D(&Quilvanix::actionCreate_Print_Overlay_3D, "triggered()", "OnInsertPrintTexture3D()"),
    To3D(&Quilvanix::actionDelete_Sketch, "triggered()", "OnDeleteSketchShape()", On(23)),
    To3D(&Quilvanix::actionDelete_Line_Sketch, "triggered()", "OnDeleteSketchShape()", On(23)),
    To3D(&Quilvanix::actionDelete_Point_Sketch, "triggered()", "OnDeleteSketchShape()", On(23)),
    To3D(&Quilvanix::actionMultiple_Selection, "triggered()", "OnMultipleSelection()"),
    To3D(&Quilvanix::actionMultiple_Pinning, "triggered()", "OnMultiplePinning()"),
    To3D(&Quilvanix::actionBox_Selecting_Tool, "triggered()", "OnBoxSelection()"),
    To3D(&Quilvanix::actionLasso_Selecting_Tool, "triggered()", "OnLassoSelection()"),
    To3D(&Quilvanix::actionBox_Pinning_Tool, "triggered()", "OnBoxPinning()"),
    To3D(&Quilvanix::actionLasso_Pinning_Tool, "triggered()", "OnLassoPinning()"),
    To3D(&Quilvanix::actionPattern_Strengthen, "triggered()", "OnPatternStrengthen()"),
    To3D(&Quilvanix::actionZoom_Extents_All_3D, "triggered()", "OnZoomExtentsAll()"),
    To3D(&Quilvanix::actionCreate_Pin, "triggered()", "OnCreatePin()"),
    To3D(&Quilvanix::actionRoll_Up_Horizontally, "triggered()", "OnRollUpX()"),
    To3D(&Quilvanix::actionRoll_Up_Vertically, "triggered()", "OnRollUpY()"),
    To3D(&Quilvanix::actionFit_Map, "triggered()", "OnFitMap()"),
    To3D(&Quilvanix::actionSuperimpose_Over, "triggered()", "OnSuperimposeOver()", On(44)),
    To3D(&Quilvanix::actionSuperimpose_Under, "triggered()", "OnSuperimposeUnder()", On(44)),
    To3D(&Quilvanix::actionPress, "triggered()", "OnPress()", On(42)),
    To3D(&Quilvanix::action_Quadrangulate_Selected, "triggered()", "OnQuadrangulateSelected()"),
    To3D(&Quilvanix::action_Triangulate_Selected, "triggered()", "OnTriangulateSelected()"),
    To3D(&Quilvanix::actionCreate_Piping_3D, "triggered()", "OnCreatePiping()", On(39)),
    To3D(&Quilvanix::actionFlip_Normal, "triggered()", "OnFlipNormal()", On(41)),
    To3D(&Quilvanix::action_ShowAllPiping, "triggered()", "OnHideAllPiping()"),
    To3D(&Quilvanix::action_HidePiping, "triggered()", "OnShowOrHideSelectedPiping()", On(39)),
    To3D(&Quilvanix::actionTack, "triggered()", "OnTack()", On(43)),
    To3D(&Quilvanix::actionTack_on_Avatar, "triggered()", "OnTackOnAvatar()", On(43)),
    To3D(&Quilvanix::actionFlip_Wrap_Direction, "triggered()", "OnFlipWrapDirection()"),
    To3D(&Quilvanix::actionCreate_Button, "triggered()", "OnCreateButton()", On(40)),
    To3D(&Quilvanix::actionEdit_Basting, "triggered()", "OnEditBasting()", On(43)),
    To3D(&Quilvanix::actionCreate_ButtonHole, "triggered()", "OnCreateButtonHole()", On(40)),
    To3D(&Quilvanix::actionButton_Lock, "triggered()", "OnButtonLock()", On(40)),
    To3D(&Quilvanix::action_RefreshPiping, "triggered()", "OnRefreshSelectedPiping()", On(39)),
    To3D(&Quilvanix::action_Edit_Avatar_Tape, "triggered()", "OnEditAvatarTape()", On(52)),
    To3D(&Quilvanix::action_Linear_Avatar_Tape, "triggered()", "OnLinearAvatarTape()", On(52)),
    To3D(&Quilvanix::action_Circum_Avatar_Tape, "triggered()", "OnCircumAvatarTape()", On(52)),
    To3D(&Quilvanix::action_Show_Avatar_Tape, "triggered()", "OnAvatarTapeHide()", On(52)),
    To3D(&Quilvanix::actionAdd_Line_Pin, "triggered()", "OnAddLinePin()", On(53)),
    To3D(&Quilvanix::actionEdit_Button_Button_Hole, "triggered()", "OnEditButton()", On(40)),
    To3D(&Quilvanix::actionButton_Unlock, "triggered()", "OnUnlockDanchu()", On(40)),
    To3D(&Quilvanix::action_Show_BasePolyLine, "triggered()", "OnBasePolylineHide()", On(50)),
    To3D(&Quilvanix::action_ShowButton, "triggered()", "OnShowButton()"),
    To3D(&Quilvanix::actionEdit_Cut_Line_on_Pattern, "triggered()", "OnEditCutLineOnPattern()", On(50)),
    To3D(&Quilvanix::action_Update_Avatar_Tape, "triggered()", "OnUpdateAvatarTape()", On(52)),
    To3D(&Quilvanix::actionShow_Internal_Lines, "triggered()", "OnShowInternalLine()"),
    To3D(&Quilvanix::actionTransparent_Surface, "triggered()", "OnClothTransparent()"),
    To3D(&Quilvanix::actionFold_Pattern, "triggered()", "OnFold3DPattern()"),
    To3D(&Quilvanix::action_ShowAll3DPipings, "triggered()", "OnShowAll3DPipings()", On(39)),
    To3D(&Quilvanix::action_EditPiping_3D, "triggered()", "OnEditPiping()", On(39)),
    To3D(&Quilvanix::actionDeactivate_Pattern_with_Sewings, "triggered()", "OnDeactivatePatternWithSewings()"),
    To3D(&Quilvanix::actionShow_Camera, "triggered()", "OnShowCamera()"),
    To3D(&Quilvanix::actionShow_Bond_Skive, "triggered()", "OnShowInternalPolygon()"),
    To3D(&Quilvanix::actionSuperimpose_Side, "triggered()", "OnSuperimposeSide()", On(44)),
    To3D(&Quilvanix::actionEdit_Grainline_3D, "triggered()", "OnEditGrainline3D()"),
    To3D(&Quilvanix::actionShow_Puckering, "triggered()", "OnShowPuckering()"),
    To3D(&Quilvanix::actionShow_Feature_Lines, "triggered()", "OnShowFeatureLines()", On(78)),
    To3D(&Quilvanix::actionResetButtonPosition3D, "triggered()", "OnReset3DButtonPosition()", On(40)),
    To3D(&Quilvanix::actionSetSewingLayers, "triggered()", "OnSetNumberOfSewingLayers()", On(40)),
    To3D(&Quilvanix::actionFlipButton, "triggered()", "OnFlipButtons()", On(40)),
    To3D(&Quilvanix::actionSolidify, "triggered()", "OnSolidify()"),
    To3D(&Quilvanix::actionDraw_Cut_Line_on_Pattern, "triggered()", "OnDrawCutLineOnPattern()", On(50)),
    To3D(&Quilvanix::actionLinear_Distance_Measurement, "triggered()", "OnLinearDistanceMeasure()", On(84)),
    To3D(&Quilvanix::actionEdit_Garment_Measurement, "triggered()", "OnEditGarmentMeasure()", On(84)),
    To3D(&Quilvanix::actionSmart_Arrangement, "triggered()", "OnSmartArrangement()"),
    To3D(&Quilvanix::action_Convert_CutLine_to_InternalShape, "triggered()", "OnConvertCutLineToInternalShape()",
         On(50)),
    To3D(&Quilvanix::actionCutPattern3D, "triggered()", "OnCutPattern3D()", On(50)),
    To3D(&Quilvanix::actionCutAndSewPattern3D, "triggered()", "OnCutAndSewPattern3D()", On(50)),
    To3D(&Quilvanix::action_Transform_Graphic, "triggered()", "OnTransformGrainline3D()"),
    To3D(&Quilvanix::actionTrace_CutLine_as_Internal_Shape, "triggered()", "OnTraceCutLineAsInternalShape()", On(50)),
    To3D(&Quilvanix::action_CreateZipper, "triggered()", "OnCreateZipper()", On(87)),
    To3D(&Quilvanix::actionCutPatternRemoveSymmetry3D, "triggered()", "OnCutPatternAfterRemovingSymmetry3D()", On(50)),
    To3D(&Quilvanix::actionCutAndSewPatternRemoveSymmetry3D, "triggered()",
         "OnCutAndSewPatternAfterRemovingSymmetry3D()", On(50)),
    To3D(&Quilvanix::actionTrace_CutLine_as_Internal_Shape_RemoveSymmetry, "triggered()",
         "OnTraceCutLineAsInternalShapeAfterRemovingSymmetry()", On(50)),
    To3D(&Quilvanix::action_Convert_CutLine_to_InternalShape_RemoveSymmetry, "triggered()",
         "OnConvertCutLineToInternalShapeAfterRemovingSymmetry()", On(50)),
    To3D(&Quilvanix::actionDeactivate_Pin, "triggered()", "OnDeactivatePin()", On(98)),
    To3D(&Quilvanix::actionActivate_Pin, "triggered()", "OnActivatePin()", On(98)),
    To3D(&Quilvanix::actionEdit_Length_3D, "triggered()", "OnEditLength3D()", On(50)),
    To3D(&Quilvanix::actionShow_CutLine_3D_Pattern, "triggered()", "OnShowCutLine3DPattern()", On(50)),
    To3D(&Quilvanix::actionFront_Left, "triggered()", "OnCamFrontLeft()"),
    To3D(&Quilvanix::actionRound_Garment_Measure, "triggered()", "OnRoundGarmentMeasure()", On(93)),
    To3D(&Quilvanix::actionCut_Garment_Measure, "triggered()", "OnCutGarmentMeasure()", On(93)),
    To3D(&Quilvanix::actionCut_Sew_Garment_Measure, "triggered()", "OnCutAndSewGarmentMeasure()", On(93)),
    To3D(&Quilvanix::actionTrace_as_Internal_Line_Garment_Measure, "triggered()",
         "OnTraceGarmentMeasureToInternalShape()", On(93)),
    To3D(&Quilvanix::actionCut_Garment_Measure_Symmetric, "triggered()", "OnCutGarmentMeasureSymmetric()", On(93)),
    To3D(&Quilvanix::actionCut_Sew_Garment_Measure_Symmetric, "triggered()", "OnCutAndSewGarmentMeasureSymmetric()",
         On(93)),
    To3D(&Quilvanix::actionTrace_as_Internal_Line_Garment_Measure_Symmetric, "triggered()",
         "OnTraceGarmentMeasureToInternalShapeSymmetric()", On(93)),
    To3D(&Quilvanix::actionShow_Garment_Measurements, "triggered()", "OnShowGarmentMeasurements()"),
    To3D(&Quilvanix::action_FlipNormalZipper, "triggered()", "OnFlipNormalSelectedZipperTeeth()", On(87)),
    To3D(&Quilvanix::action_ReverseZipupDirectionZipper, "triggered()", "OnReverseZipupDirectionSelectedZipperTeeth()",
         On(87)),
    To3D(&Quilvanix::action_Increase_Gizmo_Scale, "triggered()", "OnIncreaseGizmoScale()", On(99)),
    To3D(&Quilvanix::action_Decrease_Gizmo_Scale, "triggered()", "OnDecreaseGizmoScale()", On(99)),
    To3D(&Quilvanix::action_Reset_Gizmo_Scale, "triggered()", "OnResetGizmoScale()", On(99)),
    To3D(&Quilvanix::actionDraw_Cut_Line_on_Avatar, "triggered()", "OnDrawCutLineOnAvatar()", On(54)),
    To3D(&Quilvanix::actionEdit_Cut_Line_on_Avatar, "triggered()", "OnEditCutLineOnAvatar()", On(54)),
    To3D(&Quilvanix::actionFlattening, "triggered()", "OnFlattening()", On(54)),
    To3D(&Quilvanix::actionSimulate_Complete, "triggered()", "OnCompleteSimulation()", On(30)),
    To3D(&Quilvanix::actionSimulate_Complete_Nonlinear, "triggered()", "OnCompleteNonlinearSimulation()", On(30)),
    To3D(&Quilvanix::actionShow_CutLine_3D_Avatar, "triggered()", "OnShowCutLine3DAvatar()", On(54)),
    To3D(&Quilvanix::actionRegister_Button, "triggered()", "OnRegisterButtonHeadStyle()", On(40)),
    To3D(&Quilvanix::actionRegister_Buttonhole, "triggered()", "OnRegisterButtonHoleStyle()", On(40)),
    To3D(&Quilvanix::action_ShowZipperSlider, "triggered()", "OnShowSelectedZipperSlider()", On(87)),
    To3D(&Quilvanix::actionAddStraightPointOn3DLine, "triggered()", "OnAddStraightPointOn3DLine()", On(50)),
    To3D(&Quilvanix::actionAddCurvePointOn3DLine, "triggered()", "OnAddCurvePointOn3DLine()", On(50)),
    To3D(&Quilvanix::actionEdit_Cut_Line_on_Seam, "triggered()", "OnEditCutLineOnSeam()", On(50)),
    To3D(&Quilvanix::actionLine_Tack, "triggered()", "OnLineTack()", On(115)),
    To3D(&Quilvanix::actionLine_TackonAvatar, "triggered()", "OnLineTackOnAvatar()", On(115)),
    To3D(&Quilvanix::actionEdit_LineTack, "triggered()", "OnEditLineTack()", On(115)),
    To3D(&Quilvanix::action_LineTackFlip, "triggered()", "OnLineTackFlip()", On(115)),
    To3D(&Quilvanix::actionSetStraightOnFlattening, "toggled(bool)", "OnSetStraightOnFlattening(bool)", On(50)),
    To3D(&Quilvanix::actionEdit_Sewing_3D, "triggered()", "OnEditSewingIn3D()"),
    To3D(&Quilvanix::actionMergePattern3DBySeamLine, "triggered()", "OnMergePattern3DBySeamLine()"),
    To3D(&Quilvanix::action3DEditing, "triggered()", "On3DEditing()", On(50)),
    To3D(&Quilvanix::action_Reset_Slider_Arrangement, "triggered()", "OnResetSliderArrangement()", On(87)),
    To3D(&Quilvanix::actionEdit_Binding, "triggered()", "OnEditBinding()", On(119)),
    To3D(&Quilvanix::actionCreate_Binding, "triggered()", "OnCreateBinding()", On(119)),
};
const std::vector<Row> kView2DRows = {
    To2D(&Quilvanix::action_PatternEdit, "triggered()", "OnPatternEdit()", On(16)),
    To2D(&Quilvanix::action_PatternCreate, "triggered()", "OnPatternCreate()", On(16)),
    To2D(&Quilvanix::action_CreateRectanglePattern, "triggered()", "OnCreateRectanglePattern()", On(16)),
    To2D(&Quilvanix::action_CreateInnerPolygon, "triggered()", "OnCreateInnerPolygon()", On(16)),
    To2D(&Quilvanix::action_CreateInnerRectangle, "triggered()", "OnCreateInnerRectangle()", On(16)),
    To2D(&Quilvanix::action_CreateDart, "triggered()", "OnCreateDart()", On(16)),
    To2D(&Quilvanix::action_PointAdd, "triggered()", "OnPointAdd()", On(16)),
    To2D(&Quilvanix::action_ChangeToCurve, "triggered()", "OnChangeToCurve()", On(16)),
    To2D(&Quilvanix::action_ReflectLR, "triggered()", "OnReflectLr()", On(16)),
    To2D(&Quilvanix::action_ReflectUD, "triggered()", "OnReflectUd()", On(16)),
    To2D(&Quilvanix::action_ShowLineLength, "triggered()", "OnShowLineLength()", On(16)),
    To2D(&Quilvanix::action_ShowMesh, "triggered()", "OnShowMesh()", On(16)),
    To2D(&Quilvanix::action_SeamModify, "triggered()", "OnSeamModify()"),
    To2D(&Quilvanix::actionSegment_Sewing, "triggered()", "OnSegmentSewing()"),
    To2D(&Quilvanix::actionFree_Sewing, "triggered()", "OnFreeSewing()"),
    To2D(&Quilvanix::action_Show2DSeamLine, "triggered()", "OnShow2dSeamline()"),
    To2D(&Quilvanix::action_ShowPatternTexture, "triggered()", "OnShowPatternTexture()", On(16)),
    To2D(&Quilvanix::action_InsertPrintTexture, "triggered()", "OnInsertPrintTexture()"),
    To2D(&Quilvanix::action_ViewGrid, "triggered()", "OnViewGrid()", On(16)),
    To2D(&Quilvanix::action_ActivateGrid, "triggered()", "OnActivateGrid()", On(16)),
    To2D(&Quilvanix::actionTurn_Left_in_90, "triggered()", "OnTurnLeftIn90()", On(16)),
    To2D(&Quilvanix::actionTurn_Right_in_90, "triggered()", "OnTurnRightIn90()", On(16)),
    To2D(&Quilvanix::actionShow_Base_Line, "triggered()", "OnViewDummyShape()", On(45)),
    To2D(&Quilvanix::actionShow_Pattern_Name, "triggered()", "OnShowPatternName()", On(16)),
    To2D(&Quilvanix::actionShow_All_Patterns_in_Window, "triggered()", "OnPatternFitScreen()", On(16)),
    To2D(&Quilvanix::actionPattern_Editor_Property, "triggered()", "OnPatterneditorProperty()", On(16)),
    To2D(&Quilvanix::actionDelete_Point, "triggered()", "OnDeletePattern()"),
    To2D(&Quilvanix::actionDelete_Line, "triggered()", "OnDeletePattern()"),
    To2D(&Quilvanix::actionCreate_Circle_Pattern, "triggered()", "OnCreateCirclePattern()", On(16)),
    To2D(&Quilvanix::actionCreate_Inner_Circle, "triggered()", "OnCreateInnerCircle()", On(16)),
    To2D(&Quilvanix::action_Add_Annotation, "triggered()", "OnAddAnnotation()", On(95)),
    To2D(&Quilvanix::action_2D_Show_Memo, "triggered()", "OnShowMemo()"),
    To2D(&Quilvanix::action_Reverse_SeamLine, "triggered()", "OnReverseSeamLine()"),
    To2D(&Quilvanix::action_Delete_SeamLine, "triggered()", "OnDeletePattern()"),
    To2D(&Quilvanix::actionShow_PickedPoint, "triggered()", "OnShowPickedPoint()", On(16)),
    To2D(&Quilvanix::action_FlipMirror, "triggered()", "OnUnfold()"),
    To2D(&Quilvanix::actionShow_Selected_Patterns_in_Window, "triggered()", "OnSelectedPatternFitScreen()"),
    To2D(&Quilvanix::action_SplitLine, "triggered()", "OnSplitLineByPopupMenu()"),
    To2D(&Quilvanix::actionShow_Seam_Line_Length, "triggered()", "OnShowSeamLineLength()", On(16)),
    To2D(&Quilvanix::action_TransformShape, "triggered()", "OnTransformShape()", On(16)),
    To2D(&Quilvanix::action_Edit_Curve_Point, "triggered()", "OnEditCurvePoint()", On(16)),
    To2D(&Quilvanix::action_Clone_As_Pattern, "triggered()", "OnCloneAsPatternFromShapeAndPattern()", On(17)),
    To2D(&Quilvanix::action_Clone_As_Internal_Polygon, "triggered()", "OnCopyAsInnerShapeFromShapeAndPattern()",
         On(17)),
    To2D(&Quilvanix::action_Trace_Shape, "triggered()", "OnTraceShape()", On(65)),
    To2D(&Quilvanix::action_Convert_to_Hole, "triggered()", "OnConvertToHole()", On(17)),
    To2D(&Quilvanix::action_Convert_to_InternalShape, "triggered()", "OnConvertToInternalShape()", On(17)),
    To2D(&Quilvanix::actionShow_Seam_Line, "triggered()", "OnShowSeamLine()"),
    To2D(&Quilvanix::actionShow_All_Connected_Seam_Lines, "triggered()", "OnShowSeamLineConnectedToPattern()"),
    To2D(&Quilvanix::actionHide_All_Connected_Seam_Lines, "triggered()", "OnHideSeamLineConnectedToPattern()"),
    To2D(&Quilvanix::actionHide_Seam_Line, "triggered()", "OnHideSeamLine()"),
    To2D(&Quilvanix::actionActivate_Seam_Line, "triggered()", "OnActivateSeamLine()"),
    To2D(&Quilvanix::actionDeactivate_Seam_Line, "triggered()", "OnDeActivateSeamLine()"),
    To2D(&Quilvanix::actionDeactivate_All_Connected_Seam_Lines2D, "triggered()", "OnDeActivateAllConnectedSeamLine()"),
    To2D(&Quilvanix::actionActivate_All_Connected_Seam_Lines2D, "triggered()", "OnActivateAllConnectedSeamLine()"),
    To2D(&Quilvanix::actionActivate_All_Seam_Line2D, "triggered()", "OnActivateAllSeamLinePairList()"),
    To2D(&Quilvanix::actionShow_All_Seam_Lines, "triggered()", "OnShowAllSeamLines()"),
    To2D(&Quilvanix::action_ActivateSnapping, "triggered()", "OnActivateSnapping()", On(16)),
    To2D(&Quilvanix::actionSegment_Stitching, "triggered()", "OnSegmentStitching()", On(22)),
    To2D(&Quilvanix::actionFree_Stitching, "triggered()", "OnFreeStitching()", On(22)),
    To2D(&Quilvanix::actionEdit_Stitch, "triggered()", "OnEditStitch()", On(22)),
    To2D(&Quilvanix::actionShow_Stitch_Lines, "triggered()", "OnShowStitchLines()", On(22)),
    To2D(&Quilvanix::actionDelete_Stitch_Lines, "triggered()", "OnDeleteStitchLines()", On(22)),
    To2D(&Quilvanix::actionDelete_Stitch_Line, "triggered()", "OnDeleteStitchLine()", On(22)),
    To2D(&Quilvanix::actionDelete_Puckering_Line, "triggered()", "OnDeletePuckering()", On(72)),
    To2D(&Quilvanix::actionCreate_Trace_Pattern, "triggered()", "OnCreateTracePattern()", On(65)),
    To2D(&Quilvanix::actionCreate_Trace_Inner_Shape, "triggered()", "OnCreateTraceInnerShape()", On(65)),
    To2D(&Quilvanix::action_Flip_Texture_Horizontally, "triggered()", "OnFlipTextureHorizontally()", On(16)),
    To2D(&Quilvanix::action_Flip_Texture_Vertically, "triggered()", "OnFlipTextureVertically()", On(16)),
    To2D(&Quilvanix::action_Convert_to_Curve_Point, "triggered()", "OnConvertToCurvePoint()"),
    To2D(&Quilvanix::action_Convert_to_Segment_Point, "triggered()", "OnConvertToSegmentPoint()"),
    To2D(&Quilvanix::actionLayer_Pattern_Cloning, "triggered()", "OnLayerCloneOver()", On(28)),
    To2D(&Quilvanix::actionSet_Sublayer, "triggered()", "OnSetSubLayer()", On(29)),
    To2D(&Quilvanix::actionCreate_Stitch_On_Selected_Shapes, "triggered()", "OnCreateStitchOnSelectedShapes()", On(22)),
    To2D(&Quilvanix::actionDelete_Texture, "triggered()", "OnDeleteTexture()", On(16)),
    To2D(&Quilvanix::actionReset_Fabric, "triggered()", "OnResetFabric()", On(16)),
    To2D(&Quilvanix::actionDelete_Print_Overlay, "triggered()", "OnDeletePattern()", On(16)),
    To2D(&Quilvanix::action_Delete_All_Base_Lines, "triggered()", "OnDeleteAllBaseLines()", On(45)),
    To2D(&Quilvanix::action_EditGrainLine, "triggered()", "OnEditGrainLine()", On(34)),
    To2D(&Quilvanix::actionShow_GrainLine, "triggered()", "OnShowGrainLine()", On(34)),
    To2D(&Quilvanix::action_Send_To_Back, "triggered()", "OnSendToBack()", On(16)),
    To2D(&Quilvanix::action_Bring_Forward, "triggered()", "OnBringForward()", On(16)),
    To2D(&Quilvanix::action_Bring_To_Front, "triggered()", "OnBringToFront()", On(16)),
    To2D(&Quilvanix::action_Send_Backward, "triggered()", "OnSendBackward()", On(16)),
    To2D(&Quilvanix::actionSelectAll_Particle_Distance, "triggered()", "OnSelectAllWithSameParticleDistance()"),
    To2D(&Quilvanix::actionSelectAll_Layer, "triggered()", "OnSelectAllWithSameLayer()"),
    To2D(&Quilvanix::actionSelectAll_Fabric, "triggered()", "OnSelectAllWithSameFabric()"),
    To2D(&Quilvanix::actionSelectAllShape_Fold_Strength, "triggered()", "OnSelectAllShapeWithSameFoldStrength()"),
    To2D(&Quilvanix::actionSelectAllShape_Fold_Angle, "triggered()", "OnSelectAllShapeWithSameFoldAngle()"),
    To2D(&Quilvanix::actionSelectAllShape_Fold_Rendering, "triggered()", "OnSelectAllShapeWithSameFoldRendering()"),
    To2D(&Quilvanix::actionSelectAllSeam_Fold_Strength, "triggered()", "OnSelectAllSeamWithSameFoldStrength()"),
    To2D(&Quilvanix::actionSelectAllSeam_Fold_Angle, "triggered()", "OnSelectAllSeamWithSameFoldAngle()"),
    To2D(&Quilvanix::action_Edit_Seam_Taping, "triggered()", "OnEditSeamTaping()", On(51)),
    To2D(&Quilvanix::action_Delete_Seam_Taping, "triggered()", "OnDeleteSeamTaping()", On(51)),
    To2D(&Quilvanix::actionAdd_Point_Split_Line_On_End_Point, "triggered()", "OnAddPointSplitLineOnEndPoint()"),
    To2D(&Quilvanix::actionAdd_Point_Split_Line_On_Start_Point, "triggered()", "OnAddPointSplitLineOnStartPoint()"),
    To2D(&Quilvanix::action_Copy_As_Internal_Polygon_With_Offset, "triggered()", "OnOffsetAsInternalLine()", On(64)),
    To2D(&Quilvanix::actionTexture_Snapshot_2D, "triggered()", "OnTextureSnapshot()", On(58)),
    To2D(&Quilvanix::action1_to_N_Segment_Sewing, "triggered()", "On1toNSegmentSewing()"),
    To2D(&Quilvanix::action1_to_N_Free_Sewing, "triggered()", "On1toNFreeSewing()"),
    To2D(&Quilvanix::actionAssign_To_New_Fabric, "triggered()", "OnAssignToNewFabric()", On(16)),
    To2D(&Quilvanix::actionAssign_To_New_TopStitchStyle, "triggered()", "OnAssignToNewTopStitchStyle()", On(38)),
    To2D(&Quilvanix::actionAssign_To_New_PuckeringStyle, "triggered()", "OnAssignToNewPuckeringStyle()", On(72)),
    To2D(&Quilvanix::actionSelect_All_TopStitchWithSame, "triggered()", "OnSelectAllTopStitchWithSameProperty()",
         On(38)),
    To2D(&Quilvanix::actionSelect_All_PuckeringWithSame, "triggered()", "OnSelectAllPuckeringWithSameProperty()",
         On(72)),
    To2D(&Quilvanix::actionShow_PrintLayout_Grid, "triggered()", "OnViewPrintLayoutGrid()", On(36)),
    To2D(&Quilvanix::actionTurn_Right_in_45, "triggered()", "OnTurnRightIn45()", On(16)),
    To2D(&Quilvanix::actionTurn_Left_in_45, "triggered()", "OnTurnLeftIn45()", On(16)),
    To2D(&Quilvanix::actionCutPattern2D, "triggered()", "OnCutPattern()"),
    To2D(&Quilvanix::action_xAxisPointAlign, "triggered()", "OnAlignPointToXAxis()"),
    To2D(&Quilvanix::action_yAxisPointAlign, "triggered()", "OnAlignPointToYAxis()"),
    To2D(&Quilvanix::actionShow_UVGuide, "triggered()", "OnShowUVGuide()", On(121)),
    To2D(&Quilvanix::action_Edit_Round_Corner, "triggered()", "OnRoundCorner()", On(16)),
    To2D(&Quilvanix::actionCheck_Sewing_Length, "triggered()", "OnCheckSewingLength()", On(63)),
    To2D(&Quilvanix::actionEdit_UV, "triggered()", "OnEditUVGuide()", On(121)),
    To2D(&Quilvanix::actionShow_Annotation, "triggered()", "OnShowAnnotation()", On(95)),
    To2D(&Quilvanix::actionCutAndSewPattern2D, "triggered()", "OnCutAndSewPattern()"),
    To2D(&Quilvanix::action_DuplicateToSymmetricPattern, "triggered()", "OnDuplicateToSymmetricPattern()"),
    To2D(&Quilvanix::action_Pleats_Fold, "triggered()", "OnPleatsFoid()", On(69)),
    To2D(&Quilvanix::action_Pleats_Sewing, "triggered()", "OnPleatsSewing()", On(69)),
    To2D(&Quilvanix::actionMergePattern2D, "triggered()", "OnMergePatterns()"),
    To2D(&Quilvanix::actionMergePattern2DBySeamLine, "triggered()", "OnMergePatterns()"),
    To2D(&Quilvanix::action_SnapToInnerPoint, "triggered()", "OnSnapToInnerPoint()"),
    To2D(&Quilvanix::action_SnapToInnerPointAddPoint, "triggered()", "OnSnapToInnerPointAndAddPoint()"),
    To2D(&Quilvanix::action_Clone_As_Reference_Line, "triggered()", "OnCreateReferenceLine()", On(71)),
    To2D(&Quilvanix::action_Delete_Reference_Line, "triggered()", "OnDeleteReferenceLine()", On(71)),
    To2D(&Quilvanix::action_Show_Reference_Line, "triggered()", "OnShowReferenceLine()", On(71)),
    To2D(&Quilvanix::actionEdit_Puckering, "triggered()", "OnEditPuckering()", On(72)),
    To2D(&Quilvanix::actionSegment_Puckering, "triggered()", "OnSegmentPuckering()", On(72)),
    To2D(&Quilvanix::actionSeam_Line_Puckering, "triggered()", "OnSeamLinePuckering()", On(72)),
    To2D(&Quilvanix::actionShow_2D_Puckerings, "triggered()", "OnShowPuckering()", On(72)),
    To2D(&Quilvanix::actionSteam, "triggered()", "OnSteam()", On(73)),
    To2D(&Quilvanix::actionRemove_All_Steam, "triggered()", "OnRemoveAllSteam()", On(73)),
    To2D(&Quilvanix::actionRemove_Steam_On_Selected_Pattern, "triggered()", "OnRemoveSteamSelectedPattern()", On(73)),
    To2D(&Quilvanix::action_Symmetrization, "triggered()", "OnSymmetrization()"),
    To2D(&Quilvanix::actionLayer_Clone_Under, "triggered()", "OnLayerCloneUnder()", On(28)),
    To2D(&Quilvanix::actionSymmetric_Edit, "triggered()", "OnSymmetricEdit()", On(17)),
    To2D(&Quilvanix::actionChange_Length, "triggered()", "OnChangeLength()", On(77)),
    To2D(&Quilvanix::actionSplit_M_to_N_Sewing, "triggered()", "OnSplitMtoNSewing()"),
    To2D(&Quilvanix::action_JoinOverlappingPoints, "triggered()", "OnJoinOverlappingPoints()"),
    To2D(&Quilvanix::action_MergeToPoint, "triggered()", "OnMergeToPoint()"),
    To2D(&Quilvanix::action_MergeToAverage, "triggered()", "OnMergeToAverage()"),
    To2D(&Quilvanix::action_IntersectAndMerge, "triggered()", "OnIntersectAndMerge()"),
    To2D(&Quilvanix::actionDelete_Puckering_Lines, "triggered()", "OnDeletePuckeringLines()", On(72)),
    To2D(&Quilvanix::action_Rotate_XAxis, "triggered()", "OnRotateToXAxis()", On(16)),
    To2D(&Quilvanix::action_Rotate_YAxis, "triggered()", "OnRotateToYAxis()", On(16)),
    To2D(&Quilvanix::action_Rotate_Parallel, "triggered()", "OnRotateToCustomAxis()", On(16)),
    To2D(&Quilvanix::action_Slash_And_Spread, "triggered()", "OnSlashAndSpread()", On(79)),
    To2D(&Quilvanix::actionReset_Fabric_Angle, "triggered()", "OnResetFabricAngle()", On(16)),
    To2D(&Quilvanix::actionAlign_Grain_X_Axis, "triggered()", "OnAlignGrainXAxis()", On(16)),
    To2D(&Quilvanix::actionAlign_Grain_Y_Axis, "triggered()", "OnAlignGrainYAxis()", On(16)),
    To2D(&Quilvanix::action_Show_Block_Sewing, "toggled(bool)", "OnShowBlockSewing(bool)"),
    To2D(&Quilvanix::action_All_Overlapping_Points, "triggered()", "OnDeleteShotLine()", On(16)),
    To2D(&Quilvanix::action_DeleteAllCurvePoint, "triggered()", "OnDeleteCurvePoint()"),
    To2D(&Quilvanix::action_ExtrudeLine, "triggered()", "OnExtrudeLine()"),
    To2D(&Quilvanix::action_Show2DMeasure, "triggered()", "OnShow2DMeasure()", On(82)),
    To2D(&Quilvanix::action_LeftAlign, "triggered()", "OnLeftAlign()", On(16)),
    To2D(&Quilvanix::action_CenterAlign, "triggered()", "OnCenterAlign()", On(16)),
    To2D(&Quilvanix::action_RightAlign, "triggered()", "OnRightAlign()", On(16)),
    To2D(&Quilvanix::action_TopAlign, "triggered()", "OnTopAlign()", On(16)),
    To2D(&Quilvanix::action_MiddleAlign, "triggered()", "OnMiddleAlign()", On(16)),
    To2D(&Quilvanix::action_BottomAlign, "triggered()", "OnBottomAlign()", On(16)),
    To2D(&Quilvanix::action_HorizontallyDistribute, "triggered()", "OnHorizontallyDistribute()", On(16)),
    To2D(&Quilvanix::action_VerticallyDistribute, "triggered()", "OnVerticallyDistribute()", On(16)),
    To2D(&Quilvanix::action_RemoveAllBlockTemplate, "triggered()", "OnDeleteAllBlockTemplate()"),
    To2D(&Quilvanix::action_Optimize_Curve_Fit, "triggered()", "OnOptimizeCurveFit()"),
    To2D(&Quilvanix::action_SymmetrizationwithSewing, "triggered()", "OnSymmetrizationWithSewing()"),
    To2D(&Quilvanix::action_Instantiation, "triggered()", "OnInstantiation()"),
    To2D(&Quilvanix::action_Trace_as_Internal_Lines_Shapes, "triggered()", "OnCreateTraceInternalLinesAndShapes()",
         On(65)),
    To2D(&Quilvanix::actionAttach_Start, "triggered()", "OnAttachStartLine()", On(16)),
    To2D(&Quilvanix::actionAttach_Center, "triggered()", "OnAttachCenterLine()", On(16)),
    To2D(&Quilvanix::actionAttach_End, "triggered()", "OnAttachEndLine()", On(16)),
    To2D(&Quilvanix::actionAttach_Point, "triggered()", "OnAttachPoint()", On(16)),
    To2D(&Quilvanix::action_Transform_Graphic, "triggered()", "OnTransformPrintTexture()", On(34)),
    To2D(&Quilvanix::action_Smart_Guide, "triggered()", "OnActivateSmartGuideSnapping()", On(86)),
    To2D(&Quilvanix::action_ConvertToCubicSpline, "triggered()", "OnConvertToCubicSpline()"),
    To2D(&Quilvanix::actionShow_CutLine_2D, "triggered()", "OnShowCutLine2D()", On(50)),
    To2D(&Quilvanix::action_AddPoint_at_Intersection, "triggered()", "OnAddPointAtIntersection()", On(94)),
    To2D(&Quilvanix::action_Select_And_Move_Annotation, "triggered()", "OnTransformAnnotation()", On(95)),
    To2D(&Quilvanix::action_Delete_Annotation, "triggered()", "OnDeleteAnnotation()", On(95)),
    To2D(&Quilvanix::actionTransform_Point_Line, "triggered()", "OnTransformPointAndLine()", On(16)),
    To2D(&Quilvanix::action_Convert_to_Baseline, "triggered()", "OnConvertToBaseline()", On(17)),
    To2D(&Quilvanix::actionSwapSelectedLine, "triggered()", "OnSelectedSwapLine()"),
    To2D(&Quilvanix::actionDuplicate_To_Symmetric_Pattern_Head_to_Head, "triggered()",
         "OnDuplicateButtonToSymmetricPattern_HeadToHead()"),
    To2D(&Quilvanix::actionDuplicate_To_Symmetric_Pattern_Head_to_Hole, "triggered()",
         "OnDuplicateButtonToSymmetricPattern_HeadToHole()"),
    To2D(&Quilvanix::action_Create_OutlineDart, "triggered()", "OnCreateOutlineDart()", On(100)),
    To2D(&Quilvanix::action_Edit_OutlineDart, "triggered()", "OnEditOutlineDart()", On(101)),
    To2D(&Quilvanix::action_Offset_as_Internal_Line_along_Curve, "triggered()", "OnOffsetAsInternalLineAlongCurve()",
         On(102)),
    To2D(&Quilvanix::action_Show_Grading, "triggered()", "OnGradingView()", On(103)),
    To2D(&Quilvanix::actionRepeat_Original, "triggered()", "OnRepeatOriginal()", On(16)),
    To2D(&Quilvanix::actionRepeat_XAxis, "triggered()", "OnRepeatXAxis()", On(16)),
    To2D(&Quilvanix::actionRepeat_YAxis, "triggered()", "OnRepeatYAxis()", On(16)),
    To2D(&Quilvanix::actionRepeat_Pattern, "triggered()", "OnRepeatPattern()", On(16)),
    To2D(&Quilvanix::actionShow_Symmetric_Instance, "triggered()", "OnShowSymmetricPan()", On(28)),
    To2D(&Quilvanix::actionCut_Internal_Point, "triggered()", "OnCutInternal()", On(108)),
    To2D(&Quilvanix::actionCut_Internal_Line, "triggered()", "OnCutInternal()", On(108)),
    To2D(&Quilvanix::actionOuter_Seam_Allowance, "triggered()", "OnEditOuterSeamAllowance()", On(109)),
    To2D(&Quilvanix::actionShow_Outer_Seam_Allowance, "triggered()", "OnShowOuterSeamAllowance()", On(109)),
    To2D(&Quilvanix::actionNotch, "triggered()", "OnEditNotch()", Both(16, 111)),
    To2D(&Quilvanix::actionAdd_Notch, "triggered()", "OnAddNotch()", On(111)),
    To2D(&Quilvanix::action_Add_PatternSymbol, "triggered()", "OnAddInstructionLine()", On(95)),
    To2D(&Quilvanix::action_Edit_Grading, "triggered()", "OnGradingEdit()", On(103)),
    To2D(&Quilvanix::action_Remove_Graded_Size, "triggered()", "OnRemoveGradedSize()", On(103)),
    To2D(&Quilvanix::action_Flip_Horizontally_For_Grading, "triggered()", "OnFlipHorizontallyForGrading()", On(103)),
    To2D(&Quilvanix::action_Flip_Vertically_For_Grading, "triggered()", "OnFlipVerticallyForGrading()", On(103)),
    To2D(&Quilvanix::action2D_Background, "triggered()", "On2DBackground()", On(114)),
    To2D(&Quilvanix::action_Delete_Grading_Rule, "triggered()", "OnDeleteGradingRule()", On(103)),
    To2D(&Quilvanix::action_Rename_Grading_Rule, "triggered()", "OnRenameGradingRule()", On(103)),
    To2D(&Quilvanix::action_Fit_UV_to_unified, "triggered()", "OnFitUVtoUnified()", On(120)),
    To2D(&Quilvanix::action_Set_UV_from_PatternEditor, "triggered()", "OnSetUVFromPatternEditor()", On(120)),
    To2D(&Quilvanix::action_Show_Mesh_UVEditor, "triggered()", "OnChangeRenderingModeOnUVEditor()", On(120)),
    To2D(&Quilvanix::actionSnap_Shot, "triggered()", "OnUVSnapshot()", On(120)),
    To2D(&Quilvanix::action_Add_Internal_Line_as_Angle_X_axis, "triggered()", "OnAddInternalLineAsAngleAxisX()",
         Both(16, 117)),
    To2D(&Quilvanix::action_Add_Internal_Line_as_Angle_Y_axis, "triggered()", "OnAddInternalLineAsAngleAxisY()",
         Both(16, 117)),
    To2D(&Quilvanix::action_Add_Internal_Line_as_Angle_Local, "triggered()", "OnAddInternalLineAsAngleLocal()",
         Both(16, 117)),
    To2D(&Quilvanix::actionFold_Dart, "triggered()", "OnFoldDart()", On(118)),
};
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
const std::vector<Row> kOtherRows = {
    ToOther(Receiver::TitleFrame, &Quilvanix::action_AppExit, "triggered()", "close()"),
    ToOther(Receiver::AnimationEditor, &Quilvanix::actionGo_to_Start, "triggered()", "OnMoveFirstFrame()", On(12)),
    ToOther(Receiver::AnimationEditor, &Quilvanix::actionGo_to_End, "triggered()", "OnMoveLastFrame()", On(12)),
    ToOther(Receiver::FitMapDialog, &Quilvanix::actionStretching_Ratio_Display_Option, "toggled(bool)",
            "OnChangedDlgVisibleState(bool)", On(20)),
};

std::vector<Row> AllRows()
{
    std::vector<Row> rows;
    for (const std::vector<Row>* table : {&kMainWindowRows, &kView3DRows, &kView2DRows, &kToolBarRows, &kOtherRows})
        rows.insert(rows.end(), table->begin(), table->end());
    return rows;
}

bool IsSwitchOn(int number)
{
    return Library::GetInstance()->IsPlugInEnabled(number);
}

// Takes apart a connection of the row made before, so that the row ends up
// connected exactly once: feature groups, tool bars and context menus that
// are built earlier connect some of these rows themselves.
void DisconnectEarlier(QObject* sender, const char* signal, QObject* receiver, const char* slot)
{
    const QByteArray slotSignature = QMetaObject::normalizedSignature(slot);
    if (receiver->metaObject()->indexOfMethod(slotSignature.constData()) < 0)
        return;
    const QByteArray signalSignature = "2" + QMetaObject::normalizedSignature(signal);
    if (!QObject::disconnect(sender, signalSignature.constData(), receiver,
                             QByteArray("1" + slotSignature).constData()))
        return;
    // The count ConnectCommand keeps follows the connections it made.
    const int commands = sender->property("connectedCommands").toInt();
    if (commands > 0)
        sender->setProperty("connectedCommands", commands - 1);
}

} // namespace

const std::vector<Quilvanix::FormConnectionRow>& Quilvanix::GetFormConnectionRows()
{
    static const std::vector<FormConnectionRow> rows = AllRows();
    return rows;
}

QObject* Quilvanix::GetFormConnectionSender(const FormConnectionRow& row) const
{
    if (row.action != nullptr)
        return this->*row.action;
    return row.menu != nullptr ? this->*row.menu : nullptr;
}

QObject* Quilvanix::GetFormConnectionReceiver(const FormConnectionRow& row) const
{
    switch (row.receiver) {
    case Receiver::MainWindow: return const_cast<Quilvanix*>(this);
    case Receiver::View3D: return view3DWidget != nullptr ? view3DWidget->GetScene() : nullptr;
    case Receiver::View2D: return view2DWidget != nullptr ? view2DWidget->GetScene() : nullptr;
    case Receiver::ToolBar: return GetToolBar(QString::fromLatin1(row.toolBar));
    // Quitting goes through the frame's close handling; a window without a
    // frame is its own top level.
    case Receiver::TitleFrame:
        return titleFrame != nullptr ? static_cast<QObject*>(titleFrame) : const_cast<Quilvanix*>(this);
    // The program has no animation editor or fit-map properties dialog.
    case Receiver::AnimationEditor:
    case Receiver::FitMapDialog: return nullptr;
    }
    return nullptr;
}

bool Quilvanix::IsFormConnectionSwitchedOn(const FormConnectionRow& row) const
{
    const Switches& switches = row.switches;
    bool on = true;
    switch (switches.join) {
    case Row::Join::None: on = switches.first < 0 || IsSwitchOn(switches.first); break;
    case Row::Join::And: on = IsSwitchOn(switches.first) && IsSwitchOn(switches.second); break;
    case Row::Join::Or: on = IsSwitchOn(switches.first) || IsSwitchOn(switches.second); break;
    }
    return on && (!switches.needsGoZInstalled || IsGoZInstalled());
}

void Quilvanix::ConnectFormRow(const FormConnectionRow& row)
{
    QObject* const sender = GetFormConnectionSender(row);
    if (sender == nullptr || !IsFormConnectionSwitchedOn(row))
        return;
    QAction* const action = row.action != nullptr ? this->*row.action : nullptr;
    QObject* const receiver = GetFormConnectionReceiver(row);
    if (receiver == nullptr) {
        // A receiver not built in this version: the action stands in for
        // it, so that the slot is recorded as missing and choosing the
        // action says the command is not available.
        if (action != nullptr && (row.receiver == Receiver::AnimationEditor || row.receiver == Receiver::FitMapDialog))
            ConnectCommand(action, row.signal, action, row.slot);
        return;
    }
    DisconnectEarlier(sender, row.signal, receiver, row.slot);
    if (action != nullptr)
        ConnectCommand(action, row.signal, receiver, row.slot);
    else
        ConnectSignal(sender, row.signal, receiver, row.slot);
}

void Quilvanix::ConnectActions()
{
    Library* library = Library::GetInstance();
    // The save-over entry leaves the File menu, so that Ctrl+S has one
    // action there; it stays for other code. The two others are not offered.
    if (menu_File != nullptr && actionSave_Over != nullptr)
        menu_File->removeAction(actionSave_Over);
    DeleteFormAction(actionSave_Project_WithOthers);
    DeleteFormAction(actionJapanese_Manual);
    if (!library->IsPlugInEnabled(104)) {
        DeleteFormAction(action_Import_Add_Collada);
        DeleteFormAction(action_ImportCollada);
    }

    for (const FormConnectionRow& row : GetFormConnectionRows())
        ConnectFormRow(row);
    // The 2D grid starts as its menu entry shows it.
    if (action_ViewGrid != nullptr)
        PatternWindowSnappingBase::SetGridVisible(action_ViewGrid->isChecked());
    ConnectCommand(setMainCameraAction, this, "OnChangeMainCamera()");
    ApplySharedShortcutsForMode(library->GetPlayMode());

    // Queued: a forwarded command line runs after the event that brought it.
    if (application != nullptr)
        connect(application, SIGNAL(messageReceived(QString)), this, SLOT(AppMessage(QString)), Qt::QueuedConnection);
}

void Quilvanix::ConnectGoZCommands()
{
    for (const FormConnectionRow& row : GetFormConnectionRows())
        if (row.switches.needsGoZInstalled)
            ConnectFormRow(row);
}

void Quilvanix::ApplySharedShortcutsForMode(int playMode)
{
    // A key held live by two actions is ambiguous and triggers neither. A
    // widget shortcut of an action that no focused widget holds stays
    // silent while its menus still show the key.
    const auto liveIf = [](QAction* action, bool live) {
        if (action != nullptr)
            action->setShortcutContext(live ? Qt::WindowShortcut : Qt::WidgetShortcut);
    };
    // Del: the sketch's delete in the sketch mode, the general one
    // elsewhere; the measure's delete has no command.
    const bool sketch = playMode == PlayModeSketch;
    liveIf(actionDelete, !sketch);
    liveIf(actionDelete_Sketch, sketch);
    liveIf(actionDelete_Measure, false);
    // Ctrl+J: the entry of the 3D garment menus; its twin is in no menu.
    liveIf(actionActivate_Pattern_with_Seam_Lines, true);
    liveIf(actionActivate_Pattern, false);
    // L: the free topstitch; the free hem has no command.
    liveIf(actionFree_Stitching, true);
    liveIf(actionFree_Hem, false);
}

void Quilvanix::SetActionVisible(QAction* action, bool visible)
{
    if (action != nullptr)
        action->setVisible(visible);
}

} // namespace Quilvane
