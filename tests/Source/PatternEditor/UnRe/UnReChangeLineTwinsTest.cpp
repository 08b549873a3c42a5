// A line change on a shape with an instanced copy and a symmetric twin:
// undo and redo give the line at the same index on every one of them its
// own recorded type and control points.
#include <array>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/UnRe/UnReChangeLine.h"

using namespace Quilvane;

namespace {

// One curved line with one control point, placed at x.
Line* AddCurvedLine(Shape2D& shape, float x)
{
    Point* a = shape.AppendOutlinePoint(new Point(vec2(x, 0), false));
    Point* b = shape.AppendOutlinePoint(new Point(vec2(x + 40, 0), false));
    return shape.AppendOutlineLine(new Line(a, b, {vec2(x + 20, 10)}, 2, false, ElementOrigin(), ElementOrigin()));
}

std::vector<Point*> ControlPointsOf(const Line* line)
{
    return {line->GetControlPoints().begin(), line->GetControlPoints().end()};
}

} // namespace

TEST(LineUndoTwins, EveryTwinGetsItsOwnLineBack)
{
    // The shape, its instanced copy and its symmetric twin.
    std::array<Shape2D, 3> shapes;
    std::array<Line*, 3> lines{};
    std::array<std::vector<Point*>, 3> recorded;
    for (size_t i = 0; i < shapes.size(); ++i) {
        lines[i] = AddCurvedLine(shapes[i], 100.0f * static_cast<float>(i));
        recorded[i] = ControlPointsOf(lines[i]);
    }
    // Linking the shapes links their lines and points.
    shapes[0].LinkWith(&shapes[1]);
    shapes[0].SetPartner(&shapes[2]);

    UnReChangeLine::Snapshots snapshots;
    snapshots.push_back(std::make_unique<UndoLine>(lines[0], &shapes[0]));
    // The edit straightens the line on every twin.
    for (Line* line : lines) {
        line->SetType(0);
        line->ClearControlPointsLinked(false);
    }
    UnReChangeLine record(nullptr, std::move(snapshots));

    for (int round = 0; round < 2; ++round) {
        record.Undo(nullptr);
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i]->GetType(), 2) << i;
            EXPECT_EQ(ControlPointsOf(lines[i]), recorded[i]) << i;
        }
        record.Redo(nullptr);
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i]->GetType(), 0) << i;
            EXPECT_TRUE(lines[i]->GetControlPoints().empty()) << i;
        }
    }
    SymmetryPairVector unlinked;
    shapes[0].Unlink(unlinked);
}
