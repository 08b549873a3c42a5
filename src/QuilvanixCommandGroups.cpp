#include <initializer_list>

#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "FormActionHelpers.h"
#include "QtView2D.h"
#include "QtView3D.h"
#include "Quilvanix.h"
#include "Source/Common/GoZAppsFolder.h"
#include "Source/GuiBase/PatternWindowSnappingBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "View2DWidget.h"
#include "View3DWidget.h"

namespace Quilvane {

namespace {

// Rows of a switch beside its own row (which carries the switch's number):
// the second row of a switch and the rows that need two switches.
enum ExtraCommandRow {
    kLayerCloningRow = 1028, // switch 28, with the sublayers
    kClothPressureRow = 1020, // switches 20 and 91
    kPuckeringDisplayRow = 1072, // switches 72 and 89
    kBondDisplayRow = 1056, // switches 56 and 90
};

struct ExtraRowSwitches {
    int row;
    int first;
    int second;
};

constexpr ExtraRowSwitches kExtraRows[] = {
    {kLayerCloningRow, 28, 28},
    {kClothPressureRow, 20, 91},
    {kPuckeringDisplayRow, 72, 89},
    {kBondDisplayRow, 56, 90},
};

// One command of a group: on, the action's triggered() goes to the slot;
// off, the action is deleted and its member nulled.
struct GroupCommand {
    QAction*& action;
    QObject* receiver;
    const char* slot;
};

void ConnectOrDelete(bool on, std::initializer_list<GroupCommand> commands)
{
    for (const GroupCommand& command : commands) {
        if (on)
            ConnectCommand(command.action, command.receiver, command.slot);
        else
            DeleteFormAction(command.action);
    }
}

void DeleteActions(std::initializer_list<QAction**> actions)
{
    for (QAction** action : actions)
        DeleteFormAction(*action);
}

void SetChecked(std::initializer_list<QAction*> actions, bool checked)
{
    for (QAction* action : actions) {
        if (action != nullptr)
            action->setChecked(checked);
    }
}

bool IsSwitchOn(int number)
{
    return Library::GetInstance()->IsPlugInEnabled(number);
}

// An action of the one-to-one screen: one picture for each icon mode and
// state, the "on" pictures of the active and selected modes highlighted.
QAction* CreateOneOnOneAction(QObject* parent, const QString& name, const QString& baseName)
{
    auto* action = new QAction(parent);
    action->setObjectName(name);
    action->setCheckable(true);
    action->setEnabled(true);
    const QString folder = QStringLiteral(":/Quilvanix/Resources/IconIn3D/");
    const QString none = folder + baseName + QStringLiteral("_None.svg");
    const QString over = folder + baseName + QStringLiteral("_Over.svg");
    QIcon icon;
    icon.addFile(none, QSize(), QIcon::Normal, QIcon::Off);
    icon.addFile(none, QSize(), QIcon::Normal, QIcon::On);
    icon.addFile(over, QSize(), QIcon::Active, QIcon::Off);
    icon.addFile(over, QSize(), QIcon::Active, QIcon::On);
    icon.addFile(none, QSize(), QIcon::Selected, QIcon::Off);
    icon.addFile(over, QSize(), QIcon::Selected, QIcon::On);
    action->setIcon(icon);
    return action;
}

} // namespace

void Quilvanix::BuildCommandGroup(int switchNumber)
{
    auto run = [this](int row, bool on) {
        if (builtCommandRows.contains(row))
            return;
        if (BuildCommandRow(row, on))
            builtCommandRows.append(row);
    };
    run(switchNumber, IsSwitchOn(switchNumber));
    for (const ExtraRowSwitches& extra : kExtraRows) {
        if (extra.first == switchNumber || extra.second == switchNumber)
            run(extra.row, IsSwitchOn(extra.first) && IsSwitchOn(extra.second));
    }
}

bool Quilvanix::BuildCommandRow(int row, bool on)
{
    QObject* const window = this;
    QObject* const view3D = view3DWidget != nullptr ? view3DWidget->GetScene() : nullptr;
    QObject* const view2D = view2DWidget != nullptr ? view2DWidget->GetScene() : nullptr;
    switch (row) {
    // --- Editing and selection ---
    case 17:
        if (on && actionDelete != nullptr)
            actionDelete->setShortcuts({QKeySequence(Qt::Key_Delete), QKeySequence(Qt::Key_Backspace)});
        ConnectOrDelete(on, {
                                {actionDelete, window, "OnDelete()"},
                                {action_EditCopy, window, "OnEditCopy()"},
                                {action_Clone_As_Pattern, view2D, "OnCloneAsPatternFromShapeAndPattern()"},
                                {action_Clone_As_Internal_Polygon, view2D, "OnCopyAsInnerShapeFromShapeAndPattern()"},
                                {action_Convert_to_Hole, view2D, "OnConvertToHole()"},
                                {action_Convert_to_InternalShape, view2D, "OnConvertToInternalShape()"},
                                {action_EditPaste, window, "OnEditPaste()"},
                                {action_EditMirrorPaste, window, "OnEditMirrorpaste()"},
                                {action_Convert_to_Baseline, view2D, "OnConvertToBaseline()"},
                                {action_InvertSelection, window, "OnInvertSelection()"},
                                {actionSymmetric_Edit, view2D, "OnSymmetricEdit()"},
                            });
        if (!on) {
            DeleteFormAction(actionLasso_Cut);
            DeleteFormMenu(menu_Edit);
        }
        return true;
    case 28:
        ConnectOrDelete(on, {
                                {action_EditSymmetricPaste, window, "OnEditSymmetricpaste()"},
                                {action_Remove_Linked_Editing, window, "OnRemoveLinkedEditing()"},
                                {action_EditInstancePaste, window, "OnEditInstancepaste()"},
                                {action_EditInstanceMirrorPaste, window, "OnEditInstanceMirrorpaste()"},
                                {actionShow_Symmetric_Instance, view2D, "OnShowSymmetricPan()"},
                            });
        if (!on)
            DeleteActions({&action_RemoveInstanceThisOnly, &action_RemoveAllInstances, &action_RemoveSymmetry});
        return true;
    case kLayerCloningRow:
        ConnectOrDelete(on, {
                                {actionLayer_Pattern_Cloning, view2D, "OnLayerCloneOver()"},
                                {actionLayer_Clone_Under, view2D, "OnLayerCloneUnder()"},
                            });
        return true;
    case 19:
        if (on) {
            // Goes even though the 2D pattern tool bar connected it.
            DeleteFormAction(action_TransformShape);
            if (action_Delete_SeamLine != nullptr)
                action_Delete_SeamLine->setShortcut(QKeySequence(QKeySequence::Delete));
        }
        ConnectOrDelete(on, {{actionSwitching_Window, window, "OnSwichingWindow()"}});
        return true;
    case 34:
        ConnectOrDelete(on, {
                                {action_EditGrainLine, view2D, "OnEditGrainLine()"},
                                {action_Transform_Graphic, view2D, "OnTransformPrintTexture()"},
                                {actionShow_GrainLine, view2D, "OnShowGrainLine()"},
                            });
        return true;
    case 65:
        ConnectOrDelete(on, {{action_Trace_Shape, view2D, "OnTraceShape()"}});
        if (on)
            traceMenu2D = new QMenu(this);
        else
            traceMenu2D = nullptr;
        ConnectOrDelete(on,
                        {
                            {actionCreate_Trace_Pattern, view2D, "OnCreateTracePattern()"},
                            {actionCreate_Trace_Inner_Shape, view2D, "OnCreateTraceInnerShape()"},
                            {action_Trace_as_Internal_Lines_Shapes, view2D, "OnCreateTraceInternalLinesAndShapes()"},
                        });
        return true;
    case 109:
        // The "OuterSeamAllowanceProperty" page is the layout's.
        ConnectOrDelete(on, {
                                {actionOuter_Seam_Allowance, view2D, "OnEditOuterSeamAllowance()"},
                                {actionShow_Outer_Seam_Allowance, view2D, "OnShowOuterSeamAllowance()"},
                            });
        if (!on)
            DeleteFormAction(actionOuter_Seam_Allowance_Toolbar);
        return true;
    case 38:
        // Waits for the topstitch style list, which goes into the layout of
        // the object browser's "tabTopStitchStyle" page.
        ConnectOrDelete(on, {
                                {actionAssign_To_New_TopStitchStyle, view2D, "OnAssignToNewTopStitchStyle()"},
                                {actionSelect_All_TopStitchWithSame, view2D, "OnSelectAllTopStitchWithSameProperty()"},
                            });
        return true;
    case 72:
        // Waits for the puckering style list, which goes into the layout of
        // the object browser's "tabPuckeringStyle" page.
        ConnectOrDelete(on, {
                                {actionAssign_To_New_PuckeringStyle, view2D, "OnAssignToNewPuckeringStyle()"},
                                {actionSelect_All_PuckeringWithSame, view2D, "OnSelectAllPuckeringWithSameProperty()"},
                            });
        return true;
    case 41: ConnectOrDelete(on, {{actionFlip_Normal, view3D, "OnFlipNormal()"}}); return true;
    case 44:
        ConnectOrDelete(on, {
                                {actionSuperimpose_Over, view3D, "OnSuperimposeOver()"},
                                {actionSuperimpose_Under, view3D, "OnSuperimposeUnder()"},
                                {actionSuperimpose_Side, view3D, "OnSuperimposeSide()"},
                            });
        return true;
    case 45:
        ConnectOrDelete(on, {
                                {action_Delete_All_Base_Lines, view2D, "OnDeleteAllBaseLines()"},
                                {actionShow_Base_Line, view2D, "OnViewDummyShape()"},
                            });
        return true;
    case 78: ConnectOrDelete(on, {{actionShow_Feature_Lines, view3D, "OnShowFeatureLines()"}}); return true;
    case 71:
        ConnectOrDelete(on, {
                                {action_Clone_As_Reference_Line, view2D, "OnCreateReferenceLine()"},
                                {action_Delete_Reference_Line, view2D, "OnDeleteReferenceLine()"},
                                {action_Show_Reference_Line, view2D, "OnShowReferenceLine()"},
                            });
        return true;
    case 53: ConnectOrDelete(on, {{actionAdd_Line_Pin, view3D, "OnAddLinePin()"}}); return true;
    case 63: ConnectOrDelete(on, {{actionCheck_Sewing_Length, view2D, "OnCheckSewingLength()"}}); return true;
    case 64:
        ConnectOrDelete(on, {{action_Copy_As_Internal_Polygon_With_Offset, view2D, "OnOffsetAsInternalLine()"}});
        return true;
    case 102:
        ConnectOrDelete(on,
                        {{action_Offset_as_Internal_Line_along_Curve, view2D, "OnOffsetAsInternalLineAlongCurve()"}});
        return true;
    case 94:
        ConnectOrDelete(on, {{action_AddPoint_at_Intersection, view2D, "OnAddPointAtIntersection()"}});
        return true;
    case 100: ConnectOrDelete(on, {{action_Create_OutlineDart, view2D, "OnCreateOutlineDart()"}}); return true;
    case 101: ConnectOrDelete(on, {{action_Edit_OutlineDart, view2D, "OnEditOutlineDart()"}}); return true;
    case 118: ConnectOrDelete(on, {{actionFold_Dart, view2D, "OnFoldDart()"}}); return true;
    case 77: ConnectOrDelete(on, {{actionChange_Length, view2D, "OnChangeLength()"}}); return true;
    case 79: ConnectOrDelete(on, {{action_Slash_And_Spread, view2D, "OnSlashAndSpread()"}}); return true;
    case 82:
        ConnectOrDelete(on, {{action_Show2DMeasure, view2D, "OnShow2DMeasure()"}});
        // Waits for the pattern editor's show-2D-measure flag, set here when
        // the 2D view and its pattern editor exist.
        return true;
    case 86:
        ConnectOrDelete(on, {{action_Smart_Guide, view2D, "OnActivateSmartGuideSnapping()"}});
        if (on)
            PatternWindowSnappingBase::SetSmartGuideSnappingOn(true);
        return true;
    case 93:
        ConnectOrDelete(
            on, {
                    {actionRound_Garment_Measure, view3D, "OnRoundGarmentMeasure()"},
                    {actionCut_Garment_Measure, view3D, "OnCutGarmentMeasure()"},
                    {actionCut_Sew_Garment_Measure, view3D, "OnCutAndSewGarmentMeasure()"},
                    {actionTrace_as_Internal_Line_Garment_Measure, view3D, "OnTraceGarmentMeasureToInternalShape()"},
                    {actionCut_Garment_Measure_Symmetric, view3D, "OnCutGarmentMeasureSymmetric()"},
                    {actionCut_Sew_Garment_Measure_Symmetric, view3D, "OnCutAndSewGarmentMeasureSymmetric()"},
                    {actionTrace_as_Internal_Line_Garment_Measure_Symmetric, view3D,
                     "OnTraceGarmentMeasureToInternalShapeSymmetric()"},
                });
        return true;
    case 98:
        ConnectOrDelete(on, {
                                {actionActivate_Pin, view3D, "OnActivatePin()"},
                                {actionDeactivate_Pin, view3D, "OnDeactivatePin()"},
                            });
        return true;
    case 99:
        ConnectOrDelete(on, {
                                {action_Increase_Gizmo_Scale, view3D, "OnIncreaseGizmoScale()"},
                                {action_Decrease_Gizmo_Scale, view3D, "OnDecreaseGizmoScale()"},
                                {action_Reset_Gizmo_Scale, view3D, "OnResetGizmoScale()"},
                            });
        return true;
    case 108:
        ConnectOrDelete(on, {
                                {actionCut_Internal_Point, view2D, "OnCutInternal()"},
                                {actionCut_Internal_Line, view2D, "OnCutInternal()"},
                            });
        return true;

    // --- File exchange, printing and capture ---
    case 105:
        // The product offers no import of that format, only the export.
        DeleteActions({&action_Import_Sansar, &action_Import_Add_Sansar, &action_Import_Sansar_Sim,
                       &action_Import_Add_Sansar_Sim});
        ConnectOrDelete(on, {{action_Export_Sansar, window, "OnExportSansar()"}});
        return true;
    case 48: ConnectOrDelete(on, {{action_ImportFBX, window, "OnImportFBX()"}}); return true;
    case 49: ConnectOrDelete(on, {{action_ExportFBX, window, "OnExportFbx()"}}); return true;
    case 66: ConnectOrDelete(on, {{actionExport_LXO, window, "OnExportLXO()"}}); return true;
    case 81: ConnectOrDelete(on, {{actionExport_BOM, window, "OnExportBOM()"}}); return true;
    case 60:
        if (!on) {
            DeleteFormAction(action_Render);
            DeleteFormMenu(menuRender);
        }
        return true;
    case 58: ConnectOrDelete(on, {{actionTexture_Snapshot_2D, view2D, "OnTextureSnapshot()"}}); return true;
    case 18:
        ConnectOrDelete(on, {
                                {action_FilePrint, window, "OnPrint()"},
                                {action_FilePrintPreview, window, "OnPrintPreview()"},
                                {actionMulti_view_Print, window, "OnPrintOn3D()"},
                            });
        return true;
    case 61: ConnectOrDelete(on, {{actionTurntable_For_Web, window, "OnFileSaveHtml()"}}); return true;
    case 2:
        ConnectOrDelete(on, {
                                {action_ImportAdobe, window, "OnImportAdobe()"},
                                {action_MergeAdobe, window, "OnMergeAdobe()"},
                            });
        return true;
    case 3: ConnectOrDelete(on, {{action_ExportAdobe, window, "OnExportAdobe()"}}); return true;
    case 0:
        ConnectOrDelete(on, {
                                {action_ImportDXF, window, "OnImportDXF()"},
                                {action_MergeDXF, window, "OnMergeDXF()"},
                            });
        // Runs before the annotation group, which then finds its show action
        // gone.
        if (!on)
            DeleteActions({&actionShow_Annotation, &action_Import_Update_DXF});
        return true;
    case 1: ConnectOrDelete(on, {{action_ExportDXF, window, "OnExportDxf()"}}); return true;
    case 4:
        if (on) {
            DeleteFormAction(action_Import_Add_MYU);
            ConnectCommand(action_ImportMYU, window, "OnImportMYU()");
        } else {
            DeleteActions({&action_ImportMYU, &action_Import_Update_MYU, &action_Import_Add_MYU,
                           &action_Import_2DCAD_Menu, &action_Impport_ADD_2DCAD_Menu,
                           &action_Import_Update_2D_CAD_Menu});
        }
        return true;
    case 9:
        ConnectOrDelete(on, {
                                {action_ExportOBJ, window, "OnExportClothOBJ()"},
                                {action_ExportOBJ_Selected, window, "OnExportSelectedClothOBJ()"},
                            });
        return true;
    case 8:
        ConnectOrDelete(on, {
                                {actionPacx_Load, window, "OnFileLoadPACX()"},
                                {actionAdd_PACX, window, "OnPacxFileMergeCloth()"},
                            });
        return true;
    case 7: ConnectOrDelete(on, {{actionPacx_Save, window, "OnFileSavePACX()"}}); return true;
    case 37:
        if (on) {
            CreateVideoCaptureDialogs();
            // Waits for the video recorder, which starts empty.
            DeleteFormAction(actionFree_View_Video_Capture);
        } else {
            // Waits for the video capture dialog, its preview player and the
            // video recorder, which stay empty.
            DeleteFormMenu(menuVideo_Capture);
            DeleteActions(
                {&actionTurntable_Video_Capture, &actionFree_View_Video_Capture, &actionAnimation_Video_Capture});
        }
        return true;
    case 35: ConnectOrDelete(on, {{actionOBJ_to_Garment, window, "OnOBJToGarment()"}}); return true;
    case 70:
        // Waits for the 2D snapshot dialog (kind 0), made here when on.
        ConnectOrDelete(on, {{action2D_Patterns_Snapshot, window, "OnFileSave2DScreenCapture()"}});
        return true;
    case 96:
        // Waits for the second 2D snapshot dialog (kind 1), made here when on.
        return true;
    case 80:
        ConnectOrDelete(on, {
                                {action_import_Alembic, window, "OnImportAlembic()"},
                                {action_Export_Alembic_HDF5, window, "OnExportAlembicHDF()"},
                                {action_Export_Alembic_OGAWA, window, "OnExportAlembicOGAWA()"},
                            });
        return true;
    case 107:
        ConnectOrDelete(on, {
                                {action_ProjectwithMetaData, window, "OnFileSaveProjectWithMetaData()"},
                                {action_GarmentwithMetaData, window, "OnFileSaveClothWithMetaData()"},
                            });
        return true;

    // --- Animation, display and dialogs ---
    case 11:
        // Waits for the avatar sizing loader, made here when on.
        if (!on)
            DeleteFormAction(actionAvatar_Sizing_Controller);
        return true;
    case 10: ConnectOrDelete(on, {{action_MotionStart, view3D, "OnToggleMotionPlay()"}}); return true;
    case 12:
        // The "Animation Editor" dock is the layout's. Waits for the
        // animation editor, the receiver of actionGo_to_Start
        // (OnMoveFirstFrame()) and actionGo_to_End (OnMoveLastFrame()).
        ConnectOrDelete(on, {
                                {actionAnimation_Play, view3D, "OnClickedPlayButton()"},
                                {actionRepeat, view3D, "OnMotionRepeat()"},
                                {action_RecordAnimation, view3D, "OnRecordAnimation()"},
                                {actionMaya_Cache, window, "OnImportMayaCache()"},
                                {actionPoint_Cache_2, window, "OnImportPointCache()"},
                                {actionMdd_Cache_File, window, "OnImportMayaMaxMDDCache()"},
                                {actionImport_MDD_Cache_Standard_LightWave, window, "OnImportLightWaveMDDCache()"},
                                {actionOBJ_Sequence, window, "OnExportOBJAnimation()"},
                                {actionMaya_Cache_2009_Below, window, "OnExportMayaCache2009AndBelow()"},
                                {actionMaya_Cache_2010_Above, window, "OnExportMayaCache2010AndAbove()"},
                                {action_Export_Maya_Cache_mcx, window, "OnExportMayaCacheMcx()"},
                                {action_Import_Maya_Cache_mcx, window, "OnImportMayaCacheMcx()"},
                                {actionPoint_Cache, window, "OnExportPointCache()"},
                                {actionMDD_Cache_File, window, "OnExportMayaMaxMDDCache()"},
                                {actionExport_MDD_Cache_Standard_LightWave, window, "OnExportLightWaveMDDCache()"},
                                {action_LoadMotion, window, "OnFileLoadMotion()"},
                                {action_LoadAnimation, window, "OnFileLoadAnimation()"},
                                {action_FileSaveMotion, window, "OnFileSaveMotion()"},
                                {action_FileSaveAnimation, window, "OnFileSaveAnimation()"},
                            });
        if (!on) {
            DeleteActions({&actionGo_to_Start, &actionGo_to_End, &action_QuarterTime, &action_harfTime,
                           &action_normalTime, &action_2Times, &action_4Times, &action_8Times});
            DeleteFormMenu(menuPlay_Speed);
            DeleteFormMenu(menuAnimation);
            DeleteActions({&action_Import_Animation_Menu, &action_Export_Animation_Menu, &action_ImportBVH});
        }
        return true;
    case 13:
        ConnectOrDelete(on, {
                                {actionActivate_Wind, view3D, "OnActivateWind()"},
                                {actionShow_Wind, view3D, "OnShowWind()"},
                                {actionSet_Wind_Property, view3D, "OnSetWindProperty()"},
                            });
        return true;
    case 20:
        // Waits for the fit-map properties dialog, made here when on, whose
        // OnChangedDlgVisibleState(bool) takes the option action's toggled().
        if (!on)
            DeleteFormAction(actionStretching_Ratio_Display_Option);
        return true;
    case kClothPressureRow:
        ConnectOrDelete(on, {
                                {action_ClothPressure, view3D, "OnClothPressure()"},
                                {actionFit_Map, view3D, "OnFitMap()"},
                            });
        return true;
    case 62:
        if (on) {
            exitOneOnOneModeAction =
                CreateOneOnOneAction(this, QStringLiteral("Exit_OneOnOneMode"), QStringLiteral("1View"));
            openOneOnOneAction =
                CreateOneOnOneAction(this, QStringLiteral("Open_OneOnOne"), QStringLiteral("1ViewPanel"));
            ConnectCommand(action1_1_Screen, window, "OnOneToOneScreen()");
            ConnectCommand(exitOneOnOneModeAction, window, "OnCloseOneToOneScreen()");
            ConnectCommand(openOneOnOneAction, window, "OnOpneOneToOneDialog()");
        } else {
            exitOneOnOneModeAction = nullptr;
            openOneOnOneAction = nullptr;
            DeleteFormAction(action1_1_Screen);
        }
        return true;
    case kPuckeringDisplayRow: ConnectOrDelete(on, {{actionShow_Puckering, view3D, "OnShowPuckering()"}}); return true;
    case kBondDisplayRow:
        ConnectOrDelete(on, {{actionShow_Bond_Skive, view3D, "OnShowInternalPolygon()"}});
        return true;
    case 36:
        if (on) {
            // The "PlacementOnFabricDockWidget" dock is the layout's. Waits
            // for the pattern editor's placement-on-fabric tool reset and its
            // show-annotation display flag, turned on here.
            ConnectCommand(actionShow_PrintLayout_Grid, view2D, "OnViewPrintLayoutGrid()");
            SetActionVisible(actionShow_PrintLayout_Grid, false);
        } else {
            DeleteFormAction(actionShow_PrintLayout_Grid);
        }
        return true;
    case 57:
        // On, the display menus are pruned to what the product shows; off
        // they stay as the form has them.
        if (on) {
            DeleteActions({&actionShow_Light, &actionShow_Wind, &actionShow_Frame_Rate,
                           &actionShow_3D_Cloth_Window_Size, &actionShow_Auto_Save_Time, &action_ViewGrid});
            DeleteFormMenu(menu_Display_3DToolbars);
            DeleteFormMenu(menu_Display_2DToolbars);
            DeleteFormMenu(menu_Display_Window);
            DeleteFormMenu(menu_Display_2DPattern);
            SetChecked({action_ShowClothSeamLine, actionShow_Seam_Spring, action_ShowContactPoint,
                        action_ShowClothFixedPoint, actionShow_Internal_Lines, actionShow_Bond_Skive},
                       false);
            SetChecked({action_ShowButton, action_ShowAllPiping}, true);
            DeleteActions({&actionHide_Pattern, &actionShow_All_Patterns});
        }
        return true;
    case 74:
        // Waits for the joints dialog (made hidden) and the avatar's joint
        // transform solver, set to mode 1, when on.
        return true;
    case 92:
        // Waits for the custom view dialog, made hidden when on.
        if (on)
            ConnectCommand(actionCustom_View, "triggered(bool)", window, "OnClickedCustomView(bool)");
        else
            DeleteFormAction(actionCustom_View);
        return true;
    case 106:
        // Waits for the two texture map type dialogs (kinds 0 and 1), made
        // hidden when on.
        return true;

    // --- Help, GoZ, scripts and navigation ---
    case 46:
        ConnectOrDelete(on, {
                                {action_FAQ, window, "OnClickedFAQButton()"},
                                {action_QA, window, "OnClickedQAButton()"},
                                {actionWhat_s_New_in_Tz, window, "OnClickedWhatsNewButton()"},
                            });
        // The three help entries replace the older "what's new" page.
        if (on)
            DeleteFormAction(action_New_In_Norrat3D);
        return true;
    case 47:
        ConnectOrDelete(on, {
                                {actionEnglish_Tutorial, window, "OnEnglishTutorial()"},
                                {actionKorean_Tutorial, window, "OnKoreanTutorial()"},
                            });
        return true;
    case 97: ConnectOrDelete(on, {{actionOnline_Tutorials, window, "OnOnlineTutorials()"}}); return true;
    case 112:
        if (on) {
            BuildGoZGroup();
        } else {
            DeleteActions({&actionGoZExport_Settings, &actionGoZImport_Settings, &actionRun_GoZ});
            DeleteFormMenu(menuGoZ);
            DeleteFormAction(actionGoZ_Install);
        }
        return true;
    case 113:
        if (on) {
            ConnectCommand(actionPythonForTz, window, "OnExecPythonModule()");
            ConnectCommand(action_Python_Script_Norrat, window, "OnExecPythonModule()");
            ConnectCommand(action_Python_Script_File, window, "OnFileOpenPythonScript()");
            // Waits for the Python console, which starts empty.
            SetActionVisible(action_Python_Script_Norrat, false);
        } else {
            DeleteActions({&actionPythonForTz, &action_Python_Script_Norrat});
            DeleteFormMenu(menuScript);
            DeleteActions({&actionScript, &action_Python_Script_File});
        }
        return true;
    case 114:
        if (on)
            CreateBackgroundImageDialog();
        ConnectOrDelete(on, {{action2D_Background, view2D, "On2DBackground()"}});
        return true;
    case 116: ConnectOrDelete(on, {{actionShow_Screen_Navigation, window, "OnShowScreenNavigation()"}}); return true;
    default: return false;
    }
}

void Quilvanix::BuildGoZGroup()
{
    if (IsGoZInstalled()) {
        ConnectCommand(actionGoZExport_Settings, this, "OnOpenGoZExportSettings()");
        ConnectCommand(actionGoZImport_Settings, this, "OnOpenGoZImportSettings()");
        ConnectCommand(actionRun_GoZ, this, "OnRunGoZ()");
    } else {
        // Taken out, not deleted: an installation later puts them back.
        for (QAction* action : {actionGoZExport_Settings, actionGoZImport_Settings, actionRun_GoZ}) {
            if (menuGoZ != nullptr && action != nullptr)
                menuGoZ->removeAction(action);
        }
        if (myMenuBar != nullptr && menuGoZ != nullptr)
            myMenuBar->removeAction(menuGoZ->menuAction());
    }
    ConnectCommand(actionGoZ_Install, this, "OnGoZInstall()");
}

} // namespace Quilvane
