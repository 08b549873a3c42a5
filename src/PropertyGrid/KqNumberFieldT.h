#pragma once

#include <functional>
#include <optional>
#include <type_traits>

#include <QString>

#include "Source/Common/SaturatingCast.h"

class QDoubleSpinBox;
class QEvent;
class QLabel;
class QLineEdit;
class QObject;
class QSlider;
class QSpinBox;
class QWheelEvent;

namespace Quilvane {

class KqPropertyWidget;
class KqResizingWidgetInterface;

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

// A value after a wheel of notches. A real one has the step worked out in
// double precision and narrowed, the sum taken in single precision, as the
// properties hold it.
inline int WheelStepped(int value, int singleStep, int notches)
{
    return value + singleStep * notches;
}
double WheelStepped(double value, double singleStep, int notches);

// A slider's page step over a range: a tenth of it, truncated toward zero.
int PageStep(int minimum, int maximum);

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

// The editing behaviour of the spin box of a number row, which its editor
// widget hands its events to: the icon pair beside it and, in the slider
// rows, the slider under it follow the editing state; Escape puts back the
// value from focus-in; Return and Enter make the box take its text; the
// wheel steps the value only while the field is being edited and otherwise
// leaves the event to the page. What a row does after Return or a wheel
// step is the editor's.
template <class Box>
class KqNumberFieldT {
public:
    using Value = std::conditional_t<std::is_same_v<Box, QDoubleSpinBox>, double, int>;

    struct Parts {
        Box* box = nullptr;
        QLabel* restIcon = nullptr;
        QLabel* editIcon = nullptr;
        // The slider that takes part in the editing look; none in the plain fields.
        QSlider* slider = nullptr;
    };
    struct Options {
        NumberField::EditingLook look = NumberField::EditingLook::Spinbox;
        // The type selector of the resting sheet.
        QString restingSelector;
        // A typed "," enters the decimal point.
        bool commaAsPoint = false;
        // Whether a press into a read-only box's text selects it.
        bool selectWhenReadOnly = true;
        // Whether a press on a disabled resting icon starts editing.
        bool restIconWhenDisabled = true;
    };

    // Called after Return or Enter made the box take its text, with whether
    // the value is still the one from focus-in.
    std::function<void(bool unchanged)> onReturn;
    // Called after every wheel event the field took.
    std::function<void()> onWheel;

    // Sets the parts up at rest, with the filter watching the box, its text,
    // the slider and the resting icon.
    void Attach(QObject* filter, KqResizingWidgetInterface& resizing, const Parts& parts, const Options& options);

    // The box's part of the editor's ConnectSignals: its value goes to the slot.
    void ConnectValue(KqPropertyWidget* editor, void (KqPropertyWidget::*slot)(), bool connect) const;

    // Whether the event comes from the box or the slider, for FilterField.
    bool IsField(const QObject* watched) const;
    // The box's and the slider's events; true when the event is consumed.
    bool FilterField(QEvent* event);
    // A press into the box's text, which selects it on the first press, or
    // on the resting icon, which starts editing; true when it is consumed.
    bool FilterPress(QObject* watched, QEvent* event);

    // The range of the box and of the slider, which pages by a tenth of it.
    void SetRange(Value minimum, Value maximum);

    Value ValueAtFocusIn() const { return valueAtFocusIn; }

private:
    Parts parts;
    Options options;
    Value valueAtFocusIn{};
    QString textColour;
    // Set at focus-in, cleared when the mouse leaves: the wheel steps the
    // value only while it is set, and scrolls the page otherwise.
    bool editing = false;
    NumberField::WheelSteps wheelSteps;
};

extern template class KqNumberFieldT<QSpinBox>;
extern template class KqNumberFieldT<QDoubleSpinBox>;

} // namespace Quilvane
