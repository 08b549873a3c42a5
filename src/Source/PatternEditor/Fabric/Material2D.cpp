/*
 * Holds the materials of a piece of cloth as a list of colourway rows, each row with counted
 * references to a front, back and side material. A lookup goes from the Library's current
 * colourway index to a row, from there to a face, with the front standing in for an absent one,
 * and then to a texture by kind. The Library's list holds the materials, so a row's references
 * pass through SetFace, which keeps the counts, and Live, which checks them against the element
 * registry. Copies are deep, with textures of their own, or shallow, with shared textures that
 * show later changes in both places.
 */
#include "Source/PatternEditor/Fabric/Material2D.h"

#include <algorithm>

#include <QColor>
#include <QXmlStreamWriter>

#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Image.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/Garment/Coordination.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Source/PatternEditor/Material2D";

} // namespace

// --- FaceMaterial ---

FaceMaterial::FaceMaterial()
{
    SetType(kElementType);
    // The Library deletes its materials later, so a FaceMaterial has to be created with new, never
    // as a local or a member.
    Library::GetInstance()->GetMaterials().push_back(this);
}

FaceMaterial::~FaceMaterial() = default;

void FaceMaterial::CopyFrom(const FaceMaterial* source, bool deep)
{
    kqAssert(source != nullptr, kSource, __LINE__);
    if (source == nullptr)
        return;
    CopyMaterial(*source, deep);
    bFixedAspectRatio = source->bFixedAspectRatio;
}

// The base class copy knows nothing of bFixedAspectRatio, so the flag keeps its value here;
// CopyFrom adds it afterwards.
void FaceMaterial::CopyMaterial(const Material& source, bool deep)
{
    if (deep)
        CopyDeepFrom(source);
    else
        Material::CopyFrom(source);
}

float FaceMaterial::GetTextureAngle(int kind) const
{
    const Texture* texture = FindTextureByType(kind);
    return texture != nullptr ? texture->GetAngle() : 0.0f;
}

vec2 FaceMaterial::GetTextureSize(int kind) const
{
    const Texture* texture = FindTextureByType(kind);
    return texture != nullptr ? texture->GetSize() : vec2(1.0f, 1.0f);
}

void FaceMaterial::AddTexture(Texture* texture, bool fitToImage)
{
    if (texture == nullptr)
        return;
    Material::AddTexture(texture);
    // The size is set on the texture itself, so other materials that share this texture change
    // their tiling too.
    if (fitToImage) {
        const vec2 size = texture->GetImageSizeMM();
        // An image that cannot be read keeps the tile size it has.
        if (size.x > 0.0f && size.y > 0.0f)
            texture->SetSize(size);
    }
}

void FaceMaterial::SetBaseTexture(Texture* texture)
{
    if (texture == nullptr) {
        RemoveTexturesByType(kTextureBaseColor);
        return;
    }
    // The kind has to be set before adding, because adding replaces the texture of the same kind.
    // With the old kind still on it, the texture would take the wrong place.
    texture->SetTextureType(kTextureBaseColor);
    AddTexture(texture, true);
}

void FaceMaterial::SetNormalMapTexture(Texture* texture)
{
    if (texture == nullptr) {
        RemoveTexturesByType(kTextureNormalMap);
        return;
    }
    texture->SetTextureType(kTextureNormalMap);
    // A normal map keeps the tile size it came with; only the base texture is fitted to its image.
    Material::AddTexture(texture);
}

void FaceMaterial::SetTextureOfKind(Texture* texture, int kind)
{
    if (texture == nullptr) {
        RemoveTexturesByType(kind);
        return;
    }
    Material::AddTexture(texture);
    const Library* library = Library::GetInstance();
    std::vector<FabricShape2D*> shapes;
    library->CollectAllPatternsInto(shapes);
    FabricLibrary fabrics;
    library->CollectFabricsOfShapes(shapes, fabrics);
    // At least one pass, so that row 0 is searched even when the Library lists no colourways.
    const int colorways = std::max(1, ColorwayInfoList::ColorwayCount());
    for (int i = 0; i < colorways; ++i) {
        for (const std::shared_ptr<Fabric>& fabric : fabrics) {
            for (unsigned int face = kFaceFront; face < kFaceCount; ++face) {
                // The lookup falls back to the front, so a material shown on several faces is
                // found at the front first. The first match ends all three loops, and one fabric
                // is updated.
                if (fabric->GetFaceMaterialOfColorway(i, face) == this) {
                    fabric->UpdatePatternMaterials();
                    return;
                }
            }
        }
    }
}

// The maps receive the same absolute angle, not the difference: with the base at 30 and the normal
// map at 10, setting 45 puts both at 45. Without a base texture the early return leaves the maps
// as they are. Setting the angle of another kind turns that texture alone.
void FaceMaterial::SetTextureAngle(float angle, int kind)
{
    Texture* texture = FindTextureByType(kind);
    if (texture == nullptr)
        return;
    texture->SetAngle(angle);
    // The maps follow the base texture so that relief and shine stay on it.
    if (kind == kTextureBaseColor) {
        for (int follower : {kTextureNormalMap, kTextureRoughness}) {
            if (Texture* map = FindTextureByType(follower))
                map->SetAngle(angle);
        }
    }
}

void FaceMaterial::SetTextureSize(const vec2& size, int kind)
{
    if (Texture* texture = FindTextureByType(kind))
        texture->SetSize(size);
}

void FaceMaterial::SetTextureWidth(float width, int kind)
{
    if (Texture* texture = FindTextureByType(kind))
        texture->SetWidth(width);
}

void FaceMaterial::SetTextureHeight(float height, int kind)
{
    if (Texture* texture = FindTextureByType(kind))
        texture->SetHeight(height);
}

// --- Material2D ---

Material2D::Material2D()
{
    SetFace(kFaceFront, new FaceMaterial());
}

// Dropping the references matters beyond the counts: a material already detached from the Library
// is deleted here when this row was the last to show it.
Material2D::~Material2D()
{
    for (unsigned int f = 0; f < kFaceCount; ++f)
        SetFace(f, nullptr);
}

// Turns a stored reference into a usable pointer, or null once the material is gone. The ID is
// kept beside the pointer because reading it from the material would touch memory that may be
// freed; here the pointer is just compared until the registry has confirmed it.
FaceMaterial* Material2D::Live(const Reference& reference) const
{
    if (reference.material == nullptr)
        return nullptr;
    // IDs are never handed out twice, so a registered ID still names the
    // very material the reference was taken on.
    return UIDElement::GetInstance()->Find(reference.id) == reference.material ? reference.material : nullptr;
}

FaceMaterial* Material2D::GetFaceRaw(unsigned int f) const
{
    return f < kFaceCount ? Live(face[f]) : nullptr;
}

// An index out of range also ends at the front: GetFace(7) gives the front material, GetFaceRaw(7)
// gives null. The result is still null when the front itself is gone.
FaceMaterial* Material2D::GetFace(unsigned int f) const
{
    FaceMaterial* material = GetFaceRaw(f);
    return material != nullptr ? material : Live(face[kFaceFront]);
}

Texture* Material2D::GetFaceBaseTexture(unsigned int f) const
{
    return GetFaceTextureOfKind(kTextureBaseColor, f);
}

Texture* Material2D::GetFaceTextureOfKind(int kind, unsigned int f) const
{
    const FaceMaterial* material = GetFace(f);
    return material != nullptr ? material->FindTextureByType(kind) : nullptr;
}

// Setting the material a face already has takes its count from 1 to 2 and back to 1. In the
// reverse order it would reach 0, and a detached material would be deleted while the row still
// points to it.
void Material2D::SetFace(unsigned int f, FaceMaterial* material)
{
    if (f >= kFaceCount)
        return;
    // Taken before the old one is dropped: the two may be the same.
    if (material != nullptr)
        material->IncreaseReferCount();
    // Must be read before the entry is overwritten, and through Live, since the old material may
    // have been deleted already.
    FaceMaterial* old = Live(face[f]);
    face[f].material = material;
    face[f].id = material != nullptr ? material->GetID() : 0;
    if (old != nullptr) {
        old->DecreaseReferCount();
        // At count 0 a material still in the Library's list is left for the Library to purge;
        // deleting it here would leave a dangling pointer in that list.
        if (old->GetReferCount() == 0 && old->IsDetachedFromLibrary())
            delete old;
    }
}

// Reads the source's own entries without the front fallback, so an absent back stays absent
// instead of becoming a copy of the front. A material this row already has is overwritten in
// place, which keeps pointers to it valid but also changes it for anyone else showing it.
void Material2D::CopyFrom(const Material2D* source, bool deep)
{
    kqAssert(source != nullptr, kSource, __LINE__);
    if (source == nullptr || source == this)
        return;
    for (unsigned int f = 0; f < kFaceCount; ++f) {
        const FaceMaterial* from = source->GetFaceRaw(f);
        if (from == nullptr) {
            SetFace(f, nullptr);
            continue;
        }
        FaceMaterial* own = GetFaceRaw(f);
        if (own == nullptr || own == from) {
            // A row never shares a face with the row it was copied from.
            own = new FaceMaterial();
            SetFace(f, own);
        }
        own->CopyFrom(from, deep);
    }
}

// Because of the fallback, a row without a back equals a row whose separate back matches its
// front. A face missing on both sides counts as equal, on one side as different.
bool Material2D::IsEqual(const Material2D& other) const
{
    for (unsigned int f = 0; f < kFaceCount; ++f) {
        const FaceMaterial* a = GetFace(f);
        const FaceMaterial* b = other.GetFace(f);
        if (a == nullptr || b == nullptr) {
            if (a != b)
                return false;
            continue;
        }
        if (!a->IsEqual(*b))
            return false;
        // A material without a base texture reports angle 0 and size (1, 1), so these two tests
        // treat it like one with that default mapping.
        if (a->GetTextureAngle(kTextureBaseColor) != b->GetTextureAngle(kTextureBaseColor))
            return false;
        const vec2 sa = a->GetBaseTextureSize();
        const vec2 sb = b->GetBaseTextureSize();
        if (sa.x != sb.x || sa.y != sb.y)
            return false;
    }
    return true;
}

// Takes the rows' own entries, so a purged material is left out and a fallback adds nothing.
void Material2D::CollectFaceMaterials(MaterialSet& out) const
{
    for (unsigned int f = 0; f < kFaceCount; ++f) {
        if (FaceMaterial* material = GetFaceRaw(f))
            out.insert(material);
    }
}

// --- ColorwayInfo ---

ColorwayInfo::ColorwayInfo() : material2D(std::make_unique<Material2D>()) {}

ColorwayInfo::~ColorwayInfo() = default;

void ColorwayInfo::CopyFrom(const ColorwayInfo& source, bool deep)
{
    material2D->CopyFrom(source.material2D.get(), deep);
}

// --- ColorwayInfoList ---

int ColorwayInfoList::CurrentColorwayIndex()
{
    return Library::GetInstance()->GetCurrentColorwayIndex();
}

int ColorwayInfoList::ColorwayCount()
{
    return static_cast<int>(Library::GetInstance()->GetColorways().size());
}

ColorwayInfoList::ColorwayInfoList(bool inherited) : ColorwayRowList(ColorwayCount()), inheritedFlag(inherited) {}

ColorwayInfoList::~ColorwayInfoList() = default;

void ColorwayInfoList::Clear()
{
    rows.clear();
}

ColorwayInfo* ColorwayInfoList::GetCurrentColorwayInfo() const
{
    return CurrentRow(CurrentColorwayIndex());
}

// The pointer is not owned by the caller: it stays valid while this list or another holder keeps
// the row.
Material2D* ColorwayInfoList::GetMaterial2D(int index) const
{
    const Row row = GetColorwayInfo(index);
    return row ? row->GetMaterial2D() : nullptr;
}

void ColorwayInfoList::ResizeRows(int count)
{
    // An added row starts with the look of the first one but has its own materials and textures,
    // so editing the new colourway leaves the first unchanged.
    ResizeRowsWith(count, [](const ColorwayInfo& first) {
        auto row = std::make_shared<ColorwayInfo>();
        row->CopyFrom(first, true);
        return row;
    });
}

FaceMaterial* ColorwayInfoList::GetFaceMaterial(unsigned int f) const
{
    const ColorwayInfo* row = GetCurrentColorwayInfo();
    return row != nullptr ? row->GetMaterial2D()->GetFace(f) : nullptr;
}

FaceMaterial* ColorwayInfoList::GetFaceMaterialOfColorway(int index, unsigned int f) const
{
    // Checked without an assertion, because SetTextureOfKind asks for every colourway of the
    // document, including ones for which a list may have no row yet.
    if (index < 0 || index >= GetRowCount())
        return nullptr;
    return rows[static_cast<size_t>(index)]->GetMaterial2D()->GetFace(f);
}

FaceMaterial* ColorwayInfoList::GetFaceMaterialRaw(unsigned int f) const
{
    const ColorwayInfo* row = GetCurrentColorwayInfo();
    return row != nullptr ? row->GetMaterial2D()->GetFaceRaw(f) : nullptr;
}

Texture* ColorwayInfoList::GetFaceBaseTexture(unsigned int f) const
{
    return GetFaceTextureOfKind(kTextureBaseColor, f);
}

Texture* ColorwayInfoList::GetFaceTextureOfKind(int kind, unsigned int f) const
{
    const FaceMaterial* material = GetFaceMaterial(f);
    return material != nullptr ? material->FindTextureByType(kind) : nullptr;
}

// Compares pointers after the fallback: an absent back yields the front's own pointer and so
// false. Two separate materials with equal values count as distinct. Without rows both are null,
// which is also false.
bool ColorwayInfoList::HasDistinctBackFace() const
{
    return GetFaceMaterial(kFaceFront) != GetFaceMaterial(kFaceBack);
}

void ColorwayInfoList::AssignCurrentFrontFace(const Material& material)
{
    // Uses the front's own entry, so nothing happens without rows or after the material was
    // purged. The qualified call leaves the aspect flag as it was.
    if (FaceMaterial* front = GetFaceMaterialRaw(kFaceFront))
        front->Material::CopyFrom(material);
}

// The number of rows here does not change, so a caller wanting equal lengths resizes first. With
// three rows here and two in the source, row 0 takes 0, row 1 takes 1 and row 2 takes 0. An empty
// source passes on just its inherited flag.
void ColorwayInfoList::CopyFrom(const ColorwayInfoList& source, bool deep)
{
    if (&source == this)
        return;
    inheritedFlag = source.inheritedFlag;
    if (source.rows.empty())
        return;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& from = i < source.rows.size() ? source.rows[i] : source.rows.front();
        // Rows shared with the source would make the two lists one.
        if (rows[i] == from)
            rows[i] = std::make_shared<ColorwayInfo>();
        rows[i]->CopyFrom(*from, deep);
    }
}

bool ColorwayInfoList::IsEqual(const ColorwayInfoList& other) const
{
    // Equal counts also keep the index into the other list in range below. The inherited flags are
    // not compared.
    if (GetRowCount() != other.GetRowCount())
        return false;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i]->GetMaterial2D()->IsEqual(*other.rows[i]->GetMaterial2D()))
            return false;
    }
    return true;
}

void ColorwayInfoList::CollectFaceMaterials(MaterialSet& out) const
{
    for (const Row& row : rows)
        row->GetMaterial2D()->CollectFaceMaterials(out);
}

void ColorwayInfoList::CollectCurrentFaceMaterials(MaterialSet& out) const
{
    const int index = CurrentColorwayIndex();
    // There is no fallback to the first row here: a list without a row at the current index adds
    // nothing.
    if (index >= 0 && index < GetRowCount())
        rows[static_cast<size_t>(index)]->GetMaterial2D()->CollectFaceMaterials(out);
}

void ColorwayInfoList::CollectTextureFilePaths(std::set<QString>& out) const
{
    // Gathering the materials in a set first means one shown by several rows or faces is visited
    // once.
    MaterialSet materials;
    CollectFaceMaterials(materials);
    for (const Material* material : materials) {
        // Takes the path of every texture whatever its kind, unlike the image and texture
        // collectors below, which look up three kinds.
        for (const Texture* texture : material->GetTextures())
            out.insert(texture->GetFilePath());
    }
}

void ColorwayInfoList::CollectTextureImages(ImageSet& out) const
{
    MaterialSet materials;
    CollectFaceMaterials(materials);
    for (const Material* material : materials) {
        for (int kind : {kTextureBaseColor, kTextureNormalMap, kTextureRoughness}) {
            const Texture* texture = material->FindTextureByType(kind);
            // A texture without an image is skipped, so the set holds no null; textures sharing an
            // image add it once.
            if (texture != nullptr && texture->GetImage() != nullptr)
                out.insert(texture->GetImage());
        }
    }
}

void ColorwayInfoList::CollectTextures(TextureSet& out) const
{
    MaterialSet materials;
    CollectFaceMaterials(materials);
    for (const Material* material : materials) {
        for (int kind : {kTextureBaseColor, kTextureNormalMap, kTextureRoughness}) {
            if (Texture* texture = material->FindTextureByType(kind))
                out.insert(texture);
        }
    }
}

namespace {

void WriteMaterialColour(const Material& material, QXmlStreamWriter& writer, const QString&, bool)
{
    const vec4 colour = material.GetColor();
    // The hex form, such as #ff0000 for (1, 0, 0), carries no alpha, so opacity gets an element of
    // its own. It is written with six significant digits: a third becomes 0.333333.
    writer.writeTextElement(QStringLiteral("Color"),
                            QColor::fromRgbF(colour.x, colour.y, colour.z).name(QColor::HexRgb));
    writer.writeTextElement(QStringLiteral("ColorName"), material.GetColorName());
    writer.writeTextElement(QStringLiteral("Opacity"), QString::number(material.GetOpacity(), 'g', 6));
}

// One writer for the whole program. It starts at the fallback and a null is replaced by the
// fallback too, so it can be called without a null test.
MaterialXmlContentWriter materialXmlContentWriter = &WriteMaterialColour;

} // namespace

void SetMaterialXmlContentWriter(MaterialXmlContentWriter writer)
{
    materialXmlContentWriter = writer != nullptr ? writer : &WriteMaterialColour;
}

void WriteMaterialXmlContent(const Material& material, QXmlStreamWriter& writer, const QString& textureFolder,
                             bool flag)
{
    materialXmlContentWriter(material, writer, textureFolder, flag);
}

void Material2D::WriteXml(QXmlStreamWriter& writer, const QString& textureFolder) const
{
    for (unsigned int index = 0; index < kFaceCount; ++index) {
        writer.writeStartElement(QStringLiteral("Material2D"));
        writer.writeAttribute(QStringLiteral("Index"), QString::number(index));
        // A row whose materials are gone still writes its three elements, then empty, so the
        // indexes stay complete.
        if (const FaceMaterial* material = GetFace(index))
            WriteMaterialXmlContent(*material, writer, textureFolder, true);
        writer.writeEndElement();
    }
}

} // namespace Quilvane
