/*
 * Empties the editor's working state piece by piece, from the copy buffer and the redo records to
 * the stored poses. ReleaseAll is the full teardown: it runs ClearEditor first, while the other
 * members are still whole, and then calls several of the smaller functions here. Those can also
 * run alone to reset one part. Two helpers stand apart from this, one handing a controller to the
 * patterns and one growing a bounding box over shapes.
 */
#include <algorithm>

#include <QtAlgorithms>

#include "Source/Cloth/Trim/TrimObject.h"
#include "Source/Common/KqAssert.h"
#include "Source/DXF/GradingRuleTable.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLineStitch.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"

namespace Quilvane {

void PatternEditor::ClearCopyBuffer()
{
    copyFromOtherInstance = false;
    // What lies on the copied patterns and shapes goes before them.
    copiedSubLayers.clear();
    copiedSeamLinePairGroups.Clear(false);
    copiedPrintTextures.Clear(false);
    copiedShapes.Clear(false);
    copiedPatterns.Clear(false);
    copiedButtonItems.clear();
    copiedButtonPositions.clear();
    copiedButtonMatrices.clear();
    copiedButtonPairs.clear();
    pasteOffset = vec2(0.0f, 0.0f);
    copiedTrims.clear();
    // The 3D button tool's copies were made of the buffer.
    AskEditButtonTool(EditButtonToolCall::ReleaseCopies);
}

// Keeps the records up to and including the current position. With curStackPos 2 and six records,
// three are kept and history rows 5, 4 and 3 go in that order; with -1 the whole stack goes.
void PatternEditor::DiscardRedoRecords()
{
    const size_t kept = static_cast<size_t>(curStackPos + 1);
    // From the top, so that the history loses its last rows first.
    while (undoStack.size() > kept) {
        // Popping first makes the new size equal to the index of the row just lost.
        undoStack.pop_back();
        if (mainFrame)
            mainFrame->RemoveHistoryItem(static_cast<int>(undoStack.size()));
    }
}

void PatternEditor::ClearObjectMap()
{
    objectMap.clear();
}

void PatternEditor::ClearTemporaryListPair()
{
    for (std::vector<PreviewMark>& marks : temporaryListPair)
        marks.clear();
}

void PatternEditor::ClearEdgeGrid()
{
    edgeGridOwner = nullptr;
    edgeGrid.reset();
    edgeGridEdges.clear();
    edgeGridEdges2.clear();
    edgeGridCount = 0;
}

void PatternEditor::ResetNamedTransformers()
{
    storedAvatarId = QStringLiteral("NULL");
    storedPelvisId = -1;
    storedPoseValues.clear();
    for (std::unique_ptr<Transformer3D>* pose : {&storedDefaultPose, &storedPose}) {
        // The smart pointer gives up the node before DeleteOwned destroys it, so it is not deleted
        // a second time.
        if (Transformer3D* node = pose->release())
            Transformer3D::DeleteOwned(node);
    }
}

void PatternEditor::ResetToolParameterRecord1()
{
    toolParameterRecords[0] = {5.0f, 1, false, true, 0};
}

void PatternEditor::ResetToolParameterRecord2()
{
    toolParameterRecords[1] = {5.0f, 1, false, false, 0};
}

void PatternEditor::AttachPatternsToClothController(Controller* controller)
{
    kqAssert(controller != nullptr, "Source/PatternEditor/PatternEditorRelease", __LINE__);
    for (Shape2D* shape : GetPatterns()) {
        if (auto* pattern = dynamic_cast<Pattern*>(shape))
            pattern->SetClothController(controller);
    }
}

void PatternEditor::ReleaseAll()
{
    // The records may reach back into the editor while they go.
    ClearEditor();
    ClearObjectMap();
    ClearCopyBuffer();
    segmentSets.Clear(false);
    ghostThickLine.reset();
    ghostStitchPair.reset();
    sewingInProgress.reset();
    editedSeamLine = nullptr;
    editedSeamGroup = nullptr;
    SaveSteamBrushSettings();
    secondShapeList.Clear(false);
    // The list holds plain pointers, so the tables must be deleted before it is cleared, or they
    // would leak.
    qDeleteAll(gradingRuleTables);
    gradingRuleTables.clear();
    ownedItems.clear();
    ResetNamedTransformers();
}

void PatternEditor::ExtendPrintLayoutBounds(const PatternEditor& /*editor*/, const std::vector<Shape2D*>& shapes,
                                            vec2& minimum, vec2& maximum)
{
    // Grows the box it is given and does not reset it, so the caller starts from an inverted one.
    // Boxes from (0, 0) to (10, 5) and from (8, -2) to (12, 3) then give (0, -2) to (12, 5). With
    // no shapes the box stays inverted, which a caller can test for.
    const auto extend = [&](const BoundingRectangle& box) {
        minimum.x = std::min(minimum.x, box.GetMin().x);
        minimum.y = std::min(minimum.y, box.GetMin().y);
        maximum.x = std::max(maximum.x, box.GetMax().x);
        maximum.y = std::max(maximum.y, box.GetMax().y);
    };
    for (const Shape2D* shape : shapes) {
        if (shape)
            extend(shape->GetBoundingRectangle());
    }
}

} // namespace Quilvane
