/*
 * Holds what the combo box rows need regardless of element type: building and colouring the form,
 * finding entries by text, and filtering keys, focus and the wheel. Focus-in stores the shown text
 * in the row's focusText; Return, Escape and focus-out compare with it or restore it. A typed text
 * thus reaches the elements only by becoming a change of the current index.
 */
#include "PropertyGrid/KqComboBox.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"

namespace Quilvane {

namespace KqComboBoxDetail {

namespace {

QString Translated(const char* text)
{
    return QCoreApplication::translate("KqComboBox", text);
}

// Accepts a typed text that names an entry: the entry is chosen with the
// signals connected, so that the choice is committed.
bool AcceptTypedText(KqPropertyWidget& editor, QComboBox& comboBox)
{
    const int entry = FindEntry(comboBox, comboBox.currentText());
    if (entry < 0)
        return false;
    comboBox.setCurrentIndex(entry);
    Q_EMIT editor.editingFinishedWithChanges();
    return true;
}

} // namespace

QString NotAssignedText()
{
    // Not translated, because GetValue compares the current text with it to answer -1 and
    // SetElements looks it up; an entry spelled differently would count as an ordinary index.
    return QStringLiteral("not assigned");
}

QString CustomText()
{
    // MarkCustom looks this text up and appends it when missing: a list of 3 entries without it
    // gets it at index 3.
    return QStringLiteral("Custom");
}

QString PresetActionText()
{
    return Translated("Preset");
}

void SetupForm(QWidget* editor, ::Ui::KqComboBox& form, const QString& caption)
{
    form.setupUi(editor);
    form.boxCheck->hide();
    form.label->setText(caption);
    form.comboBox->setFixedHeight(20);
    form.comboBox->setStyleSheet(
        QStringLiteral("QComboBox {background: %1;}").arg(ColorAndStyleSheet::GetInstance()->bgInputBoxNormalColor));
    // A typed text only ever picks an entry: it never becomes one.
    form.comboBox->setInsertPolicy(QComboBox::NoInsert);
    form.comboBox->installEventFilter(editor);
}

void Restyle(const KqSubPropertyItemT& item, ::Ui::KqComboBox& form, bool labelColorSet, const QString& labelColor)
{
    const QString state = item.ColorStyle(item.IsMixed());
    form.comboBox->setStyleSheet(QStringLiteral("background-color: %1; %2")
                                     .arg(ColorAndStyleSheet::GetInstance()->bgInputBoxNormalColor, state));
    // A set label colour replaces the state style here, leaving the combo box alone to show a
    // mixed selection.
    form.label->setStyleSheet(labelColorSet ? QStringLiteral("color: %1;").arg(labelColor) : state);
}

int FindEntry(const QComboBox& comboBox, const QString& text)
{
    // Case counts: typing "silk" doesn't find "Silk" and gives -1.
    return comboBox.findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

void PutBackText(KqPropertyWidget& editor, QComboBox& comboBox, const QString& text)
{
    // With the signals connected, going back to the old entry would be committed as a new choice.
    editor.ConnectSignals(false);
    const int entry = FindEntry(comboBox, text);
    // A text that has left the list changes nothing.
    if (entry >= 0) {
        comboBox.setCurrentIndex(entry);
        if (comboBox.isEditable())
            comboBox.setEditText(text);
    }
    editor.ConnectSignals(true);
}

bool FilterEvent(KqPropertyWidget& editor, QComboBox& comboBox, QString& focusText, QObject* watched, QEvent* event)
{
    if (watched == nullptr || watched->objectName() != QLatin1String("comboBox"))
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape) {
            PutBackText(editor, comboBox, focusText);
            return false;
        }
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        // An unchanged text skips the lookup, so Return alone commits nothing.
        if (comboBox.currentText() == focusText || AcceptTypedText(editor, comboBox))
            return false;
        ShowMessageBox(Translated("Failed to find matched item. Please input the string which exists in the list"));
        // The typed text stays for correction: the combo box's own Return
        // would pick an entry that only differs in case.
        return true;
    }
    case QEvent::FocusIn: focusText = comboBox.currentText(); return false;
    case QEvent::FocusOut:
        if (comboBox.currentText() == focusText || AcceptTypedText(editor, comboBox))
            return false;
        PutBackText(editor, comboBox, focusText);
        ShowMessageBox(Translated("Returning to the original string"));
        return false;
    // Ignoring the event while consuming it lets the wheel go on to the parent widget, so a page
    // can still scroll.
    case QEvent::Wheel: event->ignore(); return true;
    default: return false;
    }
}

} // namespace KqComboBoxDetail

} // namespace Quilvane
