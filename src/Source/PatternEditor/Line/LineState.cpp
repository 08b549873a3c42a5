// Read-only facts about a line: selection of its points, handles and notches
// (on its twins too), its avatar tape, its associations and the cross-section
// profile of its seam taping.

#include <algorithm>
#include <cmath>

#include <QtGlobal>

#include "Source/Common/FabricSliderTables.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Avatar/AvatarTapeSource.h"
#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/PatternPhysicalProperty.h"
#include "Source/PatternEditor/Shape/Notch.h"

namespace Quilvane {

using namespace LineDetail;

namespace {

// Answers questions about a line from its current state: whether its points, handles or notches
// are selected, whether its avatar tape still matches, and how its taping profile is shaped. The
// wider selection queries repeat the scan over the instance ring, the symmetry partner or the
// linked lines. The profile functions work from their arguments: GetSideProfileRadius gives the
// distance from the middle of the width to the surface, and GetSideProfileAngle uses such a
// distance, passed as c, to give the direction.
constexpr float kHalfPi = 1.5707964f;

// The percent applies to the half width b and is halved again when double sided: b = 10 at 50
// percent gives 5, or 2.5. GetSideProfileOffset derives the same radius from the full width, so
// the two must change together.
float CornerRadius(float b, int doubleSide, int radiusPercent)
{
    const float r = static_cast<float>(radiusPercent) / 100.0f * b;
    return doubleSide != 0 ? r / 2.0f : r;
}

// The first of the marks within 1e-5 of a, else a.
float Snap(float a, std::initializer_list<float> marks)
{
    for (float mark : marks) {
        if (std::fabs(a - mark) <= kTiny)
            return mark;
    }
    return a;
}

} // namespace

bool Line::IsSeamTaping() const
{
    kqAssert(!(bSeamTaping && !tapingFabric), kSource, __LINE__);
    return bSeamTaping;
}

int Line::GetSideRadiusPercent() const
{
    return bSideGeometry ? iSideRadiusPercent : 0;
}

namespace {

// The slider position of a value of the line's taping fabric; 0 without one.
float TapingSliderValue(const std::shared_ptr<Fabric>& fabric, float PhysicalProperty::*value)
{
    return fabric ? static_cast<float>(
                        PhysicalPropertyToUIValue(fabric->GetPhysicalProperty().*value, SliderKindOf(value)))
                  : 0.0f;
}

} // namespace

float Line::GetTapingStretch() const
{
    return TapingSliderValue(tapingFabric, &PhysicalProperty::fSuK);
}

float Line::GetTapingShear() const
{
    return TapingSliderValue(tapingFabric, &PhysicalProperty::fHK);
}

float Line::GetTapingBending() const
{
    return TapingSliderValue(tapingFabric, &PhysicalProperty::fBuK);
}

bool Line::HasSelectedControlPoint() const
{
    if (iLineType == 0)
        return false;
    // listPoint is indexed up to this count unchecked, so the count must not exceed the list.
    const unsigned int n = GetCurvePointCount();
    for (unsigned int i = 0; i < n; ++i) {
        if (listPoint[i]->IsSelected())
            return true;
    }
    return false;
}

bool Line::AnyOtherInstanceHasSelectedControlPoint() const
{
    if (iLineType == 0)
        return false;
    // The instances form a ring; the walk ends on returning to this line or at a null link.
    for (const Instance* it = GetNext(); it && it != this; it = it->GetNext()) {
        const Line* line = dynamic_cast<const Line*>(it);
        if (line && line->HasSelectedControlPoint())
            return true;
    }
    return false;
}

bool Line::PartnerHasSelectedControlPoint() const
{
    const Line* partner = GetSymmetryTwin<Line>(const_cast<Line*>(this), true);
    return partner && partner->HasSelectedControlPoint();
}

bool Line::AnyInstanceControlPointMarked() const
{
    if (iLineType == 0)
        return false;
    const unsigned int n = GetCurvePointCount();
    const Instance* it = this;
    do {
        if (const Line* line = dynamic_cast<const Line*>(it)) {
            // Another instance may hold fewer points than this line, so the smaller count bounds
            // the index.
            const size_t count = std::min<size_t>(n, line->listPoint.size());
            for (size_t i = 0; i < count; ++i) {
                if (line->listPoint[i]->IsSelecting())
                    return true;
            }
        }
        it = it->GetNext();
    } while (it && it != this);
    return false;
}

bool Line::AnyLinkedNotchSelected()
{
    if (listNotch.empty())
        return false;
    std::vector<Line*> lines;
    CollectLinkedLines(true, lines);
    for (Line* line : lines) {
        for (Notch* notch : line->listNotch) {
            if (notch->IsSelected())
                return true;
        }
    }
    return false;
}

bool Line::HasSelectedBoundHandle() const
{
    if (iLineType != 3)
        return false;
    for (const Point* point : listPoint) {
        if (point->IsHandleBinded() && point->IsSelected())
            return true;
    }
    return false;
}

bool Line::IsLineOrPointSelected() const
{
    if (IsSelected())
        return true;
    const unsigned int count = GetPointCount();
    for (unsigned int i = 0; i < count; ++i) {
        const Point* point = GetPoint(i);
        if (point && point->IsSelected())
            return true;
    }
    return false;
}

bool Line::IsLineOrEndSelected() const
{
    return IsSelected() || (startPoint && startPoint->IsSelected()) || (endPoint && endPoint->IsSelected());
}

bool Line::IsOtherHandleSelected(const Point* point) const
{
    // Two stored points mean a single cubic segment, as in SampleBezier, where each handle has
    // exactly one counterpart.
    if (iLineType != 3 || !point || point->GetKind() != 3 || listPoint.size() != 2)
        return false;
    const Point* other = nullptr;
    if (point == listPoint[0])
        other = listPoint[1];
    else if (point == listPoint[1])
        other = listPoint[0];
    return other && other->AnyLinkedSelected(true, true, true);
}

bool Line::IsAvatarTapeValidIn(const std::vector<unsigned int>& tapeVertexCounts) const
{
    if (iAvatarTapeIndex < 0 || static_cast<size_t>(iAvatarTapeIndex) >= tapeVertexCounts.size())
        return false;
    // The index alone could point at a changed tape, so the recorded vertex count must match too:
    // index 1 with count 40 fits {12, 40} but not {12, 38}.
    return tapeVertexCounts[static_cast<size_t>(iAvatarTapeIndex)] == uiAvatarTapeVertexCount;
}

bool Line::IsAvatarTapeValid() const
{
    return IsAvatarTapeValidIn(CollectAvatarTapeVertexCounts());
}

bool Line::HasSameAssociations(const Line* other) const
{
    // Equal sizes plus containment one way make the lists equal in any order, provided neither
    // holds an object twice.
    if (!other || other->associatedObjects.size() != associatedObjects.size())
        return false;
    for (const void* object : associatedObjects) {
        if (!other->HasAssociation(object))
            return false;
    }
    return true;
}

bool Line::HasAssociation(const void* object) const
{
    return std::find(associatedObjects.begin(), associatedObjects.end(), object) != associatedObjects.end();
}

// Works on a cross-section with a running from 0 to 2b and the middle at b: squared height of the
// surface plus squared distance to the middle gives the squared radius. Single sided, the height
// rises over a quarter circle, stays at r and falls again; double sided, it does so twice and
// touches 0 at b. For b = 10, 50 percent, single sided and a = 2, h2 is 25 - 9 + 64 = 80, a radius
// of about 8.94.
float Line::GetSideProfileRadius(float a, float b, int doubleSide, int radiusPercent)
{
    const float r = CornerRadius(b, doubleSide, radiusPercent);
    if (r == 0.0f)
        return std::fabs(b - a);
    // Rounding can leave a slightly off a region boundary; without the snap, a value just past 2b
    // would count as outside and give 0.
    if (std::fabs(a) < kTiny)
        a = 0.0f;
    else if (doubleSide == 0)
        a = Snap(a, {r, 2.0f * b - r, 2.0f * b});
    else
        a = Snap(a, {r, b - r, b, b + r, 2.0f * b});

    auto sq = [](float x) { return x * x; };
    bool inRegion = true;
    float h2 = 0.0f;
    if (a >= 0.0f && a < r)
        h2 = sq(r) - sq(r - a) + sq(b - a);
    else if (doubleSide == 0) {
        if (r <= a && a < 2.0f * b - r)
            h2 = sq(a - b) + sq(r);
        else if (2.0f * b - r <= a && a <= 2.0f * b)
            h2 = sq(r) - sq(a + r - 2.0f * b) + sq(a - b);
        else
            inRegion = false;
    } else {
        if (r <= a && a < b - r)
            h2 = sq(b - a) + sq(r);
        else if (b - r <= a && a < b)
            h2 = sq(r) - sq(a + r - b) + sq(b - a);
        else if (b <= a && a < b + r)
            h2 = sq(r) - sq(b + r - a) + sq(a - b);
        else if (b + r <= a && a < 2.0f * b - r)
            h2 = sq(a - b) + sq(r);
        else if (2.0f * b - r <= a && a <= 2.0f * b)
            h2 = sq(r) - sq(a + r - 2.0f * b) + sq(a - b);
        else
            inRegion = false;
    }
    // The radius percent and the width come from the document; a profile
    // they leave undefined is drawn flat at that place rather than stopping.
    if (!inRegion) {
        qCWarning(lcModel, "Side profile: across position %g outside the taping of half width %g",
                  static_cast<double>(a), static_cast<double>(b));
        return 0.0f;
    }
    // Where height and distance both vanish, as at b when double sided, rounding may leave a small
    // value of either sign.
    if (std::fabs(h2) < 0.001f)
        return 0.0f;
    if (!(h2 > 0.0f)) {
        qCWarning(lcModel, "Side profile: no radius at across position %g (radius percent %d)", static_cast<double>(a),
                  radiusPercent);
        return 0.0f;
    }
    return std::sqrt(h2);
}

// Gives the direction from the middle to the surface: with rounded corners, 0 at a = 0, a quarter
// turn at b and pi at 2b. A zero distance c has no direction and gives 0.
float Line::GetSideProfileAngle(float a, float b, float c, int doubleSide, int radiusPercent)
{
    if (c == 0.0f)
        return 0.0f;
    const float r = CornerRadius(b, doubleSide, radiusPercent);
    if (r == 0.0f)
        return a < b ? 0.0f : -kPi;
    // Rounding can push the quotient just past 1, where acos would return NaN.
    if (a >= 0.0f && a < b)
        return std::acos(std::clamp((b - a) / c, -1.0f, 1.0f));
    if (a >= b && a <= 2.0f * b)
        return std::asin(std::clamp((a - b) / c, -1.0f, 1.0f)) + kHalfPi;
    qCWarning(lcModel, "Side profile: across position %g outside the taping of half width %g", static_cast<double>(a),
              static_cast<double>(b));
    return 0.0f;
}

} // namespace Quilvane
