// The older fabric-shape stream in every form: the corpus under
// tests/data/FabricShape2DStream holds a file at each side of every version
// boundary of the block, a current one and damaged ones, each built from the
// layout in FabricShape2DStreamBytes.h. The corpus test checks that the files
// are still what the layout builds; to write them anew after a change of the
// layout, run
//
//     QV_REGENERATE_TEST_DATA=1 build/tests/test_FabricShape2DStream
//
// and commit the files.

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QString>

#include "FabricShape2DStreamBytes.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/FabricShape2D.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "support/TestFiles.h"

using namespace Quilvane;
using QuilvanixTest::FabricShapeStreamBytes;
using QuilvanixTest::FabricShapeStreamFields;

namespace {

const QString kCorpusFolder = QStringLiteral(QV_TEST_DATA_DIR "/FabricShape2DStream");

// The colour a byte-form material of diffuse colour d takes.
vec4 ReadBackColor(const vec3& d)
{
    const float k = 1.2248803f;
    return vec4(std::min(1.0f, d.x * k), std::min(1.0f, d.y * k), std::min(1.0f, d.z * k), 1.0f);
}

enum class Outcome { Loads, Refused };

struct CorpusRow {
    QString name;
    int version;
    bool print;
    Outcome outcome;
    FabricShapeStreamFields fields;
    // The bytes; the layout of the fields unless a damage is given.
    std::function<QByteArray(const FabricShapeStreamFields&)> damage;

    QByteArray Build() const { return damage ? damage(fields) : FabricShapeStreamBytes(fields); }
};

FabricShapeStreamFields Fields(int version)
{
    FabricShapeStreamFields fields;
    fields.version = version;
    return fields;
}

QByteArray CutBy(const QByteArray& bytes, int count)
{
    return bytes.left(bytes.size() - count);
}

// Exact equality: the values pass through the stream bit for bit.
bool Same(const vec2& a, const vec2& b)
{
    return a.x == b.x && a.y == b.y;
}
bool Same(const vec4& a, const vec4& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
bool Same(const std::vector<vec2>& a, const std::vector<vec2>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const vec2& p, const vec2& q) { return Same(p, q); });
}

std::vector<CorpusRow> CorpusRows()
{
    // Prints keep their own fabric and store no fabric index.
    FabricShapeStreamFields print211 = Fields(211);
    print211.privateFabric = true;
    print211.withIndex = false;
    FabricShapeStreamFields print279 = print211;
    print279.version = 279;
    FabricShapeStreamFields noFlag = Fields(81);
    noFlag.materialFlag = 0;
    FabricShapeStreamFields outOfRange = Fields(279);
    outOfRange.mesh.triangles[5] = 4;
    return {
        // The oldest form: one material, the triangle count as an index count.
        {"v057-material-index-count.bin", 57, false, Outcome::Loads, Fields(57), {}},
        {"v058-material.bin", 58, false, Outcome::Loads, Fields(58), {}},
        {"v081-material-no-flag.bin", 81, false, Outcome::Loads, noFlag, {}},
        // Face-material rows and the 2D mesh block.
        {"v082-face-rows.bin", 82, false, Outcome::Loads, Fields(82), {}},
        {"v201-face-rows.bin", 201, false, Outcome::Loads, Fields(201), {}},
        // Fabrics: the index, one grain line and the texture size.
        {"v202-fabric-index.bin", 202, false, Outcome::Loads, Fields(202), {}},
        {"v209-texture-size.bin", 209, false, Outcome::Loads, Fields(209), {}},
        {"v210-no-texture-size.bin", 210, false, Outcome::Loads, Fields(210), {}},
        {"v211-print-private-fabric.bin", 211, true, Outcome::Loads, print211, {}},
        {"v268-one-grain.bin", 268, false, Outcome::Loads, Fields(268), {}},
        {"v269-grain-list.bin", 269, false, Outcome::Loads, Fields(269), {}},
        // The newest form, for a pattern and for a print.
        {"v279-current.bin", 279, false, Outcome::Loads, Fields(279), {}},
        {"v279-print-current.bin", 279, true, Outcome::Loads, print279, {}},
        // Damaged: each is refused with the piece unchanged.
        {"broken-v049-text-form.bin", 49, false, Outcome::Refused, Fields(57), {}},
        {"broken-v081-material-cut.bin", 81, false, Outcome::Refused, Fields(81),
         [](const FabricShapeStreamFields& f) { return FabricShapeStreamBytes(f).left(100); }},
        {"broken-v201-mesh-cut.bin", 201, false, Outcome::Refused, Fields(201),
         [](const FabricShapeStreamFields& f) { return CutBy(FabricShapeStreamBytes(f), 4); }},
        {"broken-v211-private-fabric-cut.bin", 211, true, Outcome::Refused, print211,
         [](const FabricShapeStreamFields& f) { return CutBy(FabricShapeStreamBytes(f), 4); }},
        {"broken-v279-index-out-of-range.bin", 279, false, Outcome::Refused, outOfRange, {}},
        {"broken-v279-grain-count.bin", 279, false, Outcome::Refused, Fields(279),
         [](const FabricShapeStreamFields& f) {
             QByteArray bytes = FabricShapeStreamBytes(f);
             bytes[4] = '\x7f'; // the grain count after the fabric index: 127 entries
             return bytes;
         }},
    };
}

class FabricShape2DStreamTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        library = Library::GetInstance();
        for (int i = 0; i < 3; ++i)
            library->GetColorwaysRef().emplace_back(QStringLiteral("Colorway %1").arg(i), QImage(), i);
        cloth = std::make_shared<Fabric>();
        cloth->SetFabricName(QStringLiteral("Cloth"));
        library->AddFabric(cloth, false, false);
    }

    Library* library = nullptr;
    std::shared_ptr<Fabric> cloth;
};

// What a piece holds before a read, to tell a refused read from one that
// changed something.
struct PieceState {
    uint32_t vertexCount = 0;
    std::vector<vec2> rest;
    std::vector<float> angles;
    std::shared_ptr<Fabric> fabric;
    QString fabricName;
    vec4 frontColor;

    explicit PieceState(FabricShape2D& piece)
    {
        const Mesh2D& mesh = piece;
        vertexCount = mesh.uiVertexCount2D;
        rest = mesh.baRest;
        for (int i = 0; i < piece.GetGrainLineCount(); ++i)
            angles.push_back(piece.GetAngleAt(i));
        fabric = piece.GetFabric();
        fabricName = fabric->GetFabricName();
        frontColor = fabric->GetFaceMaterialRaw(kFaceFront)->GetColor();
    }
    bool operator==(const PieceState& o) const
    {
        return vertexCount == o.vertexCount && Same(rest, o.rest) && angles == o.angles && fabric == o.fabric &&
               fabricName == o.fabricName && Same(frontColor, o.frontColor);
    }
};

void ExpectLoaded(const CorpusRow& row, FabricShape2D& piece, uint32_t index, int quadsBefore)
{
    const FabricShapeStreamFields& f = row.fields;
    const Mesh2D& mesh = piece;
    EXPECT_EQ(mesh.uiVertexCount2D, 4u);
    EXPECT_EQ(mesh.uiTriangleCount, 2u);
    EXPECT_EQ(mesh.baTri, f.mesh.triangles);
    EXPECT_TRUE(Same(mesh.baRest, f.mesh.rest));
    // The oldest form holds no texture coordinates; the quad block came with 239.
    EXPECT_TRUE(Same(mesh.baTex, row.version < 82 ? std::vector<vec2>(4, vec2(0, 0)) : f.mesh.tex));
    EXPECT_EQ(static_cast<int>(mesh.uiQuadCount), row.version >= 239 ? 1 : quadsBefore);

    ASSERT_TRUE(piece.HasFabric());
    const std::shared_ptr<Fabric> fabric = piece.GetFabric();
    const FaceMaterial* front = fabric->GetFaceMaterialRaw(kFaceFront);
    ASSERT_NE(front, nullptr);
    if (row.version < 202) {
        // Before fabrics the stream's material is the piece's fabric's.
        EXPECT_EQ(index, 77u);
        EXPECT_TRUE(Same(front->GetColor(), ReadBackColor(f.diffuse)));
        if (row.version < 82) {
            EXPECT_EQ(front->GetFixedAspectRatio(), f.materialFlag != 0);
            return;
        }
        // The single stored row serves every colourway.
        EXPECT_EQ(fabric->GetRowCount(), 3);
        for (int i = 0; i < fabric->GetRowCount(); ++i)
            EXPECT_TRUE(Same(fabric->GetMaterial2D(i)->GetFace(kFaceFront)->GetColor(), ReadBackColor(f.diffuse)));
        return;
    }
    EXPECT_EQ(index, row.print ? 77u : f.fabricIndex);
    for (int i = 0; i < piece.GetGrainLineCount(); ++i) {
        SCOPED_TRACE(i);
        // A list shorter than the colourways repeats its first entry.
        const size_t stored = i < static_cast<int>(f.grainList.size()) ? static_cast<size_t>(i) : 0;
        EXPECT_TRUE(
            Same(piece.GetTranslationAt(i), row.version >= 269 ? f.grainList[stored].first : f.grainTranslation));
        EXPECT_FLOAT_EQ(piece.GetAngleAt(i), row.version >= 269 ? f.grainList[stored].second : f.grainAngle);
    }
    if (row.print) {
        EXPECT_EQ(fabric->GetFabricName(), QString::fromLatin1(f.privateFabricName));
        EXPECT_TRUE(Same(front->GetColor(), ReadBackColor(f.diffuse)));
        EXPECT_FLOAT_EQ(fabric->GetPhysicalProperty().fFriction, 0.3f);
    }
}

} // namespace

TEST_F(FabricShape2DStreamTest, CorpusFilesAreWhatTheLayoutBuilds)
{
    const bool regenerate = qEnvironmentVariableIsSet("QV_REGENERATE_TEST_DATA");
    QSet<QString> listed;
    for (const CorpusRow& row : CorpusRows()) {
        SCOPED_TRACE(row.name.toStdString());
        listed.insert(row.name);
        const QString path = kCorpusFolder + QLatin1Char('/') + row.name;
        if (regenerate)
            QuilvanixTest::WriteTestFile(path, row.Build());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), row.Build());
    }
    // Nothing lies in the folder that the table does not load.
    for (const QString& name : QDir(kCorpusFolder).entryList(QDir::Files))
        EXPECT_TRUE(listed.contains(name)) << name.toStdString();
}

TEST_F(FabricShape2DStreamTest, EveryCorpusFileLoadsAsItsVersionSays)
{
    for (const CorpusRow& row : CorpusRows()) {
        SCOPED_TRACE(row.name.toStdString());
        FabricShape2D piece(false, row.print, false, false, false);
        // A state the stream replaces: one triangle, grain angle 7, a grey
        // front face, no quads.
        static_cast<Mesh2D&>(piece) = Mesh2D({vec2(0, 0), vec2(5, 0), vec2(0, 5)}, {0, 1, 2});
        for (int i = 0; i < piece.GetGrainLineCount(); ++i)
            piece.SetAngleAt(i, 7.0f);
        piece.GetFabric()->GetFaceMaterialRaw(kFaceFront)->SetColor(vec4(0.5f, 0.5f, 0.5f, 1.0f));
        const PieceState before(piece);
        const int quadsBefore = static_cast<int>(static_cast<Mesh2D&>(piece).uiQuadCount);

        FILE* file = std::fopen(qUtf8Printable(kCorpusFolder + QLatin1Char('/') + row.name), "rb");
        ASSERT_NE(file, nullptr);
        uint32_t index = 77;
        const bool loaded = piece.LoadLegacy(file, row.version, kCorpusFolder, index, !row.print);
        std::fclose(file);

        if (row.outcome == Outcome::Refused) {
            EXPECT_FALSE(loaded);
            EXPECT_EQ(index, 77u);
            EXPECT_TRUE(PieceState(piece) == before) << "a refused stream changed the piece";
            continue;
        }
        ASSERT_TRUE(loaded);
        ExpectLoaded(row, piece, index, quadsBefore);
    }
}

TEST_F(FabricShape2DStreamTest, BlocksOfEveryFormReadInStepWithTheStream)
{
    // A block is followed by the rest of the garment stream: each form must
    // stop exactly at its end.
    for (int version : {57, 81, 82, 201, 202, 209, 210, 211, 268, 269, 279}) {
        SCOPED_TRACE(version);
        FabricShapeStreamFields fields = Fields(version);
        fields.privateFabric = version >= 211;
        fields.withIndex = version < 211;
        QByteArray bytes = FabricShapeStreamBytes(fields);
        bytes.append("NEXT");
        QuilvanixTest::StreamFile stream(bytes);
        FabricShape2D piece(false, version >= 211, false, false, false);
        uint32_t index = 0;
        ASSERT_TRUE(piece.LoadLegacy(stream.get(), version, QString(), index, version < 211));
        char next[5] = {};
        ASSERT_EQ(std::fread(next, 1, 4, stream.get()), 4u);
        EXPECT_STREQ(next, "NEXT");
    }
}
