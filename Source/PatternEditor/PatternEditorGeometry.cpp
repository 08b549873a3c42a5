// Geometric services of the editor that the 2D and 3D tools call while they
// run: the pair of patterns a Match Up works on and the sewn neighbourhood
// of a pattern, the cut-line shapes of the cut-line tools. None of them
// records undo.

#include <algorithm>
#include <vector>

#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/AvatarManagerBase.h"
#include "Source/Ingredient/AvatarRoot.h"
#include "Source/Ingredient/Library.h"
#include "Source/PatternEditor/CutLineShape.h"
#include "Source/PatternEditor/Pattern.h"
#include "Source/PatternEditor/PatternEditor.h"
#include "Source/PatternEditor/SeamLinePair.h"
#include "Source/PatternEditor/SeamLinePairGroup.h"
#include "Source/PatternEditor/SeamLinePairList.h"
#include "Source/PatternEditor/Shape2D.h"

namespace Quilvane {

namespace {

const char* const kSource = "Source/PatternEditor/PatternEditorGeometry";

// Walks the ring from the member after pattern until it comes back round or meets a null link. The
// start itself is never compared, so passing the same pattern twice gives false.
bool InInstanceRing(const Shape2D* pattern, const Shape2D* other)
{
    const Instance* member = pattern->GetNext();
    while (member && member != pattern) {
        if (member == other)
            return true;
        member = member->GetNext();
    }
    return false;
}

Shape2D* OwnerPatternOf(const SeamLine& seam)
{
    return seam.GetPattern();
}

} // namespace

// On success pair[0] is the selected pattern with a picked line or point and pair[1] the selected
// one without. Callers must go by the return value: several failures leave one slot filled, as
// when a single pattern with a picked line is selected, which gives false with pair[0] set.
bool PatternEditor::FindMatchUpPair(Shape2D* (&pair)[2]) const
{
    pair[0] = nullptr;
    pair[1] = nullptr;
    const PatternList& patterns = GetPatterns();
    if (patterns.empty())
        return false;
    // This pass runs over all patterns before any slot is written, so one wholly selected pattern
    // anywhere rules out a match.
    for (Shape2D* pattern : patterns) {
        if (pattern && pattern->IsWhollySelected(false))
            return false;
    }
    int selected = 0;
    for (Shape2D* pattern : patterns) {
        if (!pattern || !pattern->IsSelected())
            continue;
        if (++selected > 2)
            return false;
        // The pick decides the slot, not the list order. If two selected patterns both have a
        // picked line, the second finds pair[0] taken and the search fails; the same goes for two
        // without a pick.
        Shape2D*& slot = pattern->GetPickedLine() || pattern->GetPickedPoint() ? pair[0] : pair[1];
        if (slot)
            return false;
        slot = pattern;
    }
    if (!pair[0])
        return false;
    // A pattern is not matched to its own partner or to an instance from its ring.
    if (pair[1] && (pair[0]->GetPartner() == pair[1] || InInstanceRing(pair[0], pair[1]))) {
        pair[0] = nullptr;
        pair[1] = nullptr;
        return false;
    }
    return pair[1] != nullptr;
}

// Searches breadth first across the seams, with visited serving as both queue and result. If A is
// sewn to B and B to C, starting at A gives A, B, C. The start pattern comes first in the result,
// which is appended to out without clearing it.
void PatternEditor::CollectSewnPatterns(Shape2D* shape, std::vector<Shape2D*>& out) const
{
    Shape2D* start = shape ? shape->GetOwnerPattern() : nullptr;
    if (!start)
        return;
    const PatternList& patterns = GetPatterns();
    std::vector<Shape2D*> visited{start};
    const auto visit = [&](Shape2D* pattern) {
        if (!pattern || std::find(visited.begin(), visited.end(), pattern) != visited.end())
            return;
        kqAssert(std::find(patterns.begin(), patterns.end(), pattern) != patterns.end(), kSource, __LINE__);
        visited.push_back(pattern);
    };
    // An index is used because visit() appends to the vector during the loop, which may reallocate
    // it and would invalidate iterators.
    for (size_t next = 0; next < visited.size(); ++next) {
        Shape2D* current = visited[next];
        for (SeamLinePairGroup* group : GetSeamLinePairGroups()) {
            if (!group)
                continue;
            for (SeamLinePair* seam : group->GetSeamLinePairs()) {
                if (!seam)
                    continue;
                Shape2D* a = OwnerPatternOf(seam->GetSide1());
                Shape2D* b = OwnerPatternOf(seam->GetSide2());
                // Both sides are tested, since current may be on either one. A seam joining a
                // pattern to itself leads back to a visited pattern, and a side with no pattern is
                // dropped by visit().
                if (a == current)
                    visit(b);
                if (b == current)
                    visit(a);
            }
        }
    }
    out.insert(out.end(), visited.begin(), visited.end());
}

// Kind 1 reads the editor's own list and kind 2 that of the current avatar. Any other kind, or no
// current AvatarRoot, leaves out unchanged.
void PatternEditor::CollectCutLineShapesOfKind(std::vector<CutLineShape*>& out, int kind)
{
    const CutLineShapeList* shapes = nullptr;
    if (kind == 1) {
        shapes = &GetCutLineShapes();
    } else if (kind == 2) {
        const AvatarManagerBase* avatars = Library::GetInstance()->GetAvatar();
        if (auto* avatar = avatars ? dynamic_cast<AvatarRoot*>(avatars->GetCurrentAvatarRoot()) : nullptr)
            shapes = &avatar->GetCutLineShapes();
    }
    if (!shapes)
        return;
    for (CutLineShape* shape : *shapes)
        if (shape)
            out.push_back(shape);
}

} // namespace Quilvane
