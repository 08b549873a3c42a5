/*
 * Opens a file of nested groups and data blocks, mapped into memory or, failing that, read whole,
 * and answers queries on it by reference. Open comes first: it checks the header and fetches the
 * root reference, from which a caller walks through group children down to data blocks. A
 * reference read from a group is handed out unchecked and tested when it is used, by ChildCount
 * for groups and by GetDataSize for blocks. Both answer -1 on a closed reader, so the reads built
 * on them fail there too.
 */
#include "SceneExchange/OgawaArchiveReader.h"

#include <cstring>

#include <QFile>

namespace Quilvane {

namespace {

// Bytes 0 to 4 hold the signature, 5 the frozen flag, 6 and 7 the version, 8 to 15 the root.
// Nothing else can start below 16, so a smaller nonzero offset is refused.
constexpr int64_t kHeaderSize = 16;
const char kSignature[] = "Ogawa";
const char kHdf5Signature[] = "\x89HDF\r\n\x1a\n";

// Reads little-endian whatever the host's byte order or the alignment: bytes 10 01 and six zeros
// (hex) give 0x110, which is 272.
uint64_t ReadUint64At(const uchar* bytes)
{
    uint64_t value = 0;
    for (int i = 7; i >= 0; --i)
        value = (value << 8) | bytes[i];
    return value;
}

} // namespace

struct OgawaArchiveReader::Impl {
    QFile file;
    const uchar* bytes = nullptr;
    int64_t size = 0;
    // When the file cannot be mapped, its whole contents.
    QByteArray copy;
    OgawaRef root = kOgawaEmptyGroup;
    QString error;
    bool open = false;

    // Whether [offset, offset + length) lies in the file.
    bool Inside(uint64_t offset, uint64_t length) const
    {
        // Subtracting instead of adding keeps a huge offset or length from wrapping round. With a
        // size of 100, offset 96 and length 8 fail because 8 > 4.
        const uint64_t fileSize = static_cast<uint64_t>(size);
        return offset <= fileSize && length <= fileSize - offset;
    }

    int64_t ChildCount(OgawaRef group) const
    {
        if (!open || IsOgawaData(group))
            return -1;
        if (group == kOgawaEmptyGroup)
            return 0;
        const uint64_t offset = OgawaOffset(group);
        if (offset < static_cast<uint64_t>(kHeaderSize) || !Inside(offset, 8))
            return -1;
        const uint64_t count = ReadUint64At(bytes + offset);
        // Dividing the room left avoids overflow in 8 * count. In a 100-byte file a group at 16
        // can list at most (100 - 16 - 8) / 8 = 9 children.
        if (count > (static_cast<uint64_t>(size) - offset - 8) / 8)
            return -1;
        return static_cast<int64_t>(count);
    }
};

OgawaArchiveReader::OgawaArchiveReader() : impl(std::make_unique<Impl>()) {}

OgawaArchiveReader::~OgawaArchiveReader() = default;

AbcOpenStatus OgawaArchiveReader::Open(const QString& path)
{
    Close();
    impl->file.setFileName(path);
    if (!impl->file.open(QIODevice::ReadOnly)) {
        impl->error = QStringLiteral("Could not open %1: %2").arg(path, impl->file.errorString());
        return AbcOpenStatus::NotReadable;
    }
    impl->size = impl->file.size();
    if (impl->size > 0) {
        impl->bytes = impl->file.map(0, impl->size);
        if (!impl->bytes) {
            impl->copy = impl->file.readAll();
            if (impl->copy.size() != impl->size) {
                impl->error = QStringLiteral("Could not read %1: %2").arg(path, impl->file.errorString());
                Close();
                return AbcOpenStatus::NotReadable;
            }
            impl->bytes = reinterpret_cast<const uchar*>(impl->copy.constData());
        }
    }
    // Close leaves the error alone, so the message set here outlives the reset.
    const auto refuse = [&](AbcOpenStatus status, const QString& message) {
        Close();
        impl->error = message;
        return status;
    };
    const int64_t hdf5Length = sizeof(kHdf5Signature) - 1;
    if (impl->size >= hdf5Length && std::memcmp(impl->bytes, kHdf5Signature, hdf5Length) == 0)
        return refuse(
            AbcOpenStatus::Hdf5Layout,
            QStringLiteral("%1 is stored in the HDF5 layout, which is not supported; choose Ogawa").arg(path));
    // The size test comes first: for an empty file bytes is still null and must not reach memcmp.
    if (impl->size < kHeaderSize || std::memcmp(impl->bytes, kSignature, 5) != 0)
        return refuse(AbcOpenStatus::NotAnArchive, QStringLiteral("%1 is not a scene archive").arg(path));
    if (impl->bytes[5] != 0xff)
        return refuse(AbcOpenStatus::Damaged, QStringLiteral("%1 was not written to its end").arg(path));
    if (impl->bytes[6] != 0 || impl->bytes[7] != 1)
        return refuse(AbcOpenStatus::Damaged, QStringLiteral("%1 has an unknown layout version").arg(path));
    // Has to precede the root check, since ChildCount answers -1 while open is false; refuse
    // clears it again.
    impl->open = true;
    impl->root = ReadUint64At(impl->bytes + 8);
    if (impl->ChildCount(impl->root) < 0)
        return refuse(AbcOpenStatus::Damaged, QStringLiteral("The root of %1 lies outside the file").arg(path));
    impl->error.clear();
    return AbcOpenStatus::Opened;
}

void OgawaArchiveReader::Close()
{
    // An empty copy means that bytes came from map: the fallback is used only for a size above 0,
    // so its copy is never empty.
    if (impl->bytes && impl->copy.isEmpty())
        impl->file.unmap(const_cast<uchar*>(impl->bytes));
    impl->bytes = nullptr;
    impl->copy.clear();
    impl->file.close();
    impl->size = 0;
    impl->root = kOgawaEmptyGroup;
    impl->open = false;
}

bool OgawaArchiveReader::IsOpen() const
{
    return impl->open;
}

QString OgawaArchiveReader::GetError() const
{
    return impl->error;
}

int64_t OgawaArchiveReader::GetFileSize() const
{
    return impl->size;
}

OgawaRef OgawaArchiveReader::GetRoot() const
{
    return impl->root;
}

bool OgawaArchiveReader::ReadGroup(OgawaRef group, std::vector<OgawaRef>& children, uint64_t maxChildren) const
{
    children.clear();
    const int64_t count = impl->ChildCount(group);
    if (count < 0 || static_cast<uint64_t>(count) > maxChildren)
        return false;
    children.reserve(static_cast<size_t>(count));
    const uchar* first = impl->bytes + OgawaOffset(group) + 8;
    for (int64_t i = 0; i < count; ++i)
        children.push_back(ReadUint64At(first + 8 * i));
    return true;
}

int64_t OgawaArchiveReader::GetGroupChildCount(OgawaRef group) const
{
    return impl->ChildCount(group);
}

bool OgawaArchiveReader::ReadGroupChild(OgawaRef group, uint64_t index, OgawaRef& child) const
{
    const int64_t count = impl->ChildCount(group);
    if (count < 0 || index >= static_cast<uint64_t>(count))
        return false;
    // Entries follow the 8-byte count: in a group at 16, index 2 is read at 16 + 8 + 16 = 40.
    child = ReadUint64At(impl->bytes + OgawaOffset(group) + 8 + 8 * index);
    return true;
}

int64_t OgawaArchiveReader::GetDataSize(OgawaRef data) const
{
    if (!impl->open || !IsOgawaData(data))
        return -1;
    const uint64_t offset = OgawaOffset(data);
    if (offset == 0)
        return 0;
    if (offset < static_cast<uint64_t>(kHeaderSize) || !impl->Inside(offset, 8))
        return -1;
    const uint64_t size = ReadUint64At(impl->bytes + offset);
    // The sum cannot wrap, as Inside has just accepted offset with 8 bytes after it.
    if (!impl->Inside(offset + 8, size))
        return -1;
    return static_cast<int64_t>(size);
}

bool OgawaArchiveReader::ReadData(OgawaRef data, QByteArray& bytes, int64_t maxSize) const
{
    bytes.clear();
    const int64_t size = GetDataSize(data);
    if (size < 0 || size > maxSize)
        return false;
    // This constructor copies, so the result stays valid after Close drops the mapping.
    if (size > 0)
        bytes = QByteArray(reinterpret_cast<const char*>(impl->bytes + OgawaOffset(data) + 8),
                           static_cast<qsizetype>(size));
    return true;
}

} // namespace Quilvane
