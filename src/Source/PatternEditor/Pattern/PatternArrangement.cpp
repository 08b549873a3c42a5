/*
 * Stores where a pattern sits around the avatar's arrangement points and moves its 3D positions
 * there. The setters change one value of the arrangement and then go through Replace, which places
 * the pattern again and refreshes its cloth. Assigning a whole point goes through
 * AssignArrangement, and SetArrangementIndex picks that point from the library and gives the
 * symmetry twin the point's partner.
 */
#include <vector>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Arrangement.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

namespace {

Pattern* TwinOf(Pattern* pattern)
{
    return GetSymmetryTwin<Pattern>(pattern, false);
}

// After a placement change: not draped any more, placed again, and the
// garment's cloth follows.
void Replace(Pattern& pattern)
{
    pattern.bDraped = false;
    pattern.Arrange(false);
    if (auto* cloth = dynamic_cast<ClothController*>(pattern.GetClothController()))
        cloth->RefreshPatterns({&pattern});
}

} // namespace

void Pattern::Arrange(bool flat)
{
    PlaceAtArrangement(flat);
    // The solver steps from its own copy of the positions: without the
    // placed ones it would put the pattern back where it was.
    if (auto* cloth = dynamic_cast<ClothController*>(clothController))
        cloth->PushPatternToSolver(this, true, true);
}

void Pattern::SetArrangementType(int type)
{
    arrangement.SetShapeType(type);
    // Cleared here and in SetArrangementSpiralType; the setters for single distances, angles and
    // reverses leave it as it was.
    ucSmartPlaced = 0;
    Replace(*this);
}

void Pattern::SetArrangementArcLength(float value, bool apply)
{
    arrangement.SetArcLength(value);
    if (apply)
        Replace(*this);
}

void Pattern::SetArrangementHeight(float value, bool apply)
{
    arrangement.SetHeight(value);
    if (apply)
        Replace(*this);
}

void Pattern::SetArrangementOffset(float value, bool apply)
{
    arrangement.SetOffset(value);
    if (apply)
        Replace(*this);
}

void Pattern::SetArrangementAngleOfPattern(float angle, bool apply)
{
    // One turn at most is added or taken off: 190 becomes -170 and -200 becomes 160, while 180 and
    // -180 stay as they are. An input beyond 540 either way would still end outside the range.
    if (angle < -180.0f)
        angle += 360.0f;
    else if (angle > 180.0f)
        angle -= 360.0f;
    arrangement.SetAngle(angle);
    if (apply)
        Replace(*this);
}

void Pattern::SetArrangementAngle(float angle, bool apply)
{
    SetArrangementAngleOfPattern(angle, apply);
    Pattern* twin = TwinOf(this);
    // A twin on the mirrored point turns the other way, 30 here giving -30 there. The call goes to
    // the single-pattern setter, because SetArrangementAngle on the twin would come back to this
    // pattern.
    if (twin && twin != this && IsTwinArrangementMirrored())
        twin->SetArrangementAngleOfPattern(-angle, apply);
}

void Pattern::SetArrangementUpDownReverse(bool value)
{
    arrangement.SetUpDownReverse(value);
    Replace(*this);
}

void Pattern::SetArrangementLeftRightReverse(bool value)
{
    arrangement.SetLeftRightReverse(value);
    Replace(*this);
}

void Pattern::SetArrangementSpiralType(uint32_t value)
{
    arrangement.SetSpiralType(value);
    ucSmartPlaced = 0;
    Replace(*this);
}

bool Pattern::IsTwinArrangementMirrored() const
{
    // The cast is needed only because TwinOf takes a non-const pointer.
    const Pattern* twin = TwinOf(const_cast<Pattern*>(this));
    return twin && Arrangement::IsMirrorNamePair(arrangement, twin->arrangement);
}

void Pattern::AssignArrangement(const Arrangement& point, bool intoBuffer, bool apply)
{
    if (IsButtonHeadPattern())
        return;
    // In this mode the positions go to arrArrangedPosition3D alone: the stored arrangement stays
    // unchanged and apply has no effect.
    if (intoBuffer) {
        arrArrangedPosition3D.clear();
        PlaceOnArrangement(point, arrArrangedPosition3D, false);
        return;
    }
    SetArrangement(point, Mat4Identity(), apply);
    if (apply) {
        if (auto* cloth = dynamic_cast<ClothController*>(clothController))
            cloth->RefreshPatterns({this});
    }
}

void Pattern::SetArrangementIndex(int index)
{
    ElementVector<Arrangement*>& points = Library::GetInstance()->GetArrangements();
    Pattern* twin = TwinOf(this);
    if (index >= 0 && static_cast<size_t>(index) < points.size() && points[index]) {
        Arrangement* point = points[index];
        AssignArrangement(*point, false, true);
        auto* partner = dynamic_cast<Arrangement*>(point->GetPartner());
        // A point without a partner leaves the twin where it is.
        if (twin && twin != this && partner)
            twin->AssignArrangement(*partner, false, true);
        return;
    }
    // An index outside the list, or one whose entry is null, puts this pattern and its twin back
    // to a default arrangement.
    const Arrangement reset;
    if (!IsButtonHeadPattern()) {
        SetArrangement(reset, Mat4Identity(), true);
        if (auto* cloth = dynamic_cast<ClothController*>(clothController))
            cloth->RefreshPatterns({this});
    }
    if (twin && twin != this)
        twin->AssignArrangement(reset, false, true);
}

} // namespace Quilvane
