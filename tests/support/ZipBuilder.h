#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <vector>

// Zip archives built byte by byte, as any writer (or an attacker) could make
// them: sizes, CRCs, attributes and zip64 records exactly as asked, whatever
// the data. Every entry carries the same fixed time stamp, so the bytes are
// the same on every run.

namespace QuilvanixTest {

struct ZipEntry {
    QByteArray name;
    QByteArray data;
    bool deflate = false;
    // High byte of "version made by": 0 for DOS, 3 for Unix (the mode then
    // sits in the upper half of the external attributes).
    uint8_t host = 0;
    uint32_t externalAttributes = 0;
    // The headers' uncompressed size and CRC; by default those of data.
    std::optional<uint64_t> declaredSize;
    std::optional<uint32_t> declaredCrc;
    // How the sizes are recorded: in the 32-bit fields; as 0xFFFFFFFF with a
    // zip64 extra field holding both 64-bit sizes; or as 0xFFFFFFFF with no
    // extra field at all.
    enum class Sizes { Plain, Zip64, Zip64WithoutExtra };
    Sizes sizes = Sizes::Plain;
};

// A stored entry with the given external (DOS) attributes.
ZipEntry MakeZipEntry(const QByteArray& name, const QByteArray& data, uint32_t externalAttributes = 0);

// Local records, central directory and end record (with the comment).
QByteArray BuildZip(const std::vector<ZipEntry>& entries, const QByteArray& comment = QByteArray());

// Raw deflate data (no zlib header), best compression.
QByteArray RawDeflate(const QByteArray& data);

uint32_t Crc32(const QByteArray& data);

} // namespace QuilvanixTest
