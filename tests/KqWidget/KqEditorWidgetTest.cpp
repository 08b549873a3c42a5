#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "KqWidget/KqEditor.h"
#include "support/widgets/WidgetEvents.h"

using namespace Quilvane;
using QuilvanixTest::Click;
using QuilvanixTest::Key;
using QuilvanixTest::Type;

namespace {

// An editor beside a second field that takes the focus away, in an active
// window; counts the editor's editingFinished() and remembers the text each
// one carried.
class KqEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        editor = new KqEditor(QStringLiteral("Name"), &window);
        other = new QLineEdit(&window);
        layout->addWidget(editor);
        layout->addWidget(other);
        editor->SetText(QStringLiteral("Pattern"));
        QObject::connect(editor, &KqEditor::editingFinished, [this] { finishedTexts << editor->GetText(); });
        ASSERT_TRUE(QuilvanixTest::ShowActive(window));
    }

    // Closing the window takes the focus away, which would finish the edit
    // once more into a fixture that is going.
    void TearDown() override { QObject::disconnect(editor, &KqEditor::editingFinished, nullptr, nullptr); }

    QLineEdit* Field() const { return editor->lineEdit; }

    QWidget window;
    KqEditor* editor = nullptr;
    QLineEdit* other = nullptr;
    QStringList finishedTexts;
};

} // namespace

TEST_F(KqEditorTest, EscapeRestoresTheTextOfFocusInAndLeavingFinishesWithIt)
{
    Click(Field());
    ASSERT_TRUE(Field()->hasFocus());
    EXPECT_TRUE(editor->labelEdit->isVisibleTo(editor));
    EXPECT_TRUE(editor->labelNone->isHidden());
    Type(Field(), QStringLiteral("x"));
    EXPECT_EQ(editor->GetText(), QStringLiteral("x"));
    Key(Field(), Qt::Key_Escape);
    EXPECT_EQ(editor->GetText(), QStringLiteral("Pattern"));
    EXPECT_TRUE(Field()->hasFocus());
    Click(other);
    EXPECT_EQ(finishedTexts, QStringList{QStringLiteral("Pattern")});
    EXPECT_FALSE(editor->labelNone->isHidden());
    EXPECT_TRUE(editor->labelEdit->isHidden());
    EXPECT_TRUE(Field()->styleSheet().contains(QLatin1String("transparent")));
}

TEST_F(KqEditorTest, ReturnLeavesTheFieldAndFinishesOnceEvenWhenTheReceiverMovesTheFocus)
{
    // A receiver that takes the focus back and away again.
    QObject::connect(editor, &KqEditor::editingFinished, [this] {
        Field()->setFocus();
        other->setFocus();
    });
    Click(Field());
    Type(Field(), QStringLiteral("coat"));
    Key(Field(), Qt::Key_Return);
    EXPECT_FALSE(Field()->hasFocus());
    EXPECT_EQ(finishedTexts, QStringList{QStringLiteral("coat")});
}

TEST_F(KqEditorTest, TheFirstClickSelectsAllAndTheSecondPlacesTheCursor)
{
    Click(Field());
    EXPECT_EQ(Field()->selectedText(), QStringLiteral("Pattern"));
    Click(Field());
    EXPECT_FALSE(Field()->hasSelectedText());
    // The rename icon also starts an edit with everything selected.
    Click(other);
    Click(editor->labelNone);
    EXPECT_TRUE(Field()->hasFocus());
    EXPECT_EQ(Field()->selectedText(), QStringLiteral("Pattern"));
}

TEST_F(KqEditorTest, SilentSettersSendNothingAndKeepTheConnectionAsItWas)
{
    Click(Field());
    Type(Field(), QStringLiteral("a"));
    editor->SetTextSilently(QStringLiteral("A very long name that does not fit into the field"));
    EXPECT_TRUE(finishedTexts.isEmpty());
    EXPECT_EQ(Field()->cursorPosition(), 0);
    Type(Field(), QStringLiteral("b"));
    Key(Field(), Qt::Key_Return);
    EXPECT_EQ(finishedTexts.size(), 1);

    // A caller that disconnected stays disconnected through a silent set,
    // and connecting twice still sends once.
    editor->ConnectEditingFinished(false);
    editor->SetTextSilently(QStringLiteral("c"));
    Click(Field());
    Type(Field(), QStringLiteral("d"));
    Key(Field(), Qt::Key_Return);
    EXPECT_EQ(finishedTexts.size(), 1);
    editor->ConnectEditingFinished(true);
    editor->ConnectEditingFinished(true);
    Click(Field());
    Type(Field(), QStringLiteral("e"));
    Key(Field(), Qt::Key_Return);
    EXPECT_EQ(finishedTexts.size(), 2);
}

TEST_F(KqEditorTest, AReadOnlyEditorKeepsItsFlatLookAndText)
{
    editor->SetReadOnly(true);
    const QString flat = Field()->styleSheet();
    EXPECT_TRUE(flat.contains(QLatin1String("#949499")));
    EXPECT_EQ(editor->label->styleSheet(), QStringLiteral("color: #949499;"));
    EXPECT_TRUE(editor->labelNone->pixmap().isNull());
    Click(Field());
    Key(Field(), Qt::Key_Escape);
    Click(editor->labelNone);
    EXPECT_EQ(Field()->styleSheet(), flat);
    EXPECT_TRUE(editor->labelEdit->isHidden());
    EXPECT_EQ(editor->GetText(), QStringLiteral("Pattern"));
}

TEST(KqEditor, SizeLimitsLeaveTheIconColumnBesideTheField)
{
    KqEditor editor;
    EXPECT_TRUE(editor.label->isHidden());
    EXPECT_EQ(editor.objectName(), QStringLiteral("KqEditor"));
    editor.setMaximumSize(QSize(200, 20));
    EXPECT_EQ(editor.maximumSize(), QSize(200, 20));
    EXPECT_EQ(editor.lineEdit->maximumWidth(), 181);
    editor.setMinimumSize(QSize(100, 20));
    EXPECT_EQ(editor.lineEdit->minimumWidth(), 81);
}
