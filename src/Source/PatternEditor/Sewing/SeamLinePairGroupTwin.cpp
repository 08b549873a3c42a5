// The symmetric twin of a seam group: the same sewing on the mirrored
// patterns, linked line by line.
#include <algorithm>
#include <cmath>

#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternBlockManager.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"

namespace Quilvane {

namespace {

// Makes, links and checks the mirror image of a seam group. CreateSymmetricTwin first rules out
// groups that cannot have a twin, then mirrors the side lines one by one in order and links the
// two groups through SetPartner. That order is a shared rule: linking and syncing both match lines
// by side and index, so the two groups need equal line counts on each side. SyncWithTwin later
// carries small moves of this group's lines over to the twin and returns false when the two no
// longer mirror each other.
constexpr const char* kSource = "Source/PatternEditor/SeamLinePairGroup";
// Outline positions of a line and its twin closer than this still mirror.
constexpr float kSyncTolerance = 0.1f;

// Gives null for a null shape, for a shape without a partner and for a partner that is not a
// Shape2D, so callers need a single test.
Shape2D* MirrorOf(const Shape2D* shape)
{
    return shape ? dynamic_cast<Shape2D*>(shape->GetPartner()) : nullptr;
}

Pattern* PatternOf(const ThickParametricLine* line)
{
    return line ? dynamic_cast<Pattern*>(line->GetPattern()) : nullptr;
}

// Brings a and b within reach across the closing point of the outline;
// false when they are still farther apart than the tolerance.
bool CloseCyclically(float a, float b)
{
    // The smaller value is moved one turn on: 0.02 and 0.98 become 1.02 and 0.98, which are 0.04
    // apart and match. For 0.2 and 0.6 the shift gives 1.2 and 0.6, still too far apart. Both are
    // copies, so the caller's values do not change.
    if (std::fabs(a - b) > kSyncTolerance)
        (a < b ? a : b) += 1.0f;
    return std::fabs(a - b) <= kSyncTolerance;
}

} // namespace

// The shape and the Lines at both ends each need a symmetry twin, because a line can start on one
// Line and end on another.
bool SeamLinePairGroup::CanBeMirrored(const ParametricLine& line)
{
    return line.GetShape() && GetSymmetryTwin<Shape2D>(line.GetShape(), false) && line.GetStartLine() &&
           GetSymmetryTwin<Line>(line.GetStartLine(), false) && line.GetEndLine() &&
           GetSymmetryTwin<Line>(line.GetEndLine(), false);
}

SeamLinePairGroup* SeamLinePairGroup::GetTwin() const
{
    return dynamic_cast<SeamLinePairGroup*>(GetPartner());
}

void SeamLinePairGroup::SetPartner(Symmetry* other)
{
    auto* twin = dynamic_cast<SeamLinePairGroup*>(other);
    kqAssert(other == nullptr || twin != nullptr, kSource, __LINE__);
    if (!twin) {
        // Null clears only the group's own link, while an object of another type leaves the
        // present link as it was.
        if (!other)
            Symmetry::SetPartner(nullptr);
        return;
    }
    // Lines are linked by index below, so groups with different line counts are not linked at all.
    if (twin->side0.size() != side0.size() || twin->side1.size() != side1.size())
        return;
    Symmetry::SetPartner(twin);
    for (int s = 0; s < 2; ++s) {
        ParametricLineGroup& own = GetSide(s);
        ParametricLineGroup& theirs = twin->GetSide(s);
        for (size_t i = 0; i < own.size(); ++i) {
            if (own[i] && theirs[i])
                own[i]->SetPartner(theirs[i]);
        }
    }
}

Symmetry* SeamLinePairGroup::Unlink(SymmetryPairVector& record)
{
    Symmetry* old = Symmetry::Unlink(record);
    // The side lines carry links of their own, which go into the same record; only the result for
    // the group itself is returned.
    ForEachSideLine([&](ThickParametricLine& line) { static_cast<Symmetry&>(line).Unlink(record); });
    return old;
}

bool SeamLinePairGroup::AllLinesOnMirroredShapes() const
{
    for (const ParametricLineGroup* side : {&side0, &side1}) {
        for (const ThickParametricLine* line : *side) {
            kqAssert(line != nullptr, kSource, __LINE__);
            const Pattern* pattern = PatternOf(line);
            // The pattern must allow symmetric sewing, and the shape the line lies on, which may
            // be other than the pattern, must have a mirror too. A group without lines passes.
            if (!pattern || !pattern->bSymmetricSewing || !line->GetShape() || !MirrorOf(line->GetShape()))
                return false;
        }
    }
    return true;
}

// True when some pattern on side 1 is the mirror of one on side 0, as in a seam between a left and
// a right half. Mirroring such a seam would join the same two patterns again, so no twin is made
// for it. Patterns are compared here, not the shapes the lines lie on.
bool SeamLinePairGroup::JoinsMirroredPatterns() const
{
    if (side0.empty() || side1.empty())
        return false;
    std::vector<const Shape2D*> mirrors;
    for (const ThickParametricLine* line : side0) {
        const Pattern* pattern = PatternOf(line);
        // Callers ask only after every line was found on a mirrored pattern.
        kqAssert(pattern != nullptr && MirrorOf(pattern) != nullptr, kSource, __LINE__);
        if (pattern)
            mirrors.push_back(MirrorOf(pattern));
    }
    for (const ThickParametricLine* line : side1) {
        const Pattern* pattern = PatternOf(line);
        kqAssert(pattern != nullptr, kSource, __LINE__);
        if (pattern && std::find(mirrors.begin(), mirrors.end(), pattern) != mirrors.end())
            return true;
    }
    return false;
}

bool SeamLinePairGroup::IsMirrorConsistent() const
{
    // With at most one line on each side the answer is true without looking at the shapes; such a
    // seam is judged by JoinsMirroredPatterns instead.
    if (side0.size() <= 1 && side1.size() <= 1)
        return true;
    std::vector<const Shape2D*> mirrors[2];
    bool anyMirrored = false;
    for (int s = 0; s < 2; ++s) {
        for (const ThickParametricLine* line : GetSide(s)) {
            kqAssert(line != nullptr && line->GetShape() != nullptr, kSource, __LINE__);
            const Shape2D* mirror = line ? MirrorOf(line->GetShape()) : nullptr;
            // Null is stored as well, so that mirrors[s][i] stays the mirror of line i.
            mirrors[s].push_back(mirror);
            anyMirrored = anyMirrored || mirror != nullptr;
        }
    }
    // A second pass is needed because each shape is compared with the mirrors of the opposite
    // side, and anyMirrored is known only once both sides have been read.
    for (int s = 0; s < 2; ++s) {
        const std::vector<const Shape2D*>& other = mirrors[1 - s];
        for (size_t i = 0; i < GetSide(s).size(); ++i) {
            const Shape2D* shape = GetSide(s)[i] ? GetSide(s)[i]->GetShape() : nullptr;
            // A seam that joins a shape to its own mirror.
            if (shape && std::find(other.begin(), other.end(), shape) != other.end())
                return false;
            // Mirrored and unmirrored shapes mixed.
            if (anyMirrored && mirrors[s][i] == nullptr)
                return false;
        }
    }
    return true;
}

bool SeamLinePairGroup::CanCreateTwin() const
{
    return AllLinesOnMirroredShapes() && !JoinsMirroredPatterns();
}

SeamLinePairGroup* SeamLinePairGroup::CreateSymmetricTwin()
{
    if (GetTwin())
        return nullptr;
    // Block patterns are mirrored by their blocks, not seam by seam.
    if (const PatternBlockManager* blocks = GetEditorBlocks()) {
        for (const ParametricLineGroup* side : {&side0, &side1}) {
            for (const ThickParametricLine* line : *side) {
                Shape2D* pattern = line ? line->GetPattern() : nullptr;
                // The mirror is looked up too, so a pattern outside any block is still refused
                // when its partner belongs to one.
                if (pattern && (blocks->FindBlockOfPattern(pattern) || blocks->FindBlockOfPattern(MirrorOf(pattern))))
                    return nullptr;
            }
        }
    }
    if (!AllLinesOnMirroredShapes() || JoinsMirroredPatterns())
        return nullptr;
    if (!(side0.size() <= 1 && side1.size() <= 1) && !IsMirrorConsistent())
        return nullptr;
    auto* twin = new SeamLinePairGroup();
    for (int s = 0; s < 2; ++s) {
        for (const ThickParametricLine* line : GetSide(s)) {
            // Every shape was checked to have a mirror; a line whose Lines
            // have none gives no twin rather than a partial one.
            if (!CanBeMirrored(*line)) {
                // Nothing has been linked yet, so dropping the half-built twin leaves this group
                // unchanged but for bMirrorFault.
                delete twin;
                bMirrorFault = true;
                qCWarning(lcModel, "Seam group %u: a side line cannot be mirrored; no twin made", GetID());
                return nullptr;
            }
            auto* mirror = new ThickParametricLine();
            mirror->SetThickLineType(line->GetThickLineType());
            mirror->MirrorFrom(*line);
            twin->TakeSideLine(twin->GetSide(s), mirror);
        }
    }
    twin->SetColor(v3Color);
    twin->SeamLinePairProperty::CopyFrom(*this);
    if (normalMap && twin->normalMap)
        twin->normalMap->LoadTexture(*normalMap);
    // Linked last, because SetPartner compares the line counts and pairs the lines by index, which
    // needs both sides of the twin complete.
    SetPartner(twin);
    return twin;
}

bool SeamLinePairGroup::SyncWithTwin()
{
    // This group leads and the twin follows. Without a twin there is nothing to sync and the
    // answer is true. On false, lines handled earlier in the loop may already have been updated.
    SeamLinePairGroup* twin = GetTwin();
    if (!twin)
        return true;
    if (twin->side0.size() != side0.size() || twin->side1.size() != side1.size())
        return false;
    for (int s = 0; s < 2; ++s) {
        for (size_t j = 0; j < GetSide(s).size(); ++j) {
            ThickParametricLine* own = GetSide(s)[j];
            ThickParametricLine* theirs = twin->GetSide(s)[j];
            if (!own || !theirs || !own->GetShape() || !theirs->GetShape())
                return false;
            // The twin's line must still lie on the mirror of this line's shape; positions on any
            // other shape could not be compared.
            if (theirs->GetShape() != MirrorOf(own->GetShape()))
                return false;
            const float a = own->GetStartOutlineParameter(false);
            const float b = own->GetEndOutlineParameter(false);
            const float c = theirs->GetStartOutlineParameter(false);
            const float d = theirs->GetEndOutlineParameter(false);
            if (a == c && b == d)
                continue;
            // A start moved from 0.30 to 0.33 is within the tolerance and is mirrored across; one
            // moved to 0.45 is 0.15 away, and the twin is taken as no longer matching.
            if (!CloseCyclically(a, c) || !CloseCyclically(b, d))
                return false;
            theirs->MirrorFrom(*own);
        }
    }
    return true;
}

} // namespace Quilvane
