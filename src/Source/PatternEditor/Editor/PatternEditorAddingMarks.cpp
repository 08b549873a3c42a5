// The adders through which the tools put single kinds of items into the
// garment: bastings and tacks, 3D measures, button arbiters and cut lines;
// and the sewing of one shape along another.
#include <algorithm>
#include <memory>

#include <QCoreApplication>

#include "Source/Cloth/Trim/ButtonArbiter.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/Symmetry.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/Garment/GarmentMeasure.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/Basting.h"
#include "Source/PatternEditor/Sewing/SeamLine.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Shape/CutLineShape.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/Stitch/PuckeringPropertyLibrary.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"
#include "Source/PatternEditor/UnRe/UnReAddDeleteCutLineShapeOnAvatar.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "Source/PatternEditor/UnRe/UnReSelectionAvatar.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Source/PatternEditor/PatternEditorAddingMarks";
// The element type of dummy shapes.
constexpr int kDummyShapeType = 31;

// The items of the set enter the garment selected, with no fabrics, styles
// or symmetry links of their own.
void AddThroughContainer(PatternEditor& editor, ClothItems& items, UnReMultipleOperations* outer)
{
    editor.AddClothItemsNamed(items, FabricLibrary(), TopStitchStylePropertyLibrary(false, nullptr),
                              PuckeringPropertyLibrary(false, nullptr), SymmetryPairVector(), true, outer, QString());
}

// A seam line along the whole open outline of the shape.
SeamLine AlongWholeShape(Shape2D* shape)
{
    // An empty outline returns the line without Setup having run. Otherwise it runs from parameter
    // 0 on the first outline line to parameter 1 on the last.
    SeamLine line;
    const LineList& outline = shape->GetLineList();
    if (!outline.empty())
        line.Setup(shape, vec3(0.0f, 0.0f, 0.0f), outline.front(), outline.back(), 0.0f, 1.0f, true);
    return line;
}

// A copy that names its source as its linked shape, as do its inner shapes.
Pattern* MakeWorkingCopy(Pattern& source)
{
    // The caller owns the result and must put it into workingPatterns at once, as
    // CopyShapeToWorkingPattern does on the line after each call.
    return new Pattern(source, false, nullptr, vec2(0.0f, 0.0f), vec2(0.0f, 0.0f), false, 0, true,
                       Pattern::FabricKind{}, false, false);
}

// The copy made from the source: a pattern of the working copies or a
// listed working shape.
template <class T>
auto FindCopyOf(const std::vector<T>& copies, const Shape2D* source) -> decltype(&*copies.front())
{
    // Taking the address of the dereferenced entry yields a plain pointer for smart and raw
    // pointers alike, so one template serves both workingPatterns and workingShapes. Null entries
    // are skipped and the first match wins.
    for (const T& copy : copies) {
        if (copy && copy->GetLinkedShape() == source)
            return &*copy;
    }
    return nullptr;
}

// The shape in the pattern's copy that stands where the shape stands in
// the pattern: among the dummy shapes, or among the children.
Shape2D* FindCounterpart(Pattern& pattern, Pattern& copy, Shape2D* shape)
{
    if (shape == &pattern)
        return &copy;
    // Dummy shapes are matched by position, not by link: the one at index 2 of the pattern maps to
    // index 2 of the copy. A shape missing from the pattern's list, or a copy with a shorter list,
    // gives null.
    if (shape->GetType() == kDummyShapeType) {
        const auto it = std::find(pattern.listDummyShape.begin(), pattern.listDummyShape.end(), shape);
        const auto index = static_cast<size_t>(it - pattern.listDummyShape.begin());
        return it != pattern.listDummyShape.end() && index < copy.listDummyShape.size() ? copy.listDummyShape[index]
                                                                                        : nullptr;
    }
    // This relies on MakeWorkingCopy having set the source as the linked shape of each inner
    // shape. Children that are not shapes fail the cast and are passed over.
    for (Transformer* child : copy.GetChildren()) {
        auto* candidate = dynamic_cast<Shape2D*>(child);
        if (candidate && candidate->GetLinkedShape() == shape)
            return candidate;
    }
    return nullptr;
}

} // namespace

void PatternEditor::AddBastings(const std::vector<Basting*>& bastings, UnReMultipleOperations* outer)
{
    // Returning here keeps an empty call from clearing the selection and recording a step.
    if (bastings.empty())
        return;
    ClothItems items;
    items.GetBastings() = bastings;
    AddThroughContainer(*this, items, outer);
}

void PatternEditor::AddBasting(Basting* basting, UnReMultipleOperations* outer)
{
    AddBastings({basting}, outer);
}

void PatternEditor::Add3DGarmentMeasures(const std::vector<GarmentMeasure*>& measures, UnReMultipleOperations* outer)
{
    if (measures.empty())
        return;
    ClothItems items;
    items.GetGarmentMeasures() = measures;
    AddThroughContainer(*this, items, outer);
}

void PatternEditor::Add3DGarmentMeasure(GarmentMeasure* measure, UnReMultipleOperations* outer)
{
    Add3DGarmentMeasures({measure}, outer);
}

void PatternEditor::AddButtonArbiters(const std::vector<ButtonArbiter*>& arbiters, UnReMultipleOperations* outer)
{
    if (arbiters.empty())
        return;
    // The addition is recorded inside this local group, which then moves as a whole into the outer
    // group or becomes a step of its own. The selection asked for by AddThroughContainer does not
    // reach items kept under listButtonArbiter.
    auto group = std::make_unique<UnReMultipleOperations>(this, QString());
    ClothItems items;
    items.GetKindItems<ButtonArbiter>() = arbiters;
    AddThroughContainer(*this, items, group.get());
    // The arbiters hold no button items: no 3D button position to reset.
    if (outer) {
        outer->Add(std::move(group));
        return;
    }
    // An empty group is dropped, so the user never meets an undo step that does nothing.
    if (group->Count() > 0)
        AddUndo(group.release());
}

void PatternEditor::AddCutLineShapes(const std::vector<CutLineShape*>& shapes, UnReMultipleOperations* outer)
{
    // Each shape goes where it lies: a tool may hand shapes on an avatar and
    // on the cloth together.
    std::vector<CutLineShape*> onAvatar;
    ClothItems onCloth;
    for (CutLineShape* shape : shapes) {
        if (!shape)
            continue;
        if (shape->IsOnAvatar())
            onAvatar.push_back(shape);
        else
            onCloth.GetCutLineShapes().push_back(shape);
    }
    // Reached with nothing to add when the input is empty or holds only nulls; the selection is
    // then left alone.
    if (onAvatar.empty() && onCloth.GetCutLineShapes().empty())
        return;

    // Both kinds at once make one step.
    std::unique_ptr<UnReMultipleOperations> both;
    // Without an outer group, two shapes on an avatar and one on the cloth create both, each adder
    // receives it as its outer group, and a single AddUndo follows. With one kind alone target
    // stays null, and the adder registers its own step.
    UnReMultipleOperations* target = outer;
    if (!outer && !onAvatar.empty() && !onCloth.GetCutLineShapes().empty()) {
        both = std::make_unique<UnReMultipleOperations>(this, QString());
        target = both.get();
    }
    if (!onAvatar.empty())
        AddCutLineShapesOnAvatar(onAvatar, target);
    if (!onCloth.GetCutLineShapes().empty())
        AddThroughContainer(*this, onCloth, target);
    if (both)
        AddUndo(both.release());
}

void PatternEditor::AddCutLineShape(CutLineShape* shape, UnReMultipleOperations* outer)
{
    AddCutLineShapes({shape}, outer);
}

// Each shape is dereferenced without a null test, so callers must filter nulls first, as
// AddCutLineShapes does.
void PatternEditor::AddCutLineShapesOnAvatar(const std::vector<CutLineShape*>& shapes, UnReMultipleOperations* outer)
{
    Library* library = Library::GetInstance();
    std::vector<SelectedElement> before;
    // Read before ClearSelection, so that the selection record can bring back what was selected
    // earlier.
    library->CollectSelectedElements(before);
    library->ClearSelection();
    for (CutLineShape* shape : shapes) {
        AvatarRoot* root = shape->GetAvatarRoot();
        kqAssert(root != nullptr, kSource, __LINE__);
        // A shape without an avatar root is reported by the assertion and then passed over,
        // neither added nor selected.
        if (!root)
            continue;
        root->AddCutLineShape(shape);
        shape->Select();
    }
    std::vector<SelectedElement> after;
    library->CollectSelectedElements(after);

    auto group =
        std::make_unique<UnReMultipleOperations>(this, QCoreApplication::translate("PatternEditor", "Line (Avatar)"));
    group->Add(std::make_unique<UnReAddDeleteCutLineShapeOnAvatar>(this, QString(), shapes, true));
    // Both selections are moved into the record, so before and after must not be read below this
    // line.
    group->Add(std::make_unique<UnReSelectionAvatar>(this, std::move(before), std::move(after)));
    if (outer)
        outer->Add(std::move(group));
    else
        AddUndo(group.release());
}

// The new group goes to out and nowhere else: the garment's seam list and the undo list stay
// untouched, and adding the group is left to the caller. If either shape is null, out does not
// change.
void PatternEditor::SewLinePair(Shape2D* first, Shape2D* second, SeamLinePairGroupList& out)
{
    if (!first || !second)
        return;
    auto* pair = new SeamLinePair(AlongWholeShape(first), AlongWholeShape(second));
    SeamLinePairGroup* group = SeamLinePairGroup::ConstructFromPair(pair, false, true);
    group->SetColor(Library::GetInstance()->NextPaletteColor(true));
    group->SetShowSeam(true);
    out.push_back(group);
}

// Works in two stages. First the shape's pattern is copied together with its relatives, unless a
// copy exists already; then the shape's counterpart inside that copy is listed in workingShapes
// along with the shapes linked to it. The entries of workingShapes are plain pointers into
// patterns held by workingPatterns, so they must not outlive those patterns.
void PatternEditor::CopyShapeToWorkingPattern(Shape2D* shape)
{
    if (!shape)
        return;
    auto* pattern = dynamic_cast<Pattern*>(shape->GetOwnerPattern());
    // A shape outside a pattern is turned into a working pattern of its own, which is also the
    // listed shape. It is expected to have no symmetry twin, since no relatives are copied on this
    // path.
    if (!pattern) {
        kqAssert(GetSymmetryTwin<Shape2D>(shape, false) == nullptr, kSource, __LINE__);
        workingPatterns.push_back(std::make_unique<Pattern>(*shape, false, vec2(0.0f, 0.0f), true));
        workingShapes.push_back(workingPatterns.back().get());
        return;
    }

    // Once a pattern with a partner has been copied, a later shape from either of the two finds
    // its copy here, so the family is not duplicated.
    Pattern* copy = FindCopyOf(workingPatterns, pattern);
    if (!copy) {
        // The pattern, its partner and the instances of both, each copy in
        // the ring of its source's copy.
        copy = MakeWorkingCopy(*pattern);
        workingPatterns.emplace_back(copy);
        auto* partner = dynamic_cast<Pattern*>(pattern->GetPartner());
        Pattern* partnerCopy = nullptr;
        if (partner) {
            partnerCopy = MakeWorkingCopy(*partner);
            workingPatterns.emplace_back(partnerCopy);
            // The copies are paired only if the sources name each other. A partner that does not
            // point back is still copied, but stays unpaired.
            if (partner->GetPartner() == pattern)
                copy->SetPartner(partnerCopy);
        }
        // Without a partner the second pair holds two nulls and is skipped.
        for (auto [source, sourceCopy] : {std::pair{pattern, copy}, std::pair{partner, partnerCopy}}) {
            if (!source)
                continue;
            std::vector<Shape2D*> ring;
            GetInstanceTwins<Shape2D>(source, ring);
            // The first ring entry gets no new copy, so a ring of three yields two instance
            // copies, both linked with sourceCopy.
            for (size_t i = 1; i < ring.size(); ++i) {
                auto* instance = dynamic_cast<Pattern*>(ring[i]);
                if (!instance)
                    continue;
                Pattern* instanceCopy = MakeWorkingCopy(*instance);
                workingPatterns.emplace_back(instanceCopy);
                static_cast<Instance*>(sourceCopy)->LinkWith(instanceCopy);
            }
        }
    }

    // A shape whose copy is already listed just passes its current selection on to that copy.
    if (Shape2D* listed = FindCopyOf(workingShapes, shape)) {
        listed->CopySelectionFrom(shape, false);
        return;
    }
    // If no counterpart is found, the copied patterns stay in workingPatterns but nothing is added
    // to workingShapes.
    Shape2D* counterpart = FindCounterpart(*pattern, *copy, shape);
    if (!counterpart)
        return;
    workingShapes.push_back(counterpart);
    std::vector<Shape2D*> linked;
    // The search follows the links between the copies, which is why partner and instances had to
    // be connected above. The check in the loop keeps a shape that is already listed from entering
    // twice.
    GetLinkedPrimitives<Shape2D>(counterpart, true, true, linked);
    for (Shape2D* twin : linked) {
        if (std::find(workingShapes.begin(), workingShapes.end(), twin) == workingShapes.end())
            workingShapes.push_back(twin);
    }
}

} // namespace Quilvane
