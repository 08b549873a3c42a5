// Reads a scene archive the way the import does: the object tree, every
// object's samples by index and by time, and the transforms, meshes and
// visibility. Nothing may crash, hang or trip an assertion; an archive is
// either refused with its message and nothing kept, or gives a tree whose
// parents and children agree and whose counts stay inside the reader's
// bounds.
#include <cstddef>
#include <cstdint>

#include <QByteArray>

#include "SceneExchange/AbcArchiveReader.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    const QString path = QuilvanixFuzz::WriteInputFile(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), QStringLiteral("f.abc"));
    AbcArchiveReader reader;
    const AbcOpenStatus status = reader.Open(path);
    Check((status == AbcOpenStatus::Opened) == reader.IsOpen());
    if (status != AbcOpenStatus::Opened) {
        Check(!reader.GetError().isEmpty() && reader.GetObjectCount() == 0);
        return 0;
    }
    Check(reader.GetObjectCount() >= 1 && reader.GetObjectCount() <= AbcArchiveReader::kMaxObjects);
    Check(!reader.GetTimeSamplings().empty());
    for (AbcObjectId id = 0; static_cast<size_t>(id) < reader.GetObjectCount(); ++id) {
        for (AbcObjectId child : reader.GetChildren(id))
            Check(reader.GetParent(child) == id);
        const size_t count = reader.GetSampleCount(id);
        Check(count <= AbcArchiveReader::kMaxSamples);
        // The first samples, one past the end, and the nearest to a few times.
        const size_t shown = count < 8 ? count + 1 : 8;
        for (size_t s = 0; s < shown + 3; ++s) {
            const AbcSampleSelector selector =
                s < shown ? AbcSampleSelector::AtIndex(s) : AbcSampleSelector::NearestTo(double(s) - shown - 1.0);
            Check(count == 0 || reader.GetSampleIndex(id, selector) < count);
            AbcPolyMeshSample mesh;
            if (reader.ReadPolyMeshSample(id, selector, mesh)) {
                Check(reader.GetHeader(id).kind == AbcObjectKind::PolyMesh);
                Check(mesh.positions.size() <= AbcArchiveReader::kMaxValues);
                Check(mesh.faceIndices.size() <= AbcArchiveReader::kMaxValues);
            }
            AbcXformSample xform;
            if (reader.ReadXformSample(id, selector, xform))
                Check(reader.GetHeader(id).kind == AbcObjectKind::Xform);
            reader.ReadVisibility(id, selector);
        }
        reader.HasConstantTopology(id);
    }
    return 0;
}
