#pragma once

#include <cstdio>
#include <vector>

#include <QImage>
#include <QString>

#include "Simulation/Base/MathTypes.h"
#include "Source/Ingredient/Element/ElementVector.h"
#include "Source/Ingredient/Transform/Transformer3D.h"

namespace Quilvane {

// A note placed on a sketch board: where it stands (sketch coordinates), its
// stacking value, its box size and its text (rich text).
struct SketchComment {
    vec2 position{0.0f, 0.0f};
    float stackingValue = 0.0f;
    double width = 0.0;
    double height = 0.0;
    QString text;
};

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

    // The 3D window's input while the sketch mode is on, in the board's 2D
    // world coordinates (screen points in device pixels); the sketch tools
    // answer, the board alone ignores it.
    virtual void MousePress(const vec2& /*world*/, int& /*cursor*/, bool /*doubleClick*/, const vec2& /*screen*/) {}
    virtual void MouseMove(const vec2& /*screen*/, const vec2& /*world*/, const vec2& /*delta*/, bool /*buttonDown*/,
                           int& /*cursor*/)
    {
    }
    virtual void MouseRelease(const vec2& /*world*/, const vec2& /*screen*/) {}
    virtual void KeyPress(int /*key*/, int /*flags*/) {}
    virtual void KeyRelease(int /*key*/, int /*flags*/) {}
    // The sketch tool's edit mode and the points of its ghost shape.
    virtual int GetEditMode() const { return 0; }
    virtual size_t GetGhostPointCount() const { return 0; }
    // A text rectangle at the world point.
    virtual void CreateRectangle(const vec2& /*at*/, const QString& /*text*/, float /*width*/, float /*height*/,
                                 int /*style*/, bool /*filled*/)
    {
    }
    // Ends the stroke in progress (navigation takes over).
    virtual void CompleteStroke() {}

    // The board's block of the older pattern-and-cloth stream: its shapes,
    // thumbnail, the 3D camera matrix it was made with and, from stream
    // version 78, its comments. False on a cut or damaged block, and on a
    // block with shapes, whose stream form this program does not read; the
    // board then keeps what it had.
    bool ReadFromStream(FILE* file, int version);
    const QImage& GetThumbnail() const { return thumbnail; }
    const mat4& GetCameraMatrix() const { return cameraMatrix; }
    const std::vector<SketchComment>& GetComments() const { return comments; }

private:
    QImage thumbnail;
    mat4 cameraMatrix{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
    std::vector<SketchComment> comments;
};

// The document's sketch editors.
class SketchEditorList : public ElementVector<SketchEditor*> {
public:
    explicit SketchEditorList(bool ownsItems) : ElementVector<SketchEditor*>(ownsItems) {}
};

} // namespace Quilvane
