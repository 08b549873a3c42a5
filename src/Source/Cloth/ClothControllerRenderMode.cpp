// The cloth render mode (thick, textured, monochrome, transparent, mesh) and
// the display switches of the simulated garment: what the render shapes,
// the 3D trims and the patterns' render meshes take from them.

#include <utility>

#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/Trim/TrimObject.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Simulate/ClothControllerDisplayState.h"
#include "Source/Ingredient/Simulate/ClothShape.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Garment/GarmentMeasure.h"
#include "Source/PatternEditor/Line/ThickRegion.h"

namespace Quilvane {

namespace {

constexpr uint32_t kPolygonFill = 6914;
constexpr uint32_t kPolygonLine = 6913;
// The transparent mode: every mesh drawn highlighted.
constexpr int kTransparentMode = 3;
// Crossing into or out of this mode is what makes SetClothRenderMode build the shapes again.
constexpr int kThickMode = 0;

// Returned by reference, so the setters below change the state held by the Library rather than a
// copy.
ClothControllerDisplayState& Display()
{
    return Library::GetInstance()->GetClothDisplayState();
}

// A stitch band keeps its second pass in the transparent mode, so that the
// stitches stay visible on the see-through cloth.
bool IsStitchBand(const MatShape& shape)
{
    // A shape that is no ClothShape, or has no thick region, counts as no stitch band.
    const auto* cloth = dynamic_cast<const ClothShape*>(shape.GetShape());
    const ThickRegion* region = cloth ? cloth->GetThickRegion() : nullptr;
    return region != nullptr && region->GetKind() == ThickRegionKind::Stitch;
}

void ApplyLook(MatShape& shape, const ClothController::RenderModeLook& look)
{
    shape.SetRenderMode(look.polygonMode);
    shape.SetTextureSwitch(look.secondDraw);
}

} // namespace

// Only modes 0 and 1 ask for the second draw, and only mode 4 draws lines. Mode 3 gets none here
// either; ApplyClothRenderMode switches it back on for stitch bands.
ClothController::RenderModeLook ClothController::GetRenderModeLook(int mode)
{
    switch (mode) {
    case 0:
    case 1: return {kPolygonFill, true};
    case 4: return {kPolygonLine, false};
    // 2, 3, 7, and the modes no command sets.
    default: return {kPolygonFill, false};
    }
}

void ClothController::SetClothRenderMode(int mode)
{
    const int current = Display().GetClothRenderMode();
    // True only when exactly one of the two modes is the thick one: going from 0 to 1 rebuilds the
    // shapes, while 1 to 4 or 0 to 0 only restyles them. The new mode is stored first because
    // ReapplyRenderMode is not given it.
    if ((mode == kThickMode) != (current == kThickMode)) {
        // The thick mode draws front, back and rim: the shapes are made anew.
        Display().SetRenderMode(mode);
        ReapplyRenderMode();
    }
    ApplyClothRenderMode(mode);
}

// Restyles the existing shapes without building any. The mode is stored even when there are no
// render shapes yet, so it is not lost.
void ClothController::ApplyClothRenderMode(int mode)
{
    Display().SetRenderMode(mode);
    if (!HasRenderShapes())
        return;
    const RenderModeLook look = GetRenderModeLook(mode);
    const bool transparent = mode == kTransparentMode;
    for (SceneObject* object : pClothNode->GetSceneObjects()) {
        auto* shape = dynamic_cast<MatShape*>(object);
        if (!shape)
            continue;
        ApplyLook(*shape, look);
        // Must come after ApplyLook, which has just turned the second draw off for this mode.
        if (transparent && IsStitchBand(*shape))
            shape->SetTextureSwitch(true);
    }
    for (TrimObject* trim : std::as_const(*this).GetKindItems<TrimObject>()) {
        MatShape* shape = trim ? trim->GetTrimShape() : nullptr;
        if (!shape)
            continue;
        ApplyLook(*shape, look);
        // Written in both cases, so leaving the transparent mode takes the highlight off again.
        shape->SetMeshDisplayState(transparent ? 4u : 0u);
    }
    ApplyPatternRenderStates();
    SetRenderShapesMode(mode == kThickMode ? 1 : 0);
}

void ClothController::ToggleFitMapMode(int mode)
{
    if (HasRenderShapes())
        Display().ToggleFitMapMode(mode);
}

// The seam texture is needed only when the lines are switched on, but the 3D view is refreshed
// either way.
void ClothController::SetShowSeamLine(bool on)
{
    Display().ShowSeamLine = on;
    if (on)
        ApplySeamTexture();
    RefreshSeamDisplay();
}

void ClothController::RefreshSeamDisplay() const
{
    // Without a main frame there is no view to refresh, and the call does nothing.
    if (MainFrameBase* frame = Library::GetInstance()->GetMainFrame())
        frame->RefreshSeamDisplay3D(listPattern, listSeamLinePairGroup);
}

void ClothController::ShowSeamLineIfHidden()
{
    if (!Display().ShowSeamLine)
        SetShowSeamLine(true);
}

// Appends one entry to bits for each measure that has a measuring plane, in list order. Of three
// measures where the second has no plane, two entries result, so whoever restores them must walk
// the list with the same test. With garment measures hidden, bits stays as it was. The three
// switches cleared at the end are not recorded in it.
void ClothController::HideOverlaysForCapture(std::vector<bool>& bits)
{
    ClothControllerDisplayState& display = Display();
    if (display.ShowGarmentMeasure) {
        for (GarmentMeasure* measure : list3DGarmentMeasure) {
            if (!measure)
                continue;
            if (measure->HasMeasuringPlane()) {
                bits.push_back(measure->IsMeasuringPlaneShown());
                measure->SetMeasuringPlaneShown(false);
            }
            measure->SelectUnlessLinkedSelected();
        }
    }
    display.ShowUserSpecifiedConstraint = false;
    display.ShowCutLine3DPattern = false;
    display.ShowCutLine3DAvatar = false;
}

// Like the three setters after it, this only stores the switch; unlike SetShowSeamLine, it asks
// for no refresh.
void ClothController::SetShowUserSpecifiedConstraint(bool on)
{
    Display().ShowUserSpecifiedConstraint = on;
}

void ClothController::SetShowGarmentMeasure(bool on)
{
    Display().ShowGarmentMeasure = on;
}

void ClothController::SetShowCutLine3DPattern(bool on)
{
    Display().ShowCutLine3DPattern = on;
}

void ClothController::SetShowCutLine3DAvatar(bool on)
{
    Display().ShowCutLine3DAvatar = on;
}

} // namespace Quilvane
