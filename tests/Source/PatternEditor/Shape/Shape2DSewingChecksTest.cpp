// Sewing segment checks: points inside the region the segments bound, the
// order of the segments, candidate paths against the region, and the
// well-formedness of the places (coinciding places answer false); the
// owner test of item groups.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Source/PatternEditor/Line/Segment.h"
#include "Source/PatternEditor/Line/UBP.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "support/TestEnvironment.h"
#include "tests/Source/PatternEditor/Shape/Shape2DFixtures.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// A shape whose segment list is written by hand: segments through boundary
// points at world positions, in the order given.
struct SegmentRegion {
    Shape2D shape;
    UBPList points;

    UBP* Point(const vec2& position)
    {
        UBP* point = new UBP(position, &shape);
        points.push_back(point);
        return point;
    }
    Segment* AddSegment(Shape2D& owner, const std::vector<UBP*>& places, float start, float end)
    {
        auto* segment = new Segment(start, end, nullptr, true, nullptr, &owner);
        for (UBP* place : places)
            segment->GetPlaces().Add(place, false);
        owner.GetSegmentList().push_back(segment);
        return segment;
    }
    Segment* AddSegment(const std::vector<UBP*>& places, float start = 0.0f, float end = 1.0f)
    {
        return AddSegment(shape, places, start, end);
    }
    // A closed ring: one two-place segment per side, sharing the corners.
    std::vector<UBP*> AddRing(const std::vector<vec2>& corners)
    {
        std::vector<UBP*> ring;
        for (const vec2& corner : corners)
            ring.push_back(Point(corner));
        const size_t n = ring.size();
        for (size_t i = 0; i < n; ++i)
            AddSegment({ring[i], ring[(i + 1) % n]}, float(i) / n, float(i + 1) / n);
        return ring;
    }
    // A path that is not part of the region.
    std::unique_ptr<Segment> Path(const std::vector<UBP*>& places)
    {
        auto segment = std::make_unique<Segment>(0.0f, 1.0f, nullptr, true, nullptr, &shape);
        for (UBP* place : places)
            segment->GetPlaces().Add(place, place->IsFixed());
        return segment;
    }
};

// The L: a 100 square without its top right quarter.
const std::vector<vec2> kL = {vec2(0, 0), vec2(100, 0), vec2(100, 50), vec2(50, 50), vec2(50, 100), vec2(0, 100)};

} // namespace

TEST(Shape2DSewingChecks, PointInsideTheSegmentsInTheShapeFrame)
{
    // Segments from the outline of a moved square: their places are world
    // positions, the probes local ones.
    Shape2D shape(Square(0, 0, 100), nullptr, true, false, false);
    EXPECT_FALSE(shape.IsPointInsideSegments(vec2(50, 50)));
    shape.TranslateByWorldOffset(vec2(1000, 0));
    shape.RefreshLines();
    shape.CollectBreakParameters();
    shape.RebuildSegments();
    for (Segment* segment : shape.GetSegmentList())
        segment->SetMeshPointCount(1);
    UBPList list;
    shape.BuildSegmentUBPs(list);

    const struct {
        vec2 point;
        bool inside;
    } rows[] = {
        {vec2(50, 50), true}, // at the height of the side midpoints: the vertical ray decides
        {vec2(20, 70), true},    {vec2(150, 50), false},
        {vec2(1050, 50), false}, // the world position of the centre is not a local one
        {vec2(-1, 20), false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(shape.IsPointInsideSegments(row.point), row.inside) << row.point.x << ", " << row.point.y;

    // The region need not be closed: without its top side the L still
    // holds a point whose leftward ray crosses one side.
    SegmentRegion open;
    open.AddRing(kL);
    SegmentList& segments = open.shape.GetSegmentList();
    delete segments[4];
    segments.erase(segments.begin() + 4);
    EXPECT_TRUE(open.shape.IsPointInsideSegments(vec2(25, 60)));
    EXPECT_FALSE(open.shape.IsPointInsideSegments(vec2(75, 60)));
}

TEST(Shape2DSewingChecks, SegmentsOrderedByRisingStarts)
{
    const struct {
        std::vector<std::pair<float, float>> ranges;
        bool ordered;
    } rows[] = {
        {{}, true},
        {{{0.0f, 0.25f}, {0.25f, 0.5f}, {0.5f, 1.0f}}, true},
        {{{0.0f, 0.5f}, {0.25f, 0.3f}}, true}, // only the starts must rise
        {{{0.0f, 0.5f}, {0.0f, 0.6f}}, false},
        {{{0.5f, 1.0f}, {0.0f, 0.5f}}, false},
        {{{0.2f, 0.2f}}, false},
        {{{0.0f, 0.3f}, {0.6f, 0.4f}}, false},
    };
    for (const auto& row : rows) {
        SegmentRegion region;
        for (const auto& [start, end] : row.ranges) {
            Segment* segment = region.AddSegment({}, 0.0f, 1.0f);
            segment->SetStart(start, false);
            segment->SetEnd(end, false);
        }
        EXPECT_EQ(region.shape.AreSegmentsOrdered(), row.ordered) << row.ranges.size();
    }
}

TEST(Shape2DSewingChecks, PathAgainstTheRegionByItsEnds)
{
    SegmentRegion region;
    const std::vector<UBP*> corner = region.AddRing(kL);
    for (UBP* point : corner)
        point->SetFixed(true);
    UBP* inside = region.Point(vec2(25, 25));
    UBP* outside = region.Point(vec2(75, 75));
    UBP* far = region.Point(vec2(200, 20));
    UBP* left = region.Point(vec2(-20, 20));

    const struct {
        const char* name;
        std::vector<UBP*> path;
        bool outsideRegion;
    } rows[] = {
        {"no path", {}, true},
        {"a single place", {inside}, true},
        {"free ends outside", {far, left}, true},
        {"a free end inside", {far, inside}, false},
        {"fixed start, free end outside", {corner[1], far}, true},
        {"fixed start, free end inside", {corner[1], inside}, false},
        {"fixed ends, second place inside", {corner[0], inside, corner[2]}, false},
        {"fixed ends, second place outside", {corner[2], outside, corner[4]}, true},
        {"fixed ends along a region segment", {corner[0], corner[1]}, true},
        {"the same, reversed", {corner[2], corner[1]}, true},
        {"fixed ends, midpoint inside", {corner[0], corner[2]}, false},
        {"fixed ends across the notch", {corner[2], corner[4]}, true},
    };
    for (const auto& row : rows)
        EXPECT_EQ(region.shape.IsSegmentPathOutside(region.Path(row.path).get()), row.outsideRegion) << row.name;
    EXPECT_TRUE(region.shape.IsSegmentPathOutside(nullptr));
}

TEST(Shape2DSewingChecks, PlacesWellFormed)
{
    {
        SegmentRegion region;
        EXPECT_TRUE(region.shape.CheckSegmentPoints());
        region.AddRing(kL);
        EXPECT_TRUE(region.shape.CheckSegmentPoints());
        UBP* a = region.Point(vec2(0, 0));
        UBP* b = region.Point(vec2(0.00002f, 0));
        region.AddSegment({a, b});
        EXPECT_TRUE(region.shape.CheckSegmentPoints()); // 2e-5 apart is enough
    }
    // Malformed places refuse the segments instead of ending the program
    // (the test environment fails any assertion).
    const struct {
        const char* name;
        std::vector<vec2> places;
        bool samePoint;
    } rows[] = {
        {"a single place", {vec2(0, 0)}, false},
        {"no place", {}, false},
        {"places 5e-6 apart", {vec2(0, 0), vec2(0.000005f, 0)}, false},
        {"the same point twice", {vec2(0, 0), vec2(10, 0)}, true},
    };
    for (const auto& row : rows) {
        SegmentRegion region;
        region.AddRing(kL);
        std::vector<UBP*> places;
        for (const vec2& position : row.places)
            places.push_back(region.Point(position));
        if (row.samePoint)
            places.back() = places.front();
        region.AddSegment(places);
        EXPECT_FALSE(region.shape.CheckSegmentPoints()) << row.name;
    }

    // A pattern answers for its inner shapes too.
    FakePattern pattern;
    SegmentRegion inner;
    pattern.inner.push_back(&inner.shape);
    UBP* p = inner.Point(vec2(0, 0));
    inner.AddSegment(pattern, {inner.Point(vec2(0, 0)), inner.Point(vec2(10, 0))}, 0.0f, 1.0f);
    EXPECT_TRUE(pattern.CheckSegmentPoints());
    inner.AddSegment({p});
    EXPECT_FALSE(pattern.CheckSegmentPoints());
    EXPECT_TRUE(Shape2D().CheckSegmentPoints());
}

TEST(Shape2DSewingChecks, OwnerOfAGroupItem)
{
    Shape2D first;
    Shape2D second;
    Shape2D other;
    struct Item {
        const Shape2D* owner;
    };
    const std::vector<std::vector<Item>> groups = {{}, {{&first}, {nullptr}}, {{&second}}};
    auto ownerOf = [](const Item& item) { return item.owner; };
    EXPECT_TRUE(IsOwnerOfGroupItem(&first, groups, ownerOf));
    EXPECT_TRUE(IsOwnerOfGroupItem(&second, groups, ownerOf));
    EXPECT_FALSE(IsOwnerOfGroupItem(&other, groups, ownerOf));
    EXPECT_FALSE(IsOwnerOfGroupItem(nullptr, groups, ownerOf)); // not matched by an item without owner
    EXPECT_FALSE(IsOwnerOfGroupItem(&first, std::vector<std::vector<Item>>{}, ownerOf));
}
