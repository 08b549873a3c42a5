#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/PatternEditor/Editor/ButtonItemCapture.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"

namespace Quilvane {

void PatternEditor::CaptureButtonItems(unsigned int /*filter*/, ButtonItemCapture& /*out*/) const {}

void PatternEditor::CollectButtonItemsOnPatterns(const std::vector<Pattern*>& /*sources*/,
                                                 const std::vector<Shape2D*>& /*testShapes*/,
                                                 ButtonItemCapture& /*out*/, bool /*markPatterns*/, bool /*byShape*/,
                                                 unsigned int /*filter*/) const
{
}

void PatternEditor::FlipButtons(UnReMultipleOperations* /*outer*/) {}

void PatternEditor::ResetButton3DPositions(std::vector<ButtonHead*>& /*buttons*/, bool /*collectSelected*/,
                                           UnReMultipleOperations* /*outer*/)
{
}

void PatternEditor::MoveButtonItemsToLayerClones(const std::vector<Pattern*>& /*sources*/,
                                                 const std::vector<Pattern*>& /*clones*/, bool /*over*/,
                                                 UnReMultipleOperations* /*outer*/)
{
}

void PatternEditor::FindButtonLayers(const ParametricPoint& start, unsigned int cap, int side,
                                     std::vector<ParametricPoint>& layers, std::vector<int>& sides) const
{
    layers.clear();
    sides.clear();
    if (cap > 0 && start.IsValid()) {
        layers.push_back(start);
        sides.push_back(side);
    }
}

void PatternEditor::SetNumberOfSewingLayers(UnReMultipleOperations* /*outer*/) {}

} // namespace Quilvane
