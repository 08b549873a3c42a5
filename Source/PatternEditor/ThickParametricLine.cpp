/*
 * Converts thick lines to and from variant records in which outline lines are named by index
 * rather than pointer. The list's Save and Load walk the records and leave each one to
 * SaveToRecord and LoadFromRecord. Loading must use an outline with the same lines in the same
 * order as saving did, or the indices pick other lines. Both loading levels check before they
 * change anything: a refused record leaves its line as it was, and one bad record leaves the whole
 * list as it was.
 */
#include "Source/PatternEditor/ThickParametricLine.h"

#include <cmath>
#include <memory>
#include <vector>

#include <QtGlobal>

#include "Simulation/KqVariantMap.h"
#include "Source/PatternEditor/LineList.h"
#include "Source/PatternEditor/Point.h"

namespace Quilvane {

namespace {

// These keys are the record format: changing one makes existing records lose that value on
// loading, or be refused in the case of the span and index keys.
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

// Decides only what is saved; loading looks for the corner keys whatever the type.
bool HasCornerTypes(int type) { return type == 7 || type == 8 || type == 9 || type == 13; }

} // namespace

ThickParametricLine::ThickParametricLine() = default;

ThickParametricLine::ThickParametricLine(Shape2D* shape, Line* startLine, Line* endLine, float startRatio,
                                         float endRatio, int type)
    : shape(shape), startLine(startLine), endLine(endLine), fRatioStart(startRatio), fRatioEnd(endRatio),
      enThickLineType(type)
{
}

ThickParametricLine::~ThickParametricLine() { DetachLinksBeforeDestruction(this, this); }

// A null start line gives false even when the end is null too; the unsigned -1 is what IndexOf
// returns for a line not found.
bool ThickParametricLine::LiesOnSingleLineOf(const LineList& outline) const
{
    return startLine && startLine == endLine && outline.IndexOf(startLine) != static_cast<unsigned int>(-1);
}

void ThickParametricLine::SaveToRecord(KqVariantMap& map, const LineList& outline) const
{
    KqVariantMap span;
    // Both lines should be in the outline: one not found is written as 4294967295, which
    // LoadFromRecord refuses as out of range.
    KqVariantMapInsert(span, kStartIndex, KqVariantFromUInt(outline.IndexOf(startLine)));
    KqVariantMapInsert(span, kEndIndex, KqVariantFromUInt(outline.IndexOf(endLine)));
    KqVariantMapInsert(span, kRatioStart, KqVariantFromFloat(fRatioStart));
    KqVariantMapInsert(span, kRatioEnd, KqVariantFromFloat(fRatioEnd));
    KqVariantMapInsert(span, kDirection, KqVariantFromBool(bDirection));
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
        qWarning("Thick line record refused: it names no outline span");
        return false;
    }
    unsigned int start = 0;
    unsigned int end = 0;
    // With 4 outline lines, indices 0 to 3 pass and 4 refuses the record.
    if (!KqVariantMapGetUInt(span, kStartIndex, start) || !KqVariantMapGetUInt(span, kEndIndex, end) ||
        start >= outline.size() || end >= outline.size()) {
        qWarning("Thick line record refused: its lines lie outside the %u outline lines",
                 static_cast<unsigned int>(outline.size()));
        return false;
    }
    // Seeded with the current ratios because the results of the two reads are not checked; the
    // range test covers whatever ends up here.
    float ratioStart = fRatioStart;
    float ratioEnd = fRatioEnd;
    KqVariantMapGetFloat(span, kRatioStart, ratioStart);
    KqVariantMapGetFloat(span, kRatioEnd, ratioEnd);
    // Written as "not below 0 and not above 1" so that NaN fails too.
    if (!(ratioStart >= 0.0f && ratioStart <= 1.0f && ratioEnd >= 0.0f && ratioEnd <= 1.0f)) {
        qWarning("Thick line record refused: its parameters lie outside [0, 1]");
        return false;
    }
    // Nothing below can refuse the record, so the line's fields are first written here.
    startLine = outline[start];
    endLine = outline[end];
    fRatioStart = ratioStart;
    fRatioEnd = ratioEnd;
    KqVariantMapGetBool(span, kDirection, bDirection);
    KqVariantMapGetBool(map, kExtendStart, bExtendStart);
    KqVariantMapGetBool(map, kExtendEnd, bExtendEnd);
    // Goes straight to the field, so the renaming and element type code of SetThickLineType do not
    // follow.
    KqVariantMapGetInt(map, kType, enThickLineType);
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

// Entries must be non-null here, while SelectByType skips null ones.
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
    // Holds the new lines until every record has passed: if the third of three fails, the two
    // already read are destroyed here and the list stays unchanged.
    std::vector<std::unique_ptr<ThickParametricLine>> read;
    for (const KqVariant& record : records) {
        KqVariantMap map;
        auto line = std::make_unique<ThickParametricLine>();
        // The record does not store the shape, so it is set here.
        line->SetShape(shape);
        if (!record.toMap(map) || !line->LoadFromRecord(map, outline))
            return false;
        read.push_back(std::move(line));
    }
    for (auto& line : read)
        push_back(line.release());
    return true;
}

} // namespace Quilvane
