#pragma once

#include <cstdint>
#include <vector>

#include "Simulation/Base/MathTypes.h"
#include "Simulation/Base/MatrixMath.h"
#include "Source/Ingredient/Simulate/ClothControllerDisplayState.h"

namespace Quilvane {

// The 3D display state captured before thumbnails and images are rendered
// and restored by the main window afterwards.
struct RenderState3D {
    // Bits of uiHiddenFlags: set when the thing is off at capture time.
    enum HiddenFlag : uint32_t {
        HiddenAvatar = 0x1,
        HiddenCloth = 0x2,
        HiddenGrid = 0x4,
        HiddenJoints = 0x8,
        // The label display: no record keeps such a switch, so the bit
        // stays clear.
        HiddenLabels = 0x10,
        HiddenArrangementPoints = 0x20,
        HiddenArrangementVolumes = 0x40,
        HiddenAvatarMeasures = 0x80,
        NoGizmoState = 0x100,
        // Set when the scene graph's display flag is on (not when off).
        SceneDisplayFlagOn = 0x200,
    };

    int32_t iAvatarIndex = 1;
    // One bit per scene prop in the Library's prop order, set when shown.
    std::vector<bool> scenePropVisible;
    // One bit per pattern of the garment, in pattern order, set when shown.
    std::vector<bool> patternVisible;
    uint32_t uiHiddenFlags = 0;
    mat4 cameraMatrix = Mat4Identity();
    int32_t viewport[4] = {0, 0, 100, 100};
    int32_t iColorwayIndex = 0;
    // The Library's cloth display switches and modes, kept whole so that
    // the restore puts back exactly what the capture saw.
    ClothControllerDisplayState displaySettings;

    void Init() { *this = RenderState3D(); }
};

// The 2D display state: the play mode, the library index and the active 2D
// camera.
struct RenderState2D {
    int32_t iPlayMode = 1;
    int32_t iEditorState = 0;
    int32_t iDisplayIndex = 0;
    bool hasCamera = false;
    mat4 cameraMatrix = Mat4Identity();
    int32_t viewport[4] = {0, 0, 100, 100};

    void Init() { *this = RenderState2D(); }
};

} // namespace Quilvane
