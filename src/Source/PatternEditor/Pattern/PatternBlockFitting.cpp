/*
 * Sizes a block's outline so that it surrounds the patterns it holds, and answers what a block
 * holds, matches or is sewn to. Fitting is a chain: GetLinkedPatternsBox and GetCenterAndHalfSize
 * measure, ComputeFitScale tries growing scales on a temporary shape through
 * ShapeContainsLinkedPatterns, and ScaleAbout writes the chosen scale into the block's points.
 * CenterPatternsAndFit and FitBorderToLinkedPatterns both drive that chain and differ in whether
 * the patterns or the block move. Boxes are measured afresh at each call, so the order of
 * measuring, moving and scaling matters. Several holding tests end in HoldsPattern, a pointer
 * search in linkedPatterns, while the button and seam queries reach the editor's lists through the
 * Library singleton.
 */
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Pattern/PatternBlock.h"

#include <algorithm>
#include <cmath>

#include "Source/Cloth/Trim/ButtonArbiter.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/ParametricLineGroup.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Pattern/IPatternPiece.h"
#include "Source/PatternEditor/Sewing/SeamLine.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Shape/BoundingRectangle.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

const char* const kFittingSource = "Source/PatternEditor/Pattern/PatternBlockFitting";

// The matrix is stored by columns: m[6] and m[7] are the translation, and p is treated as a point
// with a third coordinate of 1.
vec2 MapPoint(const mat3& m, const vec2& p)
{
    return vec2(m[0] * p.x + m[3] * p.y + m[6], m[1] * p.x + m[4] * p.y + m[7]);
}

// The shape's box in world coordinates, measured now: callers move and
// scale outlines between measurements, so a kept box may be stale.
BoundingRectangle WorldBox(const Shape2D& shape)
{
    BoundingRectangle withControls;
    BoundingRectangle outline;
    shape.ComputeBoundsInto(withControls, outline, false);
    return withControls;
}

// Pipings, curved patterns and zipper teeth lie over other patterns and are
// not what a block must surround.
bool TakesPartInFitting(const Shape2D* shape)
{
    const Pattern* pattern = dynamic_cast<const Pattern*>(shape);
    // A null shape also ends here, because dynamic_cast of null gives null; callers rely on that
    // and dereference the shape only after this test has passed.
    if (pattern == nullptr || pattern->IsSpecialKind())
        return false;
    const int code = pattern->GetPatternSubclassCode();
    return code != 1 && code != 3 && code != 4;
}

// Direction of v in degrees, from 0 up to but not including 360.
float PolarDegrees(const vec2& v)
{
    float degrees = std::atan2(v.y, v.x) * 180.0f / 3.14159265358979f;
    if (degrees < 0.0f)
        degrees += 360.0f;
    // Needed even after the addition above: a tiny negative angle such as -0.000001 plus 360
    // rounds to exactly 360 in float, and this brings it back to 0.
    if (degrees >= 360.0f)
        degrees -= 360.0f;
    return degrees;
}

// A vector shorter than 1e-5, as between two coinciding outline points, becomes the x axis. That
// avoids a division by zero and keeps the angle computed from it finite.
vec2 NormalisedOrX(const vec2& v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    if (length < 1e-5f)
        return vec2(1.0f, 0.0f);
    return vec2(v.x / length, v.y / length);
}

// 0: within a degree of straight, 1: at most 179, 2: at least 181, -1 the
// narrow bands between.
int AngleClass(float angle)
{
    // The test is strict, so 179.5 is straight while exactly 179 differs by a full degree and goes
    // to class 1, and exactly 181 to class 2. NaN fails all three comparisons and falls through to
    // -1.
    if (std::fabs(angle - 180.0f) < 1.0f)
        return 0;
    if (angle <= 179.0f)
        return 1;
    if (angle >= 181.0f)
        return 2;
    return -1;
}

// Outline points mapped to world coordinates in list order. Null points are skipped, so the result
// can be shorter than the point list.
std::vector<vec2> WorldOutline(const Shape2D& shape)
{
    const mat3 world = shape.GetWorldMatrix();
    std::vector<vec2> points;
    for (const Point* point : shape.GetPointList()) {
        if (point)
            points.push_back(MapPoint(world, point->GetPosition2D()));
    }
    return points;
}

// The collecting filter that takes every button and buttonhole.
constexpr unsigned int kEveryButton = 0;

const PatternEditor* Editor()
{
    const Library* library = Library::GetInstance();
    return library != nullptr ? library->GetPatternEditor() : nullptr;
}

// Null when there is no library or no pattern editor; the editor is checked before its items are
// asked for.
const ClothItems* EditorItems()
{
    Library* library = Library::GetInstance();
    if (library == nullptr || library->GetPatternEditor() == nullptr)
        return nullptr;
    return library->GetPatternEditorItems();
}

bool HoldsAnchor(const PatternBlock& block, const IPatternPiece* anchor)
{
    return anchor != nullptr && block.HoldsPattern(anchor->GetPatternShape());
}

} // namespace

// Each angle is the turn from the direction towards the previous point to the direction towards
// the next one, so it depends on the order of the points. For the unit square (0,0), (1,0), (1,1),
// (0,1), the corner (0,0) sees the previous point at 90 degrees and the next at 0, giving -90 and
// so 270. The same square listed the other way round gives 90.
void ComputeCornerAngles(const std::vector<vec2>& points, std::vector<float>& angles)
{
    angles.clear();
    const size_t n = points.size();
    for (size_t k = 0; k < n; ++k) {
        const vec2& here = points[k];
        // Adding n before the modulo keeps the unsigned index from wrapping at k = 0, where the
        // previous point is the last one.
        const vec2& previous = points[(k + n - 1) % n];
        const vec2& next = points[(k + 1) % n];
        const vec2 a = NormalisedOrX(vec2(previous.x - here.x, previous.y - here.y));
        const vec2 b = NormalisedOrX(vec2(next.x - here.x, next.y - here.y));
        float angle = PolarDegrees(b) - PolarDegrees(a);
        if (angle < 0.0f)
            angle += 360.0f;
        angles.push_back(angle);
    }
}

// Compares corner by corner in list order, and only by class: 90 matches 120, but not 270. Two
// equal outlines that start at different corners can therefore fail to match.
bool AnglesMatch(const std::vector<float>& first, const std::vector<float>& second)
{
    if (first.size() != second.size())
        return false;
    for (size_t i = 0; i < first.size(); ++i) {
        const int a = AngleClass(first[i]);
        // Testing a alone is enough to reject -1 on either side, since the second class must equal
        // a class that is not negative.
        if (a < 0 || a != AngleClass(second[i]))
            return false;
    }
    return true;
}

// The first item that leads to a pattern decides. The owner is tried before the shape itself, so a
// shape lying on a pattern resolves to that pattern.
Pattern* FindPatternOfItems(const std::vector<Shape2D*>& items)
{
    for (Shape2D* shape : items) {
        if (shape == nullptr)
            continue;
        if (Pattern* owner = dynamic_cast<Pattern*>(shape->GetOwnerPattern()))
            return owner;
        if (Pattern* itself = dynamic_cast<Pattern*>(shape))
            return itself;
    }
    return nullptr;
}

void GetPatternsOfSides(const std::vector<std::vector<Shape2D*>>& sides, Pattern*& first, Pattern*& second)
{
    kqAssert(sides.size() == 2, kFittingSource, __LINE__);
    // The sizes are tested again after the assertion, so both outputs are written, with null for a
    // missing side.
    first = sides.size() > 0 ? FindPatternOfItems(sides[0]) : nullptr;
    second = sides.size() > 1 ? FindPatternOfItems(sides[1]) : nullptr;
}

// Unlike FindPatternOfItems, this does not look at owners: an item counts only when it is itself a
// block.
PatternBlock* FindBlockOfItems(const std::vector<Shape2D*>& items)
{
    for (Shape2D* shape : items) {
        if (PatternBlock* block = dynamic_cast<PatternBlock*>(shape))
            return block;
    }
    return nullptr;
}

void GetBlocksOfSides(const std::vector<std::vector<Shape2D*>>& sides, PatternBlock*& first, PatternBlock*& second)
{
    kqAssert(sides.size() == 2, kFittingSource, __LINE__);
    first = sides.size() > 0 ? FindBlockOfItems(sides[0]) : nullptr;
    second = sides.size() > 1 ? FindBlockOfItems(sides[1]) : nullptr;
}

PatternBlock* FindBlockOfLines(const std::vector<ThickParametricLine*>& lines)
{
    for (ThickParametricLine* line : lines) {
        if (line == nullptr)
            continue;
        if (PatternBlock* block = dynamic_cast<PatternBlock*>(line->GetShape()))
            return block;
    }
    return nullptr;
}

// Looks for line on side 0 of the groups and stops at the first match. The lines must share shape,
// start line and end line, and the ratios are compared exactly, without tolerance. Results are
// appended to out, which is not cleared.
bool CollectSewnPartnerLines(const SeamLinePairGroupList& groups, const ThickParametricLine& line,
                             std::vector<ThickParametricLine*>& out)
{
    for (SeamLinePairGroup* group : groups) {
        if (group == nullptr)
            continue;
        const ParametricLineGroup& first = group->GetSide(0);
        const ParametricLineGroup& second = group->GetSide(1);
        for (ThickParametricLine* r : first) {
            if (r == nullptr || r->GetShape() != line.GetShape() || r->GetStartLine() != line.GetStartLine() ||
                r->GetEndLine() != line.GetEndLine())
                continue;
            if (r->GetStartRatio() == line.GetStartRatio() && r->GetEndRatio() == line.GetEndRatio()) {
                for (ThickParametricLine* partner : second) {
                    if (partner)
                        out.push_back(new ThickParametricLine(*partner, partner->GetShape()));
                }
                return true;
            }
            // The same stretch run the other way, for example 0 to 1 against 1 to 0. The partners
            // are then taken from last to first and each copy is reversed, so partners A, B come
            // out as reversed B, reversed A and follow the direction of line.
            if (r->GetStartRatio() == line.GetEndRatio() && r->GetEndRatio() == line.GetStartRatio()) {
                for (auto it = second.rbegin(); it != second.rend(); ++it) {
                    if (*it == nullptr)
                        continue;
                    auto* copy = new ThickParametricLine(**it, (*it)->GetShape());
                    copy->Reverse(false);
                    out.push_back(copy);
                }
                return true;
            }
        }
    }
    return false;
}

// World box around the held patterns, widened by margin on all four sides. Note the argument
// order: the maximum corner comes first. With no held patterns both corners are zero and no margin
// is added.
void PatternBlock::GetLinkedPatternsBox(vec2& maxCorner, vec2& minCorner, float margin) const
{
    if (linkedPatterns.empty()) {
        maxCorner = vec2(0.0f, 0.0f);
        minCorner = vec2(0.0f, 0.0f);
        return;
    }
    // A pattern without outline points has an empty box, whose starting
    // extremes would otherwise swallow the whole plane.
    BoundingRectangle box;
    auto include = [&box](const Shape2D& pattern) {
        const BoundingRectangle patternBox = WorldBox(pattern);
        if (patternBox.GetMin().x <= patternBox.GetMax().x)
            box.Extend(patternBox);
    };
    // The first held pattern counts even if it is of a kind that fitting leaves out, so a block
    // holding nothing but such patterns still gets a box from it. Including it again in the loop
    // below does not change the union.
    if (linkedPatterns.front() != nullptr)
        include(*linkedPatterns.front());
    for (const Shape2D* pattern : linkedPatterns) {
        if (TakesPartInFitting(pattern))
            include(*pattern);
    }
    // No held pattern had an outline: the box collapses to the origin, and the result is a square
    // from -margin to +margin.
    if (box.GetMin().x > box.GetMax().x)
        box.SetCorners(vec2(0.0f, 0.0f), vec2(0.0f, 0.0f));
    maxCorner = vec2(box.GetMax().x + margin, box.GetMax().y + margin);
    minCorner = vec2(box.GetMin().x - margin, box.GetMin().y - margin);
}

// The half size is the distance from the centre to the maximum corner of the block's world box.
void PatternBlock::GetCenterAndHalfSize(vec2& centre, vec2& halfSize) const
{
    const BoundingRectangle box = WorldBox(*this);
    centre = box.GetCenter();
    halfSize = vec2(box.GetMax().x - centre.x, box.GetMax().y - centre.y);
}

// Finds the scale that makes the block, once centred on its held patterns, contain them. The first
// guess is the ratio of half sizes: patterns 300 wide become 500 with a margin of 100 on both
// sides, so p.x is 250, and a block with half width 200 starts at 1.25. Matching boxes is not
// enough for an outline that does not fill its own box, hence the trials that follow. The block
// itself is not changed.
void PatternBlock::ComputeFitScale(vec2& scale) const
{
    vec2 c;
    vec2 h;
    GetCenterAndHalfSize(c, h);
    vec2 boxMax;
    vec2 boxMin;
    GetLinkedPatternsBox(boxMax, boxMin, kBoxMargin);
    const vec2 g((boxMax.x + boxMin.x) * 0.5f, (boxMax.y + boxMin.y) * 0.5f);
    const vec2 p(boxMax.x - g.x, boxMax.y - g.y);
    scale = vec2(1.0f, 1.0f);
    // A block without extent along an axis keeps scale 1 there instead of dividing by zero.
    if (h.x != 0.0f)
        scale.x = std::fabs(p.x / h.x);
    if (h.y != 0.0f)
        scale.y = std::fabs(p.y / h.y);

    // Taken once in world coordinates; each attempt scales these same points about c and places
    // them around g, so rounding does not build up from one trial to the next.
    const std::vector<vec2> outline = WorldOutline(*this);
    for (int attempt = 0; attempt < kMaxFitAttempts; ++attempt) {
        std::vector<vec2> placed;
        placed.reserve(outline.size());
        for (const vec2& w : outline)
            placed.emplace_back((w.x - c.x) * scale.x + g.x, (w.y - c.y) * scale.y + g.y);
        const Shape2D trial(placed, nullptr, true, false, false);
        if (ShapeContainsLinkedPatterns(trial)) {
            qCDebug(lcModel) << "Block fit found at attempt" << attempt << "with scale" << scale.x << scale.y;
            // A first guess that fits is kept as it is. After growth an extra tenth is added:
            // starting at 1.25 and fitting at attempt 2 gives 1.25 × 1.01 × 1.01 = 1.275, then
            // about 1.403.
            if (attempt > 0) {
                scale.x *= kSuccessMargin;
                scale.y *= kSuccessMargin;
            }
            return;
        }
        // Both axes grow by the same factor, which keeps the proportions of the first guess. If
        // all 30 attempts fail, the caller gets about 1.35 times that guess (1.01 to the power
        // 30), with no sign of the failure other than the log.
        scale.x *= kGrowthFactor;
        scale.y *= kGrowthFactor;
    }
    qCDebug(lcModel) << "Block fit kept the scale of the last attempt:" << scale.x << scale.y;
}

// True also when no held pattern takes part in fitting, so such a block accepts the first scale
// tried.
bool PatternBlock::ShapeContainsLinkedPatterns(const Shape2D& shape) const
{
    // A pattern without an outline has nothing to surround; counting it
    // would make every attempt fail.
    for (const Shape2D* pattern : linkedPatterns) {
        if (TakesPartInFitting(pattern) && !pattern->GetPointList().empty() &&
            !shape.ContainsShape(pattern, pattern->GetWorldMatrix()))
            return false;
    }
    return true;
}

// Scales the block's points about a centre given in world coordinates. The points are stored in
// local coordinates, so each goes to world, is scaled there and returns through the inverse
// matrix; the block's own matrix stays as it was.
void PatternBlock::ScaleAbout(const vec2& scale, const vec2& centre)
{
    const mat3 world = GetWorldMatrix();
    const mat3 inverse = GetInverseWorldMatrix();
    for (Point* point : GetPointList()) {
        if (point == nullptr)
            continue;
        const vec2 w = MapPoint(world, point->GetPosition2D());
        const vec2 scaled((w.x - centre.x) * scale.x + centre.x, (w.y - centre.y) * scale.y + centre.y);
        point->GetPosition2D() = MapPoint(inverse, scaled);
    }
    // Moving the points leaves the derived geometry and the display mesh out of date, so both are
    // rebuilt, the geometry first.
    RebuildGeometry(false);
    TriangulateDisplayMesh();
}

// Keeps the block in place and brings the patterns to it: they are shifted so that the centre of
// their box meets the block's centre, and the block is then scaled about that centre. A block that
// holds nothing goes back to its original shape.
void PatternBlock::CenterPatternsAndFit()
{
    if (linkedPatterns.empty()) {
        RestoreOriginalShape(false);
        return;
    }
    vec2 c;
    vec2 half;
    GetCenterAndHalfSize(c, half);
    vec2 boxMax;
    vec2 boxMin;
    GetLinkedPatternsBox(boxMax, boxMin, kBoxMargin);
    const vec2 g((boxMax.x + boxMin.x) * 0.5f, (boxMax.y + boxMin.y) * 0.5f);
    const vec2 offset(c.x - g.x, c.y - g.y);
    for (Shape2D* shape : linkedPatterns) {
        auto* pattern = dynamic_cast<Pattern*>(shape);
        // Patterns with a non-zero subclass code are not moved directly here.
        if (pattern != nullptr && pattern->GetPatternSubclassCode() == 0)
            pattern->TranslateWithTwins(offset);
    }
    vec2 scale;
    // Must come after the move, because it measures the patterns again where they now lie.
    ComputeFitScale(scale);
    ScaleAbout(scale, c);
}

// The counterpart of CenterPatternsAndFit: the patterns stay where they are, and the block is
// scaled and then moved over them. A block that holds nothing is left unchanged.
void PatternBlock::FitBorderToLinkedPatterns()
{
    if (linkedPatterns.empty())
        return;
    vec2 c;
    vec2 half;
    GetCenterAndHalfSize(c, half);
    vec2 boxMax;
    vec2 boxMin;
    GetLinkedPatternsBox(boxMax, boxMin, kBoxMargin);
    const vec2 g((boxMax.x + boxMin.x) * 0.5f, (boxMax.y + boxMin.y) * 0.5f);
    vec2 scale;
    ComputeFitScale(scale);
    ScaleAbout(scale, c);
    vec2 scaledCentre;
    // The centre is measured again after scaling, so that the final offset brings the block's
    // actual new centre onto g.
    GetCenterAndHalfSize(scaledCentre, half);
    TranslateByWorldOffset(vec2(g.x - scaledCentre.x, g.y - scaledCentre.y));
    RebuildGeometry(false);
    TriangulateDisplayMesh();
}

bool PatternBlock::HoldsPattern(const Shape2D* pattern) const
{
    return pattern != nullptr &&
           std::find(linkedPatterns.begin(), linkedPatterns.end(), pattern) != linkedPatterns.end();
}

// Compares the shared pointers, so a different fabric object with equal properties does not count.
// A null fabric matches nothing.
bool PatternBlock::HoldsPatternWithFabric(const std::shared_ptr<Fabric>& fabric) const
{
    if (fabric == nullptr)
        return false;
    return std::any_of(linkedPatterns.begin(), linkedPatterns.end(), [&fabric](const Shape2D* shape) {
        const auto* pattern = dynamic_cast<const Pattern*>(shape);
        return pattern != nullptr && pattern->HasFabric() && pattern->GetFabricConst() == fabric;
    });
}

// Goes through the editor's buttons and accepts one whose style is this very object and whose
// first anchor lies on a held pattern.
bool PatternBlock::HoldsButtonOfStyle(const ButtonHeadStyle* style) const
{
    const PatternEditor* editor = Editor();
    if (style == nullptr || editor == nullptr)
        return false;
    std::vector<ButtonHead*> heads;
    editor->CollectButtons(heads, kEveryButton);
    for (const ButtonHead* head : heads) {
        if (head != nullptr && head->GetHeadStyle() == style && HoldsAnchor(*this, head->GetFirstAnchorLine()))
            return true;
    }
    return false;
}

bool PatternBlock::HoldsButtonHoleOfStyle(const ButtonHoleStyle* style) const
{
    const PatternEditor* editor = Editor();
    if (style == nullptr || editor == nullptr)
        return false;
    std::vector<ButtonHole*> holes;
    editor->CollectButtonHoles(holes, kEveryButton);
    for (const ButtonHole* hole : holes) {
        if (hole != nullptr && hole->GetHoleStyle() == style && HoldsAnchor(*this, hole->GetFirstAnchorLine()))
            return true;
    }
    return false;
}

bool PatternBlock::HoldsBothPatternsOf(const ButtonArbiter* arbiter) const
{
    if (arbiter == nullptr)
        return false;
    const ButtonHead* head = arbiter->GetHead();
    const ButtonHole* hole = arbiter->GetHole();
    if (head == nullptr || hole == nullptr)
        return false;
    // The two ends are resolved differently: the button through its first anchor line, the
    // buttonhole through its owner pattern.
    return HoldsAnchor(*this, head->GetFirstAnchorLine()) && HoldsPattern(hole->GetOwnerPattern());
}

// Tests the owners, not the shapes themselves: a shape without an owner does not count, even if it
// is a held pattern.
bool PatternBlock::HoldsOwnerOfAny(const std::vector<Shape2D*>& shapes) const
{
    return std::any_of(shapes.begin(), shapes.end(), [this](const Shape2D* shape) {
        return shape != nullptr && HoldsPattern(shape->GetOwnerPattern());
    });
}

bool PatternBlock::UsesStitchStyle(const TopStitchStyleProperty* style) const
{
    if (style == nullptr)
        return false;
    for (const Shape2D* pattern : linkedPatterns) {
        if (pattern == nullptr)
            continue;
        for (const ThickParametricLine* line : pattern->GetDecorStitches()) {
            if (line != nullptr && line->GetTopStitchStyle() == style)
                return true;
        }
    }
    return false;
}

// True when the filter excludes this block. Block type -1 lets every block through, whatever pair
// type the filter carries; pair type -1 accepts any position. With filter type 2 and pair -1, a
// block of type 2 and pair 1 gives false. The dual type and the tag play no part.
bool PatternBlock::IsOtherKind(const PatternBlockInfo& filter) const
{
    if (filter.blockType == -1)
        return false;
    if (filter.blockType == blockInfo.blockType && (filter.pairType == -1 || filter.pairType == blockInfo.pairType))
        return false;
    return true;
}

// A summary matches when block type, pair type and point count are equal and the corner angles
// fall in the same classes in the same order. Size and position do not matter, so a scaled block
// still matches its template.
bool PatternBlock::MatchesTemplate(const std::vector<PatternBlockSummary>& summaries) const
{
    const int pointCount = static_cast<int>(GetPointList().size());
    for (const PatternBlockSummary& summary : summaries) {
        if (summary.info.blockType != blockInfo.blockType || summary.info.pairType != blockInfo.pairType ||
            summary.pointCount != pointCount)
            continue;
        std::vector<float> angles;
        ComputeCornerAngles(WorldOutline(*this), angles);
        if (AnglesMatch(angles, summary.cornerAngles))
            return true;
    }
    return false;
}

// An exact comparison without tolerance: the points in local coordinates, index by index, and then
// all nine entries of the local matrix. The same outline starting from another point counts as
// different.
bool PatternBlock::HasSameOutline(const Shape2D& shape) const
{
    const PointList& mine = GetPointList();
    const PointList& theirs = shape.GetPointList();
    if (mine.size() != theirs.size())
        return false;
    for (size_t i = 0; i < mine.size(); ++i) {
        if (mine[i] == nullptr || theirs[i] == nullptr)
            return false;
        const vec2& a = mine[i]->GetPosition2D();
        const vec2& b = theirs[i]->GetPosition2D();
        if (a.x != b.x || a.y != b.y)
            return false;
    }
    const mat3& m = GetLocalMatrix();
    const mat3& n = shape.GetLocalMatrix();
    for (int k = 0; k < 9; ++k) {
        if (m[k] != n[k])
            return false;
    }
    return true;
}

// Appends the groups whose two sides both lie on held patterns; a group that sews a pattern to
// itself qualifies too. One pattern stands for a side, the first that FindPatternOfItems finds.
void PatternBlock::CollectInternalSeamGroups(SeamLinePairGroupList& out) const
{
    const ClothItems* items = EditorItems();
    if (items == nullptr)
        return;
    for (SeamLinePairGroup* group : items->GetSeamLinePairGroups()) {
        if (group == nullptr)
            continue;
        std::vector<std::vector<Shape2D*>> sides;
        group->GetSideShapes(sides);
        Pattern* first = nullptr;
        Pattern* second = nullptr;
        GetPatternsOfSides(sides, first, second);
        if (HoldsPattern(first) && HoldsPattern(second))
            out.push_back(group);
    }
}

// Drops the connections that have a pair with a line the editor no longer accepts as valid. The
// list is copied into the snapshot before anything is erased, so the earlier state can be
// recovered. ownedConnections is not touched, so the block's references on the dropped groups
// remain.
void PatternBlock::RemoveBrokenConnections(std::vector<PatternBlockConnectionSnapshot>& snapshots)
{
    Library* library = Library::GetInstance();
    const PatternEditor* editor = library != nullptr ? library->GetPatternEditor() : nullptr;
    if (editor == nullptr)
        return;
    PatternBlockConnectionSnapshot snapshot;
    snapshot.block = this;
    for (SeamLinePairGroup* group : patternConnections)
        snapshot.before.push_back(group);
    std::vector<SeamLinePairGroup*> removed;
    for (size_t i = 0; i < patternConnections.size();) {
        SeamLinePairGroup* group = patternConnections[i];
        // A null entry counts as broken and is erased; a group without pairs passes as sound.
        bool sound = group != nullptr;
        if (sound) {
            for (SeamLinePair* pair : group->GetSeamLinePairs()) {
                if (pair == nullptr || !editor->IsValidParametricLine(&pair->GetSide(0)) ||
                    !editor->IsValidParametricLine(&pair->GetSide(1))) {
                    sound = false;
                    break;
                }
            }
        }
        if (sound) {
            ++i;
            continue;
        }
        // The index is not advanced after an erase, because the next group has moved into this
        // slot.
        patternConnections.erase(patternConnections.begin() + static_cast<std::ptrdiff_t>(i));
        if (group != nullptr && group->IsAddedByUser())
            removed.push_back(group);
    }
    // A snapshot is stored only if at least one group added by the user was dropped; erasing null
    // entries or other groups leaves snapshots as it was.
    if (removed.empty())
        return;
    for (SeamLinePairGroup* group : removed)
        snapshot.removed.push_back(group);
    snapshots.push_back(std::move(snapshot));
}

} // namespace Quilvane
