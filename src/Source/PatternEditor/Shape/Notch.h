#pragma once

#include <cstdint>

#include <QStringList>

#include "Simulation/Base/MathTypes.h"
#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Mesh/Instance.h"
#include "Source/Ingredient/Mesh/Symmetry.h"

namespace Quilvane {

class KqVariantMap;
class Line;
class Shape2D;

// The parameter block of a notch: where it is, how it is drawn.
struct NotchInfo {
    vec2 v2StartPosition{0.0f, 0.0f};
    vec2 v2EndPosition{0.0f, 0.0f};
    float fAngle = 0.0f;
    float fWidth = 0.0f;
    float fLength = 7.0f;
    uint32_t uiNotchType = 4;
    // Material on the left of the owning line; recomputed, never saved.
    bool sideFlag = true;
    float fLocalAngle = 90.0f;
    uint32_t uiNotchNomalType = 0;
    bool bCustomAngle = false;
    bool bFlip = false;
};

// A short cut mark on a line of a pattern outline, at a parameter along its
// owning line. The line owns its notches; a notch only points back at it.
class Notch : public Symmetry, public Instance, public Element {
public:
    // Copies everything, the owning and the neighbour line included.
    Notch(const Notch& other);
    // A copy that belongs to the given line (no neighbour line).
    Notch(Line* line, const Notch& other);
    // Reads the record; a notch exactly at an end of its line stands on a
    // corner (corner rule 1).
    Notch(Line* line, const KqVariantMap& map);
    Notch(Line* line, float parameter);
    Notch(Line* line, float parameter, const NotchInfo& info);
    Notch& operator=(const Notch& other);
    ~Notch() override;

    // Name "Notch_<ID>", type code 74, the NotchInfo defaults, no lines,
    // parameter 0.
    void Reset();

    Line* GetLine() const { return line; }
    void SetLine(Line* value) { line = value; }
    Line* GetNeighbourLine() const { return neighbourLine; }
    // The line that shares the corner the notch stands on.
    void SetNeighbourLine(Line* value) { neighbourLine = value; }
    float GetLineParameter() const { return fAlpha; }
    // NaN counts as 0; a parameter of exactly 0 or 1 sets corner rule 1; the
    // start position follows the line.
    void SetLineParameter(float t);
    // The owning line's point at the parameter; (0, 0) without a line.
    vec2 GetPosition2D() const;
    NotchInfo GetNotchInfo() const { return info; }

    // --- What the property page edits. ---
    // The setters do nothing on a notch without a line; otherwise they write
    // the notch and the same-index notch of every linked twin line.

    // Entries of GetTypeNames: "T", "V", "I", "L", "U", "Box". A V gets the
    // width of five sevenths of its length (5 for a notch of no length); an
    // I is a V of width 0. Other indices change nothing.
    virtual void SetTypeIndex(int index);
    // The entry of the shape; 6 (no entry) for an unknown shape code.
    virtual int GetTypeIndex() const;
    // 0 ("Perpendicular") puts the angle back to 90; anything else keeps it
    // and marks it custom.
    virtual void SetCustomAngle(int custom);
    virtual int IsCustomAngle() const;
    // Degrees between the notch and its line; any angle away from 90 makes
    // the notch custom, 90 makes it perpendicular again.
    virtual void SetLocalAngle(float degrees);
    // 0 without a line.
    virtual float GetLocalAngle() const;
    // Entries of GetDirectionNames for the direction at a corner; other
    // indices change nothing.
    virtual void SetDirectionIndex(int index);
    // 3 (no entry) when no direction is set.
    virtual int GetDirectionIndex() const;
    // A flipped notch points to the other side of its line.
    virtual void SetFlip(bool flip);
    virtual bool IsFlipped() const;
    virtual QStringList GetAngleModeNames() const;
    virtual QStringList GetTypeNames() const;
    virtual QStringList GetDirectionNames() const;

    // Whether the notch stands exactly on an end of its line, at a corner
    // with a second line, with a direction set.
    bool HasDirectionChoice() const;
    // The unit direction along the outline the notch's angle turns from:
    // the line's tangent, at a corner the neighbour's tangent or the
    // bisecting direction by the corner rule, reversed when flipped; (1, 0)
    // without a line.
    vec2 GetBaseDirection() const;
    // The base direction turned counter-clockwise by the local angle.
    vec2 GetDirection() const;
    // fAngle from GetDirection, in [0, 360) degrees.
    void UpdateAngle();
    // Brings the notch in step with its shape after the shape changed: the
    // material side, the snap onto a line end closer than 0.55, the corner
    // rule and the neighbour line at an end (none where the outline runs on
    // smoothly), and the angle when any of that changed.
    void Update(const Shape2D* shape);

    void Save(KqVariantMap& map) override;
    // Each key present and of the right kind into its field.
    void Load(const KqVariantMap& map) override;

private:
    void SnapCornerRule();
    // The notch and its linked twins, each written without passing it on.
    template <class Write>
    void WriteLinked(Write write);

    Line* line = nullptr;
    float fAlpha = 0.0f;
    NotchInfo info;
    Line* neighbourLine = nullptr;
};

} // namespace Quilvane
