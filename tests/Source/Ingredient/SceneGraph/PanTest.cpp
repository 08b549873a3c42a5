/*
 * Checks a volume with a closed outline measured by arc length and an axis along its local Y.
 * Surface queries take an arc and a height and return a point or a frame. Linking to two named
 * nodes sets the height and a joint frame, and manual moves are kept as an offset from that frame
 * so they survive relinking. The later tests pass this state through a value map and through
 * binary and text records, where unsound sizes must be refused.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Ingredient/SceneGraph/Pan.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/layouts/ByteLayout.h"
#include "tests/support/layouts/StreamFile.h"

using namespace Quilvane;
using QuilvanixTest::ByteLayout;
using QuilvanixTest::StreamFile;

namespace {

void ExpectNear(const vec3& a, const vec3& b, float tolerance = 1e-3f)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

void ExpectMatrixNear(const mat4& a, const mat4& b)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(a[i], b[i], 1e-3f) << i;
}

// Matrices are stored column by column, four floats each: columns 0 to 2 are the axes and column 3
// is the translation.
vec3 Column(const mat4& m, int c)
{
    return vec3(m[c * 4], m[c * 4 + 1], m[c * 4 + 2]);
}

// Two avatar nodes standing at world points, by name.
struct Joints {
    Joints(const vec3& a, const vec3& b) : hip(QStringLiteral("Hip")), neck(QStringLiteral("Neck"))
    {
        hip.SetWorldMatrix(Mat4Translation(a));
        neck.SetWorldMatrix(Mat4Translation(b));
        nodes[hip.GetName()] = &hip;
        nodes[neck.GetName()] = &neck;
    }
    Transformer3D hip;
    Transformer3D neck;
    // Holds the addresses of the two members above, so a copied Joints would still point into the
    // original.
    Pan::ItemMap nodes;
};

} // namespace

TEST(PanTest, DefaultVolumeIsACircleOfFiftyChords)
{
    Pan pan;
    EXPECT_EQ(pan.GetType(), Pan::kElementType);
    EXPECT_EQ(pan.GetName(), QStringLiteral("Pan"));
    EXPECT_TRUE(pan.IsVisible());
    EXPECT_FLOAT_EQ(pan.GetHeight(), 1000.0f);
    // Fifty chords need 51 points, because the first point is repeated at the end to close the
    // outline.
    ASSERT_EQ(pan.GetOutline().size(), 51u);
    ASSERT_EQ(pan.GetArcLengths().size(), 51u);
    // Each chord of a circle of radius 50 is 2 * 50 * sin(pi / 50), about 6.279, so fifty make
    // 313.95, slightly less than the true circumference of 314.16.
    EXPECT_NEAR(pan.GetPerimeter(), 100.0f * 50.0f * std::sin(3.14159265f / 50.0f), 1e-2f);
    EXPECT_NEAR(pan.GetPerimeter(), 313.95f, 0.01f);
    EXPECT_NEAR(pan.GetOutline()[0].x, pan.GetOutline()[50].x, 1e-4f);
    EXPECT_FLOAT_EQ(pan.GetOutline()[0].y, 50.0f);
    EXPECT_FLOAT_EQ(pan.GetRadius(), 500.0f);

    // A new radius must rebuild the outline and its arc lengths together, replacing the old points
    // rather than adding to them.
    pan.SetRadiusX(80.0f);
    EXPECT_EQ(pan.GetOutline().size(), 51u);
    EXPECT_EQ(pan.GetArcLengths().size(), 51u);
    EXPECT_NEAR(pan.GetOutline()[25].y, -50.0f, 1e-3f); // half a turn: (0, −radius Z)
    EXPECT_GT(pan.GetPerimeter(), 313.95f);
}

TEST(PanTest, ArcCoordinatesWrapAndMirror)
{
    Pan pan;
    const float p = pan.GetPerimeter();
    // s = 0 and s = P land on the same point, the front (+Z).
    ExpectNear(pan.GetSurfacePoint(vec2(0.0f, 0.0f), 0.0f), vec3(0.0f, 0.0f, 50.0f));
    ExpectNear(Mat4GetTranslation(pan.GetSurfaceFrame(vec2(p, 0.0f))), vec3(0.0f, 0.0f, 50.0f));
    // ±10 land at mirrored places; a positive arc runs towards +X.
    const vec3 plus = Mat4GetTranslation(pan.GetSurfaceFrame(vec2(10.0f, 30.0f)));
    const vec3 minus = Mat4GetTranslation(pan.GetSurfaceFrame(vec2(-10.0f, 30.0f)));
    EXPECT_GT(plus.x, 0.0f);
    EXPECT_NEAR(plus.x, -minus.x, 1e-3f);
    EXPECT_NEAR(plus.z, minus.z, 1e-3f);
    EXPECT_FLOAT_EQ(plus.y, 30.0f);
    // A full perimeter away from the reference is pulled 10 mm inwards.
    const vec3 pulled = pan.GetSurfacePoint(vec2(p * 0.5f, 0.0f), -p * 0.5f);
    EXPECT_NEAR(pulled.z, -40.0f, 0.05f);

    // Frame: tangent, axis, outward radial.
    const mat4 frame = pan.GetSurfaceFrame(vec2(0.0f, 0.0f));
    ExpectNear(Column(frame, 0), vec3(1.0f, 0.0f, 0.0f));
    ExpectNear(Column(frame, 1), vec3(0.0f, 1.0f, 0.0f));
    ExpectNear(Column(frame, 2), vec3(0.0f, 0.0f, 1.0f));

    // Fractions scale by the perimeter and the height: 0.5 becomes p/2, and -0.25 of 1000 becomes
    // -250.
    EXPECT_FLOAT_EQ(pan.ToUnrolled(0.5f, -0.25f).x, p * 0.5f);
    EXPECT_FLOAT_EQ(pan.ToUnrolled(0.5f, -0.25f).y, -250.0f);
    // Whole turns drop out, so 1.25 perimeters give 0.25.
    EXPECT_NEAR(pan.ArcToFraction(p * 1.25f), 0.25f, 1e-5f);
    EXPECT_FLOAT_EQ(pan.HeightToFraction(250.0f), 0.25f);
    // Reversal flips the sign of the arc in both directions of the conversion.
    pan.SetReversed(true);
    EXPECT_FLOAT_EQ(pan.ToUnrolled(0.5f, 0.0f).x, -p * 0.5f);
    EXPECT_NEAR(pan.ArcToFraction(p * 0.25f), -0.25f, 1e-5f);
}

TEST(PanTest, SurfaceOfAnEmptyOutlineIsTheOrigin)
{
    Pan pan;
    // With both radii at zero the outline has no length, so there is no arc to divide by.
    pan.SetRadiusX(0.0f);
    pan.SetRadiusZ(0.0f);
    QuilvanixTest::ExpectAssertions assertions;
    ExpectNear(pan.GetSurfacePoint(vec2(5.0f, 1.0f), 0.0f), vec3(0.0f, 0.0f, 0.0f));
    // Counted before GetSurfaceFrame runs, so the check covers GetSurfacePoint alone.
    EXPECT_EQ(assertions.Count(), 0);
    ExpectNear(Mat4GetTranslation(pan.GetSurfaceFrame(vec2(5.0f, 1.0f))), vec3(0.0f, 0.0f, 0.0f));
}

TEST(PanTest, LinkingToJointsPlacesTheAxisBetweenThem)
{
    Joints joints(vec3(0.0f, 900.0f, 0.0f), vec3(0.0f, 1500.0f, 0.0f));
    Pan pan;
    pan.SetJointName0(QStringLiteral("Hip"), joints.nodes);
    pan.SetJointName1(QStringLiteral("Neck"), joints.nodes);
    // The height is the distance between the nodes, 1500 - 900 = 600, and the position is their
    // midpoint at 1200.
    EXPECT_FLOAT_EQ(pan.GetHeight(), 600.0f);
    ExpectNear(pan.GetPosition(), vec3(0.0f, 1200.0f, 0.0f));
    ExpectNear(Column(pan.GetMatrix(), 1), vec3(0.0f, 1.0f, 0.0f));

    // A gizmo turn is kept as an offset that a later link reproduces.
    pan.Rotate(vec3(0.0f, 0.0f, 1.0f), 0.3f, vec3(0.0f, 0.0f, 0.0f), false);
    pan.Translate(vec3(10.0f, 0.0f, 0.0f), false);
    const mat4 moved = pan.GetMatrix();
    // The turn keeps the volume's own position: turning it about the world origin would have
    // shifted x by about -355, but only the translation of 10 shows.
    ExpectNear(pan.GetPosition(), vec3(10.0f, 1200.0f, 0.0f));
    // The offset is defined by joint frame * offset = matrix, which is why relinking to unmoved
    // nodes gives the same matrix back.
    ExpectMatrixNear(pan.GetOffsetMatrix(), Mat4Multiply(Mat4Inverse(pan.GetJointFrame()), moved));
    pan.LinkToJoints(false, joints.nodes);
    ExpectMatrixNear(pan.GetMatrix(), moved);

    // The avatar moves: the volume follows with its offset.
    joints.hip.SetWorldMatrix(Mat4Translation(vec3(0.0f, 1000.0f, 0.0f)));
    joints.neck.SetWorldMatrix(Mat4Translation(vec3(0.0f, 1600.0f, 0.0f)));
    pan.RefreshLinks(joints.nodes);
    // Both nodes rose by 100, so the midpoint goes from 1200 to 1300 while the offset of 10 in x
    // stays.
    ExpectNear(pan.GetPosition(), vec3(10.0f, 1300.0f, 0.0f));

    // A missing node leaves it; an empty name drops the joint frame only.
    Pan::ItemMap partial;
    partial[QStringLiteral("Hip")] = &joints.hip;
    const mat4 before = pan.GetMatrix();
    pan.LinkToJoints(true, partial);
    ExpectMatrixNear(pan.GetMatrix(), before);
    pan.SetJointName1(QString(), joints.nodes);
    ExpectMatrixNear(pan.GetJointFrame(), Mat4Identity());
    ExpectMatrixNear(pan.GetMatrix(), before);
}

TEST(PanTest, CoincidentJointsFallBackToTheXAxis)
{
    Joints joints(vec3(5.0f, 5.0f, 5.0f), vec3(5.0f, 5.0f, 5.0f));
    Pan pan;
    pan.SetJointName0(QStringLiteral("Hip"), joints.nodes);
    pan.SetJointName1(QStringLiteral("Neck"), joints.nodes);
    // Two equal points give no direction to normalise; the fixed axis keeps NaN out of the frame.
    ExpectNear(Column(pan.GetJointFrame(), 1), vec3(1.0f, 0.0f, 0.0f));
    for (int i = 0; i < 16; ++i)
        EXPECT_TRUE(std::isfinite(pan.GetMatrix()[i]));
    EXPECT_FLOAT_EQ(pan.GetHeight(), 0.0f);
}

TEST(PanTest, ValueMapRoundTripRelinksAndRefusesUnsoundSizes)
{
    Joints joints(vec3(0.0f, 0.0f, 0.0f), vec3(0.0f, 400.0f, 0.0f));
    Pan source;
    source.SetName(QStringLiteral("Torso"));
    source.SetJointName0(QStringLiteral("Hip"), joints.nodes);
    source.SetJointName1(QStringLiteral("Neck"), joints.nodes);
    source.SetRadiusX(150.0f);
    source.SetRadiusZ(110.0f);
    source.Translate(vec3(0.0f, 0.0f, 20.0f), false);
    KqVariantMap map;
    source.Save(map);
    KqVariantMap element;
    // The element's own values sit in a nested map rather than beside the radii.
    EXPECT_TRUE(KqVariantMapGetMap(map, "mapElement", element));

    Pan loaded;
    loaded.Load(map, joints.nodes);
    EXPECT_EQ(loaded.GetName(), QStringLiteral("Torso"));
    EXPECT_EQ(loaded.GetJointName1(), QStringLiteral("Neck"));
    EXPECT_FLOAT_EQ(loaded.GetRadiusX(), 150.0f);
    EXPECT_FLOAT_EQ(loaded.GetPerimeter(), source.GetPerimeter());
    // The nodes put the centre at y = 200 and the offset adds 20 in z, so a load that lost the
    // offset would fail here.
    ExpectMatrixNear(loaded.GetMatrix(), source.GetMatrix());

    KqVariantMapRemove(map, "fRadiusX");
    KqVariantMapRemove(map, "fHeight");
    // A negative radius and a NaN height stand for the two kinds of bad number; NaN needs its own
    // care because ordinary comparisons with it are false.
    KqVariantMapInsert(map, "fRadiusX", KqVariantFromFloat(-3.0f));
    KqVariantMapInsert(map, "fHeight", KqVariantFromFloat(NAN));
    Pan kept;
    kept.Load(map, joints.nodes);
    // The refused values leave the defaults. The nodes are 400 apart, so 1000 also shows that the
    // height was not taken from them.
    EXPECT_FLOAT_EQ(kept.GetRadiusX(), 50.0f);
    EXPECT_FLOAT_EQ(kept.GetHeight(), 1000.0f);
}

namespace {

// Spells out a record by hand, independent of WriteRecord: three names, two matrices, an integer
// and four floats. i % 5 == 0 picks the diagonal, and element 13 of the second matrix is a
// translation of 1300 in y. The first three floats are the height and the radii X and Z.
ByteLayout BinaryPan()
{
    ByteLayout layout;
    layout.Text("Arm_L").Text("Shoulder_L").Text("Elbow_L");
    for (int i = 0; i < 16; ++i)
        layout.F32(i % 5 == 0 ? 1.0f : 0.0f);
    for (int i = 0; i < 16; ++i)
        layout.F32(i % 5 == 0 ? 1.0f : (i == 13 ? 1300.0f : 0.0f));
    layout.I32(7).F32(320.0f).F32(45.0f).F32(40.0f).F32(9.0f);
    return layout;
}

// The same two matrices as in BinaryPan, written as text for the older versions.
const char* const kTextMatrices = "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1 "
                                  "1 0 0 0 0 1 0 0 0 0 1 0 0 1300 0 1 ";

} // namespace

TEST(PanTest, FileRecordsOfEachVersion)
{
    Pan source;
    source.SetName(QStringLiteral("Arm_L"));
    source.SetRadiusX(45.0f);
    StreamFile written{QByteArray()};
    ASSERT_TRUE(source.WriteRecord(written.get()));
    // Writing left the position at the end of the stream, and C requires a reposition between
    // writing and reading.
    std::rewind(written.get());
    Pan read;
    ASSERT_TRUE(read.ReadRecord(written.get(), 3, {}));
    EXPECT_EQ(read.GetName(), QStringLiteral("Arm_L"));
    EXPECT_FLOAT_EQ(read.GetRadiusX(), 45.0f);

    StreamFile binary(BinaryPan().bytes);
    Pan arm;
    ASSERT_TRUE(arm.ReadRecord(binary.get(), 3, {}));
    // The reader must consume exactly one record, or whatever follows it in a file would be read
    // from the wrong place.
    EXPECT_EQ(std::fgetc(binary.get()), EOF);
    EXPECT_EQ(arm.GetJointName0(), QStringLiteral("Shoulder_L"));
    EXPECT_FLOAT_EQ(arm.GetHeight(), 320.0f);
    EXPECT_FLOAT_EQ(arm.GetRadiusZ(), 40.0f);
    // No nodes are passed, so the position can come only from the stored matrix.
    ExpectNear(arm.GetPosition(), vec3(0.0f, 1300.0f, 0.0f));

    // Version 1 ends a record with a number, version 2 with the separator.
    struct TextCase {
        uint32_t version;
        const char* tail;
    };
    for (const TextCase& c : {TextCase{1, "7"}, TextCase{2, "|^^|"}}) {
        // NEXT follows the tail directly, so reading one character too many or too few shows up in
        // the four bytes read below.
        const QByteArray text =
            QByteArray("\"Arm_L\" \"Shoulder_L\" \"Elbow_L\" ") + kTextMatrices + "0 320 45 40 1 " + c.tail + "NEXT";
        StreamFile stream(text);
        Pan pan;
        ASSERT_TRUE(pan.ReadRecord(stream.get(), c.version, {})) << c.version;
        EXPECT_FLOAT_EQ(pan.GetRadiusX(), 45.0f);
        EXPECT_EQ(pan.GetArcLengths().size(), 51u);
        // The fifth byte stays zero and ends the string for the comparison.
        char rest[5] = {};
        EXPECT_EQ(std::fread(rest, 1, 4, stream.get()), 4u) << c.version;
        EXPECT_STREQ(rest, "NEXT");
    }
}

TEST(PanTest, CutOrUnsoundRecordsLeaveTheVolume)
{
    const std::vector<uint8_t> whole = BinaryPan().bytes;
    // The cuts run from an empty stream to a record that lacks just its last byte.
    for (size_t length : {size_t(0), size_t(9), size_t(100), whole.size() - 1}) {
        StreamFile stream(whole, length);
        Pan pan;
        pan.SetName(QStringLiteral("Kept"));
        EXPECT_FALSE(pan.ReadRecord(stream.get(), 3, {})) << length;
        // The name comes first in the record, so a reader that assigned fields as it went would
        // already have overwritten it before reaching the cut.
        EXPECT_EQ(pan.GetName(), QStringLiteral("Kept"));
        EXPECT_FLOAT_EQ(pan.GetRadiusX(), 50.0f);
    }
    ByteLayout negative = BinaryPan();
    // The record ends with four floats of 4 bytes, so radius X starts 12 bytes before the end. The
    // whole record is readable here and only the value is wrong.
    negative.PatchU32(whole.size() - 12, 0xBF800000u); // radius X −1
    StreamFile stream(negative.bytes);
    Pan pan;
    EXPECT_FALSE(pan.ReadRecord(stream.get(), 3, {}));
    EXPECT_FLOAT_EQ(pan.GetRadiusX(), 50.0f);
    // Fails inside the first matrix, at a value that is not finite.
    StreamFile text(QByteArray("\"Arm_L\" \"a\" \"b\" 1 0 nan"));
    EXPECT_FALSE(pan.ReadRecord(text.get(), 2, {}));
    EXPECT_FALSE(pan.ReadRecord(nullptr, 3, {}));
}
