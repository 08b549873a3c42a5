#pragma once

// The display switches of the simulated garment in the 3D window: which
// auxiliary geometry is drawn, the style-line colour and width, the basting
// opacity, and the cloth render and fit-map modes. The Library holds the live
// instance; it is read from the settings (group "Status/Cloth Display State")
// when the Library is made and written back when it is cleared. Tools that
// change the display for a while keep a copy and copy it back.

namespace Quilvane {

class ClothControllerDisplayState {
public:
    ClothControllerDisplayState() = default;
    ClothControllerDisplayState(const ClothControllerDisplayState& other) = default;
    ClothControllerDisplayState& operator=(const ClothControllerDisplayState& other) = default;
    virtual ~ClothControllerDisplayState() = default;

    // The cloth drawing mode in force now (0 to 4; the fit map draws in 2).
    int GetClothRenderMode() const { return renderMode; }
    void SetRenderMode(int mode) { renderMode = mode; }
    // The mode the user chose; the only mode that is saved.
    int GetDisplayMode() const { return displayMode; }
    void SetDisplayMode(int mode) { displayMode = mode; }
    // -1 while no fit map is shown. Toggling the mode in force turns the
    // fit map off; any other mode becomes the mode.
    int GetFitMapMode() const { return fitMapMode; }
    void ToggleFitMapMode(int mode) { fitMapMode = fitMapMode == mode ? -1 : mode; }
    int GetRenderModeBeforeFitMap() const { return renderModeBeforeFitMap; }
    void SetRenderModeBeforeFitMap(int mode) { renderModeBeforeFitMap = mode; }

    // Every member except ShowPuckering and the two cut-line switches, which
    // keep their values.
    void CopyFrom(const ClothControllerDisplayState& other);

    // Keys missing from the settings keep their members; a number that does
    // not convert or is not finite keeps its default, and a stored display
    // mode outside 0 to 4 is ignored. The loaded display mode is also the
    // render mode.
    void Load();
    void Save() const;

    bool ShowUserSpecifiedConstraint = true;
    bool ShowConstraint = false;
    bool ShowProximity = false;
    bool ShowEdgeProximity = false;
    bool ShowIntersection = false;
    bool ShowCollision = false;
    bool ShowEdgeCollision = false;
    bool ShowSeamLine = true;
    bool ShowInternalLine = true;
    bool ShowPuckering = true;
    bool ShowInternalPolygon = true;
    bool ShowSeamSpring = true;
    bool ShowLineLength = false;
    bool ShowMemo = false;
    bool ShowPatternName = false;
    bool ShowBastingPoints = false;
    bool ShowBasePolyline = true;
    float BastingOpacity = 0.4f;
    bool ShowStyleLine = false;
    bool ShowStyleLineSilhouette = false;
    // Red, green, blue, alpha in 0 to 1.
    float StyleLineColor[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float StyleLineWidth = 1.0f;
    bool ShowPiping = true;
    bool ShowButton = true;
    bool ShowGarmentMeasure = true;
    bool ShowCutLine3DPattern = true;
    bool ShowCutLine3DAvatar = true;

private:
    int renderMode = 1;
    int displayMode = 1;
    int fitMapMode = -1;
    int renderModeBeforeFitMap = 1;
};

} // namespace Quilvane
