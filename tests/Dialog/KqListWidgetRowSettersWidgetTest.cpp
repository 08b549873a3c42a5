// The setters of single rows of a library list: each reaches its row's
// widget, and a row that is not there is left alone.
#include <gtest/gtest.h>

#include <QPixmap>

#include "Dialog/KqListItemWidget.h"
#include "Dialog/KqListWidget.h"
#include "Dialog/KqListWidgetRowSetters.h"

using namespace Quilvane;

namespace {

// Three listed elements in use, so the list builds three plain rows.
class ThreeStyleList : public KqListWidget {
public:
    // Both constructor arguments may be null here, because the rows are built from the four
    // overrides below.
    ThreeStyleList() : KqListWidget(nullptr, nullptr) {}

    int GetElementCount() override { return 3; }
    bool IsElementListed(int position) override { return position >= 0 && position < 3; }
    // A valid position counts as in use, so each row starts with inUse true and a later false can
    // only come from a setter.
    bool IsElementInUse(int position) override { return IsElementListed(position); }
    QString GetElementName(int position) override { return QStringLiteral("Style %1").arg(position); }
};

} // namespace

TEST(KqListWidgetRowSetters, FlagSettersChangeTheirRowOnlyAndRestyleIt)
{
    ThreeStyleList list;
    // A base constructor cannot reach these overrides, so the rows are built by a separate call
    // once the object is complete.
    list.RebuildItems();
    ASSERT_EQ(list.GetItemCount(), 3);
    KqListItemWidget* row = list.GetItem(1);

    SetItemSelected(list, true, 1);
    EXPECT_TRUE(row->selected);
    // The key is taken while the row is selected and in use; only inUse changes before the
    // comparison, so a differing key shows that this setter restyled the row.
    const int selectedKey = row->GetAppliedStyleKey();
    SetItemInUse(list, false, 1);
    EXPECT_FALSE(row->inUse);
    EXPECT_NE(row->GetAppliedStyleKey(), selectedKey);
    SetItemOnSelection(list, true, 1);
    EXPECT_TRUE(row->onSelection);
    // Both neighbours are checked against the value the setter on row 1 gave: row 0 must not be
    // selected and row 2 must still be in use.
    EXPECT_FALSE(list.GetItem(0)->selected);
    EXPECT_TRUE(list.GetItem(2)->inUse);

    SetItemDefault(list, true, 2);
    EXPECT_TRUE(list.GetItem(2)->isDefault);
    SetItemName(list, QStringLiteral("Satin"), 0);
    EXPECT_EQ(list.GetItem(0)->Name->text(), QStringLiteral("Satin"));
}

TEST(KqListWidgetRowSetters, RowsOutsideTheListAreLeftAlone)
{
    ThreeStyleList list;
    list.RebuildItems();
    const QPixmap thumbnail(4, 4);
    // With rows 0 to 2 present, -1 lies just before the first, 3 just past the last, and 100 far
    // outside.
    for (int row : {-1, 3, 100}) {
        SetItemInUse(list, false, row);
        SetItemOnSelection(list, true, row);
        SetItemSelected(list, true, row);
        SetItemDefault(list, true, row);
        SetItemName(list, QStringLiteral("Gone"), row);
        SetItemThumbnail(list, &thumbnail, row);
        SetItemThumbnailXpm(list, nullptr, row);
        ShowItemAssignButton(list, true, row);
        ShowItemFixCheck(list, true, row);
        ShowItemDeleteButton(list, true, row);
    }
    for (int row = 0; row < list.GetItemCount(); ++row) {
        const KqListItemWidget* item = list.GetItem(row);
        // These are the states RebuildItems gave, each the opposite of what the loop above tried
        // to set.
        EXPECT_TRUE(item->inUse);
        EXPECT_FALSE(item->onSelection);
        EXPECT_FALSE(item->selected);
        EXPECT_NE(item->Name->text(), QStringLiteral("Gone"));
    }
}
