/*
 * Checks small text widgets at the level of single events: clicks, keys, focus changes and timer
 * ticks. The labels and line edits are tested alone or under a parent that records the keys left
 * to it, and the validator is called directly with sample texts. The text edit needs more: its
 * placeholder, its editing state and its finish signal follow the focus, so a fixture puts it in
 * an active window beside a second field and moves the focus between them.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QCursor>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QVBoxLayout>

#include "KqWidget/ClickLabel.h"
#include "KqWidget/CursorMsgLabel.h"
#include "KqWidget/KqDoubleValidator.h"
#include "KqWidget/KqLineEdit.h"
#include "KqWidget/KqTextEdit.h"
#include "support/widgets/WidgetEvents.h"

using namespace Quilvane;
using QuilvanixTest::Click;
using QuilvanixTest::Key;

namespace {

// Lets the label's follow timer run a few times.
void RunTimers(int ms)
{
    QElapsedTimer clock;
    clock.start();
    // processEvents returns as soon as nothing is pending, so the loop keeps polling until the
    // time is up.
    while (clock.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

// A parent that records the keys its children leave to it.
class KeyRecorder : public QWidget {
public:
    QList<QKeyCombination> keys;

protected:
    // Qt offers a key event to the parent when the child ignores it. Not calling the base class
    // leaves the event accepted, so it stops here.
    void keyPressEvent(QKeyEvent* event) override { keys << event->keyCombination(); }
};

} // namespace

TEST(ClickWidgets, EveryButtonPressIsOneClickAndStartsNoSelection)
{
    ClickLabel label;
    label.setText(QStringLiteral("Radius"));
    // With this flag a press would normally start a selection, which gives the check below its
    // meaning.
    label.setTextInteractionFlags(Qt::TextSelectableByMouse);
    KqLineEdit edit;
    edit.setText(QStringLiteral("abc"));
    // setText leaves the cursor at the end, so 0 is a position that a handled press could disturb.
    edit.setCursorPosition(0);
    int labelClicks = 0;
    int editClicks = 0;
    QObject::connect(&label, &ClickLabel::clicked, [&] { ++labelClicks; });
    QObject::connect(&edit, &KqLineEdit::clicked, [&] { ++editClicks; });
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        Click(&label, button);
        Click(&edit, button);
    }
    EXPECT_EQ(labelClicks, 3);
    EXPECT_EQ(editClicks, 3);
    EXPECT_FALSE(label.hasSelectedText());
    EXPECT_EQ(edit.cursorPosition(), 0);
    EXPECT_FALSE(edit.hasSelectedText());
}

TEST(KqLineEdit, ClipboardShortcutsGoToTheParent)
{
    KeyRecorder parent;
    auto* edit = new KqLineEdit(&parent);
    edit->setText(QStringLiteral("abc"));
    edit->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    for (int key : {Qt::Key_C, Qt::Key_X, Qt::Key_V})
        Key(edit, key, Qt::ControlModifier);
    Key(edit, Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
    // "z" replaces the selected "abc", so text and selection both outlived the shortcuts. A paste
    // that went through would have left "pastedz".
    EXPECT_EQ(edit->text(), QStringLiteral("z"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("pasted"));
    EXPECT_EQ(parent.keys, (QList<QKeyCombination>{Qt::ControlModifier | Qt::Key_C, Qt::ControlModifier | Qt::Key_X,
                                                   Qt::ControlModifier | Qt::Key_V}));
}

TEST(KqLineEdit, TypedTextTurnsLowerCase)
{
    KqLineEdit edit;
    edit.ConnectToLower();
    // The second call must do no harm; typing "A" and then "b" still gives "ab".
    edit.ConnectToLower();
    Key(&edit, Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"));
    Key(&edit, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
    EXPECT_EQ(edit.text(), QStringLiteral("ab"));
}

TEST(CursorMsgLabel, ShowsBesideThePointerOnlyWithAMessageOrWhileActive)
{
    CursorMsgLabel empty(nullptr);
    EXPECT_TRUE(empty.isHidden());
    EXPECT_TRUE(empty.windowFlags().testFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint));

    CursorMsgLabel label(nullptr, QStringLiteral("Pick a colour"), 1);
    EXPECT_TRUE(label.isVisible());
    label.SetActive(false);
    EXPECT_TRUE(label.isHidden());
    EXPECT_EQ(label.text(), QStringLiteral("Pick a colour"));
    label.SetOffset(7, 9);
    label.SetActive(true);
    // The label moves on its timer, so the new offset shows only after some events have run.
    RunTimers(50);
    EXPECT_TRUE(label.isVisible());
    // The pointer is read again here, so it must not move meanwhile. With the pointer at (100,
    // 100) the label stands at (107, 109).
    EXPECT_EQ(label.pos(), QCursor::pos() + QPoint(7, 9));
    label.HideIfAutoHide();
    EXPECT_TRUE(label.isHidden());

    CursorMsgLabel kept(nullptr, QStringLiteral("Hint"), 0);
    // The last constructor argument decides this: 1 above lets the label hide, 0 here keeps it up
    // until its message is emptied.
    kept.HideIfAutoHide();
    EXPECT_TRUE(kept.isVisible());
    kept.SetMessage(QString());
    EXPECT_TRUE(kept.isHidden());
}

TEST(KqDoubleValidator, RefusesWhatCannotBecomeAValueInRange)
{
    KqDoubleValidator validator(0.0, 100.0, 2);
    // Invalid makes a line edit refuse the keystroke, while Intermediate lets typing go on, so an
    // empty field has to be Intermediate. A comma counts as the decimal sign: "12,5" passes and
    // "12,345" fails for its three decimals. "150" is refused at once, where Qt's own double
    // validator would call it Intermediate.
    const std::pair<const char*, QValidator::State> cases[] = {
        {"12.34", QValidator::Acceptable}, {"12.345", QValidator::Invalid},  {"-1", QValidator::Invalid},
        {"", QValidator::Intermediate},    {".", QValidator::Intermediate},  {"1 2", QValidator::Invalid},
        {"150", QValidator::Invalid},      {"12,5", QValidator::Acceptable}, {"12,345", QValidator::Invalid},
        {"12.", QValidator::Acceptable},   {"1.2.3", QValidator::Invalid},   {"abc", QValidator::Invalid},
        {"100", QValidator::Acceptable},   {"0", QValidator::Acceptable},
    };
    for (const auto& [text, expected] : cases) {
        // validate takes its text and position by non-const reference and may change them, so each
        // case gets fresh ones.
        QString input = QString::fromLatin1(text);
        int position = 0;
        EXPECT_EQ(validator.validate(input, position), expected) << text;
    }
    // With a signed range a lone minus may start a value; a prefix below the
    // range cannot.
    KqDoubleValidator signedRange(-5.0, 5.0, 1);
    KqDoubleValidator fromTen(10.0, 20.0, 1);
    QString minus = QStringLiteral("-");
    QString five = QStringLiteral("5");
    int position = 0;
    EXPECT_EQ(signedRange.validate(minus, position), QValidator::Intermediate);
    // More digits after "5" give 5.x or at least 50, and neither lies between 10 and 20.
    EXPECT_EQ(fromTen.validate(five, position), QValidator::Invalid);
}

namespace {

// A text edit with the placeholder of the garment information items, beside a
// field that takes the focus away, in an active window.
class KqTextEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        edit = new KqTextEdit(&window);
        other = new QLineEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        edit->SetPlaceholderText(placeholder);
        edit->SetPlaceholderShown(true);
        QObject::connect(edit, &KqTextEdit::SignalForEditingFinished, [this] { ++finished; });
        // Focus events arrive only in an active window. A failed assertion in SetUp keeps the test
        // body from running.
        ASSERT_TRUE(QuilvanixTest::ShowActive(window));
        // Activation may have given the text edit the focus first.
        other->setFocus();
        // Moving the focus away may already have finished an edit, so the count starts again for
        // the test itself.
        finished = 0;
    }

    bool Italic() const { return edit->styleSheet().contains(QLatin1String("font-style: italic")); }

    const QString placeholder = QStringLiteral("Please enter the contents.");
    QWidget window;
    // The window owns both fields as their parent and deletes them; these pointers must not be
    // deleted.
    KqTextEdit* edit = nullptr;
    QLineEdit* other = nullptr;
    int finished = 0;
};

} // namespace

TEST_F(KqTextEditTest, AFieldLeftEmptyShowsThePlaceholderAgainAndFinishes)
{
    EXPECT_TRUE(Italic());
    edit->setFocus();
    EXPECT_TRUE(edit->IsEditing());
    EXPECT_TRUE(edit->toPlainText().isEmpty());
    other->setFocus();
    EXPECT_EQ(edit->toPlainText(), placeholder);
    EXPECT_TRUE(edit->IsPlaceholderShown());
    EXPECT_TRUE(Italic());
    // The placeholder is real text in the document, so toPlainText is not empty here. HasUserText
    // is what tells the two apart.
    EXPECT_FALSE(edit->HasUserText());
    EXPECT_EQ(finished, 1);
}

TEST_F(KqTextEditTest, EscapeRestoresThePlaceholderOrTheUsersTextAndLeaves)
{
    edit->setFocus();
    Key(edit, Qt::Key_N, Qt::NoModifier, QStringLiteral("n"));
    EXPECT_FALSE(Italic());
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("n"));
    Key(edit, Qt::Key_Escape);
    EXPECT_EQ(edit->toPlainText(), placeholder);
    EXPECT_TRUE(edit->IsPlaceholderShown());
    EXPECT_TRUE(Italic());
    EXPECT_FALSE(edit->hasFocus());

    edit->SetText(QStringLiteral("Cotton"));
    edit->SetPlaceholderShown(false);
    edit->setFocus();
    Key(edit, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    Key(edit, Qt::Key_Escape);
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("Cotton"));
    EXPECT_TRUE(edit->HasUserText());
    EXPECT_FALSE(edit->hasFocus());
    // Leaving by Escape finishes the edit as well, once for each of the two rounds.
    EXPECT_EQ(finished, 2);
}

TEST_F(KqTextEditTest, AFocusInWhileEditingIsSwallowed)
{
    edit->setFocus();
    Key(edit, Qt::Key_N, Qt::NoModifier, QStringLiteral("n"));
    QFocusEvent again(QEvent::FocusIn, Qt::OtherFocusReason);
    // Returning true stops the event, so a second focus-in cannot begin the edit anew and clear
    // the typed "n".
    EXPECT_TRUE(edit->eventFilter(edit, &again));
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("n"));
    // The viewport's events pass unchanged.
    EXPECT_FALSE(edit->eventFilter(edit->viewport(), &again));
}

TEST(KqTextEdit, TheReadOnlyLookIsPlainWhiteText)
{
    KqTextEdit edit;
    edit.SetReadOnlyLook(true);
    // The read-only look wins over a later request for the placeholder.
    edit.SetPlaceholderShown(true);
    EXPECT_FALSE(edit.IsPlaceholderShown());
    // The whole sheet is compared, so even a change of spacing in it fails this test.
    EXPECT_EQ(edit.styleSheet(), QStringLiteral("background-color: transparent; color: white; font-size:11px;"));
}
