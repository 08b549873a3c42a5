/*
 * Writes containers with KqFile and reads them back, both through KqFile and as raw bytes at fixed
 * offsets. Path access takes the whole content with SetContent and stores it with SaveFile; handle
 * access gives out a stream that the caller fills and ends with WriteContentSizeAndClose. In both
 * cases the old file has to stand until the new one is complete, which the tests with a size
 * limit, a killed process and an abandoned stream look for. The KqFileTest fixture supplies a
 * temporary folder and helpers that write files and pick numbers out of them.
 */
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <vector>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include "Source/Common/FileUtility.h"
#include "Source/Common/KqFile.h"
#include "Source/Common/LittleEndian.h"
#include "Source/Common/ProgramVersion.h"
#include "Source/Common/ZipPackage.h"
#include "support/layouts/ContainerLayout.h"

using namespace Quilvane;

namespace {

// Each test gets a fixture of its own and with it a new folder, which is removed together with its
// files when the test ends. Tests can therefore reuse file names without meeting each other's
// files.
class KqFileTest : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return dir.path() + QLatin1Char('/') + name; }

    static QByteArray ReadAll(const QString& path)
    {
        QFile file(path);
        // A file that cannot be opened gives the same empty array as an empty file.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static void WriteAll(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        // A failed ASSERT leaves just this helper; the calling test is marked as failed but runs
        // on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    static QImage Picture(int size, QRgb colour)
    {
        // RGB32 pixels are opaque, so pixel() can be compared directly with a qRgb() value.
        QImage image(size, size, QImage::Format_RGB32);
        image.fill(colour);
        return image;
    }
    static uint32_t U32At(const QByteArray& bytes, int offset)
    {
        // The offset counts from the start of the file and is not checked here, so the caller
        // needs at least four bytes from there on.
        return LoadLittleEndian<uint32_t>(reinterpret_cast<const uint8_t*>(bytes.constData()) + offset);
    }
    static int64_t I64At(const QByteArray& bytes, int offset)
    {
        return LoadLittleEndian<int64_t>(reinterpret_cast<const uint8_t*>(bytes.constData()) + offset);
    }

    // A path-access container of the type with the given content.
    QString WriteContainer(const QString& name, int type, const QByteArray& content, const QImage& thumbnail = QImage())
    {
        KqFile writer(Path(name), KQFILE_USING_FILEPATH, type);
        if (!thumbnail.isNull())
            writer.SetThumbnail(thumbnail);
        // EXPECT is used because gtest's ASSERT macros cannot stand in a function that returns a
        // value.
        EXPECT_TRUE(writer.SetContent(content));
        EXPECT_TRUE(writer.SaveFile());
        return Path(name);
    }

    QTemporaryDir dir;
};

int ModeBits(const QString& path)
{
    struct stat info {};
    // lstat looks at a link itself and not at its target. The mask keeps the permission bits with
    // setuid, setgid and sticky, and -1 for a missing file cannot equal a mode.
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? static_cast<int>(info.st_mode & 07777) : -1;
}

// While alive, no file of this process may grow beyond the given size: a
// write past it fails (EFBIG) as on a full disk, even for root.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
        // write return with an error that the code under test can handle.
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &previous);
        rlimit limit = previous;
        // Only the soft limit is lowered. The hard limit stays, so the destructor can raise the
        // soft one again without special rights.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
    }
    // A copy would restore the limit a second time, perhaps while another guard still needs it.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous{};
    void (*previousHandler)(int) = nullptr;
};

// A version-1 header as the oldest writers laid it out: no preview, fabric
// or topstitch fields.
QByteArray VersionOneContainer(const QByteArray& content)
{
    // The other fields keep their defaults. Tests count on some of them: the motion type, the
    // creator name "maker" and the modifier id 9.
    QuilvanixTest::ContainerFields fields;
    fields.content = content;
    return QuilvanixTest::ContainerBytes(fields);
}

} // namespace

TEST_F(KqFileTest, SignaturesOfBothFormsAndTheirMatchingRule)
{
    const auto& table = KqFile::TypeTable();
    ASSERT_EQ(table.size(), 34u);
    EXPECT_EQ(QByteArray(table[0].signature.data(), 16), QByteArray(" VADI    Norrat "));
    // The explicit length keeps the closing zero byte in the comparison: " ZBLC", two tabs, a
    // space, "Norrat" and a space make 5 + 2 + 1 + 6 + 1 = 15 bytes before it.
    EXPECT_EQ(QByteArray(table[26].signature.data(), 16), QByteArray(" ZBLC\t\t Norrat \0", 16));
    // One letter more than ZBLC fills the 16 bytes, so this signature has no room for a closing
    // zero byte.
    EXPECT_EQ(QByteArray(table[31].signature.data(), 16), QByteArray(" ZREST\t\t Norrat "));
    EXPECT_EQ(KqFile::FileKindOfType(16), 38);
    EXPECT_EQ(KqFile::FileKindOfType(1000), 80);

    // Form B matches through its zero byte whatever follows; form A needs all 16.
    QByteArray formB(" ZERU\t\t Norrat \0", 16);
    formB[15] = '\0';
    EXPECT_EQ(KqFile::FindSignatureType(formB.constData()), 32);
    QByteArray formBWithTail = formB;
    EXPECT_EQ(KqFile::FindSignatureType(formBWithTail.append("xyz").constData()), 32);
    QByteArray formA(" PSP     Norrat ", 16);
    EXPECT_EQ(KqFile::FindSignatureType(formA.constData()), 16);
    // A change in the last byte alone is enough to lose the match.
    formA[15] = 'X';
    EXPECT_EQ(KqFile::FindSignatureType(formA.constData()), -1);
    // Codes 27 and 28 carry each other's words.
    EXPECT_EQ(KqFile::FindSignatureType(QByteArray(" ZCMR\t\t Norrat \0", 16).constData()), 27);
}

TEST_F(KqFileTest, PathAccessRoundTripWithThumbnailAndLayout)
{
    // The title and version set here go into the header. The nine letters of the title add to its
    // size, and 4 and 32511 are read back below.
    ProgramVersion::GetInstance()->Set(71, 4, 1, 99, 32511, QStringLiteral("Quilvanix"), 1);
    const QByteArray content("PK\3\4 pretend archive bytes");
    const QString path = WriteContainer("a.zacs", 23, content, Picture(8, qRgb(200, 10, 10)));

    const QByteArray bytes = ReadAll(path);
    // The header size counts from byte 24, behind the signature, the version and the size field
    // itself. With 128 + 9 = 137 the header ends at byte 161, where the thumbnail starts, and the
    // content follows the thumbnail without a gap.
    const uint32_t headerSize = U32At(bytes, 20);
    EXPECT_EQ(U32At(bytes, 16), 4u);
    // 128 fixed bytes and the program title; the other strings are empty.
    EXPECT_EQ(headerSize, 128u + QByteArray("Quilvanix").size());
    EXPECT_EQ(U32At(bytes, 24), 24u + headerSize);
    const uint32_t thumbnailSize = U32At(bytes, 28);
    EXPECT_GT(thumbnailSize, 0u);
    EXPECT_EQ(U32At(bytes, 32), 24u + headerSize + thumbnailSize);
    EXPECT_EQ(U32At(bytes, 36), static_cast<uint32_t>(content.size()));
    // The content is the last part, so the file has to end exactly with it.
    EXPECT_EQ(bytes.size(), static_cast<qsizetype>(24 + headerSize + thumbnailSize + content.size()));

    KqFile reader(path, KQFILE_USING_FILEPATH);
    ASSERT_TRUE(reader.IsHeaderValid());
    EXPECT_EQ(reader.GetType(), 23);
    QByteArray read;
    ASSERT_TRUE(reader.GetContent(read));
    EXPECT_EQ(read, content);
    QImage thumbnail;
    ASSERT_TRUE(reader.GetThumbnail(thumbnail));
    EXPECT_EQ(thumbnail.pixel(3, 3), qRgb(200, 10, 10));
    uint32_t major = 0, minor = 0, patch = 0, revision = 0;
    reader.GetProgramVersion(major, minor, patch, revision);
    EXPECT_EQ(major, 4u);
    EXPECT_EQ(revision, 32511u);

    // A type without a thumbnail flag stores none even when one is set.
    const QString plain = WriteContainer("b.psp", 16, content, Picture(8, qRgb(1, 2, 3)));
    // Offset 0 stands for an image that is not there.
    EXPECT_EQ(U32At(ReadAll(plain), 24), 0u);
    KqFile noThumbnail(plain, KQFILE_USING_FILEPATH);
    QImage none;
    EXPECT_FALSE(noThumbnail.GetThumbnail(none));
}

TEST_F(KqFileTest, ImageDirectoryByType)
{
    {
        // The inner block ends the writer's life before the file is opened for reading.
        KqFile writer(Path("garment.vadi"), KQFILE_USING_FILEPATH, KqFileTypeVadi);
        writer.SetThumbnail(Picture(4, qRgb(9, 9, 9)));
        // The order is front, left, back. The widths 5 and 6 here and 4 for the thumbnail tell
        // which image a getter really returned.
        writer.SetPreviewImages(Picture(5, qRgb(255, 0, 0)), QImage(), Picture(6, qRgb(0, 0, 255)));
        writer.SetContent("x");
        ASSERT_TRUE(writer.SaveFile());
    }
    KqFile garment(Path("garment.vadi"), KQFILE_USING_FILEPATH);
    QImage front, left, back;
    ASSERT_TRUE(garment.GetPreviewFrontImage(front));
    EXPECT_EQ(front.width(), 5);
    // A missing preview falls back to the thumbnail.
    ASSERT_TRUE(garment.GetPreviewLeftImage(left));
    EXPECT_EQ(left.width(), 4);
    ASSERT_TRUE(garment.GetPreviewBackImage(back));
    EXPECT_EQ(back.pixel(0, 0), qRgb(0, 0, 255));
    // The left preview is missing, so not all previews are there.
    EXPECT_FALSE(garment.HasAllPreviewImages());
    {
        KqFile writer(Path("full.zprj"), KQFILE_USING_FILEPATH, KqFileTypeProject);
        writer.SetThumbnail(Picture(4, qRgb(9, 9, 9)));
        writer.SetPreviewImages(Picture(5, qRgb(1, 0, 0)), Picture(5, qRgb(0, 1, 0)), Picture(5, qRgb(0, 0, 1)));
        writer.SetContent("x");
        ASSERT_TRUE(writer.SaveFile());
    }
    EXPECT_TRUE(KqFile(Path("full.zprj"), KQFILE_USING_FILEPATH).HasAllPreviewImages());

    // A fabric gets room for its fabric thumbnail only with key/value pairs.
    for (bool withInfo : {false, true}) {
        const QString path = Path(withInfo ? "info.fab" : "bare.fab");
        {
            KqFile writer(path, KQFILE_USING_FILEPATH, KqFileTypeFabric);
            writer.SetThumbnail(Picture(4, qRgb(9, 9, 9)));
            // The setter returns the PNG size in both rounds, even when the file later gets no
            // room for the image because the pairs are missing.
            EXPECT_EQ(writer.SetFabricThumbnail(Picture(7, qRgb(0, 255, 0))),
                      ImagePngSize(Picture(7, qRgb(0, 255, 0))));
            if (withInfo)
                writer.SetFabricInfo({{"b", "2"}, {"a", "1"}});
            writer.SetContent("x");
            ASSERT_TRUE(writer.SaveFile());
        }
        KqFile fabric(path, KQFILE_USING_FILEPATH);
        QImage image;
        // The call has to fail in the round without pairs and succeed in the one with them.
        EXPECT_EQ(fabric.GetFabricThumbnail(image), withInfo);
        if (withInfo) {
            EXPECT_EQ(image.width(), 7);
            EXPECT_EQ(fabric.GetFabricInfo().value("a"), "1");
        }
    }

    {
        KqFile writer(Path("style.sew"), KQFILE_USING_FILEPATH, KqFileTypeSewingStyle);
        writer.SetThumbnail(Picture(4, qRgb(9, 9, 9)));
        // The widths 3 and 2 differ from each other and from the thumbnail's 4, so mixed-up
        // entries would show.
        writer.SetPreviewTopstitchFrontImage(Picture(3, qRgb(1, 1, 1)));
        writer.SetPreviewTopstitchBackImage(Picture(2, qRgb(2, 2, 2)));
        writer.SetContent("x");
        ASSERT_TRUE(writer.SaveFile());
    }
    KqFile style(Path("style.sew"), KQFILE_USING_FILEPATH);
    QImage topFront, topBack;
    ASSERT_TRUE(style.GetPreviewTopstitchFrontImage(topFront));
    ASSERT_TRUE(style.GetPreviewTopstitchBackImage(topBack));
    EXPECT_EQ(topFront.width(), 3);
    EXPECT_EQ(topBack.width(), 2);
    // Reading the content as well shows that the extra images have not upset its offset or size.
    QByteArray content;
    ASSERT_TRUE(style.GetContent(content));
    EXPECT_EQ(content, "x");
}

TEST_F(KqFileTest, OverwritingKeepsCreationAndPairs)
{
    {
        KqFile writer(Path("f.zfab"), KQFILE_USING_FILEPATH, KqFileTypeZippedFabric);
        writer.SetFabricInfo({{"weave", "twill"}});
        writer.SetContent("first");
        ASSERT_TRUE(writer.SaveFile());
    }
    const QByteArray first = ReadAll(Path("f.zfab"));
    // The stamps count milliseconds, so the pause makes sure that the second save gets a later
    // one.
    QThread::msleep(5);
    {
        KqFile writer(Path("f.zfab"), KQFILE_USING_FILEPATH, KqFileTypeZippedFabric);
        // No pairs are set on this writer; SaveFile has to take them over from the file it
        // replaces.
        writer.SetContent("second");
        ASSERT_TRUE(writer.SaveFile());
    }
    const QByteArray second = ReadAll(Path("f.zfab"));
    // The creation stamp is the eight bytes at offset 40 and the modification stamp the eight at
    // 52. The first has to survive a save, the second has to move on.
    EXPECT_EQ(I64At(second, 40), I64At(first, 40));
    EXPECT_GT(I64At(second, 52), I64At(first, 52));

    KqFile reader(Path("f.zfab"), KQFILE_USING_FILEPATH);
    EXPECT_EQ(reader.GetFabricInfo().value("weave"), "twill");
    QByteArray content;
    ASSERT_TRUE(reader.GetContent(content));
    EXPECT_EQ(content, "second");
}

TEST_F(KqFileTest, FileHandleWriteAndRead)
{
    const QString path = Path("pose.pos");
    WriteAll(path, "previous file");
    {
        // With handle access the test writes the content itself. The size is known only when the
        // stream is done, so WriteContentSizeAndClose has to be the last call; it also closes the
        // stream.
        KqFile writer(path, KQFILE_USING_FILEPOINTER, KqFileTypePose);
        FILE* stream = nullptr;
        ASSERT_TRUE(writer.GetContentFilePointer(&stream));
        ASSERT_NE(stream, nullptr);
        ASSERT_EQ(std::fwrite("records", 1, 7, stream), 7u);
        // Until the content is finished the old file stands.
        EXPECT_EQ(ReadAll(path), "previous file");
        ASSERT_TRUE(writer.WriteContentSizeAndClose(stream));
    }
    // Offset 36 holds the content size, here the seven bytes of "records".
    EXPECT_EQ(U32At(ReadAll(path), 36), 7u);

    KqFile reader(path, KQFILE_USING_FILEPOINTER, KqFileTypeUnknown, QStringLiteral("r"));
    ASSERT_TRUE(reader.IsHeaderValid());
    EXPECT_EQ(reader.GetType(), KqFileTypePose);
    FILE* stream = nullptr;
    ASSERT_TRUE(reader.GetContentFilePointer(&stream));
    char buffer[16] = {};
    // Sixteen bytes are asked for and seven come back, so the stream stands at the start of the
    // content and nothing follows it.
    EXPECT_EQ(std::fread(buffer, 1, sizeof buffer, stream), 7u);
    EXPECT_EQ(QByteArray(buffer, 7), "records");

    // A write abandoned before its content was finished leaves the target alone.
    {
        KqFile writer(path, KQFILE_USING_FILEPOINTER, KqFileTypePose);
        FILE* unfinished = nullptr;
        ASSERT_TRUE(writer.GetContentFilePointer(&unfinished));
        std::fwrite("partial", 1, 7, unfinished);
    }
    EXPECT_EQ(U32At(ReadAll(path), 36), 7u);
    // The one file left is the target itself, so an abandoned write must not leave a temporary
    // file in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);

    // The stream constructor reads the header from an open handle.
    KqFile fromStream(OpenFileWide(path, "rb"));
    EXPECT_TRUE(fromStream.IsHeaderValid());
    EXPECT_EQ(fromStream.GetType(), KqFileTypePose);
}

TEST_F(KqFileTest, VersionOneHeaderReadsWithoutLaterFields)
{
    WriteAll(Path("old.mtn"), VersionOneContainer("motion"));
    KqFile reader(Path("old.mtn"), KQFILE_USING_FILEPATH);
    ASSERT_TRUE(reader.IsHeaderValid());
    EXPECT_EQ(reader.GetVersion(), 1u);
    EXPECT_EQ(reader.GetType(), KqFileTypeMotion);
    EXPECT_EQ(reader.GetCreatorName(), "maker");
    EXPECT_EQ(reader.GetModifierId(), 9u);
    // Fields that version 1 lacks read as empty and do not make the header invalid.
    EXPECT_TRUE(reader.GetFabricInfo().isEmpty());
    QByteArray content;
    ASSERT_TRUE(reader.GetContent(content));
    EXPECT_EQ(content, "motion");
    QImage image;
    EXPECT_FALSE(reader.GetPreviewFrontImage(image));
}

TEST_F(KqFileTest, BadAndCutOffFilesGiveFalse)
{
    const QByteArray good = VersionOneContainer("content!");
    const uint32_t headerSize = U32At(good, 20);

    struct Case {
        const char* name;
        QByteArray bytes;
        // False when the header itself is broken. A wrong content offset or size leaves the header
        // readable, and only reading the content has to fail.
        bool headerValid;
    };
    // Overwrites one 32-bit field in a copy of the good file, so each case has a single fault. The
    // offsets used are 20 for the header size, 32 for the content offset, 36 for the content size
    // and 64 for the length of the creator name.
    auto patched = [&](int offset, uint32_t value) {
        QByteArray bytes = good;
        uint8_t word[4];
        StoreLittleEndian(word, value);
        bytes.replace(offset, 4, reinterpret_cast<const char*>(word), 4);
        return bytes;
    };
    // Some values aim at number limits: as signed 32-bit numbers 0x80000000 is negative and
    // 0xFFFFFFF0 is -16. A header size of 40 ends at byte 24 + 40 = 64, just where the length of
    // the creator name should stand.
    const std::vector<Case> cases = {
        {"empty", QByteArray(), false},
        {"shorter than the fixed part", good.left(20), false},
        {"unknown signature", QByteArray("NOT A CONTAINER!") + good.mid(16), false},
        {"header size beyond the file", patched(20, 0x7FFFFFF0u), false},
        {"negative header size", patched(20, 0x80000000u), false},
        {"header size too small for its fields", patched(20, 40), false},
        {"creator name longer than 127", patched(64, 200), false},
        {"string length beyond the header", patched(64, headerSize), false},
        {"content size beyond the file", patched(36, 1000), true},
        {"content offset beyond the file", patched(32, 0xFFFFFFF0u), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAll(Path("bad.mtn"), c.bytes);
        // Both access kinds have to judge the same bytes alike.
        for (int via : {KQFILE_USING_FILEPATH, KQFILE_USING_FILEPOINTER}) {
            KqFile reader(Path("bad.mtn"), via, KqFileTypeUnknown, QStringLiteral("r"));
            EXPECT_EQ(reader.IsHeaderValid(), c.headerValid);
            QByteArray content;
            EXPECT_FALSE(reader.ReadContent(content));
            if (std::strcmp(c.name, "unknown signature") == 0) {
                EXPECT_EQ(reader.GetType(), KqFileTypeUnknown);
            }
        }
    }

    // Every cut of a container with images: never a read outside the file.
    KqFile writer(Path("whole.vadi"), KQFILE_USING_FILEPATH, KqFileTypeVadi);
    writer.SetThumbnail(Picture(4, qRgb(9, 9, 9)));
    writer.SetPreviewImages(Picture(5, qRgb(255, 0, 0)), QImage(), QImage());
    writer.SetContent("the content");
    ASSERT_TRUE(writer.SaveFile());
    const QByteArray whole = ReadAll(Path("whole.vadi"));
    const uint32_t wholeHeader = U32At(whole, 20);
    for (qsizetype length = 0; length < whole.size(); ++length) {
        WriteAll(Path("cut.vadi"), whole.left(length));
        KqFile reader(Path("cut.vadi"), KQFILE_USING_FILEPATH);
        // The header counts as valid from the length at which it is complete, whether or not the
        // images behind it are there.
        EXPECT_EQ(reader.IsHeaderValid(), length >= 24 + static_cast<qsizetype>(wholeHeader)) << length;
        QByteArray content;
        // The content stands at the end, so even the longest cut lacks its last byte and the read
        // has to fail.
        EXPECT_FALSE(reader.GetContent(content)) << length;
        QImage image;
        // The results are left unchecked, since an image may or may not be whole at a given cut.
        // The calls just have to return without reading past the end.
        reader.GetThumbnail(image);
        reader.GetPreviewFrontImage(image);
    }
}

TEST_F(KqFileTest, SaveRefusalsAreLogged)
{
    // The folder has to exist for the log lines to be written and read back.
    ASSERT_TRUE(MakePath(GetAssetsFolderPath()));
    KqFile handle(Path("x.pos"), KQFILE_USING_FILEPOINTER, KqFileTypePose);
    EXPECT_FALSE(handle.SaveFile());
    // With handle access the content goes through the stream, so SetContent refuses too. It adds
    // no log line, which is why the log still ends with the line from SaveFile below.
    EXPECT_FALSE(handle.SetContent("x"));
    const QByteArray log = ReadAll(KqFile::LogFilePath());
    EXPECT_TRUE(log.contains("Initialize file(" + Path("x.pos").toUtf8() + ") write\n"));
    EXPECT_TRUE(log.endsWith("SaveFile() if (m_via == KQFILE_USING_FILEPOINTER)\n"));

    KqFile reader(Path("x.pos"), KQFILE_USING_FILEPATH, KqFileTypePose, QStringLiteral("r"));
    EXPECT_FALSE(reader.SaveFile());
    EXPECT_TRUE(ReadAll(KqFile::LogFilePath()).endsWith("SaveFile() if (m_mode != w)\n"));
    // Neither refused save may have created the target.
    EXPECT_FALSE(QFile::exists(Path("x.pos")));

    KqFile writer(Path("y.btn"), KQFILE_USING_FILEPATH, KqFileTypeButton);
    EXPECT_FALSE(writer.CreateContent(Path("missing.zip")));
    // The line names the container that was to be written, not the missing archive.
    EXPECT_TRUE(
        ReadAll(KqFile::LogFilePath()).endsWith("CreateContent file(" + Path("y.btn").toUtf8() + ") not exists\n"));
}

TEST_F(KqFileTest, TheLogIsPrivateAndNeverFollowsALink)
{
    // A link planted in place of the log (after the handle cleared the old
    // log) is not written through; the file it points at stays as it was.
    ASSERT_TRUE(MakePath(GetAssetsFolderPath()));
    WriteAll(Path("victim.txt"), "keep me");
    {
        // The handle has to be made before the link, because making one clears the log path and
        // would take the link away.
        KqFile reader(Path("x.pos"), KQFILE_USING_FILEPATH, KqFileTypePose, QStringLiteral("r"));
        ASSERT_TRUE(QFile::link(Path("victim.txt"), KqFile::LogFilePath()));
        EXPECT_FALSE(reader.SaveFile());
    }
    EXPECT_EQ(ReadAll(Path("victim.txt")), "keep me");
    // The link is still in place, so the refused save did not swap it for a log of its own either.
    EXPECT_TRUE(QFileInfo(KqFile::LogFilePath()).isSymLink());

    // Written normally, the log and its folder are the user's alone.
    KqFile reader(Path("x.pos"), KQFILE_USING_FILEPATH, KqFileTypePose, QStringLiteral("r"));
    // exists() follows links and victim.txt is still there, so false means that the new handle
    // removed the link itself.
    EXPECT_FALSE(QFileInfo::exists(KqFile::LogFilePath()));
    EXPECT_FALSE(reader.SaveFile());
    EXPECT_TRUE(ReadAll(KqFile::LogFilePath()).endsWith("SaveFile() if (m_mode != w)\n"));
    // Mode 0600 lets the owner read and write, and 0700 on the folder keeps other users from
    // entering it.
    EXPECT_EQ(ModeBits(KqFile::LogFilePath()), 0600);
    EXPECT_EQ(ModeBits(QFileInfo(KqFile::LogFilePath()).path()), 0700);
}

TEST_F(KqFileTest, AFailedSaveLeavesTheOldFile)
{
    // Writes fail past 64 KiB, as on a full disk; both writers must leave
    // the previous file whole and no temporary file beside it.
    const QByteArray large(1 << 17, 'x');
    const QString pathAccess = WriteContainer("path.btn", KqFileTypeButton, "old content");
    const QByteArray pathBefore = ReadAll(pathAccess);
    const QString handleAccess = Path("handle.pos");
    WriteAll(handleAccess, "previous file");
    {
        // The limit holds for the whole process, so the block lifts it again before the results
        // are read and compared.
        FileSizeLimit limit(1 << 16);
        KqFile pathWriter(pathAccess, KQFILE_USING_FILEPATH, KqFileTypeButton);
        // Taking over the content has to succeed under the limit; the failure belongs to SaveFile,
        // which writes it out.
        ASSERT_TRUE(pathWriter.SetContent(large));
        EXPECT_FALSE(pathWriter.SaveFile());

        KqFile handleWriter(handleAccess, KQFILE_USING_FILEPOINTER, KqFileTypePose);
        FILE* stream = nullptr;
        ASSERT_TRUE(handleWriter.GetContentFilePointer(&stream));
        // The result is not checked, since stdio may buffer part of the data and notice the error
        // later. WriteContentSizeAndClose has to report the failure in either case.
        std::fwrite(large.constData(), 1, static_cast<size_t>(large.size()), stream);
        EXPECT_FALSE(handleWriter.WriteContentSizeAndClose(stream));
    }
    EXPECT_EQ(ReadAll(pathAccess), pathBefore);
    EXPECT_EQ(ReadAll(handleAccess), "previous file");
    // Hidden files are listed too, so a temporary file with a leading dot would be found. The list
    // comes sorted by name, which puts handle.pos first.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({QStringLiteral("handle.pos"), QStringLiteral("path.btn")}));
}

TEST_F(KqFileTest, ReplacingAFileKeepsItsPermissions)
{
    // A private file stays private when a handle writer replaces it.
    const QString path = Path("private.pos");
    WriteAll(path, "previous file");
    // This is mode 0600. A newly created replacement would get what the umask leaves, so the
    // writer has to carry the old mode over.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    {
        KqFile writer(path, KQFILE_USING_FILEPOINTER, KqFileTypePose);
        FILE* stream = nullptr;
        ASSERT_TRUE(writer.GetContentFilePointer(&stream));
        ASSERT_EQ(std::fwrite("records", 1, 7, stream), 7u);
        ASSERT_TRUE(writer.WriteContentSizeAndClose(stream));
    }
    EXPECT_EQ(U32At(ReadAll(path), 36), 7u);
    EXPECT_EQ(ModeBits(path), 0600);
}

TEST_F(KqFileTest, CompressToArchiveMakesAZipContent)
{
    WriteAll(Path("style.xml"), "<style/>");
    WriteAll(Path("icon.png"), "png bytes");
    {
        KqFile writer(Path("b.btn"), KQFILE_USING_FILEPATH, KqFileTypeButton);
        // gone.png does not exist. It is left out without failing the call, so two files come out
        // of the archive below.
        ASSERT_TRUE(writer.CompressToArchive(Path("b.btn"), {Path("style.xml")}, {Path("icon.png"), Path("gone.png")}));
        ASSERT_TRUE(writer.SaveFile());
    }
    QString contentPath;
    bool copied = false;
    QString log;
    // The call puts the content into a file of its own and gives its path in contentPath; that
    // file is the zip archive opened next.
    ASSERT_TRUE(CreateKqFileChecked(Path("b.btn"), KQFILE_USING_FILEPATH, KqFileTypeButton, QStringLiteral("r"),
                                    contentPath, copied, log))
        << log.toStdString();
    EXPECT_TRUE(copied);
    QStringList extracted;
    QString folder;
    ASSERT_TRUE(UnzipToFolder(contentPath, extracted, folder, log, true)) << log.toStdString();
    ASSERT_EQ(extracted.size(), 2);
    EXPECT_EQ(ReadAll(folder + "style.xml"), "<style/>");
    EXPECT_EQ(ReadAll(folder + "icon.png"), "png bytes");

    // A file of the older plain form is copied as it is.
    WriteAll(Path("plain.btn"), "PK older form");
    // Cleared so that the text checked below comes from this call alone.
    log.clear();
    ASSERT_TRUE(CreateKqFileChecked(Path("plain.btn"), KQFILE_USING_FILEPATH, KqFileTypeButton, QStringLiteral("r"),
                                    contentPath, copied, log));
    EXPECT_TRUE(log.endsWith("[old version file],")) << log.toStdString();
    EXPECT_EQ(ReadAll(contentPath), "PK older form");

    // An empty file set skips the zip step; the missing archive fails.
    KqFile empty(Path("c.btn"), KQFILE_USING_FILEPATH, KqFileTypeButton);
    EXPECT_FALSE(empty.Compress(Path("c.btn"), {}));
}

TEST(KqFileHelpers, OpenModes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("m.bin"));
    // Mode 0 comes first and has to create m.bin, which does not exist yet. Modes 2 and 3 further
    // down then find a file to open.
    for (int mode : {0, 1}) {
        FILE* file = OpenFileByMode(path, mode);
        ASSERT_NE(file, nullptr) << mode;
        EXPECT_EQ(CloseFile(file), 0);
    }
    for (int mode : {2, 3}) {
        FILE* file = OpenFileByMode(path, mode);
        ASSERT_NE(file, nullptr) << mode;
        CloseFile(file);
    }
    // An unknown mode gives a null handle and does not fall back to another mode. CloseFile
    // accepts such a null and answers -1, where a proper close gives 0.
    EXPECT_EQ(OpenFileByMode(path, 4), nullptr);
    EXPECT_EQ(OpenFileByModeString(path, QStringLiteral("a")), nullptr);
    EXPECT_EQ(OpenFileByModeString(path, QStringLiteral("wb+")), nullptr);
    EXPECT_EQ(CloseFile(nullptr), -1);
    EXPECT_EQ(ImagePngSize(QImage()), 0u);
}

namespace {

QByteArray Word(uint32_t value)
{
    uint8_t bytes[4];
    StoreLittleEndian(bytes, value);
    return QByteArray(reinterpret_cast<const char*>(bytes), 4);
}

// A string is stored as its length and then its bytes, with no closing zero. An empty one is
// therefore just a zero word of four bytes.
QByteArray Text(const QByteArray& text)
{
    return Word(static_cast<uint32_t>(text.size())) + text;
}

} // namespace

TEST_F(KqFileTest, ByteExactContainerHeaders)
{
    // The whole file laid out by hand from the format: signature, version,
    // header size, directory, stamps, five strings, program version, the
    // image directory, the pairs in key order and the topstitch numbers.
    ProgramVersion::GetInstance()->Set(71, 4, 1, 99, 32511, QStringLiteral("Quilvanix"), 1);
    const QByteArray content("records");
    const auto expected = [&](const QByteArray& written) {
        // Each pair takes two length words and its letters: 8 + 5 + 1 = 14 for alpha and 8 + 4 + 1
        // = 13 for beta. With the nine letters of the title the size is 128 + 9 + 14 + 13 = 164,
        // so the content starts at 24 + 164 = 188.
        const uint32_t headerSize = 128 + 9 + (8 + 5 + 1) + (8 + 4 + 1);
        QByteArray bytes(" PSP     Norrat ");
        bytes += Word(4) + Word(headerSize);
        // The directory has a zero offset and size for the missing thumbnail, then the offset and
        // size of the content.
        bytes += Word(0) + Word(0) + Word(24 + headerSize) + Word(static_cast<uint32_t>(content.size()));
        // The stamps are the writer's clock; they are checked apart.
        bytes += written.mid(40, 8) + Word(0) + written.mid(52, 8) + Word(0);
        bytes += Text("") + Text("") + Text("") + Text("") + Text("Quilvanix");
        bytes += Word(4) + Word(1) + Word(99) + Word(32511);
        bytes += QByteArray(8 * 4, '\0');
        // The number of pairs comes first. alpha stands before beta although the map below names
        // beta first, because QMap keeps its keys sorted.
        bytes += Word(2) + Text("alpha") + Text("1") + Text("beta") + Text("2");
        bytes += QByteArray(4 * 4, '\0');
        return bytes + content;
    };
    const QMap<QString, QString> pairs = {{QStringLiteral("beta"), QStringLiteral("2")},
                                          {QStringLiteral("alpha"), QStringLiteral("1")}};

    // Taken before and after both saves, these times enclose the stamps. The bounds are inclusive,
    // as a save can fall into the same millisecond.
    const int64_t before = QDateTime::currentMSecsSinceEpoch();
    {
        KqFile writer(Path("path.psp"), KQFILE_USING_FILEPATH, KqFileTypePhysicalProperty);
        writer.SetFabricInfo(pairs);
        ASSERT_TRUE(writer.SetContent(content));
        ASSERT_TRUE(writer.SaveFile());
    }
    {
        KqFile writer(Path("handle.psp"), KQFILE_USING_FILEPOINTER, KqFileTypePhysicalProperty);
        writer.SetFabricInfo(pairs);
        FILE* stream = nullptr;
        ASSERT_TRUE(writer.GetContentFilePointer(&stream));
        ASSERT_EQ(std::fwrite(content.constData(), 1, static_cast<size_t>(content.size()), stream),
                  static_cast<size_t>(content.size()));
        ASSERT_TRUE(writer.WriteContentSizeAndClose(stream));
    }
    const int64_t after = QDateTime::currentMSecsSinceEpoch();

    // Both access kinds give the same bytes.
    for (const char* name : {"path.psp", "handle.psp"}) {
        const QByteArray written = ReadAll(Path(QString::fromLatin1(name)));
        // Compared as spaced hex, so a failure message shows readable bytes.
        EXPECT_EQ(written.toHex(' '), expected(written).toHex(' ')) << name;
        for (int offset : {40, 52}) {
            EXPECT_GE(I64At(written, offset), before) << name;
            EXPECT_LE(I64At(written, offset), after) << name;
        }
    }
}

TEST_F(KqFileTest, ASaveKilledMidwayKeepsTheOldFile)
{
    // A child writes over the file and is killed before it finishes: the
    // file must still be the old container, whole.
    struct Case {
        const char* mode;
        const char* waitFor; // the child's line after which it is killed
        const char* name;
    };
    // The handle case is killed once the content is written but not yet finished, the path case
    // while the save is running. Each case has its own file.
    for (const Case& c : {Case{"handle", "written", "killed.pos"}, Case{"path", "saving", "killed.btn"}}) {
        SCOPED_TRACE(c.mode);
        const QString path = WriteContainer(QString::fromLatin1(c.name), KqFileTypeButton, "the old content");
        const QByteArray before = ReadAll(path);

        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Both variables point into the temporary folder, so the child does not touch the data of
        // the user running the test.
        environment.insert(QStringLiteral("HOME"), dir.path());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), dir.path() + QStringLiteral("/data"));
        child.setProcessEnvironment(environment);
        child.start(QStringLiteral(QV_KQFILE_WRITE_PROBE), {path, QString::fromLatin1(c.mode)});
        ASSERT_TRUE(child.waitForStarted(30000));
        QByteArray said;
        // Output may arrive in pieces, so it is collected until the word appears. The loop also
        // ends when the child exits or stays silent for a minute, and the check below then prints
        // what it said.
        while (!said.contains(c.waitFor) && child.waitForReadyRead(60000))
            said += child.readAllStandardOutput();
        ASSERT_TRUE(said.contains(c.waitFor)) << said.constData();
        ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
        // SIGKILL cannot be caught, so the child had no chance to tidy up or complete its save.
        ASSERT_TRUE(child.waitForFinished(30000));
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

        const QByteArray now = ReadAll(path);
        // The kill races with the path save, so either outcome is allowed: the complete new file
        // or the untouched old one, but nothing in between.
        if (child.readAllStandardOutput().contains("saved") || now != before) {
            // The path save finished before the kill: then the new file is whole.
            KqFile reader(path, KQFILE_USING_FILEPATH);
            ASSERT_TRUE(reader.IsHeaderValid());
            // The content is the last part, so its offset plus its size equals the file length
            // only if nothing was cut off.
            EXPECT_EQ(static_cast<qsizetype>(reader.GetContentOffset()) + reader.GetContentSize(), now.size());
        } else {
            EXPECT_EQ(now, before);
            KqFile reader(path, KQFILE_USING_FILEPATH);
            QByteArray content;
            ASSERT_TRUE(reader.GetContent(content));
            EXPECT_EQ(content, "the old content");
        }
    }
}
