// The Library's progress forwarding, display units, gizmo type, mat-shape
// visibility, sketch display state, main-frame forwards and the release of
// shared items.
#include "Source/Ingredient/Library/Library.h"

#include <algorithm>

#include <QCoreApplication>

#include "Source/Common/LengthUnit.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/GuiBase/ProgressManagerBase.h"
#include "Source/Ingredient/Library/LibraryInterfaceState.h"
#include "Source/Ingredient/Library/LibraryPreferences.h"
#include "Source/Ingredient/Library/LibraryPurge.h"
#include "Source/Ingredient/Library/LibrarySimulationState.h"
#include "Source/Ingredient/Library/LibraryStores.h"
#include "Source/Ingredient/Library/LibraryViewStates.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/SceneGraph/PatternReleaseBatch.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/PatternEditor/Editor/SketchEditor.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"

namespace Quilvane {

namespace {

// Stays null until SetPatternEditorUpdate installs it; until then MarkCurrentPatternModified
// reports false.
PatternEditorUpdate patternEditorUpdate = nullptr;

// Calls apply on every mat shape whose bit is set; bits past the list are
// ignored.
template <class Apply>
void ForEachMaskedShape(const std::vector<uint32_t>& mask, SceneObjectVector<MatShape*>& shapes, Apply apply)
{
    // Each mask word covers 32 shapes, and shapes past the mask are left alone. With 40 shapes and
    // a one-word mask the count is 32, so shapes 32 to 39 are not visited.
    const size_t count = std::min(shapes.size(), mask.size() * 32);
    for (size_t i = 0; i < count; ++i) {
        // The word is the index divided by 32 and the bit is the remainder, lowest bit first:
        // shape 37 is bit 5 of word 1.
        if ((mask[i / 32] >> (i % 32)) & 1u) {
            if (MatShape* shape = shapes[i])
                apply(shape);
        }
    }
}

} // namespace

void SetPatternEditorUpdate(PatternEditorUpdate update)
{
    patternEditorUpdate = update;
}

// --- Progress. ---

void Library::BeginProgress()
{
    if (interfaceState->progressManager)
        interfaceState->progressManager->BeginLevel(true);
}

void Library::BeginModelessProgress()
{
    if (interfaceState->progressManager)
        interfaceState->progressManager->BeginLevel(false);
}

QObject* Library::BeginProgressWithCancelOption(bool showCancel)
{
    // Without a progress manager the result is null, so callers must test it before connecting to
    // it.
    return interfaceState->progressManager ? interfaceState->progressManager->BeginLevelWithCancelOption(showCancel)
                                           : nullptr;
}

void Library::EndProgress(bool allLevels)
{
    if (interfaceState->progressManager)
        interfaceState->progressManager->EndLevel(allLevels);
}

bool Library::IsProgressVisible() const
{
    // Without a manager the answer is false, the same as for a hidden display.
    return interfaceState->progressManager && interfaceState->progressManager->IsVisible();
}

void Library::SetProgress(const QString& text, int percent)
{
    if (!interfaceState->progressManager)
        return;
    // Only the upper end is limited: 130 becomes 100, while a negative value is passed on as it
    // is.
    interfaceState->progressManager->SetProgress(text, std::min(percent, 100));
    // Pending events are handled inside this call, so their handlers can run and change the
    // document before it returns. Callers must not be halfway through a change that such a handler
    // could see.
    if (interfaceState->progressManager->IsProcessEventsEnabled() && interfaceState->mainFrame)
        QCoreApplication::processEvents();
}

int Library::SetProgressValue(int percent)
{
    if (!interfaceState->progressManager)
        return 0;
    // The result is taken before events are processed, so it doesn't reflect anything their
    // handlers change.
    const int result = interfaceState->progressManager->SetProgressValue(std::min(percent, 100));
    // The value has reached the manager by now, but its result is dropped: 0 is returned whenever
    // events are not processed here.
    if (!interfaceState->progressManager->IsProcessEventsEnabled() || !interfaceState->mainFrame)
        return 0;
    QCoreApplication::processEvents();
    return result;
}

void Library::SetProgressMode(int mode)
{
    if (interfaceState->progressManager)
        interfaceState->progressManager->SetDisplayMode(mode);
}

// --- Display units. ---

float Library::ToDisplayUnit(float millimetres) const
{
    return ConvertLengthUnit(millimetres, kUnitMillimetre, preferences->lengthUnit);
}

float Library::FromDisplayUnit(float value) const
{
    // The reverse of ToDisplayUnit, with the two units swapped. Both read the preference at the
    // time of the call, so a value converted out must come back before the unit changes.
    return ConvertLengthUnit(value, preferences->lengthUnit, kUnitMillimetre);
}

// --- Gizmo type. ---

void Library::SetGizmoType(int type)
{
    // Stored before the main frame is asked for, so the choice is kept even when there is no main
    // frame to show it.
    preferences->gizmoType = type;
    if (interfaceState->mainFrame)
        interfaceState->mainFrame->ApplyGizmoType(type);
}

void Library::ApplyGizmoTypePreference()
{
    // A preference other than kGizmoDivided falls back to kGizmoUnified, so SetGizmoType gets one
    // of these two from here.
    SetGizmoType(GetGizmoTypePreference() == kGizmoDivided ? kGizmoDivided : kGizmoUnified);
}

// --- Mat shapes. ---

void Library::HideMatShapes(std::vector<uint32_t> mask)
{
    // A clear bit means no change, not the opposite: shapes outside the mask keep their present
    // visibility. Showing one set alone therefore takes a call to HideMatShapes and one to
    // ShowMatShapes.
    ForEachMaskedShape(mask, stores->materialShapes, [](MatShape* shape) { shape->SetVisible(false); });
}

void Library::ShowMatShapes(std::vector<uint32_t> mask)
{
    ForEachMaskedShape(mask, stores->materialShapes, [](MatShape* shape) { shape->SetVisible(true); });
}

// --- Sketch display state. ---

void Library::SetSketchEditorState(short state)
{
    // Stored before the loop, so that an editor reading the state during Refresh gets the new one.
    viewStates->sketchDisplayState = state;
    for (SketchEditor* editor : *stores->sketchEditors) {
        if (editor)
            editor->Refresh();
    }
    if (interfaceState->mainFrame)
        interfaceState->mainFrame->SetView2DSketchState(state, true);
}

void Library::DeselectSketchEditors()
{
    for (SketchEditor* editor : *stores->sketchEditors) {
        if (editor)
            editor->Deselect();
    }
    // Cleared even when the list is empty, so afterwards no editor is current.
    stores->currentSketchEditor = nullptr;
}

// --- Document change and main-frame forwards. ---

bool Library::MarkCurrentPatternModified(int a, int b, bool resetCloth)
{
    PatternEditor* editor = GetPatternEditor();
    // False also stands for a missing editor or a missing callback, not just for an update that
    // returned false.
    const bool result = editor && patternEditorUpdate ? patternEditorUpdate(editor, a, b) : false;
    // The cloth reset does not depend on the result; it happens even when no pattern editor took
    // the update.
    if (resetCloth && simulationState->clothController)
        simulationState->clothController->ResetItemState();
    return result;
}

void Library::ShowMainFramePanel(int panel, bool show, bool checkAction)
{
    if (interfaceState->mainFrame)
        interfaceState->mainFrame->ShowPanel(panel, show, checkAction);
}

void Library::ShowPropertiesAndRefresh(Element* element)
{
    if (!interfaceState->mainFrame)
        return;
    // A null element is still passed on to the main frame; only the panel refresh below is left
    // out for it.
    interfaceState->mainFrame->ShowItemProperties(element);
    if (element)
        interfaceState->mainFrame->RefreshPropertyPanel();
}

// --- Releasing shared items. ---

void Library::ReleaseButtonHeadStyle(ButtonHeadStyle* style)
{
    if (!style)
        return;
    // The count must drop before the purge, or the purge would still see this reference. The style
    // may be gone afterwards, so the caller must not use its pointer again. The other release
    // methods follow the same order.
    style->DecreaseReferCount();
    PurgeButtonHeadStylesAndDependents();
}

void Library::ReleaseButtonHoleStyle(ButtonHoleStyle* style)
{
    if (!style)
        return;
    style->DecreaseReferCount();
    PurgeButtonHoleStyles();
}

void Library::ReleasePattern(Element* pattern)
{
    if (!pattern)
        return;
    pattern->DecreaseReferCount();
    // The count has already dropped when the purge is postponed, so the pattern may stay listed
    // without references for a while.
    if (!PatternReleaseBatch::PostponePatternPurge())
        PurgePatternsAndMaterials();
}

void Library::ReleasePatternBlock(Element* block)
{
    if (!block)
        return;
    block->DecreaseReferCount();
    PurgePatternBlocks();
}

void Library::ReleaseSeamLinePairGroup(Element* group)
{
    if (!group)
        return;
    group->DecreaseReferCount();
    // Postponing skips both purges below, the one for materials and textures included.
    if (PatternReleaseBatch::PostponeGroupPurge())
        return;
    // The groups go first, so that the purge of materials and textures sees the references as they
    // stand without them.
    PurgeUnreferenced(stores->sewingGroups);
    PurgeMaterialsAndTextures();
}

void Library::ReleaseSecondListSeamGroup(Element* group)
{
    if (!group)
        return;
    group->DecreaseReferCount();
    // Unlike ReleaseSeamLinePairGroup, this purges at once without asking PatternReleaseBatch, and
    // starts no purge of materials and textures.
    PurgeUnreferenced(stores->secondSewingGroups);
}

void Library::ReleasePuckeringStyle(PuckeringProperty* style)
{
    if (!style)
        return;
    style->DecreaseReferCount();
    PurgePuckeringStyles();
    // Rebuilt after the purge, so that the list is made from the styles that remain.
    RebuildListedPuckeringStyles();
}

void Library::ReleaseTopStitchStyle(TopStitchStyleProperty* style)
{
    if (!style)
        return;
    style->DecreaseReferCount();
    PurgeTopStitchStyles();
    RebuildListedTopStitchStyles();
}

void Library::ReleaseWebcamTexture()
{
    if (!stores->webcamTexture)
        return;
    stores->webcamTexture->DecreaseReferCount();
    PurgeUnreferenced(stores->images);
    // Cleared whether or not the purge removed the texture, so a second call returns early and
    // cannot lower the count twice.
    stores->webcamTexture = nullptr;
}

} // namespace Quilvane
