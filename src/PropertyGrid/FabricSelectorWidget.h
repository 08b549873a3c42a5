#pragma once

#include <cstdint>
#include <vector>

#include <QWidget>

#include "PropertyGrid/PropertyEditorUtil.h"
#include "ui_FabricSelectorWidget.h"

namespace Quilvane {

class Element;
class Library;
class PatternEditor;

// The "Fabric" (or "Style") row that pages of patterns, bindings, pipings
// and buttons nest: a combo box of the listed library items of one kind
// (fabrics 34, button styles 51, buttonhole styles 52) that shows the item
// the handed-over elements use and assigns the chosen one to the current
// selection as one undo step. Each entry carries its item's element ID, so
// that a choice names the item itself and not a row of some other list.
class FabricSelectorWidget : public QWidget, public PropertyEditorUtil, public ::Ui::FabricSelectorWidget {
    Q_OBJECT
public:
    FabricSelectorWidget(const PropertyPageContext& pageContext, QWidget* parent, int kind);
    ~FabricSelectorWidget() override;

    // Decides only what the combo box shows; an empty list hides the row.
    void SetSelection(const std::vector<Element*>& elements) override;

    int GetKind() const { return kind; }
    const std::vector<Element*>& GetElementList() const { return elementList; }
    // The element ID that the entry stands for; 0 outside the entries.
    uint32_t GetEntryItemId(int entry) const;

public Q_SLOTS:
    void OnChangeFabric(int entry);

private:
    void SetupForm();
    void UpdateLabel();
    void FillEntries();
    // The entry of the item the first handed-over element uses; -1 for none.
    int FindShownEntry(Element* element) const;
    // The entry that stands for the item; -1 when it has none.
    int FindEntryOf(const Element* item) const;
    // The page's document; without one the row lists and changes nothing.
    Library* GetLibrary() const;
    // The page's pattern editor, else the document's; may be null.
    PatternEditor* GetPatternEditor() const;
    void ConnectCombo(bool on);
    // A choice of the button or buttonhole style kinds.
    void ChangeStyle(int entry);

    int kind = 0;
    std::vector<Element*> elementList;
};

} // namespace Quilvane
