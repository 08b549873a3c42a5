/*
 * Exercises packing folders and exported files into zip archives, extracting them, and the gzip
 * and package-sorting helpers around that. Archives come from three sources: the code under test,
 * minizip called directly, and a byte-level builder for headers that a regular writer would not
 * produce. Extraction is checked as all or nothing: a refused archive must name its reason in the
 * log, return no file names and leave the target as it was. Snapshots of the folder before and
 * after show this, hidden entries and links included. The same crafted packages also exist as
 * committed files, which one test rewrites on request and another extracts.
 */
#include "Source/Common/ZipPackage.h"
#include "Source/Common/GzipFile.h"
#include "Source/Common/WorkFolders.h"

#include "support/TestEnvironment.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/TestFiles.h"
#include "support/ZipBuilder.h"

#include <minizip/unzip.h>
#include <zlib.h>

#include <sys/resource.h>

#include <csignal>
#include <cstring>
#include <limits>
#include <vector>

using namespace Quilvane;
using QuilvanixTest::Messages;

using QuilvanixTest::BuildZip;
using QuilvanixTest::Crc32;
using QuilvanixTest::MakeZipEntry;
using QuilvanixTest::RawDeflate;
using QuilvanixTest::WriteTestFile;
using QuilvanixTest::ZipEntry;

namespace {

// An unreadable or missing file gives the same empty array as an empty file. Where that matters,
// the tests check existence separately.
QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// The fixed seed gives the same bytes on every run, and random bytes hardly shrink when deflated,
// so the packed data stays about as large as the source.
QByteArray RandomBytes(int size, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(random.bounded(256));
    return bytes;
}

// One entry of an archive built byte for byte, such as another writer (or an
// attacker) could make it.
struct RawEntry {
    QByteArray name;
    QByteArray data;
    // The low bits are DOS attributes such as 0x10 for a folder. A Unix host keeps its file mode
    // in the upper 16 bits.
    uLong externalAttributes = 0;
    // The high byte tells the host that made the entry: (3 << 8) | 20 marks Unix, which gives the
    // mode bits above their meaning.
    int versionMadeBy = 20; // DOS host
    // Sizes and CRC written as given instead of from the data.
    bool forgeHeader = false;
    // This size and the CRC below are used only when forgeHeader is set; otherwise minizip works
    // both out from the data.
    uint64_t declaredSize = 0;
    uLong declaredCrc = 0;
};

// Writes the entries in the given order through minizip. A forged entry is deflated here
// beforehand and stored raw, because minizip takes the size and CRC from its caller only in raw
// mode.
bool WriteRawZip(const QString& path, const std::vector<RawEntry>& entries)
{
    zipFile archive = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (archive == nullptr)
        return false;
    for (const RawEntry& entry : entries) {
        zip_fileinfo info;
        std::memset(&info, 0, sizeof(info));
        // The zeroed date would have day 0, which no calendar has. The month stays 0, which is
        // January in this structure.
        info.tmz_date.tm_year = 2020;
        info.tmz_date.tm_mday = 1;
        info.external_fa = entry.externalAttributes;
        const int raw = entry.forgeHeader ? 1 : 0;
        if (zipOpenNewFileInZip4_64(archive, entry.name.constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                    Z_DEFAULT_COMPRESSION, raw, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY, nullptr, 0,
                                    static_cast<uLong>(entry.versionMadeBy), 0, 0) != ZIP_OK)
            return false;
        const QByteArray payload = entry.forgeHeader ? RawDeflate(entry.data) : entry.data;
        if (!payload.isEmpty())
            zipWriteInFileInZip(archive, payload.constData(), static_cast<unsigned>(payload.size()));
        if (entry.forgeHeader)
            zipCloseFileInZipRaw64(archive, entry.declaredSize, entry.declaredCrc);
        else
            zipCloseFileInZip(archive);
    }
    // Closing writes the central directory, so the archive cannot be read before this succeeds.
    return zipClose(archive, nullptr) == ZIP_OK;
}

// Every regular file below the folder, relative path -> bytes.
QMap<QString, QByteArray> ReadTree(const QString& folder)
{
    QMap<QString, QByteArray> tree;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        tree.insert(QDir(folder).relativeFilePath(path), ReadBytes(path));
    }
    return tree;
}

// Everything below the folder, hidden entries included, relative path ->
// bytes; a folder maps to "/", a link to "->" and its target.
QMap<QString, QByteArray> Snapshot(const QString& folder)
{
    // A QMap keeps its keys sorted, so two snapshots compare independently of the order in which
    // the disk lists entries, and keys() can be compared with a sorted list. The System filter is
    // needed to list links whose target is missing.
    QMap<QString, QByteArray> tree;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        QByteArray value;
        // Links are tested first because isDir and reading both follow them: a link to a folder
        // would otherwise be recorded as a plain folder.
        if (info.isSymLink())
            value = "->" + QFile::encodeName(info.symLinkTarget());
        else if (info.isDir())
            value = "/";
        else
            value = ReadBytes(path);
        tree.insert(QDir(folder).relativeFilePath(path), value);
    }
    return tree;
}

QByteArray Repeated(const QByteArray& part, int count)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += part;
    return bytes;
}

// A deflated entry whose sizes are in a zip64 extra field (the 32-bit
// fields hold 0xFFFFFFFF); the header's size is declaredSize.
ZipEntry Zip64Entry(const QByteArray& name, const QByteArray& data, uint64_t declaredSize)
{
    // Starts from an honest entry, so the CRC still fits the full data. Callers that understate
    // the size set the CRC of the shorter part themselves.
    ZipEntry entry = MakeZipEntry(name, data);
    entry.deflate = true;
    entry.sizes = ZipEntry::Sizes::Zip64;
    entry.declaredSize = declaredSize;
    return entry;
}

// This minizip reads zip64 data in 16 KiB pieces that must lie inside the
// file: an archive comment gives the room after a small entry.
const QByteArray kZip64Room(20000, ' ');

// Gives each test a private temporary folder and points TMPDIR into it, so both extraction targets
// and work folders disappear with the fixture.
class ZipPackageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QStandardPaths::setTestModeEnabled(true);
        ASSERT_TRUE(root.isValid());
        oldTemp = qgetenv("TMPDIR");
        // Work folders of this test live in its own temporary folder.
        QDir().mkpath(Path("tmp"));
        qputenv("TMPDIR", QFile::encodeName(Path("tmp")));
    }
    void TearDown() override
    {
        if (oldTemp.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", oldTemp);
    }

    QString Path(const QString& relative) const { return root.path() + QLatin1Char('/') + relative; }

    // Writes the archive into the folder (which ends with "/") and extracts
    // it there.
    static bool ExtractInPlace(const QString& folder, const QString& name, const QByteArray& archive,
                               QStringList& extracted, QString& log, const UnzipLimits& limits = UnzipLimits())
    {
        QDir().mkpath(folder);
        QFile file(folder + name);
        // A short write counts as a failure as well, since a cut archive would be refused for a
        // reason the test did not intend.
        if (!file.open(QIODevice::WriteOnly) || file.write(archive) != archive.size()) {
            ADD_FAILURE() << "cannot write " << (folder + name).toStdString();
            return false;
        }
        // Closed before extracting, so the buffered bytes are on disk when the archive is opened
        // by its path.
        file.close();
        QString used;
        // The false asks for extraction into the archive's own folder instead of a fresh work
        // folder.
        return UnzipToFolder(folder + name, extracted, used, log, false, limits);
    }

    QTemporaryDir root;
    QByteArray oldTemp;
};

TEST_F(ZipPackageTest, FolderTreeRoundTripsByteForByte)
{
    const QString source = Path("src/Garment");
    // Covers an empty file, sizes of 4086 and twice that, a larger file in a subfolder, a name
    // beyond ASCII, line ends that must not be converted, and a folder whose only file is hidden.
    const QMap<QString, QByteArray> files = {
        {QStringLiteral("empty.txt"), QByteArray()},
        {QStringLiteral("exact4086.bin"), RandomBytes(4086, 1)},
        {QStringLiteral("exact8172.bin"), RandomBytes(8172, 2)},
        {QStringLiteral("Größe ü.txt"), QByteArray("local 8-bit name")},
        {QStringLiteral("sub/big.bin"), RandomBytes(300000, 3)},
        {QStringLiteral("sub/deeper/leaf.txt"), QByteArray("leaf\r\nline\n")},
        {QStringLiteral("emptyfolder/.keep"), QByteArray("x")},
    };
    for (auto it = files.begin(); it != files.end(); ++it)
        WriteTestFile(source + QLatin1Char('/') + it.key(), it.value());

    const QString zipPath = Path("out/package.zip");
    // zipOpen64 creates the file but no folders, so the parent has to exist first.
    QDir().mkpath(Path("out"));
    zipFile archive = zipOpen64(QFile::encodeName(zipPath).constData(), APPEND_STATUS_CREATE);
    ASSERT_NE(archive, nullptr);
    // The empty prefix puts entries at the top of the archive, under the source folder's own name,
    // which is why extraction creates out/Garment.
    ASSERT_TRUE(AddFolderToZip(archive, source, QString(), true));
    ASSERT_EQ(zipClose(archive, nullptr), ZIP_OK);
    EXPECT_TRUE(IsValidZipFile(zipPath));

    QStringList extracted;
    QString folder;
    QString log;
    ASSERT_TRUE(UnzipToFolder(zipPath, extracted, folder, log, false)) << log.toStdString();
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(folder, Path("out/"));

    QMap<QString, QByteArray> expected = files;
    expected.remove(QStringLiteral("emptyfolder/.keep")); // hidden entries are not packed
    QMap<QString, QByteArray> got = ReadTree(Path("out/Garment"));
    EXPECT_EQ(got.keys(), expected.keys());
    // Compared one by one with EXPECT_TRUE, so a mismatch prints the file's name and not hundreds
    // of kilobytes of data.
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_TRUE(got.value(it.key()) == it.value()) << it.key().toStdString();
    // The folder has its own entry in the archive, so it comes back although its only file was
    // left out.
    EXPECT_TRUE(QFileInfo(Path("out/Garment/emptyfolder")).isDir());
    // Six names: the list holds files only, without folders and without the hidden one.
    EXPECT_EQ(extracted.size(), expected.size());
    EXPECT_TRUE(extracted.contains(Path("out/Garment/sub/deeper/leaf.txt")));
}

TEST_F(ZipPackageTest, FolderEntryComesBeforeItsContents)
{
    WriteTestFile(Path("src/A/b.txt"), "b");
    WriteTestFile(Path("src/A/Sub/c.txt"), "c");
    const QString zipPath = Path("order.zip");
    zipFile archive = zipOpen64(QFile::encodeName(zipPath).constData(), APPEND_STATUS_CREATE);
    // The prefix goes in front of every entry name as it stands, so it has to bring its own slash.
    ASSERT_TRUE(AddFolderToZip(archive, Path("src/A"), QStringLiteral("p/"), true));
    zipClose(archive, nullptr);

    QStringList names;
    std::vector<uLong> attributes;
    unzFile reader = unzOpen64(QFile::encodeName(zipPath).constData());
    ASSERT_NE(reader, nullptr);
    // Walks the central directory, which keeps the order in which the entries were written.
    for (int step = unzGoToFirstFile(reader); step == UNZ_OK; step = unzGoToNextFile(reader)) {
        unz_file_info64 info;
        char name[260];
        unzGetCurrentFileInfo64(reader, &info, name, sizeof(name), nullptr, 0, nullptr, 0);
        names.append(QString::fromUtf8(name));
        attributes.push_back(info.external_fa);
    }
    unzClose(reader);
    // A folder's entry comes first, then its files, then its subfolders, so a reader that goes
    // through in order always has the parent before the child.
    EXPECT_EQ(names, (QStringList{"p/A/", "p/A/b.txt", "p/A/Sub/", "p/A/Sub/c.txt"}));
    // This writer marks folder entries with attribute 1 and files with 0. It does not set the
    // usual DOS folder bit, so the trailing slash is what tells a folder.
    EXPECT_EQ(attributes, (std::vector<uLong>{1, 0, 1, 0}));
}

TEST_F(ZipPackageTest, ForeignArchivesGetTheirFoldersCreated)
{
    // Another writer: DOS folder attribute 0x10, and a file without any folder entry.
    const QString zipPath = Path("x/foreign.zip");
    QDir().mkpath(Path("x"));
    // An older writer's Windows-1252 name reads back as the same text.
    ASSERT_TRUE(WriteRawZip(
        zipPath, {{"dir/", "", 0x10}, {"dir/a.txt", "A"}, {"other\\deep\\b.txt", "B"}, {"caf\xe9 \x80.txt", "C"}}));
    QStringList extracted;
    QString folder;
    QString log;
    ASSERT_TRUE(UnzipToFolder(zipPath, extracted, folder, log, false)) << log.toStdString();
    // The folder had an entry of its own. In the next check other/deep had none, so it had to be
    // made from the file's name, with backslashes taken as separators.
    EXPECT_EQ(ReadBytes(Path("x/dir/a.txt")), QByteArray("A"));
    EXPECT_EQ(ReadBytes(Path("x/other/deep/b.txt")), QByteArray("B"));
    // In Windows-1252 byte 0xE9 is the e with an acute accent and 0x80 the euro sign. Read as
    // Latin-1 the second one would come out as a control character.
    EXPECT_EQ(ReadBytes(Path("x/caf\u00e9 \u20ac.txt")), QByteArray("C"));
    EXPECT_EQ(extracted,
              (QStringList{Path("x/dir/a.txt"), Path("x/other/deep/b.txt"), Path("x/caf\u00e9 \u20ac.txt")}));
}

TEST_F(ZipPackageTest, EntriesReachingOutsideTheFolderAreRefused)
{
    struct Case {
        const char* label;
        RawEntry entry;
        const char* tag;
    };
    // Each name would leave the target if it were joined as it stands. The last entry is a Unix
    // symbolic link by its mode bits (0120000), and its data is the link's target.
    const std::vector<Case> cases = {
        {"parent", {"../evil.txt", "bad"}, "[unsafe entry=../evil.txt],"},
        {"nested parent", {"a/../../evil.txt", "bad"}, "[unsafe entry=a/../../evil.txt],"},
        {"backslash parent", {"..\\evil.txt", "bad"}, "[unsafe entry=..\\evil.txt],"},
        {"absolute", {"/tmp/evil.txt", "bad"}, "[unsafe entry=/tmp/evil.txt],"},
        {"drive", {"C:/evil.txt", "bad"}, "[unsafe entry=C:/evil.txt],"},
        {"symlink", {"link", "../../outside", 0120777u << 16, (3 << 8) | 20}, "[link entry=link],"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The target lies one level below this folder, so "../evil.txt" would land inside it,
        // where the check further down can see it.
        QTemporaryDir work(Path("case-XXXXXX"));
        const QString target = work.path() + QStringLiteral("/in/");
        QDir().mkpath(target);
        // A harmless entry first, one after: extraction stops at the bad one.
        ASSERT_TRUE(WriteRawZip(target + "p.zip", {{"first.txt", "1"}, c.entry, {"after.txt", "2"}}));
        QStringList extracted;
        QString folder;
        QString log;
        EXPECT_FALSE(UnzipToFolder(target + "p.zip", extracted, folder, log, false));
        EXPECT_TRUE(log.contains(QLatin1String(c.tag))) << log.toStdString();
        // All or nothing: the harmless entry before it is not left either.
        EXPECT_TRUE(extracted.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(target + "first.txt"));
        EXPECT_FALSE(QFileInfo::exists(target + "after.txt"));
        EXPECT_FALSE(QFileInfo::exists(work.path() + "/evil.txt"));
        // isSymLink also reports a link whose target is missing, where exists would say there is
        // nothing.
        EXPECT_FALSE(QFileInfo(target + "link").isSymLink());
    }
}

TEST_F(ZipPackageTest, LinksAlreadyInTheFolderAreNotFollowed)
{
    const QString outside = Path("outside/");
    const QString target = Path("in/");
    QDir().mkpath(outside);
    QDir().mkpath(target);
    WriteTestFile(outside + "keep.txt", "original");
    // Two links lead outside: one stands for a folder on the way to an entry, the other for the
    // entry's own file. Writing through either would change the outside folder.
    ASSERT_TRUE(QFile::link(outside, target + "sub"));
    ASSERT_TRUE(QFile::link(outside + "keep.txt", target + "keep.txt"));

    for (const char* name : {"sub/new.txt", "keep.txt"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(WriteRawZip(target + "p.zip", {{name, "overwritten"}}));
        QStringList extracted;
        QString folder;
        QString log;
        EXPECT_FALSE(UnzipToFolder(target + "p.zip", extracted, folder, log, false));
        EXPECT_FALSE(log.isEmpty());
    }
    EXPECT_EQ(ReadBytes(outside + "keep.txt"), QByteArray("original"));
    EXPECT_FALSE(QFileInfo::exists(outside + "new.txt"));
}

TEST_F(ZipPackageTest, LimitsStopArchivesBuiltToFillTheDisk)
{
    const QString target = Path("caps/");
    QDir().mkpath(target);
    UnzipLimits limits;
    // Small limits are passed in, so the refusals can be shown with a handful of tiny entries.
    limits.maxEntries = 3;
    limits.maxTotalBytes = 1000;

    {
        SCOPED_TRACE("entry count");
        std::vector<RawEntry> many;
        for (int i = 0; i < 5; ++i)
            many.push_back({QByteArray("f") + QByteArray::number(i), "x"});
        ASSERT_TRUE(WriteRawZip(target + "many.zip", many));
        QStringList extracted;
        QString folder;
        QString log;
        EXPECT_FALSE(UnzipToFolder(target + "many.zip", extracted, folder, log, false, limits));
        // The log begins with this tag and gives the full count of 5, so the number of entries is
        // judged before any of them is handled.
        EXPECT_TRUE(log.startsWith(QLatin1String("[too many entries=5],"))) << log.toStdString();
        EXPECT_TRUE(extracted.isEmpty());
    }
    {
        SCOPED_TRACE("total size");
        // Either entry fits the 1000 bytes alone; together they make 1200. The log therefore
        // blames b, and a must not be left behind either.
        ASSERT_TRUE(WriteRawZip(target + "big.zip", {{"a", QByteArray(600, 'a')}, {"b", QByteArray(600, 'b')}}));
        QStringList extracted;
        QString folder;
        QString log;
        EXPECT_FALSE(UnzipToFolder(target + "big.zip", extracted, folder, log, false, limits));
        EXPECT_TRUE(log.contains(QLatin1String("[too large=b],"))) << log.toStdString();
        EXPECT_TRUE(extracted.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(target + "a"));
        EXPECT_FALSE(QFileInfo::exists(target + "b"));
    }
    {
        SCOPED_TRACE("entry inflating beyond its declared size");
        const QByteArray huge(1 << 20, '\0');
        // A CRC of the full data would pass a check made after everything was written, and a CRC
        // of the first 10 bytes one made after cutting. Neither may change the outcome.
        for (const bool crcOfFullData : {true, false}) {
            const QByteArray declared = huge.left(10);
            RawEntry bomb{"bomb.bin", huge};
            bomb.forgeHeader = true;
            bomb.declaredSize = 10;
            bomb.declaredCrc = crcOfFullData ? Crc32(huge) : Crc32(declared);
            ASSERT_TRUE(WriteRawZip(target + "bomb.zip", {bomb}));
            QStringList extracted;
            QString folder;
            QString log;
            // Refused at the first byte past the declared 10, whichever
            // data the recorded CRC is of.
            EXPECT_FALSE(UnzipToFolder(target + "bomb.zip", extracted, folder, log, false));
            EXPECT_TRUE(log.contains(QLatin1String("[entry larger than declared=10],"))) << log.toStdString();
            EXPECT_FALSE(QFileInfo::exists(target + "bomb.bin"));
            EXPECT_TRUE(extracted.isEmpty());
        }
    }
    {
        SCOPED_TRACE("entry shorter than declared");
        RawEntry shorter{"short.bin", QByteArray(100, 's')};
        shorter.forgeHeader = true;
        // The CRC fits the 100 bytes that are there, so the wrong size is the only thing that can
        // give the entry away.
        shorter.declaredSize = 500;
        shorter.declaredCrc = Crc32(shorter.data);
        ASSERT_TRUE(WriteRawZip(target + "short.zip", {shorter}));
        QStringList extracted;
        QString folder;
        QString log;
        EXPECT_FALSE(UnzipToFolder(target + "short.zip", extracted, folder, log, false));
        EXPECT_TRUE(log.contains(QLatin1String("[size mismatch=100],"))) << log.toStdString();
    }
}

// A process file-size limit stands in for a small disk.
class FileSizeLimit {
public:
    // Lowers the largest size this process may write to a file until the object is destroyed. It
    // applies to the whole process, so the scope should hold nothing but the call under test.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &old_);
        // Passing the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
        // the write fail with an error instead, as on a full disk.
        oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        // Only the soft limit is lowered; an ordinary process could not raise the hard one again.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        // The limit goes back before the signal handler does, so no write can meet the low limit
        // with the default action in force.
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldSignal_);
    }

private:
    rlimit old_{};
    void (*oldSignal_)(int) = nullptr;
};

TEST_F(ZipPackageTest, ArchivesThatCannotFitAreRefusedBeforeAnyEntryIsWritten)
{
    const QString target = Path("room/");
    QDir().mkpath(target);
    {
        SCOPED_TRACE("data passing a large declared size");
        // 4 MiB of zeros deflate to a few KiB; the header claims 1.5 MiB.
        const QByteArray zeros(4 << 20, '\0');
        RawEntry bomb{"bomb.bin", zeros};
        bomb.forgeHeader = true;
        // 3 << 19 is 1572864 bytes, or 1.5 MiB: less than the 4 MiB the data inflates to and more
        // than the 256 KiB limit on file size.
        bomb.declaredSize = 3 << 19;
        // Matches the first 1.5 MiB, so an extraction that stopped at the declared size would find
        // its CRC in order.
        bomb.declaredCrc = Crc32(zeros.left(3 << 19));
        ASSERT_TRUE(WriteRawZip(target + "bomb.zip", {{"first.txt", "kept back"}, bomb}));
        QStringList extracted;
        QString folder;
        QString log;
        // Declared outside the inner scope so that the result is checked after the limit is
        // lifted, when gtest can write its output freely again.
        bool ok = true;
        {
            // Writing the declared size would fail at 256 KiB with a write error.
            FileSizeLimit disk(256 << 10);
            ok = UnzipToFolder(target + "bomb.zip", extracted, folder, log, false);
        }
        EXPECT_FALSE(ok);
        // Together with the missing fwrite tag this shows that the false size was found before
        // anything reached the disk: writing even the declared part would have hit the limit
        // first.
        EXPECT_TRUE(log.contains(QLatin1String("[entry larger than declared=1572864],"))) << log.toStdString();
        EXPECT_FALSE(log.contains(QLatin1String("[fwrite"))) << log.toStdString();
        EXPECT_EQ(Snapshot(target).keys(), QStringList{"bomb.zip"});
    }
    {
        SCOPED_TRACE("sizes beyond the free space");
        ASSERT_TRUE(WriteRawZip(target + "two.zip", {{"a.txt", "a"}, {"b.txt", "b"}}));
        UnzipLimits limits;
        // Asks for more space to be kept free than any disk has, so the check must fail however
        // large the test machine's disk is.
        limits.keepFreeBytes = std::numeric_limits<int64_t>::max();
        QStringList extracted;
        QString folder;
        QString log;
        EXPECT_FALSE(UnzipToFolder(target + "two.zip", extracted, folder, log, false, limits));
        // The 2 is the sum of both entries, one byte each. The free space after the slash depends
        // on the machine and is not compared.
        EXPECT_TRUE(log.contains(QLatin1String("[no room=2/"))) << log.toStdString();
        EXPECT_TRUE(extracted.isEmpty());
        // bomb.zip is still here from the block above; otherwise only the new archive may be
        // listed.
        EXPECT_EQ(Snapshot(target).keys(), (QStringList{"bomb.zip", "two.zip"}));
        // With the default room they extract.
        ASSERT_TRUE(UnzipToFolder(target + "two.zip", extracted, folder, log, false)) << log.toStdString();
        EXPECT_EQ(extracted, (QStringList{target + "a.txt", target + "b.txt"}));
    }
}

TEST_F(ZipPackageTest, BrokenArchivesFailWithTheirTags)
{
    QDir().mkpath(Path("b"));
    QStringList extracted;
    QString folder;
    QString log;

    WriteTestFile(Path("b/plain.zip"), "this is not a zip archive");
    EXPECT_FALSE(UnzipToFolder(Path("b/plain.zip"), extracted, folder, log, false));
    // The tag of an archive that could not be opened at all. The truncated one below gives the
    // same.
    EXPECT_EQ(log, QStringLiteral("[uf==0],"));

    log.clear();
    // A well-formed archive without entries: both extraction and the validity check refuse it.
    ASSERT_TRUE(WriteRawZip(Path("b/empty.zip"), {}));
    EXPECT_FALSE(UnzipToFolder(Path("b/empty.zip"), extracted, folder, log, false));
    EXPECT_FALSE(IsValidZipFile(Path("b/empty.zip")));

    log.clear();
    ASSERT_TRUE(WriteRawZip(Path("b/whole.zip"), {{"a.bin", RandomBytes(5000, 7)}}));
    const QByteArray whole = ReadBytes(Path("b/whole.zip"));
    // The record that ends a zip file takes 22 bytes, so cutting 30 removes it and the archive can
    // no longer be opened.
    WriteTestFile(Path("b/cut.zip"), whole.left(whole.size() - 30));
    EXPECT_FALSE(UnzipToFolder(Path("b/cut.zip"), extracted, folder, log, false));
    EXPECT_EQ(log, QStringLiteral("[uf==0],"));

    // Damaged data behind an intact directory: the CRC check catches it.
    log.clear();
    QByteArray damaged = whole;
    // Byte 100 lies in the entry's data: the local header takes 30 bytes and the name 5, followed
    // by about 5000 bytes of data. The XOR flips four bits, so the byte is certain to change.
    damaged[100] = static_cast<char>(damaged[100] ^ 0x55);
    WriteTestFile(Path("b/damaged.zip"), damaged);
    EXPECT_FALSE(UnzipToFolder(Path("b/damaged.zip"), extracted, folder, log, false));
    EXPECT_FALSE(log.isEmpty());

    EXPECT_TRUE(extracted.isEmpty() || extracted == QStringList{Path("b/a.bin")});
    EXPECT_TRUE(IsValidZipFile(Path("b/whole.zip")));
    EXPECT_FALSE(IsValidZipFile(Path("b/missing.zip")));
}

TEST_F(ZipPackageTest, ExtractionIntoAWorkFolder)
{
    ASSERT_TRUE(WriteRawZip(Path("w.zip"), {{"a.txt", "A"}}));
    QStringList extracted;
    QString folder;
    QString log;
    // With true the files go into a new work folder of this process, and the folder argument is
    // the only way for the caller to learn where.
    ASSERT_TRUE(UnzipToFolder(Path("w.zip"), extracted, folder, log, true)) << log.toStdString();
    EXPECT_TRUE(folder.startsWith(GetProcessDataFolder(false)));
    EXPECT_EQ(ReadBytes(folder + "a.txt"), QByteArray("A"));
}

TEST_F(ZipPackageTest, FailedReadOrWriteWhileZippingGivesFalse)
{
    const QString zipPath = Path("z.zip");
    zipFile archive = zipOpen64(QFile::encodeName(zipPath).constData(), APPEND_STATUS_CREATE);
    ASSERT_NE(archive, nullptr);

    // A missing file: false, no message.
    EXPECT_FALSE(AddFiletoZip(archive, Path("missing.txt"), QString()));
    EXPECT_EQ(Messages().Count(), 0);

    // A folder opens as a stream but cannot be read.
    QDir().mkpath(Path("adir"));
    EXPECT_FALSE(AddFiletoZip(archive, Path("adir"), QString()));
    ASSERT_EQ(Messages().Count(), 1);
    EXPECT_EQ(Messages().Last().errorCode, QStringLiteral("E12016"));
    EXPECT_EQ(Messages().Last().text, QStringLiteral("Failed to save. AddFiletoZip(). 0"));
    EXPECT_NE(archive, nullptr);
    zipClose(archive, nullptr);

    // Writes into a full device fail.
    WriteTestFile(Path("random.bin"), RandomBytes(400000, 9));
    // Every write to /dev/full fails for lack of space. The random data does not shrink, so
    // buffers have to be written out while the file is added. The part is passed over where the
    // device cannot be opened.
    zipFile full = zipOpen64("/dev/full", APPEND_STATUS_CREATE);
    if (full != nullptr) {
        EXPECT_FALSE(AddFiletoZip(full, Path("random.bin"), QString()));
        EXPECT_EQ(Messages().Last().errorCode, QStringLiteral("E12016"));
        zipClose(full, nullptr);
    }

    // A folder whose file cannot be read stops the walk with false.
    WriteTestFile(Path("tree/a.txt"), "a");
    // adir itself cannot be read as a file, so an attempt to pack the link as one would turn the
    // result below into false.
    ASSERT_TRUE(QFile::link(Path("adir"), Path("tree/linked")));
    zipFile treeArchive = zipOpen64(QFile::encodeName(Path("tree.zip")).constData(), APPEND_STATUS_CREATE);
    EXPECT_TRUE(AddFolderToZip(treeArchive, Path("tree"), QString(), false)); // the link is left out
    zipClose(treeArchive, nullptr);
    zipFile closed = nullptr;
    // A null archive and a missing source folder both give false.
    EXPECT_FALSE(AddFolderToZip(closed, Path("tree"), QString(), true));
    zipFile missing = zipOpen64(QFile::encodeName(Path("missing.zip")).constData(), APPEND_STATUS_CREATE);
    EXPECT_FALSE(AddFolderToZip(missing, Path("no-such-folder"), QString(), true));
    zipClose(missing, nullptr);
}

TEST_F(ZipPackageTest, WriteFileDataInZipFileCopiesFromTheStreamPosition)
{
    WriteTestFile(Path("s.bin"), "0123456789");
    FILE* source = std::fopen(QFile::encodeName(Path("s.bin")).constData(), "rb");
    ASSERT_NE(source, nullptr);
    // Skips three bytes, so "3456789" should be packed: the copy starts where the stream stands
    // and does not rewind it. Hence the size of 7 below.
    std::fseek(source, 3, SEEK_SET);
    zipFile archive = zipOpen64(QFile::encodeName(Path("d.zip")).constData(), APPEND_STATUS_CREATE);
    const QList<QDateTime> dates = {QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6)),
                                    QDateTime(QDate(2019, 11, 12), QTime(13, 14, 16))};
    // The last argument is an index into the dates, so 1 takes the one from 2019. The result is 0
    // on success.
    EXPECT_EQ(WriteFileDataInZipFile(source, archive, QStringLiteral("part.bin"), dates, 1), 0);
    std::fclose(source);
    zipClose(archive, nullptr);

    unzFile reader = unzOpen64(QFile::encodeName(Path("d.zip")).constData());
    ASSERT_EQ(unzGoToFirstFile(reader), UNZ_OK);
    unz_file_info64 info;
    unzGetCurrentFileInfo64(reader, &info, nullptr, 0, nullptr, 0, nullptr, 0);
    EXPECT_EQ(info.uncompressed_size, 7u);
    EXPECT_EQ(info.tmu_date.tm_year, 2019u);
    // Months count from 0 in this structure, so November reads back as 10.
    EXPECT_EQ(info.tmu_date.tm_mon, 10u);
    EXPECT_EQ(info.tmu_date.tm_mday, 12u);
    EXPECT_EQ(info.tmu_date.tm_hour, 13u);
    unzClose(reader);
}

TEST_F(ZipPackageTest, GzipFilesInflateIntoATemporaryCopy)
{
    // The marked end makes a copy that stops early easy to tell from a complete one.
    const QByteArray text = RandomBytes(50000, 11) + QByteArray("tail");
    {
        gzFile gz = gzopen(QFile::encodeName(Path("g.gz")).constData(), "wb");
        ASSERT_NE(gz, nullptr);
        gzwrite(gz, text.constData(), static_cast<unsigned>(text.size()));
        gzclose(gz);
    }
    bool wasGzip = false;
    FILE* copy = OpenFileMaybeGzipped(Path("g.gz"), Path("g.tmp"), wasGzip);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(wasGzip);
    // Ten bytes more than expected, so a copy that is too long shows up in the count that fread
    // returns.
    QByteArray read(text.size() + 10, '\0');
    EXPECT_EQ(std::fread(read.data(), 1, static_cast<size_t>(read.size()), copy), static_cast<size_t>(text.size()));
    std::fclose(copy);
    EXPECT_EQ(read.left(text.size()), text);
    EXPECT_EQ(ReadBytes(Path("g.tmp")), text);

    // A plain file comes back itself, rewound.
    WriteTestFile(Path("plain.txt"), "\x1f"
                                     "plain");
    // A gzip file starts with 0x1F 0x8B. Here only the first byte matches, so a check of one byte
    // alone would take the file for gzip.
    copy = OpenFileMaybeGzipped(Path("plain.txt"), Path("p.tmp"), wasGzip);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(wasGzip);
    // Getting the first byte again proves that the stream was rewound after the check.
    EXPECT_EQ(std::fgetc(copy), 0x1f);
    std::fclose(copy);
    EXPECT_FALSE(QFileInfo::exists(Path("p.tmp")));

    // Truncated, or beyond the cap: no copy is left behind.
    const QByteArray packed = ReadBytes(Path("g.gz"));
    WriteTestFile(Path("cut.gz"), packed.left(packed.size() / 2));
    EXPECT_EQ(OpenFileMaybeGzipped(Path("cut.gz"), Path("cut.tmp"), wasGzip), nullptr);
    // The flag tells what the file is, not whether it could be read, so it is true although the
    // call failed.
    EXPECT_TRUE(wasGzip);
    EXPECT_FALSE(QFileInfo::exists(Path("cut.tmp")));
    // The data inflates to 50004 bytes and the cap is 1000. The partly written copy has to be
    // removed as well.
    EXPECT_EQ(OpenFileMaybeGzipped(Path("g.gz"), Path("cap.tmp"), wasGzip, 1000), nullptr);
    EXPECT_FALSE(QFileInfo::exists(Path("cap.tmp")));
    EXPECT_EQ(OpenFileMaybeGzipped(Path("missing.gz"), Path("m.tmp"), wasGzip), nullptr);
}

TEST_F(ZipPackageTest, PackagesAreSortedByTheirFirstBytes)
{
    {
        gzFile gz = gzopen(QFile::encodeName(Path("k/g.pac")).constData(), "wb");
        if (gz == nullptr) {
            // gzopen makes no folders, so on a fresh fixture the first attempt fails and is
            // repeated once the folder exists.
            QDir().mkpath(Path("k"));
            gz = gzopen(QFile::encodeName(Path("k/g.pac")).constData(), "wb");
        }
        gzwrite(gz, "inflated", 8);
        gzclose(gz);
    }
    ASSERT_TRUE(WriteRawZip(Path("k/z.pac"), {{"inner.txt", "zipped"}}));
    WriteTestFile(Path("k/sa.pac"), "sa-new-kind");
    // A file of a single byte: looking at the second one must not read past the end or report
    // gzip.
    WriteTestFile(Path("k/one.pac"), "\x1f");
    WriteTestFile(Path("k/pz.pac"), "PZ plain");
    WriteTestFile(Path("k/text.pac"), "plain");
    // No zip signature here, so only the .zblc extension can send this file to the zip reader,
    // where it fails.
    WriteTestFile(Path("k/fake.zblc"), "not a zip at all");

    struct Case {
        const char* file;
        bool result;
        int kind;
    };
    // The kinds are 2 for gzip, 3 for zip, 4 for files starting with "sa" and 0 for plain ones. A
    // kind of 0 still counts as success, and a failed zip keeps its kind of 3.
    const std::vector<Case> cases = {{"g.pac", true, 2},     {"z.pac", true, 3},  {"sa.pac", false, 4},
                                     {"one.pac", true, 0},   {"pz.pac", true, 0}, {"text.pac", true, 0},
                                     {"fake.zblc", false, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        int kind = -1;
        QStringList extracted;
        QString folder;
        EXPECT_EQ(UnpackPackageFile(Path("k/") + c.file, Path("k/gz.tmp"), kind, extracted, folder, false), c.result);
        EXPECT_EQ(kind, c.kind);
    }
    // All cases share this temporary path, yet it still holds the gzip content: the cases after
    // the first did not write to it.
    EXPECT_EQ(ReadBytes(Path("k/gz.tmp")), QByteArray("inflated"));
    EXPECT_EQ(ReadBytes(Path("k/inner.txt")), QByteArray("zipped"));
    ASSERT_GE(Messages().Count(), 1);
    // The failing .zblc case is the last in the list, so its message is the last one shown.
    EXPECT_EQ(Messages().Last().errorCode, QStringLiteral("W14009"));
    EXPECT_TRUE(Messages().Last().text.startsWith(QStringLiteral("Failed to read the pac file. Unzip error - ")));
    EXPECT_TRUE(Messages().Last().text.endsWith(QStringLiteral("log=[uf==0],")));

    int kind = -1;
    QStringList extracted;
    QString folder;
    EXPECT_FALSE(UnpackPackageFile(Path("k/missing.pac"), Path("k/gz.tmp"), kind, extracted, folder, false));
}

// Two things are needed: a .tmp entry inside and a zip extension on the file. The second archive
// lacks the entry, and the third has it under another extension.
TEST_F(ZipPackageTest, GerberPackagesHoldATmpEntry)
{
    ASSERT_TRUE(WriteRawZip(Path("GERBER.ZIP"), {{"readme.txt", "r"}, {"PIECES.TMP", "t"}}));
    ASSERT_TRUE(WriteRawZip(Path("other.zip"), {{"readme.txt", "r"}}));
    ASSERT_TRUE(WriteRawZip(Path("gerber.pac"), {{"PIECES.TMP", "t"}}));
    EXPECT_TRUE(IsGerberZipFile(Path("GERBER.ZIP")));
    EXPECT_FALSE(IsGerberZipFile(Path("other.zip")));
    EXPECT_FALSE(IsGerberZipFile(Path("gerber.pac")));
}

TEST_F(ZipPackageTest, ExportedFilesArePackedThenRemoved)
{
    WriteTestFile(Path("e/coat.obj"), "mesh");
    WriteTestFile(Path("e/coat.mtl"), "material");
    WriteTestFile(Path("e/keep.png"), "kept");
    WriteTestFile(Path("tex/wood.png"), "image");
    // The main file and the first list are packed and then deleted; the other two lists are packed
    // and kept. A missing texture is left out without failing the package.
    ASSERT_TRUE(ZipExportedFiles(Path("e/coat.obj"), {Path("e/coat.mtl")}, {Path("e/keep.png")},
                                 {Path("tex/wood.png"), Path("tex/missing.png")}));
    EXPECT_FALSE(QFileInfo::exists(Path("e/coat.obj")));
    EXPECT_FALSE(QFileInfo::exists(Path("e/coat.mtl")));
    EXPECT_TRUE(QFileInfo::exists(Path("e/keep.png")));
    EXPECT_TRUE(QFileInfo::exists(Path("tex/wood.png")));

    QDir().mkpath(Path("check"));
    // Extracted elsewhere, because e still holds keep.png and extraction refuses to replace a file
    // that exists.
    QFile::copy(Path("e/coat.zip"), Path("check/coat.zip"));
    QStringList extracted;
    QString folder;
    QString log;
    ASSERT_TRUE(UnzipToFolder(Path("check/coat.zip"), extracted, folder, log, false));
    // The package's own copy is listed too, since it lies in the folder it was extracted into.
    EXPECT_EQ(ReadTree(Path("check")).keys(),
              (QStringList{"coat.mtl", "coat.obj", "coat.zip", "keep.png", "wood.png"}));

    // A side file that cannot be read: no package, nothing deleted.
    WriteTestFile(Path("f/shirt.obj"), "mesh");
    // A missing file in the second argument is an error, unlike a missing texture. Deleting comes
    // only after a complete package, so the mesh survives.
    EXPECT_FALSE(ZipExportedFiles(Path("f/shirt.obj"), {Path("f/gone.mtl")}, {}, {}));
    EXPECT_TRUE(QFileInfo::exists(Path("f/shirt.obj")));
    // Hidden files are listed as well, so neither a half-written package nor a temporary one may
    // remain.
    EXPECT_EQ(QDir(Path("f")).entryList(QDir::Files | QDir::Hidden), QStringList{"shirt.obj"});
}

TEST_F(ZipPackageTest, EntrySizesAreRead64BitAndNoEntryIsWrittenPastTheCap)
{
    const QByteArray zeros(1 << 20, '\0');
    ZipEntry understated = Zip64Entry("understated.bin", zeros, 1000);
    // The CRC fits the first 1000 bytes, so the entry would look intact if extraction simply
    // stopped at the declared size.
    understated.declaredCrc = Crc32(zeros.left(1000));
    ZipEntry bare = Zip64Entry("bare.bin", zeros.left(1000), 1000);
    // The 32-bit fields say that the sizes are in the extra field, but there is none to read them
    // from.
    bare.sizes = ZipEntry::Sizes::Zip64WithoutExtra;
    struct Case {
        const char* label;
        ZipEntry entry;
        QByteArray comment;
        int64_t cap;
        const char* tag; // none: the entry extracts
    };
    const int64_t defaultCap = UnzipLimits().maxTotalBytes;
    // The same honest 1 MiB entry is tried under a cap of 2 MiB and under one of 512 KiB, so the
    // cap alone decides between extracting and refusing.
    const std::vector<Case> cases = {
        // 4.5 GiB claimed: read with 32 bits, the size passed as just under 4 GiB.
        {"beyond the 4 GiB cap",
         Zip64Entry("huge.bin", zeros.left(65536), uint64_t(9) << 29),
         {},
         defaultCap,
         "[too large=huge.bin],"},
        {"within an injected cap", Zip64Entry("honest.bin", zeros, uint64_t(zeros.size())), kZip64Room, 2 << 20,
         nullptr},
        {"beyond an injected cap", Zip64Entry("honest.bin", zeros, uint64_t(zeros.size())), kZip64Room, 512 << 10,
         "[too large=honest.bin],"},
        // The header is not trusted: writing stops at its size.
        {"header understating its data", understated, kZip64Room, defaultCap, "[entry larger than declared=1000],"},
        {"zip64 marks without their sizes", bare, kZip64Room, defaultCap, "[bad zip64 size=bare.bin],"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QTemporaryDir work(Path("cap-XXXXXX"));
        const QString target = work.path() + QLatin1Char('/');
        UnzipLimits limits;
        limits.maxTotalBytes = c.cap;
        QStringList extracted;
        QString log;
        const bool ok = ExtractInPlace(target, "p.zip", BuildZip({c.entry}, c.comment), extracted, log, limits);
        if (c.tag == nullptr) {
            ASSERT_TRUE(ok) << log.toStdString();
            EXPECT_EQ(extracted, QStringList{target + QString::fromLatin1(c.entry.name)});
            EXPECT_TRUE(ReadBytes(extracted.value(0)) == c.entry.data);
            continue;
        }
        EXPECT_FALSE(ok);
        EXPECT_TRUE(log.contains(QLatin1String(c.tag))) << log.toStdString();
        // Nothing but the archive may be in the folder: no partly written file and no temporary
        // one.
        EXPECT_EQ(Snapshot(target).keys(), QStringList{"p.zip"});
    }
}

TEST_F(ZipPackageTest, OnlyATrailingSlashOrTheDosFolderBitMakesAFolder)
{
    struct Case {
        QByteArray name;
        uint32_t attributes;
        bool folder;
    };
    // The bits 0x01, 0x02 and 0x20 mark a file as read-only, hidden and archived and must not make
    // it a folder. 0x11 combines read-only with the folder bit, and a trailing slash is enough
    // without that bit.
    const std::vector<Case> cases = {
        {"readonly.txt", 0x01, false}, {"hidden.txt", 0x02, false},
        {"archived.txt", 0x20, false}, {"readonly-archived.txt", 0x21, false},
        {"dir", 0x10, true},           {"readonly-dir", 0x11, true},
        {"own/", 0x01, true},          {"plain/", 0x00, true},
    };
    std::vector<ZipEntry> entries;
    QStringList files;
    const QString target = Path("attributes/");
    for (const Case& c : cases) {
        // Folder entries carry no data, while each file holds its own name, so mixed-up contents
        // would be noticed.
        entries.push_back(MakeZipEntry(c.name, c.folder ? QByteArray() : "data of " + c.name, c.attributes));
        if (!c.folder)
            files.append(target + QString::fromLatin1(c.name));
    }
    QStringList extracted;
    QString log;
    ASSERT_TRUE(ExtractInPlace(target, "p.zip", BuildZip(entries), extracted, log)) << log.toStdString();
    // Files only, in archive order; the four folders are created but not reported.
    EXPECT_EQ(extracted, files);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.constData());
        const QString path = target + QString::fromLatin1(c.name);
        EXPECT_EQ(QFileInfo(path).isDir(), c.folder);
        if (!c.folder) {
            EXPECT_EQ(ReadBytes(path), "data of " + c.name);
        }
    }
}

TEST_F(ZipPackageTest, AFailedExtractionLeavesNothingBehind)
{
    // Three good entries come before each failing one, so there is work to undo: a file, a folder
    // the target already has, and a file in it.
    const std::vector<ZipEntry> before = {MakeZipEntry("a.txt", "A"), MakeZipEntry("sub/", {}, 0x10),
                                          MakeZipEntry("sub/b.txt", QByteArray(3000, 'b'))};
    ZipEntry badCrc = MakeZipEntry("c.txt", "damaged");
    badCrc.deflate = true;
    // The text has seven bytes like the data, so size and data agree and the CRC is the only
    // difference.
    badCrc.declaredCrc = Crc32("intact!");
    struct Case {
        const char* label;
        ZipEntry failing;
        const char* tag;
        int64_t cap = UnzipLimits().maxTotalBytes;
    };
    // With 64 folders above it the file sits at level 65, one more than allowed. For the total
    // cap, a.txt and b.txt make 3001 bytes, and another 2000 pass 4000.
    const std::vector<Case> cases = {
        {"CRC failure", badCrc, "[crc="},
        {"unsafe entry", MakeZipEntry("../evil.txt", "bad"), "[unsafe entry=../evil.txt],"},
        {"30,000 levels", MakeZipEntry(Repeated("d/", 30000) + "f.txt", "deep"), "[too deep=d/d/d/"},
        {"65 levels", MakeZipEntry(Repeated("d/", 64) + "f.txt", "deep"), "[too deep="},
        {"a name given twice", MakeZipEntry("a.txt", "again"), "[!fout],"},
        {"over the total cap", MakeZipEntry("big.bin", QByteArray(2000, 'x')), "[too large=big.bin],", 4000},
    };
    // What the target held before: kept exactly as it was.
    WriteTestFile(Path("in/keep.txt"), "mine");
    WriteTestFile(Path("in/sub/old.txt"), "old");
    const QString workRoot = GetProcessDataFolder(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<ZipEntry> entries = before;
        entries.push_back(c.failing);
        const QByteArray archive = BuildZip(entries);
        UnzipLimits limits;
        limits.maxTotalBytes = c.cap;

        WriteTestFile(Path("in/p.zip"), archive);
        // Taken after the archive is written, so the archive belongs to the state that must be
        // unchanged afterwards.
        const QMap<QString, QByteArray> target = Snapshot(Path("in"));
        QStringList extracted;
        QString folder;
        QString log;
        EXPECT_FALSE(UnzipToFolder(Path("in/p.zip"), extracted, folder, log, false, limits));
        // The name with 30,000 levels is some 60,000 characters long, so only the start of the log
        // is printed.
        EXPECT_TRUE(log.contains(QLatin1String(c.tag))) << log.left(300).toStdString();
        EXPECT_TRUE(extracted.isEmpty());
        EXPECT_TRUE(Snapshot(Path("in")) == target);

        // The same archive again, into a work folder this time. That folder is new, so undoing
        // means removing it entirely and not just the files.
        const QMap<QString, QByteArray> work = Snapshot(workRoot);
        log.clear();
        EXPECT_FALSE(UnzipToFolder(Path("in/p.zip"), extracted, folder, log, true, limits));
        EXPECT_TRUE(folder.startsWith(workRoot));
        EXPECT_TRUE(extracted.isEmpty());
        EXPECT_TRUE(Snapshot(workRoot) == work) << "the work folder made for the call is gone";
    }

    // 64 levels are still fine.
    const QByteArray deepest = Repeated("d/", 63) + "f.txt";
    QStringList extracted;
    QString log;
    ASSERT_TRUE(ExtractInPlace(Path("deep/"), "p.zip", BuildZip({MakeZipEntry(deepest, "deep")}), extracted, log))
        << log.toStdString();
    EXPECT_EQ(ReadBytes(Path("deep/") + QString::fromLatin1(deepest)), QByteArray("deep"));
}

TEST_F(ZipPackageTest, NothingAlreadyInTheTargetIsReplaced)
{
    const QString target = Path("in/");
    WriteTestFile(target + "keep.txt", "original");
    WriteTestFile(target + "docs/old.txt", "old");
    struct Case {
        const char* label;
        std::vector<ZipEntry> entries;
        const char* tag;
    };
    // Each archive collides with something in the target. Where a harmless entry comes first, it
    // must not be left behind either, and kinds may not be swapped: a folder cannot take a file's
    // place, nor a file a folder's.
    const std::vector<Case> cases = {
        {"the archive's own name", {MakeZipEntry("a.txt", "A"), MakeZipEntry("p.zip", "evil")}, "[exists=in/p.zip],"},
        {"a file", {MakeZipEntry("a.txt", "A"), MakeZipEntry("keep.txt", "evil")}, "[exists=in/keep.txt],"},
        {"a file in a folder",
         {MakeZipEntry("docs/new.txt", "N"), MakeZipEntry("docs/old.txt", "evil")},
         "[exists=in/docs/old.txt],"},
        {"a folder over a file", {MakeZipEntry("keep.txt/inner.txt", "evil")}, "[exists=in/keep.txt],"},
        {"a file over a folder", {MakeZipEntry("docs", "evil")}, "[exists=in/docs],"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        WriteTestFile(target + "p.zip", BuildZip(c.entries));
        // Taken anew in each round, because the archive in the folder differs from case to case.
        const QMap<QString, QByteArray> held = Snapshot(target);
        QStringList extracted;
        QString folder;
        QString log;
        EXPECT_FALSE(UnzipToFolder(target + "p.zip", extracted, folder, log, false));
        // The log gives full paths. Removing the fixture's root, which changes with every run,
        // leaves text that can be compared with the fixed tags.
        const QString relativeLog = QString(log).replace(root.path() + QLatin1Char('/'), QString());
        EXPECT_TRUE(relativeLog.contains(QLatin1String(c.tag))) << log.toStdString();
        EXPECT_TRUE(Snapshot(target) == held);
    }

    // New names go in, an existing folder taking the package's files beside its own.
    QStringList extracted;
    QString log;
    ASSERT_TRUE(ExtractInPlace(
        target, "p.zip",
        BuildZip({MakeZipEntry("docs/", {}), MakeZipEntry("docs/new.txt", "N"), MakeZipEntry("fresh/f.txt", "F")}),
        extracted, log))
        << log.toStdString();
    // Only files are reported; the docs and fresh folders show in the snapshot below.
    EXPECT_EQ(extracted, (QStringList{target + "docs/new.txt", target + "fresh/f.txt"}));
    const QMap<QString, QByteArray> expected = {{"docs", "/"},
                                                {"docs/new.txt", "N"},
                                                {"docs/old.txt", "old"},
                                                {"fresh", "/"},
                                                {"fresh/f.txt", "F"},
                                                {"keep.txt", "original"},
                                                {"p.zip", ReadBytes(target + "p.zip")}};
    EXPECT_TRUE(Snapshot(target) == expected);
}

// The crafted packages kept in tests/data/zip (and, as seeds, in the unzip
// fuzz corpus): good ones, those of older or odd writers, and broken ones,
// each with what extracting it in place gives.
struct CraftedPackage {
    // Relative to the data folder. The last part is also the name the package gets when it is
    // extracted.
    QString path;
    QByteArray bytes;
    const char* tag; // none: the package extracts
};

// Builds the packages in memory, so the list serves both for rewriting the committed files and for
// the results expected of them.
std::vector<CraftedPackage> CraftedPackages()
{
    const QByteArray zeros(1 << 20, '\0');
    ZipEntry deflated = MakeZipEntry("Garment/sub/leaf.bin", Repeated("leaf ", 400));
    deflated.deflate = true;
    // The mode bits in the upper half mean a symbolic link only together with the Unix host number
    // set below.
    ZipEntry link = MakeZipEntry("link", "../../outside", 0120777u << 16);
    link.host = 3;
    ZipEntry badCrc = MakeZipEntry("b.txt", "damaged");
    badCrc.declaredCrc = Crc32("intact!");
    ZipEntry bomb = MakeZipEntry("bomb.bin", zeros);
    bomb.deflate = true;
    // The data inflates to 1 MiB while the header admits to 10 bytes.
    bomb.declaredSize = 10;
    ZipEntry shorter = MakeZipEntry("short.bin", QByteArray(100, 's'));
    shorter.declaredSize = 500;
    ZipEntry understated = Zip64Entry("understated.bin", zeros, 1000);
    understated.declaredCrc = Crc32(zeros.left(1000));
    ZipEntry bare = Zip64Entry("bare.bin", zeros.left(1000), 1000);
    bare.sizes = ZipEntry::Sizes::Zip64WithoutExtra;
    // Kept in a variable because it is used twice: whole as the good package, and without its last
    // 30 bytes as the truncated one.
    const QByteArray tree = BuildZip({MakeZipEntry("Garment/", {}, 0x01), MakeZipEntry("Garment/body.txt", "body\r\n"),
                                      MakeZipEntry("Garment/sub/", {}, 0x01), deflated});
    return {
        {"good/tree.zip", tree, nullptr},
        {"good/readonly_file.zip", BuildZip({MakeZipEntry("notes.txt", "read-only file", 0x01)}), nullptr},
        {"old/dos_folders.zip",
         BuildZip(
             {MakeZipEntry("dir", {}, 0x10), MakeZipEntry("dir\\a.txt", "A"), MakeZipEntry("other/deep/b.txt", "B")}),
         nullptr},
        {"old/cp1252_name.zip", BuildZip({MakeZipEntry("caf\xe9 \x80.txt", "C")}), nullptr},
        {"old/zip64_small.zip", BuildZip({Zip64Entry("small.bin", zeros, uint64_t(zeros.size()))}, kZip64Room),
         nullptr},
        {"broken/crc.zip", BuildZip({MakeZipEntry("a.txt", "A"), badCrc}), "[crc="},
        {"broken/parent_escape.zip", BuildZip({MakeZipEntry("a.txt", "A"), MakeZipEntry("../evil.txt", "bad")}),
         "[unsafe entry=../evil.txt],"},
        {"broken/absolute.zip", BuildZip({MakeZipEntry("/tmp/evil.txt", "bad")}), "[unsafe entry=/tmp/evil.txt],"},
        {"broken/link.zip", BuildZip({link}), "[link entry=link],"},
        {"broken/deep.zip",
         BuildZip({MakeZipEntry("a.txt", "A"), MakeZipEntry(Repeated("d/", 30000) + "f.txt", "deep")}), "[too deep="},
        {"broken/zip64_huge.zip", BuildZip({Zip64Entry("huge.bin", zeros.left(65536), uint64_t(9) << 29)}),
         "[too large=huge.bin],"},
        {"broken/zip64_understated.zip", BuildZip({understated}, kZip64Room), "[entry larger than declared=1000],"},
        {"broken/zip64_no_sizes.zip", BuildZip({bare}, kZip64Room), "[bad zip64 size=bare.bin],"},
        {"broken/bomb.zip", BuildZip({bomb}), "[entry larger than declared=10],"},
        {"broken/short.zip", BuildZip({shorter}), "[size mismatch=100],"},
        {"broken/duplicate.zip", BuildZip({MakeZipEntry("a.txt", "A"), MakeZipEntry("a.txt", "again")}), "[!fout],"},
        {"broken/self_named.zip", BuildZip({MakeZipEntry("a.txt", "A"), MakeZipEntry("self_named.zip", "evil")}),
         "[exists="},
        {"broken/truncated.zip", tree.left(tree.size() - 30), "[uf==0],"},
    };
}

QString ZipDataFolder()
{
    // The macro is a string literal set by the build and joined with the rest at compile time, so
    // the folder does not depend on where the test is started.
    return QStringLiteral(QV_TEST_DATA_DIR "/zip/");
}

// Rewrites the committed packages and their fuzz seeds from the list above.
TEST(ZipPackageFixtures, RewrittenOnRequest)
{
    // Skipped in ordinary runs: this test writes into the source tree and would otherwise replace
    // the committed files that the next test checks.
    if (qEnvironmentVariableIsEmpty("QV_WRITE_ZIP_FIXTURES"))
        GTEST_SKIP() << "set QV_WRITE_ZIP_FIXTURES=1 to rewrite tests/data/zip and the unzip fuzz seeds";
    const QString seeds = QStringLiteral(QV_TEST_DATA_DIR "/../../fuzz/corpus/Unzip/");
    for (const CraftedPackage& package : CraftedPackages()) {
        WriteTestFile(ZipDataFolder() + package.path, package.bytes);
        // The seeds lie in one flat folder, so the slash becomes an underscore: good/tree.zip is
        // stored as good_tree.zip.
        WriteTestFile(seeds + QString(package.path).replace(QLatin1Char('/'), QLatin1Char('_')), package.bytes);
    }
}

TEST_F(ZipPackageTest, CraftedPackagesOfTheTestData)
{
    for (const CraftedPackage& package : CraftedPackages()) {
        SCOPED_TRACE(package.path.toStdString());
        // The committed bytes are tested, not those just built. Only the path and the expected tag
        // come from the list.
        const QByteArray committed = ReadBytes(ZipDataFolder() + package.path);
        ASSERT_FALSE(committed.isEmpty()) << "missing: rewrite the packages with QV_WRITE_ZIP_FIXTURES=1";
        QTemporaryDir work(Path("fixture-XXXXXX"));
        const QString target = work.path() + QLatin1Char('/');
        // The name has to be kept: self_named.zip collides with its own entry only if it is stored
        // under that very name.
        const QString name = QFileInfo(package.path).fileName();
        QStringList extracted;
        QString log;
        const bool ok = ExtractInPlace(target, name, committed, extracted, log);
        if (package.tag == nullptr) {
            EXPECT_TRUE(ok) << log.toStdString();
            EXPECT_FALSE(extracted.isEmpty());
            for (const QString& path : extracted)
                EXPECT_TRUE(QFileInfo(path).isFile()) << path.toStdString();
            // Extraction in place must leave the archive itself untouched.
            EXPECT_EQ(ReadBytes(target + name), committed);
        } else {
            EXPECT_FALSE(ok);
            EXPECT_TRUE(log.contains(QLatin1String(package.tag))) << log.left(300).toStdString();
            // After a refusal the archive is all there is, whichever entry was the bad one.
            EXPECT_EQ(Snapshot(target).keys(), QStringList{name});
        }
    }
}

} // namespace
