#include "Source/PatternEditor/Sewing/SeamLinePairProperty.h"

#include <algorithm>
#include <cmath>

#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Common/LegacyStream.h"

namespace Quilvane {

namespace {

enum class DirectionType : int32_t {};

} // namespace

QStringList SeamOn3DLabels()
{
    return {QStringLiteral("No Puckering"), QStringLiteral("Seam A"), QStringLiteral("Seam B"), QStringLiteral("Both")};
}

void SeamLinePairProperty::SetDefaults()
{
    bShow = true;
    bPuckeringShow = false;
    bShowSeam = false;
    enSeamOn3D = SeamOn3D::Both;
    bUseSubLayer = false;
    bSubLayerDirection = true;
    bSubLayerFace = true;
    bActive = true;
    fRestSineAngle = 0.0f;
    fBKScale = 1.0f;
    enTopStitchStyleDirectionType = 0;
    bOffsetOnBoundary = false;
    bAddedByUser = true;
}

void SeamLinePairProperty::Save(KqVariantMap& map) const
{
    KqVariantMapInsert(map, "bShow", KqVariantFromBool(bShow));
    KqVariantMapInsert(map, "bPuckeringShow", KqVariantFromBool(bPuckeringShow));
    KqVariantMapInsert(map, "bShowSeam", KqVariantFromBool(bShowSeam));
    KqVariantMapInsert(map, "enSeamOn3D", KqVariantFromInt(static_cast<int>(enSeamOn3D)));
    KqVariantMapInsert(map, "bAddedByUser", KqVariantFromBool(bAddedByUser));
    KqVariantMapInsert(map, "bActive", KqVariantFromBool(bActive));
    KqVariantMapInsert(map, "fBKScale", KqVariantFromFloat(fBKScale));
    KqVariantMapInsert(map, "fRestSineAngle", KqVariantFromFloat(fRestSineAngle));
    KqVariantMapInsert(map, "enTopStitchStyleDirectionType", KqVariantFromInt(enTopStitchStyleDirectionType));
    KqVariantMapInsert(map, "bOffsetOnBoundary", KqVariantFromBool(bOffsetOnBoundary));
    KqVariantMapInsert(map, "bUseSubLayer", KqVariantFromBool(bUseSubLayer));
    KqVariantMapInsert(map, "bSubLayerDirection", KqVariantFromBool(bSubLayerDirection));
    KqVariantMapInsert(map, "bSubLayerFace", KqVariantFromBool(bSubLayerFace));
}

void SeamLinePairProperty::Load(const KqVariantMap& map)
{
    KqVariantMapGetBool(map, "bShow", bShow);
    KqVariantMapGetBool(map, "bPuckeringShow", bPuckeringShow);
    KqVariantMapGetBool(map, "bShowSeam", bShowSeam);
    KqVariantMapGetEnum(map, "enSeamOn3D", enSeamOn3D);
    KqVariantMapGetBool(map, "bAddedByUser", bAddedByUser);
    KqVariantMapGetBool(map, "bActive", bActive);
    KqVariantMapGetFiniteFloat(map, "fBKScale", fBKScale, "Sewing property");
    KqVariantMapGetFiniteFloat(map, "fRestSineAngle", fRestSineAngle, "Sewing property");
    DirectionType direction{};
    if (KqVariantMapGetEnum(map, "enTopStitchStyleDirectionType", direction))
        enTopStitchStyleDirectionType = static_cast<int32_t>(direction);
    KqVariantMapGetBool(map, "bOffsetOnBoundary", bOffsetOnBoundary);
    KqVariantMapGetBool(map, "bUseSubLayer", bUseSubLayer);
    KqVariantMapGetBool(map, "bSubLayerDirection", bSubLayerDirection);
    KqVariantMapGetBool(map, "bSubLayerFace", bSubLayerFace);
}

bool SeamLinePairProperty::LoadLegacy(FILE* file)
{
    int32_t seamOn3D = static_cast<int32_t>(enSeamOn3D);
    const bool read = ReadStreamBool(file, bShow) && ReadStreamBool(file, bPuckeringShow) &&
                      ReadStreamBool(file, bShowSeam) && ReadStreamInt32(file, seamOn3D) &&
                      ReadStreamBool(file, bAddedByUser) && ReadStreamBool(file, bActive) &&
                      ReadStreamFloat(file, fBKScale) && ReadStreamFloat(file, fRestSineAngle) &&
                      ReadStreamInt32(file, enTopStitchStyleDirectionType) && ReadStreamBool(file, bOffsetOnBoundary);
    enSeamOn3D = static_cast<SeamOn3D>(seamOn3D);
    return read;
}

bool SeamLinePairProperty::SaveLegacy(FILE* file) const
{
    return WriteStreamBool(file, bShow) && WriteStreamBool(file, bPuckeringShow) && WriteStreamBool(file, bShowSeam) &&
           WriteStreamInt32(file, static_cast<int32_t>(enSeamOn3D)) && WriteStreamBool(file, bAddedByUser) &&
           WriteStreamBool(file, bActive) && WriteStreamFloat(file, fBKScale) &&
           WriteStreamFloat(file, fRestSineAngle) && WriteStreamInt32(file, enTopStitchStyleDirectionType) &&
           WriteStreamBool(file, bOffsetOnBoundary);
}

float SeamLinePairProperty::FoldAngleToSine(int degrees)
{
    return std::sin((static_cast<float>(degrees) - 180.0f) / 360.0f * kPi);
}

int SeamLinePairProperty::SineToFoldAngle(float sine)
{
    // Rounded, not truncated: single-precision sine and arc sine land a hair
    // below whole degrees, and a fold set to 90 must read back as 90.
    return 180 - static_cast<int>(std::lround(std::asin(std::clamp(sine, -1.0f, 1.0f)) / -kPi * 360.0f));
}

int SeamLinePairProperty::BKScaleToLevel(float scale)
{
    return static_cast<int>(std::trunc(scale * 5.0f));
}

float SeamLinePairProperty::LevelToBKScale(int level)
{
    return static_cast<float>(level) / 5.0f;
}

} // namespace Quilvane
