#include <gtest/gtest.h>

#include <QClipboard>
#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QVBoxLayout>

#include "KqWidget/ClickLabel.h"
#include "KqWidget/CursorMsgLabel.h"
#include "KqWidget/KqDoubleValidator.h"
#include "KqWidget/KqLineEdit.h"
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
    while (clock.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

// A parent that records the keys its children leave to it.
class KeyRecorder : public QWidget {
public:
    QList<QKeyCombination> keys;

protected:
    void keyPressEvent(QKeyEvent* event) override { keys << event->keyCombination(); }
};

} // namespace

TEST(ClickWidgets, EveryButtonPressIsOneClickAndStartsNoSelection)
{
    ClickLabel label;
    label.setText(QStringLiteral("Radius"));
    label.setTextInteractionFlags(Qt::TextSelectableByMouse);
    KqLineEdit edit;
    edit.setText(QStringLiteral("abc"));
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
    EXPECT_EQ(edit->text(), QStringLiteral("z"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("pasted"));
    EXPECT_EQ(parent.keys, (QList<QKeyCombination>{Qt::ControlModifier | Qt::Key_C, Qt::ControlModifier | Qt::Key_X,
                                                   Qt::ControlModifier | Qt::Key_V}));
}

TEST(KqLineEdit, TypedTextTurnsLowerCase)
{
    KqLineEdit edit;
    edit.ConnectToLower();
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
    RunTimers(50);
    EXPECT_TRUE(label.isVisible());
    EXPECT_EQ(label.pos(), QCursor::pos() + QPoint(7, 9));
    label.HideIfAutoHide();
    EXPECT_TRUE(label.isHidden());

    CursorMsgLabel kept(nullptr, QStringLiteral("Hint"), 0);
    kept.HideIfAutoHide();
    EXPECT_TRUE(kept.isVisible());
    kept.SetMessage(QString());
    EXPECT_TRUE(kept.isHidden());
}

TEST(KqDoubleValidator, RefusesWhatCannotBecomeAValueInRange)
{
    KqDoubleValidator validator(0.0, 100.0, 2);
    const std::pair<const char*, QValidator::State> cases[] = {
        {"12.34", QValidator::Acceptable}, {"12.345", QValidator::Invalid},  {"-1", QValidator::Invalid},
        {"", QValidator::Intermediate},    {".", QValidator::Intermediate},  {"1 2", QValidator::Invalid},
        {"150", QValidator::Invalid},      {"12,5", QValidator::Acceptable}, {"12,345", QValidator::Invalid},
        {"12.", QValidator::Acceptable},   {"1.2.3", QValidator::Invalid},   {"abc", QValidator::Invalid},
        {"100", QValidator::Acceptable},   {"0", QValidator::Acceptable},
    };
    for (const auto& [text, expected] : cases) {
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
    EXPECT_EQ(fromTen.validate(five, position), QValidator::Invalid);
}
