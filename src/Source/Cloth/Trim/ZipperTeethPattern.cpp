#include "Source/Cloth/Trim/ZipperTeethPattern.h"

#include <algorithm>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/KqAssert.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/ParametricLineGroup.h"

namespace Quilvane {

namespace {

const char* const kSource = "Source/Cloth/Trim/ZipperTeethPattern";

} // namespace

ZipperTeethPattern::ZipperTeethPattern(float length, float width) : TrimPattern(length, width, nullptr)
{
    SetUpStrip();
    fWidth = length;
    fHeight = width;
    SetName(QStringLiteral("ZipperPattern_%1").arg(GetID()));
}

ZipperTeethPattern::ZipperTeethPattern() : TrimPattern()
{
    SetUpStrip();
}

void ZipperTeethPattern::SetUpStrip()
{
    bNormalFlipped = false;
    SetEdgeLength(kParticleDistance);
    SetQuadMesh(false);
    for (Line* line : GetLineList()) {
        if (line != nullptr)
            line->SetSideGeometry(false, line->GetSideRadiusPercent(), line->GetDoubleSide());
    }
    MarkZipperTeeth();
}

bool ZipperTeethPattern::ToggleNormalFlipped()
{
    bNormalFlipped = !bNormalFlipped;
    return bNormalFlipped;
}

void ZipperTeethPattern::SetQuadMesh(bool)
{
    TrimPattern::SetQuadMesh(false);
}

vec3 ZipperTeethPattern::Evaluate3DPosition(Controller*, const ParametricLineGroup&, const vec2&, bool, vec3* auxiliary)
{
    if (fWidth == 0.0f && auxiliary != nullptr)
        *auxiliary = vec3(0.0f, 0.0f, 0.0f);
    kqAssert(true, kSource, __LINE__);
    return vec3(0.0f, 0.0f, 0.0f);
}

bool ZipperTeethPattern::LoadRecord(const KqVariantMap& map, int version, const PatternRecordOptions& options)
{
    KqVariantMapGetBool(map, "bNormalFlipped", bNormalFlipped);
    const bool read = TrimPattern::LoadRecord(map, version, options);
    SetQuadMesh(false);
    ClearQuads();
    return read;
}

void ZipperTeethPattern::SaveRecord(KqVariantMap& map, bool compactSteam, const PieceWriteStores& stores)
{
    TrimPattern::SaveRecord(map, compactSteam, stores);
    KqVariantMapInsert(map, "bNormalFlipped", KqVariantFromBool(bNormalFlipped));
}

} // namespace Quilvane
