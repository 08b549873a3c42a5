/*
 * Exercises a fabric piece from construction to storage: the fabric a new piece takes, its grain
 * line for each colourway, its 2D and 3D meshes, its UV mapping, and the way all of this is saved
 * and loaded. Pieces read the shared Library while they are built and loaded, so the fixture fills
 * it with three colourways and two fabrics before a test makes a piece. Loading a pattern has two
 * steps: the record or stream yields a fabric index, and a separate call turns that index into a
 * fabric. Prints carry a private fabric in their record instead. The expected counts and indices
 * hold only if the Library has no colourways or fabrics when the fixture starts.
 */
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/KqVariant.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/MatrixMath.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/Ingredient/Transform/Transformer.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/FabricShape2D.h"
#include "Source/PatternEditor/Garment/Coordination.h"
#include "support/FakePatternEditor.h"
#include "tests/support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::CastFakePatternEditor;
using QuilvanixTest::FakePatternEditor;

namespace {

// A fabric shape that answers as a pattern and counts the fabric hook.
class PatternPiece : public FabricShape2D {
public:
    // The flags are, in order, copy, print, button, no default fabric and without own fabric. With
    // all of them false the piece takes the Library's current fabric.
    PatternPiece() : FabricShape2D(false, false, false, false, false) {}
    PatternPiece(bool printKindFlag, bool buttonKindFlag)
        : FabricShape2D(false, printKindFlag, buttonKindFlag, false, false)
    {
    }
    // Print and button pieces answer true here as well, so a test that sees no hook call for them
    // knows that the kind flag held it back and not this answer.
    bool IsPattern() const override { return true; }
    // Replaces the base hook without calling it, so an assignment is counted but nothing else
    // happens.
    void OnFabricAssigned() override { ++fabricHooks; }
    int fabricHooks = 0;
};

// Reports a simulation mesh, the condition under which assigning a fabric to a pattern is expected
// to reach OnFabricAssigned.
class SimulatingController : public Controller {
public:
    bool HasSimulationMesh() const override { return true; }
};

// A 10 × 10 mm square in two counter-clockwise triangles.
void GiveSquareMesh(FabricShape2D& piece)
{
    // Assigning through the base reference replaces only the Mesh2D part; the piece's fabric and
    // grain lines stay as they were. Each triangle covers 50 square millimetres, which gives the
    // area of 100 used below.
    static_cast<Mesh2D&>(piece) = Mesh2D({vec2(0, 0), vec2(10, 0), vec2(10, 10), vec2(0, 10)}, {0, 1, 2, 0, 2, 3});
}

// The square lifted to z = 0 with its own (identical) 3D triangles.
void GiveSquarePositions(FabricShape2D& piece, bool ownTriangles)
{
    // The positions follow the vertex order of the 2D square, because without own triangles the 2D
    // triangle list indexes them.
    piece.SetPositions({vec3(0, 0, 0), vec3(10, 0, 0), vec3(10, 10, 0), vec3(0, 10, 0)});
    if (ownTriangles)
        piece.SetTriangles({0, 1, 2, 0, 2, 3});
}

// Sets up the Library content that the tests count on. The order in SetUp matters, since colourway
// and fabric indices follow from it.
class FabricShape2DTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        library = Library::GetInstance();
        library->InitPlugIns(0);
        // A piece has one grain line for each colourway, so these must exist before a test that
        // expects three entries builds its piece.
        for (int i = 0; i < 3; ++i)
            library->GetColorwaysRef().emplace_back(QStringLiteral("Colorway %1").arg(i), QImage(), i);
        first = std::make_shared<Fabric>();
        first->SetFabricName(QStringLiteral("First"));
        second = std::make_shared<Fabric>();
        second->SetFabricName(QStringLiteral("Second"));
        // The order of the two calls gives first the index 0 and second the index 1. Second is
        // then the current fabric, the one a plain new piece takes.
        library->AddFabric(first, false, false);
        library->AddFabric(second, false, false);
    }

    // The shared instance; the fixture does not own it.
    Library* library = nullptr;
    // Kept here so that tests can compare the very object a piece holds and not just its name.
    std::shared_ptr<Fabric> first;
    std::shared_ptr<Fabric> second;
};

// EXPECT_FLOAT_EQ allows only a few units in the last place, which near zero is practically an
// exact match. A value that is zero only up to rounding, as after a rotation, needs EXPECT_NEAR
// instead.
void ExpectSameVec2(const vec2& a, const vec2& b)
{
    EXPECT_FLOAT_EQ(a.x, b.x);
    EXPECT_FLOAT_EQ(a.y, b.y);
}

void ExpectSameVec3(const vec3& a, const vec3& b)
{
    EXPECT_FLOAT_EQ(a.x, b.x);
    EXPECT_FLOAT_EQ(a.y, b.y);
    EXPECT_FLOAT_EQ(a.z, b.z);
}

} // namespace

// Walks the constructor flags through a table and checks both the fabric each kind takes and the
// blank state that every new piece shares.
TEST_F(FabricShape2DTest, ConstructionKindsTakeTheirFabric)
{
    struct Case {
        const char* name;
        // Passed to the constructor in this same order.
        bool copyKind, printKind, buttonKind, noDefault, withoutOwn;
        // "" for the Library's current fabric, nullptr for none.
        const char* fabricName;
        // The expected IsSpecialKind. In this table it is true exactly for the rows that leave the
        // piece without a fabric.
        bool special;
    };
    const Case cases[] = {
        {"pattern", false, false, false, false, false, "", false},
        {"pattern copy", true, false, false, false, false, "", false},
        {"pattern without default fabric", false, false, false, true, false, nullptr, true},
        {"print", false, true, false, false, false, "PT_FABRIC", false},
        {"print without own fabric", false, true, false, false, true, nullptr, true},
        {"button style", false, false, true, false, false, "BTN_FABRIC", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FabricShape2D piece(c.copyKind, c.printKind, c.buttonKind, c.noDefault, c.withoutOwn);
        EXPECT_EQ(piece.IsCopyKind(), c.copyKind);
        EXPECT_EQ(piece.IsSpecialKind(), c.special);
        EXPECT_TRUE(piece.NeedsFabricPlacement());
        EXPECT_EQ(piece.GetRenderMesh(), nullptr);
        EXPECT_EQ(piece.GetVertexUVs(), nullptr);
        EXPECT_FALSE(piece.IsUVTransformValid());
        EXPECT_EQ(piece.GetGrainLineCount(), 3);
        // The null check must come first, because the next branch dereferences the name.
        if (!c.fabricName) {
            EXPECT_FALSE(piece.HasFabric());
        } else if (*c.fabricName == '\0') {
            EXPECT_EQ(piece.GetFabric(), second);
        } else {
            ASSERT_TRUE(piece.HasFabric());
            EXPECT_EQ(piece.GetFabric()->GetFabricName(), QString::fromLatin1(c.fabricName));
            // A private fabric is not in the Library's list, so the lookup gives -1. Prints
            // therefore cannot be stored by index and save the fabric itself.
            EXPECT_EQ(piece.GetFabricIndex(), -1);
        }
    }

    // The default constructor must behave like the plain pattern row above.
    FabricShape2D byDefault;
    EXPECT_EQ(byDefault.GetFabric(), second);
    EXPECT_EQ(byDefault.GetFabricIndex(), 1);
}

// Angles are kept in the range from 0 up to but not including 360, whether they are set or reached
// by rotation.
TEST_F(FabricShape2DTest, GrainAnglesAreNormalisedIntoTheEntryInUse)
{
    FabricShape2D piece;
    const struct {
        // Setting -30 gives 330, 725 loses two full turns and gives 5, 300 turned by 90 is 390 and
        // wraps to 30, and 360 itself becomes 0.
        float set, rotate, expected;
    } cases[] = {{-30.0f, 0.0f, 330.0f}, {725.0f, 0.0f, 5.0f}, {300.0f, 90.0f, 30.0f}, {360.0f, 0.0f, 0.0f}};
    for (const auto& c : cases) {
        piece.SetGrainAngle(c.set);
        piece.RotateGrain(c.rotate, vec2(0, 0));
        EXPECT_FLOAT_EQ(piece.GetGrainAngle(), c.expected) << c.set << " + " << c.rotate;
    }

    // A button style reads entry 0 while translations move the current
    // colourway's entry. Switching colourways needs a pattern editor.
    SetPatternEditorCast(&CastFakePatternEditor);
    // The cast function is installed before the editor joins the document and the colourway
    // changes, and is taken out again right after, so that the rest of the test runs without it.
    FakePatternEditor editor;
    library->GetDocumentRoot().AddChild(&editor);
    ASSERT_TRUE(library->SetCurrentColorway(2, false, false));
    SetPatternEditorCast(nullptr);
    FabricShape2D button(false, false, true, false, false);
    // Entries 0 and 2 get different angles so that the test can tell which of them is read and
    // which is turned.
    button.SetAngleAt(0, 10.0f);
    button.SetAngleAt(2, 20.0f);
    button.SetTranslationAt(2, vec2(10, 0));
    EXPECT_FLOAT_EQ(button.GetGrainAngle(), 10.0f);
    // A quarter turn about the origin adds 90 to the angle of entry 0, from 10 to 100, and leaves
    // the 20 of entry 2 alone. The translation that moves is that of entry 2, from (10, 0) to (0,
    // 10).
    button.RotateGrain(90.0f, vec2(0, 0));
    EXPECT_FLOAT_EQ(button.GetAngleAt(0), 100.0f);
    EXPECT_FLOAT_EQ(button.GetAngleAt(2), 20.0f);
    EXPECT_NEAR(button.GetTranslationAt(2).x, 0.0f, 1e-5f);
    EXPECT_NEAR(button.GetTranslationAt(2).y, 10.0f, 1e-5f);
    ExpectSameVec2(button.GetTranslationAt(0), vec2(0, 0));
}

TEST_F(FabricShape2DTest, FabricAccessorsWithoutFabricAssert)
{
    FabricShape2D piece(false, false, false, true, false);
    // Must be alive before the two calls below: reading the fabric of a piece that has none and
    // assigning null raise two assertions between them.
    QuilvanixTest::ExpectAssertions expect;
    EXPECT_EQ(piece.GetFabric(), nullptr);
    piece.SetFabric(nullptr);
    EXPECT_EQ(expect.Count(), 2);
    EXPECT_FALSE(piece.HasFabric());
}

// Mass is not stored in the piece; it is worked out from the mesh area and the density of the
// fabric, so setting it has to change the fabric.
TEST_F(FabricShape2DTest, MassIsAreaTimesDensity)
{
    FabricShape2D piece;
    EXPECT_FLOAT_EQ(piece.GetMeshArea(), 0.0f);
    EXPECT_FLOAT_EQ(piece.GetMass(), 0.0f);

    GiveSquareMesh(piece);
    EXPECT_FLOAT_EQ(piece.GetMeshArea(), 100.0f);
    // Read before SetMass, which overwrites the density.
    const float density = second->GetPhysicalProperty().fDensity;
    EXPECT_FLOAT_EQ(piece.GetMass(), 100.0f * density);

    // The mass is divided by the area and written to the fabric: 0.5 / 100 = 0.005. The fabric is
    // shared, so any other piece made of it changes its mass too.
    piece.SetMass(0.5f);
    EXPECT_FLOAT_EQ(second->GetPhysicalProperty().fDensity, 0.005f);
    EXPECT_FLOAT_EQ(piece.GetMass(), 0.5f);

    // Collinear corners: the floor of the area.
    static_cast<Mesh2D&>(piece) = Mesh2D({vec2(0, 0), vec2(5, 0), vec2(10, 0)}, {0, 1, 2});
    // A mesh with triangles but no area reports this small floor, so a mass divided by it stays
    // finite. An empty mesh reports 0, as checked at the start.
    EXPECT_FLOAT_EQ(piece.GetMeshArea(), 1e-5f);
}

// The hook runs only when a cloth controller is set and the piece is neither a print nor a button
// style; the assignment itself does not depend on the hook.
TEST_F(FabricShape2DTest, SetFabricAppliesPhysicsOnlyToSimulatedPatterns)
{
    SimulatingController controller;
    PatternPiece pattern;
    PatternPiece print(true, false);
    PatternPiece button(false, true);

    pattern.SetFabric(first);
    EXPECT_EQ(pattern.fabricHooks, 0) << "no cloth controller yet";

    // The Library gets the address of a local object, so it has to be cleared again before the
    // test returns.
    library->SetClothController(&controller);
    pattern.SetFabric(first);
    print.SetFabric(first);
    button.SetFabric(first);
    library->SetClothController(nullptr);

    EXPECT_EQ(pattern.fabricHooks, 1);
    EXPECT_EQ(print.fabricHooks, 0);
    EXPECT_EQ(button.fabricHooks, 0);
    EXPECT_EQ(pattern.GetFabric(), first);
}

// Shape and piece point at each other, and whichever is destroyed first must clear the pointer
// held by the other. Both orders are tried with the same shape.
TEST_F(FabricShape2DTest, RenderShapeAndPieceClearEachOther)
{
    // Allocated on the heap because it has to outlive the first piece and then be deleted before
    // the second.
    auto* shape = new MatShape;
    {
        FabricShape2D piece;
        piece.SetRenderMesh(shape);
        EXPECT_EQ(shape->GetFabricShape(), &piece);
    }
    EXPECT_EQ(shape->GetFabricShape(), nullptr);

    FabricShape2D piece;
    piece.SetRenderMesh(shape);
    delete shape;
    EXPECT_EQ(piece.GetRenderMesh(), nullptr);
}

TEST_F(FabricShape2DTest, ThreeDMeshFallsBackToTheTwoDMesh)
{
    FabricShape2D piece;
    GiveSquareMesh(piece);
    // No 3D positions exist yet, so the vertices and triangles reported here are those of the 2D
    // mesh.
    EXPECT_EQ(piece.GetVertexCount(), 4u);
    EXPECT_EQ(piece.GetTriangleIndices(), piece.baTri.data());
    EXPECT_EQ(piece.GetTriangleCount3D(), 2u);

    GiveSquarePositions(piece, false);
    // Triangle 1 has the corners 0, 2 and 3, so the weights give 0.25 · (10, 10) + 0.25 · (0, 10)
    // = (2.5, 5); corner 0 lies at the origin and adds nothing.
    ExpectSameVec3(piece.GetTrianglePoint3D(1, 0.5f, 0.25f, 0.25f), vec3(2.5f, 5.0f, 0.0f));
    // Triangle 0 with weights on its last two corners gives the middle of (10, 0) and (10, 10),
    // which is (10, 5).
    ExpectSameVec2(piece.GetTrianglePoint2D(0, 0.0f, 0.5f, 0.5f), vec2(10.0f, 5.0f));

    // Once the piece has its own triangles, they replace the 2D list in the 3D accessors. The
    // first corner is now vertex 3, at (0, 10, 0).
    piece.SetTriangles({3, 2, 1});
    EXPECT_EQ(piece.GetTriangleCount3D(), 1u);
    EXPECT_NE(piece.GetTriangleIndices(), piece.baTri.data());
    ExpectSameVec3(piece.GetTrianglePoint3D(0, 1.0f, 0.0f, 0.0f), vec3(0.0f, 10.0f, 0.0f));
}

TEST_F(FabricShape2DTest, CopyWithMeshesSharesFabricAndUsesTheTwoDTriangles)
{
    FabricShape2D source;
    source.SetFabric(first);
    GiveSquareMesh(source);
    GiveSquarePositions(source, true);
    source.SetTranslationAt(0, vec2(1, 2));
    source.SetAngleAt(2, 45.0f);

    FabricShape2D copy;
    // The offset (1, 2, 3) moves the 3D positions by all three components and the 2D mesh by the
    // first two, so corner (10, 10) lands on (11, 12) and on (11, 12, 3).
    copy.CopyFabricParts(source, false, vec3(1, 2, 3), vec2(0, 0), vec2(0, 0), true, false, 0.0f);

    EXPECT_EQ(copy.GetFabric(), first);
    // Equals holds although the rest positions of the copy are shifted, so it cannot be used to
    // compare meshes.
    EXPECT_TRUE(copy.Equals(source));
    // The source has own 3D triangles, but the copy does not take them over and falls back to its
    // own 2D list.
    EXPECT_FALSE(copy.HasTriangles());
    EXPECT_EQ(copy.GetTriangleIndices(), copy.baTri.data());
    EXPECT_EQ(copy.GetTriangleCount3D(), 2u);
    EXPECT_EQ(copy.baTri, source.baTri);
    ASSERT_EQ(copy.GetOwnVertexCount(), 4u);
    ExpectSameVec2(copy.baRest[2], vec2(11, 12));
    ExpectSameVec3(copy.GetPositions()[2], vec3(11, 12, 3));

    FabricShape2D without;
    // With the mesh flag off only the fabric side is copied; both meshes stay empty.
    without.CopyFabricParts(source, false, vec3(1, 2, 3), vec2(0, 0), vec2(0, 0), false, false, 0.0f);
    EXPECT_EQ(without.uiVertexCount2D, 0u);
    EXPECT_FALSE(without.HasPositions());
    EXPECT_EQ(without.GetFabric(), first);
}

TEST_F(FabricShape2DTest, CopyAlongNormalsIgnoresMirrorForThePositions)
{
    FabricShape2D source;
    GiveSquareMesh(source);
    GiveSquarePositions(source, false);

    FabricShape2D copy;
    // The square lies flat and counter-clockwise, so its normals point along +z and the distance
    // of 5 shows up in z alone. Neither the mirror flag nor the two points at x = 20 affect the
    // positions.
    copy.CopyFabricParts(source, true, vec3(0, 0, 0), vec2(20, 0), vec2(20, 0), true, true, 5.0f);
    ASSERT_EQ(copy.GetOwnVertexCount(), 4u);
    for (uint32_t i = 0; i < 4; ++i) {
        const vec3& from = source.GetPositions()[i];
        ExpectSameVec3(copy.GetPositions()[i], vec3(from.x, from.y, 5.0f));
    }
    // The 2D mesh is still mirrored about the vertical through x = 20.
    ExpectSameVec2(copy.baRest[1], vec2(30, 0));

    FabricShape2D mirrored;
    // Without the normals flag the positions are mirrored like the 2D mesh: x = 10 goes to 2 · 20
    // - 10 = 30, and the offset then adds 1 to z.
    mirrored.CopyFabricParts(source, true, vec3(0, 0, 1), vec2(20, 0), vec2(20, 0), true, false, 0.0f);
    ExpectSameVec3(mirrored.GetPositions()[1], vec3(30, 0, 1));
}

TEST_F(FabricShape2DTest, MirrorMeshMirrorsBothMeshesInPlace)
{
    FabricShape2D piece;
    GiveSquareMesh(piece);
    GiveSquarePositions(piece, false);
    // The second argument shifts only the 3D positions: x = 10 becomes -10 in both meshes, and
    // then (1, 2) is added in 3D, giving (-9, 2).
    piece.MirrorMesh(vec2(0, 0), vec2(1, 2));
    ExpectSameVec2(piece.baRest[1], vec2(-10, 0));
    ExpectSameVec3(piece.GetPositions()[1], vec3(-9, 2, 0));
    // Mirroring reverses the winding, so two corners of each triangle are swapped to keep it
    // counter-clockwise; the second index was 1 before.
    EXPECT_EQ(piece.baTri[1], 2u);
}

TEST_F(FabricShape2DTest, CopyMeshesFromDeepCopiesBothMeshes)
{
    FabricShape2D source;
    GiveSquareMesh(source);
    GiveSquarePositions(source, true);
    FabricShape2D target;
    target.CopyMeshesFrom(&source);
    EXPECT_EQ(target.baRest.size(), 4u);
    EXPECT_TRUE(target.HasTriangles());
    // Different addresses show that the target has its own storage and does not share the
    // source's.
    EXPECT_NE(target.GetPositions(), source.GetPositions());
    // A null source is allowed and empties both meshes.
    target.CopyMeshesFrom(nullptr);
    EXPECT_EQ(target.uiVertexCount2D, 0u);
    EXPECT_FALSE(target.HasPositions());
}

TEST_F(FabricShape2DTest, UVRectangleMapsTheBoxIntoTheCorners)
{
    FabricShape2D piece;
    // The box comes from this outline and not from the mesh, so the outline is built and its
    // bounds refreshed before any UVs are computed.
    piece.BuildPolygon({vec2(0, 0), vec2(10, 0), vec2(10, 20), vec2(0, 20)}, nullptr, true, false, false);
    piece.RefreshBounds(false, false);
    // Two opposite corners of the box and its centre. That they lie on one line does not matter,
    // since only the vertices are mapped.
    static_cast<Mesh2D&>(piece) = Mesh2D({vec2(0, 0), vec2(10, 20), vec2(5, 10)}, {0, 1, 2});
    piece.SetUVRectangle(vec2(0.5f, 0.0f), vec2(1.0f, 0.5f));
    ExpectSameVec2(piece.GetBoxLength(), vec2(10, 20));
    // Needed before the read below, as a piece has no vertex UVs until they are computed. The
    // centre is half way along both sides and lands half way between the UV corners: 0.5 + 0.5 ·
    // 0.5 = 0.75 and 0.5 · 0.5 = 0.25.
    piece.ComputeVertexUVs();
    ASSERT_NE(piece.GetVertexUVs(), nullptr);
    ExpectSameVec2(piece.GetVertexUVs()[0], vec2(0.5f, 0.0f));
    ExpectSameVec2(piece.GetVertexUVs()[1], vec2(1.0f, 0.5f));
    ExpectSameVec2(piece.GetVertexUVs()[2], vec2(0.75f, 0.25f));
}

TEST_F(FabricShape2DTest, RigidTransformDropsScaleAndMirror)
{
    FabricShape2D piece;
    mat3 m = Mat3Identity();
    m[0] = -2.0f; // mirrored and scaled x axis
    m[4] = 3.0f;
    m[6] = 7.0f;
    m[7] = 8.0f;
    piece.SetLocalMatrix(m);
    const mat3 rigid = piece.GetRigidWorldTransform();
    // Only the length of the x axis is checked, not its sign, while the translation in entries 6
    // and 7 must come through unchanged.
    EXPECT_NEAR(std::fabs(rigid[0]), 1.0f, 1e-6f);
    EXPECT_NEAR(rigid[0] * rigid[0] + rigid[1] * rigid[1], 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(rigid[6], 7.0f);
    EXPECT_FLOAT_EQ(rigid[7], 8.0f);
    // Without a UV transform the UV matrix maps the world back to the local
    // frame and then undoes the rigid placement.
    const mat3 uv = piece.GetUVMatrix();
    const mat3 expected = Mat3Multiply(piece.GetInverseWorldMatrix(), Mat3Inverse(rigid));
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(uv[i], expected[i], 1e-5f);
}

// --- Record. ---

TEST_F(FabricShape2DTest, PatternRecordRoundTrips)
{
    // This switch must be on when the record is saved, or the UV matrix is left out of it.
    library->SetPlugInEnabled(120, true);
    FabricShape2D piece;
    piece.SetFabric(first);
    GiveSquareMesh(piece);
    piece.SetTranslationAt(1, vec2(3, 4));
    piece.SetAngleAt(2, 30.0f);
    mat3 uv = Mat3Identity();
    // Any value that differs from the identity will do; it shows that the matrix was really read
    // back.
    uv[6] = 0.25f;
    piece.SetUVTransform(uv);
    // Without an outline the box has no size.
    piece.SetUVRectangle(vec2(0.1f, 0.2f), vec2(0.3f, 0.4f));
    ExpectSameVec2(piece.GetBoxLength(), vec2(0, 0));

    KqVariantMap record;
    piece.Save(record);
    EXPECT_TRUE(KqVariantMapContains(record, "iFabricIndex"));
    EXPECT_FALSE(KqVariantMapContains(record, "mapFabric"));

    // Made without a default fabric, so the one it ends up with can only come from the stored
    // index.
    FabricShape2D loaded(false, false, false, true, false);
    // A value no fabric here has, so the 0 below must have been written by the load.
    uint32_t index = 99;
    loaded.LoadFabricShape(record, 1000, QString(), index, true);
    EXPECT_EQ(index, 0u);
    // The load only reports the index; this second step looks it up in the list and gives the
    // piece its fabric.
    EXPECT_TRUE(loaded.AssignFabricFromIndex(index, library->GetFabrics()));
    EXPECT_EQ(loaded.GetFabric(), first);
    EXPECT_TRUE(loaded.Equals(piece));
    EXPECT_EQ(loaded.baRest.size(), 4u);
    EXPECT_EQ(loaded.baTri, piece.baTri);
    ExpectSameVec2(loaded.GetMinCornerRatio(), vec2(0.1f, 0.2f));
    ExpectSameVec2(loaded.GetMaxCornerRatio(), vec2(0.3f, 0.4f));
    ExpectSameVec2(loaded.GetBoxLength(), piece.GetBoxLength());
    EXPECT_TRUE(loaded.IsUVTransformValid());
    EXPECT_FLOAT_EQ(loaded.GetUVTransformMatrix()[6], 0.25f);

    // An invalid transform is not written, so it stays invalid.
    FabricShape2D invalid;
    KqVariantMap invalidRecord;
    invalid.Save(invalidRecord);
    EXPECT_FALSE(KqVariantMapContains(invalidRecord, "m3LtoUV"));

    // Without the switch the matrix is not written, and reading leaves the
    // transform invalid.
    library->SetPlugInEnabled(120, false);
    KqVariantMap plain;
    piece.Save(plain);
    EXPECT_FALSE(KqVariantMapContains(plain, "m3LtoUV"));
    // The piece still held a valid transform from the first load, so this also shows that loading
    // resets what the record does not mention.
    loaded.LoadFabricShape(plain, 1000, QString(), index, false);
    EXPECT_FALSE(loaded.IsUVTransformValid());
}

TEST_F(FabricShape2DTest, PrintRecordsCarryTheirPrivateFabric)
{
    FabricShape2D print(false, true, false, false, false);
    KqVariantMap record;
    print.Save(record);
    EXPECT_TRUE(KqVariantMapContains(record, "mapFabric"));
    EXPECT_FALSE(KqVariantMapContains(record, "iFabricIndex"));

    FabricShape2D loaded(false, true, false, false, false);
    // Renamed first, so that the original name can only come back from the record.
    loaded.GetFabric()->SetFabricName(QStringLiteral("changed"));
    uint32_t index = 5;
    loaded.LoadFabricShape(record, 1000, QString(), index, true);
    // The caller's index keeps its 5, because a print record has no index to report.
    EXPECT_EQ(index, 5u);
    EXPECT_EQ(loaded.GetFabric()->GetFabricName(), QStringLiteral("PT_FABRIC"));

    // A print without its own fabric has nothing to store and writes neither key.
    FabricShape2D bare(false, true, false, false, true);
    KqVariantMap bareRecord;
    bare.Save(bareRecord);
    EXPECT_FALSE(KqVariantMapContains(bareRecord, "mapFabric"));
    EXPECT_FALSE(KqVariantMapContains(bareRecord, "iFabricIndex"));
}

TEST_F(FabricShape2DTest, UnknownFabricIndexLoadsTheFirstFabric)
{
    // A fabric outside the Library's list is saved as 0xFFFFFFFF.
    FabricShape2D piece;
    piece.SetFabric(std::make_shared<Fabric>());
    KqVariantMap record;
    piece.Save(record);
    unsigned int stored = 0;
    ASSERT_TRUE(KqVariantMapGetUInt(record, "iFabricIndex", stored));
    EXPECT_EQ(stored, 0xFFFFFFFFu);

    // The value saved for an unlisted fabric, the first index past the two in the list, and the
    // largest signed 32-bit value.
    for (uint32_t index : {0xFFFFFFFFu, 2u, 0x7FFFFFFFu}) {
        SCOPED_TRACE(index);
        FabricShape2D loaded(false, false, false, true, false);
        // The result tells the caller that the index was not found, yet the piece still gets the
        // first fabric and is not left without one.
        EXPECT_FALSE(loaded.AssignFabricFromIndex(index, library->GetFabrics()));
        EXPECT_EQ(loaded.GetFabric(), first);
    }

    // Without any fabric the piece keeps what it has.
    FabricShape2D kept;
    EXPECT_FALSE(kept.AssignFabricFromIndex(0, FabricLibrary()));
    EXPECT_EQ(kept.GetFabric(), second);
}

TEST_F(FabricShape2DTest, MeshRecordWithoutArraysLoadsEmpty)
{
    KqVariantMap mesh;
    // The counts promise four vertices and two triangles, but no arrays follow. Keeping the counts
    // would let a loop over them run past the end of empty vectors, so they must drop to 0.
    KqVariantMapInsert(mesh, "uiVertexCount2D", KqVariantFromUInt(4));
    KqVariantMapInsert(mesh, "uiTriangleCount", KqVariantFromUInt(2));
    KqVariantMap record;
    KqVariantMapInsert(record, "mapMesh2D", KqVariantFromMap(mesh));

    FabricShape2D piece;
    // Given a mesh first, to show that the load replaces the old one with an empty mesh and does
    // not leave it in place.
    GiveSquareMesh(piece);
    uint32_t index = 0;
    piece.LoadFabricShape(record, 1000, QString(), index, true);
    EXPECT_EQ(piece.uiVertexCount2D, 0u);
    EXPECT_EQ(piece.uiTriangleCount, 0u);
    EXPECT_TRUE(piece.baRest.empty());
    EXPECT_TRUE(piece.baTri.empty());
    EXPECT_FLOAT_EQ(piece.GetMeshArea(), 0.0f);
}

TEST_F(FabricShape2DTest, GrainLinesFollowTheColorwayCount)
{
    FabricShape2D piece;
    for (int i = 0; i < 3; ++i)
        piece.SetTranslationAt(i, vec2(float(i), float(i)));
    KqVariantMap record;
    piece.Save(record);

    // The record holds three entries and only two colourways remain, so the last entry is dropped.
    library->GetColorwaysRef().pop_back();
    FabricShape2D fewer;
    uint32_t index = 0;
    fewer.LoadFabricShape(record, 1000, QString(), index, false);
    ASSERT_EQ(fewer.GetGrainLineCount(), 2);
    ExpectSameVec2(fewer.GetTranslationAt(1), vec2(1, 1));

    // Two colourways plus three make five. The first three take the stored entries and the other
    // two start at zero.
    for (int i = 0; i < 3; ++i)
        library->GetColorwaysRef().emplace_back(QStringLiteral("More %1").arg(i), QImage(), 2 + i);
    FabricShape2D more;
    more.LoadFabricShape(record, 1000, QString(), index, false);
    ASSERT_EQ(more.GetGrainLineCount(), 5);
    ExpectSameVec2(more.GetTranslationAt(2), vec2(2, 2));
    ExpectSameVec2(more.GetTranslationAt(3), vec2(0, 0));
    ExpectSameVec2(more.GetTranslationAt(4), vec2(0, 0));
}

TEST_F(FabricShape2DTest, ColorwaysKeepEveryDocumentPiecesGrainLine)
{
    auto* a = new FabricShape2D();
    auto* b = new FabricShape2D();
    library->GetPatterns().push_back(a);
    library->GetPatterns().push_back(b);
    // One piece varies only its translation and the other only its angle, so entries stored under
    // the wrong piece would show.
    for (int i = 0; i < 3; ++i) {
        a->SetTranslationAt(i, vec2(float(i), 0));
        b->SetAngleAt(i, 10.0f * float(i + 1));
    }
    // Making another piece stores the document's grain lines again.
    FabricShape2D other;
    // Each colourway holds one grain line for each piece in the pattern list, in list order: a is
    // entry 0 and b is entry 1. The piece just made is not in that list, so the size stays 2.
    const ColorWay& colorways = library->GetColorways();
    ASSERT_EQ(colorways.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(colorways[i].grainLines.size(), 2u);
        ExpectSameVec2(colorways[i].grainLines[0].v2Translation, vec2(float(i), 0));
        EXPECT_FLOAT_EQ(colorways[i].grainLines[1].fAngle, 10.0f * float(i + 1));
    }
}

// Writes the stream by hand for version 250, which has a fabric index, a single grain line and a
// mesh block with a quad count. The order of the writes is the layout itself.
TEST_F(FabricShape2DTest, LegacyStreamWithNaNGrainGivesZero)
{
    FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    WriteStreamUInt32(file, 1); // fabric index
    uint32_t bits = 0;
    // Copying the bits and writing them as an integer puts exactly this NaN into the stream.
    std::memcpy(&bits, &nan, 4);
    WriteStreamUInt32(file, bits); // translation x
    WriteStreamFloat(file, 4.0f); // translation y
    WriteStreamFloat(file, 15.0f); // angle
    // An empty 2D mesh: vertex, triangle and quad counts.
    WriteStreamUInt32(file, 0);
    WriteStreamUInt32(file, 0);
    WriteStreamUInt32(file, 0);
    std::rewind(file);

    FabricShape2D piece;
    // A translation other than zero beforehand shows that the load really writes the zero.
    piece.SetTranslationAt(1, vec2(9, 9));
    uint32_t index = 0;
    EXPECT_TRUE(piece.LoadLegacy(file, 250, QString(), index, true));
    EXPECT_EQ(index, 1u);
    // One bad component discards the whole translation, so the valid y of 4 is lost too, while the
    // angle is kept. The single stored grain line fills every colourway's entry.
    for (int i = 0; i < piece.GetGrainLineCount(); ++i) {
        ExpectSameVec2(piece.GetTranslationAt(i), vec2(0, 0));
        EXPECT_FLOAT_EQ(piece.GetAngleAt(i), 15.0f);
    }

    // A stream cut short is refused.
    std::rewind(file);
    std::fflush(file);
    FILE* shortFile = std::tmpfile();
    // Only the fabric index is written, so the stream ends where the grain line should begin.
    WriteStreamUInt32(shortFile, 1);
    std::rewind(shortFile);
    EXPECT_FALSE(piece.LoadLegacy(shortFile, 250, QString(), index, true));
    std::fclose(shortFile);
    std::fclose(file);
}
