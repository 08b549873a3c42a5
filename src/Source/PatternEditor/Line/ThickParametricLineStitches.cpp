// The bands a thick line builds along itself: the stitch rows of its
// topstitch style, its puckering band, its seam normal-map bands and the
// width band of an outer seam allowance.
#include <algorithm>
#include <cmath>
#include <memory>

#include <QtGlobal>

#include "Source/Cloth/Trim/BindedTrimObject.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/SceneGraph/GraphicOption.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/Fabric/Material2DList.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Sewing/SeamLineNormalMapProperty.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/Stitch/MultiStitchProperty.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"

namespace Quilvane {

namespace {

// The trims of at most this many stitch entries take their materials.
constexpr size_t kTrimsPerStyle = 5;

// Gates the puckering and seam normal-map bands. Stitch rows are built without asking it.
bool UsesShader()
{
    return GraphicOption::GetInstance()->GetUseShader();
}

// For any other type RebuildStitchRegions retires the old regions and makes no rows.
bool BuildsStitchRows(int type)
{
    return type == ThickParametricLine::kPlain || type == ThickParametricLine::kStitch ||
           type == ThickParametricLine::kSeamAllowanceBand || type == ThickParametricLine::kSeamLineStitch;
}

// Zigzag-like stitches of a seam-line stitch lie on one side of the seam.
int StitchRowSide(const ThickParametricLine& line, const StitchProperty& stitch)
{
    if (line.GetThickLineType() != ThickParametricLine::kSeamLineStitch)
        return 0;
    const QString name = stitch.GetStitchTypeName();
    if (name != QLatin1String("Zigzag") && name != QLatin1String("Overlock") && name != QLatin1String("ButtonHole"))
        return 0;
    return line.IsOnFirstSide() ? 3 : 4;
}

} // namespace

// The list takes ownership. The returned pointer is borrowed and ends with the region, when
// ClearRegions or, after retirement, DeleteRetiredRegions deletes it.
ThickRegion* ThickParametricLine::AppendRegion(std::unique_ptr<ThickRegion> region)
{
    Q_ASSERT(region != nullptr);
    ThickRegion* made = region.release();
    regions.push_back(made);
    return made;
}

// Moves the regions aside instead of deleting them, so pointers handed out by CollectRegions
// remain valid until DeleteRetiredRegions or ClearRegions runs.
void ThickParametricLine::RetireRegions()
{
    for (ThickRegion* region : regions)
        retiredRegions.push_back(region);
    // The retired vector owns them now: empty the list without deleting.
    regions.std::vector<ThickRegion*>::clear();
}

void ThickParametricLine::DeleteRetiredRegions()
{
    retiredRegions.Clear(true);
}

// Lets go of both presets and deletes current and retired regions at once, along with the trims.
// No region pointer taken from this line may be used afterwards.
void ThickParametricLine::ClearRegions()
{
    ReleaseTopStitchStyle();
    ReleasePuckering();
    regions.Clear(true);
    retiredRegions.Clear(true);
    DeleteTrims();
}

void ThickParametricLine::RebuildRegions(bool flag)
{
    for (ThickRegion* region : regions) {
        if (region != nullptr)
            region->Rebuild(flag);
    }
}

// Each neighbour rebuilds just its own regions and does not pass the call on, so a change cannot
// run round a closed outline.
void ThickParametricLine::RebuildRegionsWithNeighbours()
{
    RebuildRegions(false);
    if (ThickParametricLine* start = GetStartNeighbour())
        start->RebuildRegions(false);
    if (ThickParametricLine* end = GetEndNeighbour())
        end->RebuildRegions(false);
}

void ThickParametricLine::BindRegionsToCloth(std::vector<Mesh2DTriangleBox>& triangles, const Mesh2DVoxel& hash)
{
    for (ThickRegion* region : regions) {
        if (region != nullptr)
            region->BindToCloth(triangles, hash);
    }
}

bool ThickParametricLine::IsOnPlainShape() const
{
    // Shapes carry no side-reversal flag of their own, so only the kind counts.
    const Shape2D* shape = GetShape();
    return shape != nullptr && !shape->IsPatternKind();
}

void ThickParametricLine::CollectRegions(std::vector<ThickRegion*>& out, bool texCoordsOnBind) const
{
    for (ThickRegion* region : regions) {
        Q_ASSERT(region != nullptr);
        // Where asserts are compiled out, a null entry is skipped here instead of being
        // dereferenced.
        if (region == nullptr)
            continue;
        // The line is const, but its regions are not: collecting them also sets this flag on each
        // one.
        region->SetTexCoordsOnBind(texCoordsOnBind);
        out.push_back(region);
    }
}

void ThickParametricLine::CollectStitchRegions(std::vector<ThickRegion*>& out) const
{
    for (ThickRegion* region : regions) {
        if (region != nullptr && region->GetKind() == ThickRegionKind::Stitch)
            out.push_back(region);
    }
}

// Makes the band for one row of one stitch, plus a second band when the stitch has a normal map.
// Both carry the same row and stitch index. Only the stitch band is returned; the other is reached
// through the region list.
ThickRegion* ThickParametricLine::CreateStitchRowRegion(StitchProperty* stitch, int side, int row, int stitchIndex,
                                                        bool rebuild)
{
    ThickRegion* band = AppendRegion(std::make_unique<ThickRegion>(this, stitch, false, side, true, false));
    band->SetRow(static_cast<uint32_t>(row));
    band->SetStitchIndex(stitchIndex);
    band->RefreshColorway();
    ThickRegion* normalBand = nullptr;
    if (stitch != nullptr && stitch->HasNormalMap()) {
        normalBand = AppendRegion(std::make_unique<ThickRegion>(this, stitch->GetNormalMapProperty(), false));
        normalBand->SetRow(static_cast<uint32_t>(row));
        normalBand->SetStitchIndex(stitchIndex);
    }
    // Rebuilding waits until row and stitch index are set, since the constructor is not given
    // them.
    if (rebuild) {
        band->Rebuild(false);
        if (normalBand != nullptr)
            normalBand->Rebuild(false);
    }
    return band;
}

ThickRegion* ThickParametricLine::CreatePuckeringRegion(PuckeringProperty* preset, int side, bool rebuild)
{
    return AppendRegion(std::make_unique<ThickRegion>(this, preset, side, rebuild));
}

ThickRegion* ThickParametricLine::CreateSeamNormalMapRegion(SeamLineNormalMapProperty* normalMap, int side,
                                                            bool rebuild)
{
    return AppendRegion(std::make_unique<ThickRegion>(this, normalMap, side, rebuild));
}

ThickRegion* ThickParametricLine::CreateRegion(float* ownedWidth, float width, bool rebuild)
{
    return CreateRegionWithSide(ownedWidth, 2, width, rebuild);
}

ThickRegion* ThickParametricLine::CreateRegionWithSide(float* ownedWidth, int side, float width, bool rebuild)
{
    return AppendRegion(std::make_unique<ThickRegion>(this, ownedWidth, side, width, rebuild));
}

// Without a style the present regions stay. With one they are retired first, and the puckering
// entries are matched to the stitches even if no rows are then made, because the type has none or
// create is false.
void ThickParametricLine::RebuildStitchRegions(bool rebuildNow, bool create)
{
    TopStitchStyleProperty* style = GetTopStitchStyle();
    if (style == nullptr)
        return;
    RetireRegions();
    SyncPuckeringWithStitches();
    MultiStitchProperty* multi = style->GetMultiStitch();
    if (multi == nullptr || !BuildsStitchRows(enThickLineType) || !create)
        return;
    for (int index = 0; index < multi->GetStitchCount(); ++index) {
        StitchProperty* stitch = multi->GetStitch(index);
        if (stitch == nullptr || !stitch->IsEnabled())
            continue;
        multi->LayOutStitchOffsets();
        const int side = StitchRowSide(*this, *stitch);
        // A stitch with two lines followed by one with a single line gives rows 0 and 1 for index
        // 0 and row 0 for index 1. A count of 0 gives no band.
        for (int row = 0; row < stitch->GetNumberOfLines(); ++row) {
            ThickRegion* band = CreateStitchRowRegion(stitch, side, row, index, rebuildNow);
            band->SetWidthScale(widthScale);
            // The width scale is set after the band was made, so the band is rebuilt for it
            // whether or not rebuildNow was given.
            band->Rebuild(false);
        }
    }
}

// Sizes the puckering entry at each index to span all rows of the stitch at the same index.
// Disabled stitches and those without rows leave their entry unchanged.
void ThickParametricLine::SyncPuckeringWithStitches()
{
    const TopStitchStyleProperty* style = GetTopStitchStyle();
    const MultiStitchProperty* multi = style != nullptr ? style->GetMultiStitch() : nullptr;
    if (multi == nullptr)
        return;
    // Lists of different lengths come from files: only the indices both
    // have are matched.
    const int count = std::min(multi->GetStitchCount(), multi->GetPuckeringCount());
    for (int index = 0; index < count; ++index) {
        const StitchProperty* stitch = multi->GetStitch(index);
        PuckeringProperty* entry = multi->GetPuckering(index);
        if (stitch == nullptr || entry == nullptr || !stitch->IsEnabled())
            continue;
        const int rows = stitch->GetNumberOfLines();
        if (rows < 1)
            continue;
        // Rows lie at o, o + d, ...: one band centred on them covers them all.
        const float offset = stitch->GetOffset();
        const float distance = stitch->GetStitchDistance();
        // With offset 2, distance 3 and three rows, the rows lie at 2, 5 and 8: the centre is 2 +
        // 3 * 2 * 0.5 = 5 and the width is the base width plus 6. A single row gives its own
        // offset and the plain base width.
        entry->SetBandOffset(offset + distance * static_cast<float>(rows - 1) * 0.5f);
        entry->SetBandWidth(PuckeringProperty::GetBaseBandWidth() + distance * static_cast<float>(rows - 1));
    }
}

void ThickParametricLine::UpdateTrimMaterials()
{
    for (ThickRegion* region : regions) {
        if (region != nullptr &&
            (region->GetKind() == ThickRegionKind::Stitch || static_cast<int>(region->GetKind()) == 5))
            region->RefreshColorway();
    }
    // The style is needed only for trims, so a line without them leaves before the assert.
    if (trims.empty())
        return;
    const TopStitchStyleProperty* style = GetTopStitchStyle();
    const MultiStitchProperty* multi = style != nullptr ? style->GetMultiStitch() : nullptr;
    Q_ASSERT(multi != nullptr);
    if (multi == nullptr)
        return;
    // Trim i takes the current material of stitch i. A missing trim shape or material leaves that
    // trim as it is and the loop goes on.
    for (size_t i = 0; i < trims.size() && i < kTrimsPerStyle; ++i) {
        const StitchProperty* stitch = multi->GetStitch(static_cast<int>(i));
        FaceMaterial* material = stitch != nullptr ? stitch->GetCurrentMaterial() : nullptr;
        MatShape* shape = trims[i] != nullptr ? trims[i]->GetTrimShape() : nullptr;
        if (material == nullptr || shape == nullptr)
            continue;
        for (MatMesh* mesh : shape->GetMatMeshes()) {
            if (mesh != nullptr)
                mesh->SetMaterial(material);
        }
    }
}

void ThickParametricLine::RefreshColorway()
{
    for (ThickRegion* region : regions) {
        if (region != nullptr)
            region->RefreshColorway();
    }
    // Retired regions are still alive until they are deleted, so they follow the colorway too.
    for (ThickRegion* region : retiredRegions) {
        if (region != nullptr)
            region->RefreshColorway();
    }
}

// Without a preset nothing changes. With one the old regions are retired even if the shader is off
// or the type takes no puckering band, which leaves the line without regions.
void ThickParametricLine::RebuildPuckeringRegions(bool rebuildNow)
{
    PuckeringProperty* preset = GetPuckering();
    if (preset == nullptr)
        return;
    RetireRegions();
    if (UsesShader() && (enThickLineType == kOuterLinePuckering || enThickLineType == kSeamLinePuckering))
        CreatePuckeringRegion(preset, 1, rebuildNow);
}

void ThickParametricLine::SetSeamLineNormalMap(const std::shared_ptr<SeamLineNormalMapProperty>& normalMap,
                                               bool secondBand)
{
    ReleaseTopStitchStyle();
    ReleasePuckering();
    RetireRegions();
    // The bands below receive a raw pointer, so this shared pointer is what keeps the map alive
    // for them. It is stored even when no band is made.
    seamLineNormalMap = normalMap;
    if (normalMap == nullptr || enThickLineType != kSeamAllowanceBand || !UsesShader())
        return;
    CreateSeamNormalMapRegion(normalMap.get(), 1, true);
    if (secondBand)
        CreateSeamNormalMapRegion(normalMap.get(), 5, true);
}

float ThickParametricLine::GetSingleRegionOffset() const
{
    // Defined only for a line with exactly one region; with none or several the answer is 0, which
    // is also what SaveAttributes then records.
    if (regions.size() != 1 || regions[0] == nullptr)
        return 0.0f;
    return regions[0]->GetOuterSeamAllowanceWidth();
}

float ThickParametricLine::GetOuterSeamAllowanceWidthInDisplayUnit() const
{
    // The setter stores the width negated, so the sign is dropped for display.
    return Library::GetInstance()->ToDisplayUnit(std::fabs(GetSingleRegionOffset()));
}

void ThickParametricLine::SetOuterSeamAllowanceWidthInDisplayUnit(float width)
{
    // Written so that NaN fails too.
    if (regions.size() != 1 || regions[0] == nullptr || !(width > 0.0f) || !std::isfinite(width))
        return;
    // Where display and internal units agree, a width of 10 is stored as -10 and shown as 10
    // again. The neighbours are rebuilt with the line.
    regions[0]->SetOuterSeamAllowanceWidth(-Library::GetInstance()->FromDisplayUnit(width));
    RebuildRegionsWithNeighbours();
}

// The scale is kept in the line as well, because RebuildStitchRegions applies it to rows made
// later. Nothing is rebuilt here, so that remains for the caller.
void ThickParametricLine::SetWidthScale(float scale)
{
    widthScale = scale;
    for (ThickRegion* region : regions) {
        if (region != nullptr)
            region->SetWidthScale(scale);
    }
}

namespace {

// The outline points of a line's width bands in its shape's frame: each
// edge's start and the last edge's end.
void AppendWidthBandOutline(const ThickParametricLine& line, std::vector<vec2>& localPoints)
{
    for (const ThickRegion* region : line.GetRegions()) {
        if (region == nullptr || region->GetKind() != ThickRegionKind::WidthBand)
            continue;
        const ThickRegionVertexList& vertices = region->GetVertices();
        const auto append = [&](int32_t index) {
            // The sign is tested before the cast, since a negative index would turn into a huge
            // unsigned one.
            if (index >= 0 && static_cast<size_t>(index) < vertices.size() && vertices[index] != nullptr)
                localPoints.push_back(vertices[index]->position);
        };
        // Edges 0-1, 1-2 and 2-3 give the points 0, 1, 2 and 3. This relies on every edge starting
        // where the one before it ended; the final end has to be added separately.
        const ThickRegionEdge* last = nullptr;
        for (const ThickRegionEdge* edge : region->GetEdges()) {
            if (edge == nullptr)
                continue;
            append(edge->startIndex);
            last = edge;
        }
        if (last != nullptr)
            append(last->endIndex);
    }
}

} // namespace

// Registers the function above as a plain pointer. It holds no state and receives the line as an
// argument, so one call serves all lines.
void InstallSeamAllowanceOutlineSource()
{
    SetSeamAllowanceOutlineSource(&AppendWidthBandOutline);
}

} // namespace Quilvane
