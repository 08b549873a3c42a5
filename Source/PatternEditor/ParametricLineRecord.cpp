// The saved forms of a parametric line: the value-map record its owners embed
// and the stream form of older garment files. The record names its shape by a
// path of indices (the owning pattern's position in the pattern list, and for
// an inner shape its position among the pattern's inner shapes) and its lines
// by their positions in the shape's outline.

#include <QtGlobal>

#include "Simulation/KqVariantMap.h"
#include "Source/Common/LegacyStream.h"
#include "Source/PatternEditor/IPatternPiece.h"
#include "Source/PatternEditor/LineList.h"
#include "Source/PatternEditor/ParametricLine.h"
#include "Source/PatternEditor/PatternList.h"
#include "Source/PatternEditor/Shape2D.h"

namespace Quilvane {

namespace {

const char* const kDepth = "uiDepth";
const char* const kShapeIndex = "uiShapeIndex";
const char* const kSelfIndex = "uiSelfIndex";
const char* const kColor = "v3Color";
const char* const kStartIndex = "uiStartIndex";
const char* const kEndIndex = "uiEndIndex";
const char* const kRatioStart = "fRatioStart";
const char* const kRatioEnd = "fRatioEnd";
const char* const kDirection = "bDirection";

// Streams from this version on are read as binary fields, older ones as text.
constexpr int kFirstBinaryVersion = 50;
// Text streams from this version on carry three colour numbers between the path and the line
// indices.
constexpr int kFirstColouredTextVersion = 13;
// Writers make depths 1 and 2 only; a deeper path from a damaged file is
// refused before anything is read for it.
constexpr uint32_t kMaxDepth = 2;
// Saved when an inner shape is not found in its pattern's list. On loading it lies past the end of
// the list, so the path resolves to no shape.
constexpr uint32_t kNotFound = 0xFFFFFFFFu;

// Gives 0 for a null shape and for one that is not a pattern piece.
unsigned int SelfIndexOf(const Shape2D* pattern)
{
    const auto* piece = dynamic_cast<const IPatternPiece*>(pattern);
    return piece ? piece->GetSelfIndex() : 0u;
}

} // namespace

// A shape whose owner pattern is a different shape is saved with depth 2 and its inner position;
// otherwise the depth is 1 and no shape index is written. The third inner shape of pattern 4 gives
// depth 2, shape index 2 and self index 4.
void ParametricLine::Save(KqVariantMap& map)
{
    Shape2D* owner = pShape ? pShape->GetOwnerPattern() : nullptr;
    if (pShape && owner && owner != pShape) {
        std::vector<Shape2D*> inner;
        owner->CollectInnerShapes(inner);
        uint32_t index = kNotFound;
        for (size_t i = 0; i < inner.size(); ++i) {
            // The loop goes on after a match, so a shape listed twice is saved under its last
            // position.
            if (inner[i] == pShape)
                index = static_cast<uint32_t>(i);
        }
        KqVariantMapInsert(map, kDepth, KqVariantFromUInt(2));
        KqVariantMapInsert(map, kShapeIndex, KqVariantFromUInt(index));
    } else {
        KqVariantMapInsert(map, kDepth, KqVariantFromUInt(1));
    }
    // Without an owner pattern the shape itself is asked for its index.
    KqVariantMapInsert(map, kSelfIndex, KqVariantFromUInt(SelfIndexOf(owner ? owner : pShape)));
    KqVariantMapInsert(map, kColor, KqVariantFromVec3(v3Color));
    KqVariantMapInsert(map, kStartIndex, KqVariantFromUInt(static_cast<unsigned int>(GetStartLineIndex())));
    KqVariantMapInsert(map, kEndIndex, KqVariantFromUInt(static_cast<unsigned int>(GetEndLineIndex())));
    KqVariantMapInsert(map, kRatioStart, KqVariantFromFloat(fRatioStart));
    KqVariantMapInsert(map, kRatioEnd, KqVariantFromFloat(fRatioEnd));
    KqVariantMapInsert(map, kDirection, KqVariantFromBool(bDirection));
}

// The path runs from the inside out: the last entry is the pattern and, with two entries, the
// first is the position among its inner shapes. The offset shifts the pattern index only. With
// offset 10, the path {2, 4} names inner shape 2 of pattern 14. An empty or too long path, or an
// index out of range, gives null.
Shape2D* ParametricLine::ResolveSavedPath(const std::vector<uint32_t>& path, const PatternList& patterns,
                                          uint32_t offset)
{
    if (path.empty() || path.size() > kMaxDepth)
        return nullptr;
    // Added in 64 bits, because a 32-bit sum could wrap round to a small index and name the wrong
    // pattern.
    const uint64_t patternIndex = uint64_t(offset) + path.back();
    if (patternIndex >= patterns.size())
        return nullptr;
    Shape2D* shape = patterns[static_cast<size_t>(patternIndex)];
    if (shape && path.size() == 2) {
        std::vector<Shape2D*> inner;
        shape->CollectInnerShapes(inner);
        shape = path[0] < inner.size() ? inner[path[0]] : nullptr;
    }
    return shape;
}

// The last step of the loaders. It checks the ratios already stored in the line, so callers must
// assign fRatioStart and fRatioEnd first. On refusal the shape and both lines become null
// together, while the ratios keep their loaded values.
bool ParametricLine::TakeSavedSpan(Shape2D* shape, uint32_t startIndex, uint32_t endIndex)
{
    // Written as "not below 0 and not above 1" so that NaN fails too.
    const bool inRange = fRatioStart >= 0.0f && fRatioStart <= 1.0f && fRatioEnd >= 0.0f && fRatioEnd <= 1.0f;
    if (!inRange)
        qWarning("Saved parametric line refused: its parameters lie outside [0, 1]");
    if (!inRange || !shape || shape->GetLineList().empty()) {
        pShape = nullptr;
        pStartLine = nullptr;
        pEndLine = nullptr;
        InvalidateGroup();
        return false;
    }
    const LineList& lines = shape->GetLineList();
    pShape = shape;
    pStartLine = lines[startIndex < lines.size() ? startIndex : 0];
    pEndLine = lines[endIndex < lines.size() ? endIndex : 0];
    InvalidateGroup();
    return true;
}

// Resolves the shape from the map, then leaves the other keys to LoadOnShape. A missing or
// unusable depth or a missing self index leaves the path empty, which ResolveSavedPath answers
// with null.
bool ParametricLine::Load(const KqVariantMap& map, int /*version*/, const PatternList& patterns, uint32_t offset)
{
    unsigned int depth = 0;
    unsigned int self = 0;
    std::vector<uint32_t> path;
    if (KqVariantMapGetUInt(map, kDepth, depth) && depth >= 1 && depth <= kMaxDepth &&
        KqVariantMapGetUInt(map, kSelfIndex, self)) {
        if (depth == 2) {
            // Starts as a value that matches no inner shape, since 0 would name the first one.
            unsigned int child = kNotFound;
            KqVariantMapGetUInt(map, kShapeIndex, child);
            path.push_back(child);
        }
        // The pattern goes in last, where ResolveSavedPath looks for it.
        path.push_back(self);
    }
    Shape2D* shape = ResolveSavedPath(path, patterns, offset);
    if (!shape) {
        qWarning("Parametric line record names no shape (depth %u, pattern %u + %u of %zu)", depth, offset, self,
                 patterns.size());
        // Called without a shape to drop the line's former shape, lines and group.
        TakeSavedSpan(nullptr, 0, 0);
        return false;
    }
    return LoadOnShape(map, shape);
}

// Reads the record without its path, for a shape that is already known. The values go straight
// into the line, so a refused span can leave the new colour, ratios and direction behind with no
// shape.
bool ParametricLine::LoadOnShape(const KqVariantMap& map, Shape2D* shape)
{
    KqVariantMapGetVec3(map, kColor, v3Color);
    unsigned int start = 0;
    unsigned int end = 0;
    KqVariantMapGetUInt(map, kStartIndex, start);
    KqVariantMapGetUInt(map, kEndIndex, end);
    KqVariantMapGetFiniteFloat(map, kRatioStart, fRatioStart, "parametric line");
    KqVariantMapGetFiniteFloat(map, kRatioEnd, fRatioEnd, "parametric line");
    KqVariantMapGetBool(map, kDirection, bDirection);
    if (!TakeSavedSpan(shape, start, end)) {
        qWarning("Parametric line record: its shape has no outline");
        return false;
    }
    return true;
}

// Reads into locals and changes the line only after the whole record has been read, so a short or
// malformed stream gives false and leaves the line as it was. Both forms hold path, colour, line
// indices, ratios and direction in that order. If the record is whole but its path or ratios
// cannot be used, the result is also false, but the line then loses its shape.
bool ParametricLine::LoadLegacy(FILE* file, int version, const PatternList& patterns, uint32_t offset)
{
    std::vector<uint32_t> path;
    uint32_t start = 0;
    uint32_t end = 0;
    float ratioStart = fRatioStart;
    float ratioEnd = fRatioEnd;
    bool direction = bDirection;
    // Starting from the present colour lets a text stream without colour numbers keep it.
    vec3 color = v3Color;
    if (version >= kFirstBinaryVersion) {
        uint32_t depth = 0;
        if (!ReadStreamUInt32(file, depth) || depth < 1 || depth > kMaxDepth) {
            qWarning("Parametric line stream: depth %u is not a shape path", depth);
            return false;
        }
        path.resize(depth);
        for (uint32_t& entry : path) {
            if (!ReadStreamUInt32(file, entry))
                return false;
        }
        if (!ReadStreamVec3(file, color) || !ReadStreamUInt32(file, start) || !ReadStreamUInt32(file, end) ||
            !ReadStreamFloat(file, ratioStart) || !ReadStreamFloat(file, ratioEnd) || !ReadStreamBool(file, direction))
            return false;
    } else {
        int depth = 0;
        if (ScanStreamText(file, "%d ", {&depth}) != 1 || depth < 1 || depth > static_cast<int>(kMaxDepth)) {
            qWarning("Parametric line stream: no readable shape path");
            return false;
        }
        for (int i = 0; i < depth; ++i) {
            int entry = 0;
            // A negative entry is refused, as the cast below would turn it into a huge index.
            if (ScanStreamText(file, "%d ", {&entry}) != 1 || entry < 0)
                return false;
            path.push_back(static_cast<uint32_t>(entry));
        }
        if (version >= kFirstColouredTextVersion &&
            ScanStreamText(file, "%f %f %f ", {&color.x, &color.y, &color.z}) != 3)
            return false;
        int s = 0;
        int e = 0;
        int d = 0;
        if (ScanStreamText(file, "%d %d %f %f %d ", {&s, &e, &ratioStart, &ratioEnd, &d}) != 5)
            return false;
        // A negative line index becomes 0, the same line that TakeSavedSpan picks for an index
        // that is too large.
        start = s < 0 ? 0u : static_cast<uint32_t>(s);
        end = e < 0 ? 0u : static_cast<uint32_t>(e);
        direction = d != 0;
    }
    // Resolved after the last read, so the stream stands behind the record even when the path
    // names no shape.
    Shape2D* shape = ResolveSavedPath(path, patterns, offset);
    v3Color = color;
    fRatioStart = ratioStart;
    fRatioEnd = ratioEnd;
    bDirection = direction;
    if (!TakeSavedSpan(shape, start, end)) {
        qWarning("Parametric line stream: the path names no shape with an outline");
        return false;
    }
    return true;
}

// Reads the binary form only. The result tells whether the stream could be read, not whether the
// line got a span: with a null shape or a ratio of 1.5 it is still true, and the line has no
// shape.
bool ParametricLine::LoadLegacyOnShape(FILE* file, int /*version*/, Shape2D* shape)
{
    uint32_t depth = 0;
    if (!ReadStreamUInt32(file, depth) || depth < 1 || depth > kMaxDepth)
        return false;
    // The path entries are read and dropped so that the next read starts at the colour.
    for (uint32_t i = 0; i < depth; ++i) {
        uint32_t ignored = 0;
        if (!ReadStreamUInt32(file, ignored))
            return false;
    }
    vec3 color = v3Color;
    uint32_t start = 0;
    uint32_t end = 0;
    float ratioStart = fRatioStart;
    float ratioEnd = fRatioEnd;
    bool direction = bDirection;
    // A failed read returns before the assignments below, so the line keeps its former values.
    if (!ReadStreamVec3(file, color) || !ReadStreamUInt32(file, start) || !ReadStreamUInt32(file, end) ||
        !ReadStreamFloat(file, ratioStart) || !ReadStreamFloat(file, ratioEnd) || !ReadStreamBool(file, direction))
        return false;
    v3Color = color;
    fRatioStart = ratioStart;
    fRatioEnd = ratioEnd;
    bDirection = direction;
    // The caller's shape is the placement; the stream itself was whole.
    TakeSavedSpan(shape, start, end);
    return true;
}

} // namespace Quilvane
