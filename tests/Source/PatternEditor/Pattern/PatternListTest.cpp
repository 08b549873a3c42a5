/*
 * Builds small rectangle patterns from the fixtures, puts raw pointers to them in a PatternList
 * and checks how the list looks them up, measures, grades, selects and drops them. In nearly all
 * tests a unique_ptr keeps the pattern, which has to stay alive while the list is used; the
 * AddPattern test instead hands its pattern over to the Library. That Library is a singleton and
 * the one state the tests share, so what is registered there has to be taken out again. Geometry
 * expectations are worked out by hand from the 10 by 10 outline and the shifts applied.
 */
#include <cfloat>
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "PatternFixtures.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Transform/Transformer2D.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/ParametricPoint.h"
#include "Source/PatternEditor/Pattern/PatternList.h"

using namespace Quilvane;
using QuilvanixTest::MakeRectanglePattern;
using QuilvanixTest::TestPattern;

namespace {

// Elements 6 and 7 hold the translation. The matrix starts from the identity and replaces the old
// one, so a second call sets an absolute position and does not add to the first.
void MoveTo(Shape2D& shape, float x, float y)
{
    mat3 m = Mat3Identity();
    m[6] = x;
    m[7] = y;
    shape.SetLocalMatrix(m);
}

// A child shape of the given type code under a pattern, with one outline.
std::unique_ptr<TestPattern> AddChild(TestPattern& parent, int type)
{
    auto child = std::make_unique<TestPattern>();
    child->BuildPolygon({{1, 1}, {2, 1}, {2, 2}}, true);
    child->SetType(type);
    // The parent gets a bare pointer while the caller keeps ownership, so the returned pointer
    // must be held for as long as the parent is used.
    parent.AddChild(child.get());
    return child;
}

} // namespace

TEST(PatternListLifetime, NeverDeletesItsPatterns)
{
    auto a = MakeRectanglePattern(10, 10);
    {
        PatternList owning(true);
        owning.push_back(a.get());
    }
    // Reads the pattern after the list has gone; had the list deleted it, this access and the
    // later unique_ptr destructor would both hit freed memory.
    EXPECT_EQ(a->GetPatternShape(), a.get());

    PatternList list;
    list.push_back(a.get());
    list.GetSizeNames() = {QStringLiteral("S"), QStringLiteral("M")};
    list.SetCurrentSizeIndex(1);
    list.InsertVertexIndex({0, 0}, 5);
    // Clear drops the patterns and size names but keeps the current size index and the vertex map;
    // only Reset takes those back to 0 and to "not found".
    list.Clear(true);
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(list.GetSizeNames().empty());
    EXPECT_EQ(list.GetCurrentSizeIndex(), 1u);
    EXPECT_EQ(list.FindVertexIndex({0, 0}), 5);
    list.Reset();
    EXPECT_EQ(list.GetCurrentSizeIndex(), 0u);
    EXPECT_EQ(list.FindVertexIndex({0, 0}), -1);
}

TEST(PatternListIndexMaps, FirstValueWinsAndDegenerateTrianglesAreRefused)
{
    auto pattern = MakeRectanglePattern(10, 10);
    // Two equal corners make this triangle degenerate. It sits at index 2, behind the rectangle's
    // own two triangles, hence the key {0, 2} below.
    pattern->tris.push_back({5, 5, 9});
    PatternList list;
    list.push_back(pattern.get());
    EXPECT_FALSE(list.InsertTriangleIndex({0, 2}, 7));
    EXPECT_EQ(list.FindTriangleIndex({0, 2}), -1);
    EXPECT_TRUE(list.InsertTriangleIndex({0, 1}, 7));
    EXPECT_FALSE(list.InsertTriangleIndex({0, 1}, 8));
    EXPECT_EQ(list.FindTriangleIndex({0, 1}), 7);
    // Refused because the list holds one pattern and has no index 3. Vertex keys get no such
    // check: {1, 4} is accepted next, though there is no pattern 1.
    EXPECT_FALSE(list.InsertTriangleIndex({3, 0}, 1));
    EXPECT_TRUE(list.InsertVertexIndex({1, 4}, 2));
    EXPECT_FALSE(list.InsertVertexIndex({1, 4}, 3));
    EXPECT_EQ(list.FindVertexIndex({1, 4}), 2);
    EXPECT_EQ(list.FindVertexIndex({1, 5}), -1);

    PatternList copy;
    copy.AssignFrom(list);
    EXPECT_EQ(copy.size(), 1u);
    EXPECT_EQ(copy.FindTriangleIndex({0, 1}), 7);
    // Self-assignment has to keep the content; clearing the target before copying would empty the
    // source too.
    copy.AssignFrom(copy);
    EXPECT_EQ(copy.size(), 1u);
}

TEST(PatternListSearch, IndicesOriginsAndCopies)
{
    auto a = MakeRectanglePattern(10, 10);
    auto b = MakeRectanglePattern(10, 10);
    auto c = MakeRectanglePattern(10, 10);
    b->SetElementOrigin(ElementOrigin(QStringLiteral("dxf"), 2, 0, false, true));
    PatternList list;
    for (TestPattern* p : {a.get(), b.get(), c.get()})
        list.push_back(p);
    EXPECT_EQ(list.IndexOf(nullptr), -1);
    EXPECT_FALSE(list.Contains(nullptr));
    EXPECT_EQ(list.IndexOf(c.get()), 2);
    // The stored origin and this one differ in the last flag and still match, so that flag takes
    // no part in the comparison.
    EXPECT_EQ(list.FindByOrigin(ElementOrigin(QString(), 2, 0, false, false)), b.get());
    // The return value is the number of patterns, one more than the last index given out.
    EXPECT_EQ(list.RenumberSelfIndex(), 3u);
    EXPECT_EQ(c->GetSelfIndex(), 2u);

    PatternList excluded;
    excluded.push_back(b.get());
    PatternList rest = PatternList::CopyExcept(list, excluded);
    ASSERT_EQ(rest.size(), 2u);
    EXPECT_EQ(rest[1], c.get());
}

TEST(PatternListSearch, ParametricPointPrefersTheTopmostPattern)
{
    auto below = MakeRectanglePattern(10, 10);
    auto above = MakeRectanglePattern(10, 10);
    PatternList list;
    list.push_back(below.get());
    list.push_back(above.get());
    ParametricPoint point;
    // Both rectangles cover (5, 2), so only list order decides: the later entry lies on top.
    ASSERT_TRUE(list.FindParametricPointAt(vec2(5, 2), point));
    EXPECT_EQ(point.GetPattern(), above.get());
    // The point still holds the earlier hit here. A miss must wipe it, or a caller ignoring the
    // return value would go on with a stale pattern.
    EXPECT_FALSE(list.FindParametricPointAt(vec2(50, 50), point));
    EXPECT_EQ(point.GetPattern(), nullptr);
    EXPECT_EQ(point.GetTriangleIndex(), -1);
}

TEST(PatternListGeometry, BoxesAndOverlaps)
{
    PatternList empty;
    vec3 maximum, minimum;
    // An empty list leaves the box inverted, maximum below minimum, so callers must test for
    // emptiness before using it as an extent.
    empty.GetBoundingBox3D(maximum, minimum);
    EXPECT_EQ(maximum.x, -FLT_MAX);
    EXPECT_EQ(minimum.z, FLT_MAX);
    EXPECT_FALSE(empty.MostPatternsOverlap());

    std::vector<std::unique_ptr<TestPattern>> patterns;
    PatternList list;
    for (int i = 0; i < 10; ++i) {
        patterns.push_back(MakeRectanglePattern(10, 10));
        list.push_back(patterns.back().get());
    }
    // Patterns 0 to 3 cross each other (6 pairs), 4 and 5 cross (7 pairs).
    for (int i = 0; i < 4; ++i)
        MoveTo(*patterns[i], 2.0f * i, 1.0f * i);
    MoveTo(*patterns[4], 100, 0);
    MoveTo(*patterns[5], 105, 5);
    // These land at x = 500, 550, 600 and 650, each 10 wide, so they cross nothing.
    for (int i = 6; i < 10; ++i)
        MoveTo(*patterns[i], 200.0f + 50.0f * i, 0);
    EXPECT_TRUE(list.MostPatternsOverlap());
    // Pulls 5 away from 4, leaving 6 crossing pairs. For ten patterns the limit therefore lies
    // between 6 and 7.
    MoveTo(*patterns[5], 150, 0);
    EXPECT_FALSE(list.MostPatternsOverlap());

    list.GetBoundingBox3D(maximum, minimum);
    // Still 10 although patterns were moved as far as x = 650: the 2D matrices do not enter the 3D
    // box.
    EXPECT_EQ(maximum.x, 10.0f);
    EXPECT_EQ(minimum.y, 0.0f);
}

TEST(PatternListGrading, SizesFanOutOverShapesAndControlPoints)
{
    auto pattern = MakeRectanglePattern(10, 10);
    auto inner = AddChild(*pattern, 17);
    auto other = AddChild(*pattern, 40);
    Point* control = new Point(vec2(5, -1), false);
    pattern->GetLineList()[0]->AppendControlPoint(control);
    pattern->GetLineList()[0]->AdoptControlPoints();
    PatternList list;
    list.push_back(pattern.get());

    list.AddGradingSize();
    EXPECT_EQ(pattern->GetPointList()[0]->GetSizeCount(), 2u);
    EXPECT_EQ(control->GetSizeCount(), 2u);
    EXPECT_EQ(inner->GetPointList()[0]->GetSizeCount(), 2u);
    // New sizes reach the child of type 40 as well, although the collecting calls further down
    // leave it out.
    EXPECT_EQ(other->GetPointList()[0]->GetSizeCount(), 2u);

    Point::SetSizePositionLinked(pattern->GetPointList()[1], 1, vec2(12, 0));
    list.SelectGradingSize(1);
    EXPECT_EQ(pattern->GetPointList()[1]->GetPosition2D().x, 12.0f);
    // The end is the line's share of the perimeter at the selected size. With corner 1 at (12, 0)
    // the sides are 12, sqrt(2² + 10²) = sqrt(104), 10 and 10, giving about 0.284.
    EXPECT_FLOAT_EQ(pattern->GetLineList()[0]->GetOutlineEnd(), 12.0f / (32.0f + std::sqrt(104.0f)));

    std::vector<std::pair<Point*, vec2>> entries;
    list.CollectSizePositions(1, entries);
    // Four outline points and the control point of the pattern, three points
    // of the inner shape; the child of type 40 is not collected.
    EXPECT_EQ(entries.size(), 8u);

    list.InsertGradingSize(0);
    EXPECT_EQ(inner->GetPointList()[0]->GetSizeCount(), 3u);
    // Three sizes less two removals leave one, on the control point as well.
    list.RemoveGradingSize(0);
    list.RemoveGradingSize(0);
    EXPECT_EQ(control->GetSizeCount(), 1u);

    std::vector<Shape2D*> shapes;
    list.CollectShapes(shapes);
    EXPECT_EQ(shapes, (std::vector<Shape2D*>{pattern.get(), inner.get()}));
}

TEST(PatternListGrading, CollectionsByGradingTable)
{
    auto graded = MakeRectanglePattern(10, 10);
    auto plain = MakeRectanglePattern(10, 10);
    auto unnamed = MakeRectanglePattern(10, 10);
    graded->gradingTable = QStringLiteral("Table");
    plain->gradingTable = QStringLiteral("Table");
    // Three sizes make index 2 valid for this pattern alone; plain shares the table name but has a
    // single size.
    graded->GetPointList().ResetSizePositions(3);
    PatternList list;
    for (TestPattern* p : {graded.get(), plain.get(), unnamed.get()})
        list.push_back(p);

    std::vector<Shape2D*> byName;
    list.CollectByGradingTable(QStringLiteral("Table"), byName);
    EXPECT_EQ(byName.size(), 2u);
    std::vector<Shape2D*> bySize;
    list.CollectByGradingTable(QStringLiteral("Table"), 2, bySize);
    // The repeated call must not add the same shape twice.
    list.CollectByGradingTable(QStringLiteral("Table"), 2, bySize);
    EXPECT_EQ(bySize, (std::vector<Shape2D*>{graded.get()}));
    std::vector<Shape2D*> ungraded;
    list.CollectUngraded(ungraded);
    // Being ungraded depends on the size count, not on the table name, so plain is listed despite
    // its table.
    EXPECT_EQ(ungraded, (std::vector<Shape2D*>{plain.get(), unnamed.get()}));

    EXPECT_FALSE(list.HasImportedOutlines());
    plain->GetLineList()[2]->SetOrigin(ElementOrigin(QString(), 0, 3, false, true));
    EXPECT_TRUE(list.HasImportedOutlines());
}

TEST(PatternListDocument, AddPatternRegistersAndAttaches)
{
    Transformer2D editor;
    PatternList list;
    // Released from its unique_ptr because the Library takes ownership; keeping both would delete
    // the pattern twice.
    auto* pattern = MakeRectanglePattern(10, 10).release();
    list.AddPattern(pattern, &editor);
    list.AddPattern(nullptr, &editor);
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(pattern->GetReferCount(), 1u);
    EXPECT_EQ(pattern->GetParent(), &editor);
    ElementVector<Element*>& registered = Library::GetInstance()->GetPatterns();
    ASSERT_EQ(registered.size(), 1u);
    EXPECT_EQ(registered[0], static_cast<Element*>(pattern));
    list.Reset();
    // The library owns what it registered; the list's reference goes first.
    pattern->DecreaseReferCount();
    // Leaving the pattern registered would upset the size check above if the test ran again in the
    // same process. The pointer must not be used after this.
    registered.Erase(pattern);
    EXPECT_TRUE(editor.GetChildren().empty());
}

TEST(PatternListGeometry, CentresAndReferencePoint)
{
    PatternList list;
    EXPECT_EQ(list.GetCenter2D().x, 0.0f);
    EXPECT_EQ(list.GetAverageCenter().z, 0.0f);

    auto a = MakeRectanglePattern(10, 10);
    auto b = MakeRectanglePattern(10, 10);
    MoveTo(*b, 20, 0);
    // Without a 3D mesh, b can only supply its 2D centre, 20 + 5 = 25, to the average below.
    b->mesh3D.clear();
    list.push_back(a.get());
    list.push_back(b.get());
    const vec2 centre = list.GetCenter2D();
    EXPECT_FLOAT_EQ(centre.x, 15.0f);
    EXPECT_FLOAT_EQ(centre.y, 5.0f);
    EXPECT_FLOAT_EQ(list.GetReferencePoint2D().x, 15.0f);
    const vec3 average = list.GetAverageCenter();
    EXPECT_FLOAT_EQ(average.x, (5.0f + 25.0f) / 2.0f);
    EXPECT_FLOAT_EQ(average.z, 0.5f);

    auto open = std::make_unique<TestPattern>();
    open->BuildPolygon({{0, 0}, {10, 0}, {10, 30}}, false);
    MoveTo(*open, 100, 0);
    PatternList single;
    single.push_back(open.get());
    // A single open outline yields the point halfway along its length: 10 + 30 = 40, and 20 along
    // is (10, 10), shifted by 100. The box centre would be (105, 15).
    EXPECT_FLOAT_EQ(single.GetReferencePoint2D().x, 110.0f);
    EXPECT_FLOAT_EQ(single.GetReferencePoint2D().y, 10.0f);
}

TEST(PatternListSelection, RemoveAndCollectSelected)
{
    Transformer2D editor;
    auto chosen = MakeRectanglePattern(10, 10);
    auto locked = MakeRectanglePattern(10, 10);
    auto partly = MakeRectanglePattern(10, 10);
    PatternList list;
    for (TestPattern* p : {chosen.get(), locked.get(), partly.get()}) {
        editor.AddChild(p);
        list.push_back(p);
    }
    for (TestPattern* p : {chosen.get(), locked.get()}) {
        p->GetPointList().SelectAll();
        p->GetLineList().SelectAll();
    }
    // Locked is selected just like chosen, so the lock alone must keep it in the list and under
    // the editor.
    locked->SetLocked(true);
    auto inner = AddChild(*partly, 17);
    inner->Select();

    // Of a pattern that is not wholly selected, its selected children.
    PatternList onlyPartly;
    onlyPartly.push_back(partly.get());
    std::vector<Transformer*> selected;
    onlyPartly.CollectSelected(selected);
    EXPECT_EQ(selected, (std::vector<Transformer*>{inner.get()}));

    // Removal takes the pattern out of the list and detaches it from its parent without deleting
    // it, so the returned pointers stay usable.
    const std::vector<Shape2D*> removed = list.RemoveSelectedPatterns();
    EXPECT_EQ(removed, (std::vector<Shape2D*>{chosen.get()}));
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(chosen->GetParent(), nullptr);
    EXPECT_EQ(locked->GetParent(), &editor);
}
