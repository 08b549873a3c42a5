// Reads a curved pattern the way a garment load does: the first byte picks
// the form, even the garment record (a value map's byte form), odd the older
// garment stream (its own fields, then the pattern's stream of version 230).
// The pattern read must stay consistent (its own triangles naming vertices
// it has, rest angles that are numbers); a record read is written and read
// back to the same triangles and angles. Nothing may crash, hang, leak or
// trip an assertion.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "Simulation/Base/KqVariant.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Cloth/DocumentElementKinds.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Pattern/CurvedPattern.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;

namespace {

constexpr int kRecordVersion = 1000;
constexpr int kStreamVersion = 230;

void SetUpLibrary()
{
    Library* library = Library::GetInstance();
    if (library->GetFabricCount() == 0) {
        library->InitPlugIns(1);
        library->AddFabric(std::make_shared<Fabric>(), false, false);
    }
}

std::vector<uint32_t> OwnTriangles(const CurvedPattern& pattern)
{
    const uint32_t* corners = pattern.GetOwnTriangleIndices();
    return corners != nullptr ? std::vector<uint32_t>(corners, corners + 3 * size_t(pattern.GetOwnTriangleCount()))
                              : std::vector<uint32_t>();
}

void CheckConsistent(const CurvedPattern& pattern)
{
    for (uint32_t corner : OwnTriangles(pattern))
        Check(corner < pattern.GetOwnVertexCount());
    for (float angle : pattern.GetRestAngles())
        Check(std::isfinite(angle));
    Check(!pattern.GetQuadMeshWish());
}

void ReadRecord(const uint8_t* data, size_t size)
{
    KqVariantMap record;
    if (!KqVariantMapFromBytes(record, data, size))
        return;
    CurvedPattern pattern;
    pattern.LoadRecord(record, kRecordVersion, PatternRecordOptions());
    CheckConsistent(pattern);
    pattern.OnShapeChangedHook();

    KqVariantMap written;
    pattern.SaveRecord(written, false);
    CurvedPattern again;
    again.LoadRecord(written, kRecordVersion, PatternRecordOptions());
    CheckConsistent(again);
    Check(OwnTriangles(again) == OwnTriangles(pattern));
    Check(again.GetRestAngles() == pattern.GetRestAngles());
    Check(again.GetKeepRestAngle() == pattern.GetKeepRestAngle());
}

void ReadStream(const uint8_t* data, size_t size)
{
    FILE* file = QuilvanixFuzz::StreamOf(data, size);
    if (file == nullptr)
        return;
    CurvedPattern pattern;
    unsigned int pinGroups = 1;
    PatternRecordOptions options;
    options.pinGroupCounter = &pinGroups;
    pattern.ReadLegacyStream(file, kStreamVersion, options);
    std::fclose(file);
    CheckConsistent(pattern);
    pattern.OnShapeChangedHook();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Quilvane::RegisterDocumentElementKinds();
    QuilvanixFuzz::SetUpOnce();
    SetUpLibrary();
    if (size > 0) {
        if ((data[0] & 1u) == 0)
            ReadRecord(data + 1, size - 1);
        else
            ReadStream(data + 1, size - 1);
    }
    Library::GetInstance()->PurgeUnreferencedMaterialsAndTextures();
    return 0;
}
