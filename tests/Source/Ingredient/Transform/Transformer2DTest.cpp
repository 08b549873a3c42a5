/*
 * Checks the 2D node's matrices, its drawing walk and its saved forms. The helpers at the top
 * build 3x3 matrices, compare them and map points, so the expected values are worked out apart
 * from the node's own methods. Tests usually set local matrices, link nodes with AddChild and then
 * compare world results. The save tests pass the matrix through a value map and its byte form, and
 * the stream tests read binary or text records from a temporary file. Failure tests start from a
 * known matrix and expect it to survive a rejected read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Simulation/Base/KqVariantBytes.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/MatrixMath.h"
#include "Source/Ingredient/Transform/Transformer2D.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "support/WarningCapture.h"

using namespace Quilvane;

namespace {

// The matrix is stored by columns: elements 0 and 1 are the image of the x axis, 3 and 4 that of
// the y axis, 6 and 7 the translation. Elements 2, 5 and 8 keep the identity's 0, 0, 1, so
// Affine(1, 0, 0, 1, 5, 7) just moves by (5, 7).
mat3 Affine(float ax, float ay, float bx, float by, float tx, float ty)
{
    mat3 m = Mat3Identity();
    m[0] = ax;
    m[1] = ay;
    m[3] = bx;
    m[4] = by;
    m[6] = tx;
    m[7] = ty;
    return m;
}

// Rotation by degrees, then translation.
mat3 Placement(float degrees, float tx, float ty, float scale = 1.0f)
{
    const float a = degrees * 3.1415927f / 180.0f;
    // The x axis goes to (cos, sin) and the y axis to (-sin, cos), each times the scale. At 90
    // degrees and scale 1 the columns are about (0, 1) and (-1, 0), and the translation is not
    // scaled.
    return Affine(scale * std::cos(a), scale * std::sin(a), -scale * std::sin(a), scale * std::cos(a), tx, ty);
}

// Compares without tolerance, for results that must be copied or computed by the same operations.
// A NaN fails even against a NaN, while -0.0f passes against 0.0f.
void ExpectSame(const mat3& actual, const mat3& expected)
{
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(actual[i], expected[i]) << "element " << i;
}

// The tolerance is absolute, so callers with larger translations or longer products pass a wider
// one.
void ExpectNear(const mat3& actual, const mat3& expected, float tolerance = 1e-5f)
{
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "element " << i;
}

// Treats the point as (x, y, 1), so the translation counts. The third row is left out, which is
// right just for affine matrices.
vec2 Apply(const mat3& m, float x, float y)
{
    return vec2(m[0] * x + m[3] * y + m[6], m[1] * x + m[4] * y + m[7]);
}

// A temporary file holding the given bytes, positioned at its start.
struct TempFile {
    explicit TempFile(const std::string& content = std::string()) : file(std::tmpfile())
    {
        if (file != nullptr && !content.empty())
            std::fwrite(content.data(), 1, content.size(), file);
        // Going back to the start lets the reader see the bytes just written; C also demands a
        // repositioning between writing and reading on one stream.
        if (file != nullptr)
            std::rewind(file);
    }
    // Closing a std::tmpfile stream also removes the file, so nothing is left on disk.
    ~TempFile()
    {
        if (file != nullptr)
            std::fclose(file);
    }
    // Reads from the current position to the end and so uses the rest up. Tests call it after a
    // read to see exactly where the reader stopped. The file must not be null.
    std::string Rest() const
    {
        std::string out;
        // The int type keeps a 0xff byte apart from EOF.
        for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file))
            out.push_back(static_cast<char>(c));
        return out;
    }
    FILE* file;
};

// A 2D node that records the drawing passes run on it.
class DrawnNode : public Transformer2D {
public:
    // The log is borrowed and must outlive the node. Several nodes share one log, which makes the
    // order among them visible.
    DrawnNode(std::string label, std::vector<std::string>* log) : label(std::move(label)), log(log) {}
    void Draw2D(Camera* camera) override
    {
        // Logged before the base call, because the base walks on to the children; the other way
        // round the children would come first.
        log->push_back("draw " + label);
        Transformer2D::Draw2D(camera);
    }
    void Paint2D(QPainter* painter, Camera* camera) override
    {
        log->push_back("paint " + label);
        Transformer2D::Paint2D(painter, camera);
    }
    std::string label;
    std::vector<std::string>* log;
};

// --- world matrices ---

TEST(Transformer2DWorld, NewNodeIsIdentityTransformer)
{
    Transformer2D node;
    EXPECT_EQ(node.GetType(), ELEMENT_TRANSFORMER);
    ExpectSame(node.GetLocalMatrix(), Mat3Identity());
    ExpectSame(node.GetWorldMatrix(), Mat3Identity());
    // A matrix other than the identity is set first, so that Reset has something to undo.
    node.SetLocalMatrix(Placement(30, 1, 2));
    node.Reset();
    ExpectSame(node.GetLocalMatrix(), Mat3Identity());
}

TEST(Transformer2DWorld, NestedNodesMultiplyFromTheRoot)
{
    Transformer2D a, b, node;
    // Turn, scale and shift are mixed at each level, so a product taken in the wrong order gives
    // another result.
    a.SetLocalMatrix(Placement(30, 100, -20, 2.0f));
    b.SetLocalMatrix(Placement(-75, 3.5f, 8));
    node.SetLocalMatrix(Placement(10, -1, 0.25f, 0.5f));
    a.AddChild(&b);
    b.AddChild(&node);
    // The product is grouped from the root, (a · b) · node. Float products depend on the grouping,
    // so this exact comparison also fixes the order in which the node multiplies.
    ExpectSame(node.GetWorldMatrix(),
               Mat3Multiply(Mat3Multiply(a.GetLocalMatrix(), b.GetLocalMatrix()), node.GetLocalMatrix()));
    // A local point lands where the chain of placements puts it.
    const vec2 p = Apply(node.GetWorldMatrix(), 4, 5);
    // The innermost matrix is applied first, then b, then a, which is the same as applying a · b ·
    // node at once.
    vec2 q = Apply(node.GetLocalMatrix(), 4, 5);
    q = Apply(b.GetLocalMatrix(), q.x, q.y);
    q = Apply(a.GetLocalMatrix(), q.x, q.y);
    EXPECT_NEAR(p.x, q.x, 1e-3f);
    EXPECT_NEAR(p.y, q.y, 1e-3f);
}

// The world product stops at the first parent that is not a 2D node. A 3D parent's shift by (5, 5,
// 5) has no effect, and for the node two levels down the product starts at underPlain, not at
// plain.
TEST(Transformer2DWorld, NodeUnderOtherKindIsItsOwnWorld)
{
    Transformer3D holder;
    Transformer plain;
    Transformer2D under3D, underPlain, below;
    holder.SetLocalMatrix(Mat4Translation(vec3(5, 5, 5)));
    under3D.SetLocalMatrix(Placement(45, 1, 2));
    underPlain.SetLocalMatrix(Placement(-45, 3, 4));
    below.SetLocalMatrix(Placement(0, 10, 0));
    holder.AddChild(&under3D);
    plain.AddChild(&underPlain);
    underPlain.AddChild(&below);
    ExpectSame(under3D.GetWorldMatrix(), under3D.GetLocalMatrix());
    ExpectSame(underPlain.GetWorldMatrix(), underPlain.GetLocalMatrix());
    ExpectSame(below.GetWorldMatrix(), Mat3Multiply(underPlain.GetLocalMatrix(), below.GetLocalMatrix()));
}

TEST(Transformer2DWorld, InverseUndoesTheWorldMatrix)
{
    Transformer2D parent, node;
    parent.SetLocalMatrix(Placement(70, -30, 12, 3.0f));
    // With the shear the columns are (1, 0.5) and (0, 2), which are not perpendicular. An inverse
    // made by transposing and rescaling would fail here.
    node.SetLocalMatrix(Affine(1, 0.5f, 0, 2, 7, -9)); // with shear
    parent.AddChild(&node);
    ExpectNear(Mat3Multiply(node.GetWorldMatrix(), node.GetInverseWorldMatrix()), Mat3Identity());
    const mat3 inverse = node.GetInverseWorldMatrix();
    // Elements 2, 5 and 8 form the third row. They must be exactly 0, 0, 1, not merely close, so
    // that the inverse stays affine.
    EXPECT_EQ(inverse[2], 0.0f);
    EXPECT_EQ(inverse[5], 0.0f);
    EXPECT_EQ(inverse[8], 1.0f);
}

TEST(Transformer2DWorld, RotationDegrees)
{
    struct Case {
        float degrees;
        float expected;
    };
    // The expected angles do not follow the usual -180 to 180 range: 200 stays 200, while 300
    // comes back as 300 - 360 = -60. The scale of 3 must not affect the angle.
    for (const Case c :
         {Case{0, 0}, Case{90, 90}, Case{180, 180}, Case{-45, -45}, Case{-90, -90}, Case{200, 200}, Case{300, -60}}) {
        Transformer2D node;
        node.SetLocalMatrix(Placement(c.degrees, 5, 6, 3.0f));
        EXPECT_NEAR(node.GetWorldRotationDegrees(), c.expected, 1e-3f) << c.degrees;
    }
    // Turns add up along the chain: 30 + 40 = 70.
    Transformer2D parent, child;
    parent.SetLocalMatrix(Placement(30, 0, 0));
    child.SetLocalMatrix(Placement(40, 0, 0));
    parent.AddChild(&child);
    EXPECT_NEAR(child.GetWorldRotationDegrees(), 70.0f, 1e-3f);
}

TEST(Transformer2DWorld, RotationMatrixDropsScaleAndTranslation)
{
    Transformer2D node;
    node.SetLocalMatrix(Placement(60, 40, -7, 2.5f));
    const mat3 rotation = node.GetWorldRotationMatrix();
    // The expected matrix has the same 60 degrees but scale 1 and no shift, so both the 2.5 and
    // the (40, -7) must be gone.
    ExpectNear(rotation, Placement(60, 0, 0));
    ExpectNear(Mat3Multiply(rotation, node.GetInverseWorldRotationMatrix()), Mat3Identity());
}

TEST(Transformer2DWorld, RotateAboutOriginKeepsTranslation)
{
    Transformer2D node;
    node.SetLocalMatrix(Placement(0, 10, 0));
    // The turn is about the node's own origin. A turn about the parent's origin would have carried
    // the translation from (10, 0) to (0, 10).
    node.RotateAboutOrigin(90);
    ExpectNear(node.GetLocalMatrix(), Affine(0, 1, -1, 0, 10, 0));
}

TEST(Transformer2DWorld, RotationsTurnTheWorldTransformUnderAParent)
{
    Transformer2D parent, node;
    // The parent is turned, shifted and scaled by 2, so a world turn simply multiplied onto the
    // local matrix would come out wrong.
    parent.SetLocalMatrix(Placement(35, 20, -5, 2.0f));
    node.SetLocalMatrix(Placement(-10, 3, 4));
    parent.AddChild(&node);

    const mat3 before = node.GetWorldMatrix();
    // The pivot (1, 1) is given in world coordinates, as the expected product below shows by
    // applying it on the left of the world matrix.
    node.RotateAboutPoint(90, vec2(1, 1));
    // World = T(c) · R · T(−c) · before.
    const mat3 expected = Mat3Multiply(
        Mat3Multiply(Mat3Multiply(Affine(1, 0, 0, 1, 1, 1), Placement(90, 0, 0)), Affine(1, 0, 0, 1, -1, -1)), before);
    ExpectNear(node.GetWorldMatrix(), expected, 1e-4f);

    const mat3 turned = node.GetWorldMatrix();
    node.RotateAboutOrigin(-45);
    const mat3 after = node.GetWorldMatrix();
    EXPECT_NEAR(after[6], turned[6], 1e-4f); // the node's origin stays put
    EXPECT_NEAR(after[7], turned[7], 1e-4f);
    // The parent's 35, the node's -10 and the two turns of 90 and -45 add up to 70.
    EXPECT_NEAR(node.GetWorldRotationDegrees(), 35 - 10 + 90 - 45, 1e-3f);
}

// The walk is depth first with the parent ahead of its children: "i" under "1" comes before "2".
// The plain Transformer between them is passed over without ending the walk.
TEST(Transformer2DDraw, DrawAndPaintVisitChildrenInListOrder)
{
    std::vector<std::string> log;
    DrawnNode root("r", &log), first("1", &log), second("2", &log), inner("i", &log);
    Transformer notDrawn;
    root.AddChild(&first);
    root.AddChild(&notDrawn);
    root.AddChild(&second);
    first.AddChild(&inner);
    root.Draw2D(nullptr);
    root.Paint2D(nullptr, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"draw r", "draw 1", "draw i", "draw 2", "paint r", "paint 1", "paint i",
                                             "paint 2"}));
}

// --- value map ---

TEST(Transformer2DSave, WritesOnlyTheMatrix)
{
    Transformer2D node;
    // The name is set so that a saved name would show up as a second entry and fail the size
    // check.
    node.SetName(QStringLiteral("Front"));
    node.SetLocalMatrix(Placement(15, 1, 2));
    KqVariantMap map;
    node.Save(map);
    ASSERT_EQ(map.Size(), 1u);
    const KqVariant& value = KqVariantMapFind(map, "m3Matrix");
    EXPECT_EQ(value.Kind(), KQVARIANT_MAT3);
    // Nine floats of four bytes each make 36.
    EXPECT_EQ(value.Size(), 36u);
}

TEST(Transformer2DSave, SaveLoadThroughByteFormKeepsTheMatrix)
{
    Transformer2D source;
    // Values such as 1e-7f would be lost in a short decimal form; the exact comparison demands
    // that each float comes back unchanged.
    source.SetLocalMatrix(Affine(0.8660254f, 0.5f, -1.5f, 2.598076f, -123.25f, 1e-7f));
    KqVariantMap saved;
    source.Save(saved);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(KqVariantMapToByteVector(saved, bytes));
    KqVariantMap read;
    ASSERT_TRUE(KqVariantMapFromByteVector(read, bytes));

    Transformer2D loaded;
    loaded.Load(read);
    ExpectSame(loaded.GetLocalMatrix(), source.GetLocalMatrix());
    // LoadMatrix reads the same key as Load but also reports whether a matrix was taken.
    Transformer2D viaShapeReader;
    EXPECT_TRUE(viaShapeReader.LoadMatrix(read));
    ExpectSame(viaShapeReader.GetLocalMatrix(), source.GetLocalMatrix());
}

TEST(Transformer2DSave, LoadKeepsMatrixForMissingWrongOrNonFiniteValue)
{
    const mat3 kept = Placement(20, 3, 4);
    Transformer2D node;
    node.SetLocalMatrix(kept);

    KqVariantMap empty;
    node.Load(empty);
    EXPECT_FALSE(node.LoadMatrix(empty));
    ExpectSame(node.GetLocalMatrix(), kept);

    KqVariantMap wrongKind;
    KqVariantMapInsert(wrongKind, "m3Matrix", KqVariantFromVec3(vec3(1, 2, 3)));
    // Capturing starts before the load, so that the message of the failed conversion is caught.
    // The text must match in full, so a second message would fail too.
    QuilvanixTest::WarningCapture printed;
    node.Load(wrongKind);
    EXPECT_EQ(printed.Printed(), "Wrong type-conversion : toMat3()\n");
    ExpectSame(node.GetLocalMatrix(), kept);

    mat3 bad = Mat3Identity();
    // A single NaN in the x translation rejects the whole matrix; the eight good elements are not
    // taken either.
    bad[6] = std::numeric_limits<float>::quiet_NaN();
    KqVariantMap nonFinite;
    KqVariantMapInsert(nonFinite, "m3Matrix", KqVariantFromMat3(bad));
    node.Load(nonFinite);
    EXPECT_FALSE(node.LoadMatrix(nonFinite));
    ExpectSame(node.GetLocalMatrix(), kept);
}

// --- the old garment stream ---

TEST(Transformer2DLegacy, BinaryRecordRoundTrip)
{
    Transformer2D source;
    source.SetLocalMatrix(Affine(-0.25f, 3, 1e-20f, -7.5f, 1234.5f, -0.0f));
    TempFile temp;
    ASSERT_NE(temp.file, nullptr);
    ASSERT_TRUE(source.WriteMatrix(temp.file));
    // The text behind the record shows that the reader takes exactly its own bytes: 36 for the
    // matrix plus 4 here gives the position 40.
    std::fputs("next", temp.file);
    ASSERT_EQ(std::ftell(temp.file), 40);
    std::rewind(temp.file);

    // Little-endian storage order: element 0 first.
    uint8_t first[4];
    ASSERT_EQ(std::fread(first, 1, 4, temp.file), 4u);
    EXPECT_EQ(first[0], 0x00);
    EXPECT_EQ(first[3], 0xbe); // -0.25f is 0xbe800000
    // The four probed bytes moved the position, and the record has to be read from its start.
    std::rewind(temp.file);

    Transformer2D loaded;
    // The second argument selects the format: in these tests 50 and 260 read the binary record, 49
    // and 3 the text line.
    ASSERT_TRUE(loaded.ReadLegacy(temp.file, 50));
    ExpectSame(loaded.GetLocalMatrix(), source.GetLocalMatrix());
    EXPECT_EQ(temp.Rest(), "next");
}

TEST(Transformer2DLegacy, ShortBinaryRecordFailsAndKeepsMatrix)
{
    const mat3 kept = Placement(20, 3, 4);
    // An empty file, one float, and one byte less than the full 36.
    for (const std::size_t length : {std::size_t(0), std::size_t(4), std::size_t(35)}) {
        Transformer2D node;
        node.SetLocalMatrix(kept);
        // Bytes of 0x01 form finite floats, so the missing length alone causes the failure.
        TempFile temp(std::string(length, '\x01'));
        EXPECT_FALSE(node.ReadLegacy(temp.file, 260)) << length;
        ExpectSame(node.GetLocalMatrix(), kept);
    }
}

TEST(Transformer2DLegacy, TextLineFillsTheTwoRows)
{
    Transformer2D node;
    node.SetLocalMatrix(Placement(20, 3, 4));
    // The line gives the matrix by rows while storage is by columns: 1 0 5 go to elements 0, 3 and
    // 6, and 0 1 7 to elements 1, 4 and 7.
    TempFile temp("Transformer: 1 0 5 0 1 7\nPrintTextureCount: 0\n");
    ASSERT_TRUE(node.ReadLegacy(temp.file, 49));
    ExpectSame(node.GetLocalMatrix(), Affine(1, 0, 0, 1, 5, 7));
    // The reader uses up the line with its line end and leaves the next record untouched.
    EXPECT_EQ(temp.Rest(), "PrintTextureCount: 0\n");
}

TEST(Transformer2DLegacy, TextLineAsOldWritersPrintedIt)
{
    // "%f" output, a rotation with translation, CR LF line end and the
    // blank left by the previous record's reader.
    Transformer2D node;
    TempFile temp("\nTransformer: 0.000000 -2.000000 -15.500000 +2.000000 0.000000 1e3\r\n");
    ASSERT_TRUE(node.ReadLegacy(temp.file, 3));
    // The rows (0, -2, -15.5) and (2, 0, 1000) become the columns (0, 2), (-2, 0) and (-15.5,
    // 1000). The plus sign and the exponent are valid number forms.
    ExpectSame(node.GetLocalMatrix(), Affine(0, 2, -2, 0, -15.5f, 1000));
}

TEST(Transformer2DLegacy, BadTextLineFailsAndKeepsMatrix)
{
    const mat3 kept = Placement(20, 3, 4);
    // The cases are an empty file, a missing sixth number with and without a line end, a word for
    // a number, a missing colon, nan, inf and a seventh number. The matrix is replaced as a whole
    // or not at all.
    for (const char* content : {"", "Transformer: 1 0 5 0 1\n", "Transformer: 1 0 5 0 1", "Transformer: 1 0 5 0 x 7\n",
                                "Transformer 1 0 5 0 1 7\n", "Transformer: 1 0 5 0 1 nan\n",
                                "Transformer: 1 0 5 0 1 inf\n", "Transformer: 1 0 5 0 1 7 8\n"}) {
        Transformer2D node;
        node.SetLocalMatrix(kept);
        TempFile temp(content);
        EXPECT_FALSE(node.ReadLegacy(temp.file, 49)) << content;
        ExpectSame(node.GetLocalMatrix(), kept);
    }
}

TEST(Transformer2DLegacy, OverlongLineFails)
{
    Transformer2D node;
    // The same six numbers are accepted on a short line, so the 5000 trailing blanks alone make
    // this one fail.
    TempFile temp("Transformer: 1 0 5 0 1 7" + std::string(5000, ' ') + "\n");
    EXPECT_FALSE(node.ReadLegacy(temp.file, 49));
}

TEST(Transformer2DLegacy, FreeHelpersRejectShortAndNonFiniteRecords)
{
    mat3 m = Placement(20, 3, 4);
    const mat3 kept = m;
    mat3 bad = Mat3Identity();
    bad[4] = std::numeric_limits<float>::infinity();
    TempFile temp;
    // Writing does not check the values: the infinity goes out without complaint and is rejected
    // on reading, with the target left as it was.
    ASSERT_TRUE(WriteMat3ToFile(temp.file, bad));
    std::rewind(temp.file);
    EXPECT_FALSE(ReadMat3FromFile(temp.file, m));
    ExpectSame(m, kept);
    EXPECT_FALSE(ReadMat3FromFile(nullptr, m));
    EXPECT_FALSE(WriteMat3ToFile(nullptr, m));
}

} // namespace
