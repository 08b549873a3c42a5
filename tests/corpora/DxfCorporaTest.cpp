/*
 * Loads drawings into a DXFDrawing store and compares what can be found in it with a table. Load
 * creates the store, walks its blocks, the entities of each block and then the entities outside
 * blocks, and destroys it again. What it returns is a Summary of plain counts, so nothing refers
 * to the store once it is gone. The test then compares that Summary with its row.
 */
#include <gtest/gtest.h>

#include "Source/DXF/DXFDrawing.h"
#include "support/corpora/CorpusTable.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

struct Summary {
    int blocks = 0;
    int blockEntities = 0;
    int topEntities = 0;
    // The vertex counts of the polylines, blocks first.
    std::vector<size_t> polylines;
    // The longest block name.
    size_t longestName = 0;
};

// The load result goes out through a parameter, since the summary is filled and returned whatever
// that result is.
Summary Load(const QString& name, bool& loaded)
{
    Summary summary;
    DXFDrawing* drawing = DXFDrawing::Create();
    loaded = DXFDrawing::LoadFile(drawing, 0, CorpusPath("Dxf", name));
    DXFBlockRecord block;
    DXFStoredEntityHeader header;
    DXFEntityData data;
    // Looks at data by reference, so it must be called right after a search has filled it, before
    // the next one overwrites it. Entities other than polylines are only counted.
    auto take = [&summary, &data](int& count) {
        ++count;
        if (auto* polyline = std::get_if<DXFPolylineData>(&data))
            summary.polylines.push_back(polyline->vertices.size());
    };
    // Zero ends a search. The block search must keep its place while the inner loop searches
    // entities, and the inner loop must finish with block.name before the next block overwrites
    // it.
    for (uint32_t b = DXFDrawing::FindBlock(drawing, kDXFSearchFirst, block); b;
         b = DXFDrawing::FindBlock(drawing, kDXFSearchNext, block)) {
        ++summary.blocks;
        summary.longestName = std::max(summary.longestName, std::strlen(block.name));
        for (uint32_t e = DXFDrawing::FindEntity(drawing, block.name, header, data, kDXFSearchFirst); e;
             e = DXFDrawing::FindEntity(drawing, block.name, header, data, kDXFSearchNext))
            take(summary.blockEntities);
    }
    // A null block name selects the entities that belong to no block.
    for (uint32_t e = DXFDrawing::FindEntity(drawing, nullptr, header, data, kDXFSearchFirst); e;
         e = DXFDrawing::FindEntity(drawing, nullptr, header, data, kDXFSearchNext))
        take(summary.topEntities);
    DXFDrawing::Destroy(drawing);
    return summary;
}

} // namespace

// Every drawing of the corpus loads into a drawing store without harm: good
// ones whole, damaged ones as far as they can be read, with no field past
// its width.
TEST(DxfCorpus, EachFileLoadsTheBlocksAndEntitiesItsRowSays)
{
    struct Row {
        QString name;
        Expect expect;
        int blocks;
        int blockEntities;
        int topEntities;
        // In the order Load meets them: two-size.dxf has one polyline of 6 vertices in each of its
        // two blocks, which gives {6, 6}.
        std::vector<size_t> polylines;
    };
    // The first three rows expect identical results, so the kind of line ending must make no
    // difference.
    const std::vector<Row> rows = {
        {"lf.dxf", Expect::Loads, 1, 12, 2, {6}},
        {"crlf.dxf", Expect::Loads, 1, 12, 2, {6}},
        {"cr.dxf", Expect::Loads, 1, 12, 2, {6}},
        {"two-size.dxf", Expect::Loads, 2, 24, 4, {6, 6}},
        {"lwpolyline.dxf", Expect::Loads, 1, 2, 2, {4}},
        {"astm-by-writer.dxf", Expect::Loads, 2, 37, 10, {5, 5, 3, 5, 5}},
        {"truncated-in-vertex.dxf", Expect::LoadsPartly, 1, 1, 0, {3}},
        {"letters-in-code.dxf", Expect::LoadsPartly, 1, 1, 2, {1}},
        {"long-names.dxf", Expect::LoadsPartly, 1, 2, 2, {}},
        {"many-layers.dxf", Expect::Loads, 0, 0, 200, {}},
        {"no-sections.txt", Expect::Refused, 0, 0, 0, {}},
    };
    ExpectTableCoversCorpus("Dxf", NamesOf(rows));
    for (const Row& row : rows) {
        SCOPED_TRACE(qPrintable(row.name));
        bool loaded = false;
        const Summary summary = Load(row.name, loaded);
        // A file without sections is an empty drawing, not an error.
        EXPECT_TRUE(loaded);
        EXPECT_EQ(summary.blocks, row.blocks);
        EXPECT_EQ(summary.blockEntities, row.blockEntities);
        EXPECT_EQ(summary.topEntities, row.topEntities);
        EXPECT_EQ(summary.polylines, row.polylines);
        // Strictly less, because the closing zero must also fit within kDXFNameSize.
        EXPECT_LT(summary.longestName, size_t(kDXFNameSize));
    }
}
