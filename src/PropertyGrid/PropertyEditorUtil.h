#pragma once

#include <vector>

#include <QString>

#include "PropertyGrid/PropertyPageContext.h"

class QBoxLayout;
class QHBoxLayout;
class QScrollArea;
class QSpacerItem;
class QVBoxLayout;
class QWidget;

namespace Quilvane {

class Element;
class KqPropertyItem;
class KqSubPropertyItemT;

// The page interface of the property editor dock: every property page is a
// QWidget with this as its second base. The QWidget part is what the dock's
// stack shows; this part is what the main window talks to. It builds the
// page frame, places section titles and property rows (each a KqPropertyItem
// wrapping one editor), keeps the editors to refresh and the nested pages,
// and hands the selection to the editors. The page edits the document of the
// context it is built with; its editors are given the same context when
// they are registered.
//
// The layouts, labels, rows and editors belong to the page's Qt parent
// chain; the lists here hold plain pointers into it.
class PropertyEditorUtil {
public:
    explicit PropertyEditorUtil(const PropertyPageContext& pageContext) : context(pageContext) {}
    PropertyEditorUtil(const PropertyEditorUtil&) = delete;
    PropertyEditorUtil& operator=(const PropertyEditorUtil&) = delete;
    virtual ~PropertyEditorUtil();

    // Keeps the elements, sorted by element ID and each once, as the page's
    // selection and hands them to every registered editor in registration
    // order. An empty list only empties the selection: the editors keep what
    // they show. Null entries are dropped.
    virtual void SetSelection(const std::vector<Element*>& elements);
    // Gives the element type code of the library items the page edits to its
    // editors and, through them, to every page nested in it.
    virtual void SetElementType(int type);

    // --- The page frame. ---
    // With scroll, the rows go into a frameless scroll area ("HorizontalLayout",
    // "ScrollArea", "ScrollAreaWidgetContents", "VerticalLayout",
    // "BaseLayout"); without, "BaseLayout" is the page's own layout. Called
    // before any row operation. The page keeps an object name it already has.
    void SetupPage(QWidget* page, const QString& objectName, bool scroll);

    // --- Rows. ---
    // A section title into the base layout (or the given one); an empty
    // colour leaves the title unstyled.
    KqPropertyItem* AddTitleRow(const QString& title, const QString& color = QString());
    KqPropertyItem* AddTitleRow(QBoxLayout* layout, const QString& title, const QString& color = QString());
    KqPropertyItem* CreateTitleItem(QBoxLayout* layout, const QString& title, QWidget* labelParent,
                                    const QString& color = QString());
    // The editor in a new row under the parent row; with reg, an editor is
    // registered for the selection (a widget that is no editor never is).
    KqPropertyItem* AddPropertyRow(KqPropertyItem* parentRow, QWidget* editor, bool reg);
    KqPropertyItem* AddPropertyRowWithoutExpander(KqPropertyItem* parentRow, QWidget* editor, bool reg);
    // With the default margins the row's wrapper is named name + "_layOut".
    KqPropertyItem* AddNamedPropertyRow(KqPropertyItem* parentRow, QWidget* editor, const QString& name, bool reg);
    // A text row under the parent row; never registered.
    KqPropertyItem* AddLabelRow(KqPropertyItem* parentRow, const QString& text);
    // The widget itself under the parent row; a nested page is remembered
    // and receives the element type code.
    void AddChildWidget(KqPropertyItem* parentRow, QWidget* widget);
    // The editor in a new row boxed into the base layout (or the given one).
    KqPropertyItem* AddRow(QWidget* editor, bool reg);
    KqPropertyItem* AddBoxedPropertyRow(QWidget* editor, QBoxLayout* layout, bool reg);
    // As AddBoxedPropertyRow; a registered editor's tag is kept at its index.
    KqPropertyItem* AddTaggedPropertyRow(QWidget* editor, QBoxLayout* layout, int tag, bool reg);
    void AddBoxedWidget(QWidget* widget, QBoxLayout* layout);
    // The closing spacer that keeps the rows at the top.
    void AddSpacerLayout(QBoxLayout* layout);
    void AddSpacer();

    // Sorted by element ID, each element once, nulls dropped: the same order
    // from run to run, so the first value shown does not depend on where the
    // elements lie in memory.
    static void SortUniqueSelection(std::vector<Element*>& elements);
    // Re-derives the fold look of a check-box row that carries sub-items.
    static void RefreshCheckRow(KqPropertyItem* row, KqSubPropertyItemT* checkBox);
    static void ReinsertRowLayout(KqPropertyItem* row, QWidget* child, int index);
    static void RemoveRowLayout(KqPropertyItem* row, QWidget* child);

    // Side margins of sub-item rows: the style's unless the page sets its
    // own (after SetupPage).
    void SetExplicitMargins(int left, int right);

    const PropertyPageContext& GetContext() const { return context; }
    const std::vector<Element*>& GetSelection() const { return selection; }
    const std::vector<KqSubPropertyItemT*>& GetEditors() const { return editors; }
    const std::vector<int>& GetTags() const { return tags; }
    const std::vector<PropertyEditorUtil*>& GetChildPages() const { return childPages; }
    QHBoxLayout* GetHorizontalLayout() const { return horizontalLayout; }
    QScrollArea* GetScrollArea() const { return scrollArea; }
    QWidget* GetScrollContents() const { return scrollContents; }
    QVBoxLayout* GetVerticalLayout() const { return verticalLayout; }
    QVBoxLayout* GetBaseLayout() const { return baseLayout; }
    QVBoxLayout* GetSpacerLayout() const { return spacerLayout; }
    QSpacerItem* GetSpacerItem() const { return spacerItem; }
    QWidget* GetRowParent() const { return rowParent; }

private:
    // Wraps the editor in a new row, makes the row the editor's and
    // registers the editor when asked; the caller places the row.
    KqPropertyItem* WrapEditor(QWidget* editor);
    // Whether the editor was registered.
    bool Register(QWidget* editor, bool reg);
    void AddSubItem(KqPropertyItem* parentRow, QWidget* child);

    PropertyPageContext context;
    QHBoxLayout* horizontalLayout = nullptr;
    QScrollArea* scrollArea = nullptr;
    QWidget* scrollContents = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QVBoxLayout* baseLayout = nullptr;
    QVBoxLayout* spacerLayout = nullptr;
    QSpacerItem* spacerItem = nullptr;
    std::vector<KqSubPropertyItemT*> editors;
    std::vector<int> tags;
    std::vector<Element*> selection;
    std::vector<PropertyEditorUtil*> childPages;
    QWidget* rowParent = nullptr;
    int leftMargin = 0;
    int rightMargin = 0;
    bool explicitMargins = false;
};

} // namespace Quilvane
