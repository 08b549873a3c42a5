/*
 * Gathers the patterns, shapes, lines, seam groups and trims that an operation should act on, by
 * walking the editor's lists and filling vectors the caller supplies. Membership is decided by
 * pointer identity, and the walks over a pattern's lines go through shared helpers that fix the
 * order in which its shapes are visited. Some methods empty the output first while others add to
 * what it already holds, so a caller that reuses a vector must check which kind it calls. Where
 * two vectors are filled together, entries with the same index belong together.
 */
#include <algorithm>
#include <cmath>

#include "Source/Cloth/Trim/Binding.h"
#include "Source/Cloth/Trim/Piping.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Library/Library.h"

#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/ParametricLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLinePairList.h"

namespace Quilvane {

namespace {

// Two type parameters let a const pointer be looked up in a list of non-const ones. The search is
// linear, so its cost grows with the list.
template <class T, class U>
bool Holds(const std::vector<T*>& list, const U* item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Entries already in the list count too, including those the caller put there, and the order of
// first appearance is kept.
template <class T>
void AppendOnce(std::vector<T*>& list, T* item)
{
    if (!Holds(list, item))
        list.push_back(item);
}

// A shape's lines, each beside the shape (and the shape's world matrix where
// asked), filtered by the predicate.
template <class Keep>
void AppendLinesOf(Shape2D* shape, Keep keep, std::vector<Line*>& lines, std::vector<Shape2D*>* owners)
{
    // Lines and owners grow in step, so lines[i] lies on owners[i] as long as both had the same
    // length on entry. Pass null for owners when only the lines matter.
    if (!shape)
        return;
    for (Line* line : shape->GetLineList()) {
        if (line && keep(line)) {
            lines.push_back(line);
            if (owners)
                owners->push_back(shape);
        }
    }
}

// The pattern, then its inner shapes, then its dummy shapes.
template <class Visit>
void ForPatternShapes(Pattern* pattern, Visit visit)
{
    // The pattern itself is not tested for null, so callers must do that first. The casts let one
    // visitor taking a Shape2D serve all three kinds.
    visit(static_cast<Shape2D*>(pattern));
    for (Shape2D* inner : pattern->listInnerShape)
        if (inner)
            visit(inner);
    for (DummyShape2D* dummy : pattern->listDummyShape)
        if (dummy)
            visit(static_cast<Shape2D*>(dummy));
}

// A single line that is null or lies on a shape outside the list fails the whole side, while an
// empty side passes.
bool IsOnShapes(const ThickParametricLineList& side, const std::vector<Shape2D*>& shapes)
{
    for (ThickParametricLine* line : side)
        if (!line || !Holds(shapes, static_cast<ParametricLine*>(line)->GetShape()))
            return false;
    return true;
}

} // namespace

// Adds to the output without emptying it, in the order of the editor's pattern list.
void PatternEditor::GetSelectedPatterns(std::vector<Pattern*>& out) const
{
    for (Shape2D* shape : GetPatterns())
        if (auto* pattern = dynamic_cast<Pattern*>(shape); pattern && pattern->IsSelected())
            out.push_back(pattern);
}

// A family is a pattern with its instances, plus its symmetry twin with the twin's instances. If
// A, its instance A2 and its twin B are all selected, A is taken first, and the other two are then
// dropped because A is in their families. Patterns already in the output on entry take part in the
// same test.
void PatternEditor::GetSelectedPatternsOnePerFamily(std::vector<Pattern*>& out) const
{
    std::vector<Pattern*> selected;
    GetSelectedPatterns(selected);
    for (Pattern* pattern : selected) {
        std::vector<Pattern*> family;
        GetInstanceTwins<Pattern>(pattern, family);
        // The family must start with the pattern itself, so that a pattern already in the output
        // is recognised even when it has no instances.
        kqAssert(!family.empty() && family.front() == pattern, "Source/PatternEditor/PatternEditorCollectors",
                 __LINE__);
        // The twin's instances join the same vector, so one search covers both mirrored halves of
        // the family.
        if (Pattern* twin = GetSymmetryTwin<Pattern>(pattern, false))
            GetInstanceTwins<Pattern>(twin, family);
        const bool known =
            std::any_of(family.begin(), family.end(), [&out](const Pattern* member) { return Holds(out, member); });
        if (out.empty() || !known)
            out.push_back(pattern);
    }
}

// With withLinked set, a pattern or inner shape is also taken when a shape linked to it is
// selected. Since a pattern and its linked partner can both qualify, these go through AppendOnce.
void PatternEditor::CollectSelectedShapes(std::vector<Shape2D*>& out, bool withLinked) const
{
    auto taken = [withLinked](const Shape2D* shape) {
        // The lock is tested first, so a locked shape is left out whether it is selected itself or
        // only through a link.
        if (shape->IsLocked())
            return false;
        return shape->IsSelected() || (withLinked && shape->AnyLinkedSelected(true, true, false));
    };
    for (Shape2D* shape : GetPatterns()) {
        auto* pattern = dynamic_cast<Pattern*>(shape);
        // Leaving out a curved pattern also leaves out its inner shapes and print textures.
        if (!pattern || pattern->IsCurvedPattern())
            continue;
        if (taken(pattern))
            AppendOnce(out, shape);
        // A wholly selected pattern stands for its contents. Listing the inner shapes and prints
        // as well would make an operation act on them separately.
        if (pattern->IsWhollySelected(true))
            continue;
        for (Shape2D* inner : pattern->listInnerShape)
            if (inner && taken(inner))
                AppendOnce(out, inner);
        // Print textures are judged by their own selection alone; neither the lock nor a linked
        // selection counts for them.
        for (PrintTexture* print : pattern->listPrintTexture)
            if (print && print->IsSelected())
                out.push_back(print);
    }
    // Pattern blocks are kept apart from the pattern list and need a walk of their own. The cast
    // only gets at the accessor from a const method, and the loop changes nothing.
    for (Shape2D* block : const_cast<PatternEditor*>(this)->GetPatternBlocks().GetBlocks())
        if (block && block->IsSelected())
            out.push_back(block);
}

// The pattern list decides by itself what it adds, and the selected blocks follow after it.
void PatternEditor::CollectGarmentTransformers(std::vector<Transformer*>& out) const
{
    GetPatterns().CollectSelected(out);
    for (Shape2D* block : const_cast<PatternEditor*>(this)->GetPatternBlocks().GetBlocks())
        if (block && block->IsSelected())
            out.push_back(block);
}

void PatternEditor::CollectSelectedShapesWithDummies(std::vector<Shape2D*>& out)
{
    UpdateChildIndices(0);
    for (Shape2D* shape : GetPatterns()) {
        auto* pattern = dynamic_cast<Pattern*>(shape);
        if (!pattern)
            continue;
        // Locks, links and curved patterns play no part here, unlike in CollectSelectedShapes: the
        // selection flag alone decides.
        if (pattern->IsSelected())
            out.push_back(pattern);
        if (!pattern->IsWhollySelected(true))
            for (Shape2D* inner : pattern->listInnerShape)
                if (inner && inner->IsSelected())
                    out.push_back(inner);
        // Selected dummy shapes are added even when the pattern is wholly selected, whereas the
        // inner shapes are then left out.
        for (DummyShape2D* dummy : pattern->listDummyShape)
            if (dummy && dummy->IsSelected())
                out.push_back(dummy);
    }
}

// Runs the per-pattern filter over the whole garment, so the output is emptied first here too, and
// the result tells whether any print was found.
bool PatternEditor::CollectSelectedPrintTextures(std::vector<Shape2D*>& out) const
{
    std::vector<Pattern*> all;
    for (Shape2D* shape : GetPatterns())
        if (auto* pattern = dynamic_cast<Pattern*>(shape))
            all.push_back(pattern);
    return CollectSelectedPrintTexturesOf(all, out);
}

bool PatternEditor::CollectSelectedPrintTexturesOf(const std::vector<Pattern*>& patterns,
                                                   std::vector<Shape2D*>& out) const
{
    out.clear();
    for (Pattern* pattern : patterns) {
        if (!pattern)
            continue;
        for (PrintTexture* print : pattern->listPrintTexture)
            if (print && print->IsSelected())
                out.push_back(print);
    }
    return !out.empty();
}

// Succeeds only for one clear choice: a pattern with selected outline lines and, inside it, one
// selected inner shape with selected lines. Both outputs are set together at the very end, so
// after a false return both are null.
bool PatternEditor::FindShapesWithSelectedLines(Pattern*& pattern, Shape2D*& inner) const
{
    pattern = nullptr;
    inner = nullptr;
    Pattern* found = nullptr;
    for (Shape2D* shape : GetPatterns()) {
        auto* candidate = dynamic_cast<Pattern*>(shape);
        if (!candidate || !candidate->IsSelected())
            continue;
        // A second selected pattern makes the choice ambiguous.
        if (found)
            return false;
        if (!candidate->GetSelectedOutlineLines().empty())
            found = candidate;
    }
    // A wholly selected pattern is refused, since its lines are then selected as part of the whole
    // and not picked individually.
    if (!found || found->IsWhollySelected(true))
        return false;
    Shape2D* foundInner = nullptr;
    for (Shape2D* shape : found->listInnerShape) {
        if (!shape || !shape->IsSelected())
            continue;
        if (foundInner)
            return false;
        if (shape->HasSelectedLine())
            foundInner = shape;
    }
    if (!foundInner)
        return false;
    // A closed inner shape selected as a whole is refused in the same way, but an open one may
    // have all its lines selected.
    if (foundInner->GetLineList().IsClosed() && foundInner->IsWhollySelected(false))
        return false;
    pattern = found;
    inner = foundInner;
    return true;
}

// Fabrics are compared as objects, so two fabrics with equal settings do not match, and a null
// fabric finds the patterns that have none. Trim, piping and binding patterns are left out even
// when they use the fabric.
void PatternEditor::GetPatternsWithFabric(const std::shared_ptr<Fabric>& fabric, std::vector<Pattern*>& out) const
{
    out.clear();
    for (Shape2D* shape : GetPatterns())
        if (auto* pattern = dynamic_cast<Pattern*>(shape);
            pattern && !pattern->IsTrimKind() && !pattern->IsPipingPattern() && !pattern->IsBindingPattern() &&
            pattern->GetFabric() == fabric)
            out.push_back(pattern);
}

void PatternEditor::CollectAllLinesWithMatrices(std::vector<Line*>& lines, std::vector<mat3>& matrices) const
{
    for (Shape2D* shape : GetPatterns()) {
        auto* pattern = dynamic_cast<Pattern*>(shape);
        if (!pattern)
            continue;
        ForPatternShapes(pattern, [&](Shape2D* owner) {
            // The matrix is read once per shape and stored again for each of its lines, so
            // matrices[i] always belongs to lines[i].
            const mat3 matrix = owner->GetWorldMatrix();
            for (Line* line : owner->GetLineList()) {
                if (!line)
                    continue;
                lines.push_back(line);
                matrices.push_back(matrix);
            }
        });
    }
}

void PatternEditor::CollectLineChainsForTrace(const std::vector<Pattern*>& patterns,
                                              std::vector<LineChainRecord>& out) const
{
    for (Pattern* pattern : patterns) {
        if (pattern)
            ForPatternShapes(pattern, [&](Shape2D* owner) { owner->CollectLineChains(out); });
    }
}

void PatternEditor::CollectSelectedLinesWithShapes(const std::vector<Pattern*>& patterns, std::vector<Shape2D*>& shapes,
                                                   std::vector<Line*>& lines) const
{
    for (Pattern* pattern : patterns) {
        if (!pattern)
            continue;
        // A shape with three selected lines is entered three times, once beside each line.
        ForPatternShapes(pattern, [&](Shape2D* owner) {
            AppendLinesOf(
                owner, [](const Line* line) { return line->IsSelected(); }, lines, &shapes);
        });
    }
}

void PatternEditor::CollectCurvesWithSelectedControlPoints(const std::vector<Shape2D*>& shapes,
                                                           const std::vector<Pattern*>& patterns,
                                                           std::vector<Line*>& lines,
                                                           std::vector<Shape2D*>& owners) const
{
    // Lines of type 0 are passed over before their control points are looked at.
    auto curved = [](const Line* line) { return line->GetType() != 0 && line->HasSelectedControlPoint(); };
    for (Shape2D* shape : shapes)
        AppendLinesOf(shape, curved, lines, &owners);
    // Nothing removes duplicates: a shape given directly that also belongs to one of these
    // patterns has its lines added twice.
    for (Pattern* pattern : patterns)
        if (pattern)
            ForPatternShapes(pattern, [&](Shape2D* owner) { AppendLinesOf(owner, curved, lines, &owners); });
}

// One pair with both sides on listed patterns is enough to take the whole group, even if its other
// pairs lead elsewhere. CollectGroupsOnShapes is stricter and wants all lines of both sides on the
// listed shapes.
void PatternEditor::CollectGroupsAmongPatterns(const std::vector<Pattern*>& patterns,
                                               std::vector<SeamLinePairGroup*>& out) const
{
    out.clear();
    auto listed = [&patterns](const ParametricLine& line) { return Holds(patterns, line.GetPattern()); };
    for (SeamLinePairGroup* group : GetSeamLinePairGroups()) {
        if (!group)
            continue;
        for (SeamLinePair* pair : group->GetSeamLinePairs()) {
            if (pair && listed(pair->GetSide(0)) && listed(pair->GetSide(1))) {
                AppendOnce(out, group);
                break;
            }
        }
    }
}

void PatternEditor::CollectGroupsOnShapes(const std::vector<Shape2D*>& shapes,
                                          std::vector<SeamLinePairGroup*>& out) const
{
    out.clear();
    for (SeamLinePairGroup* group : GetSeamLinePairGroups())
        if (group && IsOnShapes(group->GetSide(0), shapes) && IsOnShapes(group->GetSide(1), shapes))
            out.push_back(group);
}

void PatternEditor::CollectSeamPairsOnLine(const Shape2D* shape, const Line* line, bool atStart, bool atEnd,
                                           std::vector<SeamLinePair*>& pairs, std::vector<int>& sides) const
{
    // The line must belong to the shape, because the outline parameters compared below are only
    // comparable within one outline.
    if (!shape || !line || !Holds(shape->GetLineList(), line))
        return;
    // A side lies on the line when it starts or ends there; its ends are
    // compared in outline parameters with the line's own outline range.
    auto touches = [&](const ParametricLine& side) {
        if (side.GetShape() != shape)
            return false;
        std::vector<float> ends;
        if (side.GetStartLine() == line)
            ends.push_back(side.GetStartOutlineParameter(false));
        if (side.GetEndLine() == line)
            ends.push_back(side.GetEndOutlineParameter(false));
        // A side that runs across the line but starts and ends on other lines leaves this empty
        // and does not count.
        if (ends.empty())
            return false;
        // The parameters are floats reached by different routes, so they are matched within a
        // small tolerance and not for equality.
        auto hits = [&ends](float u) {
            return std::any_of(ends.begin(), ends.end(), [u](float value) { return std::abs(value - u) < 0.00001f; });
        };
        // Each flag adds a condition. For a line covering 0.25 to 0.5, a side whose only end on it
        // is at 0.25 passes with atStart but fails with atEnd; with both flags the side must have
        // ends at 0.25 and 0.5. With neither flag, any end on the line is enough.
        return (!atStart || hits(line->GetOutlineStart())) && (!atEnd || hits(line->GetOutlineEnd()));
    };
    for (SeamLinePairGroup* group : GetSeamLinePairGroups()) {
        if (!group)
            continue;
        for (SeamLinePair* pair : group->GetSeamLinePairs()) {
            if (!pair)
                continue;
            for (int side = 0; side < 2; ++side) {
                if (touches(pair->GetSide(side))) {
                    pairs.push_back(pair);
                    sides.push_back(side);
                    // A pair is entered once: if both its sides touch the line, only side 0 is
                    // recorded.
                    break;
                }
            }
        }
    }
}

void PatternEditor::CollectAllSeamGroups(SeamLinePairGroupList& out) const
{
    // The assignment replaces whatever the output held, so it has to come before the connections
    // between blocks are added.
    out = GetSeamLinePairGroups();
    for (SeamLinePairGroup* group : const_cast<PatternEditor*>(this)->GetPatternBlocks().GetBlockConnections())
        out.push_back(group);
}

// A sub-layer counts only when both its patterns are listed. The output receives copies, so
// changing them does not change the editor's own sub-layers.
void PatternEditor::CollectSubLayersAmong(const std::vector<Pattern*>& patterns, std::vector<SubLayer>& out) const
{
    out.clear();
    for (const SubLayer& layer : const_cast<PatternEditor*>(this)->GetSubLayers())
        if (Holds(patterns, layer.GetMainPattern()) && Holds(patterns, layer.GetSubPattern()))
            out.push_back(layer);
}

// Adds to the output in a fixed order: shapes with their selected parts, then seam groups, pipings
// and bindings. Dummy shapes are asked separately, right after the pattern that holds them.
void PatternEditor::CollectSelectedElements(std::vector<Element*>& out)
{
    for (Shape2D* shape : GetPatterns()) {
        if (!shape)
            continue;
        shape->CollectSelected(out);
        if (auto* pattern = dynamic_cast<Pattern*>(shape))
            for (DummyShape2D* dummy : pattern->listDummyShape)
                if (dummy)
                    dummy->CollectSelected(out);
    }
    for (SeamLinePairGroup* group : GetSeamLinePairGroups())
        if (group && group->IsSelected())
            out.push_back(group);
    for (Piping* piping : GetKindItems<Piping>())
        if (piping && piping->IsSelected())
            out.push_back(piping);
    for (Binding* binding : GetKindItems<Binding>())
        if (binding && binding->IsSelected())
            out.push_back(binding);
}

// Items that are selected themselves are left out, so the result can be joined to a selection
// without repeating them.
void PatternEditor::CollectItemsWithSelectedPartner(const std::vector<Element*>& items, std::vector<Element*>& out)
{
    for (Element* item : items)
        if (item && !item->IsSelected() && item->IsSymmetricPartnerSelected())
            out.push_back(item);
}

void PatternEditor::CollectFocusTargets(Element* element, std::vector<Element*>& out)
{
    // Without an element the library's whole selection becomes the target, and records that no
    // longer lead to an element are skipped.
    if (!element) {
        std::vector<SelectedElement> selection;
        Library::GetInstance()->CollectSelectedElements(selection);
        for (const SelectedElement& record : selection)
            if (Element* selected = record.GetElement())
                out.push_back(selected);
        return;
    }
    if (element->IsSelected())
        out.push_back(element);
    // For a piping, the patterns of all selected pipings are added, not only that of the given
    // one, and even if the given one is not selected. A pattern that carries two selected pipings
    // appears twice.
    if (dynamic_cast<Piping*>(element)) {
        for (Piping* piping : GetKindItems<Piping>()) {
            kqAssert(piping != nullptr, "Source/PatternEditor/PatternEditorCollectors", __LINE__);
            if (piping->IsSelected())
                if (Pattern* pattern = piping->GetPattern())
                    out.push_back(pattern);
        }
    }
}

} // namespace Quilvane
