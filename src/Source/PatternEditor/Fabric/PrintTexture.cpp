/*
 * Builds, copies, saves and loads the prints placed on a pattern. Both constructors first set the
 * same element state, and the copying one then takes over the source's outline, placement,
 * fabric-shape values and repeat. Save hands the library's stores to SavePrint, which nests the
 * fabric shape and the outline as maps beside the print's own fields. LoadPrint reads them back
 * with the outline last and passes the owning pattern along with it, so SetOwningPattern has to
 * come before it.
 */
#include "Source/PatternEditor/Fabric/PrintTexture.h"

#include <cmath>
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
    // A print that has no fabric is returned without an image.
    if (const std::shared_ptr<Fabric> fabric = print->GetFabric()) {
        // Lower-cased so that "PDF" and "pdf" are treated alike; only these two vector kinds use
        // the page number.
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
    // Corners run round the rectangle from the smallest x and y. Centre (10, 5) with width 4 and
    // height 2 gives (8, 4), (12, 4), (12, 6) and (8, 6).
    const std::vector<vec2> corners = {
        vec2(centre.x - width / 2, centre.y - height / 2), vec2(centre.x + width / 2, centre.y - height / 2),
        vec2(centre.x + width / 2, centre.y + height / 2), vec2(centre.x - width / 2, centre.y + height / 2)};
    BuildPolygon(corners, nullptr, true, false, false);
    RefreshBounds(false, false);
    SetFaceTextureSize(kFaceFront, vec2(width, height));
}

// Names PrintTexture outright, so a derived class must override this to get a copy of its own
// class. The copy has no owning pattern yet.
PrintTexture* PrintTexture::CopyPrint(const vec2& offset, bool linkCopy)
{
    return new PrintTexture(*this, offset, linkCopy);
}

void PrintTexture::CopyPrintFrom(PrintTexture& source, const vec2& offset, bool linkCopy)
{
    CopyGeometryFrom(source);
    SyncOwningCopies();
    mat3 m = source.GetLocalMatrix();
    // Elements 6 and 7 are the translation of the column-major matrix: an offset of (5, 0) takes a
    // print at (20, 30) to (25, 30), with its turn and scale unchanged.
    m[6] += offset.x;
    m[7] += offset.y;
    SetLocalMatrix(m);
    SetName(source.GetName());
    if (linkCopy)
        SetLinkID(source.GetID());
    GrainLineInfoList::CopyFrom(source);
    Mesh2D::CopyFrom(&source);
    enRenderType = source.enRenderType;
    // A copy of a repeated print stays repeated, its original moved along.
    originalRepeat = source.originalRepeat;
    originalRepeat.matrix[6] += offset.x;
    originalRepeat.matrix[7] += offset.y;
    bIsOriginal = source.bIsOriginal;
    enRepeatType = source.enRepeatType;
    bIsAspectRatioLock = source.bIsAspectRatioLock;
    fAspectRatioHeightPerWidth = source.fAspectRatioHeightPerWidth;
    RefreshLines();
}

// Sets this class's pointer and the base class's together, so that the two name the same pattern.
void PrintTexture::SetOwningPattern(Shape2D* pattern)
{
    owningPattern = pattern;
    SetOwnerPattern(pattern);
}

void PrintTexture::Save(KqVariantMap& map)
{
    // SavePrint is virtual, so a derived print saves its own record through this call too.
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
    KqVariantMapInsert(map, "bIsOriginal", KqVariantFromBool(bIsOriginal));
    const QByteArray repeatBytes = originalRepeat.ToBytes();
    KqVariantMapInsert(map, "baOriginalRepeatParameters",
                       KqVariantFromByteArray(repeatBytes.constData(), static_cast<size_t>(repeatBytes.size())));
    KqVariantMapInsert(map, "enRepeatType", KqVariantFromInt(enRepeatType));
    KqVariantMapInsert(map, "bIsAspectRatioLock", KqVariantFromBool(bIsAspectRatioLock));
    KqVariantMapInsert(map, "fAspectRatioHeightPerWidth", KqVariantFromFloat(fAspectRatioHeightPerWidth));
}

// The two position offsets have no effect on a plain print; they are there for overrides.
bool PrintTexture::LoadPrint(const KqVariantMap& map, int version, const QString& folder, unsigned int /*patternBase*/,
                             int /*styleIndexOffset*/)
{
    KqVariantMap fabricShape;
    if (KqVariantMapGetMap(map, "mapFabricShape2D", fabricShape)) {
        uint32_t unusedIndex = 0;
        LoadFabricShape(fabricShape, version, folder, unusedIndex, false);
    }
    KqVariantMapGetInt(map, "enRenderType", enRenderType);
    LoadRepeat(map);
    KqVariantMap shape;
    // The fabric shape, render type and repeat are already taken over by now, so a refused outline
    // leaves the print partly loaded. A record without an outline map counts as success and keeps
    // the present outline.
    if (KqVariantMapGetMap(map, "mapShape2D", shape))
        return LoadShape2DRecord(shape, version, owningPattern, folder, 0);
    return true;
}

void PrintTexture::LoadRepeat(const KqVariantMap& map)
{
    // Everything is read into locals first, since the repeat fields must agree with each other
    // before they are taken. The defaults describe a single print.
    bool isOriginal = true;
    int32_t type = kRepeatNone;
    std::vector<char> raw;
    PrintRepeatParameters original;
    KqVariantMapGetBool(map, "bIsOriginal", isOriginal);
    KqVariantMapGetInt(map, "enRepeatType", type);
    const bool haveOriginal = KqVariantMapGetByteArray(map, "baOriginalRepeatParameters", raw) &&
                              original.FromBytes(QByteArray(raw.data(), static_cast<qsizetype>(raw.size())));
    // A repeated print needs its original placement to be undone; without a
    // readable one, or with a type out of range, it loads as a single print
    // where it was saved.
    const bool repeated = !isOriginal || type != kRepeatNone;
    if (haveOriginal)
        originalRepeat = original;
    // Type 1 with only 40 bytes of placement loads as an original with type 0. Type 7 with a
    // readable placement also becomes type 0, though that placement is kept.
    if (repeated && (!haveOriginal || type < kRepeatNone || type > kRepeatPattern)) {
        bIsOriginal = true;
        enRepeatType = kRepeatNone;
    } else {
        bIsOriginal = isOriginal;
        enRepeatType = type;
    }
    KqVariantMapGetBool(map, "bIsAspectRatioLock", bIsAspectRatioLock);
    float ratio = fAspectRatioHeightPerWidth;
    // A ratio that is zero, negative, infinite or NaN is ignored and the present one stays.
    if (KqVariantMapGetFloat(map, "fAspectRatioHeightPerWidth", ratio) && std::isfinite(ratio) && ratio > 0.0f)
        fAspectRatioHeightPerWidth = ratio;
}

} // namespace Quilvane
