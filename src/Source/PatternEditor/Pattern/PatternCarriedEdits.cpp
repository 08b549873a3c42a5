// Pattern operations that reach what the pattern owns: the selected-line
// setters its inner shapes must follow, the display settings its prints,
// stitches and annotations share, and the transforms its prints ride on.

#include <utility>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

namespace {

// Applies a callable to each shape that is not null, in list order. The callable receives a
// reference, so it needs no null check of its own.
template <class Apply>
void ForEachInnerShape(Shape2DList& shapes, Apply apply)
{
    for (Shape2D* shape : shapes) {
        if (shape)
            apply(*shape);
    }
}

} // namespace

// The pattern's own lines first (the Shape2D form, not virtual), then the
// same call on each inner shape; a list is copied for each receiver.
#define QV_CARRY_TO_INNER_SHAPES(Function, Type)                                                                       \
    void Pattern::Function(Type value)                                                                                 \
    {                                                                                                                  \
        Shape2D::Function(value);                                                                                      \
        ForEachInnerShape(listInnerShape, [&value](Shape2D& shape) { shape.Function(value); });                        \
    }

// In the vector forms the pattern and each inner shape receive the whole list; it is not divided
// among them.
QV_CARRY_TO_INNER_SHAPES(SetSelectedLinesRubberBand, bool)
QV_CARRY_TO_INNER_SHAPES(SetLinesRubberBand, std::vector<bool>)
QV_CARRY_TO_INNER_SHAPES(SetSelectedLinesRubberBandK, int)
QV_CARRY_TO_INNER_SHAPES(SetLinesRubberBandK, std::vector<int>)
QV_CARRY_TO_INNER_SHAPES(SetSelectedLinesSeamTaping, bool)
QV_CARRY_TO_INNER_SHAPES(SetLinesSeamTaping, std::vector<bool>)
QV_CARRY_TO_INNER_SHAPES(SetSelectedLinesSeamTapingWidth, float)
QV_CARRY_TO_INNER_SHAPES(SetLinesSeamTapingWidth, std::vector<float>)
QV_CARRY_TO_INNER_SHAPES(SetSelectedLinesSeamTapingStretch, float)
QV_CARRY_TO_INNER_SHAPES(SetLinesSeamTapingStretch, std::vector<float>)
QV_CARRY_TO_INNER_SHAPES(SetSelectedLinesSeamTapingShear, float)
QV_CARRY_TO_INNER_SHAPES(SetLinesSeamTapingShear, std::vector<float>)
QV_CARRY_TO_INNER_SHAPES(SetSelectedLinesSeamTapingBending, float)
QV_CARRY_TO_INNER_SHAPES(SetLinesSeamTapingBending, std::vector<float>)
QV_CARRY_TO_INNER_SHAPES(SetSelectedLinesSideGeometry, bool)
QV_CARRY_TO_INNER_SHAPES(SetSelectedLinesSideRadius, int)
QV_CARRY_TO_INNER_SHAPES(SetLinesSideRadius, std::vector<int>)
QV_CARRY_TO_INNER_SHAPES(SetSelectedLinesDoubleSide, bool)
QV_CARRY_TO_INNER_SHAPES(SetLinesDoubleSide, std::vector<bool>)
QV_CARRY_TO_INNER_SHAPES(SetSelectedLinesRubberBandLength, float)
QV_CARRY_TO_INNER_SHAPES(SetLinesRubberBandLength, std::vector<float>)
QV_CARRY_TO_INNER_SHAPES(SetSelectedLinesRubberBandRatio, int)
QV_CARRY_TO_INNER_SHAPES(SetLinesRubberBandRatio, std::vector<int>)

#undef QV_CARRY_TO_INNER_SHAPES

void Pattern::SetLinesSideGeometry(std::vector<bool> values)
{
    // Zipper teeth keep the side geometry their trim gives them.
    if (IsZipperTeethPattern())
        return;
    // Written out by hand because of the early return above, which the macro cannot express. For
    // zipper teeth the inner shapes are therefore left alone too.
    Shape2D::SetLinesSideGeometry(values);
    ForEachInnerShape(listInnerShape, [&values](Shape2D& shape) { shape.SetLinesSideGeometry(values); });
}

void Pattern::SetOpacity(float alpha)
{
    // Both calls name the FabricShape2D form, so an override in a derived class is not entered and
    // the prints take exactly the alpha given.
    FabricShape2D::SetOpacity(alpha);
    for (PrintTexture* print : listPrintTexture) {
        if (print)
            print->FabricShape2D::SetOpacity(alpha);
    }
}

void Pattern::SetDisplayFlag(bool shown)
{
    // An unchanged flag returns before the prints are touched, so a print whose visibility was set
    // separately keeps it.
    if (shown == bDisplayFlag)
        return;
    bDisplayFlag = shown;
    for (PrintTexture* print : listPrintTexture) {
        if (print)
            print->SetVisible(shown);
    }
}

void Pattern::SetDecorativeStitchesShown(bool shown)
{
    // Visibility is set on the regions of a stitch, not on the stitch itself. The lambda takes a
    // Shape2D so that it serves the pattern and its inner shapes alike.
    auto showStitchesOf = [shown](Shape2D& shape) {
        for (ThickParametricLine* stitch : shape.GetDecorStitches()) {
            if (!stitch)
                continue;
            for (ThickRegion* region : stitch->GetRegions()) {
                if (region)
                    region->SetVisible(shown);
            }
        }
    };
    showStitchesOf(*this);
    ForEachInnerShape(listInnerShape, showStitchesOf);
}

void Pattern::SetTransforms(const std::map<const Shape2D*, mat3>& transforms, bool linked, bool carryPrints)
{
    std::vector<Pattern*> patterns;
    GetLinkedPrimitives<Pattern>(this, linked, linked, patterns);
    // World matrices: the flat mesh lies in world coordinates, and a print's
    // carry is the same from either kind of matrix.
    std::vector<mat3> previous;
    // These must be read before the transforms are restored below. Entry i belongs to patterns[i],
    // so both vectors must keep the same order.
    for (const Pattern* pattern : patterns)
        previous.push_back(pattern->GetWorldMatrix());
    Shape2D::RestoreTransforms(transforms, linked);
    for (size_t i = 0; i < patterns.size(); ++i) {
        patterns[i]->CarryMesh2D(previous[i]);
        if (carryPrints)
            patterns[i]->CarryPrints(previous[i]);
    }
}

// Replaces each print's local matrix so that the print keeps its world placement although the
// pattern has moved. It must run after the pattern has its new matrix, with the old world matrix
// passed in.
void Pattern::CarryPrints(const mat3& previous)
{
    const mat3 current = GetWorldMatrix();
    // Current times carry gives previous again, so the pattern's change cancels out. If the
    // pattern moves from x = 10 to x = 25, carry shifts by -15: a print at local x = 4 goes to
    // -11, and 25 - 11 is still 14 in the world. The current matrix has to be invertible.
    const mat3 carry = Mat3Multiply(Mat3Inverse(current), previous);
    for (PrintTexture* print : listPrintTexture) {
        if (!print)
            continue;
        print->SetLocalMatrix(Mat3Multiply(carry, print->GetLocalMatrix()));
        print->FollowPatternTransform(previous, current);
    }
    // The prints' local matrices have changed, so the bounds are refreshed once after the loop
    // rather than for each print.
    if (!listPrintTexture.empty())
        RefreshBounds(true, false);
}

void Pattern::SetAnnotationFontSize(int size)
{
    for (Annotation2D* annotation : listMemo) {
        if (annotation)
            annotation->SetFontSize(size);
    }
}

namespace {

// The shared label fonts start at the 12- and 15-point sizes of the views.
int labelFontSize = 12;
// Both sizes live at file level, so a change applies to all patterns at once.
int largeLabelFontSize = 15;

// Accepts 1 to 1000. The setters ignore other values, so 0 or 1001 leaves the former size in
// force.
bool IsUsableFontSize(int size)
{
    return size > 0 && size <= 1000;
}

} // namespace

void Pattern::SetLabelFontSize(int size)
{
    if (IsUsableFontSize(size))
        labelFontSize = size;
}

void Pattern::SetLargeLabelFontSize(int size)
{
    if (IsUsableFontSize(size))
        largeLabelFontSize = size;
}

int Pattern::GetLabelFontSize()
{
    return labelFontSize;
}

int Pattern::GetLargeLabelFontSize()
{
    return largeLabelFontSize;
}

void Pattern::FlipNormal()
{
    kqAssert(uiVertexCount2D > 0, "Source/PatternEditor/Pattern", __LINE__);
    if (uiVertexCount2D == 0)
        return;
    // Taken before the scaling, because CarryMesh2D needs the matrix the mesh was last placed
    // with.
    const mat3 previous = GetWorldMatrix();
    const vec2 centre = GetBoundingBoxCenter();
    // The factor -1 in x mirrors the pattern left to right about its own centre, so it stays in
    // place.
    ScaleAboutPoint(vec2(-1.0f, 1.0f), centre, true, true, false);
    CarryMesh2D(previous);
    // The print shown on the front now faces the back.
    for (PrintTexture* print : listPrintTexture) {
        if (print == nullptr)
            continue;
        // The else matters: with two separate tests a print changed from 1 to 2 would be changed
        // straight back. Other render types stay as they are.
        if (print->GetRenderType() == 1)
            print->SetRenderType(2);
        else if (print->GetRenderType() == 2)
            print->SetRenderType(1);
    }
    // Exchanging two corners reverses the winding, so (4, 7, 9) becomes (4, 9, 7). The bound t + 2
    // leaves an incomplete last triple alone.
    for (size_t t = 0; t + 2 < baTri.size(); t += 3)
        std::swap(baTri[t + 1], baTri[t + 2]);
    // The voxel grid is built over the 2D mesh, so it is rebuilt after the mesh has been carried.
    RebuildVoxels();
    // A fold of a degrees becomes one of 360 - a: its rest sine changes sign.
    for (Shape2D* inner : listInnerShape)
        if (inner != nullptr && inner->GetInnerRestSineAngle() != 0.0f)
            inner->SetInnerRestSineAngle(-inner->GetInnerRestSineAngle());
}

} // namespace Quilvane
