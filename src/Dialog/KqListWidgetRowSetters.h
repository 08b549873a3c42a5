#pragma once

#include <QString>

class QPixmap;

namespace Quilvane {

class KqListWidget;

// Setters of one row of a library list, the value first and the row second.
// A row that is not a valid row with a widget (KqListWidget::IsValidItem:
// -1, past the last row) is left alone. The three flag setters restyle the
// row after the change.
void SetItemInUse(KqListWidget& list, bool inUse, int row);
void SetItemOnSelection(KqListWidget& list, bool onSelection, int row);
void SetItemSelected(KqListWidget& list, bool selected, int row);
void SetItemDefault(KqListWidget& list, bool isDefault, int row);
void SetItemName(KqListWidget& list, const QString& name, int row);
void SetItemThumbnail(KqListWidget& list, const QPixmap* thumbnail, int row);
void SetItemThumbnailXpm(KqListWidget& list, const char* const* xpm, int row);
void ShowItemAssignButton(KqListWidget& list, bool show, int row);
void ShowItemFixCheck(KqListWidget& list, bool show, int row);
void ShowItemDeleteButton(KqListWidget& list, bool show, int row);

} // namespace Quilvane
