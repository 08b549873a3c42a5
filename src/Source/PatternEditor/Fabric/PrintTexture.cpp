#include "Source/PatternEditor/Fabric/PrintTexture.h"

#include <vector>

#include <QFileInfo>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/Material2D.h"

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

std::unique_ptr<PrintTexture> PrintTexture::MakeShowingImage(const QString& imagePath, uint32_t page)
{
    auto print = std::make_unique<PrintTexture>();
    if (const std::shared_ptr<Fabric> fabric = print->GetFabric()) {
        const QString suffix = QFileInfo(imagePath).suffix().toLower();
        auto* texture = suffix == QLatin1String("ai") || suffix == QLatin1String("pdf")
                            ? new Texture(imagePath, page)
                            : new Texture(imagePath, QString());
        Library::GetInstance()->AppendTexture(texture);
        fabric->SetFaceBaseTexture(texture, kFaceFront);
    }
    return print;
}

void PrintTexture::LayImageRectangle(const vec2& centre, float width, float height)
{
    const std::vector<vec2> corners = {
        vec2(centre.x - width / 2, centre.y - height / 2), vec2(centre.x + width / 2, centre.y - height / 2),
        vec2(centre.x + width / 2, centre.y + height / 2), vec2(centre.x - width / 2, centre.y + height / 2)};
    BuildPolygon(corners, nullptr, true, false, false);
    RefreshBounds(false, false);
    SetFaceTextureSize(kFaceFront, vec2(width, height));
}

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
