#pragma once

#include <memory>

#include <QDateTime>
#include <QString>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

// The cloth-side base of records whose state is too large to keep in
// memory: the derived record writes one value map to the record's snapshot
// file and undoes and redoes from it, with a fallback path for when the file
// does not serve.
//
// Each record reserves a file of its own, named by the time it was made, in
// a folder private to this session; a second record of the same millisecond
// gets a numbered name beside it. The record deletes only the file it
// created, when it is destroyed.
class UnReFunctionFromFile : public UnReFunctionCloth {
public:
    UnReFunctionFromFile(Editor2D* editor, const QString& text);
    ~UnReFunctionFromFile() override;

    // Empty when no file could be reserved; the snapshot is then kept in
    // memory.
    const QString& GetSnapshotPath() const { return snapshotPath; }
    // "yyyyMMddhhmmsszzz": 17 digits, no separators.
    static QString SnapshotFileName(const QDateTime& time);

    // Writes the map to the snapshot file; when that fails the map is kept in
    // memory instead (and the file, if any, left as it was). False when it
    // went to memory.
    bool SaveSnapshot(const KqVariantMap& map);
    // Empties the map and reads the snapshot (from memory when the save
    // failed); false when there is none or it cannot be read.
    bool LoadSnapshot(KqVariantMap& map) const;

protected:
    // Undo and redo load their state from the snapshot first and, when it
    // does not serve, take the in-memory path after PrepareInMemory. The
    // selection box's point is the stack's business for these records.
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

    // True when the snapshot was read and applied. The base has none.
    virtual bool LoadUndoState(Editor2D* editor);
    virtual void UndoInMemory(Editor2D* editor);
    virtual bool LoadRedoState(Editor2D* editor);
    virtual void RedoInMemory(Editor2D* editor);
    virtual void PrepareInMemory();

private:
    QString snapshotPath;
    bool written = false;
    // The snapshot when it could not be written to the file.
    std::unique_ptr<KqVariantMap> memorySnapshot;
};

} // namespace Quilvane
