/*
 * Writes small Alembic archives into a temporary folder, imports them and compares the resulting
 * shapes and log text with what went in. The fixture carries the state: Write produces a file,
 * Import opens it in a fresh context and refills the log, and the lookups then read that context,
 * so Import has to run before them. Two rules explain many of the expected numbers: lengths are
 * multiplied by the context's scale, and the corner order of a face is reversed. Further cases
 * cover refused archives, the nodes built for an avatar, and a corpus of good and broken files.
 */
#include <algorithm>
#include <functional>
#include <vector>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "SceneExchange/AbcArchiveReader.h"
#include "SceneExchange/AbcArchiveWriter.h"
#include "SceneExchange/AlembicArchiveContext.h"
#include "SceneExchange/AlembicShapeImport.h"
#include "Simulation/Base/MatrixMath.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/IndexedMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "Source/Ingredient/Source.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "support/corpora/CorpusCatalogue.h"

using namespace Quilvane;

namespace {

// Elements 12 to 14 hold the translation, as points are multiplied as row vectors. The other
// elements keep the sample's defaults, and the placement test counts on those being the identity:
// corner x = 1 moved by 100 at scale 2 has to give 202.
AbcXformSample Translation(double x, double y, double z)
{
    AbcXformSample sample;
    sample.matrix.m[12] = x;
    sample.matrix.m[13] = y;
    sample.matrix.m[14] = z;
    return sample;
}

// A unit quad in the xy plane, one face of four corners.
AbcPolyMeshSample Quad()
{
    // Positions and corner numbers agree (corner n uses position n), so a reversed index list in a
    // result can come from nothing but the import.
    AbcPolyMeshSample sample;
    sample.positions = {vec3(0, 0, 0), vec3(1, 0, 0), vec3(1, 1, 0), vec3(0, 1, 0)};
    sample.faceIndices = {0, 1, 2, 3};
    sample.faceCounts = {4};
    return sample;
}

AbcPolyMeshSample Triangle()
{
    AbcPolyMeshSample sample;
    sample.positions = {vec3(0, 0, 0), vec3(1, 0, 0), vec3(0, 1, 0)};
    sample.faceIndices = {0, 1, 2};
    sample.faceCounts = {3};
    return sample;
}

// A fixture object is built anew for each test, so the folder, the context and the log are not
// shared between tests. The library is a singleton and does outlive them, hence the purge in
// TearDown.
class AlembicShapeImport : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The context goes before the purge, so that items it alone kept referenced count as
        // unreferenced by then.
        context.reset();
        Library::GetInstance()->PurgeUnreferencedItems();
    }

    // Writes the archive that build makes below the top object.
    QString Write(const std::function<void(AbcArchiveWriter&)>& build)
    {
        // The name is fixed, so a second call within one test writes to the same path as the
        // first. The checks below are EXPECT and not ASSERT because a fatal assertion can't be
        // used in a function that returns a value.
        const QString path = folder.filePath(QStringLiteral("scene.abc"));
        AbcArchiveWriter writer;
        EXPECT_TRUE(writer.Open(path, AbcArchiveInfo()));
        build(writer);
        EXPECT_TRUE(writer.IsGood()) << writer.GetError().toStdString();
        EXPECT_TRUE(writer.Close()) << writer.GetError().toStdString();
        return path;
    }

    bool Import(const QString& path, float scale = 1.0f)
    {
        // The new context replaces the previous one, so shape pointers obtained from an earlier
        // import should not be used after this call. It stays in place when the import fails,
        // which lets a test read openStatus and archive afterwards.
        context = std::make_unique<AlembicArchiveContext>(path, scale);
        // Cleared so that a search in the log finds lines of this import and not of an earlier one
        // in the same test.
        log.clear();
        return ImportAlembic(*context, log);
    }

    // The imported shape of that name, or null.
    Shape* Imported(const QString& name) const
    {
        // A linear search that returns the first match; the tests give their meshes distinct
        // names. Callers check the result or the number of shapes before they dereference it.
        for (const auto& [shape, mesh] : context->shapeMeshes)
            if (shape->GetName() == name)
                return shape;
        return nullptr;
    }

    // Returns the flat array x, y, z, x, y, z and so on: element 0 is the x of the first vertex,
    // element 3 the x of the second. A shape without a position source gives an empty vector.
    static std::vector<float> Positions(const Shape& shape)
    {
        const Source* source = shape.GetSource(shape.GetPositionSource());
        return source != nullptr ? source->GetArray() : std::vector<float>();
    }

    QTemporaryDir folder;
    std::unique_ptr<AlembicArchiveContext> context;
    QString log;
};

} // namespace

// The matrix has a last-column entry (index 3) besides its translation, so scaled and unscaled
// elements can be told apart: the diagonal 1 becomes 10 and the translation 1 becomes 10, while
// 0.5 and the corner element 1 stay.
TEST(AlembicMatrix, ConversionScalesAllButTheLastColumnAndBlends)
{
    const AlembicArchiveContext context(QString(), 10.0f);
    AbcMatrix44d matrix = AbcMatrix44d::Identity();
    matrix.m[12] = 1.0;
    matrix.m[3] = 0.5;
    const mat4 converted = ConvertAlembicMatrix(context, matrix);
    EXPECT_FLOAT_EQ(converted[0], 10.0f);
    EXPECT_FLOAT_EQ(converted[3], 0.5f);
    EXPECT_FLOAT_EQ(converted[12], 10.0f);
    EXPECT_FLOAT_EQ(converted[15], 1.0f);
    // x = 1 * 10 + 10 = 20 and y = 2 * 10 = 20. The 0.5 in the last column would make w = 1.5, so
    // these values also show that the point is not divided by w.
    const vec3 p = Mat4TransformPoint(converted, vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(p.x, 20.0f);
    EXPECT_FLOAT_EQ(p.y, 20.0f);

    AbcMatrix44d moved = AbcMatrix44d::Identity();
    moved.m[12] = 3.0;
    // Halfway between the translations 1 and 3 lies 2, and the scale of 10 makes it 20: blending
    // takes the unconverted matrices and the result is scaled once.
    const mat4 half = InterpolateAlembicMatrices(context, 0.5f, matrix, moved);
    EXPECT_NEAR(half[12], 20.0f, 1e-4f);
}

TEST_F(AlembicShapeImport, MeshesUnderTheTopTakeTheScaleAndKeepTheirFaces)
{
    const QString path = Write([](AbcArchiveWriter& writer) {
        writer.WritePolyMeshSample(writer.AddPolyMesh(kAbcTopObject, QStringLiteral("quad")), Quad());
        writer.WritePolyMeshSample(writer.AddPolyMesh(kAbcTopObject, QStringLiteral("tri")), Triangle());
    });
    // Scale 10 makes the far corner (1, 1, 0) of the quad arrive as (10, 10, 0).
    ASSERT_TRUE(Import(path, 10.0f)) << log.toStdString();
    ASSERT_EQ(context->shapeMeshes.size(), 2u);

    Shape* quad = Imported(QStringLiteral("quad"));
    ASSERT_NE(quad, nullptr);
    EXPECT_EQ(Positions(*quad), (std::vector<float>{0, 0, 0, 10, 0, 0, 10, 10, 0, 0, 10, 0}));
    ASSERT_EQ(quad->GetIndexedMeshes().size(), 1u);
    const IndexedMesh* quadMesh = quad->GetIndexedMeshes()[0];
    // The face of four corners stays one polygon with its length listed and is not split into
    // triangles, whereas the mesh of a single triangle comes in as Triangles.
    EXPECT_EQ(quadMesh->GetPrimitiveType(), uint32_t(IndexedMesh::Polygon));
    EXPECT_EQ(quadMesh->GetPolygonLengths(), (std::vector<uint32_t>{4}));
    // The face was written as 0, 1, 2, 3. The import turns the winding around by reversing the
    // indices; the positions themselves keep their order.
    EXPECT_EQ(quadMesh->GetPositionIndices(), (std::vector<uint32_t>{3, 2, 1, 0}));

    Shape* tri = Imported(QStringLiteral("tri"));
    ASSERT_NE(tri, nullptr);
    const IndexedMesh* triMesh = tri->GetIndexedMeshes()[0];
    EXPECT_EQ(triMesh->GetPrimitiveType(), uint32_t(IndexedMesh::Triangles));
    EXPECT_EQ(triMesh->GetIndexCount(), 3u);
    EXPECT_EQ(triMesh->GetPositionIndices(), (std::vector<uint32_t>{2, 1, 0}));
    // No normals and no texture coordinates: one source.
    EXPECT_EQ(tri->GetSources().size(), 1u);
    // A successful import is logged too, under the name of the top object.
    EXPECT_TRUE(log.contains(QStringLiteral("Obj Name: /::No Problem\n")));
}

TEST_F(AlembicShapeImport, AMeshIsPlacedByItsOwnParentTransformOnly)
{
    const QString path = Write([](AbcArchiveWriter& writer) {
        const AbcObjectId still = writer.AddXform(kAbcTopObject, QStringLiteral("still"));
        writer.WriteXformSample(still, Translation(100, 0, 0));
        writer.WritePolyMeshSample(writer.AddPolyMesh(still, QStringLiteral("underStill")), Triangle());

        // The samples fall at -1, 0 and 1 s with x = 5, 7 and 9. Starting before zero separates
        // "nearest to time 0" from "first sample": the former gives 7 * 2 = 14, the latter would
        // give 10.
        const uint32_t rate = writer.AddTimeSampling(AbcTimeSampling::Uniform(1.0, -1.0));
        const AbcObjectId moving = writer.AddXform(kAbcTopObject, QStringLiteral("moving"), rate);
        for (double x : {5.0, 7.0, 9.0})
            writer.WriteXformSample(moving, Translation(x, 0, 0));
        writer.WritePolyMeshSample(writer.AddPolyMesh(moving, QStringLiteral("underMoving")), Triangle());

        const AbcObjectId outer = writer.AddXform(kAbcTopObject, QStringLiteral("outer"));
        // The outer offset of 1000 is meant to be ignored. Were the transforms accumulated down
        // the hierarchy, the nested mesh would start at x = 2000 instead of 0.
        writer.WriteXformSample(outer, Translation(1000, 0, 0));
        const AbcObjectId inner = writer.AddXform(outer, QStringLiteral("inner"));
        writer.WriteXformSample(inner, Translation(0, 20, 0));
        writer.WritePolyMeshSample(writer.AddPolyMesh(inner, QStringLiteral("nested")), Triangle());
    });
    ASSERT_TRUE(Import(path, 2.0f)) << log.toStdString();
    // Checked fatally because the lines below dereference the result of Imported without a test of
    // their own.
    ASSERT_EQ(context->shapeMeshes.size(), 3u);
    // The translation is scaled with the rest of the matrix.
    EXPECT_FLOAT_EQ(Positions(*Imported(QStringLiteral("underStill")))[0], 200.0f);
    // The second corner has x = 1 in the archive: (1 + 100) * 2 = 202, so the vertices are both
    // moved and scaled.
    EXPECT_FLOAT_EQ(Positions(*Imported(QStringLiteral("underStill")))[3], 202.0f);
    // The sample nearest to time 0 (the second, at 0 s).
    EXPECT_FLOAT_EQ(Positions(*Imported(QStringLiteral("underMoving")))[0], 14.0f);
    // The direct parent moves by 20 in y, which gives 20 * 2 = 40, and x stays 0.
    const std::vector<float> nested = Positions(*Imported(QStringLiteral("nested")));
    EXPECT_FLOAT_EQ(nested[0], 0.0f);
    EXPECT_FLOAT_EQ(nested[1], 40.0f);
}

TEST_F(AlembicShapeImport, NormalsNeedTwoValuesAndFaceVaryingUvsFollowTheReversal)
{
    const QString path = Write([](AbcArchiveWriter& writer) {
        AbcPolyMeshSample one = Triangle();
        // One constant normal for the whole mesh is below the two values the import asks for, so
        // the shape must end up without a normal source, marked by -1, yet still be imported.
        one.normals = {vec3(0, 0, 1)};
        one.normalScope = AbcGeometryScope::Constant;
        writer.WritePolyMeshSample(writer.AddPolyMesh(kAbcTopObject, QStringLiteral("oneNormal")), one);

        AbcPolyMeshSample full = Quad();
        full.normals = {vec3(0, 0, 1), vec3(0, 0, 1), vec3(0, 0, 1), vec3(0, 0, 1)};
        // The fifth value is there to make the coordinate indices differ from the position
        // indices. Corner 2 uses value 4, so a list copied from the positions would read 3, 2, 1,
        // 0 and be caught.
        full.uvs = {vec2(0, 0), vec2(1, 0), vec2(1, 1), vec2(0, 1), vec2(0.5f, 0.25f)};
        full.uvIndices = {0, 1, 4, 3};
        full.uvScope = AbcGeometryScope::FaceVarying;
        writer.WritePolyMeshSample(writer.AddPolyMesh(kAbcTopObject, QStringLiteral("full")), full);
    });
    ASSERT_TRUE(Import(path)) << log.toStdString();

    Shape* one = Imported(QStringLiteral("oneNormal"));
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->GetSources().size(), 1u);
    EXPECT_EQ(one->GetNormalSource(), -1);
    EXPECT_EQ(one->GetIndexedMeshes()[0]->GetNormalSource(), -1);

    Shape* full = Imported(QStringLiteral("full"));
    ASSERT_NE(full, nullptr);
    // The sources come in a fixed order: positions 0, normals 1, texture coordinates 2. The index
    // checks that follow depend on it.
    ASSERT_EQ(full->GetSources().size(), 3u);
    EXPECT_EQ(full->GetNormalSource(), 1);
    EXPECT_EQ(full->GetSource(1)->GetCount(), 4u);
    const Source* uv = full->GetSource(2);
    ASSERT_EQ(uv->GetComponentCount(), 2u);
    // The values as stored, v not flipped.
    EXPECT_EQ(uv->GetArray(), (std::vector<float>{0, 0, 1, 0, 1, 1, 0, 1, 0.5f, 0.25f}));
    const IndexedMesh* mesh = full->GetIndexedMeshes()[0];
    ASSERT_EQ(mesh->GetTexCoordSetCount(), 1u);
    EXPECT_EQ(mesh->GetTexCoordSources(), (std::vector<int>{2}));
    // Written as 0, 1, 4, 3 and reversed together with the corners. If the faces were turned
    // without this list, each corner would take the coordinate of another one.
    EXPECT_EQ(mesh->GetTexCoordIndices(0), (std::vector<uint32_t>{3, 4, 1, 0}));
}

TEST_F(AlembicShapeImport, BadFacesAreDroppedAndBadMeshesSkippedWithALogLine)
{
    const QString path = Write([](AbcArchiveWriter& writer) {
        AbcPolyMeshSample twoCorners = Quad();
        twoCorners.faceIndices = {0, 1, 0, 1, 2};
        // The dropped face must still use up its two indices. The triangle then starts at the
        // third entry and reads 0, 1, 2; without that step it would read 0, 1, 0.
        twoCorners.faceCounts = {2, 3};
        writer.WritePolyMeshSample(writer.AddPolyMesh(kAbcTopObject, QStringLiteral("partly")), twoCorners);

        AbcPolyMeshSample onlyEdges = Quad();
        onlyEdges.faceIndices = {0, 1, 2, 3};
        onlyEdges.faceCounts = {2, 2};
        writer.WritePolyMeshSample(writer.AddPolyMesh(kAbcTopObject, QStringLiteral("edges")), onlyEdges);

        AbcPolyMeshSample outside = Triangle();
        // Index 7 with three positions: the whole mesh is refused, unlike a face with too few
        // corners, which costs just that face.
        outside.faceIndices = {0, 1, 7};
        writer.WritePolyMeshSample(writer.AddPolyMesh(kAbcTopObject, QStringLiteral("outside")), outside);

        AbcPolyMeshSample perVertexUv = Triangle();
        // Two values for three vertices in vertex scope leave vertex 2 without a coordinate. The
        // coordinates are dropped and the mesh is kept.
        perVertexUv.uvs = {vec2(0, 0), vec2(1, 0)};
        perVertexUv.uvIndices = {0, 1};
        perVertexUv.uvScope = AbcGeometryScope::Vertex;
        writer.WritePolyMeshSample(writer.AddPolyMesh(kAbcTopObject, QStringLiteral("shortUv")), perVertexUv);
    });
    // Skipped meshes don't make the import fail; what became of them shows in the log and in the
    // shapes present.
    ASSERT_TRUE(Import(path)) << log.toStdString();

    Shape* partly = Imported(QStringLiteral("partly"));
    ASSERT_NE(partly, nullptr);
    EXPECT_EQ(partly->GetIndexedMeshes()[0]->GetIndexCount(), 3u);
    EXPECT_EQ(partly->GetIndexedMeshes()[0]->GetPositionIndices(), (std::vector<uint32_t>{2, 1, 0}));
    EXPECT_TRUE(log.contains(QStringLiteral("Obj Name: partly::polygon error: 2\n")));

    // Every face dropped: no shape, since an indexed mesh cannot be empty.
    EXPECT_EQ(Imported(QStringLiteral("edges")), nullptr);
    EXPECT_TRUE(log.contains(QStringLiteral("Obj Name: edges::no face with three corners\n")));
    EXPECT_EQ(Imported(QStringLiteral("outside")), nullptr);
    EXPECT_TRUE(log.contains(QStringLiteral("Obj Name: outside::bad indices\n")));
    // Texture coordinates that cannot give every corner one are left out.
    Shape* shortUv = Imported(QStringLiteral("shortUv"));
    ASSERT_NE(shortUv, nullptr);
    EXPECT_EQ(shortUv->GetSources().size(), 1u);
}

TEST_F(AlembicShapeImport, ArchivesWithoutMeshesOrChildrenOrOfAnotherLayout)
{
    const QString onlyXforms = Write([](AbcArchiveWriter& writer) {
        const AbcObjectId x = writer.AddXform(kAbcTopObject, QStringLiteral("rig"));
        writer.WriteXformSample(x, Translation(1, 2, 3));
    });
    // Having children is enough for success, so a true result doesn't promise any shape. Callers
    // that need meshes have to look at shapeMeshes as well.
    EXPECT_TRUE(Import(onlyXforms)) << log.toStdString();
    EXPECT_TRUE(context->shapeMeshes.empty());

    const QString empty = Write([](AbcArchiveWriter&) {});
    EXPECT_FALSE(Import(empty));
    EXPECT_TRUE(log.contains(QStringLiteral("Obj Name: /::No children\n")));

    struct Case {
        const char* name;
        QByteArray bytes;
        AbcOpenStatus status;
    };
    // An archive in the HDF5 layout is recognised by its eight-byte signature and reported apart
    // from a file that is no archive, so the two failures can be told from each other.
    for (const Case& c :
         {Case{"hdf5.abc", QByteArray("\x89HDF\r\n\x1a\n", 8) + QByteArray(64, '\0'), AbcOpenStatus::Hdf5Layout},
          Case{"text.abc", QByteArray("not an archive at all"), AbcOpenStatus::NotAnArchive}}) {
        const QString path = folder.filePath(QLatin1String(c.name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        // Closed before the import so that buffered bytes have reached the disk when the reader
        // opens the path.
        file.close();
        EXPECT_FALSE(Import(path)) << c.name;
        EXPECT_EQ(context->openStatus, c.status) << c.name;
        EXPECT_EQ(context->archive, nullptr);
        EXPECT_TRUE(context->shapeMeshes.empty());
    }
    EXPECT_FALSE(Import(folder.filePath(QStringLiteral("missing.abc"))));
}

TEST_F(AlembicShapeImport, ImportedShapesHangInNodesOfTheirOwnBelowTheRoot)
{
    const QString path = Write([](AbcArchiveWriter& writer) {
        writer.WritePolyMeshSample(writer.AddPolyMesh(kAbcTopObject, QStringLiteral("quad")), Quad());
    });
    ASSERT_TRUE(Import(path));
    auto* root = new AvatarRoot(path);
    // Counted beforehand because the library is shared by the whole process and may hold shapes
    // already; the test compares the difference, not the total.
    const size_t shapesBefore = Library::GetInstance()->GetMaterialShapes().size();
    AddImportedShapesToAvatar(*context, root);
    ASSERT_EQ(root->GetChildren().size(), 1u);
    auto* node = dynamic_cast<Transformer3D*>(root->GetChildren()[0]);
    ASSERT_NE(node, nullptr);
    ASSERT_EQ(node->GetSceneObjects().size(), 1u);
    auto* shape = dynamic_cast<MatShape*>(node->GetSceneObjects()[0]);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->GetName(), QStringLiteral("quad"));
    // The node refers to the very shape the context lists, not to a copy of it.
    EXPECT_EQ(shape->GetShape(), Imported(QStringLiteral("quad")));
    EXPECT_EQ(Library::GetInstance()->GetMaterialShapes().size(), shapesBefore + 1);
    Transformer3D* tree = root;
    // The nodes are deleted here, ahead of TearDown, so the purge of the library runs when the
    // tree no longer exists.
    Transformer3D::DeleteOwned(tree);
}

// The format corpus as the avatar loader meets it: the good archives give
// their meshes, the broken ones are refused, none of them crashes.
TEST_F(AlembicShapeImport, TheFormatCorpusImportsOrIsRefused)
{
    struct Expected {
        const char* name;
        bool imported;
    };
    const std::vector<Expected> expected = {
        {"still-quad.abc", true},      {"animated-24fps.abc", true}, {"xform-nested.abc", true},
        {"face-varying-uv.abc", true}, {"truncated.abc", false},     {"bad-group-offset.abc", false},
        {"huge-count.abc", false},     {"hdf5-magic.abc", false},
    };
    const std::vector<QuilvanixTest::CorpusFile> corpus = QuilvanixTest::AlembicCorpus();
    // Equal sizes together with the lookup by name below make a new corpus file fail this test
    // until it gets an entry in the table.
    ASSERT_EQ(corpus.size(), expected.size());
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.name);
        const auto file = std::find_if(corpus.begin(), corpus.end(), [&e](const QuilvanixTest::CorpusFile& f) {
            return f.name == QLatin1String(e.name);
        });
        ASSERT_NE(file, corpus.end());
        const QString path = folder.filePath(file->name);
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(file->build());
        out.close();
        // Both parts are needed, since Import also returns true for an archive that has children
        // but no meshes.
        const bool imported = Import(path, 10.0f) && !context->shapeMeshes.empty();
        EXPECT_EQ(imported, e.imported) << log.toStdString();
        for (const auto& [shape, mesh] : context->shapeMeshes) {
            const IndexedMesh& indexed = *shape->GetIndexedMeshes()[0];
            // An index at or beyond the vertex count would read past the positions later on, so
            // imported meshes are checked for it whatever their file.
            for (uint32_t index : indexed.GetPositionIndices())
                EXPECT_LT(index, shape->GetVertexCount());
        }
    }
}
