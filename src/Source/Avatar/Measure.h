#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "Simulation/Base/MathTypes.h"
#include "Source/Ingredient/Element/Element.h"
#include "Source/PatternEditor/Line/ParametricPoint.h"

namespace Quilvane {

class KqVariantMap;
class SizeStreamReader;
class SizeStreamWriter;
class SkinController;

// One defining point of a measurement on its skin: a triangle of the skin
// mesh and the point's in-plane coordinates over it (P0 + a (P1 − P0) +
// b (P2 − P0)), so that the point rides on the skin as it deforms.
struct MeasurePoint {
    uint32_t triangle = 0;
    float a = 0.0f;
    float b = 0.0f;
};

// A measurement laid on an avatar's skin: measures (tape, circumference,
// height) and avatar tapes. It is bound to one skin controller, held by
// element ID so that a skin replaced or deleted meanwhile is never read.
// Its computed points are the positions of its defining points on the
// skin's current mesh and the path through them; its value is the path's
// length (the vertical extent for a height measure). Lengths in millimetres.
class Measure : public Element, public AvatarTapeLine {
public:
    explicit Measure(SkinController* skin = nullptr);
    ~Measure() override;

    // Kind codes, written at the head of every binary record.
    enum Kind : uint32_t {
        kTapeMeasure = 1,
        kCircumMeasure = 2,
        kHeightMeasure = 3,
        kCircumAvatarTape = 4,
        kLinearAvatarTape = 5,
    };
    virtual uint32_t GetMeasureType() const = 0;
    // A circumference closes its path back to the first point.
    virtual bool IsClosedPath() const { return false; }

    // 2 selected, else 4 marked as an avatar tape, else 1.
    int GetDisplayState() const;
    // Drawing belongs to the render layer; the model draws nothing.
    virtual void DrawAsTape(int /*displayState*/, bool /*editingTapes*/) {}
    virtual void DrawAsMeasure(int /*displayState*/) {}

    void BindTo(SkinController* skin);
    // The bound skin while it exists; null otherwise.
    SkinController* GetSkin() const;
    bool IsAvatarTape() const { return avatarTape; }
    void MarkAsTape(bool on) { avatarTape = on; }
    // Name, visibility and defining points of another measurement; the
    // computed points follow from them on this one's skin.
    void CopyFrom(const Measure& other);

    std::vector<MeasurePoint>& GetPoints() { return points; }
    const std::vector<MeasurePoint>& GetPoints() const { return points; }
    const std::vector<vec3>& GetPointPositions() const { return pointPositions; }
    const std::vector<vec3>& GetPath() const { return path; }
    float GetValue() const { return value; }

    // As an avatar tape: its path with points closer than 0.1 mm to the one
    // before merged, the point at a ratio of one of those segments (the
    // last point past the end), the skin it lies on and its surface points
    // (the defining points that lie on the skin, the first again at the end
    // of a closed path).
    unsigned int GetTapePointCount() const override;
    vec3 GetTapePoint(unsigned int segment, float ratio) const override;
    const Mesh* GetTapeCollider() const override;
    void AppendSolverPoints(std::vector<SolidPointOnTriangle>& out, uint32_t collider) const override;

    // Empties both lists of computed points.
    void ClearComputedPoints();
    // Computes the points, the path and the value anew on the skin.
    void RebuildOnMesh();
    // Moves the computed points to where their triangles now lie.
    void FollowMesh();
    // The path and the value after the points moved.
    virtual void Update();

    // The value-map record (the avatar record adds "enMeasureType" beside
    // these keys). The controller table maps saved skin IDs to the loaded
    // skins; a saved skin found there rebinds the measurement. False for a
    // damaged record, which changes nothing.
    void SaveRecord(KqVariantMap& map);
    bool LoadRecord(const KqVariantMap& map, unsigned int version, const std::map<uint32_t, Element*>& controllers);
    // The binary record: the kind code, then the data. ReadBinary reads
    // what follows the kind code; false (nothing changed) when damaged.
    void WriteBinary(SizeStreamWriter& out);
    bool ReadBinary(SizeStreamReader& in, uint32_t version);

protected:
    bool PointOnSkin(const MeasurePoint& point, vec3& out) const;

    std::vector<MeasurePoint> points;
    std::vector<vec3> pointPositions;
    std::vector<vec3> path;
    float value = 0.0f;

private:
    uint32_t skinID = 0;
    bool avatarTape = false;
};

// Makes the measurement of a kind code; null for an unknown code.
Measure* CreateMeasure(uint32_t kind, SkinController* skin);

} // namespace Quilvane
