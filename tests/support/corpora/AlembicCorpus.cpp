/*
 * Makes small Alembic archives, whole and damaged, for the corpus catalogue. The whole ones go
 * through Archive, which opens a writer, lets a callback add objects and samples, and closes it.
 * The damaged ones start from the still quad's finished bytes and cut or patch them, apart from
 * one that is just a foreign signature with padding. The patches depend on where the container
 * keeps its root group.
 */
#include <cstring>
#include <functional>

#include "SceneExchange/AbcArchiveWriter.h"
#include "support/corpora/CorpusCatalogue.h"

using namespace Quilvane;

namespace QuilvanixTest {

namespace {

const QString kAlembic = QStringLiteral("Alembic");

AbcArchiveInfo CorpusInfo(const QString& description)
{
    AbcArchiveInfo info;
    info.applicationWriter = QStringLiteral("Quilvanix corpus");
    info.userDescription = description;
    // A fixed date keeps the bytes reproducible.
    info.dateWritten = QStringLiteral("Sun Jan  3 09:00:00 2027");
    return info;
}

// A flat 10 by 10 quad at height lift with neither normals nor texture coordinates; callers add
// what they need.
AbcPolyMeshSample QuadSample(float lift)
{
    AbcPolyMeshSample quad;
    quad.positions = {{0, lift, 0}, {10, lift, 0}, {10, lift, 10}, {0, lift, 10}};
    quad.faceIndices = {0, 1, 2, 3};
    quad.faceCounts = {4};
    return quad;
}

QByteArray Archive(const QString& description, const std::function<bool(AbcArchiveWriter&)>& fill)
{
    return WrittenBy(QStringLiteral("archive.abc"), [&](const QString& path) {
        AbcArchiveWriter writer;
        // The chain stops at the first failure, so an archive that could not be opened is not
        // filled, and one that could not be filled reports failure without the explicit Close.
        return writer.Open(path, CorpusInfo(description)) && fill(writer) && writer.Close();
    });
}

QByteArray StillQuad()
{
    return Archive(QStringLiteral("a still quad under a transform"), [](AbcArchiveWriter& writer) {
        const AbcObjectId parent = writer.AddXform(kAbcTopObject, QStringLiteral("cloth_parent"));
        const AbcObjectId mesh = writer.AddPolyMesh(parent, QStringLiteral("cloth_shape_0"));
        AbcPolyMeshSample quad = QuadSample(0.0f);
        // One normal for each of the four points, all facing up.
        quad.normals.assign(4, vec3(0, 1, 0));
        quad.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        quad.uvIndices = {0, 1, 2, 3};
        return writer.WriteXformSample(parent, AbcXformSample()) && writer.WritePolyMeshSample(mesh, quad);
    });
}

// 25 samples at 24 per second from 1/24 s, the quad rising 1 per sample.
QByteArray Animated24()
{
    return Archive(QStringLiteral("25 samples at 24 per second"), [](AbcArchiveWriter& writer) {
        // Sample i falls at (i + 1) / 24 s, so the last one, i = 24, is at 25/24 s.
        const uint32_t sampling = writer.AddTimeSampling(AbcTimeSampling::Uniform(1.0 / 24.0, 1.0 / 24.0));
        const AbcObjectId mesh = writer.AddPolyMesh(kAbcTopObject, QStringLiteral("quad"), sampling);
        for (int i = 0; i < 25; ++i) {
            AbcPolyMeshSample sample = QuadSample(float(i));
            // The faces do not change, so the first sample carries the indices and counts, and
            // later ones give positions alone.
            if (i > 0) {
                sample.faceIndices.clear();
                sample.faceCounts.clear();
            }
            if (!writer.WritePolyMeshSample(mesh, sample))
                return false;
        }
        return true;
    });
}

// Three transforms in a row, the middle one moving at acyclic times, and a
// still triangle at the bottom.
QByteArray NestedXforms()
{
    return Archive(QStringLiteral("nested transforms"), [](AbcArchiveWriter& writer) {
        const uint32_t acyclic = writer.AddTimeSampling(AbcTimeSampling::Acyclic({-0.25, 0.25, 0.75}));
        const AbcObjectId outer = writer.AddXform(kAbcTopObject, QStringLiteral("outer"));
        const AbcObjectId middle = writer.AddXform(outer, QStringLiteral("middle"), acyclic);
        const AbcObjectId inner = writer.AddXform(middle, QStringLiteral("inner"));
        const AbcObjectId mesh = writer.AddPolyMesh(inner, QStringLiteral("triangle"));
        AbcXformSample scale;
        // Elements 0, 5 and 10 are the diagonal of the 4 × 4 matrix, so this scales by 0.1 on each
        // axis.
        for (int i : {0, 5, 10})
            scale.matrix.m[i] = 0.1;
        bool written = writer.WriteXformSample(outer, scale);
        for (int i = 0; i < 3; ++i) {
            AbcXformSample move;
            // Element 12 holds the x translation: 0, 5 and 10 at the times -0.25, 0.25 and 0.75,
            // one sample for each time in the list.
            move.matrix.m[12] = 5.0 * i;
            written = written && writer.WriteXformSample(middle, move);
        }
        AbcXformSample detached;
        // A transform that does not inherit starts again from world space, so neither the scale
        // above nor the movement reaches the triangle. A reader that multiplies the whole chain
        // regardless would place it wrongly.
        detached.inherits = false;
        AbcPolyMeshSample triangle;
        triangle.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
        triangle.faceIndices = {0, 1, 2};
        triangle.faceCounts = {3};
        return written && writer.WriteXformSample(inner, detached) &&
               writer.SetVisibility(mesh, AbcVisibility::Visible) && writer.WritePolyMeshSample(mesh, triangle);
    });
}

// Two triangles sharing an edge, with face-varying normals and texture
// coordinates indexed per corner.
QByteArray FaceVaryingUv()
{
    return Archive(QStringLiteral("face-varying texture coordinates"), [](AbcArchiveWriter& writer) {
        const AbcObjectId mesh = writer.AddPolyMesh(kAbcTopObject, QStringLiteral("two_triangles"));
        AbcPolyMeshSample sample;
        sample.positions = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
        sample.faceIndices = {0, 1, 2, 0, 2, 3};
        sample.faceCounts = {3, 3};
        sample.normals.assign(6, vec3(0, 0, 1));
        sample.normalScope = AbcGeometryScope::FaceVarying;
        sample.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.5f, 0.5f}};
        // One index per corner, six in all. They follow the face indices except at the last
        // corner, where point 3 takes coordinate 4, (0.5, 0.5), in place of (0, 1). Reading them
        // per point would therefore give a different result.
        sample.uvIndices = {0, 1, 2, 0, 2, 4};
        return writer.WritePolyMeshSample(mesh, sample);
    });
}

// Copies the bytes because the offset need not be aligned for a 64-bit read. The caller must keep
// at + 8 within the array, as nothing is checked here.
uint64_t Uint64At(const QByteArray& bytes, qsizetype at)
{
    uint64_t value = 0;
    std::memcpy(&value, bytes.constData() + at, sizeof(value));
    return value;
}

void SetUint64At(QByteArray& bytes, qsizetype at, uint64_t value)
{
    std::memcpy(bytes.data() + at, &value, sizeof(value));
}

// The still quad with the reference to its top object group moved past the
// end of the file.
QByteArray BadGroupOffset()
{
    QByteArray bytes = StillQuad();
    // The file header stores the root group's position at byte 8.
    const qsizetype root = qsizetype(Uint64At(bytes, 8));
    // A group is an 8-byte child count followed by 8-byte child references, so this is the third
    // child's, at root + 24.
    SetUint64At(bytes, root + 8 + 8 * 2, uint64_t(bytes.size()) + 4096);
    return bytes;
}

// The still quad whose root group claims 2^40 children.
QByteArray HugeCount()
{
    QByteArray bytes = StillQuad();
    // The count is the first word of the root group; the references after it stay as they were,
    // far fewer than claimed.
    SetUint64At(bytes, qsizetype(Uint64At(bytes, 8)), uint64_t(1) << 40);
    return bytes;
}

} // namespace

std::vector<CorpusFile> AlembicCorpus()
{
    // Rows pass the function that makes the bytes rather than the bytes. The truncated file loses
    // the last 40 bytes of a complete archive, so its header and early data are intact.
    return {
        {kAlembic, QStringLiteral("still-quad.abc"), StillQuad},
        {kAlembic, QStringLiteral("animated-24fps.abc"), Animated24},
        {kAlembic, QStringLiteral("xform-nested.abc"), NestedXforms},
        {kAlembic, QStringLiteral("face-varying-uv.abc"), FaceVaryingUv},
        {kAlembic, QStringLiteral("truncated.abc"), [] { return StillQuad().chopped(40); }},
        {kAlembic, QStringLiteral("bad-group-offset.abc"), BadGroupOffset},
        {kAlembic, QStringLiteral("huge-count.abc"), HugeCount},
        {kAlembic, QStringLiteral("hdf5-magic.abc"),
         [] { return QByteArray("\x89HDF\r\n\x1a\n", 8) + QByteArray(120, '\0'); }},
    };
}

} // namespace QuilvanixTest
