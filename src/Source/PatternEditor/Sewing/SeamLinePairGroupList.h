#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <vector>

#include <QString>

#include "Simulation/Base/MathTypes.h"
#include "Source/Ingredient/Element/ElementVector.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"

class QXmlStreamWriter;

namespace Quilvane {

class KqVariantMap;
class Line;
class ParametricLine;
class PatternList;
class SeamLine;
class SeamLinePair;
class Shape2D;
class ThickParametricLine;
class TopStitchStyleProperty;
class UnReMultipleOperations;

// One end of a side line, topstitch or puckering line that lies on an
// outline Line.
struct LineEndRecord {
    // 0 side line of a group, 1 topstitch line, 2 puckering line.
    int32_t kind = 0;
    ThickParametricLine* line = nullptr;
    // Set for kind 0.
    SeamLinePairGroup* group = nullptr;
    // The start Line or end Line of the line, with the parameter on it.
    Line* outlineLine = nullptr;
    float parameter = 0.0f;
    bool atStart = true;
};

// For each of the lines in order: a record of the line's start when its
// start Line is that line or linked to it, then likewise of its end. True
// when a record was appended.
bool AppendLineEndRecords(std::vector<LineEndRecord>& out, int32_t kind, ThickParametricLine* line,
                          SeamLinePairGroup* group, const std::vector<Line*>& lines);

// The hits of SeamLinePairGroupList::PickLineEnds: parallel lists, one entry
// per hit, and the number of hits per group name.
struct SeamLineEndPickResult {
    std::vector<int32_t> groupIndices;
    std::vector<int32_t> sides;
    std::vector<int32_t> lineIndices;
    std::vector<bool> selected;
    std::vector<ThickParametricLine*> lines;
    // 1 the start was hit, 2 the end.
    std::vector<int32_t> hitCodes;
    std::map<QString, int32_t> nameCounts;

    void Clear();
    bool IsEmpty() const { return groupIndices.empty(); }
};

// The seam groups of a garment (or of a pattern block, or of the block
// manager); garment containers create it non-owning. A group counts one
// reference per list that holds it, taken when Append adds it.
class SeamLinePairGroupList : public SymmetryVector<SeamLinePairGroup*> {
public:
    explicit SeamLinePairGroupList(bool ownsItems = false) : SymmetryVector<SeamLinePairGroup*>(ownsItems) {}

    // Each pair of each group in list order, null groups and pairs skipped.
    template <typename Visit>
    void ForEachSeamLinePair(Visit visit) const
    {
        for (SeamLinePairGroup* group : *this) {
            if (!group)
                continue;
            for (SeamLinePair* pair : group->GetSeamLinePairs()) {
                if (pair)
                    visit(pair);
            }
        }
    }

    // --- Saved forms (SeamLinePairGroupListRecord.cpp). ---
    // "listSeamLinePairGroup" (one map per group) and "arrSelfIndex" (each
    // group's twin by its position in this list, -1 without one here).
    void Save(KqVariantMap& map);
    void SaveBlockForm(KqVariantMap& map);
    // Adds the groups read to the list and links the saved twins: each
    // saved position names the group that entry created, so skipped
    // entries and split groups move nothing. symmetryError is set when a
    // twin cannot be linked; links made so far stay.
    void Load(const KqVariantMap& map, int version, const PatternList& patterns, uint32_t offset, uint32_t groupOffset,
              int32_t springOffset, const QString& folder, bool append, bool& symmetryError);
    // The stream form from version 276: a u32 count, the groups, a signed
    // twin position per group. False when the stream ends early.
    bool LoadLegacy(FILE* file, int version, const PatternList& patterns, uint32_t offset, uint32_t groupOffset,
                    int32_t springOffset, const QString& folder, bool append, uint32_t pairOffset,
                    std::vector<TopStitchStyleProperty*>& newStyles, bool& symmetryError);
    // The block forms (no stitch lists, ratios, pairs or twins are read).
    // A pattern block's groups are appended to this list without a Library
    // registration; the block manager's groups by Append. Both then build
    // every group's pairs.
    void LoadPatternBlockForm(const KqVariantMap& map, int version, const PatternList& patterns, PatternBlock* block,
                              uint32_t blockIndex);
    void LoadBlockManagerForm(const KqVariantMap& map, int version, const PatternList& patterns, uint32_t index);

    // --- Adding and collecting (SeamLinePairGroupListOps.cpp). ---
    // Adds the group (and with withTwin its twin). A group with several lines
    // on a side that is not mirror-consistent is replaced by one 1:1 group
    // per derived pair (its twin by the mirrored set); the replaced groups
    // are deleted when nothing else holds them. When the split gives no
    // group (the matching failed) the group is kept unsplit, a log line
    // says so and the result is false. added receives the groups actually
    // appended, in order.
    bool AddGroup(SeamLinePairGroup* group, std::vector<SeamLinePairGroup*>& added, bool withTwin);
    // Appends, registers with the Library (once), works out what the group
    // joins and counts a reference.
    void Append(SeamLinePairGroup* group);
    bool Contains(const SeamLinePairGroup* group) const;
    // Whether a group of the list sews one of the outline lines.
    bool SewsAnyOf(const std::vector<Line*>& lines) const;
    void CollectSeamEndsOnShape(const Shape2D* shape, std::vector<Line*>& lines, std::vector<float>& parameters);
    void CollectLineEndsOnLines(std::vector<LineEndRecord>& out, const std::vector<Line*>& lines,
                                std::vector<SeamLinePairGroup*>& groups) const;
    // Ends of the shape's side lines that the point hits (world coordinates;
    // the outline parameter for hits on the span); skipBlockGroups leaves
    // the groups generated from blocks out.
    SeamLineEndPickResult& PickLineEnds(SeamLineEndPickResult& result, const Shape2D* shape, const vec2& point,
                                        float outlineParameter, float distance, bool skipBlockGroups) const;
    bool CollectSeamLinesInRect(const vec2& a, const vec2& b, std::vector<SeamLine*>& out, bool both);
    bool CollectGroupsInRect(const vec2& a, const vec2& b, std::vector<SeamLinePairGroup*>& out, bool both);
    bool CollectGroupsInsideShape(const Shape2D* shape, std::vector<SeamLinePairGroup*>& out, bool both);
    void CollectPairsConnectingPatterns(const std::vector<Shape2D*>& patterns, std::vector<SeamLinePair*>& out,
                                        bool requireSelected);
    // False for an empty list.
    bool AreAllSideLinesValid(bool stored) const;
    bool AllPairsUsable(bool stored, float value);
    bool AnySeamLineMarked();
    // The flag of the first group's pair list; false for an empty list.
    bool GetDrawSeamLinks();
    // Whether the sewing was built on the cloth (UpdateAllPairs with true):
    // the first group's flag; false for an empty list.
    bool IsSewingBuilt() const;
    // After a list was read: when some user-made group outside the blocks
    // has a colour off the seam palette, every group takes palette colour
    // (position mod palette size).
    void RepairColors();
    // One empty "SeamLinePairGroup" element per group with the element names
    // of the shapes of each side's first line ("StartPattern", "EndPattern").
    void WriteXmlSummary(QXmlStreamWriter& writer) const;

    // --- All groups at once (SeamLinePairGroupListUnlink.cpp). ---
    // Builds every group's pairs where empty and sets their draw-links flag.
    void UpdateAllPairs(bool drawSeamLinks);
    void SnapSeamLineEnds(float distance);
    void SnapLineToSeamLineEnds(ParametricLine* line, float distance);
    void SnapLineEndToSeamLineEnds(ParametricLine* line, float distance);
    void SetSeamLineFlags(bool flag);
    bool HighlightGroupAt(const Shape2D* shape, const vec2& point, float outlineParameter, float distance);
    void ClearPickFlagsExcept(const SeamLine* seamLine, const ThickParametricLine* sideLine);
    void ClearMarks(const std::vector<int>& positions);
    void MarkUsedPuckeringStyles();
    void MarkUsedTopStitchStyles();
    void SwapAllSides();
    // "Unlink M:N Sewing" on the pattern editor's list: every selected M:N
    // group (and its twin) becomes one 1:1 group per derived pair, as one
    // undo step. True on success or when there was nothing to do; false when
    // the editor refused the new groups (nothing of the command remains) or
    // there is no editor to carry it out.
    bool UnlinkSelectedManyToMany(UnReMultipleOperations* parent, bool showMessage);

private:
    // The primary pairs of every group in list order, built where empty,
    // in a list that owns nothing.
    void GatherPairs(SeamLinePairList& out);
    // Links the twins a list record names (entries of created that are null
    // were not read or were split).
    void LinkSavedTwins(const std::vector<int32_t>& twins, const std::vector<SeamLinePairGroup*>& created,
                        bool& symmetryError);
};

} // namespace Quilvane
