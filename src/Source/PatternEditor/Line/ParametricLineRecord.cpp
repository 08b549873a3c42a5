// The saved forms of a parametric line: the value-map record that seam
// lines, thick lines, sewing groups and trims embed, and the binary stream
// form of older files. The shape is named by a path through the pattern
// editor's lists, the lines by their positions in the shape's outline.

#include <QtGlobal>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/SceneGraph/GarmentFileVersions.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/ParametricLine.h"
#include "Source/PatternEditor/Pattern/IPatternPiece.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace LineDetail {

// Counts only the children that are a Shape2D, so other transformers between them do not shift the
// index: for the children (other, A, B), B has index 1. ChildShapeAt counts the same way, and the
// two must stay in step or saved indices would name different shapes. Returns -1 when the shape is
// not a direct child.
int IndexAmongChildShapes(const Shape2D* pattern, const Shape2D* shape)
{
    int index = 0;
    for (Transformer* child : pattern->GetChildren()) {
        auto* childShape = dynamic_cast<Shape2D*>(child);
        if (!childShape)
            continue;
        if (childShape == shape)
            return index;
        ++index;
    }
    return -1;
}

// The inverse of IndexAmongChildShapes. A negative index, or one past the last child shape,
// matches nothing and gives null.
Shape2D* ChildShapeAt(const Shape2D* pattern, int wanted)
{
    int index = 0;
    for (Transformer* child : pattern->GetChildren()) {
        auto* childShape = dynamic_cast<Shape2D*>(child);
        if (!childShape)
            continue;
        if (index == wanted)
            return childShape;
        ++index;
    }
    return nullptr;
}

} // namespace LineDetail

namespace {

// These keys are part of the saved record. Save and both map loaders share them, so a renamed key
// would no longer find the values in records already written.
const char* const kDepth = "uiDepth";
const char* const kShapeIndex = "uiShapeIndex";
const char* const kSelfIndex = "uiSelfIndex";
const char* const kColor = "v3Color";
const char* const kStartIndex = "uiStartIndex";
const char* const kEndIndex = "uiEndIndex";
const char* const kRatioStart = "fRatioStart";
const char* const kRatioEnd = "fRatioEnd";
const char* const kDirection = "bDirection";

constexpr uint32_t kNotFound = 0xFFFFFFFFu;
// Writers make depths 1 and 2 only.
constexpr uint32_t kMaxDepth = 2;

// Written so that NaN fails too.
bool IsLineParameter(float t)
{
    return t >= 0.0f && t <= 1.0f;
}

// The record's parameters over the given ones; false, with a log line, when
// one lies outside [0, 1].
bool ReadParameters(const KqVariantMap& map, float& start, float& end)
{
    KqVariantMapGetFiniteFloat(map, kRatioStart, start, "parametric line");
    KqVariantMapGetFiniteFloat(map, kRatioEnd, end, "parametric line");
    if (IsLineParameter(start) && IsLineParameter(end))
        return true;
    qCWarning(lcModel, "Parametric line record refused: its parameters %g and %g lie outside [0, 1]", start, end);
    return false;
}

// The binary span of the stream: depth and path, colour, line indices,
// parameters, direction. False when the stream ends early or the depth is
// not one the writer makes.
struct StreamSpan {
    uint32_t depth = 0;
    // Entries in file order: (pattern) for depth 1, (child shape, pattern) for depth 2. The
    // pattern is therefore the last entry in use.
    uint32_t path[kMaxDepth] = {0, 0};
    vec3 color;
    uint32_t start = 0;
    uint32_t end = 0;
    float ratioStart = 0.0f;
    float ratioEnd = 0.0f;
    bool direction = true;

    bool Read(FILE* file)
    {
        if (!ReadStreamUInt32(file, depth))
            return false;
        // Checked before the loop, because path has room for kMaxDepth entries and a greater depth
        // would write past its end.
        if (depth == 0 || depth > kMaxDepth) {
            qCWarning(lcModel, "Parametric line stream: path depth %u is not one the writer makes", depth);
            return false;
        }
        for (uint32_t i = 0; i < depth; ++i) {
            if (!ReadStreamUInt32(file, path[i]))
                return false;
        }
        // The chain stops at the first failed read. Its order is the byte order that WriteStream
        // produces, so a change in one needs the same change in the other.
        return ReadStreamVec3(file, color) && ReadStreamUInt32(file, start) && ReadStreamUInt32(file, end) &&
               ReadStreamFloat(file, ratioStart) && ReadStreamFloat(file, ratioEnd) && ReadStreamBool(file, direction);
    }

    bool ParametersInRange() const
    {
        if (IsLineParameter(ratioStart) && IsLineParameter(ratioEnd))
            return true;
        qCWarning(lcModel, "Parametric line stream: the parameters %g and %g lie outside [0, 1]", ratioStart, ratioEnd);
        return false;
    }
};

// A null shape, or one that is not a pattern piece, gives 0, the same value as a piece whose self
// index is 0.
uint32_t SelfIndexOf(const Shape2D* pattern)
{
    const auto* piece = dynamic_cast<const IPatternPiece*>(pattern);
    return piece ? piece->GetSelfIndex() : 0;
}

// The shape the path names: the pattern at baseIndex + self index, and for
// depth 2 its shape child; null when either is missing.
Shape2D* ResolvePath(const PatternList& patterns, unsigned int baseIndex, uint32_t depth, uint32_t selfIndex,
                     uint32_t shapeIndex)
{
    // Added in 64 bits so that a damaged index cannot wrap round to a real pattern: base 2 plus
    // 0xFFFFFFFF would be 1 in 32 bits.
    const uint64_t at = uint64_t(baseIndex) + selfIndex;
    if (depth == 0 || at >= patterns.size())
        return nullptr;
    // For depth 1 the loop below does not run and shapeIndex is ignored; for depth 2 it runs once.
    // An index above 0x7FFFFFFF gives null instead of turning into a negative int.
    Shape2D* shape = patterns[static_cast<size_t>(at)];
    // Deeper paths than the writer makes take the child shapes again.
    for (uint32_t level = 1; shape != nullptr && level < depth; ++level)
        shape = shapeIndex > 0x7FFFFFFFu ? nullptr : LineDetail::ChildShapeAt(shape, static_cast<int>(shapeIndex));
    return shape;
}

} // namespace

// A line without a shape writes no path keys. Load starts from depth 0, which names no shape, so
// it refuses such a record.
void ParametricLine::Save(KqVariantMap& map)
{
    if (pShape != nullptr) {
        const unsigned int depth = pShape->GetDepth();
        // Any depth of 2 or more is saved as 2, so a record never holds a depth that the stream
        // reader would reject.
        KqVariantMapInsert(map, kDepth, KqVariantFromUInt(depth >= 2 ? 2u : 1u));
        const Shape2D* pattern = pShape;
        if (depth >= 2) {
            pattern = pShape->GetOwnerPattern();
            const int child = pattern ? LineDetail::IndexAmongChildShapes(pattern, pShape) : -1;
            KqVariantMapInsert(map, kShapeIndex, KqVariantFromUInt(child < 0 ? kNotFound : uint32_t(child)));
        }
        // For an inner shape this is the self index of the owner pattern, not of the shape itself;
        // the child index above tells which of its shapes is meant.
        KqVariantMapInsert(map, kSelfIndex, KqVariantFromUInt(SelfIndexOf(pattern)));
    }
    KqVariantMapInsert(map, kColor, KqVariantFromVec3(v3Color));
    const int start = GetStartLineIndex();
    const int end = GetEndLineIndex();
    KqVariantMapInsert(map, kStartIndex, KqVariantFromUInt(start < 0 ? kNotFound : uint32_t(start)));
    KqVariantMapInsert(map, kEndIndex, KqVariantFromUInt(end < 0 ? kNotFound : uint32_t(end)));
    KqVariantMapInsert(map, kRatioStart, KqVariantFromFloat(fRatioStart));
    KqVariantMapInsert(map, kRatioEnd, KqVariantFromFloat(fRatioEnd));
    KqVariantMapInsert(map, kDirection, KqVariantFromBool(bDirection));
}

// The saved self index counts from baseIndex: self index 3 with base 5 takes patterns[8]. Shape,
// outline and parameters are checked first, and only then is the line reset and filled.
bool ParametricLine::Load(const KqVariantMap& map, int /*version*/, const PatternList& patterns, unsigned int baseIndex)
{
    uint32_t depth = 0;
    uint32_t selfIndex = 0;
    uint32_t shapeIndex = 0;
    KqVariantMapGetUInt(map, kDepth, depth);
    KqVariantMapGetUInt(map, kSelfIndex, selfIndex);
    KqVariantMapGetUInt(map, kShapeIndex, shapeIndex);
    Shape2D* shape = ResolvePath(patterns, baseIndex, depth, selfIndex, shapeIndex);
    if (shape == nullptr) {
        qCWarning(lcModel, "Parametric line record refused: depth %u, pattern %u (+%u) and shape %u name no shape",
                  depth, selfIndex, baseIndex, shapeIndex);
        return false;
    }
    // Checked before the reset, so that a refused record changes nothing.
    float start = fRatioStart;
    float end = fRatioEnd;
    if (shape->GetLineList().empty()) {
        qCWarning(lcModel, "Parametric line record refused: its shape has no outline lines");
        return false;
    }
    // The values read here only decide whether the record is accepted; LoadOnShape reads them
    // again after the reset.
    if (!ReadParameters(map, start, end))
        return false;
    // LoadOnShape lays the record over the fields as Reset leaves them, not over what the line
    // held before this call.
    Reset();
    return LoadOnShape(map, shape);
}

// The block takes the place of the pattern, so the pattern list and the saved self index play no
// part. Depth 1 means the block itself, depth 2 the child shape of it at the saved shape index.
bool ParametricLine::LoadBlockShape(const KqVariantMap& map, int /*version*/, const PatternList& /*patterns*/,
                                    Shape2D* block)
{
    uint32_t depth = 1;
    // Starting from kNotFound makes a record of depth 2 without a shape index fail, rather than
    // silently take the first child shape.
    uint32_t shapeIndex = kNotFound;
    KqVariantMapGetUInt(map, kDepth, depth);
    KqVariantMapGetUInt(map, kShapeIndex, shapeIndex);
    Shape2D* shape = depth == 0 ? nullptr : block;
    for (uint32_t level = 1; shape != nullptr && level < depth; ++level)
        shape = shapeIndex > 0x7FFFFFFFu ? nullptr : LineDetail::ChildShapeAt(shape, static_cast<int>(shapeIndex));
    if (shape == nullptr) {
        qCWarning(lcModel, "Parametric line record refused: depth %u and shape %u name no shape of the block", depth,
                  shapeIndex);
        return false;
    }
    float start = fRatioStart;
    float end = fRatioEnd;
    if (shape->GetLineList().empty() || !ReadParameters(map, start, end)) {
        qCWarning(lcModel, "Parametric line record refused: no outline lines or parameters outside [0, 1]");
        return false;
    }
    Reset();
    return LoadOnShape(map, shape);
}

// Everything that can fail runs before the first field is written, so a false result leaves the
// line as it was on entry. The record's path is not looked at; the caller has already chosen the
// shape.
bool ParametricLine::LoadOnShape(const KqVariantMap& map, Shape2D* shape)
{
    if (shape == nullptr || shape->GetLineList().empty()) {
        qCWarning(lcModel, "Parametric line record refused: its shape has no outline lines");
        return false;
    }
    vec3 color = v3Color;
    KqVariantMapGetVec3(map, kColor, color);
    // A record without a line index keeps kNotFound, which TakeLinesAt turns into the first
    // outline line.
    uint32_t start = kNotFound;
    uint32_t end = kNotFound;
    KqVariantMapGetUInt(map, kStartIndex, start);
    KqVariantMapGetUInt(map, kEndIndex, end);
    float ratioStart = fRatioStart;
    float ratioEnd = fRatioEnd;
    if (!ReadParameters(map, ratioStart, ratioEnd))
        return false;
    shape->UpdateIndices();
    v3Color = color;
    fRatioStart = ratioStart;
    fRatioEnd = ratioEnd;
    KqVariantMapGetBool(map, kDirection, bDirection);
    TakeLinesAt(shape, start, end);
    return true;
}

// An index past the outline falls back on its first line: in an outline of 4 lines, 7 and
// kNotFound both give outline[0]. The outline must therefore hold at least one line, which each
// caller in this file checks first.
void ParametricLine::TakeLinesAt(Shape2D* shape, unsigned int start, unsigned int end)
{
    const LineList& outline = shape->GetLineList();
    pShape = shape;
    pStartLine = start < outline.size() ? outline[start] : outline[0];
    pEndLine = end < outline.size() ? outline[end] : outline[0];
    InvalidateGroup();
}

// Depth 1 writes (1, pattern), depth 2 writes (2, child shape, pattern), then colour, line
// indices, parameters and direction. Unlike Save, a line without a shape still writes a path,
// depth 1 and pattern 0, because a reader of the stream expects these fields by position.
bool ParametricLine::WriteStream(FILE* file) const
{
    uint32_t depth = 1;
    uint32_t child = 0;
    const Shape2D* pattern = pShape;
    if (pShape != nullptr && pShape->GetDepth() >= 2) {
        depth = 2;
        pattern = pShape->GetOwnerPattern();
        const int index = pattern ? LineDetail::IndexAmongChildShapes(pattern, pShape) : -1;
        child = index < 0 ? kNotFound : uint32_t(index);
    }
    const int start = GetStartLineIndex();
    const int end = GetEndLineIndex();
    return WriteStreamUInt32(file, depth) && (depth < 2 || WriteStreamUInt32(file, child)) &&
           WriteStreamUInt32(file, pattern ? SelfIndexOf(pattern) : 0) && WriteStreamVec3(file, v3Color) &&
           WriteStreamUInt32(file, start < 0 ? kNotFound : uint32_t(start)) &&
           WriteStreamUInt32(file, end < 0 ? kNotFound : uint32_t(end)) && WriteStreamFloat(file, fRatioStart) &&
           WriteStreamFloat(file, fRatioEnd) && WriteStreamBool(file, bDirection);
}

// Reads the binary or the text form, depending on the version, into a temporary span. The line's
// own fields change only after the path, outline and parameters have passed, so a refused span
// leaves the line intact although the file position has moved on.
bool ParametricLine::LoadLegacy(FILE* file, int version, const PatternList& patterns, unsigned int baseIndex)
{
    StreamSpan span;
    // The span starts with the line's present values, so a text form without colour hands the line
    // its own colour back.
    span.color = v3Color;
    span.ratioStart = fRatioStart;
    span.ratioEnd = fRatioEnd;
    span.direction = bDirection;
    if (version >= kGarmentBinaryVersion) {
        if (!span.Read(file))
            return false;
    } else {
        int textDepth = 0;
        if (ScanStreamText(file, "%d ", {&textDepth}) != 1 || textDepth < 1 ||
            textDepth > static_cast<int>(kMaxDepth)) {
            qCWarning(lcModel, "Parametric line stream: no readable shape path");
            return false;
        }
        // The depth was limited to 1 or 2 above, which keeps the loop inside the path array. The
        // entries come in the same order as in the binary form.
        span.depth = static_cast<uint32_t>(textDepth);
        for (uint32_t i = 0; i < span.depth; ++i) {
            int entry = 0;
            if (ScanStreamText(file, "%d ", {&entry}) != 1 || entry < 0)
                return false;
            span.path[i] = static_cast<uint32_t>(entry);
        }
        // Older text has no colour at this place; reading one there would swallow the line indices
        // and parameters that follow.
        if (version >= kGarmentLineColorTextVersion &&
            ScanStreamText(file, "%f %f %f ", {&span.color.x, &span.color.y, &span.color.z}) != 3)
            return false;
        int s = 0;
        int e = 0;
        int d = 0;
        if (ScanStreamText(file, "%d %d %f %f %d ", {&s, &e, &span.ratioStart, &span.ratioEnd, &d}) != 5)
            return false;
        // A negative index becomes 0, the same line that TakeLinesAt picks for an index past the
        // outline.
        span.start = s < 0 ? 0u : static_cast<uint32_t>(s);
        span.end = e < 0 ? 0u : static_cast<uint32_t>(e);
        span.direction = d != 0;
    }
    // The path ends with the pattern's self index; depth 2 starts with the
    // inner shape's.
    Shape2D* shape =
        ResolvePath(patterns, baseIndex, span.depth, span.path[span.depth - 1], span.depth == 2 ? span.path[0] : 0);
    if (shape == nullptr || shape->GetLineList().empty()) {
        qCWarning(lcModel, "Parametric line stream: the path names no shape with an outline");
        return false;
    }
    if (!span.ParametersInRange())
        return false;
    v3Color = span.color;
    fRatioStart = span.ratioStart;
    fRatioEnd = span.ratioEnd;
    bDirection = span.direction;
    shape->UpdateIndices();
    TakeLinesAt(shape, span.start, span.end);
    return true;
}

// Reads the binary form only. The path has to be read to reach the later fields, but is then
// ignored in favour of the given shape. With a null shape or an empty outline the colour,
// parameters and direction are still taken and the result is true, while the line's shape and
// lines stay as they were.
bool ParametricLine::LoadLegacyOnShape(FILE* file, int /*version*/, Shape2D* shape)
{
    StreamSpan span;
    if (!span.Read(file) || !span.ParametersInRange())
        return false;
    v3Color = span.color;
    fRatioStart = span.ratioStart;
    fRatioEnd = span.ratioEnd;
    bDirection = span.direction;
    if (shape != nullptr && !shape->GetLineList().empty()) {
        shape->UpdateIndices();
        TakeLinesAt(shape, span.start, span.end);
    }
    return true;
}

} // namespace Quilvane
