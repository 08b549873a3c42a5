#pragma once

#include <cstdio>
#include <memory>
#include <vector>

#include <QString>

#include "Source/Ingredient/Element.h"
#include "Source/PatternEditor/Material2D.h"
#include "Source/PatternEditor/PatternPhysicalProperty.h"

namespace Quilvane {

class FabricShape2D;
class KqVariantMap;
class Pattern;
class PrintTexture;

// A fabric: its name, the physical property the solver uses for the pieces
// cut from it, and one row of face materials per colourway (front always;
// back and side when the fabric gives them a material of their own). Owners
// share it (std::shared_ptr); its type code is 34.
class Fabric : public ColorwayInfoList, public Element, public std::enable_shared_from_this<Fabric> {
public:
    Fabric();
    // Named after the path's file name up to its first dot.
    explicit Fabric(const QString& path);
    ~Fabric() override;

    // Selects the fabric unless an element linked to it is selected, and then
    // makes it the Library's current fabric (no undo step). True when a
    // linked element was selected, as for every element.
    bool SelectUnlessLinkedSelected() override;
    // Gives the fabric one row for every colourway (new rows copy the
    // first) and asks the main frame to refresh the fabric's row.
    void RefreshColorwayEntries();

    // The fabric's own save mark: the clipboard copy writes the marked fabrics.
    bool IsMarkedForSaving() const { return bMarkedForSaving; }
    void SetMarkedForSaving(bool on) { bMarkedForSaving = on; }

    // Reads a ".fab"/".zfab" fabric file into the fabric; false (with the
    // fabric unchanged) when the file cannot be read.
    bool ReadFabricFile(const QString& path, bool presetMode);
    // xTex files cannot be read yet: tells the user so (one information
    // box, no bug report) and returns false with the fabric unchanged.
    bool ImportXTexFile(const QString& path);

    // Copies the print flag, the face flags, type, content, the colourway
    // rows (deep: with textures of their own), the physical property, the
    // file path and the name; roll size and usage flags stay.
    void CopyFrom(const Fabric& other, bool deep);
    // Same type, content, colourway materials, physical property and file
    // path; names and roll size take no part.
    bool IsSameAs(const Fabric& other) const;

    // Writes the fabric record (no "qsName").
    void Save(KqVariantMap& map) override;
    // Resets the fabric and reads the record; the folder name locates the
    // fabric's texture files.
    void LoadFromRecord(const KqVariantMap& map, const QString& folderName, int version);
    // Resets the fabric and reads its record in an older garment stream of
    // the version (202 and up). False when the stream ends early or holds a
    // count it cannot; the fabric is then unchanged.
    bool LoadFromStream(FILE* file, const QString& folderName, int version);
    // The rows of front-face materials that the older fabric-shape streams
    // hold become the fabric's rows (shared, not copied); back and side
    // faces show the front.
    void AdoptLegacyFaceRows(const ColorwayInfoList& rows);

    // Names the physical property "Fusible_Rigid" with the values of a rigid
    // fusible interlining.
    void ApplyFusibleRigidPreset();

    QString GetFabricName() const { return qsFabricName; }
    // Also names the current face materials after the fabric.
    void SetFabricName(const QString& name);
    PatternPhysicalProperty GetPhysicalProperty() const { return physical; }
    void AssignPhysicalProperty(const PatternPhysicalProperty& property) { physical = property; }

    // Fabric faces and materials
    QString GetFabricType() const { return fabricType; }
    void SetFabricType(const QString& type) { fabricType = type; }
    QString GetFabricContent() const { return fabricContent; }
    void SetFabricContent(const QString& content) { fabricContent = content; }
    QString GetFilePath() const { return filePath; }
    void SetFilePath(const QString& path) { filePath = path; }
    bool IsPrintFabric() const { return printFlag; }
    void SetPrintFabric(bool on) { printFlag = on; }
    float GetWidth() const { return fWidth; } // mm
    float GetWidthInInches() const { return fWidth / 25.4f; }
    float GetHeight() const { return fHeight; } // mm
    int GetWidthPreset() const { return widthPresetIndex; }
    bool IsBackFaceMaterial() const { return bIsBackFaceMaterial; }
    bool IsSideFaceMaterial() const { return bIsSideFaceMaterial; }

    // The element face query: the face's material in the current colourway.
    Material* GetMaterial(const unsigned int& face) override;
    // Face 0 always; 1 and 2 when they have a material of their own.
    bool HasFace(unsigned int face) const;

    // Queries of the current colourway's face material (the front's for a
    // face without one). Without a texture of the kind: angle 0, size (1, 1).
    float GetFaceOpacity(unsigned int face) const;
    bool GetFaceFixedAspectRatio(unsigned int face) const;
    float GetFaceTextureAngle(unsigned int face) const { return GetFaceTextureAngleOfKind(face, kTextureBaseColor); }
    float GetFaceTextureAngleOfKind(unsigned int face, int kind) const;
    vec2 GetFaceTextureSize(unsigned int face) const { return GetFaceTextureSizeOfKind(face, kTextureBaseColor); }
    vec2 GetFaceTextureSizeOfKind(unsigned int face, int kind) const;
    float GetFaceTextureWidth(unsigned int face) const { return GetFaceTextureSize(face).x; }
    float GetFaceTextureHeight(unsigned int face) const { return GetFaceTextureSize(face).y; }
    float GetFaceTextureWidthOfKind(unsigned int face, int kind) const { return GetFaceTextureSizeOfKind(face, kind).x; }
    float GetFaceTextureHeightOfKind(unsigned int face, int kind) const
    {
        return GetFaceTextureSizeOfKind(face, kind).y;
    }
    // Nothing when the face has no base texture.
    void SetFaceTextureSize(unsigned int face, const vec2& size);

    // Appends the current colourway's own entry (possibly null) of the
    // front, back and side faces to the three lists.
    void CollectRawFaceMaterials(std::vector<FaceMaterial*>& front, std::vector<FaceMaterial*>& back,
                                 std::vector<FaceMaterial*>& side) const;

    // Sets the face of the current colourway's row; faces 1 and 2 take
    // their flag from whether the material is null.
    void SetFaceMaterial(unsigned int face, FaceMaterial* material);
    // Gives face 1 or 2 of the current colourway a deep copy of the front
    // material (own) or takes its own material away; returns the new
    // material or null. Any other face is a programming error.
    FaceMaterial* SetFaceOwnMaterial(bool own, unsigned int face);
    // SetFaceOwnMaterial for every listed, selected fabric in every
    // colourway; the current colourway is the same afterwards. The old raw
    // entries (one per colourway and fabric) and the materials made go to
    // the two lists when given.
    static void SetFaceOwnMaterialOfSelected(bool own, unsigned int face, std::vector<FaceMaterial*>* oldMaterials,
                                             std::vector<FaceMaterial*>* newMaterials);
    static void SetBackSameAsFront(bool same) { SetFaceOwnMaterialOfSelected(!same, kFaceBack, nullptr, nullptr); }
    static void SetSideSameAsFront(bool same) { SetFaceOwnMaterialOfSelected(!same, kFaceSide, nullptr, nullptr); }
    // Names the current face materials name_FRONT_<ID>, name_BACK_<ID>,
    // name_SIDE_<ID> (back and side only when the fabric has them).
    void RenameFaceMaterials();
    // The opacity of the current front material and of the own back and
    // side materials; the meshes are not refreshed here.
    void SetOpacity(float opacity);

    // The patterns of the pattern editor cut from this fabric.
    void CollectPatternsUsingFabric(std::vector<Pattern*>& patterns) const;
    // The same, and the prints (on any of the editor's patterns) whose own
    // fabric is this one.
    void CollectPatternsAndPrintsUsingFabric(std::vector<Pattern*>& patterns,
                                             std::vector<PrintTexture*>& prints) const;
    // Gives the render meshes of the using patterns (faces 0 to 2) and
    // prints (front) the fabric's current face materials, then redraws.
    void UpdatePatternMaterials();

private:
    void ResetFabric();

    QString qsFabricName;
    PatternPhysicalProperty physical;
    bool bMarkedForSaving = false;
    QString filePath;
    QString fabricType = QStringLiteral("None");
    QString fabricContent = QStringLiteral("None");
    bool printFlag = false;
    bool bIsBackFaceMaterial = false;
    bool bIsSideFaceMaterial = false;
    float fWidth = 1117.6f;
    float fHeight = 10000.0f;
    int widthPresetIndex = 1;

    // Swatches
public:
    // Rebuilds the swatch of the front material of every colourway.
    void RefreshSwatches();

    // Fabric record and fabric files
public:
    bool IsEditable() const { return bEditable; }
    void SetEditable(bool on) { bEditable = on; }
    // "uiFabricVersion" (100), then the record.
    void SaveWithVersion(KqVariantMap& map);
    // Reads the record keys over the fabric as it is; the folder locates
    // the texture files. The file name is not used.
    void LoadRecord(const KqVariantMap& map, const QString& folderName, const QString& fileName, int version);
    // Writes the fabric as a ".zfab" container holding the fabric body and
    // the images of every face material. The target is replaced only when
    // everything was written; no body file stays beside it.
    bool WriteFabricFile(const QString& path);
    // The body of an older fabric file (version below 100) from the stream,
    // which stands after the version number. False when the stream ends
    // early or holds what it cannot; the fabric is then unchanged.
    bool LoadLegacyFabricFile(FILE* file, const QString& folderName, const QString& fileName, int version,
                              bool oldWriter);
    // The same layout, keeping only the physical property.
    bool LoadLegacyPhysicalOnly(FILE* file, const QString& folderName, const QString& fileName, int version);

private:
    bool bEditable = true;
};

} // namespace Quilvane
