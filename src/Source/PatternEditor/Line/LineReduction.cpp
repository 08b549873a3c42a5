// Reduction of a dense polyline to a few curve points placed where the
// curvature changes.

#include <algorithm>
#include <cmath>

#include "Simulation/Base/PlaneGeometry.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"

namespace Quilvane {

using namespace LineDetail;

namespace {

// Replaces a dense polyline with fewer points by thinning it, cutting it where the curvature
// drifts or an edge is long, and refilling each piece according to how much it turns. The thinned
// list is the common index space: curvatures, spline coefficients and breakpoints all refer to it,
// so it must not change once they are computed. Points between breakpoints are either the thinned
// ones or evaluated on the spline through them.
constexpr float kThinTolerance = 0.55f;
// Breakpoints at least this far apart (mm) keep the points between them.
constexpr float kLongEdge = 10.0f;

// Positions closer than the tolerance to the last kept one are dropped; the
// final position replaces a close last kept one unless that is the first.
std::vector<vec2> Thin(const std::vector<vec2>& input)
{
    std::vector<vec2> kept{input.front()};
    for (size_t i = 1; i < input.size(); ++i) {
        const bool last = i + 1 == input.size();
        if (Vec2Distance(input[i], kept.back()) < kThinTolerance) {
            if (last && kept.size() > 1)
                kept.back() = input[i];
            continue;
        }
        kept.push_back(input[i]);
    }
    return kept;
}

int64_t RoundHalfUp(float x)
{
    return ClampToCount(std::floor(x + 0.5f), 0, 1 << 30);
}

} // namespace

void Line::ReduceCurvePoints(const std::vector<vec2>& input, std::vector<vec2>& output, float density)
{
    output.clear();
    if (input.size() < 2)
        return;
    if (input.size() == 2) {
        output = input;
        return;
    }
    const std::vector<vec2> q = Thin(input);
    const size_t n = q.size();
    if (n < 3) {
        output = q;
        return;
    }

    std::vector<vec2> chords, t0, t1;
    SplineCoefficients(q, chords, t0, t1);
    std::vector<float> k(n, 0.0f);
    for (size_t i = 1; i + 1 < n; ++i)
        k[i] = SignedCurvature2D(q[i - 1], q[i], q[i + 1]);
    // Three-point curvature needs a neighbour on both sides, so the ends borrow the value next to
    // them.
    k[0] = k[1];
    k[n - 1] = k[n - 2];

    std::vector<size_t> breaks{0};
    float acc = 0.0f;
    float total = 0.0f;
    for (size_t u = 1; u + 1 < n; ++u) {
        const float e1 = Vec2Distance(q[u], q[u - 1]);
        const float e2 = Vec2Distance(q[u + 1], q[u]);
        const float h = (e1 + e2) / 2.0f;
        total += e1;
        const size_t b = breaks.back();
        // From two points past the breakpoint on, the bend since the breakpoint is measured
        // through a middle point; nearer than that, (b + u) / 2 would fall on b itself.
        const float dk = u < b + 2 ? k[b] - k[u] : SignedCurvature2D(q[b], q[(b + u) / 2], q[u]) - k[u];
        // Drift is weighted by squared spacing: a dk of 0.06 at spacing 2 adds 0.24, so the fifth
        // such point passes 1 and becomes a breakpoint.
        acc += std::fabs(dk) * h * h;
        if (acc > 1.0f || e1 > kLongEdge || e2 > kLongEdge) {
            breaks.push_back(u);
            acc = 0.0f;
        }
    }
    const float closing = Vec2Distance(q[n - 1], q[breaks.back()]);
    // total still lacks the last edge. A remainder of 4 on a length of 60 moves the last
    // breakpoint to the end; a remainder of 8, over a tenth, adds a new one.
    const float length = total + Vec2Distance(q[n - 1], q[n - 2]);
    // The first breakpoint is the start and is never replaced.
    if (closing > kLongEdge || closing / length >= 0.1f || breaks.back() == 0)
        breaks.push_back(n - 1);
    else
        breaks.back() = n - 1;

    for (size_t p = 0; p + 1 < breaks.size(); ++p) {
        const size_t b0 = breaks[p];
        const size_t b1 = breaks[p + 1];
        output.push_back(q[b0]);
        // Adjacent breakpoints have nothing between them, and m would be 0 as a divisor.
        if (b1 - b0 < 2)
            continue;
        const size_t m = b1 - b0 - 1;
        std::vector<float> c(b1 - b0 + 1, 0.0f);
        for (size_t j = 1; j < c.size(); ++j)
            c[j] = c[j - 1] + Vec2Distance(q[b0 + j], q[b0 + j - 1]);
        float mean = 0.0f;
        for (size_t u = b0 + 1; u < b1; ++u)
            mean += std::fabs(SignedCurvature2D(q[b0], q[u], q[b1]));
        mean /= static_cast<float>(m);
        const float curvature = 0.8f * mean + 0.1f * std::fabs(k[b0]) + 0.1f * std::fabs(k[b1]);
        const float stretch = c.back();
        // Curvature times length approximates the angle turned in radians. With curvature 0.05,
        // stretch 40 and density 1, 2 / (pi / 5) is 3.18, so 3 points are asked for.
        const float turning = curvature * stretch;
        int64_t count = 0;
        if (curvature < 0.001f)
            count = std::max(RoundHalfUp(stretch / 150.0f), RoundHalfUp(turning / (kPi / (50.0f * density))));
        else if (curvature < 0.01f)
            count = std::max(RoundHalfUp(stretch / 100.0f), RoundHalfUp(turning / (kPi / (12.0f * density))));
        else if (curvature < 0.1f)
            count = RoundHalfUp(turning / (kPi / (5.0f * density)));
        else
            count = RoundHalfUp(turning / (kPi / 3.0f));
        count = std::min<int64_t>(count, static_cast<int64_t>(m));

        if (count == static_cast<int64_t>(m)) {
            for (size_t u = b0 + 1; u < b1; ++u)
                output.push_back(q[u]);
            continue;
        }
        // Targets rise with i, so j continues from the previous one.
        size_t j = 1;
        for (int64_t i = 1; i <= count; ++i) {
            const float target = static_cast<float>(i) / static_cast<float>(count + 1) * stretch;
            while (j + 1 < c.size() && !(c[j] > target))
                ++j;
            const float span = c[j] - c[j - 1];
            const float s = span > 0.0f ? (target - c[j - 1]) / span : 0.0f;
            const size_t z = b0 + j - 1;
            const vec2& d = chords[z];
            // Cubic in s that starts at q[z] and ends at q[z] + d, the same polynomial as
            // HermiteSpan in expanded form.
            output.push_back(q[z] + t0[z] * s + (d * 3.0f - t0[z] * 2.0f - t1[z]) * (s * s) +
                             (d * -2.0f + t0[z] + t1[z]) * (s * s * s));
        }
    }
    output.push_back(q[n - 1]);
}

} // namespace Quilvane
