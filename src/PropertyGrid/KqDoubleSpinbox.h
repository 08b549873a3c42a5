#pragma once

#include <vector>

#include <QEvent>
#include <QString>

#include "PropertyGrid/KqNumberFieldT.h"
#include "PropertyGrid/KqPropertyWidgetT.h"
#include "Source/Common/ResizingWidget/KqResizingWidgetInterface.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"
#include "ui_KqDoubleSpinbox.h"

namespace Quilvane {

namespace DoubleSpinboxDetail {
// Whether the field, showing shown, shows the value at its decimals.
bool ShowsValue(double shown, double value, int decimals);
// Tells the user that the field takes no zero.
void ShowZeroRefused();
} // namespace DoubleSpinboxDetail

// A real property of the selected elements of type E as a label and a small
// spin box; it behaves as the integer field (KqSpinbox) and adds a refusal of
// zero where the property must not be 0. A typed "," counts as the decimal
// point; the field shows numbers with ".".
template <class E, class V>
class KqDoubleSpinbox : public KqPropertyWidgetT<E, V>, public KqResizingWidgetInterface, public ::Ui::KqDoubleSpinbox {
public:
    KqDoubleSpinbox(const QString& labelText, QWidget* parent)
        : KqPropertyWidgetT<E, V>(parent, labelText)
        , KqResizingWidgetInterface(this)
    {
        this->setupUi(this);
        Initialise();
        LabelWidget()->setText(labelText);
    }

    // The form's label; the name alone would also reach the bound label text.
    QLabel* LabelWidget() const { return Ui_KqDoubleSpinbox::label; }

    void ConnectSignals(bool connect) override
    {
        numberField.ConnectValue(this, &KqPropertyWidget::OnEditingFinished, connect);
    }

    V GetValue() override { return static_cast<V>(doubleSpinBox->value()); }
    bool IsValue(const V& value) override
    {
        return DoubleSpinboxDetail::ShowsValue(static_cast<double>(GetValue()), static_cast<double>(value),
                                               doubleSpinBox->decimals());
    }

    // Nothing in the unbound form.
    virtual void SetEditable(bool editable) { (void)editable; }
    virtual void CommitIfDifferent() {}

    void SetRange(double minimum, double maximum)
    {
        ConnectSignals(false);
        numberField.SetRange(minimum, maximum);
        ConnectSignals(true);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (numberField.IsField(watched))
            return numberField.FilterField(event);
        return numberField.FilterPress(watched, event) || KqPropertyWidgetT<E, V>::eventFilter(watched, event);
    }

protected:
    KqNumberFieldT<QDoubleSpinBox> numberField;
    // When clear, a committed 0 is refused.
    bool allowZero = true;

private:
    void Initialise()
    {
        KqNumberFieldT<QDoubleSpinBox>::Options options;
        options.look = NumberField::EditingLook::DoubleSpinbox;
        options.restingSelector = QStringLiteral("QDoubleSpinBox");
        options.commaAsPoint = true;
        options.selectWhenReadOnly = false;
        options.restIconWhenDisabled = false;
        numberField.Attach(this, *this, {doubleSpinBox, lbNone, lbEdit}, options);
        numberField.onReturn = [this](bool) { CommitIfDifferent(); };
        numberField.onWheel = [this] { Q_EMIT this->kqEditingFinishedWithChanges(); };
        boxCheck->hide();
        frame->setStyleSheet(QStringLiteral("background-color: %1; border: none;")
                                 .arg(ColorAndStyleSheet::GetInstance()->bgBase1DepthColor));
        ConnectSignals(true);
    }
};

// The bound form: reads and writes the property through the getter and the
// setter of E, one undo record per commit.
template <class E, class V>
class KqDoubleSpinboxT : public KqDoubleSpinbox<E, V> {
public:
    KqDoubleSpinboxT(PropertySetter<E, V> setter, PropertyGetter<E, V> getter, bool allowZeroValue,
                     const QString& labelText, bool recordUndoFlag, int level, QWidget* parent)
        : KqDoubleSpinbox<E, V>(labelText, parent)
    {
        this->Bind(setter, getter, recordUndoFlag, level);
        this->allowZero = allowZeroValue;
        this->SetRange(-1000000000.0, 1000000000.0);
    }
    KqDoubleSpinboxT(PropertySetter<E, V> setter, PropertyGetter<E, V> getter, bool allowZeroValue,
                     const QString& labelText, QWidget* parent)
        : KqDoubleSpinboxT(setter, getter, allowZeroValue, labelText, true, 0, parent)
    {
    }

    void SetEditable(bool editable) override
    {
        this->LabelWidget()->setEnabled(editable);
        this->doubleSpinBox->setEnabled(editable);
        this->doubleSpinBox->setReadOnly(!editable);
        this->SetItemEnabled(editable);
        const QString colour = this->ColorStyle(this->IsMixed());
        this->LabelWidget()->setStyleSheet(colour);
        this->doubleSpinBox->setStyleSheet(QStringLiteral("border-color: transparent; %1").arg(colour));
    }

    void SetElements(const std::vector<Element*>& elements) override
    {
        this->ConnectSignals(false);
        V first{};
        const bool found = this->ReadSelection(elements, first);
        SetEditable(this->IsItemEnabled());
        if (found)
            this->doubleSpinBox->setValue(static_cast<double>(first));
        this->SetEnabledUnlessLocked(found && !this->IsItemHidden());
        this->ConnectSignals(true);
    }

    void OnEditingFinished() override
    {
        if (!CheckNonZero())
            return;
        this->ConnectSignals(false);
        const V value = this->GetValue();
        this->ApplyValue(value);
        this->ConnectSignals(true);
        if (static_cast<double>(value) == this->numberField.ValueAtFocusIn())
            Q_EMIT this->kqEditingFinished();
        else
            Q_EMIT this->kqEditingFinishedWithChanges();
    }

    void CommitIfDifferent() override
    {
        if (!CheckNonZero())
            return;
        this->ConnectSignals(false);
        const V shown = this->GetValue();
        if (this->AnyDiffersFromShown())
            SetValueWithUndo<E, V>(*this, this->GetLabel(), this->getter, this->setter, this->dependentSetter,
                                   this->dependentGetter, shown, this->recordUndo, this->updateLevel);
        this->ConnectSignals(true);
    }

private:
    // False, with the field back at its value from focus-in and a message,
    // when it shows a 0 that the property does not take.
    bool CheckNonZero()
    {
        if (this->allowZero || this->doubleSpinBox->value() != 0.0)
            return true;
        this->ConnectSignals(false);
        this->doubleSpinBox->setValue(this->numberField.ValueAtFocusIn());
        this->ConnectSignals(true);
        DoubleSpinboxDetail::ShowZeroRefused();
        return false;
    }
};

} // namespace Quilvane
