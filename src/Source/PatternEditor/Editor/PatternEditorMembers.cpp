// The starting values of the pattern editor's members, given once by the
// constructor and again whenever the editor starts over.
#include <QString>

#include <QtAlgorithms>

#include "Source/DXF/GradingRuleTable.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Simulate/ClothControllerFactory.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Garment/GarmentInfoData.h"
#include "Source/PatternEditor/Garment/GarmentInfoTexts.h"

namespace Quilvane {

namespace {

constexpr uint32_t kDefaultDisplayFlags = 0xBF07FED5u;
} // namespace

void PatternEditor::InitMembers()
{
    Initialize();
    SetName(QStringLiteral("2D Pattern Design"));
    displayFlags = kDefaultDisplayFlags;
    autoDisplayFlags = 0;
    for (int i = 0; i < kViewSwitchCount; ++i)
        viewSwitches[i] = 0;
    SetViewSwitch(kShowDummyShapes, true);
    SetViewSwitch(kShowReferenceLines, true);
    SetViewSwitch(kShowCutLines2D, true);
    SetViewSwitch(kFrameDrawn, true);
    showPatternNames = false;
    hideModularSewing = 0;

    // The handles of a texture edit, kinds in member order; every other
    // one starts active.
    constexpr int kHandleKinds[kTextureEditHandleCount] = {0, 0, 1, 2, 3, 3};
    for (int i = 0; i < kTextureEditHandleCount; ++i)
        textureEditHandles[static_cast<size_t>(i)] = {kHandleKinds[i], i % 2 == 0};
    ClearPlacementPreview();

    // The tool state: no companion tool, new previews, no picked items.
    companionTool.reset();
    Reset();
    synchronizedPosition = -1;
    returnModeAfterPlacing = EditModeEditPattern;
    returnModeAfterAxis = EditModeEditPattern;
    transformBoxReset = false;
    pointAndLineMode = false;
    placingPreview = false;
    ClearModeTemporaries();

    uvGuideState[0] = false;
    uvGuideState[1] = false;
    uvGuideLock = false;
    uvGuideBox.Reset();
    selectionBox.Reset();
    axisLines.clear();
    pickedAxisLine = nullptr;
    axisState = 256;

    ResetNamedTransformers();
    displayBit800Enabled = true;
    ClearGarment();
}

void PatternEditor::ClearGarment()
{
    int synchronized = synchronizedPosition;
    PurgeClothRecords(synchronized);
    synchronizedPosition = synchronized;
    ClearCopyBuffer();
    // The cloth simulates the garment's items: it goes before they do.
    Library* library = Library::GetInstance();
    if (library->GetPatternEditor() == this && library->GetClothController()) {
        if (ClothControllerFactory* factory = GetClothControllerFactory())
            factory->DeleteClothController(true);
    }
    ClothItems::DeleteAll();
    // Releasing the items leaves the block manager's blocks and name, and
    // the grading sizes of the pattern list, to be reset here.
    GetPatternBlocks().Clear();
    GetPatterns().Reset();
    qDeleteAll(gradingRuleTables);
    gradingRuleTables.clear();
    ReleaseOpenedStyles();
    // The next garment brings its own information, or none.
    *garmentInfoData = GarmentInfoData();
    *garmentInfoTexts = GarmentInfoTexts();
    // A texture edit of the garment gone is not recorded.
    savedTextureTransforms.clear();
    segmentSets.Clear(true);
    pendingUpdateLevel = 0;
    ClearModeTemporaries();
    ClearPlacementPreview();
    Reset();
    // A new editor works in the transform pattern mode.
    SetEditMode(EditModeTransformPattern, false, false);
}

void PatternEditor::ClearPlacementPreview()
{
    placingPreview = false;
    if (GetViewSettingHooks().dropPlacementPreview)
        GetViewSettingHooks().dropPlacementPreview();
}

} // namespace Quilvane
