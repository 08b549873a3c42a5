// The check box row: its form, the refresh of a mixed selection, a click as
// one undo step over the selection and its twin, direct write, click
// notification and the label colour.
#include <gtest/gtest.h>

#include <QWidget>

#include "KqWidget/KqPropertyItem.h"
#include "PropertyGrid/KqCheckbox.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"
#include "support/widgets/EditedPatterns.h"
#include "support/widgets/WidgetEvents.h"

using namespace Quilvane;
using QuilvanixTest::EditedPattern;

namespace {

using ShownBox = KqCheckboxT<EditedPattern>;

// Binds the box under test to the shown member of EditedPattern. The tests use a, b, twin and the
// undo editor from the base fixture, set the members first and then call SetElements, because the
// box reads its value at that call.
class CheckboxTest : public QuilvanixTest::EditedPatternsTest {
protected:
    std::unique_ptr<ShownBox> MakeBox(bool clickNotification = false)
    {
        auto box = std::make_unique<ShownBox>(&EditedPattern::SetShown, &EditedPattern::GetShown,
                                              QStringLiteral("Show"), clickNotification, nullptr);
        // The page context is in place before a test hands over elements or clicks.
        box->SetPageContext(Context());
        return box;
    }
};

} // namespace

// Checks the base template without setter, getter, elements or page context, so the values seen
// here come from construction alone.
TEST(CheckboxForm, BuildsTheSharedFormAndKeepsAHostsOwnName)
{
    KqCheckbox<EditedPattern> box(QStringLiteral("Show"), false, nullptr);
    EXPECT_EQ(box.objectName(), QStringLiteral("KqCheckbox"));
    EXPECT_EQ(box.windowTitle(), QStringLiteral("KqCheckbox"));
    EXPECT_EQ(box.size(), QSize(136, 27));
    EXPECT_EQ(box.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    EXPECT_TRUE(box.autoFillBackground());
    // boxCheck is a different widget from checkBox: it stays hidden and starts checked, while
    // checkBox starts with the text "Off".
    EXPECT_TRUE(box.boxCheck->isHidden());
    EXPECT_TRUE(box.boxCheck->isChecked());
    EXPECT_EQ(box.label->text(), QStringLiteral("Show"));
    EXPECT_EQ(box.label->textFormat(), Qt::PlainText);
    EXPECT_EQ(box.checkBox->text(), QStringLiteral("Off"));
    EXPECT_EQ(box.checkBox->minimumSize(), QSize(106, 25));
    EXPECT_EQ(box.checkBox->maximumSize(), QSize(106, 25));
    EXPECT_FALSE(box.checkBox->isTristate());
    ASSERT_EQ(box.horizontalLayout->count(), 4);
    EXPECT_EQ(box.horizontalLayout->itemAt(3)->widget(), box.checkBox);

    // Runs setupUi on a widget that already has a name. The form may supply its default name only
    // where the host has none.
    QWidget named;
    named.setObjectName(QStringLiteral("ShowRow"));
    Ui::KqCheckbox form;
    form.setupUi(&named);
    EXPECT_EQ(named.objectName(), QStringLiteral("ShowRow"));
}

TEST_F(CheckboxTest, AMixedSelectionShowsTheFirstValueInTheMixedColour)
{
    a->shown = true;
    b->shown = false;
    auto box = MakeBox();
    box->SetElements(Selection());
    EXPECT_TRUE(box->IsMixed());
    EXPECT_TRUE(box->checkBox->isChecked());
    EXPECT_EQ(box->checkBox->text(), QStringLiteral("On"));
    EXPECT_EQ(box->checkBox->checkState(), Qt::Checked) << "never a third state";
    EXPECT_EQ(box->checkBox->palette().color(QPalette::WindowText), box->GetMixedColor());
    EXPECT_EQ(Records(), 0u) << "a refresh never commits";

    // Changing the member does not reach the box by itself. The second SetElements compares the
    // values again, finds both true and has to take the mixed colour away.
    b->shown = true;
    box->SetElements(Selection());
    EXPECT_FALSE(box->IsMixed());
    EXPECT_NE(box->checkBox->palette().color(QPalette::WindowText), box->GetMixedColor());
}

TEST_F(CheckboxTest, AClickIsOneUndoStepOverTheSelectionAndItsTwin)
{
    // The start values differ on purpose: a and twin are true, b is false. The box shows a's true,
    // so one click writes false to all three, and undo must restore true, false and true
    // separately.
    a->shown = true;
    b->shown = false;
    twin->shown = true;
    auto box = MakeBox();
    box->SetElements(Selection());

    box->checkBox->click();
    EXPECT_FALSE(box->checkBox->isChecked());
    EXPECT_EQ(box->checkBox->text(), QStringLiteral("Off"));
    EXPECT_FALSE(a->shown);
    EXPECT_FALSE(b->shown);
    EXPECT_FALSE(twin->shown);
    ASSERT_EQ(Records(), 1u);
    EXPECT_EQ(LastRecordText(), QStringLiteral("Show"));

    editor.Undo();
    EXPECT_TRUE(a->shown);
    EXPECT_FALSE(b->shown);
    EXPECT_TRUE(twin->shown);
    editor.Redo();
    EXPECT_FALSE(a->shown);
    EXPECT_FALSE(twin->shown);
}

TEST_F(CheckboxTest, DirectWriteSetsTheFirstElementAloneWithoutRecord)
{
    // Built by hand because MakeBox uses the shorter constructor, which has no argument for direct
    // write.
    ShownBox box(&EditedPattern::SetShown, &EditedPattern::GetShown, QStringLiteral("Show"), true, true, false,
                 nullptr);
    box.SetPageContext(Context());
    box.SetElements(Selection());
    ASSERT_TRUE(box.IsDirectWrite());

    // Only a, the first element, turns true. Neither b nor twin follows, and without a record
    // there is no step for Undo to take back.
    box.checkBox->click();
    EXPECT_TRUE(a->shown);
    EXPECT_FALSE(b->shown);
    EXPECT_FALSE(twin->shown);
    EXPECT_EQ(Records(), 0u);
}

// Two boxes over the same selection differ only in clickNotification. The flag decides both
// ControlsSubItems and whether CheckTriggered is emitted on a click.
TEST_F(CheckboxTest, ClickNotificationTellsTheRowEveryClick)
{
    auto quiet = MakeBox(false);
    auto heading = MakeBox(true);
    EXPECT_FALSE(quiet->ControlsSubItems());
    EXPECT_TRUE(heading->ControlsSubItems());
    quiet->SetElements(Selection());
    heading->SetElements(Selection());
    std::vector<bool> quietStates;
    std::vector<bool> headingStates;
    // Connected after SetElements, so the lists hold only what the clicks emit.
    QObject::connect(quiet.get(), &KqPropertyWidget::CheckTriggered, [&](bool on) { quietStates.push_back(on); });
    QObject::connect(heading.get(), &KqPropertyWidget::CheckTriggered, [&](bool on) { headingStates.push_back(on); });

    // The signal carries the state after the toggle: the first click gives true, the second false,
    // and the heading box ends unchecked.
    heading->checkBox->click();
    heading->checkBox->click();
    quiet->checkBox->click();
    EXPECT_EQ(headingStates, (std::vector<bool>{true, false}));
    EXPECT_TRUE(quietStates.empty());
    EXPECT_FALSE(heading->IsChecked());
}

TEST_F(CheckboxTest, ALabelColourOutlastsRefreshAndEnabling)
{
    const QString highlight = ColorAndStyleSheet::GetInstance()->highlightGroupColor;
    auto box = MakeBox();
    // The colour is set before the refresh and the disabling, so either step could overwrite the
    // label's style. The check box, in contrast, must take the disabled style.
    box->SetLabelColor(highlight);
    const QString expected = QStringLiteral("QLabel {color: %1;}").arg(highlight);
    box->SetElements(Selection());
    EXPECT_EQ(box->label->styleSheet(), expected);
    box->SetEditable(false);
    EXPECT_EQ(box->label->styleSheet(), expected);
    EXPECT_FALSE(box->checkBox->isEnabled());
    EXPECT_EQ(box->checkBox->styleSheet(), box->ColorStyle(false));
}

TEST_F(CheckboxTest, AHeadingCheckBoxOpensAndClosesTheSubRowsOfItsRow)
{
    // Released from the unique_ptr because the box is handed to the row as its content widget. The
    // row lives on the stack.
    ShownBox* box = MakeBox(true).release();
    KqPropertyItem row(box);
    row.AddContentWidget(box);
    row.AddSubItem(new QWidget());
    box->SetElements(Selection());
    ASSERT_TRUE(row.childFrame->isHidden());

    // The sub rows follow the new state of the box: on opens the child frame, off closes it.
    // isHidden works here although the row is never shown on screen, as it reads the frame's own
    // flag.
    box->checkBox->click();
    EXPECT_FALSE(row.childFrame->isHidden());
    box->checkBox->click();
    EXPECT_TRUE(row.childFrame->isHidden());
}
