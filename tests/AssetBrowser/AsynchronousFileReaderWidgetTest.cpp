#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "AssetBrowser/AsynchronousFileReader.h"
#include "AssetBrowser/FinderFile.h"
#include "AssetBrowser/ReaderTestSupport.h"

using namespace Quilvane;
using QuilvanixTest::DeleteFinishedReaders;

namespace {

class AsynchronousFileReaderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    void TearDown() override { EXPECT_TRUE(DeleteFinishedReaders(service)); }

    // A listed entry of a file of the size, recorded with recordedSize (the
    // file's own size when negative).
    std::unique_ptr<LibraryFileEntry> MakeFile(const QString& name, int64_t size, int64_t recordedSize = -1) const
    {
        auto entry = std::make_unique<LibraryFileEntry>();
        entry->name = name;
        entry->path = folder.filePath(name);
        entry->size = recordedSize < 0 ? size : recordedSize;
        QFile file(entry->path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_TRUE(file.resize(size));
        return entry;
    }

    // Waits until the reader of the entry has finished and been deleted.
    void WaitForReaders() { ASSERT_TRUE(DeleteFinishedReaders(service)); }

    QTemporaryDir folder;
    FinderFile service{nullptr};
};

TEST_F(AsynchronousFileReaderTest, ReadsInChunksUpToTheRecordedSize)
{
    const struct {
        int64_t size;
        int64_t recorded;
        bool ready;
        int chunks;
        int64_t collected;
    } cases[] = {
        {5000000, 5000000, true, 3, 5000000},
        {0, 0, true, 1, 0},
        // Shorter than listed: stops at the end of the data, not ready.
        {3000000, 4000000, false, 3, 3000000},
        // Longer than listed: every chunk up to the one reaching the size.
        {5000000, 3000000, true, 2, 4000000},
    };
    int number = 0;
    for (const auto& row : cases) {
        auto entry = MakeFile(QStringLiteral("picture%1.png").arg(number++), row.size, row.recorded);
        ASSERT_TRUE(StartAsynchronousRead(entry.get(), nullptr, &service));
        WaitForReaders();
        const AsynchronousReadState* state = entry->GetReadState();
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(entry->IsReady(), row.ready) << row.size;
        EXPECT_EQ(state->chunksRead.load(), row.chunks) << row.size;
        EXPECT_EQ(state->bytes.size(), row.collected) << row.size;
        EXPECT_EQ(entry->GetBytes() != nullptr, row.ready) << row.size;
    }
}

TEST_F(AsynchronousFileReaderTest, MissingFilesAndTheReaderAboveTheLimitAreRefused)
{
    LibraryFileEntry gone;
    gone.path = folder.filePath("gone.png");
    EXPECT_FALSE(StartAsynchronousRead(&gone, nullptr, &service));
    EXPECT_EQ(service.GetLiveReaderCount(), 0);

    // Finished readers count until the event loop deletes them.
    std::vector<std::unique_ptr<LibraryFileEntry>> entries;
    for (int index = 0; index < AsynchronousFileReader::kMaxLiveReaders; ++index) {
        entries.push_back(MakeFile(QStringLiteral("%1.png").arg(index), 16));
        ASSERT_TRUE(StartAsynchronousRead(entries.back().get(), nullptr, &service)) << index;
    }
    EXPECT_EQ(service.GetLiveReaderCount(), AsynchronousFileReader::kMaxLiveReaders);
    entries.push_back(MakeFile("over.png", 16));
    EXPECT_FALSE(StartAsynchronousRead(entries.back().get(), nullptr, &service));
    EXPECT_EQ(entries.back()->GetReadState(), nullptr);

    WaitForReaders();
    EXPECT_TRUE(StartAsynchronousRead(entries.back().get(), nullptr, &service));
}

// A named pipe that the test feeds, so a read is held between chunks for as
// long as the test wants.
class FedPipe {
public:
    explicit FedPipe(const QString& path) : path(path)
    {
        const QByteArray name = QFile::encodeName(path);
        if (::mkfifo(name.constData(), 0600) == 0)
            // Read and write, so that neither this open nor the reader's blocks.
            fd = ::open(name.constData(), O_RDWR | O_NONBLOCK);
    }
    ~FedPipe()
    {
        if (fd >= 0)
            ::close(fd);
    }
    bool IsOpen() const { return fd >= 0; }
    // Writes the bytes, giving up after the time when nobody reads them (a
    // reader that stopped), so the test never hangs on a full pipe.
    bool Feed(int64_t count, int milliseconds = 5000)
    {
        const QByteArray bytes(static_cast<qsizetype>(count), 'p');
        qsizetype written = 0;
        QElapsedTimer clock;
        clock.start();
        while (written < bytes.size() && clock.elapsed() < milliseconds) {
            const ssize_t result =
                ::write(fd, bytes.constData() + written, static_cast<size_t>(bytes.size() - written));
            if (result > 0)
                written += result;
            else if (result < 0 && errno == EAGAIN)
                QThread::msleep(1);
            else
                return false;
        }
        return written == bytes.size();
    }

    const QString path;

private:
    int fd = -1;
};

bool WaitForChunks(const AsynchronousReadState& state, int chunks)
{
    for (int round = 0; round < 2000 && state.chunksRead.load() < chunks; ++round)
        QThread::msleep(5);
    return state.chunksRead.load() >= chunks;
}

TEST_F(AsynchronousFileReaderTest, ARebuildDuringReadsStopsTheReadersBeforeTheirNextChunk)
{
    constexpr int kReaders = 3;
    constexpr unsigned long kSettleMilliseconds = 20;
    constexpr int64_t kListedSize = 5 * AsynchronousFileReader::kChunkSize;
    std::vector<std::unique_ptr<FedPipe>> pipes;
    std::vector<std::shared_ptr<const AsynchronousReadState>> states;
    {
        std::vector<std::unique_ptr<LibraryFileEntry>> entries;
        for (int index = 0; index < kReaders; ++index) {
            pipes.push_back(std::make_unique<FedPipe>(folder.filePath(QStringLiteral("large%1.png").arg(index))));
            ASSERT_TRUE(pipes.back()->IsOpen());
            auto entry = std::make_unique<LibraryFileEntry>();
            entry->path = pipes.back()->path;
            entry->size = kListedSize;
            ASSERT_TRUE(StartAsynchronousRead(entry.get(), nullptr, &service));
            states.push_back(entry->ShareReadState());
            ASSERT_TRUE(pipes.back()->Feed(AsynchronousFileReader::kChunkSize));
            ASSERT_TRUE(WaitForChunks(*states.back(), 1));
            // Let the reader pass its cancel check and wait inside the read
            // of its second chunk.
            QThread::msleep(kSettleMilliseconds);
            entries.push_back(std::move(entry));
        }
        EXPECT_EQ(service.GetLiveReaderCount(), kReaders);
        // The folder view is rebuilt: its entries go while every reader
        // waits inside its second chunk. The pipes stay open, so only the
        // cancellation can end the readers.
    }
    for (auto& pipe : pipes)
        ASSERT_TRUE(pipe->Feed(AsynchronousFileReader::kChunkSize));
    WaitForReaders();
    for (const auto& state : states) {
        EXPECT_TRUE(state->cancelled.load());
        EXPECT_FALSE(state->ready.load());
        EXPECT_EQ(state->chunksRead.load(), 2);
        EXPECT_EQ(state->bytes.size(), 2 * AsynchronousFileReader::kChunkSize);
    }
}

} // namespace
