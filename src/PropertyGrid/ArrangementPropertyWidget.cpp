#include "PropertyGrid/ArrangementPropertyWidget.h"

#include "KqWidget/KqPropertyItem.h"
#include "PropertyGrid/KqComboBox.h"
#include "PropertyGrid/KqSpinSlider.h"
#include "PropertyGrid/KqSpinSliderListT.h"
#include "Quilvanix.h"
#include "Source/Ingredient/Element/ElementType.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternList.h"

namespace Quilvane {

ArrangementPropertyWidget::ArrangementPropertyWidget(const PropertyPageContext& pageContext, QWidget* parent)
    : QWidget(parent)
    , PropertyEditorUtil(pageContext)
    , hostWidget(parent)
{
    SetupPage(this, QStringLiteral("Arrangement Property"), false);
    setWindowFlags(Qt::FramelessWindowHint);

    // The point's setter takes the symmetric partner to the partner point
    // itself; the twin rule would put both on the same point.
    pointEditor = new KqComboBoxT<Pattern, int>(&Pattern::SetArrangementPointIndex, &Pattern::GetArrangementPointIndex,
                                                &Pattern::ArrangementPointNames, tr("Point Name"), this);
    pointEditor->SetSymmetryFlag(false);
    pointEditor->SetRefreshPage(this);
    pointEditor->SetPageContext(GetContext());
    AddRow(pointEditor, false);

    auto* shapeStyle =
        new KqComboBoxT<Pattern, int>(&Pattern::SetArrangementShapeType, &Pattern::GetArrangementShapeType,
                                      &Pattern::ArrangementShapeTypeNames, tr("Shape Style"), this);
    dependentRows.push_back(AddRow(shapeStyle, true));

    const auto addListSlider = [this](PropertySetter<PatternList, int> setter, PropertyGetter<PatternList, int> getter,
                                      const QString& label) {
        auto* slider = new KqSpinSliderListT<int>(setter, getter, label, this);
        slider->SetRange(0, 100);
        slider->SetPageContext(GetContext());
        dependentRows.push_back(AddRow(slider, false));
        listSliders.push_back(slider);
    };
    addListSlider(&PatternList::SetArcLengthSliderValue, &PatternList::GetArcLengthSliderValue, tr("Position X"));
    addListSlider(&PatternList::SetHeightSliderValue, &PatternList::GetHeightSliderValue, tr("Position Y"));
    addListSlider(&PatternList::SetOffsetSliderValue, &PatternList::GetOffsetSliderValue, tr("Offset"));

    // The setter turns a mirrored partner the other way itself.
    auto* orientation =
        new KqSpinSliderT<Pattern, int>(&Pattern::SetArrangementOrientationSliderValue,
                                        &Pattern::GetArrangementOrientationSliderValue, tr("Orientation"), this);
    orientation->SetRange(0, 360);
    orientation->SetSymmetryFlag(false);
    dependentRows.push_back(AddRow(orientation, true));
}

ArrangementPropertyWidget::~ArrangementPropertyWidget() = default;

void ArrangementPropertyWidget::SetSelection(const std::vector<Element*>& elements)
{
    selectedElements = elements;
    if (elements.empty()) {
        hide();
        return;
    }
    show();
    Element* wholePattern = Quilvanix::FindFirstOfSelectionKind(ELEMENT_2D_PATTERN, elements);
    std::vector<Element*> sorted = elements;
    SortUniqueSelection(sorted);
    if (dynamic_cast<Pattern*>(wholePattern) == nullptr)
        return;

    PatternList patterns(false);
    for (Element* element : sorted) {
        if (auto* pattern = dynamic_cast<Pattern*>(element))
            patterns.push_back(pattern);
    }

    pointEditor->SetElements(sorted);
    const bool placed = pointEditor->GetValue() >= 0;
    for (KqPropertyItem* row : dependentRows)
        row->SetItemVisible(placed);
    if (!placed)
        return;
    PropertyEditorUtil::SetSelection(sorted);
    for (KqSubPropertyItemT* slider : listSliders)
        slider->SetElementsWithList(sorted, &patterns);
}

} // namespace Quilvane
