// The corpora of the solver mesh's saved forms: each value-map record and
// each state-file mesh block read with the outcome its row expects, the key
// values of those that load, and the writer's bytes made again.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <vector>

#include <QFile>

#include "Simulation/Base/KqVariantBytes.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Mesh.h"
#include "support/ValueMapBytes.h"
#include "support/WarningCapture.h"
#include "support/corpora/CorpusTable.h"
#include "support/layouts/MeshBlockLayout.h"
#include "support/layouts/StreamFile.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// The square of the layouts, as every file that loads holds it.
void ExpectSquare(const Mesh& mesh)
{
    const MeshBlock square = SquareMeshBlock();
    ASSERT_EQ(mesh.uiVertexCount, 4u);
    ASSERT_EQ(mesh.uiTriangleCount, 2u);
    EXPECT_EQ(mesh.arrPosition[2].z, 2.5f);
    EXPECT_EQ(mesh.arrIndex, square.indices);
    // Normals are computed on load, the same as for the geometry set directly.
    Mesh direct;
    direct.SetGeometry(square.positions, square.indices);
    ASSERT_EQ(mesh.arrTriangleNormal.size(), 2u);
    EXPECT_EQ(mesh.arrTriangleNormal[1].z, direct.arrTriangleNormal[1].z);
    EXPECT_EQ(mesh.arrVertexNormal[2].x, direct.arrVertexNormal[2].x);
}

// A mesh that a refused read must leave as it was.
Mesh Sentinel()
{
    Mesh mesh;
    mesh.SetGeometry({vec3(7, 7, 7)}, {});
    mesh.fStaticFrictionCoefficient = 0.3f;
    mesh.bCollidable = false;
    return mesh;
}

void ExpectSentinel(const Mesh& mesh)
{
    EXPECT_EQ(mesh.uiVertexCount, 1u);
    ASSERT_EQ(mesh.arrPosition.size(), 1u);
    EXPECT_EQ(mesh.arrPosition[0].x, 7.0f);
    EXPECT_EQ(mesh.fStaticFrictionCoefficient, 0.3f);
    EXPECT_FALSE(mesh.bCollidable);
}

} // namespace

TEST(MeshRecordCorpus, EachRecordLoadsOrIsRefusedAsItsRowSays)
{
    struct Row {
        QString name;
        Expect expect;
        std::function<void(const Mesh&)> check;
    };
    const auto settings = [](float kinetic, bool collidable) {
        return [kinetic, collidable](const Mesh& mesh) {
            ExpectSquare(mesh);
            EXPECT_EQ(mesh.fKineticFrictionCoefficient, kinetic);
            EXPECT_EQ(mesh.bCollidable, collidable);
        };
    };
    const std::vector<Row> rows = {
        {"square.rec", Expect::Loads,
         [&](const Mesh& mesh) {
             settings(0.25f, false)(mesh);
             EXPECT_EQ(mesh.fStaticFrictionCoefficient, 0.6f);
         }},
        {"empty.rec", Expect::Loads,
         [](const Mesh& mesh) {
             EXPECT_EQ(mesh.uiVertexCount, 0u);
             EXPECT_EQ(mesh.uiTriangleCount, 0u);
             EXPECT_TRUE(mesh.bCollidable);
         }},
        {"without-settings.rec", Expect::LoadsAsOld,
         [&](const Mesh& mesh) {
             settings(0.05f, true)(mesh);
             EXPECT_EQ(mesh.fStaticFrictionCoefficient, 0.8f);
         }},
        // The mistyped friction keeps its default; the rest of the record loads.
        {"friction-wrong-kind.rec", Expect::LoadsPartly,
         [&](const Mesh& mesh) {
             settings(0.25f, false)(mesh);
             EXPECT_EQ(mesh.fStaticFrictionCoefficient, 0.8f);
         }},
        {"positions-short.rec", Expect::Refused, nullptr},
        {"huge-vertex-count.rec", Expect::Refused, nullptr},
        {"index-out-of-range.rec", Expect::Refused, nullptr},
        {"nan-position.rec", Expect::Refused, nullptr},
    };
    ExpectTableCoversCorpus("MeshRecord", NamesOf(rows));
    for (const Row& row : rows) {
        SCOPED_TRACE(qPrintable(row.name));
        KqVariantMap map;
        ASSERT_TRUE(KqVariantMapLoadFile(map, CorpusPath("MeshRecord", row.name)));
        Mesh mesh = Sentinel();
        WarningCapture warnings;
        const bool loaded = mesh.Load(map);
        // A value of the wrong kind is named and skipped; a refusal says why.
        const QStringList conversions = warnings.Warnings().filter("Wrong type-conversion");
        const bool refusal = warnings.Warnings().size() > conversions.size();
        EXPECT_EQ(loaded, row.expect != Expect::Refused);
        EXPECT_EQ(refusal, row.expect == Expect::Refused);
        EXPECT_EQ(conversions.isEmpty(), row.expect != Expect::LoadsPartly);
        if (row.expect == Expect::Refused) {
            ExpectSentinel(mesh);
            continue;
        }
        row.check(mesh);
        if (row.expect == Expect::Loads) {
            KqVariantMap again;
            mesh.Save(again);
            EXPECT_TRUE(MapBytes(again) == ReadCorpusFile("MeshRecord", row.name));
        }
    }
}

TEST(MeshBlockCorpus, EachBlockReadsAtItsVersionOrIsRefused)
{
    struct Row {
        QString name;
        int version;
        Expect expect;
    };
    const std::vector<Row> rows = {
        {"v050.bin", 50, Expect::Loads},
        {"v049.txt", 49, Expect::LoadsAsOld},
        {"v049-crlf.txt", 49, Expect::LoadsAsOld},
        {"v021-one-number-per-line.txt", 21, Expect::LoadsAsOld},
        {"v050-cut.bin", 50, Expect::Refused},
        {"v050-huge-triangle-count.bin", 50, Expect::Refused},
        {"v050-index-out-of-range.bin", 50, Expect::Refused},
        {"v049-cut.txt", 49, Expect::Refused},
        {"v049-huge-vertex-count.txt", 49, Expect::Refused},
        {"v049-index-out-of-range.txt", 49, Expect::Refused},
    };
    ExpectTableCoversCorpus("MeshBlock", NamesOf(rows));
    for (const Row& row : rows) {
        SCOPED_TRACE(qPrintable(row.name));
        const QByteArray bytes = ReadCorpusFile("MeshBlock", row.name);
        StreamFile file(bytes);
        Mesh mesh = Sentinel();
        WarningCapture warnings;
        const bool read = mesh.ReadFromFile(file.get(), row.version);
        EXPECT_EQ(read, row.expect != Expect::Refused);
        EXPECT_EQ(warnings.Warnings().isEmpty(), row.expect != Expect::Refused);
        if (row.expect == Expect::Refused) {
            ExpectSentinel(mesh);
            continue;
        }
        ExpectSquare(mesh);
        // The block carries no surface settings: they take their defaults.
        EXPECT_EQ(mesh.fStaticFrictionCoefficient, 0.8f);
        EXPECT_TRUE(mesh.bCollidable);
        // The whole block was read; the binary one is written back the same.
        EXPECT_EQ(file.Position(), bytes.size());
        if (row.expect == Expect::Loads) {
            StreamFile out(QByteArray{});
            ASSERT_TRUE(mesh.WriteToFile(out.get()));
            std::rewind(out.get());
            QByteArray written(bytes.size() + 1, '\0');
            written.resize(static_cast<qsizetype>(std::fread(written.data(), 1, written.size(), out.get())));
            EXPECT_TRUE(written == bytes);
        }
    }
}
