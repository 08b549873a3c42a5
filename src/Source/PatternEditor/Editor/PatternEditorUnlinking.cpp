// Breaking the links of linked editing: instance rings and symmetric pairs.
#include <algorithm>
#include <memory>
#include <vector>

#include <QCoreApplication>

#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/Instance.h"
#include "Source/Ingredient/Mesh/Symmetry.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/UnRe/UnReChangeInstance.h"
#include "Source/PatternEditor/UnRe/UnReChangeSymmetry.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "Source/PatternEditor/UnRe/UnReSelection.h"

namespace Quilvane {

namespace {

QString Tr(const char* text)
{
    return QCoreApplication::translate("PatternEditor", text);
}

bool HasLineOn(SeamLinePairGroup& group, const Shape2D* a, const Shape2D* b)
{
    for (int side = 0; side < 2; ++side) {
        for (ThickParametricLine* line : group.GetSideLines(side)) {
            const Shape2D* shape = line ? line->GetShape() : nullptr;
            if (shape && (shape == a || shape == b))
                return true;
        }
    }
    return false;
}

// Into a list of its own: selecting a group does not change the editor's.
std::vector<SeamLinePairGroup*> CollectManyToManyGroupsOn(SeamLinePairGroupList& groups,
                                                          const std::vector<Pattern*>& patterns)
{
    std::vector<SeamLinePairGroup*> out;
    for (SeamLinePairGroup* group : groups) {
        if (!group || !group->IsManyToMany())
            continue;
        for (const Pattern* pattern : patterns) {
            if (HasLineOn(*group, pattern, pattern)) {
                out.push_back(group);
                break;
            }
        }
    }
    return out;
}

Pattern* PartnerPattern(const Pattern* pattern)
{
    return pattern ? dynamic_cast<Pattern*>(pattern->GetPartner()) : nullptr;
}

std::vector<SelectedElement> CaptureSelection()
{
    std::vector<SelectedElement> selection;
    Library::GetInstance()->CollectSelectedElements(selection);
    return selection;
}

} // namespace

void PatternEditor::RemoveInstance(const std::vector<Pattern*>& patterns, bool removeAll, UnReMultipleOperations* outer)
{
    auto composite = std::make_unique<UnReMultipleOperations>(this, Tr("Remove Instance"));
    for (Pattern* pattern : patterns) {
        auto* instance = static_cast<Instance*>(pattern);
        // A member of a ring dissolved earlier in the list is alone by now.
        if (!pattern || !instance->IsLinked())
            continue;
        if (removeAll) {
            std::vector<Instance*> ring;
            GetInstanceTwins<Instance>(instance, ring);
            instance->Unlink(true);
            composite->Add(std::make_unique<UnReChangeInstance>(this, ring, std::vector<Instance*>()));
        } else {
            composite->Add(std::make_unique<UnReChangeInstance>(this, instance));
            instance->Unlink(false);
        }
    }
    if (outer)
        outer->Add(std::move(composite));
    else
        AddUndo(std::move(composite));
}

void PatternEditor::RemoveInstanceOfSelected(bool removeAll, UnReMultipleOperations* outer)
{
    std::vector<Pattern*> selected;
    GetSelectedPatterns(selected);
    RemoveInstance(selected, removeAll, outer);
}

bool PatternEditor::RemoveSymmetry(const std::vector<Pattern*>& patterns, UnReMultipleOperations* outer)
{
    std::vector<Pattern*> kept;
    for (Pattern* pattern : patterns) {
        if (PartnerPattern(pattern) && std::find(kept.begin(), kept.end(), pattern) == kept.end())
            kept.push_back(pattern);
    }
    if (kept.empty())
        return true;

    auto composite = std::make_unique<UnReMultipleOperations>(this, Tr("Remove Symmetry"));
    Library* library = Library::GetInstance();
    const std::vector<SelectedElement> first = CaptureSelection();
    library->ClearSelection();

    // The M:N sewing on the patterns depends on the pairing: it becomes 1:1
    // sewing in the same step.
    for (SeamLinePairGroup* group : CollectManyToManyGroupsOn(GetSeamLinePairGroups(), kept))
        group->SelectUnlessLinkedSelected();
    std::vector<SelectedElement> second = CaptureSelection();
    if (!IsSameSelection(first, second))
        composite->Add(std::make_unique<UnReSelection>(this, first, second));

    if (!GetSeamLinePairGroups().UnlinkSelectedManyToMany(composite.get(), true)) {
        ShowMessageBox(Tr("An error occurred while attempting to Remove Symmetry. Check the Seamline and try again."));
        composite->Undo(this);
        composite.reset();
        RestoreSelection(first);
        if (Controller* controller = library->GetClothController())
            controller->SetActive(false);
        return false;
    }

    SymmetryPairVector removed;
    for (Pattern* pattern : kept) {
        // Unpaired already when its partner came earlier in the list.
        Pattern* partner = PartnerPattern(pattern);
        if (!partner)
            continue;
        static_cast<Symmetry*>(pattern)->Unlink(removed);
        std::vector<Shape2D*> inner;
        pattern->CollectInnerShapes(inner);
        for (Shape2D* shape : inner) {
            if (shape && shape->GetPartner())
                static_cast<Symmetry*>(shape)->Unlink(removed);
        }
        UnlinkSeamGroupTwins(pattern, partner, removed);
    }
    composite->Add(std::make_unique<UnReChangeSymmetry>(this, SymmetryPairVector(), removed));

    const std::vector<SelectedElement> now = CaptureSelection();
    for (const SelectedElement& element : first)
        element.ApplyToElement();
    if (!IsSameSelection(now, first))
        composite->Add(std::make_unique<UnReSelection>(this, now, first));

    if (outer)
        outer->Add(std::move(composite));
    else
        AddUndo(std::move(composite));
    return true;
}

bool PatternEditor::RemoveSymmetryOfSelected(UnReMultipleOperations* outer)
{
    std::vector<Pattern*> selected;
    GetSelectedPatterns(selected);
    return RemoveSymmetry(selected, outer);
}

void PatternEditor::RemoveLinkedEditing(UnReMultipleOperations* outer)
{
    auto composite = std::make_unique<UnReMultipleOperations>(this, Tr("Remove Linked Editing"));
    std::vector<Pattern*> selected;
    GetSelectedPatterns(selected);

    // A failed removal has put everything back and told the user; the
    // instance links are not the ones asked for then.
    if (!RemoveSymmetry(selected, composite.get()))
        return;
    if (composite->Count() == 0) {
        const bool anyLinked = std::any_of(selected.begin(), selected.end(), [](Pattern* pattern) {
            return pattern && static_cast<Instance*>(pattern)->IsLinked();
        });
        if (!anyLinked)
            return;
        RemoveInstance(selected, false, composite.get());
    }
    if (outer)
        outer->Add(std::move(composite));
    else
        AddUndo(std::move(composite));
}

void PatternEditor::UnlinkSeamGroupTwins(const Pattern* a, const Pattern* b, SymmetryPairVector& pairs)
{
    for (SeamLinePairGroup* group : GetSeamLinePairGroups()) {
        if (group && group->GetTwin() && HasLineOn(*group, a, b))
            group->Unlink(pairs);
    }
}

} // namespace Quilvane
