// The template skinsuit: its minimal OBJ reader with groups and centres,
// the nearest triangle, rebuilding bound points, and the two process-wide
// skinsuits the Library loads when it is made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "Source/Ingredient/Avatar/TemplateSkinsuit.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Mesh/Mesh3D.h"
#include "support/TestFiles.h"
#include "support/WarningCapture.h"

using namespace Quilvane;
using QuilvanixTest::WriteTestFile;

namespace {

// The tolerance is absolute. Near 9.33, the largest centre compared here, neighbouring floats lie
// about 9.5e-7 apart, so the check allows roughly one rounding step there.
void ExpectNear(const vec3& a, const vec3& b, const char* what)
{
    EXPECT_NEAR(a.x, b.x, 1e-6f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-6f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-6f) << what;
}

// Two objects, each its vertices followed by its faces.
const QByteArray kTwoObjects = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"
                               "v 0 0 3\nv 3 0 3\nv 0 3 3\nf 4 5 6\n";

const QString kTemplateFile = QStringLiteral("Preset/Skinsuit/skinsuit.tss");

} // namespace

TEST(TemplateSkinsuit, OneTriangleIsOneGroupWithItsCentre)
{
    TemplateSkinsuit suit;
    ASSERT_TRUE(suit.ReadObjText("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"));
    EXPECT_EQ(suit.uiVertexCount, 3u);
    EXPECT_EQ(suit.uiTriangleCount, 1u);
    // Face numbers count from 1 in the text and from 0 in arrIndex, so "f 1 2 3" is stored as 0,
    // 1, 2.
    EXPECT_EQ(suit.arrIndex, (std::vector<uint32_t>{0, 1, 2}));
    // The starts are triangle indices with the triangle count as a closing entry, so group g
    // covers starts[g] up to but not including starts[g + 1].
    EXPECT_EQ(suit.GetGroupStarts(), (std::vector<int32_t>{0, 1}));
    ASSERT_EQ(suit.GetGroupCentres().size(), 1u);
    ExpectNear(suit.GetGroupCentres()[0], vec3(1.0f / 3, 1.0f / 3, 0.0f), "centre");
    // The corners run counter-clockwise seen from +z: (1,0,0) × (0,1,0) = (0,0,1).
    ExpectNear(suit.arrTriangleNormal[0], vec3(0.0f, 0.0f, 1.0f), "normal");
    EXPECT_EQ(suit.fStaticFrictionCoefficient, 0.8f);
    EXPECT_EQ(suit.fKineticFrictionCoefficient, 0.05f);
}

TEST(TemplateSkinsuit, EachRunOfVerticesStartsAGroup)
{
    TemplateSkinsuit suit;
    ASSERT_TRUE(suit.ReadObjText(kTwoObjects));
    // The vertex line that follows a face opens the second group, which begins at triangle 1.
    EXPECT_EQ(suit.GetGroupStarts(), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(suit.arrIndex, (std::vector<uint32_t>{0, 1, 2, 3, 4, 5}));
    ASSERT_EQ(suit.GetGroupCount(), 2);
    ExpectNear(suit.GetGroupCentres()[1], vec3(1.0f, 1.0f, 3.0f), "second centre");

    // Several faces after one run stay one group; the centre is the plain
    // mean of the triangle centres. Other lines (texture coordinates,
    // normals, comments, groups, blanks, CR LF) are ignored.
    const QByteArray text = "# template\r\nv 0 0 0\r\nv 3 0 0\r\nvt 0.5 0.5\r\nv 0 3 0\r\nvn 0 0 1\r\nv 3 3 0\r\n"
                            "g piece\r\n\r\nf 1 2 3\r\nf  2\t4 3\r\nv 9 9 9\r\nv 10 9 9\r\nv 9 10 9\r\n"
                            "f 5 6 7\r\nf 5 7 6\r\nf 6 7 5\r\n";
    ASSERT_TRUE(suit.ReadObjText(text));
    // Seven and not thirteen: a successful read replaces the mesh read before it instead of adding
    // to it.
    EXPECT_EQ(suit.uiVertexCount, 7u);
    // The vt and vn lines between the first four vertices do not break their run, so the groups
    // hold two and three triangles.
    EXPECT_EQ(suit.GetGroupStarts(), (std::vector<int32_t>{0, 2, 5}));
    // The triangle centres are (1,1,0) and (2,2,0), whose mean is (1.5,1.5,0). Averaging the
    // vertices that the faces use would have to count the shared ones twice to agree in general.
    ExpectNear(suit.GetGroupCentres()[0], vec3(1.5f, 1.5f, 0.0f), "first of three");
    // The three faces share the same corners in different orders, so each centre has x = (9 + 10 +
    // 9) / 3 = 28/3.
    ExpectNear(suit.GetGroupCentres()[1], vec3(28.0f / 3, 28.0f / 3, 9.0f), "second of three");
}

TEST(TemplateSkinsuit, FaceEntriesWithSlashesTakeTheVertexNumber)
{
    TemplateSkinsuit suit;
    ASSERT_TRUE(suit.ReadObjText("v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\nf 4/1/1 2//2 3/3 1\n"));
    // The number before the first slash counts, so 4/1/1 gives index 3. The fourth entry adds no
    // second triangle: a face contributes its first three corners only.
    EXPECT_EQ(suit.arrIndex, (std::vector<uint32_t>{3, 1, 2}));
}

TEST(TemplateSkinsuit, AFileWithoutFacesFailsAndPrintsTheCounts)
{
    TemplateSkinsuit suit;
    ASSERT_TRUE(suit.ReadObjText(kTwoObjects));
    QuilvanixTest::WarningCapture printed;
    EXPECT_FALSE(suit.ReadObjText("v 0 0 0\nv 1 0 0\nvt 1 2 3\n"));
    // The vt line is not counted as a vertex. The counts printed are those of the refused text,
    // while the suit keeps the six vertices and two groups of the earlier read.
    EXPECT_EQ(printed.Printed(), "# of vertices : 2\n# of triangles : 0\n");
    EXPECT_EQ(suit.uiVertexCount, 6u);
    EXPECT_EQ(suit.GetGroupCount(), 2);

    printed.Clear();
    // A path that cannot be opened prints its own message instead of the counts, and keeps the
    // mesh as well.
    EXPECT_FALSE(suit.ReadObj(QStringLiteral("/no/such/skinsuit.tss")));
    EXPECT_EQ(printed.Printed(), "file stream is not open : /no/such/skinsuit.tss\n");
    EXPECT_EQ(suit.uiTriangleCount, 2u);
}

TEST(TemplateSkinsuit, BadTextNeverChangesTheMesh)
{
    const char* bad[] = {
        "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 4\n", // vertex beyond the list
        "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 0 1 2\n", // numbers count from 1
        "v 0 0 0\nv 1 0 0\nv 0 1 0\nf -1 2 3\n", // relative numbers are not this form
        "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2\n", // too few corners
        "v 0 0 0\nv 1 0\nv 0 1 0\nf 1 2 3\n", // too few coordinates
        "v 0 0 0\nv 1 x 0\nv 0 1 0\nf 1 2 3\n", // not a number
        "v 0 0 0\nv nan 0 0\nv 0 1 0\nf 1 2 3\n", // not finite
        "v 0 0 0\nv 1e40 0 0\nv 0 1 0\nf 1 2 3\n", // beyond a float
        "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 99999999999\n", // beyond an int
        "v 0 0 0\nv 1 0 0\nv 0 1 0\nf a b c\n",
        "v 0 0 0\nv 1 0 0\nv 0 1 0\nf /1 2 3\n",
        "v\nf\n",
        "f 1 2 3\n",
        "",
    };
    for (const char* text : bad) {
        // Each text meets a new suit that already holds a good mesh, so a partial overwrite shows
        // up in the counts and cannot carry over to the next text.
        TemplateSkinsuit suit;
        ASSERT_TRUE(suit.ReadObjText(kTwoObjects));
        QuilvanixTest::WarningCapture printed;
        EXPECT_FALSE(suit.ReadObjText(text)) << text;
        EXPECT_EQ(suit.uiVertexCount, 6u) << text;
        EXPECT_EQ(suit.arrIndex.size(), 6u) << text;
        EXPECT_EQ(suit.GetGroupStarts(), (std::vector<int32_t>{0, 1, 2})) << text;
        EXPECT_EQ(suit.GetGroupCentres().size(), 2u) << text;
    }
}

TEST(TemplateSkinsuit, NearestTriangleByCentreFirstOfEquals)
{
    TemplateSkinsuit empty;
    // Without triangles the answer is still 0, which is also a valid index in a filled suit, so
    // the result alone does not tell a caller that nothing was found.
    EXPECT_EQ(empty.FindNearestTriangle(vec3(1.0f, 2.0f, 3.0f)), 0);

    // Triangles 0 and 1 have the same centre distance from the origin; 2 is
    // nearest to a point beside it.
    TemplateSkinsuit suit;
    ASSERT_TRUE(suit.ReadObjText("v 3 0 0\nv 6 0 0\nv 3 3 0\nv -3 0 0\nv -6 0 0\nv -3 3 0\n"
                                 "v 0 -9 0\nv 1 -9 0\nv 0 -8 0\nf 1 2 3\nf 4 5 6\nf 7 8 9\n"));
    // The centres are (4,1,0), (-4,1,0) and (1/3,-26/3,0). From (0,1,0) the first two are both 4
    // away, and the lower index wins the tie.
    EXPECT_EQ(suit.FindNearestTriangle(vec3(0.0f, 1.0f, 0.0f)), 0);
    EXPECT_EQ(suit.FindNearestTriangle(vec3(-4.0f, 1.0f, 0.0f)), 1);
    EXPECT_EQ(suit.FindNearestTriangle(vec3(0.0f, -20.0f, 0.0f)), 2);
}

TEST(TemplateSkinsuit, RebuiltPointsFollowCornersAndNormal)
{
    TemplateSkinsuit suit;
    ASSERT_TRUE(suit.ReadObjText(kTwoObjects));
    // The first two numbers weigh the second and third corners and the first corner takes the
    // rest. The third is the distance along the normal, and the fourth is the triangle index kept
    // as a float.
    const SkinBindingRecord records[] = {
        {0.0f, 0.0f, 5.0f, 1.0f}, // first corner of triangle 1, 5 along its normal
        {0.5f, 0.5f, 0.0f, 1.9f}, // truncated to triangle 1
        {1.0f, 0.0f, -2.0f, 0.0f}, // second corner of triangle 0, 2 behind it
    };
    vec3 out[3];
    ASSERT_TRUE(suit.RebuildPoints(records, 3, out));
    // Triangle 1 lies at z = 3 with its normal along +z, so an offset of 5 ends at z = 8.
    ExpectNear(out[0], vec3(0.0f, 0.0f, 8.0f), "offset corner");
    // Half of (3,0,3) plus half of (0,3,3) gives (1.5,1.5,3); the first corner has weight 0.
    ExpectNear(out[1], vec3(1.5f, 1.5f, 3.0f), "edge middle");
    ExpectNear(out[2], vec3(1.0f, 0.0f, -2.0f), "behind");
    // With a count of 0 nothing is written, so a null output is accepted.
    EXPECT_TRUE(suit.RebuildPoints(records, 0, nullptr));

    // A record that names no triangle, or is not finite, refuses the whole
    // array before anything is written.
    const float nan = std::nanf("");
    // The suit has triangles 0 and 1, so index 2 is the first one out of range. The first record
    // of each pair is good except for none of its numbers, which puts the fault in the second.
    const SkinBindingRecord bad[][2] = {
        {{0, 0, 0, 0}, {0, 0, 0, 2.0f}}, {{0, 0, 0, 0}, {0, 0, 0, -1.0f}}, {{0, 0, 0, 0}, {0, 0, 0, 1e30f}},
        {{0, 0, 0, 0}, {0, 0, 0, nan}},  {{0, 0, 0, 0}, {nan, 0, 0, 0}},   {{0, 0, 0, 0}, {0, 0, INFINITY, 0}},
    };
    for (const auto& pair : bad) {
        // The good first record would rebuild to (0,0,0). Finding 7 still there proves that all
        // records are checked before the first point is written.
        vec3 kept[2] = {vec3(7.0f, 7.0f, 7.0f), vec3(7.0f, 7.0f, 7.0f)};
        EXPECT_FALSE(suit.RebuildPoints(pair, 2, kept));
        ExpectNear(kept[0], vec3(7.0f, 7.0f, 7.0f), "untouched");
    }
    EXPECT_FALSE(suit.RebuildPoints(records, -1, out));
    // An empty suit has no triangle for a record to name.
    EXPECT_FALSE(TemplateSkinsuit().RebuildPoints(records, 1, out));
}

TEST(TemplateSkinsuit, RefreshGeometryFollowsMovedVertices)
{
    TemplateSkinsuit suit;
    ASSERT_TRUE(suit.ReadObjText(kTwoObjects));
    for (uint32_t i = 0; i < 3; ++i) {
        const vec3 p = suit.arrPosition[i];
        // Swapping y and z lays the first triangle into the xz plane. Writing to arrPosition
        // leaves the centres and normals as they were until RefreshGeometry works them out again.
        suit.arrPosition[i] = vec3(p.x, p.z, p.y);
    }
    suit.RefreshGeometry();
    ExpectNear(suit.GetGroupCentres()[0], vec3(1.0f / 3, 0.0f, 1.0f / 3), "moved centre");
    // The swap mirrors the triangle, so the normal points to -y: (1,0,0) × (0,0,1) = (0,-1,0).
    ExpectNear(suit.arrTriangleNormal[0], vec3(0.0f, -1.0f, 0.0f), "moved normal");
    ExpectNear(suit.GetGroupCentres()[1], vec3(1.0f, 1.0f, 3.0f), "kept centre");
    EXPECT_FALSE(IsReferenceSkinsuitSize(&suit));
    EXPECT_FALSE(IsReferenceSkinsuitSize(nullptr));
}

TEST(TemplateSkinsuit, TheLibraryLoadsBothSkinsuitsAndDestroyFreesThem)
{
    QuilvanixTest::TemporaryDataFolder data;
    EXPECT_EQ(GetTemplateSkinsuitFolder(), data.CanonicalPath() + QStringLiteral("/Preset/Skinsuit/"));
    WriteTestFile(data.FilePath(kTemplateFile), kTwoObjects);
    // The template is read when the Library is made, so an instance left from before must go after
    // the file is written and before GetInstance makes a new one.
    Library::DestroyInstance();
    Library::GetInstance();
    TemplateSkinsuit* avatar = GetAvatarSkinsuit();
    TemplateSkinsuit* garment = GetGarmentSkinsuit();
    ASSERT_NE(avatar, nullptr);
    ASSERT_NE(garment, nullptr);
    // Both come from the same file but are separate objects, so a change to one mesh does not
    // reach the other.
    EXPECT_NE(avatar, garment);
    EXPECT_EQ(avatar->uiTriangleCount, 2u);
    EXPECT_EQ(garment->GetGroupCount(), 2);
    Library::DestroyInstance();
    // The slots are reset to null too, so no pointer to a freed skinsuit stays behind.
    EXPECT_EQ(GetAvatarSkinsuit(), nullptr);
    EXPECT_EQ(GetGarmentSkinsuit(), nullptr);
}

TEST(TemplateSkinsuit, AMissingOrUnreadableTemplateLeavesBothSlotsEmpty)
{
    QuilvanixTest::TemporaryDataFolder data;
    Library::DestroyInstance();
    // The Library is still made when the template is missing; only the skinsuits are absent.
    ASSERT_NE(Library::GetInstance(), nullptr);
    EXPECT_EQ(GetAvatarSkinsuit(), nullptr);
    EXPECT_EQ(GetGarmentSkinsuit(), nullptr);

    WriteTestFile(data.FilePath(kTemplateFile), "v 0 0 0\nv 1 0 0\nv 0 1 0\n");
    Library::DestroyInstance();
    QuilvanixTest::WarningCapture printed;
    ASSERT_NE(Library::GetInstance(), nullptr);
    // Only the first read ran: the second is skipped after its failure.
    EXPECT_EQ(printed.Printed(), "# of vertices : 3\n# of triangles : 0\n");
    EXPECT_EQ(GetAvatarSkinsuit(), nullptr);
    EXPECT_EQ(GetGarmentSkinsuit(), nullptr);
}

TEST(TemplateSkinsuitWriter, PatternsSortByNameWithTrailingNumbers)
{
    // A name splits into a stem and its trailing digits. Sleeve_02x ends in a letter, so all of it
    // is stem and it sorts after every name with the stem Sleeve_. The twenty nines exceed 64 bits
    // and must still compare as the largest number.
    std::vector<QString> names = {"Sleeve_10", "Sleeve_2",   "Back",
                                  "Sleeve_",   "Sleeve_02x", "Sleeve_99999999999999999999"};
    std::stable_sort(names.begin(), names.end(), NaturalNameLess);
    EXPECT_EQ(names, (std::vector<QString>{"Back", "Sleeve_", "Sleeve_2", "Sleeve_10", "Sleeve_99999999999999999999",
                                           "Sleeve_02x"}));
    // Leading zeros do not count, so neither name is less than the other. A sort treats them as
    // equal, and a stable one keeps their given order.
    EXPECT_FALSE(NaturalNameLess("Front2", "Front002"));
    EXPECT_FALSE(NaturalNameLess("Front002", "Front2"));
}

TEST(TemplateSkinsuitWriter, VerticesNumberOnAcrossPatternsAndReadBackAsGroups)
{
    Mesh3D first;
    first.SetPositions({vec3(0.0f, 0.0f, 0.0f), vec3(1.5f, 0.0f, 0.0f), vec3(0.0f, 1234567.0f, -0.25f)});
    first.SetTriangles({0, 1, 2});
    Mesh3D second;
    second.SetPositions(
        {vec3(5.0f, 5.0f, 5.0f), vec3(6.0f, 5.0f, 5.0f), vec3(5.0f, 6.0f, 5.0f), vec3(6.0f, 6.0f, 5.0f)});
    second.SetTriangles({0, 1, 2, 1, 3, 2});
    // The null pattern is skipped without using up a number. The first mesh has three vertices, so
    // index 0 of the second is written as 3 + 1 = 4.
    const QByteArray text = MakeTemplateSkinsuitObjText({&first, nullptr, &second});
    // Coordinates are written with six significant digits, so 1234567 becomes 1.23457e+06 and
    // reads back as 1234570.
    EXPECT_EQ(text, QByteArray("v 0 0 0\nv 1.5 0 0\nv 0 1.23457e+06 -0.25\nf 1 2 3\n"
                               "v 5 5 5\nv 6 5 5\nv 5 6 5\nv 6 6 5\nf 4 5 6\nf 5 7 6\n"));
    TemplateSkinsuit suit;
    ASSERT_TRUE(suit.ReadObjText(text));
    // Each pattern's vertices come before its faces, which is what makes the reader start one
    // group per pattern: one triangle, then two.
    EXPECT_EQ(suit.GetGroupStarts(), (std::vector<int32_t>{0, 1, 3}));
    EXPECT_EQ(suit.uiVertexCount, 7u);

    // Without patterns nothing is written.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("template.tss"));
    EXPECT_FALSE(WriteTemplateSkinsuitObj(path));
    EXPECT_FALSE(QFile::exists(path));
}
