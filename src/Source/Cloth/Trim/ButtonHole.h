#pragma once

#include <cstdint>
#include <memory>

#include "Source/Ingredient/Transform/HeldElement.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Line/ParametricPoint.h"

namespace Quilvane {

class ButtonHoleStyle;
class PatternList;
class Texture;

// A button hole: a print that stays above the other prints of its pattern.
class ButtonHole : public PrintTexture {
public:
    ButtonHole();
    // A copy of the hole and its print part; the copy is not placed.
    ButtonHole(ButtonHole& source, const vec2& offset, bool linkCopy);
    ~ButtonHole() override;

    PrintTexture* CopyPrint(const vec2& offset, bool linkCopy) override;
    // Without a front material the image stays.
    void TakeFrontMaterialImage() override;
    bool IsButtonHole() const override { return true; }
    PrintStacking GetPrintStacking() const override { return PrintStacking::ButtonHole; }
    // The button tools pick holes by their own distance test; the shape
    // pick never hits one.
    Transformer* Pick(const vec2&, float, bool, unsigned int, Camera*, bool) override { return nullptr; }

    // The hole's place on its pattern; null while it is not placed.
    const ParametricPoint* GetParametricPoint() const { return anchor.get(); }
    void SetParametricPoint(std::unique_ptr<ParametricPoint> point) { anchor = std::move(point); }
    // Both corners of the bounds become the anchor's position, when placed.
    void CollapseBoundsToAnchor() override;
    // The anchor's 2D measure at the anchor, when the hole is placed on a
    // pattern.
    void UpdateMeasures() override;
    // The hole's centre (the mean of its four outline points) goes where the
    // pattern took the point of the pattern under it, and the anchor takes
    // that point again, its triangle found anew. Nothing unless the hole has
    // four outline points.
    void FollowPatternTransform(const mat3& previous, const mat3& current) override;
    const Measure2D& GetAnchorMeasure() const { return anchorMeasure; }
    Measure2D& GetAnchorMeasure() { return anchorMeasure; }

    // The image the hole shows: the base texture of its face-0 material,
    // held with one count; null when none or when it no longer exists.
    Texture* GetPrintTexture() const;
    void SetPrintTexture(Texture* texture);
    // The print record, then "iButtonHoleStyleIndex": the style's position
    // among the document's listed hole styles (-1 for none), then the
    // anchor's "mapCenter" while it lies on a pattern. Garments bring no
    // hole styles of their own, so the position is read against the
    // document's. The anchor's pattern stays a stored position until
    // ResolveAnchor; a damaged anchor leaves the hole unplaced (the hole
    // itself is kept).
    void SavePrint(KqVariantMap& map, const PieceWriteStores& stores) override;
    bool LoadPrint(const KqVariantMap& map, int version, const QString& folder, unsigned int patternBase = 0) override;
    // The anchor read since the last call takes its pattern from the list;
    // one naming no pattern of it stays without one.
    void ResolveAnchor(const PatternList& patterns);
    // The anchor's triangle and weights found again from its position.
    void RelocateAnchor();
    // The hole's style, held by element ID; null when none is set or it no
    // longer exists.
    void SetHoleStyle(ButtonHoleStyle* style);
    ButtonHoleStyle* GetHoleStyle() const;

private:
    Measure2D anchorMeasure;
    std::unique_ptr<ParametricPoint> anchor;
    HeldElement printTexture;
    uint32_t holeStyleID = 0;
    // The anchor's pattern is still a stored position.
    bool anchorPending = false;
};

} // namespace Quilvane
