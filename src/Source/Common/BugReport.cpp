#include "Source/Common/BugReport.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace Quilvane {

namespace {

// Bound on the names tried for one second, so that a folder filled with
// links cannot keep a report from finishing.
constexpr int kMaxReportSequence = 1000;

// Closes a descriptor when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd(fd) {}
    ~FileDescriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd; }
    // Closes now; false when the close reported an error (data not written).
    bool Close()
    {
        const int result = ::close(fd);
        fd = -1;
        return result == 0;
    }

private:
    int fd;
};

// Makes the private folder when missing and opens it. A folder that is a
// link, not a folder, or not this user's is refused (-1). Access is narrowed
// to the owner, as reports and logs may hold document details.
int OpenPrivateFolder(const QString& folder)
{
    const QString parent = QFileInfo(folder).path();
    if (folder.isEmpty() || !QDir().mkpath(parent))
        return -1;
    const QByteArray path = QFile::encodeName(folder);
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return -1;
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) {
        ::close(fd);
        return -1;
    }
    if ((info.st_mode & 077) != 0 && ::fchmod(fd, 0700) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool WriteAll(int fd, const QByteArray& content)
{
    const char* data = content.constData();
    qsizetype left = content.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

// A new file of the report folder, named by nameOf(sequence); its path, ""
// when none could be written.
template <typename NameOf>
QString WriteNewReportFile(const QByteArray& content, NameOf nameOf)
{
    const QString folder = GetBugReportFolder();
    FileDescriptor folderFd(OpenPrivateFolder(folder));
    if (folderFd.Get() < 0)
        return QString();

    for (int sequence = 1; sequence <= kMaxReportSequence; ++sequence) {
        const QString name = nameOf(sequence);
        const QByteArray encodedName = QFile::encodeName(name);
        // O_EXCL fails on any existing entry, links included, so an existing
        // file is never appended to and a planted link is never followed.
        const int fd = ::openat(folderFd.Get(), encodedName.constData(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return QString();
        }
        FileDescriptor file(fd);
        const bool written = WriteAll(file.Get(), content);
        if (!file.Close() || !written) {
            ::unlinkat(folderFd.Get(), encodedName.constData(), 0);
            return QString();
        }
        return folder + QLatin1Char('/') + name;
    }
    return QString();
}

} // namespace

QString GetBugReportFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (base.isEmpty())
        return QString();
    return base + QStringLiteral("/BugReports");
}

QString GetBugReportFileName(const QDateTime& time, int sequence)
{
    QString name = QStringLiteral("BugReport_") + time.toString(QStringLiteral("yyyy_MM_dd_hh_mm_ss"));
    if (sequence > 1)
        name += QLatin1Char('_') + QString::number(sequence);
    return name + QStringLiteral(".txt");
}

QString WriteNewBugReport(const QByteArray& content, const QDateTime& time)
{
    return WriteNewReportFile(content, [&time](int sequence) { return GetBugReportFileName(time, sequence); });
}

QString WriteNewLogExcerpt(const QByteArray& content, const QDateTime& time)
{
    return WriteNewReportFile(content, [&time](int sequence) {
        QString name = QStringLiteral("Log_") + time.toString(QStringLiteral("yyyy_MM_dd_hh_mm_ss"));
        if (sequence > 1)
            name += QLatin1Char('_') + QString::number(sequence);
        return name + QStringLiteral(".txt");
    });
}

QString WriteAssertionBugReport(const char* source, int line, const QByteArray& documentPart, const QString& message)
{
    const QByteArray content = "kqAssert filePath = " + ToLatin1Report(GetReportSourcePath(source)) +
                               ", line = " + QByteArray::number(line) + '\n' + documentPart + ToLatin1Report(message);
    return WriteNewBugReport(content);
}

bool AppendToPrivateFile(const QString& folder, const QString& name, const QByteArray& content)
{
    FileDescriptor folderFd(OpenPrivateFolder(folder));
    if (folderFd.Get() < 0 || name.isEmpty() || name.contains(QLatin1Char('/')))
        return false;
    // O_NOFOLLOW refuses a planted link; O_NONBLOCK keeps a planted pipe from
    // blocking the open, and the checks below refuse it.
    FileDescriptor file(::openat(folderFd.Get(), QFile::encodeName(name).constData(),
                                 O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600));
    if (file.Get() < 0)
        return false;
    // Only a file of this user's with no other name: a hard link would
    // carry the text into a file elsewhere.
    struct stat info;
    if (::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid() || info.st_nlink != 1)
        return false;
    if ((info.st_mode & 077) != 0 && ::fchmod(file.Get(), 0600) != 0)
        return false;
    const bool written = WriteAll(file.Get(), content);
    return file.Close() && written;
}

QByteArray ToLatin1Report(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    // By code point, so a character outside the basic plane is one "?".
    for (const char32_t c : text.toUcs4())
        bytes.append(c <= 0xFF ? static_cast<char>(c) : '?');
    return bytes;
}

QString GetReportSourcePath(const char* source)
{
    if (!source)
        return QString();
    // This file's own path tells where the source tree starts.
    static const QString treeRoot = [] {
        const QString self = QString::fromUtf8(__FILE__);
        const QString tail = QStringLiteral("Source/Common/BugReport.cpp");
        return self.endsWith(tail) ? self.left(self.size() - tail.size()) : QString();
    }();
    // The program's code lies under src/ of the repository; the repository's
    // other files (tests, tools) keep their folder.
    static const QString repositoryRoot =
        treeRoot.endsWith(QStringLiteral("src/")) ? treeRoot.left(treeRoot.size() - 4) : QString();
    const QString path = QString::fromUtf8(source);
    if (!treeRoot.isEmpty() && path.startsWith(treeRoot))
        return path.mid(treeRoot.size());
    if (!repositoryRoot.isEmpty() && path.startsWith(repositoryRoot))
        return path.mid(repositoryRoot.size());
    return path;
}

} // namespace Quilvane
