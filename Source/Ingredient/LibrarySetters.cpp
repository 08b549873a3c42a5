// The Library's progress forwarding, display units, gizmo type, mat-shape
// visibility, sketch display state, main-frame forwards and the release of
// shared items.
#include "Source/Ingredient/Library.h"

#include <algorithm>

#include <QCoreApplication>

#include "Source/Common/LengthUnit.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/GuiBase/ProgressManagerBase.h"
#include "Source/Ingredient/Controller.h"
#include "Source/Ingredient/LibraryPurge.h"
#include "Source/Ingredient/MatShape.h"
#include "Source/Ingredient/Texture.h"
#include "Source/PatternEditor/PuckeringProperty.h"
#include "Source/PatternEditor/SketchEditor.h"
#include "Source/PatternEditor/TopStitchStyleProperty.h"

namespace Quilvane {

namespace {

// Shared by the whole process, not held per Library. While it is null, MarkCurrentPatternModified
// reports false.
PatternEditorUpdate patternEditorUpdate = nullptr;

// The unit lengths are kept in.
constexpr int kMillimetre = 4;

// Calls apply on every mat shape whose bit is set; bits past the list are
// ignored.
template <class Apply>
void ForEachMaskedShape(const std::vector<uint32_t>& mask, SceneObjectVector<MatShape*>& shapes, Apply apply)
{
    // Each mask word covers 32 shapes, so two words reach at most 64 shapes; with 40 shapes the
    // count is 40. Taking the smaller number keeps both the mask and the list index in range.
    const size_t count = std::min(shapes.size(), mask.size() * 32);
    for (size_t i = 0; i < count; ++i) {
        // Shape 37, for example, is bit 5 of word 1. A null entry still uses up its bit, so later
        // shapes keep their positions.
        if ((mask[i / 32] >> (i % 32)) & 1u) {
            if (MatShape* shape = shapes[i])
                apply(shape);
        }
    }
}

} // namespace

// Replaces the earlier callback; passing null switches the update off again.
void SetPatternEditorUpdate(PatternEditorUpdate update)
{
    patternEditorUpdate = update;
}

// --- Progress. ---

void Library::BeginProgress()
{
    if (progressManager)
        progressManager->BeginLevel(true);
}

void Library::EndProgress(bool allLevels)
{
    if (progressManager)
        progressManager->EndLevel(allLevels);
}

bool Library::IsProgressVisible() const
{
    return progressManager && progressManager->IsVisible();
}

void Library::SetProgress(const QString& text, int percent)
{
    if (!progressManager)
        return;
    // Only the upper end is limited: 130 becomes 100, while a negative value is passed on as it
    // is.
    progressManager->SetProgress(text, std::min(percent, 100));
    // Pending events run inside this call, so their handlers can call back into the Library before
    // it returns.
    if (progressManager->IsProcessEventsEnabled() && mainFrame)
        QCoreApplication::processEvents();
}

int Library::SetProgressValue(int percent)
{
    if (!progressManager)
        return 0;
    const int result = progressManager->SetProgressValue(std::min(percent, 100));
    // The manager has already taken the new value here; only its result is dropped, and the caller
    // gets 0 when no events are processed.
    if (!progressManager->IsProcessEventsEnabled() || !mainFrame)
        return 0;
    // The result was fetched beforehand, so handlers that run now cannot alter what is returned.
    QCoreApplication::processEvents();
    return result;
}

void Library::SetProgressMode(int mode)
{
    if (progressManager)
        progressManager->SetDisplayMode(mode);
}

// --- Display units. ---

float Library::ToDisplayUnit(float millimetres) const
{
    // FromDisplayUnit passes the same two units in the opposite order, so the pair must stay
    // mirrored for a length to survive the trip to the display and back.
    return ConvertLengthUnit(millimetres, kMillimetre, lengthUnit);
}

float Library::FromDisplayUnit(float value) const
{
    return ConvertLengthUnit(value, lengthUnit, kMillimetre);
}

// --- Gizmo type. ---

void Library::SetGizmoType(int type)
{
    // Stored even without a main frame, in which case nothing is applied to the interface.
    gizmoType = type;
    if (mainFrame)
        mainFrame->ApplyGizmoType(type);
}

void Library::ApplyGizmoTypePreference()
{
    // Any preference other than 1 is taken as 0, so an unexpected stored number cannot reach the
    // main frame.
    SetGizmoType(GetGizmoTypePreference() == 1 ? 1 : 0);
}

// --- Mat shapes. ---

void Library::HideMatShapes(std::vector<uint32_t> mask)
{
    // Shapes whose bit is clear keep their current visibility; they are not shown in exchange.
    ForEachMaskedShape(mask, materialShapes, [](MatShape* shape) { shape->SetVisible(false); });
}

void Library::ShowMatShapes(std::vector<uint32_t> mask)
{
    ForEachMaskedShape(mask, materialShapes, [](MatShape* shape) { shape->SetVisible(true); });
}

// --- Sketch display state. ---

void Library::SetSketchEditorState(short state)
{
    // Stored before the editors refresh, so a refresh that reads the state from the Library gets
    // the new one.
    sketchDisplayState = state;
    for (SketchEditor* editor : *sketchEditors) {
        if (editor)
            editor->Refresh();
    }
    if (mainFrame)
        mainFrame->SetView2DSketchState(state, true);
}

void Library::DeselectSketchEditors()
{
    for (SketchEditor* editor : *sketchEditors) {
        if (editor)
            editor->Deselect();
    }
    // Cleared even when the list is empty, so no editor stays current after a deselect.
    currentSketchEditor = nullptr;
}

// --- Document change and main-frame forwards. ---

bool Library::MarkCurrentPatternModified(int a, int b, bool resetCloth)
{
    PatternEditor* editor = GetPatternEditor();
    // The && binds tighter than the ?:, so the callback runs only when there is both an editor and
    // a callback.
    const bool result = editor && patternEditorUpdate ? patternEditorUpdate(editor, a, b) : false;
    // The cloth reset does not depend on the result: it also happens when no editor took the
    // update.
    if (resetCloth && clothController)
        clothController->ResetItemState();
    return result;
}

void Library::ShowMainFramePanel(int panel, bool show, bool checkAction)
{
    if (mainFrame)
        mainFrame->ShowPanel(panel, show, checkAction);
}

void Library::ShowPropertiesAndRefresh(Element* element)
{
    if (!mainFrame)
        return;
    // A null element is still handed on to the main frame; only the panel refresh is skipped for
    // it.
    mainFrame->ShowItemProperties(element);
    if (element)
        mainFrame->RefreshPropertyPanel();
}

// --- Releasing shared items. ---

void Library::ReleaseButtonHeadStyle(ButtonHeadStyle* style)
{
    if (!style)
        return;
    // The count drops before the purge so that the purge sees the new value. The caller should not
    // use the pointer afterwards, since the purge deletes items that nobody references.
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
    // Groups are purged before materials and textures, so any reference that a deleted group gives
    // up is already gone when the second purge looks.
    PurgeUnreferenced(sewingGroups);
    PurgeMaterialsAndTextures();
}

void Library::ReleaseSecondListSeamGroup(Element* group)
{
    if (!group)
        return;
    group->DecreaseReferCount();
    PurgeUnreferenced(secondSewingGroups);
}

void Library::ReleasePuckeringStyle(PuckeringProperty* style)
{
    if (!style)
        return;
    style->DecreaseReferCount();
    PurgePuckeringStyles();
    // Rebuilt after the purge, so the listed styles are drawn up from what is left and not from a
    // style about to go.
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
    if (!webcamTexture)
        return;
    webcamTexture->DecreaseReferCount();
    PurgeUnreferenced(images);
    // With the pointer cleared, a second call returns early and does not lower the count twice.
    webcamTexture = nullptr;
}

} // namespace Quilvane
