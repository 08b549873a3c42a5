/*
 * Gathers the button heads and buttonholes of the editor and finds the one whose anchor lies
 * nearest to a point. Heads stand in the pattern list as shapes of their own, while holes sit in
 * the print lists of the patterns, so a search for both kinds has to walk both places. The
 * collecting methods append the items that match a state filter; the pick ignores state and
 * measures each valid anchor.
 */
#include <limits>

#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/Cloth/Trim/ButtonItem.h"
#include "Source/PatternEditor/Editor/ButtonItemCapture.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

namespace {

// Anchors farther than this (millimetres) are not picked.
constexpr float kButtonPickRadius = 5.0f;

} // namespace

void PatternEditor::CollectButtons(std::vector<ButtonHead*>& out, unsigned int filter) const
{
    for (Shape2D* shape : GetPatterns()) {
        auto* button = dynamic_cast<ButtonHead*>(shape);
        if (button != nullptr && button->MatchesState(static_cast<int>(filter)))
            out.push_back(button);
    }
}

void PatternEditor::CollectButtonHoles(std::vector<ButtonHole*>& out, unsigned int filter) const
{
    for (Shape2D* shape : GetPatterns()) {
        auto* pattern = dynamic_cast<Pattern*>(shape);
        if (pattern == nullptr)
            continue;
        for (PrintTexture* print : pattern->listPrintTexture) {
            auto* hole = dynamic_cast<ButtonHole*>(print);
            if (hole != nullptr && hole->MatchesState(static_cast<int>(filter)))
                out.push_back(hole);
        }
    }
}

// Heads come first, then holes, whatever their order in the pattern list. What out already holds
// is kept.
void PatternEditor::CollectButtonItems(std::vector<ButtonBase*>& out, unsigned int filter) const
{
    std::vector<ButtonHead*> buttons;
    std::vector<ButtonHole*> holes;
    CollectButtons(buttons, filter);
    CollectButtonHoles(holes, filter);
    for (ButtonHead* button : buttons)
        out.push_back(button);
    for (ButtonHole* hole : holes)
        out.push_back(hole);
}

// The nearest anchor wins, and out names both the item and the index of that anchor. On equal
// distances the first one met stays, because the comparison is strict.
bool PatternEditor::PickButtonItem(const vec2& point, ButtonItem& out) const
{
    out.Clear();
    float best = std::numeric_limits<float>::max();
    auto measure = [&](ButtonBase* item) {
        const std::vector<ButtonSewingArea>& areas = item->GetSewingAreas();
        for (size_t i = 0; i < areas.size(); ++i) {
            if (!ButtonBase::MakeAnchorPoint(areas[i]).IsValid())
                continue;
            const float d = item->GetPickDistance2D(point, static_cast<int>(i));
            if (d < best) {
                best = d;
                out = ButtonItem(item, static_cast<int>(i));
            }
        }
    };
    for (Shape2D* shape : GetPatterns()) {
        if (auto* button = dynamic_cast<ButtonHead*>(shape))
            measure(button);
        auto* pattern = dynamic_cast<Pattern*>(shape);
        if (pattern == nullptr)
            continue;
        for (PrintTexture* print : pattern->listPrintTexture)
            if (auto* hole = dynamic_cast<ButtonHole*>(print))
                measure(hole);
    }
    // With no valid anchor, best is still the largest float, so the test fails and out is cleared.
    if (best <= kButtonPickRadius)
        return out.IsValid();
    out.Clear();
    return false;
}

} // namespace Quilvane
