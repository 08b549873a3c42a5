/*
 * Builds and refreshes the page that edits the materials of the selected elements. The public
 * constructors funnel into one that settles owner kind, face or entry index and layout mode before
 * the rows are built, because the row builders read them. SetSelection then drives everything: it
 * resolves the owners to their materials, hands those to the value editors and mostly the owners
 * themselves to the texture editors, and finally decides which rows show. Several slots rerun
 * SetSelection after an edit, so its steps must bear repetition. EnableChangeSignals decides
 * whether most edits are also announced to the host through the page's own signals.
 */
#include "PropertyGrid/PageMaterial.h"

#include <set>

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QStyleOption>
#include <QToolButton>

#include "KqWidget/KqPropertyItem.h"
#include "PropertyGrid/KqCheckbox.h"
#include "PropertyGrid/KqComboBox.h"
#include "PropertyGrid/KqDoubleSpinbox.h"
#include "PropertyGrid/KqEditColorT.h"
#include "PropertyGrid/KqEditImageNormalMap.h"
#include "PropertyGrid/KqEditImageT.h"
#include "PropertyGrid/KqSpinSlider.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/LastUsedFolders.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Library/NormalBumpSupport.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/Ingredient/SceneGraph/GraphicOption.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/Fabric/Material2DList.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Stitch/MultiStitchProperty.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "PropertyGrid/PageMaterial";
constexpr int kFrontIndexLine = 91;

// Element type codes of the owners whose materials the page edits.
constexpr int kOwnerCodes[] = {15, 23, 24, 26, 28, 29, 34, 42, 43, 44, 45, 46, 47, 48, 51, 52};
constexpr int kPrintCode = 24;
constexpr int kFabricCode = 34;
constexpr int kTopStitchStyleCode = 42;
constexpr int kButtonHeadCode = 51;
constexpr int kButtonHoleCode = 52;
constexpr int kMaterialCode = 38;
constexpr int kFaceMaterialCode = 39;
// Kept as int because the page stores its kind as an int and compares against these.
constexpr int kStitchEntryKind = static_cast<int>(PageMaterial::OwnerKind::StitchEntry);
constexpr int kPuckeringEntryKind = static_cast<int>(PageMaterial::OwnerKind::PuckeringEntry);

// Type list positions with rows of their own.
constexpr int kGlassIndex = 4;
constexpr int kLeatherIndex = 5;
constexpr int kVelvetIndex = 3;

// The material codes 38 and 39 are not in the owner list, so SetSelection can tell an owner, whose
// materials must be looked up, from a material selected directly.
bool IsOwnerCode(int code)
{
    for (int owner : kOwnerCodes)
        if (owner == code)
            return true;
    return false;
}

// Which rows exist depends on the layout and on normal-map support, so a null row is accepted and
// skipped; callers need no check of their own.
void SetRowVisible(KqPropertyItem* row, bool visible)
{
    if (row != nullptr)
        row->SetItemVisible(visible);
}

// Decimals, range and step of a multiplier box, with its signals cut so that
// narrowing the range commits nothing.
void NarrowSpinBox(KqDoubleSpinboxT<Material, float>* box, double maximum)
{
    box->ConnectSignals(false);
    box->doubleSpinBox->setDecimals(2);
    box->SetRange(0.0, maximum);
    box->doubleSpinBox->setSingleStep(0.1);
    box->ConnectSignals(true);
}

// The front (face 0) material of a stitch entry in the current colourway:
// the stitch-object fabric's when the style draws its stitches as objects
// and the entry has such a fabric with a material, the entry's own
// otherwise.
Material* StitchEntryMaterial(const TopStitchStyleProperty* style, const StitchProperty* stitch)
{
    // A null stitch gives null, so callers can pass the result of GetStitch unchecked.
    if (stitch == nullptr)
        return nullptr;
    // The style is null when the selection holds presets or single stitches instead of styles; the
    // fabric is then not considered and the stitch's own material is used. A fabric without a
    // front material falls through to the same place.
    if (style != nullptr && style->IsStitchObject() && stitch->GetFabric() != nullptr) {
        if (FaceMaterial* material = stitch->GetFabric()->GetFaceMaterial(kFaceFront))
            return material;
    }
    // There may be no row for the current colourway, in which case the stitch has no material to
    // edit.
    const Material2D* row = stitch->GetMaterials().GetCurrent();
    return row != nullptr ? row->GetFace(kFaceFront) : nullptr;
}

// A missing preset or a missing puckering at the index gives null, which AddMaterial then drops.
Material* PuckeringEntryMaterial(const MultiStitchProperty* preset, int index)
{
    const PuckeringProperty* puckering = preset != nullptr ? preset->GetPuckering(index) : nullptr;
    return puckering != nullptr ? puckering->GetFaceMaterial() : nullptr;
}

// Keeps null out of the collected list. The list can therefore be shorter than the selection, and
// its positions don't match those of the selected elements.
void AddMaterial(std::vector<Material*>& out, Material* material)
{
    if (material != nullptr)
        out.push_back(material);
}

} // namespace

// The forms without an index pass withIndex as false, so the face index and the entry index both
// stay 0: the page edits the front face and gets no "Use Same Material as Front" row.
PageMaterial::PageMaterial(const PropertyPageContext& pageContext, QWidget* parent, bool faceLayout)
    : PageMaterial(pageContext, parent, faceLayout, false, 0, static_cast<int>(OwnerKind::Default),
                   static_cast<int>(LayoutMode::Default))
{
}

PageMaterial::PageMaterial(const PropertyPageContext& pageContext, QWidget* parent, bool faceLayout, OwnerKind kind)
    : PageMaterial(pageContext, parent, faceLayout, false, 0, static_cast<int>(kind),
                   static_cast<int>(LayoutMode::Default))
{
}

PageMaterial::PageMaterial(const PropertyPageContext& pageContext, QWidget* parent, bool faceLayout, LayoutMode mode)
    : PageMaterial(pageContext, parent, faceLayout, false, 0, static_cast<int>(OwnerKind::Default),
                   static_cast<int>(mode))
{
}

// What the index means depends on the kind. For stitch and puckering entries it is the line within
// the preset, for the two seam allowance kinds it is ignored, and for the rest it is the face,
// which must not be 0.
PageMaterial::PageMaterial(const PropertyPageContext& pageContext, QWidget* parent, bool faceLayout, int index,
                           OwnerKind kind)
    : PageMaterial(pageContext, parent, faceLayout, true, index, static_cast<int>(kind),
                   static_cast<int>(LayoutMode::Default))
{
}

PageMaterial::PageMaterial(const PropertyPageContext& pageContext, QWidget* parent, bool faceLayout, int index,
                           OwnerKind kind, LayoutMode mode)
    : PageMaterial(pageContext, parent, faceLayout, true, index, static_cast<int>(kind), static_cast<int>(mode))
{
}

PageMaterial::PageMaterial(const PropertyPageContext& pageContext, QWidget* parent, bool faceLayout, bool withIndex,
                           int index, int ownerKind, int layoutMode)
    : QWidget(parent)
    , PropertyEditorUtil(pageContext)
{
    // The dock's own material page scrolls like the dock's other pages;
    // an embedded page lies in its host's scroll area.
    InitMembers(layoutMode == static_cast<int>(LayoutMode::StandAlone));
    // InitMembers has just reset mode, kind and both indices to their defaults, so the arguments
    // must be stored after that call, or they would be lost.
    this->faceLayout = faceLayout;
    mode = layoutMode;
    kind = ownerKind;
    bool withSameAsFront = false;
    if (withIndex) {
        if (kind == kStitchEntryKind || kind == kPuckeringEntryKind) {
            // An entry page keeps faceIndex at 0, since the index picks a line and not a face.
            entryIndex = index;
        } else if (kind != static_cast<int>(OwnerKind::SeamAllowance) &&
                   kind != static_cast<int>(OwnerKind::SeamAllowancePuckering)) {
            // The front face takes the form without index.
            kqAssert(index != 0, kSource, kFrontIndexLine);
            // For example, index 2 with the default kind gives faceIndex 2 and asks for the check
            // box that ties the side to the front, while index 2 with the stitch entry kind gives
            // entryIndex 2 and no check box.
            faceIndex = index;
            withSameAsFront = true;
        }
    }
    // Comes after faceIndex is set, because the row picks its setter by face, and before
    // BuildRows, so that the check box is added ahead of the rows it switches.
    if (withSameAsFront)
        AddSameAsFrontRow();
    BuildRows();
}

PageMaterial::~PageMaterial() = default;

// Prepares the page and puts the members that steer row building back to their defaults; the
// constructor overwrites them afterwards.
void PageMaterial::InitMembers(bool scroll)
{
    SetupPage(this, QStringLiteral("Material"), scroll);
    // A widget can hold one layout only, so a grid is created just when the page setup has not
    // left one.
    if (layout() == nullptr)
        new QGridLayout(this);
    setWindowFlags(Qt::FramelessWindowHint);
    kind = static_cast<int>(OwnerKind::Default);
    entryIndex = 0;
    faceIndex = 0;
    mode = static_cast<int>(LayoutMode::Default);
}

void PageMaterial::AddSameAsFrontRow()
{
    // Face 1 is tied to the back flag of the fabric, each other face to the side flag. The check
    // box edits a Fabric, not a Material, which is why it is later given the selection itself.
    if (faceIndex == 1)
        sameAsFront = new KqCheckboxT<Fabric>(&Fabric::SetBackSameAsFront, &Fabric::IsBackSameAsFront,
                                              tr("Use Same Material as Front"), false, true, true, this);
    else
        sameAsFront = new KqCheckboxT<Fabric>(&Fabric::SetSideSameAsFront, &Fabric::IsSideSameAsFront,
                                              tr("Use Same Material as Front"), false, true, true, this);
    AddRow(sameAsFront, true);
    connect(sameAsFront, &KqPropertyWidget::CheckTriggered, this, &PageMaterial::OnActiveCheckBox);
}

// The stand-alone mode is tested first and so wins over faceLayout: it gets the colour and type
// rows but no texture rows. In the two other layouts the texture rows are added ahead of the
// colour rows.
void PageMaterial::BuildRows()
{
    if (mode == static_cast<int>(LayoutMode::StandAlone)) {
        BuildColorRows(false);
    } else if (faceLayout) {
        // Without the texture rows there is no face texture or normal map editor in this mode, so
        // code that uses either has to check for null first.
        if (mode != static_cast<int>(LayoutMode::ButtonStyleNoTexture))
            BuildFaceTextureRows();
        BuildColorRows(false);
        BuildTextureTransformRow();
    } else {
        BuildPlainTextureRows();
        BuildColorRows(true);
        BuildTextureTransformRow();
    }
    AddSpacer();
    // A plain style sheet background on a QWidget subclass is not drawn by itself; paintEvent
    // below does the drawing.
    setStyleSheet(QStringLiteral("background: %1;").arg(ColorAndStyleSheet::GetInstance()->bgBase1DepthColor));
}

void PageMaterial::BuildFaceTextureRows()
{
    const int folderMode =
        mode == static_cast<int>(LayoutMode::Zipper) ? KqEditImage::ZipperPresetImages : KqEditImage::PlainImages;
    faceTexture = new KqEditImageT<FaceMaterial, Texture*>(&Material::SetBaseColorTexture,
                                                           &Material::GetBaseColorTexture, kTextureBaseColor, true,
                                                           faceIndex, tr("Texture"), true, 0, this, folderMode);
    // The editor gets the address of the page's member, not its value. The pointer is good only as
    // long as the page lives, which holds here because the editor is created as the page's child.
    faceTexture->SetCurrentFaceField(&faceIndex);
    // The texture rows find each owner's material of the face themselves, so
    // they are handed the owners, not the materials.
    KqPropertyItem* textureRow = AddRow(faceTexture, false);
    AddTextureEditor(faceTexture);
    textureRows.push_back(textureRow);

    // A stitch entry page has no desaturation or shadow rows, so desaturation, shadowIntensity and
    // shadowBrightness are checked for null wherever they are used.
    if (kind != kStitchEntryKind) {
        desaturation = new KqCheckboxT<Material>(&Material::SetDesaturated, &Material::IsDesaturated,
                                                 tr("Desaturation"), true, this);
        KqPropertyItem* desaturationRow = AddPropertyRow(textureRow, desaturation, true);
        textureRows.push_back(desaturationRow);
        // Gives the texture editor its owners again after the flag changed, so that it reads them
        // afresh. The context is the page, so the link ends with it.
        connect(desaturation, &KqPropertyWidget::CheckTriggered, this,
                [this](bool) { faceTexture->SetElements(selection); });
        // The shadow rows act on a desaturated texture only.
        connect(desaturation, &KqPropertyWidget::CheckTriggered, this, &PageMaterial::OnDesaturationTriggered);
        shadowIntensity = new KqSpinSliderT<Material, int>(&Material::SetShadowIntensity, &Material::GetShadowIntensity,
                                                           tr("Shadow Intensity"), this);
        shadowIntensity->SetRange(-50, 50);
        // Both shadow rows hang below the desaturation row, not below the texture row, and are
        // listed in textureRows so that they are switched and hidden together with it.
        textureRows.push_back(AddPropertyRow(desaturationRow, shadowIntensity, true));
        shadowBrightness = new KqSpinSliderT<Material, int>(&Material::SetShadowGray, &Material::GetShadowGray,
                                                            tr("Shadow Brightness"), this);
        shadowBrightness->SetRange(-50, 50);
        textureRows.push_back(AddPropertyRow(desaturationRow, shadowBrightness, true));
        desaturationRow->UpdateBackgroundImage();
    }
    textureRow->UpdateBackgroundImage();

    // Built at start-up, before the first 3D view ran the graphics card
    // check, the page keeps the rows: the check then turns the normal-map
    // option off where it finds no support, which hides them. A page
    // without a document keeps them too.
    const Library* library = GetContext().library;
    // Returns only when support has been checked and found missing. The normal map editors and
    // rows are then not built, so the normal-map part has to stay last in this method;
    // SetRowVisible, RefreshNormalMap and the signal links all accept the missing pieces.
    if (library != nullptr && IsNormalBumpSupportKnown(*library) && !HasNormalBumpSupport(*library))
        return;
    normalMap = new KqEditImageNormalMap<Material, Texture*>(&Material::SetNormalTexture, &Material::GetNormalTexture,
                                                             kTextureNormalMap, true, faceIndex, tr("Normal Map"), true,
                                                             0, this);
    normalMap->SetCurrentFaceField(&faceIndex);
    normalMapRow = AddRow(normalMap, false);
    AddTextureEditor(normalMap);
    textureRows.push_back(normalMapRow);
    normalIntensity = new KqSpinSliderT<Material, int>(&Material::SetNormalIntensityPercent,
                                                       &Material::GetNormalIntensityPercent, tr("Intensity"), this);
    // The percentage is signed, from -200 to 200, unlike the opacity and roughness sliders, which
    // start at 0.
    normalIntensity->SetRange(-200, 200);
    normalIntensityRow = AddPropertyRow(normalMapRow, normalIntensity, true);
    textureRows.push_back(normalIntensityRow);
    normalMapRow->UpdateBackgroundImage();
    // The strength and the map show each other's changes: the strength's
    // through OnNormalIntensityChanged, the map's through a refresh.
    connect(normalMap, &KqEditImage::TextureChanged, this, &PageMaterial::OnNormalmapTextureChanged);
    connect(normalMap, &KqEditImage::TextureChanged, this, [this] {
        // SetSelection overwrites the member selection, so it is handed a copy and not a reference
        // to that same member.
        const std::vector<Element*> kept = selection;
        SetSelection(kept);
    });
    // SliderChanged is overloaded, and qOverload<>() picks the form without arguments. Both a
    // moving slider and a finished edit end in the same slot, so that the map row follows either
    // way.
    connect(normalIntensity, qOverload<>(&KqPropertyWidget::SliderChanged), this,
            &PageMaterial::OnNormalIntensityChanged);
    connect(normalIntensity, &KqPropertyWidget::kqEditingFinishedWithChanges, this,
            &PageMaterial::OnNormalIntensityChanged);
}

void PageMaterial::AddTextureEditor(KqSubPropertyItemT* editor)
{
    // Rows not registered with the page still record on its undo stack.
    editor->SetPageContext(GetContext());
    // SetSelection walks this list separately from the other editors, because texture editors
    // usually need the owners where the others need the materials.
    textureEditors.push_back(editor);
}

// The layout without faces: the editors are told so by the false flag, there are no desaturation
// or shadow rows, and no row goes into textureRows. The two image editors still join
// textureEditors, so SetSelection reaches them like those of the face layout.
void PageMaterial::BuildPlainTextureRows()
{
    plainTexture =
        new KqEditImageT<Material, Texture*>(&Material::SetBaseColorTexture, &Material::GetBaseColorTexture,
                                             kTextureBaseColor, false, faceIndex, tr("Texture"), true, 0, this);
    AddRow(plainTexture, false);
    AddTextureEditor(plainTexture);
    plainNormalMap =
        new KqEditImageT<Material, Texture*>(&Material::SetNormalTexture, &Material::GetNormalTexture,
                                             kTextureNormalMap, false, faceIndex, tr("Normal Map"), true, 0, this);
    KqPropertyItem* normalRow = AddRow(plainNormalMap, false);
    AddTextureEditor(plainNormalMap);
    plainNormalIntensity = new KqSpinSliderT<Material, int>(
        &Material::SetNormalIntensityPercent, &Material::GetNormalIntensityPercent, tr("Intensity"), this);
    plainNormalIntensity->SetRange(-200, 200);
    AddPropertyRow(normalRow, plainNormalIntensity, true);
    normalRow->UpdateBackgroundImage();
    // Map and strength are registered as dependent on each other here; the face layout ties its
    // pair together through signal connections instead.
    plainNormalIntensity->AddDependentItem(plainNormalMap);
    plainNormalMap->AddDependentItem(plainNormalIntensity);
}

// Builds the colour, type and opacity rows shared by all layouts. The rows that apply to one type
// or one roughness mode are all created here, and ShowTypeDependentRows and
// OnChangeRoughnessUIType later choose among them.
void PageMaterial::BuildColorRows(bool plain)
{
    // The plain layout keeps its rows in no list, so "Use Same Material as
    // Front" and the embedding pages leave them alone.
    auto listed = [plain](std::vector<KqPropertyItem*>& list, KqPropertyItem* row) {
        if (!plain)
            list.push_back(row);
        return row;
    };

    // There is one colour editor per page, stored in plainColor or in color. In the plain layout
    // color is not set, so the ColorChange link and OnBasicColorPalette, which use color, have no
    // effect on that editor.
    auto* colorEditor =
        new KqEditColorT<Material>(&Material::SetColorAndPropagate, &Material::GetNamedColor, tr("Color"), this);
    (plain ? plainColor : color) = colorEditor;
    listed(colorRows, AddRow(colorEditor, true));

    type = new KqComboBoxT<Material, int>(&Material::SetMaterialTypeByUIIndex, &Material::GetMaterialTypeUIIndex,
                                          nullptr, tr("Type"), this);
    // The same eight shading types for every material.
    type->ConnectSignals(false);
    // Filling an empty combo box makes its first item current and emits an index change, so the
    // signals are cut meanwhile; otherwise building the page would look like a choice of type.
    type->comboBox->addItems(Material::GetMaterialTypeNames());
    type->ConnectSignals(true);
    type->SetRefreshPage(this);
    KqPropertyItem* typeRow = listed(typeRows, AddRow(type, true));

    roughness = new KqComboBoxT<Material, int>(&Material::SetRoughnessUIType, &Material::GetRoughnessUIType, nullptr,
                                               tr("Roughness"), this);
    roughness->ConnectSignals(false);
    roughness->comboBox->addItems(Material::GetRoughnessUITypeNames());
    roughness->ConnectSignals(true);
    // The roughness row is the parent of the value slider, the map, its intensity and the invert
    // box. The slider shows in one roughness mode and the other three in the other.
    roughnessRow = listed(typeRows, AddPropertyRow(typeRow, roughness, true));

    roughnessValue = new KqSpinSliderT<Material, int>(&Material::SetRoughnessPercent, &Material::GetRoughnessPercent,
                                                      QString(), this);
    roughnessValue->SetRange(0, 100);
    roughnessValueRow = listed(typeRows, AddPropertyRow(roughnessRow, roughnessValue, true));

    glossinessMap =
        new KqEditImageT<Material, Texture*>(&Material::SetGlossinessTexture, &Material::GetRoughnessTexture,
                                             kTextureGlossiness, faceLayout, faceIndex, tr("Map"), true, 0, this);
    glossinessMap->SetCurrentFaceField(&faceIndex);
    glossinessMapRow = AddPropertyRow(roughnessRow, glossinessMap, true);
    // As a texture editor it gets the owners from SetSelection in most cases and finds the
    // material of the face itself.
    textureEditors.push_back(glossinessMap);

    mapIntensity =
        new KqSpinSliderT<Material, int>(&Material::SetRoughnessMapIntensityPercent,
                                         &Material::GetRoughnessMapIntensityPercent, tr("Map Intensity"), this);
    mapIntensity->SetRange(0, 100);
    mapIntensityRow = listed(typeRows, AddPropertyRow(roughnessRow, mapIntensity, true));

    invert = new KqCheckboxT<Material>(&Material::SetRoughnessMapInverted, &Material::IsRoughnessMapInverted,
                                       tr("Invert"), false, this);
    invertRow = listed(typeRows, AddPropertyRow(roughnessRow, invert, true));
    roughnessRow->UpdateBackgroundImage();

    reflectionIntensity =
        new KqSpinSliderT<Material, int>(&Material::SetReflectionIntensityPercent,
                                         &Material::GetReflectionIntensityPercent, tr("Reflection Intensity"), this);
    reflectionIntensity->SetRange(0, 100);
    reflectionRow = listed(typeRows, AddPropertyRow(typeRow, reflectionIntensity, true));

    frontColorMult = new KqDoubleSpinboxT<Material, float>(&Material::SetFrontColorMult, &Material::GetFrontColorMult,
                                                           false, QStringLiteral("Front Color Mult"), this);
    // The box then runs from 0.00 to 20.00 in steps of 0.1; typed values keep two decimals.
    NarrowSpinBox(frontColorMult, 20.0);
    frontColorMultRow = listed(typeRows, AddPropertyRow(typeRow, frontColorMult, true));
    sideColorMult = new KqDoubleSpinboxT<Material, float>(&Material::SetSideColorMult, &Material::GetSideColorMult,
                                                          false, QStringLiteral("Side Color Mult"), this);
    NarrowSpinBox(sideColorMult, 20.0);
    sideColorMultRow = listed(typeRows, AddPropertyRow(typeRow, sideColorMult, true));
    absorption = new KqDoubleSpinboxT<Material, float>(&Material::SetFogColorMult, &Material::GetFogColorMult, false,
                                                       QStringLiteral("Absorption"), this);
    // Same step and decimals as the two colour multipliers, but with an upper end of 99.00.
    NarrowSpinBox(absorption, 99.0);
    absorptionRow = listed(typeRows, AddPropertyRow(typeRow, absorption, true));
    typeRow->UpdateBackgroundImage();

    opacity = new KqSpinSliderT<Material, int>(&Material::SetOpacityPercent, &Material::GetOpacityPercent,
                                               tr("Opacity"), this);
    opacity->SetRange(0, 100);
    // The opacity row is in no list, so hiding the type rows for a thread leaves it visible, and
    // "Use Same Material as Front" does not switch it off.
    AddRow(opacity, true);

    // These two links are permanent: the rows must follow the chosen type and roughness even on a
    // page whose change signals are off.
    connect(type, &KqPropertyWidget::KqCurrentIndexChanged, this, &PageMaterial::OnChangeMaterialType);
    connect(roughness, &KqPropertyWidget::KqCurrentIndexChanged, this, &PageMaterial::OnChangeRoughnessUIType);
    // The check box's row shows the map's state in its background.
    connect(invert, &KqPropertyWidget::CheckTriggered, this, [this](bool) { roughnessRow->UpdateBackgroundImage(); });
    // CheckTriggered and stateChanged are both linked because stateChanged is also emitted when a
    // refresh sets the box from code, and the row's background has to follow then too.
    connect(invert->checkBox, &QCheckBox::stateChanged, this, [this](int) { roughnessRow->UpdateBackgroundImage(); });
}

void PageMaterial::BuildTextureTransformRow()
{
    // The texture transformation sub-page is not part of this program yet:
    // with no page there is no title row either.
    if (mode == 0 || mode == static_cast<int>(LayoutMode::Zipper) || kind == kPrintCode)
        return;
}

// Turns the announcements to the host on or off. Repeated calls with the same value are harmless,
// as the links are unique and removing an absent link does nothing.
void PageMaterial::EnableChangeSignals(bool enable)
{
    // Read by slots that stay connected the whole time, such as OnDesaturationTriggered, which
    // can't be silenced by cutting a link.
    notify = enable;
    // Skips editors that this layout did not build. The unique flag matters for the type and
    // roughness rows, which are already linked to the same slots from BuildColorRows; without it
    // each choice would run the slot twice.
    auto link = [this, enable](auto* sender, auto signal, auto slot) {
        if (sender == nullptr)
            return;
        if (enable)
            connect(sender, signal, this, slot, Qt::UniqueConnection);
        else
            disconnect(sender, signal, this, slot);
    };
    if (faceTexture != nullptr) {
        link(faceTexture, qOverload<const QString&>(&KqEditImage::ImageChanged), &PageMaterial::OnKqEditImageTChange);
        // PropertyChange and TextureChange are signals of the page, so the editor's signal is
        // passed on directly without a slot in between.
        link(faceTexture, &KqEditImage::TextureChanged, &PageMaterial::PropertyChange);
        link(faceTexture, &KqEditImage::TextureChanged, &PageMaterial::TextureChange);
    }
    link(color, &KqEditColor::colorChanged, &PageMaterial::OnKqEditColorTChange);
    link(desaturation, &KqPropertyWidget::CheckTriggered, &PageMaterial::OnCheckBoxTChange);
    for (KqSpinSliderT<Material, int>* slider : {shadowIntensity, shadowBrightness, normalIntensity})
        link(slider, qOverload<>(&KqPropertyWidget::SliderChanged), &PageMaterial::OnSpinSliderTChange);
    link(type, &KqPropertyWidget::KqCurrentIndexChanged, &PageMaterial::OnChangeMaterialType);
    link(roughness, &KqPropertyWidget::KqCurrentIndexChanged, &PageMaterial::OnChangeRoughnessUIType);
    link(normalMap, &KqEditImage::TextureChanged, &PageMaterial::TextureChange);
    link(glossinessMap, &KqEditImage::TextureChanged, &PageMaterial::TextureChange);
    // Disabling has just removed the type and roughness links as well, including the ones made
    // while the page was built, so they are made again here.
    if (!enable) {
        // The page's own links to the type and roughness rows stay.
        if (type != nullptr)
            connect(type, &KqPropertyWidget::KqCurrentIndexChanged, this, &PageMaterial::OnChangeMaterialType,
                    Qt::UniqueConnection);
        if (roughness != nullptr)
            connect(roughness, &KqPropertyWidget::KqCurrentIndexChanged, this, &PageMaterial::OnChangeRoughnessUIType,
                    Qt::UniqueConnection);
    }
}

void PageMaterial::SetRowsEnabled(bool enabled)
{
    // In the plain layout the three lists are empty and this loop does nothing.
    for (const std::vector<KqPropertyItem*>* rows : {&textureRows, &colorRows, &typeRows})
        for (KqPropertyItem* row : *rows)
            row->SetEnabled(enabled);
    // The colour rows are styled by state, and the state just changed.
    for (KqEditColorT<Material>* editor : {color, plainColor})
        if (editor != nullptr)
            KqEditColorTDetail::Restyle(*editor, *editor);
}

// Showing works on whole lists and so also reveals rows that the current type, roughness mode or
// graphics options hide; the next SetSelection sorts them out again.
void PageMaterial::SetRowsVisible(bool visible)
{
    for (const std::vector<KqPropertyItem*>* rows : {&textureRows, &colorRows, &typeRows})
        for (KqPropertyItem* row : *rows)
            row->SetItemVisible(visible);
}

void PageMaterial::HideTextureDeleteButton()
{
    if (faceTexture == nullptr)
        return;
    // The label takes the place of the delete button.
    faceTexture->btDelete->hide();
    faceTexture->deleteLabel->show();
}

// Finds the material whose normal map the row displays. It looks at the first selected element
// only and knows styles and fabrics; a print is handled by RefreshNormalMap itself.
Material* PageMaterial::GetNormalMapMaterial() const
{
    if (selection.empty() || selection.front() == nullptr)
        return nullptr;
    Element* first = selection.front();
    if (auto* style = dynamic_cast<TopStitchStyleProperty*>(first)) {
        MultiStitchProperty* preset = style->GetMultiStitch();
        if (preset == nullptr)
            return nullptr;
        // The kind decides between the puckering and the stitch of the same line; a style shown on
        // a page of another kind has no material here.
        if (kind == kPuckeringEntryKind)
            return PuckeringEntryMaterial(preset, entryIndex);
        if (kind == kStitchEntryKind)
            return StitchEntryMaterial(style, preset->GetStitch(entryIndex));
        return nullptr;
    }
    if (auto* fabric = dynamic_cast<Fabric*>(first))
        return fabric->GetFaceMaterial(static_cast<unsigned int>(faceIndex));
    return nullptr;
}

// The class of the first element picks the branch. In the style, preset and stitch branches, later
// elements of another class are passed over, so a mixed selection yields the materials of the
// first one's class.
std::vector<Material*> PageMaterial::CollectMaterials(const std::vector<Element*>& elements) const
{
    std::vector<Material*> materials;
    if (elements.empty() || elements.front() == nullptr)
        return materials;
    const int code = elements.front()->GetType();
    const auto face = static_cast<unsigned int>(faceIndex);
    if (dynamic_cast<TopStitchStyleProperty*>(elements.front()) != nullptr) {
        for (Element* element : elements) {
            auto* style = dynamic_cast<TopStitchStyleProperty*>(element);
            MultiStitchProperty* preset = style != nullptr ? style->GetMultiStitch() : nullptr;
            if (preset == nullptr)
                continue;
            if (kind == kStitchEntryKind && style->UsesSameMaterial()) {
                // One colour for every line, up to the first line switched off.
                for (int i = 0; i < MultiStitchProperty::kLineSlots; ++i) {
                    const StitchProperty* stitch = preset->GetStitch(i);
                    if (stitch == nullptr || !stitch->IsEnabled())
                        break;
                    AddMaterial(materials, StitchEntryMaterial(style, stitch));
                }
            } else if (kind == kStitchEntryKind) {
                AddMaterial(materials, StitchEntryMaterial(style, preset->GetStitch(entryIndex)));
            } else if (kind == kPuckeringEntryKind) {
                AddMaterial(materials, PuckeringEntryMaterial(preset, entryIndex));
            }
        }
        return materials;
    }
    // A preset selected on its own comes without a style, so neither the stitch-object fabric nor
    // the same-material rule applies, and the page's entry alone is taken.
    if (dynamic_cast<MultiStitchProperty*>(elements.front()) != nullptr) {
        for (Element* element : elements) {
            auto* preset = dynamic_cast<MultiStitchProperty*>(element);
            if (preset == nullptr)
                continue;
            if (kind == kStitchEntryKind)
                AddMaterial(materials, StitchEntryMaterial(nullptr, preset->GetStitch(entryIndex)));
            else if (kind == kPuckeringEntryKind)
                AddMaterial(materials, PuckeringEntryMaterial(preset, entryIndex));
        }
        return materials;
    }
    // The selected element is itself the stitch, so no entry index is needed.
    if (dynamic_cast<SewingStyleStitchProperty*>(elements.front()) != nullptr) {
        for (Element* element : elements) {
            auto* stitch = dynamic_cast<SewingStyleStitchProperty*>(element);
            if (stitch != nullptr && kind == kStitchEntryKind)
                AddMaterial(materials, StitchEntryMaterial(nullptr, stitch));
        }
        return materials;
    }
    for (Element* element : elements) {
        if (element == nullptr)
            continue;
        auto* fabric = dynamic_cast<Fabric*>(element);
        // Takes both faces whatever faceIndex says, so that one edit reaches the two of them.
        if (code == kFabricCode && fabric != nullptr && fabric->IsZipperTeethFabric()) {
            // A zipper's own fabric: its front and side go together.
            AddMaterial(materials, fabric->GetFaceMaterial(kFaceFront));
            AddMaterial(materials, fabric->GetFaceMaterial(kFaceSide));
            continue;
        }
        Material* material = nullptr;
        // A button hole uses its front material even on a page for another face; the page's face
        // is the fallback when there is no front material.
        if (code == kButtonHoleCode)
            material = element->GetMaterial(kFaceFront);
        if (material == nullptr)
            material = element->GetMaterial(face);
        AddMaterial(materials, material);
    }
    return materials;
}

// Sets the thumbnail and the mixed-values look of the face texture editor. SetSelection calls it
// after the editor got its elements, so what is shown here has the last word.
void PageMaterial::RefreshFaceTexture(const std::vector<Element*>& elements)
{
    if (faceTexture == nullptr)
        return;
    const auto face = static_cast<unsigned int>(faceIndex);
    std::set<QString> paths;
    const Texture* last = nullptr;
    for (Element* element : elements) {
        if (element == nullptr)
            continue;
        Material* material = nullptr;
        if (element->GetType() == kButtonHoleCode)
            material = element->GetMaterial(kFaceFront);
        if (material == nullptr)
            material = element->GetMaterial(face);
        const Texture* texture = material != nullptr ? material->GetBaseColorTexture() : nullptr;
        if (texture == nullptr)
            continue;
        // Textures count by file path: paths A, A and B make a set of two and the row is marked as
        // mixed, while two elements with the same file make one. Elements without a texture are
        // skipped and do not count as a difference.
        paths.insert(texture->GetFilePath());
        // The thumbnail comes from the last textured element in selection order.
        last = texture;
    }
    faceTexture->SetModifiedPalette(faceTexture, paths.size() > 1);
    // The thumbnail is display only; the signals are cut so that setting it is not taken for an
    // edit.
    faceTexture->ConnectImageSignals(false);
    if (last != nullptr && last->GetPixmap() != nullptr)
        faceTexture->SetThumbnail(last->GetPixmap());
    else
        faceTexture->ClearThumbnail();
    faceTexture->ConnectImageSignals(true);
}

void PageMaterial::RefreshEditors(const std::vector<Element*>& materials)
{
    // Loading the editors can change the displayed colour. The link is cut meanwhile, so that a
    // mere change of selection does not emit ColorChange.
    if (color != nullptr)
        disconnect(color, &KqEditColor::colorChanged, this, &PageMaterial::OnKqEditColorTChange);
    for (KqSubPropertyItemT* editor : GetEditors())
        editor->SetElements(materials);
    // Unique, so that refreshing many times still leaves one link and one ColorChange per edit.
    if (color != nullptr)
        connect(color, &KqEditColor::colorChanged, this, &PageMaterial::OnKqEditColorTChange, Qt::UniqueConnection);
    if (sameAsFront != nullptr) {
        // The check box works on fabrics, so it gets the selection, not the materials. Its state
        // is read on the next line and is right only after this call.
        sameAsFront->SetElements(selection);
        SetRowsEnabled(!sameAsFront->checkBox->isChecked());
    }
}

// Needs normalMap to exist; RefreshNormalMap checks that before calling.
void PageMaterial::ShowNormalMapOf(const Material& material)
{
    normalMap->ConnectImageSignals(false);
    const Texture* texture = material.GetNormalTexture();
    if (texture != nullptr) {
        if (texture->GetPixmap() != nullptr)
            normalMap->SetThumbnail(texture->GetPixmap());
        normalMap->SetPath(texture->GetFilePath());
    } else {
        normalMap->ClearThumbnail();
        // Without a map the path becomes the folder last used for fabric normal maps.
        normalMap->SetPath(GetLastFolderPath(kFolderFabricNormalMap));
    }
    normalMap->ConnectImageSignals(true);
}

void PageMaterial::RefreshNormalMap()
{
    if (normalMap == nullptr)
        return;
    // Cleared first because the code below sets the tip only for a generated map; otherwise the
    // tip of the previous selection would remain.
    normalMap->lbModif->setToolTip(QString());
    if (Material* material = GetNormalMapMaterial()) {
        ShowNormalMapOf(*material);
        // Emitted by hand so that the slots of the check box run for the new material: the texture
        // editor is reloaded and the shadow sliders are enabled or greyed out. With change signals
        // on, PropertyChange goes out as well.
        if (desaturation != nullptr)
            Q_EMIT desaturation->CheckTriggered(material->IsDesaturated());
        if (material->GetNormalTexture() != nullptr && material->GetNormalMapMode() == 1)
            normalMap->lbModif->setToolTip(tr("Auto-generated normal map"));
    }
    // A print's own material: its generated map is named, a map of its own
    // file shown.
    auto* print = !selection.empty() ? dynamic_cast<PrintTexture*>(selection.front()) : nullptr;
    Material* printMaterial = print != nullptr ? print->GetMaterial(kFaceFront) : nullptr;
    if (printMaterial == nullptr)
        return;
    // Mode 1 together with a texture marks a generated map and sets just the tip; mode 2 shows the
    // print's own map. Other modes leave the row as it is.
    if (printMaterial->GetNormalMapMode() == 1 && printMaterial->GetNormalTexture() != nullptr)
        normalMap->lbModif->setToolTip(tr("Auto-generated normal map"));
    else if (printMaterial->GetNormalMapMode() == 2)
        ShowNormalMapOf(*printMaterial);
}

void PageMaterial::RefreshTextureTransform()
{
    if (textureTransformRow == nullptr)
        return;
}

void PageMaterial::SetSelection(const std::vector<Element*>& elements)
{
    // Stored before anything else, because the helpers and the slots triggered during the refresh
    // read the member and not the argument.
    selection = elements;
    // An empty selection just hides the page; the editors keep their former elements until the
    // next selection that is not empty.
    if (selection.empty()) {
        hide();
        return;
    }
    show();
    Element* first = selection.front();
    // The first element speaks for the whole selection. A null one gives code 0, which matches
    // neither branch, so the editors stay as they are and only the row visibility is worked out.
    const int code = first != nullptr ? first->GetType() : 0;
    if (IsOwnerCode(code)) {
        const std::vector<Material*> materials = CollectMaterials(selection);
        // The editors take Element pointers, so the materials are copied into a vector of their
        // base class.
        const std::vector<Element*> asElements(materials.begin(), materials.end());
        RefreshEditors(asElements);
        const bool givesMaterials = kind == kStitchEntryKind || code == kButtonHoleCode;
        // Must follow RefreshEditors, so that the owners win for texture editors that were handed
        // materials there. Stitch entries and button holes are the exception and pass on the
        // materials already found.
        for (KqSubPropertyItemT* editor : textureEditors)
            editor->SetElements(givesMaterials ? asElements : selection);
        RefreshFaceTexture(selection);
        RefreshNormalMap();
        RefreshTextureTransform();
    } else if (code == kMaterialCode || code == kFaceMaterialCode) {
        // Materials selected directly need no lookup, so both groups of editors take the selection
        // as it is.
        RefreshEditors(selection);
        for (KqSubPropertyItemT* editor : textureEditors)
            editor->SetElements(selection);
    }

    const GraphicOption* options = GraphicOption::GetInstance();
    // Normal maps need both options; with either one off, the map and its strength are hidden.
    const bool normalRows = options->GetUseNormalBump() && options->GetUseShader();
    SetRowVisible(normalIntensityRow, normalRows);
    SetRowVisible(normalMapRow, normalRows);

    // Has to come after the normal-map rows were switched, as these are in textureRows and would
    // otherwise be shown again.
    if (kind == kStitchEntryKind) {
        // A thread keeps its colour and opacity only.
        for (KqPropertyItem* row : textureRows)
            row->SetItemVisible(false);
        for (KqPropertyItem* row : typeRows)
            row->SetItemVisible(false);
    }
    // Runs after the editors were loaded, so the current index already belongs to the new
    // selection.
    if (type != nullptr)
        ShowTypeDependentRows(type->comboBox->currentIndex());
    if (roughness != nullptr)
        OnChangeRoughnessUIType(roughness->comboBox->currentIndex());
}

// Compares with fixed positions in the type list, so these must match the order of
// Material::GetMaterialTypeNames. A stitch entry returns early, since its type rows were hidden as
// a whole and must not be shown again one by one.
void PageMaterial::ShowTypeDependentRows(int index)
{
    if (kind == kStitchEntryKind)
        return;
    if (index == kLeatherIndex) {
        for (KqPropertyItem* row : {reflectionRow, frontColorMultRow, sideColorMultRow, absorptionRow})
            SetRowVisible(row, false);
        return;
    }
    SetRowVisible(reflectionRow, true);
    // For example, index 3 shows reflection and both colour multipliers, index 0 shows reflection
    // alone, and index 5 has already returned with all of them hidden.
    SetRowVisible(frontColorMultRow, index == kVelvetIndex);
    SetRowVisible(sideColorMultRow, index == kVelvetIndex);
    SetRowVisible(absorptionRow, false);
}

void PageMaterial::OnChangeMaterialType(int index)
{
    // Only a choice warns; the refresh calls ShowTypeDependentRows itself.
    if (sender() != nullptr && index == kGlassIndex)
        ShowMessageBoxUnlessSuppressed(tr("Texture is not supported for Glass type."), 1,
                                       QStringLiteral("WarningUseGlass"));
    ShowTypeDependentRows(index);
}

void PageMaterial::OnChangeRoughnessUIType(int index)
{
    // An index other than 0 or 1, such as the -1 of a combo box with no current item, leaves the
    // rows as they were.
    if (kind == kStitchEntryKind || (index != 0 && index != 1))
        return;
    // Index 1 shows the map, its intensity and the invert box; index 0 shows the value slider.
    const bool map = index == 1;
    SetRowVisible(roughnessValueRow, !map);
    SetRowVisible(glossinessMapRow, map);
    SetRowVisible(mapIntensityRow, map);
    SetRowVisible(invertRow, map);
}

void PageMaterial::OnBasicColorPalette(QColor basic)
{
    // The face's materials of the owners; materials stand for themselves.
    std::vector<Element*> materials;
    // Selected materials are used directly, while for owners the materials of the page's face are
    // gathered.
    for (Element* element : selection) {
        if (dynamic_cast<Material*>(element) != nullptr)
            materials.push_back(element);
        else if (element != nullptr)
            KqSubPropertyItemT::CollectRelatedElements(materials, {element}, faceIndex);
    }
    if (!materials.empty() && color != nullptr) {
        // Starts from the colour on display and replaces red, green and blue only, so that
        // whatever else a KqColor carries is kept.
        KqColor chosen = color->GetColor();
        chosen.SetRGB(basic.redF(), basic.greenF(), basic.blueF());
        const std::vector<Element*> shown = color->GetSelectedElements();
        // The undo helper works on the editor's selected elements, so the materials are put in for
        // the call and the former elements put back after it.
        color->SetSelectedElements(materials);
        SetValueWithUndo<Material, KqColor>(*color, KqEditColorTDetail::EditColorText(), &Material::GetNamedColor,
                                            &Material::SetColorAndPropagate, nullptr, nullptr, chosen, true, 0);
        color->SetSelectedElements(shown);
    }
    const std::vector<Element*> kept = selection;
    // Reloads the editors, so that the colour row shows the value just set.
    SetSelection(kept);
    if (GetContext().library != nullptr)
        GetContext().library->RedrawViews();
    if (notify)
        Q_EMIT PropertyChange();
}

// Runs on a click and also when RefreshNormalMap emits the signal for a new selection, which is
// how the sliders get the right state without a click.
void PageMaterial::OnDesaturationTriggered(bool desaturated)
{
    if (shadowIntensity != nullptr)
        shadowIntensity->setEnabled(desaturated);
    if (shadowBrightness != nullptr)
        shadowBrightness->setEnabled(desaturated);
    if (notify)
        Q_EMIT PropertyChange();
}

// The flag is not used: SetSelection asks GraphicOption for its present state and shows or hides
// the normal-map rows to match. The two slots below work the same way.
void PageMaterial::OnBumpModeTriggered(bool)
{
    const std::vector<Element*> kept = selection;
    SetSelection(kept);
}

void PageMaterial::OnNormalMapTriggered(bool)
{
    const std::vector<Element*> kept = selection;
    SetSelection(kept);
}

void PageMaterial::OnNormalMapImageTriggered(bool)
{
    const std::vector<Element*> kept = selection;
    SetSelection(kept);
}

void PageMaterial::OnNormalmapTextureChanged()
{
    if (normalMapRow != nullptr)
        normalMapRow->UpdateBackgroundImage();
}

// This slot and the three below drop the argument of an editor's signal and announce the edit
// through a signal of the page. They emit without looking at notify, since they depend on being
// linked or not.
void PageMaterial::OnKqEditColorTChange(KqColor)
{
    Q_EMIT ColorChange();
}

void PageMaterial::OnKqEditImageTChange(QString)
{
    Q_EMIT PropertyChange();
}

void PageMaterial::OnCheckBoxTChange(bool)
{
    Q_EMIT PropertyChange();
}

void PageMaterial::OnSpinSliderTChange()
{
    Q_EMIT PropertyChange();
}

void PageMaterial::OnActiveCheckBox()
{
    if (sameAsFront == nullptr)
        return;
    // The box is loaded from the fabrics before its state is read, so the rows follow what the
    // fabrics hold and not merely the click.
    sameAsFront->SetElements(selection);
    SetRowsEnabled(!sameAsFront->checkBox->isChecked());
    const std::vector<Element*> kept = selection;
    // The faces may now use another material, so the editors are loaded again.
    SetSelection(kept);
}

void PageMaterial::OnNormalIntensityChanged()
{
    const std::vector<Element*> kept = selection;
    SetSelection(kept);
    // Emitted after the refresh, so a listener finds the page already up to date. It does not
    // depend on notify.
    Q_EMIT NormalIntensityChange();
}

void PageMaterial::paintEvent(QPaintEvent* event)
{
    (void)event;
    // A QWidget subclass has to draw PE_Widget itself for its style sheet background to appear;
    // without this the colour set in BuildRows would not show.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

} // namespace Quilvane
