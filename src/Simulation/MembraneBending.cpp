// Membrane (stretch and shear) and bending terms of the cloth: forces into the
// right-hand side, Jacobians into the blocks of the edge springs so that the
// matrix keeps one block pair per spring. The build runs them by colour
// classes, so no two concurrent calls touch one vertex or spring.

#include <cmath>

#include <omp.h>

#include "Simulation/Base/VectorMath.h"
#include "Simulation/DeforQuilvane.h"

namespace Quilvane {

namespace {

constexpr float kFourNinths = 0.4444444f;
// The membrane and bending terms weight damping by 2/3 of the time step and stiffness by the
// square of that, 4/9 of the step squared. The two constants must therefore change together.
constexpr float kTwoThirds = 0.6666666f;

// One directional spring of a triangle: corner coefficients, rest length,
// buckling threshold and the stiffness set it uses.
struct MembraneDirection {
    // The three coefficients sum to zero, so moving the whole triangle changes no spring vector
    // and the three corner forces cancel.
    float k0, k1, k2;
    float restLength;
    float buckling;
    int stiffnessSet; // 0 U, 1 V, 2 shear
};

// Builds the U and V directions from the rows of the inverse rest matrix, and the two shear
// directions from their sum and difference. With rows (1, 0) and (0, 1), k1 is {1, 0, 1, 1}, k2 is
// {0, 1, 1, -1} and k0 is {-1, -1, -2, 0}.
void MembraneDirections(const DeforQuilvaneTriangle& tri, MembraneDirection out[4])
{
    const float a1 = tri.m2RestInverse[0], a2 = tri.m2RestInverse[1];
    const float c1 = tri.m2RestInverse[2], c2 = tri.m2RestInverse[3];
    // Both diagonals share one rest length, the hypotenuse of the two scales: 3 and 4 give 5.
    const float bias = std::sqrt(tri.fLu * tri.fLu + tri.fLv * tri.fLv);
    const float biasBuckling = (tri.fBuLR + tri.fBvLR) / 2.0f;
    const float k1[4] = {a1, c1, a1 + c1, a1 - c1};
    const float k2[4] = {a2, c2, a2 + c2, a2 - c2};
    for (int d = 0; d < 4; ++d) {
        out[d].k1 = k1[d];
        out[d].k2 = k2[d];
        out[d].k0 = -k1[d] - k2[d];
    }
    out[0].restLength = tri.fLu;
    out[0].buckling = tri.fBuLR;
    out[0].stiffnessSet = 0;
    out[1].restLength = tri.fLv;
    out[1].buckling = tri.fBvLR;
    out[1].stiffnessSet = 1;
    for (int d = 2; d < 4; ++d) {
        out[d].restLength = bias;
        out[d].buckling = biasBuckling;
        out[d].stiffnessSet = 2;
    }
}

// The triangle is not const because its current stiffness state is handed to the evaluation along
// with the base value and the curve.
float LinearOrCurveStiffness(DeforQuilvaneTriangle& tri, int set, bool nonlinear, float r)
{
    switch (set) {
    case 0: return tri.EvaluateStiffness(tri.fSuK, tri.fCurrentSuK, tri.listNonlinearSuK, nonlinear, r);
    case 1: return tri.EvaluateStiffness(tri.fSvK, tri.fCurrentSvK, tri.listNonlinearSvK, nonlinear, r);
    default: return tri.EvaluateStiffness(tri.fHK, tri.fCurrentHK, tri.listNonlinearHK, nonlinear, r);
    }
}

} // namespace

void DeforQuilvane::AccumulateMembraneTerms(uint32_t t, MembraneModel model)
{
    const bool isotropic = model == MembraneModel::Isotropic;
    // The linear model takes the stiffness as the switch-off value: the
    // smoothed states stay as they are.
    const bool nonlinear = model != MembraneModel::Linear && bNonlinearSimulation;
    vec3* force = arrRhs.data();
    DeforQuilvaneTriangle& tri = arrSolverTriangle[t];
    const float A = tri.fRestArea;
    // A triangle with almost no area adds nothing. The buckling branch below also divides by A.
    if (A < 1e-6f)
        return;
    const float h = fTimeStep;
    const uint32_t c[3] = {arrIndex[3 * t], arrIndex[3 * t + 1], arrIndex[3 * t + 2]};
    const vec3 x0 = arrPreviousPosition[c[0]], x1 = arrPreviousPosition[c[1]], x2 = arrPreviousPosition[c[2]];
    const float mu = static_cast<float>(tri.uiLayerCount);
    // Bending stiffness grows with the cube of the layer count, so two layers count 8 times as
    // much as one.
    const float bendU = mu * mu * mu * tri.fBuK;
    MembraneDirection dirs[4];
    MembraneDirections(tri, dirs);
    for (const MembraneDirection& dir : dirs) {
        const float L0 = dir.restLength;
        if (!(L0 > 0.0f))
            continue; // a zero rest-length scale has no ratio
        const vec3 w = x0 * dir.k0 + x1 * dir.k1 + x2 * dir.k2;
        const float L = Vec3Length(w);
        if (L < 1e-6f)
            continue;
        const float r = L / L0;
        float U;
        // Only the full model softens a compressed direction. With a buckling ratio of 0.8 and a
        // rest length of 10, lengths up to 8 come here; at exactly 8, r is 0.8, q is 0.36 and U is
        // 0.6 * bendU / A. The area cancels again in phi.
        if (model == MembraneModel::Full && L <= dir.buckling * L0) {
            // Buckling ratios above 1 reach ratios beyond the rest length:
            // the square root's argument is held at 0 there.
            const float q = 1.0f - r * r;
            U = std::sqrt(q > 0.0f ? q : 0.0f) * bendU / A;
        } else {
            U = LinearOrCurveStiffness(tri, dir.stiffnessSet, nonlinear, r);
        }
        // Multiplied by w, whose length is L, this gives a pull of U * A * (L - L0). For L0 = 10,
        // L = 12 gives 2 * U * A and L = 8 gives -2 * U * A, which pushes the corners apart.
        const float phi = U * A * (1.0f - L0 / L);
        force[c[0]] += w * (-dir.k0 * phi);
        force[c[1]] += w * (-dir.k1 * phi);
        force[c[2]] += w * (-dir.k2 * phi);

        const vec3 d = w * (1.0f / L);
        const mat3 J = SpringShape(d, L0 / L, L < L0, isotropic);
        // The outer product of d with itself damps only motion along the spring; sideways motion
        // is left free.
        const mat3 Dm = Mat3OuterScaled(d, U * A * tri.fIDS);
        mat3 S = Mat3Zero();
        Mat3AddScaled(S, J, kFourNinths * h * h * A * U);
        // m3BlockS takes the damping with its time-step factor, while m3BlockD below receives the
        // same matrix without it.
        Mat3AddScaled(S, Dm, kTwoThirds * h);
        // The weights belong to the edges 0-1, 1-2 and 2-0, so uiEdgeSpring must list the springs
        // in that order. For coefficients (-1, 1, 0) they are 1, 0 and 0: only the edge 0-1 is
        // loaded.
        const float omega[3] = {-dir.k0 * dir.k1, -dir.k1 * dir.k2, -dir.k2 * dir.k0};
        for (int e = 0; e < 3; ++e) {
            DeforQuilvaneSpring& sp = arrSpring[tri.uiEdgeSpring[e]];
            Mat3AddScaled(sp.m3BlockS, S, omega[e]);
            Mat3AddScaled(sp.m3BlockD, Dm, omega[e]);
        }
    }
}

void DeforQuilvane::AccumulateBendingTerms(uint32_t w)
{
    vec3* force = arrRhs.data();
    const BendingWing& wing = arrBendingWing[w];
    // A wing whose coefficients are all zero could add neither force nor Jacobian, so it is left
    // before its normals and triangles are read.
    bool inert = true;
    for (float f : wing.fForceCoef)
        inert = inert && f == 0.0f;
    for (float g : wing.fJacobianCoef)
        inert = inert && g == 0.0f;
    if (inert)
        return;
    const float h = fTimeStep;
    const vec3 N1 = arrTriangleNormal[wing.uiTriangle0];
    const vec3 N2 = wing.bFlip ? -arrTriangleNormal[wing.uiTriangle1] : arrTriangleNormal[wing.uiTriangle1];
    const float cosine = 1.0f - Vec3Dot(N1, N2);
    // For unit normals this is the sine of half the fold angle: 0 when flat, about 0.707 at 90
    // degrees, 1 when fully folded. The clamp keeps rounding in the dot product from putting a
    // negative number under the root.
    float theta = std::sqrt((cosine > 0.0f ? cosine : 0.0f) / 2.0f);
    const vec3 hinge = arrPreviousPosition[wing.uiHingeVertex1] - arrPreviousPosition[wing.uiHingeVertex0];
    // The root has lost the side of the fold; the hinge direction restores it. Swapping the hinge
    // vertices would reverse the sign, so their order must agree with that of the stored rest
    // value.
    if (Vec3Dot(Vec3Cross(N1, N2), hinge) < 0.0f)
        theta = -theta;

    const DeforQuilvaneTriangle& t1 = arrSolverTriangle[wing.uiTriangle0];
    const DeforQuilvaneTriangle& t2 = arrSolverTriangle[wing.uiTriangle1];
    const float mu1 = static_cast<float>(t1.uiLayerCount), mu2 = static_cast<float>(t2.uiLayerCount);
    const float m1 = mu1 * mu1 * mu1, m2 = mu2 * mu2 * mu2;
    const float tau = wing.fUWeight;
    // Each sum over the two triangles is halved to a mean, and tau blends the means: 0 takes V
    // alone, 1 takes U alone, and 0.25 takes three quarters of V.
    float kb = ((m1 * t1.fBvK + m2 * t2.fBvK) * (1.0f - tau) + (m1 * t1.fBuK + m2 * t2.fBuK) * tau) *
               wing.fStiffnessScale * 0.5f;
    const float beta = (t1.fBvLR + t2.fBvLR) * 0.5f * (1.0f - tau) + (t1.fBuLR + t2.fBuLR) * 0.5f * tau;
    const float rho = (t1.fBucklingStiffnessV + t2.fBucklingStiffnessV) * 0.5f * (1.0f - tau) +
                      (t1.fBucklingStiffnessU + t2.fBucklingStiffnessU) * 0.5f * tau;
    float theta0 = wing.fRestSineHalfAngle;
    // The softening applies only to wings that are almost flat at rest. With beta = 0.8 and a rest
    // value of 0 it starts beyond a measure of 0.2, a fold of about 23 degrees. It changes kb
    // before the force and both Jacobian factors are formed, so all three stay in step.
    if (std::fabs(theta0) < 0.05f && std::fabs(theta - theta0) > 1.0f - beta)
        kb *= rho;
    // Past a full fold the signed measure jumps from about +1 to about −1
    // (or back); the rest value moves by 2 towards the measured one so that
    // the torque stays that of the small angle actually bent.
    if (theta0 > 0.9f && theta < -0.9f)
        theta0 -= 2.0f;
    else if (theta0 < -0.9f && theta > 0.9f)
        theta0 += 2.0f;

    // With a rest value of 0.95 and a measured -0.95, the shift above gives a rest value of -1.05
    // and a difference of 0.1 instead of -1.9.
    const float lambda = (theta - theta0) * kPi * kb;
    const float* f = wing.fForceCoef;
    force[wing.uiTipVertex0] += N1 * (lambda * f[0]);
    force[wing.uiTipVertex1] += N2 * (lambda * f[1]);
    // Each tip is pushed only along its own triangle's normal, while the hinge vertices belong to
    // both triangles and take a share from each.
    force[wing.uiHingeVertex0] += N2 * (lambda * f[3]) + N1 * (lambda * f[2]);
    force[wing.uiHingeVertex1] += N2 * (lambda * f[5]) + N1 * (lambda * f[4]);

    const float delta = (t1.fIDS + t2.fIDS) * 0.5f;
    // u carries damping and stiffness with their time-step weights for m3BlockS; v is the damping
    // alone, without the step, for m3BlockD.
    const float u = (kTwoThirds * h * delta + kFourNinths * h * h) * kb;
    const float v = delta * kb;
    const mat3 n1 = Mat3OuterScaled(N1, 1.0f);
    // The sign of a normal drops out of its outer product, so bFlip affects the forces but not
    // these matrices.
    const mat3 n2 = Mat3OuterScaled(N2, 1.0f);
    const float* g = wing.fJacobianCoef;
    // (pair spring, normal, Jacobian coefficient) of the wing's six terms.
    const struct {
        // Five springs serve six terms: spring 2 appears twice, once with each triangle's normal.
        int spring;
        const mat3* normal;
        int coefficient;
    } terms[] = {{0, &n1, 0}, {1, &n1, 1}, {2, &n1, 2}, {2, &n2, 3}, {3, &n2, 4}, {4, &n2, 5}};
    for (const auto& term : terms) {
        DeforQuilvaneSpring& sp = arrSpring[wing.uiPairSpring[term.spring]];
        Mat3AddScaled(sp.m3BlockS, *term.normal, g[term.coefficient] * u);
        Mat3AddScaled(sp.m3BlockD, *term.normal, g[term.coefficient] * v);
    }
}

// One compliant constraint pass over a triangle. Positions are only read and the moves are added
// to correction, so the result does not depend on which triangle came first, and the caller has to
// apply them. lambda must hold 8 values, two for each of the four directions.
void DeforQuilvane::LimitTriangleStrain(uint32_t t, float* lambda, vec3* correction)
{
    DeforQuilvaneTriangle& tri = arrSolverTriangle[t];
    const float A = tri.fRestArea;
    if (A < 1e-6f)
        return;
    const float h = fTimeStep;
    const uint32_t c[3] = {arrIndex[3 * t], arrIndex[3 * t + 1], arrIndex[3 * t + 2]};
    // The masses are divided by, so they must not be zero. A heavy vertex gets a small weight and
    // moves little.
    const float w0 = 1.0f / arrMass[c[0]], w1 = 1.0f / arrMass[c[1]], w2 = 1.0f / arrMass[c[2]];
    MembraneDirection dirs[4];
    MembraneDirections(tri, dirs);
    for (int k = 0; k < 4; ++k) {
        const MembraneDirection& dir = dirs[k];
        const float L0 = dir.restLength;
        if (!(L0 > 0.0f))
            continue;
        const vec3 w = arrPosition[c[0]] * dir.k0 + arrPosition[c[1]] * dir.k1 + arrPosition[c[2]] * dir.k2;
        const float L = Vec3Length(w);
        if (L < 1e-6f)
            continue;
        const float U = LinearOrCurveStiffness(tri, dir.stiffnessSet, bNonlinearSimulation, L / L0);
        // A direction without stiffness has no finite compliance: it is not
        // held at all (0·∞ would spread NaN through the corrections).
        if (!(U > 0.0f))
            continue;
        // Compliance is the inverse of stiffness over the squared step: h = 0.01 and U = 100 give
        // 100, and a stiffer direction gives less, so it is held more firmly.
        const float alpha = 1.0f / (h * h * U);
        const float W = w0 + w1 + w2 + alpha;
        const float C = A * (L - L0);
        float& lambda1 = lambda[2 * k];
        float& lambda2 = lambda[2 * k + 1];
        // The multiplier gathered so far enters the update, so repeated passes settle at a stretch
        // that fits the stiffness instead of forcing the rest length.
        const float d1 = -(dir.k1 * C + lambda1 * alpha) / W;
        lambda1 += d1;
        // For a stretched direction with a positive k1, d1 is negative: vertex 0 moves along w and
        // vertex 1 against it, which shortens w. The inverse masses keep the mass-weighted sum of
        // the two moves at zero.
        correction[c[0]] -= w * (d1 * w0 / L);
        correction[c[1]] += w * (d1 * w1 / L);
        // The second half treats vertices 0 and 2 in the same way with k2. It uses the same C,
        // since the first half has not changed any position.
        const float d2 = -(dir.k2 * C + lambda2 * alpha) / W;
        lambda2 += d2;
        correction[c[0]] -= w * (d2 * w0 / L);
        correction[c[2]] += w * (d2 * w2 / L);
    }
}

void DeforQuilvane::ComputeMembraneForces(const StiffnessCurve& curveU, const StiffnessCurve& curveV,
                                          const StiffnessCurve& curveShear, bool useGivenCurves)
{
    // The right-hand side is cleared before the set-up test, so an early return leaves zero forces
    // and not those of an earlier call.
    std::fill(arrRhs.begin(), arrRhs.end(), vec3(0.0f, 0.0f, 0.0f));
    if (!IsSetUp())
        return;
    const int threads = iThreadCount < 1 ? DefaultThreadCount() : iThreadCount;
    // The count is compared first: an empty array differs from a positive thread count, so its
    // element 0 is not read.
    if (static_cast<int>(arrThreadForce.size()) != threads || arrThreadForce[0].size() != uiVertexCount)
        SetThreadCount(threads);
    const int64_t clothT = uiInteractiveTriangleCount;
    const int64_t clothV = uiInteractiveVertexCount;
    int team = 1;
#pragma omp parallel num_threads(threads)
    {
        const int tid = omp_get_thread_num();
#pragma omp single
        // The runtime may grant fewer threads than requested. Recording the real number keeps the
        // summation away from buffers that no thread cleared in this call.
        team = omp_get_num_threads();
        vec3* force = arrThreadForce[tid].data();
        for (uint32_t i = 0; i < uiVertexCount; ++i)
            force[i] = vec3(0.0f, 0.0f, 0.0f);
#pragma omp barrier
#pragma omp for schedule(static)
        for (int64_t t = 0; t < clothT; ++t) {
            // The loop hands each triangle to one thread, so its stiffness state has a single
            // writer. Vertices are shared between triangles, which is why forces go to a buffer
            // per thread.
            DeforQuilvaneTriangle& tri = arrSolverTriangle[t];
            const float A = tri.fRestArea;
            if (A < 1e-6f)
                continue;
            const uint32_t c[3] = {arrIndex[3 * t], arrIndex[3 * t + 1], arrIndex[3 * t + 2]};
            MembraneDirection dirs[4];
            MembraneDirections(tri, dirs);
            for (const MembraneDirection& dir : dirs) {
                const float L0 = dir.restLength;
                if (!(L0 > 0.0f))
                    continue;
                const vec3 w = arrPreviousPosition[c[0]] * dir.k0 + arrPreviousPosition[c[1]] * dir.k1 +
                               arrPreviousPosition[c[2]] * dir.k2;
                const float L = Vec3Length(w);
                if (L < 1e-6f)
                    continue;
                const float r = L / L0;
                float U;
                // Given curves replace the triangle's own stiffness and leave its state untouched.
                // Neither path has the buckling branch of the full model, so compressed directions
                // keep their in-plane stiffness.
                if (useGivenCurves) {
                    const StiffnessCurve& curve = dir.stiffnessSet == 0   ? curveU
                                                  : dir.stiffnessSet == 1 ? curveV
                                                                          : curveShear;
                    U = curve.Evaluate(r);
                } else {
                    U = LinearOrCurveStiffness(tri, dir.stiffnessSet, bNonlinearSimulation, r);
                }
                const float phi = U * A * (1.0f - L0 / L);
                force[c[0]] += w * (-dir.k0 * phi);
                force[c[1]] += w * (-dir.k1 * phi);
                force[c[2]] += w * (-dir.k2 * phi);
            }
        }
#pragma omp for schedule(static)
        // The loop above ends with an implied barrier, so all buffers are complete before they are
        // summed. Entries past the cloth vertices keep the zero set at the start.
        for (int64_t i = 0; i < clothV; ++i) {
            vec3 sum(0.0f, 0.0f, 0.0f);
            for (int k = 0; k < team; ++k)
                sum += arrThreadForce[k][i];
            arrRhs[i] = sum;
        }
    }
}

} // namespace Quilvane
