/*
 * Answers questions about the controller's patterns, pins, seams and extent by walking its pattern
 * and seam group lists. The collecting methods append to the caller's container without clearing
 * it, so results of several calls can be gathered in one. Pin queries share one walk over a
 * pattern's pins, and the query for seams to unselected patterns uses a walk over seam pairs that
 * filters out those without enough mesh points. Null entries in the lists are passed over. The
 * exception among the queries is the pin group counter, which changes state held by the Library.
 */
#include <algorithm>

#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/Trim/TrimObject.h"
#include "Source/Ingredient/Library.h"
#include "Source/PatternEditor/Line.h"
#include "Source/PatternEditor/Pattern.h"
#include "Source/PatternEditor/Pin.h"
#include "Source/PatternEditor/SeamLinePair.h"
#include "Source/PatternEditor/SeamLinePairGroup.h"

namespace Quilvane {

namespace {

// Own pins first, then those of each line in line order.
template <class Visit>
void ForEachPin(const Pattern& pattern, Visit visit)
{
    if (pattern.listPin) {
        for (Pin* pin : *pattern.listPin) {
            if (pin)
                visit(pin);
        }
    }
    for (Line* line : pattern.GetLineList()) {
        if (!line)
            continue;
        for (Pin* pin : line->GetPins()) {
            if (pin)
                visit(pin);
        }
    }
}

bool HasTwoMeshPoints(const SeamLine& line)
{
    return line.GetMeshVertices().size() >= 2;
}

// Seam pairs whose two sides lie on two different patterns, each with at
// least two mesh points.
template <class Visit>
void ForEachSewingPair(const SeamLinePairGroupList& groups, Visit visit)
{
    for (SeamLinePairGroup* group : groups) {
        if (!group)
            continue;
        for (SeamLinePair* pair : group->GetSeamLinePairs()) {
            if (!pair)
                continue;
            const SeamLine& a = pair->GetSide1();
            const SeamLine& b = pair->GetSide2();
            // Two null patterns compare equal and are dropped here, but a pair with just one null
            // pattern gets through, so a visitor must cope with a null side.
            if (!HasTwoMeshPoints(a) || !HasTwoMeshPoints(b) || a.GetPattern() == b.GetPattern())
                continue;
            visit(pair, a.GetPattern(), b.GetPattern());
        }
    }
}

} // namespace

// Grows this box to enclose both, taking the larger maximum and the smaller minimum on each axis.
// Merging x ranges 0 to 2 and 1 to 5 gives 0 to 5.
void ClothController::Box::Merge(const Box& other)
{
    maximum = vec3(std::max(maximum.x, other.maximum.x), std::max(maximum.y, other.maximum.y),
                   std::max(maximum.z, other.maximum.z));
    minimum = vec3(std::min(minimum.x, other.minimum.x), std::min(minimum.y, other.minimum.y),
                   std::min(minimum.z, other.minimum.z));
}

// The midpoint of the bounding box, not an average of the vertices, so dense meshes do not pull it
// to their side. Without patterns it is the origin.
vec3 ClothController::GetCenter() const
{
    if (GetPatternCount() == 0)
        return vec3(0.0f, 0.0f, 0.0f);
    Box box;
    GetBoundingBox(box);
    return (box.minimum + box.maximum) * 0.5f;
}

void ClothController::GetBoundingBox(Box& box) const
{
    // Whatever the caller had in the box is discarded; it does not take part in the merge.
    box = Box();
    Box patterns;
    listPattern.GetBoundingBox3D(patterns.maximum, patterns.minimum);
    box.Merge(patterns);
    box.Merge(GetTrimsBoundingBox());
}

// A trim object carries no shape of its own yet, so each contributes the
// empty box; the three filters differ once trims have meshes.
ClothController::Box ClothController::GetTrimsBoundingBox() const
{
    return Box();
}

ClothController::Box ClothController::GetSelectedTrimsBoundingBox() const
{
    return Box();
}

ClothController::Box ClothController::GetShownTrimsBoundingBox() const
{
    return Box();
}

void ClothController::CollectSelectedPatterns(std::vector<Pattern*>& out) const
{
    for (int i = 0; i < GetPatternCount(); ++i) {
        Pattern* pattern = GetPatternAt(i);
        if (pattern && pattern->IsSelected())
            out.push_back(pattern);
    }
}

void ClothController::CollectSelectedPatterns(PatternList& out) const
{
    std::vector<Pattern*> patterns;
    CollectSelectedPatterns(patterns);
    for (Pattern* pattern : patterns)
        out.push_back(pattern);
}

// Finds the patterns that are not selected themselves but whose partner is. If both are selected
// neither is reported, so the result shares no pattern with CollectSelectedPatterns.
void ClothController::CollectPatternsWithSelectedTwin(std::vector<Pattern*>& out) const
{
    for (int i = 0; i < GetPatternCount(); ++i) {
        Pattern* pattern = GetPatternAt(i);
        if (!pattern || pattern->IsSelected())
            continue;
        // The cast gives null both for a missing partner and for one that is not an Element;
        // either way the pattern is left out.
        const auto* twin = dynamic_cast<const Element*>(pattern->GetPartner());
        if (twin && twin->IsSelected())
            out.push_back(pattern);
    }
}

void ClothController::CollectPatternsWithSelectedTwin(PatternList& out) const
{
    std::vector<Pattern*> patterns;
    CollectPatternsWithSelectedTwin(patterns);
    for (Pattern* pattern : patterns)
        out.push_back(pattern);
}

void ClothController::CollectPinsOfGroupInPattern(int patternIndex, unsigned int group, std::vector<Pin*>& out) const
{
    const Pattern* pattern = GetPatternAt(patternIndex);
    if (!pattern)
        return;
    ForEachPin(*pattern, [&](Pin* pin) {
        if (pin->GetGroupIndex() == group)
            out.push_back(pin);
    });
}

void ClothController::CollectPinsOfGroup(unsigned int group, std::vector<Pin*>& out) const
{
    for (int i = 0; i < GetPatternCount(); ++i)
        CollectPinsOfGroupInPattern(i, group, out);
}

// Being a set, the result holds a group once, however many of its pins are selected and on however
// many patterns they lie.
void ClothController::CollectSelectedPinGroups(std::set<unsigned int>& out) const
{
    for (int i = 0; i < GetPatternCount(); ++i) {
        if (const Pattern* pattern = GetPatternAt(i)) {
            ForEachPin(*pattern, [&](Pin* pin) {
                if (pin->IsSelected())
                    out.insert(pin->GetGroupIndex());
            });
        }
    }
}

uint32_t ClothController::GetPatternTriangleCount() const
{
    uint32_t count = 0;
    for (int i = 0; i < GetPatternCount(); ++i) {
        // A pattern with its own triangle indices is counted by those, otherwise by its 2D mesh. A
        // negative mesh count is raised to 0 before the cast, since -1 would become 4294967295 as
        // an unsigned number.
        if (const Pattern* pattern = GetPatternAt(i))
            count += pattern->GetOwnTriangleIndices() != nullptr
                         ? pattern->GetOwnTriangleCount()
                         : static_cast<uint32_t>(std::max(0, pattern->GetMesh2DTriangleCount()));
    }
    return count;
}

uint32_t ClothController::GetPatternQuadCount() const
{
    uint32_t count = 0;
    for (int i = 0; i < GetPatternCount(); ++i) {
        if (const Pattern* pattern = GetPatternAt(i))
            count += pattern->uiQuadCount;
    }
    return count;
}

// Just levels 0 and 1 have a stored ratio; other levels give 0 instead of reading outside the
// array.
float ClothController::GetFitMapRatio(int level) const
{
    return level == 0 || level == 1 ? arrFitMapRegionRatio[static_cast<size_t>(level)] : 0.0f;
}

// The order of a and b does not matter, and neither does whether the group is active or the seam
// has mesh points. Sides without a pattern are skipped, so passing null gives false.
bool ClothController::AreSewnTogether(const Pattern* a, const Pattern* b) const
{
    for (SeamLinePairGroup* group : listSeamLinePairGroup) {
        if (!group)
            continue;
        for (SeamLinePair* pair : group->GetSeamLinePairs()) {
            if (!pair)
                continue;
            const Pattern* first = pair->GetSide1().GetPattern();
            const Pattern* second = pair->GetSide2().GetPattern();
            if (!first || !second)
                continue;
            if ((first == a && second == b) || (first == b && second == a))
                return true;
        }
    }
    return false;
}

void ClothController::CollectSeamPairsToUnselected(const Pattern* pattern, std::vector<SeamLinePair*>& out) const
{
    if (!pattern)
        return;
    // For a binding pattern the selection of the other side is ignored and its sewing pairs are
    // all collected.
    const bool binding = pattern->IsBindingPattern();
    ForEachSewingPair(listSeamLinePairGroup, [&](SeamLinePair* pair, const Pattern* a, const Pattern* b) {
        if (a != pattern && b != pattern)
            return;
        // The side that is not the given pattern. If it is null, the pair counts as leading to
        // something unselected.
        const Pattern* other = a == pattern ? b : a;
        if (binding || !other || !other->IsSelected())
            out.push_back(pair);
    });
}

bool ClothController::HasSelectedPatternSewnToUnselected() const
{
    std::vector<Pattern*> selected;
    CollectSelectedPatterns(selected);
    // One list can serve all the patterns, because the loop returns as soon as it holds anything
    // and it is thus empty at the start of each round.
    std::vector<SeamLinePair*> pairs;
    for (const Pattern* pattern : selected) {
        CollectSeamPairsToUnselected(pattern, pairs);
        if (!pairs.empty())
            return true;
    }
    return false;
}

unsigned int ClothController::NextPinGroup()
{
    // The counter is raised first and the new value returned: at 7, the call gives 8 and leaves 8.
    // It is the Library's counter, so controllers draw from the same series of numbers.
    return ++Library::GetInstance()->NextPinGroupIndex();
}

} // namespace Quilvane
