/*
 * Holds the parts of the number fields that need no template: style sheets for the editing and
 * resting looks, wheel deltas turned into steps, and the filtering and parsing of typed input. The
 * text colour makes a round trip: TextColourOf takes it out of the current sheet when editing
 * begins, and EditingStyle and RestingStyle put it into the sheets that replace it. WheelSteps
 * alone carries a value of its own from one event to the next.
 */
#include "PropertyGrid/KqSpinbox.h"

#include <cmath>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QWheelEvent>

#include "Source/Ingredient/Material/ColorAndStyleSheet.h"

namespace Quilvane {

namespace NumberField {

namespace {

// The angle delta of one click of an ordinary wheel, in Qt's eighths of a degree: 15 degrees times
// 8.
constexpr int kNotch = 120;

// Two templates are needed because an empty colour would leave a broken "color: ;" declaration;
// the one without a colour has no fourth marker.
QString FillEditingStyle(const QString& withColour, const QString& withoutColour, const QString& colour)
{
    const ColorAndStyleSheet& theme = *ColorAndStyleSheet::GetInstance();
    const QString& sheet = colour.isEmpty() ? withoutColour : withColour;
    // One call fills %1 to %3 together. %4 is then the lowest marker left, which is the one the
    // next arg call replaces.
    QString filled = sheet.arg(theme.bgInputBoxNormalColor, theme.borderTop1DepthColor, theme.borderBottom1DepthColor);
    return colour.isEmpty() ? filled : filled.arg(colour);
}

} // namespace

QString TextColourOf(const QString& styleSheet)
{
    // The leading blank keeps "background-color:" and "border-color:" from matching, since a
    // hyphen stands before their "color:". From "border-color: transparent; color: red;" the
    // result is " red".
    static const QString kKey = QStringLiteral(" color:");
    const qsizetype at = styleSheet.indexOf(kKey);
    if (at < 0)
        return {};
    const qsizetype from = at + kKey.size();
    const qsizetype end = styleSheet.indexOf(QLatin1Char(';'), from);
    // A length of -1 takes everything to the end, for a last declaration without a closing
    // semicolon.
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
    // Reached only by a value outside the enum, which gets an empty sheet.
    return {};
}

QString RestingStyle(const QString& selector, const QString& colour)
{
    if (colour.isEmpty())
        return selector + QStringLiteral("{background-color: transparent; border-color: transparent;}");
    // The arg call binds to the literal alone, so a percent sign in the selector is left as it is.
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

int WheelSteps::Take(const QWheelEvent& event)
{
    const int delta = event.angleDelta().y();
    // A turn the other way drops what was left of the last one.
    if ((delta < 0 && rest > 0) || (delta > 0 && rest < 0))
        rest = 0;
    rest += delta;
    // Division truncates toward zero, so both directions behave alike: deltas of 50, 50 and 50
    // return 0, 0 and 1 and leave 30, while a single -150 returns -1 and leaves -30.
    const int notches = rest / kNotch;
    rest -= notches * kNotch;
    return notches;
}

bool SelectAllOnFirstPress(QLineEdit* edit)
{
    // An existing selection lets the press through to the edit, which is how the second press can
    // place the cursor.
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
    // Goes by the text and not the key code, so a comma counts whichever key or keyboard layout
    // produced it.
    if (key->text() != QStringLiteral(","))
        return false;
    QKeyEvent period(QEvent::KeyPress, Qt::Key_Period, key->modifiers(), QStringLiteral("."));
    // Delivered before the call returns, so an event on the stack is enough. It passes the
    // receiver's event filters again, but its text is now a period and it is not translated twice.
    QApplication::sendEvent(receiver, &period);
    return true;
}

std::optional<double> ParseTypedNumber(const QString& text)
{
    QString plain = text.trimmed();
    // "2,5" reads as 2.5, whereas "1,234.5" becomes "1.234.5" and is refused, so a comma never
    // groups thousands.
    plain.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = QLocale::c().toDouble(plain, &ok);
    // Qt also accepts "inf" and "nan" as numbers, so a successful parse alone does not rule them
    // out. Empty text fails the parse.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace NumberField

} // namespace Quilvane
