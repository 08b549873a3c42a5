#pragma once

#include <vector>

#include <QColor>
#include <QWidget>

#include "PropertyGrid/PropertyEditorUtil.h"
#include "Source/Ingredient/KqColor.h"

class QPaintEvent;

namespace Quilvane {

class Element;
class Fabric;
class FaceMaterial;
class KqPropertyItem;
class KqSubPropertyItemT;
class Material;
class PageTextureTransform;
class Texture;
template <class E>
class KqCheckboxT;
template <class E, class V>
class KqComboBoxT;
template <class E, class V>
class KqDoubleSpinboxT;
template <class E>
class KqEditColorT;
template <class E, class V>
class KqEditImageNormalMap;
template <class E, class V>
class KqEditImageT;
template <class E, class V>
class KqSpinSliderT;

// The property page of render materials: colour, shading type with its
// roughness and reflection, colour multipliers, opacity, the base-colour
// texture with desaturation and shadow, the normal map and its intensity.
// The selection may hold the owners of materials (fabrics, patterns, trims,
// prints, button and topstitch styles and their entries) or materials
// themselves; the page works out the materials each stands for and binds
// every row to them. Every committed value is one undo step on the page's
// undo stack.
//
// One class serves every place a material is edited; the constructor picks
// the layout. The face layout (faceLayout on) is that of the fabric faces,
// the stitch, print and zipper pages; the plain layout (off) that of the
// button styles and the avatar; the stand-alone mode is the dock's
// "MaterialProperty" page, colour and shading only.
class PageMaterial : public QWidget, public PropertyEditorUtil {
    Q_OBJECT
public:
    // The element type code of the owner the page serves.
    enum class OwnerKind : int {
        Default = 31,
        Print = 24,
        StitchEntry = 44,
        PuckeringEntry = 45,
        SeamAllowance = 47,
        SeamAllowancePuckering = 48,
    };
    // The layout's mode beside the layout flag.
    enum class LayoutMode : int {
        Default = -1,
        ButtonStyle = 2,
        ButtonStyleNoTexture = 3,
        Zipper = 4,
        StandAlone = 5,
    };

    // The front face of a fabric, the stitch kinds without entry, the
    // zipper slider and the avatar.
    PageMaterial(const PropertyPageContext& pageContext, QWidget* parent, bool faceLayout);
    // A print page (kind Print).
    PageMaterial(const PropertyPageContext& pageContext, QWidget* parent, bool faceLayout, OwnerKind kind);
    // The stand-alone page, the button-style and zipper pages.
    PageMaterial(const PropertyPageContext& pageContext, QWidget* parent, bool faceLayout, LayoutMode mode);
    // Stitch and puckering entries: index is the entry index. Seam-allowance
    // kinds: index is not used. Any other kind: index is the fabric face (1
    // back, 2 side; 0 is a programming error, the front takes the form
    // without index) and the page gets "Use Same Material as Front".
    PageMaterial(const PropertyPageContext& pageContext, QWidget* parent, bool faceLayout, int index, OwnerKind kind);
    PageMaterial(const PropertyPageContext& pageContext, QWidget* parent, bool faceLayout, int index, OwnerKind kind,
                 LayoutMode mode);
    ~PageMaterial() override;

    // Keeps the elements and refreshes every row from the materials they
    // stand for; an empty list hides the page.
    void SetSelection(const std::vector<Element*>& elements) override;

    // With true, the slots emit PropertyChange() and the editors' change
    // signals reach the page's; false takes both back.
    void EnableChangeSignals(bool enable);
    // The texture, colour and type rows, in that order.
    void SetRowsEnabled(bool enabled);
    void SetRowsVisible(bool visible);
    // A print's texture cannot be removed from this page.
    void HideTextureDeleteButton();
    // The material whose normal map the normal-map row shows; null when the
    // selection gives none.
    Material* GetNormalMapMaterial() const;

    // --- What the page was built as, and its rows (the tests' and the
    // embedding pages' view). ---
    bool IsFaceLayout() const { return faceLayout; }
    int GetFace() const { return faceIndex; }
    int GetKind() const { return kind; }
    int GetEntryIndex() const { return entryIndex; }
    int GetMode() const { return mode; }
    bool IsNotifying() const { return notify; }
    // The elements last handed to SetSelection (the owners, or the
    // materials after a type choice), as given: the rows show the
    // materials they stand for.
    const std::vector<Element*>& GetSelection() const { return selection; }

    KqEditImageT<FaceMaterial, Texture*>* GetFaceTextureEditor() const { return faceTexture; }
    KqEditImageT<Material, Texture*>* GetTextureEditor() const { return plainTexture; }
    KqEditImageT<Material, Texture*>* GetPlainNormalMapEditor() const { return plainNormalMap; }
    KqEditImageNormalMap<Material, Texture*>* GetNormalMapEditor() const { return normalMap; }
    KqEditImageT<Material, Texture*>* GetGlossinessMapEditor() const { return glossinessMap; }
    PageTextureTransform* GetTextureTransformPage() const { return textureTransform; }
    KqPropertyItem* GetTextureTransformRow() const { return textureTransformRow; }
    KqEditColorT<Material>* GetColorEditor() const { return color; }
    KqEditColorT<Material>* GetPlainColorEditor() const { return plainColor; }
    KqSpinSliderT<Material, int>* GetOpacityEditor() const { return opacity; }
    KqCheckboxT<Material>* GetDesaturationEditor() const { return desaturation; }
    KqSpinSliderT<Material, int>* GetShadowIntensityEditor() const { return shadowIntensity; }
    KqSpinSliderT<Material, int>* GetShadowBrightnessEditor() const { return shadowBrightness; }
    KqComboBoxT<Material, int>* GetTypeEditor() const { return type; }
    KqSpinSliderT<Material, int>* GetReflectionIntensityEditor() const { return reflectionIntensity; }
    KqDoubleSpinboxT<Material, float>* GetFrontColorMultEditor() const { return frontColorMult; }
    KqDoubleSpinboxT<Material, float>* GetSideColorMultEditor() const { return sideColorMult; }
    KqDoubleSpinboxT<Material, float>* GetAbsorptionEditor() const { return absorption; }
    KqComboBoxT<Material, int>* GetRoughnessEditor() const { return roughness; }
    KqSpinSliderT<Material, int>* GetRoughnessValueEditor() const { return roughnessValue; }
    KqSpinSliderT<Material, int>* GetMapIntensityEditor() const { return mapIntensity; }
    KqCheckboxT<Material>* GetInvertEditor() const { return invert; }
    KqSpinSliderT<Material, int>* GetNormalIntensityEditor() const { return normalIntensity; }
    KqSpinSliderT<Material, int>* GetPlainNormalIntensityEditor() const { return plainNormalIntensity; }
    KqCheckboxT<Fabric>* GetSameAsFrontEditor() const { return sameAsFront; }
    KqPropertyItem* GetNormalMapRow() const { return normalMapRow; }
    KqPropertyItem* GetNormalIntensityRow() const { return normalIntensityRow; }
    const std::vector<KqPropertyItem*>& GetTextureRows() const { return textureRows; }
    const std::vector<KqPropertyItem*>& GetColorRows() const { return colorRows; }
    const std::vector<KqPropertyItem*>& GetTypeRows() const { return typeRows; }
    const std::vector<KqSubPropertyItemT*>& GetTextureEditorList() const { return textureEditors; }

Q_SIGNALS:
    void TextureChange();
    void PropertyChange();
    void ColorChange();
    void NormalIntensityChange();

public Q_SLOTS:
    // Gives the red, green and blue of the colour to the materials of the
    // selection's face as one step "Edit color".
    void OnBasicColorPalette(QColor basic);
    void OnDesaturationTriggered(bool desaturated);
    void OnBumpModeTriggered(bool checked);
    void OnNormalMapTriggered(bool checked);
    void OnNormalMapImageTriggered(bool checked);
    void OnNormalmapTextureChanged();
    void OnKqEditColorTChange(KqColor changed);
    void OnKqEditImageTChange(QString path);
    void OnCheckBoxTChange(bool checked);
    void OnSpinSliderTChange();
    void OnActiveCheckBox();
    void OnNormalIntensityChanged();
    // Shows the rows the shading type (its list index) uses.
    void OnChangeMaterialType(int index);
    // Shows the roughness value for "Intensity", the map rows for "Map".
    void OnChangeRoughnessUIType(int index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Every public form: InitMembers, the form's own part, BuildRows.
    PageMaterial(const PropertyPageContext& pageContext, QWidget* parent, bool faceLayout, bool withIndex, int index,
                 int ownerKind, int layoutMode);
    void InitMembers(bool scroll);
    void BuildRows();
    void BuildFaceTextureRows();
    void BuildPlainTextureRows();
    void BuildColorRows(bool plain);
    void BuildTextureTransformRow();
    void AddSameAsFrontRow();
    // A texture row that is handed the page's selection in place of the
    // materials (the texture editor list).
    void AddTextureEditor(KqSubPropertyItemT* editor);
    // The materials the selection stands for (refresh step 3.2).
    std::vector<Material*> CollectMaterials(const std::vector<Element*>& elements) const;
    void RefreshFaceTexture(const std::vector<Element*>& elements);
    void RefreshEditors(const std::vector<Element*>& materials);
    void RefreshNormalMap();
    void ShowNormalMapOf(const Material& material);
    void RefreshTextureTransform();
    void ShowTypeDependentRows(int index);

    KqEditImageT<FaceMaterial, Texture*>* faceTexture = nullptr;
    KqEditImageT<Material, Texture*>* plainTexture = nullptr;
    KqEditImageT<Material, Texture*>* plainNormalMap = nullptr;
    PageTextureTransform* textureTransform = nullptr;
    KqPropertyItem* textureTransformRow = nullptr;
    int faceIndex = 0;
    int kind = static_cast<int>(OwnerKind::Default);
    int entryIndex = 0;
    bool notify = false;
    bool faceLayout = false;
    std::vector<Element*> selection;
    std::vector<KqSubPropertyItemT*> textureEditors;
    std::vector<KqPropertyItem*> textureRows;
    std::vector<KqPropertyItem*> colorRows;
    std::vector<KqPropertyItem*> typeRows;
    KqEditColorT<Material>* color = nullptr;
    KqEditColorT<Material>* plainColor = nullptr;
    KqSpinSliderT<Material, int>* opacity = nullptr;
    KqCheckboxT<Material>* desaturation = nullptr;
    KqSpinSliderT<Material, int>* shadowIntensity = nullptr;
    KqSpinSliderT<Material, int>* shadowBrightness = nullptr;
    KqComboBoxT<Material, int>* type = nullptr;
    KqSpinSliderT<Material, int>* reflectionIntensity = nullptr;
    KqDoubleSpinboxT<Material, float>* frontColorMult = nullptr;
    KqDoubleSpinboxT<Material, float>* sideColorMult = nullptr;
    KqDoubleSpinboxT<Material, float>* absorption = nullptr;
    KqComboBoxT<Material, int>* roughness = nullptr;
    KqSpinSliderT<Material, int>* roughnessValue = nullptr;
    KqEditImageT<Material, Texture*>* glossinessMap = nullptr;
    KqSpinSliderT<Material, int>* mapIntensity = nullptr;
    KqCheckboxT<Material>* invert = nullptr;
    KqSpinSliderT<Material, int>* normalIntensity = nullptr;
    KqSpinSliderT<Material, int>* plainNormalIntensity = nullptr;
    KqEditImageNormalMap<Material, Texture*>* normalMap = nullptr;
    KqPropertyItem* normalMapRow = nullptr;
    KqPropertyItem* normalIntensityRow = nullptr;
    KqCheckboxT<Fabric>* sameAsFront = nullptr;
    int mode = static_cast<int>(LayoutMode::Default);
    // The rows the type and roughness choices show and hide.
    KqPropertyItem* reflectionRow = nullptr;
    KqPropertyItem* frontColorMultRow = nullptr;
    KqPropertyItem* sideColorMultRow = nullptr;
    KqPropertyItem* absorptionRow = nullptr;
    KqPropertyItem* roughnessRow = nullptr;
    KqPropertyItem* roughnessValueRow = nullptr;
    KqPropertyItem* glossinessMapRow = nullptr;
    KqPropertyItem* mapIntensityRow = nullptr;
    KqPropertyItem* invertRow = nullptr;
};

} // namespace Quilvane
