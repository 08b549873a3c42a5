#include "PropertyGrid/PageMeasure2D.h"

#include <QGridLayout>

#include "KqWidget/KqPropertyItem.h"
#include "PropertyGrid/MeasureDirectionCheckbox.h"
#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Element/ElementType.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

struct DirectionRow {
    const char* label;
    int code;
    PropertySetter<Shape2D, bool> setter;
    PropertyGetter<Shape2D, bool> getter;
};

// Rows of each section in page order.
const DirectionRow kCenterRows[] = {
    {QT_TRANSLATE_NOOP("Quilvane::PageMeasure2D", "Left"), 1, &Shape2D::SetShowCenterMeasureLeft,
     &Shape2D::GetShowCenterMeasureLeft},
    {QT_TRANSLATE_NOOP("Quilvane::PageMeasure2D", "Right"), 3, &Shape2D::SetShowCenterMeasureRight,
     &Shape2D::GetShowCenterMeasureRight},
    {QT_TRANSLATE_NOOP("Quilvane::PageMeasure2D", "Up"), 0, &Shape2D::SetShowCenterMeasureUP,
     &Shape2D::GetShowCenterMeasureUP},
    {QT_TRANSLATE_NOOP("Quilvane::PageMeasure2D", "Down"), 2, &Shape2D::SetShowCenterMeasureDown,
     &Shape2D::GetShowCenterMeasureDown},
};
const DirectionRow kOutlineRows[] = {
    {QT_TRANSLATE_NOOP("Quilvane::PageMeasure2D", "Left"), 5, &Shape2D::SetShowOutMeasureLeft,
     &Shape2D::GetShowOutMeasureLeft},
    {QT_TRANSLATE_NOOP("Quilvane::PageMeasure2D", "Right"), 7, &Shape2D::SetShowOutMeasureRight,
     &Shape2D::GetShowOutMeasureRight},
    {QT_TRANSLATE_NOOP("Quilvane::PageMeasure2D", "Up"), 4, &Shape2D::SetShowOutMeasureUP,
     &Shape2D::GetShowOutMeasureUP},
    {QT_TRANSLATE_NOOP("Quilvane::PageMeasure2D", "Down"), 6, &Shape2D::SetShowOutMeasureDown,
     &Shape2D::GetShowOutMeasureDown},
};

// A closed shape whose every outline point and segment is selected: only
// then does a measure from its own outline exist.
bool IsWhollySelectedClosedShape(Element* element)
{
    const auto* shape = dynamic_cast<const Shape2D*>(element);
    return shape != nullptr && shape->GetLineList().IsClosed() && shape->IsWhollySelected(false);
}

// A pattern selected only in part is handed over as the pattern itself: it
// stands for its selected segments and points, which have measures of their
// own.
bool IsPatternSelectedInPart(Element* element)
{
    const auto* shape = dynamic_cast<const Shape2D*>(element);
    return shape != nullptr && element->GetType() == ELEMENT_2D_PATTERN &&
           (shape->HasSelectedPoint() || shape->HasSelectedLine()) && !shape->IsWhollySelected(true);
}

} // namespace

PageMeasure2D::PageMeasure2D(const PropertyPageContext& pageContext, QWidget* parent, KqPropertyItem* hostTitle)
    : QWidget(parent)
    , PropertyEditorUtil(pageContext)
{
    (void)hostTitle;
    buttonPage = false;
    // The host's scroll area holds the page.
    SetupPage(this, QStringLiteral("Measure2DProperty"), false);
    if (layout() == nullptr)
        new QGridLayout(this);
    setWindowFlags(Qt::FramelessWindowHint);
    const ColorAndStyleSheet* theme = ColorAndStyleSheet::GetInstance();
    setStyleSheet(QStringLiteral("QWidget {background: %1;}QWidget QComboBox {background: %2; border: 1px "
                                 "solid;border-left-color: %3; border-top-color: %3; border-right-color: %4; "
                                 "border-bottom-color: %4;}")
                      .arg(theme->bgBase1DepthColor, theme->bgInputBoxNormalColor, theme->borderTop1DepthColor,
                           theme->borderBottom1DepthColor));

    // Checked by name: the button page lives above this layer.
    buttonPage = parent != nullptr && parent->inherits("Quilvane::ButtonPropertyWidget");

    const QString titleColor = theme->highlightGroupColor;
    auto addSection = [&](const QString& title, const DirectionRow(&rows)[4]) {
        KqPropertyItem* section = AddTitleRow(title, titleColor);
        for (const DirectionRow& row : rows) {
            auto* box = new MeasureDirectionCheckbox(row.code, row.setter, row.getter, tr(row.label), this);
            AddPropertyRow(section, box, true);
        }
        section->CollapseSubItems();
        return section;
    };
    centerSection = addSection(tr("To Center"), kCenterRows);
    outlineSection = addSection(tr("To Outline"), kOutlineRows);
}

PageMeasure2D::~PageMeasure2D() = default;

void PageMeasure2D::SetSelection(const std::vector<Element*>& elements)
{
    std::vector<Element*> list = elements;
    if (list.empty()) {
        PropertyEditorUtil::SetSelection(list);
        hide();
        return;
    }
    show();
    SortUniqueSelection(list);
    PropertyEditorUtil::SetSelection(list);

    bool showCenter = false;
    bool showOutline = false;
    const PatternEditor* editor = GetContext().patternEditor;
    if (editor != nullptr && editor->IsMeasureFeedbackOn()) {
        for (Element* element : list) {
            if (buttonPage) {
                showCenter = true;
                continue;
            }
            const int type = element->GetType();
            if (type == ELEMENT_2D_SHAPE || type == ELEMENT_2D_POINT || type == ELEMENT_2D_LINE ||
                type == PrintTexture::kElementType || IsPatternSelectedInPart(element))
                showCenter = true;
            if ((type == ELEMENT_2D_SHAPE || type == PrintTexture::kElementType) &&
                IsWhollySelectedClosedShape(element))
                showOutline = true;
        }
    }
    centerSection->SetItemVisible(showCenter);
    outlineSection->SetItemVisible(showOutline);
}

} // namespace Quilvane
