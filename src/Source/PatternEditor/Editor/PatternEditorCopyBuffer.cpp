/*
 * Fills the editor's copy buffer from the current selection, for a later paste. CopySelection,
 * CopyAsInnerShapes and CloneAsPatterns each empty the buffer first, then walk the editor's
 * patterns and push new copies into the buffer lists. Seam groups and sub-layers are copied after
 * the patterns or shapes they belong to, because they find each copy through the position of its
 * source in a parallel list. The symmetric paste setting is read while seam groups are copied, so
 * it has to be in place before the copy starts.
 */
#include <algorithm>
#include <memory>
#include <vector>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Cloth/Trim/TrimObject.h"
#include "Source/Common/KqAssert.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Line/ParametricLineGroup.h"
#include "Source/PatternEditor/Line/PointList.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

// The 3D trims with a selected mesh, copied unattached for the paste.
void CopySelectedTrims(const std::vector<TrimObject*>& trims, std::vector<PatternEditor::CopiedTrim>& out)
{
    for (const TrimObject* trim : trims) {
        if (trim == nullptr || !trim->IsAnyMeshSelected())
            continue;
        // The raw pointer is owned from here on. A null result is skipped, so no empty entry
        // reaches the buffer.
        std::unique_ptr<TrimObject> copy(trim->CopyForPaste(1));
        if (copy != nullptr)
            out.push_back({1, std::move(copy)});
    }
}

constexpr const char* kSource = "Source/PatternEditor/PatternEditorCopyBuffer";

// A copy of the shape's outline in world coordinates: the points carry the
// source's world matrix, the copy's own matrix is the identity.
Shape2D* MakeWorldShapeCopy(const Shape2D& source)
{
    auto* copy = new Shape2D();
    copy->CopyGeometryFrom(source);
    copy->SetName(source.GetName());
    copy->SetHole(source.IsHole());
    // The placement moves from the matrix into the points, so it must count only once: a point at
    // (1, 2) under a shift of (10, 0) is stored as (11, 2), and the identity matrix set next keeps
    // it there. The rebuild comes last because it has to see the moved points.
    copy->TransformPoints(source.GetWorldMatrix());
    copy->SetLocalMatrix(Mat3Identity());
    copy->RebuildGeometry(true);
    return copy;
}

// The full copy the buffer keeps: outline, inner shapes, prints, meshes and
// dynamics, unlinked from the source. Buttonholes travel with the buttons.
Pattern* MakeFullCopy(Pattern& source)
{
    return new Pattern(source, false, nullptr, vec2(0.0f, 0.0f), vec2(0.0f, 0.0f), true, 0, false,
                       Pattern::FabricKind{}, false, true);
}

// The element or one of its descendants, at any depth, is selected.
bool HasSelectionWithin(const Transformer* node)
{
    // This test also covers null children, since the search below calls this function on each
    // child pointer as it is.
    if (!node)
        return false;
    if (node->IsSelected())
        return true;
    return std::any_of(node->GetChildren().begin(), node->GetChildren().end(), HasSelectionWithin);
}

// The child shapes of a pattern that the copy-as commands take: wholly
// selected, not a buttonhole.
template <class Visit>
void ForWhollySelectedChildShapes(Pattern& pattern, Visit visit)
{
    for (Transformer* child : pattern.GetChildren()) {
        auto* shape = dynamic_cast<Shape2D*>(child);
        if (shape && !shape->IsButtonHole() && shape->IsWhollySelected(false))
            visit(*shape);
    }
}

// The copy names the twin, line by line, and the twin keeps its own
// partner: the source's seams stay paired while the copy waits in the
// buffer.
void NameTwinOneWay(SeamLinePairGroup& copy, SeamLinePairGroup& twin)
{
    // Both sides are compared before any pointer is set, so a mismatch leaves the copy without a
    // partner instead of half linked. Sides of 2 and 3 lines against a twin with 2 and 2 return
    // here.
    for (int s = 0; s < 2; ++s)
        if (copy.GetSide(s).size() != twin.GetSide(s).size())
            return;
    copy.SetPartnerPointer(&twin);
    for (int s = 0; s < 2; ++s) {
        ParametricLineGroup& own = copy.GetSide(s);
        ParametricLineGroup& theirs = twin.GetSide(s);
        // Lines are matched by index; a null on either side leaves only that line without a
        // partner.
        for (size_t i = 0; i < own.size(); ++i)
            if (own[i] && theirs[i])
                own[i]->SetPartnerPointer(theirs[i]);
    }
}

std::vector<Pattern*> EditorPatterns(PatternEditor& editor)
{
    std::vector<Pattern*> out;
    for (Shape2D* shape : editor.GetPatterns())
        if (auto* pattern = dynamic_cast<Pattern*>(shape))
            out.push_back(pattern);
    return out;
}

} // namespace

bool PatternEditor::IsCopyablePattern(const Shape2D* pattern)
{
    // A null pointer or a shape that is not a Pattern fails the cast and gives false, so callers
    // need no test of their own.
    const auto* asPattern = dynamic_cast<const Pattern*>(pattern);
    return asPattern && !asPattern->IsCurvedPattern() && !asPattern->IsButtonHeadPattern() && !asPattern->IsTrimKind();
}

void PatternEditor::SetPasteFlags(bool mirrored, bool instances, bool symmetric)
{
    // All three entries are written on every call, so a flag from an earlier paste mode cannot
    // linger.
    pasteFlags[0] = mirrored ? 1 : 0;
    pasteFlags[1] = instances ? 1 : 0;
    pasteFlags[2] = symmetric ? 1 : 0;
}

void PatternEditor::CopySelection(bool /*writeClipboard*/)
{
    // The link loop further down pairs patterns[i] with copiedPatterns[i], which holds only if the
    // buffer list starts empty.
    ClearCopyBuffer();
    CopyButtonsToBuffer();

    // The wholly selected patterns, and the selected prints of any pattern.
    std::vector<Pattern*> patterns;
    std::vector<PrintTexture*> prints;
    for (Pattern* pattern : EditorPatterns(*this)) {
        if (!IsCopyablePattern(pattern))
            continue;
        if (pattern->IsWhollySelected(true))
            patterns.push_back(pattern);
        // Prints are gathered whether or not their pattern is taken whole.
        for (PrintTexture* print : pattern->listPrintTexture)
            if (print && !print->IsButtonHole() && print->IsSelected())
                prints.push_back(print);
    }

    for (PrintTexture* print : prints) {
        auto* copy = new PrintTexture(*print, vec2(0.0f, 0.0f), false);
        // Unlike the shape copies, a print keeps its points and takes the source's world matrix as
        // its own local matrix. That holds its place without a parent above it.
        copy->SetLocalMatrix(print->GetWorldMatrix());
        kqAssert(print->GetOwningPattern() != nullptr, kSource, __LINE__);
        // The copy refers to the source's own pattern, not to a copy of it, so this pointer is
        // good only as long as that pattern exists.
        copy->SetOwningPattern(print->GetOwningPattern());
        copy->RebuildGeometry(true);
        copiedPrintTextures.push_back(copy);
    }

    CopyPatternsInto(patterns, copiedPatterns, copiedSeamLinePairGroups, copiedSubLayers);
    // Each copy names the pattern it was copied from: the instance and
    // symmetric pastes link the new patterns to it.
    for (size_t i = 0; i < patterns.size() && i < copiedPatterns.size(); ++i) {
        if (auto* copy = dynamic_cast<Shape2D*>(copiedPatterns[i]))
            copy->SetLinkID(patterns[i]->GetID());
    }

    // Inner shapes wholly selected in a pattern that is not copied whole.
    for (Pattern* pattern : EditorPatterns(*this)) {
        // A pattern selected whole is passed over, since its full copy brings its inner shapes
        // along.
        if (!HasSelectionWithin(pattern) || pattern->IsWhollySelected(false))
            continue;
        std::vector<Shape2D*> sources;
        std::vector<Shape2D*> copies;
        for (Shape2D* inner : pattern->listInnerShape) {
            // Either all lines or all points selected is enough for the shape to count.
            if (!inner || !(inner->GetLineList().IsAllSelected() || inner->GetPointList().AllSelected()))
                continue;
            Shape2D* copy = MakeWorldShapeCopy(*inner);
            copiedShapes.push_back(copy);
            // These two lists grow in step, so that seams on sources[i] can move to copies[i].
            // copiedShapes cannot serve for this, as it runs on across patterns: the first shape
            // of a second pattern may be entry 3 there, but is entry 0 here.
            sources.push_back(inner);
            copies.push_back(copy);
        }
        if (sources.empty())
            continue;
        std::vector<SeamLinePairGroup*> groups;
        CollectGroupsOnShapes(sources, groups);
        CopyGroupsOntoShapeCopies(sources, groups, copies, copiedSeamLinePairGroups);
    }

    CopySelectedTrims(GetKindItems<TrimObject>(), copiedTrims);
}

void PatternEditor::CopyPatternsInto(const std::vector<Pattern*>& sources, PatternList& patterns,
                                     SeamLinePairGroupList& groups, std::vector<SubLayer>& subLayers)
{
    // The group and sub-layer copies find their patterns by position among
    // the copies just made.
    PatternList copies(false);
    for (Pattern* source : sources) {
        // A null source still adds a null copy to both lists. Dropping it would shift every later
        // position and tie seams and sub-layers to the wrong copy.
        Pattern* copy = source ? MakeFullCopy(*source) : nullptr;
        patterns.push_back(copy);
        copies.push_back(copy);
    }

    std::vector<SeamLinePairGroup*> sourceGroups;
    CollectGroupsAmongPatterns(sources, sourceGroups);
    CopyGroupsOntoPatternCopies(sources, sourceGroups, copies, groups);

    std::vector<SubLayer> entries;
    CollectSubLayersAmong(sources, entries);
    CopySubLayersOntoCopies(copies, entries, sources, subLayers);
}

void PatternEditor::CopyGroupsOntoPatternCopies(const std::vector<Pattern*>& sources,
                                                const std::vector<SeamLinePairGroup*>& sourceGroups,
                                                const PatternList& copies, SeamLinePairGroupList& target)
{
    // Same order as the sources, so that entry i here stands for entry i of the copies.
    PatternList oldPatterns(false);
    for (Pattern* source : sources)
        oldPatterns.push_back(source);
    for (SeamLinePairGroup* source : sourceGroups) {
        if (!source)
            continue;
        auto copy = std::make_unique<SeamLinePairGroup>(oldPatterns, *source, copies, false);
        // A group with an empty side has nothing to sew to. It is deleted on the way out, as
        // ownership passes to the target only at the release below.
        if (copy->GetSide(0).empty() || copy->GetSide(1).empty())
            continue;
        // A symmetric paste sews the copies as the mirror of the source's
        // twin, when the two agree pair for pair.
        SeamLinePairGroup* sourceTwin = source->GetTwin();
        // With fewer pairs in the copy than in the source, line i of the copy need not match line
        // i of the twin, so the counts must agree.
        if (IsPasteSymmetric() && sourceTwin && copy->GetSeamLinePairs().size() == source->GetSeamLinePairs().size())
            NameTwinOneWay(*copy, *sourceTwin);
        target.push_back(copy.release());
    }
    AddSymmetricTwinGroups(target);
}

void PatternEditor::CopyGroupsOntoShapeCopies(const std::vector<Shape2D*>& sources,
                                              const std::vector<SeamLinePairGroup*>& sourceGroups,
                                              const std::vector<Shape2D*>& copies, SeamLinePairGroupList& target)
{
    for (SeamLinePairGroup* source : sourceGroups) {
        if (!source)
            continue;
        auto copy = std::make_unique<SeamLinePairGroup>(sources, *source, copies);
        if (copy->GetSide(0).empty() || copy->GetSide(1).empty())
            continue;
        target.push_back(copy.release());
    }
    AddSymmetricTwinGroups(target);
}

void PatternEditor::CopySubLayersOntoCopies(const PatternList& copies, const std::vector<SubLayer>& entries,
                                            const std::vector<Pattern*>& sources, std::vector<SubLayer>& target)
{
    // Sub-layers replace what the target held, while the pattern and group lists are appended to.
    target.clear();
    auto copyOf = [&](const Pattern* source) -> Pattern* {
        const auto at = std::find(sources.begin(), sources.end(), source);
        const size_t index = static_cast<size_t>(at - sources.begin());
        // A source that is not in the list gives null, and so does one whose position lies past
        // the end of the copies.
        return at == sources.end() || index >= copies.size() ? nullptr : dynamic_cast<Pattern*>(copies[index]);
    };
    for (const SubLayer& entry : entries) {
        Pattern* main = copyOf(entry.GetMainPattern());
        Pattern* sub = copyOf(entry.GetSubPattern());
        // Both patterns must have been copied: if only the main one was, the entry is dropped.
        if (main && sub)
            target.emplace_back(main, sub, entry.GetDirection());
    }
}

void PatternEditor::AddSymmetricTwinGroups(SeamLinePairGroupList& groups)
{
    // New twins are appended to the list being read, which could upset a running iteration and
    // would visit the twins too. The snapshot fixes the set to the groups present at the start.
    const std::vector<SeamLinePairGroup*> snapshot(groups.begin(), groups.end());
    for (SeamLinePairGroup* group : snapshot) {
        if (!group || group->GetTwin() || !group->CanCreateTwin())
            continue;
        if (SeamLinePairGroup* twin = group->CreateSymmetricTwin())
            groups.push_back(twin);
    }
}

void PatternEditor::CopyAsInnerShapes()
{
    ClearCopyBuffer();
    for (Pattern* pattern : EditorPatterns(*this)) {
        if (pattern->IsButtonHeadPattern())
            continue;
        if (pattern->IsWhollySelected(false)) {
            copiedShapes.push_back(MakeWorldShapeCopy(*pattern));
            // The outline stands for the whole pattern here, so its child shapes are not taken as
            // well.
            continue;
        }
        ForWhollySelectedChildShapes(*pattern,
                                     [this](Shape2D& shape) { copiedShapes.push_back(MakeWorldShapeCopy(shape)); });
    }
}

void PatternEditor::CloneAsPatterns()
{
    ClearCopyBuffer();
    for (Pattern* pattern : EditorPatterns(*this)) {
        if (pattern->IsButtonHeadPattern())
            continue;
        if (pattern->IsWhollySelected(false)) {
            copiedPatterns.push_back(MakeFullCopy(*pattern));
            continue;
        }
        ForWhollySelectedChildShapes(*pattern, [this](Shape2D& shape) {
            // A pattern needs a closed outline, so open lines are left out.
            if (!shape.GetLineList().IsClosed())
                return;
            auto* clone = new Pattern(shape, false, vec2(0.0f, 0.0f), false);
            // The shape may have been a hole in its old pattern; as an outline of its own it must
            // not stay one.
            clone->SetHole(false);
            clone->TransformPoints(shape.GetWorldMatrix());
            clone->SetLocalMatrix(Mat3Identity());
            clone->RebuildGeometry(true);
            copiedPatterns.push_back(clone);
        });
    }
}

} // namespace Quilvane
