/*
 * Turns the code and value line pairs of a DXF file into table, block and entity records, and
 * writes such pairs. NextByte slides a buffer window over the file, ReadLine and ReadPair build on
 * it, and the other read methods build on ReadPair. NextSection comes first; ReadTableEntry,
 * NextBlock and ReadEntity then work only in their own sections, with section, table and inBlock
 * carrying the state between calls. An object ends only where the next code-0 pair begins, so that
 * pair is marked and rewound to for the following call.
 */
#include "Source/DXF/DXFFileReader.h"

#include <charconv>
#include <climits>
#include <cmath>

namespace Quilvane {

namespace {

// Leading blanks skipped, a sign, then digits up to the first other
// character; no digit gives 0. Clamped to the int range.
long long ParseDXFInteger(const QByteArray& text, bool* gaveDigits = nullptr)
{
    // The end is kept apart from the text so that the scan stops at the array's size and needs no
    // terminator.
    const char* p = text.constData();
    const char* end = p + text.size();
    while (p < end && (*p == ' ' || *p == '\t'))
        ++p;
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+')) {
        negative = *p == '-';
        ++p;
    }
    long long number = 0;
    bool digits = false;
    while (p < end && *p >= '0' && *p <= '9') {
        digits = true;
        // Digits are added only while the number is below INT_MAX, so it stays under about ten
        // times that and cannot overflow long long. 99999999999 stops growing after ten digits and
        // is then clamped to 2147483647.
        if (number < INT_MAX)
            number = number * 10 + (*p - '0');
        ++p;
    }
    // Tells a real 0 from a text without a number, since both return 0.
    if (gaveDigits)
        *gaveDigits = digits;
    if (number > INT_MAX)
        number = INT_MAX;
    return negative ? -number : number;
}

int ToInt(const QByteArray& text)
{
    return static_cast<int>(ParseDXFInteger(text));
}

int16_t ToInt16(const QByteArray& text)
{
    long long number = ParseDXFInteger(text);
    if (number > INT16_MAX)
        number = INT16_MAX;
    if (number < INT16_MIN)
        number = INT16_MIN;
    return static_cast<int16_t>(number);
}

uint16_t ToUInt16(const QByteArray& text)
{
    // Not clamped as in ToInt16: the cast keeps the low 16 bits, so 65537 becomes 1.
    return static_cast<uint16_t>(ParseDXFInteger(text));
}

uint8_t ToByte(const QByteArray& text)
{
    // Only the low 8 bits are kept, so 257 becomes 1.
    return static_cast<uint8_t>(ParseDXFInteger(text));
}

// Leading blanks skipped, then the longest number that fits (C locale
// whatever the program's locale). Values that are not finite become 0, so
// nothing downstream has to guard against them.
double ToDouble(const QByteArray& text)
{
    const char* p = text.constData();
    const char* end = p + text.size();
    while (p < end && (*p == ' ' || *p == '\t'))
        ++p;
    // from_chars takes a minus sign but not a plus, so the plus is stepped over here.
    if (p < end && *p == '+')
        ++p;
    double number = 0.0;
    // from_chars leaves number untouched when nothing matches or the value is out of range, so the
    // result is then 0. It stops at the first character that does not fit ("2.5mm" gives 2.5), and
    // it also accepts inf and nan, which the next line turns into 0.
    std::from_chars(p, end, number);
    return std::isfinite(number) ? number : 0.0;
}

template <size_t N>
void SetField(char (&field)[N], const QByteArray& value)
{
    SetDXFField(field, value.constData());
}

// A layer name read as a number for the layer-number fields.
int16_t LayerNumber(const QByteArray& layerName, bool* gaveDigits = nullptr)
{
    // Digits at the front are enough: "14A" gives 14. A number outside the 16-bit range gives 0,
    // not the nearest bound, so "40000" becomes 0 although gaveDigits is set.
    long long number = ParseDXFInteger(layerName, gaveDigits);
    if (number > INT16_MAX || number < INT16_MIN)
        return 0;
    return static_cast<int16_t>(number);
}

// Reads the pairs of one object up to the code-0 pair that ends it, passing
// each to take. The terminating pair is consumed and its value returned in
// name; false when the file ended or a code line was bad first.
template <typename Take>
bool ReadObjectPairs(DXFFileReader* reader, QByteArray& name, Take take)
{
    int code = 0;
    QByteArray value;
    for (;;) {
        // Marked before each pair, so once the terminating pair has been read, the mark stands at
        // its start and a caller's Rewind makes it readable again.
        DXFFileReader::Mark(reader);
        if (!DXFFileReader::ReadPair(reader, code, value))
            return false;
        if (code == 0) {
            name = value;
            return true;
        }
        take(code, value);
    }
}

// Looks within the current section for the code-0 pair named marker; its
// ENDSEC ends the search and the section. False when the section or the file
// ended first.
bool SeekInSection(DXFFileReader* reader, DXFSectionKind& section, const char* marker)
{
    int code = 0;
    QByteArray value;
    for (;;) {
        // A bad code line has already been consumed when ReadPair fails, so the search goes on
        // from the line after it.
        if (!DXFFileReader::ReadPair(reader, code, value)) {
            if (reader->IsAtEnd())
                return false;
            continue;
        }
        if (code != 0)
            continue;
        if (value == "ENDSEC") {
            // section refers to the reader's own field, so the later reads of this section are
            // refused from here on.
            section = kDXFSectionNone;
            return false;
        }
        if (value == marker)
            return true;
    }
}

// The coordinates of one point lie ten codes apart: with base 11, code 11 is x, 21 is y and 31 is
// z. Other codes leave the vector alone, so one pair can be offered to several vectors in turn.
void ReadVector(DXFVector3& vector, int code, int baseCode, const QByteArray& value)
{
    if (code == baseCode)
        vector.x = ToDouble(value);
    else if (code == baseCode + 10)
        vector.y = ToDouble(value);
    else if (code == baseCode + 20)
        vector.z = ToDouble(value);
}

// True when the code belongs to the header fields shared by the entity kinds, whether or not the
// record needs the pair as well.
bool ReadHeaderPair(DXFEntityHeader& header, int code, const QByteArray& value)
{
    switch (code) {
    case 8: SetField(header.layerName, value); return true;
    case 6: SetField(header.lineTypeName, value); return true;
    case 62: header.colour = ToInt16(value); return true;
    case 39: header.thickness = ToDouble(value); return true;
    case 48: header.lineTypeScale = ToDouble(value); return true;
    default: return false;
    }
}

void TakeEntityPair(DXFEntityHeader& header, DXFEntityData& data, int code, const QByteArray& value)
{
    // A header pair is finished here, except the layer name: lines and points also read their
    // layerNumber from it.
    if (ReadHeaderPair(header, code, value) && code != 8)
        return;
    // The alternative already held by data, set from EntityKindOf, picks the branch. Codes mean
    // different things per kind: 40 is a radius for a circle, a ratio for an ellipse and a height
    // for a text.
    std::visit(
        [&](auto& record) {
            using Record = std::decay_t<decltype(record)>;
            if constexpr (std::is_same_v<Record, DXFLineData>) {
                if (code == 8)
                    record.layerNumber = LayerNumber(value);
                ReadVector(record.start, code, 10, value);
                ReadVector(record.end, code, 11, value);
            } else if constexpr (std::is_same_v<Record, DXFPointData>) {
                if (code == 8)
                    record.layerNumber = LayerNumber(value);
                ReadVector(record.position, code, 10, value);
                if (code == 11)
                    record.directionX = ToDouble(value);
                else if (code == 21)
                    record.directionY = ToDouble(value);
                else if (code == 50)
                    record.angle = ToDouble(value);
            } else if constexpr (std::is_same_v<Record, DXFCircleData>) {
                ReadVector(record.centre, code, 10, value);
                if (code == 40)
                    record.radius = ToDouble(value);
            } else if constexpr (std::is_same_v<Record, DXFArcData>) {
                ReadVector(record.centre, code, 10, value);
                if (code == 40)
                    record.radius = ToDouble(value);
                else if (code == 50)
                    record.startAngle = ToDouble(value);
                else if (code == 51)
                    record.endAngle = ToDouble(value);
            } else if constexpr (std::is_same_v<Record, DXFEllipseData>) {
                ReadVector(record.centre, code, 10, value);
                ReadVector(record.majorAxisEnd, code, 11, value);
                if (code == 40)
                    record.ratio = ToDouble(value);
                else if (code == 41)
                    record.startParameter = ToDouble(value);
                else if (code == 42)
                    record.endParameter = ToDouble(value);
            } else if constexpr (std::is_same_v<Record, DXFTextData>) {
                ReadVector(record.insertion, code, 10, value);
                ReadVector(record.secondAlignment, code, 11, value);
                // justification packs two codes: 72 fills the low byte and 73 the high byte, each
                // keeping the other's bits, so they may come in either order. 72 with 1 and 73
                // with 2 give 0x0201.
                if (code == 40)
                    record.height = ToDouble(value);
                else if (code == 50)
                    record.rotation = ToDouble(value);
                else if (code == 41)
                    record.widthFactor = ToDouble(value);
                else if (code == 72)
                    record.justification = static_cast<uint16_t>((record.justification & 0xff00) | ToByte(value));
                else if (code == 73)
                    record.justification =
                        static_cast<uint16_t>((record.justification & 0x00ff) | (uint16_t(ToByte(value)) << 8));
                else if (code == 7)
                    SetField(record.styleName, value);
                else if (code == 1)
                    SetField(record.text, value);
            } else if constexpr (std::is_same_v<Record, DXFSolidData>) {
                // Corner i takes the codes 10 + i, 20 + i and 30 + i, so corner 2 is read from 12,
                // 22 and 32.
                for (int i = 0; i < 4; ++i)
                    ReadVector(record.corners[i], code, 10 + i, value);
            } else if constexpr (std::is_same_v<Record, DXFInsertData>) {
                ReadVector(record.insertion, code, 10, value);
                if (code == 41)
                    record.scaleX = ToDouble(value);
                else if (code == 42)
                    record.scaleY = ToDouble(value);
                else if (code == 43)
                    record.scaleZ = ToDouble(value);
                else if (code == 50)
                    record.rotation = ToDouble(value);
                else if (code == 2)
                    SetField(record.blockName, value);
            } else if constexpr (std::is_same_v<Record, DXFPolylineData>) {
                // Only the polyline's own pairs come here; ReadEntity collects its vertices and,
                // from them, its layerNumber.
                if (code == 70)
                    record.flags = ToUInt16(value);
                else if (code == 250)
                    record.tag = ToUInt16(value);
            } else if constexpr (std::is_same_v<Record, DXFDimensionData>) {
                ReadVector(record.point13, code, 13, value);
                ReadVector(record.point14, code, 14, value);
                ReadVector(record.definitionPoint, code, 10, value);
                if (code == 53)
                    record.textRotation = ToDouble(value);
                else if (code == 2)
                    SetField(record.blockName, value);
                else if (code == 3)
                    SetField(record.styleName, value);
                else if (code == 1)
                    SetField(record.text, value);
            }
        },
        data);
}

// The kind of an entity name and its empty record; none for names that are
// skipped.
DXFEntityKind EntityKindOf(const QByteArray& name, DXFEntityData& data, bool& lightweight)
{
    struct Entity {
        const char* name;
        DXFEntityKind kind;
        DXFEntityData empty;
        bool lightweight = false;
    };
    // The kind and the empty record of a row must agree: the record fixes the variant alternative,
    // and ReadEntity calls std::get for DXFPolylineData on the strength of the kind. The last flag
    // marks entities that carry their points in their own pairs instead of in VERTEX objects.
    static const Entity kEntities[] = {
        {"LINE", kDXFEntityLine, DXFLineData{}},
        {"POINT", kDXFEntityPoint, DXFPointData{}},
        {"CIRCLE", kDXFEntityCircle, DXFCircleData{}},
        {"ELLIPSE", kDXFEntityEllipse, DXFEllipseData{}},
        {"TEXT", kDXFEntityText, DXFTextData{}},
        {"ARC", kDXFEntityArc, DXFArcData{}},
        {"SOLID", kDXFEntitySolid, DXFSolidData{}},
        {"INSERT", kDXFEntityInsert, DXFInsertData{}},
        {"POLYLINE", kDXFEntityPolyline, DXFPolylineData{}},
        {"LWPOLYLINE", kDXFEntityPolyline, DXFPolylineData{}, true},
        {"SPLINE", kDXFEntityPolyline, DXFPolylineData{}, true},
        {"DIMENSION", kDXFEntityDimension, DXFDimensionData{}},
    };
    for (const Entity& entity : kEntities) {
        if (name == entity.name) {
            lightweight = entity.lightweight;
            // Assigning the empty record also clears what the previous entity left in the caller's
            // data.
            data = entity.empty;
            return entity.kind;
        }
    }
    lightweight = false;
    data = std::monostate{};
    return kDXFEntityNone;
}

} // namespace

DXFFileReader::DXFFileReader() = default;

DXFFileReader::~DXFFileReader() = default;

// Null when the file cannot be opened. Otherwise the caller owns the reader and ends it with
// Close, which deletes it.
DXFFileReader* DXFFileReader::Open(const QString& path)
{
    auto* reader = new DXFFileReader;
    reader->file.setFileName(path);
    if (!reader->file.open(QIODevice::ReadOnly)) {
        delete reader;
        return nullptr;
    }
    reader->fileSize = reader->file.size();
    reader->buffer.resize(kBufferSize);
    reader->bufferValid = reader->file.read(reader->buffer.data(), kBufferSize);
    // A failed read counts as an empty window, so NextByte tries the file again when the first
    // byte is wanted.
    if (reader->bufferValid < 0)
        reader->bufferValid = 0;
    return reader;
}

bool DXFFileReader::Close(DXFFileReader* reader)
{
    if (!reader)
        return false;
    // The closing EOF pair has to go out while the file is still open.
    if (reader->writing)
        WritePairString(reader, 0, "EOF");
    // The error state is taken before and after closing: the first catches earlier failures, the
    // second those of the close itself, which flushes buffered data. The reader is deleted
    // whatever the outcome.
    bool ok = reader->file.error() == QFileDevice::NoError;
    reader->file.close();
    ok = ok && reader->file.error() == QFileDevice::NoError;
    delete reader;
    return ok;
}

int DXFFileReader::NextByte()
{
    // fileSize was taken in Open, so bytes added to the file later are not read.
    if (position >= fileSize)
        return -1;
    // The window covers bufferStart up to, but not including, bufferStart + bufferValid. With 1000
    // and 500, positions 1000 to 1499 come from memory, while 999 and 1500 cause a reload.
    if (position < bufferStart || position >= bufferStart + bufferValid) {
        // The window moves to the position (forward reading, or a rewind to a
        // mark outside it).
        if (!file.seek(position))
            return -1;
        bufferStart = position;
        bufferValid = file.read(buffer.data(), kBufferSize);
        if (bufferValid <= 0) {
            // An empty window makes the next call load again instead of serving bytes that no
            // longer match bufferStart.
            bufferValid = 0;
            return -1;
        }
    }
    // The cast keeps bytes from 0x80 up positive; as a signed char, 0xFF would look like the -1
    // that means no byte.
    return static_cast<unsigned char>(buffer[static_cast<qsizetype>(position++ - bufferStart)]);
}

bool DXFFileReader::ReadLine(DXFFileReader* reader, QByteArray& line)
{
    if (!reader)
        return false;
    line.clear();
    int byte = reader->NextByte();
    // False only when there is no byte at all: an empty line gives true with an empty array, and a
    // last line without a line break is still returned.
    if (byte < 0)
        return false;
    while (byte >= 0 && byte != '\n' && byte != '\r') {
        line.append(static_cast<char>(byte));
        byte = reader->NextByte();
    }
    if (byte == '\r') {
        // LF, CR and CR LF all end a line. After a lone CR the byte read ahead belongs to the next
        // line, so the position goes back to it.
        qint64 afterCr = reader->position;
        if (reader->NextByte() != '\n')
            reader->position = afterCr;
    }
    return true;
}

bool DXFFileReader::ReadPair(DXFFileReader* reader, int& code, QByteArray& value)
{
    if (!reader)
        return false;
    QByteArray codeLine;
    // A refused code line is consumed but its value line is not, so a caller that tries again
    // takes the next line as a code. This lets the searches find their way back into step with the
    // pairs.
    if (!ReadLine(reader, codeLine) || codeLine.isEmpty() || codeLine.size() >= kCodeLineSize)
        return false;
    // Codes are padded with blanks at most: "  0" passes, while a sign, a tab or a letter refuses
    // the line.
    for (char c : codeLine)
        if (c != ' ' && (c < '0' || c > '9'))
            return false;
    QByteArray valueLine;
    // A code line without its value line is the end of the file, not a pair.
    if (!ReadLine(reader, valueLine))
        return false;
    // The reader and the caller's variables change only after both lines were read, so a failed
    // call leaves the previous pair in place.
    reader->groupCode = ToInt(codeLine);
    reader->value = valueLine;
    code = reader->groupCode;
    value = reader->value;
    return true;
}

// There is only one mark. ReadObjectPairs and FindPair set it themselves, so a mark does not
// survive a call to them.
void DXFFileReader::Mark(DXFFileReader* reader)
{
    if (reader)
        reader->mark = reader->position;
}

void DXFFileReader::Rewind(DXFFileReader* reader)
{
    // NextByte reloads the window when the mark lies outside it.
    if (reader)
        reader->position = reader->mark;
}

bool DXFFileReader::FindPair(DXFFileReader* reader, int code, const char* value)
{
    if (!reader || !value)
        return false;
    Mark(reader);
    // Kept in a local of its own so that both the position and the mark can be put back after a
    // vain search.
    qint64 start = reader->mark;
    int readCode = 0;
    QByteArray readValue;
    while (reader->position < reader->fileSize) {
        // Bad code lines are stepped over, not taken as the end of the search.
        if (!ReadPair(reader, readCode, readValue))
            continue;
        if (readCode == code && readValue == value)
            return true;
    }
    // Not found: the reader stands where it was, and the caller may look for something else from
    // there.
    reader->position = start;
    reader->mark = start;
    return false;
}

int DXFFileReader::NextSection(DXFFileReader* reader)
{
    if (!reader)
        return kDXFSectionNone;
    // The state of the former section goes first, so that table, block and entity reads are
    // refused if no further section is found.
    reader->section = kDXFSectionNone;
    reader->table = kDXFTableNone;
    reader->inBlock = false;
    // The search starts at the current position, so whatever is left unread of the former section
    // is passed over.
    if (!FindPair(reader, 0, "SECTION"))
        return kDXFSectionNone;
    int code = 0;
    QByteArray name;
    // The pair right after SECTION gives the name; its code is not compared with anything.
    if (!ReadPair(reader, code, name))
        return kDXFSectionNone;
    // An unknown name gives kDXFSectionOther, which keeps a section to be passed over apart from
    // kDXFSectionNone, the end of the sections.
    if (name == "HEADER")
        reader->section = kDXFSectionHeader;
    else if (name == "TABLES")
        reader->section = kDXFSectionTables;
    else if (name == "BLOCKS")
        reader->section = kDXFSectionBlocks;
    else if (name == "ENTITIES")
        reader->section = kDXFSectionEntities;
    else
        reader->section = kDXFSectionOther;
    return reader->section;
}

int DXFFileReader::NextTable(DXFFileReader* reader)
{
    if (!reader || reader->section != kDXFSectionTables)
        return kDXFTableNone;
    // No table counts as open until one is found; when the search meets ENDSEC, the section is
    // closed as well.
    reader->table = kDXFTableNone;
    if (!SeekInSection(reader, reader->section, "TABLE"))
        return kDXFTableNone;
    int code = 0;
    QByteArray value;
    if (!ReadPair(reader, code, value))
        return kDXFTableNone;
    // As with sections, kDXFTableOther stands for a table that is there but not read, and
    // kDXFTableNone for no further table.
    if (value == "LAYER")
        reader->table = kDXFTableLayer;
    else if (value == "LTYPE")
        reader->table = kDXFTableLineType;
    else if (value == "STYLE")
        reader->table = kDXFTableStyle;
    else if (value == "DIMSTYLE")
        reader->table = kDXFTableDimStyle;
    else
        reader->table = kDXFTableOther;
    return reader->table;
}

// The kind of the entry read, or kDXFTableNone. The latter may mean only that the current table
// held no entry to read: the section can still be open, and the next call then goes on to the
// following table.
int DXFFileReader::ReadTableEntry(DXFFileReader* reader, DXFTableEntry& entry)
{
    if (!reader || reader->section != kDXFSectionTables)
        return kDXFTableNone;
    // Opens the next table by itself when the former one is closed, so callers need not call
    // NextTable between tables.
    if (reader->table == kDXFTableNone && NextTable(reader) == kDXFTableNone) {
        reader->section = kDXFSectionNone;
        return kDXFTableNone;
    }
    const DXFTableKind kind = reader->table;
    const char* entryName = nullptr;
    switch (kind) {
    case kDXFTableDimStyle: entryName = "DIMSTYLE"; break;
    case kDXFTableLayer: entryName = "LAYER"; break;
    case kDXFTableLineType: entryName = "LTYPE"; break;
    case kDXFTableStyle: entryName = "STYLE"; break;
    default: break;
    }

    // The entry is looked for within its table: ENDTAB (or ENDSEC) ends it.
    int code = 0;
    QByteArray value;
    for (;;) {
        Mark(reader);
        if (!ReadPair(reader, code, value)) {
            if (reader->IsAtEnd())
                return kDXFTableNone;
            continue;
        }
        if (code != 0)
            continue;
        if (value == "ENDTAB" || value == "ENDSEC") {
            // The end marker is put back so that the closing code at the bottom of this method can
            // handle it, just as it does after an entry.
            Rewind(reader);
            break;
        }
        // entryName is null for a table of another kind, so its pairs are skipped up to its
        // ENDTAB.
        if (entryName && value == entryName)
            break;
    }

    int result = kDXFTableNone;
    // value still holds the pair that ended the loop, either the entry's name or an end marker.
    if (entryName && value == entryName) {
        entry.kind = kind;
        // Only the record of this kind is reset; the records of the other kinds in entry keep
        // their old contents.
        switch (kind) {
        case kDXFTableDimStyle: entry.dimStyle = DXFDimStyleRecord{}; break;
        case kDXFTableLayer: entry.layer = DXFLayerRecord{}; break;
        case kDXFTableLineType: entry.lineType = DXFLineTypeRecord{}; break;
        default: entry.textStyle = DXFTextStyleRecord{}; break;
        }
        entry.name[0] = '\0';
        entry.handle = 0;
        // Counts the code-49 values stored, and values beyond kDXFLineTypeElementCount are
        // dropped. It is separate from elementCount, which comes from code 73.
        int elements = 0;
        QByteArray next;
        // Code 2 goes to entry.name whatever the kind, and to the record's own name as well.
        bool ended = ReadObjectPairs(reader, next, [&](int pairCode, const QByteArray& pairValue) {
            if (pairCode == 2)
                SetField(entry.name, pairValue);
            switch (kind) {
            case kDXFTableLayer: {
                DXFLayerRecord& layer = entry.layer;
                if (pairCode == 2)
                    SetField(layer.name, pairValue);
                else if (pairCode == 70)
                    layer.flags = ToByte(pairValue);
                else if (pairCode == 62)
                    layer.colour = ToInt(pairValue);
                else if (pairCode == 6)
                    SetField(layer.lineTypeName, pairValue);
                break;
            }
            case kDXFTableLineType: {
                DXFLineTypeRecord& lineType = entry.lineType;
                if (pairCode == 2)
                    SetField(lineType.name, pairValue);
                else if (pairCode == 70)
                    lineType.flags = ToByte(pairValue);
                else if (pairCode == 3)
                    SetField(lineType.description, pairValue);
                else if (pairCode == 73)
                    lineType.elementCount = ToInt16(pairValue);
                else if (pairCode == 40)
                    lineType.totalLength = ToDouble(pairValue);
                else if (pairCode == 49 && elements < kDXFLineTypeElementCount)
                    lineType.elements[elements++] = ToDouble(pairValue);
                break;
            }
            case kDXFTableStyle: {
                DXFTextStyleRecord& style = entry.textStyle;
                if (pairCode == 2)
                    SetField(style.name, pairValue);
                else if (pairCode == 70)
                    style.flags = ToByte(pairValue);
                else if (pairCode == 71)
                    style.generationFlags = ToByte(pairValue);
                else if (pairCode == 3)
                    SetField(style.fontFile, pairValue);
                else if (pairCode == 40)
                    style.fixedHeight = ToDouble(pairValue);
                else if (pairCode == 41)
                    style.widthFactor = ToDouble(pairValue);
                else if (pairCode == 42)
                    style.lastHeight = ToDouble(pairValue);
                else if (pairCode == 50)
                    style.obliqueAngle = ToDouble(pairValue);
                break;
            }
            case kDXFTableDimStyle: {
                DXFDimStyleRecord& style = entry.dimStyle;
                switch (pairCode) {
                case 2: SetField(style.name, pairValue); break;
                case 70: style.flags = ToByte(pairValue); break;
                case 6: SetField(style.arrowBlock1, pairValue); break;
                case 7: SetField(style.arrowBlock2, pairValue); break;
                case 41: style.arrowSize = ToDouble(pairValue); break;
                case 42: style.extensionLineOffset = ToDouble(pairValue); break;
                case 44: style.extensionLineExtension = ToDouble(pairValue); break;
                case 46: style.dimensionLineExtension = ToDouble(pairValue); break;
                case 77: style.textPlacement = ToInt16(pairValue); break;
                case 140: style.textHeight = ToDouble(pairValue); break;
                case 147: style.textGap = ToDouble(pairValue); break;
                case 176: style.dimensionLineColour = ToInt16(pairValue); break;
                case 177: style.extensionLineColour = ToInt16(pairValue); break;
                case 178: style.textColour = ToInt16(pairValue); break;
                case 340: style.textStyleHandle = static_cast<uint32_t>(ToInt(pairValue)); break;
                default: break;
                }
                break;
            }
            default: break;
            }
        });
        result = kind;
        // The file ended or a code line was bad: the entry is returned with the pairs read so far,
        // and no end marker is looked for.
        if (!ended)
            return result;
        // Back to the code-0 pair after the entry, which may be the next entry or ENDTAB.
        Rewind(reader);
    }

    // After the entry: ENDTAB closes the table, an ENDSEC right after it the
    // section.
    Mark(reader);
    // Looking one pair ahead closes the table in the same call that returns its last entry, so the
    // state is already up to date when the caller gets that entry.
    const bool got = ReadPair(reader, code, value);
    if (got && code == 0 && value == "ENDTAB") {
        reader->table = kDXFTableNone;
        Mark(reader);
        if (ReadPair(reader, code, value) && code == 0 && value == "ENDSEC")
            reader->section = kDXFSectionNone;
        else
            Rewind(reader);
    } else if (got && code == 0 && value == "ENDSEC") {
        // An ENDSEC without an ENDTAB before it closes both the table and the section.
        reader->table = kDXFTableNone;
        reader->section = kDXFSectionNone;
    } else {
        // Usually this is the next entry of the same table, left for the next call.
        Rewind(reader);
    }
    return result;
}

namespace {

// After ENDBLK: its own pairs are skipped; an ENDSEC right after ends the
// section.
void FinishBlock(DXFFileReader* reader, DXFSectionKind& section, bool& inBlock)
{
    inBlock = false;
    QByteArray next;
    // The pair that ends the ENDBLK object is normally the next BLOCK, which is put back for
    // NextBlock to find.
    if (ReadObjectPairs(reader, next, [](int, const QByteArray&) {})) {
        if (next == "ENDSEC")
            section = kDXFSectionNone;
        else
            DXFFileReader::Rewind(reader);
    }
}

} // namespace

bool DXFFileReader::NextBlock(DXFFileReader* reader, DXFBlockRecord& block)
{
    if (!reader || reader->section != kDXFSectionBlocks)
        return false;
    // Entities of the former block that were not read are simply passed over by the search for the
    // next BLOCK.
    reader->inBlock = false;
    if (!SeekInSection(reader, reader->section, "BLOCK"))
        return false;
    block = DXFBlockRecord{};
    QByteArray next;
    bool ended = ReadObjectPairs(reader, next, [&](int pairCode, const QByteArray& pairValue) {
        // Both codes carry the name; when both are present, the later one stays.
        if (pairCode == 2 || pairCode == 3)
            SetField(block.name, pairValue);
        else if (pairCode == 8)
            SetField(block.layerName, pairValue);
        else if (pairCode == 70)
            block.flags = ToByte(pairValue);
        else
            ReadVector(block.basePoint, pairCode, 10, pairValue);
    });
    // The block's own pairs are returned even when the file breaks off, but inBlock stays false,
    // so ReadEntity reads nothing for it.
    if (!ended)
        return true;
    // ENDBLK directly after the block's pairs means a block without entities: it is finished here,
    // and ReadEntity is refused for it.
    if (next == "ENDBLK") {
        FinishBlock(reader, reader->section, reader->inBlock);
    } else {
        // The pair belongs to the first entity; it is put back, and inBlock opens the block for
        // ReadEntity.
        Rewind(reader);
        reader->inBlock = true;
    }
    return true;
}

bool DXFFileReader::ReadEntity(DXFFileReader* reader, DXFEntityHeader& header, DXFEntityData& data)
{
    if (!reader)
        return false;
    // This check also ends an entity walk: the call that returns the last entity has already
    // closed the block or the section, so the next one is false here.
    if (reader->section != kDXFSectionEntities && !(reader->section == kDXFSectionBlocks && reader->inBlock))
        return false;
    int code = 0;
    QByteArray name;
    Mark(reader);
    if (!ReadPair(reader, code, name))
        return false;
    // An entity has to start with a code-0 pair; another pair is put back and nothing is read.
    if (code != 0) {
        Rewind(reader);
        return false;
    }

    // The pair that ends the object read last: the list's end, or the next
    // entity.
    auto endOfList = [&](const QByteArray& next) -> bool {
        // The marker must fit the section being read. True means it was consumed and the list
        // closed, so the caller must not rewind.
        if (reader->section == kDXFSectionBlocks && next == "ENDBLK") {
            FinishBlock(reader, reader->section, reader->inBlock);
            return true;
        }
        if (reader->section == kDXFSectionEntities && next == "ENDSEC") {
            reader->section = kDXFSectionNone;
            return true;
        }
        return false;
    };

    // Goes round again only for entities that are skipped, with the name that ended one becoming
    // the next to look up. The SEQEND after a polyline's vertices, for example, is passed over in
    // this way.
    for (;;) {
        bool lightweight = false;
        const DXFEntityKind kind = EntityKindOf(name, data, lightweight);
        QByteArray next;
        if (kind == kDXFEntityNone) {
            if (!ReadObjectPairs(reader, next, [](int, const QByteArray&) {}))
                return false;
            if (next == "ENDBLK" || next == "ENDSEC") {
                endOfList(next);
                return false;
            }
            name = next;
            continue;
        }

        // Reset only once a kind is recognised, so skipped entities leave the caller's header
        // alone, though data becomes empty.
        header = DXFEntityHeader{};
        header.kind = kind;
        bool ended = false;
        if (lightweight) {
            auto& polyline = std::get<DXFPolylineData>(data);
            // The first pair after the name is not examined.
            QByteArray skipped;
            // If this pair turns out to be a code-0 pair, it already belongs to the next object,
            // and the mark lets the Rewind at the end give it back.
            Mark(reader);
            if (!ReadPair(reader, code, skipped))
                return true;
            if (code == 0) {
                next = skipped;
                ended = true;
            } else {
                // x waits here until code 20 completes the point. The pairs 10/1, 20/2, 10/5, 20/6
                // give the vertices (1, 2) and (5, 6); z and bulge keep their defaults.
                double x = 0.0;
                ended = ReadObjectPairs(reader, next, [&](int pairCode, const QByteArray& pairValue) {
                    if (pairCode == 10) {
                        x = ToDouble(pairValue);
                    } else if (pairCode == 20) {
                        DXFVertexData vertex;
                        vertex.x = x;
                        vertex.y = ToDouble(pairValue);
                        polyline.vertices.push_back(vertex);
                    }
                });
            }
        } else {
            ended = ReadObjectPairs(reader, next, [&](int pairCode, const QByteArray& pairValue) {
                TakeEntityPair(header, data, pairCode, pairValue);
            });
            if (kind == kDXFEntityPolyline) {
                auto& polyline = std::get<DXFPolylineData>(data);
                // Each vertex read leaves the name of the following object in next, so the loop
                // runs until something other than VERTEX comes or the file ends.
                while (ended && next == "VERTEX") {
                    DXFVertexData vertex;
                    ended = ReadObjectPairs(reader, next, [&](int pairCode, const QByteArray& pairValue) {
                        if (pairCode == 10)
                            vertex.x = ToDouble(pairValue);
                        else if (pairCode == 20)
                            vertex.y = ToDouble(pairValue);
                        else if (pairCode == 30)
                            vertex.z = ToDouble(pairValue);
                        else if (pairCode == 42)
                            vertex.bulge = ToDouble(pairValue);
                        else if (pairCode == 8) {
                            bool gaveDigits = false;
                            int16_t number = LayerNumber(pairValue, &gaveDigits);
                            // The polyline takes its number from its vertices, and the last layer
                            // name with digits decides: "1", then "A", leaves 1.
                            if (gaveDigits)
                                polyline.layerNumber = number;
                        }
                    });
                    // Added even when the file broke off inside the vertex, with the values read
                    // up to there.
                    polyline.vertices.push_back(vertex);
                }
            }
        }
        // The pair after the entity is put back unless it closed the list. When the pairs broke
        // off early there is nothing to put back, and the entity is still returned.
        if (ended && !endOfList(next))
            Rewind(reader);
        return true;
    }
}

bool DXFFileReader::WritePairReal(DXFFileReader* reader, int code, double value)
{
    // Open gives a read-only file, so writing through such a reader is refused with false.
    if (!reader || !reader->file.isWritable())
        return false;
    // Six decimals with a point in any locale: 1.5 is written as 1.500000. The one write call
    // takes the code and value lines together, so the pair is handed over as a whole.
    return reader->file.write(QByteArray::number(code) + '\n' + QByteArray::number(value, 'f', 6) + '\n') > 0;
}

bool DXFFileReader::WritePairInt(DXFFileReader* reader, int code, int value)
{
    if (!reader || !reader->file.isWritable())
        return false;
    return reader->file.write(QByteArray::number(code) + '\n' + QByteArray::number(value) + '\n') > 0;
}

bool DXFFileReader::WritePairString(DXFFileReader* reader, int code, const char* text)
{
    if (!reader || !text || !reader->file.isWritable())
        return false;
    // The text goes out as it is, so it must hold no line break: a second line would be read back
    // as a code and put the pairs after it out of step.
    return reader->file.write(QByteArray::number(code) + '\n' + QByteArray(text) + '\n') > 0;
}

} // namespace Quilvane
