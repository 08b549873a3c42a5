#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <set>

#include <QString>
#include <QStringList>

#include "Source/Ingredient/Element/Element.h"
#include "Source/PatternEditor/Fabric/Material2DList.h"

namespace Quilvane {

class ColorwayInfoList;
class Fabric;
class FaceMaterial;
class KqVariantMap;
class Shape;
class StitchNormalMapProperty;

// Units in which a thread thickness is shown; the thickness itself is kept
// in millimetres.
enum class ThreadThicknessUnit : int { Tex = 0, Ticket = 1, Metric = 2, Denier = 3, LengthUnit = 4 };

// The three 3D objects a stitch may carry.
enum class StitchObjKind : int { Main = 0, Thick = 1, Thin = 2 };

// The style of one stitch line: which stitch it is, where it runs beside the
// line it decorates, how it looks (a texture per colourway, width, stitch
// length and gap, thread thickness, a normal map, 3D stitch objects) and how
// its parallel lines are laid out. The document keeps one per stitch preset
// file; topstitch styles keep theirs in their multi-stitch presets.
//
// Lengths are millimetres unless a name says "display": the editors pass
// values in the display unit through the setters that say so.
class StitchProperty : public Element {
public:
    // 18 words of index choices, line count and thread choices; stored whole.
    using StitchDataBlock = std::array<int32_t, 18>;
    // Word 8 while the line count is unset.
    static constexpr int32_t kUnsetLineCount = 10000;
    // The default texture and the folder of the shipped stitch textures,
    // relative to the read-only data folder.
    static const char* const kStitchTextureFolder;
    static const char* const kDefaultTextureName;

    StitchProperty();
    // Every value, the whole stitch data block included; new objects and a
    // new normal map of its own.
    StitchProperty(const StitchProperty& other);
    StitchProperty& operator=(const StitchProperty& other);
    ~StitchProperty() override;

    // ---- construction and copies --------------------------------------------
    // The defaults of a new stitch and its default texture (when the image
    // is installed).
    void Init();
    // Nothing when other is this stitch. Without keepMaterials the colourway
    // rows are copied first.
    void CopyFrom(const StitchProperty& other, bool keepMaterials);
    void CopyValues(const StitchProperty& other);
    void CopyGeometryValues(const StitchProperty& other);
    void CopyStitchObjects(const StitchProperty& other);
    // The look of the stitch: values, rows, data words 0 to 10; not the type
    // name, thread unit, distance-tab index, objects or normal map.
    bool operator==(const StitchProperty& other) const;
    bool operator!=(const StitchProperty& other) const { return !(*this == other); }

    // ---- values read by the bands (millimetres) -----------------------------
    QString GetStitchTypeName() const { return qsStitchTypeName; }
    void SetStitchTypeName(const QString& name) { qsStitchTypeName = name; }
    QString GetSTPName() const { return qsSTPName; }
    void SetSTPName(const QString& name) { qsSTPName = name; }
    float GetOffset() const { return fOffset; }
    // Width of the stitch band.
    float GetThickness() const { return fThickness; }
    // Stitch length + gap.
    float GetPitch() const { return fPitch; }
    float GetStitchLength() const { return fStitchLength; }
    float GetStitchSpace() const { return fStitchSpace; }
    float GetThreadThickness() const { return fThreadThickness; }
    float GetThickThreadThickness() const { return fThickThreadThickness; }
    float GetThinThreadThickness() const { return fThinThreadThickness; }
    // Distance between the parallel lines of a multi-line stitch.
    float GetStitchDistance() const { return fStitchDistance; }
    // Distance from the previous stitch of a multi-stitch style.
    float GetStitchDistanceTab() const { return fStitchDistanceTab; }
    // 0 both faces, 1 front, 2 back.
    int GetRenderType() const { return enRenderType; }
    void SetRenderType(int type) { enRenderType = type; }
    bool IsEnabled() const { return bEnableFlag; }
    void SetEnabled(bool on) { bEnableFlag = on; }
    bool IsCurved() const { return bCurved; }
    void SetCurved(bool on) { bCurved = on; }
    bool IsPuckeringShown() const { return bPuckeringShow; }
    void SetPuckeringShown(bool on) { bPuckeringShow = on; }
    // Full path of the stitch texture image.
    QString GetTexturePath() const { return qsTexturePath; }
    void SetTexturePath(const QString& path) { qsTexturePath = path; }
    const StitchDataBlock& GetStitchData() const { return stitchData; }
    // The current colourway's material of face 0, carrying the stitch
    // texture as its base colour; null without rows.
    FaceMaterial* GetCurrentMaterial() const;
    // The file name of that material's base-colour texture; without one,
    // the name an older record stored for it (its image may be missing).
    QString GetTextureFileName() const;

    // Parallel lines: 0 while unset (word 8 holds 10000), 1 for a stored 0
    // or 1, else the stored count.
    int GetNumberOfLines() const;
    // -1 changes nothing; 0 stores the unset value.
    void SetNumberOfLines(int count);

    // ---- editor values (display unit) ---------------------------------------
    void SetStitchLength(float display);
    void SetStitchSpace(float display);
    void SetThickness(float display);
    // A stitch of a type without thickness variants takes the thread
    // thickness as its width.
    void SetThreadThickness(float display);
    void SetThreadThicknessAndUpdate(float display);
    void SetOffset(float display);
    void SetStitchDistance(float display);
    void SetStitchDistanceTab(float display);
    void SetThickThreadThickness(float display);
    void SetThinThreadThickness(float display);
    float GetOffsetInUnit() const;
    // The offset in the display unit, never below 0.
    float GetOffsetInUnitClamped() const;
    float GetStitchDistanceInUnit() const;
    float GetStitchDistanceTabInUnit() const;
    float GetStitchSpaceInUnit() const;
    float GetStitchLengthInUnit() const;
    float GetThicknessInUnit() const;
    float GetThickThreadThicknessInUnit() const;
    float GetThinThreadThicknessInUnit() const;
    int GetThreadThicknessUnit() const { return eThreadThicknessUnit; }
    // Refused outside the unit list.
    void SetThreadThicknessUnit(int index);

    // Index choices of the option lists.
    void SetOffsetIndex(int k);
    int GetOffsetIndex() const { return stitchData[1]; }
    void SetDistanceIndex(int k);
    int GetDistanceIndex() const;
    void SetDistanceTabIndex(int k);
    int GetDistanceTabIndex() const;
    void SetStitchDataWord3(int value) { stitchData[3] = value; }
    void SetStitchDataWord4(int value) { stitchData[4] = value; }
    void SetStitchDataWord5(int value) { stitchData[5] = value; }
    void SetStitchDataWord6(int spiIndex) { stitchData[6] = spiIndex; }
    void SetStitchDataWord7(int pickIntervalIndex) { stitchData[7] = pickIntervalIndex; }
    int GetSpiIndex() const { return stitchData[6]; }
    int GetPickIntervalIndex() const { return stitchData[7]; }

    // The setters of editor rows that only show a value: the page's own
    // slots apply the change.
    void IgnoreValue(float /*display*/) {}
    void IgnoreIndex(int /*index*/) {}
    void IgnoreText(const QString& /*text*/) {}
    void IgnoreFlag(bool /*on*/) {}
    // The option lists as the editor rows read them.
    QStringList GetSTPItems() const { return GetSTPNameList(); }
    QStringList GetDistanceTabItems() const { return GetDistanceTabList(); }
    QStringList GetDistanceItems() const { return GetDistanceList(); }
    QStringList GetNumberOfLinesItems() const { return GetNumberOfLinesList(); }
    QStringList GetFaceItems() const { return GetFaceList(); }

    // ---- stitch presets -----------------------------------------------------
    // "Custom", then each preset's name.
    static QStringList GetSTPNameList();
    // Position + 1 of the preset this stitch came from; 0 for none or a
    // recoloured stitch.
    int GetSTPIndex() const;
    // 0 marks the stitch "Custom"; k copies preset k - 1 but keeps the line
    // count, line distance and normal map; -1 copies preset 0.
    void SetSTPByIndex(int index);

    // ---- 3D stitch objects --------------------------------------------------
    // source: "Default", "Loaded" or the path of an OBJ file.
    void SetStitchObj(StitchObjKind kind, const QString& source);
    // The main object's source.
    QString GetStitchObjSource() const { return objSource[0]; }
    QString GetStitchObjSource(StitchObjKind kind) const { return objSource[static_cast<int>(kind)]; }
    bool IsCustomStitchObj() const { return bCustomObj; }
    bool HasLoadedStitchObj() const { return loadedObject[0] != nullptr; }
    bool HasDefaultStitchObj() const { return defaultObject != nullptr; }
    // The working objects, drawn once per stitch position; each may be null.
    const std::shared_ptr<Shape>& GetStitchObject() const { return object[0]; }
    const std::shared_ptr<Shape>& GetThickStitchObject() const { return object[1]; }
    const std::shared_ptr<Shape>& GetThinStitchObject() const { return object[2]; }
    void SetStitchObjects(std::shared_ptr<Shape> plain, std::shared_ptr<Shape> thick, std::shared_ptr<Shape> thin);
    // Materials of the main object per colourway; may be null.
    ColorwayInfoList* GetObjectColorways() const { return objectColorways.get(); }
    // The fabric of a stitch drawn as cloth; null for most stitches.
    const std::shared_ptr<Fabric>& GetFabric() const { return fabric; }
    void SetFabric(std::shared_ptr<Fabric> value) { fabric = std::move(value); }

    // ---- normal map ---------------------------------------------------------
    void SetNormalMapEnabled(bool on);
    bool HasNormalMap() const { return normalMap != nullptr; }
    StitchNormalMapProperty* GetNormalMapProperty() const { return normalMap.get(); }
    // A normal map on the default stitch normal-map image, owned by this
    // stitch.
    std::unique_ptr<StitchNormalMapProperty> CreateDefaultNormalMap();

    // ---- materials ----------------------------------------------------------
    // The thread's material, one row per colourway.
    Material2DList& GetMaterials() { return *materials; }
    const Material2DList& GetMaterials() const { return *materials; }
    // One fresh row and an empty object colourway list.
    void ResetMaterials();
    void FillColorwaysWithoutTexture();
    void FillOtherColorways();
    // The files to pack with the stitch: textures, object materials and the
    // normal map's images.
    void CollectFiles(std::set<QString>& files) const;
    // Rebuilds the swatch of the stitch material of every colourway: the
    // texture laid out as the stitch lines, tinted with the thread colour.
    void UpdateColorwayThumbnails();

    // ---- stitch record ------------------------------------------------------
    void Save(KqVariantMap& map) const;
    void Save(KqVariantMap& map) override;
    // Absent keys leave the values as they were, but for the distance tab.
    void Load(const KqVariantMap& map, const QString& folder, int version);
    using Element::Load;
    // Reads the binary record of an older stream of the version. False when
    // the stream ends early or holds a count it cannot; the stitch is then
    // unchanged.
    bool LoadLegacy(FILE* file, const QString& folder, int version);

    // ---- option tables, thread units and texture variants -------------------
    static QStringList GetOffsetList();
    static QStringList GetDistanceTabList();
    static QStringList GetDistanceList();
    static QStringList GetPickIntervalList();
    static QStringList GetSpiList();
    static QStringList GetNumberOfLinesList();
    static QStringList GetFaceList();
    static QStringList GetThreadThicknessUnitList();
    // Millimetres behind entry k of the offset, stitch-distance and
    // line-distance lists (0 outside them).
    static float OffsetEntrySize(int k);
    static float DistanceTabEntrySize(int k);
    static float DistanceEntrySize(int k);
    float GetThreadThicknessInUnit() const;
    void SetThreadThicknessInUnit(float value);
    void UpdateTextureForThreadThickness();
    static QString GetBaseTextureName(const QString& fileName);
    void CollectTextureFiles(std::set<QString>& files) const;
    // "Zigzag", "Overlock" and "ButtonHole" have thickness variants.
    bool HasThicknessVariants() const;

    // ---- stitch preset file -------------------------------------------------
    bool LoadFromFile(const QString& path);
    bool SaveToFile(const QString& path);

private:
    // The binary record's fields straight into this stitch.
    bool ReadLegacyRecord(FILE* file, const QString& folder, int version);
    void ResolveTexturePath(const QString& folder, bool baseNameRule);
    void CopyObjectColorways(const ColorwayInfoList* source);

    std::unique_ptr<Material2DList> materials;
    StitchDataBlock stitchData{};
    QString qsTexturePath;
    QString qsSTPName;
    QString qsStitchTypeName;
    // The texture file name an older binary record stored.
    QString qsStoredTextureName;
    float fOffset = 5.0f;
    float fThickness = 0.25f;
    float fPitch = 3.0f;
    float fStitchLength = 3.0f;
    float fStitchSpace = 0.0f;
    float fThreadThickness = 0.25f;
    float fStitchDistance = 7.9375f;
    float fThinThreadThickness = 0.1f;
    float fThickThreadThickness = 1.0f;
    float fStitchDistanceTab = 1.5875f;
    int iStitchDistanceTabIndex = 2;
    bool bCurved = false;
    int eThreadThicknessUnit = 0;
    // Main, thick and thin.
    std::array<QString, 3> objSource;
    int enRenderType = 1;
    bool bPuckeringShow = false;
    bool bEnableFlag = false;
    bool bCustomObj = false;
    std::array<std::shared_ptr<Shape>, 3> object;
    std::unique_ptr<ColorwayInfoList> objectColorways;
    std::array<std::unique_ptr<Shape>, 3> loadedObject;
    std::unique_ptr<Shape> defaultObject;
    std::unique_ptr<ColorwayInfoList> defaultObjectColorways;
    std::unique_ptr<ColorwayInfoList> loadedObjectColorways;
    std::unique_ptr<StitchNormalMapProperty> normalMap;
    std::shared_ptr<Fabric> fabric;
};

// The stitch as a named element of a multi-stitch preset: type code 28,
// name "Stitch_<ID>"; its element record is the stitch record.
class SewingStyleStitchProperty : public StitchProperty {
public:
    static constexpr int kElementType = 28;

    SewingStyleStitchProperty();
    explicit SewingStyleStitchProperty(const StitchProperty& other);
    void Init();
};

} // namespace Quilvane
