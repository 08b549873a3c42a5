// Block-preconditioned conjugate gradient over the step's system, with the
// per-vertex constraint filters of the vertex states.

#include <cmath>

#include <QDebug>
#include <omp.h>

#include "Simulation/Base/VectorMath.h"
#include "Simulation/ChunkPhases.h"
#include "Simulation/DeforQuilvane.h"
#include "Simulation/SolverLog.h"

namespace Quilvane {

namespace {

// Vertices per partial sum. Sums are formed per fixed chunk and the chunks
// added in order, so a solve gives the same result with any thread count.
constexpr uint32_t kReductionChunk = 1024;

} // namespace

template <typename F>
double DeforQuilvane::ChunkedSum(uint32_t count, F term)
{
    const int64_t chunks = (static_cast<int64_t>(count) + kReductionChunk - 1) / kReductionChunk;
    if (static_cast<size_t>(chunks) > arrReductionPartial.size())
        arrReductionPartial.resize(static_cast<size_t>(chunks));
    double* partial = arrReductionPartial.data();
#pragma omp parallel for num_threads(Workers()) schedule(static) if (chunks > 1)
    for (int64_t c = 0; c < chunks; ++c) {
        const uint32_t begin = static_cast<uint32_t>(c) * kReductionChunk;
        const uint32_t end = begin + kReductionChunk < count ? begin + kReductionChunk : count;
        double sum = 0.0;
        for (uint32_t i = begin; i < end; ++i)
            sum += static_cast<double>(term(i));
        partial[c] = sum;
    }
    double total = 0.0;
    for (int64_t c = 0; c < chunks; ++c)
        total += partial[c];
    return total;
}

void DeforQuilvane::FilterVector(uint32_t i, vec3& v) const
{
    const int32_t state = arrVertexState[i];
    if (state == kVertexSliding) {
        const vec3& d = arrConstraintDirection[i];
        v -= d * Vec3Dot(v, d);
    } else if (state == kVertexOnPolyline) {
        const vec3& d = arrConstraintDirection[i];
        v = d * Vec3Dot(v, d);
    }
}

void DeforQuilvane::MultiplySystem(const vec3* v)
{
    const int64_t rows = uiInteractiveVertexCount;
    const bool contacts = matContact.iEntryCount > 0;
#pragma omp parallel for num_threads(Workers()) schedule(dynamic, 100) if (rows >= kParallelMinimum)
    for (int64_t i = 0; i < rows; ++i) {
        if (arrVertexState[i] & kVertexStuck)
            continue;
        vec3 product = matSystem.MultiplyRow(static_cast<int32_t>(i), v);
        if (contacts)
            product += matContact.MultiplyRow(static_cast<int32_t>(i), v);
        arrProduct[i] = product;
    }
}

double DeforQuilvane::SolveConjugateGradient(bool bWarmStart, int uiIterations, float fRelativeTolerance, int iStopRule)
{
    Stopwatch sw(2);
    sw.Lap();
    iLastCgIterations = 0;
    if (matSystem.iRowCount != static_cast<int32_t>(uiVertexCount) || arrSolution.size() != uiVertexCount) {
        qCWarning(lcSolver) << "DeforQuilvane::SolveConjugateGradient: no system is built";
        dCgSeconds = sw.Lap();
        return dCgSeconds;
    }
    vec3* x = arrSolution.data();
    vec3* r = arrResidual.data();
    vec3* z = arrPrecondResidual.data();
    vec3* p = arrSearchDirection.data();
    vec3* q = arrProduct.data();
    const vec3* b = arrRhs.data();
    const mat3* P = arrPreconditioner.data();
    const int32_t* state = arrVertexState.data();

    bool warmProduct = false;
    if (bWarmStart) {
        MultiplySystem(x);
        dCgWarmProductSeconds = sw.Lap();
        warmProduct = true;
    } else {
        std::fill(arrSolution.begin(), arrSolution.end(), vec3(0.0f, 0.0f, 0.0f));
    }

    double delta = ChunkedSum(uiVertexCount, [&](uint32_t i) -> double {
        if (state[i] & kVertexStuck) {
            r[i] = vec3(0.0f, 0.0f, 0.0f);
            p[i] = vec3(0.0f, 0.0f, 0.0f);
            return 0.0;
        }
        r[i] = bWarmStart ? b[i] - q[i] : b[i];
        FilterVector(i, r[i]);
        z[i] = Mat3Apply(P[i], r[i]);
        FilterVector(i, z[i]);
        p[i] = z[i];
        return Vec3Dot(r[i], z[i]);
    });
    const double delta0 = delta;
    const uint32_t clothV = uiInteractiveVertexCount;
    const int64_t chunks = (static_cast<int64_t>(clothV) + kReductionChunk - 1) / kReductionChunk;
    if (arrReductionPartial.size() < static_cast<size_t>(chunks))
        arrReductionPartial.resize(static_cast<size_t>(chunks));
    double* partial = arrReductionPartial.data();
    // The sums of every iteration keep their own place: a worker the system
    // held back still reads the values of the iteration it is in.
    constexpr int kMostIterations = 1001;
    arrIterationSigma.resize(kMostIterations);
    arrIterationDelta.resize(kMostIterations);
    double* sigmaOf = arrIterationSigma.data();
    double* deltaOf = arrIterationDelta.data();
    auto chunkSum = [chunks, partial]() {
        double total = 0.0;
        for (int64_t c = 0; c < chunks; ++c)
            total += partial[c];
        return total;
    };
    const bool contacts = matContact.iEntryCount > 0;

    // Every phase of an iteration runs its chunks through the workers as
    // they come free; the worker finishing a phase adds its chunk sums in
    // chunk order.
    ChunkPhases phases;
    // f(k) for the rows of chunk c that take part in the solve.
    auto eachFreeRow = [clothV, state](int64_t c, auto&& f) {
        const uint32_t begin = static_cast<uint32_t>(c) * kReductionChunk;
        const uint32_t end = begin + kReductionChunk < clothV ? begin + kReductionChunk : clothV;
        for (uint32_t k = begin; k < end; ++k) {
            if (!(state[k] & kVertexStuck))
                f(k);
        }
    };
    // A chunk body that also sums term(k) over the chunk into its partial.
    auto summing = [&](auto term) {
        return [&, term](int64_t c) {
            double sum = 0.0;
            eachFreeRow(c, [&](uint32_t k) { sum += static_cast<double>(term(k)); });
            partial[c] = sum;
        };
    };

    int iterations = 0;
    // Each worker keeps its own copy of the scalars, read from the same
    // sums, so all take the same branches.
#pragma omp parallel num_threads(Workers()) if (clothV >= kParallelMinimum)
    {
        ChunkPhases::Cursor phase;
        double localDelta = delta;
        double beta = 0.0;
        int i = 0;
        for (;;) {
            if (localDelta < delta0 * 0.0000001f || localDelta < 0.0000001f || i > 1000 || chunks == 0)
                break;
            if (iStopRule == 0) {
                if (i + 1 > uiIterations)
                    break;
            } else if (iStopRule == 1) {
                if (localDelta < delta0 * fRelativeTolerance && i >= 10)
                    break;
            } else {
                break;
            }
            if (i >= 1) {
                const float bf = static_cast<float>(beta);
                phases.Run(
                    phase, chunks,
                    [&](int64_t c) {
                        eachFreeRow(c, [&](uint32_t k) {
                            p[k] = z[k] + p[k] * bf;
                            FilterVector(k, p[k]);
                        });
                    },
                    [] {});
            }
            // q = A·p, filtered, with p·q summed per chunk.
            phases.Run(phase, chunks, summing([&](uint32_t k) {
                           vec3 product = matSystem.MultiplyRow(static_cast<int32_t>(k), p);
                           if (contacts)
                               product += matContact.MultiplyRow(static_cast<int32_t>(k), p);
                           q[k] = product;
                           FilterVector(k, q[k]);
                           return Vec3Dot(p[k], q[k]);
                       }),
                       [&] { sigmaOf[i] = chunkSum(); });
            const double sigma = sigmaOf[i];
            // A system that is not positive definite along p (only a broken
            // assembly makes one) ends the solve instead of producing NaN.
            if (!(sigma > 0.0) || !std::isfinite(sigma))
                break;
            const float alpha = static_cast<float>(localDelta / sigma);
            phases.Run(phase, chunks, summing([&](uint32_t k) {
                           x[k] += p[k] * alpha;
                           r[k] -= q[k] * alpha;
                           z[k] = Mat3Apply(P[k], r[k]);
                           return Vec3Dot(r[k], z[k]);
                       }),
                       [&] { deltaOf[i] = chunkSum(); });
            const double deltaNew = deltaOf[i];
            ++i;
            beta = deltaNew / localDelta;
            localDelta = deltaNew;
        }
        if (omp_get_thread_num() == 0)
            iterations = i;
    }
    iLastCgIterations = iterations;
    const double seconds = sw.Lap() + (warmProduct ? dCgWarmProductSeconds : 0.0);
    dCgSeconds = seconds;
    return seconds;
}

} // namespace Quilvane
