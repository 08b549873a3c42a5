/*
 * Writes a record tree as binary FBX bytes and reads it back. A record is a header (absolute end
 * offset, value count, byte length of the values, name length), then the name, the values and the
 * child records; an all-zero header closes a list. Writer appends to one string and patches
 * offsets once the sizes are known. Reader walks the bytes with a single position and checks
 * lengths against the end of the enclosing record. Offsets take 4 or 8 bytes depending on the file
 * version. Write and Read build their result aside and hand it over only on success.
 */
#include "Source/Fbx/Sdk/FbxBinaryFile.h"

#include <cmath>
#include <cstring>
#include <limits>

#include <zlib.h>

#include "Source/Fbx/Sdk/FbxFileVersions.h"

namespace {

using Type = FbxRecordValue::Type;

// "Kaydara FBX Binary", two spaces, a zero, 0x1a, 0x00.
constexpr std::string_view kMagic{"Kaydara FBX Binary  \x00\x1a\x00", 23};
// The magic is followed by the version as four bytes, so the first record starts at byte 27.
constexpr size_t kHeaderSize = kMagic.size() + 4;
constexpr std::string_view kFooterId{"\xfa\xbc\xab\x09\xd0\xc8\xd4\x66\xb1\x76\xfb\x83\x1c\xf7\x26\x7e", 16};
constexpr std::string_view kFooterMagic{"\xf8\x5a\x8c\x6a\xde\xf5\xd9\x7e\xec\xe9\x0c\xe3\x75\x8f\x29\x0b", 16};
constexpr size_t kFooterAlignment = 16;
constexpr size_t kFooterZeros = 120;

constexpr uint32_t kArrayPlain = 0;
constexpr uint32_t kArrayDeflated = 1;
// Smaller arrays gain nothing from compression.
constexpr size_t kCompressArraysFrom = 128;
// zlib inflates at most about 1032 bytes from one.
constexpr uint64_t kInflateRatio = 1032;
// Caps the inflated size at 2 GiB. Plain arrays need no such cap, because their bytes must be
// present in the file.
constexpr uint64_t kMaxArrayBytes = uint64_t(1) << 31;
// Real files nest about six deep; the bound keeps the stack.
constexpr int kMaxRecordDepth = 64;
// The header stores the name length in a single byte.
constexpr size_t kMaxNameLength = 255;

// Bytes that one element takes in the file, which differs from memory, where reals are held as
// double and integers as int64_t. Types that are not arrays give 0.
size_t ElementSize(Type type)
{
    switch (type) {
    case Type::FloatArray: return 4;
    case Type::DoubleArray: return 8;
    case Type::Int64Array: return 8;
    case Type::Int32Array: return 4;
    case Type::BoolArray: return 1;
    default: return 0;
    }
}

bool IsKnownType(char code)
{
    // strchr also finds the terminating zero of its string, so a zero byte would pass as a type
    // without the second test.
    return std::strchr("YCIFDLSRfdlib", code) != nullptr && code != '\0';
}

// ---- writing

class Writer {
public:
    Writer(std::string& out, bool wide) : out(out), wide(wide) {}

    template <typename T>
    void Put(T value)
    {
        char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T)); // the layers run on little-endian x86-64 only
        out.append(bytes, sizeof(T));
    }
    // The narrow form cuts off the upper half without a word; WriteRecord calls Fits before it
    // returns success, so a cut offset never reaches the caller.
    void PutOffset(uint64_t value)
    {
        if (wide)
            Put<uint64_t>(value);
        else
            Put<uint32_t>(static_cast<uint32_t>(value));
    }
    // Takes an index instead of a pointer because the string may move as it grows, and copies
    // bytes because a record can start at an unaligned place.
    void PatchOffset(size_t at, uint64_t value)
    {
        if (wide) {
            std::memcpy(&out[at], &value, sizeof(uint64_t));
        } else {
            const uint32_t narrow = static_cast<uint32_t>(value);
            std::memcpy(&out[at], &narrow, sizeof(uint32_t));
        }
    }
    size_t OffsetSize() const { return wide ? 8 : 4; }
    bool Fits(uint64_t value) const { return wide || value <= std::numeric_limits<uint32_t>::max(); }

    bool WriteRecord(const FbxRecord& record, int depth, std::string& error);
    // Has the size of a record header with an empty name: three offsets and the name length byte,
    // 13 bytes in the narrow form and 25 in the wide one.
    void WriteNull() { out.append(3 * OffsetSize() + 1, '\0'); }

private:
    bool WriteValue(const FbxRecordValue& value, std::string& error);
    bool WriteArray(const FbxRecordValue& value, std::string& error);

    // Write appends to this same string directly between calls to the writer, so both always
    // continue at its end. The string has to begin with the file header, since its size serves as
    // the absolute file offset.
    std::string& out;
    bool wide;
};

// Packs the elements to their width in the file, then writes the element count, the encoding, the
// stored byte length and the data. The type code has already been written by WriteValue.
bool Writer::WriteArray(const FbxRecordValue& value, std::string& error)
{
    const Type type = value.GetType();
    std::string raw;
    const size_t count = value.ArraySize();
    raw.reserve(count * ElementSize(type));
    auto append = [&raw](const auto element) {
        char bytes[sizeof(element)];
        std::memcpy(bytes, &element, sizeof(element));
        raw.append(bytes, sizeof(element));
    };
    if (type == Type::FloatArray || type == Type::DoubleArray) {
        for (double r : value.AsDoubles()) {
            if (type == Type::FloatArray)
                append(static_cast<float>(r));
            else
                append(r);
        }
    } else {
        for (int64_t i : value.AsInts()) {
            if (type == Type::Int64Array)
                append(i);
            else if (type == Type::Int32Array)
                append(static_cast<int32_t>(i));
            else
                append(static_cast<uint8_t>(i));
        }
    }
    // Both numbers are stored in 32 bits. The byte size is tested as well as the count, since 600
    // million doubles are a valid count but take 4.8 billion bytes.
    if (count > std::numeric_limits<uint32_t>::max() || raw.size() > std::numeric_limits<uint32_t>::max()) {
        error = "An array is too long for an FBX file.";
        return false;
    }
    Put<uint32_t>(static_cast<uint32_t>(count));
    // 15 doubles make 120 bytes and stay plain; 16 make 128 and are compressed.
    if (raw.size() < kCompressArraysFrom) {
        Put<uint32_t>(kArrayPlain);
        Put<uint32_t>(static_cast<uint32_t>(raw.size()));
        out += raw;
        return true;
    }
    // Goes in as the capacity of the buffer and comes back as the size really used, so only that
    // many bytes are appended below.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
                  static_cast<uLong>(raw.size()), Z_DEFAULT_COMPRESSION) != Z_OK) {
        error = "An array of the FBX file could not be compressed.";
        return false;
    }
    Put<uint32_t>(kArrayDeflated);
    Put<uint32_t>(static_cast<uint32_t>(packedSize));
    out.append(packed.data(), packedSize);
    return true;
}

bool Writer::WriteValue(const FbxRecordValue& value, std::string& error)
{
    const Type type = value.GetType();
    // The enumerators of Type are the type codes of the file, so the cast is the whole mapping;
    // ReadValue casts back the same way.
    out.push_back(static_cast<char>(type));
    switch (type) {
    case Type::Int16: Put<int16_t>(static_cast<int16_t>(value.AsInt())); return true;
    case Type::Bool: Put<uint8_t>(static_cast<uint8_t>(value.AsInt())); return true;
    case Type::Int32: Put<int32_t>(static_cast<int32_t>(value.AsInt())); return true;
    case Type::Float: Put<float>(static_cast<float>(value.AsDouble())); return true;
    case Type::Double: Put<double>(value.AsDouble()); return true;
    case Type::Int64: Put<int64_t>(value.AsInt()); return true;
    case Type::String:
    case Type::Raw:
        if (value.AsText().size() > std::numeric_limits<uint32_t>::max()) {
            error = "A text is too long for an FBX file.";
            return false;
        }
        Put<uint32_t>(static_cast<uint32_t>(value.AsText().size()));
        out += value.AsText();
        return true;
    default: return WriteArray(value, error);
    }
}

// Writes zeros for the end offset and the value length, and fills them in when the values and
// children are out. In the narrow form, a record at byte 27 with a name of 7 letters and one Int32
// has its name at 40, its value at 47 and its end at 52; the header then holds end 52, count 1 and
// length 5. On failure the output keeps a partial record, which is why Write works on a string of
// its own.
bool Writer::WriteRecord(const FbxRecord& record, int depth, std::string& error)
{
    if (record.name.size() > kMaxNameLength) {
        error = "The record name \"" + record.name.substr(0, 32) + "...\" is too long for an FBX file.";
        return false;
    }
    if (depth > kMaxRecordDepth) {
        error = "The records of the FBX file nest too deep.";
        return false;
    }
    const size_t start = out.size();
    PutOffset(0);
    PutOffset(record.values.size());
    PutOffset(0);
    Put<uint8_t>(static_cast<uint8_t>(record.name.size()));
    out += record.name;
    const size_t valuesStart = out.size();
    for (const FbxRecordValue& value : record.values) {
        if (!WriteValue(value, error))
            return false;
    }
    // The length field is the third offset. It has to be patched before the children are written,
    // as it covers the values alone.
    PatchOffset(start + 2 * OffsetSize(), out.size() - valuesStart);
    // A record without values ends with a null record as well, the way
    // readers expect it.
    if (!record.children.empty() || record.values.empty()) {
        for (const FbxRecord& child : record.children) {
            if (!WriteRecord(child, depth + 1, error))
                return false;
        }
        WriteNull();
    }
    // This one test covers all three offsets: the value count and the value length cannot exceed
    // the total size written so far.
    if (!Fits(out.size())) {
        error = "The FBX file is too large for its version; export it as FBX201600.";
        return false;
    }
    PatchOffset(start, out.size());
    return true;
}

// ---- reading

class Reader {
public:
    Reader(std::string_view bytes, bool wide) : bytes(bytes), wide(wide) {}

    // Absolute position in the file, like the end offsets and the limits, so they can be compared
    // directly. It stays at or below the current limit.
    size_t pos = kHeaderSize;
    std::string error;

    // Keeps the first message, with the position where reading stopped. It returns false so that a
    // check can fail and return in one statement.
    bool Fail(const std::string& message)
    {
        if (error.empty())
            error = message + " (at byte " + std::to_string(pos) + ").";
        return false;
    }

    template <typename T>
    bool Get(T& value, size_t limit)
    {
        // The subtraction is unsigned and wraps to a huge number if pos lies beyond limit; the
        // second test catches that case.
        if (limit - pos < sizeof(T) || pos > limit)
            return Fail("The FBX file ends inside a record");
        std::memcpy(&value, bytes.data() + pos, sizeof(T));
        pos += sizeof(T);
        return true;
    }
    bool GetOffset(uint64_t& value, size_t limit)
    {
        if (wide)
            return Get<uint64_t>(value, limit);
        uint32_t narrow = 0;
        if (!Get<uint32_t>(narrow, limit))
            return false;
        value = narrow;
        return true;
    }

    // isNull tells the null record that ends a list.
    bool ReadRecord(FbxRecord& record, bool& isNull, size_t limit, int depth);

private:
    bool ReadValue(FbxRecordValue& value, size_t limit);
    bool ReadArray(Type type, FbxRecordValue& value, size_t limit);
    template <typename T>
    bool ReadInteger(Type type, FbxRecordValue& value, size_t limit);
    template <typename T>
    bool ReadReal(Type type, FbxRecordValue& value, size_t limit);

    std::string_view bytes;
    bool wide;
};

// A float widens to double with its infinity or NaN intact, so one test serves both widths.
bool Finite(double value)
{
    return std::isfinite(value);
}

// T gives the width and sign of the number in the file, while type is kept in the value so that it
// can be written back in the same form.
template <typename T>
bool Reader::ReadInteger(Type type, FbxRecordValue& value, size_t limit)
{
    T v = 0;
    if (!Get(v, limit))
        return false;
    value = FbxRecordValue::Integer(type, v);
    return true;
}

template <typename T>
bool Reader::ReadReal(Type type, FbxRecordValue& value, size_t limit)
{
    T v = 0;
    if (!Get(v, limit))
        return false;
    if (!Finite(v))
        return Fail("A value of the FBX file is not a finite number");
    value = FbxRecordValue::Real(type, v);
    return true;
}

// Reads the count, the encoding and the stored length, brings the data to its plain form if
// needed, and widens the elements to double or int64_t. The claimed size is checked before memory
// is reserved for it.
bool Reader::ReadArray(Type type, FbxRecordValue& value, size_t limit)
{
    uint32_t count = 0, encoding = 0, stored = 0;
    if (!Get(count, limit) || !Get(encoding, limit) || !Get(stored, limit))
        return false;
    if (stored > limit - pos)
        return Fail("An array of the FBX file is longer than its record");
    // Widened before multiplying: a 32-bit count times 8 would overflow 32 bits.
    const uint64_t size = uint64_t(count) * ElementSize(type);
    std::string inflated;
    const char* data = bytes.data() + pos;
    if (encoding == kArrayPlain) {
        if (stored != size)
            return Fail("An array of the FBX file has a wrong length");
    } else if (encoding == kArrayDeflated) {
        // 100 stored bytes may claim at most 101 * 1032 = 104232 bytes, or 13029 doubles. A small
        // file thus cannot force a huge allocation.
        if (size > kMaxArrayBytes || size > (uint64_t(stored) + 1) * kInflateRatio)
            return Fail("A compressed array of the FBX file claims more elements than it can hold");
        inflated.resize(size);
        uLongf got = static_cast<uLongf>(size);
        const int result =
            uncompress(reinterpret_cast<Bytef*>(inflated.data()), &got, reinterpret_cast<const Bytef*>(data), stored);
        // A stream that ends early still returns Z_OK but with a smaller size, so both are
        // compared. One that holds more than claimed fails in uncompress.
        if (result != Z_OK || got != size)
            return Fail("A compressed array of the FBX file is damaged");
        // From here data points into inflated, which must live until the elements are copied.
        data = inflated.data();
    } else {
        return Fail("An array of the FBX file has the unknown encoding " + std::to_string(encoding));
    }
    // Advances by the stored length, not by the inflated size, to reach the next value.
    pos += stored;
    if (type == Type::FloatArray || type == Type::DoubleArray) {
        std::vector<double> reals(count);
        for (uint32_t i = 0; i < count; ++i) {
            if (type == Type::FloatArray) {
                float f = 0;
                // Copied bytewise because array data in the file has no alignment.
                std::memcpy(&f, data + size_t(i) * 4, 4);
                reals[i] = f;
            } else {
                std::memcpy(&reals[i], data + size_t(i) * 8, 8);
            }
            if (!Finite(reals[i]))
                return Fail("An array of the FBX file holds a number that is not finite");
        }
        value = FbxRecordValue::Reals(type, std::move(reals));
        return true;
    }
    std::vector<int64_t> integers(count);
    for (uint32_t i = 0; i < count; ++i) {
        if (type == Type::Int64Array) {
            std::memcpy(&integers[i], data + size_t(i) * 8, 8);
        } else if (type == Type::Int32Array) {
            int32_t n = 0;
            std::memcpy(&n, data + size_t(i) * 4, 4);
            integers[i] = n;
        } else {
            // The cast keeps a byte of 0xff as 255; a signed char would widen to -1.
            integers[i] = static_cast<uint8_t>(data[i]);
        }
    }
    value = FbxRecordValue::Integers(type, std::move(integers));
    return true;
}

// Reads the type code and then the payload it calls for. The limit is the end of the record's
// values, so a damaged length cannot reach into the children.
bool Reader::ReadValue(FbxRecordValue& value, size_t limit)
{
    char code = 0;
    if (!Get(code, limit))
        return false;
    if (!IsKnownType(code))
        return Fail("A value of the FBX file has the unknown type " + std::to_string(static_cast<uint8_t>(code)));
    const Type type = static_cast<Type>(code);
    switch (type) {
    case Type::Int16: return ReadInteger<int16_t>(type, value, limit);
    case Type::Bool: return ReadInteger<uint8_t>(type, value, limit);
    case Type::Int32: return ReadInteger<int32_t>(type, value, limit);
    case Type::Int64: return ReadInteger<int64_t>(type, value, limit);
    case Type::Float: return ReadReal<float>(type, value, limit);
    case Type::Double: return ReadReal<double>(type, value, limit);
    case Type::String:
    case Type::Raw: {
        uint32_t length = 0;
        if (!Get(length, limit))
            return false;
        if (length > limit - pos)
            return Fail("A text of the FBX file is longer than its record");
        value = FbxRecordValue::Text(bytes.substr(pos, length), type);
        pos += length;
        return true;
    }
    // The codes that IsKnownType lets through and no case above takes are the array types.
    default: return ReadArray(type, value, limit);
    }
}

// Reads one record and, recursively, its children, leaving pos just behind it. A null record sets
// isNull and leaves record unfilled. The limit is the end of the enclosing record, or of the file
// at the top, so a child can never run past its parent.
bool Reader::ReadRecord(FbxRecord& record, bool& isNull, size_t limit, int depth)
{
    if (depth > kMaxRecordDepth)
        return Fail("The records of the FBX file nest too deep");
    uint64_t end = 0, count = 0, length = 0;
    uint8_t nameLength = 0;
    if (!GetOffset(end, limit) || !GetOffset(count, limit) || !GetOffset(length, limit) || !Get(nameLength, limit))
        return false;
    // All four fields must be zero; a record with only an empty name is still a record.
    isNull = end == 0 && count == 0 && length == 0 && nameLength == 0;
    if (isNull)
        return true;
    // An end inside the record's own header would make every length below
    // look unbounded.
    if (end < pos || end > limit)
        return Fail("A record of the FBX file ends outside its list");
    const size_t recordEnd = static_cast<size_t>(end);
    if (nameLength > recordEnd - pos)
        return Fail("A record name of the FBX file is longer than its record");
    record.name = std::string(bytes.substr(pos, nameLength));
    pos += nameLength;
    if (length > recordEnd - pos)
        return Fail("The values of a record of the FBX file are longer than the record");
    const size_t valuesEnd = pos + static_cast<size_t>(length);
    // Every value takes two bytes at least.
    if (count > length / 2)
        return Fail("A record of the FBX file claims more values than it holds");
    // The count is now bounded by bytes that are really in the file, so a forged one cannot make
    // this allocation run away.
    record.values.resize(static_cast<size_t>(count));
    for (FbxRecordValue& value : record.values) {
        if (!ReadValue(value, valuesEnd))
            return false;
    }
    // Bytes left over would otherwise be taken for the header of the first child.
    if (pos != valuesEnd)
        return Fail("The values of a record of the FBX file do not fill their length");
    // Does not run for a record that ends with its values. Each pass consumes at least a header,
    // so the loop comes to an end.
    while (pos < recordEnd) {
        FbxRecord child;
        bool childNull = false;
        if (!ReadRecord(child, childNull, recordEnd, depth + 1))
            return false;
        if (childNull)
            break;
        record.children.push_back(std::move(child));
    }
    // Catches a null record that comes before the end the header promised.
    if (pos != recordEnd)
        return Fail("The children of a record of the FBX file do not fill it");
    return true;
}

} // namespace

bool FbxBinaryFile::IsBinary(std::string_view bytes)
{
    return bytes.size() >= kMagic.size() && bytes.substr(0, kMagic.size()) == kMagic;
}

// Builds the header, the top-level records with their closing null record, and the footer with its
// padding and a second copy of the version. A failure leaves out as it was.
bool FbxBinaryFile::Write(const FbxRecord& root, uint32_t version, std::string& out, std::string& error)
{
    if (!IsReadableFbxFileVersion(version)) {
        error = "The FBX file version " + std::to_string(version) + " cannot be written.";
        return false;
    }
    std::string bytes(kMagic);
    Writer writer(bytes, version >= kFbxFileVersionWideRecords);
    writer.Put<uint32_t>(version);
    for (const FbxRecord& record : root.children) {
        if (!writer.WriteRecord(record, 1, error))
            return false;
    }
    writer.WriteNull();
    bytes += kFooterId;
    bytes.append(4, '\0');
    // Gives 1 to 16 bytes, never 0: a size of 100 gets 12 and becomes 112, while a size of 112
    // gets a full 16.
    const size_t pad = kFooterAlignment - bytes.size() % kFooterAlignment;
    bytes.append(pad, '\0');
    writer.Put<uint32_t>(version);
    bytes.append(kFooterZeros, '\0');
    bytes += kFooterMagic;
    out = std::move(bytes);
    return true;
}

// Reads records up to the top-level null record and stops there; the footer is not looked at. On
// failure root and version keep their old content.
bool FbxBinaryFile::Read(std::string_view bytes, FbxRecord& root, uint32_t& version, std::string& error)
{
    // IsBinary asks only for the 23 magic bytes, but the copy of the version below needs four
    // more.
    if (!IsBinary(bytes) || bytes.size() < kHeaderSize) {
        error = "The file is no binary FBX file.";
        return false;
    }
    uint32_t fileVersion = 0;
    std::memcpy(&fileVersion, bytes.data() + kMagic.size(), sizeof(fileVersion));
    if (!IsReadableFbxFileVersion(fileVersion)) {
        error = "The FBX file version " + std::to_string(fileVersion) + " is not supported.";
        return false;
    }
    Reader reader(bytes, fileVersion >= kFbxFileVersionWideRecords);
    FbxRecord read;
    bool ended = false;
    while (!ended) {
        // The null record after the last record tells a whole file from
        // one cut at a record's end.
        if (reader.pos == bytes.size()) {
            error = "The FBX file ends before its last record.";
            return false;
        }
        FbxRecord record;
        if (!reader.ReadRecord(record, ended, bytes.size(), 1)) {
            error = reader.error;
            return false;
        }
        // The null record only ends the list and does not become a child.
        if (!ended)
            read.children.push_back(std::move(record));
    }
    root = std::move(read);
    version = fileVersion;
    return true;
}
