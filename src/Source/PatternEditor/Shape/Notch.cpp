#include "Source/PatternEditor/Shape/Notch.h"

#include <cmath>
#include <vector>

#include <QCoreApplication>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/ValueMapText.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"

namespace Quilvane {

namespace {

constexpr int kNotchType = 74;

// Shape codes of the stored notch type; a V and an I share one code.
constexpr uint32_t kShapeT = 80;
constexpr uint32_t kShapeV = 4;
constexpr uint32_t kShapeL = 82;
constexpr uint32_t kShapeU = 83;
constexpr uint32_t kShapeBox = 81;
constexpr int kNoTypeEntry = 6;
constexpr int kNoDirectionEntry = 3;
constexpr float kTolerance = 1e-5f;
constexpr float kPerpendicular = 90.0f;

QString Text(const char* text)
{
    return QCoreApplication::translate("Notch", text);
}

} // namespace

Notch::Notch(const Notch& other) : Symmetry(), Instance(), Element()
{
    Reset();
    *this = other;
}

Notch::Notch(Line* line, const Notch& other) : Notch(other)
{
    this->line = line;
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

void Notch::SnapCornerRule()
{
    if (fAlpha == 0.0f || fAlpha == 1.0f)
        info.uiNotchNomalType = 1;
}

void Notch::SetLineParameter(float t)
{
    fAlpha = std::isnan(t) ? 0.0f : t;
    SnapCornerRule();
    info.v2StartPosition = GetPosition2D();
}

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
    return info.uiNotchNomalType != 0 && neighbourLine != nullptr && (fAlpha == 0.0f || fAlpha == 1.0f);
}

void Notch::UpdateAngle()
{
    if (!line || !line->GetStartPoint() || !line->GetEndPoint())
        return;
    const vec2 tangent = line->GetTangentAt(fAlpha);
    if (!std::isfinite(tangent.x) || !std::isfinite(tangent.y) || (tangent.x == 0.0f && tangent.y == 0.0f))
        return;
    const float along = std::atan2(tangent.y, tangent.x) * 180.0f / 3.14159265358979f;
    // The material lies to the left of the line when the side flag is set.
    const float turned = along + (info.sideFlag ? info.fLocalAngle : -info.fLocalAngle);
    float angle = std::fmod(turned, 360.0f);
    if (angle < 0.0f)
        angle += 360.0f;
    if (angle >= 360.0f)
        angle = 0.0f;
    info.fAngle = angle;
}

vec2 Notch::GetPosition2D() const
{
    if (!line)
        return vec2(0.0f, 0.0f);
    // A line that is not built yet has no ends to evaluate.
    if (!line->GetStartPoint() || !line->GetEndPoint())
        return vec2(0.0f, 0.0f);
    return line->EvaluateAt(fAlpha);
}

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
