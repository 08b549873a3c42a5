/*
 * Builds the notch page and fits its rows to the selection. The constructor binds each editor to a
 * setter and getter pair and leaves the page hidden. SetSelection then reduces the selection to
 * its notches, decides which conditional rows they allow, and passes them to the base, which
 * refreshes the editors. The row pointers kept by the constructor are what SetSelection switches
 * later.
 */
#include "PropertyGrid/NotchPropertyWidget.h"

#include <QCoreApplication>
#include <QLabel>

#include "KqWidget/KqPropertyItem.h"
#include "PropertyGrid/KqCheckbox.h"
#include "PropertyGrid/KqComboBox.h"
#include "PropertyGrid/KqDoubleSpinbox.h"
#include "PropertyGrid/KqEditorT.h"
#include "Source/Ingredient/Element/Element.h"
#include "Source/PatternEditor/Shape/Notch.h"

namespace Quilvane {

namespace {

constexpr int kNotchType = 74;
// Index of "Perpendicular" in the angle modes: it hides the angle value.
constexpr int kPerpendicularMode = 0;

QString Text(const char* text)
{
    return QCoreApplication::translate("NotchPropertyWidget", text);
}

} // namespace

NotchPropertyWidget::NotchPropertyWidget(const PropertyPageContext& pageContext, QWidget* parent)
    : QWidget(parent)
    , PropertyEditorUtil(pageContext)
{
    SetupPage(this, QStringLiteral("Notch"), true);
    setWindowFlags(Qt::FramelessWindowHint);

    // The name goes to the symmetric twins but not to instanced copies.
    AddRow(new KqEditorT<Element>(&Element::SetName, &Element::GetName, Text("Name"), this), true);

    typeEditor = new KqComboBoxT<Notch, int>(&Notch::SetTypeIndex, &Notch::GetTypeIndex, &Notch::GetTypeNames,
                                             Text("Type"), this);
    AddRow(typeEditor, true);
    typeEditor->SetInstanceFlag(true);

    angleModeEditor = new KqComboBoxT<Notch, int>(&Notch::SetCustomAngle, &Notch::IsCustomAngle,
                                                  &Notch::GetAngleModeNames, Text("Angle"), this);
    KqPropertyItem* angleRow = AddRow(angleModeEditor, true);
    // Choosing index 0 in the mode box disables the dependent value editor that is attached below.
    angleModeEditor->SetDisablingIndex(kPerpendicularMode);
    angleModeEditor->SetInstanceFlag(true);

    // Zero is a valid angle here; the value row has no caption of its own.
    angleValueEditor =
        new KqDoubleSpinboxT<Notch, float>(&Notch::SetLocalAngle, &Notch::GetLocalAngle, true, Text("Angle"), this);
    angleValueEditor->SetRange(0.0, 360.0);
    angleValueEditor->LabelWidget()->setText(QString());
    // The value editor shares the angle mode's row, which is why its own caption is blanked.
    AddPropertyRow(angleRow, angleValueEditor, true);
    angleValueEditor->SetInstanceFlag(true);
    angleModeEditor->AddDependentItem(angleValueEditor);
    angleRow->UpdateBackgroundImage();

    directionEditor = new KqComboBoxT<Notch, int>(&Notch::SetDirectionIndex, &Notch::GetDirectionIndex,
                                                  &Notch::GetDirectionNames, Text("Direction"), this);
    directionRow = AddRow(directionEditor, true);
    directionEditor->SetInstanceFlag(true);

    flipEditor = new KqCheckboxT<Notch>(&Notch::SetFlip, &Notch::IsFlipped, Text("Flip"), true, this);
    AddRow(flipEditor, true);
    flipEditor->SetInstanceFlag(true);

    AddSpacer();
    hide();
}

NotchPropertyWidget::~NotchPropertyWidget() = default;

void NotchPropertyWidget::SetSelection(const std::vector<Element*>& elements)
{
    if (elements.empty()) {
        hide();
        return;
    }
    show();
    std::vector<Element*> sorted = elements;
    // Works on a copy, as the caller's list is const; an element selected twice is handled once.
    SortUniqueSelection(sorted);
    std::vector<Element*> notches;
    for (Element* element : sorted) {
        // Both the type code and the cast must match, which makes the unchecked static_cast in the
        // loop below valid.
        if (element->GetType() == kNotchType && dynamic_cast<Notch*>(element) != nullptr)
            notches.push_back(element);
    }
    // A selection without a single notch hides the page again, undoing the show() above, and the
    // base keeps its previous selection.
    if (notches.empty()) {
        hide();
        return;
    }

    bool direction = false;
    bool anyPerpendicular = false;
    for (Element* element : notches) {
        const auto* notch = static_cast<const Notch*>(element);
        // The two flags combine in opposite ways: one notch with a direction choice is enough to
        // show Direction, while one perpendicular notch is enough to hide the angle value. Modes
        // 1, 0, 1 therefore hide the value for all three.
        direction = direction || notch->HasDirectionChoice();
        anyPerpendicular = anyPerpendicular || notch->IsCustomAngle() == 0;
    }
    // Decided before the editors refresh, so that their own show or hide
    // leaves a hidden Direction row hidden.
    directionRow->SetItemVisible(direction);
    angleValueEditor->SetItemHidden(anyPerpendicular);
    // The qualified name is needed, as a plain call would recurse into this method. Only notches
    // are handed over, so other selected elements stay out of the page's edits.
    PropertyEditorUtil::SetSelection(notches);
}

} // namespace Quilvane
