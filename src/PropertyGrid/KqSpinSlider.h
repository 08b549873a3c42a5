#pragma once

#include <vector>

#include <QEvent>
#include <QString>

#include "PropertyGrid/KqNumberFieldT.h"
#include "PropertyGrid/KqPropertyWidgetT.h"
#include "Source/Common/ResizingWidget/KqResizingWidgetInterface.h"
#include "ui_KqSpinSlider.h"

namespace Quilvane {

// A bounded integer property of the selected elements of type E as a label,
// a small spin box and a slider under it, which always show the same number.
// The spin box behaves as the integer field (KqSpinbox); the slider takes part
// in its editing look. The unbound form only keeps the two in step and
// signals SliderChanged() at a press and a release; its page reads the value.
template <class E, class V>
class KqSpinSlider : public KqPropertyWidgetT<E, V>, public KqResizingWidgetInterface, public ::Ui::KqSpinSlider {
public:
    KqSpinSlider(const QString& labelText, QWidget* parent)
        : KqPropertyWidgetT<E, V>(parent, labelText)
        , KqResizingWidgetInterface(this)
    {
        this->setupUi(this);
        Initialise();
        LabelWidget()->setText(labelText);
    }

    // The form's label; the name alone would also reach the bound label text.
    QLabel* LabelWidget() const { return Ui_KqSpinSlider::label; }

    void SetRange(int minimum, int maximum)
    {
        ConnectSignals(false);
        numberField.SetRange(minimum, maximum);
        ConnectSignals(true);
    }

    void ConnectSignals(bool connect) override
    {
        numberField.ConnectValue(this, &KqPropertyWidget::OnSetSpinValue, connect);
        this->ConnectSlider(hSlider, &KqPropertyWidget::OnSetSliderValue, connect);
    }

    V GetValue() override { return static_cast<V>(spinBox->value()); }
    bool IsValue(const V& value) override { return value == GetValue(); }

    // Nothing in the unbound form.
    virtual void SetEditable(bool editable) { (void)editable; }
    virtual void CommitIfDifferent() {}

    void OnSetSliderValue() override
    {
        ConnectSignals(false);
        spinBox->setValue(hSlider->value());
        ConnectSignals(true);
    }
    void OnSetSpinValue() override
    {
        ConnectSignals(false);
        hSlider->setValue(spinBox->value());
        ConnectSignals(true);
    }
    void OnSliderPress() override { Q_EMIT this->SliderChanged(); }
    void OnSliderRelease() override { Q_EMIT this->SliderChanged(); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (numberField.IsField(watched))
            return numberField.FilterField(event);
        return numberField.FilterPress(watched, event) || KqPropertyWidgetT<E, V>::eventFilter(watched, event);
    }

protected:
    // A press of the bound forms: the values at the press, for the record
    // the release leaves.
    template <class Snapshot>
    void PressSlider(Snapshot snapshot)
    {
        ConnectSignals(false);
        snapshot();
        Q_EMIT this->SliderChanged();
        ConnectSignals(true);
    }

    // A slider value of the bound forms, written with write(record): a drag
    // writes live without a record (taking the values at its start when no
    // press took them) and the release records; a key or a click into the
    // groove is a step with its own record, as a value typed into the spin
    // box.
    template <class SnapshotIfNone, class Write>
    void FollowSlider(SnapshotIfNone snapshotIfNone, Write write)
    {
        ConnectSignals(false);
        spinBox->setValue(hSlider->value());
        if (hSlider->isSliderDown()) {
            snapshotIfNone();
            write(false);
        } else {
            write(true);
        }
        Q_EMIT this->SliderChanged();
        ConnectSignals(true);
    }

    // The spin box and the slider edit as one field.
    KqNumberFieldT<QSpinBox> numberField;

private:
    void Initialise()
    {
        KqNumberFieldT<QSpinBox>::Options options;
        options.restingSelector = QStringLiteral("QSpinBox");
        options.selectWhenReadOnly = false;
        numberField.Attach(this, *this, {spinBox, labelNone, labelModif, hSlider}, options);
        // A changed value has committed through OnSetSpinValue.
        numberField.onReturn = [this](bool unchanged) {
            if (unchanged)
                CommitIfDifferent();
            else
                Q_EMIT this->kqEditingFinishedWithChanges();
        };
        numberField.onWheel = [this] { Q_EMIT this->kqEditingFinishedWithChanges(); };
        ConnectSignals(true);
    }
};

// The bound form. A drag of the slider writes every value it passes live,
// without a record, and leaves one undo record at release whose old values
// are those at the press. A value typed into the spin box, and a slider
// step by a key or a click into the groove, commit one record each.
template <class E, class V>
class KqSpinSliderT : public KqSpinSlider<E, V> {
public:
    KqSpinSliderT(PropertySetter<E, V> setter, PropertyGetter<E, V> getter, const QString& labelText, QWidget* parent)
        : KqSpinSlider<E, V>(labelText, parent)
    {
        this->Bind(setter, getter);
    }
    KqSpinSliderT(PropertySetter<E, V> setter, PropertyGetter<E, V> getter, PropertyCollector<V> valueCollector,
                  const QString& labelText, QWidget* parent)
        : KqSpinSliderT(setter, getter, labelText, parent)
    {
        this->collector = valueCollector;
    }
    // With the record flag and the update level of the edits' records.
    KqSpinSliderT(PropertySetter<E, V> setter, PropertyGetter<E, V> getter, const QString& labelText, bool recordUndo,
                  int updateLevel, QWidget* parent)
        : KqSpinSlider<E, V>(labelText, parent)
    {
        this->Bind(setter, getter, recordUndo, updateLevel);
    }

    void SetElements(const std::vector<Element*>& elements) override
    {
        this->ConnectSignals(false);
        V first{};
        const bool found = this->ReadSelection(elements, first);
        SetEditable(this->IsItemEnabled());
        if (found)
            this->spinBox->setValue(NumberField::ToFieldInt(first));
        this->SetEnabledUnlessLocked(found && !this->IsItemHidden());
        // The spin box's range has clamped the value.
        this->hSlider->setValue(this->spinBox->value());
        this->ConnectSignals(true);
    }

    void SetEditable(bool editable) override
    {
        this->LabelWidget()->setEnabled(editable);
        this->hSlider->setEnabled(editable);
        this->spinBox->setEnabled(editable);
        this->spinBox->setReadOnly(!editable);
        this->SetItemEnabled(editable);
        const QString colour = this->ColorStyle(this->IsMixed());
        this->LabelWidget()->setStyleSheet(colour);
        this->spinBox->setStyleSheet(QStringLiteral("QSpinBox { border-color: transparent; %1};").arg(colour));
    }

    void OnSetSpinValue() override
    {
        this->ConnectSignals(false);
        this->hSlider->setValue(this->spinBox->value());
        this->ApplyValue(this->GetValue());
        this->ConnectSignals(true);
    }

    void OnSliderPress() override
    {
        this->PressSlider([this] { SnapshotValues<E, V>(*this, this->SelectedOfType(), this->getter); });
    }

    void OnSetSliderValue() override
    {
        this->FollowSlider([this] { SnapshotValuesIfNone<E, V>(*this, this->SelectedOfType(), this->getter); },
                           [this](bool record) {
                               if (record)
                                   this->ApplyValue(this->GetValue());
                               else
                                   SetValueWithUndo<E, V>(*this, this->GetLabel(), this->getter, this->setter,
                                                          this->dependentSetter, this->dependentGetter,
                                                          this->GetValue(), false, this->updateLevel);
                           });
    }

    void OnSliderRelease() override
    {
        this->ConnectSignals(false);
        const V value = static_cast<V>(this->hSlider->value());
        this->CommitDrag(value);
        Q_EMIT this->SliderChanged();
        this->RefreshDependents();
        this->ConnectSignals(true);
    }

    void CommitIfDifferent() override
    {
        this->ConnectSignals(false);
        const bool differs = this->AnyDiffersFromShown();
        this->ConnectSignals(true);
        if (differs)
            OnSetSpinValue();
    }
};

} // namespace Quilvane
