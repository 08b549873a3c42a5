// The user's shortcuts: the actions they apply to, applying one, and the
// start-up step that puts the stored ones in force.
#include <QAction>
#include <QHash>
#include <QList>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QString>

#include "Quilvanix.h"
#include "Source/Ingredient/Action/KeySequenceFromText.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Library/LibraryPreferences.h"

namespace Quilvane {

namespace {

// The tool tip an action had before a shortcut was added to it, so that a
// refresh replaces the shortcut instead of appending another one.
const char* const kBaseToolTipProperty = "quilvanixBaseToolTip";

bool IsGizmoDivided()
{
    const Library* library = Library::GetInstance();
    return library != nullptr && library->GetGizmoTypePreference() == kGizmoDivided;
}

} // namespace

QList<QAction*> Quilvanix::GetAllActions() const
{
    QList<QAction*> actions;
    CollectShortcutActions(actions);
    return actions;
}

void Quilvanix::SetActionShortcut(const QString& objectName, const QString& text)
{
    if (objectName.isEmpty())
        return;
    const QKeySequence sequence = KeySequenceFromText(text, IsGizmoDivided());
    // The context stays: the shared keys of the play modes set it.
    for (QAction* action : GetAllActions())
        if (action->objectName() == objectName)
            action->setShortcut(sequence);
    RefreshActionToolTips();
}

void Quilvanix::RefreshActionToolTips()
{
    for (QAction* action : GetAllActions()) {
        QVariant base = action->property(kBaseToolTipProperty);
        if (!base.isValid()) {
            base = action->toolTip();
            action->setProperty(kBaseToolTipProperty, base);
        }
        const QString text = base.toString();
        if (text.isEmpty())
            continue;
        const QKeySequence shortcut = action->shortcut();
        action->setToolTip(shortcut.isEmpty()
                               ? text
                               : QStringLiteral("%1 ( %2 )").arg(text, shortcut.toString(QKeySequence::PortableText)));
    }
}

void Quilvanix::ApplyStoredShortcuts()
{
    // The form's bar: the title bar holds it, and menuBar() would make a
    // new, empty one.
    QMenuBar* bar = myMenuBar;
    if (bar == nullptr)
        return;
    QSettings settings;
    settings.beginGroup(QStringLiteral("preference"));
    for (QObject* child : bar->children()) {
        auto* menu = qobject_cast<QMenu*>(child);
        if (menu != nullptr && menu->isEnabled() && !menu->objectName().isEmpty())
            ApplyMenuShortcuts(menu, settings);
    }
    settings.endGroup();
    RefreshActionToolTips();
}

void Quilvanix::ApplyMenuShortcuts(QMenu* menu, QSettings& settings)
{
    settings.beginGroup(menu->objectName());
    for (QObject* child : menu->children()) {
        auto* subMenu = qobject_cast<QMenu*>(child);
        if (subMenu != nullptr && subMenu->isEnabled() && !subMenu->objectName().isEmpty())
            ApplyMenuShortcuts(subMenu, settings);
    }

    // A menu entry and its tool-bar twins share the object name; all of
    // them take the stored key, as the shortcut page gives it to them.
    QMultiHash<QString, QAction*> actionsByName;
    for (QAction* action : GetAllActions())
        actionsByName.insert(action->objectName(), action);
    const bool divided = IsGizmoDivided();

    settings.beginGroup(QStringLiteral("shortcuts"));
    for (QAction* action : menu->actions()) {
        const QString name = action->objectName();
        if (name.isEmpty())
            continue;
        if (!settings.contains(name)) {
            settings.setValue(name, action->shortcut().toString(QKeySequence::PortableText));
            continue;
        }
        // An empty text is a shortcut the user deleted: it stays deleted.
        const QKeySequence sequence = KeySequenceFromText(settings.value(name).toString(), divided);
        action->setShortcut(sequence);
        for (QAction* twin : actionsByName.values(name))
            twin->setShortcut(sequence);
    }
    settings.endGroup();
    settings.endGroup();
}

} // namespace Quilvane
