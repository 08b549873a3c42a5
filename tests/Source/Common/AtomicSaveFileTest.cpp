// Saving over a file whole: names at the folder's limit, what a killed save
// leaves, why a save failed, and the thumbnail beside a container.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <sys/mount.h>

#include "Source/Common/AtomicSaveFile.h"
#include "Source/Common/KqFile.h"
#include "Source/Common/SidecarThumbnail.h"

using namespace Quilvane;

namespace {

// Lists hidden and system entries as well, because a save's temporary starts with a dot and would
// otherwise go unnoticed. Sorting by name lets tests compare whole lists.
QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Gives empty bytes when the file can't be opened, so a missing file and an empty one look alike
// here.
QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed assertion leaves only this helper; the calling test is marked as failed but runs on.
void WriteRaw(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Saves through a container writer of its own each time, so no state passes from one save to the
// next. If the content is refused, SaveFile isn't called; the error text is fetched in either
// case, before the writer goes out of scope.
bool SaveContainer(const QString& path, const QByteArray& content, QString* error = nullptr)
{
    KqFile writer(path, KQFILE_USING_FILEPATH, KqFileTypeProject, QStringLiteral("w"), false);
    const bool saved = writer.SetContent(content) && writer.SaveFile();
    if (error != nullptr)
        *error = writer.GetErrorString();
    return saved;
}

// Returns a marker text instead of empty bytes when the header or the content can't be read, so a
// damaged container can't pass for one with empty content.
QByteArray ContentOf(const QString& path)
{
    KqFile reader(path, KQFILE_USING_FILEPATH);
    QByteArray content;
    return reader.IsHeaderValid() && reader.GetContent(content) ? content : QByteArray("unreadable");
}

// A tmpfs of the given size at a folder of the test's, when this run may
// mount one; gone again with the object.
class SmallDisk {
public:
    // The parameter hides the member of the same name: mkpath takes the parameter, while mount
    // needs the encoded bytes in this->folder. A refused mount isn't an error here; it just leaves
    // mounted false.
    SmallDisk(const QString& folder, const char* options) : folder(QFile::encodeName(folder))
    {
        QDir().mkpath(folder);
        mounted = ::mount("tmpfs", this->folder.constData(), "tmpfs", 0, options) == 0;
    }
    // Unmounts only what this object mounted. A SmallDisk must be declared after the temporary
    // folder it lies in, so that it's destroyed first and the folder can then be removed.
    ~SmallDisk()
    {
        if (mounted)
            ::umount(folder.constData());
    }
    // A copy would unmount the same folder a second time.
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted = false;

private:
    QByteArray folder;
};

// Records when the container asks for its sidecar, and whether the
// container was on disk then.
class RecordingSnapshots : public KqFileSnapshotSource {
public:
    QImage RenderThumbnail(int, int size, int) override
    {
        QImage image(size, size, QImage::Format_RGB32);
        image.fill(Qt::green);
        return image;
    }
    void RenderPreviews(int, int, QImage&, QImage&, QImage&) override {}
    // Reports success without writing a picture; only the moment of the request matters to the
    // test.
    bool WriteSidecarThumbnail(const QString& containerPath, int, int, int) override
    {
        containerThere << QFileInfo::exists(containerPath);
        return true;
    }
    QList<bool> containerThere;
};

// Registers a source for one scope. Declare it after the source it points to: it's then destroyed
// first, and no pointer to a dead object stays registered.
class SnapshotGuard {
public:
    explicit SnapshotGuard(KqFileSnapshotSource* source) { SetKqFileSnapshotSource(source); }
    ~SnapshotGuard() { SetKqFileSnapshotSource(nullptr); }
};

} // namespace

TEST(AtomicSaveFile, ANameAtTheFolderLimitIsSavedOverAgainAndAgain)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // 255 bytes with the extension, some of them two-byte characters.
    const QString stem = QString(120, QChar(0x00E9)) + QString(10, QLatin1Char('a'));
    // The count is 120 × 2 bytes for the accented letters, 10 for the plain ones and 5 for the
    // extension, 255 together. The check below stops the test if the file name encoding gives
    // another length.
    const QString name = stem + QStringLiteral(".Zprj");
    ASSERT_EQ(QFile::encodeName(name).size(), 255);
    const QString path = folder.filePath(name);
    // The first round creates the file and the next two replace it. After each, the folder must
    // hold that one name, so no temporary may stay behind.
    for (const QByteArray content : {QByteArray("first"), QByteArray("second"), QByteArray("third")}) {
        QString error;
        ASSERT_TRUE(SaveContainer(path, content, &error)) << content.constData() << ": " << error.toStdString();
        EXPECT_EQ(ContentOf(path), content);
        EXPECT_EQ(Entries(folder.path()), QStringList{name});
    }
    // Six more characters complete a temporary's name, so the stem may take 249 bytes at most. A
    // name already at 255 therefore can't simply be extended; its stem has to be shortened.
    const QString temporary = AtomicSaveFile::TemporaryStem(path);
    EXPECT_LE(QFile::encodeName(temporary).size() + 6, 255);
    EXPECT_TRUE(temporary.startsWith(QLatin1Char('.')));
}

TEST(AtomicSaveFile, TheNextSaveClearsWhatAKilledSaveLeftButNothingElse)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("look.Zprj"));
    ASSERT_TRUE(SaveContainer(path, "old"));
    const QString stem = AtomicSaveFile::TemporaryStem(path);
    // A save killed before its rename: a whole copy under a temporary name.
    const QString killed = folder.filePath(stem + QStringLiteral("Ab12Cd"));
    WriteRaw(killed, Read(path));
    // The user's own files, and a temporary of another file.
    const QStringList kept = {
        QStringLiteral("look.Zprj.backup"), QStringLiteral("look.Zprj.Ab12Cd"), stem + QStringLiteral("toolong7"),
        AtomicSaveFile::TemporaryStem(folder.filePath(QStringLiteral("other.Zprj"))) + QStringLiteral("Xy34Zw")};
    // Each of these names misses the pattern of stem plus six characters in one way: two lack the
    // stem, one has eight characters after it, and one has the stem of another file.
    for (const QString& name : kept)
        WriteRaw(folder.filePath(name), "keep");
    // A save that is still writing the same file holds its temporary.
    AtomicSaveFile running(path);
    // Opening a save already clears leftovers, so the killed copy must be gone at this point,
    // before anything is written.
    ASSERT_TRUE(running.open());
    const QString runningName = QFileInfo(running.temporaryFileName()).fileName();
    ASSERT_FALSE(Entries(folder.path()).contains(QFileInfo(killed).fileName()))
        << "opening the running save already cleared the killed one";
    // The leftover is put back so that the next save meets a dead temporary and a live one side by
    // side, both named after the same file. It must remove the first and spare the second.
    WriteRaw(killed, Read(path));

    ASSERT_TRUE(SaveContainer(path, "new"));
    EXPECT_EQ(ContentOf(path), QByteArray("new"));
    // What must remain is the kept files, the container and the running save's temporary. The
    // killed copy is left out of the list on purpose.
    QStringList expected = kept;
    expected << QStringLiteral("look.Zprj") << runningName;
    expected.sort();
    QStringList found = Entries(folder.path());
    found.sort();
    EXPECT_EQ(found, expected);
    running.cancelWriting();
    EXPECT_FALSE(QFileInfo::exists(running.temporaryFileName()));
}

TEST(AtomicSaveFile, AFailedSaveSaysWhereAndWhyAndLeavesTheOldFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QString error;
    // The parent folder doesn't exist, so the save can't even create its temporary. The message
    // has to name that folder and carry the system's text for ENOENT.
    const QString missing = folder.filePath(QStringLiteral("missing/look.Zprj"));
    EXPECT_FALSE(SaveContainer(missing, "x", &error));
    EXPECT_TRUE(error.contains(folder.filePath(QStringLiteral("missing")))) << error.toStdString();
    EXPECT_TRUE(error.contains(QString::fromLocal8Bit(std::strerror(ENOENT)))) << error.toStdString();

    SmallDisk disk(folder.filePath(QStringLiteral("disk")), "size=64k");
    // Mounting usually needs privileges. The skip comes after the missing folder checks, so those
    // have run in any case.
    if (!disk.mounted)
        GTEST_SKIP() << "no tmpfs can be mounted here: the full disk is not shown";
    const QString path = folder.filePath(QStringLiteral("disk/look.Zprj"));
    ASSERT_TRUE(SaveContainer(path, "old"));
    // 256 KiB can't fit on a disk of 64 KiB, whereas the short first content did. The write runs
    // out of space midway, and the error must name the file and give the text for ENOSPC.
    EXPECT_FALSE(SaveContainer(path, QByteArray(256 * 1024, 'x'), &error));
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
    EXPECT_TRUE(error.contains(QString::fromLocal8Bit(std::strerror(ENOSPC)))) << error.toStdString();
    // The old container is still whole, and the half-written temporary has been removed, which
    // also frees the space it took.
    EXPECT_EQ(ContentOf(path), QByteArray("old"));
    EXPECT_EQ(Entries(folder.filePath(QStringLiteral("disk"))), QStringList{QStringLiteral("look.Zprj")});
}

TEST(SidecarThumbnail, ComesOnlyAfterTheContainerIsSaved)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    RecordingSnapshots snapshots;
    SnapshotGuard guard(&snapshots);
    {
        // The inner block ends the writer's life before the count is checked, so a request made by
        // its destructor would be seen too.
        KqFile writer(folder.filePath(QStringLiteral("look.Zprj")), KQFILE_USING_FILEPATH, KqFileTypeProject,
                      QStringLiteral("w"), false);
        EXPECT_TRUE(snapshots.containerThere.isEmpty()) << "asked before anything was saved";
        ASSERT_TRUE(writer.SetContent("x"));
        ASSERT_TRUE(writer.SaveFile());
    }
    // One entry that is true means a single request, made when the container was already on disk.
    EXPECT_EQ(snapshots.containerThere, QList<bool>{true});

    // A failed save under a new name asks for none: no picture of a file
    // that does not exist.
    snapshots.containerThere.clear();
    EXPECT_FALSE(SaveContainer(folder.filePath(QStringLiteral("missing/new.Zprj")), "x"));
    EXPECT_TRUE(snapshots.containerThere.isEmpty());
}

TEST(SidecarThumbnail, KeepsAPictureOfTheUsersAndReplacesItsOwn)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString users = folder.filePath(QStringLiteral("users.png"));
    ASSERT_TRUE(image.save(users));
    // This picture comes straight from QImage, without the program's mark, so it stands for one
    // the user made. Its bytes are kept to show that the refused write didn't touch it.
    const QByteArray usersBytes = Read(users);
    const QString notPng = folder.filePath(QStringLiteral("notes.png"));
    WriteRaw(notPng, "not a picture");
    const QString own = folder.filePath(QStringLiteral("own.png"));

    EXPECT_EQ(SidecarThumbnail::Write(image, users), SidecarThumbnail::Result::KeptUsersFile);
    EXPECT_EQ(Read(users), usersBytes);
    // A file that isn't a picture at all, despite its extension, also counts as the user's.
    EXPECT_EQ(SidecarThumbnail::Write(image, notPng), SidecarThumbnail::Result::KeptUsersFile);
    EXPECT_EQ(Read(notPng), QByteArray("not a picture"));

    ASSERT_EQ(SidecarThumbnail::Write(image, own), SidecarThumbnail::Result::Written);
    EXPECT_TRUE(SidecarThumbnail::IsProgramThumbnail(own));
    EXPECT_FALSE(SidecarThumbnail::IsProgramThumbnail(users));
    // A second colour tells a real replacement from a write that only reports success: the pixel
    // read back must be blue, not the red of the first write.
    image.fill(Qt::blue);
    ASSERT_EQ(SidecarThumbnail::Write(image, own), SidecarThumbnail::Result::Written);
    EXPECT_EQ(QImage(own).pixel(0, 0), QColor(Qt::blue).rgb());
    // Already in name order, as Entries returns it; a leftover temporary would show up as a fourth
    // entry.
    QStringList expected = {QStringLiteral("notes.png"), QStringLiteral("own.png"), QStringLiteral("users.png")};
    EXPECT_EQ(Entries(folder.path()), expected);
}
