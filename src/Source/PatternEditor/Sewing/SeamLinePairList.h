#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include <QString>

#include "Simulation/Base/MathTypes.h"
#include "Source/Ingredient/Element/SuperVector.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"

namespace Quilvane {

class KqVariantMap;
class Line;
class LineList;
class PatternList;
class SeamLinePairGroup;
class SeamLinePairGroupList;
class TopStitchStyleProperty;
class ParametricLine;
class Shape2D;

// The 1:1 pairs a seam group derives, in the order it built them, with the
// questions the editor and the 2D tools ask about a whole set of pairs. The
// collecting operations append to the caller's vectors and never clear them.
class SeamLinePairList : public SuperVector<SeamLinePair*> {
public:
    explicit SeamLinePairList(bool ownsItems = false) : SuperVector<SeamLinePair*>(ownsItems) {}

    void Append(SeamLinePair* pair) { push_back(pair); }
    bool GetDrawSeamLinks() const { return bDrawSeamLinks; }
    void SetDrawSeamLinks(bool value) { bDrawSeamLinks = value; }

    // Shown, user-made pairs whose seam line ends lie in the rectangle (world
    // coordinates, borders included). With both, a pair counts only when
    // both sides do and gives both lines; otherwise its first hit. True when
    // out holds an entry afterwards.
    bool CollectSeamLinesInRect(const vec2& a, const vec2& b, std::vector<SeamLine*>& out, bool both);
    // The same with the ends inside the outline of the shape; false at once
    // without a shape.
    bool CollectSeamLinesInsideShape(const Shape2D* shape, std::vector<SeamLine*>& out, bool both);
    void CollectPairsConnectingPatterns(const std::vector<Shape2D*>& patterns, std::vector<SeamLinePair*>& out,
                                        bool requireSelected) const;
    bool AnySeamLineMarked() const;
    void SetVirtualSeam(bool flag);
    bool HitsSeamLineEnd(const Shape2D* shape, const vec2& point, float outlineParameter, float distance) const;
    // Each seam line's ends snap to the ends of the earlier lines of the list
    // on the same shape (and its end to its own start).
    void SnapSeamLineEnds(float distance);
    void SnapLineParameter(const ParametricLine* line, const LineList& lines, const Line* onLine, float& parameter,
                           float distance, bool useOwnEnd) const;
    void SnapLineEnds(ParametricLine* line, float distance) const;
    void NumberPairs();
    // Clears the highlight of every seam line of the list but the given one.
    void ClearLineFlagExcept(const ThickParametricLine* line);

    // --- Saved forms (SeamLinePairListRecord.cpp). ---
    // "listSeamLinePair": one map per pair.
    void Save(KqVariantMap& map, const ThickLineStyles& styles) const;
    // Appends the pairs read, for the owner; sets bDrawSeamLinks, and
    // before version 276 repairs the colours.
    void Load(const KqVariantMap& map, int version, SeamLinePairGroup* owner, const PatternList& patterns,
              uint32_t offset, const QString& folder, const ThickLineStyles& styles);
    // The stream form. Without an owner each pair gets a new group of its
    // own, appended to groups, and the group owns the pair (this list must
    // then not own its items). False when the stream ends early; the pairs
    // read so far are kept.
    bool LoadLegacy(FILE* file, int version, SeamLinePairGroup* owner, SeamLinePairGroupList* groups,
                    const PatternList& patterns, uint32_t offset, uint32_t pairOffset, int32_t springOffset,
                    const QString& folder, bool append, std::vector<TopStitchStyleProperty*>& newStyles);
    // When a side-0 colour is not a seam palette colour, every pair takes a
    // palette colour.
    void RepairColors();

    bool AnyPairOverlapsLine(const ParametricLine* line, bool skipLast) const;
    bool AnyPairTouchesOutlineLine(const Shape2D* shape, const Line* line, bool skipLast) const;
    // Not empty and every pair usable (live ends).
    bool AreAllUsable(bool checkLengths) const;
    bool GetSideOneDirectionOnShape(const Shape2D* shape, bool& direction, bool skipLast) const;
    // Start of the first pair's side and end of the last pair's side.
    void GetOutlineRange(bool useSide0, float& start, float& end) const;

private:
    // The pair count less one when skipLast is set.
    size_t CountFor(bool skipLast) const;
    template <class Hit>
    bool CollectSeamLines(std::vector<SeamLine*>& out, bool both, Hit hit);

    bool bDrawSeamLinks = false;
};

} // namespace Quilvane
