/*
 * Thins vertex lists by distance in two layers. MarkCloseDXFPoints walks one run and marks what
 * lies too close to the last kept vertex; ThinDXFCurveRuns first decides which turn points are
 * really part of a curve, then hands over each run of curve points with the turn points around it.
 * The ends of a run are never marked, so turn points survive the curve pass and the shape keeps
 * its corners.
 */
#include "Source/DXF/DXFPointThinning.h"

#include <cmath>

#include "Simulation/Base/VectorMath.h"

namespace Quilvane {

std::vector<bool> MarkCloseDXFPoints(const std::vector<DXFPoint>& run, float tolerance, bool thinTwoVertexRuns)
{
    const size_t n = run.size();
    std::vector<bool> marks(n, false);
    if (n < 2 || (n == 2 && !thinTwoVertexRuns))
        return marks;
    size_t lastKept = 0;
    for (size_t i = 1; i < n; ++i) {
        // Written as a negation so that a NaN distance keeps the vertex.
        if (!(Vec2Distance(run[i].GetPosition(), run[lastKept].GetPosition()) < tolerance)) {
            lastKept = i;
            continue;
        }
        if (i == n - 1) {
            // The run's end stays; the vertex before it goes unless that is
            // the run's start.
            if (lastKept != 0) {
                marks[lastKept] = true;
                lastKept = i;
            }
        } else if (!run[i].IsRemovable() && !run[lastKept].IsRemovable()) {
            // Of two such vertices one has to go; the run's start is spared here because its
            // caller relies on that end staying.
            if (run[lastKept].IsHold() || lastKept == 0) {
                marks[i] = true;
            } else {
                marks[lastKept] = true;
                lastKept = i;
            }
        } else {
            marks[i] = true;
        }
    }
    return marks;
}

namespace {

// The direction change at vertex i in degrees (0 for a zero-length side).
float DirectionChange(const vec2& previous, const vec2& current, const vec2& next)
{
    const vec2 a = current - previous;
    const vec2 b = next - current;
    const float la = Vec2Length(a);
    const float lb = Vec2Length(b);
    if (la <= 0.0f || lb <= 0.0f)
        return 0.0f;
    float c = (a.x * b.x + a.y * b.y) / (la * lb);
    // Rounding can push the quotient slightly past 1 on a straight line, and acos would then
    // return NaN.
    c = std::fmax(-1.0f, std::fmin(1.0f, c));
    return static_cast<float>(std::acos(c) * 180.0 / 3.14159265358979323846);
}

} // namespace

// dropMask is numbered by the input vertices, so a caller can apply it to another size with the
// same count. kept must not be the input list itself: it is cleared while vertices is still being
// read.
bool ThinDXFCurveRuns(const std::vector<DXFPoint>& vertices, std::vector<DXFPoint>& kept, std::vector<bool>& dropMask,
                      bool closedOutline, float tolerance, bool thinTwoVertexRuns)
{
    const size_t n = vertices.size();
    std::vector<DXFPoint> work = vertices;
    kept.clear();
    dropMask.assign(n, false);
    if (n == 0)
        return true;

    // Gentle turn points between turn points are curve points; decided on
    // the kinds as read, so that one reclassification does not feed the next.
    auto neighbour = [&](size_t i, int step, size_t& out) {
        if (step < 0) {
            if (i > 0) {
                out = i - 1;
                return true;
            }
            out = n - 1;
            return closedOutline;
        }
        if (i + 1 < n) {
            out = i + 1;
            return true;
        }
        out = 0;
        return closedOutline;
    };
    auto change = [&](size_t i, float& value) {
        size_t p = 0;
        size_t q = 0;
        // Fails at the ends of an open line, so its last two vertices are not reclassified: the
        // one before the end has no angle to compare with.
        if (n < 3 || !neighbour(i, -1, p) || !neighbour(i, 1, q))
            return false;
        value = DirectionChange(vertices[p].GetPosition(), vertices[i].GetPosition(), vertices[q].GetPosition());
        return true;
    };
    for (size_t i = 1; i < n; ++i) {
        size_t p = 0;
        size_t q = 0;
        if (vertices[i].GetKind() != 0 || !neighbour(i, -1, p) || !neighbour(i, 1, q))
            continue;
        if (vertices[p].GetKind() != 0 || vertices[q].GetKind() != 0)
            continue;
        if (!(Vec2Distance(vertices[p].GetPosition(), vertices[i].GetPosition()) < 20.0f) ||
            !(Vec2Distance(vertices[i].GetPosition(), vertices[q].GetPosition()) < 20.0f))
            continue;
        float here = 0.0f;
        float there = 0.0f;
        if (!change(i, here) || !change(q, there))
            continue;
        // The turn must be gentle and similar to the next one. In a closed 24-sided outline with
        // sides of 10, every change is 15 degrees and the vertices after the first become curve
        // points; with 15 here and 90 at the next vertex, the difference of 75 keeps the turn
        // point.
        if (here < 30.0f && std::fabs(here - there) < 30.0f)
            work[i].SetKind(2);
    }
    // Vertex 0 is the fixed anchor: the run search below starts from it as the first turn point.
    work[0].SetKind(0);

    const bool wraps =
        closedOutline || (n > 1 && Vec2Distance(work[n - 1].GetPosition(), work[0].GetPosition()) < 0.1f);
    // An open line must end in a turn point, or its last run would be closed against vertex 0 at
    // the far end.
    if (!wraps)
        work[n - 1].SetKind(0);

    // Each run of curve points with the turn points around it.
    auto thinRun = [&](size_t before, const std::vector<size_t>& run, size_t after) {
        if (run.size() < 2)
            return;
        std::vector<DXFPoint> bracket;
        bracket.reserve(run.size() + 2);
        bracket.push_back(work[before]);
        for (size_t k : run)
            bracket.push_back(work[k]);
        bracket.push_back(work[after]);
        const std::vector<bool> marks = MarkCloseDXFPoints(bracket, tolerance, thinTwoVertexRuns);
        // The bracket holds the leading turn point at index 0, hence the shift by one; a lone
        // curve point was already left alone above.
        for (size_t k = 0; k < run.size(); ++k)
            dropMask[run[k]] = marks[k + 1];
    };
    size_t lastTurn = 0;
    std::vector<size_t> run;
    for (size_t i = 1; i < n; ++i) {
        if (work[i].GetKind() == 0) {
            thinRun(lastTurn, run, i);
            run.clear();
            lastTurn = i;
        } else {
            run.push_back(i);
        }
    }
    // Reached just when the list wraps, so vertex 0 is the turn point that follows the run.
    if (!run.empty())
        thinRun(lastTurn, run, 0);

    for (size_t i = 0; i < n; ++i) {
        if (dropMask[i])
            continue;
        kept.push_back(work[i]);
        kept.back().SetKind(work[i].GetKind() == 0 ? 0 : 2);
    }
    if (!kept.empty()) {
        kept.front().SetKind(0);
        // Measured again on the kept list, since thinning may have dropped the vertex that used to
        // be last.
        if (!closedOutline && Vec2Distance(kept.back().GetPosition(), kept.front().GetPosition()) >= 0.1f)
            kept.back().SetKind(0);
    }
    return true;
}

} // namespace Quilvane
