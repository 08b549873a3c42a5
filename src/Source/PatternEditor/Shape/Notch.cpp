/*
 * Places a mark at parameter fAlpha of a Line and works out which way it points. GetBaseDirection
 * picks a tangent, or a blend of two at a corner, GetDirection turns it by the local angle, and
 * UpdateAngle stores the result as degrees in info.fAngle. Update ties this to the shape: it snaps
 * the mark to a nearby line end, finds the neighbouring line there and refreshes the angle when
 * one of these inputs changed. The editing setters go through WriteLinked, so that linked notches
 * receive the same edit. The notch refers to its lines by plain pointers and does not delete them.
 */
#include "Source/PatternEditor/Shape/Notch.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QCoreApplication>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/ValueMapText.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

constexpr int kNotchType = 74;

// Shape codes of the stored notch type; a V and an I share one code.
constexpr uint32_t kShapeT = 80;
constexpr uint32_t kShapeV = 4;
constexpr uint32_t kShapeL = 82;
constexpr uint32_t kShapeU = 83;
constexpr uint32_t kShapeBox = 81;
// Both "no entry" values are one past the last index of the matching name list: six type names,
// three direction names.
constexpr int kNoTypeEntry = 6;
constexpr int kNoDirectionEntry = 3;
// Width and length tests subtract this and then compare with it again, so values up to about 2e-5
// count as zero.
constexpr float kTolerance = 1e-5f;
constexpr float kPerpendicular = 90.0f;
// A notch this close to a line end (in pattern-window units) stands on it.
constexpr float kSnapDistance = 0.55f;
constexpr float kSmoothCornerDegrees = 3.0f;

QString Text(const char* text)
{
    return QCoreApplication::translate("Notch", text);
}

} // namespace

Notch::Notch(const Notch& other) : Symmetry(), Instance(), Element()
{
    // Gives the members defined values and the notch its type and a name before the assignment
    // copies over them.
    Reset();
    *this = other;
}

Notch::Notch(Line* line, const Notch& other) : Notch(other)
{
    this->line = line;
    // The copied neighbour belongs to the other notch's line. It stays null until Update looks it
    // up in the outline of the new line.
    neighbourLine = nullptr;
}

Notch::Notch(Line* line, const KqVariantMap& map)
{
    Reset();
    this->line = line;
    Load(map);
    SnapCornerRule();
}

Notch::Notch(Line* line, float parameter)
{
    Reset();
    this->line = line;
    SetLineParameter(parameter);
}

Notch::Notch(Line* line, float parameter, const NotchInfo& info)
{
    Reset();
    this->line = line;
    SetLineParameter(parameter);
    this->info = info;
    // Replacing info also discards the corner rule that SetLineParameter had just set, so it is
    // applied again.
    SnapCornerRule();
}

Notch& Notch::operator=(const Notch& other)
{
    if (&other == this)
        return *this;
    Element::operator=(other);
    info = other.info;
    line = other.line;
    fAlpha = other.fAlpha;
    neighbourLine = other.neighbourLine;
    return *this;
}

Notch::~Notch()
{
    DetachLinksBeforeDestruction(this, this);
}

void Notch::Reset()
{
    SetTypeAndName(kNotchType, QStringLiteral("Notch_%1").arg(GetID()));
    info = NotchInfo();
    line = nullptr;
    neighbourLine = nullptr;
    fAlpha = 0.0f;
}

// A notch exactly on a line end starts with rule 1, the blend of both lines' directions. The exact
// comparison works because Update assigns precisely 0 or 1 when it snaps.
void Notch::SnapCornerRule()
{
    if (fAlpha == 0.0f || fAlpha == 1.0f)
        info.uiNotchNomalType = 1;
}

void Notch::SetLineParameter(float t)
{
    // NaN would fail every later comparison with 0 and 1, so it becomes the line's start. The
    // parameter has to be stored before GetPosition2D, which evaluates the line at it.
    fAlpha = std::isnan(t) ? 0.0f : t;
    SnapCornerRule();
    info.v2StartPosition = GetPosition2D();
}

// Applies one edit to each notch that the line reports as linked to this one. Without a line
// nothing is written, so the setters built on this have no effect on a detached notch.
template <class Write>
void Notch::WriteLinked(Write write)
{
    if (!line)
        return;
    std::vector<Notch*> linked;
    line->GetLinkedNotches(this, linked);
    // A notch its line does not list still takes its own value.
    if (linked.empty())
        linked.push_back(this);
    for (Notch* notch : linked) {
        if (notch)
            write(*notch);
    }
}

void Notch::SetTypeIndex(int index)
{
    WriteLinked([index](Notch& notch) {
        NotchInfo& info = notch.info;
        switch (index) {
        case 0: info.uiNotchType = kShapeT; break;
        case 1:
            info.uiNotchType = kShapeV;
            // A V needs a visible width, because a width near zero is how GetTypeIndex recognises
            // an I. The width is 5/7 of the notch's own length, so length 7 gives 5 and length 14
            // gives 10; a length near zero falls back to 5.
            info.fWidth = info.fLength - kTolerance <= kTolerance ? 5.0f : info.fLength * 5.0f / 7.0f;
            break;
        case 2:
            info.uiNotchType = kShapeV;
            info.fWidth = 0.0f;
            break;
        case 3: info.uiNotchType = kShapeL; break;
        case 4: info.uiNotchType = kShapeU; break;
        case 5: info.uiNotchType = kShapeBox; break;
        default: break;
        }
    });
}

int Notch::GetTypeIndex() const
{
    switch (info.uiNotchType) {
    case kShapeT: return 0;
    case kShapeV: return info.fWidth - kTolerance <= kTolerance ? 2 : 1;
    case kShapeL: return 3;
    case kShapeU: return 4;
    case kShapeBox: return 5;
    default: return kNoTypeEntry;
    }
}

void Notch::SetCustomAngle(int custom)
{
    WriteLinked([custom](Notch& notch) {
        if (custom != 0) {
            // Switching to custom keeps the current angle as the starting value; switching back
            // restores 90 degrees and has to recompute the stored angle.
            notch.info.bCustomAngle = true;
            return;
        }
        notch.info.bCustomAngle = false;
        notch.info.fLocalAngle = kPerpendicular;
        notch.UpdateAngle();
    });
}

int Notch::IsCustomAngle() const
{
    return info.bCustomAngle ? 1 : 0;
}

void Notch::SetLocalAngle(float degrees)
{
    WriteLinked([degrees](Notch& notch) {
        notch.info.fLocalAngle = degrees;
        // The mode follows from the value: 45 turns custom on, 90 turns it off. The two therefore
        // agree after this call.
        notch.info.bCustomAngle = std::fabs(degrees - kPerpendicular) > kTolerance;
        notch.UpdateAngle();
    });
}

float Notch::GetLocalAngle() const
{
    return line ? info.fLocalAngle : 0.0f;
}

void Notch::SetDirectionIndex(int index)
{
    if (index < 0 || index > 2)
        return;
    // Stored rules are 1 to 3, one above the list index, because 0 means that no corner rule
    // applies.
    WriteLinked([index](Notch& notch) { notch.info.uiNotchNomalType = static_cast<uint32_t>(index + 1); });
}

int Notch::GetDirectionIndex() const
{
    if (info.uiNotchNomalType >= 1 && info.uiNotchNomalType <= 3)
        return static_cast<int>(info.uiNotchNomalType) - 1;
    return kNoDirectionEntry;
}

void Notch::SetFlip(bool flip)
{
    WriteLinked([flip](Notch& notch) { notch.info.bFlip = flip; });
}

bool Notch::IsFlipped() const
{
    return info.bFlip;
}

QStringList Notch::GetAngleModeNames() const
{
    return {Text("Perpendicular"), Text("Custom")};
}

QStringList Notch::GetTypeNames() const
{
    // Shape letters read the same in every language.
    return {QStringLiteral("T"), QStringLiteral("V"), QStringLiteral("I"),
            QStringLiteral("L"), QStringLiteral("U"), QStringLiteral("Box")};
}

QStringList Notch::GetDirectionNames() const
{
    return {Text("Point (Center)"), Text("Segment 1"), Text("Segment 2")};
}

bool Notch::HasDirectionChoice() const
{
    // A choice makes sense just at a line end with a known neighbour. Away from the ends Update
    // clears both the rule and the neighbour, and at a smooth end it clears the rule.
    return info.uiNotchNomalType != 0 && neighbourLine != nullptr && (fAlpha == 0.0f || fAlpha == 1.0f);
}

// Returns the direction that counts as 0 degrees for the local angle. Rule 2, and any case without
// a usable neighbour, keeps the tangent of the notch's own line; rule 3 takes the neighbour's and
// rule 1 blends the two.
vec2 Notch::GetBaseDirection() const
{
    if (!line || !line->GetStartPoint() || !line->GetEndPoint())
        return vec2(1.0f, 0.0f);
    vec2 base = LineDetail::Unit(line->GetTangentAt(fAlpha));
    const bool atEnd = fAlpha == 0.0f || fAlpha == 1.0f;
    const uint32_t rule = info.uiNotchNomalType;
    if ((rule == 1 || rule == 3) && atEnd && neighbourLine && neighbourLine->GetStartPoint() &&
        neighbourLine->GetEndPoint()) {
        // The neighbour's tangent at the end it shares with the line.
        const vec2 other = LineDetail::Unit(neighbourLine->GetTangentAt(fAlpha == 0.0f ? 1.0f : 0.0f));
        if (rule == 3) {
            base = other;
        } else {
            // Both tangents are turned a quarter to the side given by sideFlag, added, and the sum
            // is turned back by the same quarter. With sideFlag set, (1, 0) and (0, 1) become (0,
            // 1) and (-1, 0); the unit sum (-0.71, 0.71) turns back to (0.71, 0.71), halfway
            // between the tangents.
            const auto towards = [this](const vec2& v) { return info.sideFlag ? vec2(-v.y, v.x) : vec2(v.y, -v.x); };
            const vec2 normal = LineDetail::Unit(towards(base) + towards(other));
            base = info.sideFlag ? vec2(normal.y, -normal.x) : vec2(-normal.y, normal.x);
        }
    }
    // Reversing the base before the local angle is applied reverses the final direction at any
    // angle: from base (1, 0) at 90 degrees, (0, 1) becomes (0, -1).
    if (info.bFlip)
        base = vec2(-base.x, -base.y);
    return base;
}

vec2 Notch::GetDirection() const
{
    if (!line)
        return vec2(1.0f, 0.0f);
    const vec2 base = GetBaseDirection();
    const float radians = info.fLocalAngle * kPi / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    // A counterclockwise rotation by the local angle, so 90 degrees turns a base of (1, 0) into
    // (0, 1).
    return vec2(base.x * c - base.y * s, base.x * s + base.y * c);
}

void Notch::UpdateAngle()
{
    const vec2 direction = LineDetail::Unit(GetDirection());
    float angle = std::atan2(direction.y, direction.x) * 180.0f / kPi;
    if (angle < 0.0f)
        angle += 360.0f;
    // atan2 yields -180 to 180, so -90 is stored as 270. A tiny negative angle plus 360 can round
    // to exactly 360, which is folded to 0 to keep the range below 360.
    info.fAngle = angle >= 360.0f ? 0.0f : angle;
}

void Notch::Update(const Shape2D* shape)
{
    if (!shape || !line || !line->GetStartPoint() || !line->GetEndPoint())
        return;
    const mat3 world = shape->GetWorldMatrix();
    // On a line shorter than the snap distance the ends cannot be told apart by distance, so the
    // notch is left as it is. The length is measured through the world matrix because the snap
    // distance is in pattern-window units.
    if (line->GetLength(world) < kSnapDistance)
        return;
    bool changed = false;
    // The side depends on the outline's orientation, and a hole takes the opposite side to an
    // outer outline of the same orientation.
    const bool side = shape->IsOutlineOrientedWorld() != shape->IsHole();
    if (side != info.sideFlag) {
        info.sideFlag = side;
        changed = true;
    }
    if (std::isnan(fAlpha))
        fAlpha = 0.0f;
    const vec2 start = LineDetail::Map2D(world, line->GetStartPoint()->GetPosition2D());
    const vec2 end = LineDetail::Map2D(world, line->GetEndPoint()->GetPosition2D());
    const vec2 at = LineDetail::Map2D(world, line->EvaluateAt(fAlpha));
    // The start is tested first and so wins when both ends are within reach. Snapping must come
    // before the rule and neighbour are chosen, since those depend on fAlpha being exactly 0 or 1.
    if (Vec2Length(start - at) < kSnapDistance)
        fAlpha = 0.0f;
    else if (Vec2Length(end - at) < kSnapDistance)
        fAlpha = 1.0f;

    if (fAlpha != 0.0f && fAlpha != 1.0f) {
        info.uiNotchNomalType = 0;
        neighbourLine = nullptr;
    } else {
        if (info.uiNotchNomalType == 0) {
            info.uiNotchNomalType = 1;
            changed = true;
        }
        const LineList& outline = shape->GetLineList();
        Line* neighbour = nullptr;
        // A closed outline made of one line meets itself at the corner, so the line is its own
        // neighbour. Otherwise the line must be found in this outline before its previous or next
        // line is requested; if it is not there, the neighbour becomes null.
        if (outline.IsClosed() && outline.size() == 1)
            neighbour = line;
        else if (std::find(outline.begin(), outline.end(), line) != outline.end())
            neighbour = fAlpha == 0.0f ? outline.GetPreviousLine(line) : outline.GetNextLine(line);
        if (neighbour != neighbourLine) {
            neighbourLine = neighbour;
            changed = true;
        }
        if (neighbourLine && neighbourLine->GetStartPoint() && neighbourLine->GetEndPoint()) {
            const vec2 own = line->GetTangentAt(fAlpha);
            // The neighbour meets this end with its opposite end: the previous line's end at our
            // start, the next line's start at our end. Tangent angles of 10 and 12 degrees differ
            // by less than 3, so the rule is cleared and the line's own tangent is used.
            const vec2 other = neighbourLine->GetTangentAt(1.0f - fAlpha);
            const float ownAngle = std::atan2(own.y, own.x) * 180.0f / kPi;
            const float otherAngle = std::atan2(other.y, other.x) * 180.0f / kPi;
            // The outline runs on smoothly through this end: no corner.
            if (std::fabs(ownAngle - otherAngle) < kSmoothCornerDegrees)
                info.uiNotchNomalType = 0;
        }
    }
    // Must come last, because the angle depends on the side, parameter, rule and neighbour settled
    // above.
    if (changed)
        UpdateAngle();
}

vec2 Notch::GetPosition2D() const
{
    if (!line)
        return vec2(0.0f, 0.0f);
    // A line that is not built yet has no ends to evaluate.
    if (!line->GetStartPoint() || !line->GetEndPoint())
        return vec2(0.0f, 0.0f);
    // The result is in the shape's own coordinates; Update maps the same point through the world
    // matrix before measuring distances.
    return line->EvaluateAt(fAlpha);
}

// The keys must stay spelled as in Load. The side flag and the neighbour are not written, since
// Update derives both from the shape.
void Notch::Save(KqVariantMap& map)
{
    SetValueMapString(map, "qsName", GetName());
    KqVariantMapInsert(map, "fAlpha", KqVariantFromFloat(fAlpha));
    KqVariantMapInsert(map, "v2StartPosition", KqVariantFromVec2(info.v2StartPosition));
    KqVariantMapInsert(map, "v2EndPosition", KqVariantFromVec2(info.v2EndPosition));
    KqVariantMapInsert(map, "fAngle", KqVariantFromFloat(info.fAngle));
    KqVariantMapInsert(map, "fWidth", KqVariantFromFloat(info.fWidth));
    KqVariantMapInsert(map, "fLength", KqVariantFromFloat(info.fLength));
    KqVariantMapInsert(map, "uiNotchType", KqVariantFromUInt(info.uiNotchType));
    KqVariantMapInsert(map, "fLocalAngle", KqVariantFromFloat(info.fLocalAngle));
    KqVariantMapInsert(map, "uiNotchNomalType", KqVariantFromUInt(info.uiNotchNomalType));
    KqVariantMapInsert(map, "bCustomAngle", KqVariantFromBool(info.bCustomAngle));
    KqVariantMapInsert(map, "bFlip", KqVariantFromBool(info.bFlip));
}

void Notch::Load(const KqVariantMap& map)
{
    // Starts from the present name, which is kept when the map supplies none. The line is not part
    // of the map, so the constructor that loads a notch sets it separately.
    QString name = GetName();
    if (GetValueMapString(map, "qsName", name))
        SetName(name);
    KqVariantMapGetFloat(map, "fAlpha", fAlpha);
    KqVariantMapGetVec2(map, "v2StartPosition", info.v2StartPosition);
    KqVariantMapGetVec2(map, "v2EndPosition", info.v2EndPosition);
    KqVariantMapGetFloat(map, "fAngle", info.fAngle);
    KqVariantMapGetFloat(map, "fWidth", info.fWidth);
    KqVariantMapGetFloat(map, "fLength", info.fLength);
    KqVariantMapGetUInt(map, "uiNotchType", info.uiNotchType);
    KqVariantMapGetFloat(map, "fLocalAngle", info.fLocalAngle);
    KqVariantMapGetUInt(map, "uiNotchNomalType", info.uiNotchNomalType);
    KqVariantMapGetBool(map, "bCustomAngle", info.bCustomAngle);
    KqVariantMapGetBool(map, "bFlip", info.bFlip);
}

} // namespace Quilvane
