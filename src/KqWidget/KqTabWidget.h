#pragma once

#include <QColor>
#include <QMetaObject>
#include <QString>
#include <QTabWidget>
#include <QToolButton>
#include <QWidget>

#include <vector>

#include "Source/Common/ResizingWidget/KqResizingWidgetInterface.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace Quilvane {

class Element;

// The close button of one tab of an editable tab widget.
class CloseButton : public QToolButton {
    Q_OBJECT
public:
    explicit CloseButton(QWidget* parent = nullptr);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

// The inner tab widget of KqTabWidget. In edit mode its last tab is the
// disabled plus tab, whose button asks the owner for a new tab; pages added
// with AddClosableTab go before it and carry a close button.
class KqQTabWidgetEdit : public QTabWidget, public KqResizingWidgetInterface {
    Q_OBJECT
public:
    // Made without a parent: the owner's layout adopts it.
    KqQTabWidgetEdit();

    void SetupPlusTab();
    void AddClosableTab(QWidget* page, const QString& label);

Q_SIGNALS:
    void PlusButtonClicked();

private:
    QLabel* hintLabel = nullptr;
    QPushButton* plusButton = nullptr;
};

// A frameless tab container; in edit mode the user adds tabs with the plus
// tab and removes them with their close buttons.
class KqTabWidget : public QWidget, public KqResizingWidgetInterface {
    Q_OBJECT
public:
    explicit KqTabWidget(QWidget* parent = nullptr);
    KqTabWidget(QWidget* page, const QString& label, QWidget* parent = nullptr);
    KqTabWidget(bool editMode, QWidget* parent = nullptr);

    void AddTab(QWidget* page, const QString& label);
    // Makes or removes the two connections from the inner tab widget to this
    // widget's currentChanged and tabCloseRequested.
    void SetSignalsConnected(bool connected);
    // The change is not re-emitted by this widget; listeners of the inner
    // tab widget still hear it.
    void SetCurrentIndexSilently(int index);
    void SetTabEnabledSilently(int index, bool enabled);
    void SetTabText(int index, const QString& text);
    void SetTabTextColor(int index, const QColor& color);
    void SetMovable(bool movable);
    void SetTabsClosable(bool closable);
    // Hands the selection to every page that is a property page; other
    // pages are skipped.
    void SetSelectionToPages(const std::vector<Element*>& selection);

    KqQTabWidgetEdit* GetTabWidget() const { return tabWidget; }
    QVBoxLayout* GetBaseLayout() const { return baseLayout; }
    bool IsEditMode() const { return editMode; }
    // The plus tab stays.
    void ClearEditMode() { editMode = false; }

Q_SIGNALS:
    void currentChanged(int index);
    // Sent while the page of the tab still exists.
    void TabClosed(int index);

public Q_SLOTS:
    void tabCloseRequested(int index);

private:
    void Build(QWidget* page, const QString& label);

    KqQTabWidgetEdit* tabWidget = nullptr;
    QVBoxLayout* baseLayout = nullptr;
    bool editMode = false;
    QMetaObject::Connection currentChangedConnection;
    QMetaObject::Connection closeRequestedConnection;
};

// Helpers on any tab widget.
void RemoveTabCloseButton(QTabWidget* tabWidget, int index);
void SetTabBarText(QTabWidget* tabWidget, int index, const QString& text);
void SetTabBarTextColor(QTabWidget* tabWidget, int index, const QColor& color);

} // namespace Quilvane
