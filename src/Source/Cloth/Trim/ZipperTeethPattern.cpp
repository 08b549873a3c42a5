#include "Source/Cloth/Trim/ZipperTeethPattern.h"

#include <algorithm>

#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Cloth/Trim/TapeFrame.h"
#include "Source/Common/KqAssert.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/ParametricLineGroup.h"
#include "Source/PatternEditor/Shape/BoundingRectangle.h"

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

vec3 ZipperTeethPattern::Evaluate3DPosition(Controller*, const ParametricLineGroup& tape, const vec2& point, bool,
                                            vec3* auxiliary)
{
    kqAssert(uiVertexCount2D > 0, kSource, __LINE__);
    if (fWidth == 0.0f) {
        if (auxiliary != nullptr)
            *auxiliary = vec3(0.0f, 0.0f, 0.0f);
        return vec3(0.0f, 0.0f, 0.0f);
    }
    const float t = std::clamp(GetLineParameter(point), 0.0f, 1.0f);
    vec3 place(0.0f, 0.0f, 0.0f);
    vec3 outward(0.0f, 1.0f, 0.0f);
    vec3 tangent(1.0f, 0.0f, 0.0f);
    if (!GetTapeFrameAtRatio(tape, t, place, outward, tangent)) {
        place = vec3(0.0f, 0.0f, 0.0f);
        outward = vec3(0.0f, 1.0f, 0.0f);
    }
    const BoundingRectangle& box = GetBounds();
    const float bottom = box.GetMin().y;
    const float top = box.GetMax().y;
    const float s = top > bottom ? std::clamp((point.y - bottom) / (top - bottom), 0.0f, 1.0f) : 0.0f;
    return place + outward * (s * fHeight);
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
