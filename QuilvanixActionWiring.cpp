/*
 * Connects the main window's actions to the slots that carry them out, in three groups by
 * receiver: the window itself, the 3D scene and the 2D scene. Each group has a list whose slot
 * names are derived from the actions' object names, and a table that spells out signal and slot.
 * ConnectActions first removes the actions that are not offered, then fills the lists and tables
 * from what is left, and only then connects. The object names must be set and both view widgets
 * made before it runs, as it reads them just once.
 */
#include <QAction>
#include <QByteArray>
#include <QList>
#include <QMenu>
#include <QString>

#include "FormActionHelpers.h"
#include "KqSingleApplication.h"
#include "QtView2D.h"
#include "QtView3D.h"
#include "Quilvanix.h"
#include "Source/Ingredient/Library.h"
#include "TitleFrame.h"
#include "View2DWidget.h"
#include "View3DWidget.h"

namespace Quilvane {

namespace {

// A command whose slot does not follow from the action's name.
struct WiredCommand {
    // Not owned. The entry copies the pointer's value when the table is built.
    QAction* action;
    // Signal and slot are plain signatures such as "triggered()", without the code digit that Qt's
    // SIGNAL() and SLOT() macros put in front. They are matched as text at run time, so a slot
    // renamed in its class must be renamed here too; the compiler cannot tell.
    const char* signal;
    // The parameters must fit the signal: a slot taking bool needs toggled(bool), while a slot
    // without parameters may follow either signal.
    const char* slot;
};

// The slot of a command named by rule: "On", then the object name without
// its leading "action" or "action_" and without underscores.
QByteArray SlotByRule(const QString& objectName)
{
    // For example, "action_Import_Add_OBJ" becomes "Import_Add_OBJ", then "ImportAddOBJ" and at
    // last "OnImportAddOBJ()". Case is kept, and a name without the prefix goes in whole.
    QString name = objectName;
    // Seven characters go with the underscore, six without it. For "action_X" the second branch
    // would give the same result, since the remaining underscores are dropped below.
    if (name.startsWith(QLatin1String("action_")))
        name.remove(0, 7);
    else if (name.startsWith(QLatin1String("action")))
        name.remove(0, 6);
    // Underscores inside the name go too: "Show_All_Trims" gives "ShowAllTrims". Two actions whose
    // names differ only in underscores would thus share a slot.
    name.remove(QLatin1Char('_'));
    // The empty parentheses make this a signature without parameters, so a command that passes its
    // check state needs a table entry instead. Object names must stay within Latin-1, as
    // toLatin1() cannot keep other characters.
    return "On" + name.toLatin1() + "()";
}

// The object name, not the C++ member name, decides the slot, so changing it on the action changes
// which slot is looked up.
void ConnectByRule(const QList<QAction*>& actions, QObject* receiver)
{
    for (QAction* action : actions) {
        // The null test must come before objectName() is read; the notch entry is null without its
        // plug-in. The array behind constData() is a temporary that lives until the call returns,
        // so the pointer must not be kept longer.
        if (action != nullptr)
            ConnectCommand(action, receiver, SlotByRule(action->objectName()).constData());
    }
}

// The array is taken by reference so that its length N is deduced, and a table can grow without a
// count to maintain. Each entry goes to ConnectCommand as it stands, without a null test here.
template <size_t N>
void ConnectTable(const WiredCommand (&commands)[N], QObject* receiver)
{
    for (const WiredCommand& command : commands)
        ConnectCommand(command.action, command.signal, receiver, command.slot);
}

} // namespace

// To be run once, after the form's actions and the two view widgets exist. AppMessage is connected
// with a plain connect, so a second run would deliver each message twice. The scenes are looked up
// during the call; one made later gets no connections from it.
void Quilvanix::ConnectActions()
{
    Library* library = Library::GetInstance();
    // The save-over entry leaves the File menu but stays for other code;
    // the two others are not offered.
    if (menu_File != nullptr && actionSave_Over != nullptr)
        menu_File->removeAction(actionSave_Over);
    // Neither action stands in the lists or tables below, so nothing here connects to it later.
    DeleteFormAction(actionSave_Project_WithOthers);
    DeleteFormAction(actionJapanese_Manual);
    // Both Collada actions also stand in the window list below. That list copies the pointers, so
    // this step must come first, or the list would take them as they were before the removal.
    if (!library->IsPlugInEnabled(104)) {
        DeleteFormAction(action_Import_Add_Collada);
        DeleteFormAction(action_ImportCollada);
    }
    // The action itself stays. Without plug-in 111 only its place in the 2D list is null, which
    // ConnectByRule skips, so OnAddNotch() is not connected here.
    QAction* const notchAction = library->IsPlugInEnabled(111) ? actionAdd_Notch : nullptr;

    // Window commands whose slot follows from the name: an action with the object name
    // "action_FileSaveCloth" runs OnFileSaveCloth(). An action belongs here only if the derived
    // name matches its slot exactly and the slot takes no argument.
    const QList<QAction*> byWindowRule = {
        action_ImportOBJ,
        action_Import_Add_OBJ,
        action_FileLoadCloth,
        action_FileLoadTrim,
        action_FileMergeCloth,
        action_FileSaveCloth,
        action_FileSaveTrim,
        action_FileSaveAvatar,
        action_FileSavePose,
        actionSaveConfiguration,
        actionSave_Modular_Structure,
        action_Import_Add_Collada,
        action_ImportCollada,
        action_EditUndo,
        action_EditRedo,
        action_EditCut,
        action_Select_All,
        actionRefresh_Textures,
        actionUnglue,
        actionHide_Trim,
        actionShow_All_Trims,
        action_DeleteAllAvatars,
        actionDelete_Avatar,
        actionReset_Joint,
        actionHide_Avatar,
        actionShow_All_Avatars,
        actionActivate_Avatar,
        actionDelete_Accessories,
        actionDelete_Scene_Prop,
        action_Format_Background,
        actionLoad_Background_Texture,
        actionChange_Background_Color,
        actionShow_Frame_Rate,
        actionShow_Auto_Save_Time,
        actionEnglish_Manual,
        actionKorean_Manual,
        actionChinese_Manual,
        action_Show_3D_Grid,
        action_3D_Grid_Brightness,
        actionShareProject,
        actionShareGarment,
        actionShareAvatar,
    };
    // Here the names part: action_NewFile would give OnNewFile() by rule but runs
    // OnNewGarmentFile(). The language actions share one slot, which gets no argument to tell
    // which was chosen. The three lock actions use toggled(bool), which passes the new state and,
    // unlike triggered(), is also emitted when code changes the check state.
    const WiredCommand windowCommands[] = {
        {action_NewFile, "triggered()", "OnNewGarmentFile()"},
        {actionSaveProject_Over, "triggered()", "OnFileSaveProjectover()"},
        {action_GarmentInfo, "triggered()", "OpenGarmentInfoBox()"},
        {action_FileInfo, "triggered()", "OpenClothFileInfoBox()"},
        {action_LoadAvatar, "triggered()", "OnFileLoadAvatar()"},
        {actionLoad_Accessories, "triggered()", "OnFileLoadAccessories()"},
        {action_AddProject, "triggered()", "OnFileAddProject()"},
        {action_AddAvatar, "triggered()", "OnFileAddAvatar()"},
        {actionTextile_Coordination_File_Load, "triggered()", "OnFileLoadTCO()"},
        {action_LoadPose, "triggered()", "OnFileLoadPose()"},
        {actionEnvironment, "triggered()", "OnFileLoadEnvironment()"},
        {actionMorph_Target, "triggered()", "OnFileLoadMorphTarget()"},
        {actionOpen_Project, "triggered()", "OnFileOpenProject()"},
        {actionSave_Project, "triggered()", "OnFileSaveProject()"},
        {actionOpen_Camera_Projection, "triggered()", "OnFileOpenCameraProjection()"},
        {actionSave_Camera_Projection, "triggered()", "OnFileSaveCameraProjection()"},
        {actionOpen_Camera_Transformation, "triggered()", "OnFileOpenCameraTransformation()"},
        {actionSave_Camera_Transformation, "triggered()", "OnFileSaveCameraTransformation()"},
        {actionOpenConfiguration, "triggered()", "OnLoadConfiguration()"},
        {actionSave_All_Garment_related_Textures, "triggered()", "OnFileSaveAllGarmentRelatedTextures()"},
        {actionTextile_Coordination_File_Save, "triggered()", "OnFileSaveTCO()"},
        {action_ExportJson_Garment, "triggered()", "OnGarmentExportToJson()"},
        {action_ExportJson_Avt, "triggered()", "OnAvtExportToJson()"},
        {actionZoom_to_Selected, "triggered()", "OnFocusZoom()"},
        {actionReverse_arrange_Horizontally, "triggered()", "OnArrangeReverseX()"},
        {actionReverse_arrange_Vertically, "triggered()", "OnArrangeReverseY()"},
        {actionMove_Avatar, "triggered()", "OnMoveAvatarsAndGarments()"},
        {action_PatternLock, "toggled(bool)", "OnClickedPatternLockFunction(bool)"},
        {action_InnerShapeLock, "toggled(bool)", "OnClickedInnerShapeLockFunction(bool)"},
        {actionLock_All_Graphic, "toggled(bool)", "OnClickedGraphicLockFunction(bool)"},
        {action_Window_Default_Layout, "triggered()", "OnClickedDefaultWindowLayout()"},
        {actionEnglish, "triggered()", "OnChangeLanguage()"},
        {actionKorean, "triggered()", "OnChangeLanguage()"},
        {actionArabic, "triggered()", "OnChangeLanguage()"},
        {actionChinese, "triggered()", "OnChangeLanguage()"},
        {actionJapanese, "triggered()", "OnChangeLanguage()"},
        {actionFrench, "triggered()", "OnChangeLanguage()"},
        {actionRussian, "triggered()", "OnChangeLanguage()"},
        {actionTurkish, "triggered()", "OnChangeLanguage()"},
        {actionPortuguese_Brazil, "triggered()", "OnChangeLanguage()"},
        {actionSpanish, "triggered()", "OnChangeLanguage()"},
        {actionItalian, "triggered()", "OnChangeLanguage()"},
        {actionTaiwan, "triggered()", "OnChangeLanguage()"},
        {actionPreference, "triggered()", "OnPreferenece()"},
        {actionCapture_3D_Cloth_Window, "triggered()", "OnFileSave3DScreen()"},
        {action_AppAbout, "triggered()", "OpenAboutBox()"},
    };
    // Commands of the 3D scene named by rule. The camera actions show why the underscores go:
    // action_CamFront gives OnCamFront() and actionCam_Top gives OnCamTop(), so both spellings
    // lead to slots of one style.
    const QList<QAction*> byView3DRule = {
        actionSmart_Arrangement,
        actionFlip_Wrap_Direction,
        actionMove_Pattern,
        actionMultiple_Selection,
        actionMultiple_Pinning,
        action_Quadrangulate_Selected,
        action_Triangulate_Selected,
        actionEdit_Grainline_3D,
        actionNormal_Simulation,
        actionComplete_Simulation,
        action_CamFront,
        action_CamBack,
        action_CamRight,
        actionCam_Top,
        actionCam_Bottom,
        action_CamLeft,
        action_ShowShadow,
        action_ClothThick,
        action_ClothTexture,
        action_ClothFill,
        actionStrain_Map,
        action_ShowContactPoint,
        actionShow_Garment_Measurements,
        actionRemove_Pin,
        actionRemove_All_Pins,
        action_ShowPan,
        actionCreate_Pin,
        action_ShowArrangement,
        actionPattern_Strengthen,
        actionSolidify,
        action_AvatarHide,
        action_AvatarFill,
        action_AvatarOnlyFill,
        actionDouble_Sided_Rendering,
        actionShow_Light,
        actionMergePattern3DBySeamLine,
        action_ShowButton,
    };
    // The arrangement resets show why a table is needed: action_DrapePattern runs
    // OnRearrangeAllPatterns(), while actionReset_To_2D_Arrangement serves the selected patterns
    // and actionInitialize_to_Arrange all of them. action_ShowCloth and actionShow_All_Patterns
    // run the same slot, so a change to OnShowAll3DPattern() reaches both.
    const WiredCommand view3DCommands[] = {
        {action_SimStop, "triggered()", "OnPlaySimulationAndAnimation()"},
        {actionInitialize_to_Arrange, "triggered()", "OnResetTo2DArrangementForAllPatterns()"},
        {action_DrapePattern, "triggered()", "OnRearrangeAllPatterns()"},
        {actionInitialize_Selected_Pattern_Arrangement, "triggered()", "OnRearrangeSelectedPatterns()"},
        {actionReset_To_2D_Arrangement, "triggered()", "OnResetTo2DArrangementForSelectedPatterns()"},
        {actionZoom_Extents_All_3D, "triggered()", "OnZoomExtentsAll()"},
        {actionBox_Selecting_Tool, "triggered()", "OnBoxSelection()"},
        {actionLasso_Selecting_Tool, "triggered()", "OnLassoSelection()"},
        {actionBox_Pinning_Tool, "triggered()", "OnBoxPinning()"},
        {actionLasso_Pinning_Tool, "triggered()", "OnLassoPinning()"},
        {actionEdit_Sewing_3D, "triggered()", "OnEditSewingIn3D()"},
        {actionFree_Sewing_in_3D, "triggered()", "OnFreeSewingIn3D()"},
        {actionSegment_Sewing_in_3D, "triggered()", "OnSegmentSewingIn3D()"},
        {action_Transform_Graphic, "triggered()", "OnTransformGrainline3D()"},
        {actionCreate_Print_Overlay_3D, "triggered()", "OnInsertPrintTexture3D()"},
        {actionSet_Simulation_Property, "triggered()", "OnSimulationProperty()"},
        {actionSet_Avatar_Property, "triggered()", "OnAvatarProperty()"},
        {actionFront_Left, "triggered()", "OnCamFrontLeft()"},
        {actionFront_Right, "triggered()", "OnCamFrontRight()"},
        {actionTransparent_Surface, "triggered()", "OnClothTransparent()"},
        {action_ClothWireFrame, "triggered()", "OnClothWireframe()"},
        {action_ShowClothSeamLine, "triggered()", "OnClothSeamline()"},
        {action_ShowClothFixedPoint, "triggered()", "OnClothFixedpoint()"},
        {actionShow_Seam_Spring, "triggered()", "OnShowSeamlineSpring()"},
        {action_3D_Show_Pattern_Name, "triggered()", "OnShowPatternName()"},
        {action_3D_Show_Memo, "triggered()", "OnShowMemo()"},
        {action_ShowCloth, "triggered()", "OnShowAll3DPattern()"},
        {actionShow_Internal_Lines, "triggered()", "OnShowInternalLine()"},
        {actionAttach_All_Pins_to_Avatar, "triggered()", "OnAttachAllPinsToAvatar()"},
        {actionDetach_All_Pins_from_Avatar, "triggered()", "OnDetachAllPinsFromAvatar()"},
        {actionAttach_to_Avatar, "triggered()", "OnAttachToAvatar()"},
        {actionDetach_from_Avatar, "triggered()", "OnDetachFromAvatar()"},
        {actionRemove_All_Pins_on_Selected_Patterns, "triggered()", "OnRemoveAllPinsOnSelectedPatterns()"},
        {actionReverse_Horizontally, "triggered()", "OnReverseX()"},
        {actionReverse_Vertically, "triggered()", "OnReverseY()"},
        {actionRoll_Up_Horizontally, "triggered()", "OnRollUpX()"},
        {actionRoll_Up_Vertically, "triggered()", "OnRollUpY()"},
        {actionHide_Pattern, "triggered()", "OnHide3DPattern()"},
        {actionShow_All_Patterns, "triggered()", "OnShowAll3DPattern()"},
        {actionActivate_Pattern, "triggered()", "OnActivate3DPattern()"},
        {actionArrange_to_Plane, "triggered()", "OnArrangePlane()"},
        {actionFreeze_Only_Pattern, "triggered()", "OnSetFreezePattern()"},
        {actionActivate_Pattern_with_Seam_Lines, "triggered()", "OnActivatePatternWithSeamLine()"},
        {actionDeactivate_Pattern_with_Sewings, "triggered()", "OnDeactivatePatternWithSewings()"},
        {action_AvatarWireFrame, "triggered()", "OnAvatarWireframe()"},
        {actionX_Ray, "triggered()", "OnAvatarXRay()"},
        {actionLight0, "triggered()", "OnLightPreset0()"},
        {actionLight1, "triggered()", "OnLightPreset1()"},
        {actionLight2, "triggered()", "OnLightPreset2()"},
        {actionLight3, "triggered()", "OnLightPreset3()"},
        {actionShow_3D_Cloth_Window_Size, "triggered()", "OnShowWindowSize()"},
        {action_World_Coordinate_Gizmo, "triggered()", "OnSetWorldGizmoMode()"},
        {action_Local_Coordinate_Gizmo, "triggered()", "OnSetLocalGizmoMode()"},
        {action_Screen_Coordinate_Gizmo, "triggered()", "OnSetScreenGizmoMode()"},
        {actionScale_Gizmo, "triggered()", "OnSetScaleGizmoMode()"},
        {action_ShowAllPiping, "triggered()", "OnHideAllPiping()"},
        {actionFold_Pattern, "triggered()", "OnFold3DPattern()"},
    };
    // Digits may follow the prefix: action1_to_N_Segment_Sewing gives On1toNSegmentSewing().
    // notchAction stands in place of actionAdd_Notch, so that the plug-in test above decides
    // whether it is connected.
    const QList<QAction*> byView2DRule = {
        actionSegment_Sewing,
        action1_to_N_Segment_Sewing,
        action_SeamModify,
        actionFree_Sewing,
        action1_to_N_Free_Sewing,
        notchAction,
        action_SnapToInnerPoint,
        action_JoinOverlappingPoints,
        action_MergeToPoint,
        action_MergeToAverage,
        action_IntersectAndMerge,
        action_ConvertToCubicSpline,
        action_ExtrudeLine,
        action_Optimize_Curve_Fit,
        actionShow_Seam_Line,
        actionHide_Seam_Line,
        actionShow_All_Seam_Lines,
        actionActivate_Seam_Line,
        action_Reverse_SeamLine,
        action_DuplicateToSymmetricPattern,
        action_Symmetrization,
        action_Instantiation,
        actionSplit_M_to_N_Sewing,
        action_InsertPrintTexture,
        actionAdd_Point_Split_Line_On_Start_Point,
        actionAdd_Point_Split_Line_On_End_Point,
    };
    // Deleting a point, a line or a seam line goes to one slot, OnDeletePattern(), and both merge
    // commands go to OnMergePatterns(). The signal passes these slots nothing, so they must find
    // out for themselves what to act on. Only the block sewing entry hands over its check state.
    const WiredCommand view2DCommands[] = {
        {action_Show2DSeamLine, "triggered()", "OnShow2dSeamline()"},
        {actionDelete_Point, "triggered()", "OnDeletePattern()"},
        {action_Convert_to_Curve_Point, "triggered()", "OnConvertToCurvePoint()"},
        {action_Convert_to_Segment_Point, "triggered()", "OnConvertToSegmentPoint()"},
        {action_xAxisPointAlign, "triggered()", "OnAlignPointToXAxis()"},
        {action_yAxisPointAlign, "triggered()", "OnAlignPointToYAxis()"},
        {action_SnapToInnerPointAddPoint, "triggered()", "OnSnapToInnerPointAndAddPoint()"},
        {action_DeleteAllCurvePoint, "triggered()", "OnDeleteCurvePoint()"},
        {actionSwapSelectedLine, "triggered()", "OnSelectedSwapLine()"},
        {actionDelete_Line, "triggered()", "OnDeletePattern()"},
        {action_Delete_SeamLine, "triggered()", "OnDeletePattern()"},
        {actionShow_All_Connected_Seam_Lines, "triggered()", "OnShowSeamLineConnectedToPattern()"},
        {actionHide_All_Connected_Seam_Lines, "triggered()", "OnHideSeamLineConnectedToPattern()"},
        {actionDeactivate_Seam_Line, "triggered()", "OnDeActivateSeamLine()"},
        {actionDeactivate_All_Connected_Seam_Lines2D, "triggered()", "OnDeActivateAllConnectedSeamLine()"},
        {actionActivate_All_Connected_Seam_Lines2D, "triggered()", "OnActivateAllConnectedSeamLine()"},
        {actionActivate_All_Seam_Line2D, "triggered()", "OnActivateAllSeamLinePairList()"},
        {actionSelectAll_Particle_Distance, "triggered()", "OnSelectAllWithSameParticleDistance()"},
        {actionSelectAll_Layer, "triggered()", "OnSelectAllWithSameLayer()"},
        {actionSelectAll_Fabric, "triggered()", "OnSelectAllWithSameFabric()"},
        {actionSelectAllShape_Fold_Strength, "triggered()", "OnSelectAllShapeWithSameFoldStrength()"},
        {actionSelectAllShape_Fold_Angle, "triggered()", "OnSelectAllShapeWithSameFoldAngle()"},
        {actionSelectAllShape_Fold_Rendering, "triggered()", "OnSelectAllShapeWithSameFoldRendering()"},
        {actionSelectAllSeam_Fold_Strength, "triggered()", "OnSelectAllSeamWithSameFoldStrength()"},
        {actionSelectAllSeam_Fold_Angle, "triggered()", "OnSelectAllSeamWithSameFoldAngle()"},
        {actionShow_Selected_Patterns_in_Window, "triggered()", "OnSelectedPatternFitScreen()"},
        {action_2D_Show_Memo, "triggered()", "OnShowMemo()"},
        {action_FlipMirror, "triggered()", "OnUnfold()"},
        {actionDuplicate_To_Symmetric_Pattern_Head_to_Head, "triggered()",
         "OnDuplicateButtonToSymmetricPattern_HeadToHead()"},
        {actionDuplicate_To_Symmetric_Pattern_Head_to_Hole, "triggered()",
         "OnDuplicateButtonToSymmetricPattern_HeadToHole()"},
        {action_SymmetrizationwithSewing, "triggered()", "OnSymmetrizationWithSewing()"},
        {action_SplitLine, "triggered()", "OnSplitLineByPopupMenu()"},
        {actionCutPattern2D, "triggered()", "OnCutPattern()"},
        {actionCutAndSewPattern2D, "triggered()", "OnCutAndSewPattern()"},
        {actionMergePattern2D, "triggered()", "OnMergePatterns()"},
        {actionMergePattern2DBySeamLine, "triggered()", "OnMergePatterns()"},
        {action_Show_Block_Sewing, "toggled(bool)", "OnShowBlockSewing(bool)"},
        {action_RemoveAllBlockTemplate, "triggered()", "OnDeleteAllBlockTemplate()"},
    };

    // The receiver is this object, so the derived and the listed names must all be slots of
    // Quilvanix.
    ConnectByRule(byWindowRule, this);
    ConnectTable(windowCommands, this);
    // The same three-argument form as in ConnectByRule, but with the slot given outright instead
    // of derived from the object name.
    ConnectCommand(setMainCameraAction, this, "OnChangeMainCamera()");
    // The views the two windows hold now; without them nothing of theirs
    // is connected.
    QObject* const view3D = view3DWidget != nullptr ? view3DWidget->GetScene() : nullptr;
    // The conversion to QObject needs the full class definitions; with mere forward declarations
    // of the scene classes it would not compile.
    QObject* const view2D = view2DWidget != nullptr ? view2DWidget->GetScene() : nullptr;
    // The rule list and the table of a view share one receiver, so a command whose slot moves from
    // one scene to the other must change its list or table too.
    ConnectByRule(byView3DRule, view3D);
    ConnectTable(view3DCommands, view3D);
    ConnectByRule(byView2DRule, view2D);
    ConnectTable(view2DCommands, view2D);

    // Quitting goes through the frame's close handling; a window without a
    // frame is its own top level.
    QWidget* const frame = titleFrame != nullptr ? static_cast<QWidget*>(titleFrame) : this;
    // close() is a slot of QWidget, so the same text fits either receiver. It sends a close event,
    // which the receiver may refuse, so the command does not force an exit.
    ConnectCommand(action_AppExit, frame, "close()");
    // Queued: a forwarded command line runs after the event that brought it.
    if (application != nullptr && metaObject()->indexOfSlot("AppMessage(QString)") >= 0)
        connect(application, SIGNAL(messageReceived(QString)), this, SLOT(AppMessage(QString)), Qt::QueuedConnection);
}

// Takes null, so a caller need not test whether an action is there before showing or hiding it.
void Quilvanix::SetActionVisible(QAction* action, bool visible)
{
    if (action != nullptr)
        action->setVisible(visible);
}

} // namespace Quilvane
