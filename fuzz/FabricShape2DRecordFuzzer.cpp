// Reads arbitrary bytes as a fabric-shape record (the value map a pattern,
// print or button style keeps under "mapFabricShape2D") into a pattern piece,
// a print and a button style, assigns the stored fabric index the way a
// pattern load does, uses the mesh, then writes the record and reads it back.
// Nothing may crash or trip an assertion; the mesh must stay consistent, the
// piece must end with a fabric of the list, and one grain line per colourway.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>

#include <QImage>
#include <QString>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/FabricShape2D.h"
#include "Source/PatternEditor/Garment/Coordination.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;

namespace {

constexpr int kColorwayCount = 3;

void SetUpLibrary(Library& library)
{
    if (library.GetFabricCount() == 0) {
        library.InitPlugIns(1);
        library.AddFabric(std::make_shared<Fabric>(), false, false);
        library.AddFabric(std::make_shared<Fabric>(), false, false);
    }
    while (static_cast<int>(library.GetColorways().size()) < kColorwayCount) {
        const int index = static_cast<int>(library.GetColorways().size());
        library.GetColorwaysRef().emplace_back(QStringLiteral("Colorway %1").arg(index), QImage(), index);
    }
}

void CheckMesh(FabricShape2D& piece)
{
    Check(piece.baRest.size() == piece.uiVertexCount2D);
    Check(piece.baTri.size() == static_cast<size_t>(piece.uiTriangleCount) * 3);
    Check(piece.baTex.empty() || piece.baTex.size() == piece.uiVertexCount2D);
    for (uint32_t index : piece.baTri)
        Check(index < piece.uiVertexCount2D);
    const float area = piece.GetMeshArea();
    Check(!(area < 0.0f));
    for (uint32_t t = 0; t < piece.uiTriangleCount; ++t)
        piece.GetTrianglePoint2D(t, 0.2f, 0.3f, 0.5f);
    piece.ComputeVertexUVs();
    Check(piece.uiVertexCount2D == 0 || piece.GetVertexUVs() != nullptr);
}

void ReadInto(FabricShape2D& piece, const KqVariantMap& record, Library& library)
{
    uint32_t fabricIndex = 0;
    piece.LoadFabricShape(record, 1000, QString(), fabricIndex, true);
    if (!piece.IsPrintKind() && !piece.IsButtonKind()) {
        piece.AssignFabricFromIndex(fabricIndex, library.GetFabrics());
        Check(library.GetFabrics().IndexOf(piece.GetFabric().get()) >= 0);
    }
    Check(piece.GetGrainLineCount() == kColorwayCount);
    CheckMesh(piece);
}

void RoundTrip(bool printKind, bool buttonKind, const KqVariantMap& record, Library& library)
{
    FabricShape2D piece(false, printKind, buttonKind, false, false);
    ReadInto(piece, record, library);

    KqVariantMap written;
    piece.Save(written);
    FabricShape2D again(false, printKind, buttonKind, false, false);
    ReadInto(again, written, library);
    Check(again.uiVertexCount2D == piece.uiVertexCount2D);
    Check(again.uiTriangleCount == piece.uiTriangleCount);
    Check(again.baTri == piece.baTri);
    Check(again.Equals(piece));
    Check(again.IsUVTransformValid() == piece.IsUVTransformValid());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    KqVariantMap record;
    if (!KqVariantMapFromBytes(record, data, size))
        return 0;

    Library* library = Library::GetInstance();
    SetUpLibrary(*library);
    RoundTrip(false, false, record, *library);
    RoundTrip(true, false, record, *library);
    RoundTrip(false, true, record, *library);
    // The pieces' fabrics leave their materials unreferenced in the Library
    // until a purge, as the program's released patterns do.
    library->PurgeUnreferencedMaterialsAndTextures();
    return 0;
}
