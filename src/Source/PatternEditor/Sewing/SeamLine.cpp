/*
 * Ties one side of a seam, a span on a shape's closed outline, to the vertices of the cloth mesh.
 * The set-up methods give the line its span, CollectSegments finds the outline segments inside it,
 * and BuildMeshPointIndices flattens their vertices into one list in seam direction for the point,
 * edge and distance queries. After the outline is cut or meshed again, both steps have to run
 * again in that order. Failures stay readable as state: bValid for the mapping, bSegmentMismatch
 * for the walk.
 */
#include "Source/PatternEditor/Sewing/SeamLine.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QtGlobal>

#include "Simulation/Base/SpaceGeometry.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Line/Segment.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

const char* const kSource = "Source/PatternEditor/SeamLine";
constexpr int kSeamLineType = 4;
// Outline parameters that differ by less than this are one break parameter
// that two computations rounded apart.
constexpr float kStartTolerance = 0.00001f;

} // namespace

SeamLine::SeamLine()
{
    SetThickLineType(kSeamLineType);
}

// In the initialisers the parameter hides the member of the same name, so bValid tests the pointer
// that was passed in.
SeamLine::SeamLine(Pattern* pattern, std::vector<unsigned int> meshVertices)
    : arrMeshPointIndex(std::move(meshVertices))
    , pattern(pattern)
    , bValid(pattern != nullptr)
{
    SetThickLineType(kSeamLineType);
}

SeamLine::SeamLine(const SeamLine& other) : ThickParametricLine()
{
    SetThickLineType(kSeamLineType);
    CopyFrom(&other, false);
}

SeamLine& SeamLine::operator=(const SeamLine& other)
{
    if (this != &other)
        CopyFrom(&other, false);
    return *this;
}

SeamLine::~SeamLine() = default;

Pattern* SeamLine::GetPattern() const
{
    if (pattern)
        return pattern;
    return dynamic_cast<Pattern*>(ParametricLine::GetPattern());
}

void SeamLine::CollectSelectionStates(std::vector<SelectedElement>& /*out*/) {}

void SeamLine::ResetAsSeamLine()
{
    ReleaseTopStitchStyle();
    Reset();
    bVirtualSeam = false;
    SetThickLineType(kSeamLineType);
}

void SeamLine::Setup(Shape2D* shape, const vec3& color, Line* startLine, Line* endLine, float startRatio,
                     float endRatio, bool direction)
{
    ResetAsSeamLine();
    Set(shape, startLine, endLine, startRatio, endRatio, direction, false);
    SetColor(color);
    bValid = true;
}

bool SeamLine::SetupOnMappedPattern(const PatternList& oldPatterns, const SeamLine& source,
                                    const PatternList& newPatterns)
{
    ResetAsSeamLine();
    return FinishMappedSetup(source, AssignFromCopiedPatterns(oldPatterns, source, newPatterns));
}

bool SeamLine::SetupOnMappedShape(const std::vector<Shape2D*>& oldShapes, const SeamLine& source,
                                  const std::vector<Shape2D*>& newShapes)
{
    // The test is repeated after the assertion so that unequal or empty lists return before the
    // reset and leave the line as it was.
    kqAssert(!oldShapes.empty() && oldShapes.size() == newShapes.size(), kSource, __LINE__);
    if (oldShapes.empty() || oldShapes.size() != newShapes.size())
        return false;
    ResetAsSeamLine();
    return FinishMappedSetup(source, AssignFromCopiedShapes(oldShapes, source, newShapes));
}

bool SeamLine::FinishMappedSetup(const SeamLine& source, bool mapped)
{
    // The span's reset renamed the line.
    UpdateName();
    SetColor(source.GetColor());
    bValid = mapped;
    return mapped;
}

// This runs ParametricLine's copy, not ThickParametricLine's. The first-side and visibility flags
// are left out, so a pair can copy lines into its sides without losing its own marks.
void SeamLine::CopyFrom(const SeamLine* source, bool withTwin)
{
    if (!source)
        return;
    ParametricLine::CopyFrom(*source, withTwin);
    SetColor(source->GetColor());
    SetFullLoopOnMeet(source->IsFullLoopOnMeet());
    SetStartOutlineRatio(source->GetStartOutlineParameter(true));
    SetEndOutlineRatio(source->GetEndOutlineParameter(true));
    arrCoveredSegment = source->arrCoveredSegment;
    arrMeshPointIndex = source->arrMeshPointIndex;
    bVirtualSeam = source->bVirtualSeam;
    pattern = source->pattern;
    bValid = source->bValid;
    bSegmentMismatch = source->bSegmentMismatch;
}

// Finds the segment at which the span begins along the outline, then goes once round from there
// and keeps those the span contains, so a span across parameter 0 still comes out in order. With
// segments starting at 0, 0.25, 0.5 and 0.75, a line covering 0.75 through 0 to 0.25 begins at
// index 3 and yields 3, 0; the same stretch sewn against the outline yields 0, 3.
bool SeamLine::WalkCoveredSegments(bool bUsePlaces, std::vector<Segment*>& out)
{
    out.clear();
    Shape2D* shape = GetShape();
    if (!shape || shape->GetSegmentList().empty()) {
        bSegmentMismatch = true;
        qCWarning(lcModel, "Seam line %u: its shape has no outline segments", GetID());
        return false;
    }
    const SegmentList& segments = shape->GetSegmentList();
    const bool direction = GetDirection();
    // The walk below follows the outline. A line sewn against it reaches its own start last on
    // that walk, so its end is the parameter to look for.
    const float start = direction ? GetStartOutlineParameter(bUsePlaces) : GetEndOutlineParameter(bUsePlaces);
    size_t first = segments.size();
    for (size_t i = 0; i < segments.size() && first == segments.size(); ++i) {
        if (segments[i]->GetStart(bUsePlaces) == start)
            first = i;
    }
    if (first == segments.size()) {
        // Rounding can put the line's end a hair off its break parameter:
        // take the nearest segment start within the tolerance.
        float best = kStartTolerance;
        for (size_t i = 0; i < segments.size(); ++i) {
            const float d = std::fabs(segments[i]->GetStart(bUsePlaces) - start);
            // best begins at the tolerance, so a gap of 0.000004 is accepted and one of 0.00002
            // leaves first at segments.size(), which means not found. On equal gaps the later
            // segment wins.
            if (d <= best) {
                best = d;
                first = i;
            }
        }
    }
    if (first == segments.size()) {
        bSegmentMismatch = true;
        qCWarning(lcModel, "Seam line %u: no outline segment starts at its start (%g); the seam is left unsewn",
                  GetID(), static_cast<double>(start));
        return false;
    }
    bSegmentMismatch = false;
    const size_t n = segments.size();
    for (size_t k = 0; k < n; ++k) {
        Segment* segment = segments[(first + k) % n];
        if (ContainsRange(segment->GetStart(bUsePlaces), segment->GetEnd(bUsePlaces), bUsePlaces))
            out.push_back(segment);
    }
    // Against the outline the list runs backwards.
    if (!direction)
        std::reverse(out.begin(), out.end());
    return true;
}

bool SeamLine::CollectSegments(bool bUsePlaces)
{
    if (!WalkCoveredSegments(bUsePlaces, arrCoveredSegment))
        return false;
    // The outline is cut only where its lines meet: a line that ends inside
    // its first segment covers none, and a document can hold such a line.
    if (arrCoveredSegment.empty()) {
        // The walk succeeded and cleared the flag, so it has to be set again for the pair to see
        // this failure.
        bSegmentMismatch = true;
        qCWarning(lcModel, "Seam line %u: it covers no whole outline segment; the seam is left unsewn", GetID());
        return false;
    }
    return true;
}

// Segments {4, 5, 6} and {6, 7} give 4, 5, 6, 7. Against the outline the covered list is already
// reversed, so reading each segment from its back gives 7, 6, 5, 4. Just neighbouring repeats are
// dropped: a closed loop whose last segment ends on the first vertex lists that vertex again at
// the end, which lets HasMeshEdge find the closing edge.
void SeamLine::BuildMeshPointIndices()
{
    arrMeshPointIndex.clear();
    const bool direction = GetDirection();
    for (const Segment* segment : arrCoveredSegment) {
        const std::vector<uint32_t>& indices = segment->GetMeshVertexIndices();
        const size_t count = indices.size();
        for (size_t k = 0; k < count; ++k) {
            const uint32_t index = direction ? indices[k] : indices[count - 1 - k];
            // The vertex shared with the previous segment comes once, and so
            // does a point merged with its neighbour on a short piece.
            if (!arrMeshPointIndex.empty() && arrMeshPointIndex.back() == index)
                continue;
            arrMeshPointIndex.push_back(index);
        }
    }
}

// k counts within one segment's own list, where vertices shared with the neighbouring segment
// still appear, so it is not a position in arrMeshPointIndex.
uint32_t SeamLine::GetMeshPointIndex(size_t segment, size_t k) const
{
    if (segment >= arrCoveredSegment.size())
        return 0;
    const std::vector<uint32_t>& indices = arrCoveredSegment[segment]->GetMeshVertexIndices();
    if (k >= indices.size())
        return 0;
    return GetDirection() ? indices[k] : indices[indices.size() - 1 - k];
}

bool SeamLine::HasMeshPoint(const Shape2D* owner, uint32_t index) const
{
    if (GetPattern() != owner || arrMeshPointIndex.size() < 2)
        return false;
    return std::find(arrMeshPointIndex.begin(), arrMeshPointIndex.end(), index) != arrMeshPointIndex.end();
}

bool SeamLine::HasMeshEdge(const Shape2D* owner, uint32_t a, uint32_t b) const
{
    if (GetPattern() != owner || arrMeshPointIndex.size() < 2)
        return false;
    for (size_t k = 0; k + 1 < arrMeshPointIndex.size(); ++k) {
        const uint32_t p = arrMeshPointIndex[k];
        const uint32_t q = arrMeshPointIndex[k + 1];
        if ((p == a && q == b) || (p == b && q == a))
            return true;
    }
    return false;
}

// When every edge is skipped the outputs are the same as for too few indices. The comparison is
// strict, so of two equally near edges the earlier one is reported.
float SeamLine::FindNearestMeshEdge(const vec3& point, int& edge, float& t) const
{
    edge = -1;
    t = -1.0f;
    const Pattern* owner = GetPattern();
    float best = std::numeric_limits<float>::max();
    if (!owner || arrMeshPointIndex.size() < 2)
        return best;
    const int vertexCount = owner->GetMesh3DVertexCount();
    for (size_t k = 0; k + 1 < arrMeshPointIndex.size(); ++k) {
        const auto i = static_cast<int>(arrMeshPointIndex[k]);
        const auto j = static_cast<int>(arrMeshPointIndex[k + 1]);
        // Indices from before a remesh may point past the current mesh.
        if (i < 0 || j < 0 || i >= vertexCount || j >= vertexCount)
            continue;
        float s = 0.0f;
        const vec3 closest =
            ClosestPointOnSegment3D(owner->GetMesh3DPosition(i), owner->GetMesh3DPosition(j), point, s);
        const float d = Vec3Length(closest - point);
        if (d < best) {
            best = d;
            edge = static_cast<int>(k);
            t = s;
        }
    }
    return best;
}

bool SeamLine::IsPatternUpdatePending() const
{
    const Pattern* owner = GetPattern();
    // Levels above 4 mean the mesh changed.
    return owner && owner->GetUpdateLevel() > 4;
}

bool SeamLine::IsCoveredBy(const SeamLine* other) const
{
    if (!other || other->GetShape() != GetShape())
        return false;
    const float s = GetStartOutlineParameter(false);
    const float e = GetEndOutlineParameter(false);
    // The middle is needed because two lines on a closed outline can share both ends yet run over
    // opposite parts. A span from 0.2 to 0.6 has its ends on a line that runs from 0.6 through 0
    // to 0.2, but its middle, 0.4, is not on it.
    for (float u : {s, e, (s + e) / 2.0f}) {
        if (!other->ContainsOutlineParameter(u, true, false))
            return false;
    }
    return true;
}

// Ends are compared as line and ratio, so one corner named once as the end of a line and once as
// the start of the next counts as two different ends.
bool SeamLine::IsSameSpan(const SeamLine& other) const
{
    if (GetDirection() != other.GetDirection())
        return false;
    const bool same = GetStartLine() == other.GetStartLine() && GetStartRatio() == other.GetStartRatio() &&
                      GetEndLine() == other.GetEndLine() && GetEndRatio() == other.GetEndRatio();
    const bool swapped = GetStartLine() == other.GetEndLine() && GetStartRatio() == other.GetEndRatio() &&
                         GetEndLine() == other.GetStartLine() && GetEndRatio() == other.GetStartRatio();
    return same || swapped;
}

} // namespace Quilvane
