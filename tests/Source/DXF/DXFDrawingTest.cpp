// The drawing a DXF file is loaded into: handles, renamed blocks, what is
// stored and what is not, the find walks, and tables and block lists
// without fixed limits.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "Source/DXF/DXFDrawing.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;

namespace {

// The entries alternate between group code and value, each on a line of its own. A missing entry
// would shift the roles of all that follow, so lists have to be of even length.
QByteArray Pairs(const QList<QByteArray>& lines)
{
    QByteArray bytes;
    for (const QByteArray& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

struct DrawingDeleter {
    // A drawing made by Create is handed back through Destroy, so a plain delete by the smart
    // pointer would bypass that pairing.
    void operator()(DXFDrawing* drawing) const { DXFDrawing::Destroy(drawing); }
};
using DrawingPtr = std::unique_ptr<DXFDrawing, DrawingDeleter>;

class DXFDrawingTest : public ::testing::Test {
protected:
    QString Write(const QByteArray& bytes)
    {
        // The counter rises with each call, so a test that writes twice gets f1.dxf and f2.dxf and
        // does not overwrite its first file.
        const QString path = folder.filePath(QString("f%1.dxf").arg(++files));
        QFile file(path);
        // The file is opened without text translation, so the CR LF pairs reach the disk
        // unchanged. EXPECT is used because ASSERT returns without a value and does not compile in
        // a function that returns one.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The data may still be buffered here; the QFile destructor closes and flushes it on
        // return, before the caller opens the path.
        file.write(bytes);
        return path;
    }

    DrawingPtr Load(const QByteArray& bytes)
    {
        DrawingPtr drawing(DXFDrawing::Create());
        // A failed load is recorded but does not stop the test, so the caller still receives a
        // drawing, possibly without content.
        EXPECT_TRUE(DXFDrawing::LoadFile(drawing.get(), 0, Write(bytes)));
        return drawing;
    }

    // Each test has its own fixture and so its own folder, which is removed together with its
    // files when the fixture ends.
    QTemporaryDir folder;
    int files = 0;
};

QStringList BlockNames(DXFDrawing* drawing)
{
    QStringList names;
    DXFBlockRecord block;
    // The place in the walk is kept by the drawing and a handle of 0 ends it. Another FindBlock on
    // the same drawing inside the loop would move that place.
    for (uint32_t handle = DXFDrawing::FindBlock(drawing, kDXFSearchFirst, block); handle;
         handle = DXFDrawing::FindBlock(drawing, kDXFSearchNext, block))
        names << block.name;
    return names;
}

// The kinds of a list, walked first then next.
QList<int> Kinds(DXFDrawing* drawing, const char* blockName)
{
    QList<int> kinds;
    DXFStoredEntityHeader header;
    DXFEntityData data;
    // A null block name walks the entities that belong to no block. An empty block and an unknown
    // name both give 0 at the first call, so an empty result does not tell them apart.
    for (uint32_t handle = DXFDrawing::FindEntity(drawing, blockName, header, data, kDXFSearchFirst); handle;
         handle = DXFDrawing::FindEntity(drawing, blockName, header, data, kDXFSearchNext))
        kinds << header.kind;
    return kinds;
}

QList<QByteArray> Block(const QByteArray& name, const QList<QByteArray>& entities)
{
    // The entities go between the block's header pairs and ENDBLK. Each has to begin with code 0,
    // since that is what ends the header and starts a new object.
    return QList<QByteArray>{"0", "BLOCK", "8", "0", "2", name, "70", "0"} + entities +
           QList<QByteArray>{"0", "ENDBLK"};
}

QList<QByteArray> Section(const QByteArray& name, const QList<QByteArray>& body)
{
    // No EOF pair is added here. Most files below end right after ENDSEC, and they load all the
    // same.
    return QList<QByteArray>{"0", "SECTION", "2", name} + body + QList<QByteArray>{"0", "ENDSEC"};
}

TEST_F(DXFDrawingTest, ADuplicateBlockNameIsSuffixedWithACounterOfTheWholeRun)
{
    // The two blocks share a name but hold different kinds, a point and a line, so the checks
    // below can tell whether entities ended up in the wrong block.
    const QByteArray file =
        Pairs(Section("BLOCKS", Block("FRONT", {"0", "POINT", "8", "2"}) + Block("FRONT", {"0", "LINE", "8", "7"})) +
              QList<QByteArray>{"0", "EOF"});
    DrawingPtr first = Load(file);
    const QStringList names = BlockNames(first.get());
    ASSERT_EQ(names.size(), 2);
    EXPECT_EQ(names[0], "FRONT");
    ASSERT_TRUE(names[1].startsWith("FRONT_Add"));
    // "FRONT_Add" has nine characters, so the rest is the number. Its value is not checked,
    // because earlier loads in the same process may have advanced the counter.
    const int counter = names[1].mid(9).toInt();
    // Each block keeps its own entities.
    EXPECT_EQ(Kinds(first.get(), "FRONT"), QList<int>{kDXFEntityPoint});
    EXPECT_EQ(Kinds(first.get(), names[1].toLatin1().constData()), QList<int>{kDXFEntityLine});

    // Another drawing of the same run takes the next number.
    DrawingPtr second = Load(file);
    // Names are compared within one drawing, so the first FRONT stays as it is, but the counter
    // carries on: if the first load gave FRONT_Add3, this one gives FRONT_Add4.
    EXPECT_EQ(BlockNames(second.get()), (QStringList{"FRONT", QString("FRONT_Add%1").arg(counter + 1)}));
}

TEST_F(DXFDrawingTest, HandlesStartAt16AndAreSharedByEveryStoredObject)
{
    DrawingPtr drawing(DXFDrawing::Create());
    DXFTableEntry lineType;
    SetDXFField(lineType.lineType.name, "CONTINUOUS");
    // One counter serves line types, blocks and entities alike: 16 and 17 go to the first two, 18
    // and 19 to the entities.
    EXPECT_EQ(DXFDrawing::AddTableEntry(drawing.get(), kDXFTableLineType, lineType), 16u);
    DXFBlockRecord block;
    SetDXFField(block.name, "B");
    EXPECT_EQ(DXFDrawing::AddBlock(drawing.get(), block), 17u);
    DXFStoredEntityHeader header;
    header.kind = kDXFEntityLine;
    // The second argument is the owner: 17 is the handle of the block just added, and 0 below
    // stands for the drawing's own list.
    EXPECT_EQ(DXFDrawing::AddEntity(drawing.get(), 17, header, DXFLineData{}), 18u);
    EXPECT_EQ(DXFDrawing::AddEntity(drawing.get(), 0, header, DXFLineData{}), 19u);
    // Refused: another kind, data of another kind, an unknown block. None
    // takes a handle.
    header.kind = kDXFEntityDimension;
    // Header and data agree here, so the kind itself is the reason for the refusal. In the next
    // call the kind is accepted but the data belongs to a point.
    EXPECT_EQ(DXFDrawing::AddEntity(drawing.get(), 0, header, DXFDimensionData{}), 0u);
    header.kind = kDXFEntityLine;
    EXPECT_EQ(DXFDrawing::AddEntity(drawing.get(), 0, header, DXFPointData{}), 0u);
    EXPECT_EQ(DXFDrawing::AddEntity(drawing.get(), 99, header, DXFLineData{}), 0u);
    // A name already in the table.
    EXPECT_EQ(DXFDrawing::AddTableEntry(drawing.get(), kDXFTableLineType, lineType), 0u);
    // Four refused calls lie between handle 19 and this check, so the unchanged value proves that
    // a refusal uses up no number.
    EXPECT_EQ(drawing->GetLastHandle(), 19u);
}

TEST_F(DXFDrawingTest, UnknownInsertsEllipsesAndDimensionsAreNotStored)
{
    // Of six entities three are stored: the insert of A, the circle and the arc. The block section
    // comes first so that A is already known when its insert is read; MISSING has no block to
    // refer to and is dropped.
    DrawingPtr drawing =
        Load(Pairs(Section("BLOCKS", Block("A", {})) +
                   Section("ENTITIES", {"0", "INSERT",  "8",  "1",       "2",  "A",   "0",  "INSERT",    "8", "1",
                                        "2", "MISSING", "0",  "ELLIPSE", "10", "0",   "0",  "DIMENSION", "1", "12",
                                        "0", "CIRCLE",  "40", "2",       "0",  "ARC", "40", "1"})));
    EXPECT_EQ(Kinds(drawing.get(), nullptr), (QList<int>{kDXFEntityInsert, kDXFEntityCircle, kDXFEntityArc}));
    DXFStoredEntityHeader header;
    DXFEntityData data;
    ASSERT_NE(DXFDrawing::FindEntity(drawing.get(), nullptr, header, data, kDXFSearchFirst), 0u);
    DXFBlockRecord block;
    SetDXFField(block.name, "A");
    // A stored insert refers to its block by handle and not by name. The name in the record is the
    // search key for the lookup.
    EXPECT_EQ(std::get<DXFInsertData>(data).blockHandle, DXFDrawing::FindBlock(drawing.get(), kDXFSearchByName, block));
    // An empty block is stored with an empty list.
    EXPECT_TRUE(Kinds(drawing.get(), "A").isEmpty());
    EXPECT_TRUE(Kinds(drawing.get(), "NOT-THERE").isEmpty());
}

TEST_F(DXFDrawingTest, ALayerBeforeItsLineTypeIsLeftOutButItsEntitiesKeepTheirNumber)
{
    // Layer 14 names CONTINUOUS before the LTYPE table has been read and is refused. Layer 1
    // stands in a second LAYER table after it and is accepted, so the order of tables decides, and
    // a table kind may occur twice.
    DrawingPtr drawing =
        Load(Pairs(Section("TABLES", {"0", "TABLE",      "2", "LAYER",  "0", "LAYER", "2", "14",    "6", "CONTINUOUS",
                                      "0", "ENDTAB",     "0", "TABLE",  "2", "LTYPE", "0", "LTYPE", "2", "CONTINUOUS",
                                      "0", "ENDTAB",     "0", "TABLE",  "2", "LAYER", "0", "LAYER", "2", "1",
                                      "6", "CONTINUOUS", "0", "ENDTAB", "0", "TABLE", "2", "STYLE", "0", "STYLE",
                                      "2", "STANDARD",   "0", "ENDTAB"}) +
                   Section("ENTITIES", {"0", "LINE", "8", "14", "6", "CONTINUOUS", "0", "LINE", "8", "1", "0", "TEXT",
                                        "7", "STANDARD", "1", "X"})));
    DXFTableEntry entry;
    SetDXFField(entry.name, "14");
    EXPECT_EQ(DXFDrawing::FindTableEntry(drawing.get(), kDXFTableLayer, kDXFSearchByName, entry), 0u);
    SetDXFField(entry.name, "1");
    // A table kind of 0 searches across the tables, and entry.kind then reports where the name was
    // found.
    const uint32_t layerOne = DXFDrawing::FindTableEntry(drawing.get(), 0, kDXFSearchByName, entry);
    ASSERT_NE(layerOne, 0u);
    EXPECT_EQ(entry.kind, kDXFTableLayer);
    SetDXFField(entry.name, "CONTINUOUS");
    const uint32_t continuous = DXFDrawing::FindTableEntry(drawing.get(), 0, kDXFSearchByName, entry);
    EXPECT_EQ(entry.kind, kDXFTableLineType);
    // The layer read after its line type refers to it.
    EXPECT_EQ(entry.layer.lineTypeHandle, continuous);

    DXFStoredEntityHeader header;
    DXFEntityData data;
    ASSERT_NE(DXFDrawing::FindEntity(drawing.get(), nullptr, header, data, kDXFSearchFirst), 0u);
    // Without a stored layer the handle is 0, but the number 14 from the entity's own layer name
    // survives in the line data. Code that needs the layer of such an entity has to use that
    // number.
    EXPECT_EQ(header.layerHandle, 0u);
    EXPECT_EQ(header.lineTypeHandle, continuous);
    EXPECT_EQ(std::get<DXFLineData>(data).layerNumber, 14);
    ASSERT_NE(DXFDrawing::FindEntity(drawing.get(), nullptr, header, data, kDXFSearchNext), 0u);
    EXPECT_EQ(header.layerHandle, layerOne);
    ASSERT_NE(DXFDrawing::FindEntity(drawing.get(), nullptr, header, data, kDXFSearchNext), 0u);
    SetDXFField(entry.name, "STANDARD");
    EXPECT_EQ(std::get<DXFTextData>(data).styleHandle,
              DXFDrawing::FindTableEntry(drawing.get(), kDXFTableStyle, kDXFSearchByName, entry));
}

TEST_F(DXFDrawingTest, TablesAndTheBlockListHaveNoFixedLimit)
{
    DrawingPtr drawing(DXFDrawing::Create());
    // One record serves the four kinds: AddTableEntry reads the part that fits the given kind, so
    // the parts can be filled and reused independently.
    DXFTableEntry entry;
    SetDXFField(entry.lineType.name, "CONTINUOUS");
    const uint32_t lineType = DXFDrawing::AddTableEntry(drawing.get(), kDXFTableLineType, entry);
    SetDXFField(entry.textStyle.name, "STANDARD");
    const uint32_t style = DXFDrawing::AddTableEntry(drawing.get(), kDXFTableStyle, entry);
    for (int i = 0; i < 200; ++i) {
        SetDXFField(entry.layer.name, QByteArray::number(i).constData());
        entry.layer.lineTypeHandle = lineType;
        ASSERT_NE(DXFDrawing::AddTableEntry(drawing.get(), kDXFTableLayer, entry), 0u) << i;
        // Layers and dimension styles both use the names 0 to 199, which works because a name has
        // to be unique just within its own table.
        SetDXFField(entry.dimStyle.name, QByteArray::number(i).constData());
        entry.dimStyle.textStyleHandle = style;
        ASSERT_NE(DXFDrawing::AddTableEntry(drawing.get(), kDXFTableDimStyle, entry), 0u) << i;
        SetDXFField(entry.textStyle.name, ("S" + QByteArray::number(i)).constData());
        ASSERT_NE(DXFDrawing::AddTableEntry(drawing.get(), kDXFTableStyle, entry), 0u) << i;
    }
    DXFBlockRecord block;
    for (int i = 0; i < 1100; ++i) {
        SetDXFField(block.name, QByteArray::number(i).constData());
        ASSERT_NE(DXFDrawing::AddBlock(drawing.get(), block), 0u) << i;
    }
    EXPECT_EQ(drawing->GetBlockCount(), 1100u);
    // A dimension style needs a stored text style.
    entry.dimStyle.textStyleHandle = 12345;
    // The name is new, so a duplicate cannot be the cause of the refusal. Handles run from 16 to
    // 1717 by now (2 + 600 + 1100 objects), which leaves 12345 unassigned.
    SetDXFField(entry.dimStyle.name, "LOOSE");
    EXPECT_EQ(DXFDrawing::AddTableEntry(drawing.get(), kDXFTableDimStyle, entry), 0u);
}

TEST_F(DXFDrawingTest, FindWalksStopAtTheirEnds)
{
    DrawingPtr drawing = Load(Pairs(Section("BLOCKS", Block("A", {}) + Block("B", {})) +
                                    Section("ENTITIES", {"0", "POINT", "8", "2", "0", "LINE", "8", "7"})));
    DXFStoredEntityHeader header;
    DXFEntityData data;
    const uint32_t last = DXFDrawing::FindEntity(drawing.get(), nullptr, header, data, kDXFSearchLast);
    EXPECT_EQ(header.kind, kDXFEntityLine);
    EXPECT_EQ(DXFDrawing::FindEntity(drawing.get(), nullptr, header, data, kDXFSearchNext), 0u);
    // The point lies before the line, but after the failed step forward the entity walk has lost
    // its place, so stepping back finds nothing either.
    EXPECT_EQ(DXFDrawing::FindEntity(drawing.get(), nullptr, header, data, kDXFSearchPrevious), 0u);
    // The search by handle takes its key from the header, which has to be set first, and works
    // without a current place in the walk.
    header.handle = last;
    EXPECT_EQ(DXFDrawing::FindEntity(drawing.get(), nullptr, header, data, kDXFSearchByHandle), last);

    DXFBlockRecord block;
    EXPECT_NE(DXFDrawing::FindBlock(drawing.get(), kDXFSearchLast, block), 0u);
    EXPECT_STREQ(block.name, "B");
    // Unlike the entity walk, the block walk stays on B when there is no next one, so the step
    // back reaches A. The failed step before A likewise leaves the index at 0.
    EXPECT_EQ(DXFDrawing::FindBlock(drawing.get(), kDXFSearchNext, block), 0u);
    EXPECT_NE(DXFDrawing::FindBlock(drawing.get(), kDXFSearchPrevious, block), 0u);
    EXPECT_STREQ(block.name, "A");
    EXPECT_EQ(DXFDrawing::FindBlock(drawing.get(), kDXFSearchPrevious, block), 0u);
    EXPECT_EQ(drawing->GetCurrentBlockIndex(), 0);
}

TEST_F(DXFDrawingTest, LoadingWithoutADrawingSaysSoAndAMissingFileSaysNothing)
{
    EXPECT_FALSE(DXFDrawing::LoadFile(nullptr, 0, Write("0\nEOF\n")));
    ASSERT_EQ(QuilvanixTest::Messages().Count(), 1);
    EXPECT_EQ(QuilvanixTest::Messages().Last().text, "Failed to load DXF.");
    EXPECT_EQ(QuilvanixTest::Messages().Last().type, 2);

    DrawingPtr drawing(DXFDrawing::Create());
    // A file that cannot be opened also returns false but adds no message, so the count stays at
    // the one from the missing drawing. A caller has to report this case itself.
    EXPECT_FALSE(DXFDrawing::LoadFile(drawing.get(), 0, folder.filePath("absent.dxf")));
    EXPECT_EQ(QuilvanixTest::Messages().Count(), 1);
    // A file without sections is an empty drawing.
    EXPECT_TRUE(DXFDrawing::LoadFile(drawing.get(), 0, Write("not a drawing\n")));
    EXPECT_EQ(drawing->GetBlockCount(), 0u);
    // 15 is the number before the first handle, 16, so nothing has been stored.
    EXPECT_EQ(drawing->GetLastHandle(), 15u);
}

} // namespace
