/*
 * Resolves an element ID and a colourway index to one front face material, draws that material's
 * swatch and colour name, and writes selection and name changes back to it. Element and material
 * are looked up again on each call, so GetMaterial is the hub that drawing, highlighting, naming
 * and clicking go through. Clicks and keys arrive through eventFilter, which hands them to
 * ToggleMaterialSelection or to the name editing methods. The ID, colourway and slot must be set
 * before BuildSwatch, because the lookup reads them. The label and the line edit take turns: one
 * is shown while the other is hidden.
 */
#include "Dialog/ColorwayItemWidget.h"

#include <memory>
#include <vector>

#include <QApplication>
#include <QContextMenuEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include "Source/Cloth/Trim/Zipper.h"
#include "Source/Cloth/Trim/ZipperSlider.h"
#include "Source/Common/KqAssert.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/Ingredient/Trim/ButtonStyleBase.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/Fabric/Material2DList.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "Source/PatternEditor/UnRe/UnReSelectionSetColorway.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Dialog/ColorwayItemWidget";
// Edge of the swatch box before scaling; ScaleInt turns it into the size in use.
constexpr int kSwatchSize = 50;

// Element type codes of the items a cell shows.
constexpr int kPrintType = PrintTexture::kElementType;
constexpr int kFabricType = ELEMENT_FABRIC;
constexpr int kTopStitchStyleType = TopStitchStyleProperty::kStyleType;
constexpr int kTapeLineType = Zipper::kTapeLineType;
constexpr int kSliderMeshType = ELEMENT_MAT_MESH;

const QString kToolTipSheet = QStringLiteral("QToolTip {background-color: #FFFFDC;}");
const QString kNameSheet =
    QStringLiteral("QLabel {background: transparent; border: none;} QToolTip {background-color: #FFFFDC;}");

// Face `face` of row `colorway` of a fabric, with the front fallback; null
// for a missing fabric or a row the fabric does not have.
Material* FabricFace(const Fabric* fabric, int colorway, unsigned int face)
{
    if (fabric == nullptr || colorway < 0 || colorway >= fabric->GetRowCount())
        return nullptr;
    return fabric->GetFaceMaterialOfColorway(colorway, face);
}

// The same range rule as FabricFace for a bare row list. An entry in range may still be empty, so
// the row itself is tested before its face is read.
Material* RowFace(const Material2DList& rows, int colorway, unsigned int face)
{
    if (colorway < 0 || colorway >= rows.GetRowCount())
        return nullptr;
    const Material2DList::Row row = rows.GetRow(colorway);
    return row ? row->GetFace(face) : nullptr;
}

// Two calls in a row cancel out, so a caller must not pass the same element twice.
void ToggleSelected(Element* element)
{
    if (element->IsSelected())
        element->Deselect();
    else
        element->Select();
}

// The element cast to its class; a kind that disagrees with the type code
// is a programming error.
template <class T>
T* Typed(Element* element)
{
    // The result is null after a failed cast, so callers test it even though the assert has
    // reported the mismatch.
    T* typed = dynamic_cast<T*>(element);
    kqAssert(typed != nullptr, kSource, __LINE__);
    return typed;
}

} // namespace

ColorwayItemWidget::ColorwayItemWidget(QWidget* parent, Library* document, MainFrameBase* owner, uint32_t elementId,
                                       int width, int colorwayIndex, int stitchSlot)
    : QWidget(parent)
    , KqResizingWidgetInterface(this)
    , document(document)
{
    // GetMaterial and UpdateStyleSheets dereference the document without a test of their own, so a
    // null one is reported here first.
    kqAssert(document != nullptr, kSource, __LINE__);
    setupUi(this);
    maxSwatchWidth = ScaleInt(kSwatchSize);
    swatchHeight = ScaleInt(kSwatchSize);
    setWindowFlags(Qt::FramelessWindowHint);

    entry = parent;
    // The parameters hide the members of the same name, hence the explicit this.
    this->owner = owner;
    this->elementId = elementId;
    this->colorwayIndex = colorwayIndex;
    this->stitchSlot = stitchSlot;
    cellWidth = width;

    // Draws at once from the ID, colourway, slot and width stored above, so none of those
    // assignments may move below this call.
    BuildSwatch();
    adjustSize();

    label->installEventFilter(this);
    colorNameLabel->installEventFilter(this);
    lineEdit->installEventFilter(this);
    // The cell filters itself too, so right-button presses on its bare area are swallowed like
    // those on its children.
    installEventFilter(this);
    connect(lineEdit, &QLineEdit::editingFinished, this, &ColorwayItemWidget::OnEditingFinished);

    UpdateStyleSheets();
    // Puts the cell in its resting state, with the label shown and the editor hidden. When
    // BuildSwatch has just filled the editor from the material, the names match and nothing is
    // written.
    CommitName();
}

bool ColorwayItemWidget::IsEditingName() const
{
    // isHidden reports the editor's own show or hide state; isVisible would also be false while a
    // parent is not shown yet.
    return !lineEdit->isHidden();
}

Element* ColorwayItemWidget::GetElement() const
{
    return UIDElement::GetInstance()->Find(elementId);
}

// Dispatches on the element's type code, then walks from the element to the object that holds its
// colourway rows. A missing link on the way, an unlisted type or a colourway out of range gives
// null, which callers take as nothing to show or change.
Material* ColorwayItemWidget::GetMaterial() const
{
    Element* element = GetElement();
    if (element == nullptr)
        return nullptr;
    const int c = colorwayIndex;
    switch (element->GetType()) {
    case kFabricType: return FabricFace(Typed<Fabric>(element), c, kFaceFront);
    case kPrintType: {
        auto* print = Typed<PrintTexture>(element);
        return print != nullptr ? FabricFace(print->GetFabric().get(), c, kFaceFront) : nullptr;
    }
    case kButtonHeadStyleType:
    case kButtonHoleStyleType: {
        auto* style = Typed<ButtonStyleBase>(element);
        return style != nullptr ? FabricFace(style->GetFabric().get(), c, kFaceFront) : nullptr;
    }
    // The one case that reads stitchSlot: a style keeps separate material rows for its stitches,
    // so slot and colourway together pick the row.
    case kTopStitchStyleType: {
        auto* style = Typed<TopStitchStyleProperty>(element);
        Material2D* row = style != nullptr ? style->GetStitchMaterialRow(stitchSlot, c) : nullptr;
        return row != nullptr ? row->GetFace(kFaceFront) : nullptr;
    }
    // The tape is not asked for a material itself. The pattern editor finds the zipper it belongs
    // to, and the zipper's fabric supplies the face.
    case kTapeLineType: {
        PatternEditor* editor = document->GetPatternEditor();
        Zipper* zipper = editor != nullptr ? editor->FindZipper(element) : nullptr;
        return zipper != nullptr ? FabricFace(zipper->GetFabric().get(), c, kFaceFront) : nullptr;
    }
    // A slider's materials come from the slider's own row list and not from the zipper's fabric,
    // so the path runs from mesh to zipper to slider to row.
    case kSliderMeshType: {
        PatternEditor* editor = document->GetPatternEditor();
        Zipper* zipper = editor != nullptr ? editor->FindZipper(element) : nullptr;
        ZipperSlider* slider = zipper != nullptr ? zipper->GetSlider() : nullptr;
        return slider != nullptr ? RowFace(slider->GetSliderMaterials(), c, kFaceFront) : nullptr;
    }
    default: return nullptr;
    }
}

// Slider cells get an extra test before the usual lookup, because their type code is that of a
// general mesh and does not prove that the mesh belongs to a zipper.
KqColor ColorwayItemWidget::GetColor() const
{
    Element* element = GetElement();
    if (element == nullptr)
        return KqColor();
    if (element->GetType() == kSliderMeshType) {
        // A mesh that is not a zipper part has no colourway colour.
        auto* mesh = dynamic_cast<MatMesh*>(element);
        Transformer3D* transformer = mesh != nullptr ? mesh->GetTransformer3D() : nullptr;
        if (transformer == nullptr || !transformer->IsZipperPart())
            return KqColor();
    }
    Material* material = GetMaterial();
    return material != nullptr ? material->GetNamedColor() : KqColor();
}

// Applies the same zipper-part test as GetColor, so a mesh that reads as the default colour cannot
// be written either. Keep the two conditions alike.
void ColorwayItemWidget::SetColor(const KqColor& color)
{
    Element* element = GetElement();
    if (element == nullptr)
        return;
    if (element->GetType() == kSliderMeshType) {
        auto* mesh = dynamic_cast<MatMesh*>(element);
        Transformer3D* transformer = mesh != nullptr ? mesh->GetTransformer3D() : nullptr;
        if (transformer == nullptr || !transformer->IsZipperPart())
            return;
    }
    if (Material* material = GetMaterial())
        material->SetNamedColor(color);
}

void ColorwayItemWidget::BuildSwatch()
{
    // The scale may have changed since the cell was made.
    maxSwatchWidth = ScaleInt(kSwatchSize);
    swatchHeight = ScaleInt(kSwatchSize);

    // The name is read even when there is no swatch, but it is used only in the branch that draws
    // one.
    Material* material = GetMaterial();
    const QString name = GetColor().GetName();
    if (material != nullptr && material->HasSwatch()) {
        const QImage& swatch = material->GetSwatchPixmap();
        // Height over width decides which side fills the box. With a box of 50, an image 200 wide
        // and 100 high has r = 0.5 and becomes 50 by 25; one 100 wide and 200 high has r = 2 and
        // becomes 25 by 50. A square image fills the box.
        const float r = static_cast<float>(swatch.height()) / static_cast<float>(swatch.width());
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        int w = 0;
        int h = 0;
        if (r > 0.0f && r < 1.0f) {
            w = maxSwatchWidth;
            h = static_cast<int>(static_cast<float>(w) * r);
        } else if (r >= 1.0f) {
            h = swatchHeight;
            w = static_cast<int>(static_cast<float>(h) / r);
        } else {
            // Reached only when the ratio is not above zero; the width then falls back to that of
            // the cell.
            w = cellWidth;
            h = static_cast<int>(static_cast<float>(cellWidth) * r);
        }
        const QPixmap scaled = QPixmap::fromImage(swatch).scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        // The canvas has the full swatch height whatever the picture's height, so names line up
        // between cells. A picture 25 high on a canvas of 50 is drawn 12 pixels down, since the
        // halving rounds down.
        QPixmap canvas(w, swatchHeight);
        canvas.fill(Qt::transparent);
        {
            // The inner scope ends the painter before the canvas is handed to the label; a pixmap
            // should not be copied while it is being painted on.
            QPainter painter(&canvas);
            painter.drawPixmap(0, (swatchHeight - h) / 2, scaled);
        }
        label->setPixmap(canvas);
        label->setFixedSize(w, swatchHeight);
        label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // Adding a widget the layout already holds moves it instead of duplicating it, so repeated
        // refreshes keep the order picture, name, editor.
        horizontalLayout->addWidget(label);
        horizontalLayout->addWidget(colorNameLabel);
        horizontalLayout->addWidget(lineEdit);
        colorNameLabel->setText(name);
        colorNameLabel->setToolTip(name);
        lineEdit->setText(name);
        lineEdit->setToolTip(name);
    }
    UpdateStyleSheets();
}

// The highlight needs two things at once: the cell's colourway is the current one and its material
// is selected. A selected material in another colourway keeps the plain border.
void ColorwayItemWidget::UpdateStyleSheets()
{
    const ColorAndStyleSheet* theme = ColorAndStyleSheet::GetInstance();
    setStyleSheet(kToolTipSheet);
    Material* material = GetMaterial();
    const bool highlighted =
        colorwayIndex == document->GetCurrentColorwayIndex() && material != nullptr && material->IsSelected();
    const QString sheet = highlighted ? QStringLiteral("QLabel {background: %1; border: 2px solid %2;}")
                                            .arg(theme->highlightListColor, QStringLiteral("#FFFF00"))
                                      : QStringLiteral("QLabel {background: %1; border: 1px solid %2;}")
                                            .arg(theme->bgBase1DepthColor, theme->borderBaseNormalColor);
    // Only the swatch label gets a scaled sheet; the two name widgets share one fixed sheet that
    // carries no sizes beyond removing borders.
    SetScaledStyleSheet(label, sheet);
    colorNameLabel->setStyleSheet(kNameSheet);
    lineEdit->setStyleSheet(kNameSheet);
}

void ColorwayItemWidget::SetInteractive(bool interactive)
{
    for (QObject* object :
         {static_cast<QObject*>(label), static_cast<QObject*>(colorNameLabel), static_cast<QObject*>(lineEdit)}) {
        // Installing twice would not filter twice, but removing first keeps
        // the filter order the same as at construction.
        object->removeEventFilter(this);
        if (interactive)
            object->installEventFilter(this);
    }
    // Qt disables the child widgets along with the cell, so the name editor takes no input either.
    setEnabled(interactive);
}

// Takes the list of selected elements before and after the change and compares the two, so undo is
// based on what really changed and not on the click. The current colourway moves as part of the
// same action, and the panels are refreshed last, from the final state.
void ColorwayItemWidget::ToggleMaterialSelection(bool keepOthers)
{
    if (owner == nullptr)
        return;
    Library* library = document;
    std::vector<SelectedElement> before;
    // Must run before ClearSelection, or the undo step would lose what was selected earlier.
    library->CollectSelectedElements(before);
    if (!keepOthers)
        library->ClearSelection();

    Element* element = GetElement();
    kqAssert(element != nullptr, kSource, __LINE__);
    PatternEditor* editor = library->GetPatternEditor();
    if (element != nullptr) {
        if (Material* material = GetMaterial()) {
            ToggleSelected(material);
            kqAssert(editor != nullptr, kSource, __LINE__);
            // A zipper cell stands for two materials. The tape is paired with the side face of the
            // zipper's fabric, the slider with the puller's front face, and both are toggled
            // together.
            if (Zipper* zipper = editor != nullptr ? editor->FindZipper(element) : nullptr) {
                Material* companion = nullptr;
                if (element->GetType() == kTapeLineType)
                    companion = FabricFace(zipper->GetFabric().get(), colorwayIndex, kFaceSide);
                else if (ZipperSlider* slider = zipper->GetSlider())
                    companion = RowFace(slider->GetPullerMaterials(), colorwayIndex, kFaceFront);
                // When both lookups lead to the same material, a second toggle would undo the
                // first, so it is left out.
                if (companion != nullptr && companion != material)
                    ToggleSelected(companion);
            }
            // The browser follows only a material that ended up selected, not one that was just
            // deselected.
            if (material->IsSelected())
                owner->SyncObjectBrowser(material);
        }
    }

    std::vector<SelectedElement> after;
    library->CollectSelectedElements(after);
    // Read before the switch below, because the undo step needs the colourway to go back to.
    const int previous = library->GetCurrentColorwayIndex();
    // If the selection changed, one undo step carries both selections and the previous colourway.
    // If only the colourway differs, SetCurrentColorway is called with its second flag true and no
    // selection step is added. If neither differs, as when the sole selected material of the
    // current colourway is clicked again, nothing is recorded.
    if (!IsSameSelection(before, after)) {
        if (previous != colorwayIndex)
            library->SetCurrentColorway(static_cast<unsigned int>(colorwayIndex), false, true);
        if (editor != nullptr)
            editor->AddUndo(std::make_unique<UnReSelectionSetColorway>(editor, before, after, previous));
    } else if (previous != colorwayIndex) {
        library->SetCurrentColorway(static_cast<unsigned int>(colorwayIndex), true, true);
    }

    // Records whose element can no longer be found are dropped, so the property view receives no
    // null entries.
    std::vector<Element*> shown;
    for (const SelectedElement& record : after) {
        if (Element* selected = record.GetElement())
            shown.push_back(selected);
    }
    owner->ShowElementProperties(shown);
    owner->RefreshColorwayItems();
    library->RedrawViews();
}

void ColorwayItemWidget::StartNameEdit()
{
    colorNameLabel->hide();
    lineEdit->show();
    // With the whole name selected, the first typed character replaces it.
    lineEdit->selectAll();
    lineEdit->setFocus();
}

void ColorwayItemWidget::CommitName()
{
    const QString text = lineEdit->text();
    colorNameLabel->setText(text);
    colorNameLabel->show();
    // Hiding a focused editor can emit editingFinished and so call this method again. That inner
    // pass may write the name; the outer one then finds it equal and stops.
    lineEdit->hide();
    // Only a changed name is written: the write refreshes the material's
    // users, which a cell being built or a cancelled edit must not cause.
    if (GetMaterial() == nullptr)
        return;
    // The name is changed on a full copy of the colour, which is then written back, so the colour
    // components survive a rename.
    KqColor color = GetColor();
    if (color.GetName() == text)
        return;
    color.SetName(text);
    SetColor(color);
}

void ColorwayItemWidget::CancelNameEdit()
{
    // The label still holds the name from before editing. It is copied back before the editor is
    // hidden, since the loss of focus can trigger a commit that would otherwise store the
    // abandoned text.
    lineEdit->setText(colorNameLabel->text());
    colorNameLabel->show();
    lineEdit->hide();
}

// Qt emits editingFinished on Return and on loss of focus. The browser is synchronised even if the
// commit found the name unchanged.
void ColorwayItemWidget::OnEditingFinished()
{
    CommitName();
    if (owner != nullptr)
        owner->SyncObjectBrowser(GetElement());
}

// Returning true keeps an event from the watched widget, false lets it through. The right button
// is dealt with first, so the branches for the swatch and the name never see its presses or
// releases.
bool ColorwayItemWidget::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
                       type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove;
    if (mouse && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
        return true;
    if (type == QEvent::MouseButtonPress && watched == label) {
        ToggleMaterialSelection(static_cast<QMouseEvent*>(event)->modifiers().testFlag(Qt::ShiftModifier));
        return true;
    }
    if (watched == lineEdit) {
        if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
            // Both press and release of Escape are consumed, so a dialog above does not take the
            // key as its own cancel. A second cancel merely repeats the same text and visibility.
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
                CancelNameEdit();
                return true;
            }
        }
        return false;
    }
    // The name works in two stages: a click on an unselected material selects it, and a later
    // click on the selected one opens the editor. Acting on release keeps the press from taking
    // the focus back from the editor. Without a material the release goes on as usual.
    if (watched == colorNameLabel && type == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (Material* material = GetMaterial()) {
            if (material->IsSelected())
                StartNameEdit();
            else
                ToggleMaterialSelection(static_cast<QMouseEvent*>(event)->modifiers().testFlag(Qt::ShiftModifier));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ColorwayItemWidget::contextMenuEvent(QContextMenuEvent* event)
{
    // Accepted so that the row under the cell opens no menu either.
    event->accept();
}

} // namespace Quilvane
