#pragma once

// Reads the storage layout that OgawaArchiveWriter writes (see there). Every
// offset, count and size is checked against the file before it is used: a
// read that would leave the file, or exceed the caller's bound, answers
// false and reads nothing.

#include <cstdint>
#include <memory>
#include <vector>

#include <QByteArray>
#include <QString>

#include "SceneExchange/AbcObjects.h"
#include "SceneExchange/OgawaArchiveWriter.h"

namespace Quilvane {

class OgawaArchiveReader {
public:
    // Bounds of one group's child count and one block's size.
    static constexpr uint64_t kMaxGroupChildren = 1u << 20;
    static constexpr int64_t kMaxDataSize = int64_t(1) << 31;

    OgawaArchiveReader();
    ~OgawaArchiveReader();
    OgawaArchiveReader(const OgawaArchiveReader&) = delete;
    OgawaArchiveReader& operator=(const OgawaArchiveReader&) = delete;

    // Checks the signature, the frozen flag, the version and that the root
    // group lies in the file. Hdf5Layout for the other layout's signature.
    // The file stays open until Close or destruction.
    AbcOpenStatus Open(const QString& path);
    void Close();
    bool IsOpen() const;
    QString GetError() const;
    int64_t GetFileSize() const;
    OgawaRef GetRoot() const;

    // The children of a group (none for kOgawaEmptyGroup); false, children
    // empty, for a data reference, an offset or count outside the file, or
    // more than maxChildren children.
    bool ReadGroup(OgawaRef group, std::vector<OgawaRef>& children, uint64_t maxChildren = kMaxGroupChildren) const;
    // The child count of a group (0 for kOgawaEmptyGroup); -1 as ReadGroup's
    // false without the bound.
    int64_t GetGroupChildCount(OgawaRef group) const;
    // One child of a group; false for an index at or past the count or a
    // group as ReadGroup refuses it.
    bool ReadGroupChild(OgawaRef group, uint64_t index, OgawaRef& child) const;
    // The size of a data block; -1 for a group reference or a block that
    // leaves the file.
    int64_t GetDataSize(OgawaRef data) const;
    // The bytes of a data block (none for kOgawaEmptyData); false, bytes
    // empty, as GetDataSize's -1 or when the block is over maxSize.
    bool ReadData(OgawaRef data, QByteArray& bytes, int64_t maxSize = kMaxDataSize) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace Quilvane
