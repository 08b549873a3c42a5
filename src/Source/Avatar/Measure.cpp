/*
 * Stores a measurement as points tied to skin triangles and derives positions, a path and a value
 * from them. FollowMesh turns the defining points into positions and Update builds path and value
 * from those, so the two run in that order, as in RebuildOnMesh. Copying or loading points only
 * empties the computed lists, and the value keeps its last number until the next Update. The tape
 * count and tape point read the computed path, whereas AppendSolverPoints starts again from the
 * defining points.
 */
#include "Source/Avatar/Measure.h"

#include <cmath>

#include "Simulation/Base/KqVariant.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/VectorMath.h"
#include "Simulation/SolverRecords.h"
#include "Source/Avatar/CircumAvatarTape.h"
#include "Source/Avatar/HeightMeasure.h"
#include "Source/Avatar/LinearAvatarTape.h"
#include "Source/Avatar/SkinController.h"
#include "Source/Common/LittleEndian.h"
#include "Source/Ingredient/Avatar/Body.h"
#include "Source/Ingredient/Element/UIDElement.h"

namespace Quilvane {

namespace {

// One packed point: a 4-byte triangle number and two 4-byte floats, 4 + 4 + 4 = 12.
constexpr uint32_t kPointBytes = 12;

} // namespace

Measure::Measure(SkinController* skin)
{
    BindTo(skin);
}

Measure::~Measure() = default;

int Measure::GetDisplayState() const
{
    if (IsSelected())
        return 2;
    return avatarTape ? 4 : 1;
}

void Measure::BindTo(SkinController* skin)
{
    skinID = skin != nullptr ? skin->GetID() : 0;
}

SkinController* Measure::GetSkin() const
{
    // Looked up by ID on each call; an ID that now belongs to another type of element also gives
    // null through the cast.
    return skinID != 0 ? dynamic_cast<SkinController*>(UIDElement::GetInstance()->Find(skinID)) : nullptr;
}

void Measure::CopyFrom(const Measure& other)
{
    // The skin binding and the tape mark are not copied, so the triangle numbers now refer to this
    // measurement's own skin.
    SetName(other.GetName());
    bVisible = other.bVisible;
    points = other.points;
    ClearComputedPoints();
}

void Measure::ClearComputedPoints()
{
    pointPositions.clear();
    path.clear();
}

bool Measure::PointOnSkin(const MeasurePoint& point, vec3& out) const
{
    const SkinController* skin = GetSkin();
    // The index list is checked besides the triangle count: triangle 5 uses entries 15 to 17 and
    // so needs at least 18 of them.
    if (skin == nullptr || point.triangle >= skin->uiTriangleCount ||
        skin->arrIndex.size() < 3 * static_cast<size_t>(point.triangle) + 3)
        return false;
    const uint32_t* corners = &skin->arrIndex[3 * static_cast<size_t>(point.triangle)];
    for (int k = 0; k < 3; ++k)
        if (corners[k] >= skin->arrPosition.size())
            return false;
    const vec3& p0 = skin->arrPosition[corners[0]];
    // With a = b = 0 this is the first corner, with a = 1 and b = 0 the second, and with a = b =
    // 0.5 the middle of the edge between the second and third.
    out = p0 + point.a * (skin->arrPosition[corners[1]] - p0) + point.b * (skin->arrPosition[corners[2]] - p0);
    return true;
}

namespace {

// Tape points closer than this to the point before them are one point, mm.
constexpr float kTapeMergeDistance = 0.1f;

// Compares with the last point kept, so small steps add up: of points at 0, 0.06 and 0.12 mm along
// a line, the first and third stay.
std::vector<vec3> MergedTapePoints(const std::vector<vec3>& path)
{
    std::vector<vec3> merged;
    for (const vec3& p : path) {
        if (merged.empty() || Vec3Length(p - merged.back()) >= kTapeMergeDistance)
            merged.push_back(p);
    }
    return merged;
}

} // namespace

unsigned int Measure::GetTapePointCount() const
{
    return static_cast<unsigned int>(MergedTapePoints(path).size());
}

vec3 Measure::GetTapePoint(unsigned int segment, float ratio) const
{
    const std::vector<vec3> merged = MergedTapePoints(path);
    if (merged.empty())
        return vec3(0.0f, 0.0f, 0.0f);
    // With n merged points the segments run from 0 to n - 2. The sum is made in size_t so that the
    // largest segment number cannot wrap to 0.
    if (static_cast<size_t>(segment) + 1 >= merged.size())
        return merged.back();
    const vec3& a = merged[segment];
    return a + (merged[segment + 1] - a) * ratio;
}

const Mesh* Measure::GetTapeCollider() const
{
    return GetSkin();
}

void Measure::AppendSolverPoints(std::vector<SolidPointOnTriangle>& out, uint32_t collider) const
{
    // Position and defining point stay paired: the distance test needs the first, the solver
    // record the second.
    std::vector<std::pair<const MeasurePoint*, vec3>> surface;
    for (const MeasurePoint& point : points) {
        vec3 position;
        if (PointOnSkin(point, position))
            surface.emplace_back(&point, position);
    }
    // The closing point is added before the distance test, so it is dropped too when it nearly
    // coincides with the last point.
    if (IsClosedPath() && surface.size() > 2)
        surface.push_back(surface.front());
    if (surface.size() < 2)
        return;
    // Positions at 0, 0.06 and 0.12 mm along a line pass on the first point alone, while the
    // merged path keeps the third as well.
    for (size_t i = 0; i < surface.size(); ++i) {
        // Each point is compared with the one before it, kept or not.
        if (i > 0 && Vec3Length(surface[i].second - surface[i - 1].second) < kTapeMergeDistance)
            continue;
        const MeasurePoint& point = *surface[i].first;
        SolidPointOnTriangle record;
        // The three corner weights add up to 1: a = 0.2 and b = 0.3 give 0.5, 0.2 and 0.3.
        record.Setup(collider, point.triangle, 1.0f - point.a - point.b, point.a, point.b);
        out.push_back(record);
    }
}

void Measure::RebuildOnMesh()
{
    ClearComputedPoints();
    FollowMesh();
    // A virtual call, so a height measure puts its vertical extent in place of the length here.
    Update();
}

// Path and value stay as they were until Update is called.
void Measure::FollowMesh()
{
    // A point whose triangle the skin does not have (another or a smaller
    // skin) is left out rather than placed at a guess.
    pointPositions.clear();
    for (const MeasurePoint& point : points) {
        vec3 position;
        if (PointOnSkin(point, position))
            pointPositions.push_back(position);
    }
}

void Measure::Update()
{
    path = pointPositions;
    // Two points are left open, since a way back would double the length. Four corners of a square
    // with 10 mm sides become a path of five points and a value of 40.
    if (IsClosedPath() && path.size() > 2)
        path.push_back(path.front());
    value = 0.0f;
    for (size_t i = 1; i < path.size(); ++i) {
        const vec3 d = path[i] - path[i - 1];
        value += std::sqrt(Vec3Dot(d, d));
    }
}

void Measure::SaveRecord(KqVariantMap& map)
{
    KqVariantMap element;
    Element::Save(element);
    KqVariantMapInsert(map, "mapElement", KqVariantFromMap(element));
    KqVariantMapInsert(map, "uiSkinControllerID", KqVariantFromUInt(skinID));
    KqVariantMapInsert(map, "bVisible", KqVariantFromBool(bVisible));
    KqVariantMapInsert(map, "bAvatarTape", KqVariantFromBool(avatarTape));
    std::vector<char> bytes(points.size() * kPointBytes);
    auto* out = reinterpret_cast<uint8_t*>(bytes.data());
    for (const MeasurePoint& point : points) {
        StoreLittleEndian<uint32_t>(out, point.triangle);
        StoreLittleEndian<float>(out + 4, point.a);
        StoreLittleEndian<float>(out + 8, point.b);
        out += kPointBytes;
    }
    KqVariantMapInsert(map, "baMeasurePoint", KqVariantFromByteArray(bytes.data(), bytes.size()));
}

bool Measure::LoadRecord(const KqVariantMap& map, unsigned int /*version*/,
                         const std::map<uint32_t, Element*>& controllers)
{
    // Decoding goes into a copy so that both failure returns come before any member changes. The
    // copy starts from the present points, which therefore survive a record without the point key.
    std::vector<MeasurePoint> loaded = points;
    std::vector<char> bytes;
    if (KqVariantMapGetByteArray(map, "baMeasurePoint", bytes)) {
        // 24 bytes are two points; 26 bytes cannot be split into whole points and are refused.
        if (bytes.size() % kPointBytes != 0)
            return false;
        loaded.assign(bytes.size() / kPointBytes, MeasurePoint());
        const auto* in = reinterpret_cast<const uint8_t*>(bytes.data());
        for (MeasurePoint& point : loaded) {
            point.triangle = LoadLittleEndian<uint32_t>(in);
            point.a = LoadLittleEndian<float>(in + 4);
            point.b = LoadLittleEndian<float>(in + 8);
            if (!std::isfinite(point.a) || !std::isfinite(point.b))
                return false;
            in += kPointBytes;
        }
    }
    points = std::move(loaded);
    KqVariantMap element;
    if (KqVariantMapGetMap(map, "mapElement", element))
        Element::Load(element);
    KqVariantMapGetBool(map, "bVisible", bVisible);
    KqVariantMapGetBool(map, "bAvatarTape", avatarTape);
    unsigned int saved = 0;
    if (KqVariantMapGetUInt(map, "uiSkinControllerID", saved)) {
        // If the saved ID is not in the table, or its element is not a skin, the present binding
        // stays.
        const auto it = controllers.find(saved);
        if (it != controllers.end())
            if (auto* skin = dynamic_cast<SkinController*>(it->second))
                BindTo(skin);
    }
    ClearComputedPoints();
    return true;
}

void Measure::WriteBinary(SizeStreamWriter& out)
{
    out.WriteUInt32(GetMeasureType());
    out.WriteString(GetName());
    out.WriteByte(bVisible ? 1 : 0);
    out.WriteUInt32(static_cast<uint32_t>(points.size()));
    for (const MeasurePoint& point : points) {
        out.WriteUInt32(point.triangle);
        out.WriteFloat(point.a);
        out.WriteFloat(point.b);
    }
}

// The record carries neither the skin nor the tape mark, so both keep what this object already
// had.
bool Measure::ReadBinary(SizeStreamReader& in, uint32_t /*version*/)
{
    QString name;
    uint8_t visible = 0;
    uint32_t count = 0;
    if (!in.ReadString(name) || !in.ReadByte(visible) || !in.ReadCount(count, kPointBytes))
        return false;
    // Read into a local list first, so a stream that ends early leaves the measurement as it was.
    std::vector<MeasurePoint> loaded(count);
    for (MeasurePoint& point : loaded) {
        if (!in.ReadUInt32(point.triangle) || !in.ReadFloat(point.a) || !in.ReadFloat(point.b))
            return false;
    }
    SetName(name);
    bVisible = visible != 0;
    points = std::move(loaded);
    ClearComputedPoints();
    return true;
}

// The caller owns the new object.
Measure* CreateMeasure(uint32_t kind, SkinController* skin)
{
    switch (kind) {
    case Measure::kTapeMeasure: return new TapeMeasure(skin);
    case Measure::kCircumMeasure: return new CircumMeasure(skin);
    case Measure::kHeightMeasure: return new HeightMeasure(skin);
    case Measure::kCircumAvatarTape: return new CircumAvatarTape(skin);
    case Measure::kLinearAvatarTape: return new LinearAvatarTape(skin);
    default: return nullptr;
    }
}

} // namespace Quilvane
