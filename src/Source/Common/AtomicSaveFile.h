#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace Quilvane {

// Writes a whole file through a temporary file beside the target and
// renames it over the target only once every byte reached the disk, so a
// failed or killed save leaves the old file or the new one, never a part.
//
// Unlike a temporary named after the target plus a suffix, the temporary's
// name always fits the folder's name limit, so a target whose name is
// already at that limit can be saved over again and again. The temporary is
// hidden, carries a digest of the target's name, and is locked while it is
// written: the next save of the same target removes what a killed save left
// behind, and never a temporary another save is still writing.
class AtomicSaveFile {
public:
    explicit AtomicSaveFile(const QString& path);
    // Discards the temporary unless it was committed.
    ~AtomicSaveFile();
    AtomicSaveFile(const AtomicSaveFile&) = delete;
    AtomicSaveFile& operator=(const AtomicSaveFile&) = delete;

    // Clears the target's stale temporaries and creates a fresh one.
    bool open();
    bool isOpen() const { return descriptor >= 0; }
    // The temporary's descriptor, for writers that need a stream of their
    // own (dup it; the object closes its own).
    int handle() const { return descriptor; }
    // A device on the temporary, for writers that take one (images).
    QIODevice* device() { return &file; }
    bool write(const char* bytes, qint64 length);
    bool write(const QByteArray& bytes) { return write(bytes.constData(), bytes.size()); }
    // Syncs the temporary, gives it the mode of the file it replaces and
    // renames it over the target.
    bool commit();
    void cancelWriting();

    // What failed, with the system's error text; empty before a failure.
    QString errorString() const { return error; }
    QString fileName() const { return target; }
    QString temporaryFileName() const { return temporary; }

    // The hidden name stem of every temporary of the target ("." + as much
    // of the name as fits + "." + digest + "."); a random part follows it.
    static QString TemporaryStem(const QString& path);
    // Removes the target's temporaries that no save holds any more; the
    // number removed.
    static int RemoveStaleTemporaries(const QString& path);

private:
    QString target;
    QString temporary;
    int descriptor = -1;
    QFile file;
    QString error;
    bool committed = false;
};

} // namespace Quilvane
