#pragma once

#include <vector>

#include <QEvent>
#include <QString>

#include "PropertyGrid/KqNumberFieldT.h"
#include "PropertyGrid/KqPropertyWidgetT.h"
#include "Source/Common/ResizingWidget/KqResizingWidgetInterface.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"
#include "ui_KqSpinbox.h"

namespace Quilvane {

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
        numberField.ConnectValue(this, &KqPropertyWidget::OnEditingFinished, connect);
    }

    V GetValue() override { return static_cast<V>(spinBox->value()); }
    bool IsValue(const V& value) override { return value == GetValue(); }

    // Enter on an unchanged value. Nothing in the unbound form.
    virtual void CommitIfDifferent() {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (numberField.IsField(watched))
            return numberField.FilterField(event);
        return numberField.FilterPress(watched, event) || KqPropertyWidgetT<E, V>::eventFilter(watched, event);
    }

protected:
    KqNumberFieldT<QSpinBox> numberField;

private:
    void Initialise()
    {
        numberField.Attach(this, *this, {spinBox, lbNone, lbEdit},
                           {NumberField::EditingLook::Spinbox, QStringLiteral("QSpinBox")});
        numberField.onReturn = [this](bool unchanged) {
            if (unchanged)
                CommitIfDifferent();
        };
        frame->setStyleSheet(QStringLiteral("background-color: %1; border: none;")
                                 .arg(ColorAndStyleSheet::GetInstance()->bgBase1DepthColor));
        ConnectSignals(true);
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
        this->Bind(setter, getter);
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
        if (this->AnyDiffersFromShown())
            SetValueWithUndo<E, V>(*this, this->GetLabel(), this->getter, this->setter, this->dependentSetter,
                                   this->dependentGetter, shown, this->recordUndo, this->updateLevel);
        this->ConnectSignals(true);
    }
};

} // namespace Quilvane
