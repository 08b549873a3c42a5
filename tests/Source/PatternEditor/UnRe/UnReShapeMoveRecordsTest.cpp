// The undo records of one shape moved or turned by a known vector or angle.
#include <cmath>

#include <gtest/gtest.h>

#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/UnRe/UnReRotateShape2D.h"
#include "Source/PatternEditor/UnRe/UnReTranslateShape2D.h"

using namespace Quilvane;

namespace {

void ExpectMatrix(const mat3& actual, const mat3& expected)
{
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-4f) << "element " << i;
}

struct Square {
    Square()
    {
        for (const vec2& corner : {vec2(0, 0), vec2(10, 0), vec2(10, 10), vec2(0, 10)})
            shape.AppendOutlinePoint(new Point(corner, false));
    }
    Shape2D shape;
};

} // namespace

TEST(ShapeMoveUndoRecords, MoveAndTurnGoBackExactlyAndAgain)
{
    Square square;
    Shape2D& shape = square.shape;
    const mat3 start = shape.GetWorldMatrix();

    shape.TranslateWithTwins(vec2(5, -3));
    const mat3 moved = shape.GetWorldMatrix();
    UnReTranslateShape2D move(nullptr, &shape, vec2(5, -3));
    move.Undo(nullptr);
    ExpectMatrix(shape.GetWorldMatrix(), start);
    move.Redo(nullptr);
    ExpectMatrix(shape.GetWorldMatrix(), moved);

    const vec2 pivot(20, 10);
    shape.RotateAboutPoint(30.0f, pivot);
    const mat3 turned = shape.GetWorldMatrix();
    UnReRotateShape2D turn(nullptr, &shape, pivot, 30.0f, false);
    EXPECT_EQ(turn.GetUpdateLevel(), 0);
    turn.Undo(nullptr);
    ExpectMatrix(shape.GetWorldMatrix(), moved);
    turn.Redo(nullptr);
    ExpectMatrix(shape.GetWorldMatrix(), turned);
}

TEST(ShapeMoveUndoRecords, ACopyTurnsAboutThePivotInItsOwnFrame)
{
    Square original;
    Square copy;
    copy.shape.TranslateByWorldOffset(vec2(100, 0));
    static_cast<Instance&>(original.shape).LinkWith(&copy.shape);
    const mat3 copyStart = copy.shape.GetWorldMatrix();

    // The command turns both about the original's corner (10, 10); the copy
    // about its own corner (110, 10).
    original.shape.RotateAboutPoint(90.0f, vec2(10, 10));
    copy.shape.RotateAboutPoint(90.0f, vec2(110, 10));
    const mat3 copyTurned = copy.shape.GetWorldMatrix();
    UnReRotateShape2D turn(nullptr, &original.shape, vec2(10, 10), 90.0f, true);
    turn.Undo(nullptr);
    ExpectMatrix(copy.shape.GetWorldMatrix(), copyStart);
    turn.Redo(nullptr);
    ExpectMatrix(copy.shape.GetWorldMatrix(), copyTurned);
    static_cast<Instance&>(original.shape).Unlink(true);
}

// The symmetric twin stands in a mirrored frame: it turns the other way about
// the mirrored pivot, so after undo and after redo every corner of the twin
// is the mirror image of the original's.
TEST(ShapeMoveUndoRecords, TheSymmetricTwinTurnsInItsMirroredFrame)
{
    Square original;
    Square twin;
    const mat3 mirror{{-1, 0, 0, 0, 1, 0, 0, 0, 1}};
    twin.shape.SetLocalMatrix(mirror);
    static_cast<Symmetry&>(original.shape).SetPartnerPointer(&twin.shape);
    static_cast<Symmetry&>(twin.shape).SetPartnerPointer(&original.shape);
    const auto expectMirrored = [&](const char* when) {
        const mat3 a = original.shape.GetWorldMatrix();
        const mat3 b = twin.shape.GetWorldMatrix();
        for (const vec2& corner : {vec2(0, 0), vec2(10, 0), vec2(10, 10)}) {
            const vec2 p = LineDetail::Map2D(a, corner);
            const vec2 q = LineDetail::Map2D(b, corner);
            EXPECT_NEAR(q.x, -p.x, 1e-4f) << when;
            EXPECT_NEAR(q.y, p.y, 1e-4f) << when;
        }
    };
    const mat3 twinStart = twin.shape.GetWorldMatrix();

    // The command turns the pair about the original's corner (10, 10).
    original.shape.RotateAboutPoint(90.0f, vec2(10, 10));
    twin.shape.RotateAboutPoint(-90.0f, vec2(-10, 10));
    const mat3 twinTurned = twin.shape.GetWorldMatrix();
    expectMirrored("done");
    UnReRotateShape2D turn(nullptr, &original.shape, vec2(10, 10), 90.0f, true);
    turn.Undo(nullptr);
    ExpectMatrix(twin.shape.GetWorldMatrix(), twinStart);
    expectMirrored("undone");
    turn.Redo(nullptr);
    ExpectMatrix(twin.shape.GetWorldMatrix(), twinTurned);
    expectMirrored("redone");
    static_cast<Symmetry&>(original.shape).SetPartnerPointer(nullptr);
    static_cast<Symmetry&>(twin.shape).SetPartnerPointer(nullptr);
}
