#pragma once

#include <QString>

#include "Simulation/Base/MathTypes.h"
#include "Source/Cloth/ClothControllerDrawing.h"

namespace Quilvane {

class Camera;
class FitmapProperties;

// The OpenGL side of the cloth controller's drawing: the overlay of threads,
// solver records, silhouettes and the fit map over the cloth surfaces.
class ClothControllerDrawingGL : public ClothControllerDrawing {
public:
    void Draw(ClothController& cloth, bool outline, Camera* camera, bool shaderOn) override;

    // The fit values of the kind on the cloth (nothing for kind -1 or when
    // the values do not match the solver vertices).
    static void DrawFitMap(const FitmapProperties& properties, const ClothController& cloth, int kind);
    // The legend in the top right corner of a width × height pixel view
    // (pixel projection), at the user-interface scale: the colour bar and
    // its texts, for the fit kind with the cloth's area shares and spot
    // counts (0 without a cloth).
    static void DrawFitMapLegend(const FitmapProperties& properties, const ClothController* cloth, int width,
                                 int height, int kind, float scale);

    // The pins of the displayed patterns: a translucent marker and a point
    // in the colours of ClothController::GetPinColors.
    static void DrawPins(const ClothController& cloth);
    // Every tack of the garment and of the valid tack-line pairs, in the
    // style's tack colours, the display state's basting opacity and points
    // switch, then the first tack of each ready button arbiter
    // (ClothControllerDrawingGLTacks.cpp).
    static void DrawTacks(const ClothController& cloth);
    // The selected cloth vertices of the displayed patterns: green quads
    // over the cloth around each.
    static void DrawSelectedVertices(const ClothController& cloth);
    // Each shown garment measure, a selected one highlighted when asked.
    static void DrawGarmentMeasures(const ClothController& cloth, bool highlightSelected);
    // The garment's cut lines, while a pattern editor exists and the display
    // shows them; wide while a cut-line-on-pattern tool is current.
    static void DrawCutLines(const ClothController& cloth, const Camera& camera);
    // For the 3D tools: every pattern's render shape for picking (its list
    // position as the name with withNames); the outlines of the displayed
    // patterns; the triangles of the active patterns over the cloth, then the
    // picked vertex as a large point.
    static void DrawForPicking(const ClothController& cloth, bool withNames);
    static void DrawPatternOutlines(const ClothController& cloth, float width, bool holes = false, bool others = false,
                                    int unused = 0);
    // Nothing while the cloth's render shapes are hidden; else every
    // pattern's tool drawing (Pattern::DrawForTool) over the cloth.
    static void DrawPatternsForTool(const ClothController& cloth, int highlight, bool inner, bool force, bool overlay);
    // Every seam pair's sewing, in the seam pair width of the style.
    static void DrawSewingForTool(const ClothController& cloth);
    static void DrawWireframeOverlay(const ClothController& cloth);
    static void DrawPickedVertexMarkers(const ClothController& cloth);

    // Blue spheres 4 pixels across at the anchors of the selected render
    // meshes (ClothController::CollectSelectedAnchors).
    static void DrawAnchors(const Camera& camera);
    // A sphere of slices × stacks quads.
    static void DrawSphere(const vec3& centre, float radius, int slices, int stacks);

    // Text (black unless told) with its lower left corner at a 2D or 3D
    // raster position (nothing where the position is clipped).
    static void DrawTextLabel(float x, float y, const QString& text, const vec4& color = vec4(0.0f, 0.0f, 0.0f, 1.0f));
    static void DrawTextLabel3D(const vec3& position, const QString& text,
                                const vec4& color = vec4(0.0f, 0.0f, 0.0f, 1.0f));
};

// The program's cloth drawing, installed once at start-up.
void InstallClothControllerDrawing();

} // namespace Quilvane
