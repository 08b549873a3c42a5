#pragma once

#include <cstdint>
#include <vector>

#include <QString>

#include "Source/DXF/DXFRecords.h"

namespace Quilvane {

class DXFEntityList;
class DXFFileReader;

// A block of the drawing with its own entity list (owned by the drawing).
struct DXFStoredBlock {
    DXFBlockRecord record;
    DXFEntityList* entities = nullptr;
};

// One table of the drawing in insertion order, with the cursor of the
// first/last/next/previous searches.
template <typename Record>
struct DXFStoredTable {
    std::vector<Record> entries;
    int cursor = 0;
};

// The in-memory drawing a whole DXF file is loaded into: the four tables,
// the blocks with their entity lists, the ENTITIES list and one handle
// counter for every stored object (the first gets 16). The tables and the
// block list grow as needed (no fixed caps).
//
// Procedural like the reader: Create allocates, Destroy frees, and every
// operation takes the drawing first and returns a 32-bit handle (0 for none)
// or a flag. Names compare byte for byte. A block whose name is taken is
// stored as name + "_Add<n>", n counting over the whole program run.
class DXFDrawing {
public:
    // A new empty drawing (handle counter 15).
    static DXFDrawing* Create();
    // Frees the drawing with its blocks and lists; true.
    static bool Destroy(DXFDrawing* drawing);
    // Reads the file; ENTITIES entities go to the list of entityListHandle
    // (0: the ENTITIES list). Without a drawing "Failed to load DXF." is
    // shown (type 2) and the result is false; an unreadable file gives false
    // silently. True when the file was opened, read and closed.
    static bool LoadFile(DXFDrawing* drawing, uint32_t entityListHandle, const QString& path);

    // The entry's handle, or 0 when refused: a name already in the table, a
    // dimension style without its text style, a layer without its line type,
    // or another kind.
    static uint32_t AddTableEntry(DXFDrawing* drawing, int tableKind, const DXFTableEntry& entry);
    // tableKind 0 searches every table (DIMSTYLE, LAYER, LTYPE, STYLE);
    // mode is a DXFSearchMode combination. The entry found is copied into
    // entry; its handle, or 0.
    static uint32_t FindTableEntry(DXFDrawing* drawing, int tableKind, int mode, DXFTableEntry& entry);
    // The new block's handle (the name suffixed when taken).
    static uint32_t AddBlock(DXFDrawing* drawing, const DXFBlockRecord& block);
    // The block found becomes the current block and is copied into block;
    // its handle, or 0.
    static uint32_t FindBlock(DXFDrawing* drawing, int mode, DXFBlockRecord& block);
    // Into the block of blockHandle, or the ENTITIES list for 0. Kinds other
    // than LINE, POINT, CIRCLE, ARC, ELLIPSE, TEXT, SOLID, INSERT and
    // POLYLINE are refused (0) and take no handle; the header's handle and
    // deleted flag are set here.
    static uint32_t AddEntity(DXFDrawing* drawing, uint32_t blockHandle, const DXFStoredEntityHeader& header,
                              const DXFEntityData& data);
    // In the list of the block named blockName, or the ENTITIES list for
    // null; modes first, next, last and by handle (with header.handle). The
    // entity is copied out; its handle, or 0.
    static uint32_t FindEntity(DXFDrawing* drawing, const char* blockName, DXFStoredEntityHeader& header,
                               DXFEntityData& data, int mode);
    // The entities the reader delivers, stored into the block of blockHandle
    // (0: the ENTITIES list). INSERTs of unknown blocks, DIMENSIONs and
    // ELLIPSEs are not stored.
    static bool ReadEntities(DXFDrawing* drawing, DXFFileReader* reader, uint32_t blockHandle);

    // The block the find operations stand on (the loader keeps and restores
    // it around its entity walks).
    int GetCurrentBlockIndex() const { return currentBlock; }
    void SetCurrentBlockIndex(int index) { currentBlock = index; }
    size_t GetBlockCount() const { return blocks.size(); }
    uint32_t GetLastHandle() const { return handleCounter; }

    DXFDrawing(const DXFDrawing&) = delete;
    DXFDrawing& operator=(const DXFDrawing&) = delete;
    ~DXFDrawing();

private:
    DXFDrawing();

    uint32_t handleCounter = 15;
    DXFStoredTable<DXFDimStyleRecord> dimStyles;
    DXFStoredTable<DXFLayerRecord> layers;
    DXFStoredTable<DXFLineTypeRecord> lineTypes;
    DXFStoredTable<DXFTextStyleRecord> textStyles;
    std::vector<DXFStoredBlock> blocks;
    int currentBlock = 0;
    DXFEntityList* entities = nullptr;
};

} // namespace Quilvane
