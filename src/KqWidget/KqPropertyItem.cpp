/*
 * Lets a property row fold its children away behind an indicator made of three labels.
 * AddContentWidget wires an editor's signals to the fold slots, while the AddSubItem overloads
 * wrap a child in a layout of its own and record it in subItems, the map from which the insert,
 * remove and clear calls work. Label presses come in through eventFilter and editor signals come
 * directly; both end in ShowSubItem, which does nothing until a child has been added.
 */
#include "KqWidget/KqPropertyItem.h"

#include <cstdio>

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

#include "GuiLog.h"
#include "KqWidget/KqRadioButton.h"
#include "PropertyGrid/KqSubPropertyItemT.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"

namespace Quilvane {

namespace {

// Side of the indicator labels and the indent they keep.
constexpr int kIndicatorSize = 19;

// The check-box property editor's form name.
constexpr char kCheckboxEditorName[] = "KqCheckbox";

KqSubPropertyItemT* AsPropertyEditor(QWidget* widget)
{
    return dynamic_cast<KqSubPropertyItemT*>(widget);
}

bool IsCheckboxEditor(const QWidget* widget)
{
    return widget != nullptr && widget->objectName() == QLatin1String(kCheckboxEditorName);
}

// toInt() gives 0 for a theme value that is not a whole number, which leaves the child without
// that margin.
int LeftSubItemMargin()
{
    return ColorAndStyleSheet::GetInstance()->marginSubItemLeftSize.toInt();
}

int RightSubItemMargin()
{
    return ColorAndStyleSheet::GetInstance()->marginSubItemRightSize.toInt();
}

} // namespace

KqPropertyItem::KqPropertyItem(QWidget* content) : QWidget(nullptr), KqResizingWidgetInterface(this), content(content)
{
    setupUi(this);
    boxCheck->hide();
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    lbOpen->hide();
    childFrame->hide();
    ApplyLineStyleSheet();
    childFrame->setStyleSheet(QStringLiteral("QFrame{background-color:%1;} QWidget{background-color:%1;}")
                                  .arg(ColorAndStyleSheet::GetInstance()->bgBase1DepthColor));
    lbClose->hide();
    // A QLabel has no click signal, so presses on the two indicators are caught in eventFilter.
    lbClose->installEventFilter(this);
    lbOpen->installEventFilter(this);
    const QSize indicator(kIndicatorSize, kIndicatorSize);
    SetScaledPixmap(lbClose, indicator, QStringLiteral(":/Quilvanix/Resources/Property/ui_close.svg"));
    SetScaledPixmap(lbOpen, indicator, QStringLiteral(":/Quilvanix/Resources/Property/ui_open.svg"));
}

KqPropertyItem::~KqPropertyItem()
{
    // A wrapper taken out by RemoveSubItemLayout belongs to no layout.
    for (const auto& [child, wrapper] : subItems) {
        // A wrapper still in subSetLayout has it as parent and is deleted with it; a parentless
        // one has no other owner than this row.
        if (wrapper->parent() == nullptr)
            delete wrapper;
    }
}

void KqPropertyItem::AddContentWidget(QWidget* editor)
{
    // The colour edit and the check-box editor are told by class and form
    // name and reached by signal signature, so the kit's row needs neither
    // header.
    if (editor->inherits("Quilvane::KqEditColor"))
        connect(editor, SIGNAL(ColorSubItemShow(bool)), this, SLOT(ShowSubItem(bool)));
    if (IsCheckboxEditor(editor)) {
        connect(editor, SIGNAL(CheckTriggered(bool)), this, SLOT(ShowSubItemAndTreeController(bool)));
        connect(editor, SIGNAL(SubItemTriggered(bool)), this, SLOT(ShowSubItem(bool)));
    }
    if (auto* radio = qobject_cast<KqRadioButton*>(editor))
        connect(radio, &KqRadioButton::SubItemTriggered, this, &KqPropertyItem::ShowSubItem);
    horizontalLayout->addWidget(editor);
    if (KqSubPropertyItemT* property = AsPropertyEditor(editor))
        property->SetRow(this);
}

void KqPropertyItem::AddSubItem(QWidget* child)
{
    auto* wrapper = new QVBoxLayout();
    wrapper->setContentsMargins(LeftSubItemMargin(), 0, RightSubItemMargin(), 0);
    AddSubItemWithMargins(child, wrapper, RightSubItemMargin());
}

void KqPropertyItem::AddSubItem(QWidget* child, int leftMargin, int rightMargin)
{
    auto* wrapper = new QVBoxLayout();
    wrapper->setContentsMargins(leftMargin, 0, rightMargin, 0);
    AddSubItemWithMargins(child, wrapper, rightMargin);
}

void KqPropertyItem::AddSubItem(QWidget* child, const QString& name)
{
    auto* wrapper = new QVBoxLayout();
    wrapper->setContentsMargins(LeftSubItemMargin(), 0, RightSubItemMargin(), 0);
    wrapper->setObjectName(name + QStringLiteral("_layOut"));
    AddSubItemWithMargins(child, wrapper, RightSubItemMargin());
}

// The wrapper must come without a parent, since addLayout adopts it and moves the child into the
// widget that owns subSetLayout. The overloads set both margins first; the branches below may then
// take the left one away.
void KqPropertyItem::AddSubItemWithMargins(QWidget* child, QVBoxLayout* wrapper, int rightMargin)
{
    wrapper->setSpacing(0);
    wrapper->addWidget(child);
    subSetLayout->addLayout(wrapper);
    subItems[child] = wrapper;

    if (IsCheckboxEditor(content)) {
        // A check box that decides over children offers to open them; one
        // that does not keeps only the indent.
        const KqSubPropertyItemT* property = AsPropertyEditor(content);
        const bool offersChildren = property != nullptr && property->ControlsSubItems();
        lbOpen->hide();
        lbClose->setVisible(offersChildren);
        lbNone->setVisible(!offersChildren);
        wrapper->setContentsMargins(0, 0, rightMargin, 0);
        hasSubItems = true;
        return;
    }
    // On a row still being built lbClose is never on screen, so every child
    // loses its left margin there; a child added to a shown, closed row
    // keeps it.
    if (!lbClose->isVisible() && !treeControllerHidden) {
        lbClose->show();
        lbNone->hide();
        // With margins 20 and 5 passed in, a child of a row not yet on screen goes from (20, 0, 5,
        // 0) to (0, 0, 5, 0); after HideTreeController it keeps the 20.
        wrapper->setContentsMargins(0, 0, rightMargin, 0);
    }
    hasSubItems = true;
}

// lbNone is left alone here, so a caller coming from the blank state hides it first, as
// CollapseSubItems does.
void KqPropertyItem::ShowSubItem(bool show)
{
    if (!hasSubItems)
        return;
    if (!treeControllerHidden) {
        lbClose->setVisible(!show);
        lbOpen->setVisible(show);
    }
    childFrame->setVisible(show);
    ApplyLineStyleSheet();
}

void KqPropertyItem::ShowSubItemAndTreeController(bool show)
{
    lbNone->hide();
    ShowSubItem(show);
    if (hasSubItems && show) {
        lbNone->hide();
        lbClose->hide();
        lbOpen->show();
    } else {
        // ShowSubItem(false) has just shown lbClose on a row with children, so it must be hidden
        // again to reach the blank state.
        lbClose->hide();
        lbOpen->hide();
        lbNone->show();
    }
}

// The unfold and fold of a whole section also drop the indent of a row
// without children.
void KqPropertyItem::UpdateBackgroundImage()
{
    lbNone->hide();
    ShowSubItem(true);
}

void KqPropertyItem::CollapseSubItems()
{
    lbNone->hide();
    ShowSubItem(false);
}

void KqPropertyItem::HideTreeController()
{
    treeControllerHidden = true;
    lbNone->hide();
    lbClose->hide();
    lbOpen->hide();
}

void KqPropertyItem::HideTreeControllerKeepIndent()
{
    HideTreeController();
    lbNone->show();
}

bool KqPropertyItem::SetItemVisible(bool visible)
{
    setVisible(visible);
    itemHidden = !visible;
    return itemHidden;
}

void KqPropertyItem::SetEnabled(bool enabled)
{
    setEnabled(enabled);
    if (KqSubPropertyItemT* property = AsPropertyEditor(content))
        property->SetItemEnabled(enabled);
}

// Goes from the editor to its row and from the row to the wrapper. A null or non-property editor
// gives a null row, which finds no entry as long as no null child was added, so the log lines are
// not reached.
QVBoxLayout* KqPropertyItem::FindSubItemLayout(QWidget* editor) const
{
    const KqSubPropertyItemT* property = AsPropertyEditor(editor);
    QWidget* row = property != nullptr ? property->GetRow() : nullptr;
    const auto found = subItems.find(row);
    if (found == subItems.end())
        return nullptr;
    qCDebug(lcGui, "child name: %s", qPrintable(editor->objectName()));
    qCDebug(lcGui, "layout name: %s", qPrintable(found->second->objectName()));
    return found->second;
}

// insertLayout adopts the wrapper, so RemoveSubItemLayout must have taken it out before; Qt
// refuses a layout that still has a parent. A negative index appends.
void KqPropertyItem::InsertSubItemLayout(QWidget* editor, int index)
{
    if (QVBoxLayout* wrapper = FindSubItemLayout(editor))
        subSetLayout->insertLayout(index, wrapper);
}

// removeItem clears the wrapper's parent but deletes nothing. The entry stays in subItems, so
// InsertSubItemLayout can find the wrapper again and the destructor can delete it.
void KqPropertyItem::RemoveSubItemLayout(QWidget* editor)
{
    if (QVBoxLayout* wrapper = FindSubItemLayout(editor))
        subSetLayout->removeItem(wrapper);
}

void KqPropertyItem::ClearSubItems()
{
    for (const auto& [child, wrapper] : subItems) {
        subSetLayout->removeItem(wrapper);
        child->deleteLater();
        // The wrapper only holds the child's place; the child outlives it
        // until its deletion runs.
        delete wrapper;
    }
    subItems.clear();
}

void KqPropertyItem::DisconnectCheckTriggered(QWidget* editor)
{
    // The signatures must match those in AddContentWidget. SubItemTriggered stays connected, so
    // the check box can still fold the children through it.
    disconnect(editor, SIGNAL(CheckTriggered(bool)), this, SLOT(ShowSubItemAndTreeController(bool)));
}

// Returning false lets the label handle the press as well. The expanded flag changes here and in
// SetExpanded, so folding by an editor's signal leaves the user's choice as it was.
bool KqPropertyItem::eventFilter(QObject* watched, QEvent* event)
{
    if (isEnabled() && event->type() == QEvent::MouseButtonPress) {
        if (watched->objectName() == QLatin1String("lbClose")) {
            ShowSubItem(true);
            expanded = true;
        } else if (watched->objectName() == QLatin1String("lbOpen")) {
            ShowSubItem(false);
            expanded = false;
        }
    }
    return false;
}

void KqPropertyItem::ApplyLineStyleSheet()
{
    line->setStyleSheet(QStringLiteral("QFrame {background-image: url(%1); background-repeat: repeat-x; border: none;}")
                            .arg(ColorAndStyleSheet::GetInstance()->lineImagePath));
}

} // namespace Quilvane
