/*
 * Turns the raw mouse, key and focus events of a text field into the start and end of an edit. The
 * field filters its own events, so these cases run before QLineEdit sees the event, and returning
 * true keeps it from the normal delivery.
 */
#include "AssetBrowser/FinderLineEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>

#include "AssetBrowser/FinderWidgetItemInterface.h"

namespace Quilvane {

FinderLineEdit::FinderLineEdit() : QLineEdit(nullptr)
{
    installEventFilter(this);
}

bool FinderLineEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != this)
        return QLineEdit::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        setReadOnly(false);
        setEnabled(true);
        setFocus(Qt::OtherFocusReason);
        selectAll();
        m_bClicked = true;
        Q_EMIT clicked();
        event->accept();
        return true;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            event->accept();
            // The owner may end this field; nothing of it is touched after.
            if (m_pOwner != nullptr)
                m_pOwner->OnEditFinished(false);
            return true;
        }
        // The signal goes out before the key is applied, so a listener can still clear the old
        // text and the key then lands in an empty field.
        Q_EMIT keypressed();
        // The line edit's own handling, Tab's move of the focus included.
        QLineEdit::event(event);
        event->accept();
        return true;
    }
    case QEvent::FocusIn: event->accept(); return true;
    case QEvent::FocusOut:
        if (m_bClicked) {
            m_bClicked = false;
            return false;
        }
        setReadOnly(true);
        event->accept();
        if (m_pOwner != nullptr)
            m_pOwner->OnEditFinished(true);
        return true;
    default: return false;
    }
}

} // namespace Quilvane
