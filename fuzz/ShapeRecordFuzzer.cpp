// Reads a render shape record the way a material shape's load does, then
// uses the shape the way the owners do after loading: triangulate, weld,
// compute normals, copy, merge and save. The input is a value map's byte
// form (the record itself) or, when the bytes do not parse as a map, a
// script of damage applied to a valid record (a grid with its own texture
// indices): keys removed or of another kind, counts beyond their arrays,
// indices out of range, arrays cut short.
// Nothing may crash, hang or trip an assertion; whatever loads keeps every
// index below the count of the stream it addresses and reads back what it
// writes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Simulation/Base/KqVariant.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Ingredient/Mesh/Shape.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;
using QuilvanixFuzz::EditBytes;
using QuilvanixFuzz::OddCount;
using QuilvanixFuzz::Replace;

namespace {

void FillValidShape(Shape& shape)
{
    std::vector<float> positions;
    std::vector<float> uv;
    for (uint32_t j = 0; j <= 3; ++j)
        for (uint32_t i = 0; i <= 3; ++i) {
            positions.insert(positions.end(), {float(i), float(j), 0.25f * float(i + j)});
            uv.insert(uv.end(), {float(i) / 3, float(j) / 3});
        }
    shape.SetPositions(16, positions.data());
    shape.AddNormalSource(16);
    shape.AddTexCoords(16, uv.data());
    std::vector<uint32_t> triangles;
    std::vector<uint32_t> texIndices;
    for (uint32_t j = 0; j < 3; ++j)
        for (uint32_t i = 0; i < 3; ++i) {
            const uint32_t a = 4 * j + i;
            triangles.insert(triangles.end(), {a, a + 1, a + 5, a, a + 5, a + 4});
            texIndices.insert(texIndices.end(), {a, a + 1, a + 5, a, a + 5, (a + 4) % 16});
        }
    auto* mesh = new IndexedMesh(&shape, IndexedMesh::Triangles);
    mesh->SetIndexCount(uint32_t(triangles.size()));
    mesh->SetPositionIndices(0, triangles);
    mesh->ShareNormalIndices(1);
    mesh->AddTexCoordSet(2, texIndices);
    shape.AddIndexedMesh(mesh);
    shape.GetRenderToPhysicalMap().assign(16, 0u);
    shape.ComputeNormals(true, true);
}

const char* const kShapeKeys[] = {"iPositionSourceIndex", "iNormalSourceIndex", "iColorSourceIndex",
                                  "baRenderToPhysicalPos"};
const char* const kMeshKeys[] = {"enType",           "uiIndexCount",     "baPositionIndex",    "bReferedNormalIndex",
                                 "arrayIndexLength", "iPositionSourceI", "arrTexCoordSourceI", "uiQuadCount"};
const char* const kSourceKeys[] = {"enType", "uiCount", "baArray", "enPurpose"};

// Edits the map at index pick of the list under listKey.
template <typename Edit>
void EditListEntry(KqVariantMap& map, const char* listKey, uint8_t pick, Edit edit)
{
    KqVariantArray list;
    if (!KqVariantMapGetList(map, listKey, list) || list.empty())
        return;
    KqVariantMap entry;
    KqVariant& item = list[pick % list.size()];
    if (!item.toMap(entry))
        return;
    edit(entry);
    item = KqVariantFromMap(entry);
    Replace(map, listKey, KqVariantFromList(list));
}

void ApplyScript(KqVariantMap& map, const uint8_t* data, size_t size)
{
    for (size_t i = 0; i + 1 < size; i += 2) {
        const uint8_t op = data[i];
        const uint8_t arg = data[i + 1];
        switch (op % 7) {
        case 0: KqVariantMapRemove(map, kShapeKeys[arg % 4]); break;
        case 1: Replace(map, kShapeKeys[arg % 3], KqVariantFromInt(int(arg % 5) - 1)); break;
        case 2:
            EditListEntry(map, "listIndexedMesh", 0, [&](KqVariantMap& m) {
                Replace(m, kMeshKeys[arg % 8],
                        arg % 8 == 3 ? KqVariantFromBool(arg & 16) : KqVariantFromUInt(OddCount(arg)));
            });
            break;
        case 3:
            EditListEntry(map, "listIndexedMesh", 0,
                          [&](KqVariantMap& m) { EditBytes(m, "baPositionIndex", arg, op / 7); });
            break;
        case 4:
            EditListEntry(map, "listSource", arg, [&](KqVariantMap& m) {
                if (arg & 1)
                    EditBytes(m, "baArray", arg, op / 7);
                else
                    Replace(m, kSourceKeys[(arg / 2) % 4], KqVariantFromUInt(OddCount(arg)));
            });
            break;
        case 5:
            EditListEntry(map, "listIndexedMesh", 0, [&](KqVariantMap& m) {
                EditListEntry(m, "listTexCoordIndex", 0,
                              [&](KqVariantMap& set) { EditBytes(set, "baTexCoordIndex", arg, op / 7); });
            });
            break;
        default: EditBytes(map, "baRenderToPhysicalPos", arg, op / 7); break;
        }
    }
}

bool Fits(const std::vector<uint32_t>& indices, const Source* source)
{
    if (!source)
        return true;
    for (uint32_t i : indices)
        if (i >= source->GetCount())
            return false;
    return true;
}

void CheckConsistent(const Shape& shape)
{
    for (const Source* s : shape.GetSources())
        Check(s->GetArray().size() == size_t(s->GetCount()) * s->GetComponentCount());
    for (const IndexedMesh* m : shape.GetIndexedMeshes()) {
        Check(m->GetPositionIndices().size() == m->GetIndexCount());
        Check(Fits(m->GetPositionIndices(), shape.GetSource(m->GetPositionSource())));
        Check(Fits(m->GetNormalIndices(), shape.GetSource(m->GetNormalSource())));
        Check(Fits(m->GetColorIndices(), shape.GetSource(m->GetColorSource())));
        for (size_t set = 0; set < m->GetTexCoordSetCount(); ++set)
            Check(Fits(m->GetTexCoordIndices(set), shape.GetSource(m->GetTexCoordSources()[set])));
    }
}

void Exercise(Shape& shape, uint8_t pick)
{
    CheckConsistent(shape);
    KqVariantMap saved;
    shape.Save(saved);
    Shape again;
    Check(again.LoadRecord(saved, 0));
    KqVariantMap savedAgain;
    again.Save(savedAgain);
    Check(saved == savedAgain);

    if (pick & 1)
        shape.Triangulate();
    shape.UpdateGeometry(false);
    CheckConsistent(shape);
    shape.ComputeNormals(true, true);
    if (shape.GetVertexCount() != 0) {
        Check(shape.GetMin(pick % 3) <= shape.GetMax(pick % 3));
        Shape copy;
        copy.CopyFrom(shape);
        CheckConsistent(copy);
    }
    // Merging needs normals on every shape and at most one set of texture
    // coordinates.
    if (shape.GetNormalData() && shape.GetVertexCount() != 0 && shape.GetTexCoordSourceCount() <= 1 &&
        shape.GetNormalCount() >= shape.GetVertexCount()) {
        Shape merged;
        merged.MergeShapes({&shape, &shape}, pick % 3);
        CheckConsistent(merged);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    KqVariantMap record;
    if (size == 0 || !KqVariantMapFromBytes(record, data, size)) {
        Shape valid;
        FillValidShape(valid);
        valid.Save(record);
        if (size > 1)
            ApplyScript(record, data + 1, size - 1);
    }
    const uint8_t pick = size > 0 ? data[size - 1] : 0;
    Shape shape;
    shape.LoadRecord(record, 0);
    Exercise(shape, pick);
    return 0;
}
