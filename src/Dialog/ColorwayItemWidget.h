#pragma once

#include <cstdint>

#include <QWidget>

#include "Source/Common/ResizingWidget/KqResizingWidgetInterface.h"
#include "Source/Ingredient/KqColor.h"
#include "ui_ColorwayItemWidget.h"

class QContextMenuEvent;
class QEvent;
class QObject;

namespace Quilvane {

class Element;
class Library;
class MainFrameBase;
class Material;

// One swatch cell of a colourway row: an item of the garment (fabric, print,
// button-head or button-hole style, one stitch slot of a topstitch style, a
// zipper tape or slider) in one colourway, shown as the swatch of its front
// face material and the name of that material's colour. A click on the
// swatch toggles the material's selection and makes the cell's colourway
// current, with undo; the colour name is edited in place. The cell keeps
// only the element's ID and looks the element up on every use, so a cell
// that outlives its element does nothing.
class ColorwayItemWidget : public QWidget, public KqResizingWidgetInterface, public ::Ui::ColorwayItemWidget {
    Q_OBJECT
public:
    // document is the document the element belongs to (never null); owner
    // may be null: clicks and name commits then reach no main window.
    // stitchSlot is −1 except for topstitch cells (0 to 4: which stitch of
    // the style's multi-stitch preset).
    ColorwayItemWidget(QWidget* parent, Library* document, MainFrameBase* owner, uint32_t elementId, int width,
                       int colorwayIndex, int stitchSlot = -1);

    uint32_t GetElementID() const { return elementId; }
    int GetColorwayIndex() const { return colorwayIndex; }
    int GetStitchSlot() const { return stitchSlot; }
    int GetMaxSwatchWidth() const { return maxSwatchWidth; }
    int GetSwatchHeight() const { return swatchHeight; }
    // True while the colour-name editor is shown.
    bool IsEditingName() const;

    // The element of the ID, or null when it no longer resolves.
    Element* GetElement() const;
    // The front face material of the item in the cell's colourway, or null.
    Material* GetMaterial() const;
    // A copy of the material's named colour; the default colour ("(None)",
    // opaque black) when there is no material.
    KqColor GetColor() const;
    // Writes the named colour to the material; nothing without one.
    void SetColor(const KqColor& color);

    // Swatch, name label and editor text again from the material, then the
    // style sheets; the row calls it on every refresh.
    void BuildSwatch();
    void UpdateStyleSheets();
    // true filters the swatch, the name label and the editor again; false
    // stops that (the cell's own filter stays). Then enables or disables the
    // cell.
    void SetInteractive(bool interactive);

    // A left click on the swatch: toggles the material (and its zipper
    // companion), makes the cell's colourway current and records one undo
    // step when anything changed. With keepOthers (Shift held) the rest of
    // the selection stays. Nothing without owner.
    void ToggleMaterialSelection(bool keepOthers);
    // Name editing: start shows the editor, commit writes the edited name to
    // the material's colour (only when it changed; no undo step), cancel
    // restores the shown name.
    void StartNameEdit();
    void CommitName();
    void CancelNameEdit();

public Q_SLOTS:
    void OnEditingFinished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A right-click opens no menu and is not passed on to the row.
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QWidget* entry = nullptr;
    Library* document = nullptr;
    MainFrameBase* owner = nullptr;
    uint32_t elementId = 0;
    int colorwayIndex = 0;
    int stitchSlot = -1;
    // The row's snapshot width.
    int cellWidth = 150;
    int maxSwatchWidth = 50;
    int swatchHeight = 50;
};

} // namespace Quilvane
