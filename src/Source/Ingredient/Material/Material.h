#pragma once

#include <set>
#include <vector>

#include <QIODevice>
#include <QImage>
#include <QStringList>

#include "Simulation/Base/MathTypes.h"
#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/KqColor.h"

class QXmlStreamWriter;

namespace Quilvane {

class Image;
class Texture;
class glShader;

// The texture unit a texture kind binds on for a shader: 0 base colour,
// 1 glossiness map, 2 specular and metalness maps, 3 normal map, 4 opacity,
// 5 diffuse overlay; -1 for kinds that are not bound.
int GetTextureUnitForType(int type);

// The OBJ export's choices that change a material's MTL block.
struct MtlExportOptions {
    bool excludeAmbient = false;
    bool combineDiffuseWithTexture = false;
};

// A render material with its textures, at most one of each kind. It holds
// one reference of each texture; letting go never deletes, the Library's
// texture purge does.
class Material : public Element {
public:
    Material();
    // Shares the other's textures, each held once more.
    Material(const Material& other);
    Material& operator=(const Material&) = delete;
    // Lets go of its textures.
    ~Material() override;
    // A new default material holding the texture (count raised, kind left
    // as it is); null gives a material without textures.
    static Material* MaterialFromTexture(Texture* texture);
    // A new material read from an older file (ReadLegacy); null when the
    // record ends early. The caller lists it in the Library.
    static Material* MaterialFromLegacyFile(FILE* file, const QString& folder, int version);
    // Back to the defaults (its textures let go of), then the older record;
    // false when the record ends early, the material then as it was.
    bool LoadFromLegacyFile(FILE* file, const QString& folder, int version);

    // Holds the texture (its count rises by one), replacing and letting go
    // of a texture of the same kind; null is ignored. A normal map switches
    // the material to its own normal map; a base-colour texture gets the
    // material's desaturation and generated normal map.
    void AddTexture(Texture* texture);
    // Holds the texture at the end of the list, whatever its kind.
    void AppendTexture(Texture* texture);
    // The texture of the kind, or null.
    Texture* FindTextureByType(int type) const;
    const std::vector<Texture*>& GetTextures() const { return textures; }
    const std::vector<Texture*>& GetTextureList() const { return textures; }
    Texture* GetNormalTexture() const { return FindTextureByType(4); }
    Texture* GetRoughnessTexture() const { return FindTextureByType(11); }
    // The kind setters: a texture takes the kind and goes through
    // AddTexture. Null lets go of the kind's textures (normal and roughness
    // maps) or of every texture (the others), as the interface's "none".
    void SetBaseColorTexture(Texture* texture);
    void SetNormalTexture(Texture* texture);
    void SetRoughnessTexture(Texture* texture);
    void SetGlossinessTexture(Texture* texture);
    void SetDiffuseOverlayTexture(Texture* texture);
    void SetSpecularOverlayTexture(Texture* texture);
    // Let go of the base-colour textures, or of every texture, then purge
    // the Library's unreferenced textures; the swatch is kept.
    void RemoveBaseColorTextures();
    void RemoveAllTextures();
    void ReleaseAllTextures() { RemoveAllTextures(); }
    // Lets go of every texture and the swatch, without a purge.
    void ClearTextureList();
    // Every texture of the file (compared ignoring case) shows the image;
    // then the Library's images that nothing holds are deleted.
    void ReplaceTextureImage(Image* image, const QString& path);
    // The file of the last texture; empty (and a programming error) without
    // textures.
    QString GetTextureFilePath() const;
    void CollectTextureFilePaths(std::set<QString>& paths) const;
    void CollectTextureImages(std::set<Image*>& images) const;
    // The images of the first base-colour, normal and roughness textures.
    void CollectMapImages(std::set<Image*>& images) const;
    std::vector<Image*> GetBaseColorImages() const;
    // The roughness texture's inverted flag: the map holds roughness, not
    // glossiness. False (glossiness map true) without one.
    bool IsRoughnessMapInverted() const;
    void SetRoughnessMapInverted(bool inverted);
    bool IsGlossinessMap() const { return !IsRoughnessMapInverted(); }
    void SetIsGlossinessMap(bool glossiness) { SetRoughnessMapInverted(!glossiness); }
    // Colour, copies and texture removal
    KqColor GetNamedColor() const;
    // The name, then the red, green and blue clamped; alpha unchanged.
    void SetNamedColor(const KqColor& color);
    vec3 GetColorRGB() const { return vec3(v4Color.x, v4Color.y, v4Color.z); }
    void SetColorRGBAndOpacity(float red, float green, float blue, float alpha);
    // The material page's opacity: alpha := percent / 100; the topstitch
    // entries that use a fabric face material take the same opacity.
    void SetOpacityPercent(int percent);
    // The material page's colour: the named colour, then the fabric, button
    // style, zipper and topstitch entries that show the material follow.
    void SetColorAndPropagate(const KqColor& color);
    // Values equal and textures matching place by place: the same kind and
    // file (files of the program's data folder match by name alone).
    bool operator==(const Material& other) const;
    bool operator!=(const Material& other) const { return !(*this == other); }
    // RGBA in 0..1; the alpha is the opacity.
    vec4 GetColor() const { return v4Color; }
    void SetColor(const vec4& color) { v4Color = color; }
    float GetOpacity() const { return v4Color.w; }
    // The alpha of the colour; marks the opacity as set.
    void SetOpacity(float opacity);
    bool IsOpacitySet() const { return bOpacitySet; }
    // The values of source; its textures are shared (each held once more).
    void CopyFrom(const Material& source);
    // The values of source and a new copy of each of its textures.
    void CopyDeepFrom(const Material& source);
    // Colours and values equal (textures take no part); NaN never equals.
    bool IsEqual(const Material& other) const;
    Texture* GetBaseColorTexture() const { return FindTextureByType(0); }
    // Lets go of every texture of the kind; kind 0 (base colour) lets go of
    // every texture, as the other maps derive from it. Without a normal map
    // left the material is back to a generated one of strength 0.
    void RemoveTexturesByType(int type);
    // Lets go of every texture; the Library then purges the textures that
    // nothing holds.
    void ClearTextures();

    // Shading values
    // The colour's name ("(None)" until named).
    QString GetColorName() const { return colorName; }
    void SetColorName(const QString& name) { colorName = name; }
    // Red, green and blue clamped to [0, 1]; alpha and name unchanged.
    void SetColorRGB(float red, float green, float blue);
    // Ambient and diffuse shares of the base colour, the specular colour,
    // the shininess and the reflection colour that every writer uses.
    vec3 GetAmbientColor() const;
    vec3 GetDiffuseColor() const;
    vec3 GetSpecularColor() const;
    float GetShininess() const;
    vec3 GetReflectionColor() const;
    int GetOpacityPercent() const;
    float GetGlossiness() const { return fGlossiness; }
    // Clamped to [0, 1].
    void SetGlossiness(float glossiness);
    void SetRoughness(float roughness) { SetGlossiness(1.0f - roughness); }
    int GetGlossinessPercent() const;
    void SetGlossinessPercent(int percent) { fGlossiness = static_cast<float>(percent) / 100.0f; }
    int GetRoughnessPercent() const;
    void SetRoughnessPercent(int percent) { SetGlossiness(1.0f - static_cast<float>(percent) / 100.0f); }
    // Glossiness from a shininess (clamped to 128; 2 or less gives 0).
    void SetGlossinessFromShininess(float shininess);
    // Importers: a shininess, or a roughness mapped to one.
    void SetGlossinessFromShininessOrRoughness(float value, bool isShininess);
    float GetMetalness() const { return fMetalness; }
    void SetMetalness(float metalness) { fMetalness = metalness; }
    int GetMetalnessPercent() const;
    void SetMetalnessPercent(int percent) { fMetalness = static_cast<float>(percent) / 100.0f; }
    float GetReflectionIntensity() const { return fReflectionIntensity; }
    void SetReflectionIntensity(float value) { fReflectionIntensity = value; }
    int GetReflectionIntensityPercent() const;
    void SetReflectionIntensityPercent(int percent) { fReflectionIntensity = static_cast<float>(percent) / 100.0f; }
    bool UsesMetalnessRoughnessPBR() const { return bUseMetalnessRoughnessPBR; }
    void SetUseMetalnessRoughnessPBR(bool use) { bUseMetalnessRoughnessPBR = use; }
    float GetIOR() const { return fIOR; }
    void SetIOR(float ior) { fIOR = ior; }
    float GetFrontColorMult() const { return fFrontColorMult; }
    float GetSideColorMult() const { return fSideColorMult; }
    float GetFogColorMult() const { return fFogColorMult; }
    // The material page's multipliers of the front and side colour and of
    // the absorption (fog) colour; the page refuses 0.
    void SetFrontColorMult(float mult) { fFrontColorMult = mult; }
    void SetSideColorMult(float mult) { fSideColorMult = mult; }
    void SetFogColorMult(float mult) { fFogColorMult = mult; }
    // Shares of the environment light and of the camera (head) light.
    float GetEnvironmentLightIntensity() const { return fEnvironmentLightIntensity; }
    void SetEnvironmentLightIntensity(float share) { fEnvironmentLightIntensity = share; }
    float GetCameraLightIntensity() const { return fCameraLightIntensity; }
    void SetCameraLightIntensity(float share) { fCameraLightIntensity = share; }
    int GetRoughnessUIType() const { return iRoughnessUIType; }
    void SetRoughnessUIType(int type) { iRoughnessUIType = type; }
    static QStringList GetRoughnessUITypeNames();

    // Material types 0..7 and their presets; above 7 behaves as Glass.
    int GetMaterialType() const { return iMaterialType; }
    void SetMaterialType(int type);
    // The position in the alphabetical list of the interface.
    int GetMaterialTypeUIIndex() const;
    void SetMaterialTypeByUIIndex(int position);
    static QStringList GetMaterialTypeNames();

    // Transparency: opaque mode 0..3 with the blend set-up.
    int GetOpaqueMode() const { return enOpaqueMode; }
    uint32_t GetBlendFuncSrc() const { return uiBlendFuncSrc; }
    uint32_t GetBlendFuncDst() const { return uiBlendFuncDst; }
    vec4 GetBlendColor() const { return v4BlendColor; }
    void SetOpaqueMode(int mode, uint32_t source, uint32_t destination, const vec4& values);
    bool IsTransparent() const;
    bool IsFullyTransparent() const;

    // Normal map and desaturation state.
    int GetNormalMapMode() const { return NormalMapMode; }
    void SetNormalMapMode(int mode) { NormalMapMode = mode; }
    int GetNormalIntensityPercent() const { return iNormalIntensityInPercentage; }
    void SetNormalIntensityValue(int percent) { iNormalIntensityInPercentage = percent; }
    bool IsDesaturated() const { return bDesaturated; }
    void SetDesaturatedValue(bool desaturated) { bDesaturated = desaturated; }
    int GetShadowIntensity() const { return iShadowIntensity; }
    void SetShadowIntensityValue(int value) { iShadowIntensity = value; }
    int GetShadowGray() const { return iShadowGray; }
    void SetShadowGrayValue(int value) { iShadowGray = value; }
    // The normal map: mode 1 generated from the base-colour texture, mode
    // 2 a file of its own. The percentage regenerates the map in mode 1 and
    // re-weights the file's map in mode 2.
    void SetNormalIntensityPercent(int percent);
    // Regenerates the normal map from the base-colour texture with the
    // strength (0 removes it); a file normal map is replaced.
    void UpdateGeneratedNormalMap(int percent);
    // Drops the normal maps of a textured material and switches to a
    // generated one of the strength, without generating it yet.
    void SetGeneratedNormalIntensity(int percent);
    // Switches between a file normal map (the generated one is dropped) and
    // a generated one (the file's path, size and angle remembered).
    void SetNormalMapFromFile(bool fromFile);
    // Shows the base-colour texture desaturated, or its file's colours.
    // Without a base-colour texture only the flag is stored.
    void SetDesaturated(bool desaturated);
    void SetShadowIntensity(int value);
    void SetShadowGray(int value);
    void ApplyTextureColorChange(int red, int green, int blue, int intensity, int gray);
    void RestoreTextureColor(int intensity, int gray);
    // Re-applies the desaturation and the generated normal map to a new
    // base-colour texture.
    void ReapplyBaseTextureEffects();
    const QString& GetSavedNormalMapPath() const { return SavedNormalMapPath; }
    vec2 GetSavedNormalMapSize() const { return SavedNormalMapSize; }
    float GetSavedNormalMapAngle() const { return SavedNormalMapAngle; }
    // The roughness texture's intensity as a slider value 0..100.
    int GetRoughnessMapIntensityPercent() const;
    void SetRoughnessMapIntensityPercent(int percent);
    float GetRoughnessMapIntensity() const;

private:
    void ReleaseTextures();
    void CopyShadingValues(const Material& source);
    // Every value back to its default; the textures and the swatch are let
    // go of.
    void Init();
    // The button style and zipper that show the material follow a change
    // of its base texture.
    void RefreshUsersAfterTextureChange();
    // The fabric that shows the material refreshes.
    void RefreshFabricShowingThis();

    std::vector<Texture*> textures;
    vec4 v4Color{1.0f, 1.0f, 1.0f, 1.0f};
    bool bOpacitySet = false;
    QString colorName = QStringLiteral("(None)");
    float fGlossiness = 0.5f;
    int32_t iRoughnessUIType = 0;
    float fMetalness = 0.0f;
    bool bUseMetalnessRoughnessPBR = true;
    float fReflectionIntensity = 0.15f;
    float fFrontColorMult = 1.0f;
    float fSideColorMult = 1.0f;
    float fFogColorMult = 1.0f;
    float fIOR = 1.5f;
    float fEnvironmentLightIntensity = 1.0f;
    float fCameraLightIntensity = 0.0f;
    int32_t iMaterialType = 0;
    uint32_t uiBlendFuncSrc = 770;
    uint32_t uiBlendFuncDst = 771;
    vec4 v4BlendColor{0.0f, 0.0f, 0.0f, 1.0f};
    int32_t enOpaqueMode = 0;
    int32_t NormalMapMode = 1;
    int32_t iNormalIntensityInPercentage = 0;
    bool bDesaturated = false;
    int32_t iShadowIntensity = 0;
    int32_t iShadowGray = 0;
    QString SavedNormalMapPath;
    vec2 SavedNormalMapSize{1.0f, 1.0f};
    float SavedNormalMapAngle = 0.0f;

    // Material record
public:
    // The value-map record: colours and, with their own records, the
    // textures.
    void Save(KqVariantMap& map) override;
    using Element::Load;
    // Reads the record; absent keys and keys of another kind keep their
    // values. Textures are resolved against the folder; one whose image file
    // cannot be found is dropped.
    void Load(const KqVariantMap& map, const QString& folder, int version);
    // The older forms: the text lines of stream versions up to 49, the byte
    // form from 50. False when the stream ends early or holds a count it
    // cannot; the material is then unchanged.
    bool ReadLegacy(FILE* file, const QString& folder, int version);
    // The same byte form with every optional block, whatever the version
    // (older fabric files and 2D material records).
    bool ReadLegacyBinary(FILE* file, const QString& folder);
    // The MTL block of the OBJ export. The name goes out with whitespace and
    // control characters replaced, so that it stays one token of one line.
    void WriteMtl(QIODevice& file, const MtlExportOptions& options) const;
    // The tech-pack element "Material": colour, shininess and the files of
    // the base-colour, normal and specular maps as they are written into
    // the folder.
    void WriteMetaData(QXmlStreamWriter& writer, const QString& folder) const;
    // The normal-map and desaturation block of the older byte form.
    void ApplyLegacyEffects(float desaturated, int32_t normalIntensity, int32_t shadowIntensity, int32_t shadowGray,
                            float bumpMode, bool generateFlatNormalMap);

private:
    // A record's bump mode: 0 no normal map, 1 generated, other the file's.
    void ApplyBumpMode(float bumpMode, bool generateFlatNormalMap);

    // Drawing (render layer)
public:
    // Sets OpenGL up for a surface of the material: the shading uniforms of
    // the program (when one is given), the fixed-function material values,
    // the blend function and the textures. The display state, alpha and
    // reinforced flag are the render mesh's; the state changes colour and
    // shading (1 and 3 also switch textures off).
    void Apply(int displayState, float alpha, bool reinforced, bool useTextures, glShader* shader);
    // With a program: every kind the material has a texture of and that has
    // a unit is bound there and its slot switched on with the texture's
    // matrix; every other slot is switched off. Without one: the drawing
    // texture is bound on unit 0 for fixed-function drawing.
    void BindTexturesForShader(glShader* shader);
    // Adds a placement (angle in degrees, translation, scale) to the
    // texture of the kind, on top of its own matrix.
    void ApplyTextureTransform(int type, float angle, const vec2& translation, const vec2& scale, glShader* shader);
    // A render mesh's binding of one kind (0 base colour, 4 normal map, 11
    // glossiness or roughness) with the fabric's grain placement; nothing
    // when the material has no textures.
    void BindTextureOfKind(int type, float angle, const vec2& translation, const vec2& scale, glShader* shader);
    // The set-up of each map pass of the texture baker.
    void ApplyBaseColorBakePass(glShader* shader);
    void ApplyRoughnessBakePass(glShader* shader);
    void ApplyMetalnessBakePass(glShader* shader);
    void ApplyNormalBakePass(glShader* shader);
    // The texture bound when no program is used: the first opacity texture,
    // else the last base-colour texture; null when there is neither.
    Texture* GetDrawingTexture() const;

    // Swatch
public:
    // The cached picture of the material for the interface lists; null
    // until CreateMaterialSwatchPixmap or SetSwatchFromImage made one. It is
    // never copied with the values, and goes with the textures.
    const QImage& GetSwatchPixmap() const { return swatch; }
    bool HasSwatch() const { return !swatch.isNull(); }
    void SetSwatchFromImage(const QImage& image) { swatch = image; }
    void DeleteSwatch() { swatch = QImage(); }

private:
    QImage swatch;
};

// Rebuilds the material's swatch: 200 pixels wide, or 100 high for a base
// texture taller than wide, showing the base texture (or a flat field)
// multiplied by the material colour; the alpha of the colour takes no part.
// Nothing for a null material.
void CreateMaterialSwatchPixmap(Material* material);

} // namespace Quilvane
