#pragma once

#include <cstdint>
#include <vector>

#include "Simulation/Base/MathTypes.h"

namespace Quilvane {

class BoundingRectangle;
class Element;
class Shape2D;
class Transformer;

// What a shape asks of the pattern editor, its 2D view and the running cloth
// simulation. The pattern editor installs one while it exists; without one
// there is no pattern editor, and shapes behave accordingly (no edit mode,
// no selection box, nothing handed to a simulation).
class Shape2DServices {
public:
    virtual ~Shape2DServices();

    // The editor's current 2D edit mode.
    virtual int GetEditMode() const;
    // True while an editor operation holds its temporary shape.
    virtual bool HasTemporaryShape() const;
    // World length of one pixel of the active 2D view; 0 without a view.
    virtual float GetPixelSize() const;
    // The editor's selection box; null when it keeps none.
    virtual BoundingRectangle* GetSelectionBox();

    // A shape's outline geometry was rebuilt.
    virtual void OnShapeGeometryChanged(Shape2D* shape);
    // Marks the bindings, pipings and zipper tapes on the shape's pattern
    // for re-creation (a shape reached update level 5 or above).
    virtual void MarkAttachedTrimsForRecreate(Shape2D* shape);
    // The position of a comment in the comment list of a 2D editor node;
    // false when the node keeps no such comment.
    virtual bool FindCommentIndex(const Transformer* editor, const Element* comment, uint32_t& index) const;

    // The fold of an inner shape handed to the simulation: its bending
    // stiffness scale, and its rest sine angle for the listed bending-wing
    // elements. Nothing without a simulation mesh.
    virtual void ApplyFoldStiffness(Shape2D* shape, float scale);
    virtual void ApplyFoldRestSineAngle(const std::vector<uint32_t>& bendingWingIndices, float sine);

    // Drawing
    // The editor shows its UV guide, and draws it as a manual line.
    virtual bool IsUVGuideShown() const { return false; }
    virtual bool IsUVGuideManualLine() const { return false; }
    // The editor's list of selected items holds something.
    virtual bool HasSelectedItems() const { return false; }
    // A selected tack of the editor's basting list (on the pattern or on
    // the avatar) refers to the pattern.
    virtual bool HasSelectedTackOn(const Shape2D* /*pattern*/) const { return false; }
};

// Installs the services (null removes them) and returns the previous ones;
// the caller keeps ownership.
Shape2DServices* SetShape2DServices(Shape2DServices* services);
Shape2DServices* GetShape2DServices();

// The outline colours by shape kind, from the colour settings.
enum class ShapeLineColorKind { PatternOutline, Hole, ChalkShape, InnerShape };
using ShapeLineColorSource = vec3 (*)(ShapeLineColorKind kind);
// The colour settings install their source; without one the defaults hold:
// pattern outline (0.2, 0.2, 0.2), hole (0.2, 0.2, 0.55), chalk shape
// (127, 117, 188) / 255, inner shape (0.55, 0.2, 0.2).
void SetShapeLineColorSource(ShapeLineColorSource source);
vec3 GetShapeLineColor(ShapeLineColorKind kind);
// The program's source: the 2D view's colour settings (pattern, dart,
// base-line and internal-shape colours), read at each call so that a loaded
// style file shows on the next colour refresh.
void InstallShapeLineColorSettings();

} // namespace Quilvane
