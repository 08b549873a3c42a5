// Corner types of outer seam allowances, the neighbours that share them,
// their icons, and the hit tests of the stitch bands' ends.
#include <QPixmap>

#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Line/ThickRegion.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

constexpr int kFreeEndTypes = 3; // 0, 1, 2
constexpr int kFirstJoinedType = 3; // 3 .. 8
// Joined types run from 3 to 3 + 6 - 1 = 8, so subtracting kFirstJoinedType gives the icon index 0
// to 5.
constexpr int kJoinedTypes = 6;
// Lies beyond both icon lists (three and six files), so passing it to IconAt yields an empty
// pixmap.
constexpr int kNoIndex = 9;
constexpr int kIconSize = 40;
const char* const kIconFolder = ":/Quilvanix/Resources/Property/";

bool IsFreeEndType(int type)
{
    return type >= 0 && type < kFreeEndTypes;
}

bool IsJoinedType(int type)
{
    return type >= kFirstJoinedType && type < kFirstJoinedType + kJoinedTypes;
}

// The outer-seam-allowance line of the shape that lies on the outline line,
// other than self; null when none.
ThickParametricLine* AllowanceOn(const Shape2D& shape, const Line* line, const ThickParametricLine* self)
{
    if (line == nullptr)
        return nullptr;
    // Comparing the start line alone is enough here, because LiesOnSingleLineOf has already
    // ensured that start and end line are the same. An allowance spanning several outline lines is
    // therefore never returned, and the first match in list order wins.
    for (ThickParametricLine* allowance : shape.GetOuterSeamAllowanceLines()) {
        if (allowance != nullptr && allowance != self && allowance->LiesOnSingleLineOf(shape.GetLineList()) &&
            allowance->GetStartLine() == line)
            return allowance;
    }
    return nullptr;
}

bool IsListedAllowance(const Shape2D& shape, const ThickParametricLine* line)
{
    for (const ThickParametricLine* allowance : shape.GetOuterSeamAllowanceLines()) {
        if (allowance == line)
            return true;
    }
    return false;
}

// Goes one step along the outline from the line's start or end line and looks for an allowance on
// the line reached. The lookup runs afresh on each call, so the answer follows edits of the
// outline or the allowance list.
ThickParametricLine* Neighbour(const ThickParametricLine& line, bool atStart)
{
    const Shape2D* shape = line.GetShape();
    // A line that the shape does not list as an outer seam allowance has no neighbours, even when
    // it lies on the outline.
    if (shape == nullptr || !IsListedAllowance(*shape, &line))
        return nullptr;
    const LineList& outline = shape->GetLineList();
    Line* own = atStart ? line.GetStartLine() : line.GetEndLine();
    // IndexOf reports a missing line as unsigned -1; stepping to the previous or next line only
    // makes sense from a line of this outline.
    if (own == nullptr || outline.IndexOf(own) == static_cast<unsigned int>(-1))
        return nullptr;
    // The proviso: an allowance lies on this line's own outline line.
    const ThickParametricLine* onOwn = &line;
    // A line that itself lies on one outline line meets the proviso. One that spans several needs
    // a separate allowance on its end line; null can be passed as self because the single-line
    // test already excludes this line.
    if (!line.LiesOnSingleLineOf(outline))
        onOwn = AllowanceOn(*shape, own, nullptr);
    if (onOwn == nullptr)
        return nullptr;
    Line* other = atStart ? outline.GetPreviousLine(own) : outline.GetNextLine(own);
    // An outline that leads back to the same line would make the allowance its own neighbour.
    if (other == own)
        return nullptr;
    return AllowanceOn(*shape, other, &line);
}

QPixmap IconAt(const QStringList& files, int index)
{
    if (index < 0 || index >= files.size())
        return QPixmap();
    QPixmap pixmap(QLatin1String(kIconFolder) + files[index]);
    // A file that failed to load is returned as the empty pixmap, since there is nothing to scale.
    // Otherwise the image is fitted inside 40 x 40 with its proportions kept, so 80 x 40 becomes
    // 40 x 20.
    if (pixmap.isNull())
        return pixmap;
    return pixmap.scaled(kIconSize, kIconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// Distance of the band's first / last point (first edge's start vertex,
// last edge's end vertex; (0, 0) without edges) to the point.
vec2 BandEnd(const ThickRegion& region, bool first)
{
    const ThickRegionEdgeList& edges = region.GetEdges();
    const ThickRegionVertexList& vertices = region.GetVertices();
    if (edges.empty())
        return vec2(0.0f, 0.0f);
    const ThickRegionEdge* edge = first ? edges.front() : edges.back();
    // A null edge is turned into index -1, so the one range check below covers it together with
    // bad vertex indices.
    const int32_t index = edge == nullptr ? -1 : (first ? edge->startIndex : edge->endIndex);
    if (index < 0 || static_cast<size_t>(index) >= vertices.size() || vertices[index] == nullptr)
        return vec2(0.0f, 0.0f);
    return vertices[index]->position;
}

float Distance(const vec2& a, const vec2& b)
{
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

} // namespace

ThickParametricLine* ThickParametricLine::GetStartNeighbour() const
{
    return Neighbour(*this, true);
}

ThickParametricLine* ThickParametricLine::GetEndNeighbour() const
{
    return Neighbour(*this, false);
}

bool ThickParametricLine::HasStartNeighbour() const
{
    return GetStartNeighbour() != nullptr;
}

bool ThickParametricLine::HasEndNeighbour() const
{
    return GetEndNeighbour() != nullptr;
}

// The shared corner is stored twice, as this line's start type and the neighbour's end type, and
// both must change together. The neighbour's field is written directly, so its own setter and
// neighbour lookup do not run.
void ThickParametricLine::SetStartOuterSeamAllowanceType(int type)
{
    ThickParametricLine* neighbour = GetStartNeighbour();
    if (IsFreeEndType(type) && neighbour == nullptr) {
        enStartOuterSeamAllowanceType = type;
        return;
    }
    if (IsJoinedType(type) && neighbour != nullptr) {
        enStartOuterSeamAllowanceType = type;
        neighbour->enEndOuterSeamAllowanceType = type;
        return;
    }
    // Reached when the type does not suit the situation: type 1 with a neighbour sets both sides
    // to 9, type 4 without one sets only this line to 9.
    enStartOuterSeamAllowanceType = kCornerNotSet;
    if (neighbour != nullptr)
        neighbour->enEndOuterSeamAllowanceType = kCornerNotSet;
}

// Mirror of the start setter: this line's end meets the neighbour's start, so the opposite fields
// are paired.
void ThickParametricLine::SetEndOuterSeamAllowanceType(int type)
{
    ThickParametricLine* neighbour = GetEndNeighbour();
    if (IsFreeEndType(type) && neighbour == nullptr) {
        enEndOuterSeamAllowanceType = type;
        return;
    }
    if (IsJoinedType(type) && neighbour != nullptr) {
        enEndOuterSeamAllowanceType = type;
        neighbour->enStartOuterSeamAllowanceType = type;
        return;
    }
    enEndOuterSeamAllowanceType = kCornerNotSet;
    if (neighbour != nullptr)
        neighbour->enStartOuterSeamAllowanceType = kCornerNotSet;
}

// Unlike SetStartOuterSeamAllowanceType, a refused type leaves the stored value alone instead of
// resetting it to 9, and the neighbour is never touched.
void ThickParametricLine::SetStartFreeEndType(int type)
{
    if (IsFreeEndType(type) && !HasStartNeighbour())
        enStartOuterSeamAllowanceType = type;
}

void ThickParametricLine::SetEndFreeEndType(int type)
{
    if (IsFreeEndType(type) && !HasEndNeighbour())
        enEndOuterSeamAllowanceType = type;
}

int ThickParametricLine::GetStartFreeEndType() const
{
    // A neighbour hides the stored type. Without one the raw value is returned, which can still be
    // a joined type such as 5; the icon getter then finds no file at that index and gives an empty
    // pixmap.
    return HasStartNeighbour() ? kCornerNotSet : enStartOuterSeamAllowanceType;
}

int ThickParametricLine::GetEndFreeEndType() const
{
    return HasEndNeighbour() ? kCornerNotSet : enEndOuterSeamAllowanceType;
}

void ThickParametricLine::SetJoinedCornerType(int index, int highlightedPart)
{
    if (index < 0 || index >= kJoinedTypes)
        return;
    // Index 2 becomes type 5, for example. With part 3 each end is handled separately, so an end
    // without a neighbour keeps its type while the other is still set.
    const int type = index + kFirstJoinedType;
    if (highlightedPart == 1 || highlightedPart == 3) {
        if (ThickParametricLine* start = GetStartNeighbour()) {
            enStartOuterSeamAllowanceType = type;
            start->enEndOuterSeamAllowanceType = type;
        }
    }
    if (highlightedPart == 2 || highlightedPart == 3) {
        if (ThickParametricLine* end = GetEndNeighbour()) {
            enEndOuterSeamAllowanceType = type;
            end->enStartOuterSeamAllowanceType = type;
        }
    }
}

// The start is asked first, so with part 3 a start corner of type 5 answers 2 whatever the end
// holds. An end counts only while it has a neighbour and belongs to the selected part.
int ThickParametricLine::GetJoinedCornerIndex() const
{
    const int part = GetSelectedPart();
    if (HasStartNeighbour() && enStartOuterSeamAllowanceType > 2 && (part == 1 || part == 3))
        return enStartOuterSeamAllowanceType - kFirstJoinedType;
    if (HasEndNeighbour() && enEndOuterSeamAllowanceType > 2 && (part == 2 || part == 3))
        return enEndOuterSeamAllowanceType - kFirstJoinedType;
    return kNoIndex;
}

QStringList ThickParametricLine::FreeEndIconFiles()
{
    return {QStringLiteral("SeamType_StartEnd_01.svg"), QStringLiteral("SeamType_StartEnd_02.svg"),
            QStringLiteral("SeamType_StartEnd_03.svg")};
}

// The position decides the type, not the number in the file name: the last entry, Corner_03, is
// index 5 and thus type 8. Reordering the list would show wrong icons for stored types.
QStringList ThickParametricLine::JoinedCornerIconFiles()
{
    return {QStringLiteral("SeamType_Corner_01.svg"),    QStringLiteral("SeamType_Corner_02_01.svg"),
            QStringLiteral("SeamType_Corner_02_02.svg"), QStringLiteral("SeamType_Corner_04_01.svg"),
            QStringLiteral("SeamType_Corner_04_02.svg"), QStringLiteral("SeamType_Corner_03.svg")};
}

QPixmap ThickParametricLine::GetJoinedCornerIcon() const
{
    return IconAt(JoinedCornerIconFiles(), GetJoinedCornerIndex());
}

QPixmap ThickParametricLine::GetStartFreeEndIcon() const
{
    return IconAt(FreeEndIconFiles(), GetStartFreeEndType());
}

QPixmap ThickParametricLine::GetEndFreeEndIcon() const
{
    return IconAt(FreeEndIconFiles(), GetEndFreeEndType());
}

ThickParametricLine* ThickParametricLine::HasJoinedStartCorner() const
{
    // Type 8 counts as joined in the setters but is left out here. A stored type of 3 to 7 still
    // gives null once the neighbour is gone.
    if (enStartOuterSeamAllowanceType < kFirstJoinedType || enStartOuterSeamAllowanceType > 7)
        return nullptr;
    return GetStartNeighbour();
}

void ThickParametricLine::ResetEnds()
{
    SetExtendStart(false);
    SetExtendEnd(false);
    SetRightAngled(false);
    // Stored directly, without the neighbour rules: the setter would turn 0 into 9 beside a
    // neighbour. The neighbour's matching type is left as it is.
    enStartOuterSeamAllowanceType = 0;
    enEndOuterSeamAllowanceType = 0;
}

// Bands are tried in order and the first one within reach wins, even if a later band is closer. On
// a short band with both ends in reach the start is reported. The comparison is strict, so a
// distance of 0 never hits.
int ThickParametricLine::HitTestRegionEnds(const vec2& point, float distance) const
{
    for (const ThickRegion* region : regions) {
        if (region == nullptr || region->GetKind() != ThickRegionKind::Stitch)
            continue;
        if (Distance(point, BandEnd(*region, true)) < distance)
            return 1;
        if (Distance(point, BandEnd(*region, false)) < distance)
            return 2;
    }
    return 3;
}

int ThickParametricLine::HitTestStitchRegions(const vec2& point, float distance, float& ratio, Line*& line) const
{
    // Translates the end code into a place on the span: the ratio and line come from this
    // parametric line, not from the band that was hit. Code 3 becomes 0, and then ratio and line
    // keep the caller's values.
    const int end = HitTestRegionEnds(point, distance);
    if (end == 1) {
        ratio = GetStartRatio();
        line = GetStartLine();
        return 1;
    }
    if (end == 2) {
        ratio = GetEndRatio();
        line = GetEndLine();
        return 2;
    }
    return 0;
}

} // namespace Quilvane
