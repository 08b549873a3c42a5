#pragma once

#include <vector>

#include "Simulation/Base/MathTypes.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

// The flat outline a binding trim draws on a pattern: a plain shape (no
// fabric, no mesh) among the pattern's contained shapes, told apart by
// IsBindingShape. Named "Binding_Shape2D_<ID>".
class BindingShape2D : public Shape2D {
public:
    // No name is set.
    BindingShape2D();
    // The outline from positions and point kinds (0 corner, > 0 control
    // point), owned by the pattern, closed when asked.
    BindingShape2D(const std::vector<vec2>& positions, const std::vector<int>& kinds, Shape2D* pattern, bool closed);
    // A copy of the source's outline and matrix for the pattern.
    BindingShape2D(const Shape2D& source, Shape2D* pattern);
    ~BindingShape2D() override;

    // Refreshes the outline from positions already in the shape's own frame,
    // keeping its matrix.
    void RebuildOutline(const std::vector<vec2>& positions, const std::vector<int>& kinds, Shape2D* pattern,
                        bool closed);

    // The whole shape when it is selected (not its outline items).
    void CollectSelectionStates(std::vector<SelectedElement>& out) override;
    bool IsWhollySelected(bool withChildren) const override;
    bool IsBindingShape() const override { return true; }

private:
    void SetBindingName();
};

} // namespace Quilvane
