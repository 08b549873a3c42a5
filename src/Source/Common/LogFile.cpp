#include "Source/Common/LogFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>

#include "Source/Common/BugReport.h"
#include "Source/Common/ReportSender.h"

namespace Quilvane {

namespace {

const QString kLogName = QStringLiteral("quilvanix.log");

// The running log. Its mutex also guards the earlier handler, so that a
// stop never races a message on another thread.
QMutex programLogMutex;
LogFile* programLog = nullptr;
// Atomic: a message logged inside the lock reads it without locking.
std::atomic<QtMessageHandler> previousHandler{nullptr};
bool handlerInstalled = false;
// Whether the terminal was told that the log cannot be written; told again
// after the log worked once more.
bool failureShown = false;

// A message logged while this thread writes the log (a warning of Qt's file
// code) goes to the terminal alone instead of locking again.
thread_local bool writingLog = false;

// The crash handler's copy of the path: no allocation and no lock there.
constexpr int kPathBytes = 4096;
char signalLogPath[kPathBytes];
std::atomic<bool> signalLogPathSet{false};

void SetSignalLogPath(const QString& path)
{
    signalLogPathSet.store(false);
    const QByteArray bytes = QFile::encodeName(path);
    if (path.isEmpty() || bytes.size() >= kPathBytes)
        return;
    std::memcpy(signalLogPath, bytes.constData(), static_cast<size_t>(bytes.size()) + 1);
    signalLogPathSet.store(true);
}

void Forward(QtMessageHandler handler, QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (handler != nullptr)
        handler(type, context, text);
    else
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

void HandleMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    QtMessageHandler forward = nullptr;
    QString failure;
    if (!writingLog) {
        writingLog = true;
        try {
            QMutexLocker locker(&programLogMutex);
            forward = previousHandler.load();
            if (programLog != nullptr) {
                if (programLog->Write(type, context.category, text)) {
                    failureShown = false;
                } else if (!failureShown) {
                    failureShown = true;
                    failure = QStringLiteral("The log file %1 cannot be written: messages go to the terminal alone")
                                  .arg(programLog->GetPath());
                }
            }
        } catch (...) {
            // A log that fails (memory) must not take the message with it.
        }
        writingLog = false;
    } else {
        forward = previousHandler.load();
    }
    Forward(forward, type, context, text);
    if (!failure.isEmpty()) {
        const QMessageLogContext own(__FILE__, __LINE__, Q_FUNC_INFO, "quilvanix.base");
        Forward(forward, QtWarningMsg, own, failure);
    }
}

QByteArray ReadFileTail(const QString& path, qint64 maxBytes)
{
    QFile file(path);
    if (maxBytes <= 0 || !file.open(QIODevice::ReadOnly))
        return QByteArray();
    const qint64 size = file.size();
    if (size > maxBytes)
        file.seek(size - maxBytes);
    return file.read(maxBytes);
}

void WriteAllTo(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        data += written;
        size -= static_cast<size_t>(written);
    }
}

} // namespace

QString GetDefaultLogFolder()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || !QDir::isAbsolutePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/quilvanix");
}

LogFile::LogFile(const QString& folder, qint64 sizeLimit, int keptFiles)
    : folder(folder)
    , sizeLimit(std::max<qint64>(sizeLimit, 1))
    , keptFiles(std::max(keptFiles, 0))
{
}

QString LogFile::GetPath() const
{
    return folder + QLatin1Char('/') + kLogName;
}

QString LogFile::GetOldPath(int number) const
{
    return GetPath() + QLatin1Char('.') + QString::number(number);
}

const char* LogFile::LevelName(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg: return "debug";
    case QtInfoMsg: return "info";
    case QtWarningMsg: return "warning";
    case QtCriticalMsg: return "critical";
    case QtFatalMsg: return "fatal";
    }
    return "message";
}

QByteArray LogFile::FormatEntry(QtMsgType type, const char* category, const QString& text, const QDateTime& time)
{
    QByteArray entry = time.toOffsetFromUtc(time.offsetFromUtc()).toString(Qt::ISODateWithMs).toUtf8();
    entry += ' ';
    entry += LevelName(type);
    entry += ' ';
    entry += category != nullptr && category[0] != '\0' ? category : "default";
    entry += ": ";
    QByteArray body = text.toUtf8();
    while (body.endsWith('\n'))
        body.chop(1);
    body.replace("\n", "\n    ");
    entry += body;
    entry += '\n';
    return entry;
}

bool LogFile::Write(QtMsgType type, const char* category, const QString& text, const QDateTime& time)
{
    const QByteArray entry = FormatEntry(type, category, text, time);
    QMutexLocker locker(&mutex);
    const QFileInfo current(GetPath());
    if (current.exists() && current.size() > 0 && current.size() + entry.size() > sizeLimit)
        Rotate();
    return AppendToPrivateFile(folder, kLogName, entry);
}

void LogFile::Rotate()
{
    // POSIX rename replaces its target, so each step moves one file up.
    const auto move = [](const QString& from, const QString& to) {
        std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData());
    };
    if (keptFiles == 0) {
        QFile::remove(GetPath());
        return;
    }
    QFile::remove(GetOldPath(keptFiles));
    for (int number = keptFiles - 1; number >= 1; --number)
        move(GetOldPath(number), GetOldPath(number + 1));
    move(GetPath(), GetOldPath(1));
}

QByteArray LogFile::ReadTail(qint64 maxBytes) const
{
    QMutexLocker locker(&mutex);
    const qint64 currentSize = QFileInfo(GetPath()).size();
    QByteArray tail = ReadFileTail(GetPath(), maxBytes);
    bool cut = currentSize > maxBytes;
    const qint64 room = maxBytes - tail.size();
    const qint64 olderSize = keptFiles > 0 ? QFileInfo(GetOldPath(1)).size() : 0;
    if (!cut && room > 0 && olderSize > 0) {
        tail.prepend(ReadFileTail(GetOldPath(1), room));
        cut = olderSize > room;
    }
    // A cut entry at the start would read as a damaged one.
    if (cut) {
        const qsizetype newline = tail.indexOf('\n');
        tail = newline >= 0 ? tail.mid(newline + 1) : QByteArray();
    }
    return tail;
}

void StartProgramLog(const QString& folder)
{
    QMutexLocker locker(&programLogMutex);
    delete programLog;
    programLog = new LogFile(folder);
    failureShown = false;
    SetSignalLogPath(programLog->GetPath());
    if (!handlerInstalled) {
        handlerInstalled = true;
        previousHandler.store(qInstallMessageHandler(&HandleMessage));
    }
}

void StopProgramLog()
{
    QMutexLocker locker(&programLogMutex);
    SetSignalLogPath(QString());
    delete programLog;
    programLog = nullptr;
    if (!handlerInstalled)
        return;
    // A handler installed after this one keeps it in its chain, where it
    // only forwards from now on.
    const QtMessageHandler current = qInstallMessageHandler(previousHandler.load());
    if (current != &HandleMessage) {
        qInstallMessageHandler(current);
        return;
    }
    handlerInstalled = false;
    previousHandler.store(nullptr);
}

QString GetProgramLogPath()
{
    QMutexLocker locker(&programLogMutex);
    return programLog != nullptr ? programLog->GetPath() : QString();
}

QByteArray ReadProgramLogTail(qint64 maxBytes)
{
    QMutexLocker locker(&programLogMutex);
    return programLog != nullptr ? programLog->ReadTail(maxBytes) : QByteArray();
}

void AttachProgramLog(ErrorReport& report)
{
    const QByteArray tail = ReadProgramLogTail(kReportLogBytes);
    if (tail.isEmpty())
        return;
    const QString path = WriteNewLogExcerpt(tail);
    if (!path.isEmpty())
        report.attachments.append(path);
}

void WriteProgramLogTailTo(int fd, long maxBytes)
{
    if (!signalLogPathSet.load() || maxBytes <= 0)
        return;
    const int log = ::open(signalLogPath, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (log < 0)
        return;
    struct stat info {};
    if (::fstat(log, &info) == 0 && S_ISREG(info.st_mode)) {
        const char heading[] = "\nlog (the last part of ";
        WriteAllTo(fd, heading, sizeof heading - 1);
        WriteAllTo(fd, signalLogPath, std::strlen(signalLogPath));
        WriteAllTo(fd, "):\n", 3);
        if (info.st_size > maxBytes)
            ::lseek(log, info.st_size - maxBytes, SEEK_SET);
        char chunk[4096];
        long left = maxBytes;
        while (left > 0) {
            const ssize_t got = ::read(log, chunk, static_cast<size_t>(std::min<long>(left, sizeof chunk)));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            WriteAllTo(fd, chunk, static_cast<size_t>(got));
            left -= got;
        }
    }
    ::close(log);
}

} // namespace Quilvane
