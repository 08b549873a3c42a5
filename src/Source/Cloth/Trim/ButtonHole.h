#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "Source/Cloth/Trim/ButtonBase.h"
#include "Source/Ingredient/Transform/HeldElement.h"
#include "Source/Ingredient/Trim/IStyleUser.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Line/ParametricPoint.h"

namespace Quilvane {

class ButtonHead;
class ButtonHoleStyle;
class PatternList;
class Texture;

// A buttonhole cut into the garment: a print rectangle (four outline points)
// on the pattern of sewing area 0, sized by its style's image, with further
// sewing areas on the layers below. A button fastened through it sits at its
// bind point: the point at bindPosition percent along the slit, which runs
// from the middle of edge 0-3 to the middle of edge 1-2. The layer bind
// point is that point carried through the layers onto the last area's
// pattern.
class ButtonHole : public PrintTexture, public ButtonBase, public IStyleUser {
public:
    // The default name: "ButtonHole_" and the element ID.
    ButtonHole();
    // A rectangle of the style's image size centred at centre (on the
    // pattern of the first center), then InitFromStyle.
    ButtonHole(ButtonHoleStyle* style, const std::vector<ParametricPoint>& centers, const std::vector<int>& sides,
               const vec2& centre);
    // A copy for placing at the centers. With keepPlacement the copy lies
    // exactly on the source (and is a preview); without, it takes the
    // source's turn and bind position at the new place.
    ButtonHole(const ButtonHole& source, const std::vector<ParametricPoint>& centers, const std::vector<int>& sides,
               const vec2& centre, bool keepPlacement);
    // The copy a pattern copy makes of its prints: the print moved by
    // offset, the closed flag, the style and the sewing areas as they are.
    ButtonHole(ButtonHole& source, const vec2& offset, bool linkCopy);
    ~ButtonHole() override;

    PrintTexture* CopyPrint(const vec2& offset, bool linkCopy) override;
    // Without a front material the image stays.
    void TakeFrontMaterialImage() override;
    bool IsButtonHole() const override { return true; }
    PrintStacking GetPrintStacking() const override { return PrintStacking::ButtonHole; }
    // The button tools pick holes by GetPickDistance2D; the shape pick never
    // hits one.
    Transformer* Pick(const vec2&, float, bool, unsigned int, Camera*, bool) override { return nullptr; }

    // --- Element: the selection is that of the sewing areas. ---
    void SetVisible(bool visible) override;
    bool IsSelected() const override;
    void Select() override;
    // Selects area 0 only while a button tool is the current 3D tool.
    bool SelectUnlessLinkedSelected() override;
    void Deselect() override;
    // Area 0's center on its pattern's mesh; (0, 0, 0) without areas.
    vec3 GetCenter() const override;
    // Area 0's triangle normal; (0, 0, 1) without areas.
    vec3 GetNormal() const override;
    float GetRadius() const override { return 200.0f; }
    void CollectSelectionStates(std::vector<SelectedElement>& out) override;
    void SelectFromRecord(const SelectedElement& record) override;
    void GetCenter3DInto(vec3& out) const { out = GetCenter(); }
    void GetNormal3DInto(vec3& out) const { out = GetNormal(); }

    // --- Fabric: the style's. Without a style the print's own. ---
    std::shared_ptr<Fabric> GetFabric() override;
    std::shared_ptr<Fabric> GetFabricConst() const override;
    void CollectMaterials(std::vector<Material*>& materials) override;

    // --- ButtonBase. ---
    // Turns the rectangle about its bounding-box centre to the angle.
    float SetAngle(int degrees) override;
    using ButtonBase::GetAngle;
    // Tacks sewing the layers together around the hole: area 0 through
    // every following valid area.
    void RebuildTacks() override;
    void GetTiltToNormal(vec3& normal, vec3& axis, float& degrees) override;
    void Draw3D() override;
    // Area 0: the distance to the slit or a short edge; area i > 0: the
    // distance to that layer's horizontal anchor mark.
    float GetPickDistance2D(const vec2& point, int areaIndex) const override;
    // The areas, then both bind points.
    void RelocateSewingAreas() override;
    // The areas' patterns, then the rectangle laid anew around area 0 at the
    // style's image size and the bind points recomputed.
    void ResolveAfterLoad(unsigned int version) override;
    // The bind point's 2D position.
    vec2 GetPosition2D() const override;

    // --- Style. ---
    void InitFromStyle(ButtonHoleStyle* style, const std::vector<ParametricPoint>& centers,
                       const std::vector<int>& sides);
    ButtonHoleStyle* GetHoleStyle() const;
    // Takes one use of the style; a style with a base texture sizes the
    // rectangle to its image.
    void SetStyle(ButtonHoleStyle* style);
    void SetHoleStyle(ButtonHoleStyle* style) { SetStyle(style); }
    // The style's image size in millimetres; (0, 0) without one.
    vec2 GetStyleImageSize() const;
    // --- IStyleUser: the style's print was resized, or its fabric replaced. ---
    ButtonStyleBase* GetUsedStyle() const override { return GetStyle(); }
    void ApplyStyleSize(float width, float height) override { SetSize(width, height); }
    void ApplyStyleFabric() override;

    // --- Size. Nothing without sewing areas. The texture size always
    // follows the style's image, whatever the arguments. ---
    void SetSize(float width, float height);
    const vec2& GetTextureSize() const { return textureSize; }
    bool IsSizeUpToDate() const { return sizeUpToDate; }
    void SetSizeUpToDate(bool value) { sizeUpToDate = value; }

    // --- Bind position and bind points. ---
    float GetBindPosition() const { return bindPosition; }
    // Not clamped; re-fastens the arbiters of this hole.
    void SetBindPosition(float percent);
    // Relocates, then lays the bind point at the bind position and carries
    // it through the layers; with refreshPairedButton a closed hole
    // re-places its button.
    void UpdateBindPoints(bool refreshPairedButton);
    ParametricPoint ComputeBindPoint() const;
    // p0 + (p1 - p0)·bindPosition% + (p3 - p0)/2, in world coordinates.
    vec2 GetBindPoint2D() const;
    // The first triangle of area 0's pattern's 2D mesh holding the point;
    // a reset point when none does.
    ParametricPoint LocatePointOnPattern(const vec2& point) const;
    const ParametricPoint& GetBindPoint() const { return bindPoint; }
    const ParametricPoint& GetLayerBindPoint() const { return layerBindPoint; }
    // Anchored and both bind points valid.
    bool IsPlaced() const;
    // The button fastened through this hole; null when open.
    ButtonHead* GetPairedHead() const;
    bool IsReadyForSimulation() const;

    // --- Following the pattern. ---
    // The hole's centre (the mean of its four outline points) goes where the
    // pattern took the point of the pattern under it, and area 0 takes that
    // point again, its triangle found anew. Nothing unless the hole has four
    // outline points.
    void FollowPatternTransform(const mat3& previous, const mat3& current) override;
    // Moves the shape by a world offset while its parent stays.
    void MoveByWorldOffset(const vec2& offset) { TranslateByWorldOffset(offset); }
    // Both corners of the bounds become area 0's position, when placed.
    void CollapseBoundsToAnchor() override;
    // The areas' 2D measures.
    void UpdateMeasures() override { ButtonBase::UpdateMeasures(); }

    // --- Align tools: the bind point stands for the hole. ---
    // The offset that puts the bind point at step k of spacing s from the
    // reference's left (axis 0) or top (axis 1) edge; stored as the pending
    // offset.
    vec2 ComputeDistributeOffset(const vec2& referenceMin, const vec2& referenceMax, float spacing, int index,
                                 int axis);
    void AccumulateDistributeExtent(bool vertical, float& total, const vec2& reference) const;

    // --- Drawing (render library, ButtonHoleDraw.cpp). ---
    void Draw2D(int mode, bool draw);
    void DrawOutline2D(float lineWidth, const vec4& colour) const;
    void DrawOutlinePreview2D(const mat3& matrix, const vec2& offset, float lineWidth, const vec4& colour) const;
    void DrawAnchorMarks2D(unsigned int flags) const;
    void DrawOutline3D() const;
    static void DrawHorizontalMark2D(const vec2& centre, float halfLength, float lineWidth, const vec4& colour);

    // --- Record. The print list writes "bButtonHole", then
    // "uiButtonHeadStyleIndex" (the style's position among the document's
    // listed hole styles), "mapPrintTexture" (the print), "mapButtoneBase"
    // (the ButtonBase keys) and "fLockParameter" (the bind position). The
    // reader keeps a hole only when it found its style. ---
    void SavePrint(KqVariantMap& map, const PieceWriteStores& stores) override;
    bool LoadPrint(const KqVariantMap& map, int version, const QString& folder, unsigned int patternBase = 0,
                   int styleIndexOffset = 0) override;
    // The older project stream: the style index, the print and the
    // ButtonBase stream form.
    bool LoadLegacy(FILE* file, int version, const PatternList& patterns, const QString& folder,
                    unsigned int patternBase, int styleIndexOffset);

    // --- Forms of the anchor kept for the tools and the editor. ---
    // Area 0's center; null without areas.
    const ParametricPoint* GetParametricPoint() const;
    // Area 0 takes the point (one area is made when there is none); null
    // removes every area.
    void SetParametricPoint(std::unique_ptr<ParametricPoint> point);
    // ResolveAfterLoad against the given list (the garment reader's, read
    // before the meshes are built): the areas' patterns and the rectangle.
    void ResolveAnchor(const PatternList& patterns);
    // After the patterns' meshes changed: the areas and bind points found
    // again, the tacks rebuilt.
    void RelocateAnchor();
    // Area 0's measure (an empty one without areas).
    const Measure2D& GetAnchorMeasure() const;
    Measure2D& GetAnchorMeasure();

    // The four outline points in world coordinates; empty unless there are
    // exactly four.
    std::vector<vec2> GetOutlineWorldPoints() const;

    // Area-0 side's colour pass of the tacks: selected holes draw their
    // tack ends. Render library.
    void DrawTacks3D() const;

    // The image the hole shows: the base texture of its face-0 material,
    // held with one count; null when none or when it no longer exists.
    Texture* GetPrintTexture() const;
    void SetPrintTexture(Texture* texture);

private:
    void InitDefaults();
    // The rectangle laid anew around area 0 at the style's image size.
    void LayAroundFirstArea();
    // The four outline points around c (the hole's own frame).
    void LayRectangle(const vec2& centre, float width, float height);

    float bindPosition = 50.0f;
    ParametricPoint bindPoint;
    ParametricPoint layerBindPoint;
    bool sizeUpToDate = true;
    vec2 textureSize{0.0f, 0.0f};
    HeldElement printTexture;
    Measure2D emptyMeasure;
};

// Buttonholes are written into a garment only while the document lists a
// buttonhole style: the record names its style by position in that list, and
// a reader finding none would drop the hole or give it another style.
bool AreButtonHolesWritten();

// The OpenGL side of a buttonhole's 3D drawing (its tacks), installed by the
// render layer at start-up; without one Draw3D draws nothing.
using ButtonHoleDrawing = void (*)(const ButtonHole& hole);
void SetButtonHoleDrawing(ButtonHoleDrawing drawing);
ButtonHoleDrawing GetButtonHoleDrawing();

} // namespace Quilvane
