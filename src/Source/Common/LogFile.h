#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QMutex>
#include <QString>
#include <QtGlobal>

namespace Quilvane {

struct ErrorReport;

// The per-user folder of the program's log: $XDG_STATE_HOME (when it is an
// absolute path) or ~/.local/state, then "quilvanix". Nothing is created here.
QString GetDefaultLogFolder();

// A log file that a user can send with a report: one line per message,
// "<local time with offset> <level> <category>: <text>", the lines of a
// longer text indented below it. Before an entry would take the file past
// its size limit, the file becomes "quilvanix.log.1", the older ones move
// up a number, and those beyond the kept count go. The folder and the files
// are owner-only and never followed through a link (AppendToPrivateFile).
// Safe to use from several threads.
class LogFile {
public:
    static constexpr qint64 kDefaultSizeLimit = 1024 * 1024;
    static constexpr int kDefaultKeptFiles = 3;

    explicit LogFile(const QString& folder, qint64 sizeLimit = kDefaultSizeLimit, int keptFiles = kDefaultKeptFiles);

    QString GetFolder() const { return folder; }
    // The folder + "/quilvanix.log".
    QString GetPath() const;
    // The path of an older file: GetPath() + "." + number (1 the newest).
    QString GetOldPath(int number) const;

    // Appends one entry, rotating first where it is due. False when the file
    // could not be written (the folder missing and not makeable, a link, not
    // this user's); nothing is thrown.
    bool Write(QtMsgType type, const char* category, const QString& text,
               const QDateTime& time = QDateTime::currentDateTime());

    // The last maxBytes of the log, the newest older file first where the
    // current one is shorter; empty when there is none. Starts at a line.
    QByteArray ReadTail(qint64 maxBytes) const;

    // The entry as Write appends it, newline included.
    static QByteArray FormatEntry(QtMsgType type, const char* category, const QString& text, const QDateTime& time);
    // "debug", "info", "warning", "critical", "fatal".
    static const char* LevelName(QtMsgType type);

private:
    void Rotate();

    QString folder;
    qint64 sizeLimit;
    int keptFiles;
    mutable QMutex mutex;
};

// The program's log: from the start on, every Qt message goes to the log
// file of the folder as well as to the handler that was there before (the
// terminal). A log that cannot be written leaves the terminal alone to show
// the messages, with one line that says so. Starting again changes the
// folder; stopping puts the earlier handler back.
void StartProgramLog(const QString& folder = GetDefaultLogFolder());
void StopProgramLog();
// The running log's file; "" while none runs.
QString GetProgramLogPath();
// The last part of the running log (LogFile::ReadTail); empty while none runs.
QByteArray ReadProgramLogTail(qint64 maxBytes);

// The bytes of the program's log that go with a report.
constexpr qint64 kReportLogBytes = 256 * 1024;

// Writes the last part of the running log into a new file of the bug report
// folder ("Log_<time>.txt") and adds its path to the report's attachments:
// a copy, so that what is sent is what was logged up to the report. Nothing
// is attached while no log runs or when it is empty.
void AttachProgramLog(ErrorReport& report);

// For the crash handler: writes a heading and the last bytes of the running
// log to the descriptor, with async-signal-safe calls only. Nothing while no
// log runs.
void WriteProgramLogTailTo(int fd, long maxBytes = 64 * 1024);

} // namespace Quilvane
