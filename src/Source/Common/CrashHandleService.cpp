#include "Source/Common/CrashHandleService.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>

#include <execinfo.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QStandardPaths>
#include <QTimer>

#include "Source/Common/BaseLog.h"
#include "Source/Common/DocumentHooks.h"
#include "Source/Common/LogFile.h"
#include "Source/Common/MessageBoxHelpers.h"

namespace Quilvane {

namespace {

// Everything the handler reads is prepared at install: in a signal handler
// there is no allocation, no Qt and no stdio.
constexpr int kPathBytes = 4096;
constexpr int kMaxFrames = 64;
constexpr int kMaxKeptReports = 20;
constexpr int kOfferDelayMs = 500;
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};
constexpr int kSignalCount = static_cast<int>(sizeof kFatalSignals / sizeof kFatalSignals[0]);

char pendingFolder[kPathBytes];
char keptFolder[kPathBytes];
char programLine[256];
std::atomic<bool> handlerInstalled{false};
std::atomic<bool> offerAtNextStart{true};
// The thread writing a report; another thread that crashes meanwhile waits
// for the process to end instead of writing over it.
std::atomic<long> reportingThread{0};
struct sigaction previousActions[kSignalCount];
// Room for the handler when the crash is a stack overflow.
alignas(16) char alternateStack[64 * 1024];

const char* SignalName(int signal)
{
    switch (signal) {
    case 0: return "none (requested)";
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    case SIGABRT: return "SIGABRT";
    case SIGTRAP: return "SIGTRAP";
    case SIGSYS: return "SIGSYS";
    default: return "other";
    }
}

// Bounded text building without snprintf (not async-signal-safe).
struct Text {
    char bytes[512];
    int size = 0;
    void Add(const char* s)
    {
        while (*s != '\0' && size < static_cast<int>(sizeof bytes) - 1)
            bytes[size++] = *s++;
        bytes[size] = '\0';
    }
    void AddUnsigned(unsigned long long value, int base = 10, int width = 1)
    {
        char digits[32];
        int n = 0;
        do {
            digits[n++] = "0123456789abcdef"[value % static_cast<unsigned>(base)];
            value /= static_cast<unsigned>(base);
        } while (value != 0 && n < 32);
        while (n < width && n < 32)
            digits[n++] = '0';
        while (n > 0 && size < static_cast<int>(sizeof bytes) - 1)
            bytes[size++] = digits[--n];
        bytes[size] = '\0';
    }
    void AddSigned(long long value)
    {
        if (value < 0) {
            Add("-");
            AddUnsigned(static_cast<unsigned long long>(-(value + 1)) + 1);
        } else {
            AddUnsigned(static_cast<unsigned long long>(value));
        }
    }
};

void WriteAll(int fd, const char* data, size_t size)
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

void WriteText(int fd, const Text& text)
{
    WriteAll(fd, text.bytes, static_cast<size_t>(text.size));
}

void WriteString(int fd, const char* s)
{
    WriteAll(fd, s, std::strlen(s));
}

// UTC calendar fields from seconds since the epoch, by arithmetic alone
// (gmtime may lock).
void AddUtcTime(Text& text, long long seconds, bool forFileName)
{
    long long days = seconds / 86400;
    long long rest = seconds % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    // Civil date from a day count (proleptic Gregorian calendar).
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long dayOfEra = days - era * 146097;
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long monthIndex = (5 * dayOfYear + 2) / 153;
    const long long day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    const long long month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    const long long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    const auto add = [&text](long long value, int width) {
        text.AddUnsigned(static_cast<unsigned long long>(value < 0 ? 0 : value), 10, width);
    };
    add(year, 4);
    if (!forFileName)
        text.Add("-");
    add(month, 2);
    if (!forFileName)
        text.Add("-");
    add(day, 2);
    text.Add(forFileName ? "_" : " ");
    add(rest / 3600, 2);
    if (!forFileName)
        text.Add(":");
    add(rest / 60 % 60, 2);
    if (!forFileName)
        text.Add(":");
    add(rest % 60, 2);
    if (!forFileName)
        text.Add(" UTC");
}

long long NowSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<long long>(now.tv_sec);
}

long CurrentThreadId()
{
    return static_cast<long>(::syscall(SYS_gettid));
}

// The executable mappings of /proc/self/maps, line by line through a fixed
// buffer: with them the backtrace's addresses can be symbolised elsewhere.
void WriteExecutableMappings(int fd)
{
    const int maps = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (maps < 0)
        return;
    char chunk[1024];
    char line[512];
    int lineSize = 0;
    bool truncated = false;
    for (;;) {
        const ssize_t got = ::read(maps, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        for (ssize_t i = 0; i < got; ++i) {
            const char c = chunk[i];
            if (c != '\n') {
                if (lineSize < static_cast<int>(sizeof line) - 1)
                    line[lineSize++] = c;
                else
                    truncated = true;
                continue;
            }
            line[lineSize] = '\0';
            // "start-end perms ...": the permissions' third letter is x.
            const char* perms = std::strchr(line, ' ');
            if (perms != nullptr && std::strlen(perms) > 4 && perms[3] == 'x') {
                WriteAll(fd, line, static_cast<size_t>(lineSize));
                WriteString(fd, truncated ? " ...\n" : "\n");
            }
            lineSize = 0;
            truncated = false;
        }
    }
    ::close(maps);
}

// A new owner-only report file in the folder; -1 when none could be made.
// pathOut receives its path.
int CreateReportFile(const char* folder, long long seconds, char* pathOut, int pathBytes)
{
    if (folder[0] == '\0')
        return -1;
    for (int sequence = 1; sequence <= 100; ++sequence) {
        Text name;
        name.Add("Crash_");
        AddUtcTime(name, seconds, true);
        name.Add("_");
        name.AddUnsigned(static_cast<unsigned long long>(::getpid()));
        if (sequence > 1) {
            name.Add("_");
            name.AddUnsigned(static_cast<unsigned long long>(sequence));
        }
        name.Add(".txt");
        const size_t folderSize = std::strlen(folder);
        if (folderSize + 1 + static_cast<size_t>(name.size) + 1 > static_cast<size_t>(pathBytes))
            return -1;
        std::memcpy(pathOut, folder, folderSize);
        pathOut[folderSize] = '/';
        std::memcpy(pathOut + folderSize + 1, name.bytes, static_cast<size_t>(name.size) + 1);
        // O_EXCL never reuses an entry, links included.
        const int fd = ::open(pathOut, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

void CrashSignalHandler(int signal, siginfo_t* info, void* /*context*/)
{
    const int savedErrno = errno;
    const long self = CurrentThreadId();
    long expected = 0;
    if (!reportingThread.compare_exchange_strong(expected, self)) {
        if (expected != self) {
            // Another thread is writing its report; the process ends with it.
            for (;;)
                ::pause();
        }
        // A fault inside the handler itself: give up the report.
    } else {
        const char* folder = offerAtNextStart.load() ? pendingFolder : keptFolder;
        char path[kPathBytes];
        const int fd = CreateReportFile(folder, NowSeconds(), path, kPathBytes);
        if (fd >= 0) {
            WriteCrashReportTo(fd, signal, info != nullptr ? info->si_code : 0,
                               info != nullptr ? info->si_addr : nullptr);
            ::fsync(fd);
            ::close(fd);
        }
        WriteString(STDERR_FILENO, "Quilvanix: fatal signal, crash report written to ");
        WriteString(STDERR_FILENO, fd >= 0 ? path : "(none: the report folder is not writable)");
        WriteString(STDERR_FILENO, "\n");
    }

    // The signal takes the course it had before the handler: a fault
    // happens again on return, a sent signal (abort, kill) is sent again.
    for (int i = 0; i < kSignalCount; ++i) {
        if (kFatalSignals[i] == signal)
            sigaction(signal, &previousActions[i], nullptr);
    }
    if (info == nullptr || info->si_code <= 0 || signal == SIGABRT || signal == SIGTRAP)
        ::raise(signal);
    errno = savedErrno;
}

// Makes the folder with owner-only access; false when it is a link, not a
// folder or not this user's.
bool MakePrivateFolder(const QString& folder)
{
    if (folder.isEmpty() || !QDir().mkpath(QFileInfo(folder).path()))
        return false;
    const QByteArray path = QFile::encodeName(folder);
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info;
    bool ok = ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid();
    if (ok && (info.st_mode & 077) != 0)
        ok = ::fchmod(fd, 0700) == 0;
    ::close(fd);
    return ok;
}

QString KeptFolderOf(const QString& folder)
{
    return folder + QStringLiteral("/Kept");
}

void CopyPath(char* target, const QString& path)
{
    const QByteArray bytes = QFile::encodeName(path);
    if (bytes.size() >= kPathBytes) {
        target[0] = '\0';
        return;
    }
    std::memcpy(target, bytes.constData(), static_cast<size_t>(bytes.size()) + 1);
}

QStringList ListReports(const QString& folder)
{
    QDir dir(folder);
    QStringList names = dir.entryList({QStringLiteral("Crash_*.txt")}, QDir::Files | QDir::NoSymLinks, QDir::Name);
    // The names begin with the UTC time, so their order is the time order.
    std::reverse(names.begin(), names.end());
    QStringList paths;
    for (const QString& name : names)
        paths.append(dir.filePath(name));
    return paths;
}

// Keeps the newest reports only, so that a crash at every start cannot fill
// the disk.
void PruneKept(const QString& folder)
{
    const QStringList kept = ListReports(KeptFolderOf(folder));
    for (int i = kMaxKeptReports; i < kept.size(); ++i)
        QFile::remove(kept[i]);
}

QString ReportOfferText(const QString& path, int count)
{
    // The box adds what a report carries and how it is sent.
    QString text = QObject::tr("The program closed unexpectedly the last time it ran. A crash report was kept on "
                               "this computer:\n%1")
                       .arg(QDir::toNativeSeparators(path));
    if (count > 1)
        text += QObject::tr("\n(%1 more crash reports are kept beside it and are not sent.)").arg(count - 1);
    return text;
}

} // namespace

QString GetCrashReportFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (base.isEmpty())
        return QString();
    return base + QStringLiteral("/CrashReports");
}

void WriteCrashReportTo(int fd, int signal, int code, const void* address)
{
    Text head;
    head.Add("Quilvanix crash report\nprogram: ");
    head.Add(programLine);
    head.Add("\nsignal: ");
    head.AddSigned(signal);
    head.Add(" (");
    head.Add(SignalName(signal));
    head.Add(")\ncode: ");
    head.AddSigned(code);
    head.Add("\naddress: 0x");
    head.AddUnsigned(reinterpret_cast<unsigned long long>(address), 16);
    head.Add("\nprocess: ");
    head.AddUnsigned(static_cast<unsigned long long>(::getpid()));
    head.Add("\nthread: ");
    head.AddSigned(CurrentThreadId());
    head.Add("\ntime: ");
    AddUtcTime(head, NowSeconds(), false);
    head.Add("\n\nbacktrace:\n");
    WriteText(fd, head);

    void* frames[kMaxFrames];
    const int count = ::backtrace(frames, kMaxFrames);
    ::backtrace_symbols_fd(frames, count, fd);

    WriteString(fd, "\nexecutable mappings:\n");
    WriteExecutableMappings(fd);
    // What the program logged before it stopped.
    WriteProgramLogTailTo(fd);
}

CrashHandleService::CrashHandleService(const QString& folder) : folder(folder)
{
    const bool folders = MakePrivateFolder(folder) && MakePrivateFolder(KeptFolderOf(folder));
    if (!folders)
        qCWarning(lcBase).noquote() << "Crash reports cannot be kept: the folder" << folder << "is not usable";
    if (handlerInstalled.exchange(true))
        return;
    installedHandler = true;

    CopyPath(pendingFolder, folders ? folder : QString());
    CopyPath(keptFolder, folders ? KeptFolderOf(folder) : QString());
    const QByteArray program =
        (QCoreApplication::applicationName() + QLatin1Char(' ') + QCoreApplication::applicationVersion()).toUtf8();
    std::memcpy(programLine, program.constData(), std::min<size_t>(program.size(), sizeof programLine - 1));
    programLine[std::min<size_t>(program.size(), sizeof programLine - 1)] = '\0';

    // The first backtrace loads the unwinder, which allocates: not in the
    // handler.
    void* warmUp[2];
    ::backtrace(warmUp, 2);

    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    ::sigaltstack(&stack, nullptr);

    struct sigaction action {};
    action.sa_sigaction = &CrashSignalHandler;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < kSignalCount; ++i)
        sigaction(kFatalSignals[i], &action, &previousActions[i]);
}

// The handler stays until the process ends: a crash during the tear-down
// is still reported.
CrashHandleService::~CrashHandleService() = default;

void CrashHandleService::SetLaunchCrashDialog(bool launch)
{
    offerAtNextStart.store(launch);
}

bool CrashHandleService::WriteMinidump()
{
    char path[kPathBytes];
    char target[kPathBytes];
    CopyPath(target, MakePrivateFolder(KeptFolderOf(folder)) ? KeptFolderOf(folder) : QString());
    const int fd = CreateReportFile(target, NowSeconds(), path, kPathBytes);
    if (fd < 0) {
        qCWarning(lcBase).noquote() << "No crash report could be written into" << KeptFolderOf(folder);
        return false;
    }
    WriteCrashReportTo(fd, 0, 0, nullptr);
    const bool closed = ::close(fd) == 0;
    if (!closed) {
        ::unlink(path);
        return false;
    }
    lastMinidumpPath = QFile::decodeName(path);
    PruneKept(folder);
    return true;
}

QStringList CrashHandleService::FindPendingReports(const QString& folder)
{
    return folder.isEmpty() ? QStringList() : ListReports(folder);
}

CrashHandleService::OfferResult CrashHandleService::OfferPendingReports(const QString& folder)
{
    const QStringList pending = FindPendingReports(folder);
    if (pending.isEmpty())
        return OfferResult::NothingPending;
    if (!GetDocumentHooks().areMessageBoxesEnabled() || GetMessagePresenter() == nullptr) {
        qCInfo(lcBase).noquote() << "Crash reports wait to be offered at an interactive start:" << pending.join(", ");
        return OfferResult::NotShown;
    }
    if (!MakePrivateFolder(KeptFolderOf(folder)))
        return OfferResult::NotShown;

    // Moved before the box: a crash while it is up must not offer it again.
    QString offered = pending.first();
    QStringList moved;
    for (const QString& path : pending) {
        const QString target = KeptFolderOf(folder) + QLatin1Char('/') + QFileInfo(path).fileName();
        if (QFile::rename(path, target))
            moved.append(target);
        else
            qCWarning(lcBase).noquote() << "The crash report" << path << "could not be moved to" << target;
        if (path == pending.first() && !moved.isEmpty() && moved.last() == target)
            offered = target;
    }
    PruneKept(folder);

    const int answer = ShowMessageBoxWithDetails(ReportOfferText(offered, static_cast<int>(pending.size())), 9,
                                                 QStringLiteral("E11000"), offered);
    return answer == 0 ? OfferResult::Accepted : OfferResult::Declined;
}

void CrashHandleService::OfferPendingReportsOnceDestroyed(QObject* object)
{
    if (object == nullptr || QCoreApplication::instance() == nullptr)
        return;
    QObject::connect(object, &QObject::destroyed, QCoreApplication::instance(), [] {
        // From the loop, not from inside the deletion, and a moment later, so
        // that the main window has drawn what the splash covered; a timer
        // started after the loop has ended never fires.
        QTimer::singleShot(kOfferDelayMs, QCoreApplication::instance(), [] { OfferPendingReports(); });
    });
}

} // namespace Quilvane
