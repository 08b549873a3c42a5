/*
 * Builds, names and refreshes the outline shape of a binding. Geometry comes either from points or
 * from another shape, and selection is answered for the shape as a whole by calling Element
 * directly, past Shape2D.
 */
#include "Source/PatternEditor/Shape/BindingShape2D.h"

#include "Source/Ingredient/Element/SelectedElement.h"

namespace Quilvane {

BindingShape2D::BindingShape2D() = default;

BindingShape2D::BindingShape2D(const std::vector<vec2>& positions, const std::vector<int>& kinds, Shape2D* pattern,
                               bool closed)
    : Shape2D(positions, kinds, pattern, closed, false, false)
{
    SetBindingName();
}

// The name is made from the new shape's own ID, not taken from the source.
BindingShape2D::BindingShape2D(const Shape2D& source, Shape2D* pattern)
{
    SetOwnerPattern(pattern);
    CopyGeometryFrom(source);
    SetLocalMatrix(source.GetLocalMatrix());
    SetBindingName();
}

BindingShape2D::~BindingShape2D() = default;

void BindingShape2D::SetBindingName()
{
    SetName(QStringLiteral("Binding_Shape2D_%1").arg(GetID()));
}

void BindingShape2D::RebuildOutline(const std::vector<vec2>& positions, const std::vector<int>& kinds, Shape2D* pattern,
                                    bool closed)
{
    // Taken before the geometry is cleared and put back last, so the placement survives whatever
    // the rebuilding does to the matrix.
    const mat3 kept = GetLocalMatrix();
    ClearGeometry();
    BuildFromPoints(positions, kinds, pattern, closed, false, false);
    SetLocalMatrix(kept);
}

void BindingShape2D::CollectSelectionStates(std::vector<SelectedElement>& out)
{
    Element::CollectSelectionStates(out);
}

// The argument is ignored: only the shape's own selected state counts.
bool BindingShape2D::IsWhollySelected(bool) const
{
    return Element::IsSelected();
}

} // namespace Quilvane
