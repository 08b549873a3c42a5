#include <algorithm>
#include <cmath>
#include <vector>

#include "Simulation/Base/VectorMath.h"
#include "Source/Common/KqAssert.h"
#include "Source/PatternEditor/Line/InstructionLine.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Line/ThickRegion.h"
#include "Source/PatternEditor/Pattern/IPatternPiece.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

// The source polyline a rebuild samples; freed when the rebuild ends, however
// it ends.
struct SourcePolyline {
    ThickRegionEdgeList edges;
    ThickRegionVertexList points;
    SourcePolyline() = default;
    SourcePolyline(const SourcePolyline&) = delete;
    SourcePolyline& operator=(const SourcePolyline&) = delete;
    ~SourcePolyline()
    {
        for (ThickRegionEdge* edge : edges)
            delete edge;
        for (ThickRegionVertex* point : points)
            delete point;
    }
};

// Widths and texture lengths below the shortest band length lay no band: a
// length of almost nothing read from a record would otherwise ask for billions
// of dashes.
bool IsUsableLength(float v)
{
    return std::isfinite(v) && v >= ThickRegion::kMinBandLength;
}

// One outline line's piece of the walk: the line's index and the two line
// parameters, in walking order.
struct WalkStep {
    int index = 0;
    float from = 0.0f;
    float to = 0.0f;
};

// The pieces of the outline the line covers, in its own direction: forward
// walks increasing line indices from parameter 0 to 1, backward walks
// decreasing indices from 1 to 0, each wrapping around the outline. A whole
// loop comes back to its start line and ends where it started.
std::vector<WalkStep> WalkOutline(const ThickParametricLine& owner, bool wholeLoop)
{
    std::vector<WalkStep> steps;
    const Shape2D* shape = owner.GetShape();
    const LineList& outline = shape->GetLineList();
    const int n = static_cast<int>(outline.size());
    const int startIndex = owner.GetStartLineIndex();
    KQ_ASSERT(startIndex >= 0 && startIndex < n);
    if (startIndex < 0 || startIndex >= n)
        return steps;
    const bool forward = owner.GetDirection();
    const float nearEnd = forward ? 0.0f : 1.0f;
    const float farEnd = forward ? 1.0f : 0.0f;
    int endIndex = owner.GetEndLineIndex();
    float endRatio = owner.GetEndRatio();
    if (wholeLoop) {
        // However the meeting ends are stored, the loop closes at its start.
        endIndex = startIndex;
        endRatio = owner.GetStartRatio();
    }
    if (endIndex < 0 || endIndex >= n)
        return steps;

    int i = startIndex;
    float a = owner.GetStartRatio();
    // n + 1 visits cover a walk that starts and ends on one line.
    for (int visit = 0; visit <= n; ++visit) {
        const bool canStop = forward ? a <= endRatio : a >= endRatio;
        const bool goAround = wholeLoop && visit == 0;
        if (i == endIndex && canStop && !goAround) {
            steps.push_back({i, a, endRatio});
            return steps;
        }
        steps.push_back({i, a, farEnd});
        if (wholeLoop && n == 1) {
            // A single closed line: the rest of it, up to the start.
            steps.push_back({i, nearEnd, endRatio});
            return steps;
        }
        i = forward ? (i + 1) % n : (i + n - 1) % n;
        a = nearEnd;
    }
    return steps;
}

// An open span that starts where it ends on one line covers nothing.
bool HasNoSpan(const ThickParametricLine& owner)
{
    return !owner.IsWholeLoop(false) && owner.GetStartLine() == owner.GetEndLine() &&
           owner.GetStartRatio() == owner.GetEndRatio();
}

} // namespace

void ThickRegion::Rebuild(bool)
{
    if (line == nullptr || line->GetShape() == nullptr)
        return;
    // A span of no length keeps what it had.
    if (HasNoSpan(*line))
        return;
    Clear();

    // Kinds 3 and 6 take their width from the value they own, its sign
    // telling the side; every other width must be positive.
    const bool ownsWidth = kind == ThickRegionKind::WidthBand || kind == ThickRegionKind::InstructionSymbol;
    if (ownsWidth && ownedWidth == nullptr)
        return;
    const float width = ownsWidth ? std::fabs(GetWidth()) : GetWidth();
    if (!IsUsableLength(width) || !IsUsableLength(GetTextureLength()))
        return;

    const bool instruction = IsInstructionLineRegion();
    if (instruction) {
        UpdateInstructionWidth();
        if (kind == ThickRegionKind::InstructionSymbol) {
            BuildInstructionSymbol();
            return;
        }
    }

    SourcePolyline source;
    const bool outerSeamAllowance = IsOuterSeamAllowance();
    if (outerSeamAllowance) {
        BuildOuterSeamAllowance();
    } else {
        CollectLinePolyline(line, source.edges, source.points, false);
        BuildBandOutline(source.edges, source.points);
    }

    if (line->GetReverseDirection())
        ReverseDirection();

    if (!outerSeamAllowance) {
        if (kind == ThickRegionKind::Stitch)
            BuildStitchQuads(true);
        else
            BuildBandQuads();
        ComputeQuadTexCoords();
        TransformQuadsToShape();
    }
    if (outerSeamAllowance || instruction)
        TransformVerticesToShape();
}

void ThickRegion::BuildInstructionSymbol()
{
    if (line == nullptr || line->GetShape() == nullptr)
        return;
    if (HasNoSpan(*line))
        return;
    const auto* instruction = dynamic_cast<const InstructionLine*>(line);
    if (instruction == nullptr)
        return;
    switch (instruction->GetInstructionType()) {
    case 0: BuildFoldArcs(); break;
    case 1: BuildFoldBracket(); break;
    case 2: BuildEndArrow(true); break;
    case 3: BuildEndArrow(false); break;
    case 4:
        BuildEndArrow(true);
        BuildEndArrow(false);
        break;
    case 5: BuildShrinkArrows(); break;
    case 6: BuildGatherWave(); break;
    case 7: BuildCutLineSymbol(); break;
    case 8: Clear(); return;
    default: break;
    }
    TransformVerticesToShape();
}

void ThickRegion::UpdateInstructionWidth()
{
    if (kind != ThickRegionKind::WidthBand && kind != ThickRegionKind::InstructionSymbol)
        return;
    const auto* instruction = dynamic_cast<const InstructionLine*>(line);
    if (instruction == nullptr || instruction->GetThickLineType() != 14)
        return;
    // Within [0.1, 10] times the drawn size, whatever a file held.
    const float scale = instruction->GetSymbolScale();
    const int type = instruction->GetInstructionType();
    if (type == 0 || (type >= 2 && type <= 7))
        widthValue = scale * 10.0f;
    else if (type == 1)
        widthValue = scale * 15.0f;
}

void ThickRegion::CollectLinePolyline(ThickParametricLine* owner, ThickRegionEdgeList& sourceEdges,
                                      ThickRegionVertexList& sourcePoints, bool)
{
    const Shape2D* shape = owner != nullptr ? owner->GetShape() : nullptr;
    KQ_ASSERT(shape != nullptr);
    if (shape == nullptr)
        return;
    const LineList& outline = shape->GetLineList();
    const std::vector<WalkStep> steps = WalkOutline(*owner, owner->IsWholeLoop(false));

    // Each point pair with the outline line it lies on.
    std::vector<vec2> pairs;
    std::vector<Line*> pairLines;
    for (const WalkStep& step : steps) {
        const size_t before = pairs.size();
        outline[step.index]->GetSegmentsBetween(step.from, step.to, pairs);
        KQ_ASSERT((pairs.size() - before) % 2 == 0);
        pairLines.resize(pairs.size() / 2, outline[step.index]);
    }
    KQ_ASSERT(pairs.size() % 2 == 0);

    const mat3 world = shape->GetWorldMatrix();
    const bool twice = owner->IsOnPlainShape() && owner->GetBothSideOnInnerShape();
    for (int pass = 0; pass < (twice ? 2 : 1); ++pass) {
        for (size_t k = 0; k + 1 < pairs.size(); k += 2) {
            const ThickRegionVertex* a = FindOrAddVertex(LineDetail::Map2D(world, pairs[k]), sourcePoints);
            const ThickRegionVertex* b = FindOrAddVertex(LineDetail::Map2D(world, pairs[k + 1]), sourcePoints);
            // A piece of no length carries no direction for the band.
            if (a->index == b->index)
                continue;
            // Only width bands remember the outline line an edge came from.
            Line* from = kind == ThickRegionKind::WidthBand ? pairLines[k / 2] : nullptr;
            sourceEdges.push_back(new ThickRegionEdge(a->index, b->index, from));
        }
    }
}

void ThickRegion::CollectOwnerLineEdges(ThickRegionEdgeList& sourceEdges, ThickRegionVertexList& sourcePoints)
{
    for (ThickRegionEdge* edge : edges)
        delete edge;
    edges.clear();
    CollectLinePolyline(line, sourceEdges, sourcePoints, false);
}

void ThickRegion::CollectMeshEdges(ThickRegionEdgeList& sourceEdges, ThickRegionVertexList& sourcePoints)
{
    const Shape2D* shape = line != nullptr ? line->GetShape() : nullptr;
    const Shape2D* pattern = line != nullptr ? line->GetPattern() : nullptr;
    const auto* piece = dynamic_cast<const IPatternPiece*>(pattern);
    if (shape == nullptr || piece == nullptr)
        return;
    const LineList& outline = shape->GetLineList();
    const bool whole = line->IsWholeLoop(false);
    std::vector<WalkStep> steps = WalkOutline(*line, whole);
    if (whole) {
        // Every line once, end to end.
        const bool forward = line->GetDirection();
        steps.clear();
        const int n = static_cast<int>(outline.size());
        for (int k = 0; k < n; ++k)
            steps.push_back({forward ? k : n - 1 - k, forward ? 0.0f : 1.0f, forward ? 1.0f : 0.0f});
    }
    const int vertexCount = piece->GetMesh2DVertexCount();
    const mat3 toWorld = pattern->GetWorldMatrix();
    for (const WalkStep& step : steps) {
        Line* outlineLine = outline[step.index];
        const std::vector<uint32_t>& meshPoints = outlineLine->GetMeshPointIndices();
        if (meshPoints.empty() || outlineLine->GetFlatMeshPointRatios().size() != meshPoints.size())
            continue;
        const int first = static_cast<int>(outlineLine->FindNearestRatioIndex(step.from, true));
        const int last = static_cast<int>(outlineLine->FindNearestRatioIndex(step.to, true));
        const int stride = last >= first ? 1 : -1;
        for (int k = first; k != last; k += stride) {
            const uint32_t va = meshPoints[k];
            const uint32_t vb = meshPoints[k + stride];
            // A remeshed pattern may no longer hold the line's vertices.
            if (va >= static_cast<uint32_t>(vertexCount) || vb >= static_cast<uint32_t>(vertexCount) || va == vb)
                continue;
            const ThickRegionVertex* a = FindOrAddVertex(
                LineDetail::Map2D(toWorld, piece->GetMesh2DPosition(static_cast<int>(va))), sourcePoints);
            const ThickRegionVertex* b = FindOrAddVertex(
                LineDetail::Map2D(toWorld, piece->GetMesh2DPosition(static_cast<int>(vb))), sourcePoints);
            if (a->index != b->index)
                sourceEdges.push_back(new ThickRegionEdge(a->index, b->index, outlineLine));
        }
    }
}

void ThickRegion::ReverseDirection()
{
    edges.reverse();
    for (ThickRegionEdge* edge : edges)
        std::swap(edge->startIndex, edge->endIndex);
}

void ThickRegion::ComputeQuadTexCoords()
{
    KQ_ASSERT(static_cast<int>(kind) <= 4);
    if (static_cast<int>(kind) > 4)
        return;
    if (kind == ThickRegionKind::Stitch) {
        // One whole texture per dash; zigzag rows take one half of it.
        for (ThickRegionQuad& quad : quads) {
            if (side == 3)
                quad.texCoords = {vec2(0.0f, 0.5f), vec2(0.0f, 1.0f), vec2(1.0f, 1.0f), vec2(1.0f, 0.5f)};
            else if (side == 4)
                quad.texCoords = {vec2(0.0f, 0.5f), vec2(0.0f, 0.0f), vec2(1.0f, 0.0f), vec2(1.0f, 0.5f)};
            else
                quad.texCoords = {vec2(0.0f, 0.0f), vec2(0.0f, 1.0f), vec2(1.0f, 1.0f), vec2(1.0f, 0.0f)};
        }
        return;
    }

    const float repeat = GetTextureLength();
    const float scaleV = GetTextureScaleV();
    if (!(repeat > 0.0f) || !(scaleV > 0.0f))
        return;
    const float v0 = 0.0f;
    const float v1 = GetTextureExtentV() / scaleV;
    // One continuous strip: u grows by the quad's length over the repeat.
    for (size_t q = 0; q < quads.size(); ++q) {
        ThickRegionQuad& quad = quads[q];
        if (quad.corners.size() < 4)
            continue;
        const vec2 d = quad.corners[2] - quad.corners[1];
        const float step = std::sqrt(d.x * d.x + d.y * d.y) / repeat;
        vec2 s0;
        vec2 s1;
        if (q == 0 || quads[q - 1].texCoords.size() < 4) {
            if (quad.endCode == 1) {
                s0 = vec2(-step, v0);
                s1 = vec2(0.0f, v1);
            } else if (quad.endCode == 2) {
                s0 = vec2(0.0f, v0);
                s1 = vec2(-step, v1);
            } else {
                s0 = vec2(0.0f, v0);
                s1 = vec2(0.0f, v1);
            }
            if (side == 5)
                std::swap(s0, s1);
        } else {
            s0 = quads[q - 1].texCoords[3];
            s1 = quads[q - 1].texCoords[2];
        }
        vec2 s2;
        vec2 s3;
        switch (quad.endCode) {
        case 1:
        case 2:
            s2 = vec2(s0.x, v1);
            s3 = vec2(s0.x, v0);
            break;
        case 3:
            s2 = vec2(s1.x + step, v1);
            s3 = vec2(s0.x, v0);
            break;
        case 4:
            s2 = vec2(s0.x + step, v1);
            s3 = vec2(s0.x, v0);
            break;
        default:
            s2 = vec2(s1.x + step, v1);
            s3 = vec2(s0.x + step, v0);
            break;
        }
        // The strip ends on a whole repeat; puckering keeps its measure.
        if (q + 1 == quads.size() && kind != ThickRegionKind::Puckering) {
            s2.x = std::trunc(s2.x + 1.0f);
            s3.x = std::trunc(s3.x + 1.0f);
        }
        if (side == 5)
            std::swap(s2, s3);
        quad.texCoords = {s0, s1, s2, s3};
    }
}

} // namespace Quilvane
