#pragma once

#include <cstdio>
#include <vector>

#include "Source/PatternEditor/UnRe/UnReFunctionFromFile.h"

namespace Quilvane {

class Pattern;
class Shape2D;
class UndoShapePointLine;

// A change of the 2D and 3D meshes of patterns, kept in the record's snapshot
// file: the meshes before the change under "listPrevMeshData" (written when
// the record is made, before the command changes them) and after it under
// "listCurMeshData" (written on the first undo). Undo and redo load the one
// or the other. A snapshot that is missing, short or does not fit the
// patterns changes nothing and says so.
class UnReChangeClothShapeAndMeshData : public UnReFunctionFromFile {
public:
    // The shapes with their instanced copies and symmetric twins, and the
    // owner patterns of the extra snapshots' shapes.
    UnReChangeClothShapeAndMeshData(Editor2D* editor, const std::vector<Shape2D*>& shapes,
                                    const std::vector<UndoShapePointLine*>& extraSnapshots);

    void Print(FILE* stream) const override;
    const std::vector<Pattern*>& GetPatterns() const { return patterns; }

    // Adds the patterns' current meshes to the snapshot: the state before
    // the change (previous; once, by the constructor) or after it (once).
    // False when the snapshot could not take them; the file keeps what it
    // held until a new one is written whole.
    bool StoreMeshDataInFile(bool previous);

protected:
    bool LoadUndoState(Editor2D* editor) override;
    bool LoadRedoState(Editor2D* editor) override;

private:
    // Puts the meshes stored under the key on the patterns, all or none.
    bool LoadMeshes(const char* key);

    std::vector<Pattern*> patterns;
    bool currentMeshesWritten = false;
};

} // namespace Quilvane
