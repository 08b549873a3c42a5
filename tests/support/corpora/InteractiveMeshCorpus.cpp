// The InteractiveMesh part of older solver state files: the mesh block, in
// text before version 50 and binary from it, with the thickness block of
// versions 23 to 25, and damaged ones. A file holds one record; its name
// gives the file version. Files that load end with the word "END", which
// shows that the reader took exactly its record.

#include "support/corpora/CorpusCatalogue.h"

#include "support/layouts/ByteLayout.h"
#include "support/layouts/InteractiveMeshStreamLayout.h"

namespace QuilvanixTest {

namespace {

const QString kFolder = QStringLiteral("InteractiveMesh");
const QByteArray kEnd = "END\n";

QByteArray WithEnd(const QByteArray& record)
{
    return record + kEnd;
}

// The stream of version 23 with one field changed: a value of the block
// replaced by `value` (as text) at that position of the line.
QByteArray WithBlockValue(int line, int position, const QByteArray& value)
{
    InteractiveMeshFields fields;
    QList<QByteArray> lines = ThicknessBlock(fields).split('\n');
    QList<QByteArray> values = lines[line].split(' ');
    values[position] = value;
    lines[line] = values.join(' ');
    return WithEnd(MeshFileBlock(23, fields) + lines.join('\n'));
}

} // namespace

std::vector<CorpusFile> InteractiveMeshCorpus()
{
    InteractiveMeshFields crlf;
    crlf.spacing = MeshTextSpacing::CrLf;
    InteractiveMeshFields beyond;
    beyond.indices = {0, 1, 2, 2, 1, 4};
    return {
        {kFolder, QStringLiteral("v022.txt"), [] { return WithEnd(InteractiveMeshStream(22)); }},
        {kFolder, QStringLiteral("v023.txt"), [] { return WithEnd(InteractiveMeshStream(23)); }},
        {kFolder, QStringLiteral("v024-crlf.txt"), [crlf] { return WithEnd(InteractiveMeshStream(24, crlf)); }},
        {kFolder, QStringLiteral("v025.txt"), [] { return WithEnd(InteractiveMeshStream(25)); }},
        {kFolder, QStringLiteral("v026.txt"), [] { return WithEnd(InteractiveMeshStream(26)); }},
        // A block a version-26 reader must leave where it is.
        {kFolder, QStringLiteral("v026-with-block.txt"), [] { return WithEnd(MeshFileBlock(26) + ThicknessBlock()); }},
        {kFolder, QStringLiteral("v060.bin"), [] { return WithEnd(InteractiveMeshStream(60)); }},
        // Damaged thickness blocks: what was read before the fault stays.
        {kFolder, QStringLiteral("v023-short-block.txt"),
         [] {
             const QByteArray stream = InteractiveMeshStream(23);
             return stream.left(stream.indexOf("1.500000"));
         }},
        {kFolder, QStringLiteral("v023-nan.txt"), [] { return WithBlockValue(2, 2, "nan"); }},
        {kFolder, QStringLiteral("v023-negative.txt"), [] { return WithBlockValue(3, 1, "-1.000000"); }},
        {kFolder, QStringLiteral("v023-too-thick.txt"), [] { return WithBlockValue(1, 1, "5000.000000"); }},
        {kFolder, QStringLiteral("v023-no-opening.txt"),
         [] { return WithEnd(MeshFileBlock(23) + ThicknessBlock().mid(16)); }},
        {kFolder, QStringLiteral("v023-no-closing.txt"),
         [] { return WithEnd(MeshFileBlock(23) + ThicknessBlock().chopped(17)); }},
        // Damaged mesh blocks: refused.
        {kFolder, QStringLiteral("v023-vertex-count-beyond-file.txt"),
         [] { return InteractiveMeshStream(23).replace("VertexCount: 4", "VertexCount: 2000000000"); }},
        {kFolder, QStringLiteral("v023-negative-count.txt"),
         [] { return InteractiveMeshStream(23).replace("TriangleCount: 2", "TriangleCount: -2"); }},
        {kFolder, QStringLiteral("v023-index-beyond.txt"), [beyond] { return InteractiveMeshStream(23, beyond); }},
        {kFolder, QStringLiteral("v023-position-nan.txt"),
         [] { return InteractiveMeshStream(23).replace("10.000000 0.000000 0.000000", "10.000000 nan 0.000000"); }},
        {kFolder, QStringLiteral("v060-triangle-count-beyond-file.bin"),
         [] {
             QByteArray stream = InteractiveMeshStream(60);
             ByteLayout count;
             count.U32(0x40000000u);
             return stream.replace(4 + 4 * 12, 4, count.ToByteArray());
         }},
        {kFolder, QStringLiteral("v060-cut.bin"), [] { return InteractiveMeshStream(60).left(30); }},
    };
}

} // namespace QuilvanixTest
