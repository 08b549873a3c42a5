// A shape's selection record: which of its outline points, lines and line
// control points were selected, so that putting the record back selects
// exactly those and not the whole shape.
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

template <typename List>
SelectedElement::Bits SelectionBits(const List& items)
{
    SelectedElement::Bits bits;
    bits.reserve(items.size());
    for (const auto* item : items)
        bits.push_back(item && item->IsSelected());
    return bits;
}

// A bit past the end of the record (the list grew since) stays unselected.
template <typename List>
void SelectByBits(const List& items, const SelectedElement::Bits& bits)
{
    for (size_t i = 0; i < items.size() && i < bits.size(); ++i) {
        if (bits[i] && items[i])
            items[i]->Select();
    }
}

} // namespace

void Shape2D::CollectSelectionStates(std::vector<SelectedElement>& out)
{
    if (!IsSelected())
        return;
    // One control-point vector per outline line, in line order.
    std::vector<SelectedElement::Bits> controlPoints;
    controlPoints.reserve(listLine.size());
    for (const Line* line : listLine)
        controlPoints.push_back(line ? SelectionBits(line->GetControlPoints()) : SelectedElement::Bits());
    // A pattern's selected cloth vertices belong to its selection too.
    const auto* pattern = dynamic_cast<const Pattern*>(this);
    out.emplace_back(this, SelectionBits(listPoint), SelectionBits(listLine), std::move(controlPoints),
                     pattern ? pattern->setSelectedVertex : std::set<uint32_t>());
}

void Shape2D::SelectFromRecord(const SelectedElement& record)
{
    SelectByBits(listPoint, record.GetPointBits());
    SelectByBits(listLine, record.GetLineBits());
    const std::vector<SelectedElement::Bits>& controlPoints = record.GetControlPointBits();
    for (size_t i = 0; i < listLine.size() && i < controlPoints.size(); ++i) {
        if (listLine[i])
            SelectByBits(listLine[i]->GetControlPoints(), controlPoints[i]);
    }
    // Cloth vertices pinned since the capture stay out; vertices the mesh
    // no longer has are dropped.
    if (auto* pattern = dynamic_cast<Pattern*>(this)) {
        for (uint32_t vertex : record.GetClothPoints()) {
            const bool pinned = vertex < pattern->arrPinnedVertex.size() && pattern->arrPinnedVertex[vertex] != 0;
            if (!pinned && vertex < pattern->uiVertexCount2D)
                pattern->setSelectedVertex.insert(vertex);
        }
    }
}

} // namespace Quilvane
