#pragma once

#include <vector>

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QSize>
#include <QString>
#include <QWheelEvent>

#include "PropertyGrid/KqPropertyWidgetT.h"
#include "PropertyGrid/KqSpinbox.h"
#include "Source/Common/ResizingWidget/KqResizingWidgetInterface.h"
#include "ui_KqSpinSlider.h"

namespace Quilvane {

namespace SpinSliderDetail {
// The slider's page step over a range: a tenth of it, truncated toward zero.
int PageStep(int minimum, int maximum);
} // namespace SpinSliderDetail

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
        hSlider->setRange(minimum, maximum);
        hSlider->setPageStep(SpinSliderDetail::PageStep(minimum, maximum));
        spinBox->setRange(minimum, maximum);
        ConnectSignals(true);
    }

    void ConnectSignals(bool connect) override
    {
        if (connect) {
            QObject::connect(spinBox, &QSpinBox::valueChanged, this, &KqPropertyWidget::OnSetSpinValue,
                             Qt::UniqueConnection);
            QObject::connect(hSlider, &QSlider::valueChanged, this, &KqPropertyWidget::OnSetSliderValue,
                             Qt::UniqueConnection);
            QObject::connect(hSlider, &QSlider::sliderPressed, this, &KqPropertyWidget::OnSliderPress,
                             Qt::UniqueConnection);
            QObject::connect(hSlider, &QSlider::sliderReleased, this, &KqPropertyWidget::OnSliderRelease,
                             Qt::UniqueConnection);
        } else {
            QObject::disconnect(spinBox, &QSpinBox::valueChanged, this, &KqPropertyWidget::OnSetSpinValue);
            QObject::disconnect(hSlider, &QSlider::valueChanged, this, &KqPropertyWidget::OnSetSliderValue);
            QObject::disconnect(hSlider, &QSlider::sliderPressed, this, &KqPropertyWidget::OnSliderPress);
            QObject::disconnect(hSlider, &QSlider::sliderReleased, this, &KqPropertyWidget::OnSliderRelease);
        }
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
        if (watched == spinBox || watched == hSlider)
            return FilterField(event);
        if (watched == spinBox->findChild<QLineEdit*>() && event->type() == QEvent::MouseButtonPress &&
            !spinBox->isReadOnly())
            return NumberField::SelectAllOnFirstPress(static_cast<QLineEdit*>(watched));
        if (watched == labelNone && event->type() == QEvent::MouseButtonPress) {
            spinBox->setFocus(Qt::MouseFocusReason);
            spinBox->selectAll();
        }
        return KqPropertyWidgetT<E, V>::eventFilter(watched, event);
    }

protected:
    int valueAtFocusIn = 0;
    QString textColour;
    // Set at focus-in of the spin box or the slider, cleared when the mouse
    // leaves either: the wheel steps the value only while it is set.
    bool editing = false;
    NumberField::WheelSteps wheelSteps;

private:
    void Initialise()
    {
        NumberField::ShowEditingIcon(labelNone, labelModif, false);
        spinBox->installEventFilter(this);
        spinBox->findChild<QLineEdit*>()->installEventFilter(this);
        hSlider->installEventFilter(this);
        spinBox->setButtonSymbols(QAbstractSpinBox::NoButtons);
        spinBox->setContextMenuPolicy(Qt::NoContextMenu);
        spinBox->setLocale(QLocale::c());
        spinBox->setStyleSheet(QStringLiteral("border-color: transparent;"));
        hSlider->setStyleSheet(NumberField::SliderStyle(false));
        labelNone->installEventFilter(this);
        ConnectSignals(true);
        const QSize icon(19, 19);
        SetScaledPixmap(labelNone, icon, QStringLiteral(":/Quilvanix/Resources/Property/icon_adjust_none.svg"));
        SetScaledPixmap(labelModif, icon, QStringLiteral(":/Quilvanix/Resources/Property/icon_adjust_over.svg"));
    }

    bool FilterField(QEvent* event)
    {
        switch (event->type()) {
        case QEvent::FocusIn:
            NumberField::ShowEditingIcon(labelNone, labelModif, true);
            editing = true;
            wheelSteps.Reset();
            valueAtFocusIn = spinBox->value();
            textColour = NumberField::TextColourOf(spinBox->styleSheet());
            spinBox->setStyleSheet(NumberField::EditingStyle(NumberField::EditingLook::Spinbox, textColour));
            hSlider->setStyleSheet(NumberField::SliderStyle(true));
            return false;
        case QEvent::FocusOut:
            NumberField::ShowEditingIcon(labelNone, labelModif, false);
            spinBox->setStyleSheet(NumberField::RestingStyle(QStringLiteral("QSpinBox"), textColour));
            hSlider->setStyleSheet(NumberField::SliderStyle(false));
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
            // which commits through OnSetSpinValue when it changed.
            spinBox->clearFocus();
            if (spinBox->value() == valueAtFocusIn)
                CommitIfDifferent();
            else
                Q_EMIT this->kqEditingFinishedWithChanges();
            return true;
        }
        case QEvent::Wheel:
            if (!editing) {
                event->ignore();
                return true;
            }
            spinBox->setFocus(Qt::MouseFocusReason);
            if (const int notches = wheelSteps.Take(*static_cast<QWheelEvent*>(event)); notches != 0)
                spinBox->setValue(spinBox->value() + spinBox->singleStep() * notches);
            Q_EMIT this->kqEditingFinishedWithChanges();
            event->accept();
            return true;
        case QEvent::Leave: editing = false; return false;
        default: return false;
        }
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
        this->setter = setter;
        this->getter = getter;
        this->recordUndo = true;
        this->updateLevel = 0;
        this->ClearDependentItems();
    }
    KqSpinSliderT(PropertySetter<E, V> setter, PropertyGetter<E, V> getter, PropertyCollector<V> valueCollector,
                  const QString& labelText, QWidget* parent)
        : KqSpinSliderT(setter, getter, labelText, parent)
    {
        this->collector = valueCollector;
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
        this->ConnectSignals(false);
        SnapshotValues<E, V>(*this, SelectedOfType(), this->getter);
        Q_EMIT this->SliderChanged();
        this->ConnectSignals(true);
    }

    void OnSetSliderValue() override
    {
        this->ConnectSignals(false);
        this->spinBox->setValue(this->hSlider->value());
        if (this->hSlider->isSliderDown()) {
            // A drag: the elements follow live; the release records.
            SnapshotValuesIfNone<E, V>(*this, SelectedOfType(), this->getter);
            SetValueWithUndo<E, V>(*this, this->GetLabel(), this->getter, this->setter, this->dependentSetter,
                                   this->dependentGetter, this->GetValue(), false, this->updateLevel);
        } else {
            // A key or a click into the groove: a step of its own, with its
            // own record, as a value typed into the spin box.
            this->ApplyValue(this->GetValue());
        }
        Q_EMIT this->SliderChanged();
        this->ConnectSignals(true);
    }

    void OnSliderRelease() override
    {
        this->ConnectSignals(false);
        const V value = static_cast<V>(this->hSlider->value());
        std::vector<V> values;
        std::vector<unsigned> ids;
        this->template CopySnapshot<V>(values, ids);
        CommitSliderValue<E, V>(*this, this->GetLabel(), std::move(values), ids, this->getter, this->setter,
                                this->dependentSetter, this->dependentGetter, this->setter, value, this->recordUndo,
                                this->updateLevel);
        Q_EMIT this->SliderChanged();
        RefreshDependents();
        this->ConnectSignals(true);
    }

    void CommitIfDifferent() override
    {
        this->ConnectSignals(false);
        const bool differs = AnyDiffers();
        this->ConnectSignals(true);
        if (differs)
            OnSetSpinValue();
    }

private:
    std::vector<E*> SelectedOfType() const
    {
        std::vector<E*> typed;
        CollectElementsOfType<E>(this->GetSelectedElements(), typed);
        return typed;
    }

    void RefreshDependents()
    {
        const std::vector<Element*> elements = this->GetSelectedElements();
        for (KqSubPropertyItemT* dependent : this->GetDependentItems())
            if (dependent != nullptr)
                dependent->SetElements(elements);
    }

    // Whether, over a selection of two or more, an element holds another
    // value than the spin box shows.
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
