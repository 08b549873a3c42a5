/*
 * Builds the mesh part of a solver state file: MeshFileBlock's output, with ThicknessBlock's text
 * behind it where the version has one.
 */
#include "support/layouts/InteractiveMeshStreamLayout.h"

namespace QuilvanixTest {

namespace {

QByteArray Number(float value)
{
    return QByteArray::number(static_cast<double>(value), 'f', 6);
}

QByteArray Values(const std::vector<float>& values)
{
    QByteArray line;
    // Each value gets a trailing space, the last one too; an empty list gives an empty line.
    for (float value : values)
        line += Number(value) + ' ';
    return line;
}

} // namespace

QByteArray MeshFileBlock(int version, const InteractiveMeshFields& f)
{
    const MeshBlock block{f.positions, f.indices};
    return version >= 50 ? MeshBlockBinary(block).ToByteArray() : MeshBlockText(block, f.spacing);
}

QByteArray ThicknessBlock(const InteractiveMeshFields& f)
{
    const QByteArray lineEnd = f.spacing == MeshTextSpacing::CrLf ? "\r\n" : "\n";
    return "InteractiveMesh" + lineEnd + Values(f.vertexThickness) + lineEnd + Values(f.edgeThickness) + lineEnd +
           Values(f.triangleThickness) + lineEnd + "/InteractiveMesh" + lineEnd;
}

QByteArray InteractiveMeshStream(int version, const InteractiveMeshFields& f)
{
    QByteArray stream = MeshFileBlock(version, f);
    // These versions lie below 50, so the thickness text follows a text mesh block, not a binary
    // one.
    if (version >= 23 && version <= 25)
        stream += ThicknessBlock(f);
    return stream;
}

} // namespace QuilvanixTest
