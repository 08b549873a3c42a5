#include "Source/PatternEditor/Fabric/PrintTexture.h"

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Ingredient/Library/Library.h"

namespace Quilvane {

PrintTexture::PrintTexture(bool withoutOwnFabric) : FabricShape2D(false, true, false, false, withoutOwnFabric)
{
    ResetState(false, kElementType);
    SetType(kElementType);
}

PrintTexture::PrintTexture(PrintTexture& source, const vec2& offset, bool linkCopy)
    : FabricShape2D(false, true, false, false, source.IsWithoutOwnFabric())
{
    ResetState(false, kElementType);
    SetType(kElementType);
    CopyPrintFrom(source, offset, linkCopy);
}

PrintTexture::~PrintTexture() = default;

PrintTexture* PrintTexture::CopyPrint(const vec2& offset, bool linkCopy)
{
    return new PrintTexture(*this, offset, linkCopy);
}

void PrintTexture::CopyPrintFrom(PrintTexture& source, const vec2& offset, bool linkCopy)
{
    CopyGeometryFrom(source);
    SyncOwningCopies();
    mat3 m = source.GetLocalMatrix();
    m[6] += offset.x;
    m[7] += offset.y;
    SetLocalMatrix(m);
    SetName(source.GetName());
    if (linkCopy)
        SetLinkID(source.GetID());
    GrainLineInfoList::CopyFrom(source);
    Mesh2D::CopyFrom(&source);
    enRenderType = source.enRenderType;
    RefreshLines();
}

void PrintTexture::SetOwningPattern(Shape2D* pattern)
{
    owningPattern = pattern;
    SetOwnerPattern(pattern);
}

void PrintTexture::Save(KqVariantMap& map)
{
    SavePrint(map, PieceWriteStores::OfLibrary(*Library::GetInstance()));
}

void PrintTexture::SavePrint(KqVariantMap& map, const PieceWriteStores& stores)
{
    KqVariantMap fabricShape;
    SaveFabricShape(fabricShape, stores);
    KqVariantMapInsert(map, "mapFabricShape2D", KqVariantFromMap(fabricShape));
    KqVariantMap shape;
    SaveShape2DRecord(shape);
    KqVariantMapInsert(map, "mapShape2D", KqVariantFromMap(shape));
    KqVariantMapInsert(map, "enRenderType", KqVariantFromInt(enRenderType));
}

bool PrintTexture::LoadPrint(const KqVariantMap& map, int version, const QString& folder, unsigned int /*patternBase*/,
                             int /*styleIndexOffset*/)
{
    KqVariantMap fabricShape;
    if (KqVariantMapGetMap(map, "mapFabricShape2D", fabricShape)) {
        uint32_t unusedIndex = 0;
        LoadFabricShape(fabricShape, version, folder, unusedIndex, false);
    }
    KqVariantMapGetInt(map, "enRenderType", enRenderType);
    KqVariantMap shape;
    if (KqVariantMapGetMap(map, "mapShape2D", shape))
        return LoadShape2DRecord(shape, version, owningPattern, folder, 0);
    return true;
}

} // namespace Quilvane
