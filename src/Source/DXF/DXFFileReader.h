#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include "Source/DXF/DXFRecords.h"

namespace Quilvane {

// A forward reader of the group-code pairs of an ASCII DXF file with a
// one-pair look-back (Mark/Rewind), which knows the section structure
// (SECTION/ENDSEC, TABLE/ENDTAB, BLOCK/ENDBLK) and parses table entries,
// block headers and entities into the plain records of DXFRecords.h.
//
// Procedural by design: Open allocates a context, Close frees it, and every
// operation takes the context first and answers false or 0 for a null one.
// A line ends at LF, CR or CR LF. The end of the file ends every loop; a
// code line holding anything but digits and spaces gives false and ends the
// object being read. Each context keeps its own group code and value, so
// several files may be read at once.
class DXFFileReader {
public:
    static constexpr qint64 kBufferSize = 32768;
    // Longer code lines are refused like a code line with other characters.
    static constexpr int kCodeLineSize = 64;

    // The context of the opened file (section and table none, not in a
    // block, mark and position 0, the first window read); null when the file
    // cannot be opened.
    static DXFFileReader* Open(const QString& path);
    // Writes (0, "EOF") first for a context opened for writing; frees the
    // context. True when the file closed without error.
    static bool Close(DXFFileReader* reader);

    // The next line without its ending; false at the end of the file with
    // nothing read.
    static bool ReadLine(DXFFileReader* reader, QByteArray& line);
    // A code line and its value line. False, outputs untouched, for an empty
    // code line, a code line with other characters than digits and spaces,
    // or the end of the file.
    static bool ReadPair(DXFFileReader* reader, int& code, QByteArray& value);
    static void Mark(DXFFileReader* reader);
    // Back to the mark; the window is reloaded only when the mark lies
    // outside it.
    static void Rewind(DXFFileReader* reader);
    // Marks, then reads forward to the pair of this code and exactly this
    // value (true, positioned after it); at the end of the file rewinds to
    // the mark and gives false.
    static bool FindPair(DXFFileReader* reader, int code, const char* value);

    // The DXFSectionKind of the next section; 0 when there is none.
    static int NextSection(DXFFileReader* reader);
    // Only in TABLES: the DXFTableKind of the next table; 0 when none.
    static int NextTable(DXFFileReader* reader);
    // Only in TABLES: the next entry of the current table into the record of
    // its kind (entry.kind set); its table kind, or 0.
    static int ReadTableEntry(DXFFileReader* reader, DXFTableEntry& entry);
    // Only in BLOCKS: true when a block header was read; the in-block flag
    // then says whether entities follow.
    static bool NextBlock(DXFFileReader* reader, DXFBlockRecord& block);
    // Only in ENTITIES, or in BLOCKS within a block: true when an entity of a
    // known kind was read (header reset to its defaults first).
    static bool ReadEntity(DXFFileReader* reader, DXFEntityHeader& header, DXFEntityData& data);

    // "%d\n%f\n", "%d\n%d\n" and "%d\n%s\n"; true when something was written.
    static bool WritePairReal(DXFFileReader* reader, int code, double value);
    static bool WritePairInt(DXFFileReader* reader, int code, int value);
    static bool WritePairString(DXFFileReader* reader, int code, const char* text);

    DXFSectionKind GetSection() const { return section; }
    DXFTableKind GetTable() const { return table; }
    bool IsInBlock() const { return inBlock; }
    qint64 GetPosition() const { return position; }
    qint64 GetFileSize() const { return fileSize; }
    bool IsAtEnd() const { return position >= fileSize; }

    DXFFileReader(const DXFFileReader&) = delete;
    DXFFileReader& operator=(const DXFFileReader&) = delete;
    ~DXFFileReader();

private:
    DXFFileReader();

    // The byte at the current position, moving the window on; -1 at the end.
    int NextByte();

    QFile file;
    qint64 fileSize = 0;
    qint64 mark = 0;
    DXFSectionKind section = kDXFSectionNone;
    DXFTableKind table = kDXFTableNone;
    bool inBlock = false;
    QByteArray buffer;
    qint64 bufferValid = 0;
    qint64 bufferStart = 0;
    qint64 position = 0;
    // No operation here opens a context for writing.
    bool writing = false;
    // The last pair read (per context, not shared).
    int groupCode = 0;
    QByteArray value;
};

} // namespace Quilvane
