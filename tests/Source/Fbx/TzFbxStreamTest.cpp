// The FBX file stream: the writer it asks for, the file replaced only on a
// commit, seeking, and what a closed stream answers.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "Source/Fbx/Sdk/FbxManager.h"
#include "Source/Fbx/TzFbxStream.h"

using namespace Quilvane;

namespace {

QByteArray ReadAll(const QString& path)
{
    // A file that cannot be opened reads as empty, so a test that expects content fails on it.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A failed ASSERT leaves this helper only, and the test goes on. The QFile closes on return,
    // which puts the bytes on disk.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

struct ManagerDeleter {
    // The manager is released through Destroy, so a unique_ptr needs this in place of delete.
    void operator()(FbxManager* manager) const { manager->Destroy(); }
};

} // namespace

TEST(TzFbxStream, AWritingStreamAsksForTheBinaryOrAsciiWriter)
{
    // Declared before the streams, so it is destroyed after them.
    std::unique_ptr<FbxManager, ManagerDeleter> manager(FbxManager::Create());
    const TzFbxStream binary(manager.get(), "wb", "a.fbx", false);
    const TzFbxStream ascii(manager.get(), "wb", "a.fbx", true);
    const TzFbxStream reading(manager.get(), "rb", "a.fbx", false);
    EXPECT_EQ(binary.GetWriterID(), FbxIOPluginRegistry::kBinaryFormatId);
    EXPECT_EQ(ascii.GetWriterID(), FbxIOPluginRegistry::kAsciiFormatId);
    // A stream answers -1 for the direction it was not made for.
    EXPECT_EQ(binary.GetReaderID(), -1);
    EXPECT_EQ(reading.GetWriterID(), -1);
}

TEST(TzFbxStream, TheTargetIsReplacedOnlyByACommit)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("shirt.fbx"));
    WriteFile(path, "old");
    const QByteArray name = path.toLocal8Bit();
    {
        TzFbxStream stream(nullptr, "wb", name.constData(), false);
        ASSERT_TRUE(stream.Open(nullptr));
        EXPECT_EQ(stream.GetState(), TzFbxStream::eOpen);
        EXPECT_EQ(stream.Write("new bytes", 9), 9);
        // Close ends the writing but leaves the target as it was; only Commit replaces it.
        EXPECT_TRUE(stream.Close());
        EXPECT_EQ(stream.GetState(), TzFbxStream::eClosed);
        // Abandoned: the destructor drops what was written.
    }
    EXPECT_EQ(ReadAll(path), QByteArray("old"));
    TzFbxStream stream(nullptr, "wb", name.constData(), false);
    ASSERT_TRUE(stream.Open(nullptr));
    EXPECT_EQ(stream.Write("abcdef", 6), 6);
    // Open again while open: back to the start.
    EXPECT_TRUE(stream.Open(nullptr));
    EXPECT_EQ(stream.GetPosition(), 0);
    stream.Seek(2, 1);
    // An origin of 3 is ignored, so the position stays at 2.
    stream.Seek(1, 3);
    EXPECT_EQ(stream.GetPosition(), 2);
    // Origin 2 counts from the end. The second Open kept the six bytes, so this gives 6 - 1 = 5,
    // and the write below replaces the "f".
    stream.Seek(-1, 2);
    EXPECT_EQ(stream.GetPosition(), 5);
    EXPECT_EQ(stream.Write("F", 1), 1);
    EXPECT_EQ(stream.GetError(), 0);
    EXPECT_TRUE(stream.Close());
    EXPECT_TRUE(stream.Commit());
    EXPECT_EQ(ReadAll(path), QByteArray("abcdeF"));
}

TEST(TzFbxStream, AClosedOrUnopenableStreamDoesNothing)
{
    QTemporaryDir dir;
    const QByteArray missing = dir.filePath(QStringLiteral("no/such/folder/a.fbx")).toLocal8Bit();
    TzFbxStream stream(nullptr, "wb", missing.constData(), false);
    // Before Open, a write takes no bytes and the position stays at 0, yet no error is reported.
    EXPECT_EQ(stream.Write("x", 1), 0);
    EXPECT_EQ(stream.GetPosition(), 0);
    EXPECT_EQ(stream.GetError(), 0);
    stream.SetPosition(4);
    // Open does not create missing folders. It fails, and the stream stays closed with nothing to
    // commit.
    EXPECT_FALSE(stream.Open(nullptr));
    EXPECT_EQ(stream.GetState(), TzFbxStream::eClosed);
    EXPECT_FALSE(stream.Commit());
    char buffer[4];
    TzFbxStream reading(nullptr, "rb", missing.constData(), false);
    EXPECT_FALSE(reading.Open(nullptr));
    EXPECT_EQ(reading.Read(buffer, 4), 0);
}
