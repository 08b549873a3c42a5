/*
 * Keeps two sets of pattern meshes in one snapshot and puts either back on the patterns. The
 * constructor collects the patterns and stores their meshes as the previous set; the first load
 * stores the meshes being left as the current set before it replaces them. A load reads all
 * entries into temporary meshes first and touches the patterns only when every entry is good.
 * Entries carry no pattern ID, so the order of the patterns list ties each one to its pattern and
 * must not change.
 */
#include "Source/Cloth/UnReChangeClothShapeAndMeshData.h"

#include <set>

#include <QDebug>

#include "Simulation/Base/KqVariant.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/ClothFileInfoVersions.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Mesh/Mesh2D.h"
#include "Source/PatternEditor/Mesh/Mesh3D.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/UnRe/UndoShapePointLine.h"

namespace Quilvane {

namespace {

const char* const kSource = "UndoFunctions";
const char* const kPreviousKey = "listPrevMeshData";
const char* const kCurrentKey = "listCurMeshData";

// The meshes of one pattern as read from a snapshot entry, before any
// pattern takes them.
struct MeshEntry {
    Mesh2D mesh2D;
    Mesh3D mesh3D;
};

// Reads an entry whole: both counts present and both arrays holding them.
// The mesh readers accept short records as empty meshes; a snapshot must
// give back exactly what it took.
bool ReadEntry(const KqVariant& value, MeshEntry& out)
{
    KqVariantMap map;
    unsigned int count2D = 0;
    unsigned int count3D = 0;
    // Both counts are needed as the measure for what the readers return: an entry that states 120
    // vertices but loads as an empty mesh is refused below.
    if (!value.toMap(map) || !KqVariantMapGetUInt(map, "uiVertexCount2D", count2D) ||
        !KqVariantMapGetUInt(map, "uiVertexCount3D", count3D))
        return false;
    if (!out.mesh2D.Load(map) || out.mesh2D.uiVertexCount2D != count2D)
        return false;
    return out.mesh3D.LoadWithVertexCount(map, kGarmentRecordVersion, count3D) &&
           out.mesh3D.GetOwnVertexCount() == count3D;
}

} // namespace

UnReChangeClothShapeAndMeshData::UnReChangeClothShapeAndMeshData(Editor2D* editor, const std::vector<Shape2D*>& shapes,
                                                                 const std::vector<UndoShapePointLine*>& extraSnapshots)
    : UnReFunctionFromFile(editor, QString())
{
    // A set, because different shapes can lead to the same pattern and each pattern must be stored
    // once.
    std::set<Pattern*> collected;
    for (Shape2D* shape : shapes) {
        if (!shape)
            continue;
        std::vector<Shape2D*> linked;
        GetLinkedPrimitives<Shape2D>(shape, true, true, linked);
        for (Shape2D* member : linked) {
            if (auto* pattern = dynamic_cast<Pattern*>(member))
                collected.insert(pattern);
        }
    }
    // The set is ordered by address; copying it to the vector fixes that order for the life of the
    // record.
    patterns.assign(collected.begin(), collected.end());
    for (UndoShapePointLine* snapshot : extraSnapshots) {
        // The plain test below repeats the assertion's condition, so a null snapshot or shape is
        // skipped wherever the assertion lets execution go on.
        kqAssert(snapshot && snapshot->GetShape(), kSource, __LINE__);
        if (!snapshot || !snapshot->GetShape())
            continue;
        auto* owner = dynamic_cast<Pattern*>(snapshot->GetShape()->GetOwnerPattern());
        if (owner && std::find(patterns.begin(), patterns.end(), owner) == patterns.end())
            patterns.push_back(owner);
    }
    // With no patterns nothing is written, and LoadMeshes returns false before it looks for a
    // snapshot.
    if (!patterns.empty())
        StoreMeshDataInFile(true);
}

void UnReChangeClothShapeAndMeshData::Print(FILE* stream) const
{
    UnReFunction::Print(stream);
}

bool UnReChangeClothShapeAndMeshData::StoreMeshDataInFile(bool previous)
{
    // This guard protects the redo data. During a redo the patterns still have the meshes from
    // before the change, and storing those under the current key would overwrite the ones redo is
    // about to load.
    if (!previous && currentMeshesWritten)
        return true;
    kqAssert(!previous || !currentMeshesWritten, kSource, __LINE__);
    KqVariantMap map;
    // The previous set starts from an empty map, but the current set is added to the loaded one;
    // saving a fresh map here would lose the previous meshes.
    if (!previous && !LoadSnapshot(map)) {
        qCWarning(lcModel) << "UnReChangeClothShapeAndMeshData: the mesh snapshot cannot be read; the meshes after the "
                              "change are not kept";
        return false;
    }
    KqVariantArray list;
    for (Pattern* pattern : patterns) {
        KqVariantMap entry;
        // The casts pick out the two mesh bases, so nothing else of the pattern goes through these
        // calls.
        static_cast<const Mesh2D&>(*pattern).Save(entry, true);
        static_cast<const Mesh3D&>(*pattern).SaveWithVertexCount(entry, pattern->GetOwnVertexCount());
        list.push_back(KqVariantFromMap(entry));
    }
    KqVariantMapRemove(map, previous ? kPreviousKey : kCurrentKey);
    KqVariantMapInsert(map, previous ? kPreviousKey : kCurrentKey, KqVariantFromList(list));
    // A failed write keeps the snapshot in memory; the record still serves.
    SaveSnapshot(map);
    if (!previous)
        currentMeshesWritten = true;
    return true;
}

bool UnReChangeClothShapeAndMeshData::LoadUndoState(Editor2D* /*editor*/)
{
    return LoadMeshes(kPreviousKey);
}

// The current set exists only once an undo has stored it, so a redo depends on an earlier undo.
bool UnReChangeClothShapeAndMeshData::LoadRedoState(Editor2D* /*editor*/)
{
    return LoadMeshes(kCurrentKey);
}

bool UnReChangeClothShapeAndMeshData::LoadMeshes(const char* key)
{
    // This copy is loaded before the meshes being left are stored, and the list is read from it.
    // The first undo needs only the previous key, which is already there; a later redo loads a new
    // copy that has the current key.
    KqVariantMap map;
    if (patterns.empty() || !LoadSnapshot(map)) {
        qCWarning(lcModel)
            << "UnReChangeClothShapeAndMeshData: no mesh snapshot to restore; the meshes are left as they are";
        return false;
    }
    // The meshes of the state being left, read before any is replaced.
    StoreMeshDataInFile(false);

    KqVariantArray list;
    std::vector<MeshEntry> entries(patterns.size());
    // Entries pair with patterns by index, so 3 entries for 4 patterns are refused as a whole.
    bool whole = KqVariantMapGetList(map, key, list) && list.size() == patterns.size();
    for (size_t i = 0; whole && i < list.size(); ++i)
        whole = ReadEntry(list[i], entries[i]);
    if (!whole) {
        qCWarning(lcModel) << "UnReChangeClothShapeAndMeshData: the mesh snapshot" << key
                           << "is missing or does not fit the patterns; the meshes are left as they are";
        return false;
    }
    for (size_t i = 0; i < patterns.size(); ++i) {
        Pattern* pattern = patterns[i];
        // Only the mesh parts are assigned; the pattern object stays the same, so pointers to it
        // remain valid.
        static_cast<Mesh2D&>(*pattern) = std::move(entries[i].mesh2D);
        static_cast<Mesh3D&>(*pattern) = entries[i].mesh3D;
        // Pins are bound after both meshes are in place, since they must refer to the new mesh and
        // not to the replaced one.
        pattern->BindPinsToMesh(pattern->GetWorldMatrix());
    }
    return true;
}

} // namespace Quilvane
