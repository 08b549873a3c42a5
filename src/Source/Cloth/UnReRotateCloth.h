#pragma once

#include <cstdio>
#include <vector>

#include "Simulation/Base/VectorMath.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

// A rotation of patterns or pins that was already applied: about axis 1 by
// angle 1, and with two rotations then about axis 2 by angle 2, through the
// centre. Undo turns back in the opposite order, redo turns again. The
// selection of the drag is put back first, since the cloth turns what is
// selected. The element rotated is held by its ID; once it is gone, or
// when there is no cloth controller, nothing turns.
class UnReRotateCloth : public UnReFunctionCloth {
public:
    UnReRotateCloth(Editor2D* editor, const Element* element, std::vector<SelectedElement> selection, const vec3& axis,
                    float angle, const vec3& centre, bool vertexMode);
    UnReRotateCloth(Editor2D* editor, const Element* element, std::vector<SelectedElement> selection, const vec3& axis1,
                    const vec3& axis2, float angle1, float angle2, const vec3& centre, bool vertexMode);

    // The class line only.
    void Print(FILE* stream) const override { UnReFunction::Print(stream); }

    bool IsTwoRotations() const { return twoRotations; }
    float GetAngle1() const { return angle1; }
    float GetAngle2() const { return angle2; }
    const vec3& GetAxis1() const { return axis1; }
    const vec3& GetAxis2() const { return axis2; }
    const vec3& GetCentre() const { return centre; }

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    void Turn(bool back);

    SelectedElement element;
    std::vector<SelectedElement> selection;
    vec3 axis1;
    vec3 axis2;
    float angle1 = 0.0f;
    float angle2 = 0.0f;
    vec3 centre;
    bool vertexMode = false;
    bool twoRotations = false;
};

} // namespace Quilvane
