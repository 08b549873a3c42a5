/*
 * Undoes and redoes a rotation by turning the shape again, by the negated or the recorded angle,
 * instead of storing its old geometry. The shape is kept by element ID and looked up at each call.
 * With twins, the same turn goes to the instance copies and the opposite turn to the copies of the
 * symmetry partner, each about its own image of the pivot.
 */
#include "Source/PatternEditor/UnReRotateShape2D.h"

#include <QCoreApplication>

#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/UIDElement.h"
#include "Source/Ingredient/UtilityForLinkedPrimitive.h"
#include "Source/PatternEditor/Shape2D.h"

namespace Quilvane {

namespace {

// x' = m·(x, y, 1) for a 2D affine matrix.
vec2 Map(const mat3& m, const vec2& p)
{
    // The matrix is stored by columns, with the translation in m[6] and m[7]. With no rotation and
    // a translation of (10, 5), the point (2, 3) maps to (12, 8).
    return vec2(m[0] * p.x + m[3] * p.y + m[6], m[1] * p.x + m[4] * p.y + m[7]);
}

} // namespace

UnReRotateShape2D::UnReRotateShape2D(Editor2D* editor, Shape2D* shape, const vec2& pivot, float angle, bool withTwins)
    : UnReFunctionCloth(editor, QCoreApplication::translate("UnReFunction", "Rotate"))
    , shapeId(shape ? shape->GetID() : 0u)
    , pivot(pivot)
    , angle(angle)
    , withTwins(withTwins)
{
    kqAssert(shape != nullptr, "UndoFunctions", __LINE__);
}

void UnReRotateShape2D::UndoChange(Editor2D* editor)
{
    SwapSelectionBoxPoint(editor);
    Turn(-angle);
}

void UnReRotateShape2D::RedoChange(Editor2D* editor)
{
    SwapSelectionBoxPointOnRedo(editor);
    Turn(angle);
}

void UnReRotateShape2D::Turn(float degrees) const
{
    // ID 0 stands for a record made without a shape and skips the lookup. The cast also gives null
    // if the ID names an element of another type.
    auto* shape = shapeId ? dynamic_cast<Shape2D*>(UIDElement::GetInstance()->Find(shapeId)) : nullptr;
    kqAssert(shape != nullptr, "UndoFunctions", __LINE__);
    if (!shape)
        return;
    if (!withTwins) {
        shape->RotateAboutPoint(degrees, pivot);
        shape->RefreshBounds(true, false);
        return;
    }
    // The pivot in the shape's own frame; a copy turns about the point it
    // stands for in the copy's frame, mirrored on the symmetric side.
    const vec2 local = Map(shape->GetInverseWorldMatrix(), pivot);
    std::vector<Shape2D*> ring;
    GetInstanceTwins<Shape2D>(shape, ring);
    std::vector<Shape2D*> twinRing;
    if (Shape2D* twin = GetSymmetryTwin<Shape2D>(shape, true))
        GetInstanceTwins<Shape2D>(twin, twinRing);
    // The matrices are all read before the first turn, so that no pivot is computed from a frame
    // that a turn has already changed.
    std::vector<mat3> worlds;
    for (Shape2D* member : ring)
        worlds.push_back(member->GetWorldMatrix());
    // These follow the matrices of the first ring, hence the ring.size() offset below: with two
    // shapes in ring, twinRing[0] uses worlds[2].
    for (Shape2D* member : twinRing)
        worlds.push_back(member->GetWorldMatrix());
    for (size_t i = 0; i < ring.size(); ++i) {
        ring[i]->RotateAboutPoint(degrees, Map(worlds[i], local));
        ring[i]->RefreshBounds(true, false);
    }
    for (size_t i = 0; i < twinRing.size(); ++i) {
        // Mirroring reverses the sense of rotation, so x and the angle both change sign: 30
        // degrees about local (3, 4) becomes -30 degrees about (-3, 4).
        twinRing[i]->RotateAboutPoint(-degrees, Map(worlds[ring.size() + i], vec2(-local.x, local.y)));
        twinRing[i]->RefreshBounds(true, false);
    }
}

} // namespace Quilvane
