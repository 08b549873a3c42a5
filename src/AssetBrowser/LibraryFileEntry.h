#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QPixmap>
#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>

namespace Quilvane {

// What an asynchronous reader shares with the entry it reads for. The reader
// holds its own reference, so the buffer and flags live until both are gone:
// an entry that a folder change deletes while its reader still runs only
// sets the cancel flag, and the reader stops before its next chunk.
struct AsynchronousReadState {
    // Written by the reader only; read by the interface thread only after it
    // has seen `ready`.
    QByteArray bytes;
    // Set by the reader with release order after the last byte was appended.
    std::atomic<bool> ready{false};
    // Set by the entry's owner; the reader checks it before every chunk.
    std::atomic<bool> cancelled{false};
    // Chunks appended so far (the reader writes, anyone may look).
    std::atomic<int> chunksRead{0};
};

// One listed file or folder of a library folder.
class LibraryFileEntry {
public:
    LibraryFileEntry() = default;
    // A copy takes every field but the read state: only the entry an item
    // keeps ever has bytes read into it.
    LibraryFileEntry(const LibraryFileEntry& other);
    LibraryFileEntry& operator=(const LibraryFileEntry& other);
    // Cancels a read still running into this entry.
    ~LibraryFileEntry();

    // Replaces the read state by a new, empty one and returns it (the
    // reader's share). A previous read is cancelled.
    std::shared_ptr<AsynchronousReadState> BeginAsynchronousRead();
    // Cancels a running read and drops the collected bytes.
    void ReleaseBytes();
    // The collected bytes once the read is complete, else null.
    const QByteArray* GetBytes() const;
    // Null until a read started.
    const AsynchronousReadState* GetReadState() const { return readState.get(); }
    // A share of the read state, for watching a read past the entry's end.
    std::shared_ptr<const AsynchronousReadState> ShareReadState() const { return readState; }

    // The picture is settled: a complete read, a thumbnail loaded here, or
    // one supplied by the cache.
    bool IsReady() const;
    void SetReady(bool value) { ready = value; }

    QString name;
    int type = 0;
    QString path;
    QDateTime modified;
    int64_t size = 0;
    QString kindText;
    bool readStarted = false;
    bool fromCache = false;
    QPixmap thumbnail;
    QPixmap smallIcon;

private:
    void CopyFields(const LibraryFileEntry& other);

    bool ready = false;
    std::shared_ptr<AsynchronousReadState> readState;
};

// The value of the browser's thumbnail cache, keyed by path.
struct ThumbnailCacheEntry {
    QString path;
    QDateTime modified;
    QPixmap thumbnail;
    QPixmap smallIcon;
};

} // namespace Quilvane
