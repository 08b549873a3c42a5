#include "support/layouts/InteractiveMeshStreamLayout.h"

#include "support/layouts/ByteLayout.h"

namespace QuilvanixTest {

namespace {

QByteArray Number(float value) { return QByteArray::number(static_cast<double>(value), 'f', 6); }

QByteArray Values(const std::vector<float>& values)
{
    QByteArray line;
    for (float value : values)
        line += Number(value) + ' ';
    return line;
}

} // namespace

QByteArray MeshFileBlock(int version, const InteractiveMeshFields& f)
{
    const uint32_t triangleCount = static_cast<uint32_t>(f.indices.size() / 3);
    if (version >= 50) {
        ByteLayout w;
        w.U32(static_cast<uint32_t>(f.positions.size()));
        for (const Quilvane::vec3& p : f.positions)
            w.Vec3(p);
        w.U32(triangleCount);
        for (uint32_t index : f.indices)
            w.U32(index);
        return w.ToByteArray();
    }
    QByteArray text = "VertexCount: " + QByteArray::number(static_cast<qulonglong>(f.positions.size())) + f.lineEnd;
    for (const Quilvane::vec3& p : f.positions)
        text += Values({p.x, p.y, p.z});
    text += f.lineEnd + "TriangleCount: " + QByteArray::number(triangleCount) + f.lineEnd;
    for (uint32_t index : f.indices)
        text += QByteArray::number(index) + ' ';
    return text + f.lineEnd;
}

QByteArray ThicknessBlock(const InteractiveMeshFields& f)
{
    return "InteractiveMesh" + f.lineEnd + Values(f.vertexThickness) + f.lineEnd + Values(f.edgeThickness)
           + f.lineEnd + Values(f.triangleThickness) + f.lineEnd + "/InteractiveMesh" + f.lineEnd;
}

QByteArray InteractiveMeshStream(int version, const InteractiveMeshFields& f)
{
    QByteArray stream = MeshFileBlock(version, f);
    if (version >= 23 && version <= 25)
        stream += ThicknessBlock(f);
    return stream;
}

} // namespace QuilvanixTest
