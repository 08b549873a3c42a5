/*
 * Assembles a zip archive in memory. For each entry BuildZip appends a local record to one buffer
 * and the matching directory record to a second, then joins the two and adds the end record. The
 * Bytes helper does the little-endian packing, and RawDeflate and Crc32 wrap zlib for the payload
 * and its checksum.
 */
#include "support/ZipBuilder.h"

#include <zlib.h>

#include <cstring>

namespace QuilvanixTest {

namespace {

constexpr uint32_t kLocalSignature = 0x04034b50;
constexpr uint32_t kCentralSignature = 0x02014b50;
constexpr uint32_t kEndSignature = 0x06054b50;
constexpr uint32_t kZip64Marker = 0xFFFFFFFF;
// 2020-01-01 00:00 in DOS form.
constexpr uint16_t kDosTime = 0;
// The year counted from 1980 sits above bit 9, the month in bits 5 to 8 and the day in the low
// five: 40, 1 and 1 give 0x5021.
constexpr uint16_t kDosDate = (40 << 9) | (1 << 5) | 1;

class Bytes {
public:
    Bytes& U16(uint64_t value) { return Put(value, 2); }
    Bytes& U32(uint64_t value) { return Put(value, 4); }
    Bytes& U64(uint64_t value) { return Put(value, 8); }
    Bytes& Raw(const QByteArray& bytes)
    {
        data.append(bytes);
        return *this;
    }
    QByteArray data;

private:
    // Low byte first, and bits beyond count bytes are dropped: U16(0x12345) appends 45 23.
    Bytes& Put(uint64_t value, int count)
    {
        for (int i = 0; i < count; ++i)
            data.append(static_cast<char>((value >> (8 * i)) & 0xFF));
        return *this;
    }
};

} // namespace

QByteArray RawDeflate(const QByteArray& data)
{
    z_stream stream;
    std::memset(&stream, 0, sizeof(stream));
    // Negative window bits select the bare deflate stream that a zip entry holds, without zlib's
    // trailing checksum either.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // The bound covers the worst case, so one deflate call with Z_FINISH can complete without a
    // loop.
    QByteArray out(static_cast<qsizetype>(deflateBound(&stream, static_cast<uLong>(data.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(static_cast<qsizetype>(stream.total_out));
    deflateEnd(&stream);
    return out;
}

uint32_t Crc32(const QByteArray& data)
{
    return static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(data.constData()), static_cast<uInt>(data.size())));
}

ZipEntry MakeZipEntry(const QByteArray& name, const QByteArray& data, uint32_t externalAttributes)
{
    ZipEntry entry;
    entry.name = name;
    entry.data = data;
    entry.externalAttributes = externalAttributes;
    return entry;
}

QByteArray BuildZip(const std::vector<ZipEntry>& entries, const QByteArray& comment)
{
    Bytes archive;
    Bytes central;
    for (const ZipEntry& entry : entries) {
        const QByteArray stored = entry.deflate ? RawDeflate(entry.data) : entry.data;
        // Declared values change the headers alone; the payload is still made from the real data.
        const uint64_t size = entry.declaredSize.value_or(static_cast<uint64_t>(entry.data.size()));
        const uint32_t crc = entry.declaredCrc.value_or(Crc32(entry.data));
        const bool zip64 = entry.sizes != ZipEntry::Sizes::Plain;
        const uint16_t versionNeeded = zip64 ? 45 : 20;
        const uint64_t size32 = zip64 ? kZip64Marker : size;
        const uint64_t stored32 = zip64 ? kZip64Marker : static_cast<uint64_t>(stored.size());
        Bytes extra;
        // The tag and length take 4 bytes and the sizes 16. The uncompressed size comes first
        // here, whereas the 32-bit header fields put the compressed one first.
        if (entry.sizes == ZipEntry::Sizes::Zip64)
            extra.U16(0x0001).U16(16).U64(size).U64(static_cast<uint64_t>(stored.size()));
        // Must be taken before the local record is appended, since the directory points to that
        // record's first byte.
        const uint64_t offset = static_cast<uint64_t>(archive.data.size());

        archive.U32(kLocalSignature).U16(versionNeeded).U16(0).U16(entry.deflate ? 8 : 0).U16(kDosTime).U16(kDosDate);
        archive.U32(crc).U32(stored32).U32(size32).U16(static_cast<uint64_t>(entry.name.size()));
        archive.U16(static_cast<uint64_t>(extra.data.size())).Raw(entry.name).Raw(extra.data).Raw(stored);

        // The host fills the high byte: host 3 with version 20 gives 0x0314.
        central.U32(kCentralSignature).U16((uint64_t(entry.host) << 8) | versionNeeded).U16(versionNeeded).U16(0);
        central.U16(entry.deflate ? 8 : 0).U16(kDosTime).U16(kDosDate).U32(crc).U32(stored32).U32(size32);
        central.U16(static_cast<uint64_t>(entry.name.size())).U16(static_cast<uint64_t>(extra.data.size()));
        // The three zeros are the entry comment's length, the disk number and the internal
        // attributes.
        central.U16(0).U16(0).U16(0).U32(entry.externalAttributes).U32(offset).Raw(entry.name).Raw(extra.data);
    }
    const uint64_t centralOffset = static_cast<uint64_t>(archive.data.size());
    archive.Raw(central.data);
    // Both disk numbers are 0, so the count for this disk and the total count are the same.
    archive.U32(kEndSignature).U16(0).U16(0).U16(entries.size()).U16(entries.size());
    archive.U32(static_cast<uint64_t>(central.data.size())).U32(centralOffset);
    archive.U16(static_cast<uint64_t>(comment.size())).Raw(comment);
    return archive.data;
}

} // namespace QuilvanixTest
