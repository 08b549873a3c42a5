/*
 * Checks when the browser's name field ends an edit, locks itself and unlocks again. The fixture
 * puts the field beside a plain line edit in an active window, because real focus changes drive
 * much of this. Keys, clicks and focus moves go in; signals, the read-only state and the calls
 * recorded by the owner come out. The owner hears false when Return or Enter ends the edit and
 * true when a lost focus does.
 */
#include <gtest/gtest.h>

#include <QFocusEvent>
#include <QLineEdit>
#include <QList>
#include <QVBoxLayout>

#include "AssetBrowser/FinderLineEdit.h"
#include "AssetBrowser/FinderWidgetItemInterface.h"
#include "support/widgets/WidgetEvents.h"

using namespace Quilvane;
using QuilvanixTest::Click;
using QuilvanixTest::Key;
using QuilvanixTest::Type;

namespace {

// The focusLost argument of every OnEditFinished call, in order.
struct RecordingOwner : FinderWidgetItemInterface {
    void OnEditFinished(bool focusLost) override { calls << focusLost; }
    QList<bool> calls;
};

// A field beside a second one that takes the focus away, in an active
// window.
class FinderLineEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        // Made without a parent: addWidget() below turns it into a child of the window, which then
        // deletes it.
        field = new FinderLineEdit();
        field->SetOwner(&owner);
        other = new QLineEdit(&window);
        layout->addWidget(field);
        layout->addWidget(other);
        ASSERT_TRUE(QuilvanixTest::ShowActive(window));
    }

    // Cuts the link before the window destroys the field, so a focus loss during the teardown
    // cannot reach the owner.
    void TearDown() override { field->SetOwner(nullptr); }

    // Declared before the window and so destroyed after it, which means the field never outlives
    // the owner it points to.
    RecordingOwner owner;
    QWidget window;
    FinderLineEdit* field = nullptr;
    QLineEdit* other = nullptr;
};

} // namespace

// Three letters give three signals, and the count stays at 3 after Return and the keypad's Enter:
// those two call the owner with false instead. Their "\r" is not inserted, and the field stays
// editable.
TEST_F(FinderLineEditTest, TypedLettersAreReportedAndEditedAndReturnOrEnterEndTheEditWithoutInserting)
{
    int keys = 0;
    QObject::connect(field, &FinderLineEdit::keypressed, [&keys] { ++keys; });
    field->setFocus();
    Type(field, QStringLiteral("abc"));
    EXPECT_EQ(keys, 3);
    EXPECT_EQ(field->text(), QStringLiteral("abc"));

    Key(field, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    Key(field, Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r"));
    EXPECT_EQ(owner.calls, (QList<bool>{false, false}));
    EXPECT_EQ(keys, 3);
    EXPECT_EQ(field->text(), QStringLiteral("abc"));
    EXPECT_FALSE(field->isReadOnly());
}

TEST_F(FinderLineEditTest, AClickUnlocksADisabledReadOnlyFieldAndSelectsAllOfIt)
{
    field->setText(QStringLiteral("Garments"));
    field->setReadOnly(true);
    field->setEnabled(false);
    int clicks = 0;
    QObject::connect(field, &FinderLineEdit::clicked, [&clicks] { ++clicks; });
    // The press alone must do it, without a release. QWidget::event() drops mouse presses for a
    // disabled widget, so the field has to unlock itself before that handling.
    QuilvanixTest::SendMouse(field, QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(field->isReadOnly());
    EXPECT_TRUE(field->isEnabled());
    EXPECT_TRUE(field->hasFocus());
    EXPECT_EQ(field->selectedText(), QStringLiteral("Garments"));
    EXPECT_TRUE(owner.calls.isEmpty());
}

// After a click the first loss of focus is let through; every later one
// locks the field and ends the edit.
TEST_F(FinderLineEditTest, OnlyTheFirstFocusLossAfterAClickIsLetThrough)
{
    Click(field);
    other->setFocus();
    EXPECT_FALSE(field->isReadOnly());
    EXPECT_TRUE(owner.calls.isEmpty());

    // The click's allowance is used up, and setFocus() does not renew it as a click would.
    field->setFocus();
    other->setFocus();
    EXPECT_TRUE(field->isReadOnly());
    EXPECT_EQ(owner.calls, QList<bool>{true});

    // Locked, the field takes no typing until it is clicked again.
    field->setFocus();
    Type(field, QStringLiteral("x"));
    EXPECT_TRUE(field->text().isEmpty());
    // The x typed while locked was refused, so after this click the text is one x and not two.
    Click(field);
    Type(field, QStringLiteral("x"));
    EXPECT_EQ(field->text(), QStringLiteral("x"));
}

// The field got its focus from setFocus() and not from a click, so there is no loss to let through
// and the first one locks it.
TEST_F(FinderLineEditTest, TabbingAwayFromAFieldNotClickedLocksItAndTellsTheOwner)
{
    field->setFocus();
    ASSERT_TRUE(field->hasFocus());
    Key(field, Qt::Key_Tab);
    EXPECT_TRUE(other->hasFocus());
    EXPECT_TRUE(field->isReadOnly());
    EXPECT_EQ(owner.calls, QList<bool>{true});
}

TEST(FinderLineEdit, WithoutAnOwnerReturnAndFocusLossAreHandledSilently)
{
    FinderLineEdit field;
    Key(&field, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    // Sent by hand, since a field that was never shown has no focus to lose. It still locks
    // itself; only the report to an owner is left out.
    QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&field, &focusOut);
    EXPECT_TRUE(field.isReadOnly());
    EXPECT_TRUE(field.text().isEmpty());
}
