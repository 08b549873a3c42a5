#pragma once

#include <optional>
#include <type_traits>
#include <vector>

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QSize>
#include <QString>
#include <QWheelEvent>

#include "PropertyGrid/KqPropertyWidgetT.h"
#include "Source/Common/ResizingWidget/KqResizingWidgetInterface.h"
#include "Source/Common/SaturatingCast.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"
#include "ui_KqSpinbox.h"

class QLabel;
class QWheelEvent;

namespace Quilvane {

// What the number fields of the property rows share: they look like plain
// text until edited, take the input-box look while they have the focus, let
// the wheel step them only after a click into them, and read typed numbers
// with "." or "," whatever the user's locale.
namespace NumberField {

// The text colour a style sheet names after " color:" up to the next ";"
// (the blank after the colon kept); empty when it names none.
QString TextColourOf(const QString& styleSheet);

enum class EditingLook {
    Spinbox, // the integer field's sheet, without selector
    DoubleSpinbox, // the real field's sheet, for QDoubleSpinBox
    Bordered, // the real-value slider's fields: with a one-pixel border
};
// The look of a field while it is edited, with the text colour when there is one.
QString EditingStyle(EditingLook look, const QString& colour);
// The look of a field at rest: transparent, with the text colour when there is one.
QString RestingStyle(const QString& selector, const QString& colour);
// The filled part of a slider's groove, while edited or at rest.
QString SliderStyle(bool editing);
// Shows the one of the two icons beside a field that fits its state.
void ShowEditingIcon(QLabel* restIcon, QLabel* editIcon, bool editing);

// Whole wheel notches of 120, from deltas that may come in smaller steps
// (touchpads): the remainder waits for the next event.
class WheelSteps {
public:
    int Take(const QWheelEvent& event);
    void Reset() { rest = 0; }

private:
    int rest = 0;
};

// The first press into a field's text selects it all: true when it did, and
// the press is then consumed; a second press places the cursor.
bool SelectAllOnFirstPress(QLineEdit* edit);
// A typed "," goes to the receiver as "."; true when the event was such a key.
bool TranslateDecimalComma(QObject* receiver, QEvent* event);
// A typed real number, with "." or "," as decimal separator; none for text
// that is no finite number.
std::optional<double> ParseTypedNumber(const QString& text);

// A property value as an integer field shows it: a real value truncated
// and clamped (NaN as 0).
template <class V>
int ToFieldInt(V value)
{
    if constexpr (std::is_floating_point_v<V>)
        return SaturatingCast<int>(value);
    else
        return static_cast<int>(value);
}

} // namespace NumberField

// An integer property of the selected elements of type E as a label and a
// small spin box. The spin box commits a typed value when it is accepted
// (Return, or the focus leaving), Up and Down each step, and a wheel notch
// while the field is being edited. Return on an unchanged value re-applies
// it over a mixed selection (CommitIfDifferent); Escape puts back the value
// the field had when editing began. The unbound form only edits; its page
// sets its value and listens to its signals.
template <class E, class V>
class KqSpinbox : public KqPropertyWidgetT<E, V>, public KqResizingWidgetInterface, public ::Ui::KqSpinbox {
public:
    KqSpinbox(const QString& labelText, QWidget* parent)
        : KqPropertyWidgetT<E, V>(parent, labelText)
        , KqResizingWidgetInterface(this)
    {
        this->setupUi(this);
        Initialise();
        LabelWidget()->setText(labelText);
    }

    // The form's label; the name alone would also reach the bound label text.
    QLabel* LabelWidget() const { return Ui_KqSpinbox::label; }

    void ConnectSignals(bool connect) override
    {
        if (connect)
            QObject::connect(spinBox, &QSpinBox::valueChanged, this, &KqPropertyWidget::OnEditingFinished,
                             Qt::UniqueConnection);
        else
            QObject::disconnect(spinBox, &QSpinBox::valueChanged, this, &KqPropertyWidget::OnEditingFinished);
    }

    V GetValue() override { return static_cast<V>(spinBox->value()); }
    bool IsValue(const V& value) override { return value == GetValue(); }

    // Enter on an unchanged value. Nothing in the unbound form.
    virtual void CommitIfDifferent() {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == spinBox)
            return FilterSpinBox(event);
        if (watched == spinBox->findChild<QLineEdit*>() && event->type() == QEvent::MouseButtonPress)
            return NumberField::SelectAllOnFirstPress(static_cast<QLineEdit*>(watched));
        if (watched == lbNone && event->type() == QEvent::MouseButtonPress) {
            spinBox->setFocus(Qt::MouseFocusReason);
            spinBox->selectAll();
        }
        return KqPropertyWidgetT<E, V>::eventFilter(watched, event);
    }

protected:
    int valueAtFocusIn = 0;
    QString textColour;
    // Set at focus-in, cleared when the mouse leaves: the wheel steps the
    // value only while it is set, and scrolls the page otherwise.
    bool editing = false;
    NumberField::WheelSteps wheelSteps;

private:
    void Initialise()
    {
        NumberField::ShowEditingIcon(lbNone, lbEdit, false);
        spinBox->setButtonSymbols(QAbstractSpinBox::NoButtons);
        spinBox->setContextMenuPolicy(Qt::NoContextMenu);
        spinBox->setLocale(QLocale::c());
        spinBox->installEventFilter(this);
        spinBox->findChild<QLineEdit*>()->installEventFilter(this);
        spinBox->setStyleSheet(QStringLiteral("border-color: transparent;"));
        frame->setStyleSheet(QStringLiteral("background-color: %1; border: none;")
                                 .arg(ColorAndStyleSheet::GetInstance()->bgBase1DepthColor));
        lbNone->installEventFilter(this);
        ConnectSignals(true);
        const QSize icon(19, 19);
        SetScaledPixmap(lbNone, icon, QStringLiteral(":/Quilvanix/Resources/Property/icon_adjust_none.svg"));
        SetScaledPixmap(lbEdit, icon, QStringLiteral(":/Quilvanix/Resources/Property/icon_adjust_over.svg"));
    }

    bool FilterSpinBox(QEvent* event)
    {
        switch (event->type()) {
        case QEvent::FocusIn:
            NumberField::ShowEditingIcon(lbNone, lbEdit, true);
            editing = true;
            wheelSteps.Reset();
            valueAtFocusIn = spinBox->value();
            textColour = NumberField::TextColourOf(spinBox->styleSheet());
            spinBox->setStyleSheet(NumberField::EditingStyle(NumberField::EditingLook::Spinbox, textColour));
            return false;
        case QEvent::FocusOut:
            NumberField::ShowEditingIcon(lbNone, lbEdit, false);
            spinBox->setStyleSheet(NumberField::RestingStyle(QStringLiteral("QSpinBox"), textColour));
            return false;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Escape) {
                spinBox->setValue(valueAtFocusIn);
                return false;
            }
            if (key != Qt::Key_Return && key != Qt::Key_Enter)
                return false;
            // Losing the focus makes the spin box accept the typed text,
            // which commits through OnEditingFinished when it changed.
            spinBox->clearFocus();
            if (spinBox->value() == valueAtFocusIn)
                CommitIfDifferent();
            return true;
        }
        case QEvent::Wheel:
            if (!editing) {
                event->ignore();
                return true;
            }
            StepByWheel(*static_cast<QWheelEvent*>(event));
            event->accept();
            return true;
        case QEvent::Leave: editing = false; return false;
        default: return false;
        }
    }

    void StepByWheel(const QWheelEvent& event)
    {
        spinBox->setFocus(Qt::MouseFocusReason);
        const int notches = wheelSteps.Take(event);
        if (notches != 0)
            spinBox->setValue(spinBox->value() + spinBox->singleStep() * notches);
    }
};

// The bound form: reads and writes the property through the getter and the
// setter of E, one undo record per commit.
template <class E, class V>
class KqSpinboxT : public KqSpinbox<E, V> {
public:
    KqSpinboxT(PropertySetter<E, V> setter, PropertyGetter<E, V> getter, const QString& labelText, QWidget* parent)
        : KqSpinbox<E, V>(labelText, parent)
    {
        this->setter = setter;
        this->getter = getter;
        this->recordUndo = true;
        this->updateLevel = 0;
        this->ClearDependentItems();
    }

    void SetElements(const std::vector<Element*>& elements) override
    {
        this->ConnectSignals(false);
        V first{};
        const bool found = this->ReadSelection(elements, first);
        const QString colour = this->ColorStyle(this->IsMixed());
        this->LabelWidget()->setStyleSheet(colour);
        this->spinBox->setStyleSheet(QStringLiteral("border-color: transparent; %1").arg(colour));
        this->spinBox->setReadOnly(!this->IsItemEnabled());
        if (found)
            this->spinBox->setValue(NumberField::ToFieldInt(first));
        this->SetEnabledUnlessLocked(found && !this->IsItemHidden());
        this->ConnectSignals(true);
    }

    void OnEditingFinished() override
    {
        this->ConnectSignals(false);
        this->ApplyValue(this->GetValue());
        this->ConnectSignals(true);
        Q_EMIT this->kqEditingFinished();
    }

    void CommitIfDifferent() override
    {
        this->ConnectSignals(false);
        const V shown = this->GetValue();
        if (AnyDiffers())
            SetValueWithUndo<E, V>(*this, this->GetLabel(), this->getter, this->setter, this->dependentSetter,
                                   this->dependentGetter, shown, this->recordUndo, this->updateLevel);
        this->ConnectSignals(true);
    }

private:
    // Whether, over a selection of two or more, an element holds another
    // value than the field shows (at the precision it shows).
    bool AnyDiffers()
    {
        if (this->GetSelectedElements().size() < 2)
            return false;
        for (const V& value : this->template CollectValues<E, V>(this->GetSelectedElements(), this->getter))
            if (!this->IsValue(value))
                return true;
        return false;
    }
};

} // namespace Quilvane
