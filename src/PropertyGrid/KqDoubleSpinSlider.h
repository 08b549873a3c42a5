#pragma once

#include <optional>
#include <vector>

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSize>
#include <QString>

#include "PropertyGrid/KqNumberFieldT.h"
#include "PropertyGrid/KqPropertyWidgetT.h"
#include "PropertyGrid/KqSpinSlider.h"
#include "Source/Common/FabricSliderTables.h"
#include "Source/Common/ResizingWidget/KqResizingWidgetInterface.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"
#include "ui_KqDoubleSpinSlider.h"

namespace Quilvane {

namespace DoubleSpinSliderDetail {
// The real value as the line edit shows it: fixed-point with the decimals.
QString RealText(double value, int decimals);
// The real value a slider of the kind reads from the text; none for text
// it refuses. The fabric's physical values (kinds 0 to 12) take "," or "."
// as the decimal separator, one of them at most and no group separators,
// and cannot be negative; other kinds read every "," as ".". Text that
// is no finite number is refused for every kind.
std::optional<double> ParseRealText(const QString& text, int kind);
// Whether a typed value of the kind lies on its scale, from the real value
// of position 0 to that of the top position: the slider could not show one
// beyond. Every value of the kinds outside 0 to 12 does.
bool OnScale(double value, int kind, int topPosition);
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
        ConnectSignals(true);
    }

    void SetRange(int minimum, int maximum)
    {
        ConnectSignals(false);
        numberField.SetRange(minimum, maximum);
        ConnectSignals(true);
    }
    void SetDecimals(int value) { decimals = value; }
    int GetDecimals() const { return decimals; }
    int GetMappingKind() const { return mappingKind; }

    void ConnectSignals(bool connect) override
    {
        this->ConnectSlider(hSlider, &KqPropertyWidget::OnSliderValueChange, connect);
        numberField.ConnectValue(this, &KqPropertyWidget::OnEditingFinished, connect);
        if (connect)
            QObject::connect(lineReal, &QLineEdit::editingFinished, this, &KqPropertyWidget::OnSetRealTextValue,
                             Qt::UniqueConnection);
        else
            QObject::disconnect(lineReal, &QLineEdit::editingFinished, this, &KqPropertyWidget::OnSetRealTextValue);
    }

    // The real value the line edit shows, also one past the scale that the
    // elements hold; 0 for text that is no number.
    V GetValue() override
    {
        return static_cast<V>(DoubleSpinSliderDetail::ParseRealText(lineReal->text(), mappingKind).value_or(0.0));
    }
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
        } else {
            lineReal->setText(textAtFocusIn);
            lineReal->setCursorPosition(0);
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
        if (numberField.IsField(watched))
            return numberField.FilterField(event);
        if (watched == lineReal)
            return FilterRealField(event);
        if (numberField.FilterPress(watched, event))
            return true;
        if (event->type() == QEvent::MouseButtonPress) {
            if (watched == lbOpen)
                OnShowRealValue();
            else if (watched == lbClose)
                OnHideRealValue();
            else if (watched == lbRealNone) {
                lineReal->setFocus(Qt::MouseFocusReason);
                lineReal->selectAll();
            }
        }
        return KqPropertyWidgetT<E, V>::eventFilter(watched, event);
    }

protected:
    // The line edit's text as a real number on the scale; none for text the
    // row refuses, which no commit writes.
    std::optional<double> TypedValue() const
    {
        const std::optional<double> value = DoubleSpinSliderDetail::ParseRealText(lineReal->text(), mappingKind);
        if (!value || !DoubleSpinSliderDetail::OnScale(*value, mappingKind, spinBox->maximum()))
            return std::nullopt;
        return value;
    }

    // The line edit shows the real value of the position.
    void ShowPosition(int position)
    {
        hSlider->setValue(position);
        lineReal->setText(DoubleSpinSliderDetail::RealText(static_cast<double>(RealOfPosition(position)), decimals));
        lineReal->setCursorPosition(0);
    }

    // The position's spin box and the slider edit as one field.
    KqNumberFieldT<QSpinBox> numberField;
    int mappingKind = kSliderNone;
    int decimals = 2;
    QString textAtFocusIn;
    // The line edit's text colour from focus-in.
    QString textColour;
    // Set when the line edit loses the focus: the unbound form ignores the
    // editingFinished() that follows.
    bool skipRealText = false;

private:
    void Initialise()
    {
        skipRealText = false;
        KqNumberFieldT<QSpinBox>::Options options;
        options.look = NumberField::EditingLook::Bordered;
        options.restingSelector = QStringLiteral("QSpinBox");
        numberField.Attach(this, *this, {spinBox, lbSliderNone, lbSliderModif, hSlider}, options);
        numberField.onReturn = [this](bool unchanged) {
            if (unchanged)
                CommitIfDifferent();
        };
        ShowRealRow(false);
        frameReal->setStyleSheet(QStringLiteral("QFrame{background: %1;} QWidget{background: %1;} "
                                                "QLabel{background: %1;}")
                                     .arg(ColorAndStyleSheet::GetInstance()->bgBase1DepthColor));
        for (QObject* watched : {static_cast<QObject*>(lineReal), static_cast<QObject*>(lbOpen),
                                 static_cast<QObject*>(lbClose), static_cast<QObject*>(lbRealNone)})
            watched->installEventFilter(this);
        decimals = 2;
        const QSize icon(19, 19);
        SetScaledPixmap(lbOpen, icon, QStringLiteral(":/Quilvanix/Resources/Property/ui_close.svg"));
        SetScaledPixmap(lbClose, icon, QStringLiteral(":/Quilvanix/Resources/Property/ui_open.svg"));
        SetScaledPixmap(lbRealNone, icon, QStringLiteral(":/Quilvanix/Resources/Property/icon_adjust_none.svg"));
        SetScaledPixmap(lbRealModif, icon, QStringLiteral(":/Quilvanix/Resources/Property/icon_adjust_over.svg"));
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
        this->Bind(setter, getter);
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
        SnapshotValues<E, V>(*this, this->SelectedOfType(), this->getter);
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
            SnapshotValuesIfNone<E, V>(*this, this->SelectedOfType(), this->getter);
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
        this->CommitDrag(value);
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
    // go to its position as far as their ranges reach. Text the row refuses
    // (TypedValue) leaves the line edit with the text from focus-in again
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
