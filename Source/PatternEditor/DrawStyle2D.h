#pragma once

#include "Simulation/MathTypes.h"

namespace Quilvane {

// The colours and widths that the 2D drawing of lines, shapes and selection
// boxes reads at drawing time, by their style-setting keys. Colours are RGB
// (or RGBA where the setting has an alpha) in [0, 1]; widths are pixels.
// The style settings overwrite the process-wide instance; until they do, the
// defaults below hold.
struct DrawStyle2D {
    vec3 patternEditorColor{199.0f / 255.0f, 199.0f / 255.0f, 199.0f / 255.0f};   // "PatternEditorColor"
    vec3 selectingColor{69.0f / 255.0f, 187.0f / 255.0f, 1.0f};                     // "SelectingColor"
    vec3 selectedColor{1.0f, 1.0f, 0.0f};                                           // "SelectedColor"
    vec3 symmetricSelectedColor{88.0f / 255.0f, 234.0f / 255.0f, 247.0f / 255.0f};  // "SymmetricSelectedColor"
    vec3 curveOutlineColor{202.0f / 255.0f, 69.0f / 255.0f, 3.0f / 255.0f};         // "CurveOutlineColor"
    vec3 rotationAxisColor{245.0f / 255.0f, 0.0f, 0.0f};                            // "RotationAxisColor"
    float rotateSelectLineWidth = 2.0f;                                             // "RotateSelectLineWidth"
    vec3 rubberBandColor{53.0f / 255.0f, 190.0f / 255.0f, 78.0f / 255.0f};          // "RubberBandColor"
    vec3 directionLineColor{79.0f / 255.0f, 128.0f / 255.0f, 1.0f};                 // "Direction_Line_Color"
    vec4 seamTapeLineColor{1.0f, 89.0f / 255.0f, 1.0f, 1.0f};                       // "SEAMTAPE_LINE_COLOR"
    float seamTapeLineThickness = 3.0f;                                             // "SEAMTAPE_LINE_THICKNESS"
    vec4 seamTapeSelectedColor{1.0f, 150.0f / 255.0f, 0.0f, 1.0f};                  // "SEAMTAPE_SELECTED_COLOR"
    float seamTapeSelectedThickness = 3.0f;                                         // "SEAMTAPE_SELECTED_THICKNESS"
    vec3 uvGuideManualLineColor{100.0f / 255.0f, 1.0f, 1.0f};                       // "UVGuide_Manualline_Color"
    vec3 uvGuideAutoLineColor{102.0f / 255.0f, 102.0f / 255.0f, 102.0f / 255.0f};   // "UVGuide_Autoline_Color"
    float uvGuideLineWidth = 1.0f;                                                  // "UVGuideLineWidth"
    // Parametric lines drawn by kind (seam sides, M:N groups, pleats, blocks).
    vec3 mtoNGhostColor{185.0f / 255.0f, 1.0f, 0.0f};                               // "MtoNGhostColor"
    vec3 mtoNMColor{73.0f / 255.0f, 1.0f, 109.0f / 255.0f};                         // "MtoN_MColor"
    vec3 mtoNNColor{185.0f / 255.0f, 1.0f, 0.0f};                                   // "MtoN_NColor"
    vec3 warningColor{1.0f, 0.0f, 0.0f};                                            // "WarningColor"
    vec3 pleatSewingGuideLineColor{73.0f / 255.0f, 1.0f, 109.0f / 255.0f};          // "PleatSewingGuideLineColor"
    vec3 ghostSeamLineColor{81.0f / 255.0f, 1.0f, 1.0f};                            // "GhostSeamLineColor"
    vec3 ghostSeamLinePointColor{81.0f / 255.0f, 1.0f, 1.0f};                       // "GhostSeamLinePointColor"
    float ghostSeamLineWidth = 3.0f;                                                // "GhostSeamLineWidth"
    float ghostSeamLinePointSize = 6.0f;                                            // "GhostSeamLinePointSize"
    float ghostSeamLineFreeSewingPointSize = 8.0f;                                  // "GhostSeamLineFreeSewingPointSize"
    vec3 blockBoxSeamColor{100.0f / 255.0f, 100.0f / 255.0f, 100.0f / 255.0f};      // "BlockBox_Seam_Color"
    vec3 blockBoxSeamOutlineColor{50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f};  // "BlockBox_Seam_Outline_Color"
    vec3 blockBoxSeamOutlineColorIn{250.0f / 255.0f, 250.0f / 255.0f, 250.0f / 255.0f}; // "BlockBox_Seam_Outline_Color_In"
    vec3 blockBoxSeamedOutlineColor{50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f}; // "BlockBox_Seamed_Outline_Color"
    vec3 blockBoxSeamedOutlineColorIn{80.0f / 255.0f, 80.0f / 255.0f, 80.0f / 255.0f}; // "BlockBox_Seamed_Outline_Color_In"
    float blockBoxSeamOutlineWidth = 3.0f;                                          // "BlockBox_Seam_Outline_Width"
    float blockBoxSeamOutlineWidthIn = 2.0f;                                        // "BlockBox_Seam_Outline_Width_In"
};

// The process-wide style; the settings write into it.
DrawStyle2D& GetDrawStyle2D();

} // namespace Quilvane
