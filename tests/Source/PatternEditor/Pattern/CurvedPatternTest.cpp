// Curved patterns: built from an imported OBJ group with one flat 2D
// triangle per 3D triangle, kept out of the outline, line and drawing work,
// re-flattened where they are sewn, and saved with their own triangles and
// rest angles in the record, the old stream and the garment file.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/TrimPattern.h"
#include "Source/Cloth/Trim/ZipperTeethPattern.h"
#include "Source/Common/MeshExchange/ObjLoader.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/PatternEditor/Garment/DXFImportOption.h"
#include "Source/PatternEditor/Garment/GarmentPatternClass.h"
#include "Source/PatternEditor/LibraryPatternEditor.h"
#include "Source/PatternEditor/Pattern/CurvedPattern.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "support/SewnPatterns.h"
#include "support/WarningCapture.h"
#include "support/layouts/GarmentStreamLayout.h"
#include "support/layouts/PatternStreamLayout.h"
#include "support/layouts/StreamFile.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// Group "left": two triangles over the vertices 1 to 4 (vertex 4 lifted);
// group "right": one triangle over 2, 5 and 3.
constexpr const char* kTwoGroups = "v 0 0 0\nv 10 0 0\nv 10 10 0\nv 0 10 5\nv 20 0 0\n"
                                   "g left\nf 1 2 3\nf 1 3 4\n"
                                   "g right\nf 2 5 3\n";

// Uses EXPECT rather than ASSERT because ASSERT returns without a value and cannot stand in a
// function that returns one. A failed read is therefore recorded and the loader still comes back,
// so a caller that indexes the groups has to check their number itself.
ObjLoader ReadObj(const char* text = kTwoGroups)
{
    ObjLoader loader;
    EXPECT_TRUE(loader.ReadText(text));
    EXPECT_TRUE(loader.TriangulateMeshes());
    return loader;
}

float Distance(const vec2& a, const vec2& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

float Distance(const vec3& a, const vec3& b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// Each 2D triangle has the edge lengths of its 3D triangle.
void ExpectLaidFlat(const CurvedPattern& pattern, uint32_t t)
{
    // Needs the layout in which triangle t owns the 2D vertices 3t to 3t + 2. The 3D corners go
    // through the pattern's own index list instead, because triangles may share 3D vertices.
    const uint32_t* c = pattern.GetOwnTriangleIndices();
    const vec3* p = pattern.GetPositions();
    const std::vector<vec2>& q = pattern.baRest;
    for (uint32_t k = 0; k < 3; ++k) {
        // The step wraps, so the third edge closes the triangle: for t = 1 and k = 2, l is 0 and
        // the edge runs from 2D vertex 5 back to 3.
        const uint32_t l = (k + 1) % 3;
        EXPECT_NEAR(Distance(q[3 * t + k], q[3 * t + l]), Distance(p[c[3 * t + k]], p[c[3 * t + l]]), 1e-4f)
            << "triangle " << t << " edge " << k;
    }
}

bool Same(const vec2& a, const vec2& b)
{
    // Exact comparison without a tolerance, because it is used to show that coordinates were not
    // written at all, not that they came out close.
    return a.x == b.x && a.y == b.y;
}

bool Same(const std::vector<vec2>& a, const std::vector<vec2>& b)
{
    // The form of std::equal with both ends also reports lists of different length as unequal, so
    // the lengths need no separate check.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const vec2& p, const vec2& q) { return Same(p, q); });
}

bool Listed(MatShape* shape)
{
    // Compares addresses only and never looks into the shape, so it can be asked about a shape
    // whose pattern has already been destroyed.
    const auto& shapes = Library::GetInstance()->GetMaterialShapes();
    return std::find(shapes.begin(), shapes.end(), shape) != shapes.end();
}

// Adds nothing to WithFabric; it only gives the tests their suite name.
class CurvedPatternTest : public WithFabric {};

} // namespace

// Follows a render shape through its life: made with the pattern, released by the pattern's
// destructor, released even when the render link was cleared first, and finally deleted ahead of
// the pattern.
TEST_F(CurvedPatternTest, AGroupGivesOneFlatTriangleOfItsOwnPerTriangleAndARenderShape)
{
    const ObjLoader loader = ReadObj();
    // An ASSERT, because groups 0 and 1 are indexed below.
    ASSERT_EQ(loader.GetMeshes().size(), 2u);
    // Declared outside the block so that the address is still at hand once the pattern is gone.
    MatShape* shape = nullptr;
    {
        CurvedPattern pattern(loader, loader.GetMeshes()[0]);
        EXPECT_TRUE(pattern.IsCurvedPattern());
        EXPECT_EQ(pattern.GetPatternSubclassCode(), 3);
        EXPECT_TRUE(pattern.GetPointList().empty());
        EXPECT_FALSE(pattern.bNeedsInitialPlacement);
        ASSERT_EQ(pattern.GetOwnTriangleCount(), 2u);
        EXPECT_EQ(pattern.GetOwnVertexCount(), 4u);
        EXPECT_EQ(pattern.uiTriangleCount, 2u);
        // Three 2D vertices for each of the two triangles, although the group has only four 3D
        // vertices: the corners at file vertices 1 and 3 are used by both triangles and so appear
        // twice in 2D.
        EXPECT_EQ(pattern.uiVertexCount2D, 6u);
        EXPECT_EQ(pattern.baTri, (std::vector<uint32_t>{0, 1, 2, 3, 4, 5}));
        ExpectLaidFlat(pattern, 0);
        ExpectLaidFlat(pattern, 1);

        shape = pattern.GetMatShape();
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(pattern.GetRenderMesh(), shape);
        EXPECT_EQ(shape->GetReferCount(), 1u);
        EXPECT_TRUE(Listed(shape));
        EXPECT_NE(pattern.GetRenderMesh(0u), nullptr);
        // The count is in corners, not triangles: 2 triangles times 3.
        EXPECT_EQ(pattern.GetRenderMeshCount(0u), 6u);
        EXPECT_EQ(pattern.GetRenderMesh(1u), nullptr);
        EXPECT_EQ(pattern.GetMeshVertexCount3D(), 4u);
        // Compares pointers, not values: with a render shape present, the 3D mesh handed out is
        // the pattern's own position array and not a copy.
        EXPECT_EQ(pattern.GetMeshPositions3D(), pattern.GetPositions());
    }
    // The pattern was the shape's only user: the document let it go.
    EXPECT_FALSE(Listed(shape));

    // The cloth takes the render link from a living shape: the pattern still
    // gives its use back.
    {
        CurvedPattern pattern(loader, loader.GetMeshes()[0]);
        shape = pattern.GetMatShape();
        // Clears the render link only. GetMatShape still answers with the shape, and the check
        // after the block shows that the destructor gives the use back without needing the link.
        pattern.SetRenderMesh(nullptr);
        EXPECT_EQ(pattern.GetMatShape(), shape);
    }
    EXPECT_FALSE(Listed(shape));

    // A quad is drawn in the two triangles it was built from.
    ObjLoader quad;
    // This loader is filled directly and TriangulateMeshes is not called on it, unlike in ReadObj,
    // so the pattern is built from a loader that was given one face with four corners.
    ASSERT_TRUE(quad.ReadText("v 0 0 0\nv 10 0 0\nv 10 10 0\nv 0 10 0\nf 1 2 3 4\n"));
    CurvedPattern fromQuad(quad, quad.GetMeshes()[0]);
    EXPECT_EQ(fromQuad.GetOwnTriangleCount(), 2u);
    EXPECT_EQ(fromQuad.GetRenderMeshCount(0u), 6u);

    // A render shape that goes first leaves the pattern without one.
    CurvedPattern pattern(loader, loader.GetMeshes()[1]);
    MatShape* first = pattern.GetMatShape();
    ASSERT_NE(first, nullptr);
    auto& shapes = Library::GetInstance()->GetMaterialShapes();
    // The shape is taken out of the library list, its use count lowered and only then deleted, so
    // the list never holds a dangling entry. Erasing needs a valid iterator, which find gives
    // because a pattern built from a group lists its shape.
    shapes.erase(std::find(shapes.begin(), shapes.end(), first));
    first->DecreaseReferCount();
    delete first;
    EXPECT_EQ(pattern.GetMatShape(), nullptr);
    EXPECT_EQ(pattern.GetRenderMesh(0u), nullptr);
    // The mesh positions go with the shape: they are null here although the pattern itself is
    // still alive.
    EXPECT_EQ(pattern.GetMeshPositions3D(), nullptr);
}

// Covers the two other ways to build: from all groups of a loader at once, which makes no render
// shape, and from a file on disk together with a ready 2D mesh.
TEST_F(CurvedPatternTest, TheWholeLoaderWithoutRenderShapeAndAGivenMesh2DFromAFile)
{
    const ObjLoader loader = ReadObj();
    CurvedPattern whole(loader);
    // Both groups count: 2 triangles of "left" and 1 of "right" give 3, and with three 2D vertices
    // each that makes 9.
    EXPECT_EQ(whole.GetOwnTriangleCount(), 3u);
    EXPECT_EQ(whole.uiVertexCount2D, 9u);
    EXPECT_EQ(whole.GetMatShape(), nullptr);
    EXPECT_EQ(whole.GetMeshPositions3D(), nullptr);
    EXPECT_EQ(whole.GetMeshVertexCount3D(), 0u);
    EXPECT_EQ(whole.GetRenderPositions(), nullptr);
    EXPECT_EQ(whole.GetRenderVertexCount(), 0u);
    EXPECT_EQ(whole.GetRenderMesh(0u), nullptr);
    EXPECT_EQ(whole.GetRenderMeshCount(0u), 0u);

    // A 2D mesh of the file's triangle count that shares vertices replaces
    // the flat layout.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("quad.obj"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("v 0 0 0\nv 10 0 0\nv 10 10 0\nv 0 10 0\nf 1 2 3 4\n");
    // Closing flushes the buffered text; the pattern built below opens the file by its path and
    // would otherwise find it incomplete.
    file.close();
    // Both triangles use the 2D vertices 0 and 2, so there are four vertices where the flat layout
    // would have 2 * 3 = 6. That difference is how the checks below tell which mesh was taken.
    const Mesh2D shared({vec2(0, 0), vec2(10, 0), vec2(10, 10), vec2(0, 10)}, {0, 1, 2, 0, 2, 3});
    CurvedPattern given(ObjFileDescription{path, 1.0f}, shared);
    EXPECT_EQ(given.GetOwnTriangleCount(), 2u);
    EXPECT_EQ(given.uiVertexCount2D, 4u);
    EXPECT_EQ(given.baTri, shared.baTri);

    // A file that cannot be read builds nothing.
    WarningCapture warnings;
    CurvedPattern missing(ObjFileDescription{folder.filePath(QStringLiteral("none.obj")), 1.0f}, shared);
    // Zero rather than four: the given 2D mesh is not taken over either when the file fails to
    // load.
    EXPECT_EQ(missing.uiVertexCount2D, 0u);
    EXPECT_EQ(missing.GetOwnTriangleCount(), 0u);
}

// The outline, drawing and quad-mesh work passes a curved pattern by.
TEST_F(CurvedPatternTest, AlwaysValidNeverQuadAndNotDrawn)
{
    // Static so that the lambdas below can count without capturing anything.
    static int calls = 0;
    PatternDrawing drawing;
    drawing.drawSymmetryLink2D = [](Pattern&) { ++calls; };
    drawing.drawInstanceLink2D = [](Pattern&) { ++calls; };
    drawing.drawPickedSurfacePoint2D = [](Pattern&) { ++calls; };
    drawing.drawSelectedVertexCells2D = [](Pattern&) { ++calls; };
    // The address of a local variable is registered here, so it has to be withdrawn before the
    // test returns. Only EXPECT checks stand between here and the reset, since a failing ASSERT
    // would return early and leave the pointer behind.
    SetPatternDrawing(&drawing);
    const auto drawAll = [](Pattern& pattern) {
        // The counter starts again for each pattern, so the two results do not add up.
        calls = 0;
        pattern.DrawSymmetryLink2D();
        pattern.DrawInstanceLink2D();
        pattern.DrawPickedSurfacePoint2D();
        pattern.DrawSelectedVertexCells2D();
        return calls;
    };
    const ObjLoader loader = ReadObj();
    CurvedPattern curved(loader, loader.GetMeshes()[0]);
    Pattern plain({vec2(0, 0), vec2(10, 0), vec2(10, 10)});
    EXPECT_EQ(drawAll(curved), 0);
    // The plain pattern is the control: without it, a count of 0 for the curved one could also
    // mean that the callbacks were never connected. It asks for at least one call, not for all
    // four.
    EXPECT_GT(drawAll(plain), 0);
    SetPatternDrawing(nullptr);

    EXPECT_TRUE(curved.IsOutlineValid());
    EXPECT_TRUE(curved.IsOutlineValid(true, true));
    EXPECT_FALSE(curved.UsesSurfaceOffset());
    curved.SetQuadMesh(true);
    curved.SetMeshType(1);
    // Both setters were called just before, and the wish for a quad mesh still reads false.
    EXPECT_FALSE(curved.GetQuadMeshWish());
    int32_t triangle = 7;
    vec3 weights;
    // The point is exactly the first 2D vertex of the pattern's own mesh, so the false answer does
    // not come from a point that lies outside.
    EXPECT_FALSE(curved.Locate(curved.baRest[0], triangle, weights));
}

// Selection has two sources, a flag and a vertex set, and either one alone makes the pattern
// selected. Each deselecting call must therefore clear both.
TEST_F(CurvedPatternTest, SelectionIsTheElementsFlagAndTheSelectedVertices)
{
    const ObjLoader loader = ReadObj();
    CurvedPattern pattern(loader, loader.GetMeshes()[0]);
    EXPECT_FALSE(pattern.IsSelected());
    // The flag is not set here; one selected vertex is enough.
    pattern.setSelectedVertex.insert(2);
    EXPECT_TRUE(pattern.IsSelected());
    pattern.Deselect();
    EXPECT_FALSE(pattern.IsSelected());
    EXPECT_TRUE(pattern.setSelectedVertex.empty());
    pattern.Select();
    EXPECT_TRUE(pattern.IsSelected());
    pattern.setSelectedVertex.insert(1);
    // Both sources are set at this point, so an unselected pattern afterwards shows that the
    // partial form drops the flag as well as the vertices.
    pattern.DeselectPartial();
    EXPECT_FALSE(pattern.IsSelected());
    EXPECT_TRUE(pattern.setSelectedVertex.empty());
}

// Only triangles that touch a sewn vertex are laid flat again, and only
// when every triangle owns its three 2D vertices.
TEST_F(CurvedPatternTest, ReflatteningLaysOnlyLinkedTrianglesAndSkipsSharedMeshes)
{
    const ObjLoader loader = ReadObj();
    CurvedPattern pattern(loader, loader.GetMeshes()[0]);
    // A copy, because the hook rewrites baRest in place.
    const std::vector<vec2> before = pattern.baRest;
    const uint32_t* c = pattern.GetOwnTriangleIndices();
    // The vertex only triangle 0 uses moves; it is sewn.
    uint32_t only = 3;
    // Looks for the corner of triangle 0 that is missing from triangle 1. The faces 1 2 3 and 1 3
    // 4 share file vertices 1 and 3, which leaves vertex 2. The start value 3 stands for "not
    // found" and is caught by the check after the loop.
    for (uint32_t k = 0; k < 3; ++k) {
        const uint32_t v = c[k];
        if (v != c[3] && v != c[4] && v != c[5])
            only = v;
    }
    ASSERT_LT(only, 3u);
    // Moves the corner from (10, 0, 0), so its edge to the origin grows from 10 to about 30.3.
    // Triangle 0 then no longer fits its 2D lengths, while triangle 1 does not use this vertex.
    pattern.GetPositions()[only] = vec3(30.0f, -4.0f, 2.0f);
    // One link set per 3D vertex, all empty: the shape has changed, but nothing is sewn yet.
    pattern.arrVertexLink.assign(pattern.GetOwnVertexCount(), {});
    pattern.OnShapeChangedHook();
    EXPECT_TRUE(Same(pattern.baRest, before)) << "no linked vertex: nothing is laid";

    // A single link on the moved vertex is the only difference from the call before, so it alone
    // causes triangle 0 to be laid again.
    pattern.arrVertexLink[only].insert(GarmentVertexPair(1, 0));
    pattern.OnShapeChangedHook();
    ExpectLaidFlat(pattern, 0);
    // Only one of the three points has to differ, since a new layout may leave some of them where
    // they were.
    EXPECT_FALSE(Same(pattern.baRest[0], before[0]) && Same(pattern.baRest[1], before[1]) &&
                 Same(pattern.baRest[2], before[2]));
    for (uint32_t k = 3; k < 6; ++k)
        EXPECT_TRUE(Same(pattern.baRest[k], before[k])) << k;

    // A mesh whose triangles share 2D vertices is left as it is.
    const Mesh2D shared({vec2(0, 0), vec2(10, 0), vec2(10, 10), vec2(0, 10)}, {0, 1, 2, 0, 2, 3});
    const ObjLoader square = ReadObj("v 0 0 0\nv 10 0 0\nv 10 10 0\nv 0 10 5\nf 1 2 3\nf 1 3 4\n");
    CurvedPattern sharing;
    sharing.BuildFromObjGroup(square, square.GetMeshes()[0], &shared);
    // Four vertices instead of six confirm that the shared mesh was really taken; otherwise the
    // rest of the test would examine the ordinary layout.
    ASSERT_EQ(sharing.uiVertexCount2D, 4u);
    sharing.GetPositions()[0] = vec3(50.0f, 50.0f, 50.0f);
    // Links all the vertices, so both triangles would qualify for laying. The only thing left to
    // hold the hook back is the shared 2D mesh.
    sharing.arrVertexLink.assign(sharing.GetOwnVertexCount(), {GarmentVertexPair(1, 0)});
    const std::vector<vec2> kept = sharing.baRest;
    sharing.OnShapeChangedHook();
    EXPECT_TRUE(Same(sharing.baRest, kept));
}

// The lists are kept per direction and per partner: what left holds for right is separate from
// what right holds for left, and from what left holds for third.
TEST_F(CurvedPatternTest, EachOtherPatternHasItsOwnSharedIndexList)
{
    const ObjLoader loader = ReadObj();
    CurvedPattern left(loader, loader.GetMeshes()[0]);
    CurvedPattern right(loader, loader.GetMeshes()[1]);
    CurvedPattern third;
    Pattern plain;

    EXPECT_TRUE(left.GetSharedVertexIndices(&right).empty());
    // The call returns a reference into the pattern, so the 9 lands in the stored list and not in
    // a temporary.
    left.GetSharedVertexIndices(&right).push_back(9);
    EXPECT_EQ(left.GetSharedVertices(right), std::vector<uint32_t>{9}) << "the entry made is the one kept";

    std::vector<uint32_t> toRight{1, 2};
    // Takes the contents out of the argument, which must therefore be a variable and is empty
    // afterwards. The stored list is replaced, not extended: the 9 from above is gone in the later
    // check.
    left.SetSharedVertexIndices(&right, toRight);
    EXPECT_TRUE(toRight.empty());
    std::vector<uint32_t> toThird{3};
    left.SetSharedVertices(&third, toThird);
    std::vector<uint32_t> toLeft{0, 2};
    right.SetSharedVertices(&left, toLeft);

    EXPECT_EQ(left.GetSharedVertices(right), (std::vector<uint32_t>{1, 2}));
    EXPECT_EQ(left.GetSharedVertices(third), std::vector<uint32_t>{3});
    EXPECT_EQ(right.GetSharedVertices(left), (std::vector<uint32_t>{0, 2}));
    EXPECT_TRUE(right.GetSharedVertices(third).empty());
    // A plain pattern on either side gives an empty list.
    EXPECT_TRUE(left.GetSharedVertices(plain).empty());
    EXPECT_TRUE(plain.GetSharedVertices(left).empty());
}

// The keys are taken one by one: refused triangles make the read return false, yet the vertex
// count and the rest angles from the same map are still stored.
TEST_F(CurvedPatternTest, TheOwnRecordKeysAndTheirEdgeCases)
{
    struct Row {
        const char* name;
        std::vector<unsigned int> corners;
        bool withKeep;
        bool ok;
        uint32_t triangles;
    };
    // 7 values give 2 triangles of the first 6; a corner past the vertex
    // count is refused and the triangles stay as they were.
    for (const Row& row :
         {Row{"six", {0, 1, 2, 1, 2, 3}, true, true, 2}, Row{"seven", {0, 1, 2, 1, 2, 3, 3}, false, true, 2},
          Row{"past the vertices", {0, 1, 4}, true, false, 1}}) {
        SCOPED_TRACE(row.name);
        KqVariantMap map;
        // With 4 vertices the valid corners are 0 to 3, so the corner 4 in the third row is the
        // first value out of range.
        KqVariantMapInsert(map, "uiVertexCount3D", KqVariantFromUInt(4));
        KqVariantMapInsert(map, "arrTri2Ver", KqVariantFromArrayOf(row.corners));
        if (row.withKeep)
            KqVariantMapInsert(map, "bKeepRestAngle", KqVariantFromBool(true));
        KqVariantMapInsert(map, "arrBWRestAngle", KqVariantFromArrayOf(std::vector<float>{0.5f, -1.5f}));

        CurvedPattern pattern;
        // A known start state with one triangle and the flag off. The refused row must still show
        // that one triangle, and a flag that reads true can only have come from the key.
        pattern.SetVertexCount(3);
        pattern.SetTriangles({0, 1, 2});
        pattern.SetKeepRestAngle(false);
        WarningCapture warnings;
        EXPECT_EQ(pattern.ReadCurvedKeys(map), row.ok);
        // Holds for the refused row too: the count moves from 3 to 4 even though the triangles are
        // not replaced.
        EXPECT_EQ(pattern.GetOwnVertexCount(), 4u);
        // An ASSERT, because six indices are read from the raw pointer next.
        ASSERT_EQ(pattern.GetOwnTriangleCount(), row.triangles);
        if (row.ok) {
            EXPECT_EQ(std::vector<uint32_t>(pattern.GetOwnTriangleIndices(), pattern.GetOwnTriangleIndices() + 6),
                      (std::vector<uint32_t>{0, 1, 2, 1, 2, 3}));
        }
        // Without the key the flag stays as it was.
        EXPECT_EQ(pattern.GetKeepRestAngle(), row.withKeep);
        EXPECT_EQ(pattern.GetRestAngles(), (std::vector<float>{0.5f, -1.5f}));
    }
}

// Corner checks alone would not catch this: the corners 0, 1 and 2 are all valid under the huge
// count, so the count itself has to be refused.
TEST_F(CurvedPatternTest, AVertexCountNoGarmentPieceHasIsRefusedInBothForms)
{
    // Sixteen million vertices announced with one triangle: the count is
    // damaged and the pattern keeps its own mesh.
    constexpr uint32_t kDamaged = 1u << 24;
    KqVariantMap map;
    KqVariantMapInsert(map, "uiVertexCount3D", KqVariantFromUInt(kDamaged));
    KqVariantMapInsert(map, "arrTri2Ver", KqVariantFromArrayOf(std::vector<unsigned int>{0, 1, 2}));
    CurvedPattern pattern;
    pattern.SetVertexCount(3);
    {
        WarningCapture warnings;
        EXPECT_FALSE(pattern.ReadCurvedKeys(map));
    }
    EXPECT_EQ(pattern.GetOwnVertexCount(), 3u);

    ByteLayout stream;
    // The field order is vertex count, triangle count, three corners per triangle, the keep flag
    // and the number of rest angles, here zero.
    stream.U32(kDamaged).U32(1).U32(0).U32(1).U32(2).Bool(true).U32(0);
    StreamFile file(stream.ToByteArray());
    {
        WarningCapture warnings;
        EXPECT_FALSE(pattern.ReadLegacyCurvedFields(file.get()));
    }
    EXPECT_EQ(pattern.GetOwnVertexCount(), 3u);
}

// Saves a built pattern into a map and loads it into an empty one, so whatever the second pattern
// shows must have travelled through the record.
TEST_F(CurvedPatternTest, ARecordRoundTripKeepsTheOwnTrianglesAndRestAngles)
{
    const ObjLoader loader = ReadObj();
    CurvedPattern source(loader, loader.GetMeshes()[0]);
    source.SetName(QStringLiteral("Sleeve"));
    source.SetKeepRestAngle(false);
    // Three angles on a mesh of two triangles: the list is carried as it stands.
    source.GetRestAngles() = {0.25f, 2.0f, -0.75f};
    KqVariantMap map;
    source.SaveRecord(map, false);
    unsigned int count = 0;
    EXPECT_TRUE(KqVariantMapGetUInt(map, "uiVertexCount3D", count));
    EXPECT_EQ(count, 4u);

    CurvedPattern read;
    EXPECT_TRUE(read.LoadRecord(map, 1000, PatternRecordOptions()));
    EXPECT_EQ(read.GetName(), QStringLiteral("Sleeve"));
    EXPECT_FALSE(read.GetKeepRestAngle());
    EXPECT_EQ(read.GetRestAngles(), source.GetRestAngles());
    ASSERT_EQ(read.GetOwnTriangleCount(), 2u);
    EXPECT_EQ(std::vector<uint32_t>(read.GetOwnTriangleIndices(), read.GetOwnTriangleIndices() + 6),
              std::vector<uint32_t>(source.GetOwnTriangleIndices(), source.GetOwnTriangleIndices() + 6));
    // The 2D mesh comes back with three vertices per triangle, 2 * 3 = 6.
    EXPECT_EQ(read.uiVertexCount2D, 6u);
    // The render shape is not restored with the record, although the source had one.
    EXPECT_EQ(read.GetMatShape(), nullptr);
}

// The curved fields come first in the stream and the common pattern fields follow. The reader must
// consume both exactly, and must store nothing if the first part is incomplete.
TEST_F(CurvedPatternTest, TheOldStreamReadsTheOwnFieldsBeforeThePatterns)
{
    constexpr int kVersion = 230;
    // Four vertices, the two triangles 0 1 2 and 0 2 3, the keep flag off, and two rest angles.
    const auto ownFields = [](ByteLayout& w) {
        w.U32(4).U32(2).U32(0).U32(1).U32(2).U32(0).U32(2).U32(3);
        w.Bool(false).U32(2).F32(0.5f).F32(1.25f);
    };
    ByteLayout whole;
    ownFields(whole);
    // Marks where the curved fields end; the loop over cut streams below stops at this length.
    const size_t ownBytes = whole.bytes.size();
    WriteStreamPattern(whole, kVersion, PatternStreamFields());
    // A known value right behind the pattern. Finding it next shows that the reader took neither
    // too few nor too many bytes.
    whole.U32(kStreamSentinel);

    {
        StreamFile file(whole.ToByteArray());
        CurvedPattern pattern;
        ASSERT_TRUE(pattern.ReadLegacyStream(file.get(), kVersion, PatternRecordOptions()));
        EXPECT_TRUE(AtStreamSentinel(file.get()));
        EXPECT_EQ(pattern.GetName(), QStringLiteral("Front"));
        EXPECT_FALSE(pattern.GetKeepRestAngle());
        EXPECT_EQ(pattern.GetRestAngles(), (std::vector<float>{0.5f, 1.25f}));
    }

    // What the writer gives, the reader takes.
    {
        CurvedPattern source;
        source.SetVertexCount(4);
        source.SetTriangles({0, 1, 2, 0, 2, 3});
        source.SetKeepRestAngle(false);
        source.GetRestAngles() = {0.5f, 1.25f};
        FILE* out = std::tmpfile();
        ASSERT_NE(out, nullptr);
        ASSERT_TRUE(source.WriteLegacyCurvedFields(out));
        // The same file handle is used for writing and reading, and C requires a repositioning
        // between the two.
        std::rewind(out);
        CurvedPattern read;
        ASSERT_TRUE(read.ReadLegacyCurvedFields(out));
        std::fclose(out);
        EXPECT_EQ(read.GetOwnVertexCount(), 4u);
        ASSERT_EQ(read.GetOwnTriangleCount(), 2u);
        // Index 5 is the last corner of the second triangle, so a shift anywhere in the triangle
        // list would show here.
        EXPECT_EQ(read.GetOwnTriangleIndices()[5], 3u);
        EXPECT_EQ(read.GetRestAngles(), source.GetRestAngles());
    }

    // A cut of the own fields, or a corner past the vertex count, changes
    // nothing.
    const QByteArray bytes = whole.ToByteArray();
    // Tries each cut from an empty stream to one byte short of the full curved fields. The full
    // length is left out because the fields would then be complete.
    for (size_t length = 0; length < ownBytes; ++length) {
        SCOPED_TRACE(length);
        WarningCapture warnings;
        StreamFile file(bytes.left(static_cast<qsizetype>(length)));
        CurvedPattern pattern;
        // The stream carries false, so starting from true reveals a reader that stores the flag
        // before it has read everything.
        pattern.SetKeepRestAngle(true);
        EXPECT_FALSE(pattern.ReadLegacyStream(file.get(), kVersion, PatternRecordOptions()));
        EXPECT_EQ(pattern.GetOwnTriangleCount(), 0u);
        EXPECT_TRUE(pattern.GetKeepRestAngle());
        EXPECT_TRUE(pattern.GetRestAngles().empty());
    }
    ByteLayout broken;
    // Two vertices allow only the corners 0 and 1, so the corner 2 is out of range.
    broken.U32(2).U32(1).U32(0).U32(1).U32(2).Bool(true).U32(0);
    WarningCapture warnings;
    StreamFile file(broken.ToByteArray());
    CurvedPattern pattern;
    EXPECT_FALSE(pattern.ReadLegacyCurvedFields(file.get()));
    // Unlike the keyed record, the stream is all or nothing: the vertex count is not kept when a
    // corner is refused.
    EXPECT_EQ(pattern.GetOwnVertexCount(), 0u);
}

// Three keys can name the class. The rows set them against one another to fix which one wins and
// what happens when one has an unusable type.
TEST_F(CurvedPatternTest, TheGarmentRecordsClassCodesChooseTheClass)
{
    enum Made { Plain, Curved, Button, Teeth, Strip };
    const auto made = [](const Pattern& p) {
        // A dynamic_cast also succeeds for classes derived from the one asked for, so a new class
        // has to be tested ahead of any of its bases in this chain.
        if (dynamic_cast<const ButtonHead*>(&p))
            return Button;
        if (dynamic_cast<const CurvedPattern*>(&p))
            return Curved;
        if (dynamic_cast<const ZipperTeethPattern*>(&p))
            return Teeth;
        if (dynamic_cast<const TrimPattern*>(&p))
            return Strip;
        return Plain;
    };
    struct Row {
        const char* name;
        KqVariant kind;
        KqVariant code;
        KqVariant older;
        Made expected;
    };
    // An empty variant marks a key that is left out of the map altogether, which is not the same
    // as a key holding 0.
    const KqVariant none;
    for (const Row& row : {
             // The two codes number the classes differently: 3 is a button under the older key but
             // a curved pattern under the newer one. A usable newer code wins even when it is 0,
             // while one stored as a float is passed over and the older key decides.
             Row{"nothing", none, none, none, Plain},
             Row{"older curved", none, none, KqVariantFromUInt(1), Curved},
             Row{"older button", none, none, KqVariantFromUInt(3), Button},
             Row{"older binding", none, none, KqVariantFromUInt(6), Plain},
             Row{"curved", none, KqVariantFromInt(3), KqVariantFromUInt(0), Curved},
             Row{"code before the older key", none, KqVariantFromInt(0), KqVariantFromUInt(1), Plain},
             Row{"teeth", none, KqVariantFromInt(4), none, Teeth},
             Row{"binding", none, KqVariantFromInt(5), none, Plain},
             Row{"a wrong kind leaves it to the older key", none, KqVariantFromFloat(3.0f), KqVariantFromUInt(1),
                 Curved},
             Row{"a plain kind that is curved", KqVariantFromUInt(0), KqVariantFromInt(3), none, Curved},
             Row{"the kind names the trim classes", KqVariantFromUInt(2), KqVariantFromInt(0), none, Strip},
         }) {
        SCOPED_TRACE(row.name);
        KqVariantMap entry;
        if (row.kind.Kind() != KQVARIANT_EMPTY)
            KqVariantMapInsert(entry, "uiPatternKind", row.kind);
        if (row.code.Kind() != KQVARIANT_EMPTY)
            KqVariantMapInsert(entry, "enPatternType", row.code);
        if (row.older.Kind() != KQVARIANT_EMPTY)
            KqVariantMapInsert(entry, "uiPatternType", row.older);
        // Only the map entry goes in; the class is chosen from these keys alone, before any
        // pattern data is read.
        const std::unique_ptr<Pattern> pattern = MakeRecordPattern(entry);
        ASSERT_NE(pattern, nullptr);
        EXPECT_EQ(made(*pattern), row.expected);
    }

    KqVariantMap written;
    // Writes both codes, so a reader that knows only the older key still finds a curved pattern.
    // The two are stored with different types, unsigned for the older and signed for the newer,
    // and are read back accordingly.
    WritePatternClassCodes(written, CurvedPattern());
    unsigned int older = 0;
    int code = 0;
    EXPECT_TRUE(KqVariantMapGetUInt(written, "uiPatternType", older));
    EXPECT_TRUE(KqVariantMapGetInt(written, "enPatternType", code));
    EXPECT_EQ(older, 1u);
    EXPECT_EQ(code, 3);
}

// Checks the class choice where it is really used: once through a saved garment record and once
// through a complete old stream.
TEST_F(CurvedPatternTest, AGarmentFileAndAnOldStreamReadACurvedPatternBackAsOne)
{
    LibraryPatternEditor garment;
    PatternEditor& editor = garment.editor;
    const ObjLoader loader = ReadObj();
    auto* curved = new CurvedPattern(loader, loader.GetMeshes()[0]);
    curved->GetRestAngles() = {0.125f};
    editor.GetPatterns().AddPattern(curved, nullptr);
    editor.AddChild(curved);
    KqVariantMap editorMap;
    ASSERT_TRUE(editor.SaveGarmentRecord(editorMap));
    KqVariantMap file;
    // The loader takes the map of the whole file, so the editor's record has to be nested under
    // its key first.
    KqVariantMapInsert(file, "mapPatternEditor", KqVariantFromMap(editorMap));
    // Empties the editor before loading, so the single pattern found afterwards can only come from
    // the record. The pointer curved is not used after this.
    garment.ClearGarment();

    DXFImportOption options;
    editor.LoadGarmentRecord(file, QString(), 1000, options, nullptr);
    ASSERT_EQ(editor.GetPatterns().size(), 1u);
    auto* read = dynamic_cast<CurvedPattern*>(editor.GetPatterns()[0]);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetOwnTriangleCount(), 2u);
    EXPECT_EQ(read->GetRestAngles(), std::vector<float>{0.125f});
    garment.ClearGarment();

    // The old stream's class code 1 is a curved pattern.
    constexpr int kVersion = 241;
    Garment2DStreamFields fields;
    fields.fabrics = {{"Shell", 0.0003f, 0.6f, 0.6f, 0.5f}};
    fields.patternCount = 1;
    ByteLayout raw;
    // The class code stands in front of the pattern and decides how the bytes behind it are read:
    // the curved fields, then the common ones.
    raw.U32(1);
    raw.U32(4).U32(1).U32(0).U32(1).U32(2).Bool(true).U32(0);
    WriteStreamPattern(raw, kVersion, PatternStreamFields());
    // The bytes are passed on as they are, so their number of patterns has to agree with
    // patternCount, here 1.
    fields.rawPatterns = raw.bytes;
    StreamFile stream(Garment2DStream(kVersion, fields).U32(kStreamSentinel).ToByteArray());
    ASSERT_TRUE(editor.ReadGarmentStream(stream.get(), kVersion, options, false));
    // The sentinel follows the whole garment, so a wrong length in the curved fields would show
    // here even if a pattern had been created.
    EXPECT_TRUE(AtStreamSentinel(stream.get()));
    ASSERT_EQ(editor.GetPatterns().size(), 1u);
    EXPECT_NE(dynamic_cast<CurvedPattern*>(editor.GetPatterns()[0]), nullptr);
    garment.ClearGarment();
}
