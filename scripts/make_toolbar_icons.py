#!/usr/bin/env python3
"""Draws the icons of the main window's actions into data/Resources/.

    scripts/make_toolbar_icons.py [<data folder>]

The form names them as ":/Quilvanix/Resources/<path>"; the build compiles
data/Resources into the program's resources. Run it after changing a drawing
or a table here, then commit what changed.

Every icon is a rounded 24 by 24 tile with a pictogram of what its command
does (scripts/toolbar_pictograms.py draws them, by the file's name without
its state's ending) and a stripe in the colour of its window (orange for the
2D window, blue for the 3D window, green for tools of both, as the cursors
show them). The state a file stands for follows from the table that names
it, and for the individually named files from the end of the name: "_Over",
"_on", "_Selected", "_Press" ... are brighter than the plain, "_Off",
"_Normal" and "_none" files, "_Disable" is dimmer. A file that several
actions share is drawn once.

It also writes Icon/application.ico (PNG images of the program's icon at
four sizes) and Install/splash.png, the start-up picture rendered from
Install/splash.svg with librsvg (rsvg-convert when it is installed, else the
library itself).
"""

import ctypes
import os
import shutil
import struct
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

# The theme's default colours and the SVG and PNG drawing of the chrome's
# images; the windows' colours of the cursors; the pattern piece
# of the splash.
from make_ui_images import (  # noqa: E402
    ACCENT, BG_BASE, BG_HOVER, BG_INPUT, BG_POPUP, BORDER_LIGHT, HIGHLIGHT, TEXT, TEXT_OFF, WHITE, Drawing, Path, Rect)
from make_cursor_images import DOMAIN  # noqa: E402
from make_window_images import shirt_front  # noqa: E402
from toolbar_pictograms import PICTOGRAMS, Pen  # noqa: E402

SIZE = 24

# --- The form's icons, by pattern: which files each action's icon uses. ---

# The base file (stem + ".svg") and the stem + "_Over.svg".
STANDARD = [
    ('action_SimStop', 'ToolBar/Toolbar_3D_Simulation'),
    # The simulation button's two other qualities.
    ('actionSimulate_Complete', 'ToolBar/Toolbar_3D_Simulation_Complete'),
    ('actionSimulate_Complete_Nonlinear', 'ToolBar/Toolbar_3D_Simulation_Nonlinear'),
    ('action_DrapePattern', 'ToolBar/Toolbar_3D_Replace_3D'),
    ('action_SyncOption', 'ToolBar/Toolbar_2D_Sync'),
    ('action_PatternEdit', 'ToolBar/Toolbar_2D_Pattern_Edit'),
    ('action_PatternCreate', 'ToolBar/Toolbar_2D_Shape_Polygon'),
    ('action_CreateRectanglePattern', 'ToolBar/Toolbar_2D_Shape_Square'),
    ('action_CreateInnerPolygon', 'ToolBar/Toolbar_2D_Shape_Inner_Polygon'),
    ('action_CreateInnerRectangle', 'ToolBar/Toolbar_2D_Shape_Inner_Square'),
    ('action_CreateDart', 'ToolBar/Toolbar_2D_Shape_Dart'),
    ('action_PointAdd', 'ToolBar/Toolbar_2D_Curve_Add'),
    ('action_ChangeToCurve', 'ToolBar/Toolbar_2D_Curve_Edit'),
    ('action_SeamModify', 'ToolBar/Toolbar_Common_Sewing_Edit'),
    ('actionSegment_Sewing', 'ToolBar/Toolbar_Common_Sewing_Normal'),
    ('actionFree_Sewing', 'ToolBar/Toolbar_Common_Sewing_Free'),
    ('action_Show2DSeamLine', 'ToolBar/Toolbar_Common_Sewing_View'),
    ('action_ShowPatternTexture', 'ToolBar/Toolbar_Common_Texture_View'),
    ('action_InsertPrintTexture', 'ToolBar/Toolbar_Common_Texture_Add'),
    ('actionCreate_Circle_Pattern', 'ToolBar/Toolbar_2D_Shape_Circle'),
    ('actionCreate_Inner_Circle', 'ToolBar/Toolbar_2D_Shape_Inner_Circle'),
    ('action_Add_Annotation', 'ToolBar/Toolbar_2D_Annotation_Add'),
    ('actionInitialize_to_Arrange', 'ToolBar/Toolbar_3D_Replace_2D'),
    ('action_TransformShape', 'ToolBar/Toolbar_2D_Pattern_Transform'),
    ('action_Edit_Curve_Point', 'ToolBar/Toolbar_2D_Curve_Point'),
    ('action_Trace_Shape', 'ToolBar/Toolbar_2D_Shape_Trace'),
    ('actionEdit_Pattern_in_3D', 'ToolBar/Toolbar_2D_Pattern_Edit'),
    ('actionEdit_Seam_Lines_in_3D', 'ToolBar/Toolbar_Common_Sewing_Edit'),
    ('actionSegment_Sewing_in_3D', 'ToolBar/Toolbar_Common_Sewing_Normal'),
    ('actionFree_Sewing_in_3D', 'ToolBar/Toolbar_Common_Sewing_Free'),
    ('actionSegment_Stitching', 'ToolBar/Toolbar_Common_Stitch_Normal'),
    ('actionFree_Stitching', 'ToolBar/Toolbar_Common_Stitch_Free'),
    ('actionEdit_Stitch', 'ToolBar/Toolbar_Common_Stitch_Edit'),
    ('actionFree_Pen', 'ToolBar/Toolbar_Spac_FreeFormPen'),
    ('actionPoly_Pen', 'ToolBar/Toolbar_Spac_PolyPen'),
    ('actionComment', 'ToolBar/Toolbar_Spac_Comment'),
    ('actionShow_Stitch_Lines', 'ToolBar/Toolbar_Common_Stitch_View'),
    ('actionShow_Hem', 'ToolBar/Toolbar_Common_Stitch_View'),
    ('action_SketchEdit', 'ToolBar/Toolbar_Spac_Edit'),
    ('actionBasic_Tape_Measure', 'ToolBar/Toolbar_3D_Measure_Linear_Basic'),
    ('actionSurface_Tape_Measure', 'ToolBar/Toolbar_3D_Measure_Linear_Surface'),
    ('actionBasic_Circumference_Measure', 'ToolBar/Toolbar_3D_Measure_Circum_Basic'),
    ('actionSurface_Circumference_Measure', 'ToolBar/Toolbar_3D_Measure_Circum_Surface'),
    ('actionEdit_Measure_Line', 'ToolBar/Toolbar_3D_Measure_Edit'),
    ('actionBasic_Height_Measure', 'ToolBar/Toolbar_3D_Measure_Linear_Height'),
    ('actionMove_Pattern', 'ToolBar/Toolbar_3D_Select_Move'),
    ('actionCreate_Circumference_Measure', 'ToolBar/Toolbar_3D_Measure_Circum_Basic'),
    ('actionCreate_Tape_Measure', 'ToolBar/Toolbar_3D_Measure_Linear_Basic'),
    ('actionCreate_Print_Overlay_3D', 'ToolBar/Toolbar_Common_Texture_Add'),
    ('actionSet_Sublayer', 'ToolBar/Toolbar_2D_Sublayer'),
    ('actionMultiple_Selection', 'ToolBar/Toolbar_3D_Mesh_Select_Box'),
    ('actionMultiple_Pinning', 'ToolBar/Toolbar_3D_Mesh_Pin_Box'),
    ('actionBox_Selecting_Tool', 'ToolBar/Toolbar_3D_Mesh_Select_Box'),
    ('actionLasso_Selecting_Tool', 'ToolBar/Toolbar_3D_Mesh_Select_Lasso'),
    ('actionBox_Pinning_Tool', 'ToolBar/Toolbar_3D_Mesh_Pin_Box'),
    ('actionLasso_Pinning_Tool', 'ToolBar/Toolbar_3D_Mesh_Pin_Lasso'),
    ('action_EditGrainLine', 'ToolBar/Toolbar_Common_Selvage'),
    ('actionShow_GrainLine', 'ToolBar/Toolbar_Common_Selvage'),
    ('actionPress', 'ToolBar/Toolbar_3D_Press'),
    ('actionCreate_Piping_3D', 'ToolBar/Toolbar_3D_Piping_Add'),
    ('actionTack', 'ToolBar/Toolbar_3D_Tack_Add'),
    ('actionTack_on_Avatar', 'ToolBar/Toolbar_3D_Tack_Avatar'),
    ('actionCreate_Button', 'ToolBar/Toolbar_3D_Button_Add'),
    ('actionEdit_Basting', 'ToolBar/Toolbar_3D_Tack_Edit'),
    ('actionCreate_ButtonHole', 'ToolBar/Toolbar_3D_Button_Hole'),
    ('actionEdit_Chalk_Shape', 'ToolBar/Toolbar_3D_Bseline_Edit'),
    ('actionCreate_Chalk_Shape', 'ToolBar/Toolbar_3D_Baseline_Add'),
    ('action_Edit_Seam_Taping', 'ToolBar/Toolbar_3D_SeamTape'),
    ('actionButton_Lock', 'ToolBar/Toolbar_3D_Button_Lock'),
    ('action_Edit_Avatar_Tape', 'ToolBar/Toolbar_3D_Tape_Edit'),
    ('action_Linear_Avatar_Tape', 'ToolBar/Toolbar_3D_Tape_Linear'),
    ('action_Circum_Avatar_Tape', 'ToolBar/Toolbar_3D_Tape_Circum'),
    ('actionAdd_Line_Pin', 'ToolBar/Toolbar_3D_Tape_Avatar'),
    ('actionEdit_Button_Button_Hole', 'ToolBar/Toolbar_3D_Button_Edit'),
    ('actionTexture_Snapshot_2D', 'ToolBar/Toolbar_Common_Texture_Snap'),
    ('actionFold_Pattern', 'ToolBar/Toolbar_3D_Fold'),
    ('action_EditPiping_3D', 'ToolBar/Toolbar_3D_Piping_Edit'),
    ('action1_to_N_Segment_Sewing', 'ToolBar/Toolbar_Common_Sewing_MN_Normal'),
    ('action1_to_N_Free_Sewing', 'ToolBar/Toolbar_Common_Sewing_MN_Free'),
    ('actionShow_UVGuide', 'ToolBar/Toolbar_2D_UV_View'),
    ('action_Edit_Round_Corner', 'ToolBar/Toolbar_2D_Curve_RoundCorner'),
    ('actionCheck_Sewing_Length', 'ToolBar/Toolbar_Common_Sewing_Check'),
    ('actionEdit_UV', 'ToolBar/Toolbar_2D_UV_Edit'),
    ('actionShow_Annotation', 'ToolBar/Toolbar_2D_Annotation_View'),
    ('action_Pleats_Fold', 'ToolBar/Toolbar_2D_Pleat_Fold'),
    ('action_Pleats_Sewing', 'ToolBar/Toolbar_2D_Pleat_Sewing'),
    ('actionEdit_Grainline_3D', 'ToolBar/Toolbar_Common_Selvage'),
    ('actionEdit_Puckering', 'ToolBar/Toolbar_2D_Puckering_Edit'),
    ('actionSegment_Puckering', 'ToolBar/Toolbar_2D_Puckering_Segment'),
    ('actionSeam_Line_Puckering', 'ToolBar/Toolbar_2D_Puckering_Seamline'),
    ('actionShow_2D_Puckerings', 'ToolBar/Toolbar_2D_Puckering_View'),
    ('actionSteam', 'ToolBar/Toolbar_Common_Steam'),
    ('action_HR_Garment_Tool', 'ToolBar/Toolbar_3D_Garment_Hi'),
    ('action_Slash_And_Spread', 'ToolBar/Toolbar_2D_Slash_And_Spread'),
    ('action_LR_Garment_Tool', 'ToolBar/Toolbar_3D_Garment_Res'),
    ('action_CR_Garment_Tool', 'ToolBar/Toolbar_3D_Garment_Custom'),
    ('action_Transform_Graphic', 'ToolBar/Toolbar_Common_Texture_Transform'),
    ('action_CreateZipper', 'ToolBar/Toolbar_3D_Zipper_Add'),
    ('actionRound_Garment_Measure', 'ToolBar/Toolbar_3D_Round_Garment_Measure'),
    ('action_Select_And_Move_Annotation', 'ToolBar/Toolbar_2D_Annotation_Edit'),
    ('action_Create_OutlineDart', 'ToolBar/Toolbar_2D_Shape_Dart'),
    ('action_Edit_OutlineDart', 'ToolBar/Toolbar_2D_Shape_Dart'),
    ('actionDraw_Cut_Line_on_Avatar', 'ToolBar/Toolbar_3D_Line_Avatar_Add'),
    ('actionEdit_Cut_Line_on_Avatar', 'ToolBar/Toolbar_3D_Line_Avatar_Edit'),
    ('actionFlattening', 'ToolBar/Toolbar_3D_Line_Avatar_Flattening'),
    ('action_Show_Grading', 'ToolBar/Toolbar_2D_Grading_View'),
    ('actionOuter_Seam_Allowance', 'ToolBar/Toolbar_2D_Seam_Allowance'),
    ('actionNotch', 'ToolBar/Toolbar_2D_Notch_Edit'),
    ('action_Add_Symbol', 'ToolBar/Toolbar_2D_Pattern_Symbol'),
    ('action_Add_PatternSymbol', 'ToolBar/Toolbar_2D_Pattern_Symbol_Instruction'),
    ('action_Edit_Grading', 'ToolBar/Toolbar_2D_Grading_Edit'),
    ('actionLine_Tack', 'ToolBar/Toolbar_3D_Tack_Line_Add'),
    ('actionLine_TackonAvatar', 'ToolBar/Toolbar_3D_Tack_Line_Avatar'),
    ('actionEdit_LineTack', 'ToolBar/Toolbar_3D_Tack_Line_Edit'),
    ('actionSnap_Shot', 'ToolBar/Toolbar_UV_Snap'),
    ('actionEdit_Binding', 'ToolBar/Toolbar_3D_Binding_Edit'),
    ('actionCreate_Binding', 'ToolBar/Toolbar_3D_Binding_Add'),
]
# One file for the normal state only.
SINGLE = [
    ('action_NewFile', 'TitleBar/titlebar_menu_new.png'),
    ('action_FilePrint', 'TitleBar/titlebar_menu_print.png'),
    ('action_EditUndo', 'TitleBar/titlebar_btn_undo_over.png'),
    ('action_EditRedo', 'TitleBar/titlebar_btn_redo_over.png'),
    ('action_EditCut', 'cut.png'),
    ('action_EditCopy', 'TitleBar/titlebar_menu_copy.png'),
    ('action_EditPaste', 'TitleBar/titlebar_menu_past.png'),
    ('actionNormal_Simulation', 'ToolBar/Toolbar_3D_Simulation_Over.svg'),
    ('actionComplete_Simulation', 'ToolBar/Toolbar_2D_Shape_Circle_Over.svg'),
    ('action_transformPattern_3D', 'Icon/icon_transform_pattern.png'),
    ('action_Import', 'Icon/open01.png'),
    ('action_Export', 'Icon/save01.png'),
    ('actionCloth_Icon', 'IconIn3D/CLT_00AllView_On.svg'),
    ('actionAvatar_Icon', 'IconIn3D/AVT_00AllView_On.svg'),
    ('actionFitmap_Icon', 'IconIn3D/CLT_14Fit_StressMap_Delegate_Off.svg'),
]
# The display toggles: the stem + "_Off", "_On", "_Off_Over", "_On_Over", "_Off_Press" and "_On_Press".
TOGGLE = [
    ('action_ShowCloth', 'IconIn3D/CLT_01View'),
    ('action_ShowContactPoint', 'IconIn3D/CLT_02Pressure'),
    ('action_ShowClothSeamLine', 'IconIn3D/CLT_04Sim'),
    ('action_ShowClothFixedPoint', 'IconIn3D/CLT_03Pin'),
    ('action_AvatarHide', 'IconIn3D/AVT_01View'),
    ('action_ShowArrangement', 'IconIn3D/AVT_03Points'),
    ('action_ShowPan', 'IconIn3D/AVT_02Arrangement'),
    ('action_ClothPressure', 'IconIn3D/CLT_14Fit_StressMap'),
    ('actionShow_Seam_Spring', 'IconIn3D/CLT_05Thread'),
    ('actionX_Ray', 'IconIn3D/AVT_04XRay'),
    ('actionStrain_Map', 'IconIn3D/CLT_15Fit_StrainMap'),
    ('actionShow_Measure', 'IconIn3D/AVT_05Length'),
    ('actionFit_Map', 'IconIn3D/CLT_13Fit_InfoMap'),
    ('action_ShowAllPiping', 'IconIn3D/ACC_03Piping'),
    ('action_Show_Avatar_Tape', 'IconIn3D/AVT_06Tape'),
    ('action_Show_BasePolyLine', 'IconIn3D/CLT_063DLine'),
    ('action_ShowButton', 'IconIn3D/ACC_02Button'),
    ('actionShow_Internal_Lines', 'IconIn3D/CLT_07InteriorEdge'),
    ('actionShow_Bond_Skive', 'IconIn3D/ACC_04Bond'),
    ('actionShow_Puckering', 'IconIn3D/CLT_08Pukering'),
    ('actionShow_CutLine_3D_Pattern', 'IconIn3D/CLT_093DLine'),
    ('actionShow_Garment_Measurements', 'IconIn3D/CLT_09GarmentMeasure'),
    ('actionShow_CutLine_3D_Avatar', 'IconIn3D/CLT_12Line_Avatar'),
]
# The rendering styles: the stem + "_Normal", "_Selected", "_Normal_Over" and "_Selected_Over".
STYLE = [
    ('action_ClothThick', 'IconIn3D/CLT_Group_01Thick'),
    ('action_ClothTexture', 'IconIn3D/CLT_Group_02Texture'),
    ('action_ClothFill', 'IconIn3D/CLT_Group_03Monochrom'),
    ('action_ClothWireFrame', 'IconIn3D/CLT_Group_04Mesh'),
    ('action_AvatarFill', 'IconIn3D/AVT_Group_01Texture'),
    ('action_AvatarOnlyFill', 'IconIn3D/AVT_Group_02Monochrome'),
    ('action_AvatarWireFrame', 'IconIn3D/AVT_Group_03Mesh'),
    ('actionTransparent_Surface', 'IconIn3D/CLT_Group_07Transparent'),
]
# The base file ending in "_none", and the same with "_on" and "_over".
THREE = [
    ('actionGo_to_Start', 'Animation/ani_btn_left_double_none.svg'),
    ('actionGo_to_End', 'Animation/ani_btn_right_double_none.svg'),
    ('actionRepeat', 'Animation/ani_btn_re_none.svg'),
    ('actionMorph_Target', 'ToolBar/toolbar_3d_avt_02morph_none.png'),
    ('actionFree_Hem', 'ToolBar/toolbar_common_sewing_04end_none.png'),
    ('actionPoint_Selecting_Tool', 'ToolBar/toolbar_3d_point_selection_none.png'),
    ('actionPoint_Pinning_Tool', 'ToolBar/toolbar_3d_point_pinning_none.png'),
    ('actionGlue', 'ToolBar/toolbar_3d_04gluepattern_none.png'),
]
# Every file named.
INDIVIDUAL = [
    # The two actions of the one-to-one screen, made by the window itself.
    ('action1_1_Screen', ['IconIn3D/1View_None.svg', 'IconIn3D/1View_Over.svg']),
    ('action1_1_Screen', ['IconIn3D/1ViewPanel_None.svg', 'IconIn3D/1ViewPanel_Over.svg']),
    ('action_RecordAnimation', [
        'Animation/ani_02rec_none.svg',
        'Animation/ani_02rec_stop_none.svg',
        'Animation/ani_02rec_stop_over.svg',
    ]),
    ('action_MotionStart', [
        'ToolBar/Toolbar_3D_Motion_Play.svg',
        'ToolBar/Toolbar_3D_Motion_Stop.svg',
        'ToolBar/Toolbar_3D_Motion_Play_Over.svg',
        'ToolBar/Toolbar_3D_Motion_Stop_Over.svg',
    ]),
    ('actionAnimation_Play', [
        'Animation/ani_btn_play_none.svg',
        'Animation/ani_btn_play_over.svg',
        'Animation/ani_btn_play_on.svg',
    ]),
    ('actionSet_Gizmo_Mode', [
        'Quilvane_icon_s.png',
        'Quilvane_icon_32.png',
    ]),
    ('actionSeamLine_Stitching', [
        'ToolBar/Toolbar_Common_Stitch_Sewing.svg',
        'ToolBar/Toolbar_Common_Stitch_Sewing_Over.svg',
    ]),
    ('actionRefresh_Pattern', [
        'ToolBar/toolbar_2d_sync_02refresh_none.png',
        'ToolBar/toolbar_2d_sync_02refresh_on.png',
        'ToolBar/toolbar_2d_sync_02refresh_over.png',
        'ToolBar/toolbar_2d_sync_02refresh_onover.png',
    ]),
    ('actionEdit_Cut_Line_on_Pattern', [
        'ToolBar/Toolbar_3D_Cut_Line_Edit.svg',
        'ToolBar/Toolbar_3D_Cut_Line_Edit_Over.svg',
        'ToolBar/Toolbar_3D_Cut_Line_Draw.svg',
    ]),
    ('action_Update_In_Render', [
        'High Quality Render/pop_btn_txt_update_none.png',
        'High Quality Render/pop_btn_txt_update_over.png',
        'High Quality Render/pop_btn_txt_update_press.png',
    ]),
    ('action_Save_Image_In_Render', [
        'High Quality Render/pop_btn_txt_imgsave_none.png',
        'High Quality Render/pop_btn_txt_imgsave_over.png',
        'High Quality Render/pop_btn_txt_imgsave_press.png',
    ]),
    ('action_Show_Block_Sewing', [
        'ToolBar/Toolbar_2D_Block_Show_Line.svg',
        'ToolBar/Toolbar_2D_Block_Show_Block_Over.svg',
        'ToolBar/Toolbar_2D_Block_Show_Line_Over.svg',
    ]),
    ('actionDraw_Cut_Line_on_Pattern', [
        'ToolBar/Toolbar_3D_Cut_Line_Draw.svg',
        'ToolBar/Toolbar_3D_Cut_Line_Draw_Over.svg',
    ]),
    ('actionLinear_Distance_Measurement', [
        'ToolBar/Toolbar_3D_Garment_Measure_Linear_Distance.svg',
        'ToolBar/Toolbar_3D_Garment_Measure_Linear_Distance_Over.svg',
        'ToolBar/Toolbar_3D_Garment_Measure_Linear_Distance_Disable.svg',
    ]),
    ('actionEdit_Garment_Measurement', [
        'ToolBar/Toolbar_3D_Garment_Measure_Edit.svg',
        'ToolBar/Toolbar_3D_Garment_Measure_Edit_Over.svg',
        'ToolBar/Toolbar_3D_Garment_Measure_Edit_Disable.svg',
    ]),
    ('actionTransform_Point_Line', [
        'ToolBar/Toolbar_2D_Pattern_DotTransform.svg',
        'ToolBar/Toolbar_2D_Pattern_DotTransform_Over.svg',
    ]),
]


def individual_stem(path):
    """The picture a file of the individually named ones shows: its name without the state's ending."""
    stem = os.path.splitext(path)[0]
    for ending, _ in ENDINGS + [("_none", "normal")]:
        if stem.lower().endswith(ending):
            return stem[:-len(ending)]
    return stem


def icon_files():
    """(stem, state, action) of every icon file of the form, by its path; a shared file is drawn for the first."""
    named = []
    for action, stem in STANDARD:
        named += [(stem + ".svg", stem, "normal", action), (stem + "_Over.svg", stem, "over", action)]
    # The only picture of its action: drawn plain, whatever its name says.
    named += [(path, os.path.splitext(path)[0], "normal", action) for action, path in SINGLE]
    toggle_states = {"_Off": "normal", "_On": "on", "_Off_Over": "over", "_On_Over": "on_over", "_Off_Press": "press",
                     "_On_Press": "press"}
    for action, stem in TOGGLE:
        named += [(stem + end + ".svg", stem, state, action) for end, state in toggle_states.items()]
    style_states = {"_Normal": "normal", "_Selected": "on", "_Normal_Over": "over", "_Selected_Over": "on_over"}
    for action, stem in STYLE:
        named += [(stem + end + ".svg", stem, state, action) for end, state in style_states.items()]
    for action, base in THREE:
        stem, extension = os.path.splitext(base)
        stem = stem[:-len("_none")]
        named += [(stem + end + extension, stem, state, action)
                  for end, state in (("_none", "normal"), ("_on", "on"), ("_over", "over"))]
    for action, paths in INDIVIDUAL:
        named += [(path, individual_stem(path), state_of(path), action) for path in paths]
    files = {}
    for path, stem, state, action in named:
        files.setdefault(path, (stem, state, action))
    return files


# --- Drawing. ---

# (tile, border, ink) of each state.
STATES = {
    "normal": (BG_INPUT, BORDER_LIGHT, TEXT),
    "over": (BG_HOVER, TEXT, WHITE),
    "on": (BG_INPUT, ACCENT, WHITE),
    "on_over": (BG_HOVER, HIGHLIGHT, WHITE),
    "press": (ACCENT, HIGHLIGHT, BG_POPUP),
    "disabled": (BG_BASE, TEXT_OFF, TEXT_OFF),
}
# File-name endings, longest first, and the state they stand for.
ENDINGS = [
    ("_on_press", "press"), ("_off_press", "press"), ("_press", "press"),
    ("_on_over", "on_over"), ("_selected_over", "on_over"), ("_onover", "on_over"),
    ("_off_over", "over"), ("_normal_over", "over"), ("_over", "over"),
    ("_selected", "on"), ("_on", "on"), ("_disable", "disabled"),
]


def state_of(path):
    stem = os.path.splitext(os.path.basename(path))[0].lower()
    for ending, state in ENDINGS:
        if stem.endswith(ending):
            return state
    return "normal"


def domain_of(path):
    """The window a tool belongs to, from its file's name; None for the menus' and dialogs' icons."""
    name = os.path.basename(path).lower()
    if "_3d_" in name or path.startswith("IconIn3D/"):
        return "3D"
    if "_2d_" in name:
        return "2D"
    if "_common_" in name:
        return "Common"
    return None


def tool_icon(path, stem, state):
    tile, border, ink = STATES[state]
    domain = domain_of(path)
    # The second colour is the window's; on the pressed tile, whose fill is
    # the 2D window's colour, and on the dimmed one it is the ink.
    mark = ink if state in ("press", "disabled") else DOMAIN.get(domain, ACCENT)
    shapes = [Rect(1.5, 1.5, SIZE - 3, SIZE - 3, radius=4, fill=tile, stroke=border, width=1.0)]
    shapes += PICTOGRAMS[stem](Pen(ink, mark, tile))
    if domain is not None:
        shapes.append(Rect(6, 18.6, SIZE - 12, 1.6, radius=0.8, fill=ink if state == "press" else DOMAIN[domain]))
    return Drawing(SIZE, SIZE, shapes)


def application_icon(size):
    """The program's icon: a pattern piece on the theme's tile."""
    scale = size / 32
    piece = shirt_front(16 * scale, 6.5 * scale, 0.11 * scale)
    return Drawing(size, size, [
        Rect(0.5 * scale, 0.5 * scale, 31 * scale, 31 * scale, radius=6 * scale, fill=BG_BASE, stroke=ACCENT,
             width=1.2 * scale),
        Path(piece, closed=True, fill=ACCENT, stroke=HIGHLIGHT, width=0.9 * scale)])


def ico(images):
    """An icon file of PNG images: [(size, png bytes)]."""
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    entries, data = b"", b""
    for size, image in images:
        side = 0 if size >= 256 else size
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(image), offset + len(data))
        data += image
    return header + entries + data


def render_svg_to_png(svg_path, png_path):
    """Renders the SVG at its own size with librsvg."""
    if shutil.which("rsvg-convert"):
        subprocess.run(["rsvg-convert", "-o", png_path, svg_path], check=True)
        return

    class Rectangle(ctypes.Structure):
        _fields_ = [("x", ctypes.c_double), ("y", ctypes.c_double), ("width", ctypes.c_double),
                    ("height", ctypes.c_double)]

    rsvg = ctypes.CDLL("librsvg-2.so.2")
    cairo = ctypes.CDLL("libcairo.so.2")
    rsvg.rsvg_handle_new_from_file.restype = ctypes.c_void_p
    rsvg.rsvg_handle_new_from_file.argtypes = [ctypes.c_char_p, ctypes.c_void_p]
    rsvg.rsvg_handle_get_intrinsic_size_in_pixels.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_double),
                                                               ctypes.POINTER(ctypes.c_double)]
    rsvg.rsvg_handle_render_document.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.POINTER(Rectangle),
                                                 ctypes.c_void_p]
    cairo.cairo_image_surface_create.restype = ctypes.c_void_p
    cairo.cairo_create.restype = ctypes.c_void_p
    cairo.cairo_create.argtypes = [ctypes.c_void_p]
    cairo.cairo_surface_write_to_png.argtypes = [ctypes.c_void_p, ctypes.c_char_p]
    cairo.cairo_destroy.argtypes = [ctypes.c_void_p]
    cairo.cairo_surface_destroy.argtypes = [ctypes.c_void_p]
    rsvg.g_object_unref.argtypes = [ctypes.c_void_p]

    handle = rsvg.rsvg_handle_new_from_file(os.fsencode(svg_path), None)
    if not handle:
        raise RuntimeError(f"librsvg cannot read {svg_path}")
    width, height = ctypes.c_double(), ctypes.c_double()
    if not rsvg.rsvg_handle_get_intrinsic_size_in_pixels(handle, ctypes.byref(width), ctypes.byref(height)):
        raise RuntimeError(f"{svg_path} has no size in pixels")
    surface = cairo.cairo_image_surface_create(0, int(width.value), int(height.value))  # ARGB32
    context = cairo.cairo_create(surface)
    viewport = Rectangle(0, 0, width.value, height.value)
    ok = rsvg.rsvg_handle_render_document(handle, context, ctypes.byref(viewport), None)
    status = cairo.cairo_surface_write_to_png(surface, os.fsencode(png_path)) if ok else -1
    cairo.cairo_destroy(context)
    cairo.cairo_surface_destroy(surface)
    rsvg.g_object_unref(handle)
    if status != 0:
        raise RuntimeError(f"{png_path} was not written")


def images():
    """Every file by its path under Resources/."""
    out = {}
    for path, (stem, state, _) in icon_files().items():
        if stem.startswith("Quilvane_icon"):
            continue
        drawing = tool_icon(path, stem, state)
        out[path] = drawing.png() if path.endswith(".png") else drawing.svg()
    # The gizmo mode's pair is the program's icon at two sizes.
    out["Quilvane_icon_s.png"] = application_icon(16).png()
    out["Quilvane_icon_32.png"] = application_icon(32).png()
    out["Icon/application.ico"] = ico([(size, application_icon(size).png()) for size in (16, 32, 48, 256)])
    return out


def main():
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "data")
    resources = os.path.join(data, "Resources")
    for name, content in images().items():
        path = os.path.join(resources, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as out:
            out.write(content)
    install = os.path.join(resources, "Install")
    render_svg_to_png(os.path.join(install, "splash.svg"), os.path.join(install, "splash.png"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
