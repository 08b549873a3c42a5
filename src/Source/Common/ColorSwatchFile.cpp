/*
 * Reads ".aco" and ".ase" bytes into colour records and writes ".aco" bytes. ReadSwatchBytes picks
 * the reader by extension; each reader moves one BigEndianCursor through the bytes and appends a
 * record once it has been read whole. A read that runs short sets damaged and ends the reading,
 * and the records gathered so far stay. AcoBytes writes both sections in the layout ReadAcoBytes
 * looks for, and its scaling by 257 is undone exactly by the reader's division.
 */
#include "Source/Common/ColorSwatchFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "Source/Common/ColorSwatchFileVersions.h"

namespace Quilvane {

namespace {

// Reads big-endian numbers from the bytes; a read past the end fails and
// leaves the position where it was.
class BigEndianCursor {
public:
    // Only a reference is kept, so the byte array must outlive the cursor.
    explicit BigEndianCursor(const QByteArray& bytes) : bytes(bytes) {}

    qsizetype Left() const { return bytes.size() - position; }
    qsizetype Position() const { return position; }
    void MoveTo(qsizetype at) { position = std::clamp<qsizetype>(at, 0, bytes.size()); }

    bool Skip(qint64 count)
    {
        // The count is 64 bits wide, so a 32-bit file length compares without wrapping. A negative
        // count, as from a block end that lies behind the position, is refused.
        if (count < 0 || count > Left())
            return false;
        position += static_cast<qsizetype>(count);
        return true;
    }
    bool Word(uint16_t& value)
    {
        if (Left() < 2)
            return false;
        value = static_cast<uint16_t>((Byte(0) << 8) | Byte(1));
        position += 2;
        return true;
    }
    bool Long(uint32_t& value)
    {
        if (Left() < 4)
            return false;
        value = (static_cast<uint32_t>(Byte(0)) << 24) | (static_cast<uint32_t>(Byte(1)) << 16) |
                (static_cast<uint32_t>(Byte(2)) << 8) | static_cast<uint32_t>(Byte(3));
        position += 4;
        return true;
    }
    bool Float(float& value)
    {
        uint32_t bits = 0;
        if (!Long(bits))
            return false;
        // Copying the bits reinterprets them as a float without converting the number.
        std::memcpy(&value, &bits, sizeof value);
        return true;
    }
    // count UTF-16 code units; the text ends at the first zero unit.
    bool Name(qint64 count, QString& name)
    {
        // Checking the whole length up front means the Word calls in the loop cannot fail, and a
        // refused name consumes none of its units.
        if (count < 0 || count > Left() / 2)
            return false;
        name.clear();
        bool ended = false;
        for (qint64 i = 0; i < count; ++i) {
            uint16_t unit = 0;
            Word(unit);
            // The loop runs on after the zero unit, so the position ends behind all count units,
            // where the next field starts.
            if (unit == 0)
                ended = true;
            if (!ended)
                name.append(QChar(unit));
        }
        return true;
    }

private:
    // Callers check Left() first. The cast to an unsigned byte matters where char is signed: 0xFF
    // would otherwise widen to a huge number and spoil the combined value.
    unsigned Byte(qsizetype offset) const { return static_cast<uint8_t>(bytes[position + offset]); }

    const QByteArray& bytes;
    qsizetype position = 0;
};

// A record's five words: the colour space and four values.
struct AcoColorWords {
    uint16_t space = 0;
    uint16_t w = 0, x = 0, y = 0, z = 0;
};

bool ReadAcoWords(BigEndianCursor& cursor, AcoColorWords& words)
{
    // One test for all five words, so a partial record consumes nothing.
    if (cursor.Left() < 10)
        return false;
    cursor.Word(words.space);
    cursor.Word(words.w);
    cursor.Word(words.x);
    cursor.Word(words.y);
    cursor.Word(words.z);
    return true;
}

// The record of the words, or none for a space that gives no colour (Lab
// sets labFound).
std::optional<SwatchRecord> RecordOfAco(const AcoColorWords& words, SwatchFileContent& content)
{
    SwatchRecord record;
    // Dividing by 257 maps 65535 to 255 exactly, and dividing by 183 maps the hue word to 0 to
    // 358.
    switch (words.space) {
    case kSwatchSpaceRgb: record = {kSwatchSpaceRgb, {words.w / 257, words.x / 257, words.y / 257, 0}, {}}; break;
    case kSwatchSpaceHsb: record = {kSwatchSpaceHsb, {words.w / 183, words.x / 257, words.y / 257, 0}, {}}; break;
    // The words run opposite to the record: 0 is full ink and becomes 255, 65535 is no ink and
    // becomes 0.
    case kSwatchSpaceCmyk:
        record = {
            kSwatchSpaceCmyk, {255 - words.w / 257, 255 - words.x / 257, 255 - words.y / 257, 255 - words.z / 257}, {}};
        break;
    case kSwatchSpaceGray: {
        // Values past full black are read as black.
        const int w = std::min<int>(words.w, kAcoGrayFull);
        // 0 gives 255 (white), 5000 gives 127 and 10000 gives 0. Without the limit above, larger
        // words would give negative values.
        const int gray = (kAcoGrayFull - w) * 255 / kAcoGrayFull;
        record = {kSwatchSpaceGray, {gray, 0, 0, 0}, {}};
        break;
    }
    case kSwatchSpaceLab: content.labFound = true; return std::nullopt;
    default: return std::nullopt;
    }
    return record;
}

// count records of the section at the cursor; named ones carry a 32-bit
// length and the UTF-16 name after the five words.
void ReadAcoSection(BigEndianCursor& cursor, int count, bool named, SwatchFileContent& content)
{
    for (int i = 0; i < count; ++i) {
        AcoColorWords words;
        QString name;
        uint32_t length = 0;
        // The order follows the file: words, then length, then name. A record cut off inside its
        // name is dropped even though its colour was read.
        if (!ReadAcoWords(cursor, words) || (named && (!cursor.Long(length) || !cursor.Name(length, name)))) {
            content.damaged = true;
            return;
        }
        // A colour space without a record has still been consumed, so the next record starts at
        // the right place.
        if (std::optional<SwatchRecord> record = RecordOfAco(words, content)) {
            record->name = name;
            content.records.push_back(*record);
        }
    }
}

// A float value of an ".ase" colour scaled to 0 to 255.
int ScaledUnit(float value)
{
    // Written as a negated comparison so that NaN also gives 0; converting NaN to int would be
    // undefined.
    if (!(value > 0.0f))
        return 0;
    // The fraction is cut off, not rounded: 0.5 gives 127.
    return static_cast<int>(std::min(value, 1.0f) * 255.0f);
}

// The body of a colour-entry block that starts at the cursor and, by its
// block length, ends at bodyEnd. False when the file ends inside it.
bool ReadAseColor(BigEndianCursor& cursor, qint64 bodyEnd, SwatchFileContent& content)
{
    uint16_t nameLength = 0;
    QString name;
    char model = 0;
    if (!cursor.Word(nameLength) || !cursor.Name(nameLength, name) || cursor.Left() < 4)
        return false;
    uint32_t modelBytes = 0;
    cursor.Long(modelBytes);
    // The model is a four-letter code and its first letter sits in the top byte; the other three
    // are not looked at.
    model = static_cast<char>(modelBytes >> 24);
    int valueCount = 0;
    // These models are read field by field, up to the colour type word; bodyEnd serves only to
    // step over the others.
    if (model == 'R' || model == 'L')
        valueCount = 3;
    else if (model == 'C')
        valueCount = 4;
    else
        // A model of which no colour is made: its values are stepped over by
        // the block length, whatever their number.
        return cursor.Skip(bodyEnd - cursor.Position());
    float values[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    for (int i = 0; i < valueCount; ++i)
        if (!cursor.Float(values[i]))
            return false;
    uint16_t colorType = 0;
    // The value is not used, but the word must be stepped over to reach the next block. The record
    // is added after it, so a block cut off here leaves none.
    if (!cursor.Word(colorType))
        return false;
    if (model == 'L') {
        content.labFound = true;
        return true;
    }
    SwatchRecord record;
    record.space = model == 'R' ? kSwatchSpaceRgb : kSwatchSpaceCmyk;
    // CMYK is not inverted here: 1.0 is full ink and gives 255, the same meaning the ".aco"
    // records have after their inversion.
    for (int i = 0; i < valueCount; ++i)
        record.values[i] = ScaledUnit(values[i]);
    record.name = name;
    content.records.push_back(record);
    return true;
}

void AppendWord(QByteArray& bytes, uint16_t value)
{
    bytes.append(static_cast<char>(value >> 8));
    bytes.append(static_cast<char>(value & 0xFF));
}

void AppendLong(QByteArray& bytes, uint32_t value)
{
    AppendWord(bytes, static_cast<uint16_t>(value >> 16));
    AppendWord(bytes, static_cast<uint16_t>(value & 0xFFFF));
}

uint16_t Wide(int channel)
{
    // Clamping first keeps the product within 16 bits: 255 * 257 is 65535. A channel of 128 is
    // written as 32896 and reads back as 128.
    return static_cast<uint16_t>(std::clamp(channel, 0, 255) * 257);
}

void AppendRgbWords(QByteArray& bytes, const SwatchColor& color)
{
    AppendWord(bytes, kSwatchSpaceRgb);
    AppendWord(bytes, Wide(color.red));
    AppendWord(bytes, Wide(color.green));
    AppendWord(bytes, Wide(color.blue));
    // RGB has no fourth value, but a record is five words long in either section.
    AppendWord(bytes, 0);
}

} // namespace

SwatchFileContent ReadAcoBytes(const QByteArray& bytes)
{
    SwatchFileContent content;
    BigEndianCursor cursor(bytes);
    uint16_t version = 0;
    uint16_t count = 0;
    if (!cursor.Word(version) || !cursor.Word(count)) {
        content.damaged = true;
        return content;
    }
    if (count == 0)
        return content;
    if (version == kAcoVersionNamed) {
        ReadAcoSection(cursor, count, true, content);
    } else if (version == kAcoVersionPlain) {
        uint16_t next = 0;
        // Looks past the version-1 records, ten bytes each, for a version-2 section: with 3
        // colours its version word is at offset 34. If the records are cut short or another word
        // follows, the cursor goes back to offset 4 and the plain records are read, which also
        // flags a short file as damaged.
        if (cursor.Skip(qint64(count) * 10) && cursor.Word(next) && next == kAcoVersionNamed) {
            uint16_t namedCount = 0;
            // Read only to step over it; the loop uses the first count.
            if (!cursor.Word(namedCount)) {
                content.damaged = true;
                return content;
            }
            ReadAcoSection(cursor, count, true, content);
        } else {
            cursor.MoveTo(4);
            ReadAcoSection(cursor, count, false, content);
        }
    }
    return content;
}

SwatchFileContent ReadAseBytes(const QByteArray& bytes)
{
    SwatchFileContent content;
    BigEndianCursor cursor(bytes);
    uint32_t signature = 0;
    uint32_t version = 0;
    uint32_t countBits = 0;
    // The signature and version are read to reach the block count and are not compared with
    // anything.
    if (!cursor.Long(signature) || !cursor.Long(version) || !cursor.Long(countBits)) {
        content.damaged = true;
        return content;
    }
    // The count is taken as signed, so one with the top bit set is negative and no block is read.
    // A large positive count ends at the first block header that cannot be read.
    const int32_t count = static_cast<int32_t>(countBits);
    for (int32_t i = 0; i < count; ++i) {
        uint16_t type = 0;
        uint32_t length = 0;
        if (!cursor.Word(type) || !cursor.Long(length)) {
            content.damaged = true;
            return content;
        }
        // 64-bit arithmetic, so a length near the 32-bit limit cannot wrap to a smaller end.
        const qint64 bodyEnd = cursor.Position() + qint64(length);
        bool whole = true;
        if (type == kAseGroupStart)
            whole = cursor.Skip(length & 0xFFFF);
        else if (type == kAseColorEntry)
            whole = ReadAseColor(cursor, bodyEnd, content);
        else if (type != kAseGroupEnd)
            whole = cursor.Skip(length);
        if (!whole) {
            content.damaged = true;
            return content;
        }
    }
    return content;
}

SwatchFileContent ReadSwatchBytes(const QByteArray& bytes, const QString& extension)
{
    const QString lower = extension.toLower();
    if (lower == QLatin1String("aco"))
        return ReadAcoBytes(bytes);
    if (lower == QLatin1String("ase"))
        return ReadAseBytes(bytes);
    return {};
}

std::optional<QByteArray> AcoBytes(const std::vector<SwatchColor>& colors)
{
    if (colors.size() > static_cast<size_t>(kAcoMaxColors))
        return std::nullopt;
    // The limit above guarantees that the size fits 16 bits.
    const auto count = static_cast<uint16_t>(colors.size());
    QByteArray bytes;
    AppendWord(bytes, kAcoVersionPlain);
    AppendWord(bytes, count);
    for (const SwatchColor& color : colors)
        AppendRgbWords(bytes, color);
    // The second section repeats every colour, this time with its name. It must follow the plain
    // records directly, since ReadAcoBytes expects it there.
    AppendWord(bytes, kAcoVersionNamed);
    AppendWord(bytes, count);
    for (const SwatchColor& color : colors) {
        AppendRgbWords(bytes, color);
        // The length counts UTF-16 units including the closing zero: "Red" is written as 4, three
        // units and a zero. Name drops that zero on reading.
        AppendLong(bytes, static_cast<uint32_t>(color.name.size() + 1));
        for (const QChar unit : color.name)
            AppendWord(bytes, unit.unicode());
        AppendWord(bytes, 0);
    }
    return bytes;
}

} // namespace Quilvane
