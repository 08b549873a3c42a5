// The shortcut page: the tree of the main window's menus and actions, the
// key capture on it and its resets.
#include <functional>

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QTreeWidgetItem>

#include "Dialog/DialogPreference.h"
#include "Quilvanix.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Ingredient/Action/KeySequenceFromText.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Library/LibraryPreferences.h"

namespace Quilvane {

namespace {

// Shows the main window's menus as a tree and keeps three things in step: the row texts, the
// stored keys and the actions' shortcuts. Key capture, deletion and resets write the shortcut
// column, and OnValueChanged, while connected, stores that text and hands it to the main window.
// AddMenuRow builds the rows, CollectActionRows gathers the leaves and LoadMenuShortcuts fills
// them, in that order and with the signals disconnected. The conflict checks and resets walk
// actionRows, so it has to be collected again whenever the tree is rebuilt.
constexpr int kRowType = QTreeWidgetItem::UserType;
// This column shows the title or action text and carries the object name under Qt::UserRole.
constexpr int kNameColumn = 0;
constexpr int kShortcutColumn = 1;
constexpr int kResetColumn = 2;
constexpr int kDeleteColumn = 3;
constexpr int kButtonIconKind = 6;
// The yes of a type-3 question.
constexpr int kAnswerYes = 0;

// Both resets read the defaults under this exact spelling, so a corrected one would miss those
// stored under it.
const QString kDefaultShortcutGroup = QStringLiteral("defalut_ShortcutKey");
// The innermost group, as in preference/menu/sub menu/shortcuts/action, with object names for the
// menus and the action.
const QString kShortcutGroup = QStringLiteral("shortcuts");
const QString kSimulationStopName = QStringLiteral("action_SimStop");

// Rows are matched by object name rather than by their visible text, which changes with the
// language and can occur twice.
QString RowName(const QTreeWidgetItem* row)
{
    return row->data(kNameColumn, Qt::UserRole).toString();
}

QTreeWidgetItem* MakeRow(const QString& text, const QString& name)
{
    auto* row = new QTreeWidgetItem(QStringList{text}, kRowType);
    row->setData(kNameColumn, Qt::UserRole, name);
    return row;
}

// The menus among an object's children with an object name, in child order.
QList<QMenu*> NamedSubMenus(const QObject* parent, bool enabledOnly)
{
    // Direct children only, since the callers recurse and build one nested group or row per level.
    // Building the tree takes disabled menus too; loading skips them.
    QList<QMenu*> menus;
    for (QObject* child : parent->children()) {
        auto* menu = qobject_cast<QMenu*>(child);
        if (menu != nullptr && !menu->objectName().isEmpty() && (!enabledOnly || menu->isEnabled()))
            menus.append(menu);
    }
    return menus;
}

// The reserved keys: the pin tool's two and the 3D view's zoom keys.
bool IsReservedShortcut(const QString& text)
{
    // The whole text has to match, so "W" is refused while "Ctrl+W" is free.
    return text == QLatin1String("W") || text == QLatin1String("P") || text == QLatin1String("+") ||
           text == QLatin1String("-");
}

QString ShortcutAlreadyExistsText()
{
    // A free function has no tr() of its own; the class's tr() keeps the text in the dialog's
    // translation context.
    return DialogPreference::tr("This Shortcut already exists.");
}

// The conflict scan of a candidate for the target row: true when it may be
// written there. A clashing row is cleared only when the user agrees.
bool CheckConflictFor(const QList<QTreeWidgetItem*>& rows, const QTreeWidgetItem* target, const QString& text)
{
    if (IsReservedShortcut(text)) {
        ShowTypedMessageBox(ShortcutAlreadyExistsText(), 0);
        return false;
    }
    // Rows without a shortcut share the empty text, so it must not count as a clash.
    if (text.isEmpty())
        return true;
    // Stops at the first other row with the same text. If row B holds "Ctrl+D" and the user
    // agrees, B is emptied and the caller writes "Ctrl+D" to the target; a refusal leaves both as
    // they were.
    for (QTreeWidgetItem* row : rows) {
        if (row == target || row->isSelected() || row->text(kShortcutColumn) != text)
            continue;
        if (ShowTypedMessageBox(
                DialogPreference::tr("This Shortcut already exists. Replace the existing Shortcut Key?"), 3) !=
            kAnswerYes)
            return false;
        // While the shortcut signals are connected, this change runs OnValueChanged, which stores
        // the empty text and takes the key from that row's action.
        row->setText(kShortcutColumn, QString());
        return true;
    }
    return true;
}

bool IsGizmoDivided(const DialogContext& context)
{
    const Library* library = context.library;
    // Without a library the gizmo counts as not divided.
    return library != nullptr && library->GetGizmoTypePreference() == kGizmoDivided;
}

} // namespace

// Turns a key press on the tree into the current row's shortcut. Returning true keeps the press
// from the tree, which would otherwise use it to move or search; other events go to the base
// class.
bool DialogPreference::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != Shortcut || event->type() != QEvent::KeyPress)
        return KqDialog::eventFilter(watched, event);
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    QTreeWidgetItem* row = Shortcut->currentItem();
    // Rows with children are menus and take no shortcut.
    if (row == nullptr || row->childCount() > 0)
        return true;
    const int key = keyEvent->key();
    // A modifier alone: the real key is still to come.
    if (key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Meta || key == Qt::Key_Alt) {
        keyEvent->ignore();
        return true;
    }
    // A key the platform could not name would clear the row.
    if (key == 0 || key == Qt::Key_unknown)
        return true;
    // Tested on the key alone, so both are refused with modifiers as well. Returning false here
    // lets the press go on to the tree.
    if (key == Qt::Key_Plus || key == Qt::Key_Minus) {
        ShowTypedMessageBox(ShortcutAlreadyExistsText(), 0);
        return false;
    }
    // The keypad flag would make a second name for the same key.
    const Qt::KeyboardModifiers modifiers =
        keyEvent->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // The portable text is the same in every language and is the form the rows and the store use,
    // so texts can be compared directly. Ctrl with the keypad's 5 gives "Ctrl+5", as the main row
    // does.
    const QString text =
        QKeySequence(QKeyCombination(modifiers, static_cast<Qt::Key>(key))).toString(QKeySequence::PortableText);
    if (CheckShortcutConflict(text))
        row->setText(kShortcutColumn, text);
    return true;
}

// Connect after the rows are filled, or loading would store and apply each text it sets. Calls
// must alternate with DisconnectShortcutSignals, because a second connect would run the slots
// twice per change.
void DialogPreference::ConnectShortcutSignals()
{
    connect(Shortcut, &QTreeWidget::itemChanged, this,
            qOverload<QTreeWidgetItem*, int>(&DialogPreference::OnValueChanged));
    connect(Shortcut, &QTreeWidget::itemClicked, this, &DialogPreference::OnButtonStateChanged);
}

void DialogPreference::DisconnectShortcutSignals()
{
    disconnect(Shortcut, &QTreeWidget::itemChanged, this,
               qOverload<QTreeWidgetItem*, int>(&DialogPreference::OnValueChanged));
    disconnect(Shortcut, &QTreeWidget::itemClicked, this, &DialogPreference::OnButtonStateChanged);
}

// Gives the enabled menus that are children of the bar, named or not; LoadMenuShortcuts and
// AddMenuRow make their own checks for names and titles.
QList<QMenu*> DialogPreference::MenuBarMenus() const
{
    QList<QMenu*> menus;
    // The window's form bar, wherever the title bar has put it.
    QMenuBar* bar = mainWindow != nullptr ? mainWindow->myMenuBar : nullptr;
    if (bar == nullptr)
        return menus;
    for (QObject* child : bar->children()) {
        auto* menu = qobject_cast<QMenu*>(child);
        if (menu != nullptr && menu->isEnabled())
            menus.append(menu);
    }
    return menus;
}

void DialogPreference::AddMenuRow(QMenu* menu)
{
    // A menu without a title would give a blank row and is left out together with its actions.
    if (menu == nullptr || menu->title().isEmpty())
        return;
    QTreeWidgetItem* row = MakeRow(menu->title(), menu->objectName());
    Shortcut->addTopLevelItem(row);
    AddMenuChildRows(menu, row);
}

// Actions come first, then the sub menus with their own rows below them. Actions without an object
// name, such as plain separators, get no row because their shortcut could not be stored or found
// again.
void DialogPreference::AddMenuChildRows(QMenu* menu, QTreeWidgetItem* row)
{
    for (QAction* action : menu->actions())
        if (!action->objectName().isEmpty())
            row->addChild(MakeRow(action->text(), action->objectName()));
    for (QMenu* subMenu : NamedSubMenus(menu, false)) {
        QTreeWidgetItem* subRow = MakeRow(subMenu->title(), subMenu->objectName());
        row->addChild(subRow);
        AddMenuChildRows(subMenu, subRow);
    }
}

void DialogPreference::CollectActionRows()
{
    // Cleared first, since the list holds plain pointers and would keep rows of an earlier tree.
    actionRows.clear();
    // A std::function, because the lambda has to call itself by name.
    const std::function<void(QTreeWidgetItem*)> collect = [this, &collect](QTreeWidgetItem* row) {
        for (int i = 0; i < row->childCount(); ++i) {
            QTreeWidgetItem* child = row->child(i);
            if (child->childCount() > 0)
                collect(child);
            else
                actionRows.append(child);
        }
    };
    for (int i = 0; i < Shortcut->topLevelItemCount(); ++i)
        collect(Shortcut->topLevelItem(i));
}

// Prepending puts the top-level menu first: an action under File > Export gives File, Export, the
// order in which the groups are opened. A null or top-level row gives an empty list.
QList<QTreeWidgetItem*> DialogPreference::CollectAncestorRows(QTreeWidgetItem* row) const
{
    QList<QTreeWidgetItem*> ancestors;
    for (QTreeWidgetItem* parent = row != nullptr ? row->parent() : nullptr; parent != nullptr;
         parent = parent->parent())
        ancestors.prepend(parent);
    return ancestors;
}

void DialogPreference::LoadMenuShortcuts(QMenu* menu, QSettings& settings, const QList<QTreeWidgetItem*>& rows)
{
    // A nameless menu has no group; the start-up skips it as well.
    if (menu == nullptr || menu->objectName().isEmpty())
        return;
    settings.beginGroup(menu->objectName());
    // Sub menus are read before the "shortcuts" group opens, so that their groups lie beside it
    // and not inside it. Each call closes the two groups it opened and leaves the caller's path
    // unchanged.
    for (QMenu* subMenu : NamedSubMenus(menu, true))
        LoadMenuShortcuts(subMenu, settings, rows);
    settings.beginGroup(kShortcutGroup);
    for (QAction* action : menu->actions()) {
        const QString name = action->objectName();
        if (name.isEmpty())
            continue;
        // The search goes on after a match, so rows sharing the object name all get the text.
        for (QTreeWidgetItem* row : rows) {
            if (RowName(row) != name)
                continue;
            // An action met for the first time is stored with its current shortcut; a stored text,
            // even an empty one, is kept and shown.
            if (!settings.contains(name))
                settings.setValue(name, action->shortcut().toString(QKeySequence::PortableText));
            row->setText(kShortcutColumn, settings.value(name).toString());
        }
    }
    settings.endGroup();
    settings.endGroup();
}

void DialogPreference::WriteRowSetting(QTreeWidgetItem* row, const QString& name, QSettings& settings,
                                       const QString& text)
{
    // Opens the same path that LoadMenuShortcuts reads, below the group the caller has opened. For
    // File > Export that is two menu groups and "shortcuts", and as many are closed again.
    const QList<QTreeWidgetItem*> ancestors = CollectAncestorRows(row);
    for (const QTreeWidgetItem* ancestor : ancestors)
        settings.beginGroup(RowName(ancestor));
    settings.beginGroup(kShortcutGroup);
    settings.setValue(name, text);
    settings.endGroup();
    for (int i = 0; i < ancestors.size(); ++i)
        settings.endGroup();
}

bool DialogPreference::CheckShortcutConflict(const QString& text)
{
    // The current row is the target, which makes this the check for key capture; the row reset
    // passes its own target.
    return CheckConflictFor(actionRows, Shortcut->currentItem(), text);
}

// Gives the actions their stored defaults, and those without one end up with no shortcut. The rows
// are then filled from the actions, which also stores the changed texts while the signals are
// connected.
void DialogPreference::ResetAllShortcuts()
{
    if (mainWindow == nullptr)
        return;
    QSettings settings;
    settings.beginGroup(QStringLiteral("preference"));
    settings.beginGroup(kDefaultShortcutGroup);
    for (QAction* action : mainWindow->GetAllActions()) {
        action->setShortcut(QKeySequence());
        const QString name = action->objectName();
        if (!name.isEmpty() && settings.contains(name))
            action->setShortcut(QKeySequence::fromString(settings.value(name).toString(), QKeySequence::PortableText));
    }
    settings.endGroup();
    settings.endGroup();
    RefreshRowsFromActions(actionRows);
    // Last, because it passes the actions' shortcuts through KeySequenceFromText; the rows have by
    // then taken the plain defaults.
    SetGizmoKey();
}

void DialogPreference::SetSimulationStopShortcut(int preset)
{
    QTreeWidgetItem* target = nullptr;
    for (QTreeWidgetItem* row : actionRows)
        if (RowName(row) == kSimulationStopName)
            target = row;
    // Without a row for this action nothing is changed, not even another row holding the key.
    if (target == nullptr)
        return;
    // The Style CAD preset pans with the space bar.
    const QString text = preset == 4 ? QStringLiteral("`") : QStringLiteral("Space");
    // The preset choice is the user's consent: another holder of the key
    // loses it without a question, so that no key is held twice.
    for (QTreeWidgetItem* row : actionRows)
        if (row != target && row->text(kShortcutColumn) == text)
            row->setText(kShortcutColumn, QString());
    // Written after the other holders are emptied. Through OnValueChanged the key also reaches the
    // store and the action while the signals are connected.
    target->setText(kShortcutColumn, text);
}

// Copies from the actions to the rows, the opposite of OnValueChanged. Rows whose name matches no
// action keep their text.
void DialogPreference::RefreshRowsFromActions(const QList<QTreeWidgetItem*>& rows)
{
    if (mainWindow == nullptr)
        return;
    for (QAction* action : mainWindow->GetAllActions()) {
        const QString name = action->objectName();
        if (name.isEmpty())
            continue;
        const QString text = action->shortcut().toString(QKeySequence::PortableText);
        for (QTreeWidgetItem* row : rows)
            if (RowName(row) == name)
                row->setText(kShortcutColumn, text);
    }
}

void DialogPreference::WarnCreatePinKeyInUse()
{
    // One message is enough, so the first row found ends the scan. The whole text is compared
    // without regard to case: "p" counts, "Shift+P" does not. Nothing is changed.
    for (const QTreeWidgetItem* row : actionRows) {
        const QString text = row->text(kShortcutColumn);
        if (text.compare(QLatin1String("P"), Qt::CaseInsensitive) == 0 ||
            text.compare(QLatin1String("W"), Qt::CaseInsensitive) == 0) {
            ShowMessageBox(
                tr("The Create Pin (Use QWE Gizmo) shortcut key entered is currently in use and cannot be saved."));
            return;
        }
    }
}

void DialogPreference::AddFunctionShortcutRows()
{
    // These rows carry no object name and are not in actionRows; their keys are the ones
    // IsReservedShortcut refuses.
    FunctionShortcut->addTopLevelItem(new QTreeWidgetItem(QStringList{tr("Create Pin"), QStringLiteral("W")}));
    FunctionShortcut->addTopLevelItem(
        new QTreeWidgetItem(QStringList{tr("Create Pin  (Use QWE Gizmo)"), QStringLiteral("P")}));
    // It only tells which keys the pin tool keeps.
    FunctionShortcut->setEnabled(false);
}

void DialogPreference::OnValueChanged(QTreeWidgetItem* row, int column)
{
    // Changes in the other columns carry no shortcut.
    if (row == nullptr || column != kShortcutColumn)
        return;
    const QString text = row->text(kShortcutColumn);
    // Only the bare keys are refused; "Ctrl+Return" passes.
    if (text.compare(QLatin1String("Return"), Qt::CaseInsensitive) == 0 ||
        text.compare(QLatin1String("Enter"), Qt::CaseInsensitive) == 0) {
        // Stored and applied as no shortcut through the change it makes.
        row->setText(kShortcutColumn, QString());
        ShowMessageBox(tr("This key cannot be used as a Shortcut."));
        // The refused text itself must not reach the store.
        return;
    }
    const QString name = RowName(row);
    QSettings settings;
    settings.beginGroup(QStringLiteral("preference"));
    // Stored even without a main window; only handing the key to the action needs one.
    WriteRowSetting(row, name, settings, text);
    settings.endGroup();
    if (mainWindow != nullptr)
        mainWindow->SetActionShortcut(name, text);
}

void DialogPreference::OnButtonStateChanged(QTreeWidgetItem* row, int /*column*/)
{
    // A click on the row that already has the buttons keeps them, and menu rows get none.
    if (row == nullptr || row->childCount() > 0 || row == buttonRow)
        return;
    // The tree deletes the widgets it is given once they are replaced.
    if (buttonRow != nullptr) {
        Shortcut->removeItemWidget(buttonRow, kResetColumn);
        Shortcut->removeItemWidget(buttonRow, kDeleteColumn);
    }
    // Reset and Delete act on this row, which need not be the current one by the time they are
    // pressed.
    buttonRow = row;
    const auto makeButton = [this](const QString& icon, const QString& text) {
        auto* button = new QPushButton(QIcon(icon), text);
        SetScaledIconSize(button, kButtonIconKind, QSize(18, 18));
        button->setFixedSize(60, 19);
        button->setStyleSheet(QStringLiteral("border-image: none; border: none; background: transparent;"));
        return button;
    };
    rowResetButton =
        makeButton(QStringLiteral(":/Quilvanix/Resources/Property/btn_icon_refresh_none.svg"), tr("Reset"));
    rowDeleteButton =
        makeButton(QStringLiteral(":/Quilvanix/Resources/Property/btn_icon_del_none.svg"), QStringLiteral("Delete"));
    connect(rowResetButton, &QPushButton::clicked, this, &DialogPreference::OnResetShortcutItem);
    connect(rowDeleteButton, &QPushButton::clicked, this, &DialogPreference::OnDeleteShortcutItem);
    // The tree takes ownership of the buttons here, so no other code has to delete them.
    Shortcut->setItemWidget(row, kResetColumn, rowResetButton);
    Shortcut->setItemWidget(row, kDeleteColumn, rowDeleteButton);
}

// Emptying the text is enough: OnValueChanged stores it and clears the action's shortcut.
void DialogPreference::OnDeleteShortcutItem()
{
    if (buttonRow != nullptr)
        buttonRow->setText(kShortcutColumn, QString());
}

void DialogPreference::OnResetShortcutItem()
{
    if (buttonRow == nullptr || mainWindow == nullptr)
        return;
    const QString name = RowName(buttonRow);
    bool named = false;
    // No early exit, so actions sharing the name are all cleared. A name that matches no action
    // counts as having no default.
    for (QAction* action : mainWindow->GetAllActions()) {
        if (action->objectName() == name) {
            action->setShortcut(QKeySequence());
            named = true;
        }
    }
    QSettings settings;
    settings.beginGroup(QStringLiteral("preference"));
    settings.beginGroup(kDefaultShortcutGroup);
    const bool hasDefault = named && settings.contains(name);
    // Passing the text through QKeySequence gives it the spelling the rows use, because the
    // conflict check compares texts exactly: a stored "ctrl+d" becomes "Ctrl+D".
    const QString defaultText =
        hasDefault ? QKeySequence::fromString(settings.value(name).toString(), QKeySequence::PortableText)
                         .toString(QKeySequence::PortableText)
                   : QString();
    settings.endGroup();
    settings.endGroup();
    if (!hasDefault)
        buttonRow->setText(kShortcutColumn, QString());
    else if (CheckConflictFor(actionRows, buttonRow, defaultText))
        buttonRow->setText(kShortcutColumn, defaultText);
    // A refused default, or one the row already showed, changes no text and
    // so applies nothing: the action takes the row's text again rather than
    // staying without a shortcut.
    mainWindow->SetActionShortcut(name, buttonRow->text(kShortcutColumn));
    SetGizmoKey();
}

// Runs the actions' shortcuts through KeySequenceFromText for the current gizmo type. Rows and
// store stay as they are, and the tool tips are refreshed once, after the last shortcut is set.
void DialogPreference::SetGizmoKey()
{
    if (mainWindow == nullptr)
        return;
    const bool divided = IsGizmoDivided(GetContext());
    for (QAction* action : mainWindow->GetAllActions())
        action->setShortcut(KeySequenceFromText(action->shortcut().toString(QKeySequence::PortableText), divided));
    mainWindow->RefreshActionToolTips();
}

} // namespace Quilvane
