// The sizing model of the shipped default avatar, as the program reads it
// from the data folder: a body matrix the avatar editor can shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include <QFile>

#include "Simulation/Base/KqVariantBytes.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Avatar/SkinController.h"
#include "Source/Ingredient/Avatar/AvatarPackage.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "support/RecordAvatar.h"
#include "support/ShippedDefaultAvatar.h"
#include "tools/MakeDefaultAvatarFiles.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

struct ShippedSizing : ShippedDefaultAvatar {
    ShippedSizing() : ShippedDefaultAvatar(QStringLiteral(QV_TEST_DATA_DIR "/../../data/") + kDefaultAvatarPackagePath)
    {
    }
    // The joint that weighs vertex v most.
    std::string Strongest(size_t v) const
    {
        // Starts from slot 0, so the vertex needs at least one usable weight, and the skin must
        // have been found. Weights 0.2, 0.5, 0.3 pick slot 1; on a tie the earlier slot stays,
        // because only a larger weight replaces it.
        const JointWeight& w = skin->GetWeights()[v];
        size_t best = 0;
        for (size_t i = 1; i < w.GetUsableCount(); ++i)
            if (w.arrWeight[i] > w.arrWeight[best])
                best = i;
        return skin->GetJoints()[w.arrJointIndex[best]]->GetName().toStdString();
    }
};

} // namespace

TEST(DefaultAvatarSizing, IsAValidThreeByThreeMatrixAroundTheAvatarAsItIs)
{
    ShippedSizing avatar;
    ASSERT_TRUE(avatar.read);
    ASSERT_NE(avatar.skin, nullptr);
    const AvatarRoot& root = *avatar.loaded.root;
    ASSERT_TRUE(root.IsBodyMatrixValid());
    const BodyMatrix& matrix = root.GetBodyMatrix();
    // The sizes are asserted before anything is indexed: rows step through the lengths and columns
    // through the girths, so [1][1] is the middle of both.
    ASSERT_EQ(matrix.size(), 3u);
    ASSERT_EQ(matrix[0].size(), 3u);

    // The middle body is the avatar, and it is the current body.
    const Body& middle = matrix[1][1];
    const std::vector<vec3>& bind = avatar.skin->GetBindPositions();
    ASSERT_EQ(middle.listVertexPosition.size(), bind.size());
    for (size_t v = 0; v < bind.size(); ++v) {
        const vec3& p = middle.listVertexPosition[v];
        // Compared exactly, without a tolerance: the middle body has to hold the very floats of
        // the skin's bind positions. The assertion stops at the first vertex that differs.
        ASSERT_TRUE(p.x == bind[v].x && p.y == bind[v].y && p.z == bind[v].z) << "vertex " << v;
    }
    EXPECT_EQ(root.GetCurrentBody().listBodyLengthMeasurement, middle.listBodyLengthMeasurement);
    EXPECT_EQ(root.GetCurrentBody().listBodyFatnessMeasurement, middle.listBodyFatnessMeasurement);
    EXPECT_NEAR(middle.GetTotalHeight(), 1700.0f, 20.0f);

    // Every length grows down the columns, every girth along the rows, and
    // the ranges hold every body's values.
    const auto& lengths = root.GetLengthMeasures();
    const auto& girths = root.GetFatnessMeasures();
    ASSERT_EQ(lengths.size(), 11u);
    ASSERT_EQ(girths.size(), 17u);
    // Measures are addressed by their place in the list, so this pins the order: the waist has to
    // stay at index 5.
    EXPECT_EQ(girths[5].qsName, QStringLiteral("Waist"));
    for (size_t r = 0; r < 3; ++r)
        for (size_t c = 0; c < 3; ++c) {
            const Body& body = matrix[r][c];
            for (size_t m = 0; m < lengths.size(); ++m) {
                // The bounds are strict, so each range reaches past the smallest and the largest
                // body. A failure prints row and column together, then the measure: "12 5" is row
                // 1, column 2, measure 5.
                EXPECT_GT(body.GetLength(m), lengths[m].fMin) << r << c << " " << m;
                EXPECT_LT(body.GetLength(m), lengths[m].fMax) << r << c << " " << m;
                // Row 0 has no row above it to compare with. Measure 6 only has to lie in its
                // range and is exempt from growing, which leaves ten lengths compared with the row
                // above in the same column.
                if (r > 0 && m != 6)
                    EXPECT_GT(body.GetLength(m), matrix[r - 1][c].GetLength(m)) << r << c << " " << m;
            }
            for (size_t k = 0; k < girths.size(); ++k) {
                EXPECT_GT(body.GetFatness(k), girths[k].fMin) << r << c << " " << k;
                EXPECT_LT(body.GetFatness(k), girths[k].fMax) << r << c << " " << k;
                // Girths are compared with the body to the left in the same row, with no measure
                // exempt.
                if (c > 0)
                    EXPECT_GT(body.GetFatness(k), matrix[r][c - 1].GetFatness(k)) << r << c << " " << k;
            }
        }

    // The segments share out every vertex whole.
    std::vector<float> sums(avatar.skin->GetBindPositions().size(), 0.0f);
    // Adds up each vertex's shares over all segments: shares of 0.3 and 0.7 in two segments make
    // 1. A vertex that no segment lists stays at 0 and fails below.
    for (const BodySegment& segment : root.GetBodySegments())
        for (size_t i = 0; i < segment.arrVertexIndex.size(); ++i)
            sums[segment.arrVertexIndex[i]] += segment.arrVertexWeight[i];
    for (size_t v = 0; v < sums.size(); ++v)
        ASSERT_NEAR(sums[v], 1.0f, 1e-4f) << "vertex " << v;
}

TEST(DefaultAvatarSizing, TheWaistAtItsMaximumWidensTheWaistAndLeavesTheHead)
{
    ShippedSizing avatar;
    ASSERT_TRUE(avatar.read);
    ASSERT_NE(avatar.skin, nullptr);
    AvatarRoot& root = *avatar.loaded.root;
    ASSERT_TRUE(root.IsBodyMatrixValid());
    // A copy, because setting the shape value below changes the skin's bind positions, and both
    // the ring and the comparison need the old ones.
    const std::vector<vec3> before = avatar.skin->GetBindPositions();
    const Body& middle = root.GetBodyMatrix()[1][1];
    const float waistHeight = middle.GetShapeValue(BodyShapeKey::HeightToWaist);

    // The mean distance of the waist ring's vertices from their middle.
    const auto waistSpread = [&](const std::vector<vec3>& positions) {
        vec3 centre(0.0f, 0.0f, 0.0f);
        std::vector<vec3> ring;
        // Vertices are chosen by their height before the change, so both calls measure the same
        // ring even if the change shifts them. The name test asks for a joint starting with
        // j_c_spine, which keeps out the arms hanging at that height. Dropping y makes the spread
        // purely horizontal.
        for (size_t v = 0; v < positions.size(); ++v)
            if (std::fabs(before[v].y - waistHeight) < 10.0f && avatar.Strongest(v).rfind("j_c_spine", 0) == 0)
                ring.push_back(vec3(positions[v].x, 0.0f, positions[v].z));
        for (const vec3& p : ring)
            centre += p * (1.0f / static_cast<float>(ring.size()));
        float spread = 0.0f;
        for (const vec3& p : ring)
            spread += Vec3Length(p - centre) / static_cast<float>(ring.size());
        return spread;
    };

    // The largest value the avatar's own record allows, so the test follows the range in the
    // package and needs no fixed number.
    root.SetShapeValue(BodyShapeKey::WaistWidth, root.GetWidthRecord(BodyShapeKey::WaistWidth).fMax);
    const std::vector<vec3>& after = avatar.skin->GetBindPositions();
    ASSERT_EQ(after.size(), before.size());
    // Asks for more than a fifth of widening: a mean distance of 100 must pass 120. An empty ring
    // would give 0 on both sides and fail here.
    EXPECT_GT(waistSpread(after), 1.2f * waistSpread(before));
    // Takes the largest shift and not the mean, so a single head vertex that follows the waist is
    // enough to fail.
    float headMoved = 0.0f;
    for (size_t v = 0; v < before.size(); ++v)
        if (avatar.Strongest(v) == "j_c_head")
            headMoved = std::max(headMoved, Vec3Length(after[v] - before[v]));
    EXPECT_LT(headMoved, 0.05f);
}

TEST(DefaultAvatarSizing, TheEndsOfTheWaistAndTheHeightStretchNoEdgeIntoASpike)
{
    ShippedSizing avatar;
    ASSERT_TRUE(avatar.read);
    ASSERT_NE(avatar.skin, nullptr);
    AvatarRoot& root = *avatar.loaded.root;
    ASSERT_TRUE(root.IsBodyMatrixValid());
    std::vector<vec3> meshPositions;
    std::vector<uint32_t> triangles;
    ASSERT_NE(avatar.skin->GetShape(), nullptr);
    ASSERT_TRUE(ExportMeshArrays(*avatar.skin->GetShape(), false, meshPositions, triangles));
    const std::vector<vec3> rest = avatar.skin->GetBindPositions();
    // The triangles index the exported mesh but are used below on the skin's bind positions, so
    // the two must have the same number of vertices.
    ASSERT_EQ(meshPositions.size(), rest.size());
    ASSERT_FALSE(triangles.empty());
    // The values as loaded. Each case below drives one of the two to an end of its range and holds
    // the other here.
    const float waist = root.GetFatness();
    const float height = root.GetHeight();

    const struct {
        const char* name;
        float height, waist;
    } ends[] = {{"least waist", height, root.GetMinFatness()},
                {"most waist", height, root.GetMaxFatness()},
                {"least height", root.GetMinHeight(), waist},
                {"most height", root.GetMaxHeight(), waist}};
    for (const auto& end : ends) {
        // Goes back to the middle body first, so that no case builds on the shape the previous one
        // left.
        root.SetBodyPreset(1, 1, false);
        root.SetHeightAndFatness(end.height, end.waist);
        const std::vector<vec3>& now = avatar.skin->GetBindPositions();
        ASSERT_EQ(now.size(), rest.size()) << end.name;
        // The far ends are reached beyond the matrix's bodies: the skin may
        // crease where the shoulders meet the neck and between the thighs,
        // but no vertex shoots away and no edge collapses.
        float longest = 0.0f, shortest = 1e9f;
        for (size_t t = 0; t + 2 < triangles.size(); t += 3)
            for (int e = 0; e < 3; ++e) {
                const uint32_t a = triangles[t + e];
                const uint32_t b = triangles[t + (e + 1) % 3];
                ASSERT_LT(std::max(a, b), rest.size());
                const float before = Vec3Length(rest[a] - rest[b]);
                // Edges shorter than 1 mm are left out, as a tiny shift would dominate their
                // ratio: 0.2 growing to 1 reads as five times and would break the limit of 4.
                if (before < 1.0f)
                    continue;
                // New length over old, so 1 is unchanged: an edge of 10 must stay between 1 and 40
                // to pass the two limits below.
                const float ratio = Vec3Length(now[a] - now[b]) / before;
                longest = std::max(longest, ratio);
                shortest = std::min(shortest, ratio);
            }
        EXPECT_LT(longest, 4.0f) << end.name;
        EXPECT_GT(shortest, 0.1f) << end.name;
    }
}
