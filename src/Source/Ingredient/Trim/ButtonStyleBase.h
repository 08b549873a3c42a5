#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include <QImage>
#include <QString>

#include "Simulation/Base/MathTypes.h"
#include "Source/Ingredient/Transform/HeldElement.h"
#include "Source/PatternEditor/Fabric/FabricShape2D.h"

namespace Quilvane {

class ButtonHead;
class ButtonHole;
class ButtonStylePackage;
class Fabric;
class IStyleUser;
class KqVariantMap;
class MatShape;
class ObjLoader;
class TrimMatMesh;
struct LegacyButtonStyleFields;

// Item kind codes of the two style kinds.
constexpr int kButtonHeadStyleType = 51;
constexpr int kButtonHoleStyleType = 52;

// The text that stands for "no file" in a style's paths and in its map.
inline const QString kNoStyleFile = QStringLiteral("NULL");

// A point on a style's 3D mesh: a triangle and barycentric weights (b0, b1,
// b2) of its corners in the mesh's index order.
struct ButtonStyleAnchor {
    uint32_t triangleIndex = 0;
    vec3 barycentric{0.0f, 0.0f, 0.0f};
};

// The shared description of placed buttons (ButtonHeadStyle) and buttonholes
// (ButtonHoleStyle): a flat fabric shape whose 3D mesh is the button's model,
// with the widths, thickness, file names and three reference points the
// placed items are built from. Every placed item holds one count on its
// style; changing the style's size or content changes every item using it.
// Lengths are millimetres. The button's axis is Y: its model lies in the XZ
// plane with its thickness along Y.
class ButtonStyleBase : public FabricShape2D {
public:
    ButtonStyleBase(bool isHeadStyle, bool isDefaultStyle);
    ~ButtonStyleBase() override;

    // An empty name, type 0, all sizes 0, no preview and no MatShape (not
    // deleted, not given back), not default, the four paths "NULL".
    void Reset();

    // --- Element and fabric-shape operations. ---
    // Null here; the kinds answer from their fabric or print.
    Material* GetMaterial(const unsigned int& face) override;
    // Stores the name and has the style lists show it.
    void SetName(const QString& name) override;
    // The element's own flag, not the shape's points.
    bool IsSelected() const override;
    // The element's own flag: a style has no outline to select.
    void Select() override;
    // Selecting a style makes it the document's current style of its kind.
    bool SelectUnlessLinkedSelected() override;
    // A selection record gives back the element's own flag (the shape's
    // point and line bits mean nothing for a style); the default style stays.
    void SelectFromRecord(const SelectedElement& record) override;
    void Deselect() override;
    // Appends the style when it is listed and selected.
    void CollectSelected(std::vector<Element*>& out) override;
    // The style map (see LoadStyleMap).
    void Save(KqVariantMap& map) override;
    // The materials of every colourway of the style's fabric.
    void CollectMaterials(std::vector<Material*>& materials) override;
    // The fabric, empty when there is none (no assertion).
    std::shared_ptr<Fabric> GetFabric() override;
    std::shared_ptr<Fabric> GetFabricConst() const override;
    // The 2D mesh area times (planarSize / objWidth)²: the surface of the
    // button at its current width, on which the weight operations of the
    // fabric shape work. The plain mesh area while objWidth is 0 (hole
    // styles, head styles without an OBJ file).
    float GetMeshArea() const override;

    // --- New virtual operations. ---
    // Position in the document's first list of the style's kind; -1 here.
    virtual int GetIndexInLibrary() const;
    virtual void SetWidth(float width);
    virtual void SetThickness(float thickness);
    virtual void SetSize(float width, float thickness);

    // --- The style map. ---
    // Writes the keys of the style map into map; the files named by it are
    // written as file names only.
    void SaveStyleMap(KqVariantMap& map);
    // Reads the style map. Every key is optional; an absent key or one of
    // another kind leaves its field as it is. The file names it holds are
    // joined to folder (which ends with a separator); only the file-name
    // part of a stored name is used, so a map cannot name a file outside
    // folder. A stored "NULL" stays "NULL".
    void LoadStyleMap(const KqVariantMap& map, int version, const QString& folder);

    // --- Fields. ---
    bool IsHeadStyle() const { return isHeadStyle; }
    bool IsDefaultStyle() const { return isDefaultStyle; }
    void SetDefaultStyle(bool on) { isDefaultStyle = on; }
    int GetButtonType() const { return buttonType; }
    void SetButtonType(int type) { buttonType = type; }
    const QString& GetObjPath() const { return objPath; }
    void SetObjPath(const QString& path) { objPath = path; }
    const QString& GetThumbnailPath() const { return thumbnailPath; }
    void SetThumbnailPath(const QString& path) { thumbnailPath = path; }
    const QString& GetButtonHoleImagePath() const { return buttonHoleImagePath; }
    void SetButtonHoleImagePath(const QString& path) { buttonHoleImagePath = path; }
    const QString& GetButtonHoleMapPath() const { return buttonHoleMapPath; }
    void SetButtonHoleMapPath(const QString& path) { buttonHoleMapPath = path; }
    float GetHeightOffset() const { return heightOffset; }
    void SetHeightOffset(float value) { heightOffset = value; }
    float GetObjWidth() const { return objWidth; }
    void SetObjWidth(float value) { objWidth = value; }
    float GetObjThickness() const { return objThickness; }
    void SetObjThickness(float value) { objThickness = value; }
    float GetPlanarSize() const { return planarSize; }
    float GetThickness() const { return thickness; }
    // Stores the two values without touching any placed item (readers and
    // preset makers fill a new style with it).
    void StoreSize(float width, float thicknessValue)
    {
        planarSize = width;
        thickness = thicknessValue;
    }

    // --- Anchors: 0 the bottom of the button on its centre axis, 1 the top
    // on that axis, 2 the rim at mid-thickness on the +X side. ---
    const ButtonStyleAnchor& GetAnchor(int index) const;
    void SetAnchor(int index, const ButtonStyleAnchor& anchor);
    // The anchor's point on the style's own 3D mesh; (0, 0, 0) when its
    // triangle is not in the mesh. An index of 3 or more is a programming
    // error.
    vec3 GetAnchorPosition(int index) const;

    // --- The model's render meshes (head styles). The style holds one count
    // on its MatShape; a MatShape deleted elsewhere reads as absent. ---
    MatShape* GetMatShape() const;
    void SetMatShape(MatShape* shape);
    // The MatShape's meshes, in order; empty without one.
    std::vector<TrimMatMesh*> GetTrimMeshes() const;
    // Null when there is none.
    TrimMatMesh* GetFirstTrimMesh() const;

    // --- Preview: the style's thumbnail; null when there is none. ---
    const QImage* GetPreviewPixmap() const { return previewPixmap.get(); }
    // Replaces the preview by a copy; a null image clears it.
    void SetPreviewPixmap(const QImage& image);
    void ClearPreviewPixmap() { previewPixmap.reset(); }

    // --- Display units. Widths show in lignes (1 ligne = 0.635 mm) when the
    // document's "useLigneSize" preference is on, else in the display unit.
    float GetWidthForDisplay() const;
    float GetWidthInDisplayUnit() const;
    void SetWidthFromDisplay(float value);
    void SetWidthFromDisplayUnit(float value);
    float GetThicknessForDisplay() const;
    void SetThicknessFromDisplay(float value);

    // --- Content. ---
    // When copyName the name; then type, objWidth and objThickness; when
    // applySize SetSize (which rescales the items using the style); then the
    // four paths.
    void CopyAttributes(const ButtonStyleBase& other, bool applySize, bool copyName);
    // Same type, objWidth, heightOffset and planarSize, and the same file
    // names (folders aside).
    bool IsSameAs(const ButtonStyleBase& other) const;
    // IsSameAs and the same fabric object.
    bool IsSameAsWithFabric(const ButtonStyleBase& other) const;
    // IsSameAs, the same mesh counts and the same fabric object.
    bool IsSameAsWithMesh(const ButtonStyleBase& other) const;

    // --- Use by placed items and by the document. ---
    // The placed buttons (buttonholes) whose style is this one, over the
    // patterns of the pattern editor and of the cloth; each pattern once.
    void CollectButtonsUsingStyle(std::vector<ButtonHead*>& out) const;
    void CollectButtonHolesUsingStyle(std::vector<ButtonHole*>& out) const;
    // Rebuilds the swatches of the fabric's face material for every
    // colourway and has the style list show the new picture.
    void RefreshColorwayMaterials();
    // The document's current style of this kind.
    bool IsCurrentStyle() const;

protected:
    // The fields of the older binary record that both kinds keep: the name,
    // type and width, the planar size where stored, and the files the
    // package holds for them.
    void TakeLegacyFields(const LegacyButtonStyleFields& fields, const ButtonStylePackage& package);
    // The lowest and highest Y of the 3D mesh's vertices in use; false (low
    // and high untouched) without vertices.
    bool GetMeshHeightRange(float& low, float& high) const;
    // Has the style list show the style's name or picture anew.
    void UpdateListItem();
    void UpdateListThumbnail();

    std::unique_ptr<QImage> previewPixmap;
    int buttonType = 0;
    QString objPath;
    QString thumbnailPath;
    QString buttonHoleImagePath;
    QString buttonHoleMapPath;
    std::array<ButtonStyleAnchor, 3> anchors{};
    HeldElement matShape;
    bool isHeadStyle = false;
    bool isDefaultStyle = false;
    float heightOffset = 0.0f;
    float objWidth = 0.0f;
    float objThickness = 0.0f;
    float planarSize = 0.0f;
    float thickness = 0.0f;
};

// The file-name part of a stored path (folders of either separator
// dropped); "NULL" stays "NULL".
QString StyleFileName(const QString& path);
// folder + the file-name part of name made one file-name component
// (MakeFileNameComponent, so "." and ".." become "_"); "NULL" for "NULL",
// folder for an empty name.
QString JoinStyleFile(const QString& folder, const QString& name);

// The style a placed button or buttonhole was made from; null without one.
ButtonStyleBase* UsedStyleOf(ButtonHead* button);
ButtonStyleBase* UsedStyleOf(ButtonHole* hole);

// Reads a style file (".btn" for a head style, ".bth" for a hole style) into
// a new style with the given default mark; null when the file does not
// read (the reader tells the user why). The trim layer installs it; without
// one no style file can be read.
using ButtonStyleReader = ButtonStyleBase* (*)(const QString& path, bool head, bool defaultMark);
void SetButtonStyleReader(ButtonStyleReader reader);
ButtonStyleBase* ReadButtonStyle(const QString& path, bool head, bool defaultMark);

} // namespace Quilvane
