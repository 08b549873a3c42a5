/*
 * Builds an archive front to back in a temporary file and puts it in place of the target at the
 * end. Open writes a header with a zero root and a clear flag, WriteData and WriteGroup append and
 * return the offset where they began, and Commit goes back to fill in the root and the flag. Since
 * a group stores its children's references, those must be written before it. Each step runs only
 * while good is set, which Open does and the first failure undoes.
 */
#include "SceneExchange/OgawaArchiveWriter.h"

#include <cstring>

#include <QSaveFile>

namespace Quilvane {

namespace {

// The signature, the frozen flag's place and the version, then the root.
constexpr char kSignature[5] = {'O', 'g', 'a', 'w', 'a'};
// Commit seeks to these two places, so they have to match the byte order in which Open builds the
// header.
constexpr qint64 kFrozenAt = 5;
constexpr qint64 kRootAt = 8;
constexpr char kFrozen = char(0xff);

void AppendUint64(QByteArray& bytes, uint64_t value)
{
    for (int i = 0; i < 8; ++i)
        bytes.append(char((value >> (8 * i)) & 0xff));
}

} // namespace

struct OgawaArchiveWriter::Impl {
    std::unique_ptr<QSaveFile> file;
    QString error;
    bool good = false;

    bool Write(const QByteArray& bytes)
    {
        if (file->write(bytes) != bytes.size())
            return Fail(QStringLiteral("Could not write to %1: %2").arg(file->fileName(), file->errorString()));
        return true;
    }

    // Keeps only the first message: when Write fails inside Commit, the second call finds good
    // already false and leaves the more exact text.
    bool Fail(const QString& message)
    {
        if (good)
            error = message;
        good = false;
        return false;
    }
};

OgawaArchiveWriter::OgawaArchiveWriter() : impl(std::make_unique<Impl>()) {}

OgawaArchiveWriter::~OgawaArchiveWriter()
{
    if (impl->file && impl->file->isOpen())
        impl->file->cancelWriting();
}

bool OgawaArchiveWriter::Open(const QString& path)
{
    impl->file = std::make_unique<QSaveFile>(path);
    impl->error.clear();
    if (!impl->file->open(QIODevice::WriteOnly)) {
        impl->error = QStringLiteral("Could not create %1: %2").arg(path, impl->file->errorString());
        impl->good = false;
        return false;
    }
    impl->good = true;
    // The header comes to 5 + 1 + 2 + 8 = 16 bytes, so the first block or group starts at 16.
    QByteArray header(kSignature, sizeof(kSignature));
    header.append(char(0)); // frozen only once complete
    header.append(char(0));
    header.append(char(1));
    AppendUint64(header, 0);
    return impl->Write(header);
}

bool OgawaArchiveWriter::IsGood() const
{
    return impl->good;
}

QString OgawaArchiveWriter::GetError() const
{
    return impl->error;
}

OgawaRef OgawaArchiveWriter::WriteData(const QByteArray& bytes)
{
    return WriteData(bytes.constData(), static_cast<size_t>(bytes.size()));
}

OgawaRef OgawaArchiveWriter::WriteData(const void* data, size_t size)
{
    if (!impl->good)
        return kOgawaEmptyData;
    if (size == 0)
        return kOgawaEmptyData;
    // Taken before the write, as the reference names the block's start. A first block of 3 bytes
    // gets 16 and the next item 16 + 8 + 3 = 27; nothing is padded.
    const uint64_t offset = static_cast<uint64_t>(impl->file->pos());
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(size + 8));
    AppendUint64(bytes, size);
    bytes.append(static_cast<const char*>(data), static_cast<qsizetype>(size));
    if (!impl->Write(bytes))
        return kOgawaEmptyData;
    return offset | kOgawaDataBit;
}

OgawaRef OgawaArchiveWriter::WriteGroup(const std::vector<OgawaRef>& children)
{
    if (!impl->good || children.empty())
        return kOgawaEmptyGroup;
    const uint64_t offset = static_cast<uint64_t>(impl->file->pos());
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(8 * (children.size() + 1)));
    AppendUint64(bytes, children.size());
    for (OgawaRef child : children)
        AppendUint64(bytes, child);
    if (!impl->Write(bytes))
        return kOgawaEmptyGroup;
    return offset;
}

bool OgawaArchiveWriter::Commit(OgawaRef root)
{
    if (!impl->good)
        return false;
    if (IsOgawaData(root))
        return impl->Fail(QStringLiteral("The root of %1 is no group").arg(impl->file->fileName()));
    QByteArray rootBytes;
    AppendUint64(rootBytes, root);
    // The root goes in before the flag, so that a set flag implies a root already written.
    if (!impl->file->seek(kRootAt) || !impl->Write(rootBytes))
        return impl->Fail(QStringLiteral("Could not finish %1").arg(impl->file->fileName()));
    if (!impl->file->seek(kFrozenAt) || !impl->Write(QByteArray(1, kFrozen)))
        return impl->Fail(QStringLiteral("Could not finish %1").arg(impl->file->fileName()));
    if (!impl->file->commit()) {
        impl->Fail(QStringLiteral("Could not replace %1: %2").arg(impl->file->fileName(), impl->file->errorString()));
        return false;
    }
    // Ends the session: later writes answer empty references until Open is called again.
    impl->good = false;
    return true;
}

} // namespace Quilvane
