#include "AssetBrowser/AsynchronousFileReader.h"

#include <QFile>
#include <QFileInfo>

#include "AssetBrowser/FinderFile.h"

namespace Quilvane {

AsynchronousFileReader::AsynchronousFileReader(LibraryFileEntry* entry, FinderFile* owner)
    : m_liveReaders(owner->GetLiveReaderCounter())
    , m_state(entry->BeginAsynchronousRead())
    , m_expectedSize(entry->size)
{
    ++*m_liveReaders;
    m_file = new QFile(entry->path);
    m_opened = m_file->open(QIODevice::ReadOnly);
    if (!m_opened)
        CloseFile();
}

AsynchronousFileReader::~AsynchronousFileReader()
{
    --*m_liveReaders;
    // The thread has ended (the deletion follows finished()), or the owner
    // tears down: stop reading before the file is closed under the loop.
    m_state->cancelled.store(true, std::memory_order_release);
    quit();
    wait();
    CloseFile();
}

void AsynchronousFileReader::CloseFile()
{
    if (m_file) {
        m_file->close();
        delete m_file;
        m_file = nullptr;
    }
}

void AsynchronousFileReader::run()
{
    while (m_file) {
        // The entry was deleted or let go of its bytes: nobody will read them.
        if (m_state->cancelled.load(std::memory_order_acquire)) {
            CloseFile();
            break;
        }
        const QByteArray chunk = m_file->read(kChunkSize);
        m_state->bytes.append(chunk);
        m_state->chunksRead.fetch_add(1, std::memory_order_relaxed);
        const int64_t collected = m_state->bytes.size();
        if (chunk.isEmpty() && collected < m_expectedSize) {
            // The file shrank or cannot be read: the entry stays not ready.
            CloseFile();
            break;
        }
        if (collected < m_expectedSize) {
            msleep(kChunkPauseMilliseconds);
            continue;
        }
        CloseFile();
        m_state->ready.store(true, std::memory_order_release);
        break;
    }
    CloseFile();
}

bool StartAsynchronousRead(LibraryFileEntry* entry, QPixmap* pixmap, FinderFile* owner)
{
    Q_UNUSED(pixmap);
    if (!entry || !owner || !QFileInfo::exists(entry->path) ||
        owner->GetLiveReaderCount() >= AsynchronousFileReader::kMaxLiveReaders)
        return false;
    auto* reader = new AsynchronousFileReader(entry, owner);
    QObject::connect(reader, &QThread::finished, reader, &QObject::deleteLater);
    reader->start(QThread::InheritPriority);
    reader->setPriority(QThread::LowPriority);
    reader->wait(AsynchronousFileReader::kStartWaitMilliseconds);
    return true;
}

} // namespace Quilvane
