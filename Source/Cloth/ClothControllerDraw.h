#pragma once

#include "Source/Cloth/ClothControllerDrawing.h"

namespace Quilvane {

class FitmapProperties;

// The OpenGL side of the cloth controller's drawing: the overlay of threads,
// solver records, silhouettes and the fit map over the cloth surfaces.
class ClothControllerDrawingGL : public ClothControllerDrawing {
public:
    void Draw(ClothController& cloth, bool outline, Camera* camera, bool shaderOn) override;

    // The fit values of the kind on the cloth (nothing for kind -1 or when
    // the values do not match the solver vertices).
    static void DrawFitMap(const FitmapProperties& properties, const ClothController& cloth, int kind);
    // The legend's colour bar in the top right corner of a width × height
    // pixel view, at the user-interface scale.
    static void DrawFitMapLegend(const FitmapProperties& properties, int width, int height, int kind, float scale);
};

// The program's cloth drawing, installed once at start-up.
void InstallClothControllerDrawing();

} // namespace Quilvane
