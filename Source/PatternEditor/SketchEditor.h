#pragma once

#include "Source/Ingredient/ElementVector.h"
#include "Source/Ingredient/Transformer3D.h"

namespace Quilvane {

// A sketch board of the document: a node under the sketch-design root whose
// sketch items the 2D editor aids draw and edit. This layer needs only its
// node and the two visibility operations; the sketch tools give it items.
class SketchEditor : public Transformer3D {
public:
    SketchEditor();
    ~SketchEditor() override;

    // Deselects each of its sketch items; nothing without items.
    virtual void DeselectItems();
    // Hides each of its comment items; nothing without comments.
    virtual void HideComments();
    // Brings its display up to date after the sketch display state changed.
    virtual void Refresh() {}
    // Draws the board over the 3D view of that size (window pixels) while
    // the sketch mode is on; the sketch tools give it its drawing.
    virtual void DrawOverlay(int /*width*/, int /*height*/) {}
    // What resetting the tools asks of the board (the sketch tools answer):
    // whether a stroke is in the middle of being placed, a display state
    // that waits to be applied, and ending the current operation.
    virtual bool IsPlacingCopyMode() const { return false; }
    virtual bool GetPendingState(short& /*state*/) const { return false; }
    virtual void CancelOperation() {}
};

// The document's sketch editors.
class SketchEditorList : public ElementVector<SketchEditor*> {
public:
    explicit SketchEditorList(bool ownsItems) : ElementVector<SketchEditor*>(ownsItems) {}
};

} // namespace Quilvane
