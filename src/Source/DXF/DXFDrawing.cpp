/*
 * Keeps the contents of a DXF file in memory as tables, blocks and entities, and answers searches
 * over them. LoadFile walks the reader section by section and passes what it reads to
 * AddTableEntry, AddBlock and, through ReadEntities, AddEntity. On the way names are turned into
 * handles, which come from one counter per drawing; 0 means none or failure. Because names are
 * looked up among the records stored so far, an entry has to be added before anything that refers
 * to it. First/next searches depend on cursors kept in the drawing, so two walks over the same
 * table disturb one another.
 */
#include "Source/DXF/DXFDrawing.h"

#include <atomic>
#include <cstring>
#include <utility>

#include <QCoreApplication>

#include "Source/Common/MessageBoxHelpers.h"
#include "Source/DXF/DXFEntityList.h"
#include "Source/DXF/DXFFileReader.h"

namespace Quilvane {

namespace {

// The suffix counter of renamed blocks counts over the whole run, so a
// renamed block's name is new in every drawing.
std::atomic<int> renamedBlockCount{0};

// The comparison is case-sensitive: "Cut" and "CUT" are two names.
bool SameName(const char* a, const char* b)
{
    return std::strcmp(a, b) == 0;
}

template <typename Record>
int LastIndexByName(const DXFStoredTable<Record>& table, const char* name)
{
    for (int i = int(table.entries.size()) - 1; i >= 0; --i)
        if (SameName(table.entries[size_t(i)].name, name))
            return i;
    return -1;
}

template <typename Record>
int LastIndexByHandle(const DXFStoredTable<Record>& table, uint32_t handle)
{
    for (int i = int(table.entries.size()) - 1; i >= 0; --i)
        if (table.entries[size_t(i)].handle == handle)
            return i;
    return -1;
}

// The index a cursor mode gives, moving the cursor; -1 for none.
int MoveCursor(int& cursor, int count, int mode)
{
    if (count <= 0)
        return -1;
    // The flags are tested in the order first, last, next, previous. With three entries, first
    // gives 0, next gives 1 and then 2, and a further next gives -1 but leaves the cursor at 2, so
    // that previous then gives 1.
    if (mode & kDXFSearchFirst)
        cursor = 0;
    else if (mode & kDXFSearchLast)
        cursor = count - 1;
    else if (mode & kDXFSearchNext) {
        if (cursor + 1 >= count)
            return -1;
        ++cursor;
    } else if (mode & kDXFSearchPrevious) {
        if (cursor <= 0)
            return -1;
        --cursor;
    } else {
        return -1;
    }
    if (cursor >= count)
        cursor = count - 1;
    return cursor;
}

uint32_t HandleByName(DXFDrawing* drawing, int tableKind, const char* name)
{
    // An empty name gives 0 without a search. A search by name does not move the table's cursor,
    // so this may run in the middle of a first/next walk.
    if (!name || !name[0])
        return 0;
    DXFTableEntry entry;
    SetDXFField(entry.name, name);
    return DXFDrawing::FindTableEntry(drawing, tableKind, kDXFSearchByName, entry);
}

} // namespace

DXFDrawing::DXFDrawing() : entities(new DXFEntityList) {}

DXFDrawing::~DXFDrawing()
{
    // Stored blocks hold a plain pointer that copies of a DXFStoredBlock share, so it is the
    // drawing that frees the lists.
    for (DXFStoredBlock& block : blocks)
        delete block.entities;
    delete entities;
}

DXFDrawing* DXFDrawing::Create()
{
    return new DXFDrawing;
}

bool DXFDrawing::Destroy(DXFDrawing* drawing)
{
    delete drawing;
    return true;
}

bool DXFDrawing::LoadFile(DXFDrawing* drawing, uint32_t entityListHandle, const QString& path)
{
    if (!drawing) {
        ShowTypedMessageBox(QCoreApplication::translate("DXFDrawing", "Failed to load DXF."), 2);
        return false;
    }
    DXFFileReader* reader = DXFFileReader::Open(path);
    if (!reader)
        return false;
    // Tables have to come before the blocks and entities that name their entries, since a name
    // that is not stored yet gives handle 0. Sections of other kinds are passed over.
    for (int section = DXFFileReader::NextSection(reader); section != kDXFSectionNone;
         section = DXFFileReader::NextSection(reader)) {
        if (section == kDXFSectionTables) {
            while (reader->GetSection() == kDXFSectionTables) {
                const int table = DXFFileReader::NextTable(reader);
                if (table == kDXFTableNone)
                    break;
                DXFTableEntry entry;
                while (reader->GetTable() == table && DXFFileReader::ReadTableEntry(reader, entry) == table) {
                    // A line type that is not stored gives 0, and AddTableEntry then refuses the
                    // layer, so line types have to be read before layers.
                    if (table == kDXFTableLayer)
                        entry.layer.lineTypeHandle = HandleByName(drawing, kDXFTableLineType, entry.layer.lineTypeName);
                    if (table == kDXFTableDimStyle) {
                        // The file's handle of the text style means nothing in
                        // this drawing: the style is the one the file gives
                        // when it names one of ours, else the first style.
                        DXFTableEntry style;
                        style.handle = entry.dimStyle.textStyleHandle;
                        // Searching for the first style also moves the text style cursor to 0.
                        // With no style stored the handle becomes 0 and the dimension style is
                        // refused.
                        if (!FindTableEntry(drawing, kDXFTableStyle, kDXFSearchByHandle, style))
                            entry.dimStyle.textStyleHandle =
                                FindTableEntry(drawing, kDXFTableStyle, kDXFSearchFirst, style);
                    }
                    // Entries of other tables are read to get past them but are not stored. The
                    // result of adding is ignored, so of two entries with the same name the first
                    // one stays.
                    if (table != kDXFTableOther)
                        AddTableEntry(drawing, table, entry);
                }
            }
        } else if (section == kDXFSectionBlocks) {
            DXFBlockRecord block;
            while (reader->GetSection() == kDXFSectionBlocks && DXFFileReader::NextBlock(reader, block)) {
                block.layerHandle = HandleByName(drawing, kDXFTableLayer, block.layerName);
                // Storing the block first gives the handle under which its entities are filed,
                // which works for a renamed block too.
                const uint32_t handle = AddBlock(drawing, block);
                if (reader->IsInBlock())
                    ReadEntities(drawing, reader, handle);
            }
        } else if (section == kDXFSectionEntities) {
            // Handle 0 files the entities in the drawing's own list, another value in the block
            // with that handle.
            ReadEntities(drawing, reader, entityListHandle);
        }
    }
    return DXFFileReader::Close(reader);
}

uint32_t DXFDrawing::AddTableEntry(DXFDrawing* drawing, int tableKind, const DXFTableEntry& entry)
{
    if (!drawing)
        return 0;
    // The record is taken by value, so the new handle goes into the stored copy and the return
    // value, not into the caller's entry. A name already in the table gives 0 and uses up no
    // handle.
    auto append = [drawing](auto& table, auto record) -> uint32_t {
        if (LastIndexByName(table, record.name) >= 0)
            return 0;
        record.handle = ++drawing->handleCounter;
        table.entries.push_back(record);
        return record.handle;
    };
    switch (tableKind) {
    case kDXFTableDimStyle:
        if (LastIndexByHandle(drawing->textStyles, entry.dimStyle.textStyleHandle) < 0)
            return 0;
        return append(drawing->dimStyles, entry.dimStyle);
    case kDXFTableLayer:
        if (LastIndexByHandle(drawing->lineTypes, entry.layer.lineTypeHandle) < 0)
            return 0;
        return append(drawing->layers, entry.layer);
    case kDXFTableLineType: return append(drawing->lineTypes, entry.lineType);
    case kDXFTableStyle: return append(drawing->textStyles, entry.textStyle);
    default: return 0;
    }
}

uint32_t DXFDrawing::FindTableEntry(DXFDrawing* drawing, int tableKind, int mode, DXFTableEntry& entry)
{
    if (!drawing)
        return 0;
    // Copies the entry at index of the table into the record of its kind.
    auto take = [&entry](auto& table, DXFTableKind kind, int index, auto& record) -> uint32_t {
        // On a miss entry keeps the caller's name and handle, which the search across all tables
        // still needs for the next table.
        if (index < 0)
            return 0;
        record = table.entries[size_t(index)];
        entry.kind = kind;
        SetDXFField(entry.name, record.name);
        entry.handle = record.handle;
        return record.handle;
    };
    auto search = [&](auto& table, DXFTableKind kind, auto& record) -> uint32_t {
        // These two flags outrank the cursor modes and leave the cursor alone. With both set, an
        // entry that matches either the name or the handle is taken.
        if (mode & (kDXFSearchByName | kDXFSearchByHandle)) {
            int index = -1;
            for (int i = int(table.entries.size()) - 1; i >= 0 && index < 0; --i) {
                const auto& candidate = table.entries[size_t(i)];
                if (((mode & kDXFSearchByName) && SameName(candidate.name, entry.name)) ||
                    ((mode & kDXFSearchByHandle) && candidate.handle == entry.handle))
                    index = i;
            }
            return take(table, kind, index, record);
        }
        return take(table, kind, MoveCursor(table.cursor, int(table.entries.size()), mode), record);
    };
    auto searchKind = [&](int kind) -> uint32_t {
        switch (kind) {
        case kDXFTableDimStyle: return search(drawing->dimStyles, kDXFTableDimStyle, entry.dimStyle);
        case kDXFTableLayer: return search(drawing->layers, kDXFTableLayer, entry.layer);
        case kDXFTableLineType: return search(drawing->lineTypes, kDXFTableLineType, entry.lineType);
        case kDXFTableStyle: return search(drawing->textStyles, kDXFTableStyle, entry.textStyle);
        default: return 0;
        }
    };
    if (tableKind != kDXFTableNone)
        return searchKind(tableKind);
    // The cursor modes step through one table's cursor, so they give nothing when no table is
    // named.
    if (!(mode & (kDXFSearchByName | kDXFSearchByHandle)))
        return 0;
    // The order decides between equal names: when a layer and a text style share one, the layer is
    // returned.
    for (int kind : {kDXFTableDimStyle, kDXFTableLayer, kDXFTableLineType, kDXFTableStyle})
        if (uint32_t handle = searchKind(kind))
            return handle;
    return 0;
}

uint32_t DXFDrawing::AddBlock(DXFDrawing* drawing, const DXFBlockRecord& block)
{
    if (!drawing)
        return 0;
    DXFStoredBlock stored;
    stored.record = block;
    for (const DXFStoredBlock& existing : drawing->blocks) {
        // If this is the first rename of the run, a second "A" becomes "A_Add0" and a third
        // "A_Add1". A search for "A" still finds the first block, since FindBlock and the insert
        // lookup go from the front.
        if (SameName(existing.record.name, block.name)) {
            const QByteArray suffixed =
                QByteArray(block.name) + "_Add" + QByteArray::number(renamedBlockCount.fetch_add(1));
            SetDXFField(stored.record.name, suffixed.constData());
            break;
        }
    }
    stored.record.handle = ++drawing->handleCounter;
    stored.entities = new DXFEntityList;
    drawing->blocks.push_back(stored);
    return stored.record.handle;
}

uint32_t DXFDrawing::FindBlock(DXFDrawing* drawing, int mode, DXFBlockRecord& block)
{
    if (!drawing)
        return 0;
    const int count = int(drawing->blocks.size());
    int index = -1;
    if (mode & (kDXFSearchByName | kDXFSearchByHandle)) {
        for (int i = 0; i < count && index < 0; ++i) {
            const DXFBlockRecord& candidate = drawing->blocks[size_t(i)].record;
            if (((mode & kDXFSearchByName) && SameName(candidate.name, block.name)) ||
                ((mode & kDXFSearchByHandle) && candidate.handle == block.handle))
                index = i;
        }
        // Unlike a search by name in a table, a hit here moves the cursor, so a following next
        // goes on from the found block.
        if (index >= 0)
            drawing->currentBlock = index;
    } else {
        index = MoveCursor(drawing->currentBlock, count, mode);
    }
    if (index < 0)
        return 0;
    block = drawing->blocks[size_t(index)].record;
    return block.handle;
}

uint32_t DXFDrawing::AddEntity(DXFDrawing* drawing, uint32_t blockHandle, const DXFStoredEntityHeader& header,
                               const DXFEntityData& data)
{
    if (!drawing)
        return 0;
    DXFEntityList* list = drawing->entities;
    if (blockHandle != 0) {
        list = nullptr;
        for (DXFStoredBlock& block : drawing->blocks)
            if (block.record.handle == blockHandle)
                list = block.entities;
        if (!list)
            return 0;
    }
    // The kind and the type held by the variant must agree, because std::get by kind throws on a
    // mismatch. Kinds without a case, dimensions among them, are refused.
    bool matches = false;
    switch (header.kind) {
    case kDXFEntityLine: matches = std::holds_alternative<DXFLineData>(data); break;
    case kDXFEntityPoint: matches = std::holds_alternative<DXFPointData>(data); break;
    case kDXFEntityCircle: matches = std::holds_alternative<DXFCircleData>(data); break;
    case kDXFEntityArc: matches = std::holds_alternative<DXFArcData>(data); break;
    case kDXFEntityEllipse: matches = std::holds_alternative<DXFEllipseData>(data); break;
    case kDXFEntityText: matches = std::holds_alternative<DXFTextData>(data); break;
    case kDXFEntitySolid: matches = std::holds_alternative<DXFSolidData>(data); break;
    case kDXFEntityInsert: matches = std::holds_alternative<DXFInsertData>(data); break;
    case kDXFEntityPolyline: matches = std::holds_alternative<DXFPolylineData>(data); break;
    default: break;
    }
    if (!matches)
        return 0;
    // The caller's handle and deleted flag are overridden in the copy. The counter is shared with
    // tables and blocks, so an entity's handle differs from theirs.
    DXFStoredEntityHeader stored = header;
    stored.deleted = false;
    stored.handle = ++drawing->handleCounter;
    list->Append(stored, data);
    return stored.handle;
}

uint32_t DXFDrawing::FindEntity(DXFDrawing* drawing, const char* blockName, DXFStoredEntityHeader& header,
                                DXFEntityData& data, int mode)
{
    if (!drawing)
        return 0;
    DXFEntityList* list = drawing->entities;
    if (blockName) {
        list = nullptr;
        for (DXFStoredBlock& block : drawing->blocks) {
            if (SameName(block.record.name, blockName)) {
                list = block.entities;
                break;
            }
        }
        if (!list)
            return 0;
    }
    const DXFStoredEntity* found = nullptr;
    // A walk starts with first and repeats next until 0 comes back; the list itself keeps the
    // position. Previous or by-name alone match no branch and give 0.
    if (mode & kDXFSearchByHandle)
        found = list->FindHandle(header.handle);
    else if (mode & kDXFSearchFirst)
        found = list->First();
    else if (mode & kDXFSearchNext)
        found = list->Next();
    else if (mode & kDXFSearchLast)
        found = list->Last();
    if (!found)
        return 0;
    header = found->header;
    data = found->data;
    return header.handle;
}

bool DXFDrawing::ReadEntities(DXFDrawing* drawing, DXFFileReader* reader, uint32_t blockHandle)
{
    if (!drawing || !reader)
        return false;
    DXFEntityHeader read;
    DXFEntityData data;
    while (DXFFileReader::ReadEntity(reader, read, data)) {
        DXFStoredEntityHeader header;
        header.kind = read.kind;
        header.colour = read.colour;
        header.thickness = read.thickness;
        header.lineTypeScale = read.lineTypeScale;
        header.extrusion = read.extrusion;
        header.lineWeight = read.lineWeight;
        header.layerHandle = HandleByName(drawing, kDXFTableLayer, read.layerName);
        header.lineTypeHandle = HandleByName(drawing, kDXFTableLineType, read.lineTypeName);
        switch (read.kind) {
        case kDXFEntityText: {
            auto& text = std::get<DXFTextData>(data);
            text.styleHandle = HandleByName(drawing, kDXFTableStyle, text.styleName);
            break;
        }
        case kDXFEntityInsert: {
            auto& insert = std::get<DXFInsertData>(data);
            // Cleared first, so that 0 after the loop means that no stored block has this name.
            // Such an insert is left out, as it would refer to nothing.
            insert.blockHandle = 0;
            for (const DXFStoredBlock& block : drawing->blocks) {
                if (SameName(block.record.name, insert.blockName)) {
                    insert.blockHandle = block.record.handle;
                    break;
                }
            }
            if (insert.blockHandle == 0)
                continue;
            break;
        }
        // Here continue goes on with the next pass of the while loop, so neither kind reaches
        // AddEntity.
        case kDXFEntityDimension:
        case kDXFEntityEllipse: continue;
        default: break;
        }
        AddEntity(drawing, blockHandle, header, data);
    }
    // True also when entities were left out or refused; false means a null argument.
    return true;
}

} // namespace Quilvane
