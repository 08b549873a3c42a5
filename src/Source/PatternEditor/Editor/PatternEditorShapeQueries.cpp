// The answers the 2D window's shape and pattern menus ask before they show
// an entry. Each asks the same collector or check that the entry's command
// runs on, so that a shown entry is one whose command acts.
#include <vector>

#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

namespace {

constexpr unsigned int kTranslation = 0;
// The sewing edit mode, in which a merge follows the picked seam line.
constexpr int kSewingEditMode = 11;

// Gathering the items of a move may deselect a pattern that cannot take
// part; a question leaves the selection as the user made it.
template <typename Gather>
void KeepingSelection(Gather gather)
{
    Library* library = Library::GetInstance();
    std::vector<SelectedElement> before;
    library->CollectSelectedElements(before);
    gather();
    std::vector<SelectedElement> after;
    library->CollectSelectedElements(after);
    if (IsSameSelection(before, after))
        return;
    library->ClearSelection();
    for (const SelectedElement& element : before)
        element.ApplyToElement();
}

} // namespace

void PatternEditor::CollectAlignItems(std::vector<ShapePointLine>& out)
{
    out.clear();
    TransformSelectedPatterns(kTranslation, out, vec2(0.0f, 0.0f), GetEditMode(), nullptr);
}

std::vector<std::pair<Pattern*, std::vector<PrintTexture*>>> PatternEditor::CollectGraphicsForSymmetricTwins()
{
    std::vector<std::pair<Pattern*, std::vector<PrintTexture*>>> out;
    for (Shape2D* shape : GetPatterns()) {
        auto* pattern = dynamic_cast<Pattern*>(shape);
        auto* partner = pattern != nullptr ? dynamic_cast<Pattern*>(pattern->GetPartner()) : nullptr;
        if (partner == nullptr)
            continue;
        std::vector<PrintTexture*> sources;
        for (PrintTexture* print : pattern->listPrintTexture) {
            // Buttonholes are copied with their buttons by the button tool.
            if (print == nullptr || !print->IsSelected() || print->IsSpecialKind() || print->IsButtonHole())
                continue;
            sources.push_back(print);
        }
        if (!sources.empty())
            out.emplace_back(partner, std::move(sources));
    }
    return out;
}

bool PatternEditor::CanExtrudeLine()
{
    // The outline offset works on the runs of selected lines of closed
    // pattern outlines.
    for (Shape2D* shape : GetPatterns()) {
        auto* pattern = dynamic_cast<Pattern*>(shape);
        if (pattern == nullptr || pattern->GetLineList().empty() || !pattern->GetLineList().IsClosed())
            continue;
        if (!FindSelectedOutlineRuns(pattern->GetLineList(), true, 0).empty())
            return true;
    }
    return false;
}

bool PatternEditor::CanAlignOrDistribute(bool distribute)
{
    std::vector<ShapePointLine> items;
    KeepingSelection([&] {
        if (distribute)
            CollectDistributeItems(items);
        else
            CollectAlignItems(items);
    });
    return items.size() > 1;
}

bool PatternEditor::CanCloneAsPattern()
{
    // A closed inner shape selected whole, of a pattern not selected whole:
    // with the whole pattern selected the clone would copy the pattern.
    bool closedInnerShape = false;
    for (Shape2D* shape : GetPatterns()) {
        auto* pattern = dynamic_cast<Pattern*>(shape);
        if (pattern == nullptr)
            continue;
        if (pattern->IsWhollySelected(false))
            return false;
        for (Transformer* child : pattern->GetChildren()) {
            auto* inner = dynamic_cast<Shape2D*>(child);
            if (inner && !inner->IsButtonHole() && inner->IsWhollySelected(false) && inner->GetLineList().IsClosed())
                closedInnerShape = true;
        }
    }
    return closedInnerShape;
}

bool PatternEditor::CanSwapSelectedLines()
{
    Shape2D* pattern = nullptr;
    Shape2D* internalShape = nullptr;
    return GetSelectedPatternAndInternalShape(pattern, internalShape);
}

bool PatternEditor::CanOffsetAsInternalLine()
{
    Line* picked = nullptr;
    Shape2D* pickedOn = nullptr;
    Line* opposite = nullptr;
    Shape2D* oppositeOn = nullptr;
    return FindCurveOffsetSegments(picked, pickedOn, opposite, oppositeOn);
}

bool PatternEditor::CanCutPattern()
{
    return !CollectCutCandidates().empty();
}

int PatternEditor::GetMergeState()
{
    const bool bySeamLine = GetEditMode() == kSewingEditMode;
    if (!bySeamLine) {
        // A merge joins two patterns, or one with its symmetric twin: with
        // fewer there is nothing the entry could offer.
        int taking = 0;
        Shape2D* only = nullptr;
        for (Shape2D* pattern : GetPatterns()) {
            if (pattern != nullptr && pattern->IsSelected()) {
                ++taking;
                only = pattern;
            }
        }
        if (taking == 1 && only->GetPartner() != nullptr)
            ++taking;
        if (taking < 2)
            return kMergeNotApplicable;
    }
    return GetMergeSelectionState(bySeamLine);
}

bool PatternEditor::CanDuplicateToSymmetricPattern()
{
    return !CollectGraphicsForSymmetricTwins().empty();
}

bool PatternEditor::CanAttachPattern()
{
    return CanMatchUpLines();
}

} // namespace Quilvane
