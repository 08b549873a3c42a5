#pragma once

#include <map>

#include <QString>
#include <QWidget>

#include "Source/Common/ResizingWidget/KqResizingWidgetInterface.h"
#include "ui_KqPropertyItem.h"

class QEvent;
class QVBoxLayout;

namespace Quilvane {

// One row of a property page: an editor (its content) and, below it, an area
// of child rows that folds away. A 19-pixel column in front of the content
// shows the fold state: blank (no indicator, only the indent), closed
// (children hidden, a press opens) or open (children shown, a press closes).
// The page builds the tree of rows; a parent row's check-box, radio-button or
// colour editor decides through its signals whether the children show. The
// row knows nothing of elements or values. The form lives in
// KqPropertyItem.ui.
class KqPropertyItem : public QWidget, public KqResizingWidgetInterface, public ::Ui::KqPropertyItem {
    Q_OBJECT
public:
    // Made without a parent: the layout the page adds it to adopts it. The
    // content is not put into the row until AddContentWidget.
    explicit KqPropertyItem(QWidget* content);
    ~KqPropertyItem() override;

    // Connects the editor's fold signals to the row, appends it after the
    // indicator and, for a property editor, makes this row the editor's row.
    void AddContentWidget(QWidget* editor);
    // Hangs a child row under this one in a wrapper layout of its own, with
    // the theme's sub-item margins, the given ones, or the theme's and the
    // wrapper named name + "_layOut". The children stay hidden until the row
    // unfolds.
    void AddSubItem(QWidget* child);
    void AddSubItem(QWidget* child, int leftMargin, int rightMargin);
    void AddSubItem(QWidget* child, const QString& name);

    // Unfolds (the open look) or folds (the closed look) a whole section;
    // neither changes the expanded flag.
    void UpdateBackgroundImage();
    void CollapseSubItems();
    // Leaves the indicator hidden for good: folding no longer touches it.
    void HideTreeController();
    // As HideTreeController, keeping the 19-pixel indent.
    void HideTreeControllerKeepIndent();

    // Shows or hides the whole row; returns the item-hidden flag.
    bool SetItemVisible(bool visible);
    bool IsItemHidden() const { return itemHidden; }
    // Also the enabled flag of a property editor's content.
    void SetEnabled(bool enabled);
    // The fold state the user chose last (true = children shown).
    void SetExpanded(bool expanded) { this->expanded = expanded; }
    bool IsExpanded() const { return expanded; }
    // A row whose flag is false is not refreshed from the selection.
    void SetUpdateEnabled(bool enabled) { updateEnabled = enabled; }
    bool IsUpdateEnabled() const { return updateEnabled; }
    QWidget* GetContentWidget() const { return content; }

    // Put back and take out the wrapper of the editor's row; the row stays
    // alive meanwhile. An editor whose row is no child of this one changes
    // nothing.
    void InsertSubItemLayout(QWidget* editor, int index);
    void RemoveSubItemLayout(QWidget* editor);
    // Takes every wrapper out and deletes the child rows later.
    void ClearSubItems();
    void DisconnectCheckTriggered(QWidget* editor);

    bool eventFilter(QObject* watched, QEvent* event) override;

public Q_SLOTS:
    // Folds (false) or unfolds (true) the children; nothing without children.
    void ShowSubItem(bool show);
    // As ShowSubItem, with the indicator: open for true on a row with
    // children, blank otherwise.
    void ShowSubItemAndTreeController(bool show);

private:
    void AddSubItemWithMargins(QWidget* child, QVBoxLayout* wrapper, int rightMargin);
    void ApplyLineStyleSheet();
    // The wrapper of the editor's row when that row is a child of this one.
    QVBoxLayout* FindSubItemLayout(QWidget* editor) const;

    QWidget* content = nullptr;
    std::map<QWidget*, QVBoxLayout*> subItems;
    bool treeControllerHidden = false;
    bool hasSubItems = false;
    bool updateEnabled = true;
    bool expanded = true;
    bool itemHidden = false;
};

} // namespace Quilvane
