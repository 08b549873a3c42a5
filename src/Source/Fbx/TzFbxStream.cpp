/*
 * Adapts Qt files to the FBX SDK's stream interface, so the SDK reads from a plain file and writes
 * into a QSaveFile whose contents reach the target name only on commit. The mode given at
 * construction decides which of the two an opening creates. Closing a written stream keeps its
 * pending file, so the caller must follow the export with a commit; a discard, a new opening or
 * destruction drops the output instead. Write and flush failures collect in one flag that the
 * commit checks.
 */
#include "Source/Fbx/TzFbxStream.h"

#include <QFile>
#include <QSaveFile>

#include "Source/Fbx/Sdk/FbxManager.h"

namespace Quilvane {

namespace {

constexpr int kMaximumModeLength = 2;
constexpr const char* kFbxReaderDescription = "FBX (*.fbx)";

} // namespace

TzFbxStream::TzFbxStream(FbxManager* manager, const char* mode, const char* fileName, bool ascii)
    : fileName(QByteArray(fileName != nullptr ? fileName : "").left(kMaximumNameLength))
    , mode(QByteArray(mode != nullptr ? mode : "").left(kMaximumModeLength))
{
    FbxIOPluginRegistry* registry = manager != nullptr ? manager->GetIOPluginRegistry() : nullptr;
    if (registry == nullptr)
        return;
    if (IsWriting())
        writerId = registry->FindWriterIDByDescription(ascii ? FbxIOPluginRegistry::kAsciiDescription
                                                             : FbxIOPluginRegistry::kBinaryDescription);
    else
        readerId = registry->FindReaderIDByDescription(kFbxReaderDescription);
}

TzFbxStream::~TzFbxStream()
{
    Close();
    Discard();
}

TzFbxStream::EState TzFbxStream::GetState()
{
    return open ? eOpen : eClosed;
}

bool TzFbxStream::Open(void* /*streamData*/)
{
    // Opening an open stream only rewinds it; bytes already written stay in the pending file.
    if (open) {
        if (writing)
            writing->seek(0);
        else if (reading)
            reading->seek(0);
        return true;
    }
    const QString name = QString::fromLocal8Bit(fileName);
    if (IsWriting()) {
        // A pending file of an earlier opening is dropped.
        Discard();
        writing = std::make_unique<QSaveFile>(name);
        failed = false;
        open = writing->open(QIODevice::WriteOnly);
        if (!open)
            writing.reset();
    } else {
        reading = std::make_unique<QFile>(name);
        open = reading->open(QIODevice::ReadOnly);
        if (!open)
            reading.reset();
    }
    return open;
}

bool TzFbxStream::Close()
{
    // The result is true even when the flush fails; the failure shows up later, when Commit
    // refuses the file. The writer is kept here because Commit still needs it.
    if (open && writing && !writing->flush())
        failed = true;
    open = false;
    reading.reset();
    return true;
}

bool TzFbxStream::Flush()
{
    return true;
}

int64_t TzFbxStream::Write(const void* data, int64_t size)
{
    if (!open || !writing || data == nullptr || size <= 0)
        return 0;
    const qint64 written = writing->write(static_cast<const char*>(data), size);
    // A short write returns its partial count and also marks the whole output as failed.
    if (written != size)
        failed = true;
    return written > 0 ? written : 0;
}

int64_t TzFbxStream::Read(void* buffer, int64_t size) const
{
    if (!open || !reading || buffer == nullptr || size <= 0)
        return 0;
    const qint64 read = reading->read(static_cast<char*>(buffer), size);
    return read > 0 ? read : 0;
}

void TzFbxStream::Seek(const int64_t& offset, const int& origin)
{
    QFileDevice* file = writing ? static_cast<QFileDevice*>(writing.get()) : reading.get();
    if (!open || file == nullptr)
        return;
    // Origins count from the start, the current position and the end: in a 100-byte file, offset
    // -10 with origin 2 lands on 90. Other origins leave the position alone.
    switch (origin) {
    case 0: file->seek(offset); break;
    case 1: file->seek(file->pos() + offset); break;
    case 2: file->seek(file->size() + offset); break;
    default: break;
    }
}

int64_t TzFbxStream::GetPosition() const
{
    const QFileDevice* file = writing ? static_cast<const QFileDevice*>(writing.get()) : reading.get();
    return open && file != nullptr ? file->pos() : 0;
}

void TzFbxStream::SetPosition(int64_t position)
{
    Seek(position, 0);
}

int TzFbxStream::GetError() const
{
    const QFileDevice* file = writing ? static_cast<const QFileDevice*>(writing.get()) : reading.get();
    if (!open || file == nullptr)
        return 0;
    return file->error() != QFileDevice::NoError || failed ? 1 : 0;
}

void TzFbxStream::ClearError()
{
    QFileDevice* file = writing ? static_cast<QFileDevice*>(writing.get()) : reading.get();
    if (open && file != nullptr) {
        file->unsetError();
        failed = false;
    }
}

bool TzFbxStream::Commit()
{
    // Closing first flushes the remaining buffered bytes, so a late failure is known before the
    // target is replaced.
    Close();
    if (!writing || failed) {
        Discard();
        return false;
    }
    const bool committed = writing->commit();
    writing.reset();
    return committed;
}

void TzFbxStream::Discard()
{
    if (writing) {
        // Cancelling leaves an existing file of the target name as it was.
        writing->cancelWriting();
        writing.reset();
    }
}

} // namespace Quilvane
