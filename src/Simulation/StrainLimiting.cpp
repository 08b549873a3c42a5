// Strain limiting: after an explicit move, the membrane directions of every
// cloth triangle are projected towards their rest lengths with a compliance
// from the fabric stiffness, the corrections of all triangles averaged with
// a fixed relaxation.

#include <algorithm>

#include <omp.h>

#include "Simulation/Base/VectorMath.h"
#include "Simulation/DeforQuilvane.h"

namespace Quilvane {

namespace {

constexpr float kRelaxation = 0.2f;

} // namespace

void DeforQuilvane::LimitStrain(uint32_t passes)
{
    if (passes == 0 || !IsSetUp())
        return;
    // The triangles run by colour classes into one correction array, so that
    // each vertex sums its corrections in the same order for any thread count.
    EnsureMatrixLayout();
    std::vector<vec3> own;
    const bool shared = !arrThreadForce.empty() && arrThreadForce.front().size() == uiVertexCount;
    if (!shared)
        own.resize(uiVertexCount);
    std::vector<vec3>& correction = shared ? arrThreadForce.front() : own;
    const std::vector<vec3> start(arrPosition.begin(), arrPosition.begin() + uiVertexCount);
    std::vector<float> lambda(static_cast<size_t>(uiInteractiveTriangleCount) * 8, 0.0f);
    const int64_t clothV = uiInteractiveVertexCount, meshV = uiVertexCount;
    const bool parallel = clothV + uiInteractiveTriangleCount >= kParallelMinimum;
    for (uint32_t pass = 0; pass < passes; ++pass) {
        const bool last = pass + 1 == passes;
#pragma omp parallel num_threads(Workers()) if (parallel)
        {
#pragma omp for schedule(static)
            for (int64_t i = 0; i < meshV; ++i)
                correction[i] = vec3(0.0f, 0.0f, 0.0f);
            RunColourClasses(triangleColours, [&](uint32_t t) {
                LimitTriangleStrain(t, lambda.data() + static_cast<size_t>(t) * 8, correction.data());
            });
#pragma omp for schedule(static)
            for (int64_t i = 0; i < clothV; ++i) {
                int32_t& state = arrVertexState[i];
                if (state & kVertexStuck)
                    continue;
                vec3 sum = correction[i];
                // A vertex held on a polyline moves only along it.
                if (state == kVertexOnPolyline)
                    FilterVector(static_cast<uint32_t>(i), sum);
                vec3& x = arrPosition[i];
                x += sum * kRelaxation;
                if (state != kVertexSliding)
                    continue;
                // A sliding vertex stays on its side of the plane through its
                // position at the start of the call.
                const vec3 c = arrConstraintDirection[i];
                const float depth = Vec3Dot(x - start[i], c);
                if (depth < 0.0f)
                    x -= c * depth;
                if (last && Vec3Dot(sum, c) > 0.0f) {
                    state = kVertexFree;
                    arrSolverVertex[i].pContactMesh = nullptr;
                }
            }
        }
    }
}

} // namespace Quilvane
