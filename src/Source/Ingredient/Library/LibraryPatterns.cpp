// Collectors that walk the garment's patterns: those of the pattern editor
// and those of the cloth controller, with the prints placed on them.
#include <algorithm>
#include <set>
#include <unordered_set>

#include "Source/Cloth/Trim/Binding.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/Cloth/Trim/Piping.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Library/LibrarySimulationState.h"
#include "Source/Ingredient/Library/LibraryStores.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternBlockManager.h"
#include "Source/PatternEditor/Pattern/PatternList.h"

namespace Quilvane {

namespace {

// The three queries stay null until their setters run. The code below takes a null query as "no
// items" or "no binding" and goes on without it. They are file-wide, so every Library uses the
// same ones.
PatternEditorItemsQuery patternEditorItemsQuery = nullptr;
ClothControllerItemsQuery clothControllerItemsQuery = nullptr;
PatternEditorBindingDataQuery patternEditorBindingDataQuery = nullptr;

// Appends the patterns of the list that out does not hold yet.
void AppendPatternsOnce(const PatternList* list, std::vector<Pattern*>& out, std::unordered_set<const Pattern*>& seen)
{
    if (list == nullptr)
        return;
    for (Shape2D* shape : *list) {
        // A shape that is no pattern, and a null entry, both come out of the cast as null and are
        // passed over before they can enter seen.
        auto* pattern = dynamic_cast<Pattern*>(shape);
        if (pattern != nullptr && seen.insert(pattern).second)
            out.push_back(pattern);
    }
}

// The caller must fill seen from out beforehand, otherwise an item already in out is appended a
// second time. The order of first appearance is kept.
template <class T>
void AppendOnce(T* item, std::vector<T*>& out, std::unordered_set<const T*>& seen)
{
    if (item != nullptr && seen.insert(item).second)
        out.push_back(item);
}

} // namespace

// Passing null disconnects the query again; GetPatternEditorItems then returns null.
void SetPatternEditorItemsQuery(PatternEditorItemsQuery query)
{
    patternEditorItemsQuery = query;
}

void SetClothControllerItemsQuery(ClothControllerItemsQuery query)
{
    clothControllerItemsQuery = query;
}

// Null when there is no pattern editor or no query is set, so callers must test the result.
ClothItems* Library::GetPatternEditorItems() const
{
    PatternEditor* editor = GetPatternEditor();
    return editor != nullptr && patternEditorItemsQuery != nullptr ? patternEditorItemsQuery(editor) : nullptr;
}

// The cloth's counterpart of GetPatternEditorItems: null without a cloth controller or without a
// query.
ClothItems* Library::GetClothControllerItems() const
{
    return simulationState->clothController != nullptr && clothControllerItemsQuery != nullptr
               ? clothControllerItemsQuery(simulationState->clothController)
               : nullptr;
}

// Adds to what out already holds, the editor's patterns before the cloth's. With out = {A}, an
// editor holding A and B and a cloth holding B and C, the result is A, B, C.
void Library::CollectAllPatterns(std::vector<Pattern*>& out) const
{
    std::unordered_set<const Pattern*> seen(out.begin(), out.end());
    for (const ClothItems* items : {GetPatternEditorItems(), GetClothControllerItems()}) {
        if (items != nullptr)
            AppendPatternsOnce(&items->GetPatterns(), out, seen);
    }
}

// Works as CollectAllPatterns does: out is kept, a group found in both places is added once, and
// null groups are dropped by AppendOnce.
void Library::CollectAllSeamLinePairGroups(std::vector<SeamLinePairGroup*>& out) const
{
    std::unordered_set<const SeamLinePairGroup*> seen(out.begin(), out.end());
    for (ClothItems* items : {GetPatternEditorItems(), GetClothControllerItems()}) {
        if (items == nullptr)
            continue;
        for (SeamLinePairGroup* group : items->GetSeamLinePairGroups())
            AppendOnce(group, out, seen);
    }
}

// Reads the editor's garment alone and does not check for duplicates: a second call with the same
// out appends the patterns again.
void Library::CollectPatternEditorPatterns(std::vector<Pattern*>& out) const
{
    const ClothItems* items = GetPatternEditorItems();
    if (items == nullptr)
        return;
    for (Shape2D* shape : items->GetPatterns()) {
        if (auto* pattern = dynamic_cast<Pattern*>(shape))
            out.push_back(pattern);
    }
}

// Each pattern is followed by its own prints. The patterns are first gathered in a list of their
// own, so that one already in out is not added again but still has its prints visited.
void Library::CollectAllPatternsInto(std::vector<FabricShape2D*>& out) const
{
    std::vector<Pattern*> patternList;
    CollectAllPatterns(patternList);
    std::unordered_set<const FabricShape2D*> seen(out.begin(), out.end());
    for (Pattern* pattern : patternList) {
        // The type is given outright because the pattern pointer and the FabricShape2D list would
        // otherwise deduce two different types.
        AppendOnce<FabricShape2D>(pattern, out, seen);
        for (PrintTexture* print : pattern->listPrintTexture)
            AppendOnce<FabricShape2D>(print, out, seen);
    }
}

// Appends prints only, never the patterns they lie on. Each pattern is walked once, but out is not
// checked for prints it held before the call.
void Library::CollectAllFabricPieces(std::vector<FabricShape2D*>& out) const
{
    std::vector<Pattern*> patternList;
    CollectAllPatterns(patternList);
    for (Pattern* pattern : patternList) {
        for (PrintTexture* print : pattern->listPrintTexture) {
            // A print without a fabric of its own shows its pattern's.
            if (print != nullptr && !print->IsWithoutOwnFabric())
                out.push_back(print);
        }
    }
}

void SetPatternEditorBindingDataQuery(PatternEditorBindingDataQuery query)
{
    patternEditorBindingDataQuery = query;
}

// A selected element can yield itself, the pattern a piping belongs to, or the patterns of a
// binding's segments. The matches are gathered in a set and appended to out at the end; what out
// held before stays.
void Library::GetSelectedShapesOfKind(int kind, std::vector<FabricShape2D*>& out, bool skipMarked) const
{
    std::vector<SelectedElement> selection;
    CollectSelectedElements(selection);
    PatternEditor* editor = GetPatternEditor();
    // Each shape once, in ID order, however many selected elements reach it.
    std::set<FabricShape2D*, ElementIdLess> taken;
    // Compares the kind exactly. The wildcard kAnyShapeKind is honoured only in the test on the
    // selected element itself, further down.
    auto takeOfKind = [&taken, kind](FabricShape2D* shape) {
        if (shape != nullptr && shape->GetType() == kind)
            taken.insert(shape);
    };
    for (const SelectedElement& entry : selection) {
        Element* element = entry.GetElement();
        if (element == nullptr)
            continue;
        auto* shape = dynamic_cast<FabricShape2D*>(element);
        if (shape != nullptr && (kind == kAnyShapeKind || shape->GetType() == kind))
            taken.insert(shape);
        // A piping stands for its pattern: with the pattern kind asked for, selecting only the
        // piping yields that pattern. It has no segments to follow, so the loop moves on.
        if (auto* piping = dynamic_cast<Piping*>(element)) {
            takeOfKind(piping->GetPattern());
            continue;
        }
        // A binding can be selected as the Binding or as a pattern marked as a binding pattern.
        // Both lead to the segments, and such a pattern may already have been taken above as a
        // shape itself.
        auto* pattern = dynamic_cast<Pattern*>(element);
        const bool bindingPart =
            dynamic_cast<Binding*>(element) != nullptr || (pattern != nullptr && pattern->IsBindingPattern());
        if (!bindingPart || editor == nullptr || patternEditorBindingDataQuery == nullptr)
            continue;
        const Binding* binding = patternEditorBindingDataQuery(editor, element);
        if (binding == nullptr)
            continue;
        for (const std::unique_ptr<BindingSegment>& segment : binding->GetSegments()) {
            Pattern* covered = segment->GetBindingPattern();
            // A segment whose pattern is gone comes from a damaged garment,
            // not from this code: skip it instead of stopping.
            if (covered == nullptr) {
                qCWarning(lcModel, "%s has a segment without its binding pattern; skipped",
                          qUtf8Printable(binding->GetName()));
                continue;
            }
            takeOfKind(covered);
        }
    }
    // The mark is tested only here, so it applies alike to shapes selected directly and those
    // reached through a piping or binding.
    for (FabricShape2D* shape : taken) {
        if (!skipMarked || !shape->IsSpecialKind())
            out.push_back(shape);
    }
}

// Button heads are patterns with a flag, so the selected patterns are fetched first and then
// narrowed down. Shapes of a special kind are kept, as skipMarked is false.
void Library::GetSelectedButtonHeads(std::vector<Pattern*>& out) const
{
    std::vector<FabricShape2D*> shapes;
    GetSelectedShapesOfKind(Pattern::kElementType, shapes, false);
    for (FabricShape2D* shape : shapes) {
        auto* pattern = dynamic_cast<Pattern*>(shape);
        if (pattern != nullptr && pattern->IsButtonHead())
            out.push_back(pattern);
    }
}

// Button holes are looked for among the shapes of the print kind; the cast then leaves out the
// ordinary prints.
void Library::GetSelectedButtonHoles(std::vector<ButtonHole*>& out) const
{
    std::vector<FabricShape2D*> shapes;
    GetSelectedShapesOfKind(PrintTexture::kElementType, shapes, false);
    for (FabricShape2D* shape : shapes) {
        if (auto* hole = dynamic_cast<ButtonHole*>(shape))
            out.push_back(hole);
    }
}

// The shape only supplies the kind to look for: its own fabric counts only if it is selected too.
// The fabrics of the selected shapes of that kind are gathered, then every pattern or print using
// one of them. The result can therefore hold shapes of another kind, and is empty when nothing
// fitting is selected.
void Library::CollectShapesSharingFabricWithSelection(const FabricShape2D* shape,
                                                      std::vector<FabricShape2D*>& out) const
{
    out.clear();
    if (shape == nullptr)
        return;
    std::vector<FabricShape2D*> selected;
    GetSelectedShapesOfKind(shape->GetType(), selected, true);
    FabricLibrary used;
    CollectFabricsOfShapes(selected, used);
    CollectPatternsOfFabricLibrary(used, out);
}

// Goes through the document's fabrics and not the patterns, so the result follows the library's
// order and a fabric missing from the library is left out. Fabrics are appended; out is not
// cleared.
void Library::CollectFabricsOfPatterns(FabricLibrary& out, const PatternList& list) const
{
    std::unordered_set<const Fabric*> used;
    for (const Shape2D* shape : list) {
        const auto* piece = dynamic_cast<const FabricShape2D*>(shape);
        if (piece != nullptr && piece->HasFabric())
            used.insert(piece->GetFabricConst().get());
    }
    for (const std::shared_ptr<Fabric>& fabric : *stores->fabrics) {
        if (fabric && used.count(fabric.get()) != 0)
            out.push_back(fabric);
    }
}

// Keeps the used fabrics that the blocks' linked patterns also carry, in the order of the used
// ones. With F1, F2, F3 in use and F3, F1 in the blocks, F1 and F3 are appended.
void Library::CollectUsedFabricsOfBlocks(const PatternBlockList& blocks, FabricLibrary& out) const
{
    FabricLibrary used;
    CollectUsedFabrics(used);
    FabricLibrary ofBlocks;
    PatternList held(false);
    for (const PatternBlock* block : blocks) {
        if (block)
            held.insert(held.end(), block->GetLinkedPatterns().begin(), block->GetLinkedPatterns().end());
    }
    CollectFabricsOfPatterns(ofBlocks, held);
    for (const std::shared_ptr<Fabric>& fabric : used) {
        if (std::find(ofBlocks.begin(), ofBlocks.end(), fabric) != ofBlocks.end())
            out.push_back(fabric);
    }
}

// Replaces the content of out, listing fabrics by first appearance: shapes with F2, F1, F2 give
// F2, F1.
void Library::CollectFabricsOfShapes(const std::vector<FabricShape2D*>& shapes, FabricLibrary& out) const
{
    out.Clear();
    for (const FabricShape2D* shape : shapes) {
        if (shape == nullptr || !shape->HasFabric())
            continue;
        std::shared_ptr<Fabric> fabric = shape->GetFabricConst();
        if (std::find(out.begin(), out.end(), fabric) == out.end())
            out.push_back(fabric);
    }
}

// Replaces the content of out, grouped in the order of fabricList. For fabrics F2, F1 and shapes a
// with F1, b with F2, c with F1, the result is b, a, c. A fabric listed twice brings its shapes
// twice, so callers pass distinct ones.
void Library::CollectPatternsOfFabrics(const std::vector<const Fabric*>& fabricList,
                                       std::vector<FabricShape2D*>& out) const
{
    out.clear();
    std::vector<FabricShape2D*> shapes;
    CollectAllPatternsInto(shapes);
    for (const Fabric* fabric : fabricList) {
        if (fabric == nullptr)
            continue;
        for (FabricShape2D* shape : shapes) {
            if (shape->HasFabric() && shape->GetFabricConst().get() == fabric)
                out.push_back(shape);
        }
    }
}

// Null entries may pass through here, since CollectPatternsOfFabrics skips them.
void Library::CollectPatternsOfFabricLibrary(const FabricLibrary& fabricList, std::vector<FabricShape2D*>& out) const
{
    std::vector<const Fabric*> plain;
    plain.reserve(fabricList.size());
    for (const std::shared_ptr<Fabric>& fabric : fabricList)
        plain.push_back(fabric.get());
    CollectPatternsOfFabrics(plain, out);
}

// Covers the prints as well as the patterns, and keeps the materials already in out.
void Library::CollectUsedMaterials(std::vector<Material*>& out) const
{
    std::vector<FabricShape2D*> shapes;
    CollectAllPatternsInto(shapes);
    // Each shape appends only the materials out does not hold yet.
    for (FabricShape2D* shape : shapes)
        shape->CollectMaterials(out);
}

} // namespace Quilvane
