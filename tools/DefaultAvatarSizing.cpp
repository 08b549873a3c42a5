/*
 * Builds the size matrix of the default avatar, nine bodies of three heights by three girths, and
 * hands it to the avatar root with measure ranges and skin segments. Give reads the bind pose from
 * the skin, widens it once per column, scales the result per row and measures every shape with the
 * same length and girth functions. The measures, their joint lists and the girth positions are
 * tied together only by their order, so a change to one list has to be made in the others. Nothing
 * is stored in the root until all the checks have passed.
 */
#include "tools/DefaultAvatarSizing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <vector>

#include <QStringList>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Avatar/SkinController.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Avatar/Body.h"
#include "Source/Ingredient/Avatar/JointWeight.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "tools/DefaultAvatarBody.h"

namespace Quilvane {

namespace {

// Rows: the whole body scaled; columns: the girth factor about the bones.
constexpr std::array<float, 3> kHeightScales = {0.92f, 1.0f, 1.08f};
// The factors have to rise from left to right: Give refuses the matrix unless each girth grows
// strictly from one column to the next.
constexpr std::array<float, 3> kGirthFactors = {0.85f, 1.0f, 1.2f};
// The row and column whose factors are 1. Give uses the bind pose itself there instead of a
// computed shape, so the 1.0 entries of both arrays have to stay at this index.
constexpr size_t kMiddle = 1;
// How far the arms move outward per unit of girth factor (mm), so that the
// shoulders widen with the body.
constexpr float kArmShift = 60.0f;
// The ranges reach this far (of the span of the bodies' values) beyond
// their extreme values.
constexpr float kRangeMargin = 0.15f;
// Half the thickness of the slab of vertices a girth is measured on (mm),
// about one mesh cell.
constexpr float kSlab = 6.0f;

// Looks a joint up by name. Callers use the result directly as an array index, so the names
// written in the code below have to match the skeleton's exactly.
int J(const char* name)
{
    return DefaultAvatarBody::JointIndex(name);
}

// The joints and vertices of one body of the matrix.
struct Sample {
    // In skeleton order, so that an index from J or BoneEnds fits.
    std::vector<vec3> joints;
    // In the order of the skin's bind positions, parallel to the joint weights and to the
    // strongest joint of each vertex.
    std::vector<vec3> vertices;
};

// The child each joint's bone runs to (the first child in the skeleton),
// -1 for an end joint.
std::vector<int> BoneEnds()
{
    const auto& skeleton = DefaultAvatarBody::Skeleton();
    std::vector<int> ends(skeleton.size(), -1);
    // Walking backwards lets the child with the lowest index write last and win: with children 3
    // and 7, the 7 is stored first and then replaced by 3.
    for (size_t j = skeleton.size(); j-- > 0;)
        if (skeleton[j].parent >= 0)
            ends[static_cast<size_t>(skeleton[j].parent)] = static_cast<int>(j);
    return ends;
}

// How much of the girth factor a joint's skin takes: heads, hands and feet
// hardly grow with the body.
float Softness(int joint)
{
    // The result scales the deviation of the factor from 1, not the factor itself: at a girth
    // factor of 1.2 a softness of 0.3 gives 1 + 0.2 * 0.3 = 1.06.
    for (const char* name : {"j_c_head", "j_c_headTip"})
        if (joint == J(name))
            return 0.3f;
    for (const char* name : {"j_l_wrist", "j_r_wrist", "j_l_hand", "j_r_hand"})
        if (joint == J(name))
            return 0.5f;
    for (const char* name : {"j_l_ankle", "j_r_ankle", "j_l_toe", "j_r_toe"})
        if (joint == J(name))
            return 0.4f;
    if (joint == J("j_c_neckA"))
        return 0.7f;
    return 1.0f;
}

// Projects p onto the bone from the joint to its end and clamps to the segment, so a point past
// either end gets that end: on a 100 mm bone, a point 130 mm along gives t = 1. An end joint has
// no bone and counts as a single point.
vec3 ClosestOnBone(const Sample& shape, const std::vector<int>& ends, size_t joint, const vec3& p)
{
    const vec3 a = shape.joints[joint];
    if (ends[joint] < 0)
        return a;
    const vec3 ab = shape.joints[static_cast<size_t>(ends[joint])] - a;
    // The lower bound keeps the division defined when both joints lie on the same spot.
    const float t = std::clamp(Vec3Dot(p - a, ab) / std::max(Vec3Dot(ab, ab), 1e-6f), 0.0f, 1.0f);
    return a + ab * t;
}

// Every vertex pushed away from its bones by factor (the closest points on
// its joints' bones blended by its weights); the arms move outward with it.
Sample Widen(const Sample& base, const std::vector<JointWeight>& weights, const std::vector<int>& ends, float factor)
{
    Sample out = base;
    // Stays zero for every joint outside the arms, the shoulders included. Skin shared by shoulder
    // and upper arm therefore moves only by the upper arm's part of the weight, which spreads the
    // shift smoothly over the shoulder.
    std::vector<vec3> shift(base.joints.size(), vec3(0.0f, 0.0f, 0.0f));
    for (const char* side : {"l", "r"}) {
        const float sign = side[0] == 'l' ? 1.0f : -1.0f;
        for (const char* part : {"uparm", "lowarm", "wrist", "hand"}) {
            const size_t j = static_cast<size_t>(J(QByteArray("j_").append(side).append('_').append(part).constData()));
            // At a factor of 1.2 the left arm moves about 12 mm towards +X and the right one as
            // far towards -X; at 0.85 both come in by about 9 mm. The whole arm takes the same
            // shift, so its bone lengths do not change.
            shift[j] = vec3(sign * kArmShift * (factor - 1.0f), 0.0f, 0.0f);
            out.joints[j] = base.joints[j] + shift[j];
        }
    }
    std::vector<bool> legJoint(base.joints.size(), false);
    for (const char* name : {"j_c_all", "j_l_thigh", "j_r_thigh"})
        legJoint[static_cast<size_t>(J(name))] = true;
    const float middle = base.joints[static_cast<size_t>(J("j_c_all"))].x;
    for (size_t v = 0; v < base.vertices.size() && v < weights.size(); ++v) {
        const vec3 p = base.vertices[v];
        const JointWeight& w = weights[v];
        vec3 sum(0.0f, 0.0f, 0.0f);
        float total = 0.0f;
        for (uint32_t i = 0; i < w.GetUsableCount(); ++i) {
            const size_t j = w.arrJointIndex[i];
            // A skipped entry is left out of total as well, so the division below spreads its
            // share over the remaining joints.
            if (j >= base.joints.size())
                continue;
            const vec3 c = ClosestOnBone(base, ends, j, p);
            const float f = 1.0f + (factor - 1.0f) * Softness(static_cast<int>(j));
            // Each joint proposes its own place for the vertex, and the weights blend the
            // proposals. The closest point stays fixed and only the distance from it grows: at a
            // factor of 1.2, skin 50 mm from the upper arm's bone goes to 60 mm, while at the
            // wrist, with a softness of 0.5, it goes to 55 mm. The bones are those of the base, so
            // the arm shift is added only once.
            sum += (c + (p - c) * f + shift[j]) * w.arrWeight[i];
            total += w.arrWeight[i];
        }
        // A vertex without any weight keeps its base position, which also avoids dividing by zero.
        if (total <= 0.0f)
            continue;
        vec3 moved = sum * (1.0f / total);
        // The inner thighs and the crotch would be pushed across the body's
        // middle into the other leg: as far as the legs and the pelvis weigh
        // the vertex, it comes no nearer the middle than the factor takes it.
        float legs = 0.0f;
        for (uint32_t i = 0; i < w.GetUsableCount(); ++i)
            if (legJoint[w.arrJointIndex[i] < legJoint.size() ? w.arrJointIndex[i] : 0])
                legs += w.arrWeight[i] / total;
        const float side = p.x - middle;
        // The least distance from the middle. For a factor above 1 it is the original distance,
        // below 1 the distance shrunk by the factor: 10 mm stays 10 mm at 1.2 and becomes 8.5 mm
        // at 0.85. Multiplying by the sign of side lets one test serve both legs. A vertex that
        // belongs half to the legs is moved only half of the way back: from 4 mm towards 10 mm it
        // ends at 7 mm.
        const float least = std::fabs(side) * std::min(factor, 1.0f);
        if (legs > 0.0f && (moved.x - middle) * (side < 0.0f ? -1.0f : 1.0f) < least)
            moved.x += legs * (middle + (side < 0.0f ? -least : least) - moved.x);
        out.vertices[v] = moved;
    }
    return out;
}

// The whole body scaled about the floor point under the pelvis.
Sample Scale(const Sample& base, float scale)
{
    const vec3& pelvis = base.joints[static_cast<size_t>(J("j_c_all"))];
    // With y at zero the soles stay on the floor while everything above moves: at 0.92 a joint at
    // 1000 mm comes down to 920 mm. Distances between joints shrink by the same ratio.
    const vec3 floor(pelvis.x, 0.0f, pelvis.z);
    Sample out = base;
    for (vec3& p : out.joints)
        p = floor + (p - floor) * scale;
    for (vec3& p : out.vertices)
        p = floor + (p - floor) * scale;
    return out;
}

// Positive when b turns counter-clockwise from a, zero when the two are parallel.
float Cross2(float ax, float ay, float bx, float by)
{
    return ax * by - ay * bx;
}

// The tape measure: the vertices within a thin slab about the plane through
// origin with normal whose strongest joint is one of part, projected into
// the plane; the perimeter of their convex hull. A side of +1 or -1 measures
// only the arc in front of (behind) the section's middle, across the body.
float Girth(const Sample& shape, const std::vector<int>& strongest, const vec3& origin, vec3 normal,
            std::initializer_list<const char*> part, int side = 0)
{
    // Callers pass plain joint differences of any length. The slab test below needs a unit normal
    // to compare in millimetres.
    Vec3Normalize(normal);
    // The reference must not be nearly parallel to the normal, or nothing would be left of it
    // after the projection. For a horizontal section v becomes +Z, the way the avatar faces, and
    // this is what makes side +1 mean the front.
    const vec3 reference = std::fabs(normal.z) < 0.9f ? vec3(0.0f, 0.0f, 1.0f) : vec3(1.0f, 0.0f, 0.0f);
    vec3 v = reference - normal * Vec3Dot(reference, normal);
    Vec3Normalize(v);
    const vec3 u = Vec3Cross(v, normal);
    std::vector<int> joints;
    for (const char* name : part)
        joints.push_back(J(name));
    std::vector<std::array<float, 2>> points;
    for (size_t i = 0; i < shape.vertices.size() && i < strongest.size(); ++i) {
        const vec3 d = shape.vertices[i] - origin;
        // The joint test keeps other limbs that cross the same slab, such as the arms beside the
        // torso, from stretching the hull.
        if (std::fabs(Vec3Dot(d, normal)) <= kSlab &&
            std::find(joints.begin(), joints.end(), strongest[i]) != joints.end())
            points.push_back({Vec3Dot(d, u), Vec3Dot(d, v)});
    }
    if (side != 0 && !points.empty()) {
        // The middle is the mean depth of the points found, not the origin, so a caller may pass
        // an origin that lies off the body's axis.
        float middle = 0.0f;
        for (const auto& p : points)
            middle += p[1] / static_cast<float>(points.size());
        std::erase_if(points, [&](const auto& p) { return (p[1] - middle) * static_cast<float>(side) < 0.0f; });
    }
    // No hull can be closed around fewer than three points. In the second or third column such a
    // zero also makes Give fail, since the girth cannot then be above its left neighbour's.
    if (points.size() < 3)
        return 0.0f;
    // Sorted by u and then v, the points are walked forwards for one half of the hull and
    // backwards for the other. Each pass adds at most every point once, so twice their number is
    // room enough.
    std::sort(points.begin(), points.end());
    std::vector<std::array<float, 2>> hull(2 * points.size());
    size_t k = 0;
    for (size_t pass = 0; pass < 2; ++pass) {
        // The second pass must not remove points of the first chain, so it only looks back as far
        // as its own start.
        const size_t start = k;
        for (size_t n = 0; n < points.size(); ++n) {
            const auto& p = pass == 0 ? points[n] : points[points.size() - 1 - n];
            // Drops the last point while it makes a right turn or lies on a straight line, which
            // leaves only true corners, in counter-clockwise order. For the corners of a unit
            // square four points remain and the perimeter is 4.
            while (k >= start + 2 && Cross2(hull[k - 1][0] - hull[k - 2][0], hull[k - 1][1] - hull[k - 2][1],
                                            p[0] - hull[k - 2][0], p[1] - hull[k - 2][1]) <= 0.0f)
                --k;
            hull[k++] = p;
        }
        // The last point of a chain is the first of the next one, or closes the loop; keeping it
        // would store it twice.
        --k;
    }
    // For a one-sided measure the chord between the outermost points comes off again: with points
    // at (-100, 0), (100, 0) and (0, 75) the hull measures 200 + 125 + 125 = 450 and the arc 250.
    float perimeter = 0.0f;
    for (size_t i = 0; i < k; ++i) {
        const auto& a = hull[i];
        const auto& b = hull[(i + 1) % k];
        perimeter += std::hypot(b[0] - a[0], b[1] - a[1]);
    }
    // The arc across one side: without the straight cut between the
    // section's outermost points.
    if (side != 0)
        perimeter -= std::hypot(points.back()[0] - points.front()[0], points.back()[1] - points.front()[1]);
    return perimeter;
}

// The point at fraction t of the way between two joints. It is not clamped: the hand is measured
// at t = 1.25, beyond the hand joint.
vec3 Along(const Sample& s, const char* from, const char* to, float t)
{
    const vec3 a = s.joints[static_cast<size_t>(J(from))];
    return a + (s.joints[static_cast<size_t>(J(to))] - a) * t;
}

// Not normalised, since Between takes its length and Girth normalises its own copy.
vec3 Direction(const Sample& s, const char* from, const char* to)
{
    return s.joints[static_cast<size_t>(J(to))] - s.joints[static_cast<size_t>(J(from))];
}

// Measured from y = 0, the same floor that Scale keeps fixed.
float Height(const Sample& s, const char* joint)
{
    return s.joints[static_cast<size_t>(J(joint))].y;
}

float Between(const Sample& s, const char* a, const char* b)
{
    return Vec3Length(Direction(s, a, b));
}

// The 11 lengths in the order of the length measures.
std::vector<float> Lengths(const Sample& s, const std::vector<int>& strongest)
{
    // The crown is the highest vertex that belongs mainly to the head, so it follows the skin and
    // not the head tip joint.
    float top = 0.0f;
    const int head = J("j_c_head");
    for (size_t i = 0; i < s.vertices.size(); ++i)
        if (strongest[i] == head)
            top = std::max(top, s.vertices[i].y);
    const float arm = Between(s, "j_l_uparm", "j_l_lowarm") + Between(s, "j_l_lowarm", "j_l_wrist");
    const float armR = Between(s, "j_r_uparm", "j_r_lowarm") + Between(s, "j_r_lowarm", "j_r_wrist");
    // Entry m here is the value of measure m, whose joints stand in entry m of LengthJoints. The
    // first four are heights above the floor and the rest are distances, which is the split Give
    // uses for bFixFirstJoint.
    return {Height(s, "j_l_thigh"),
            0.5f * (Height(s, "j_c_spineA") + Height(s, "j_c_spineB")),
            Height(s, "j_c_neckA"),
            Height(s, "j_l_shin"),
            Height(s, "j_c_head") - Height(s, "j_c_neckA"),
            top - Height(s, "j_c_head"),
            Between(s, "j_l_uparm", "j_r_uparm"),
            arm,
            armR,
            Between(s, "j_l_uparm", "j_l_lowarm"),
            Between(s, "j_r_uparm", "j_r_lowarm")};
}

// The 17 girths in the order of the girth measures: horizontal sections of
// the head and torso, sections across the bone for the (left) limbs.
std::vector<float> Girths(const Sample& s, const std::vector<int>& strongest)
{
    const vec3 up(0.0f, 1.0f, 0.0f);
    // Only the height of the origin matters for a horizontal section: moving it sideways shifts
    // all projected points alike and leaves the perimeter unchanged.
    const auto level = [&](float y) { return vec3(0.0f, y, 0.0f); };
    // 40 percent of the way from the top spine joint to the neck. The front and back arcs share
    // this height, so the two describe one section.
    const float upperChest = Height(s, "j_c_spineC") + 0.4f * (Height(s, "j_c_neckA") - Height(s, "j_c_spineC"));
    const auto g = [&](const vec3& origin, const vec3& normal, std::initializer_list<const char*> part, int side = 0) {
        return Girth(s, strongest, origin, normal, part, side);
    };
    // The positions are those named in GirthIndex. Sections at or close to a joint accept the
    // vertices of both neighbouring bones, because the skin there is divided between them and one
    // bone alone would give an incomplete outline.
    return {
        g(level(Height(s, "j_c_head") + 0.4f * (Height(s, "j_c_headTip") - Height(s, "j_c_head"))), up,
          {"j_c_head", "j_c_headTip"}),
        g(level(0.5f * (Height(s, "j_c_neckA") + Height(s, "j_c_head"))), up, {"j_c_neckA"}),
        g(level(upperChest), up, {"j_c_spineC"}, 1),
        g(level(upperChest), up, {"j_c_spineC"}, -1),
        g(level(Height(s, "j_c_spineC") - 15.0f), up, {"j_c_spineB", "j_c_spineC"}),
        g(level(0.5f * (Height(s, "j_c_spineA") + Height(s, "j_c_spineB"))), up, {"j_c_spineA", "j_c_spineB"}),
        g(level(Height(s, "j_l_thigh")), up, {"j_c_all", "j_l_thigh", "j_r_thigh"}),
        g(Along(s, "j_l_uparm", "j_l_lowarm", 0.45f), Direction(s, "j_l_uparm", "j_l_lowarm"), {"j_l_uparm"}),
        g(Along(s, "j_l_uparm", "j_l_lowarm", 1.0f), Direction(s, "j_l_uparm", "j_l_lowarm"),
          {"j_l_uparm", "j_l_lowarm"}),
        g(Along(s, "j_l_lowarm", "j_l_wrist", 0.3f), Direction(s, "j_l_lowarm", "j_l_wrist"), {"j_l_lowarm"}),
        g(Along(s, "j_l_lowarm", "j_l_wrist", 0.95f), Direction(s, "j_l_lowarm", "j_l_wrist"),
          {"j_l_lowarm", "j_l_wrist"}),
        g(Along(s, "j_l_wrist", "j_l_hand", 1.25f), Direction(s, "j_l_wrist", "j_l_hand"), {"j_l_wrist", "j_l_hand"}),
        g(Along(s, "j_l_thigh", "j_l_shin", 0.2f), Direction(s, "j_l_thigh", "j_l_shin"), {"j_l_thigh"}),
        g(Along(s, "j_l_thigh", "j_l_shin", 1.0f), Direction(s, "j_l_thigh", "j_l_shin"), {"j_l_thigh", "j_l_shin"}),
        g(Along(s, "j_l_shin", "j_l_ankle", 0.3f), Direction(s, "j_l_shin", "j_l_ankle"), {"j_l_shin"}),
        g(Along(s, "j_l_shin", "j_l_ankle", 0.85f), Direction(s, "j_l_shin", "j_l_ankle"), {"j_l_shin", "j_l_ankle"}),
        g(Along(s, "j_l_ankle", "j_l_toe", 0.5f), Direction(s, "j_l_ankle", "j_l_toe"), {"j_l_ankle", "j_l_toe"}),
    };
}

std::vector<uint32_t> Indices(std::initializer_list<const char*> names)
{
    std::vector<uint32_t> out;
    for (const char* name : names)
        out.push_back(static_cast<uint32_t>(J(name)));
    return out;
}

// The joints each length moves: heights move their joints in the world,
// the others relative to their first joint. The order is that of the
// measure definitions; the later ones refine what the earlier ones set.
std::vector<std::vector<uint32_t>> LengthJoints()
{
    // Give compares only the number of entries with the measure definitions, so a swapped pair
    // would go unnoticed. Height 0 moves the pelvis and both whole legs, for example, and height 3
    // then moves just the knees.
    return {
        Indices({"j_c_all", "j_l_thigh", "j_l_shin", "j_l_ankle", "j_l_toe", "j_r_thigh", "j_r_shin", "j_r_ankle",
                 "j_r_toe"}),
        Indices({"j_c_spineA", "j_c_spineB"}),
        Indices({"j_c_spineC", "j_c_neckA", "j_c_head", "j_c_headTip", "j_l_shoulder", "j_l_uparm", "j_l_lowarm",
                 "j_l_wrist", "j_l_hand", "j_r_shoulder", "j_r_uparm", "j_r_lowarm", "j_r_wrist", "j_r_hand"}),
        Indices({"j_l_shin", "j_r_shin"}),
        Indices({"j_c_neckA", "j_c_head", "j_c_headTip"}),
        Indices({"j_c_head", "j_c_headTip"}),
        Indices({"j_c_spineC", "j_l_shoulder", "j_l_uparm", "j_l_lowarm", "j_l_wrist", "j_l_hand", "j_r_shoulder",
                 "j_r_uparm", "j_r_lowarm", "j_r_wrist", "j_r_hand"}),
        Indices({"j_l_uparm", "j_l_lowarm", "j_l_wrist", "j_l_hand"}),
        Indices({"j_r_uparm", "j_r_lowarm", "j_r_wrist", "j_r_hand"}),
        Indices({"j_l_uparm", "j_l_lowarm", "j_l_wrist", "j_l_hand"}),
        Indices({"j_r_uparm", "j_r_lowarm", "j_r_wrist", "j_r_hand"}),
    };
}

// Girth measure positions.
enum GirthIndex : uint32_t {
    // Indices into the result of Girths. Position 3, the back arc of the upper chest, has no name
    // because no skin segment follows it. Give derives the expected number of girths from kFoot,
    // so that has to stay the last.
    kHead = 0,
    kNeck = 1,
    kUpperChest = 2,
    kChest = 4,
    kWaist = 5,
    kHip = 6,
    kBicep = 7,
    kElbow = 8,
    kForearm = 9,
    kWrist = 10,
    kHand = 11,
    kThigh = 12,
    kKnee = 13,
    kCalf = 14,
    kAnkle = 15,
    kFoot = 16,
};

// The girth a joint's skin follows; a joint split along its bone follows
// the first near its own end and the second from t0 to t1 of the bone on.
struct SegmentGirth {
    // A full joint name, or the part after the last side prefix, which then covers the left and
    // the right joint.
    const char* joint;
    // Equal first and second mean that the joint is not split, and t0 and t1 are then not read.
    uint32_t first;
    uint32_t second;
    float t0, t1;
};
// The first matching entry wins, and the entry at the top is also the fallback of GirthOf for a
// name that matches none. The right limbs follow girths measured on the left.
constexpr SegmentGirth kSegmentGirths[] = {
    {"j_c_all", kHip, kHip, 0, 0},        {"j_c_spineA", kWaist, kWaist, 0, 0},
    {"j_c_spineB", kWaist, kWaist, 0, 0}, {"j_c_spineC", kChest, kUpperChest, 0.1f, 0.6f},
    {"j_c_neckA", kNeck, kNeck, 0, 0},    {"j_c_head", kHead, kHead, 0, 0},
    {"j_c_headTip", kHead, kHead, 0, 0},  {"shoulder", kUpperChest, kUpperChest, 0, 0},
    {"uparm", kBicep, kBicep, 0, 0},      {"lowarm", kElbow, kForearm, 0.0f, 0.5f},
    {"wrist", kWrist, kWrist, 0, 0},      {"hand", kHand, kHand, 0, 0},
    {"thigh", kThigh, kThigh, 0, 0},      {"shin", kKnee, kCalf, 0.0f, 0.3f},
    {"ankle", kAnkle, kAnkle, 0, 0},      {"toe", kFoot, kFoot, 0, 0},
};

// The underscore in front of the suffix makes it match a whole name part, so "j_r_shin" finds
// "shin".
const SegmentGirth& GirthOf(const QString& joint)
{
    for (const SegmentGirth& entry : kSegmentGirths)
        if (joint == QLatin1String(entry.joint) || joint.endsWith(QLatin1Char('_') + QLatin1String(entry.joint)))
            return entry;
    return kSegmentGirths[0];
}

// Rises from 0 at t0 to 1 at t1 with no kink at either end; t0 and t1 must differ. Between 0.1 and
// 0.6, t = 0.225 gives x = 0.25 and a result of about 0.156.
float SmoothStep(float t0, float t1, float t)
{
    const float x = std::clamp((t - t0) / (t1 - t0), 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}

// One segment per weighted joint (two for a split one, their weights
// blended along the bone), anchored at the joint.
std::vector<BodySegment> Segments(const Sample& base, const std::vector<JointWeight>& weights,
                                  const std::vector<int>& ends, const QStringList& names,
                                  const std::vector<BodyFatnessMeasure>& girths)
{
    const size_t joints = base.joints.size();
    std::vector<BodySegment> first(joints), second(joints);
    for (uint32_t v = 0; v < weights.size() && v < base.vertices.size(); ++v) {
        const JointWeight& w = weights[v];
        for (uint32_t i = 0; i < w.GetUsableCount(); ++i) {
            const size_t j = w.arrJointIndex[i];
            if (j >= joints || !(w.arrWeight[i] > 0.0f))
                continue;
            const SegmentGirth& g = GirthOf(names[static_cast<qsizetype>(j)]);
            float s = 0.0f;
            // Unsplit joints have to skip this, since their t0 and t1 are equal and SmoothStep
            // would divide by zero. Without a bone to run along, everything stays with the first
            // girth.
            if (g.first != g.second && ends[j] >= 0) {
                const vec3 a = base.joints[j];
                const vec3 ab = base.joints[static_cast<size_t>(ends[j])] - a;
                s = SmoothStep(g.t0, g.t1, Vec3Dot(base.vertices[v] - a, ab) / Vec3Dot(ab, ab));
            }
            // The two parts add up to the original weight, so splitting a joint does not change
            // its total pull on the vertex: a weight of 0.8 at s = 0.25 becomes 0.6 and 0.2.
            const float w0 = w.arrWeight[i] * (1.0f - s);
            const float w1 = w.arrWeight[i] * s;
            if (w0 > 0.0f) {
                first[j].arrVertexIndex.push_back(v);
                first[j].arrVertexWeight.push_back(w0);
            }
            if (w1 > 0.0f) {
                second[j].arrVertexIndex.push_back(v);
                second[j].arrVertexWeight.push_back(w1);
            }
        }
    }
    std::vector<BodySegment> out;
    for (size_t j = 0; j < joints; ++j) {
        const SegmentGirth& g = GirthOf(names[static_cast<qsizetype>(j)]);
        for (int half = 0; half < 2; ++half) {
            BodySegment& segment = half == 0 ? first[j] : second[j];
            // A joint that moves no skin gets no segment, and an unsplit one has nothing in its
            // second half.
            if (segment.arrVertexIndex.empty())
                continue;
            segment.uiBodyFatnessMeasurementIndex = half == 0 ? g.first : g.second;
            // The halves of a split joint would otherwise share one name, so the name of the girth
            // is added to tell them apart.
            segment.qsName = g.first == g.second ? names[static_cast<qsizetype>(j)]
                                                 : names[static_cast<qsizetype>(j)] + QLatin1Char(' ') +
                                                       girths[segment.uiBodyFatnessMeasurementIndex].qsName;
            segment.iBodyJointIndex0 = static_cast<int32_t>(j);
            segment.iBodyJointIndex1 = ends[j];
            out.push_back(std::move(segment));
        }
    }
    return out;
}

// Rounds outwards to whole numbers, so the range never gets narrower than the margin asks for:
// values from 80.5 to 120.5 have a margin of 6 and give 74 to 127.
template <typename Measure>
void SetRange(Measure& measure, float low, float high)
{
    const float margin = kRangeMargin * (high - low);
    measure.fMin = std::floor(low - margin);
    measure.fMax = std::ceil(high + margin);
}

} // namespace

// Returns an empty string on success and otherwise the reason for refusing, in which case the
// root's measures, segments and bodies have not been assigned.
QString DefaultAvatarSizing::Give(AvatarRoot& root, const SkinController& skin)
{
    const std::vector<Transformer3D*>& nodes = skin.GetJoints();
    const std::vector<JointWeight>& weights = skin.GetWeights();
    const std::vector<int> ends = BoneEnds();
    // Only the counts are compared. The code below uses skeleton indices on the skin's joints, so
    // these have to come in skeleton order too.
    if (nodes.size() != ends.size() || weights.size() != skin.GetBindPositions().size())
        return QStringLiteral("the skin is not the default avatar's");
    Sample base;
    base.vertices = skin.GetBindPositions();
    QStringList names;
    for (Transformer3D* node : nodes) {
        // Elements 12 to 14 hold the translation. The vertices are bind positions while the joints
        // come from the current world matrices, so the nodes have to stand in the bind pose when
        // this runs.
        const mat4& m = node->GetWorldMatrix();
        base.joints.emplace_back(m[12], m[13], m[14]);
        names << node->GetName();
    }
    // Found once from the weights and used for all nine bodies, so a vertex counts for the same
    // body part in each of them. On a tie the earlier entry stays, and a vertex without a positive
    // weight keeps -1.
    std::vector<int> strongest(base.vertices.size(), -1);
    for (size_t v = 0; v < weights.size(); ++v) {
        float best = 0.0f;
        for (uint32_t i = 0; i < weights[v].GetUsableCount(); ++i)
            if (weights[v].arrWeight[i] > best) {
                best = weights[v].arrWeight[i];
                strongest[v] = static_cast<int>(weights[v].arrJointIndex[i]);
            }
    }

    std::vector<BodyLengthMeasure> lengths = root.GetLengthMeasures();
    std::vector<BodyFatnessMeasure> girths = root.GetFatnessMeasures();
    const std::vector<std::vector<uint32_t>> lengthJoints = LengthJoints();
    // This has to come before Segments, which looks up girth names by index without a check of its
    // own.
    if (lengths.size() != lengthJoints.size() || girths.size() != kFoot + 1)
        return QStringLiteral("the measure definitions are not the 11 lengths and 17 girths");

    BodyMatrix matrix(kHeightScales.size(), std::vector<Body>(kGirthFactors.size()));
    for (size_t c = 0; c < kGirthFactors.size(); ++c) {
        // Widening comes first and scaling second, so the arm shift is scaled along with the rest
        // of the body.
        const Sample wide = c == kMiddle ? base : Widen(base, weights, ends, kGirthFactors[c]);
        for (size_t r = 0; r < kHeightScales.size(); ++r) {
            const Sample shape = r == kMiddle ? wide : Scale(wide, kHeightScales[r]);
            Body& body = matrix[r][c];
            body.qsName = QStringLiteral("Height %1 Girth %2").arg(r + 1).arg(c + 1);
            if (r == kMiddle && c == kMiddle) {
                body.SetJoints(nodes);
            } else {
                // These shapes have no scene nodes of their own, so each joint is recorded by name
                // and a pure translation, without rotation.
                for (size_t j = 0; j < nodes.size(); ++j) {
                    BodyJoint joint;
                    joint.qsName = names[static_cast<qsizetype>(j)];
                    joint.m4LtoW = Mat4Translation(shape.joints[j]);
                    body.listBodyJoint.push_back(joint);
                }
            }
            body.listVertexPosition = shape.vertices;
            body.listBodyLengthMeasurement = Lengths(shape, strongest);
            body.listBodyFatnessMeasurement = Girths(shape, strongest);
        }
    }

    for (size_t m = 0; m < lengths.size(); ++m) {
        BodyLengthMeasure& measure = lengths[m];
        // Both this and the range are set on local copies, which reach the root only at the end.
        measure.arrJointIndex = lengthJoints[m];
        // The heights (the first four) move their joints in the world.
        measure.bFixFirstJoint = m >= 4;
        // The extremes are searched over all nine bodies, because girth changes some lengths too:
        // the distance between the upper arms grows with the arm shift.
        float low = matrix[0][0].GetLength(m), high = low;
        for (const auto& row : matrix)
            for (const Body& body : row) {
                low = std::min(low, body.GetLength(m));
                high = std::max(high, body.GetLength(m));
            }
        SetRange(measure, low, high);
    }
    for (size_t k = 0; k < girths.size(); ++k) {
        float low = matrix[0][0].GetFatness(k), high = low;
        for (const auto& row : matrix)
            for (const Body& body : row) {
                low = std::min(low, body.GetFatness(k));
                high = std::max(high, body.GetFatness(k));
            }
        SetRange(girths[k], low, high);
    }
    // Written as a negated comparison so that equal values and NaN are refused as well as falling
    // ones.
    for (const auto& row : matrix)
        for (size_t c = 1; c < row.size(); ++c)
            for (size_t k = 0; k < girths.size(); ++k)
                if (!(row[c].GetFatness(k) > row[c - 1].GetFatness(k)))
                    return QStringLiteral("the girth \"%1\" does not rise along a row").arg(girths[k].qsName);

    // Taken from the base shape alone: the split along a bone is decided once and holds for every
    // body of the matrix.
    const std::vector<BodySegment> segments = Segments(base, weights, ends, names, girths);
    if (!root.IsSizingDataValid(matrix, lengths, girths, segments))
        return QStringLiteral("the body matrix fails the sizing rule");
    root.GetLengthMeasures() = std::move(lengths);
    root.GetFatnessMeasures() = std::move(girths);
    root.GetBodySegments() = segments;
    root.GetBodyMatrix() = std::move(matrix);
    // Copied from the root's matrix because the local one has just been moved from. The avatar
    // starts as the middle body, which has the bind pose's own shape.
    root.GetCurrentBody() = root.GetBodyMatrix()[kMiddle][kMiddle];
    return QString();
}

} // namespace Quilvane
