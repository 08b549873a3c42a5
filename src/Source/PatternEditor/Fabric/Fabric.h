#pragma once

#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include <QImage>
#include <QString>
#include <QStringList>

#include "Source/Ingredient/Element/Element.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/Pattern/PatternPhysicalProperty.h"

class QXmlStreamWriter;

namespace Quilvane {

class FabricShape2D;
enum class FabricValue : int;
class Image;
class KqVariantMap;
class Pattern;
class PrintTexture;
class Texture;

// A fabric: its name, the physical property the solver uses for the pieces
// cut from it, and one row of face materials per colourway (front always;
// back and side when the fabric gives them a material of their own). Owners
// share it (std::shared_ptr); its type code is 34.
class Fabric : public ColorwayInfoList, public Element, public std::enable_shared_from_this<Fabric> {
public:
    Fabric();
    // Named after the path's file name up to its first dot.
    explicit Fabric(const QString& path);
    // Named so; the inherited flag goes to the colourway rows.
    Fabric(const QString& name, bool inherited);
    // A new fabric: with useLibraryName the Library's next fabric name (or,
    // with nameFromText, the next name made from the text), else the text's
    // base name; a print fabric's front face keeps its aspect ratio.
    Fabric(const QString& text, bool useLibraryName, bool nameFromText, bool print, bool inherited);
    // Reads the fabric record.
    Fabric(const KqVariantMap& map, const QString& folderName, int version);
    // A copy of the source (CopyFrom); its own name and roll size.
    Fabric(const std::shared_ptr<Fabric>& source, bool deep);
    ~Fabric() override;

    // A new shared reference from the owning one; std::bad_weak_ptr for a
    // fabric no shared pointer owns.
    std::shared_ptr<Fabric> GetSharedPointer() { return shared_from_this(); }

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

    // Reads a ".fab"/".zfab" fabric file into the fabric. The file is read
    // into a scratch fabric first; only a file read whole changes this one.
    // With physicalOnly only the physical property is taken. False, with the
    // fabric unchanged, when the file cannot be read; reported then tells
    // whether the user was already shown an error.
    bool ReadFabricFile(const QString& path, bool physicalOnly, bool* reported = nullptr);
    // xTex files cannot be read: tells the user so (one information
    // box, no bug report) and returns false with the fabric unchanged.
    bool ImportXTexFile(const QString& path);

    // Copies the print flag, the face flags, type, content, the colourway
    // rows (deep: with textures of their own), the whole physical property
    // (curves and test data too, pushed to the using patterns) and the file
    // path; name, roll size and usage flags stay.
    void CopyFrom(const Fabric& other, bool deep);
    // Same type, content, colourway materials, physical property and file
    // path; names and roll size take no part.
    bool IsSameAs(const Fabric& other) const;
    // Back to a fresh fabric's faces, type, content and physical property;
    // the using patterns are refreshed. The name stays.
    void Reset();
    // Names, roll size, flags and texts back to a new fabric's; the physical
    // property and the colourway rows stay.
    void ResetToDefaults();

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

    QString GetFabricName() const { return qsFabricName; }
    // Also names the current face materials after the fabric.
    void SetFabricName(const QString& name);
    // SetFabricName, then the fabric's entries in the main frame follow.
    void Rename(const QString& name);
    PatternPhysicalProperty GetPhysicalProperty() const { return physical; }
    const PatternPhysicalProperty& GetPhysicalPropertyRef() const { return physical; }
    PatternPhysicalProperty CopyPhysicalProperty() const { return physical; }
    QString GetPhysicalPropertyName() const { return physical.qsPhysicalPropertyName; }
    // The whole property (type code, curves, test data) replaces the
    // fabric's, as a reader does; nothing is pushed to the solver.
    void SetPhysicalProperty(const PatternPhysicalProperty& property) { physical = property; }
    // The measured test data inside the physical property, which the
    // emulator wizard's pages write in place; it lives as long as the fabric.
    PhysicalProperty_RawData* GetRawData() { return &physical.mapRawData; }
    const PhysicalProperty_RawData* GetRawData() const { return &physical.mapRawData; }

    // Fabric faces and materials
    QString GetFabricType() const { return fabricType; }
    void SetFabricType(const QString& type) { fabricType = type; }
    QString GetFabricContent() const { return fabricContent; }
    void SetFabricContent(const QString& content) { fabricContent = content; }
    QString GetFilePath() const { return filePath; }
    void SetFilePath(const QString& path) { filePath = path; }
    bool IsPrintFabric() const { return printFlag; }
    void SetPrintFabric(bool on) { printFlag = on; }
    bool IsZipperTeethFabric() const { return zipperTeethFlag; }
    void SetZipperTeethFabric(bool on) { zipperTeethFlag = on; }
    bool HasBackFaceMaterial() const { return bIsBackFaceMaterial; }
    bool HasSideFaceMaterial() const { return bIsSideFaceMaterial; }
    // The material page greys out the back and side rows with these.
    bool LacksBackFaceMaterial() const { return !bIsBackFaceMaterial; }
    bool LacksSideFaceMaterial() const { return !bIsSideFaceMaterial; }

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
    float GetFaceTextureWidthOfKind(unsigned int face, int kind) const
    {
        return GetFaceTextureSizeOfKind(face, kind).x;
    }
    float GetFaceTextureHeightOfKind(unsigned int face, int kind) const
    {
        return GetFaceTextureSizeOfKind(face, kind).y;
    }
    // The swatch of the current front material (empty until made).
    QImage GetSwatchPixmap() const;
    // The picture that lists of fabrics show: the front swatch, made on
    // first request; empty only without a front material.
    QImage GetPreviewPixmap();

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
    // colourway; the current colourway is the same afterwards. With
    // recordUndo one step "Set Face Material" holds the old raw entries (one
    // per colourway and fabric) and the materials made.
    static void SetFaceOwnMaterialOfSelected(bool own, unsigned int face, bool recordUndo);
    // The back and side tabs' check box: whether the face shows the front
    // material. Its setters act on every selected fabric, not only on the
    // one they are called on, so the tab calls them once.
    bool IsBackSameAsFront() const { return !HasFace(kFaceBack); }
    bool IsSideSameAsFront() const { return !HasFace(kFaceSide); }
    void SetBackSameAsFront(bool same) { SetFaceOwnMaterialOfSelected(!same, kFaceBack, true); }
    void SetSideSameAsFront(bool same) { SetFaceOwnMaterialOfSelected(!same, kFaceSide, true); }
    // Names the current face materials name_FRONT_<ID>, name_BACK_<ID>,
    // name_SIDE_<ID> (back and side only when the fabric has them).
    void RenameFaceMaterials();
    // The opacity of the current front material and of the own back and
    // side materials; the meshes are not refreshed here.
    void SetOpacity(float opacity);
    // Null: the face material lets go of every texture. Otherwise the
    // texture becomes the face's texture of its kind and the patterns follow.
    void SetFaceBaseTexture(Texture* texture, unsigned int face);
    // Adds the texture to the face material at its image size; the main
    // frame's fabric entry follows. Nothing for null.
    void AttachFaceTexture(Texture* texture, unsigned int face);

    // The patterns of the pattern editor cut from this fabric: once for
    // their own fabric and once more for each inner shape whose partial
    // fabric carries this fabric's physical property.
    void CollectPatternsUsingFabric(std::vector<Pattern*>& patterns) const;
    // The patterns cut from this fabric, and the prints (on any of the
    // editor's patterns) whose own fabric is this one.
    void CollectPatternsAndPrintsUsingFabric(std::vector<Pattern*>& patterns, std::vector<PrintTexture*>& prints) const;
    // Gives the render meshes of the using patterns (faces 0 to 2) and
    // prints (front) the fabric's current face materials, then redraws.
    void UpdatePatternMaterials();
    // The fabric is in use and has a front base texture, and some
    // garment pattern (not a trim, not curved) is cut from it.
    bool HasTexturedPatternUse() const;

    // Position in the Library's fabric list, -1 when absent.
    int GetIndexInLibrary() const;
    // The fabric is the Library's current fabric.
    bool IsCurrentFabric() const;

    // A temporary picture (a web-cam or preview frame) shown as the front
    // base texture's image; the texture's own image and the front normal map
    // are held until EndTemporaryImage puts them back. Without a front base
    // texture nothing happens.
    void BeginTemporaryImage(Image* image);
    bool IsShowingTemporaryImage() const { return temporaryImage; }
    void EndTemporaryImage();
    // The front base texture's size ((0, 0) without one), then the end.
    void EndTemporaryImageWithSize(vec2& size);

    // The tech-pack block: "Material2DList" with one "Material2D" per face
    // ("Front", "BACK", "SIDE"), a face without its own material written
    // with the front face's. Nothing without a current colourway row.
    void WriteMaterialXml(QXmlStreamWriter& writer, const QString& textureFolder, bool flag) const;
    void WriteMaterialXml(QXmlStreamWriter& writer, QString textureFolder) const
    {
        WriteMaterialXml(writer, textureFolder, true);
    }

private:
    void ReleaseTemporaryImageReferences();

    bool temporaryImage = false;
    Image* savedImage = nullptr;
    Texture* savedNormalMap = nullptr;
    // Takes what a file read into scratch; only the physical property (and
    // the file path) with physicalOnly.
    void TakeFileContents(Fabric& scratch, bool physicalOnly);

    QString qsFabricName;
    PatternPhysicalProperty physical;
    bool bMarkedForSaving = false;
    QString filePath;
    QString fabricType = QStringLiteral("None");
    QString fabricContent = QStringLiteral("None");
    bool printFlag = false;
    bool zipperTeethFlag = false;
    bool bIsBackFaceMaterial = false;
    bool bIsSideFaceMaterial = false;

    // Roll size, placement and usage flags
public:
    // The seven roll-width labels: "Custom", then 44" to 70".
    static QStringList GetWidthPresetNames();
    float GetWidth() const { return fWidth; } // mm
    float GetWidthInInches() const { return fWidth / 25.4f; }
    float GetHeight() const { return fHeight; } // mm
    int GetWidthPreset() const { return widthPresetIndex; }
    // Presets 1 to 6 set their width; any other index keeps the width.
    void SetWidthPreset(int index);
    // The preset whose width equals the value exactly, else "Custom" (0).
    void SetWidth(float millimetres);
    void SetWidthInInches(float inches) { SetWidth(inches * 25.4f); }
    void SetHeight(float millimetres) { fHeight = millimetres; }
    // Where the placement-on-fabric layout puts the next piece, mm.
    vec2 GetPlacementCursor() const { return placementCursor; }
    void SetPlacementCursor(float x, float y) { placementCursor = vec2(x, y); }
    // A selected pattern is cut from the fabric (the element's flag).
    bool IsUsedBySelectedPattern() const { return IsUsedBySelection(); }
    void SetUsedBySelectedPattern(bool used) { SetUsedBySelection(used); }
    // A pattern cut from the fabric carries the texture-snapshot mark.
    bool IsUsedBySnapshotPattern() const { return usedBySnapshotFlag; }
    void SetUsedBySnapshotPattern(bool used) { usedBySnapshotFlag = used; }

private:
    float fWidth = 1117.6f;
    float fHeight = 10000.0f;
    int widthPresetIndex = 1;
    vec2 placementCursor{0.0f, 0.0f};
    bool usedBySnapshotFlag = false;

    // Physical-property operations
public:
    float GetDensity() const { return physical.fDensity; } // g/mm²
    float GetWeight() const { return physical.fDensity * 1000000.0f; } // g/m²
    float GetThickness() const { return physical.fThickness; } // mm
    float GetStretchWeft() const { return physical.fSuK; }
    float GetStretchWarp() const { return physical.fSvK; }
    float GetShear() const { return physical.fHK; }
    float GetBendingWeft() const { return physical.fBuK; }
    float GetBendingWarp() const { return physical.fBvK; }
    float GetBucklingRatioWeft() const { return physical.fBuLR; }
    float GetBucklingRatioWarp() const { return physical.fBvLR; }
    float GetBucklingStiffnessWeft() const { return physical.fBucklingStiffnessU; }
    float GetBucklingStiffnessWarp() const { return physical.fBucklingStiffnessV; }
    float GetInternalDamping() const { return physical.fIDS; }
    float GetFriction() const { return physical.fFriction; }

    // Each stores its value and, once the cloth controller has built its
    // simulation mesh, pushes it to the patterns cut from the fabric.
    void SetDensity(float density); // g/mm²
    void SetWeight(float weight); // g/m²
    void SetStretchWeft(float value);
    void SetStretchWarp(float value);
    void SetShear(float value);
    void SetBendingWeft(float value);
    void SetBendingWarp(float value);
    void SetBucklingRatioWeft(float value);
    void SetBucklingRatioWarp(float value);
    void SetBucklingStiffnessWeft(float value);
    void SetBucklingStiffnessWarp(float value);
    void SetInternalDamping(float value);
    void SetFriction(float value);
    // Stores the thickness; with a cloth controller the using patterns send
    // their collision and rendering thickness again.
    void SetThickness(float millimetres);

    // The name and the scalar values through the setters (the type code,
    // curves and test data stay); inner shapes whose partial fabric derives
    // from this fabric derive it again.
    void AssignPhysicalProperty(PatternPhysicalProperty property);
    // The physical property of a preset (an index outside the list means
    // the first); nothing without presets.
    void ApplyPhysicalPreset(int index);
    void ApplySeamTapingPreset(int index);
    // The seam-taping preset "Fusible_Rigid", or, without one, its built-in
    // values stored without a push.
    void AssignFusibleRigid();
    // Stretch, shear, bending and density times the factor; no push.
    void ScalePhysicalProperty(float factor);
    // Sends the fabric's values to every active or frozen pattern cut from it.
    void ApplyPhysicalPropertyToPatterns();
    // The pressure the oldest fabric records stored; the pieces cut from the
    // fabric take it.
    float GetLegacyPressure() const { return legacyPressure; }
    void ApplyPressureToPatterns();
    // One "PhysicalProperty" element named <name>_<n>, n counting the used
    // names that equal it ignoring case; records the export name and the use.
    void WritePhysicalPropertyXml(QXmlStreamWriter& writer, std::map<std::shared_ptr<Fabric>, QString>& exportNames,
                                  QStringList& usedNames);
    // The file names (no extension) of the physical-property presets and
    // the physical-property names of the seam-taping presets.
    static QStringList GetPhysicalPresetNames();
    static QStringList GetSeamTapingPresetNames();
    // The fabric's physical-property name among them; -1 when absent.
    int GetPhysicalPresetIndex() const;
    int GetSeamTapingPresetIndex() const;

private:
    // Tells the document's cloth controller which value changed; it writes
    // the value into the patterns cut from the fabric.
    void TellCloth(FabricValue value) const;

    // Not saved: only the oldest records hold it.
    float legacyPressure = 0.0f;

    // Texture transforms
public:
    // Generic setters of the current face material (no pattern refresh);
    // angles are brought into [0, 360).
    void SetFaceTextureAngle(unsigned int face, float degrees)
    {
        SetFaceTextureAngleOfKind(face, degrees, kTextureBaseColor);
    }
    void SetFaceTextureAngleOfKind(unsigned int face, float degrees, int kind);
    void SetFaceTextureSize(unsigned int face, const vec2& size)
    {
        SetFaceTextureSizeOfKind(face, size, kTextureBaseColor);
    }
    void SetFaceTextureSizeOfKind(unsigned int face, const vec2& size, int kind);
    void SetFaceTextureWidth(unsigned int face, float width)
    {
        SetFaceTextureWidthOfKind(face, width, kTextureBaseColor);
    }
    void SetFaceTextureWidthOfKind(unsigned int face, float width, int kind);
    void SetFaceTextureHeight(unsigned int face, float height)
    {
        SetFaceTextureHeightOfKind(face, height, kTextureBaseColor);
    }
    void SetFaceTextureHeightOfKind(unsigned int face, float height, int kind);
    void SetFaceFixedAspectRatio(unsigned int face, bool fixed);

    // The texture-transform page: lengths in the display unit; a locked
    // aspect ratio keeps the other side in proportion; the patterns follow.
    void SetFrontTextureAngle(float v) { SetPageAngle(kFaceFront, kTextureBaseColor, v); }
    void SetBackTextureAngle(float v) { SetPageAngle(kFaceBack, kTextureBaseColor, v); }
    void SetSideTextureAngle(float v) { SetPageAngle(kFaceSide, kTextureBaseColor, v); }
    void SetFrontTextureWidth(float v) { SetPageWidth(kFaceFront, kTextureBaseColor, v); }
    void SetBackTextureWidth(float v) { SetPageWidth(kFaceBack, kTextureBaseColor, v); }
    void SetSideTextureWidth(float v) { SetPageWidth(kFaceSide, kTextureBaseColor, v); }
    void SetFrontTextureHeight(float v) { SetPageHeight(kFaceFront, kTextureBaseColor, v); }
    void SetBackTextureHeight(float v) { SetPageHeight(kFaceBack, kTextureBaseColor, v); }
    void SetSideTextureHeight(float v) { SetPageHeight(kFaceSide, kTextureBaseColor, v); }
    void SetFrontNormalMapAngle(float v) { SetPageAngle(kFaceFront, kTextureNormalMap, v); }
    void SetBackNormalMapAngle(float v) { SetPageAngle(kFaceBack, kTextureNormalMap, v); }
    void SetSideNormalMapAngle(float v) { SetPageAngle(kFaceSide, kTextureNormalMap, v); }
    void SetFrontNormalMapWidth(float v) { SetPageWidth(kFaceFront, kTextureNormalMap, v); }
    void SetBackNormalMapWidth(float v) { SetPageWidth(kFaceBack, kTextureNormalMap, v); }
    void SetSideNormalMapWidth(float v) { SetPageWidth(kFaceSide, kTextureNormalMap, v); }
    void SetFrontNormalMapHeight(float v) { SetPageHeight(kFaceFront, kTextureNormalMap, v); }
    void SetBackNormalMapHeight(float v) { SetPageHeight(kFaceBack, kTextureNormalMap, v); }
    void SetSideNormalMapHeight(float v) { SetPageHeight(kFaceSide, kTextureNormalMap, v); }
    void SetFrontRoughnessMapAngle(float v) { SetPageAngle(kFaceFront, kTextureRoughness, v); }
    void SetBackRoughnessMapAngle(float v) { SetPageAngle(kFaceBack, kTextureRoughness, v); }
    void SetSideRoughnessMapAngle(float v) { SetPageAngle(kFaceSide, kTextureRoughness, v); }
    void SetFrontRoughnessMapWidth(float v) { SetPageWidth(kFaceFront, kTextureRoughness, v); }
    void SetBackRoughnessMapWidth(float v) { SetPageWidth(kFaceBack, kTextureRoughness, v); }
    void SetSideRoughnessMapWidth(float v) { SetPageWidth(kFaceSide, kTextureRoughness, v); }
    void SetFrontRoughnessMapHeight(float v) { SetPageHeight(kFaceFront, kTextureRoughness, v); }
    void SetBackRoughnessMapHeight(float v) { SetPageHeight(kFaceBack, kTextureRoughness, v); }
    void SetSideRoughnessMapHeight(float v) { SetPageHeight(kFaceSide, kTextureRoughness, v); }
    void SetFrontFixedAspectRatio(bool v) { SetFaceFixedAspectRatio(kFaceFront, v); }
    void SetBackFixedAspectRatio(bool v) { SetFaceFixedAspectRatio(kFaceBack, v); }
    void SetSideFixedAspectRatio(bool v) { SetFaceFixedAspectRatio(kFaceSide, v); }

private:
    FaceMaterial* FaceForEdit(unsigned int face) const;
    void SetPageAngle(unsigned int face, int kind, float degrees);
    void SetPageWidth(unsigned int face, int kind, float value);
    void SetPageHeight(unsigned int face, int kind, float value);

    // Swatches and web-cam snapshots
public:
    // Rebuilds the swatch of the front material of every colourway; the
    // main frame's fabric entry follows.
    void RefreshSwatches();
    // Writes the web-cam's current frame as a PNG to the path through a
    // temporary file, and drops the frame. False without a web-cam frame or
    // when the file could not be written.
    bool SaveWebcamFrame(const QString& path);
    // The web-cam's current frame becomes the front base texture, keeping
    // the tile size of the texture it replaces. The frame is saved under
    // <frame name>_<n>.PNG, n the next number free in the snapshot folder
    // (a private work folder of the session).
    void ApplyWebcamSnapshot();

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
    // Reads the file into this fabric as it stands; false, with a short
    // reason, when it cannot (the fabric may then be half read).
    bool ReadFabricFileInto(const QString& path, bool physicalOnly, QString& error, bool& reported);

    bool bEditable = true;

public:
    // FabricWebcamSnapshot.cpp: the main frame's camera frame saved as a PNG
    // file in folder ("Garment/" in a work folder when empty), named from the
    // fabric's name, "_" and the first free counter, and made the front
    // face's base texture. The path written, or "" when there is no frame or
    // the file cannot be written inside the folder.
    QString TakeWebcamSnapshot(const QString& folder);
};

} // namespace Quilvane
