#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include <QColor>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include "Source/Common/ResizingWidget/KqResizingWidgetInterface.h"
#include "Source/Ingredient/Element/ElementVector.h"
#include "Source/Ingredient/Element/SelectedElement.h"

class QMouseEvent;

namespace Quilvane {

class Arrangement;
class Element;
class MainFrameBase;
class Measure;
class Pan;
class PatternEditor;
class SeamLinePairGroup;
class Transformer;

// An item of the object tree. Items are ordered by the trailing number of
// their names ("Pattern 2" before "Pattern 10"); the second-level items of
// the scene keep the order of the document root's children.
class SelectTreeCtrlItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& other) const override;
};

// A tree of document objects by name whose item selection and the
// document's element selection follow each other. Each item names its
// element by ID (column 0, Qt::UserRole) and finds it again through the
// element registry; headings carry no ID. One instance lists the whole scene
// for the object browser; the avatar editor's lists are further instances.
class SelectTreeCtrl : public QTreeWidget, public KqResizingWidgetInterface {
    Q_OBJECT

public:
    // The main window receives every request of the tree; it may be given
    // later (SetMainWindow) and must be before the tree is shown. A form
    // builds the tree with its parent only.
    explicit SelectTreeCtrl(QWidget* parent, MainFrameBase* mainWindow = nullptr);
    ~SelectTreeCtrl() override;

    void SetMainWindow(MainFrameBase* mainWindow) { mainFrame = mainWindow; }
    MainFrameBase* GetMainWindow() const { return mainFrame; }

    // The four item signals; off while items are built or synchronised.
    void ConnectSignals();
    void DisconnectSignals();

    // The item of the element ID; a zipper's tape line finds its zipper's
    // item. Null when the ID is not listed.
    QTreeWidgetItem* FindItem(uint32_t id) const;
    // The selected items' IDs (items without one left out) and their
    // registered elements, in the view's selection order.
    std::vector<uint32_t> GetSelectedItemIDs() const;
    std::vector<Element*> GetSelectedElements() const;

    // What the property editor shows for an element of the tree: the 2D
    // selection for a shape, else its selected siblings of the same kind.
    std::vector<Element*> CollectPropertyElements(Element* element) const;
    std::vector<Element*> CollectSameKindSelection(Element* element) const;
    // The selected children of the element's parent and of its parent's
    // siblings.
    std::vector<Element*> CollectSelectedCousins(Element* element) const;

    // The items follow the document's selection; the element's item is made
    // current and shown unless the tree has the keyboard focus (then column 0
    // widens to show the selected names instead).
    void SyncSelectionFromModel(Element* element);
    void SyncItemSelection(QTreeWidgetItem* item);

    // The whole scene below root (the invisible root stands for it); the
    // property editor shows what the focus element calls for.
    void RebuildSceneTree(Transformer* root, Element* focus);
    void BuildNodeItems(Transformer* node, QTreeWidgetItem* parent);
    // Seam group items show their groups' active and shown states again.
    void RefreshSewingItems(const std::vector<Element*>& elements);

    // The avatar editor's flat lists under one heading ("Placement",
    // "Board", "Measure"); the property editor shows the focus element's
    // selected siblings.
    void BuildArrangementPointList(const ElementVector<Arrangement*>& points, Element* focus);
    void BuildBoundingVolumeList(const ElementVector<Pan*>& pans, Element* focus);
    void BuildMeasureList(const std::vector<Measure*>& measures, Element* focus);
    // The measures' column-1 icons show their shown state again.
    void RefreshMeasureIcons(const std::vector<Measure*>& measures);

    // The ID an item carries, 0 for a heading, and its registered element.
    static uint32_t ItemID(const QTreeWidgetItem* item);
    static Element* ItemElement(const QTreeWidgetItem* item);
    // The two-state icons of column 1, each image at 10 × 10 pixels.
    static QIcon MakeTwoStateIcon(const QString& onImage, const QString& offImage);

    const QColor& GetListTextColor() const { return listTextColor; }
    const QColor& GetDimmedTextColor() const { return dimmedTextColor; }
    bool IsColumnFitted() const { return columnFitted; }

public Q_SLOTS:
    // Item selection → document selection, one "Select" step when it
    // changed.
    void OnUpdateSelectedItem();
    // A click on the only selected item, whose element was the first one
    // selected at the press, opens the name editor.
    void OnCheckedForEditItemsName(QTreeWidgetItem* item, int column);
    // The committed name is one "Edit Name" step.
    void OnChangedItemsName(QTreeWidgetItem* item, int column);
    // The indicator never rests on the second visual section.
    void OnTreeCtrlSortIndicatorChanged(int section, Qt::SortOrder order);
    // A click on a measure's column-1 icon shows or hides the selected
    // measures.
    void OnValueChanged(QTreeWidgetItem* item, int column);

    // The buttons of the avatar editor's lists: files by the main frame's
    // kinds (9 bounding volumes, 10 arrangement points, 11 measures) and
    // the fits to the avatars.
    // Add and delete of arrangement points and bounding volumes, each one
    // undo step; nothing is recorded (or changed) without the 2D view's
    // pattern editor.
    void OnAdd();
    void OnDelete();
    void OnAddPan();
    void OnDeletePan();
    void OnSave();
    void OnLoad();
    void OnSavePan();
    void OnLoadPan();
    void OnFitPan();
    void OnSaveMeasure();
    void OnLoadMeasure();
    void OnDeleteMeasure();
    void OnFittingMeasure();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // A new item under parent (the invisible root for null) with the
    // element's name and ID, entered in the item map when mapped.
    SelectTreeCtrlItem* AddElementItem(QTreeWidgetItem* parent, const Element* element, bool mapped, int type = 0);
    // Adds the item to the item selection when the element is selected and
    // the tree has no keyboard focus.
    void MarkItem(QTreeWidgetItem* item, bool selected);
    // The pattern editor that records the tree's undo steps: the main
    // frame's 2D view's; null without one.
    PatternEditor* GetUndoEditor() const;
    void AddSeamGroupItem(QTreeWidgetItem* parent, SeamLinePairGroup* group);
    void DecorateSeamGroupItem(QTreeWidgetItem* item, const SeamLinePairGroup& group);
    // A cleared list with its heading, and the property step of the lists.
    QTreeWidgetItem* StartFlatList(const QString& heading);
    void FinishFlatList(QTreeWidgetItem* heading, Element* focus);
    void RebuildMeasureListFromAvatars();
    void Redraw3DView();

    std::map<uint32_t, QTreeWidgetItem*> itemMap;
    MainFrameBase* mainFrame = nullptr;
    std::vector<SelectedElement> pressSelection;
    QColor listTextColor;
    QColor dimmedTextColor;
    bool columnFitted = false;
    int savedSortOrder = Qt::AscendingOrder;
    std::vector<QMetaObject::Connection> connections;
};

} // namespace Quilvane
