#pragma once

#include <memory>
#include <vector>

#include <QString>
#include <QStringList>

#include "Source/Ingredient/Transform/Transformer3D.h"

namespace Quilvane {

class MatMesh;
class MatShape;
class Material2D;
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

    // Type 69, named "Slider_<n>" with n the pattern editor's zipper count
    // + 1 (1 without a pattern editor); no parts, shown.
    ZipperSlider();
    // Deletes the shapes and the part nodes.
    ~ZipperSlider() override;

    // --- Parts. ---
    // The shape goes into the slider node (made as a type-70 child when
    // missing) in place of the old one, which is deleted. It is named
    // "ZipperSlider_<this slider's ID>". Null only removes the old shape.
    void SetSliderShape(std::unique_ptr<MatShape> shape);
    // The same for the puller: its node (type 71) hangs under the slider
    // node, which is made first when missing; "ZipperPuller_<ID>".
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

    // --- Materials. ---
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

    // --- Package files. ---
    QString GetSliderImageName() const { return sliderImageName; }
    QString GetPullerImageName() const { return pullerImageName; }
    void SetSliderImageName(const QString& name) { sliderImageName = name; }
    void SetPullerImageName(const QString& name) { pullerImageName = name; }
    // The slider's image name, then the puller's.
    QStringList GetFileTexts() const;

private:
    // Makes the slider node when missing.
    Transformer3D* EnsureSliderNode();
    // Detaches and deletes the shape.
    static void DropShape(std::unique_ptr<MatShape>& shape);

    std::unique_ptr<Transformer3D> sliderNode;
    std::unique_ptr<Transformer3D> pullerNode;
    std::unique_ptr<MatShape> sliderShape;
    std::unique_ptr<MatShape> pullerShape;
    QString sliderImageName;
    QString pullerImageName;
    bool shown = true;
};

} // namespace Quilvane
