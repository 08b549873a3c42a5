#include <memory>
#include <vector>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Ingredient/Element/RenderBufferBackend.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/Ingredient/SceneGraph/GraphicOption.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternBlock.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "Source/PatternEditor/Sewing/SeamLineNormalMapProperty.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"
#include "Source/PatternEditor/Sewing/SeamLineStitch.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"
#include "support/corpora/CorpusCatalogue.h"
#include "support/corpora/CorpusTable.h"
#include "support/layouts/StreamFile.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

std::vector<uint8_t> Bytes(const KqVariantMap& map)
{
    uint64_t length = 0;
    EXPECT_TRUE(KqVariantMapPackedSize(map, length));
    std::vector<uint8_t> bytes(static_cast<size_t>(length));
    EXPECT_TRUE(KqVariantMapPackInto(map, bytes.data()));
    return bytes;
}

void Replace(KqVariantMap& map, const char* key, const KqVariant& value)
{
    KqVariantMapRemove(map, key);
    KqVariantMapInsert(map, key, value);
}

// The Library owns the groups a reader registers; the list's count goes
// when the list lets them go.
struct Registered : SeamLinePairGroupList {
    Registered() : SeamLinePairGroupList(false) {}
    ~Registered() override
    {
        for (SeamLinePairGroup* group : *this)
            group->DecreaseReferCount();
    }
};

// Four patterns, numbered as the garment's list numbers them; the first two
// mirror the last two.
class SeamRecords : public ::testing::Test {
protected:
    void SetUp() override
    {
        Library::GetInstance()->AddFabric(std::make_shared<Fabric>(), false, false);
        for (unsigned int i = 0; i < 4; ++i) {
            owned.push_back(std::make_unique<Pattern>(std::vector<vec2>{{0, 0}, {100, 0}, {100, 50}, {0, 50}}));
            owned.back()->SetSelfIndex(i);
            patterns.push_back(owned.back().get());
        }
        for (int k : {0, 1}) {
            owned[k]->Symmetry::SetPartner(owned[k + 2].get());
            for (size_t i = 0; i < owned[k]->GetLineList().size(); ++i)
                owned[k]->GetLineList()[i]->SetPartner(owned[k + 2]->GetLineList()[i]);
            owned[k]->bSymmetricSewing = true;
            owned[k + 2]->bSymmetricSewing = true;
        }
    }

    ThickParametricLine* Along(size_t pattern, size_t line, float from, float to)
    {
        auto* thick = new ThickParametricLine();
        Line* outline = owned[pattern]->GetLineList()[line];
        thick->Initialize(owned[pattern].get(), outline, outline, from, to, true);
        return thick;
    }

    SeamLinePairGroup* Sew(size_t a, size_t b)
    {
        auto* group = new SeamLinePairGroup();
        group->AddSideLine(Along(a, 0, 0.0f, 1.0f), 0, false);
        group->AddSideLine(Along(b, 0, 0.0f, 1.0f), 1, false);
        return group;
    }

    std::vector<std::unique_ptr<Pattern>> owned;
    PatternList patterns;
};

} // namespace

// A garment's groups, one pair of them twins, one carrying a topstitch
// pair, read back give the same record byte for byte, with the twins linked.
TEST_F(SeamRecords, GroupListRoundTripsWithTwinsAndStitches)
{
    SeamLinePairGroupList groups(true);
    SeamLinePairGroup* first = Sew(0, 1);
    SeamLinePairGroup* twin = Sew(2, 3);
    first->SetPartner(twin);
    ASSERT_EQ(first->GetTwin(), twin);
    first->fBKScale = 2.0f;
    first->SetDraped(true);
    first->SetRatios(0.1f, 0.9f, 0.2f, 0.8f);
    auto* stitch = new SeamLineStitchPair();
    stitch->Init();
    stitch->SetStitchType(5);
    stitch->AttachWhole(first);
    stitch->SetStartRatio(0.25f);
    first->AddStitchPair(stitch, 5, false);
    groups.push_back(first);
    groups.push_back(Sew(1, 0));
    groups.push_back(twin);
    // A garment's groups have their pairs built, as the reader builds them.
    groups.UpdateAllPairs(true);

    KqVariantMap saved;
    groups.Save(saved);
    std::vector<int32_t> twins;
    ASSERT_TRUE(KqVariantMapGetArrayOf(saved, "arrSelfIndex", twins));
    EXPECT_EQ(twins, (std::vector<int32_t>{2, -1, 0}));

    Registered loaded;
    bool symmetryError = true;
    loaded.Load(saved, 300, patterns, 0, 0, 0, QString(), false, symmetryError);
    EXPECT_FALSE(symmetryError);
    ASSERT_EQ(loaded.size(), 3u);
    EXPECT_EQ(loaded[0]->GetTwin(), loaded[2]);
    EXPECT_EQ(loaded[1]->GetTwin(), nullptr);
    ASSERT_EQ(loaded[0]->GetStitchPairs().size(), 1u);
    EXPECT_EQ(loaded[0]->GetStitchPairs()[0]->GetThickLineType(), 5);
    // On the seam (the view list) and kept by the group (the owning list).
    EXPECT_EQ(loaded[0]->GetStitchViewPairs(), loaded[0]->GetStitchPairs());
    EXPECT_EQ(loaded[0]->GetSide(1).front()->GetShape(), patterns[1]);

    KqVariantMap again;
    loaded.Save(again);
    EXPECT_EQ(Bytes(again), Bytes(saved));
}

// Appended to a garment that holds groups already: the saved twin
// positions name the groups their entries created, wherever they land.
TEST_F(SeamRecords, TwinPositionsNameTheGroupsTheirEntriesCreated)
{
    SeamLinePairGroupList groups(true);
    SeamLinePairGroup* a = Sew(0, 1);
    SeamLinePairGroup* b = Sew(2, 3);
    a->SetPartner(b);
    groups.push_back(Sew(1, 0));
    groups.push_back(a);
    groups.push_back(b);
    groups.UpdateAllPairs(true);
    KqVariantMap saved;
    groups.Save(saved);

    Registered open;
    bool symmetryError = true;
    open.Load(saved, 300, patterns, 0, 0, 0, QString(), false, symmetryError);
    ASSERT_EQ(open.size(), 3u);
    open.Load(saved, 300, patterns, 0, 3, 0, QString(), true, symmetryError);
    EXPECT_FALSE(symmetryError);
    ASSERT_EQ(open.size(), 6u);
    EXPECT_EQ(open[4]->GetTwin(), open[5]);
    EXPECT_EQ(open[1]->GetTwin(), open[2]);
    EXPECT_EQ(open[3]->GetTwin(), nullptr);

    // A position naming no entry of the record sets the error flag and
    // links nothing more.
    KqVariantMapRemove(saved, "arrSelfIndex");
    KqVariantMapInsert(saved, "arrSelfIndex", KqVariantFromArrayOf(std::vector<int32_t>{-1, 5, 1}));
    Registered again;
    again.Load(saved, 300, patterns, 0, 0, 0, QString(), false, symmetryError);
    EXPECT_TRUE(symmetryError);
    EXPECT_EQ(again[1]->GetTwin(), nullptr);
}

// A saved M:N group that joins a pattern to its mirror is split into 1:1
// groups on reading, so the entries after it land further down the list;
// their saved twin positions still name the groups those entries made.
TEST_F(SeamRecords, TwinPositionsSurviveAGroupSplitOnReading)
{
    SeamLinePairGroupList groups(true);
    auto* joinsItsMirror = new SeamLinePairGroup();
    joinsItsMirror->AddSideLine(Along(0, 2, 0.0f, 0.5f), 0, false);
    joinsItsMirror->AddSideLine(Along(0, 2, 0.5f, 1.0f), 0, false);
    joinsItsMirror->AddSideLine(Along(2, 2, 0.0f, 1.0f), 1, false);
    ASSERT_FALSE(joinsItsMirror->IsMirrorConsistent());
    SeamLinePairGroup* a = Sew(0, 1);
    SeamLinePairGroup* b = Sew(2, 3);
    a->SetPartner(b);
    groups.push_back(joinsItsMirror);
    groups.push_back(a);
    groups.push_back(b);
    groups.UpdateAllPairs(true);
    KqVariantMap saved;
    groups.Save(saved);

    Registered open;
    bool symmetryError = true;
    open.Load(saved, 300, patterns, 0, 0, 0, QString(), false, symmetryError);
    EXPECT_FALSE(symmetryError);
    ASSERT_EQ(open.size(), 4u);
    EXPECT_TRUE(open[0]->IsOneToOne());
    EXPECT_TRUE(open[1]->IsOneToOne());
    EXPECT_EQ(open[0]->GetTwin(), nullptr);
    EXPECT_EQ(open[1]->GetTwin(), nullptr);
    EXPECT_EQ(open[2]->GetTwin(), open[3]);
    EXPECT_EQ(open[2]->GetSide(0)[0]->GetShape(), patterns[0]);
    EXPECT_EQ(open[3]->GetSide(0)[0]->GetShape(), patterns[2]);
}

TEST_F(SeamRecords, StitchPairsOfTheWrongTypeAreRepaired)
{
    SeamLinePairGroupList groups(true);
    SeamLinePairGroup* group = Sew(0, 1);
    auto* stitch = new SeamLineStitchPair();
    stitch->Init();
    stitch->AttachWhole(group);
    stitch->SetStitchType(3);
    group->AddStitchPair(stitch, 5, false);
    groups.push_back(group);
    KqVariantMap saved;
    groups.Save(saved);
    Registered loaded;
    bool symmetryError = false;
    loaded.Load(saved, 300, patterns, 0, 0, 0, QString(), false, symmetryError);
    ASSERT_EQ(loaded.size(), 1u);
    ASSERT_EQ(loaded[0]->GetStitchPairs().size(), 1u);
    EXPECT_EQ(loaded[0]->GetStitchPairs()[0]->GetThickLineType(), 5);
    EXPECT_EQ(Library::GetInstance()->GetInvalidThickLineCount(), 0u);
}

TEST_F(SeamRecords, PairRecordKeepsLinesSpringsOriginAndSavedFields)
{
    SeamLinePairGroup owner;
    SeamLinePair pair;
    pair.GetSide(0).Setup(patterns[0], vec3(0.1f, 0.2f, 0.3f), patterns[0]->GetLineList()[1],
                          patterns[0]->GetLineList()[1], 0.2f, 0.6f, false);
    pair.GetSide(0).GetMeshVertices() = {4, 5, 6};
    pair.GetSide(1).Setup(patterns[1], vec3(0.1f, 0.2f, 0.3f), patterns[1]->GetLineList()[0],
                          patterns[1]->GetLineList()[2], 0.5f, 0.5f, true);
    pair.GetSpringIndices() = {8, 9};
    pair.GetOrigin().iLineIndex = 3;
    pair.bActive = false;
    pair.bShow = false;
    pair.fBKScale = 0.5f;
    KqVariantMap saved;
    pair.Save(saved, ThickLineStyles::OfLibrary(*Library::GetInstance()));

    SeamLinePair read;
    read.Load(saved, 300, &owner, patterns, 0, QString(), ThickLineStyles::OfLibrary(*Library::GetInstance()));
    EXPECT_EQ(read.GetSide(0).GetShape(), patterns[0]);
    EXPECT_EQ(read.GetSide(0).GetStartLine(), patterns[0]->GetLineList()[1]);
    EXPECT_FALSE(read.GetSide(0).GetDirection());
    EXPECT_EQ(read.GetSide(0).GetMeshVertices(), (std::vector<unsigned int>{4, 5, 6}));
    EXPECT_EQ(read.GetSide(1).GetEndLine(), patterns[1]->GetLineList()[2]);
    EXPECT_EQ(read.GetSpringIndices(), (std::vector<uint32_t>{8, 9}));
    EXPECT_EQ(read.GetOrigin().iLineIndex, 3);
    EXPECT_FALSE(read.bActive);
    EXPECT_TRUE(read.bShow); // the group's block brings it back
    EXPECT_EQ(read.fBKScale, 0.5f);
    EXPECT_EQ(read.GetOwnerGroup(), &owner);
    EXPECT_EQ(read.GetIndexBuffer().size(), 6u);

    // Without an owner the pair is read and nothing is added anywhere.
    SeamLinePair orphan;
    orphan.Load(saved, 300, nullptr, patterns, 0, QString(), ThickLineStyles::OfLibrary(*Library::GetInstance()));
    EXPECT_EQ(orphan.GetSpringIndices().size(), 2u);
}

// A pair left open by the arrangement stays open after a save and a reopen;
// a record from before the flag reads as sewn, also into a pair that was
// open.
TEST_F(SeamRecords, AnOpenPairStaysOpenAndOlderRecordsReadAsSewn)
{
    SeamLinePairGroup owner;
    const ThickLineStyles styles = ThickLineStyles::OfLibrary(*Library::GetInstance());
    SeamLinePair open;
    open.SetSkipped(true);
    KqVariantMap saved;
    open.Save(saved, styles);
    SeamLinePair reopened;
    reopened.Load(saved, 300, &owner, patterns, 0, QString(), styles);
    EXPECT_TRUE(reopened.IsSkipped());

    KqVariantMap older = saved;
    KqVariantMapRemove(older, "bSkip");
    reopened.Load(older, 300, &owner, patterns, 0, QString(), styles);
    EXPECT_FALSE(reopened.IsSkipped());
}

// The block manager reads back the lines, property block, draped flag and
// colour of its groups (the colour stays off the lines), counted from the
// index it is given, and builds their pairs; stitch lists are not read.
TEST_F(SeamRecords, BlockManagerFormReadsLinesBlockAndColour)
{
    SeamLinePairGroupList groups(true);
    SeamLinePairGroup* first = Sew(0, 1);
    first->fBKScale = 2.0f;
    first->SetDraped(true);
    first->SetColor(vec3(0.25f, 0.5f, 0.75f));
    auto* stitch = new SeamLineStitchPair();
    stitch->Init();
    stitch->SetStitchType(5);
    stitch->AttachWhole(first);
    first->AddStitchPair(stitch, 5, false);
    groups.push_back(first);
    groups.push_back(Sew(1, 0));
    KqVariantMap saved;
    groups.SaveBlockForm(saved);

    Registered loaded;
    loaded.LoadBlockManagerForm(saved, 300, patterns, 0);
    ASSERT_EQ(loaded.size(), 2u);
    SeamLinePairGroup* read = loaded[0];
    EXPECT_EQ(read->fBKScale, 2.0f);
    EXPECT_TRUE(read->IsDraped());
    EXPECT_EQ(read->GetColor().z, 0.75f);
    ASSERT_EQ(read->GetSide(0).size(), 1u);
    EXPECT_EQ(read->GetSide(0)[0]->GetShape(), patterns[0]);
    EXPECT_EQ(read->GetSide(1)[0]->GetShape(), patterns[1]);
    EXPECT_EQ(read->GetSide(0)[0]->GetEndRatio(), 1.0f);
    EXPECT_TRUE(read->GetStitchPairs().empty());
    EXPECT_FALSE(read->GetSeamLinePairs().empty());
    EXPECT_NE(Library::GetInstance()->GetSewingGroups().IndexOf(read), static_cast<unsigned>(-1));

    // Counted from index 2, the same records name the mirrored patterns.
    Registered shifted;
    shifted.LoadBlockManagerForm(saved, 300, patterns, 2);
    ASSERT_EQ(shifted.size(), 2u);
    EXPECT_EQ(shifted[0]->GetSide(0)[0]->GetShape(), patterns[2]);
    EXPECT_EQ(shifted[0]->GetSide(1)[0]->GetShape(), patterns[3]);
    EXPECT_EQ(shifted[1]->GetSide(0)[0]->GetShape(), patterns[3]);
    // Counted from 3, side 0 of the first group names no pattern: that line
    // is dropped and the group keeps the other side.
    Registered past;
    past.LoadBlockManagerForm(saved, 300, patterns, 3);
    ASSERT_EQ(past.size(), 2u);
    EXPECT_TRUE(past[0]->GetSide(1).empty());
    EXPECT_EQ(past[0]->GetSide(0)[0]->GetShape(), patterns[3]);
}

// A pattern block's groups: side 0 lies on the block (found inside it, not
// in the pattern list), side 1 on the editor's patterns; the lines take the
// colour and the groups stay out of the Library.
TEST_F(SeamRecords, PatternBlockFormResolvesSideZeroInsideTheBlock)
{
    PatternBlock block(
        Shape2D(std::vector<vec2>{vec2(0, 0), vec2(100, 0), vec2(100, 50), vec2(0, 50)}, nullptr, true, false, false));
    SeamLinePairGroupList groups(true);
    auto* group = new SeamLinePairGroup();
    auto* onBlock = new ThickParametricLine();
    onBlock->Initialize(&block, block.GetLineList()[2], block.GetLineList()[2], 0.25f, 0.75f, true);
    group->AddSideLine(onBlock, 0, false);
    group->AddSideLine(Along(1, 0, 0.0f, 1.0f), 1, false);
    group->SetColor(vec3(0.5f, 0.5f, 0.5f));
    groups.push_back(group);
    KqVariantMap saved;
    groups.SaveBlockForm(saved);
    // The group's colour, not the lines' saved one, is what the lines show.
    KqVariantArray entries;
    ASSERT_TRUE(KqVariantMapGetList(saved, "listSeamLinePairGroup", entries));
    KqVariantMap record;
    ASSERT_TRUE(entries[0].toMap(record));
    Replace(record, "v3Color", KqVariantFromVec3(vec3(0.125f, 0.25f, 0.375f)));
    entries[0] = KqVariantFromMap(record);
    Replace(saved, "listSeamLinePairGroup", KqVariantFromList(entries));

    SeamLinePairGroupList blockGroups(true);
    blockGroups.LoadPatternBlockForm(saved, 300, patterns, &block, 0);
    ASSERT_EQ(blockGroups.size(), 1u);
    SeamLinePairGroup* read = blockGroups[0];
    ASSERT_EQ(read->GetSide(0).size(), 1u);
    EXPECT_EQ(read->GetSide(0)[0]->GetShape(), &block);
    EXPECT_EQ(read->GetSide(0)[0]->GetStartLine(), block.GetLineList()[2]);
    EXPECT_EQ(read->GetSide(0)[0]->GetStartRatio(), 0.25f);
    ASSERT_EQ(read->GetSide(1).size(), 1u);
    EXPECT_EQ(read->GetSide(1)[0]->GetShape(), patterns[1]);
    EXPECT_EQ(read->GetSide(1)[0]->GetColor().x, 0.125f);
    EXPECT_EQ(read->GetSide(1)[0]->GetColor().z, 0.375f);
    EXPECT_EQ(Library::GetInstance()->GetSewingGroups().IndexOf(read), static_cast<unsigned>(-1));

    // A record that names an inner shape the block does not have is refused.
    KqVariantArray lines;
    ASSERT_TRUE(KqVariantMapGetList(record, "listParamLineGroup0", lines));
    KqVariantMap line;
    ASSERT_TRUE(lines[0].toMap(line));
    Replace(line, "uiDepth", KqVariantFromUInt(2));
    Replace(line, "uiShapeIndex", KqVariantFromUInt(5));
    ParametricLine refused;
    EXPECT_FALSE(refused.LoadBlockShape(line, 300, patterns, &block));
    EXPECT_EQ(refused.GetShape(), nullptr);
}

// A read seam normal map shows the shipped seam image, one texture shared
// by every seam; without the image the property has none.
TEST_F(SeamRecords, NormalMapReadShowsTheDefaultSeamImage)
{
    const QByteArray savedEnvironment = qgetenv("QV_DATA_DIR");
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    qputenv("QV_DATA_DIR", data.path().toUtf8());
    KqVariantMap record;
    KqVariantMapInsert(record, "iSeamNormalIntensity", KqVariantFromInt(30));
    KqVariantMapInsert(record, "fSeamThickness", KqVariantFromFloat(2.5f));

    SeamLineNormalMapProperty missing;
    missing.Load(record, QString(), 300);
    EXPECT_EQ(missing.GetTexture(), nullptr);
    EXPECT_EQ(missing.GetIntensity(), 30);

    const QString folder = data.path() + QStringLiteral("/Preset/Sewing/Puckering_Image/seam_allowance");
    ASSERT_TRUE(QDir().mkpath(folder));
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::gray);
    ASSERT_TRUE(image.save(folder + QStringLiteral("/sijub01.jpg")));
    SeamLineNormalMapProperty first;
    first.Load(record, QString(), 300);
    ASSERT_NE(first.GetTexture(), nullptr);
    EXPECT_EQ(first.GetTexture()->GetTextureType(), kTextureBaseColor);
    EXPECT_EQ(first.GetThickness(), 2.5f);
    SeamLineNormalMapProperty second;
    second.Load(KqVariantMap(), QString(), 300);
    EXPECT_EQ(second.GetTexture(), first.GetTexture());
    EXPECT_EQ(second.GetIntensity(), SeamLineNormalMapProperty::kDefaultIntensity);
    if (savedEnvironment.isEmpty())
        qunsetenv("QV_DATA_DIR");
    else
        qputenv("QV_DATA_DIR", savedEnvironment);
}

// The ribbon: two vertices per mesh point of side 0, 1 mm to either side
// and lifted 0.5 along the normal; nothing below two mesh points.
TEST_F(SeamRecords, RibbonBuffersHoldTwoVerticesPerMeshPoint)
{
    SeamLinePair single;
    single.GetSide(0).GetMeshVertices() = {0};
    single.AllocateDrawBuffers();
    EXPECT_FALSE(single.HasRenderBuffers());

    SeamLinePair pair;
    pair.GetSide(0).GetMeshVertices() = {0, 1, 2};
    pair.GetSide(1).GetMeshVertices() = {3, 4, 5};
    pair.AllocateDrawBuffers();
    ASSERT_EQ(pair.GetPositionBuffer().size(), 18u);
    ASSERT_EQ(pair.GetTexCoordBuffer().size(), 12u);
    EXPECT_EQ(pair.GetIndexBuffer(), (std::vector<uint32_t>{0, 1, 2, 3, 4, 5}));

    const std::vector<vec3> positions = {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}};
    const std::vector<vec3> normals(3, vec3(0, 0, 1));
    pair.UpdateRibbonGeometry(nullptr, positions, normals);
    EXPECT_EQ(pair.GetPositionBuffer()[2], 0.0f); // no texture: untouched
    const Texture texture;
    pair.UpdateRibbonGeometry(&texture, positions, normals);
    const std::vector<float>& p = pair.GetPositionBuffer();
    // Tangent x, normal z: the side vector x × z is -y.
    EXPECT_FLOAT_EQ(p[1], -1.0f);
    EXPECT_FLOAT_EQ(p[2], 0.5f);
    EXPECT_FLOAT_EQ(p[4], 1.0f);
    EXPECT_FLOAT_EQ(p[12], 20.0f);
    EXPECT_EQ(pair.GetTexCoordBuffer()[2], 1.0f);
}

namespace {

// Records the buffer calls of a pair; buffers and sets are numbered handles.
class RibbonBackend : public RenderBufferBackend {
public:
    VertexBuffer* CreateVertexBuffer(uint32_t bytes) override
    {
        sizes.push_back(bytes);
        return reinterpret_cast<VertexBuffer*>(sizes.size());
    }
    void DeleteVertexBuffer(VertexBuffer* buffer) override { deleted.push_back(reinterpret_cast<size_t>(buffer)); }
    void InvalidateVertexBuffer(VertexBuffer* buffer) override
    {
        invalidated.push_back(reinterpret_cast<size_t>(buffer));
    }
    void UploadVertexBuffer(VertexBuffer* buffer, uint32_t, uint32_t bytes, const void*) override
    {
        uploads.push_back({reinterpret_cast<size_t>(buffer), bytes});
    }
    VertexBuffers* CreateVertexBuffers() override
    {
        sets.emplace_back();
        return reinterpret_cast<VertexBuffers*>(sets.size());
    }
    void DeleteVertexBuffers(VertexBuffers* set) override
    {
        // The set must not hold the pair's buffers any more.
        for (VertexBuffer* slot : sets[reinterpret_cast<size_t>(set) - 1])
            EXPECT_EQ(slot, nullptr);
        ++setsDeleted;
    }
    void SetVertexBuffer(VertexBuffers* set, int slot, VertexBuffer* buffer) override
    {
        sets[reinterpret_cast<size_t>(set) - 1][size_t(slot)] = buffer;
    }
    VertexBuffer* GetVertexBuffer(VertexBuffers* set, int slot) override
    {
        return sets[reinterpret_cast<size_t>(set) - 1][size_t(slot)];
    }
    void SetIndexBuffer(VertexBuffers*, uint32_t bytes) override { indexBytes = bytes; }
    void InvalidateIndexBuffer(VertexBuffers*) override {}
    IndexBuffer* CreateIndexBuffer(uint32_t) override { return nullptr; }
    void DeleteIndexBuffer(IndexBuffer*) override {}
    void SetClientArray(int kind, int components, const float*) override { clientArrays.push_back({kind, components}); }
    void SetTexCoordBuffer(VertexBuffers*, int unit, VertexBuffer* buffer) override
    {
        texCoordUnits.push_back({unit, reinterpret_cast<size_t>(buffer)});
    }
    void DrawElements(VertexBuffers* set, int components, unsigned int, int count, const uint32_t* indices) override
    {
        draws.push_back({reinterpret_cast<size_t>(set), size_t(components), size_t(count), indices ? indices[0] : 99u});
    }

    std::vector<uint32_t> sizes;
    std::vector<std::array<VertexBuffer*, 8>> sets;
    std::vector<size_t> deleted;
    std::vector<size_t> invalidated;
    std::vector<std::pair<size_t, uint32_t>> uploads;
    std::vector<std::pair<int, int>> clientArrays;
    std::vector<std::pair<int, size_t>> texCoordUnits;
    std::vector<std::array<size_t, 4>> draws;
    int setsDeleted = 0;
    uint32_t indexBytes = 0;
};

struct RibbonBackendScope {
    explicit RibbonBackendScope(RenderBufferBackend* backend, bool useBuffers)
        : wasOn(GraphicOption::GetInstance()->GetUseVBOs())
    {
        InstallRenderBufferBackend(backend);
        GraphicOption::GetInstance()->SetUseVBOs(useBuffers);
    }
    ~RibbonBackendScope()
    {
        InstallRenderBufferBackend(nullptr);
        GraphicOption::GetInstance()->SetUseVBOs(wasOn);
    }
    bool wasOn;
};

} // namespace

// With vertex buffer objects the ribbon's set holds 2n positions (slot 0),
// 2n texture coordinates (slot 3) and 2n indices for n mesh points; the
// copies go into those buffers and the draw runs through the set.
TEST_F(SeamRecords, RibbonBufferObjectsHoldTwoVerticesPerMeshPoint)
{
    RibbonBackend backend;
    {
        RibbonBackendScope scope(&backend, true);
        SeamLinePair pair;
        pair.GetSide(0).GetMeshVertices() = {0, 1, 2};
        pair.GetSide(1).GetMeshVertices() = {3, 4, 5};
        pair.AllocateDrawBuffers();
        ASSERT_TRUE(pair.HasBuffers());
        EXPECT_EQ(backend.sizes, (std::vector<uint32_t>{3 * 24, 3 * 16}));
        EXPECT_EQ(backend.indexBytes, 3u * 8u);
        EXPECT_EQ(backend.sets[0][0], reinterpret_cast<VertexBuffer*>(1));
        EXPECT_EQ(backend.sets[0][3], reinterpret_cast<VertexBuffer*>(2));

        const Texture texture;
        pair.UpdateRibbonGeometry(&texture, {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}, std::vector<vec3>(3, vec3(0, 0, 1)));
        EXPECT_EQ(backend.invalidated, (std::vector<size_t>{1, 2}));

        const int count = static_cast<int>(pair.GetIndexBuffer().size());
        pair.CopyVertexPositions(3, count, 0, 4, pair.GetPositionBuffer().data());
        pair.CopyTextureCoordinates(2, count, 0, 4, pair.GetTexCoordBuffer().data());
        pair.DrawElements(3, 8, 2, count - 2, pair.GetIndexBuffer().data());
        EXPECT_EQ(backend.uploads, (std::vector<std::pair<size_t, uint32_t>>{{1, 6 * 12}, {2, 6 * 8}}));
        EXPECT_EQ(backend.texCoordUnits, (std::vector<std::pair<int, size_t>>{{0, 2}}));
        ASSERT_EQ(backend.draws.size(), 1u);
        EXPECT_EQ(backend.draws[0], (std::array<size_t, 4>{1, 3, 4, 2}));
        EXPECT_TRUE(backend.clientArrays.empty());

        // A new mesh makes new buffers; the old ones go first.
        pair.GetSide(0).GetMeshVertices() = {0, 1};
        pair.AllocateDrawBuffers();
        EXPECT_EQ(backend.deleted, (std::vector<size_t>{1, 2}));
        EXPECT_EQ(backend.setsDeleted, 1);
        EXPECT_EQ(backend.sizes.back(), 2u * 16u);
    }
    // The pair let go of its buffers when it went.
    EXPECT_EQ(backend.setsDeleted, 2);
    EXPECT_EQ(backend.deleted.size(), 4u);
}

// With buffer objects off the pair makes none and hands its arrays to the
// client arrays (texture coordinates as kind 2).
TEST_F(SeamRecords, RibbonWithoutBufferObjectsUsesClientArrays)
{
    RibbonBackend backend;
    RibbonBackendScope scope(&backend, false);
    SeamLinePair pair;
    pair.GetSide(0).GetMeshVertices() = {0, 1};
    pair.GetSide(1).GetMeshVertices() = {2, 3};
    pair.AllocateDrawBuffers();
    EXPECT_FALSE(pair.HasBuffers());
    EXPECT_TRUE(backend.sets.empty());
    pair.CopyVertexPositions(3, 4, 0, 4, pair.GetPositionBuffer().data());
    pair.CopyTextureCoordinates(2, 4, 0, 4, pair.GetTexCoordBuffer().data());
    pair.CopyTextureCoordinates(2, 4, 0, 4, nullptr);
    pair.DrawElements(3, 8, 0, 4, pair.GetIndexBuffer().data());
    EXPECT_EQ(backend.clientArrays, (std::vector<std::pair<int, int>>{{0, 3}, {2, 2}}));
    ASSERT_EQ(backend.draws.size(), 1u);
    EXPECT_EQ(backend.draws[0][0], 0u);
}

TEST_F(SeamRecords, InactiveConnectorsAreLightGreyNotWhite)
{
    SeamLinePair pair;
    pair.bActive = false;
    float width = 0.0f;
    vec3 color;
    pair.GetConnectorStyle(0, true, false, false, width, color);
    EXPECT_FLOAT_EQ(color.x, 182.0f / 255.0f);
    EXPECT_FLOAT_EQ(color.z, 182.0f / 255.0f);
    EXPECT_EQ(width, 3.0f);
    pair.GetConnectorStyle(11, false, false, false, width, color);
    EXPECT_EQ(width, 4.0f);
}

// The fixtures of every version boundary read the fields their version
// holds; cut ones keep what they read and report the failure.
TEST_F(SeamRecords, OlderStreamsReadWhatTheirVersionHolds)
{
    QStringList names;
    for (int v : SeamStreamCorpusVersions())
        names << QStringLiteral("pairs-v%1.bin").arg(v, 3, 10, QLatin1Char('0'));
    names << "pairs-v252-cut.bin"
          << "pairs-topstitch-v202.bin"
          << "pairs-topstitch-v240.bin"
          << "groups-v277.bin"
          << "groups-v277-cut.bin";
    ExpectTableCoversCorpus("SeamStream", names);

    for (int v : SeamStreamCorpusVersions()) {
        SCOPED_TRACE(v);
        StreamFile stream(
            ReadCorpusFile("SeamStream", QStringLiteral("pairs-v%1.bin").arg(v, 3, 10, QLatin1Char('0'))));
        Registered groups;
        SeamLinePairList pairs(false);
        std::vector<TopStitchStyleProperty*> styles;
        ASSERT_TRUE(pairs.LoadLegacy(stream.get(), v, nullptr, &groups, patterns, 0, 0, 100, QString(), false, styles));
        uint32_t sentinel = 0;
        ASSERT_EQ(std::fread(&sentinel, 4, 1, stream.get()), 1u);
        EXPECT_EQ(sentinel, 0xC0FFEEu);
        ASSERT_EQ(groups.size(), 1u);
        ASSERT_EQ(pairs.size(), 1u);
        SeamLinePair& pair = *pairs[0];
        EXPECT_EQ(pair.GetSide(1).GetShape(), patterns[1]);
        EXPECT_EQ(pair.GetSide(0).GetMeshVertices().size(), 3u);
        EXPECT_EQ(pair.GetSide(0).GetThickLineType(), 4);
        EXPECT_EQ(pair.GetOrigin().iLineIndex, v >= 64 ? 7 : 0);
        EXPECT_EQ(pair.fBKScale, 1.5f);
        EXPECT_EQ(pair.GetSeamWingStart(), v < 276 ? 109 : -1);
        EXPECT_EQ(pair.bActive, v < 75);
        EXPECT_EQ(pair.bPuckeringShow, v >= 218);
        EXPECT_EQ(pair.enTopStitchStyleDirectionType, v >= 232 ? 1 : 0);
        EXPECT_EQ(pair.bAddedByUser, v < 235);
        EXPECT_EQ(pair.bOffsetOnBoundary, v >= 252);
        // Before 75 the pair is active with a seam wing binding: a draped
        // seam's springs are dropped.
        EXPECT_EQ(pair.GetSpringIndices().size(), v >= 75 ? 2u : 0u);
        EXPECT_TRUE(pairs.GetDrawSeamLinks());
    }
    {
        StreamFile stream(ReadCorpusFile("SeamStream", "pairs-v252-cut.bin"));
        Registered groups;
        SeamLinePairList pairs(false);
        std::vector<TopStitchStyleProperty*> styles;
        EXPECT_FALSE(
            pairs.LoadLegacy(stream.get(), 252, nullptr, &groups, patterns, 0, 0, 0, QString(), false, styles));
    }
    {
        StreamFile stream(ReadCorpusFile("SeamStream", "groups-v277.bin"));
        Registered groups;
        std::vector<TopStitchStyleProperty*> styles;
        bool symmetryError = true;
        ASSERT_TRUE(
            groups.LoadLegacy(stream.get(), 277, patterns, 0, 0, 0, QString(), false, 0, styles, symmetryError));
        EXPECT_FALSE(symmetryError);
        ASSERT_EQ(groups.size(), 1u);
        EXPECT_TRUE(groups[0]->IsDraped());
        EXPECT_EQ(groups[0]->GetBKScale(), 2.0f);
        EXPECT_EQ(groups[0]->GetSide(0).size(), 1u);
        EXPECT_EQ(groups[0]->GetBuiltPairs().size(), 1u);
    }
    {
        StreamFile stream(ReadCorpusFile("SeamStream", "groups-v277-cut.bin"));
        Registered groups;
        std::vector<TopStitchStyleProperty*> styles;
        bool symmetryError = false;
        EXPECT_FALSE(
            groups.LoadLegacy(stream.get(), 277, patterns, 0, 0, 0, QString(), false, 0, styles, symmetryError));
    }
}

// An older pair with one topstitch record, read through the list reader
// that makes a group for the pair: the topstitch keeps its seam (the group
// gets the pair's sides before the record). Its style is added as a new one
// (owned by the Library's store and listed) the first time and found
// afterwards, also from the other record layout, except in style mode 1.
TEST_F(SeamRecords, OlderTopstitchRecordsKeepTheirSeamAndStyle)
{
    std::vector<TopStitchStyleProperty*> styles;
    std::vector<std::unique_ptr<Registered>> kept;
    auto read = [&](int v) -> const SeamLineStitchPair* {
        StreamFile stream(ReadCorpusFile("SeamStream", QStringLiteral("pairs-topstitch-v%1.bin").arg(v)));
        kept.push_back(std::make_unique<Registered>());
        Registered& groups = *kept.back();
        SeamLinePairList pairs(false);
        EXPECT_TRUE(pairs.LoadLegacy(stream.get(), v, nullptr, &groups, patterns, 0, 0, 0, QString(), false, styles));
        uint32_t sentinel = 0;
        EXPECT_EQ(std::fread(&sentinel, 4, 1, stream.get()), 1u);
        EXPECT_EQ(sentinel, 0xC0FFEEu);
        EXPECT_EQ(groups.size(), 1u);
        if (groups.size() != 1u || groups[0]->GetStitchViewPairs().size() != 1u)
            return nullptr;
        const SeamLineStitchPair* stitches = groups[0]->GetStitchViewPairs()[0];
        EXPECT_EQ(stitches->GetStitches(0).size(), 1u);
        EXPECT_EQ(stitches->GetStitches(1).size(), 1u);
        if (!stitches->GetStitches(1).empty()) {
            EXPECT_EQ(stitches->GetStitches(1)[0]->GetShape(), patterns[1]);
        }
        EXPECT_EQ(groups[0]->GetSide(0).size(), 1u);
        return stitches;
    };

    const SeamLineStitchPair* first = read(202);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(styles.size(), 1u);
    EXPECT_EQ(first->GetStitchStyle(), styles[0]);
    EXPECT_EQ(Library::GetInstance()->GetListedTopStitchStyles().back(), styles[0]);
    const SeamLineStitchPair* again = read(240);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(styles.size(), 1u);
    EXPECT_EQ(again->GetStitchStyle(), styles[0]);

    Library::GetInstance()->SetStyleMode(1);
    const SeamLineStitchPair* anew = read(240);
    Library::GetInstance()->SetStyleMode(0);
    ASSERT_NE(anew, nullptr);
    ASSERT_EQ(styles.size(), 2u);
    EXPECT_NE(styles[1], styles[0]);
    EXPECT_EQ(anew->GetStitchStyle(), styles[1]);
}
