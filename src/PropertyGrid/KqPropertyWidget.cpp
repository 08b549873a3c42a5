#include "PropertyGrid/KqPropertyWidget.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <QPoint>
#include <QSlider>

#include "Source/GuiBase/MainFrameBase.h"
#include "Source/GuiBase/StyledMenu.h"
#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Trim/ButtonStyleLibrary.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/Stitch/MultiStitchProperty.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"
#include "Source/PatternEditor/UnRe/UnReSelection.h"

namespace Quilvane {

namespace {

// Element type codes of the library pages whose rows select the items that
// own a matching element.
constexpr int kFabricCode = 34;
constexpr int kTopStitchStyleCode = 42;
constexpr int kButtonHeadStyleCode = 51;
constexpr int kButtonHoleStyleCode = 52;
constexpr int kPuckeringStyleCode = 62;

// The property editor's menu look.
constexpr int kPropertyEditorMenuStyle = 7;

// A topstitch style looks at the first five entries of its multi-stitch
// preset, as its lines do.
constexpr int kStitchEntriesOfStyle = 5;

// The material the stitch entry shows for its front in the current colourway.
Element* FrontMaterialOfStitch(const StitchProperty* stitch)
{
    const Material2D* current = stitch->GetMaterials().GetCurrent();
    return current != nullptr ? current->GetFace(0) : nullptr;
}

// Whether the style's preset, one of its first five enabled stitch entries or
// such an entry's front material is the element.
bool StyleHolds(const TopStitchStyleProperty* style, const Element* element)
{
    const MultiStitchProperty* preset = style->GetMultiStitch();
    if (preset == nullptr)
        return false;
    if (preset == element)
        return true;
    const int entries = std::min(preset->GetStitchCount(), kStitchEntriesOfStyle);
    for (int i = 0; i < entries; ++i) {
        const StitchProperty* stitch = preset->GetStitch(i);
        if (stitch == nullptr || !stitch->IsEnabled())
            continue;
        if (stitch == element || FrontMaterialOfStitch(stitch) == element)
            return true;
    }
    return false;
}

// Selects the first listed style that is the element or shows it as its
// front material.
template <class Library>
void SelectFirstStyleOwning(const Library& styles, Element* element)
{
    for (auto* style : styles) {
        if (style == nullptr)
            continue;
        if (style == element || style->GetMaterial(0) == element) {
            style->SelectUnlessLinkedSelected();
            return;
        }
    }
}

void SelectFabricsOwning(const Library& library, Element* element, bool matches)
{
    if (!matches)
        return;
    for (const std::shared_ptr<Fabric>& fabric : library.GetListedFabrics()) {
        if (!fabric)
            continue;
        if (fabric.get() == element) {
            fabric->SelectUnlessLinkedSelected();
            return;
        }
        if (dynamic_cast<Material*>(element) != nullptr &&
            (fabric->GetMaterial(0) == element || fabric->GetMaterial(1) == element))
            fabric->SelectUnlessLinkedSelected();
    }
}

} // namespace

KqPropertyWidget::KqPropertyWidget(QWidget* parent) : QWidget(parent) {}

KqPropertyWidget::~KqPropertyWidget() = default;

QString KqPropertyWidget::SelectSameText()
{
    return tr("Select All with Same Property");
}

void KqPropertyWidget::ConnectSignals(bool) {}

void KqPropertyWidget::ConnectSlider(const QSlider* slider, void (KqPropertyWidget::*onValue)(), bool connect)
{
    if (connect) {
        QObject::connect(slider, &QSlider::valueChanged, this, onValue, Qt::UniqueConnection);
        QObject::connect(slider, &QSlider::sliderPressed, this, &KqPropertyWidget::OnSliderPress, Qt::UniqueConnection);
        QObject::connect(slider, &QSlider::sliderReleased, this, &KqPropertyWidget::OnSliderRelease,
                         Qt::UniqueConnection);
    } else {
        QObject::disconnect(slider, &QSlider::valueChanged, this, onValue);
        QObject::disconnect(slider, &QSlider::sliderPressed, this, &KqPropertyWidget::OnSliderPress);
        QObject::disconnect(slider, &QSlider::sliderReleased, this, &KqPropertyWidget::OnSliderRelease);
    }
}
void KqPropertyWidget::OnEditingFinished() {}
void KqPropertyWidget::OnCheckValue() {}
void KqPropertyWidget::OnClick() {}
void KqPropertyWidget::OnCurrentIndexChanged(int) {}
void KqPropertyWidget::OnCurrentIndexChanged(QString) {}
void KqPropertyWidget::OnSetRealTextValue() {}
void KqPropertyWidget::OnSliderValueChange() {}
void KqPropertyWidget::OnSliderPress() {}
void KqPropertyWidget::OnSliderRelease() {}
void KqPropertyWidget::OnShowRealValue() {}
void KqPropertyWidget::OnHideRealValue() {}
void KqPropertyWidget::OnSetSliderValue() {}
void KqPropertyWidget::OnSetSpinValue() {}
void KqPropertyWidget::OnUpdateCustomProperty() {}

bool KqPropertyWidget::RunSelectSameMenu(const QPoint& globalPosition, const std::function<bool(Element*)>& matches)
{
    MainFrameBase* frame = GetPageContext().mainFrame;
    if (frame == nullptr)
        return false;
    StyledMenu* menu = frame->CreateStyledMenu({SelectSameText()}, kPropertyEditorMenuStyle);
    if (menu == nullptr)
        return false;
    const int chosen = menu->Run(globalPosition.x(), globalPosition.y());
    // The window owns its menus; a menu that is an object goes once its
    // event handling is over, any other at once.
    if (auto* object = dynamic_cast<QObject*>(menu))
        object->deleteLater();
    else
        delete menu;
    if (chosen != 0)
        return false;
    SelectAllWithSameProperty(matches);
    return true;
}

bool KqPropertyWidget::SelectAllWithSameProperty(const std::function<bool(Element*)>& matches)
{
    Library* library = GetPageContext().library;
    if (library == nullptr)
        return false;

    std::vector<SelectedElement> before;
    library->CollectSelectedElements(before);
    library->ClearSelection();

    // Selecting may register nothing, but the walk must not depend on it.
    std::vector<Element*> registered;
    for (const auto& [id, element] : UIDElement::GetInstance()->Elements())
        if (element != nullptr)
            registered.push_back(element);

    const int code = GetElementType();
    for (Element* element : registered) {
        const bool match = matches(element);
        switch (code) {
        case kFabricCode: SelectFabricsOwning(*library, element, match); break;
        case kTopStitchStyleCode:
            if (!match)
                break;
            for (TopStitchStyleProperty* style : library->GetListedTopStitchStyles())
                if (style != nullptr && StyleHolds(style, element))
                    style->SelectUnlessLinkedSelected();
            break;
        case kButtonHeadStyleCode:
            if (match)
                SelectFirstStyleOwning(library->GetListedButtonHeadStyles(), element);
            break;
        case kButtonHoleStyleCode:
            if (match)
                SelectFirstStyleOwning(library->GetListedButtonHoleStyles(), element);
            break;
        case kPuckeringStyleCode:
        default:
            if (match)
                element->SelectUnlessLinkedSelected();
            break;
        }
    }

    std::vector<SelectedElement> after;
    library->CollectSelectedElements(after);

    bool recorded = false;
    if (!IsSameSelection(before, after)) {
        if (code == kTopStitchStyleCode)
            library->RefreshTopStitchStylePanel();
        else if (code == kPuckeringStyleCode)
            library->RefreshSecondLibraryList();
        PatternEditor* editor = GetPageContext().patternEditor;
        UndoStackHolder* stack = GetPageContext().undoStack;
        if (stack == nullptr)
            stack = editor;
        if (stack != nullptr) {
            stack->AddUndo(std::make_unique<UnReSelection>(editor, std::move(before), std::move(after)));
            recorded = true;
        }
    }
    library->RedrawViews();
    return recorded;
}

} // namespace Quilvane
