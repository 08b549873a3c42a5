#include "tools/DefaultAvatarBody.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <utility>

namespace Quilvane {

namespace {

struct V {
    double x = 0, y = 0, z = 0;
};
V operator+(V a, V b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
V operator-(V a, V b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
V operator*(double s, V a)
{
    return {s * a.x, s * a.y, s * a.z};
}
double Dot(V a, V b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
V Cross(V a, V b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Length(V a)
{
    return std::sqrt(Dot(a, a));
}
V Normalized(V a)
{
    const double l = Length(a);
    return l > 0 ? (1.0 / l) * a : a;
}
V Mirror(V a)
{
    return {-a.x, a.y, a.z};
}

// Polynomial smooth minimum: the union of two parts with a fillet of
// width k where they meet.
double SmoothMin(double a, double b, double k)
{
    const double h = std::max(k - std::abs(a - b), 0.0) / k;
    return std::min(a, b) - h * h * k * 0.25;
}
double SmoothMax(double a, double b, double k)
{
    return -SmoothMin(-a, -b, k);
}

// Exact distance to a cone between two spheres.
double RoundCone(V p, V a, V b, double r1, double r2)
{
    const V ba = b - a;
    const double l2 = Dot(ba, ba);
    const double rr = r1 - r2;
    const double a2 = l2 - rr * rr;
    const double il2 = 1.0 / l2;
    const V pa = p - a;
    const double y = Dot(pa, ba);
    const double z = y - l2;
    const V xv = l2 * pa - y * ba;
    const double x2 = Dot(xv, xv);
    const double y2 = y * y * l2;
    const double z2 = z * z * l2;
    const double k = (rr > 0 ? 1.0 : -1.0) * rr * rr * x2;
    if ((z > 0 ? 1.0 : -1.0) * a2 * z2 > k)
        return std::sqrt(x2 + z2) * il2 - r2;
    if ((y > 0 ? 1.0 : -1.0) * a2 * y2 < k)
        return std::sqrt(x2 + y2) * il2 - r1;
    return (std::sqrt(x2 * a2 * il2) + y * rr) * il2 - r1;
}

// Ellipsoid with semi-axes r along the frame's axes u, v, w (unit, at right
// angles); a close bound of the distance near the surface.
struct Ellipsoid {
    V c;
    V r;
    V u{1, 0, 0}, v{0, 1, 0}, w{0, 0, 1};
    double Distance(V p) const
    {
        const V d = p - c;
        const V q{Dot(d, u), Dot(d, v), Dot(d, w)};
        const double k0 = Length(V{q.x / r.x, q.y / r.y, q.z / r.z});
        const double k1 = Length(V{q.x / (r.x * r.x), q.y / (r.y * r.y), q.z / (r.z * r.z)});
        if (k1 < 1e-12)
            return -std::min({r.x, r.y, r.z});
        return k0 * (k0 - 1.0) / k1;
    }
};

// Horizontal elliptical cross-sections of the torso at given heights:
// half width, half depth and the centre's depth.
struct Section {
    double y, a, b, c;
};
const Section kTorso[] = {
    {740, 112, 74, -5},   {790, 140, 92, -7},  {850, 166, 108, -10}, {890, 172, 112, -12},
    {960, 162, 106, -10}, {1040, 138, 97, -5}, {1090, 127, 91, -2},  {1160, 137, 97, 2},
    {1240, 149, 103, 4},  {1320, 157, 101, 0}, {1390, 150, 88, -12}, {1440, 108, 70, -18},
};
constexpr double kTorsoBottom = 745;
constexpr double kTorsoTop = 1435;

double CatmullRom(double p0, double p1, double p2, double p3, double t)
{
    const double t2 = t * t, t3 = t2 * t;
    return 0.5 * (2 * p1 + (-p0 + p2) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2 + (-p0 + 3 * p1 - 3 * p2 + p3) * t3);
}

Section TorsoSection(double y)
{
    constexpr int n = sizeof(kTorso) / sizeof(kTorso[0]);
    const double yc = std::clamp(y, kTorso[0].y, kTorso[n - 1].y);
    int i = 0;
    while (i < n - 2 && yc > kTorso[i + 1].y)
        ++i;
    const Section& s0 = kTorso[std::max(i - 1, 0)];
    const Section& s1 = kTorso[i];
    const Section& s2 = kTorso[i + 1];
    const Section& s3 = kTorso[std::min(i + 2, n - 1)];
    const double t = (yc - s1.y) / (s2.y - s1.y);
    return {y, CatmullRom(s0.a, s1.a, s2.a, s3.a, t), CatmullRom(s0.b, s1.b, s2.b, s3.b, t),
            CatmullRom(s0.c, s1.c, s2.c, s3.c, t)};
}

double TorsoDistance(V p)
{
    const Section s = TorsoSection(p.y);
    const double qx = p.x, qz = p.z - s.c;
    const double k0 = std::hypot(qx / s.a, qz / s.b);
    const double k1 = std::hypot(qx / (s.a * s.a), qz / (s.b * s.b));
    const double d = k1 < 1e-12 ? -std::min(s.a, s.b) : k0 * (k0 - 1.0) / k1;
    const double ends = std::max(kTorsoBottom - p.y, p.y - kTorsoTop);
    return SmoothMax(d, ends, 40.0);
}

// The joints that move the torso, by height: each takes the torso where it
// lies between its own height and the next joint's.
struct TorsoBand {
    const char* joint;
    double y0, y1;
};
const TorsoBand kTorsoBands[] = {
    {"j_c_all", -1e9, 1010}, {"j_c_spineA", 1010, 1125}, {"j_c_spineB", 1125, 1245}, {"j_c_spineC", 1245, 1e9}};

// Arm landmarks: shoulder, elbow, wrist and the hand's frame (left side).
struct ArmFrame {
    V shoulder, elbow, wrist;
    V along, thick, wide;
};
const ArmFrame& LeftArm()
{
    static const ArmFrame arm = [] {
        ArmFrame a;
        a.shoulder = {165, 1390, -20};
        const V upper = Normalized(V{0.669, -0.743, 0.05});
        a.elbow = a.shoulder + 285.0 * upper;
        a.along = Normalized(V{0.63, -0.76, 0.15});
        a.wrist = a.elbow + 245.0 * a.along;
        // Palms face the thighs, thumbs forward.
        a.wide = Normalized(V{0, 0, 1} - Dot(V{0, 0, 1}, a.along) * a.along);
        a.thick = Cross(a.wide, a.along);
        return a;
    }();
    return arm;
}

const std::vector<DefaultAvatarBody::Joint>& MakeSkeleton()
{
    static const std::vector<DefaultAvatarBody::Joint> joints = [] {
        const ArmFrame& arm = LeftArm();
        const V hand = arm.wrist + 95.0 * arm.along;
        std::vector<DefaultAvatarBody::Joint> j = {
            {"j_c_all", -1, 0, 940, -5},     {"j_c_spineA", 0, 0, 1030, -15}, {"j_c_spineB", 1, 0, 1140, -20},
            {"j_c_spineC", 2, 0, 1260, -15}, {"j_c_neckA", 3, 0, 1440, -25},  {"j_c_head", 4, 0, 1540, -10},
            {"j_c_headTip", 5, 0, 1700, 0},
        };
        const auto side = [&](bool left) {
            const double s = left ? 1.0 : -1.0;
            const int base = static_cast<int>(j.size());
            const auto add = [&](const char* name, int parent, V p) { j.push_back({name, parent, s * p.x, p.y, p.z}); };
            add(left ? "j_l_shoulder" : "j_r_shoulder", 3, {30, 1410, -15});
            add(left ? "j_l_uparm" : "j_r_uparm", base, arm.shoulder);
            add(left ? "j_l_lowarm" : "j_r_lowarm", base + 1, arm.elbow);
            add(left ? "j_l_wrist" : "j_r_wrist", base + 2, arm.wrist);
            add(left ? "j_l_hand" : "j_r_hand", base + 3, hand);
            add(left ? "j_l_thigh" : "j_r_thigh", 0, {92, 880, 0});
            add(left ? "j_l_shin" : "j_r_shin", base + 5, {102, 480, 5});
            add(left ? "j_l_ankle" : "j_r_ankle", base + 6, {108, 80, -15});
            add(left ? "j_l_toe" : "j_r_toe", base + 7, {115, 25, 120});
        };
        side(true);
        side(false);
        return j;
    }();
    return joints;
}

// One part of the body and the joint that moves it.
enum class Shape { Cone, Ellipsoid };
struct Part {
    Shape shape;
    int joint;
    V a, b;
    double r1 = 0, r2 = 0;
    Ellipsoid e;
    double Distance(V p) const { return shape == Shape::Cone ? RoundCone(p, a, b, r1, r2) : e.Distance(p); }
};
Part Cone(const char* joint, V a, V b, double r1, double r2)
{
    Part p{Shape::Cone, DefaultAvatarBody::JointIndex(joint), a, b, r1, r2, {}};
    return p;
}
Part Ell(const char* joint, V c, V r)
{
    Part p{Shape::Ellipsoid, DefaultAvatarBody::JointIndex(joint), {}, {}, 0, 0, {}};
    p.e.c = c;
    p.e.r = r;
    return p;
}

// The parts of one side, by limb.
struct Limbs {
    std::vector<Part> torso; // blended into the torso
    std::vector<Part> leg;
    std::vector<Part> foot;
    std::vector<Part> arm;
    std::vector<Part> hand;
};

Limbs MakeSide(bool left)
{
    const auto m = [left](V p) { return left ? p : Mirror(p); };
    const auto name = [left](const char* l, const char* r) { return left ? l : r; };
    Limbs s;
    s.torso.push_back(Ell(name("j_c_spineC", "j_c_spineC"), m({74, 1245, 74}), {64, 62, 50})); // breast
    s.torso.push_back(Ell("j_c_all", m({66, 872, -72}), {78, 88, 58})); // buttock
    s.torso.push_back(Cone(name("j_l_shoulder", "j_r_shoulder"), m({20, 1420, -18}), m({160, 1400, -22}), 48, 46));

    s.leg.push_back(Cone(name("j_l_thigh", "j_r_thigh"), m({92, 880, 0}), m({102, 480, 5}), 84, 52));
    s.leg.push_back(Cone(name("j_l_shin", "j_r_shin"), m({102, 480, 5}), m({108, 85, -15}), 50, 33));
    s.leg.push_back(Ell(name("j_l_shin", "j_r_shin"), m({104, 360, -22}), {48, 120, 50})); // calf
    s.foot.push_back(Ell(name("j_l_ankle", "j_r_ankle"), m({108, 38, -30}), {36, 36, 38})); // heel
    s.foot.push_back(Ell(name("j_l_ankle", "j_r_ankle"), m({113, 30, 55}), {44, 28, 60})); // ball
    s.foot.push_back(Ell(name("j_l_toe", "j_r_toe"), m({116, 22, 135}), {40, 20, 36})); // toes

    const ArmFrame& a = LeftArm();
    s.arm.push_back(Ell(name("j_l_uparm", "j_r_uparm"), m(a.shoulder + V{13, -5, 0}), {58, 62, 58})); // deltoid
    s.arm.push_back(Cone(name("j_l_uparm", "j_r_uparm"), m(a.shoulder), m(a.elbow), 48, 40));
    s.arm.push_back(Cone(name("j_l_lowarm", "j_r_lowarm"), m(a.elbow), m(a.wrist), 39, 27));
    const auto frame = [&](Part p) {
        p.e.u = m(a.along);
        p.e.v = m(a.thick);
        p.e.w = m(a.wide);
        return p;
    };
    s.hand.push_back(frame(Ell(name("j_l_wrist", "j_r_wrist"), m(a.wrist + 48.0 * a.along), {50, 20, 41})));
    s.hand.push_back(frame(Ell(name("j_l_hand", "j_r_hand"), m(a.wrist + 122.0 * a.along), {52, 17, 37})));
    s.hand.push_back(Cone(name("j_l_wrist", "j_r_wrist"), m(a.wrist + 22.0 * a.along + 26.0 * a.wide),
                          m(a.wrist + 70.0 * a.along + 42.0 * a.wide), 18, 15)); // thumb
    return s;
}

struct Body {
    std::vector<Part> centre;
    Part neck;
    std::vector<Part> head;
    Limbs left, right;
    // Parts and torso bands by joint, for the weights.
    std::vector<const Part*> all;
};

const Body& TheBody()
{
    static const Body body = [] {
        Body b;
        b.centre.push_back(Ell("j_c_spineC", {0, 1355, -15}, {175, 95, 92})); // shoulder girdle
        b.neck = Cone("j_c_neckA", {0, 1420, -22}, {0, 1560, -8}, 56, 50);
        b.head.push_back(Ell("j_c_head", {0, 1595, 2}, {74, 108, 94}));
        b.head.push_back(Ell("j_c_head", {0, 1528, 28}, {54, 42, 56})); // jaw
        b.left = MakeSide(true);
        b.right = MakeSide(false);
        return b;
    }();
    return body;
}

double Union(const std::vector<Part>& parts, V p, double k)
{
    double d = parts.front().Distance(p);
    for (size_t i = 1; i < parts.size(); ++i)
        d = SmoothMin(d, parts[i].Distance(p), k);
    return d;
}

double LegDistance(const Limbs& s, V p)
{
    const double leg =
        SmoothMin(SmoothMin(s.leg[0].Distance(p), s.leg[1].Distance(p), 45.0), s.leg[2].Distance(p), 40.0);
    const double foot =
        SmoothMin(SmoothMin(s.foot[0].Distance(p), s.foot[1].Distance(p), 30.0), s.foot[2].Distance(p), 20.0);
    return SmoothMin(leg, foot, 30.0);
}

double ArmDistance(const Limbs& s, V p)
{
    double arm = SmoothMin(s.arm[0].Distance(p), s.arm[1].Distance(p), 25.0);
    arm = SmoothMin(arm, s.arm[2].Distance(p), 20.0);
    const double hand =
        SmoothMin(SmoothMin(s.hand[0].Distance(p), s.hand[1].Distance(p), 14.0), s.hand[2].Distance(p), 10.0);
    return SmoothMin(arm, hand, 16.0);
}

double BodyField(V p)
{
    const Body& b = TheBody();
    double torso = SmoothMin(TorsoDistance(p), b.centre[0].Distance(p), 40.0);
    for (const Limbs* s : {&b.left, &b.right}) {
        torso = SmoothMin(torso, s->torso[0].Distance(p), 35.0);
        torso = SmoothMin(torso, s->torso[1].Distance(p), 30.0);
        torso = SmoothMin(torso, s->torso[2].Distance(p), 30.0);
    }
    double d = SmoothMin(torso, b.neck.Distance(p), 30.0);
    d = SmoothMin(d, Union(b.head, p, 25.0), 20.0);
    // The legs join the pelvis but not each other.
    d = SmoothMin(d, std::min(LegDistance(b.left, p), LegDistance(b.right, p)), 35.0);
    d = SmoothMin(d, ArmDistance(b.left, p), 22.0);
    d = SmoothMin(d, ArmDistance(b.right, p), 22.0);
    return d;
}

// Per joint, the distance from p to the parts it moves (infinite for a
// joint that moves none). The torso counts for the joint of its height
// band, plus how far p lies outside that band.
std::vector<double> JointDistances(V p)
{
    const size_t n = DefaultAvatarBody::Skeleton().size();
    std::vector<double> d(n, std::numeric_limits<double>::infinity());
    const auto take = [&](const Part& part) {
        const size_t j = static_cast<size_t>(part.joint);
        d[j] = std::min(d[j], part.Distance(p));
    };
    const Body& b = TheBody();
    const double torso = TorsoDistance(p);
    for (const TorsoBand& band : kTorsoBands) {
        const size_t j = static_cast<size_t>(DefaultAvatarBody::JointIndex(band.joint));
        d[j] = std::min(d[j], torso + std::max({0.0, band.y0 - p.y, p.y - band.y1}));
    }
    for (const Part& part : b.centre)
        take(part);
    take(b.neck);
    for (const Part& part : b.head)
        take(part);
    for (const Limbs* s : {&b.left, &b.right})
        for (const std::vector<Part>* list : {&s->torso, &s->leg, &s->foot, &s->arm, &s->hand})
            for (const Part& part : *list)
                take(part);
    return d;
}

// Whether joint b may weigh a vertex whose nearest joint is a: a itself, or
// an ancestor or descendant at most two bones away. Siblings never mix, so
// one leg's skin does not follow the other.
bool MayMix(int a, int b)
{
    const auto& joints = DefaultAvatarBody::Skeleton();
    const auto within = [&](int from, int to) {
        for (int step = 0, j = from; step <= 2 && j >= 0; ++step, j = joints[static_cast<size_t>(j)].parent)
            if (j == to)
                return true;
        return false;
    };
    return within(a, b) || within(b, a);
}

DefaultAvatarBody::Weights WeightsAt(V p)
{
    // A joint's weight falls from 1 (nearest) to 0 at kReach millimetres
    // farther than the nearest, smoothly at both ends.
    constexpr double kReach = 45.0;
    const std::vector<double> d = JointDistances(p);
    int nearest = 0;
    for (size_t j = 1; j < d.size(); ++j)
        if (d[j] < d[static_cast<size_t>(nearest)])
            nearest = static_cast<int>(j);
    std::vector<std::pair<double, uint32_t>> candidates;
    for (size_t j = 0; j < d.size(); ++j) {
        if (!std::isfinite(d[j]) || !MayMix(nearest, static_cast<int>(j)))
            continue;
        const double t = (d[j] - d[static_cast<size_t>(nearest)]) / kReach;
        if (t >= 1.0)
            continue;
        const double u = 1.0 - t;
        candidates.push_back({u * u * u * (1.0 + 3.0 * t), static_cast<uint32_t>(j)});
    }
    std::sort(candidates.begin(), candidates.end(), [](const auto& x, const auto& y) {
        return x.first > y.first || (x.first == y.first && x.second < y.second);
    });
    if (candidates.size() > 4)
        candidates.resize(4);
    // Drop what hardly counts, then make the weights sum to 1.
    while (candidates.size() > 1 && candidates.back().first < 0.01 * candidates.front().first)
        candidates.pop_back();
    double sum = 0;
    for (const auto& c : candidates)
        sum += c.first;
    DefaultAvatarBody::Weights w;
    w.count = static_cast<uint32_t>(candidates.size());
    float rest = 1.0f;
    for (uint32_t i = 0; i < w.count; ++i) {
        w.joint[i] = candidates[i].second;
        w.weight[i] = i + 1 < w.count ? static_cast<float>(candidates[i].first / sum) : rest;
        rest -= w.weight[i];
    }
    return w;
}

V Gradient(V p)
{
    constexpr double e = 0.25;
    return {(BodyField({p.x + e, p.y, p.z}) - BodyField({p.x - e, p.y, p.z})) / (2 * e),
            (BodyField({p.x, p.y + e, p.z}) - BodyField({p.x, p.y - e, p.z})) / (2 * e),
            (BodyField({p.x, p.y, p.z + e}) - BodyField({p.x, p.y, p.z - e})) / (2 * e)};
}

// Moves p onto the zero level along the gradient, no farther than limit.
V Project(V p, double limit)
{
    const V start = p;
    for (int i = 0; i < 4; ++i) {
        const double f = BodyField(p);
        const V g = Gradient(p);
        const double g2 = Dot(g, g);
        if (g2 < 1e-12)
            break;
        p = p - (f / g2) * g;
    }
    const V moved = p - start;
    const double l = Length(moved);
    return l > limit ? start + (limit / l) * moved : p;
}

} // namespace

const std::vector<DefaultAvatarBody::Joint>& DefaultAvatarBody::Skeleton()
{
    return MakeSkeleton();
}

int DefaultAvatarBody::JointIndex(const char* name)
{
    const auto& joints = Skeleton();
    for (size_t i = 0; i < joints.size(); ++i)
        if (std::strcmp(joints[i].name, name) == 0)
            return static_cast<int>(i);
    return -1;
}

double DefaultAvatarBody::Field(double x, double y, double z)
{
    return BodyField({x, y, z});
}

DefaultAvatarBody::DefaultAvatarBody(double h)
{
    // The grid holds the body with two cells to spare on every side.
    const V low{-680, -25, -220};
    const V high{680, 1725, 240};
    const int nx = static_cast<int>(std::ceil((high.x - low.x) / h)) + 1;
    const int ny = static_cast<int>(std::ceil((high.y - low.y) / h)) + 1;
    const int nz = static_cast<int>(std::ceil((high.z - low.z) / h)) + 1;
    const auto node = [&](int i, int j, int k) { return (static_cast<size_t>(k) * ny + j) * nx + i; };
    const auto at = [&](int i, int j, int k) { return V{low.x + i * h, low.y + j * h, low.z + k * h}; };
    std::vector<float> field(static_cast<size_t>(nx) * ny * nz);
    for (int k = 0; k < nz; ++k)
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i) {
                // Never exactly zero, so every node is inside or outside.
                float f = static_cast<float>(BodyField(at(i, j, k)));
                field[node(i, j, k)] = f == 0.0f ? 1e-6f : f;
            }

    // One vertex per cell and patch of surface in it, at the mean of the
    // patch's crossings on the cell's edges. A patch is one group of inside
    // corners joined along cell edges: corners that touch only across a
    // face diagonal stay apart, in both cells beside that face, which keeps
    // the surface a manifold where the sampling is ambiguous.
    static const int kEdge[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                                     {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    const auto corner = [](int c) { return std::array<int, 3>{c & 1, (c >> 1) & 1, (c >> 2) & 1}; };
    // Per cell and corner: the vertex of the corner's patch, -1 outside.
    std::vector<std::array<int32_t, 8>> cellVertex(field.size());
    std::vector<V> points;
    for (int k = 0; k + 1 < nz; ++k)
        for (int j = 0; j + 1 < ny; ++j)
            for (int i = 0; i + 1 < nx; ++i) {
                std::array<int32_t, 8>& slots = cellVertex[node(i, j, k)];
                slots.fill(-1);
                float f[8];
                int inside = 0;
                for (int c = 0; c < 8; ++c) {
                    const auto d = corner(c);
                    f[c] = field[node(i + d[0], j + d[1], k + d[2])];
                    inside += f[c] < 0 ? 1 : 0;
                }
                if (inside == 0 || inside == 8)
                    continue;
                int group[8];
                for (int c = 0; c < 8; ++c)
                    group[c] = c;
                const auto find = [&](int c) {
                    while (group[c] != c)
                        c = group[c];
                    return c;
                };
                for (const auto& e : kEdge)
                    if (f[e[0]] < 0 && f[e[1]] < 0)
                        group[find(e[0])] = find(e[1]);
                V sum[8];
                int count[8] = {0, 0, 0, 0, 0, 0, 0, 0};
                for (const auto& e : kEdge) {
                    const float f0 = f[e[0]], f1 = f[e[1]];
                    if ((f0 < 0) == (f1 < 0))
                        continue;
                    const double t = f0 / (f0 - f1);
                    const auto c0 = corner(e[0]), c1 = corner(e[1]);
                    const V p0 = at(i + c0[0], j + c0[1], k + c0[2]);
                    const V p1 = at(i + c1[0], j + c1[1], k + c1[2]);
                    const int g = find(f0 < 0 ? e[0] : e[1]);
                    sum[g] = sum[g] + (p0 + t * (p1 - p0));
                    ++count[g];
                }
                int32_t patchVertex[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
                for (int c = 0; c < 8; ++c) {
                    if (f[c] >= 0)
                        continue;
                    const int g = find(c);
                    if (patchVertex[g] < 0 && count[g] > 0) {
                        patchVertex[g] = static_cast<int32_t>(points.size());
                        points.push_back((1.0 / count[g]) * sum[g]);
                    }
                    slots[c] = patchVertex[g];
                }
            }

    // One quad per grid edge with a sign change, joining the patches of the
    // four cells around it that hold the edge's inside end, facing out.
    std::vector<std::array<uint32_t, 4>> quads;
    const auto quad = [&](bool outward, int a, int b, int c, int d) {
        if (a < 0 || b < 0 || c < 0 || d < 0)
            return;
        if (outward)
            quads.push_back({uint32_t(a), uint32_t(b), uint32_t(c), uint32_t(d)});
        else
            quads.push_back({uint32_t(d), uint32_t(c), uint32_t(b), uint32_t(a)});
    };
    // The vertex in cell (ci, cj, ck) of the patch that holds node (i, j, k).
    const auto cell = [&](int ci, int cj, int ck, int i, int j, int k) {
        return cellVertex[node(ci, cj, ck)][(i - ci) + 2 * (j - cj) + 4 * (k - ck)];
    };
    for (int k = 1; k + 1 < nz; ++k)
        for (int j = 1; j + 1 < ny; ++j)
            for (int i = 1; i + 1 < nx; ++i) {
                const bool in = field[node(i, j, k)] < 0;
                if (in != (field[node(i + 1, j, k)] < 0)) {
                    const int x = in ? i : i + 1;
                    quad(in, cell(i, j - 1, k - 1, x, j, k), cell(i, j, k - 1, x, j, k), cell(i, j, k, x, j, k),
                         cell(i, j - 1, k, x, j, k));
                }
                if (in != (field[node(i, j + 1, k)] < 0)) {
                    const int y = in ? j : j + 1;
                    quad(in, cell(i - 1, j, k - 1, i, y, k), cell(i - 1, j, k, i, y, k), cell(i, j, k, i, y, k),
                         cell(i, j, k - 1, i, y, k));
                }
                if (in != (field[node(i, j, k + 1)] < 0)) {
                    const int z = in ? k : k + 1;
                    quad(in, cell(i - 1, j - 1, k, i, j, z), cell(i, j - 1, k, i, j, z), cell(i, j, k, i, j, z),
                         cell(i - 1, j, k, i, j, z));
                }
            }

    // Onto the surface, then two rounds of relaxing along it, which evens
    // out the triangles that the grid's steps leave.
    for (V& p : points)
        p = Project(p, h);
    std::vector<std::vector<uint32_t>> neighbours(points.size());
    for (const auto& q : quads)
        for (int c = 0; c < 4; ++c) {
            neighbours[q[c]].push_back(q[(c + 1) % 4]);
            neighbours[q[c]].push_back(q[(c + 3) % 4]);
        }
    for (int round = 0; round < 2; ++round) {
        std::vector<V> next(points.size());
        for (size_t v = 0; v < points.size(); ++v) {
            V mean;
            for (uint32_t n : neighbours[v])
                mean = mean + points[n];
            next[v] =
                neighbours[v].empty() ? points[v] : points[v] + 0.5 * ((1.0 / neighbours[v].size()) * mean - points[v]);
        }
        for (size_t v = 0; v < points.size(); ++v)
            points[v] = Project(next[v], h);
    }

    // Each quad as two triangles over its shorter diagonal.
    std::vector<uint32_t> corners;
    for (const auto& q : quads) {
        const double d02 = Length(points[q[0]] - points[q[2]]);
        const double d13 = Length(points[q[1]] - points[q[3]]);
        if (d02 <= d13)
            corners.insert(corners.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
        else
            corners.insert(corners.end(), {q[0], q[1], q[3], q[1], q[2], q[3]});
    }

    // Only the vertices that triangles use, renumbered in order of use.
    std::vector<int64_t> renumber(points.size(), -1);
    for (uint32_t& c : corners) {
        if (renumber[c] < 0) {
            renumber[c] = static_cast<int64_t>(positions.size());
            const V& p = points[c];
            positions.push_back({static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)});
            weights.push_back(WeightsAt(p));
        }
        c = static_cast<uint32_t>(renumber[c]);
    }
    triangles = std::move(corners);
}

} // namespace Quilvane
