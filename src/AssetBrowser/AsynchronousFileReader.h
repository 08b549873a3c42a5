#pragma once

#include <QThread>

#include <cstdint>
#include <memory>

#include "AssetBrowser/LibraryFileEntry.h"

class QFile;
class QPixmap;

namespace Quilvane {

class FinderFile;

// Reads a whole file into its entry's read state on a worker thread, in large
// chunks, and marks it ready. Deleted on the interface thread after it has
// finished. The reader shares the read state and the live-reader counter, so
// neither the entry nor the browser's service has to outlive it: an entry
// deleted meanwhile cancels the read, which stops before its next chunk.
class AsynchronousFileReader : public QThread {
    Q_OBJECT

public:
    // Readers alive per browser at most; a start beyond is refused.
    static constexpr int kMaxLiveReaders = 128;
    static constexpr int64_t kChunkSize = 2000000;
    // Pause between chunks while the file is incomplete, and the longest
    // the starter waits so small files are ready before the item paints.
    static constexpr unsigned long kChunkPauseMilliseconds = 1;
    static constexpr unsigned long kStartWaitMilliseconds = 250;

    AsynchronousFileReader(LibraryFileEntry* entry, FinderFile* owner);
    ~AsynchronousFileReader() override;

protected:
    void run() override;

private:
    void CloseFile();

    std::shared_ptr<int> m_liveReaders;
    std::shared_ptr<AsynchronousReadState> m_state;
    // The size recorded when the folder was listed.
    int64_t m_expectedSize = 0;
    QFile* m_file = nullptr;
    bool m_opened = false;
};

// Starts a reader for the entry; false when its file is gone or the owner has
// as many live readers as allowed (the caller retries later). The pixmap is
// the item's and is not used.
bool StartAsynchronousRead(LibraryFileEntry* entry, QPixmap* pixmap, FinderFile* owner);

} // namespace Quilvane
