/*
 * Saves a file by filling a locked temporary in the target's folder and renaming it over the
 * target. The calls run open, write, commit; the descriptor doubles as the open state, so write
 * and commit return false without it. A failed write leaves the temporary in place for the caller
 * to cancel or the destructor to discard, while a failed commit discards it at once. The file lock
 * ties separate saves together: opening first sweeps leftovers whose lock can be taken.
 */
#include "Source/Common/AtomicSaveFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Quilvane {

namespace {

constexpr int kRandomLength = 6;
constexpr int kDigestLength = 8;
constexpr int kCreateAttempts = 100;
// Stands in when pathconf fails or reports no limit, both of which give -1.
constexpr long kDefaultNameMax = 255;

QString SystemError(int errorNumber)
{
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

long NameMaxOf(const QString& folder)
{
    const long limit = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    return limit > 0 ? limit : kDefaultNameMax;
}

// The first bytes of the name that fit, cut where a character begins.
QByteArray FittingPrefix(const QByteArray& name, long room)
{
    if (room <= 0)
        return QByteArray();
    if (name.size() <= room)
        return name;
    // The byte at the cut is the first one dropped. While it is a UTF-8 continuation byte the cut
    // moves back: with room for 4 bytes and a three-byte character at bytes 3 to 5, the cut goes
    // from 4 to 3 and the whole character is left out.
    qsizetype cut = static_cast<qsizetype>(room);
    while (cut > 0 && (static_cast<unsigned char>(name.at(cut)) & 0xC0) == 0x80)
        --cut;
    return name.left(cut);
}

QString RandomPart()
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString part;
    // The array's size counts its closing zero byte, hence the minus one; bounded() leaves out its
    // upper limit.
    for (int i = 0; i < kRandomLength; ++i)
        part += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof(kLetters) - 1))]);
    return part;
}

// A link is saved through: the file it names is replaced, the link stays.
QString ResolvedTarget(const QString& path)
{
    const QFileInfo info(path);
    if (info.isSymLink() && !info.symLinkTarget().isEmpty())
        return info.symLinkTarget();
    return path;
}

} // namespace

AtomicSaveFile::AtomicSaveFile(const QString& path) : target(ResolvedTarget(path)) {}

AtomicSaveFile::~AtomicSaveFile()
{
    if (!committed)
        cancelWriting();
}

QString AtomicSaveFile::TemporaryStem(const QString& path)
{
    const QFileInfo info(path);
    const QByteArray name = QFile::encodeName(info.fileName());
    // The digest covers the whole name, so long names that are cut to the same prefix still get
    // different stems.
    const QByteArray digest = QCryptographicHash::hash(name, QCryptographicHash::Sha1).toHex().left(kDigestLength);
    // "." + prefix + "." + digest + "." + random part.
    const long room = NameMaxOf(info.absolutePath()) - 3 - kDigestLength - kRandomLength;
    // With a limit of 255 the prefix may take 255 - 3 - 8 - 6 = 238 bytes, and the full temporary
    // name then comes to 255 at most.
    return QLatin1Char('.') + QFile::decodeName(FittingPrefix(name, room)) + QLatin1Char('.') +
           QString::fromLatin1(digest) + QLatin1Char('.');
}

int AtomicSaveFile::RemoveStaleTemporaries(const QString& path)
{
    const QFileInfo info(ResolvedTarget(path));
    const QString stem = TemporaryStem(info.filePath());
    const QDir folder = info.absoluteDir();
    int removed = 0;
    const QStringList entries = folder.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        // The random part is ASCII, so it adds exactly six characters to the stem; an entry of any
        // other length is not one of this target's temporaries.
        if (entry.size() != stem.size() + kRandomLength || !entry.startsWith(stem))
            continue;
        const QByteArray encoded = QFile::encodeName(folder.filePath(entry));
        struct stat status {};
        // lstat looks at the entry itself, so a link is passed over, as is another user's file.
        if (::lstat(encoded.constData(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != ::geteuid())
            continue;
        // Opened only to have a descriptor on which the lock can be tried.
        const int stale = ::open(encoded.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (stale < 0)
            continue;
        // A save still writing holds its lock; one that was killed does not.
        if (::flock(stale, LOCK_EX | LOCK_NB) == 0 && ::unlink(encoded.constData()) == 0)
            ++removed;
        ::close(stale);
    }
    return removed;
}

bool AtomicSaveFile::open()
{
    if (isOpen() || target.isEmpty())
        return false;
    error.clear();
    // The object can be opened again after a commit; a flag left over from that round would keep
    // the destructor from discarding the new temporary.
    committed = false;
    const QFileInfo info(target);
    if (!info.absoluteDir().exists()) {
        error = QStringLiteral("%1: %2").arg(info.absolutePath(), SystemError(ENOENT));
        return false;
    }
    RemoveStaleTemporaries(target);
    const QString stem = info.absoluteDir().filePath(TemporaryStem(target));
    for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
        const QString candidate = stem + RandomPart();
        const QByteArray encoded = QFile::encodeName(candidate);
        // O_EXCL refuses a name that exists, so a clash moves on to another random part, up to 100
        // times. The mode 0666 is narrowed by the process's umask.
        const int created = ::open(encoded.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (created < 0) {
            if (errno == EEXIST)
                continue;
            const int errorNumber = errno;
            error = QStringLiteral("%1: %2").arg(target, SystemError(errorNumber));
            return false;
        }
        ::flock(created, LOCK_EX);
        // From here isOpen() holds, which lets cancelWriting() clean up if the QFile cannot take
        // the descriptor.
        descriptor = created;
        temporary = candidate;
        file.setFileName(candidate);
        // DontCloseHandle leaves the descriptor to this object: closing the QFile does not close
        // it, so commit() and cancelWriting() do so themselves.
        if (!file.open(descriptor, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle)) {
            error = QStringLiteral("%1: %2").arg(candidate, file.errorString());
            cancelWriting();
            return false;
        }
        return true;
    }
    error = QStringLiteral("%1: %2").arg(target, SystemError(EEXIST));
    return false;
}

bool AtomicSaveFile::write(const char* bytes, qint64 length)
{
    if (!isOpen() || length < 0)
        return false;
    // Straight to the descriptor, so that a full disk gives its own error.
    if (!file.flush()) {
        error = QStringLiteral("%1: %2").arg(target, SystemError(errno));
        return false;
    }
    qint64 done = 0;
    while (done < length) {
        // One call may take only part of the bytes, so the loop goes on from what is done; a call
        // interrupted before writing is repeated.
        const ssize_t count = ::write(descriptor, bytes + done, static_cast<size_t>(length - done));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            // A count of zero sets no errno, so it is reported as a full disk.
            error = QStringLiteral("%1: %2").arg(target, SystemError(count < 0 ? errno : ENOSPC));
            return false;
        }
        done += count;
    }
    return true;
}

bool AtomicSaveFile::commit()
{
    if (!isOpen())
        return false;
    if (!file.flush()) {
        error = QStringLiteral("%1: %2").arg(target, SystemError(errno));
        cancelWriting();
        return false;
    }
    // A full disk may show only when the data is pushed out.
    if (::fsync(descriptor) != 0) {
        // Kept before the message is built, since the calls that build it may change errno.
        const int errorNumber = errno;
        error = QStringLiteral("%1: %2").arg(target, SystemError(errorNumber));
        cancelWriting();
        return false;
    }
    const QByteArray encodedTarget = QFile::encodeName(target);
    struct stat existing {};
    // Only a target that exists passes on its mode, without the file type bits; a new file keeps
    // the mode it was created with.
    if (::stat(encodedTarget.constData(), &existing) == 0)
        ::fchmod(descriptor, existing.st_mode & 07777);
    // Renamed while the lock is still held: no other save takes it for a
    // leftover in between.
    if (::rename(QFile::encodeName(temporary).constData(), encodedTarget.constData()) != 0) {
        const int errorNumber = errno;
        error = QStringLiteral("%1: %2").arg(target, SystemError(errorNumber));
        cancelWriting();
        return false;
    }
    committed = true;
    // The lock goes with the descriptor, closed next, and by now the temporary's name no longer
    // exists.
    file.close();
    ::close(descriptor);
    descriptor = -1;
    // The rename itself reaches the disk with its folder.
    const int folder =
        ::open(QFile::encodeName(QFileInfo(target).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The target is already replaced at this point, so a folder that cannot be opened or synced
    // does not make the commit fail.
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

void AtomicSaveFile::cancelWriting()
{
    // Makes a second call, or one after a commit, do nothing, as the descriptor is then -1.
    if (!isOpen())
        return;
    // The descriptor is closed last, so the lock holds until the temporary's name is gone.
    file.close();
    ::unlink(QFile::encodeName(temporary).constData());
    ::close(descriptor);
    descriptor = -1;
}

} // namespace Quilvane
