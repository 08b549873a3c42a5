// The fastened buttons of the garment: finding a partner through the
// arbiter list, fastening them again after changes, and their copies in the
// copy buffer.

#include <memory>
#include <vector>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Cloth/Trim/ButtonArbiter.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

namespace {

// The button items a copy takes: those whose first sewing area is
// selected, the buttons first, then the buttonholes, each in the order of
// the editor's patterns.
struct SelectedButtonItems {
    std::vector<ButtonHead*> heads;
    std::vector<ButtonHole*> holes;
};

bool IsMarkedSelected(const ButtonBase& item)
{
    return !item.GetSewingAreas().empty() && item.GetSewingAreas().front().selected;
}

SelectedButtonItems CollectSelectedButtonItems(PatternList& patterns)
{
    SelectedButtonItems items;
    for (Shape2D* shape : patterns) {
        auto* head = dynamic_cast<ButtonHead*>(shape);
        if (head && IsMarkedSelected(*head))
            items.heads.push_back(head);
    }
    for (Shape2D* shape : patterns) {
        auto* pattern = dynamic_cast<Pattern*>(shape);
        if (!pattern)
            continue;
        for (PrintTexture* print : pattern->listPrintTexture) {
            auto* hole = dynamic_cast<ButtonHole*>(print);
            if (hole && IsMarkedSelected(*hole))
                items.holes.push_back(hole);
        }
    }
    return items;
}

// The anchor points of an item and the sides they are sewn on, as the
// copy constructors take them.
void AnchorsOf(const ButtonBase& item, std::vector<ParametricPoint>& centers, std::vector<int>& sides)
{
    for (const ButtonSewingArea& area : item.GetSewingAreas()) {
        centers.push_back(ButtonBase::MakeAnchorPoint(area));
        sides.push_back(area.attachedSide);
    }
}

} // namespace

ButtonHole* PatternEditor::FindButtonHoleOfHead(const ButtonHead* head) const
{
    if (!head)
        return nullptr;
    for (const ButtonArbiter* arbiter : GetKindItems<ButtonArbiter>()) {
        if (arbiter && arbiter->HasHead(head))
            return arbiter->GetHole();
    }
    return nullptr;
}

ButtonHead* PatternEditor::FindButtonHeadOfHole(const ButtonHole* hole) const
{
    if (!hole)
        return nullptr;
    for (const ButtonArbiter* arbiter : GetKindItems<ButtonArbiter>()) {
        if (arbiter && arbiter->HasHole(hole))
            return arbiter->GetHead();
    }
    return nullptr;
}

void PatternEditor::RefastenButtonArbiters()
{
    for (ButtonArbiter* arbiter : GetKindItems<ButtonArbiter>()) {
        // An arbiter whose buttonhole went with an undone step waits in the
        // list for the redo; it has nothing to fasten.
        if (!arbiter || !arbiter->GetHole())
            continue;
        arbiter->RelocateTackPoints();
        arbiter->Fasten();
    }
}

void PatternEditor::RefreshButtons()
{
    RefreshButtonPairs();
    if (Controller* cloth = Library::GetInstance()->GetClothController())
        cloth->ClearSimulation();
}

void PatternEditor::RefreshButtonPairs()
{
    std::vector<Pattern*> headPatterns;
    CollectButtonHeads(headPatterns);
    std::vector<PrintTexture*> holePrints;
    ClothItems::CollectButtonHoles(holePrints);
    std::vector<ButtonHead*> heads;
    for (Pattern* pattern : headPatterns)
        if (auto* head = dynamic_cast<ButtonHead*>(pattern))
            heads.push_back(head);
    std::vector<ButtonHole*> holes;
    for (PrintTexture* print : holePrints)
        if (auto* hole = dynamic_cast<ButtonHole*>(print))
            holes.push_back(hole);

    for (ButtonHead* head : heads)
        head->SetClosed(false);
    for (ButtonHole* hole : holes)
        hole->SetClosed(false);
    for (ButtonArbiter* arbiter : GetKindItems<ButtonArbiter>()) {
        if (!arbiter)
            continue;
        if (ButtonHead* head = arbiter->GetHead())
            head->SetClosed(true);
        if (ButtonHole* hole = arbiter->GetHole())
            hole->SetClosed(true);
    }
    for (ButtonHead* head : heads)
        head->RebuildTacks();
    for (ButtonHole* hole : holes) {
        hole->UpdateBindPoints(false);
        hole->RebuildTacks();
    }
    for (ButtonArbiter* arbiter : GetKindItems<ButtonArbiter>()) {
        if (arbiter && arbiter->GetHole())
            arbiter->Fasten();
    }
    for (ButtonHead* head : heads)
        head->UpdateAnchorMeasures();
    for (ButtonHole* hole : holes)
        hole->UpdateMeasures();
}

void PatternEditor::CopyButtonsToBuffer()
{
    const SelectedButtonItems items = CollectSelectedButtonItems(GetPatterns());
    for (ButtonHead* head : items.heads) {
        std::vector<ParametricPoint> centers;
        std::vector<int> sides;
        AnchorsOf(*head, centers, sides);
        auto copy = std::make_unique<ButtonHead>(*head, centers, sides, 0);
        copy->SetDisplayFlag(false);
        // The copy waits in the buffer unseen; its own drawing switch is
        // the element's, not the button's, which would hide the source's
        // shared render parts.
        copy->Element::SetVisible(false);
        copiedButtonPositions.push_back(head->GetAnchorPosition2D());
        copiedButtonMatrices.push_back(Mat3Identity());
        copiedButtonItems.push_back(std::move(copy));
    }
    for (ButtonHole* hole : items.holes) {
        std::vector<ParametricPoint> centers;
        std::vector<int> sides;
        AnchorsOf(*hole, centers, sides);
        const vec2 position = hole->GetAnchorPosition2D();
        auto copy = std::make_unique<ButtonHole>(*hole, centers, sides, position, true);
        copiedButtonPositions.push_back(position);
        copiedButtonMatrices.push_back(copy->GetWorldMatrix());
        copiedButtonItems.push_back(std::move(copy));
    }
    // The copies stand in the order of the sources, heads first: a pair of
    // sources is a pair of positions among the copies.
    const int headCount = static_cast<int>(items.heads.size());
    for (int i = 0; i < headCount; ++i) {
        ButtonHead* head = items.heads[static_cast<size_t>(i)];
        if (!head->IsClosed())
            continue;
        const ButtonHole* partner = FindButtonHoleOfHead(head);
        for (size_t k = 0; k < items.holes.size(); ++k) {
            if (items.holes[k]->IsClosed() && items.holes[k] == partner) {
                copiedButtonPairs.emplace_back(i, headCount + static_cast<int>(k));
                break;
            }
        }
    }
}

} // namespace Quilvane
