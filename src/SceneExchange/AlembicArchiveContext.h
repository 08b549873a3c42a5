#pragma once

#include <map>
#include <memory>

#include <QString>

#include "SceneExchange/AbcObjects.h"

namespace Quilvane {

class AbcArchiveReader;
class Shape;
class SkinController;

// The record of one scene-archive import or export, owned by its caller.
// An import keeps the archive open here from ImportAlembic until the
// animation import has run; destroying the context closes it.
class AlembicArchiveContext {
public:
    AlembicArchiveContext(const QString& path, float scale);
    ~AlembicArchiveContext();
    AlembicArchiveContext(const AlembicArchiveContext&) = delete;
    AlembicArchiveContext& operator=(const AlembicArchiveContext&) = delete;

    // Both export name counters back to 0.
    void ResetExportNameCounters();

    QString path;
    // Import: each created shape to the archive mesh it came from.
    std::map<Shape*, AbcObjectId> shapeMeshes;
    // Export: the skin controllers whose animation has been written.
    std::map<SkinController*, bool> exportedControllers;
    // Length factor of every position read (and written).
    float scale = 1.0f;
    // Export: the numbers of the next unnamed transformer and shape.
    int transformerNameCounter = 0;
    int shapeNameCounter = 0;
    // Import: the open archive (null before ImportAlembic or after a failed
    // open) and what opening it found, so a caller can name a refused
    // layout.
    std::unique_ptr<AbcArchiveReader> archive;
    AbcOpenStatus openStatus = AbcOpenStatus::NotReadable;
};

// Appends "Obj Name: " + label + "::" + message + "\n" to log and writes the
// same line to the debug stream; always true.
bool AppendAlembicLog(const QString& label, const QString& message, QString& log);

} // namespace Quilvane
