/*
 * Gives a spin box, with an optional slider and a pair of icons, the focus, key, wheel and mouse
 * behaviour of a number row. Attach stores the parts and must run first, because the other methods
 * use them unchecked. Events reach the field through the filter object installed there:
 * FilterField handles focus, keys and wheel, FilterPress the mouse presses, and both answer true
 * when the event is to go no further. Taking the focus records the value and text colour that
 * Escape, Return and the loss of focus use later. The free functions hold the style texts and the
 * arithmetic.
 */
#include "PropertyGrid/KqNumberFieldT.h"

#include <cmath>

#include <QApplication>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSize>
#include <QSlider>
#include <QSpinBox>
#include <QWheelEvent>

#include "PropertyGrid/KqPropertyWidget.h"
#include "Source/Common/ResizingWidget/KqResizingWidgetInterface.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"

namespace Quilvane {

namespace NumberField {

namespace {

// Qt reports wheel turns in eighths of a degree, and a usual notch is 15 degrees: 15 * 8 = 120.
constexpr int kNotch = 120;

QString FillEditingStyle(const QString& withColour, const QString& withoutColour, const QString& colour)
{
    const ColorAndStyleSheet& theme = *ColorAndStyleSheet::GetInstance();
    // An empty colour takes the sheet without %4, so no place marker is left unfilled.
    const QString& sheet = colour.isEmpty() ? withoutColour : withColour;
    QString filled = sheet.arg(theme.bgInputBoxNormalColor, theme.borderTop1DepthColor, theme.borderBottom1DepthColor);
    return colour.isEmpty() ? filled : filled.arg(colour);
}

} // namespace

QString TextColourOf(const QString& styleSheet)
{
    // The leading space keeps "background-color:" and "border-color:" from matching.
    // "border-color: transparent; color: red;" yields " red", with the space after the colon,
    // while "border-color: transparent;" alone yields an empty text.
    static const QString kKey = QStringLiteral(" color:");
    const qsizetype at = styleSheet.indexOf(kKey);
    if (at < 0)
        return {};
    const qsizetype from = at + kKey.size();
    const qsizetype end = styleSheet.indexOf(QLatin1Char(';'), from);
    // Without a closing semicolon the length is -1, which takes the rest of the sheet.
    return styleSheet.mid(from, end < 0 ? -1 : end - from);
}

QString EditingStyle(EditingLook look, const QString& colour)
{
    // %4 is filled after the theme's three colours, so that a colour text
    // holding "%" cannot disturb them.
    switch (look) {
    case EditingLook::Spinbox:
        return FillEditingStyle(QStringLiteral("background-color: %1;border-left-color: %2; border-top-color: %2; "
                                               "border-right-color: %3; border-bottom-color: %3;color: %4;"),
                                QStringLiteral("background-color: %1;border-left-color: %2; border-top-color: %2; "
                                               "border-right-color: %3; border-bottom-color: %3;"),
                                colour);
    case EditingLook::DoubleSpinbox:
        return FillEditingStyle(
            QStringLiteral("QDoubleSpinBox {background-color: %1;border-left-color: %2; border-top-color: %2; "
                           "border-right-color: %3; border-bottom-color: %3; color: %4;}"),
            QStringLiteral("QDoubleSpinBox {background-color: %1;border-left-color: %2; border-top-color: %2; "
                           "border-right-color: %3; border-bottom-color: %3;}"),
            colour);
    case EditingLook::Bordered:
        return FillEditingStyle(QStringLiteral("background-color: %1; border: 1px solid;border-left-color: %2; "
                                               "border-top-color: %2; border-right-color: %3; "
                                               "border-bottom-color: %3;color: %4;"),
                                QStringLiteral("background-color: %1; border: 1px solid;border-left-color: %2; "
                                               "border-top-color: %2; border-right-color: %3; "
                                               "border-bottom-color: %3;"),
                                colour);
    }
    return {};
}

QString RestingStyle(const QString& selector, const QString& colour)
{
    if (colour.isEmpty())
        return selector + QStringLiteral("{background-color: transparent; border-color: transparent;}");
    // arg() applies to the literal alone, before the selector is joined on, so a "%" in the
    // selector stays untouched. The "; color:" written here has the space TextColourOf searches
    // for, so the colour is found again at the next focus.
    return selector +
           QStringLiteral("{background-color: transparent; border-color: transparent; color: %1;}").arg(colour);
}

QString SliderStyle(bool editing)
{
    if (editing)
        return QStringLiteral("QSlider::sub-page:horizontal {border-image: "
                              "url(:Quilvanix/Resources/Common/ui_control_hor_bar_1.svg) 1; border-width: 1px;}"
                              "QSlider::sub-page:vertical {border-image: "
                              "url(:Quilvanix/Resources/Common/ui_control_ver_bar_1.svg) 1; border-width: 1px;}");
    return QStringLiteral("QSlider::sub-page:horizontal {border-image: "
                          "url(:Quilvanix/Resources/Common/ui_control_hor_bar_2.svg) 1; border-width: 1px;}"
                          "QSlider::sub-page:vertical {border-image: "
                          "url(:Quilvanix/Resources/Common/ui_control_ver_bar_2.svg) 1; border-width: 1px;}");
}

void ShowEditingIcon(QLabel* restIcon, QLabel* editIcon, bool editing)
{
    restIcon->setVisible(!editing);
    editIcon->setVisible(editing);
}

// Turns wheel movement into whole notches and keeps the remainder for the next event, so that
// fine-grained wheels and touchpads add up. Two deltas of 80 give 0 and then 1, leaving 40. A
// following -120 first drops the 40 and gives -1; with the 40 kept it would give 0.
int WheelSteps::Take(const QWheelEvent& event)
{
    const int delta = event.angleDelta().y();
    // A turn the other way drops what was left of the last one.
    if ((delta < 0 && rest > 0) || (delta > 0 && rest < 0))
        rest = 0;
    rest += delta;
    // Division truncates toward zero, so the remainder keeps the sign of the turn, which the
    // direction test above relies on.
    const int notches = rest / kNotch;
    rest -= notches * kNotch;
    return notches;
}

// The sum is made in single precision and may lie outside the box's range; setValue brings it back
// to the limits. A value of 0.5 with a step of 0.25 and -2 notches gives 0.
double WheelStepped(double value, double singleStep, int notches)
{
    const float step = static_cast<float>(singleStep * notches);
    return static_cast<double>(static_cast<float>(value) + step);
}

// A tenth of the range, rounded down: 0 to 100 gives 10, and a range narrower than 10 gives 0. The
// full int range gives 429496729, which fits an int again.
int PageStep(int minimum, int maximum)
{
    // In 64 bits, so that the widest int range does not overflow.
    return static_cast<int>((static_cast<long long>(maximum) - minimum) / 10);
}

// True means the press is to be swallowed; otherwise the line edit would place its cursor and lose
// the new selection. A press while text is selected is let through, so a second click places the
// cursor as usual.
bool SelectAllOnFirstPress(QLineEdit* edit)
{
    if (edit == nullptr || edit->hasSelectedText())
        return false;
    edit->selectAll();
    return true;
}

bool TranslateDecimalComma(QObject* receiver, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->text() != QStringLiteral(","))
        return false;
    // The replacement is delivered before sendEvent returns, so a local event is enough. If the
    // receiver's filter brings it back here, its text is "." and it passes, so this does not
    // recurse.
    QKeyEvent period(QEvent::KeyPress, Qt::Key_Period, key->modifiers(), QStringLiteral("."));
    QApplication::sendEvent(receiver, &period);
    return true;
}

// Accepts either decimal sign: "1,5" gives 1.5. A comma is not a thousands separator, so "1,234"
// gives 1.234, and "1,234.5" becomes "1.234.5" and is refused. Empty text gives no value either.
std::optional<double> ParseTypedNumber(const QString& text)
{
    QString plain = text.trimmed();
    plain.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = QLocale::c().toDouble(plain, &ok);
    // The conversion accepts words such as "inf" and "nan", which must not reach a property.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace NumberField

template <class Box>
void KqNumberFieldT<Box>::Attach(QObject* filter, KqResizingWidgetInterface& resizing, const Parts& fieldParts,
                                 const Options& fieldOptions)
{
    parts = fieldParts;
    options = fieldOptions;
    Box* box = parts.box;
    NumberField::ShowEditingIcon(parts.restIcon, parts.editIcon, false);
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    box->setContextMenuPolicy(Qt::NoContextMenu);
    // The C locale makes the point the decimal sign whatever the system language, which the comma
    // translation depends on.
    box->setLocale(QLocale::c());
    box->installEventFilter(filter);
    // Presses on the text go to the spin box's inner line edit, not to the box, so it needs the
    // filter as well.
    box->template findChild<QLineEdit*>()->installEventFilter(filter);
    box->setStyleSheet(QStringLiteral("border-color: transparent;"));
    if (parts.slider != nullptr) {
        parts.slider->installEventFilter(filter);
        parts.slider->setStyleSheet(NumberField::SliderStyle(false));
    }
    parts.restIcon->installEventFilter(filter);
    const QSize icon(19, 19);
    resizing.SetScaledPixmap(parts.restIcon, icon,
                             QStringLiteral(":/Quilvanix/Resources/Property/icon_adjust_none.svg"));
    resizing.SetScaledPixmap(parts.editIcon, icon,
                             QStringLiteral(":/Quilvanix/Resources/Property/icon_adjust_over.svg"));
}

// The unique connection makes repeated connecting harmless: one change of value still calls the
// slot once. Disconnecting removes just this slot of this editor and leaves other listeners in
// place.
template <class Box>
void KqNumberFieldT<Box>::ConnectValue(KqPropertyWidget* editor, void (KqPropertyWidget::*slot)(), bool connect) const
{
    if (connect)
        QObject::connect(parts.box, &Box::valueChanged, editor, slot, Qt::UniqueConnection);
    else
        QObject::disconnect(parts.box, &Box::valueChanged, editor, slot);
}

template <class Box>
bool KqNumberFieldT<Box>::IsField(const QObject* watched) const
{
    // Without the null test a null object would count as the absent slider.
    return watched == parts.box || (parts.slider != nullptr && watched == parts.slider);
}

template <class Box>
bool KqNumberFieldT<Box>::FilterField(QEvent* event)
{
    Box* box = parts.box;
    switch (event->type()) {
    case QEvent::FocusIn:
        NumberField::ShowEditingIcon(parts.restIcon, parts.editIcon, true);
        editing = true;
        // Part of a notch left from an earlier visit must not count towards this one.
        wheelSteps.Reset();
        valueAtFocusIn = box->value();
        // The colour has to be read before the editing sheet replaces the one that holds it;
        // FocusOut puts it back from textColour.
        textColour = NumberField::TextColourOf(box->styleSheet());
        box->setStyleSheet(NumberField::EditingStyle(options.look, textColour));
        if (parts.slider != nullptr)
            parts.slider->setStyleSheet(NumberField::SliderStyle(true));
        return false;
    case QEvent::FocusOut:
        NumberField::ShowEditingIcon(parts.restIcon, parts.editIcon, false);
        box->setStyleSheet(NumberField::RestingStyle(options.restingSelector, textColour));
        if (parts.slider != nullptr)
            parts.slider->setStyleSheet(NumberField::SliderStyle(false));
        return false;
    case QEvent::KeyPress: {
        // The spin box hands its keys to its line edit past any filter.
        if (options.commaAsPoint && NumberField::TranslateDecimalComma(box, event))
            return true;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape) {
            // Escape restores the value held when the focus came. The key then still goes on to
            // its receiver.
            box->setValue(valueAtFocusIn);
            return false;
        }
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        // Losing the focus makes the spin box accept the typed text, which
        // reaches the editor through the box's signal when it changed.
        box->clearFocus();
        // The comparison must follow clearFocus, when typed text has become the value. With 5 at
        // focus, typing 7 and Return passes false; Return without a change passes true.
        if (onReturn)
            onReturn(box->value() == valueAtFocusIn);
        return true;
    }
    case QEvent::Wheel:
        if (!editing) {
            // The turn is kept from the field but left unaccepted, so Qt offers it to the parent,
            // which can scroll instead of a value changing under the pointer.
            event->ignore();
            return true;
        }
        // The flag outlives the focus until the pointer leaves, so after Return the wheel still
        // works here. Focus is taken before counting, because FocusIn resets the steps and records
        // the value Escape returns to.
        box->setFocus(Qt::MouseFocusReason);
        if (const int notches = wheelSteps.Take(*static_cast<QWheelEvent*>(event)); notches != 0)
            box->setValue(NumberField::WheelStepped(box->value(), box->singleStep(), notches));
        // Also called when the turn was too small for a whole notch and the value stayed the same.
        if (onWheel)
            onWheel();
        event->accept();
        return true;
    // Once the pointer has left, the wheel is ignored until the next FocusIn, even if the box kept
    // the focus.
    case QEvent::Leave: editing = false; return false;
    default: return false;
    }
}

template <class Box>
bool KqNumberFieldT<Box>::FilterPress(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress)
        return false;
    Box* box = parts.box;
    if (watched == box->template findChild<QLineEdit*>()) {
        // A read-only box keeps the ordinary press, unless the options ask for its text to be
        // selected too.
        if (!options.selectWhenReadOnly && box->isReadOnly())
            return false;
        return NumberField::SelectAllOnFirstPress(static_cast<QLineEdit*>(watched));
    }
    // The resting icon acts as a handle for the field: pressing it starts editing with the whole
    // text selected, ready to be overtyped. The press itself is not swallowed.
    if (watched == parts.restIcon && (options.restIconWhenDisabled || parts.restIcon->isEnabled())) {
        box->setFocus(Qt::MouseFocusReason);
        box->selectAll();
    }
    return false;
}

template <class Box>
void KqNumberFieldT<Box>::SetRange(Value minimum, Value maximum)
{
    // Sliders hold integers, so for a double box the slider's range is left as it is.
    if constexpr (std::is_same_v<Value, int>) {
        if (parts.slider != nullptr) {
            parts.slider->setRange(minimum, maximum);
            parts.slider->setPageStep(NumberField::PageStep(minimum, maximum));
        }
    }
    // The box comes last because narrowing its range can clamp the value and emit valueChanged; by
    // then an integer field's slider already spans the new range.
    parts.box->setRange(minimum, maximum);
}

// The member definitions are in this source, so a field over another box type needs its own
// instantiation here to link.
template class KqNumberFieldT<QSpinBox>;
template class KqNumberFieldT<QDoubleSpinBox>;

} // namespace Quilvane
