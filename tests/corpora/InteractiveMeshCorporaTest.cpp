// The InteractiveMesh records of older solver state files (tests/data/
// InteractiveMesh): each read with the version its name gives, with the
// outcome its table row expects, the thicknesses it must hold and where the
// reader must leave the stream.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <vector>

#include <QRegularExpression>

#include "Simulation/InteractiveMesh.h"
#include "support/WarningCapture.h"
#include "support/corpora/CorpusTable.h"
#include "support/layouts/InteractiveMeshStreamLayout.h"
#include "support/layouts/StreamFile.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// Which of the layout's thicknesses the mesh must hold: those of the
// elements before the first one named here (vertex, edge, triangle), the
// default 1.5 from there on.
struct ReadUpTo {
    uint32_t vertices = 4;
    uint32_t edges = 5;
    uint32_t triangles = 2;
};

const ReadUpTo kAll;
const ReadUpTo kNone{0, 0, 0};

void ExpectThicknesses(const InteractiveMesh& mesh, const ReadUpTo& upTo)
{
    const InteractiveMeshFields fields;
    ASSERT_EQ(mesh.uiVertexCount, 4u);
    ASSERT_EQ(mesh.uiEdgeCount, 5u);
    ASSERT_EQ(mesh.uiTriangleCount, 2u);
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_EQ(mesh.arrInteractiveVertex[i].fThickness, i < upTo.vertices ? fields.vertexThickness[i] : 1.5f)
            << "vertex " << i;
    for (uint32_t i = 0; i < 5; ++i)
        EXPECT_EQ(mesh.arrInteractiveEdge[i].fThickness, i < upTo.edges ? fields.edgeThickness[i] : 1.5f)
            << "edge " << i;
    for (uint32_t i = 0; i < 2; ++i)
        EXPECT_EQ(mesh.arrInteractiveTriangle[i].fThickness, i < upTo.triangles ? fields.triangleThickness[i] : 1.5f)
            << "triangle " << i;
}

// The next word of the stream.
QByteArray NextWord(FILE* file)
{
    char word[32] = {0};
    return std::fscanf(file, "%31s", word) == 1 ? QByteArray(word) : QByteArray();
}

} // namespace

TEST(InteractiveMeshCorpus, EachRecordReadsOrIsRefusedAsItsRowSays)
{
    struct Row {
        QString name;
        Expect expect;
        ReadUpTo upTo; // thicknesses read, for rows that load
        QByteArray next = "END"; // where the stream must be left, for rows that load
    };
    const std::vector<Row> rows = {
        {"v022.txt", Expect::LoadsAsOld, kNone},
        {"v023.txt", Expect::Loads, kAll},
        {"v024-crlf.txt", Expect::Loads, kAll},
        {"v025.txt", Expect::Loads, kAll},
        {"v026.txt", Expect::LoadsAsOld, kNone},
        {"v026-with-block.txt", Expect::LoadsAsOld, kNone, "InteractiveMesh"},
        {"v060.bin", Expect::LoadsAsOld, kNone},
        {"v023-short-block.txt", Expect::LoadsPartly, {4, 2, 0}, ""},
        {"v023-nan.txt", Expect::LoadsPartly, {4, 2, 0}, "nan"},
        {"v023-negative.txt", Expect::LoadsPartly, {4, 5, 1}, "/InteractiveMesh"},
        {"v023-too-thick.txt", Expect::LoadsPartly, {1, 0, 0}, "0.750000"},
        {"v023-no-opening.txt", Expect::LoadsPartly, kNone, "0.500000"},
        {"v023-no-closing.txt", Expect::LoadsPartly, kAll},
        {"v023-vertex-count-beyond-file.txt", Expect::Refused, kNone},
        {"v023-negative-count.txt", Expect::Refused, kNone},
        {"v023-index-beyond.txt", Expect::Refused, kNone},
        {"v023-position-nan.txt", Expect::Refused, kNone},
        {"v060-triangle-count-beyond-file.bin", Expect::Refused, kNone},
        {"v060-cut.bin", Expect::Refused, kNone},
    };
    ExpectTableCoversCorpus("InteractiveMesh", NamesOf(rows));
    const QRegularExpression versionOf(QStringLiteral("^v(\\d+)"));
    for (const Row& row : rows) {
        SCOPED_TRACE(qPrintable(row.name));
        const int version = versionOf.match(row.name).captured(1).toInt();
        StreamFile stream(ReadCorpusFile("InteractiveMesh", row.name));
        ASSERT_NE(stream.get(), nullptr);
        InteractiveMesh mesh;
        WarningCapture warnings;
        const bool read = mesh.ReadText(stream.get(), version, 2);
        EXPECT_EQ(read, row.expect == Expect::Loads || row.expect == Expect::LoadsAsOld);
        EXPECT_EQ(warnings.Warnings().isEmpty(), read);
        if (row.expect == Expect::Refused) {
            EXPECT_EQ(mesh.uiVertexCount, 0u);
            EXPECT_EQ(mesh.uiTriangleCount, 0u);
            EXPECT_EQ(mesh.uiEdgeCount, 0u);
            EXPECT_TRUE(mesh.arrPosition.empty() && mesh.arrInteractiveVertex.empty());
            continue;
        }
        ExpectThicknesses(mesh, row.upTo);
        const InteractiveMeshFields fields;
        for (uint32_t i = 0; i < 4; ++i)
            EXPECT_EQ(mesh.arrPosition[i].z, fields.positions[i].z) << i;
        EXPECT_EQ(mesh.arrIndex, fields.indices);
        EXPECT_EQ(mesh.iThreadCount, 2);
        EXPECT_EQ(NextWord(stream.get()), row.next);
    }
}

// The binary block written from a mesh reads back as the same mesh.
TEST(InteractiveMeshCorpus, WrittenBlockReadsBack)
{
    StreamFile source(ReadCorpusFile("InteractiveMesh", "v025.txt"));
    InteractiveMesh mesh;
    ASSERT_TRUE(mesh.ReadText(source.get(), 25, 1));
    StreamFile written{QByteArray()};
    ASSERT_TRUE(mesh.WriteBinary(written.get()));
    std::rewind(written.get());
    InteractiveMesh copy;
    ASSERT_TRUE(copy.ReadText(written.get(), 60, 1));
    EXPECT_EQ(copy.arrIndex, mesh.arrIndex);
    for (uint32_t i = 0; i < mesh.uiVertexCount; ++i) {
        EXPECT_EQ(copy.arrPosition[i].x, mesh.arrPosition[i].x);
        EXPECT_EQ(copy.arrPosition[i].z, mesh.arrPosition[i].z);
    }
    EXPECT_EQ(copy.arrInteractiveVertex[0].fThickness, 1.5f); // the records add nothing
    // The same bytes as the layout of the binary block.
    std::rewind(written.get());
    QByteArray bytes(1024, '\0');
    bytes.resize(static_cast<qsizetype>(std::fread(bytes.data(), 1, 1024, written.get())));
    EXPECT_EQ(bytes, MeshFileBlock(60));
}
