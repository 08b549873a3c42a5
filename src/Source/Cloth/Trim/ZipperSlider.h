#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include <QImage>
#include <QString>
#include <QStringList>

#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Fabric/Material2DList.h"

namespace Quilvane {

class FaceMaterial;
class Material;
class MatMesh;
class MatShape;
class Material2D;
class PatternList;
class Texture;
class TrimMatMesh;

// The 3D hardware of a zipper: the slider body that rides on a teeth strip
// and the puller hinged to it. The hierarchy is this node (type 69) → the
// slider node (type 70) holding the slider's mesh shape → the puller node
// (type 71) holding the puller's, so turning the puller node turns the puller
// about its hinge. The slider owns both part nodes and both shapes.
//
// Its selection is that of its meshes: selecting the slider selects every
// mesh of both parts, and the slider counts as selected while it or one of
// its parts is.
class ZipperSlider : public Transformer3D {
public:
    static constexpr int kElementType = 69;
    static constexpr int kSliderNodeType = 70;
    static constexpr int kPullerNodeType = 71;

    // Size preset index and size of a new slider ("#3").
    static constexpr int kDefaultSizePresetIndex = 2;
    static constexpr float kDefaultSize = 90.0f;
    // How far (mm, per coordinate) a turned part may leave its rest place.
    static constexpr float kMaxPartOffset = 20.0f;
    // Part kinds answered by GetPartKind.
    static constexpr int kSliderPartKind = 2;
    static constexpr int kPullerPartKind = 3;

    // Type 69, named "Slider_<n>" with n the pattern editor's zipper count
    // + 1 (1 without a pattern editor); no parts, shown, display switch off,
    // size "#3" (90).
    ZipperSlider();
    // Deletes the shapes and the part nodes.
    ~ZipperSlider() override;

    // --- Parts. ---
    // The shape goes into the slider node (made as a type-70 child when
    // missing) in place of the old one, which is deleted. It is named
    // "ZipperSlider_<this slider's ID>". Null only removes the old shape.
    void SetSliderShape(std::unique_ptr<MatShape> shape);
    // The same for the puller: its node (type 71) hangs under the slider
    // node, which is made first when missing, at the puller position;
    // "ZipperPuller_<ID>".
    void SetPullerShape(std::unique_ptr<MatShape> shape);
    MatShape* GetSliderShape() const { return sliderShape.get(); }
    MatShape* GetPullerShape() const { return pullerShape.get(); }
    Transformer3D* GetSliderNode() const { return sliderNode.get(); }
    Transformer3D* GetPullerNode() const { return pullerNode.get(); }
    // The first mesh of the part when it is a trim mesh; null otherwise.
    TrimMatMesh* GetSliderTrimMesh() const;
    TrimMatMesh* GetPullerTrimMesh() const;
    // Every mesh of the slider shape, then of the puller shape.
    void CollectMeshes(std::vector<MatMesh*>& out) const;

    // The slider when the shape is one of its two parts (kind 2 for the
    // slider shape, 3 for the puller's); null, kind untouched, otherwise.
    ZipperSlider* GetPartKind(const MatShape* shape, int& kind);
    // Appends the slider shape and its name, then the puller's; with
    // visibleOnly each only while the slider and that shape are visible.
    void CollectShapes(std::vector<MatShape*>& shapes, QStringList& names, bool visibleOnly) const;
    // For the slider shape, then the puller's, when it has geometry: each
    // vertex v gets the key (meshCounter, v), marked in used and numbered
    // from vertexCounter on in indices; meshCounter then advances by one.
    void NumberExportVertices(std::map<std::pair<int, int>, bool>& used, std::map<std::pair<int, int>, int>& indices,
                              int& meshCounter, int& vertexCounter) const;
    // Element IDs of the shapes; −1 without one.
    int GetSliderShapeID() const;
    int GetPullerShapeID() const;

    // --- Packages (".zsd" slider, ".zpl" puller). ---
    // Opens the package, reads its mesh at scale size × 0.1 and puts it in
    // the part's node in place of the old shape, named "ZipperSlider_<ID>" /
    // "ZipperPuller_<ID>"; the thumbnail and image name follow the package.
    // A slider's mesh also moves the puller pivot to its marker. False, with
    // the part unchanged, when the package does not open (reported "E12013"),
    // lacks its image or mesh, or holds no mesh ("Failed to load OBJ.").
    bool LoadSliderPackage(const QString& path);
    bool LoadPullerPackage(const QString& path);
    // The slider, then (only when it loaded) the puller; true when both did.
    bool LoadPackages(const QString& sliderPath, const QString& pullerPath);
    // "Preset/Zipper/Slider_01.zsd" and "Preset/Zipper/Puller_01.zpl" under
    // the application folder: what a new zipper loads.
    static QString GetDefaultSliderPackagePath();
    static QString GetDefaultPullerPackagePath();
    // The package preset lists' folders under the assets folder
    // ("Preferences/Zipper_Preset/Slider/" and ".../Puller/").
    static QString GetSliderPresetFolder();
    static QString GetPullerPresetFolder();

    // --- Size. ---
    // Stores the preset index; a size other than the current one scales
    // both meshes about their origins and the puller pivot by size / old.
    // A size that is not a positive finite number only stores the index.
    void SetSize(int presetIndex, float size);
    float GetSize() const { return fSliderSizePresetSize; }
    int GetSizePresetIndex() const { return iSliderSizePresetIndex; }
    // The size of a size-box index: the Library's size entry at index − 1
    // (0 for index 0): "#3" 90, "#5" 110, "#7" 130, "#8" 155, "#10" 175;
    // 0 for "Custom", any other text or an index past the entries.
    static float GetPresetSize(int presetIndex);
    unsigned int GetSliderShapePresetIndex() const { return uiSliderShapePresetIndex; }
    unsigned int GetPullerShapePresetIndex() const { return uiPullerShapePresetIndex; }
    void SetSliderShapePresetIndex(unsigned int index) { uiSliderShapePresetIndex = index; }
    void SetPullerShapePresetIndex(unsigned int index) { uiPullerShapePresetIndex = index; }

    // --- Arrangement. ---
    // The puller's pivot in the slider node's frame.
    vec3 GetPullerPosition() const { return v3PullerPosition; }
    vec3 GetNormalVector() const { return v3NormalVector; }
    void SetNormalVector(const vec3& v) { v3NormalVector = v; }
    // Turns the part by the world-space matrix about its node's own origin
    // (the puller's hinge); refused, the part unchanged, when the node's new
    // local place lies more than kMaxPartOffset from its rest place (the
    // puller pivot; the origin for the slider) in any coordinate. Nothing
    // without the part. False when refused or missing.
    bool RotatePuller(const mat4& rotation);
    bool RotateSlider(const mat4& rotation);
    // A transform the 3D tools apply to a part node: a slider node (type 70)
    // goes to its slider's RotateSlider, a puller node (type 71) to
    // RotatePuller. False for a node that is no part of a slider, or when
    // the slider refuses.
    static bool MovePart(Transformer3D* part, const mat4& transform);
    // Slider node back to identity and puller node to its pivot, recorded
    // on the pattern editor's undo stack. Nothing without both nodes.
    void ResetArrangement();

    // --- Record. ---
    // The part hierarchy ("mapNewTF3D", and the older one-node form
    // "mapTF3D" with "uiPullerIndex" 1), the material lists, the pivot, the
    // normal, the preset indices, the size and the image file names.
    void Save(KqVariantMap& map) override;
    // On a new slider. The images are looked for as one file name inside
    // folder. A record whose hierarchy does not hold the parts it must
    // (nodes, shapes, a two-shape older form with a valid puller index) is
    // refused: false, with a log line, and the slider keeps no parts.
    bool LoadRecord(const KqVariantMap& map, const PatternList* patterns, int patternOffset, const QString& folder);

    // --- Materials. ---
    // One row per colourway; mesh m of a part shows face m of the row.
    Material2DList& GetSliderMaterials() { return sliderMaterials; }
    Material2DList& GetPullerMaterials() { return pullerMaterials; }
    const Material2DList& GetSliderMaterials() const { return sliderMaterials; }
    const Material2DList& GetPullerMaterials() const { return pullerMaterials; }
    // The current colourway's material of mesh m; null when none.
    Material* GetSliderMaterial(unsigned int mesh) const;
    Material* GetPullerMaterial(unsigned int mesh) const;
    // The materials of the slider shape's meshes, then the puller's.
    void CollectMaterials(std::vector<Material*>& out) const;
    // Rebuilds the swatches of every colourway's materials of both lists.
    void RefreshSwatches();

    // Mesh m of the slider shape takes face m of the slider row, mesh m of
    // the puller shape face m of the puller row (a row's three faces serve
    // the first three meshes; further meshes, and faces the row lacks, take
    // its front). False, with a log line and nothing changed, when a part's
    // shape or row is missing.
    bool ApplyRowMaterials(const Material2D* sliderRow, const Material2D* pullerRow);

    // --- Selection and visibility. ---
    // False when either shape is missing; else whether any mesh of either is
    // selected.
    bool IsAnyMeshSelected() const;
    // The slider itself, one of its part nodes or one of their meshes.
    bool IsSelected() const override;
    // With both shapes: selects every mesh of both. Returns false (nothing
    // linked was selected before).
    bool SelectUnlessLinkedSelected() override;
    // Clears its own flag and those of the part nodes and of every mesh.
    void Deselect() override;
    // The slider shape is visible only while the slider is visible and
    // shown; the puller follows the slider's visibility alone.
    void SetVisible(bool visible) override;
    bool IsShown() const { return shown; }
    // Inverts shown and makes the slider shape's visibility the new value.
    void ToggleShown();
    // With both shapes: every slider mesh deselected, every puller mesh
    // selected.
    void SelectPullerOnly();
    void DeselectSliderMeshes();

    // --- Package files. ---
    QString GetSliderImageName() const { return sliderImageName; }
    QString GetPullerImageName() const { return pullerImageName; }
    void SetSliderImageName(const QString& name) { sliderImageName = name; }
    void SetPullerImageName(const QString& name) { pullerImageName = name; }
    // The slider's image name, then the puller's.
    QStringList GetFileTexts() const;
    void CollectImageNames(std::set<QString>& out) const;
    // Null images until a package or record gave one.
    const QImage& GetSliderThumbnail() const { return sliderThumbnail; }
    const QImage& GetPullerThumbnail() const { return pullerThumbnail; }
    void SetSliderThumbnail(const QImage& image) { sliderThumbnail = image; }
    void SetPullerThumbnail(const QImage& image) { pullerThumbnail = image; }

private:
    // Every mesh of the shape with its index, in list order; none for null.
    static void ForEachMesh(const MatShape* shape, const std::function<void(unsigned int, MatMesh*)>& visit);
    // Mesh m shows face m of the row; a row has three faces, so meshes past
    // them show its front, as do faces the row leaves empty. Null for no row.
    static FaceMaterial* RowFaceOfMesh(const Material2D* row, unsigned int mesh);
    // Each colourway's face of each mesh of the shape goes through prepare;
    // the mesh then shows its face of the current colourway.
    static void ShowRowFaces(const MatShape* shape, const Material2DList& list,
                             const std::function<void(FaceMaterial*)>& prepare);
    // Makes the slider node when missing.
    Transformer3D* EnsureSliderNode();
    // Detaches and deletes the shape.
    static void DropShape(std::unique_ptr<MatShape>& shape);

    bool LoadPartPackage(const QString& path, bool isSlider);
    // The node turned about its own origin; refused beyond kMaxPartOffset
    // from the reference in the parent's frame.
    static bool RotatePart(Transformer3D* node, const mat4& parentWorld, const vec3& reference, const mat4& rotation);
    // After a hierarchy load: the first child node and its first shape are
    // the slider part, that node's first child and shape the puller; the
    // rest of what the load made goes. False when a part is missing.
    bool AdoptLoadedParts();
    // After a load of the older one-node form: its two shapes, the puller at
    // the index, go into part nodes made for them.
    bool AdoptOlderParts(unsigned int pullerIndex);
    // Everything a refused load made.
    void DropLoadedParts();
    // Every mesh of the part gets its list's current material, with the
    // package texture as base texture when one is given.
    void ApplyPackageMaterials(Texture* texture);

    std::unique_ptr<Transformer3D> sliderNode;
    std::unique_ptr<Transformer3D> pullerNode;
    std::unique_ptr<MatShape> sliderShape;
    std::unique_ptr<MatShape> pullerShape;
    QString sliderImageName;
    QString pullerImageName;
    bool shown = true;
    QImage sliderThumbnail;
    QImage pullerThumbnail;
    vec3 v3PullerPosition{0.0f, 0.0f, 0.0f}; // "v3PullerPosition"
    vec3 v3NormalVector{0.0f, 0.0f, 1.0f}; // "v3NormalVector"
    unsigned int uiSliderShapePresetIndex = 0; // "uiSliderShapePresetIndex"
    unsigned int uiPullerShapePresetIndex = 0; // "uiPullerShapePresetIndex"
    int iSliderSizePresetIndex = kDefaultSizePresetIndex; // "iSliderSizePresetIndex"
    float fSliderSizePresetSize = kDefaultSize; // "fSliderSizePresetSize"
    Material2DList sliderMaterials; // "mapSliderMaterial2D"
    Material2DList pullerMaterials; // "mapPullerMaterial2D"
};

} // namespace Quilvane
