// Adding seam groups to a garment's list, and the collecting, picking and
// repair operations over its groups.
#include <algorithm>

#include <QXmlStreamWriter>
#include <QtGlobal>

#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/SeamLinePalette.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupEditorHooks.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

template <class T>
bool ListHolds(const std::vector<T*>& list, const T* item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

template <class T>
void AppendOnce(std::vector<T*>& list, T* item)
{
    if (!ListHolds(list, item))
        list.push_back(item);
}

// A group still counted by a list, or kept by the Library's lists, belongs
// to them; only a group nobody holds may be deleted here.
bool IsHeld(SeamLinePairGroup* group)
{
    Library* library = Library::GetInstance();
    Element* element = group;
    // IndexOf reports an absent element as -1 turned unsigned, so each lookup is compared with
    // that value.
    return group->GetReferCount() != 0 || library->GetSewingGroups().IndexOf(element) != static_cast<unsigned>(-1) ||
           library->GetPendingSewingGroups().IndexOf(element) != static_cast<unsigned>(-1);
}

// A group replaced by its split: unlinked from its twin (so that no twin
// points at it) and deleted when nothing holds it.
void DropReplacedGroup(SeamLinePairGroup* group)
{
    if (!group)
        return;
    SymmetryPairVector unlinked;
    group->Unlink(unlinked);
    if (!IsHeld(group))
        delete group;
}

void CollectStitchEnds(std::vector<LineEndRecord>& out, const SeamLineStitchPairList& pairs, int kind,
                       const std::vector<Line*>& lines)
{
    for (const SeamLineStitchPair* pair : pairs) {
        if (!pair)
            continue;
        for (int side = 0; side < 2; ++side) {
            for (SeamLineStitch* stitch : pair->GetStitches(side)) {
                if (stitch)
                    AppendLineEndRecords(out, kind, stitch, nullptr, lines);
            }
        }
    }
}

void CollectGroupLineEnds(SeamLinePairGroup& group, std::vector<LineEndRecord>& out, const std::vector<Line*>& lines,
                          std::vector<SeamLinePairGroup*>& groups)
{
    for (int side = 0; side < 2; ++side) {
        for (ThickParametricLine* sideLine : group.GetSide(side)) {
            if (sideLine && AppendLineEndRecords(out, 0, sideLine, &group, lines))
                AppendOnce(groups, &group);
        }
    }
    // Hits on stitch lines go into out only. A group whose topstitch ends on one of the lines, but
    // whose side lines do not, is therefore missing from groups.
    CollectStitchEnds(out, group.GetStitchViewPairs(), 1, lines);
    CollectStitchEnds(out, group.GetPuckeringViewPairs(), 2, lines);
}

QString FirstShapeName(const SeamLinePairGroup& group, int side)
{
    const ParametricLineGroup& lines = group.GetSide(side);
    const Shape2D* shape = lines.empty() || !lines.front() ? nullptr : lines.front()->GetShape();
    return shape ? shape->GetName() : QString();
}

} // namespace

bool AppendLineEndRecords(std::vector<LineEndRecord>& out, int32_t kind, ThickParametricLine* line,
                          SeamLinePairGroup* group, const std::vector<Line*>& lines)
{
    bool appended = false;
    // line must not be null; the callers here test it first. Records follow the order of lines,
    // and a Line listed twice is recorded twice.
    for (Line* outline : lines) {
        // Start and end are tested separately, so a line that starts and ends on the same outline
        // Line gives two records. Each names the line's own start or end Line, which on a linked
        // match is not the Line passed in.
        const bool onStart = IsLinkedPrimitive<Line>(line->GetStartLine(), outline);
        const bool onEnd = IsLinkedPrimitive<Line>(line->GetEndLine(), outline);
        if (onStart)
            out.push_back({kind, line, group, line->GetStartLine(), line->GetStartRatio(), true});
        if (onEnd)
            out.push_back({kind, line, group, line->GetEndLine(), line->GetEndRatio(), false});
        appended = appended || onStart || onEnd;
    }
    return appended;
}

// The parallel lists mean something only at equal length, so they are emptied together. A list
// added to the struct has to be cleared here too, as PickLineEnds relies on this to reuse a
// result.
void SeamLineEndPickResult::Clear()
{
    groupIndices.clear();
    sides.clear();
    lineIndices.clear();
    selected.clear();
    lines.clear();
    hitCodes.clear();
    nameCounts.clear();
}

bool SeamLinePairGroupList::AddGroup(SeamLinePairGroup* group, std::vector<SeamLinePairGroup*>& added, bool withTwin)
{
    if (!group)
        return false;
    // The twin and the block flag are read first: the split below may delete the group and breaks
    // the link to its twin.
    SeamLinePairGroup* twin = group->GetTwin();
    const bool fromBlock = group->IsFromBlock();
    bool whole = true;
    std::vector<SeamLinePairGroup*> scratch;

    const bool manyOnASide = group->GetSide(0).size() > 1 || group->GetSide(1).size() > 1;
    if (manyOnASide && !group->IsMirrorConsistent()) {
        // Without an editor (a batch read) there is no current group to forget.
        if (PatternEditor* editor = Library::GetInstance()->GetPatternEditor()) {
            // Told before the split, while the pointers still name live groups; otherwise the
            // editor could keep a pointer to a group that DropReplacedGroup deletes.
            GetSeamLinePairGroupEditorHooks().forgetSewingGroup(editor, group);
            if (twin)
                GetSeamLinePairGroupEditorHooks().forgetSewingGroup(editor, twin);
        }
        if (group->UnlinkIntoPairGroups(scratch, withTwin) > 0) {
            if (withTwin) {
                // The mirrored groups are reached only through their twins;
                // the list must hold them too.
                const std::vector<SeamLinePairGroup*> made = scratch;
                // Goes over a copy because appending to scratch may reallocate it. Two groups with
                // a separate new twin each make scratch grow from two to four; a twin already in
                // it is not repeated.
                for (SeamLinePairGroup* item : made) {
                    if (SeamLinePairGroup* itemTwin = item->GetTwin())
                        AppendOnce(scratch, itemTwin);
                }
            }
            // After these calls group and twin may be gone unless something still holds them, so
            // the rest of the method works on scratch and fromBlock alone.
            DropReplacedGroup(group);
            DropReplacedGroup(twin);
        } else {
            // A group whose matching fails gives no pairs: dropping it would
            // lose the sewing, so it stays as it is.
            qCWarning(lcModel, "Seam group %u joins a pattern to its own mirror but gives no 1:1 pairs; kept unsplit",
                      group->GetID());
            // The original group goes through the same append steps below as one that needed no
            // split; the false result is what tells the caller.
            whole = false;
            scratch.assign(1, group);
            if (withTwin && twin)
                scratch.push_back(twin);
        }
    } else {
        scratch.push_back(group);
        if (withTwin && twin)
            AppendOnce(scratch, twin);
    }

    // added may hold groups of earlier calls, and this position confines the block flag to those
    // appended here. With three in it already, marking begins at index 3.
    const size_t addedStart = added.size();
    for (SeamLinePairGroup* item : scratch) {
        // A group already in the list is passed over, since appending it again would count a
        // second reference. It is left out of added as well.
        if (!item || Contains(item))
            continue;
        // Split parts got their lines after they were made.
        item->ApplyNormalMaps();
        Append(item);
        added.push_back(item);
    }
    if (fromBlock) {
        for (size_t i = addedStart; i < added.size(); ++i)
            added[i]->SetFromBlock(true);
    }
    return whole;
}

void SeamLinePairGroupList::Append(SeamLinePairGroup* group)
{
    if (!group)
        return;
    // There is no test for a group already in this list: each call adds an entry and a reference,
    // so a caller checks Contains first, as AddGroup does.
    push_back(group);
    Library* library = Library::GetInstance();
    // The Library's list owns what it holds: one entry per group.
    if (library->GetSewingGroups().IndexOf(group) == static_cast<unsigned>(-1))
        library->AddSeamLinePairGroup(group);
    // What the group joins is worked out when it is registered.
    group->UpdateConnectionKind(true);
    // This count is what IsHeld looks at, so a group in a list outlives DropReplacedGroup.
    group->IncreaseReferCount();
}

bool SeamLinePairGroupList::Contains(const SeamLinePairGroup* group) const
{
    // Null is never contained, even when the list has null entries.
    return group && std::find(begin(), end(), group) != end();
}

bool SeamLinePairGroupList::SewsAnyOf(const std::vector<Line*>& lines) const
{
    for (const SeamLinePairGroup* group : *this) {
        if (!group)
            continue;
        for (const Line* line : lines)
            if (line && group->UsesOutlineLine(line))
                return true;
    }
    return false;
}

void SeamLinePairGroupList::CollectSeamEndsOnShape(const Shape2D* shape, std::vector<Line*>& lines,
                                                   std::vector<float>& parameters)
{
    for (SeamLinePairGroup* group : *this) {
        if (!group)
            continue;
        for (SeamLinePair* pair : group->GetSeamLinePairs()) {
            for (int side = 0; side < 2; ++side) {
                const SeamLine& line = pair->GetSide(side);
                if (line.GetShape() != shape)
                    continue;
                // Entries 2k and 2k + 1 of what is appended to each output are the start and end
                // of the same seam line, so the four calls belong together. A pair with both sides
                // on the shape adds four entries to each output.
                lines.push_back(line.GetStartLine());
                lines.push_back(line.GetEndLine());
                parameters.push_back(line.GetStartRatio());
                parameters.push_back(line.GetEndRatio());
            }
        }
    }
}

void SeamLinePairGroupList::CollectLineEndsOnLines(std::vector<LineEndRecord>& out, const std::vector<Line*>& lines,
                                                   std::vector<SeamLinePairGroup*>& groups) const
{
    for (SeamLinePairGroup* group : *this) {
        if (group)
            CollectGroupLineEnds(*group, out, lines, groups);
    }
}

SeamLineEndPickResult& SeamLinePairGroupList::PickLineEnds(SeamLineEndPickResult& result, const Shape2D* shape,
                                                           const vec2& point, float outlineParameter, float distance,
                                                           bool skipBlockGroups) const
{
    result.Clear();
    // i is the position in this list, with null and skipped groups counted, so the recorded
    // indices hold only until the list changes.
    for (size_t i = 0; i < size(); ++i) {
        SeamLinePairGroup* group = (*this)[i];
        if (!group || !group->IsAddedByUser() || (skipBlockGroups && group->IsFromBlock()))
            continue;
        for (int side = 0; side < 2; ++side) {
            const ParametricLineGroup& lines = group->GetSide(side);
            for (size_t m = 0; m < lines.size(); ++m) {
                ThickParametricLine* line = lines[m];
                if (!line || line->GetShape() != shape)
                    continue;
                const int hit = line->HitTestEnds(point, outlineParameter, distance, false);
                if (hit == 0 || !group->IsShown())
                    continue;
                // One entry per hit in each list keeps them parallel. nameCounts counts hits, not
                // groups: a group hit on two lines adds two under its name, and groups with the
                // same name share a count.
                result.selected.push_back(group->IsSelected());
                result.groupIndices.push_back(static_cast<int32_t>(i));
                result.sides.push_back(side);
                result.lineIndices.push_back(static_cast<int32_t>(m));
                result.lines.push_back(line);
                result.hitCodes.push_back(hit);
                ++result.nameCounts[group->GetName()];
            }
        }
    }
    return result;
}

bool SeamLinePairGroupList::CollectSeamLinesInRect(const vec2& a, const vec2& b, std::vector<SeamLine*>& out, bool both)
{
    for (SeamLinePairGroup* group : *this) {
        if (group)
            group->GetSeamLinePairs().CollectSeamLinesInRect(a, b, out, both);
    }
    // True whenever out holds something, including entries it had before the call.
    return !out.empty();
}

bool SeamLinePairGroupList::CollectGroupsInRect(const vec2& a, const vec2& b, std::vector<SeamLinePairGroup*>& out,
                                                bool both)
{
    for (SeamLinePairGroup* group : *this) {
        // A new list for each group, so that lines found for one group cannot count as a hit of
        // the next.
        std::vector<SeamLine*> scratch;
        if (group && group->GetSeamLinePairs().CollectSeamLinesInRect(a, b, scratch, both))
            out.push_back(group);
    }
    return !out.empty();
}

bool SeamLinePairGroupList::CollectGroupsInsideShape(const Shape2D* shape, std::vector<SeamLinePairGroup*>& out,
                                                     bool both)
{
    // A null shape gives false before any pairs are asked for, whatever out already holds.
    if (!shape)
        return false;
    for (SeamLinePairGroup* group : *this) {
        std::vector<SeamLine*> scratch;
        if (group && group->GetSeamLinePairs().CollectSeamLinesInsideShape(shape, scratch, both))
            out.push_back(group);
    }
    return !out.empty();
}

void SeamLinePairGroupList::CollectPairsConnectingPatterns(const std::vector<Shape2D*>& patterns,
                                                           std::vector<SeamLinePair*>& out, bool requireSelected)
{
    for (SeamLinePairGroup* group : *this) {
        if (group)
            group->GetSeamLinePairs().CollectPairsConnectingPatterns(patterns, out, requireSelected);
    }
}

bool SeamLinePairGroupList::AreAllSideLinesValid(bool stored) const
{
    // The test for an empty list is needed because all_of is true on one. A null entry makes the
    // answer false here, where the walks above pass over it.
    return !empty() && std::all_of(begin(), end(), [&](const SeamLinePairGroup* group) {
        return group && group->AreAllSideLinesValid(stored);
    });
}

bool SeamLinePairGroupList::AllPairsUsable(bool stored, float value)
{
    // Stops at the first group that fails, so the pairs of later groups may stay unbuilt.
    return !empty() && std::all_of(begin(), end(), [&](SeamLinePairGroup* group) {
        return group && group->AreAllPairsUsable(stored, value);
    });
}

bool SeamLinePairGroupList::AnySeamLineMarked()
{
    return std::any_of(begin(), end(),
                       [](SeamLinePairGroup* group) { return group && group->GetSeamLinePairs().AnySeamLineMarked(); });
}

bool SeamLinePairGroupList::IsSewingBuilt() const
{
    // Goes through GetBuiltPairs, which a const method can use, where GetDrawSeamLinks calls
    // GetSeamLinePairs, which builds the pairs when there are none.
    return !empty() && front() != nullptr && front()->GetBuiltPairs().GetDrawSeamLinks();
}

bool SeamLinePairGroupList::GetDrawSeamLinks()
{
    if (empty() || !front())
        return false;
    return front()->GetSeamLinePairs().GetDrawSeamLinks();
}

void SeamLinePairGroupList::RepairColors()
{
    for (const SeamLinePairGroup* group : *this) {
        if (!group || group->IsFromBlock() || !group->IsAddedByUser() || IsSeamLinePaletteColor(group->GetColor()))
            continue;
        // Repaints the whole list, including block groups and groups already on a palette colour.
        // k counts null entries too, so they use up a colour: with a palette of 10, position 13
        // gets colour 3 whatever stands before it.
        for (size_t k = 0; k < size(); ++k) {
            if (SeamLinePairGroup* item = (*this)[k])
                item->SetColor(GetSeamLinePaletteColor(static_cast<unsigned int>(k)));
        }
        return;
    }
}

void SeamLinePairGroupList::WriteXmlSummary(QXmlStreamWriter& writer) const
{
    for (const SeamLinePairGroup* group : *this) {
        if (!group)
            continue;
        writer.writeEmptyElement(QStringLiteral("SeamLinePairGroup"));
        // The attributes have to follow the empty element directly, since QXmlStreamWriter adds
        // them to the element just started. Both are written even when a side has no shape to
        // name.
        writer.writeAttribute(QStringLiteral("StartPattern"), FirstShapeName(*group, 0));
        writer.writeAttribute(QStringLiteral("EndPattern"), FirstShapeName(*group, 1));
    }
}

} // namespace Quilvane
