/*
 * Runs a text field whose placeholder is real text in the document, told apart from typed text by
 * a flag. The field is its own event filter and handles the editing cycle there: gaining focus
 * saves the text and the flag and empties a shown placeholder, Escape puts both back, and leaving
 * an empty field fills the placeholder in again. UpdateStyle turns the flags into the style sheet,
 * so it has to run after a flag changes.
 */
#include "KqWidget/KqTextEdit.h"

#include <QEvent>
#include <QKeyEvent>
#include <QTextCursor>

#include "Source/Ingredient/Material/ColorAndStyleSheet.h"

namespace Quilvane {

KqTextEdit::KqTextEdit(QWidget* parent) : QPlainTextEdit(parent), KqResizingWidgetInterface(this)
{
    installEventFilter(this);
    viewport()->installEventFilter(this);
    clearFocus();
    UpdateStyle();
}

void KqTextEdit::SetPlaceholderText(const QString& text)
{
    placeholderText = text;
    setPlainText(text);
    UpdateStyle();
}

void KqTextEdit::SetPlaceholderShown(bool shown)
{
    placeholderShown = shown;
    UpdateStyle();
}

void KqTextEdit::SetText(const QString& text)
{
    setPlainText(text);
    UpdateStyle();
}

bool KqTextEdit::HasUserText() const
{
    return !toPlainText().isEmpty() && !placeholderShown;
}

void KqTextEdit::UpdateStyle()
{
    const QString& fontSize = ColorAndStyleSheet::GetInstance()->fontSizePx;
    if (readOnlyLook) {
        SetScaledStyleSheet(this,
                            QStringLiteral("background-color: transparent; color: white; font-size:%1;").arg(fontSize));
        // The read-only look has no placeholder state, so HasUserText then depends on the text
        // alone.
        placeholderShown = false;
    } else {
        SetScaledStyleSheet(
            this, QStringLiteral("QPlainTextEdit {background-color: transparent; font-style: %1; font-size:%2; "
                                 "color: %3;}")
                      .arg(placeholderShown ? QStringLiteral("italic") : QStringLiteral("normal"), fontSize,
                           QStringLiteral("gray")));
    }
    Rescale();
}

bool KqTextEdit::eventFilter(QObject* watched, QEvent* event)
{
    // The viewport's events pass unchanged.
    if (watched != this)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            setPlainText(textBeforeEditing);
            UpdateStyle();
            placeholderShown = savedPlaceholderShown;
            UpdateStyle();
            // Giving up the focus runs the FocusOut case, so Escape also resets editing and emits
            // SignalForEditingFinished.
            clearFocus();
            return true;
        }
        // The typed text shows in the normal style.
        if (placeholderShown) {
            placeholderShown = false;
            UpdateStyle();
        }
        return false;
    case QEvent::FocusIn:
        if (editing)
            return true;
        editing = true;
        savedPlaceholderShown = placeholderShown;
        // Must be read before the clear below: if the placeholder is showing, Escape has to bring
        // back its text along with the saved flag.
        textBeforeEditing = toPlainText();
        if (placeholderShown)
            clear();
        moveCursor(QTextCursor::End);
        UpdateStyle();
        setFocus(Qt::OtherFocusReason);
        return false;
    case QEvent::FocusOut:
        editing = false;
        if (toPlainText().isEmpty()) {
            setPlainText(placeholderText);
            placeholderShown = true;
            UpdateStyle();
        }
        Q_EMIT SignalForEditingFinished();
        return false;
    default: return false;
    }
}

} // namespace Quilvane
