/*
 * Answers questions about which blocks patterns, trims, lines and seam groups belong to, working
 * from the manager's block list and its list of connections between blocks. Membership is asked of
 * the blocks themselves, while overlap between seam groups is measured on the outline segments
 * their lines cover. Null entries in both lists are skipped, and where several blocks qualify,
 * list order decides. Not all of it is read-only: the two zmdr path getters can clear the stored
 * path, and collecting transform records can select linked patterns. The free functions at the end
 * do similar lookups on lists handed in by the caller.
 */
#include "Source/PatternEditor/Pattern/PatternBlockManager.h"

#include <algorithm>
#include <set>

#include <QFileInfo>

#include "Source/Cloth/Trim/Binding.h"
#include "Source/Cloth/Trim/ButtonArbiter.h"
#include "Source/Cloth/Trim/ButtonBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/ParametricLineGroup.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Line/ShapePointLine.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"

namespace Quilvane {

namespace {

// Pattern kinds as the pattern reports them.
constexpr int kPlainPattern = 0;
// FindBlockForPattern tells these codes apart; a code it doesn't list gets no block.
constexpr int kPipingPattern = 1;
constexpr int kButtonHeadPattern = 2;
constexpr int kBindingPattern = 5;

bool TouchesAnyOf(const SeamLinePairGroup& group, const PatternBlockList& ofBlocks)
{
    std::vector<std::vector<Shape2D*>> sides;
    group.GetSideShapes(sides);
    for (const std::vector<Shape2D*>& side : sides) {
        for (const Shape2D* shape : side) {
            if (ofBlocks.Contains(shape))
                return true;
        }
    }
    return false;
}

// Some line of one side lies over some line of the other.
bool SidesOverlap(const ParametricLineGroup& first, const ParametricLineGroup& second)
{
    // The shapes are compared before Overlaps is asked, so lines on different shapes can't count
    // as overlapping. One overlapping pair is enough, however many other lines the sides have.
    for (const ThickParametricLine* mine : first) {
        for (const ThickParametricLine* theirs : second) {
            if (mine && theirs && mine->GetShape() == theirs->GetShape() && mine->Overlaps(theirs, false))
                return true;
        }
    }
    return false;
}

// The stretch [from, to] of one outline segment that a line covers, with
// the position of the block connection the line belongs to.
struct CoveredRange {
    // Segments are matched by pointer, so two ranges can only meet when they come from the same
    // outline segment object.
    const Line* segment;
    // Ratios along the segment in its own direction, with from the smaller one even when the line
    // runs backward.
    float from;
    float to;
    int group;
};

// The outline segments of a block that a line covers from its start point
// to its end point, each with the part of it covered. Lines on other shapes
// cover nothing here.
void CollectCoveredRanges(const ThickParametricLine* line, int group, std::vector<CoveredRange>& out)
{
    if (!line || !dynamic_cast<const PatternBlock*>(line->GetShape()))
        return;
    const LineList& outline = line->GetShape()->GetLineList();
    const int start = line->GetStartLineIndex();
    const int end = line->GetEndLineIndex();
    // Both indices are used to subscript the outline below, so a line with a negative one covers
    // nothing.
    if (start < 0 || end < 0)
        return;
    const int count = static_cast<int>(outline.size());
    const float s = line->GetStartRatio();
    const float e = line->GetEndRatio();
    const bool forward = line->GetDirection();
    // The line stays inside one segment only if its end lies ahead of its start in the running
    // direction. Forward from 0.25 to 0.75 gives the single range 0.25 to 0.75. Forward from 0.75
    // to 0.25 goes round the whole outline instead and falls through, giving 0.75 to 1, the other
    // segments in full, then 0 to 0.25.
    if (start == end && (forward ? e >= s : e <= s)) {
        out.push_back({outline[static_cast<size_t>(start)], std::min(s, e), std::max(s, e), group});
        return;
    }
    // The first segment is covered from the start ratio to the end the line runs towards: with a
    // start ratio of 0.3 that is 0.3 to 1 forward and 0 to 0.3 backward.
    out.push_back({outline[static_cast<size_t>(start)], forward ? s : 0.0f, forward ? 1.0f : s, group});
    int i = start;
    // Walks the segments strictly between start and end. With 4 segments, forward from 3 to 1, it
    // adds segment 0 and stops at 1. When start equals end, the step limit stops the walk after
    // the other 3 segments, before the start comes round again.
    for (int steps = 1; steps < count; ++steps) {
        // Adding count - 1 steps back without a negative remainder: from 0 with 4 segments it goes
        // to 3.
        i = forward ? (i + 1) % count : (i + count - 1) % count;
        if (i == end)
            break;
        out.push_back({outline[static_cast<size_t>(i)], 0.0f, 1.0f, group});
    }
    // The last segment is entered from the side the line arrives at, so forward covers 0 to e and
    // backward covers e to 1.
    out.push_back({outline[static_cast<size_t>(end)], forward ? 0.0f : e, forward ? e : 1.0f, group});
}

// Two stretches of one segment share more than a point.
bool RangesOverlap(const CoveredRange& a, const CoveredRange& b)
{
    // Neighbouring stretches that merely meet must not count. 0 to 0.5 and 0.5 to 1 share a length
    // of 0, which is below the tolerance, while 0 to 0.6 and 0.5 to 1 share 0.1 and overlap.
    constexpr float kTouch = 1e-5f;
    return a.segment == b.segment && std::min(a.to, b.to) - std::max(a.from, b.from) > kTouch;
}

} // namespace

// Goes by recorded membership, not by position; FindBlockForPattern is the geometric counterpart.
// The first block in list order that holds the pattern wins.
PatternBlock* PatternBlockManager::FindBlockOfPattern(const Shape2D* pattern) const
{
    for (PatternBlock* block : blocks) {
        if (block && block->HoldsPattern(pattern))
            return block;
    }
    return nullptr;
}

// Picks a block by where the pattern lies, or for a binding by the patterns its lines run on. Null
// means no block fits or the kind of pattern can't be placed in one.
PatternBlock* PatternBlockManager::FindBlockForPattern(Shape2D* shape, bool allowOverlap) const
{
    auto* pattern = dynamic_cast<Pattern*>(shape);
    // A block passed in as the shape is turned away here, so a block is not assigned to another
    // block.
    if (!pattern || dynamic_cast<PatternBlock*>(shape))
        return nullptr;
    switch (pattern->GetPatternSubclassCode()) {
    case kPlainPattern: break;
    // A button head needs a first anchor line; with one it goes through the same geometric test as
    // a plain pattern.
    case kButtonHeadPattern: {
        const auto* button = dynamic_cast<const ButtonBase*>(pattern);
        if (!button || !button->GetFirstAnchorLine())
            return nullptr;
        break;
    }
    // A binding returns from here without reaching the geometric test: its block is the one shared
    // by the patterns under its lines. allowOverlap has no effect on it.
    case kBindingPattern: {
        Library* library = Library::GetInstance();
        PatternEditor* editor = library ? library->GetPatternEditor() : nullptr;
        Binding* binding = editor ? editor->FindBindingOf(pattern) : nullptr;
        return binding ? FindCommonBlockOfTrim({&binding->GetLines()}) : nullptr;
    }
    case kPipingPattern:
        // A piping follows its pattern and keeps no lines of its own, so no
        // block holds every pattern its lines run over.
    default: return nullptr;
    }
    // Remembers the first block that is merely crossed while the search goes on, because full
    // containment takes precedence. If the pattern crosses the first block and lies inside the
    // third, the third is returned.
    PatternBlock* partial = nullptr;
    for (PatternBlock* block : blocks) {
        if (!block)
            continue;
        if (block->ContainsShape(pattern, pattern->GetWorldMatrix()))
            return block;
        if (allowOverlap && !partial && block->OutlinesIntersect(pattern))
            partial = block;
    }
    return partial;
}

// Lines whose shape is no pattern, or whose pattern is in no block, are ignored rather than
// breaking the match. A trim over one pattern in a block and one loose pattern therefore still
// gets that block; null means no block was found or two different ones were.
PatternBlock*
PatternBlockManager::FindCommonBlockOfTrim(const std::vector<const ParametricLineGroup*>& lineGroups) const
{
    PatternBlock* common = nullptr;
    for (const ParametricLineGroup* group : lineGroups) {
        if (!group)
            continue;
        for (const ThickParametricLine* line : *group) {
            const auto* pattern = line ? dynamic_cast<const Pattern*>(line->GetShape()) : nullptr;
            PatternBlock* block = pattern ? FindBlockOfPattern(pattern) : nullptr;
            if (!block)
                continue;
            if (common && common != block)
                return nullptr;
            common = block;
        }
    }
    return common;
}

// Blocks without linked patterns are left out, and blocks sharing a name give one entry. The list
// is sorted by name, so its positions don't correspond to positions in the block list.
QStringList PatternBlockManager::GetBlockNames() const
{
    QStringList names;
    for (const PatternBlock* block : blocks) {
        if (block && !block->HasNoLinkedPatterns() && !names.contains(block->GetBlockName()))
            names.append(block->GetBlockName());
    }
    names.sort();
    return names;
}

// Returns the bare file name without folder or last extension, so "work/coat.v2.zmdr" gives
// "coat.v2". It can't be const, because a manager without blocks drops its stored path on the way.
QString PatternBlockManager::GetCurrentZmdrPath()
{
    if (blocks.empty())
        currentZmdrPath.clear();
    // Without a slash lastIndexOf gives -1, so the cut starts at 0 and keeps the whole string.
    QString name = currentZmdrPath.mid(currentZmdrPath.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    return name;
}

// Clears the path of an empty manager just as GetCurrentZmdrPath does, so the two getters agree
// whichever is called first.
QString PatternBlockManager::GetCurrentZmdrFolder()
{
    if (blocks.empty())
        currentZmdrPath.clear();
    if (currentZmdrPath.isEmpty())
        return {};
    const QFileInfo info(currentZmdrPath);
    // The folder is given only while the file itself still exists on disk; a moved or deleted
    // design yields an empty string.
    return info.exists() ? info.absolutePath() : QString();
}

// Appends to out without clearing it, so the caller must pass an empty list to get the selection
// alone.
void PatternBlockManager::GetSelectedBlocks(PatternBlockList& out) const
{
    for (PatternBlock* block : blocks) {
        if (block && block->IsSelected())
            out.push_back(block);
    }
}

void PatternBlockManager::GetSelectedBlocks(ElementVector<Element*>& out) const
{
    for (PatternBlock* block : blocks) {
        if (block && block->IsSelected())
            out.push_back(block);
    }
}

bool PatternBlockManager::IsButtonArbiterInSelectedBlock(const ButtonArbiter* arbiter) const
{
    if (!arbiter)
        return false;
    PatternBlockList selected(false);
    GetSelectedBlocks(selected);
    // One selected block must hold both patterns of the arbiter. Two selected blocks holding one
    // pattern each don't count.
    return std::any_of(selected.begin(), selected.end(),
                       [arbiter](const PatternBlock* block) { return block->HoldsBothPatternsOf(arbiter); });
}

// Covers both levels of sewing: the connections between blocks first, then the pattern connections
// kept inside the individual blocks.
bool PatternBlockManager::IsAnyBlockGroupSelected() const
{
    const auto selected = [](const SeamLinePairGroup* group) { return group && group->IsSelected(); };
    if (std::any_of(blockConnections.begin(), blockConnections.end(), selected))
        return true;
    return std::any_of(blocks.begin(), blocks.end(), [&selected](const PatternBlock* block) {
        return block &&
               std::any_of(block->GetPatternConnections().begin(), block->GetPatternConnections().end(), selected);
    });
}

// A group qualifies as soon as a shape on either side is in ofBlocks. Matches are appended, so
// earlier contents of out are kept.
void PatternBlockManager::CollectGroupsTouchingBlocks(const PatternBlockList& ofBlocks,
                                                      SeamLinePairGroupList& out) const
{
    for (SeamLinePairGroup* group : blockConnections) {
        if (group && TouchesAnyOf(*group, ofBlocks))
            out.push_back(group);
    }
}

void PatternBlockManager::CollectPatternGroupsOnBlocks(SeamLinePairGroupList& out) const
{
    // Emptied before the editor is looked up, so the caller gets an empty list rather than stale
    // groups when there is no editor.
    out.Base::clear();
    Library* library = Library::GetInstance();
    PatternEditor* editor = library ? library->GetPatternEditor() : nullptr;
    if (!editor)
        return;
    for (SeamLinePairGroup* group : editor->GetSeamLinePairGroups()) {
        // A group that the editor lists twice is still collected once.
        if (!group || std::find(out.begin(), out.end(), group) != out.end())
            continue;
        // A group with no partner is accepted; one whose partner is something other than a
        // SeamLinePairGroup is passed over.
        if (group->GetPartner() && !dynamic_cast<SeamLinePairGroup*>(group->GetPartner()))
            continue;
        std::vector<std::vector<Shape2D*>> sides;
        group->GetSideShapes(sides);
        const bool onBlock = std::any_of(sides.begin(), sides.end(), [this](const std::vector<Shape2D*>& side) {
            return std::any_of(side.begin(), side.end(), [this](const Shape2D* shape) {
                // The owner pattern is what gets looked up, so a shape belonging to a pattern
                // counts through that pattern. One such shape on either side is enough.
                return shape && FindBlockOfPattern(shape->GetOwnerPattern());
            });
        });
        if (onBlock)
            out.push_back(group);
    }
}

// Tells whether the side of the group that lies on a block outline runs over a line the block's
// own pattern connections already use.
bool PatternBlockManager::IsGroupOnBlockGroupLine(const SeamLinePairGroup* group, const PatternBlock* block) const
{
    if (!group || !block)
        return false;
    // The first side with a line on a block decides alone. Side 1 is examined only when side 0 has
    // no such line.
    for (int side = 0; side < 2; ++side) {
        const ParametricLineGroup& lines = group->GetSide(side);
        const bool onBlock = std::any_of(lines.begin(), lines.end(), [](const ThickParametricLine* line) {
            return line && dynamic_cast<const PatternBlock*>(line->GetShape());
        });
        if (!onBlock)
            continue;
        for (const SeamLinePairGroup* existing : block->GetPatternConnections()) {
            if (!existing)
                continue;
            // Only side 0 of the block's pattern connections is compared.
            if (SidesOverlap(lines, existing->GetSide(0)))
                return true;
        }
        return false;
    }
    return false;
}

// The group is a duplicate when one existing connection lies under both its sides. If side 0 lies
// over connections 2 and 3 and side 1 over 3 and 5, connection 3 makes it true; with 2 under one
// side and 5 under the other it is false. A partial overlap is enough on either side.
bool PatternBlockManager::GroupDuplicatesBlockGroup(const SeamLinePairGroup* group, const PatternBlock* block) const
{
    (void)block;
    if (!group)
        return false;
    // What every block connection covers of the block outlines, by its
    // position in the list.
    std::vector<CoveredRange> recorded;
    for (size_t i = 0; i < blockConnections.size(); ++i) {
        const SeamLinePairGroup* existing = blockConnections[i];
        if (!existing)
            continue;
        for (int side = 0; side < 2; ++side) {
            for (const ThickParametricLine* line : existing->GetSide(side))
                CollectCoveredRanges(line, static_cast<int>(i), recorded);
        }
    }
    // The connections each side of the group lies over; one connection
    // under both sides is sewn already.
    std::set<int> under[2];
    for (int side = 0; side < 2; ++side) {
        std::vector<CoveredRange> covered;
        for (const ThickParametricLine* line : group->GetSide(side))
            CollectCoveredRanges(line, -1, covered);
        // The group's own ranges carry -1, which is not read; the position stored is that of the
        // recorded connection.
        for (const CoveredRange& range : covered) {
            for (const CoveredRange& other : recorded) {
                if (RangesOverlap(range, other))
                    under[side].insert(other.group);
            }
        }
    }
    return std::any_of(under[0].begin(), under[0].end(), [&under](int i) { return under[1].count(i) != 0; });
}

void PatternBlockManager::AddTransformRecordsOfSelectedBlocks(int kind, std::vector<ShapePointLine>& records)
{
    // The kinds 1 to 10 move the blocks with their patterns; the others
    // carry the blocks' own selected points and lines.
    const bool recordBlocks = kind < 1 || kind > 10;
    for (PatternBlock* block : blocks) {
        // A block without points must be skipped: the all_of below is true for an empty list and
        // could select its patterns.
        if (!block || block->GetPointList().empty())
            continue;
        if (recordBlocks && block->IsSelected()) {
            PointList points(false);
            LineList lines(false);
            for (Point* point : ShapePointLine::CollectSelectedPoints(block))
                points.push_back(point);
            for (Line* line : block->GetLineList()) {
                if (line && line->IsSelected())
                    lines.push_back(line);
            }
            records.emplace_back(block, points, PointList(false), PointList(false), PointList(false), lines,
                                 std::vector<uint64_t>{0}, vec2(0.0f, 0.0f), nullptr, static_cast<int32_t>(kind));
        }
        // Runs for whatever kind was given. Once the whole outline is selected, points and lines
        // alike, the linked patterns are selected too. Null points don't prevent this.
        const bool pointsSelected = std::all_of(block->GetPointList().begin(), block->GetPointList().end(),
                                                [](const auto* point) { return !point || point->IsSelected(); });
        if (pointsSelected && block->GetLineList().IsAllSelected()) {
            for (Shape2D* pattern : block->GetLinkedPatterns()) {
                if (pattern)
                    pattern->Select();
            }
        }
    }
}

// Returns at the first hit, so a connection between blocks takes precedence over one inside a
// block where both are within reach.
bool PatternBlockManager::PickBlockSeamGroup(const vec2& point, float tolerance, Camera* camera)
{
    (void)camera;
    Library* library = Library::GetInstance();
    PatternEditor* editor = library ? library->GetPatternEditor() : nullptr;
    if (!editor)
        return false;
    // Connections between blocks can be picked only while the modular hidden functions are on. The
    // library needs no null check here, since the editor came from it.
    if (library->AreModularHiddenFunctionsOn() && !blockConnections.empty()) {
        for (PatternBlock* block : blocks) {
            if (block && editor->PickSeamPair(blockConnections, block, point, tolerance, point, true))
                return true;
        }
    }
    for (PatternBlock* block : blocks) {
        if (block && editor->PickSeamPair(block->GetPatternConnections(), block, point, tolerance, point, true))
            return true;
    }
    return false;
}

// Groups whose sides yield no block are passed over. Within a group the block reported as first is
// preferred, and second is used only when first is null.
PatternBlock* FindFirstBlockOfGroups(const SeamLinePairGroupList& groups)
{
    for (const SeamLinePairGroup* group : groups) {
        if (!group)
            continue;
        std::vector<std::vector<Shape2D*>> sides;
        group->GetSideShapes(sides);
        PatternBlock* first = nullptr;
        PatternBlock* second = nullptr;
        GetBlocksOfSides(sides, first, second);
        if (first)
            return first;
        if (second)
            return second;
    }
    return nullptr;
}

// Lines on shapes other than blocks are skipped. The result is true if at least one line had
// partners appended to out.
bool CollectPatternLinesOfBlockLines(const std::vector<ThickParametricLine*>& lines,
                                     std::vector<ThickParametricLine*>& out)
{
    bool appended = false;
    for (const ThickParametricLine* line : lines) {
        const auto* block = line ? dynamic_cast<const PatternBlock*>(line->GetShape()) : nullptr;
        if (block && CollectSewnPartnerLines(block->GetPatternConnections(), *line, out))
            appended = true;
    }
    return appended;
}

// The cast alone isn't enough: a block without an owner pattern is refused too.
bool IsPatternBlockShape(const Shape2D* shape)
{
    return shape && shape->GetOwnerPattern() && dynamic_cast<const PatternBlock*>(shape);
}

void CollectBlockMaterials(const PatternBlockList& list, std::vector<Material*>& images)
{
    for (PatternBlock* block : list) {
        if (block)
            block->CollectMaterials(images);
    }
}

// Null lists and null groups are tolerated. A group present in two lists is rebuilt twice.
void RebuildSeamLinePairsOfGroupLists(const std::vector<SeamLinePairGroupList*>& lists)
{
    for (SeamLinePairGroupList* list : lists) {
        if (!list)
            continue;
        for (SeamLinePairGroup* group : *list) {
            if (group)
                group->RebuildSeamLinePairs();
        }
    }
}

} // namespace Quilvane
