// The row and the palette a property editor's item drives: the row shows
// and hides with the values found unless the item is locked or the page hid
// the row, and the mixed palette comes off again.
#include <QLabel>
#include <QPalette>

#include <gtest/gtest.h>

#include "KqWidget/KqPropertyItem.h"
#include "PropertyGrid/KqSubPropertyItemT.h"

using namespace Quilvane;

namespace {

// A plain editor the row can take in.
class ItemLabel : public QLabel, public KqSubPropertyItemT {};

TEST(PropertyItemRow, TheRowFollowsTheValuesUnlessLockedOrHiddenByItsPage)
{
    QWidget page;
    auto* editor = new ItemLabel();
    auto* row = new KqPropertyItem(editor);
    row->setParent(&page);
    row->AddContentWidget(editor);
    ASSERT_EQ(editor->GetRow(), row);
    page.show();

    editor->SetEnabledUnlessLocked(false);
    EXPECT_FALSE(row->isVisible());
    editor->SetEnabledUnlessLocked(true);
    EXPECT_TRUE(row->isVisible());

    editor->SetRowLocked(true);
    editor->SetEnabledUnlessLocked(false);
    EXPECT_TRUE(row->isVisible());
    editor->SetRowLocked(false);

    row->SetItemVisible(false);
    editor->SetEnabledUnlessLocked(true);
    EXPECT_FALSE(row->isVisible());

    // An editor without a row changes nothing and does not fail.
    ItemLabel loose;
    loose.SetEnabledUnlessLocked(true);
}

TEST(PropertyItemRow, TheMixedPaletteComesOffAgain)
{
    ItemLabel editor;
    const QColor inherited = editor.palette().color(QPalette::Active, QPalette::WindowText);
    editor.SetModifiedPalette(&editor, nullptr, true);
    EXPECT_EQ(editor.palette().color(QPalette::Active, QPalette::WindowText), editor.GetMixedColor());
    EXPECT_EQ(editor.palette().color(QPalette::Disabled, QPalette::Text), editor.GetMixedColor());
    editor.SetModifiedPalette(&editor, false);
    EXPECT_EQ(editor.palette().color(QPalette::Active, QPalette::WindowText), inherited);
}

} // namespace
