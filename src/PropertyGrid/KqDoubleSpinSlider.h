#pragma once

#include <optional>
#include <vector>

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QSize>
#include <QString>
#include <QWheelEvent>

#include "PropertyGrid/KqPropertyWidgetT.h"
#include "PropertyGrid/KqSpinSlider.h"
#include "PropertyGrid/KqSpinbox.h"
#include "Source/Common/FabricSliderTables.h"
#include "Source/Common/ResizingWidget/KqResizingWidgetInterface.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"
#include "ui_KqDoubleSpinSlider.h"

namespace Quilvane {

namespace DoubleSpinSliderDetail {
// The real value as the line edit shows it: fixed-point with the decimals.
QString RealText(double value, int decimals);
} // namespace DoubleSpinSliderDetail

// A real property of the selected elements of type E that spans orders of
// magnitude, set with a short slider: the slider and a spin box show an
// integer position, which a table of the mapping kind turns into the real
// value (PhysicalPropertyFromUIValue) and back (PhysicalPropertyToUIValue).
// A second row, opened and closed by the user, shows the real value in a
// line edit where it can also be typed exactly; the value written to the
// elements is always the real value.
template <class E, class V = float>
class KqDoubleSpinSlider : public KqPropertyWidgetT<E, V>,
                           public KqResizingWidgetInterface,
                           public ::Ui::KqDoubleSpinSlider {
public:
    KqDoubleSpinSlider(const QString& labelText, const QString& unitText, QWidget* parent, int kind)
        : KqPropertyWidgetT<E, V>(parent, labelText)
        , KqResizingWidgetInterface(this)
    {
        this->setupUi(this);
        Initialise();
        mappingKind = kind;
        if (!labelText.isEmpty())
            lbPropertyName->setText(labelText);
        if (!unitText.isEmpty())
            lbPropertyScale->setText(unitText);
        spinBox->setButtonSymbols(QAbstractSpinBox::NoButtons);
        ConnectSignals(true);
    }

    void SetRange(int minimum, int maximum)
    {
        ConnectSignals(false);
        hSlider->setRange(minimum, maximum);
        hSlider->setPageStep(SpinSliderDetail::PageStep(minimum, maximum));
        spinBox->setRange(minimum, maximum);
        ConnectSignals(true);
    }
    void SetDecimals(int value) { decimals = value; }
    int GetDecimals() const { return decimals; }
    int GetMappingKind() const { return mappingKind; }

    void ConnectSignals(bool connect) override
    {
        if (connect) {
            QObject::connect(hSlider, &QSlider::valueChanged, this, &KqPropertyWidget::OnSliderValueChange,
                             Qt::UniqueConnection);
            QObject::connect(hSlider, &QSlider::sliderPressed, this, &KqPropertyWidget::OnSliderPress,
                             Qt::UniqueConnection);
            QObject::connect(hSlider, &QSlider::sliderReleased, this, &KqPropertyWidget::OnSliderRelease,
                             Qt::UniqueConnection);
            QObject::connect(spinBox, &QSpinBox::valueChanged, this, &KqPropertyWidget::OnEditingFinished,
                             Qt::UniqueConnection);
            QObject::connect(lineReal, &QLineEdit::editingFinished, this, &KqPropertyWidget::OnSetRealTextValue,
                             Qt::UniqueConnection);
        } else {
            QObject::disconnect(hSlider, &QSlider::valueChanged, this, &KqPropertyWidget::OnSliderValueChange);
            QObject::disconnect(hSlider, &QSlider::sliderPressed, this, &KqPropertyWidget::OnSliderPress);
            QObject::disconnect(hSlider, &QSlider::sliderReleased, this, &KqPropertyWidget::OnSliderRelease);
            QObject::disconnect(spinBox, &QSpinBox::valueChanged, this, &KqPropertyWidget::OnEditingFinished);
            QObject::disconnect(lineReal, &QLineEdit::editingFinished, this, &KqPropertyWidget::OnSetRealTextValue);
        }
    }

    // The real value the line edit shows; 0 for text that is no number.
    V GetValue() override { return static_cast<V>(TypedValue().value_or(0.0)); }
    // At the decimals the line edit shows.
    bool IsValue(const V& value) override
    {
        return DoubleSpinSliderDetail::RealText(static_cast<double>(value), decimals) ==
               DoubleSpinSliderDetail::RealText(static_cast<double>(GetValue()), decimals);
    }

    // The real value of a slider position, and the position of a real value.
    V RealOfPosition(int position) const { return static_cast<V>(PhysicalPropertyFromUIValue(position, mappingKind)); }
    int PositionOfReal(V value) const { return PhysicalPropertyToUIValue(static_cast<float>(value), mappingKind); }

    // The line edit shows the value, the slider and the spin box its
    // position (as their ranges clamp it).
    void SetShownRealValue(V value)
    {
        lineReal->setText(DoubleSpinSliderDetail::RealText(static_cast<double>(value), decimals));
        lineReal->setCursorPosition(0);
        hSlider->setValue(PositionOfReal(value));
        spinBox->setValue(hSlider->value());
    }

    void OnShowRealValue() override { ShowRealRow(true); }
    void OnHideRealValue() override { ShowRealRow(false); }
    void ShowRealRow(bool show)
    {
        lbClose->setVisible(show);
        lbOpen->setVisible(!show);
        lbPropertyScale->setVisible(show);
        lbRealNone->setVisible(show);
        lineReal->setVisible(show);
        lbRealModif->setVisible(false);
    }

    // Enter in the spin box or the line edit on an unchanged value. Nothing
    // in the unbound form.
    virtual void CommitIfDifferent() {}
    virtual void CommitRealIfDifferent() {}

    // The unbound form keeps its three fields in step and signals each event
    // of the slider; its page reads and writes the value.
    void OnEditingFinished() override
    {
        ConnectSignals(false);
        ShowPosition(spinBox->value());
        ConnectSignals(true);
    }
    void OnSetRealTextValue() override
    {
        if (skipRealText) {
            skipRealText = false;
            return;
        }
        const std::optional<double> typed = TypedValue();
        ConnectSignals(false);
        if (typed) {
            hSlider->setValue(PositionOfReal(static_cast<V>(*typed)));
            spinBox->setValue(hSlider->value());
        }
        ConnectSignals(true);
    }
    void OnSliderPress() override { Q_EMIT this->SliderChanged(KqSubPropertyItemT::SliderPressed); }
    void OnSliderValueChange() override
    {
        ConnectSignals(false);
        spinBox->setValue(hSlider->value());
        ShowPosition(hSlider->value());
        ConnectSignals(true);
        Q_EMIT this->SliderChanged(KqSubPropertyItemT::ValueSet);
    }
    void OnSliderRelease() override { Q_EMIT this->SliderChanged(KqSubPropertyItemT::SliderReleased); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == spinBox || watched == hSlider)
            return FilterPositionField(event);
        if (watched == lineReal)
            return FilterRealField(event);
        if (event->type() == QEvent::MouseButtonPress) {
            if (watched == spinBox->findChild<QLineEdit*>())
                return NumberField::SelectAllOnFirstPress(static_cast<QLineEdit*>(watched));
            if (watched == lbOpen)
                OnShowRealValue();
            else if (watched == lbClose)
                OnHideRealValue();
            else if (watched == lbSliderNone) {
                spinBox->setFocus(Qt::MouseFocusReason);
                spinBox->selectAll();
            } else if (watched == lbRealNone) {
                lineReal->setFocus(Qt::MouseFocusReason);
                lineReal->selectAll();
            }
        }
        return KqPropertyWidgetT<E, V>::eventFilter(watched, event);
    }

protected:
    // The line edit's text as a real number; none for text that is no
    // finite number, which no commit writes.
    std::optional<double> TypedValue() const { return NumberField::ParseTypedNumber(lineReal->text()); }

    // The line edit shows the real value of the position.
    void ShowPosition(int position)
    {
        hSlider->setValue(position);
        lineReal->setText(DoubleSpinSliderDetail::RealText(static_cast<double>(RealOfPosition(position)), decimals));
        lineReal->setCursorPosition(0);
    }

    int mappingKind = kSliderNone;
    int decimals = 2;
    int valueAtFocusIn = 0;
    QString textAtFocusIn;
    QString textColour;
    // Set at focus-in of the spin box or the slider, cleared when the mouse
    // leaves either: the wheel steps the position only while it is set.
    bool editing = false;
    // Set when the line edit loses the focus: the unbound form ignores the
    // editingFinished() that follows.
    bool skipRealText = false;
    NumberField::WheelSteps wheelSteps;

private:
    void Initialise()
    {
        skipRealText = false;
        editing = false;
        NumberField::ShowEditingIcon(lbSliderNone, lbSliderModif, false);
        ShowRealRow(false);
        frameReal->setStyleSheet(QStringLiteral("QFrame{background: %1;} QWidget{background: %1;} "
                                                "QLabel{background: %1;}")
                                     .arg(ColorAndStyleSheet::GetInstance()->bgBase1DepthColor));
        for (QObject* watched :
             {static_cast<QObject*>(spinBox), static_cast<QObject*>(lineReal), static_cast<QObject*>(hSlider),
              static_cast<QObject*>(lbOpen), static_cast<QObject*>(lbClose),
              static_cast<QObject*>(spinBox->findChild<QLineEdit*>()), static_cast<QObject*>(lbSliderNone),
              static_cast<QObject*>(lbRealNone)})
            watched->installEventFilter(this);
        spinBox->setContextMenuPolicy(Qt::NoContextMenu);
        spinBox->setLocale(QLocale::c());
        spinBox->setStyleSheet(QStringLiteral("border-color: transparent;"));
        decimals = 2;
        hSlider->setStyleSheet(NumberField::SliderStyle(false));
        const QSize icon(19, 19);
        SetScaledPixmap(lbOpen, icon, QStringLiteral(":/Quilvanix/Resources/Property/ui_close.svg"));
        SetScaledPixmap(lbClose, icon, QStringLiteral(":/Quilvanix/Resources/Property/ui_open.svg"));
        const QString none = QStringLiteral(":/Quilvanix/Resources/Property/icon_adjust_none.svg");
        const QString over = QStringLiteral(":/Quilvanix/Resources/Property/icon_adjust_over.svg");
        SetScaledPixmap(lbSliderNone, icon, none);
        SetScaledPixmap(lbSliderModif, icon, over);
        SetScaledPixmap(lbRealNone, icon, none);
        SetScaledPixmap(lbRealModif, icon, over);
    }

    bool FilterPositionField(QEvent* event)
    {
        switch (event->type()) {
        case QEvent::FocusIn:
            NumberField::ShowEditingIcon(lbSliderNone, lbSliderModif, true);
            editing = true;
            wheelSteps.Reset();
            valueAtFocusIn = spinBox->value();
            textColour = NumberField::TextColourOf(spinBox->styleSheet());
            spinBox->setStyleSheet(NumberField::EditingStyle(NumberField::EditingLook::Bordered, textColour));
            hSlider->setStyleSheet(NumberField::SliderStyle(true));
            return false;
        case QEvent::FocusOut:
            NumberField::ShowEditingIcon(lbSliderNone, lbSliderModif, false);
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
            spinBox->setFocus(Qt::MouseFocusReason);
            if (const int notches = wheelSteps.Take(*static_cast<QWheelEvent*>(event)); notches != 0)
                spinBox->setValue(spinBox->value() + spinBox->singleStep() * notches);
            event->accept();
            return true;
        case QEvent::Leave: editing = false; return false;
        default: return false;
        }
    }

    bool FilterRealField(QEvent* event)
    {
        switch (event->type()) {
        case QEvent::FocusIn:
            NumberField::ShowEditingIcon(lbRealNone, lbRealModif, true);
            textAtFocusIn = lineReal->text();
            textColour = NumberField::TextColourOf(lineReal->styleSheet());
            lineReal->setStyleSheet(NumberField::EditingStyle(NumberField::EditingLook::Bordered, textColour));
            skipRealText = false;
            return false;
        case QEvent::FocusOut:
            NumberField::ShowEditingIcon(lbRealNone, lbRealModif, false);
            lineReal->setStyleSheet(NumberField::RestingStyle(QStringLiteral("QLineEdit"), textColour));
            skipRealText = true;
            return false;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Escape) {
                lineReal->setText(textAtFocusIn);
                return false;
            }
            if (key != Qt::Key_Return && key != Qt::Key_Enter)
                return false;
            // Losing the focus makes the line edit report the typed text.
            lineReal->clearFocus();
            if (lineReal->text() == textAtFocusIn)
                CommitRealIfDifferent();
            return true;
        }
        case QEvent::MouseButtonPress: return NumberField::SelectAllOnFirstPress(lineReal);
        default: return false;
        }
    }
};

// The bound form. A drag writes the real value of every position it passes
// live, without a record, and leaves one record at release; a position set
// in the spin box, a slider step by a key or a click into the groove, and a
// real value typed into the line edit commit one record each.
template <class E, class V = float>
class KqDoubleSpinSliderT : public KqDoubleSpinSlider<E, V> {
public:
    KqDoubleSpinSliderT(const QString& labelText, const QString& unitText, PropertySetter<E, V> setter,
                        PropertyGetter<E, V> getter, int kind, QWidget* parent)
        : KqDoubleSpinSlider<E, V>(labelText, unitText, parent, kind)
    {
        this->setter = setter;
        this->getter = getter;
        this->recordUndo = true;
        this->updateLevel = 0;
    }

    void SetElements(const std::vector<Element*>& elements) override
    {
        this->ConnectSignals(false);
        V first{};
        const bool found = this->ReadSelection(elements, first);
        const ColorAndStyleSheet& theme = *ColorAndStyleSheet::GetInstance();
        const bool mixed = this->IsMixed();
        const QString colour = mixed ? theme.fontInputBoxErrorColor : theme.fontListNormalColor;
        const QString labelStyle =
            (mixed ? QStringLiteral("QLabel { color: %1;}") : QStringLiteral("QLabel { color : %1;}")).arg(colour);
        this->lbPropertyName->setStyleSheet(labelStyle);
        this->lbPropertyScale->setStyleSheet(labelStyle);
        this->spinBox->setStyleSheet(QStringLiteral("QSpinBox { border-color: transparent; color: %1;}").arg(colour));
        this->lineReal->setStyleSheet(QStringLiteral("QLineEdit { border-color: transparent; color: %1;}").arg(colour));
        if (found)
            this->SetShownRealValue(first);
        this->SetEnabledUnlessLocked(found && !this->IsItemHidden());
        this->ConnectSignals(true);
    }

    void OnEditingFinished() override
    {
        this->ConnectSignals(false);
        const int position = this->spinBox->value();
        this->ShowPosition(position);
        Write(this->RealOfPosition(position), this->recordUndo);
        this->ConnectSignals(true);
    }

    void OnSetRealTextValue() override
    {
        // The line edit reports every loss of focus; only a changed text is
        // an edit.
        if (this->lineReal->text() == this->textAtFocusIn)
            return;
        CommitTypedValue();
    }

    void OnSliderPress() override
    {
        this->ConnectSignals(false);
        SnapshotValues<E, V>(*this, SelectedOfType(), this->getter);
        this->ConnectSignals(true);
    }

    void OnSliderValueChange() override
    {
        this->ConnectSignals(false);
        const int position = this->hSlider->value();
        this->spinBox->setValue(position);
        this->ShowPosition(position);
        if (this->hSlider->isSliderDown()) {
            // A drag: the elements follow live; the release records.
            SnapshotValuesIfNone<E, V>(*this, SelectedOfType(), this->getter);
            Write(this->RealOfPosition(position), false);
        } else {
            // A key or a click into the groove: one step with its own record.
            Write(this->RealOfPosition(position), this->recordUndo);
        }
        this->ConnectSignals(true);
    }

    void OnSliderRelease() override
    {
        this->ConnectSignals(false);
        // The value as the line edit shows it, rounded to its decimals.
        const V value = this->GetValue();
        std::vector<V> values;
        std::vector<unsigned> ids;
        this->template CopySnapshot<V>(values, ids);
        CommitSliderValue<E, V>(*this, this->GetLabel(), std::move(values), ids, this->getter, this->setter,
                                this->dependentSetter, this->dependentGetter, this->setter, value, this->recordUndo,
                                this->updateLevel);
        this->ConnectSignals(true);
    }

    // A uniform selection keeps its value, also one that lies past the
    // slider's range: only a mixed one takes the real value of the position.
    void CommitIfDifferent() override
    {
        this->ConnectSignals(false);
        const std::vector<V> values = this->template CollectValues<E, V>(this->GetSelectedElements(), this->getter);
        const bool mixed = values.size() >= 2 && AnyDiffers(values.front());
        this->ConnectSignals(true);
        if (mixed)
            OnEditingFinished();
    }

    void CommitRealIfDifferent() override
    {
        const std::optional<double> typed = this->TypedValue();
        if (typed && AnyDiffers(static_cast<V>(*typed)))
            CommitTypedValue();
    }

private:
    // The typed real value, exactly as typed: the slider and the spin box
    // go to its position as far as their ranges reach. Text that is no
    // number is refused: the line edit shows the text from focus-in again
    // and nothing is written.
    void CommitTypedValue()
    {
        const std::optional<double> typed = this->TypedValue();
        this->ConnectSignals(false);
        if (!typed) {
            this->lineReal->setText(this->textAtFocusIn);
            this->lineReal->setCursorPosition(0);
        } else {
            const V value = static_cast<V>(*typed);
            this->hSlider->setValue(this->PositionOfReal(value));
            this->spinBox->setValue(this->hSlider->value());
            Write(value, this->recordUndo);
            this->textAtFocusIn = this->lineReal->text();
        }
        this->ConnectSignals(true);
    }

    void Write(V value, bool record)
    {
        SetValueWithUndo<E, V>(*this, this->GetLabel(), this->getter, this->setter, this->dependentSetter,
                               this->dependentGetter, value, record, this->updateLevel);
    }

    std::vector<E*> SelectedOfType() const
    {
        std::vector<E*> typed;
        CollectElementsOfType<E>(this->GetSelectedElements(), typed);
        return typed;
    }

    // Whether, over a selection of two or more, an element holds another
    // value than the given one.
    bool AnyDiffers(V shown) const
    {
        if (this->GetSelectedElements().size() < 2)
            return false;
        for (const V& value : this->template CollectValues<E, V>(this->GetSelectedElements(), this->getter))
            if (!SamePropertyValue(value, shown))
                return true;
        return false;
    }
};

} // namespace Quilvane
