/*
 * Holds, as plain data, which QAction member of Quilvanix drives which slot, and whether the
 * receiver is the Quilvanix object itself, the 2D view or the 3D view. Lines() files its commands
 * under a CommandRow, while ToolBarLines() answers for one ToolBarGroup at a time and
 * ToolBarGroups() supplies the groups to ask for. Nothing here connects a signal or touches an
 * action: callers get const references to vectors that are built on first use and then shared.
 * Actions are named by pointer to member, so an entry must be applied to a Quilvanix object before
 * it yields a QAction, which can be null. The tables may be asked for in any order, but a new tool
 * bar group needs both a case and an entry in the group list.
 */
#include "QuilvanixCommandTable.h"

#include "QtView2D.h"
#include "QtView3D.h"
#include "Quilvanix.h"

namespace Quilvane {

namespace {

using Condition = QuilvanixCommandTable::Condition;
using Shortcut = QuilvanixCommandTable::Shortcut;
using ToolBarGroup = QuilvanixCommandTable::ToolBarGroup;
using ToolBarLine = QuilvanixCommandTable::ToolBarLine;

} // namespace

// Returns the whole table at once; a caller that wants one row has to filter by the CommandRow
// tag, since no index by row is kept. Lines of the same row stand together, as the nineteen
// Animation lines do. A command whose row is off still has its line here, and its action member
// can then be null, as the note on the one-to-one screen actions tells, so the pointer has to be
// tested before it is used. The reference stays good for later calls, and const keeps one caller
// from changing what the next one sees.
const std::vector<QuilvanixCommandTable::Line>& QuilvanixCommandTable::Lines()
{
    // The fields are positional: row, action, slot, signal, condition, shortcut. An entry that
    // stops early takes the defaults for the rest, and one that sets a later field must write out
    // those before it: the GoZ lines spell "triggered()" because the condition follows the signal,
    // and actionDelete spells both because its shortcut comes last. actionCustom_View names
    // "triggered(bool)" since its slot takes a bool, which a signal without arguments cannot
    // supply. Signals are bare signatures, without the leading digit that Qt's SIGNAL macro puts
    // in front.
    static const std::vector<Line> lines = {
        {CommandRow::Editing, &Quilvanix::actionDelete, QUILVANIX_COMMAND_SLOT(Quilvanix, OnDelete, ()), "triggered()",
         Condition::Always, Shortcut::DeleteOrBackspace},
        {CommandRow::Editing, &Quilvanix::action_EditCopy, QUILVANIX_COMMAND_SLOT(Quilvanix, OnEditCopy, ())},
        {CommandRow::Editing, &Quilvanix::action_Clone_As_Pattern,
         QUILVANIX_COMMAND_SLOT(QtView2D, OnCloneAsPatternFromShapeAndPattern, ())},
        {CommandRow::Editing, &Quilvanix::action_Clone_As_Internal_Polygon,
         QUILVANIX_COMMAND_SLOT(QtView2D, OnCopyAsInnerShapeFromShapeAndPattern, ())},
        {CommandRow::Editing, &Quilvanix::action_Convert_to_Hole,
         QUILVANIX_COMMAND_SLOT(QtView2D, OnConvertToHole, ())},
        {CommandRow::Editing, &Quilvanix::action_Convert_to_InternalShape,
         QUILVANIX_COMMAND_SLOT(QtView2D, OnConvertToInternalShape, ())},
        {CommandRow::Editing, &Quilvanix::action_EditPaste, QUILVANIX_COMMAND_SLOT(Quilvanix, OnEditPaste, ())},
        {CommandRow::Editing, &Quilvanix::action_EditMirrorPaste,
         QUILVANIX_COMMAND_SLOT(Quilvanix, OnEditMirrorpaste, ())},
        {CommandRow::Editing, &Quilvanix::action_Convert_to_Baseline,
         QUILVANIX_COMMAND_SLOT(QtView2D, OnConvertToBaseline, ())},
        {CommandRow::Editing, &Quilvanix::action_InvertSelection,
         QUILVANIX_COMMAND_SLOT(Quilvanix, OnInvertSelection, ())},
        {CommandRow::Editing, &Quilvanix::actionSymmetric_Edit, QUILVANIX_COMMAND_SLOT(QtView2D, OnSymmetricEdit, ())},
        {CommandRow::LinkedEditing, &Quilvanix::action_EditSymmetricPaste,
         QUILVANIX_COMMAND_SLOT(Quilvanix, OnEditSymmetricpaste, ())},
        {CommandRow::LinkedEditing, &Quilvanix::action_Remove_Linked_Editing,
         QUILVANIX_COMMAND_SLOT(Quilvanix, OnRemoveLinkedEditing, ())},
        {CommandRow::LinkedEditing, &Quilvanix::action_EditInstancePaste,
         QUILVANIX_COMMAND_SLOT(Quilvanix, OnEditInstancepaste, ())},
        {CommandRow::LinkedEditing, &Quilvanix::action_EditInstanceMirrorPaste,
         QUILVANIX_COMMAND_SLOT(Quilvanix, OnEditInstanceMirrorpaste, ())},
        {CommandRow::LinkedEditing, &Quilvanix::actionShow_Symmetric_Instance,
         QUILVANIX_COMMAND_SLOT(QtView2D, OnShowSymmetricPan, ())},
        {CommandRow::LayerCloning, &Quilvanix::actionLayer_Pattern_Cloning,
         QUILVANIX_COMMAND_SLOT(QtView2D, OnLayerCloneOver, ())},
        {CommandRow::LayerCloning, &Quilvanix::actionLayer_Clone_Under,
         QUILVANIX_COMMAND_SLOT(QtView2D, OnLayerCloneUnder, ())},
        {CommandRow::WindowSwitching, &Quilvanix::actionSwitching_Window,
         QUILVANIX_COMMAND_SLOT(Quilvanix, OnSwichingWindow, ())},
        {CommandRow::GrainLine, &Quilvanix::action_EditGrainLine,
         QUILVANIX_COMMAND_SLOT(QtView2D, OnEditGrainLine, ())},
        {CommandRow::GrainLine, &Quilvanix::action_Transform_Graphic,
         QUILVANIX_COMMAND_SLOT(QtView2D, OnTransformPrintTexture, ())},
        {CommandRow::GrainLine, &Quilvanix::actionShow_GrainLine,
         QUILVANIX_COMMAND_SLOT(QtView2D, OnShowGrainLine, ())},
        {CommandRow::Tracing, &Quilvanix::action_Trace_Shape, QUILVANIX_COMMAND_SLOT(QtView2D, OnTraceShape, ())},
        {CommandRow::Tracing, &Quilvanix::actionCreate_Trace_Pattern,
         QUILVANIX_COMMAND_SLOT(QtView2D, OnCreateTracePattern, ())},
        {CommandRow::Tracing, &Quilvanix::actionCreate_Trace_Inner_Shape,
         QUILVANIX_COMMAND_SLOT(QtView2D, OnCreateTraceInnerShape, ())},
        {CommandRow::Tracing, &Quilvanix::action_Trace_as_Internal_Lines_Shapes,
         QUILVANIX_COMMAND_SLOT(QtView2D, OnCreateTraceInternalLinesAndShapes, ())},
        {CommandRow::OuterSeamAllowance, &Quilvanix::actionOuter_Seam_Allowance,
         QUILVANIX_COMMAND_SLOT(QtView2D, OnEditOuterSeamAllowance, ())},
        {CommandRow::OuterSeamAllowance, &Quilvanix::actionShow_Outer_Seam_Allowance,
         QUILVANIX_COMMAND_SLOT(QtView2D, OnShowOuterSeamAllowance, ())},
        {CommandRow::TopStitchStyles, &Quilvanix::actionAssign_To_New_TopStitchStyle,
         WaitingCommandSlot(CommandReceiver::View2D, "OnAssignToNewTopStitchStyle()")},
        {CommandRow::TopStitchStyles, &Quilvanix::actionSelect_All_TopStitchWithSame,
         WaitingCommandSlot(CommandReceiver::View2D, "OnSelectAllTopStitchWithSameProperty()")},
        {CommandRow::PuckeringStyles, &Quilvanix::actionAssign_To_New_PuckeringStyle,
         WaitingCommandSlot(CommandReceiver::View2D, "OnAssignToNewPuckeringStyle()")},
        {CommandRow::PuckeringStyles, &Quilvanix::actionSelect_All_PuckeringWithSame,
         WaitingCommandSlot(CommandReceiver::View2D, "OnSelectAllPuckeringWithSameProperty()")},
        {CommandRow::FlipNormal, &Quilvanix::actionFlip_Normal, QUILVANIX_COMMAND_SLOT(QtView3D, OnFlipNormal, ())},
        {CommandRow::Superimpose, &Quilvanix::actionSuperimpose_Over,
         QUILVANIX_COMMAND_SLOT(QtView3D, OnSuperimposeOver, ())},
        {CommandRow::Superimpose, &Quilvanix::actionSuperimpose_Under,
         QUILVANIX_COMMAND_SLOT(QtView3D, OnSuperimposeUnder, ())},
        {CommandRow::Superimpose, &Quilvanix::actionSuperimpose_Side,
         QUILVANIX_COMMAND_SLOT(QtView3D, OnSuperimposeSide, ())},
        {CommandRow::BaseLines, &Quilvanix::action_Delete_All_Base_Lines,
         QUILVANIX_COMMAND_SLOT(QtView2D, OnDeleteAllBaseLines, ())},
        {CommandRow::BaseLines, &Quilvanix::actionShow_Base_Line,
         QUILVANIX_COMMAND_SLOT(QtView2D, OnViewDummyShape, ())},
        {CommandRow::FeatureLines, &Quilvanix::actionShow_Feature_Lines,
         QUILVANIX_COMMAND_SLOT(QtView3D, OnShowFeatureLines, ())},
        {CommandRow::ReferenceLines, &Quilvanix::action_Clone_As_Reference_Line,
         QUILVANIX_COMMAND_SLOT(QtView2D, OnCreateReferenceLine, ())},
        {CommandRow::ReferenceLines, &Quilvanix::action_Delete_Reference_Line,
         QUILVANIX_COMMAND_SLOT(QtView2D, OnDeleteReferenceLine, ())},
        {CommandRow::ReferenceLines, &Quilvanix::action_Show_Reference_Line,
         QUILVANIX_COMMAND_SLOT(QtView2D, OnShowReferenceLine, ())},
        {CommandRow::LinePin, &Quilvanix::actionAdd_Line_Pin, QUILVANIX_COMMAND_SLOT(QtView3D, OnAddLinePin, ())},
        {CommandRow::SewingLengthCheck, &Quilvanix::actionCheck_Sewing_Length,
         QUILVANIX_COMMAND_SLOT(QtView2D, OnCheckSewingLength, ())},
        {CommandRow::OffsetInternalLine, &Quilvanix::action_Copy_As_Internal_Polygon_With_Offset,
         QUILVANIX_COMMAND_SLOT(QtView2D, OnOffsetAsInternalLine, ())},
        {CommandRow::OffsetAlongCurve, &Quilvanix::action_Offset_as_Internal_Line_along_Curve,
         QUILVANIX_COMMAND_SLOT(QtView2D, OnOffsetAsInternalLineAlongCurve, ())},
        {CommandRow::IntersectionPoint, &Quilvanix::action_AddPoint_at_Intersection,
         QUILVANIX_COMMAND_SLOT(QtView2D, OnAddPointAtIntersection, ())},
        {CommandRow::OutlineDartCreation, &Quilvanix::action_Create_OutlineDart,
         QUILVANIX_COMMAND_SLOT(QtView2D, OnCreateOutlineDart, ())},
        {CommandRow::OutlineDartEditing, &Quilvanix::action_Edit_OutlineDart,
         QUILVANIX_COMMAND_SLOT(QtView2D, OnEditOutlineDart, ())},
        {CommandRow::DartFolding, &Quilvanix::actionFold_Dart, QUILVANIX_COMMAND_SLOT(QtView2D, OnFoldDart, ())},
        {CommandRow::LengthChange, &Quilvanix::actionChange_Length,
         QUILVANIX_COMMAND_SLOT(QtView2D, OnChangeLength, ())},
        {CommandRow::SlashAndSpread, &Quilvanix::action_Slash_And_Spread,
         QUILVANIX_COMMAND_SLOT(QtView2D, OnSlashAndSpread, ())},
        {CommandRow::Measure2D, &Quilvanix::action_Show2DMeasure,
         QUILVANIX_COMMAND_SLOT(QtView2D, OnShow2DMeasure, ())},
        {CommandRow::SmartGuide, &Quilvanix::action_Smart_Guide,
         QUILVANIX_COMMAND_SLOT(QtView2D, OnActivateSmartGuideSnapping, ())},
        {CommandRow::GarmentMeasure, &Quilvanix::actionRound_Garment_Measure,
         QUILVANIX_COMMAND_SLOT(QtView3D, OnRoundGarmentMeasure, ())},
        {CommandRow::GarmentMeasure, &Quilvanix::actionCut_Garment_Measure,
         WaitingCommandSlot(CommandReceiver::View3D, "OnCutGarmentMeasure()")},
        {CommandRow::GarmentMeasure, &Quilvanix::actionCut_Sew_Garment_Measure,
         WaitingCommandSlot(CommandReceiver::View3D, "OnCutAndSewGarmentMeasure()")},
        {CommandRow::GarmentMeasure, &Quilvanix::actionTrace_as_Internal_Line_Garment_Measure,
         WaitingCommandSlot(CommandReceiver::View3D, "OnTraceGarmentMeasureToInternalShape()")},
        {CommandRow::GarmentMeasure, &Quilvanix::actionCut_Garment_Measure_Symmetric,
         WaitingCommandSlot(CommandReceiver::View3D, "OnCutGarmentMeasureSymmetric()")},
        {CommandRow::GarmentMeasure, &Quilvanix::actionCut_Sew_Garment_Measure_Symmetric,
         WaitingCommandSlot(CommandReceiver::View3D, "OnCutAndSewGarmentMeasureSymmetric()")},
        {CommandRow::GarmentMeasure, &Quilvanix::actionTrace_as_Internal_Line_Garment_Measure_Symmetric,
         WaitingCommandSlot(CommandReceiver::View3D, "OnTraceGarmentMeasureToInternalShapeSymmetric()")},
        {CommandRow::PinActivation, &Quilvanix::actionActivate_Pin,
         QUILVANIX_COMMAND_SLOT(QtView3D, OnActivatePin, ())},
        {CommandRow::PinActivation, &Quilvanix::actionDeactivate_Pin,
         QUILVANIX_COMMAND_SLOT(QtView3D, OnDeactivatePin, ())},
        {CommandRow::GizmoScale, &Quilvanix::action_Increase_Gizmo_Scale,
         QUILVANIX_COMMAND_SLOT(QtView3D, OnIncreaseGizmoScale, ())},
        {CommandRow::GizmoScale, &Quilvanix::action_Decrease_Gizmo_Scale,
         QUILVANIX_COMMAND_SLOT(QtView3D, OnDecreaseGizmoScale, ())},
        {CommandRow::GizmoScale, &Quilvanix::action_Reset_Gizmo_Scale,
         QUILVANIX_COMMAND_SLOT(QtView3D, OnResetGizmoScale, ())},
        {CommandRow::InternalCut, &Quilvanix::actionCut_Internal_Point,
         QUILVANIX_COMMAND_SLOT(QtView2D, OnCutInternal, ())},
        {CommandRow::InternalCut, &Quilvanix::actionCut_Internal_Line,
         QUILVANIX_COMMAND_SLOT(QtView2D, OnCutInternal, ())},
        {CommandRow::SansarExport, &Quilvanix::action_Export_Sansar,
         QUILVANIX_COMMAND_SLOT(Quilvanix, OnExportSansar, ())},
        {CommandRow::FbxImport, &Quilvanix::action_ImportFBX, QUILVANIX_COMMAND_SLOT(Quilvanix, OnImportFBX, ())},
        {CommandRow::FbxExport, &Quilvanix::action_ExportFBX, QUILVANIX_COMMAND_SLOT(Quilvanix, OnExportFbx, ())},
        {CommandRow::LxoExport, &Quilvanix::actionExport_LXO, QUILVANIX_COMMAND_SLOT(Quilvanix, OnExportLXO, ())},
        {CommandRow::BomExport, &Quilvanix::actionExport_BOM, QUILVANIX_COMMAND_SLOT(Quilvanix, OnExportBOM, ())},
        {CommandRow::TextureSnapshot, &Quilvanix::actionTexture_Snapshot_2D,
         QUILVANIX_COMMAND_SLOT(QtView2D, OnTextureSnapshot, ())},
        {CommandRow::Printing, &Quilvanix::action_FilePrint, QUILVANIX_COMMAND_SLOT(Quilvanix, OnPrint, ())},
        {CommandRow::Printing, &Quilvanix::action_FilePrintPreview,
         QUILVANIX_COMMAND_SLOT(Quilvanix, OnPrintPreview, ())},
        {CommandRow::Printing, &Quilvanix::actionMulti_view_Print, QUILVANIX_COMMAND_SLOT(Quilvanix, OnPrintOn3D, ())},
        {CommandRow::WebTurntable, &Quilvanix::actionTurntable_For_Web,
         QUILVANIX_COMMAND_SLOT(Quilvanix, OnFileSaveHtml, ())},
        {CommandRow::AdobeImport, &Quilvanix::action_ImportAdobe, QUILVANIX_COMMAND_SLOT(Quilvanix, OnImportAdobe, ())},
        {CommandRow::AdobeImport, &Quilvanix::action_MergeAdobe, QUILVANIX_COMMAND_SLOT(Quilvanix, OnMergeAdobe, ())},
        {CommandRow::AdobeExport, &Quilvanix::action_ExportAdobe, QUILVANIX_COMMAND_SLOT(Quilvanix, OnExportAdobe, ())},
        {CommandRow::DxfImport, &Quilvanix::action_ImportDXF, QUILVANIX_COMMAND_SLOT(Quilvanix, OnImportDXF, ())},
        {CommandRow::DxfImport, &Quilvanix::action_MergeDXF, QUILVANIX_COMMAND_SLOT(Quilvanix, OnMergeDXF, ())},
        {CommandRow::DxfExport, &Quilvanix::action_ExportDXF, QUILVANIX_COMMAND_SLOT(Quilvanix, OnExportDxf, ())},
        {CommandRow::MyuImport, &Quilvanix::action_ImportMYU, QUILVANIX_COMMAND_SLOT(Quilvanix, OnImportMYU, ())},
        {CommandRow::ObjExport, &Quilvanix::action_ExportOBJ, QUILVANIX_COMMAND_SLOT(Quilvanix, OnExportClothOBJ, ())},
        {CommandRow::ObjExport, &Quilvanix::action_ExportOBJ_Selected,
         QUILVANIX_COMMAND_SLOT(Quilvanix, OnExportSelectedClothOBJ, ())},
        {CommandRow::PacxLoad, &Quilvanix::actionPacx_Load, QUILVANIX_COMMAND_SLOT(Quilvanix, OnFileLoadPACX, ())},
        {CommandRow::PacxLoad, &Quilvanix::actionAdd_PACX, QUILVANIX_COMMAND_SLOT(Quilvanix, OnPacxFileMergeCloth, ())},
        {CommandRow::PacxSave, &Quilvanix::actionPacx_Save, QUILVANIX_COMMAND_SLOT(Quilvanix, OnFileSavePACX, ())},
        {CommandRow::ObjToGarment, &Quilvanix::actionOBJ_to_Garment,
         QUILVANIX_COMMAND_SLOT(Quilvanix, OnOBJToGarment, ())},
        {CommandRow::PatternSnapshot, &Quilvanix::action2D_Patterns_Snapshot,
         QUILVANIX_COMMAND_SLOT(Quilvanix, OnFileSave2DScreenCapture, ())},
        {CommandRow::Alembic, &Quilvanix::action_import_Alembic,
         QUILVANIX_COMMAND_SLOT(Quilvanix, OnImportAlembic, ())},
        {CommandRow::Alembic, &Quilvanix::action_Export_Alembic_HDF5,
         QUILVANIX_COMMAND_SLOT(Quilvanix, OnExportAlembicHDF, ())},
        {CommandRow::Alembic, &Quilvanix::action_Export_Alembic_OGAWA,
         QUILVANIX_COMMAND_SLOT(Quilvanix, OnExportAlembicOGAWA, ())},
        {CommandRow::MetaDataSave, &Quilvanix::action_ProjectwithMetaData,
         QUILVANIX_COMMAND_SLOT(Quilvanix, OnFileSaveProjectWithMetaData, ())},
        {CommandRow::MetaDataSave, &Quilvanix::action_GarmentwithMetaData,
         QUILVANIX_COMMAND_SLOT(Quilvanix, OnFileSaveClothWithMetaData, ())},
        {CommandRow::MotionPlay, &Quilvanix::action_MotionStart,
         QUILVANIX_COMMAND_SLOT(QtView3D, OnToggleMotionPlay, ())},
        {CommandRow::Animation, &Quilvanix::actionAnimation_Play,
         QUILVANIX_COMMAND_SLOT(QtView3D, OnClickedPlayButton, ())},
        {CommandRow::Animation, &Quilvanix::actionRepeat, QUILVANIX_COMMAND_SLOT(QtView3D, OnMotionRepeat, ())},
        {CommandRow::Animation, &Quilvanix::action_RecordAnimation,
         QUILVANIX_COMMAND_SLOT(QtView3D, OnRecordAnimation, ())},
        {CommandRow::Animation, &Quilvanix::actionMaya_Cache, QUILVANIX_COMMAND_SLOT(Quilvanix, OnImportMayaCache, ())},
        {CommandRow::Animation, &Quilvanix::actionPoint_Cache_2,
         QUILVANIX_COMMAND_SLOT(Quilvanix, OnImportPointCache, ())},
        {CommandRow::Animation, &Quilvanix::actionMdd_Cache_File,
         QUILVANIX_COMMAND_SLOT(Quilvanix, OnImportMayaMaxMDDCache, ())},
        {CommandRow::Animation, &Quilvanix::actionImport_MDD_Cache_Standard_LightWave,
         QUILVANIX_COMMAND_SLOT(Quilvanix, OnImportLightWaveMDDCache, ())},
        {CommandRow::Animation, &Quilvanix::actionOBJ_Sequence,
         QUILVANIX_COMMAND_SLOT(Quilvanix, OnExportOBJAnimation, ())},
        {CommandRow::Animation, &Quilvanix::actionMaya_Cache_2009_Below,
         QUILVANIX_COMMAND_SLOT(Quilvanix, OnExportMayaCache2009AndBelow, ())},
        {CommandRow::Animation, &Quilvanix::actionMaya_Cache_2010_Above,
         QUILVANIX_COMMAND_SLOT(Quilvanix, OnExportMayaCache2010AndAbove, ())},
        {CommandRow::Animation, &Quilvanix::action_Export_Maya_Cache_mcx,
         QUILVANIX_COMMAND_SLOT(Quilvanix, OnExportMayaCacheMcx, ())},
        {CommandRow::Animation, &Quilvanix::action_Import_Maya_Cache_mcx,
         QUILVANIX_COMMAND_SLOT(Quilvanix, OnImportMayaCacheMcx, ())},
        {CommandRow::Animation, &Quilvanix::actionPoint_Cache,
         QUILVANIX_COMMAND_SLOT(Quilvanix, OnExportPointCache, ())},
        {CommandRow::Animation, &Quilvanix::actionMDD_Cache_File,
         QUILVANIX_COMMAND_SLOT(Quilvanix, OnExportMayaMaxMDDCache, ())},
        {CommandRow::Animation, &Quilvanix::actionExport_MDD_Cache_Standard_LightWave,
         QUILVANIX_COMMAND_SLOT(Quilvanix, OnExportLightWaveMDDCache, ())},
        {CommandRow::Animation, &Quilvanix::action_LoadMotion, QUILVANIX_COMMAND_SLOT(Quilvanix, OnFileLoadMotion, ())},
        {CommandRow::Animation, &Quilvanix::action_LoadAnimation,
         QUILVANIX_COMMAND_SLOT(Quilvanix, OnFileLoadAnimation, ())},
        {CommandRow::Animation, &Quilvanix::action_FileSaveMotion,
         QUILVANIX_COMMAND_SLOT(Quilvanix, OnFileSaveMotion, ())},
        {CommandRow::Animation, &Quilvanix::action_FileSaveAnimation,
         QUILVANIX_COMMAND_SLOT(Quilvanix, OnFileSaveAnimation, ())},
        {CommandRow::Wind, &Quilvanix::actionActivate_Wind, QUILVANIX_COMMAND_SLOT(QtView3D, OnActivateWind, ())},
        {CommandRow::Wind, &Quilvanix::actionShow_Wind, QUILVANIX_COMMAND_SLOT(QtView3D, OnShowWind, ())},
        {CommandRow::Wind, &Quilvanix::actionSet_Wind_Property,
         QUILVANIX_COMMAND_SLOT(QtView3D, OnSetWindProperty, ())},
        {CommandRow::ClothPressure, &Quilvanix::action_ClothPressure,
         QUILVANIX_COMMAND_SLOT(QtView3D, OnClothPressure, ())},
        {CommandRow::ClothPressure, &Quilvanix::actionFit_Map, QUILVANIX_COMMAND_SLOT(QtView3D, OnFitMap, ())},
        {CommandRow::OneToOneScreen, &Quilvanix::action1_1_Screen,
         QUILVANIX_COMMAND_SLOT(Quilvanix, OnOneToOneScreen, ())},
        // Made by the row when on, so that they are null when off.
        {CommandRow::OneToOneScreen, &Quilvanix::exitOneOnOneModeAction,
         QUILVANIX_COMMAND_SLOT(Quilvanix, OnCloseOneToOneScreen, ())},
        {CommandRow::OneToOneScreen, &Quilvanix::openOneOnOneAction,
         QUILVANIX_COMMAND_SLOT(Quilvanix, OnOpneOneToOneDialog, ())},
        {CommandRow::PuckeringDisplay, &Quilvanix::actionShow_Puckering,
         QUILVANIX_COMMAND_SLOT(QtView3D, OnShowPuckering, ())},
        {CommandRow::BondDisplay, &Quilvanix::actionShow_Bond_Skive,
         QUILVANIX_COMMAND_SLOT(QtView3D, OnShowInternalPolygon, ())},
        {CommandRow::PrintLayout, &Quilvanix::actionShow_PrintLayout_Grid,
         WaitingCommandSlot(CommandReceiver::View2D, "OnViewPrintLayoutGrid()")},
        {CommandRow::CustomView, &Quilvanix::actionCustom_View,
         QUILVANIX_COMMAND_SLOT(Quilvanix, OnClickedCustomView, (bool)), "triggered(bool)"},
        {CommandRow::HelpPages, &Quilvanix::action_FAQ, QUILVANIX_COMMAND_SLOT(Quilvanix, OnClickedFAQButton, ())},
        {CommandRow::HelpPages, &Quilvanix::action_QA, QUILVANIX_COMMAND_SLOT(Quilvanix, OnClickedQAButton, ())},
        {CommandRow::HelpPages, &Quilvanix::actionWhat_s_New_in_Tz,
         QUILVANIX_COMMAND_SLOT(Quilvanix, OnClickedWhatsNewButton, ())},
        {CommandRow::Tutorials, &Quilvanix::actionEnglish_Tutorial,
         QUILVANIX_COMMAND_SLOT(Quilvanix, OnEnglishTutorial, ())},
        {CommandRow::Tutorials, &Quilvanix::actionKorean_Tutorial,
         QUILVANIX_COMMAND_SLOT(Quilvanix, OnKoreanTutorial, ())},
        {CommandRow::OnlineTutorials, &Quilvanix::actionOnline_Tutorials,
         QUILVANIX_COMMAND_SLOT(Quilvanix, OnOnlineTutorials, ())},
        {CommandRow::Scripts, &Quilvanix::actionPythonForTz, QUILVANIX_COMMAND_SLOT(Quilvanix, OnExecPythonModule, ())},
        {CommandRow::Scripts, &Quilvanix::action_Python_Script_Norrat,
         QUILVANIX_COMMAND_SLOT(Quilvanix, OnExecPythonModule, ())},
        {CommandRow::Scripts, &Quilvanix::action_Python_Script_File,
         QUILVANIX_COMMAND_SLOT(Quilvanix, OnFileOpenPythonScript, ())},
        {CommandRow::BackgroundImage, &Quilvanix::action2D_Background,
         QUILVANIX_COMMAND_SLOT(QtView2D, On2DBackground, ())},
        {CommandRow::ScreenNavigation, &Quilvanix::actionShow_Screen_Navigation,
         QUILVANIX_COMMAND_SLOT(Quilvanix, OnShowScreenNavigation, ())},
        {CommandRow::GoZ, &Quilvanix::actionGoZExport_Settings,
         QUILVANIX_COMMAND_SLOT(Quilvanix, OnOpenGoZExportSettings, ()), "triggered()", Condition::GoZInstalled},
        {CommandRow::GoZ, &Quilvanix::actionGoZImport_Settings,
         QUILVANIX_COMMAND_SLOT(Quilvanix, OnOpenGoZImportSettings, ()), "triggered()", Condition::GoZInstalled},
        {CommandRow::GoZ, &Quilvanix::actionRun_GoZ, QUILVANIX_COMMAND_SLOT(Quilvanix, OnRunGoZ, ()), "triggered()",
         Condition::GoZInstalled},
        {CommandRow::GoZ, &Quilvanix::actionGoZ_Install, QUILVANIX_COMMAND_SLOT(Quilvanix, OnGoZInstall, ())},
    };
    // Slots are not unique in this table: both internal cut actions lead to OnCutInternal, and
    // actionPythonForTz shares OnExecPythonModule with action_Python_Script_Norrat, so a slot does
    // not identify its action. Take care with actionMdd_Cache_File, which imports, and
    // actionMDD_Cache_File, which exports: the two members differ in letter case alone. The three
    // lines marked Condition::GoZInstalled are the same actions that
    // Quilvanix::ShowInstalledGoZMenu adds to the menu before it calls ConnectGoZCommands;
    // actionGoZ_Install carries no such mark, because installing has to be possible beforehand.
    return lines;
}

// Picks one vector by group, so the group plays the part that the row tag plays in Lines(). A
// ToolBarLine here gives the action, the slot and, where needed, a signal; there is no condition
// or shortcut to evaluate. For example, ToolBarLines(ToolBarGroup::Piping) gives six lines, five
// for the 3D view and the delete command for the Quilvanix object. The receiver therefore has to
// be read from each line and not assumed from the group.
const std::vector<QuilvanixCommandTable::ToolBarLine>& QuilvanixCommandTable::ToolBarLines(ToolBarGroup group)
{
    // There is no default label, which lets compilers that check switches over enumerations warn
    // when a new group has no case. Each case ends in a return, so none runs on into the next. The
    // braces around each case are needed as well: they give every vector its own scope, so that
    // all of them can be called lines without clashing.
    switch (group) {
    // Deleting a piping goes to the general OnDelete of the Quilvanix object, the same slot that
    // actionDelete uses in Lines(), while the rest of the group goes to the 3D view. A change to
    // OnDelete therefore also reaches this button, the zipper's delete button and the binding
    // group.
    case ToolBarGroup::Piping: {
        // A static inside a case is built when control first passes this declaration, not when the
        // function is first entered. Asking for Piping thus builds this vector and leaves the
        // other groups unbuilt until they are asked for. Since C++11 that first construction is
        // also guarded against two threads arriving together.
        static const std::vector<ToolBarLine> lines = {
            {&Quilvanix::action_RefreshPiping, QUILVANIX_COMMAND_SLOT(QtView3D, OnRefreshSelectedPiping, ())},
            {&Quilvanix::action_HidePiping, QUILVANIX_COMMAND_SLOT(QtView3D, OnShowOrHideSelectedPiping, ())},
            {&Quilvanix::action_ShowAll3DPipings, QUILVANIX_COMMAND_SLOT(QtView3D, OnShowAll3DPipings, ())},
            {&Quilvanix::actionCreate_Piping_3D, QUILVANIX_COMMAND_SLOT(QtView3D, OnCreatePiping, ())},
            {&Quilvanix::action_EditPiping_3D, QUILVANIX_COMMAND_SLOT(QtView3D, OnEditPiping, ())},
            {&Quilvanix::action_DeletePiping, QUILVANIX_COMMAND_SLOT(Quilvanix, OnDelete, ())},
        };
        // The name lines ends with the case block, but the vector has static storage, so the
        // reference stays valid after the return. Without the static keyword the caller would be
        // left with a reference to a destroyed vector.
        return lines;
    }
    // The two register commands give their slots as text through WaitingCommandSlot, with the
    // receiver passed separately as CommandReceiver::View3D. A misspelt signature in such a string
    // still compiles, so check it against the slot's declaration by hand. The other eight lines
    // give class, method and argument list to the macro.
    case ToolBarGroup::Button: {
        // Searching by the action's words does not find each slot: actionButton_Unlock leads to
        // OnUnlockDanchu, and actionEdit_Button_Button_Hole leads to OnEditButton. Follow the
        // pairs in this list and not the names.
        static const std::vector<ToolBarLine> lines = {
            {&Quilvanix::actionEdit_Button_Button_Hole, QUILVANIX_COMMAND_SLOT(QtView3D, OnEditButton, ())},
            {&Quilvanix::actionCreate_Button, QUILVANIX_COMMAND_SLOT(QtView3D, OnCreateButton, ())},
            {&Quilvanix::actionCreate_ButtonHole, QUILVANIX_COMMAND_SLOT(QtView3D, OnCreateButtonHole, ())},
            {&Quilvanix::actionButton_Lock, QUILVANIX_COMMAND_SLOT(QtView3D, OnButtonLock, ())},
            {&Quilvanix::actionRegister_Button,
             WaitingCommandSlot(CommandReceiver::View3D, "OnRegisterButtonHeadStyle()")},
            {&Quilvanix::actionRegister_Buttonhole,
             WaitingCommandSlot(CommandReceiver::View3D, "OnRegisterButtonHoleStyle()")},
            {&Quilvanix::actionButton_Unlock, QUILVANIX_COMMAND_SLOT(QtView3D, OnUnlockDanchu, ())},
            {&Quilvanix::actionResetButtonPosition3D, QUILVANIX_COMMAND_SLOT(QtView3D, OnReset3DButtonPosition, ())},
            {&Quilvanix::actionSetSewingLayers, QUILVANIX_COMMAND_SLOT(QtView3D, OnSetNumberOfSewingLayers, ())},
            {&Quilvanix::actionFlipButton, QUILVANIX_COMMAND_SLOT(QtView3D, OnFlipButtons, ())},
        };
        return lines;
    }
    // The teeth and slider commands go to the 3D view and work on what is selected there, as slot
    // names such as OnFlipNormalSelectedZipperTeeth say. The delete line is the exception: it goes
    // to the general OnDelete of the Quilvanix object, so the group has two receivers.
    case ToolBarGroup::Zipper: {
        static const std::vector<ToolBarLine> lines = {
            {&Quilvanix::action_CreateZipper, QUILVANIX_COMMAND_SLOT(QtView3D, OnCreateZipper, ())},
            {&Quilvanix::action_ReverseZipupDirectionZipper,
             QUILVANIX_COMMAND_SLOT(QtView3D, OnReverseZipupDirectionSelectedZipperTeeth, ())},
            {&Quilvanix::action_FlipNormalZipper,
             QUILVANIX_COMMAND_SLOT(QtView3D, OnFlipNormalSelectedZipperTeeth, ())},
            {&Quilvanix::action_Reset_Slider_Arrangement,
             QUILVANIX_COMMAND_SLOT(QtView3D, OnResetSliderArrangement, ())},
            {&Quilvanix::action_ShowZipperSlider, QUILVANIX_COMMAND_SLOT(QtView3D, OnShowSelectedZipperSlider, ())},
            {&Quilvanix::action_DeleteZipper, QUILVANIX_COMMAND_SLOT(Quilvanix, OnDelete, ())},
        };
        return lines;
    }
    // Binding has no delete action of its own and lists action_DeletePiping, which the Piping
    // group holds too, with the same OnDelete slot. Code that connects both groups must allow for
    // the repeat: Qt keeps duplicate connections unless Qt::UniqueConnection is given, and one
    // click would then call the slot twice.
    case ToolBarGroup::Binding: {
        static const std::vector<ToolBarLine> lines = {
            {&Quilvanix::action_DeletePiping, QUILVANIX_COMMAND_SLOT(Quilvanix, OnDelete, ())},
            {&Quilvanix::actionCreate_Binding, QUILVANIX_COMMAND_SLOT(QtView3D, OnCreateBinding, ())},
            {&Quilvanix::actionEdit_Binding, QUILVANIX_COMMAND_SLOT(QtView3D, OnEditBinding, ())},
        };
        return lines;
    }
    // Pattern editing is split over five groups, of which this is the first in ToolBarGroups();
    // notch, the long general list, repeat and perpendicular follow. All five address the 2D view.
    // When looking for a pattern command, search each of them, and also the Editing row in
    // Lines(), which holds the clone and convert commands.
    case ToolBarGroup::PatternEditFirst: {
        // Outline shapes and inner shapes have separate actions and separate slots, for instance
        // OnCreateRectanglePattern beside OnCreateInnerRectangle and OnCreateCirclePattern beside
        // OnCreateInnerCircle. Both slots of such a pair take no arguments, so swapping them by
        // mistake would still compile and show up only when the button is used.
        static const std::vector<ToolBarLine> lines = {
            {&Quilvanix::action_CreateDart, QUILVANIX_COMMAND_SLOT(QtView2D, OnCreateDart, ())},
            {&Quilvanix::action_PatternEdit, QUILVANIX_COMMAND_SLOT(QtView2D, OnPatternEdit, ())},
            {&Quilvanix::actionTransform_Point_Line, QUILVANIX_COMMAND_SLOT(QtView2D, OnTransformPointAndLine, ())},
            {&Quilvanix::action_TransformShape, QUILVANIX_COMMAND_SLOT(QtView2D, OnTransformShape, ())},
            {&Quilvanix::action_ChangeToCurve, QUILVANIX_COMMAND_SLOT(QtView2D, OnChangeToCurve, ())},
            {&Quilvanix::action_Edit_Curve_Point, QUILVANIX_COMMAND_SLOT(QtView2D, OnEditCurvePoint, ())},
            {&Quilvanix::action_PatternCreate, QUILVANIX_COMMAND_SLOT(QtView2D, OnPatternCreate, ())},
            {&Quilvanix::action_CreateRectanglePattern, QUILVANIX_COMMAND_SLOT(QtView2D, OnCreateRectanglePattern, ())},
            {&Quilvanix::actionCreate_Circle_Pattern, QUILVANIX_COMMAND_SLOT(QtView2D, OnCreateCirclePattern, ())},
            {&Quilvanix::action_CreateInnerPolygon, QUILVANIX_COMMAND_SLOT(QtView2D, OnCreateInnerPolygon, ())},
            {&Quilvanix::action_CreateInnerRectangle, QUILVANIX_COMMAND_SLOT(QtView2D, OnCreateInnerRectangle, ())},
            {&Quilvanix::actionCreate_Inner_Circle, QUILVANIX_COMMAND_SLOT(QtView2D, OnCreateInnerCircle, ())},
            {&Quilvanix::action_PointAdd, QUILVANIX_COMMAND_SLOT(QtView2D, OnPointAdd, ())},
        };
        return lines;
    }
    // The notch command forms a group by itself, so it can be asked for without the other pattern
    // editing commands. A caller still receives a vector, here of size one, and needs no special
    // handling for it.
    case ToolBarGroup::PatternEditNotch: {
        static const std::vector<ToolBarLine> lines = {
            {&Quilvanix::actionNotch, QUILVANIX_COMMAND_SLOT(QtView2D, OnEditNotch, ())},
        };
        return lines;
    }
    // By far the longest group, with 47 lines, all for the 2D view. It mixes commands that change
    // the selection, such as reflecting, turning, aligning and ordering, with switches for what
    // the view shows, such as pattern names, line lengths, mesh and grid.
    case ToolBarGroup::PatternEdit: {
        // The slots take no arguments, so each variant needs a slot of its own: the angle and
        // direction of a turn are fixed by the choice of OnTurnLeftIn45, OnTurnLeftIn90,
        // OnTurnRightIn45 or OnTurnRightIn90. A further angle would mean a new action, a new slot
        // and a new line. action_Rotate_Parallel is bound to OnRotateToCustomAxis, next to the
        // slots for the x and y axes. Showing a thing and snapping to it are separate commands
        // too: action_ViewGrid and action_ActivateGrid have different slots.
        static const std::vector<ToolBarLine> lines = {
            {&Quilvanix::action_Edit_Round_Corner, QUILVANIX_COMMAND_SLOT(QtView2D, OnRoundCorner, ())},
            {&Quilvanix::action_ReflectLR, QUILVANIX_COMMAND_SLOT(QtView2D, OnReflectLr, ())},
            {&Quilvanix::action_ReflectUD, QUILVANIX_COMMAND_SLOT(QtView2D, OnReflectUd, ())},
            {&Quilvanix::actionTurn_Left_in_45, QUILVANIX_COMMAND_SLOT(QtView2D, OnTurnLeftIn45, ())},
            {&Quilvanix::actionTurn_Left_in_90, QUILVANIX_COMMAND_SLOT(QtView2D, OnTurnLeftIn90, ())},
            {&Quilvanix::actionTurn_Right_in_45, QUILVANIX_COMMAND_SLOT(QtView2D, OnTurnRightIn45, ())},
            {&Quilvanix::actionTurn_Right_in_90, QUILVANIX_COMMAND_SLOT(QtView2D, OnTurnRightIn90, ())},
            {&Quilvanix::action_Rotate_XAxis, QUILVANIX_COMMAND_SLOT(QtView2D, OnRotateToXAxis, ())},
            {&Quilvanix::action_Rotate_YAxis, QUILVANIX_COMMAND_SLOT(QtView2D, OnRotateToYAxis, ())},
            {&Quilvanix::action_Rotate_Parallel, QUILVANIX_COMMAND_SLOT(QtView2D, OnRotateToCustomAxis, ())},
            {&Quilvanix::action_LeftAlign, QUILVANIX_COMMAND_SLOT(QtView2D, OnLeftAlign, ())},
            {&Quilvanix::action_CenterAlign, QUILVANIX_COMMAND_SLOT(QtView2D, OnCenterAlign, ())},
            {&Quilvanix::action_RightAlign, QUILVANIX_COMMAND_SLOT(QtView2D, OnRightAlign, ())},
            {&Quilvanix::action_TopAlign, QUILVANIX_COMMAND_SLOT(QtView2D, OnTopAlign, ())},
            {&Quilvanix::action_MiddleAlign, QUILVANIX_COMMAND_SLOT(QtView2D, OnMiddleAlign, ())},
            {&Quilvanix::action_BottomAlign, QUILVANIX_COMMAND_SLOT(QtView2D, OnBottomAlign, ())},
            {&Quilvanix::actionShow_Pattern_Name, QUILVANIX_COMMAND_SLOT(QtView2D, OnShowPatternName, ())},
            {&Quilvanix::action_HorizontallyDistribute, QUILVANIX_COMMAND_SLOT(QtView2D, OnHorizontallyDistribute, ())},
            {&Quilvanix::action_VerticallyDistribute, QUILVANIX_COMMAND_SLOT(QtView2D, OnVerticallyDistribute, ())},
            {&Quilvanix::action_ShowLineLength, QUILVANIX_COMMAND_SLOT(QtView2D, OnShowLineLength, ())},
            {&Quilvanix::actionShow_Seam_Line_Length, QUILVANIX_COMMAND_SLOT(QtView2D, OnShowSeamLineLength, ())},
            {&Quilvanix::action_ShowMesh, QUILVANIX_COMMAND_SLOT(QtView2D, OnShowMesh, ())},
            {&Quilvanix::actionShow_PickedPoint, QUILVANIX_COMMAND_SLOT(QtView2D, OnShowPickedPoint, ())},
            {&Quilvanix::action_ActivateSnapping, QUILVANIX_COMMAND_SLOT(QtView2D, OnActivateSnapping, ())},
            {&Quilvanix::action_Bring_Forward, QUILVANIX_COMMAND_SLOT(QtView2D, OnBringForward, ())},
            {&Quilvanix::action_Bring_To_Front, QUILVANIX_COMMAND_SLOT(QtView2D, OnBringToFront, ())},
            {&Quilvanix::action_Send_Backward, QUILVANIX_COMMAND_SLOT(QtView2D, OnSendBackward, ())},
            {&Quilvanix::action_Send_To_Back, QUILVANIX_COMMAND_SLOT(QtView2D, OnSendToBack, ())},
            {&Quilvanix::actionShow_All_Patterns_in_Window, QUILVANIX_COMMAND_SLOT(QtView2D, OnPatternFitScreen, ())},
            {&Quilvanix::actionDelete_Texture, QUILVANIX_COMMAND_SLOT(QtView2D, OnDeleteTexture, ())},
            {&Quilvanix::actionDelete_Print_Overlay, QUILVANIX_COMMAND_SLOT(QtView2D, OnDeletePattern, ())},
            {&Quilvanix::actionReset_Fabric, QUILVANIX_COMMAND_SLOT(QtView2D, OnResetFabric, ())},
            {&Quilvanix::actionAssign_To_New_Fabric, QUILVANIX_COMMAND_SLOT(QtView2D, OnAssignToNewFabric, ())},
            {&Quilvanix::action_Flip_Texture_Horizontally,
             QUILVANIX_COMMAND_SLOT(QtView2D, OnFlipTextureHorizontally, ())},
            {&Quilvanix::action_Flip_Texture_Vertically, QUILVANIX_COMMAND_SLOT(QtView2D, OnFlipTextureVertically, ())},
            {&Quilvanix::action_ShowPatternTexture, QUILVANIX_COMMAND_SLOT(QtView2D, OnShowPatternTexture, ())},
            {&Quilvanix::actionReset_Fabric_Angle, QUILVANIX_COMMAND_SLOT(QtView2D, OnResetFabricAngle, ())},
            {&Quilvanix::actionAlign_Grain_X_Axis, QUILVANIX_COMMAND_SLOT(QtView2D, OnAlignGrainXAxis, ())},
            {&Quilvanix::actionAlign_Grain_Y_Axis, QUILVANIX_COMMAND_SLOT(QtView2D, OnAlignGrainYAxis, ())},
            {&Quilvanix::action_ViewGrid, QUILVANIX_COMMAND_SLOT(QtView2D, OnViewGrid, ())},
            {&Quilvanix::action_ActivateGrid, QUILVANIX_COMMAND_SLOT(QtView2D, OnActivateGrid, ())},
            {&Quilvanix::actionPattern_Editor_Property, QUILVANIX_COMMAND_SLOT(QtView2D, OnPatterneditorProperty, ())},
            {&Quilvanix::action_All_Overlapping_Points, QUILVANIX_COMMAND_SLOT(QtView2D, OnDeleteShotLine, ())},
            {&Quilvanix::actionAttach_Start, QUILVANIX_COMMAND_SLOT(QtView2D, OnAttachStartLine, ())},
            {&Quilvanix::actionAttach_Center, QUILVANIX_COMMAND_SLOT(QtView2D, OnAttachCenterLine, ())},
            {&Quilvanix::actionAttach_End, QUILVANIX_COMMAND_SLOT(QtView2D, OnAttachEndLine, ())},
            {&Quilvanix::actionAttach_Point, QUILVANIX_COMMAND_SLOT(QtView2D, OnAttachPoint, ())},
        };
        return lines;
    }
    // These repeat commands belong to patterns in the 2D view. They have nothing to do with
    // actionRepeat, which stands in the Animation row of Lines() and leads to OnMotionRepeat of
    // the 3D view; the similar names make the two easy to confuse in a search.
    case ToolBarGroup::PatternEditRepeat: {
        static const std::vector<ToolBarLine> lines = {
            {&Quilvanix::actionRepeat_Original, QUILVANIX_COMMAND_SLOT(QtView2D, OnRepeatOriginal, ())},
            {&Quilvanix::actionRepeat_XAxis, QUILVANIX_COMMAND_SLOT(QtView2D, OnRepeatXAxis, ())},
            {&Quilvanix::actionRepeat_YAxis, QUILVANIX_COMMAND_SLOT(QtView2D, OnRepeatYAxis, ())},
            {&Quilvanix::actionRepeat_Pattern, QUILVANIX_COMMAND_SLOT(QtView2D, OnRepeatPattern, ())},
        };
        return lines;
    }
    // One slot per reference direction: the x axis, the y axis or the local one. As the slots take
    // no arguments, the direction is carried by the slot alone, and a swapped pair would compile
    // and add the line against the wrong axis.
    case ToolBarGroup::PatternEditPerpendicular: {
        static const std::vector<ToolBarLine> lines = {
            {&Quilvanix::action_Add_Internal_Line_as_Angle_X_axis,
             QUILVANIX_COMMAND_SLOT(QtView2D, OnAddInternalLineAsAngleAxisX, ())},
            {&Quilvanix::action_Add_Internal_Line_as_Angle_Y_axis,
             QUILVANIX_COMMAND_SLOT(QtView2D, OnAddInternalLineAsAngleAxisY, ())},
            {&Quilvanix::action_Add_Internal_Line_as_Angle_Local,
             QUILVANIX_COMMAND_SLOT(QtView2D, OnAddInternalLineAsAngleLocal, ())},
        };
        return lines;
    }
    // The two delete commands differ by one letter: actionDelete_Stitch_Lines goes to
    // OnDeleteStitchLines and actionDelete_Stitch_Line to OnDeleteStitchLine. They are separate
    // actions with separate slots, so keep plural with plural when editing. The commands that work
    // with top stitch styles are not here but in the TopStitchStyles row of Lines().
    case ToolBarGroup::TopStitch: {
        static const std::vector<ToolBarLine> lines = {
            {&Quilvanix::actionEdit_Stitch, QUILVANIX_COMMAND_SLOT(QtView2D, OnEditStitch, ())},
            {&Quilvanix::actionFree_Stitching, QUILVANIX_COMMAND_SLOT(QtView2D, OnFreeStitching, ())},
            {&Quilvanix::actionSegment_Stitching, QUILVANIX_COMMAND_SLOT(QtView2D, OnSegmentStitching, ())},
            {&Quilvanix::actionShow_Stitch_Lines, QUILVANIX_COMMAND_SLOT(QtView2D, OnShowStitchLines, ())},
            {&Quilvanix::actionDelete_Stitch_Lines, QUILVANIX_COMMAND_SLOT(QtView2D, OnDeleteStitchLines, ())},
            {&Quilvanix::actionDelete_Stitch_Line, QUILVANIX_COMMAND_SLOT(QtView2D, OnDeleteStitchLine, ())},
        };
        return lines;
    }
    // Stitching the selected shapes is kept apart from the TopStitch group, so a caller that wants
    // every stitching button must ask for both groups. Both of them go to the 2D view.
    case ToolBarGroup::TopStitchOnShapes: {
        static const std::vector<ToolBarLine> lines = {
            {&Quilvanix::actionCreate_Stitch_On_Selected_Shapes,
             QUILVANIX_COMMAND_SLOT(QtView2D, OnCreateStitchOnSelectedShapes, ())},
        };
        return lines;
    }
    // OnShowPuckering here belongs to QtView2D and is driven by actionShow_2D_Puckerings. Lines()
    // has a slot of the same name on QtView3D, driven by actionShow_Puckering, so the class in the
    // macro decides which view reacts. The plural delete action leads to OnDeletePuckeringLines,
    // while the singular one leads to OnDeletePuckering, without the word Line.
    case ToolBarGroup::Puckering: {
        static const std::vector<ToolBarLine> lines = {
            {&Quilvanix::actionEdit_Puckering, QUILVANIX_COMMAND_SLOT(QtView2D, OnEditPuckering, ())},
            {&Quilvanix::actionSegment_Puckering, QUILVANIX_COMMAND_SLOT(QtView2D, OnSegmentPuckering, ())},
            {&Quilvanix::actionSeam_Line_Puckering, QUILVANIX_COMMAND_SLOT(QtView2D, OnSeamLinePuckering, ())},
            {&Quilvanix::actionShow_2D_Puckerings, QUILVANIX_COMMAND_SLOT(QtView2D, OnShowPuckering, ())},
            {&Quilvanix::actionDelete_Puckering_Lines, QUILVANIX_COMMAND_SLOT(QtView2D, OnDeletePuckeringLines, ())},
            {&Quilvanix::actionDelete_Puckering_Line, QUILVANIX_COMMAND_SLOT(QtView2D, OnDeletePuckering, ())},
        };
        return lines;
    }
    // Sketching takes place in the 3D view, and all seven lines go there.
    case ToolBarGroup::Sketch: {
        // The last three actions, for deleting a sketch, a line or a point, share
        // OnDeleteSketchShape. The slot gets no argument that tells which of them was triggered,
        // so the difference cannot come from this table; anything that should act differently for
        // a point than for a whole sketch needs its own slot or a look at the sender or the
        // selection.
        static const std::vector<ToolBarLine> lines = {
            {&Quilvanix::actionFree_Pen, QUILVANIX_COMMAND_SLOT(QtView3D, OnFreePen, ())},
            {&Quilvanix::actionPoly_Pen, QUILVANIX_COMMAND_SLOT(QtView3D, OnPolyPen, ())},
            {&Quilvanix::actionComment, QUILVANIX_COMMAND_SLOT(QtView3D, OnComment, ())},
            {&Quilvanix::action_SketchEdit, QUILVANIX_COMMAND_SLOT(QtView3D, OnSketchEdit, ())},
            {&Quilvanix::actionDelete_Sketch, QUILVANIX_COMMAND_SLOT(QtView3D, OnDeleteSketchShape, ())},
            {&Quilvanix::actionDelete_Line_Sketch, QUILVANIX_COMMAND_SLOT(QtView3D, OnDeleteSketchShape, ())},
            {&Quilvanix::actionDelete_Point_Sketch, QUILVANIX_COMMAND_SLOT(QtView3D, OnDeleteSketchShape, ())},
        };
        return lines;
    }
    // actionShow_Measure is bound to a slot named OnMeasureHide, so one command and one slot stand
    // for showing and hiding; there is no second line for the opposite. The same pattern returns
    // for base polylines and avatar tapes.
    case ToolBarGroup::Measure: {
        // The basic, the surface and the plain create commands are different slots:
        // OnCreateBasicTapeMeasure, OnCreateSurfaceTapeMeasure and OnCreateTapeMeasure each have
        // their own action, and the circumference measures follow the same scheme. Height has a
        // single slot. Since all of them share one signature, only the pairing here keeps them
        // apart.
        static const std::vector<ToolBarLine> lines = {
            {&Quilvanix::actionEdit_Measure_Line, QUILVANIX_COMMAND_SLOT(QtView3D, OnMeasureEdit, ())},
            {&Quilvanix::actionShow_Measure, QUILVANIX_COMMAND_SLOT(QtView3D, OnMeasureHide, ())},
            {&Quilvanix::actionBasic_Tape_Measure, QUILVANIX_COMMAND_SLOT(QtView3D, OnCreateBasicTapeMeasure, ())},
            {&Quilvanix::actionSurface_Tape_Measure, QUILVANIX_COMMAND_SLOT(QtView3D, OnCreateSurfaceTapeMeasure, ())},
            {&Quilvanix::actionBasic_Circumference_Measure,
             QUILVANIX_COMMAND_SLOT(QtView3D, OnCreateBasicCircumMeasure, ())},
            {&Quilvanix::actionSurface_Circumference_Measure,
             QUILVANIX_COMMAND_SLOT(QtView3D, OnCreateSurfaceCircumMeasure, ())},
            {&Quilvanix::actionBasic_Height_Measure, QUILVANIX_COMMAND_SLOT(QtView3D, OnCreateHeightMeasure, ())},
            {&Quilvanix::actionCreate_Tape_Measure, QUILVANIX_COMMAND_SLOT(QtView3D, OnCreateTapeMeasure, ())},
            {&Quilvanix::actionCreate_Circumference_Measure,
             QUILVANIX_COMMAND_SLOT(QtView3D, OnCreateCircumMeasure, ())},
        };
        return lines;
    }
    // actionDelete already stands in Lines(), where it calls OnDelete of the Quilvanix object.
    // Here the same action is paired with OnCancelGhostMeasure of the 3D view, so it can have two
    // receivers, and a lookup by action across both tables finds two answers. Qt calls the slots
    // connected to one signal in the order in which they were connected, so the order in which a
    // caller works through the two tables decides which one runs first.
    case ToolBarGroup::MeasureDelete: {
        static const std::vector<ToolBarLine> lines = {
            {&Quilvanix::actionDelete, WaitingCommandSlot(CommandReceiver::View3D, "OnCancelGhostMeasure()")}};
        return lines;
    }
    // A single line for the 2D view. The layer cloning commands, which sound related, are not part
    // of this group but have the LayerCloning row in Lines().
    case ToolBarGroup::Sublayer: {
        static const std::vector<ToolBarLine> lines = {
            {&Quilvanix::actionSet_Sublayer, QUILVANIX_COMMAND_SLOT(QtView2D, OnSetSubLayer, ())}};
        return lines;
    }
    // All four slots are given as text for CommandReceiver::View2D. The text holds only the
    // signature and not the class, so moving one of these commands to another receiver means
    // changing the enumerator as well as making sure that the slot exists there.
    case ToolBarGroup::UVEditor: {
        // action_Show_Mesh_UVEditor is not the same command as action_ShowMesh in the PatternEdit
        // group: it leads to OnChangeRenderingModeOnUVEditor, the other to OnShowMesh. Likewise
        // actionSnap_Shot here leads to OnUVSnapshot, while Lines() gives
        // actionTexture_Snapshot_2D to OnTextureSnapshot.
        static const std::vector<ToolBarLine> lines = {
            {&Quilvanix::action_Fit_UV_to_unified, WaitingCommandSlot(CommandReceiver::View2D, "OnFitUVtoUnified()")},
            {&Quilvanix::action_Set_UV_from_PatternEditor,
             WaitingCommandSlot(CommandReceiver::View2D, "OnSetUVFromPatternEditor()")},
            {&Quilvanix::action_Show_Mesh_UVEditor,
             WaitingCommandSlot(CommandReceiver::View2D, "OnChangeRenderingModeOnUVEditor()")},
            {&Quilvanix::actionSnap_Shot, WaitingCommandSlot(CommandReceiver::View2D, "OnUVSnapshot()")},
        };
        return lines;
    }
    // Kept apart from UVEditor, although both go to the 2D view: these two slots are given through
    // the macro as methods of QtView2D, whereas the UVEditor lines carry text signatures.
    // actionEdit_UV leads to OnEditUVGuide, so it edits the guide.
    case ToolBarGroup::UVGuide: {
        static const std::vector<ToolBarLine> lines = {
            {&Quilvanix::actionShow_UVGuide, QUILVANIX_COMMAND_SLOT(QtView2D, OnShowUVGuide, ())},
            {&Quilvanix::actionEdit_UV, QUILVANIX_COMMAND_SLOT(QtView2D, OnEditUVGuide, ())},
        };
        return lines;
    }
    // One line for the 3D view. Steam, a neighbouring kind of treatment, goes to the 2D view and
    // has its own group further down.
    case ToolBarGroup::Press: {
        static const std::vector<ToolBarLine> lines = {
            {&Quilvanix::actionPress, QUILVANIX_COMMAND_SLOT(QtView3D, OnPress, ())}};
        return lines;
    }
    // Tacking on the avatar is a command of its own with its own slot, not a mode of actionTack.
    // The edit command is called basting in both the action and the slot, which is the word to
    // search for when changing how tacks are edited.
    case ToolBarGroup::Tack: {
        static const std::vector<ToolBarLine> lines = {
            {&Quilvanix::actionEdit_Basting, QUILVANIX_COMMAND_SLOT(QtView3D, OnEditBasting, ())},
            {&Quilvanix::actionTack, QUILVANIX_COMMAND_SLOT(QtView3D, OnTack, ())},
            {&Quilvanix::actionTack_on_Avatar, QUILVANIX_COMMAND_SLOT(QtView3D, OnTackOnAvatar, ())},
        };
        return lines;
    }
    // Built like the Tack group, with edit, create and create on the avatar, but with different
    // actions and slots throughout, and with a flip command that Tack lacks. A change meant for
    // both kinds of tack has to be made in both groups.
    case ToolBarGroup::LineTack: {
        static const std::vector<ToolBarLine> lines = {
            {&Quilvanix::actionEdit_LineTack, QUILVANIX_COMMAND_SLOT(QtView3D, OnEditLineTack, ())},
            {&Quilvanix::actionLine_Tack, QUILVANIX_COMMAND_SLOT(QtView3D, OnLineTack, ())},
            {&Quilvanix::actionLine_TackonAvatar, QUILVANIX_COMMAND_SLOT(QtView3D, OnLineTackOnAvatar, ())},
            {&Quilvanix::action_LineTackFlip, QUILVANIX_COMMAND_SLOT(QtView3D, OnLineTackFlip, ())},
        };
        return lines;
    }
    // The group for lines drawn on the garment in 3D, and the one tool bar group that addresses
    // both views: actionShow_CutLine_2D goes to the 2D view, the other eighteen lines to the 3D
    // view. A caller that picked one receiver for the whole group would look for OnShowCutLine2D
    // in the wrong class.
    case ToolBarGroup::BaseLine3D: {
        // Trace, convert, cut, and cut and sew each come twice, once plain and once for use after
        // symmetry has been removed, with separate slots; OnCutPattern3D, for example, pairs with
        // OnCutPatternAfterRemovingSymmetry3D. actionSetStraightOnFlattening departs from the rest
        // by naming "toggled(bool)": Qt emits toggled whenever the checked state changes, also
        // from setChecked, whereas triggered comes from the user or a call to trigger. The slot
        // receives the new state through its bool, so its signature and the signal's must keep
        // matching.
        static const std::vector<ToolBarLine> lines = {
            {&Quilvanix::action_Show_BasePolyLine, QUILVANIX_COMMAND_SLOT(QtView3D, OnBasePolylineHide, ())},
            {&Quilvanix::actionEdit_Cut_Line_on_Pattern, QUILVANIX_COMMAND_SLOT(QtView3D, OnEditCutLineOnPattern, ())},
            {&Quilvanix::actionDraw_Cut_Line_on_Pattern, QUILVANIX_COMMAND_SLOT(QtView3D, OnDrawCutLineOnPattern, ())},
            {&Quilvanix::actionEdit_Cut_Line_on_Seam, QUILVANIX_COMMAND_SLOT(QtView3D, OnEditCutLineOnSeam, ())},
            {&Quilvanix::actionEdit_Length_3D, QUILVANIX_COMMAND_SLOT(QtView3D, OnEditLength3D, ())},
            {&Quilvanix::action3DEditing, QUILVANIX_COMMAND_SLOT(QtView3D, On3DEditing, ())},
            {&Quilvanix::actionTrace_CutLine_as_Internal_Shape,
             WaitingCommandSlot(CommandReceiver::View3D, "OnTraceCutLineAsInternalShape()")},
            {&Quilvanix::action_Convert_CutLine_to_InternalShape,
             WaitingCommandSlot(CommandReceiver::View3D, "OnConvertCutLineToInternalShape()")},
            {&Quilvanix::actionCutPattern3D, WaitingCommandSlot(CommandReceiver::View3D, "OnCutPattern3D()")},
            {&Quilvanix::actionCutAndSewPattern3D,
             WaitingCommandSlot(CommandReceiver::View3D, "OnCutAndSewPattern3D()")},
            {&Quilvanix::actionTrace_CutLine_as_Internal_Shape_RemoveSymmetry,
             WaitingCommandSlot(CommandReceiver::View3D, "OnTraceCutLineAsInternalShapeAfterRemovingSymmetry()")},
            {&Quilvanix::action_Convert_CutLine_to_InternalShape_RemoveSymmetry,
             WaitingCommandSlot(CommandReceiver::View3D, "OnConvertCutLineToInternalShapeAfterRemovingSymmetry()")},
            {&Quilvanix::actionCutPatternRemoveSymmetry3D,
             WaitingCommandSlot(CommandReceiver::View3D, "OnCutPatternAfterRemovingSymmetry3D()")},
            {&Quilvanix::actionCutAndSewPatternRemoveSymmetry3D,
             WaitingCommandSlot(CommandReceiver::View3D, "OnCutAndSewPatternAfterRemovingSymmetry3D()")},
            {&Quilvanix::actionShow_CutLine_3D_Pattern, QUILVANIX_COMMAND_SLOT(QtView3D, OnShowCutLine3DPattern, ())},
            {&Quilvanix::actionShow_CutLine_2D, QUILVANIX_COMMAND_SLOT(QtView2D, OnShowCutLine2D, ())},
            {&Quilvanix::actionAddStraightPointOn3DLine,
             WaitingCommandSlot(CommandReceiver::View3D, "OnAddStraightPointOn3DLine()")},
            {&Quilvanix::actionAddCurvePointOn3DLine,
             WaitingCommandSlot(CommandReceiver::View3D, "OnAddCurvePointOn3DLine()")},
            {&Quilvanix::actionSetStraightOnFlattening,
             WaitingCommandSlot(CommandReceiver::View3D, "OnSetStraightOnFlattening(bool)"), "toggled(bool)"},
        };
        return lines;
    }
    // Seam tapes are handled in the 2D view, while the similarly named avatar tapes in the next
    // group are handled in the 3D view. The group has an edit and a delete command but none that
    // creates a tape.
    case ToolBarGroup::SeamTape: {
        static const std::vector<ToolBarLine> lines = {
            {&Quilvanix::action_Edit_Seam_Taping, QUILVANIX_COMMAND_SLOT(QtView2D, OnEditSeamTaping, ())},
            {&Quilvanix::action_Delete_Seam_Taping, QUILVANIX_COMMAND_SLOT(QtView2D, OnDeleteSeamTaping, ())},
        };
        return lines;
    }
    // action_Show_Avatar_Tape leads to OnAvatarTapeHide, so showing and hiding run through the
    // same slot, as with the measures. Circumference and linear tapes are separate commands, and
    // updating is triggered by its own action.
    case ToolBarGroup::AvatarTape: {
        static const std::vector<ToolBarLine> lines = {
            {&Quilvanix::action_Show_Avatar_Tape, QUILVANIX_COMMAND_SLOT(QtView3D, OnAvatarTapeHide, ())},
            {&Quilvanix::action_Edit_Avatar_Tape, QUILVANIX_COMMAND_SLOT(QtView3D, OnEditAvatarTape, ())},
            {&Quilvanix::action_Circum_Avatar_Tape, QUILVANIX_COMMAND_SLOT(QtView3D, OnCircumAvatarTape, ())},
            {&Quilvanix::action_Linear_Avatar_Tape, QUILVANIX_COMMAND_SLOT(QtView3D, OnLinearAvatarTape, ())},
            {&Quilvanix::action_Update_Avatar_Tape, QUILVANIX_COMMAND_SLOT(QtView3D, OnUpdateAvatarTape, ())},
        };
        return lines;
    }
    // Mirrors part of BaseLine3D for the avatar: OnEditCutLineOnAvatar and OnDrawCutLineOnAvatar
    // here stand beside OnEditCutLineOnPattern and OnDrawCutLineOnPattern there, and the cut lines
    // are shown by a separate slot for each. actionSetStraightOnFlattening is listed in BaseLine3D
    // despite its name, so a change to flattening may have to touch both groups.
    case ToolBarGroup::Flattening: {
        static const std::vector<ToolBarLine> lines = {
            {&Quilvanix::actionEdit_Cut_Line_on_Avatar, QUILVANIX_COMMAND_SLOT(QtView3D, OnEditCutLineOnAvatar, ())},
            {&Quilvanix::actionDraw_Cut_Line_on_Avatar, QUILVANIX_COMMAND_SLOT(QtView3D, OnDrawCutLineOnAvatar, ())},
            {&Quilvanix::actionFlattening, QUILVANIX_COMMAND_SLOT(QtView3D, OnFlattening, ())},
            {&Quilvanix::actionShow_CutLine_3D_Avatar, QUILVANIX_COMMAND_SLOT(QtView3D, OnShowCutLine3DAvatar, ())},
        };
        return lines;
    }
    // The fold slot is spelled OnPleatsFoid in the class as well as here. The macro has to name
    // the method exactly as it is declared, so a new spelling must be applied in both places at
    // once.
    case ToolBarGroup::Pleats: {
        static const std::vector<ToolBarLine> lines = {
            {&Quilvanix::action_Pleats_Fold, QUILVANIX_COMMAND_SLOT(QtView2D, OnPleatsFoid, ())},
            {&Quilvanix::action_Pleats_Sewing, QUILVANIX_COMMAND_SLOT(QtView2D, OnPleatsSewing, ())},
        };
        return lines;
    }
    // Removing steam has two commands: OnRemoveAllSteam for everything and
    // OnRemoveSteamSelectedPattern for the selection. Neither slot takes an argument, so the
    // extent of the removal depends on which of the two lines is used.
    case ToolBarGroup::Steam: {
        static const std::vector<ToolBarLine> lines = {
            {&Quilvanix::actionSteam, QUILVANIX_COMMAND_SLOT(QtView2D, OnSteam, ())},
            {&Quilvanix::actionRemove_All_Steam, QUILVANIX_COMMAND_SLOT(QtView2D, OnRemoveAllSteam, ())},
            {&Quilvanix::actionRemove_Steam_On_Selected_Pattern,
             QUILVANIX_COMMAND_SLOT(QtView2D, OnRemoveSteamSelectedPattern, ())},
        };
        return lines;
    }
    // The one tool bar group whose lines all go to the Quilvanix object and none to a view.
    case ToolBarGroup::GarmentResolution: {
        // The HR and LR actions share OnClickedResGarmentTool, which gets no argument, so that
        // slot has to find out by other means which of them was clicked. The CR action has its own
        // slot that takes a bool and therefore names "triggered(bool)"; with a signal that carries
        // no argument there would be nothing to fill the parameter.
        static const std::vector<ToolBarLine> lines = {
            {&Quilvanix::action_HR_Garment_Tool, QUILVANIX_COMMAND_SLOT(Quilvanix, OnClickedResGarmentTool, ())},
            {&Quilvanix::action_LR_Garment_Tool, QUILVANIX_COMMAND_SLOT(Quilvanix, OnClickedResGarmentTool, ())},
            {&Quilvanix::action_CR_Garment_Tool, QUILVANIX_COMMAND_SLOT(Quilvanix, OnClickedCustomGarmentTool, (bool)),
             "triggered(bool)"},
        };
        return lines;
    }
    // CommandRow in Lines() has a value of the same name, and the two hold different commands:
    // this group has editing and the linear distance, that row has the round measure and the cut,
    // sew and trace commands. Write the enumeration's name in full when searching, and look at
    // both when garment measures change.
    case ToolBarGroup::GarmentMeasure: {
        static const std::vector<ToolBarLine> lines = {
            {&Quilvanix::actionEdit_Garment_Measurement, QUILVANIX_COMMAND_SLOT(QtView3D, OnEditGarmentMeasure, ())},
            {&Quilvanix::actionLinear_Distance_Measurement,
             QUILVANIX_COMMAND_SLOT(QtView3D, OnLinearDistanceMeasure, ())},
        };
        return lines;
    }
    // All five lines go to the 2D view. Two slots are named differently from their actions:
    // selecting and moving leads to OnTransformAnnotation, and adding a pattern symbol leads to
    // OnAddInstructionLine.
    case ToolBarGroup::Annotation: {
        static const std::vector<ToolBarLine> lines = {
            {&Quilvanix::action_Select_And_Move_Annotation,
             QUILVANIX_COMMAND_SLOT(QtView2D, OnTransformAnnotation, ())},
            {&Quilvanix::action_Add_Annotation, QUILVANIX_COMMAND_SLOT(QtView2D, OnAddAnnotation, ())},
            {&Quilvanix::action_Add_PatternSymbol, QUILVANIX_COMMAND_SLOT(QtView2D, OnAddInstructionLine, ())},
            {&Quilvanix::actionShow_Annotation, QUILVANIX_COMMAND_SLOT(QtView2D, OnShowAnnotation, ())},
            {&Quilvanix::action_Delete_Annotation, QUILVANIX_COMMAND_SLOT(QtView2D, OnDeleteAnnotation, ())},
        };
        return lines;
    }
    // Editing, showing and removing a graded size use slots named through the macro, and the
    // remaining four lines use text signatures for the same 2D view. The two flips are distinct
    // from the reflect and texture flip commands in PatternEdit: each of these has its own action
    // and slot, so adjusting one leaves the others alone.
    case ToolBarGroup::Grading: {
        static const std::vector<ToolBarLine> lines = {
            {&Quilvanix::action_Edit_Grading, QUILVANIX_COMMAND_SLOT(QtView2D, OnGradingEdit, ())},
            {&Quilvanix::action_Show_Grading, QUILVANIX_COMMAND_SLOT(QtView2D, OnGradingView, ())},
            {&Quilvanix::action_Remove_Graded_Size, QUILVANIX_COMMAND_SLOT(QtView2D, OnRemoveGradedSize, ())},
            {&Quilvanix::action_Flip_Horizontally_For_Grading,
             WaitingCommandSlot(CommandReceiver::View2D, "OnFlipHorizontallyForGrading()")},
            {&Quilvanix::action_Flip_Vertically_For_Grading,
             WaitingCommandSlot(CommandReceiver::View2D, "OnFlipVerticallyForGrading()")},
            {&Quilvanix::action_Delete_Grading_Rule,
             WaitingCommandSlot(CommandReceiver::View2D, "OnDeleteGradingRule()")},
            {&Quilvanix::action_Rename_Grading_Rule,
             WaitingCommandSlot(CommandReceiver::View2D, "OnRenameGradingRule()")},
        };
        return lines;
    }
    }
    // Reached when the value matches no case, for instance a number cast to ToolBarGroup or a new
    // enumerator that has not been given its lines. The vector is static for the same reason as
    // the others: the function returns a reference, and an empty local or temporary would be gone
    // by the time the caller reads it.
    static const std::vector<ToolBarLine> kNone;
    // The caller cannot tell an unknown group from one without lines: both give an empty vector,
    // and a loop over it does nothing and reports nothing. A new group that shows no working
    // buttons is worth checking here first.
    return kNone;
}

// Lets a caller visit the tool bar commands without knowing the groups: take each value from this
// list and pass it to ToolBarLines(). The enumeration itself cannot be looped over in C++, which
// is why the values are written out.
const std::vector<QuilvanixCommandTable::ToolBarGroup>& QuilvanixCommandTable::ToolBarGroups()
{
    // The list names the 31 groups that have a case in ToolBarLines(), each once and in the same
    // order. The compiler does not tie the two together. A group with a case but no entry here is
    // missed by any loop over this list, and a group listed without a case yields the empty
    // vector. An entry written twice would make a loop handle its lines twice. The order matters
    // where an action occurs in more than one group: action_DeletePiping is met under Piping first
    // and then under Binding.
    static const std::vector<ToolBarGroup> groups = {
        ToolBarGroup::Piping,
        ToolBarGroup::Button,
        ToolBarGroup::Zipper,
        ToolBarGroup::Binding,
        ToolBarGroup::PatternEditFirst,
        ToolBarGroup::PatternEditNotch,
        ToolBarGroup::PatternEdit,
        ToolBarGroup::PatternEditRepeat,
        ToolBarGroup::PatternEditPerpendicular,
        ToolBarGroup::TopStitch,
        ToolBarGroup::TopStitchOnShapes,
        ToolBarGroup::Puckering,
        ToolBarGroup::Sketch,
        ToolBarGroup::Measure,
        ToolBarGroup::MeasureDelete,
        ToolBarGroup::Sublayer,
        ToolBarGroup::UVEditor,
        ToolBarGroup::UVGuide,
        ToolBarGroup::Press,
        ToolBarGroup::Tack,
        ToolBarGroup::LineTack,
        ToolBarGroup::BaseLine3D,
        ToolBarGroup::SeamTape,
        ToolBarGroup::AvatarTape,
        ToolBarGroup::Flattening,
        ToolBarGroup::Pleats,
        ToolBarGroup::Steam,
        ToolBarGroup::GarmentResolution,
        ToolBarGroup::GarmentMeasure,
        ToolBarGroup::Annotation,
        ToolBarGroup::Grading,
    };
    // As with the other tables, this is one shared vector and not a copy, so calling it inside a
    // loop condition costs next to nothing after the first call, and references to its elements
    // stay valid.
    return groups;
}

} // namespace Quilvane
