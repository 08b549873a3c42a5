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
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"
#include "ui_KqDoubleSpinbox.h"

namespace Quilvane {

namespace DoubleSpinboxDetail {
// A wheel of notches added to the value: the step worked out in double
// precision and narrowed, the sum taken in single precision, as the value
// is held.
double WheelStepped(double value, double singleStep, int notches);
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
        if (connect)
            QObject::connect(doubleSpinBox, &QDoubleSpinBox::valueChanged, this, &KqPropertyWidget::OnEditingFinished,
                             Qt::UniqueConnection);
        else
            QObject::disconnect(doubleSpinBox, &QDoubleSpinBox::valueChanged, this,
                                &KqPropertyWidget::OnEditingFinished);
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
        doubleSpinBox->setRange(minimum, maximum);
        ConnectSignals(true);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == doubleSpinBox)
            return FilterSpinBox(event);
        if (watched == doubleSpinBox->findChild<QLineEdit*>() && event->type() == QEvent::MouseButtonPress &&
            !doubleSpinBox->isReadOnly())
            return NumberField::SelectAllOnFirstPress(static_cast<QLineEdit*>(watched));
        if (watched == lbNone && event->type() == QEvent::MouseButtonPress && lbNone->isEnabled()) {
            doubleSpinBox->setFocus(Qt::MouseFocusReason);
            doubleSpinBox->selectAll();
        }
        return KqPropertyWidgetT<E, V>::eventFilter(watched, event);
    }

protected:
    double valueAtFocusIn = 0.0;
    QString textColour;
    // Set at focus-in, cleared when the mouse leaves: the wheel steps the
    // value only while it is set.
    bool editing = false;
    // When clear, a committed 0 is refused.
    bool allowZero = true;
    NumberField::WheelSteps wheelSteps;

private:
    void Initialise()
    {
        NumberField::ShowEditingIcon(lbNone, lbEdit, false);
        boxCheck->hide();
        doubleSpinBox->setButtonSymbols(QAbstractSpinBox::NoButtons);
        doubleSpinBox->setContextMenuPolicy(Qt::NoContextMenu);
        doubleSpinBox->setLocale(QLocale::c());
        doubleSpinBox->installEventFilter(this);
        doubleSpinBox->findChild<QLineEdit*>()->installEventFilter(this);
        doubleSpinBox->setStyleSheet(QStringLiteral("border-color: transparent;"));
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
            valueAtFocusIn = doubleSpinBox->value();
            textColour = NumberField::TextColourOf(doubleSpinBox->styleSheet());
            doubleSpinBox->setStyleSheet(
                NumberField::EditingStyle(NumberField::EditingLook::DoubleSpinbox, textColour));
            return false;
        case QEvent::FocusOut:
            NumberField::ShowEditingIcon(lbNone, lbEdit, false);
            doubleSpinBox->setStyleSheet(NumberField::RestingStyle(QStringLiteral("QDoubleSpinBox"), textColour));
            return false;
        case QEvent::KeyPress: {
            // The spin box hands its keys to its line edit past any filter.
            if (NumberField::TranslateDecimalComma(doubleSpinBox, event))
                return true;
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Escape) {
                doubleSpinBox->setValue(valueAtFocusIn);
                return false;
            }
            if (key != Qt::Key_Return && key != Qt::Key_Enter)
                return false;
            // Losing the focus makes the spin box accept the typed text,
            // which commits through OnEditingFinished when it changed.
            doubleSpinBox->clearFocus();
            CommitIfDifferent();
            return true;
        }
        case QEvent::Wheel:
            if (!editing) {
                event->ignore();
                return true;
            }
            doubleSpinBox->setFocus(Qt::MouseFocusReason);
            if (const int notches = wheelSteps.Take(*static_cast<QWheelEvent*>(event)); notches != 0)
                doubleSpinBox->setValue(
                    DoubleSpinboxDetail::WheelStepped(doubleSpinBox->value(), doubleSpinBox->singleStep(), notches));
            Q_EMIT this->kqEditingFinishedWithChanges();
            event->accept();
            return true;
        case QEvent::Leave: editing = false; return false;
        default: return false;
        }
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
        this->setter = setter;
        this->getter = getter;
        this->allowZero = allowZeroValue;
        this->recordUndo = recordUndoFlag;
        this->updateLevel = level;
        this->SetRange(-1000000000.0, 1000000000.0);
        this->ClearDependentItems();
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
        if (static_cast<double>(value) == this->valueAtFocusIn)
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
        if (AnyDiffers())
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
        this->doubleSpinBox->setValue(this->valueAtFocusIn);
        this->ConnectSignals(true);
        DoubleSpinboxDetail::ShowZeroRefused();
        return false;
    }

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
