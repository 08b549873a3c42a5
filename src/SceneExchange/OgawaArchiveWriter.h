#pragma once

// The storage layout under the scene archives: a file of data blocks and
// groups. A group lists its children by file offset; a child whose top bit
// is set is a data block, else a group. The file starts with a signature, a
// frozen flag set once the file is complete, a version and the offset of the
// root group. Blocks and groups are written bottom up: a group after the
// children it lists.

#include <cstdint>
#include <memory>
#include <vector>

#include <QByteArray>
#include <QString>

namespace Quilvane {

// A child of a group: the offset of a group, or of a data block with
// kOgawaDataBit set. The empty group and the empty block are offset 0 (with
// the bit for the block) and take no room in the file.
using OgawaRef = uint64_t;
constexpr OgawaRef kOgawaDataBit = 0x8000000000000000ull;
constexpr OgawaRef kOgawaEmptyGroup = 0;
constexpr OgawaRef kOgawaEmptyData = kOgawaDataBit;

inline bool IsOgawaData(OgawaRef ref)
{
    return (ref & kOgawaDataBit) != 0;
}
inline uint64_t OgawaOffset(OgawaRef ref)
{
    return ref & ~kOgawaDataBit;
}

// Writes one file through a temporary beside the target, which replaces the
// target only at Commit; the target stays as it was after any failure or
// when the writer goes without Commit. After the first failure every call
// does nothing and answers the empty reference.
class OgawaArchiveWriter {
public:
    OgawaArchiveWriter();
    ~OgawaArchiveWriter();
    OgawaArchiveWriter(const OgawaArchiveWriter&) = delete;
    OgawaArchiveWriter& operator=(const OgawaArchiveWriter&) = delete;

    // Starts the file with its header, the frozen flag still clear; false
    // (with GetError) when the temporary cannot be made.
    bool Open(const QString& path);
    // Open and nothing has failed.
    bool IsGood() const;
    QString GetError() const;

    // A data block of the bytes; kOgawaEmptyData for none.
    OgawaRef WriteData(const QByteArray& bytes);
    OgawaRef WriteData(const void* data, size_t size);
    // A group of the children, in order; kOgawaEmptyGroup for none.
    OgawaRef WriteGroup(const std::vector<OgawaRef>& children);

    // Records the root group, sets the frozen flag and replaces the target;
    // false after any failure.
    bool Commit(OgawaRef root);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace Quilvane
