#include "Source/PatternEditor/Shape/Notch.h"

#include <cmath>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/ValueMapText.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"

namespace Quilvane {

namespace {

constexpr int kNotchType = 74;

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
