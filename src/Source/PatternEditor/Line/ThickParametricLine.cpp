#include "Source/PatternEditor/Line/ThickParametricLine.h"

#include <cmath>
#include <memory>
#include <vector>

#include <QtGlobal>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Sewing/SeamLineNormalMapProperty.h"

namespace Quilvane {

namespace {

const char* const kParamLine = "mapParamLine";
const char* const kStartIndex = "uiStartIndex";
const char* const kEndIndex = "uiEndIndex";
const char* const kRatioStart = "fRatioStart";
const char* const kRatioEnd = "fRatioEnd";
const char* const kDirection = "bDirection";
const char* const kType = "enThickLineType";
const char* const kExtendStart = "bExtendStart";
const char* const kExtendEnd = "bExtendEnd";
const char* const kStartCorner = "enStartOuterSeamAllowanceType";
const char* const kEndCorner = "enEndOuterSeamAllowanceType";

bool HasCornerTypes(int type)
{
    return type == 7 || type == 8 || type == 9 || type == 13;
}

constexpr int kPlainElementType = 29;
constexpr int kKeepsCode = -1;

// The element type code of a thick-line type. The editor's working copies
// (11, 12), type 2 and instruction lines (14, set by their class) keep
// theirs.
int ElementTypeOf(int type)
{
    switch (type) {
    case 0:
    case 3:
    case 5:
    case 6: return kPlainElementType;
    case 1: return 30;
    case 4: return 31;
    case 7:
    case 10: return 59;
    case 8:
    case 9: return 60;
    case 13: return 73;
    default: return kKeepsCode;
    }
}

// The name format of a thick-line type (%1 the element ID); null keeps the
// name.
const char* NameFormatOf(int type)
{
    switch (type) {
    case 1: return "Hem_%1";
    case 3: return "Stitch_%1";
    case 4: return "Seam Allowance%1";
    case 5: return "SeamLine Stitch_%1";
    case 7: return "Outerline Puckering_%1";
    case 8: return "Seamline Puckering_%1";
    case 9: return "Seamline Topstitch Puckering_%1";
    case 13: return "Outer Seam Allowance_%1";
    default: return nullptr;
    }
}

} // namespace

ThickParametricLine::ThickParametricLine()
{
    SetType(kPlainElementType);
}

ThickParametricLine::ThickParametricLine(Shape2D* shape, Line* startLine, Line* endLine, float startRatio,
                                         float endRatio, int type)
    : enThickLineType(type)
{
    SetType(kPlainElementType);
    SetShape(shape);
    SetLines(startLine, endLine);
    SetStartRatio(startRatio);
    SetEndRatio(endRatio);
    UpdateElementType();
}

ThickParametricLine::~ThickParametricLine()
{
    ClearTrimObjects();
    DetachLinksBeforeDestruction(this, this);
}

void ThickParametricLine::Initialize(Shape2D* shape, Line* start, Line* end, float tStart, float tEnd, bool direction)
{
    ParametricLine::Initialize(shape, start, end, tStart, tEnd, direction);
}

void ThickParametricLine::SetThickLineType(int type)
{
    enThickLineType = type;
    UpdateName();
    UpdateElementType();
}

void ThickParametricLine::UpdateName()
{
    if (const char* format = NameFormatOf(enThickLineType))
        SetName(QString::fromLatin1(format).arg(GetID()));
}

void ThickParametricLine::UpdateElementType()
{
    const int code = ElementTypeOf(enThickLineType);
    if (code != kKeepsCode)
        SetType(code);
}

bool ThickParametricLine::LiesOnSingleLineOf(const LineList& outline) const
{
    Line* line = GetStartLine();
    return line && line == GetEndLine() && outline.IndexOf(line) != static_cast<unsigned int>(-1);
}

void ThickParametricLine::SaveToRecord(KqVariantMap& map, const LineList& outline) const
{
    KqVariantMap span;
    KqVariantMapInsert(span, kStartIndex, KqVariantFromUInt(outline.IndexOf(GetStartLine())));
    KqVariantMapInsert(span, kEndIndex, KqVariantFromUInt(outline.IndexOf(GetEndLine())));
    KqVariantMapInsert(span, kRatioStart, KqVariantFromFloat(GetStartRatio()));
    KqVariantMapInsert(span, kRatioEnd, KqVariantFromFloat(GetEndRatio()));
    KqVariantMapInsert(span, kDirection, KqVariantFromBool(GetDirection()));
    KqVariantMapInsert(map, kParamLine, KqVariantFromMap(span));
    KqVariantMapInsert(map, kExtendStart, KqVariantFromBool(bExtendStart));
    KqVariantMapInsert(map, kExtendEnd, KqVariantFromBool(bExtendEnd));
    KqVariantMapInsert(map, kType, KqVariantFromInt(enThickLineType));
    if (HasCornerTypes(enThickLineType)) {
        KqVariantMapInsert(map, kStartCorner, KqVariantFromInt(enStartOuterSeamAllowanceType));
        KqVariantMapInsert(map, kEndCorner, KqVariantFromInt(enEndOuterSeamAllowanceType));
    }
}

bool ThickParametricLine::LoadFromRecord(const KqVariantMap& map, const LineList& outline)
{
    KqVariantMap span;
    if (!KqVariantMapGetMap(map, kParamLine, span)) {
        qCWarning(lcModel, "Thick line record refused: it names no outline span");
        return false;
    }
    unsigned int start = 0;
    unsigned int end = 0;
    if (!KqVariantMapGetUInt(span, kStartIndex, start) || !KqVariantMapGetUInt(span, kEndIndex, end) ||
        start >= outline.size() || end >= outline.size()) {
        qCWarning(lcModel, "Thick line record refused: its lines lie outside the %u outline lines",
                  static_cast<unsigned int>(outline.size()));
        return false;
    }
    float ratioStart = GetStartRatio();
    float ratioEnd = GetEndRatio();
    KqVariantMapGetFloat(span, kRatioStart, ratioStart);
    KqVariantMapGetFloat(span, kRatioEnd, ratioEnd);
    // Written as "not below 0 and not above 1" so that NaN fails too.
    if (!(ratioStart >= 0.0f && ratioStart <= 1.0f && ratioEnd >= 0.0f && ratioEnd <= 1.0f)) {
        qCWarning(lcModel, "Thick line record refused: its parameters lie outside [0, 1]");
        return false;
    }
    // Read as written: the owner normalises when it needs to.
    SetLines(outline[start], outline[end]);
    SetStartRatio(ratioStart);
    SetEndRatio(ratioEnd);
    bool direction = GetDirection();
    KqVariantMapGetBool(span, kDirection, direction);
    SetDirectionLinked(this, direction, false);
    KqVariantMapGetBool(map, kExtendStart, bExtendStart);
    KqVariantMapGetBool(map, kExtendEnd, bExtendEnd);
    int32_t type = enThickLineType;
    KqVariantMapGetInt(map, kType, type);
    SetThickLineType(type);
    KqVariantMapGetInt(map, kStartCorner, enStartOuterSeamAllowanceType);
    KqVariantMapGetInt(map, kEndCorner, enEndOuterSeamAllowanceType);
    return true;
}

void ThickParametricLineList::SelectByType(int type)
{
    for (ThickParametricLine* line : *this) {
        if (line && line->GetThickLineType() == type)
            line->Select();
    }
}

void ThickParametricLineList::Save(KqVariantArray& out, const LineList& outline) const
{
    for (const ThickParametricLine* line : *this) {
        KqVariantMap map;
        line->SaveToRecord(map, outline);
        out.push_back(KqVariantFromMap(map));
    }
}

bool ThickParametricLineList::Load(const KqVariantArray& records, Shape2D* shape, const LineList& outline)
{
    std::vector<std::unique_ptr<ThickParametricLine>> read;
    for (const KqVariant& record : records) {
        KqVariantMap map;
        auto line = std::make_unique<ThickParametricLine>();
        line->SetShape(shape);
        if (!record.toMap(map) || !line->LoadFromRecord(map, outline))
            return false;
        read.push_back(std::move(line));
    }
    for (auto& line : read)
        push_back(line.release());
    return true;
}

void ThickParametricLine::SetNormalMap(const std::shared_ptr<SeamLineNormalMapProperty>& property, bool rebuild)
{
    normalMap = property;
    if (rebuild)
        RebuildStitchRegions();
}

} // namespace Quilvane
