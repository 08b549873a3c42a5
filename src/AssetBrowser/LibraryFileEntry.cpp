/*
 * Handles copying of a listed file's data and its share in a background read. Starting a read
 * hands a fresh state to the reader; releasing it, replacing it or destroying the entry sets the
 * cancel flag and drops this side's share.
 */
#include "AssetBrowser/LibraryFileEntry.h"

namespace Quilvane {

LibraryFileEntry::LibraryFileEntry(const LibraryFileEntry& other)
{
    CopyFields(other);
}

LibraryFileEntry& LibraryFileEntry::operator=(const LibraryFileEntry& other)
{
    if (this != &other) {
        ReleaseBytes();
        CopyFields(other);
    }
    return *this;
}

LibraryFileEntry::~LibraryFileEntry()
{
    ReleaseBytes();
}

// A new public field must be added here too, or copies will silently lack it.
void LibraryFileEntry::CopyFields(const LibraryFileEntry& other)
{
    name = other.name;
    type = other.type;
    path = other.path;
    modified = other.modified;
    size = other.size;
    kindText = other.kindText;
    readStarted = other.readStarted;
    fromCache = other.fromCache;
    thumbnail = other.thumbnail;
    smallIcon = other.smallIcon;
    ready = other.ready;
}

std::shared_ptr<AsynchronousReadState> LibraryFileEntry::BeginAsynchronousRead()
{
    ReleaseBytes();
    readState = std::make_shared<AsynchronousReadState>();
    return readState;
}

void LibraryFileEntry::ReleaseBytes()
{
    if (readState) {
        // Bytes already complete stay settled when they are freed.
        if (readState->ready.load(std::memory_order_acquire))
            ready = true;
        readState->cancelled.store(true, std::memory_order_release);
        readState.reset();
    }
}

// The acquire load pairs with the reader's release store, so a true flag guarantees complete
// bytes. The pointer holds until ReleaseBytes, a new read or the entry's end.
const QByteArray* LibraryFileEntry::GetBytes() const
{
    if (!readState || !readState->ready.load(std::memory_order_acquire))
        return nullptr;
    return &readState->bytes;
}

bool LibraryFileEntry::IsReady() const
{
    return ready || (readState && readState->ready.load(std::memory_order_acquire));
}

} // namespace Quilvane
