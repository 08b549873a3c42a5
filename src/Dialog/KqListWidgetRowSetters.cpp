/*
 * Pushes single values into one row widget of a library list, found by its row index. Each setter
 * asks the list for the widget through GetItem and does nothing when that gives null. The in-use,
 * on-selection and selected flags share a helper that writes the member and restyles the row,
 * while the other setters hand the value to a method of the row widget.
 */
#include "Dialog/KqListWidgetRowSetters.h"

#include "Dialog/KqListItemWidget.h"
#include "Dialog/KqListWidget.h"

namespace Quilvane {

namespace {

// The row's flag takes the value and the row shows its new state.
void SetFlag(KqListWidget& list, bool KqListItemWidget::*flag, bool value, int row)
{
    // GetItem checks the range before it indexes: with three rows, both -1 and 3 give null, so a
    // caller can pass on the -1 of a failed row lookup.
    if (KqListItemWidget* item = list.GetItem(row)) {
        item->*flag = value;
        // The restyle follows the write so that it works from the new flag.
        item->UpdateStyle();
    }
}

} // namespace

void SetItemInUse(KqListWidget& list, bool inUse, int row)
{
    SetFlag(list, &KqListItemWidget::inUse, inUse, row);
}

void SetItemOnSelection(KqListWidget& list, bool onSelection, int row)
{
    SetFlag(list, &KqListItemWidget::onSelection, onSelection, row);
}

void SetItemSelected(KqListWidget& list, bool selected, int row)
{
    SetFlag(list, &KqListItemWidget::selected, selected, row);
}

void SetItemDefault(KqListWidget& list, bool isDefault, int row)
{
    if (KqListItemWidget* item = list.GetItem(row))
        item->SetDefault(isDefault);
}

void SetItemName(KqListWidget& list, const QString& name, int row)
{
    if (KqListItemWidget* item = list.GetItem(row))
        item->SetName(name);
}

void SetItemThumbnail(KqListWidget& list, const QPixmap* thumbnail, int row)
{
    if (KqListItemWidget* item = list.GetItem(row))
        item->SetThumbnail(thumbnail);
}

void SetItemThumbnailXpm(KqListWidget& list, const char* const* xpm, int row)
{
    if (KqListItemWidget* item = list.GetItem(row))
        item->SetThumbnailXpm(xpm);
}

void ShowItemAssignButton(KqListWidget& list, bool show, int row)
{
    if (KqListItemWidget* item = list.GetItem(row))
        item->ShowAssignButton(show);
}

void ShowItemFixCheck(KqListWidget& list, bool show, int row)
{
    if (KqListItemWidget* item = list.GetItem(row))
        item->ShowFixCheck(show);
}

void ShowItemDeleteButton(KqListWidget& list, bool show, int row)
{
    if (KqListItemWidget* item = list.GetItem(row))
        item->ShowDeleteButton(show);
}

} // namespace Quilvane
