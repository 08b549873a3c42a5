/*
 * Computes the fit map, one value per vertex for stress, strain or fit, and answers queries about
 * it. UpdateFitMapData measures how far each solver triangle is stretched along the enabled cloth
 * directions and spreads the result to its vertices. For the fit kind it then gathers the
 * triangles above each of two thresholds into connected spots with their share of the rest area.
 * The getters and the spot selection read these shared arrays, so they describe the mesh and
 * settings of the last update.
 */
#include <algorithm>
#include <cmath>
#include <numeric>

#include "Simulation/Base/VectorMath.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Ingredient/Avatar/FitmapProperties.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Simulate/ClothControllerDisplayState.h"

namespace Quilvane {

namespace {

// Fit-map kinds.
constexpr int kStressKind = 0;
constexpr int kStrainKind = 1;
constexpr int kFitKind = 2;

// Returned for levels other than 0 and 1, so that GetFitMapSpots can hand out a reference in every
// case.
const std::vector<std::set<int>> kNoSpots;

// Triangles that share a vertex and are both above the threshold form one
// spot. Every triangle starts as a group of its own; a merge moves the whole
// other group under the label of the triangle being visited.
std::vector<std::set<int>> GroupSpots(const std::vector<bool>& above, const std::vector<uint32_t>& indices,
                                      const std::vector<std::vector<uint32_t>>& vertexTriangles)
{
    const size_t count = above.size();
    // label[t] names the group that holds t, and groups[label] lists its members; both change
    // together in a merge. If 0 touches 1 and 1 touches 2, visiting 0 pulls in {1}, then visiting
    // 1, now labelled 0, pulls in {2}, which leaves the single spot {0, 1, 2}.
    std::vector<size_t> label(count);
    std::iota(label.begin(), label.end(), size_t{0});
    std::vector<std::set<int>> groups(count);
    for (size_t t = 0; t < count; ++t)
        groups[t].insert(static_cast<int>(t));
    for (size_t w = 0; w < count; ++w) {
        if (!above[w]) {
            groups[w].clear();
            continue;
        }
        for (int corner = 0; corner < 3; ++corner) {
            for (const uint32_t e : vertexTriangles[indices[3 * w + corner]]) {
                if (e == w || !above[e] || label[e] == label[w])
                    continue;
                const size_t from = label[e];
                const size_t to = label[w];
                for (const int member : groups[from])
                    label[static_cast<size_t>(member)] = to;
                groups[to].insert(groups[from].begin(), groups[from].end());
                groups[from].clear();
            }
        }
    }
    std::vector<std::set<int>> spots;
    // Groups emptied by a merge or below the threshold drop out here; the rest come out in the
    // order of their labels.
    for (size_t t = 0; t < count; ++t) {
        if (!groups[t].empty() && label[t] == t)
            spots.push_back(std::move(groups[t]));
    }
    return spots;
}

} // namespace

// The largest stretch ratio expected of a cloth, falling in straight pieces from 1.6 to 1.1 as
// stiffness grows and meeting without jumps at the limits. A stiffness of 55000 gives 1.6 - 45000
// * 0.2 / 90000 = 1.5. The result must stay above 1, since the fit value divides by the ratio
// minus 1.
float GetMaxStretchRatio(float stiffness)
{
    const float k = stiffness;
    if (k < 10000.0f)
        return 1.6f;
    if (k < 100000.0f)
        return 1.6f - (k - 10000.0f) * (1.6f - 1.4f) / 90000.0f;
    if (k < 300000.0f)
        return 1.4f - (k - 100000.0f) * (1.4f - 1.2f) / 200000.0f;
    if (k < 600000.0f)
        return 1.2f - (k - 300000.0f) * (1.2f - 1.1f) / 300000.0f;
    return 1.1f;
}

float ClothController::GetFitMapValue(uint32_t vertex) const
{
    return vertex < arrFitMapValue.size() ? arrFitMapValue[vertex] : 0.0f;
}

const std::vector<std::set<int>>& ClothController::GetFitMapSpots(int level) const
{
    return level == 0 || level == 1 ? arrFitMapRegionLists[static_cast<size_t>(level)] : kNoSpots;
}

int ClothController::GetFitMapSpotCount(int level) const
{
    return static_cast<int>(GetFitMapSpots(level).size());
}

float ClothController::GetFitMapAreaRatio(int level) const
{
    return level == 0 || level == 1 ? arrFitMapRegionRatio[static_cast<size_t>(level)] : 0.0f;
}

int ClothController::GetSelectedFitMapSpot(int level) const
{
    return level == 0 || level == 1 ? arrFitMapRegionCursor[static_cast<size_t>(level)] : -1;
}

bool ClothController::SelectFitMapSpot(int level, int spot)
{
    // The pair (-1, -1) clears only the active row; the cursor of each level keeps its spot.
    if (level == -1 && spot == -1) {
        iFitMapRegionRow = -1;
        return true;
    }
    if (level < 0 || level > 1 || spot < 0 || spot >= GetFitMapSpotCount(level))
        return false;
    iFitMapRegionRow = level;
    arrFitMapRegionCursor[static_cast<size_t>(level)] = spot;
    return true;
}

bool ClothController::GetFitMapReadout(vec3& position, float& value) const
{
    // The values must match the present vertex count, or the picked triangle would read numbers of
    // another mesh.
    if (!IsValidPLIndex(pairPickedTriangle) || arrFitMapValue.size() != arrPosition.size())
        return false;
    const int t = listPattern.FindTriangleIndex(pairPickedTriangle);
    if (t < 0 || static_cast<uint32_t>(t) >= uiTriangleCount || 3 * static_cast<size_t>(t) + 2 >= arrIndex.size())
        return false;
    vec3 normal;
    if (!GetPickedPoint(position, normal))
        return false;
    if (static_cast<size_t>(t) < arrTriangleNormal.size())
        normal = arrTriangleNormal[static_cast<size_t>(t)];
    // The readout shows the highest of the three corner values, and its position is lifted 50
    // units along the normal, off the cloth.
    value = 0.0f;
    for (int corner = 0; corner < 3; ++corner)
        value = std::max(value, GetFitMapValue(arrIndex[3 * static_cast<size_t>(t) + corner]));
    position = position + normal * 50.0f;
    return true;
}

void ClothController::UpdateFitMapData(const std::vector<Mesh*>& /*colliders*/)
{
    Library* library = Library::GetInstance();
    const int kind = library->GetClothDisplayState().GetFitMapMode();
    const FitmapProperties& properties = library->GetFitmapProperties();
    // With no row for this kind or no simulation mesh, the values and spots of the previous update
    // stay as they are.
    const FitmapProperties::Row* row = properties.GetRow(kind);
    if (row == nullptr || !HasSimulationMesh())
        return;
    const bool strainBased = FitmapProperties::IsStrainBasedFitMap();

    // The strain-based fit map counts only cloth held by the avatar or
    // fixed: the contact states must be current.
    if (kind == kFitKind) {
        // Only the first pass with the flag unset prepares the controller's own collision data and
        // initialises the contacts; later passes still visit the colliders, but with false.
        const bool prepared = bFitMapContactPrepared;
        if (!prepared)
            DeforQuilvane::PrepareCollision(true);
        for (Mesh* collider : listCollider) {
            if (collider != nullptr)
                collider->PrepareCollision(!prepared);
        }
        if (!prepared)
            InitializeSolidContacts();
        bFitMapContactPrepared = true;
    }

    for (auto& spots : arrFitMapRegionLists)
        spots.clear();
    // A cursor of -1 means no spot is chosen, and a forward step in StepFitMapRegion then lands on
    // spot 0.
    arrFitMapRegionCursor = {-1, -1};
    arrFitMapRegionRatio = {0.0f, 0.0f};
    iFitMapRegionRow = -1;
    const uint32_t vertexCount = uiVertexCount;
    arrFitMapValue.assign(vertexCount, 0.0f);

    // The smallest of the three counts, so that the loops below can index both the solver
    // triangles and the index array.
    const uint32_t triangleCount = std::min<uint32_t>(
        uiTriangleCount, static_cast<uint32_t>(std::min(arrSolverTriangle.size(), arrIndex.size() / 3)));
    // The four directions are weft, warp and the two diagonals; one shear switch governs both
    // diagonals, which also share stiffness set 2.
    const bool directionOn[4] = {row->ShowWeft, row->ShowWarp, row->ShowShear, row->ShowShear};
    for (uint32_t t = 0; t < triangleCount; ++t) {
        const uint32_t v[3] = {arrIndex[3 * t], arrIndex[3 * t + 1], arrIndex[3 * t + 2]};
        if (v[0] >= vertexCount || v[1] >= vertexCount || v[2] >= vertexCount)
            continue;
        DeforQuilvaneTriangle& tri = arrSolverTriangle[t];
        const vec3 x0 = arrPosition[v[0]], x1 = arrPosition[v[1]], x2 = arrPosition[v[2]];
        const float au = tri.m2RestInverse[0], bu = tri.m2RestInverse[1];
        const float av = tri.m2RestInverse[2], bv = tri.m2RestInverse[3];
        const float a[4] = {au, av, au + av, au - av};
        const float b[4] = {bu, bv, bu + bv, bu - bv};
        // The rest length of a diagonal comes from both sides: 3 and 4 give 5.
        const float bias = std::sqrt(tri.fLu * tri.fLu + tri.fLv * tri.fLv);
        const float rest[4] = {tri.fLu, tri.fLv, bias, bias};
        const int stiffnessSet[4] = {0, 1, 2, 2};
        bool touching = false;
        for (const uint32_t vertex : v)
            touching = touching || (vertex < arrVertexState.size() && arrVertexState[vertex] != 0);

        // Strain starts at 1, so cloth that is not stretched reads 100 after scaling; the other
        // kinds start at 0.
        float c = kind == kStrainKind ? 1.0f : 0.0f;
        for (int d = 0; d < 4; ++d) {
            if (!directionOn[d])
                continue;
            // Equal to (x1 - x0) * a + (x2 - x0) * b: the rest inverse turns the present edges
            // into the stretched direction, whose length is compared with the rest length.
            const vec3 e = x0 * (-a[d] - b[d]) + x1 * a[d] + x2 * b[d];
            const float g = Vec3Length(e);
            const float l = rest[d];
            const float k = tri.GetDirectionalStiffness(stiffnessSet[d], false, 1.0f, false);
            float value = 0.0f;
            if (kind == kStressKind || (kind == kFitKind && !strainBased)) {
                // This comes to k * (g - l): with g = 12, l = 10 and k = 100 it is 200, scaled to
                // 0.2 below. The lower bound on g guards the division, and compressed cloth gives
                // 0.
                if (g >= 1e-6f && g > l)
                    value = std::fabs((1.0f - l / g) * k * g);
            } else if (kind == kStrainKind) {
                if (g > l)
                    value = g / l;
            } else if (touching && g > l) {
                // The stretch as a share of the limit for this stiffness: g / l = 1.2 at k =
                // 100000, where the limit is 1.4, gives 0.2 / 0.4 = 0.5, shown as 50.
                value = (g / l - 1.0f) / (GetMaxStretchRatio(k) - 1.0f);
            }
            if (value > c)
                c = value;
        }
        if (kind == kStrainKind || (kind == kFitKind && strainBased))
            c *= 100.0f;
        else
            c *= 0.001f;
        // A vertex keeps the largest value of its triangles, so a narrow peak is not averaged
        // away.
        for (const uint32_t vertex : v)
            arrFitMapValue[vertex] = std::max(arrFitMapValue[vertex], c);
    }

    if (kind != kFitKind || row->ranges.size() < 2 || arrFitMapValue.empty())
        return;
    // The triangles around each vertex, from which GroupSpots finds neighbours.
    std::vector<std::vector<uint32_t>> vertexTriangles(vertexCount);
    double totalArea = 0.0;
    for (uint32_t t = 0; t < triangleCount; ++t) {
        totalArea += arrSolverTriangle[t].fRestArea;
        for (int corner = 0; corner < 3; ++corner) {
            if (arrIndex[3 * t + corner] < vertexCount)
                vertexTriangles[arrIndex[3 * t + corner]].push_back(t);
        }
    }
    std::vector<uint32_t> indices(arrIndex.begin(), arrIndex.begin() + 3 * triangleCount);
    // Each level groups by its own threshold, so one triangle can belong to a spot in both.
    for (int level = 0; level < 2; ++level) {
        const float threshold = row->ranges[static_cast<size_t>(level)].value;
        std::vector<bool> above(triangleCount, false);
        for (uint32_t t = 0; t < triangleCount; ++t) {
            bool valid = true;
            float largest = 0.0f;
            for (int corner = 0; corner < 3; ++corner) {
                const uint32_t vertex = indices[3 * t + corner];
                valid = valid && vertex < vertexCount;
                if (valid)
                    largest = std::max(largest, arrFitMapValue[vertex]);
            }
            // One corner over the threshold is enough: values 10, 20 and 85 count against a
            // threshold of 80.
            above[t] = valid && largest > threshold;
            // Only the local copy is changed; its entries then stay within the vertex table.
            if (!valid)
                indices[3 * t] = indices[3 * t + 1] = indices[3 * t + 2] = 0;
        }
        auto& spots = arrFitMapRegionLists[static_cast<size_t>(level)];
        spots = GroupSpots(above, indices, vertexTriangles);
        double spotArea = 0.0;
        for (const std::set<int>& spot : spots) {
            for (const int t : spot)
                spotArea += arrSolverTriangle[static_cast<size_t>(t)].fRestArea;
        }
        arrFitMapRegionRatio[static_cast<size_t>(level)] =
            totalArea > 0.0 ? static_cast<float>(spotArea / totalArea) : 0.0f;
    }
}

} // namespace Quilvane
