// The saved forms of the solver's triangle mesh: value-map records written
// by the mesh writer, the mesh block of solver state files at each form
// (binary from version 50, text before), and damaged records and blocks.

#include "support/corpora/CorpusCatalogue.h"

#include <cstdio>
#include <limits>
#include <vector>

#include <QFile>

#include "Simulation/Base/KqVariantBytes.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Mesh.h"
#include "support/ValueMapBytes.h"
#include "support/layouts/MeshBlockLayout.h"

using namespace Quilvane;

namespace QuilvanixTest {

namespace {

const QString kRecord = QStringLiteral("MeshRecord");
const QString kBlock = QStringLiteral("MeshBlock");

// Turns laid-out bytes into a byte-array value, so that a damaged record can hold positions or
// indices that differ from what the mesh saved.
KqVariant Bytes(const ByteLayout& layout)
{
    return KqVariantFromByteArray(reinterpret_cast<const char*>(layout.bytes.data()), layout.Size());
}

// The square of the block layout as a collider with its own frictions.
KqVariantMap SquareRecord()
{
    const MeshBlock block = SquareMeshBlock();
    Mesh mesh;
    mesh.SetGeometry(block.positions, block.indices);
    mesh.fStaticFrictionCoefficient = 0.6f;
    mesh.fKineticFrictionCoefficient = 0.25f;
    mesh.bCollidable = false;
    KqVariantMap map;
    mesh.Save(map);
    return map;
}

// Runs the mesh's own writer on a temporary path from WrittenBy, since that writer needs an open
// FILE and cannot write to memory. The lambda returns false when the file cannot be opened,
// written or closed.
QByteArray WrittenBlock()
{
    const MeshBlock block = SquareMeshBlock();
    Mesh mesh;
    mesh.SetGeometry(block.positions, block.indices);
    return WrittenBy(QStringLiteral("block.bin"), [&mesh](const QString& path) {
        // Binary mode matters here: in text mode Windows would put a carriage return before each
        // byte of value 10 and so shift the block.
        FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
        if (file == nullptr)
            return false;
        const bool written = mesh.WriteToFile(file);
        // The close comes first in the condition, so the file is closed even when the write
        // failed. Buffered bytes may reach the disk only in fclose, so its result counts as part
        // of the write.
        return std::fclose(file) == 0 && written;
    });
}

} // namespace

// Each entry holds a folder, a file name and a function that makes the bytes when it is called.
// The damaged records start from SquareRecord and swap one entry, which leaves the others in
// agreement: the huge vertex count, for example, still stands beside the square's own positions.
std::vector<CorpusFile> MeshRecordCorpus()
{
    return {
        {kRecord, QStringLiteral("square.rec"), [] { return MapBytes(SquareRecord()); }},
        {kRecord, QStringLiteral("empty.rec"),
         [] {
             KqVariantMap map;
             Mesh().Save(map);
             return MapBytes(map);
         }},
        // A record of the geometry alone: the surface settings take their defaults.
        {kRecord, QStringLiteral("without-settings.rec"),
         [] {
             KqVariantMap map = SquareRecord();
             for (const char* key : {"fStaticFrictionCoefficient", "fKineticFrictionCoefficient", "bCollidable"})
                 KqVariantMapRemove(map, key);
             return MapBytes(map);
         }},
        {kRecord, QStringLiteral("friction-wrong-kind.rec"),
         [] { return MapBytes(Replaced(SquareRecord(), "fStaticFrictionCoefficient", KqVariantFromDouble(0.6))); }},
        {kRecord, QStringLiteral("positions-short.rec"),
         [] { return MapBytes(Replaced(SquareRecord(), "baPosition", Bytes(ByteLayout().Vec3(vec3(0, 0, 0))))); }},
        {kRecord, QStringLiteral("huge-vertex-count.rec"),
         [] { return MapBytes(Replaced(SquareRecord(), "uiVertexCount", KqVariantFromUInt(0xFFFFFFF0u))); }},
        {kRecord, QStringLiteral("index-out-of-range.rec"),
         [] {
             // Two triangles, (0, 1, 2) and (0, 2, 4). The array keeps a whole number of
             // triangles, so only the value 4 is at fault: with the square's corners numbered 0 to
             // 3, it is the first number past the end.
             ByteLayout indices;
             for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 4u})
                 indices.U32(i);
             return MapBytes(Replaced(SquareRecord(), "baIndex", Bytes(indices)));
         }},
        {kRecord, QStringLiteral("nan-position.rec"),
         [] {
             ByteLayout positions;
             // Only the corner at (10, 10) becomes (NaN, 0, 0); the others pass unchanged, so the
             // byte length still fits the vertex count. The loop reads a data member of a
             // temporary block, which keeps that block alive until the loop ends.
             for (const vec3& p : SquareMeshBlock().positions)
                 positions.Vec3(p.x == 10 && p.y == 10 ? vec3(std::numeric_limits<float>::quiet_NaN(), 0, 0) : p);
             return MapBytes(Replaced(SquareRecord(), "baPosition", Bytes(positions)));
         }},
    };
}

// The cut binary block loses 6 bytes, not a multiple of four, so it ends inside a 32-bit value.
// The huge triangle count is 0x20000000: at three 4-byte indices a triangle that is 0x180000000
// bytes, more than 32 bits can hold, while a single number follows it.
std::vector<CorpusFile> MeshBlockCorpus()
{
    // Index 5 closes the second triangle. The lambdas below capture this block by value, because
    // they run after this function has returned.
    MeshBlock outOfRange = SquareMeshBlock();
    outOfRange.indices[5] = 7;
    return {
        {kBlock, QStringLiteral("v050.bin"), [] { return WrittenBlock(); }},
        {kBlock, QStringLiteral("v049.txt"), [] { return MeshBlockText(SquareMeshBlock()); }},
        {kBlock, QStringLiteral("v049-crlf.txt"),
         [] { return MeshBlockText(SquareMeshBlock(), MeshTextSpacing::CrLf); }},
        {kBlock, QStringLiteral("v021-one-number-per-line.txt"),
         [] { return MeshBlockText(SquareMeshBlock(), MeshTextSpacing::OneNumberPerLine); }},
        {kBlock, QStringLiteral("v050-cut.bin"),
         [] { return MeshBlockBinary(SquareMeshBlock()).ToByteArray().chopped(6); }},
        {kBlock, QStringLiteral("v050-huge-triangle-count.bin"),
         [] { return ByteLayout().U32(1).Vec3(vec3(1, 2, 3)).U32(0x20000000u).U32(0).ToByteArray(); }},
        {kBlock, QStringLiteral("v050-index-out-of-range.bin"),
         [outOfRange] { return MeshBlockBinary(outOfRange).ToByteArray(); }},
        {kBlock, QStringLiteral("v049-cut.txt"), [] { return MeshBlockText(SquareMeshBlock()).chopped(12); }},
        {kBlock, QStringLiteral("v049-huge-vertex-count.txt"),
         [] { return QByteArray("VertexCount: 2147483647\n0 0 0 \n\nTriangleCount: 0\n\n"); }},
        {kBlock, QStringLiteral("v049-index-out-of-range.txt"), [outOfRange] { return MeshBlockText(outOfRange); }},
    };
}

} // namespace QuilvanixTest
