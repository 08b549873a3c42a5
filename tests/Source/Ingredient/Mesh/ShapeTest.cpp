/*
 * Checks how shapes are stored, buffered and culled. The record tests save a small quad, load it
 * again and compare the records, then damage one field at a time and expect the whole load to be
 * refused. The buffer test replaces the render backend with a fake that notes sizes and handles,
 * and switches vertex buffers on through the global graphic option. The last tests build cloth
 * shapes from arrays and read the cull mode that follows from a print's side, the controller and
 * the display state. Tests that alter global state have to put it back before they end.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Ingredient/Element/ElementType.h"
#include "Source/Ingredient/Element/RenderBufferBackend.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "Source/Ingredient/SceneGraph/GraphicOption.h"
#include "Source/Ingredient/Simulate/ClothControllerDisplayState.h"
#include "Source/Ingredient/Simulate/ClothShape.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Line/ThickRegion.h"

using namespace Quilvane;

namespace {

// The length counts bytes, not elements; callers multiply by the element size or use sizeof on an
// array.
KqVariant Bytes(const void* data, size_t length)
{
    return KqVariantFromByteArray(static_cast<const char*>(data), length);
}

// Builds the stored form of one stream. The count and the data are independent arguments, so a
// test can write a record whose count does not match its array. No purpose is written.
KqVariantMap SourceRecord(int components, unsigned count, const std::vector<float>& data)
{
    KqVariantMap map;
    KqVariantMapInsert(map, "enType", KqVariantFromInt(components));
    KqVariantMapInsert(map, "uiCount", KqVariantFromUInt(count));
    KqVariantMapInsert(map, "baArray", Bytes(data.data(), data.size() * sizeof(float)));
    return map;
}

// Two triangles over four points, with a texture set of its own indices.
void FillQuad(Shape& shape)
{
    const float points[] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
    // Five pairs for four points: the fifth can be reached only through texture indices that
    // differ from the position indices.
    const float uv[] = {0, 0, 1, 0, 1, 1, 0, 1, 0.5f, 0.5f};
    shape.SetPositions(4, points);
    shape.AddNormalSource(4);
    shape.AddTexCoords(5, uv);
    auto* mesh = new IndexedMesh(&shape, IndexedMesh::Triangles);
    mesh->SetIndexCount(6);
    const std::vector<uint32_t> indices = {0, 1, 2, 0, 2, 3};
    mesh->SetPositionIndices(0, indices);
    mesh->ShareNormalIndices(1);
    // Corner position 2 takes pair 4, so this set cannot be replaced by the position indices and
    // has to be saved as a list of its own.
    mesh->AddTexCoordSet(2, std::vector<uint32_t>{0, 1, 4, 0, 4, 3});
    mesh->SetPolygonLengths({3, 3});
    shape.AddIndexedMesh(mesh);
    // Reversed rather than identical, so a round trip that rebuilt the map instead of storing it
    // would show.
    shape.GetRenderToPhysicalMap() = {3, 2, 1, 0};
    // Comes last because the normals are worked out from the positions and the triangle list set
    // above.
    shape.ComputeNormals(true, true);
}

} // namespace

TEST(SourceTest, LoadTakesExactlyCountItemsAndRefusesOtherLengths)
{
    const std::vector<float> six = {1, 2, 3, 4, 5, 6};
    struct Case {
        const char* name;
        int components;
        unsigned count;
        std::vector<float> stored;
        bool accepted;
        unsigned countAfter;
    };
    // A record is accepted when width times count equals the number of stored floats. Six floats
    // fit 3 x 2, but not 3 x 3 = 9 or 2 x 2 = 4. An empty stream is valid, while a width of 5 is
    // refused whatever the length.
    const Case cases[] = {
        {"exact", 3, 2, six, true, 2},   {"short array", 3, 3, six, false, 0},   {"long array", 2, 2, six, false, 0},
        {"no items", 3, 0, {}, true, 0}, {"unknown width", 5, 2, six, false, 0},
    };
    for (const Case& c : cases) {
        Source source;
        // Starts as true so that the load itself has to clear it; the records carry no purpose.
        bool purposeFound = true;
        EXPECT_EQ(source.Load(SourceRecord(c.components, c.count, c.stored), 0, purposeFound), c.accepted) << c.name;
        // A refused record leaves the stream empty instead of holding the part that could be read.
        EXPECT_EQ(source.GetCount(), c.countAfter) << c.name;
        EXPECT_FALSE(purposeFound) << c.name;
        EXPECT_EQ(source.HasData(), c.countAfter != 0) << c.name;
    }
    Source exact;
    bool purposeFound = false;
    exact.Load(SourceRecord(3, 2, six), 0, purposeFound);
    EXPECT_EQ(exact.GetArray(), six);
}

TEST(SourceTest, ConvertToTexCoordsKeepsTheFirstTwoComponents)
{
    // Dropping the third component of (1, 2, 3) and (4, 5, 6) leaves (1, 2) and (4, 5), so the
    // array shrinks from six floats to four while the item count stays 2.
    Source three(3, 0, 2, {1, 2, 3, 4, 5, 6});
    three.ConvertToTexCoords();
    EXPECT_EQ(three.GetComponentCount(), 2u);
    EXPECT_EQ(three.GetArray(), (std::vector<float>{1, 2, 4, 5}));
    // With a single component the missing second one is filled with 0, so 7 and 8 become (7, 0)
    // and (8, 0).
    Source one(1, 0, 2, {7, 8});
    one.ConvertToTexCoords();
    EXPECT_EQ(one.GetArray(), (std::vector<float>{7, 0, 8, 0}));
}

TEST(IndexedMeshTest, TypeNamesAndCounts)
{
    // Code 42 is no known type and falls back to the name of the triangle strip.
    const std::map<uint32_t, std::string> names = {{1, "LINE"},           {3, "LINE STRIP"},   {4, "TRIANGLE"},
                                                   {5, "TRIANGLE STRIP"}, {6, "TRIANGLE FAN"}, {9, "POLYGON"},
                                                   {42, "TRIANGLE STRIP"}};
    for (const auto& [code, name] : names)
        EXPECT_EQ(IndexedMesh::GetTypeName(code), name) << code;
    IndexedMesh a;
    IndexedMesh b;
    // Each mesh made without arguments gets a name of its own, with a common prefix.
    EXPECT_NE(a.GetName(), b.GetName());
    EXPECT_EQ(a.GetName().rfind("IndexedMesh", 0), 0u);
}

TEST(ShapeRecordTest, RoundTripsEqual)
{
    Shape shape;
    FillQuad(shape);
    KqVariantMap saved;
    shape.Save(saved);
    // The shape was never named, so the key is left out rather than stored as empty text.
    EXPECT_FALSE(KqVariantMapContains(saved, "qsName"));

    Shape loaded;
    ASSERT_TRUE(loaded.LoadRecord(saved, 0));
    KqVariantMap again;
    loaded.Save(again);
    // Comparing the two records covers each field that Save writes without listing them here.
    EXPECT_TRUE(saved == again);
    EXPECT_EQ(loaded.GetRenderToPhysicalMap(), (std::vector<uint32_t>{3, 2, 1, 0}));
    ASSERT_EQ(loaded.GetIndexedMeshes().size(), 1u);
    EXPECT_EQ(loaded.GetIndexedMeshes()[0]->GetTexCoordIndices(0), (std::vector<uint32_t>{0, 1, 4, 0, 4, 3}));
}

TEST(ShapeRecordTest, SharedTexCoordsSaveAnEmptyListAndNoPositionsNoMap)
{
    Shape shape;
    const float points[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const float uv[] = {0, 0, 1, 0, 0, 1};
    const uint32_t triangle[] = {0, 1, 2};
    // Built this way the texture coordinates and normals use the position indices, so there are no
    // separate index arrays to store.
    shape.BuildFromArrays(3, points, nullptr, uv, {3}, {triangle});
    KqVariantMap saved;
    shape.Save(saved);
    KqVariantArray meshes;
    ASSERT_TRUE(KqVariantMapGetList(saved, "listIndexedMesh", meshes));
    KqVariantMap mesh;
    ASSERT_TRUE(meshes[0].toMap(mesh));
    // The key is present even without indices of its own, whereas the normal index key is left out
    // altogether.
    EXPECT_TRUE(KqVariantMapContains(mesh, "listTexCoordIndex"));
    EXPECT_FALSE(KqVariantMapContains(mesh, "baNormalIndex"));

    Shape empty;
    KqVariantMap none;
    empty.Save(none);
    // A shape without positions has no vertices to map, so the map's key is missing too.
    EXPECT_FALSE(KqVariantMapContains(none, "baRenderToPhysicalPos"));
}

// Damaged records: every index list must fit the Sources it addresses.
TEST(ShapeRecordTest, DamagedRecordsLoadAsAnEmptyShape)
{
    Shape shape;
    FillQuad(shape);
    KqVariantMap good;
    shape.Save(good);

    // Makes a damaged copy: it unpacks the first mesh of the good record, lets the given function
    // change it and packs it back. The good record is never altered, so each case differs from it
    // only in its own damage.
    auto withMesh = [&good](auto edit) {
        KqVariantMap copy = good;
        KqVariantArray meshes;
        KqVariantMapGetList(copy, "listIndexedMesh", meshes);
        KqVariantMap mesh;
        meshes[0].toMap(mesh);
        edit(mesh);
        meshes[0] = KqVariantFromMap(mesh);
        KqVariantMapRemove(copy, "listIndexedMesh");
        KqVariantMapInsert(copy, "listIndexedMesh", KqVariantFromList(meshes));
        return copy;
    };
    // Takes the old entry out before putting in the new one, so that one value remains under the
    // key.
    auto replace = [](KqVariantMap& map, const char* key, const KqVariant& value) {
        KqVariantMapRemove(map, key);
        KqVariantMapInsert(map, key, value);
    };
    // The quad has four positions, so index 4 is the first one out of range. The texture stream
    // has five pairs, so there it is index 5.
    const uint32_t pastPositions[] = {0, 1, 2, 0, 2, 4};
    const uint32_t fiveIndices[] = {0, 1, 2, 0, 2};
    const uint32_t pastTexCoords[] = {0, 1, 5, 0, 4, 3};
    struct Case {
        const char* name;
        KqVariantMap record;
    };
    std::vector<Case> cases;
    cases.push_back({"position index past the positions", withMesh([&](KqVariantMap& m) {
                         replace(m, "baPositionIndex", Bytes(pastPositions, sizeof pastPositions));
                     })});
    cases.push_back({"index array shorter than the count", withMesh([&](KqVariantMap& m) {
                         replace(m, "baPositionIndex", Bytes(fiveIndices, sizeof fiveIndices));
                     })});
    // The record claims 600 indices while the arrays still hold 6; trusting the count would read
    // far past their end.
    cases.push_back({"index count larger than the arrays",
                     withMesh([&](KqVariantMap& m) { replace(m, "uiIndexCount", KqVariantFromUInt(600)); })});
    cases.push_back({"texture index past its source", withMesh([&](KqVariantMap& m) {
                         KqVariantMap set;
                         KqVariantMapInsert(set, "baTexCoordIndex", Bytes(pastTexCoords, sizeof pastTexCoords));
                         replace(m, "listTexCoordIndex", KqVariantFromList({KqVariantFromMap(set)}));
                     })});
    // The 16 bytes hold four indices, but nothing in the record states how many quads there are.
    cases.push_back({"quads without a quad count",
                     withMesh([&](KqVariantMap& m) { replace(m, "baQuadPositionIndex", Bytes(pastPositions, 16)); })});
    // As a polygon mesh the lengths 3 + 4 ask for seven corners where the list has only six.
    cases.push_back({"polygon lengths past the corners", withMesh([&](KqVariantMap& m) {
                         replace(m, "enType", KqVariantFromInt(9));
                         replace(m, "arrayIndexLength", KqVariantFromArrayOf(std::vector<unsigned>{3, 4}));
                     })});
    {
        KqVariantMap copy = good;
        // The map needs one entry per vertex, and the quad has four.
        const uint32_t three[] = {0, 1, 2};
        replace(copy, "baRenderToPhysicalPos", Bytes(three, sizeof three));
        cases.push_back({"render-to-physical map of the wrong length", copy});
    }
    {
        KqVariantMap copy = good;
        // Stream 2 is the texture set with two floats per item; read as positions it would be
        // taken three floats at a time.
        replace(copy, "iPositionSourceIndex", KqVariantFromInt(2));
        cases.push_back({"positions naming a two-component stream", copy});
    }
    for (const Case& c : cases) {
        Shape loaded;
        EXPECT_FALSE(loaded.LoadRecord(c.record, 0)) << c.name;
        // Refusal covers the whole shape: streams that were sound in themselves are dropped along
        // with the damaged part.
        EXPECT_TRUE(loaded.GetIndexedMeshes().empty()) << c.name;
        EXPECT_TRUE(loaded.GetSources().empty()) << c.name;
        EXPECT_EQ(loaded.GetVertexCount(), 0u) << c.name;
    }
}

TEST(ShapeRecordTest, OldFilesWithThreeTexCoordSetsMarkTheSecond)
{
    // The records state no purpose, so the mark has to be derived from the number of sets: with
    // three the second gets purpose 1, with two it stays 0.
    for (int sets : {2, 3}) {
        KqVariantArray list;
        list.push_back(KqVariantFromMap(SourceRecord(3, 1, {0, 0, 0})));
        for (int k = 0; k < sets; ++k)
            list.push_back(KqVariantFromMap(SourceRecord(2, 1, {0, 0})));
        KqVariantMap map;
        KqVariantMapInsert(map, "listSource", KqVariantFromList(list));
        KqVariantMapInsert(map, "iPositionSourceIndex", KqVariantFromInt(0));
        Shape shape;
        ASSERT_TRUE(shape.LoadRecord(map, 0));
        ASSERT_EQ(shape.GetTexCoordSourceCount(), sets);
        EXPECT_EQ(shape.GetSource(shape.GetTexCoordSourceIndex(1))->GetPurpose(), sets == 3 ? 1u : 0u);
    }
}

namespace {

// Records the buffer calls; buffers are numbered handles.
class FakeBackend : public RenderBufferBackend {
public:
    VertexBuffer* CreateVertexBuffer(uint32_t bytes) override
    {
        sizes.push_back(bytes);
        // The handle is the number of buffers made so far. It starts at 1, so the first one is not
        // a null pointer.
        return reinterpret_cast<VertexBuffer*>(sizes.size());
    }
    void DeleteVertexBuffer(VertexBuffer*) override { ++deleted; }
    void InvalidateVertexBuffer(VertexBuffer* b) override { invalidated.push_back(reinterpret_cast<size_t>(b)); }
    void UploadVertexBuffer(VertexBuffer*, uint32_t, uint32_t bytes, const void*) override { uploaded = bytes; }
    VertexBuffers* CreateVertexBuffers() override
    {
        // The new array is value-initialised, so all eight slots read as null until a buffer is
        // put in.
        sets.emplace_back();
        return reinterpret_cast<VertexBuffers*>(sets.size());
    }
    void DeleteVertexBuffers(VertexBuffers*) override { ++setsDeleted; }
    void SetVertexBuffer(VertexBuffers* set, int slot, VertexBuffer* b) override
    {
        // Handles count from 1 and the vector from 0, hence the subtraction.
        sets[reinterpret_cast<size_t>(set) - 1][size_t(slot)] = b;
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

    std::vector<uint32_t> sizes;
    std::vector<std::array<VertexBuffer*, 8>> sets;
    std::vector<size_t> invalidated;
    std::vector<std::pair<int, int>> clientArrays;
    int deleted = 0;
    int setsDeleted = 0;
    uint32_t uploaded = 0;
    uint32_t indexBytes = 0;
};

// Installs a backend for one scope and removes it at the end, also when a failed assertion leaves
// the test early.
struct BackendScope {
    explicit BackendScope(RenderBufferBackend* b) { InstallRenderBufferBackend(b); }
    ~BackendScope() { InstallRenderBufferBackend(nullptr); }
};

} // namespace

TEST(ShapeBufferTest, BuffersFollowTheStreamsOnlyWithVbosOn)
{
    FakeBackend backend;
    // Declared after the backend and before the shapes: the shapes are destroyed first, while the
    // fake is still installed, and the backend object goes last.
    BackendScope scope(&backend);
    {
        Shape off;
        FillQuad(off);
        off.CreateVertexBuffers();
        EXPECT_TRUE(backend.sizes.empty());
        // Without vertex buffers the positions are passed on directly as a client array, recorded
        // as kind 0 with three components.
        off.CopyVertexPositions(3, 4, 0, 4, off.GetPositionData());
        EXPECT_EQ(backend.clientArrays, (std::vector<std::pair<int, int>>{{0, 3}}));
    }
    // A global switch, turned off again on the last line so that later tests start without vertex
    // buffers.
    GraphicOption::GetInstance()->SetUseVBOs(true);
    Shape shape;
    FillQuad(shape);
    shape.CreateVertexBuffers();
    // Positions 4 × 12, normals 4 × 12, texture coordinates 5 × 8; no colours.
    ASSERT_GE(backend.sizes.size(), 3u);
    // Only the last three sizes are compared, so buffers created before them do not matter.
    EXPECT_EQ(std::vector<uint32_t>(backend.sizes.end() - 3, backend.sizes.end()), (std::vector<uint32_t>{48, 48, 40}));
    EXPECT_EQ(shape.GetShapeBuffer(2), nullptr);
    IndexedMesh* mesh = shape.GetIndexedMeshes()[0];
    ASSERT_TRUE(mesh->HasVertexBuffers());
    // Six indices of four bytes each.
    EXPECT_EQ(backend.indexBytes, 24u);
    // The mesh's set refers to the shape's own position buffer rather than to a second one, so an
    // upload to that buffer serves both.
    EXPECT_EQ(backend.GetVertexBuffer(mesh->GetVertexBuffers(), 0), shape.GetShapeBuffer(0));
    shape.CopyVertexPositions(3, 4, 0, 4, shape.GetPositionData());
    EXPECT_EQ(backend.uploaded, 48u);

    // Emptied so that the counts below include only the two calls that follow.
    backend.invalidated.clear();
    InvalidateShapeTexCoordBuffers(&shape);
    // The shape has one texture set, so exactly one buffer is invalidated.
    EXPECT_EQ(backend.invalidated.size(), 1u);
    // A mesh without a shape has no position buffer; the call must do nothing, and the count stays
    // at 1.
    IndexedMesh bare;
    InvalidatePositionVertexBuffer(&bare);
    EXPECT_EQ(backend.invalidated.size(), 1u);
    GraphicOption::GetInstance()->SetUseVBOs(false);
}

TEST(ClothShapeTest, ArraysWithTwoListsUseASurfaceOffset)
{
    const float points[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const uint32_t front[] = {0, 1, 2};
    const uint32_t back[] = {0, 2, 1};
    ClothShape one(3, points, nullptr, nullptr, {3}, {front}, nullptr, nullptr, nullptr);
    // A second index list is what switches the surface offset on: front and back share the same
    // three points and would otherwise lie in one plane.
    ClothShape two(3, points, nullptr, nullptr, {3, 3}, {front, back}, nullptr, nullptr, nullptr);
    EXPECT_FALSE(one.UsesSurfaceOffset());
    EXPECT_TRUE(two.UsesSurfaceOffset());
    EXPECT_EQ(two.GetIndexedMeshes().size(), 2u);
    // No records were passed, yet the shape holds one for each of its three vertices.
    EXPECT_EQ(two.GetBindingRecords().size(), 3u);
    EXPECT_EQ(two.GetRenderToPatternMap(), (std::vector<uint32_t>{0, 1, 2}));
    Shape plain;
    EXPECT_EQ(plain.GetCullMode(), 0);
}

TEST(ClothShapeTest, PrintsAndRegionsCullByTheirSideUnlessTheClothShowsOneSide)
{
    const float points[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const uint32_t front[] = {0, 1, 2};
    Controller cloth;
    cloth.SetType(ELEMENT_CLOTH_CONTROLLER);
    Controller other;
    ClothControllerDisplayState& display = Library::GetInstance()->GetClothDisplayState();
    // The display state belongs to the library and is shared, so the mode is kept here and
    // restored after the loop.
    const int savedMode = display.GetClothRenderMode();
    struct Row {
        int side;
        Controller* controller;
        int renderMode;
        int cull;
    };
    // Side 0 both, 1 front, other back; a cloth in render mode 0 culls back.
    const Row rows[] = {
        {0, nullptr, 0, 0}, {1, nullptr, 0, 1}, {2, nullptr, 0, 2}, {7, nullptr, 1, 2},
        {0, &cloth, 0, 1},  {2, &cloth, 1, 2},  {0, &other, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "side " << row.side << " mode " << row.renderMode);
        // Has to come before GetCullMode, whose answer depends on the current mode as well as on
        // the print and controller.
        display.SetRenderMode(row.renderMode);
        PrintTexture print;
        print.SetRenderType(row.side);
        ClothShape shape(3, points, nullptr, nullptr, {3}, {front}, nullptr, &print, nullptr);
        shape.SetController(row.controller);
        EXPECT_EQ(shape.GetCullMode(), row.cull);

        // A region band (reached through the material shape that holds it)
        // culls by its stitch's side, front without a stitch; a plain band
        // does not cull.
        ClothShape band(3, points, nullptr, nullptr, {3}, {front}, nullptr, nullptr, nullptr);
        band.SetController(row.controller);
        ThickRegion region;
        MatShape holder;
        holder.SetShape(&band);
        // Holds in every row, also with the cloth controller in mode 0, so the display mode alone
        // does not make a plain band cull.
        EXPECT_EQ(band.GetCullMode(), 0);
        holder.SetThickRegion(&region);
        EXPECT_EQ(band.GetCullMode(), 1);
        // Both links are undone while the band, the region and the holder are all still alive.
        holder.SetThickRegion(nullptr);
        holder.SetShape(nullptr);
    }
    display.SetRenderMode(savedMode);
}
