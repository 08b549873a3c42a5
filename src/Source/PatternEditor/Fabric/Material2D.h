#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include <QString>

#include "Simulation/Base/MathTypes.h"
#include "Source/Ingredient/Element/ElementIdLess.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/PatternEditor/Fabric/ColorwayRowList.h"

class QXmlStreamWriter;

namespace Quilvane {

class Image;

// Faces of a piece of cloth.
constexpr unsigned int kFaceFront = 0;
constexpr unsigned int kFaceBack = 1;
constexpr unsigned int kFaceSide = 2;
constexpr unsigned int kFaceCount = 3;

// Texture kinds the face materials use (kTextureBaseColor, kTextureNormalMap
// and the rest come with Texture.h).
constexpr TextureType kTextureRoughness = kTextureGlossiness;

// The material of one face in one colourway. The Library's material list
// owns it (it appends itself there when made); its element count is the
// number of Material2D rows that show it, and the Library's purge deletes it
// once nothing does.
class FaceMaterial : public Material {
public:
    static constexpr int kElementType = 39;

    FaceMaterial();
    ~FaceMaterial() override;

    bool GetFixedAspectRatio() const { return bFixedAspectRatio; }
    void SetFixedAspectRatio(bool fixed) { bFixedAspectRatio = fixed; }

    // deep: new copies of the source's textures; otherwise shared textures.
    // The aspect flag is copied too. A null source is a programming error.
    void CopyFrom(const FaceMaterial* source, bool deep);
    // The same two copies without the aspect flag.
    void CopyMaterial(const Material& source, bool deep);
    using Material::CopyFrom;

    Texture* GetBaseTexture() const { return FindTextureByType(kTextureBaseColor); }
    Texture* GetNormalMapTexture() const { return FindTextureByType(kTextureNormalMap); }
    // Holds the texture in place of one of its kind; with fitToImage its
    // tile size becomes its image size in millimetres. Nothing for null.
    void AddTexture(Texture* texture, bool fitToImage);
    using Material::AddTexture;
    // The base-colour texture, tiled at its image size; null removes it.
    void SetBaseTexture(Texture* texture);
    // The normal map; null removes it.
    void SetNormalMapTexture(Texture* texture);
    // The texture of the kind (null removes every texture of the kind); the
    // pieces of the first fabric of the garment that shows this material
    // follow.
    void SetTextureOfKind(Texture* texture, int kind);

    // Mapping of the first texture of a kind: angle 0, size (1, 1) when the
    // material has none.
    float GetTextureAngle(int kind) const;
    vec2 GetTextureSize(int kind) const;
    vec2 GetBaseTextureSize() const { return GetTextureSize(kTextureBaseColor); }
    float GetTextureWidth(int kind) const { return GetTextureSize(kind).x; }
    float GetTextureHeight(int kind) const { return GetTextureSize(kind).y; }
    // Setters do nothing when the texture of the kind is missing. The base
    // texture's angle also turns the normal and roughness maps with it.
    void SetTextureAngle(float angle, int kind);
    void SetTextureSize(const vec2& size, int kind);
    void SetBaseTextureSize(const vec2& size) { SetTextureSize(size, kTextureBaseColor); }
    void SetTextureWidth(float width, int kind);
    void SetTextureHeight(float height, int kind);

    // Taken out of the Library's list while rows still show it (a document
    // cleared while a fabric outlives it): the last row that lets go of it
    // deletes it.
    void DetachFromLibrary() { detached = true; }
    bool IsDetachedFromLibrary() const { return detached; }

private:
    bool bFixedAspectRatio = false;
    bool detached = false;

    // Face material records
public:
    // "bFixedAspectRatio", then the material's record.
    void Save(KqVariantMap& map) override;
    // The flag when present, then the material's record.
    void Load(const KqVariantMap& map, const QString& folder, int version);
    // The face records of the older garment streams (version V) and of the
    // older fabric files (version F). False when the stream ends early.
    bool LoadLegacy(FILE* file, const QString& folder, int version);
    bool LoadLegacyFabric(FILE* file, const QString& folder, int version);
};

// One colourway row of a piece of cloth: counted references to the front,
// back and side materials. A null back or side face shows the front one.
// References are checked against the element registry, so a row that
// outlives its materials (the Library purged or cleared them) reads them
// as absent instead of touching freed memory.
class Material2D {
public:
    // A fresh front material; no back or side.
    Material2D();
    Material2D(const Material2D&) = delete;
    Material2D& operator=(const Material2D&) = delete;
    // Drops the three references.
    virtual ~Material2D();

    // The face's material, or the front's when the face has none.
    FaceMaterial* GetFace(unsigned int face) const;
    // The face's own entry, null when absent or out of range.
    FaceMaterial* GetFaceRaw(unsigned int face) const;
    Texture* GetFaceBaseTexture(unsigned int face) const;
    Texture* GetFaceTextureOfKind(int kind, unsigned int face) const;
    // Drops the reference held at the face and takes one on the material
    // (null allowed). A face out of range is ignored.
    void SetFace(unsigned int face, FaceMaterial* material);

    // Afterwards both rows have the same faces present; each present face
    // is a copy (deep: with its own textures) of the source's.
    void CopyFrom(const Material2D* source, bool deep);
    // Faces taken with the fallback: equal materials, base-texture angles
    // and base-texture sizes, compared exactly.
    bool IsEqual(const Material2D& other) const;
    void CollectFaceMaterials(MaterialSet& out) const;

private:
    struct Reference {
        FaceMaterial* material = nullptr;
        uint32_t id = 0;
    };
    FaceMaterial* Live(const Reference& reference) const;

    Reference face[kFaceCount];

    // Row records
public:
    // "listFaceMaterial": the records of the faces present, front first.
    void Save(KqVariantMap& map) const;
    // Drops the three faces, then gives the front face (and the back and
    // side faces when flagged) a new material that takes the next stored
    // record; a face made after the records ran out keeps its defaults.
    void Load(const KqVariantMap& map, const QString& folder, int version, bool back, bool side);
    // The older row: front face record, then back and side when flagged, in
    // the garment-stream or the fabric-file form. False when the stream ends
    // early; the row is then not to be used.
    bool LoadLegacy(FILE* file, const QString& folder, int version, bool back, bool side, bool fabricFile);
    // The tech-pack block: three "Material2D" elements with "Index" 0, 1
    // and 2, a face without its own material written with the front's.
    void WriteXml(QXmlStreamWriter& writer, const QString& textureFolder) const;
};

// The XML content of one render material in the tech-pack blocks. The
// render material's full writer is installed where it is built; until then
// (and after a reset with null) its colour, colour name and opacity.
using MaterialXmlContentWriter = void (*)(const Material& material, QXmlStreamWriter& writer,
                                          const QString& textureFolder, bool flag);
void SetMaterialXmlContentWriter(MaterialXmlContentWriter writer);
void WriteMaterialXmlContent(const Material& material, QXmlStreamWriter& writer, const QString& textureFolder,
                             bool flag);

// A colourway row holder: owns one Material2D.
class ColorwayInfo {
public:
    ColorwayInfo();
    virtual ~ColorwayInfo();
    ColorwayInfo(const ColorwayInfo&) = delete;
    ColorwayInfo& operator=(const ColorwayInfo&) = delete;

    Material2D* GetMaterial2D() const { return material2D.get(); }
    void CopyFrom(const ColorwayInfo& source, bool deep);

private:
    std::unique_ptr<Material2D> material2D;
};

// One row per colourway of the document, position = colourway index. Rows
// are shared: a colourway entry of the Library keeps the rows it carries
// alive for its undo, and the same row goes back into the list when the
// colourway comes back.
class ColorwayInfoList : public ColorwayRowList<ColorwayInfo> {
public:
    // One fresh row per colourway of the Library, at least one.
    explicit ColorwayInfoList(bool inherited = false);
    virtual ~ColorwayInfoList();
    ColorwayInfoList(const ColorwayInfoList&) = delete;
    ColorwayInfoList& operator=(const ColorwayInfoList&) = delete;

    // Lets go of every row.
    void Clear();
    // Null (with an assertion) for an index outside the rows.
    Row GetColorwayInfo(int index) const { return GetRow(index); }
    // The current colourway's row; a list with fewer rows (a colourway
    // added without its rows) shows its first row. Null without rows.
    ColorwayInfo* GetCurrentColorwayInfo() const;
    Material2D* GetMaterial2D(int index) const;
    // Brings the list to count rows (at least one): missing rows are deep
    // copies of the first, extra rows are dropped.
    void ResizeRows(int count);

    // Current-colourway face lookups with the front fallback.
    FaceMaterial* GetFaceMaterial(unsigned int face) const;
    virtual FaceMaterial* GetFaceMaterialOfColorway(int index, unsigned int face) const;
    // The current row's own entry of the face, possibly null.
    FaceMaterial* GetFaceMaterialRaw(unsigned int face) const;
    Texture* GetFaceBaseTexture(unsigned int face) const;
    Texture* GetFaceTextureOfKind(int kind, unsigned int face) const;
    // The current row's front is another material than its back.
    bool HasDistinctBackFace() const;
    // The values of the material into the current front face, textures
    // shared.
    void AssignCurrentFrontFace(const Material& material);

    // Row i of the source (its row 0 where it has fewer) into row i, for
    // every row of this list.
    void CopyFrom(const ColorwayInfoList& source, bool deep);
    // Same row count and every row pair equal.
    bool IsEqual(const ColorwayInfoList& other) const;
    void CollectFaceMaterials(MaterialSet& out) const;
    void CollectCurrentFaceMaterials(MaterialSet& out) const;
    void CollectTextureFilePaths(std::set<QString>& out) const;
    // The images of the first textures of kinds 0, 4 and 11.
    void CollectTextureImages(ImageSet& out) const;
    // The textures (up to three per face material) of every row.
    void CollectTextures(TextureSet& out) const;

    bool GetInheritedFlag() const { return inheritedFlag; }

    // The Library's current colourway index and colourway count.
    static int CurrentColorwayIndex();
    static int ColorwayCount();

private:
    bool inheritedFlag;

    // Colourway list records
public:
    // "uiCurrentCoordinationIndex" and "listColorwayInfo", one row record
    // each.
    void Save(KqVariantMap& map) const;
    // Replaces every row with one row per colourway: stored rows beyond the
    // colourway count are dropped, missing ones are deep copies of the
    // first; an entry that is no map gives a fresh row.
    void Load(const KqVariantMap& map, const QString& folder, int version, bool back, bool side);
    // The same from the older garment streams (version V) and older fabric
    // files (version F). False, with the rows unchanged, when the stream
    // ends early or states more rows than it can hold.
    bool LoadLegacy(FILE* file, const QString& folder, int version, bool back, bool side);
    bool LoadLegacyFabric(FILE* file, const QString& folder, int version, bool back, bool side);
    // The old fabric-shape form: for every row of the list, the front
    // face's material record (its textures replace the face's) and one byte,
    // its fixed aspect ratio. False, with the rows unchanged, when the
    // stream ends early or a record is damaged.
    bool LoadLegacyFrontFaces(FILE* file, const QString& folder, int version);
};

} // namespace Quilvane
