/*
 * Turns a line edit into a clickable field: presses become a signal, and typed text can be forced
 * to lower case.
 */
#include "KqWidget/KqLineEdit.h"

#include <QKeyEvent>
#include <QKeySequence>

namespace Quilvane {

KqLineEdit::KqLineEdit(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &KqLineEdit::clicked, this, &KqLineEdit::OnClicked);
    setAcceptDrops(false);
    setContextMenuPolicy(Qt::CustomContextMenu);
}

void KqLineEdit::ConnectToLower()
{
    connect(this, &QLineEdit::textEdited, this, &KqLineEdit::toLower, Qt::UniqueConnection);
}

void KqLineEdit::toLower(const QString& text)
{
    // setText() doesn't emit textEdited, so this slot isn't called again by its own change; it
    // also puts the caret at the end. Without a sending line edit nothing changes.
    if (auto* edit = qobject_cast<QLineEdit*>(sender()))
        edit->setText(text.toLower());
}

void KqLineEdit::mousePressEvent(QMouseEvent*)
{
    Q_EMIT clicked();
}

void KqLineEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut) ||
        event->matches(QKeySequence::Paste)) {
        event->ignore();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace Quilvane
