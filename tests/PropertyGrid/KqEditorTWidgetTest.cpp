// The text row of names: a finished edit renames the selection and its twin
// as one undo step named by the label and updates the views of the first
// element; without a main frame or a setter nothing is written.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "PropertyGrid/KqEditorT.h"
#include "support/widgets/EditedPatterns.h"
#include "support/widgets/WidgetEvents.h"

using namespace Quilvane;

namespace {

class TextEditorTest : public QuilvanixTest::EditedPatternsTest {
protected:
    // Types the text into the editor's line edit and presses Return.
    void Rename(KqEditorT<Pattern>& editor, const QString& text)
    {
        QWidget window;
        editor.setParent(&window);
        ASSERT_TRUE(QuilvanixTest::ShowActive(window));
        editor.lineEdit->setFocus(Qt::MouseFocusReason);
        editor.lineEdit->selectAll();
        QuilvanixTest::Type(editor.lineEdit, text);
        QuilvanixTest::Key(editor.lineEdit, Qt::Key_Return);
        QApplication::processEvents();
        editor.setParent(nullptr);
    }
};

} // namespace

TEST_F(TextEditorTest, ARenameIsOneUndoStepAndUpdatesTheViewsOfTheFirstElement)
{
    KqEditorT<Pattern> name(&Pattern::SetName, &Pattern::GetName, QStringLiteral("Name"), nullptr);
    name.SetPageContext(Context());
    name.SetElements(Selection());
    EXPECT_EQ(name.lineEdit->text(), QStringLiteral("A"));
    EXPECT_TRUE(name.IsMixed());
    mainFrame.calls.clear();

    Rename(name, QStringLiteral("Front"));
    EXPECT_EQ(a->GetName(), QStringLiteral("Front"));
    EXPECT_EQ(b->GetName(), QStringLiteral("Front"));
    EXPECT_EQ(twin->GetName(), QStringLiteral("Front"));
    ASSERT_EQ(Records(), 1u);
    EXPECT_EQ(LastRecordText(), QStringLiteral("Name"));
    EXPECT_TRUE(mainFrame.calls.contains(QStringLiteral("RefreshElementRows")));

    editor.Undo();
    EXPECT_EQ(a->GetName(), QStringLiteral("A"));
    EXPECT_EQ(b->GetName(), QStringLiteral("B"));
    EXPECT_EQ(twin->GetName(), QStringLiteral("A twin"));
}

TEST_F(TextEditorTest, WithoutMainFrameOrSetterTypingWritesNothing)
{
    KqEditorT<Pattern> display(&Pattern::GetName, QStringLiteral("Length"), nullptr);
    display.SetPageContext(Context());
    display.SetElements(Selection());
    ASSERT_TRUE(display.IsDisplayOnly());
    Rename(display, QStringLiteral("Typed"));

    KqEditorT<Pattern> detached(&Pattern::SetName, &Pattern::GetName, QStringLiteral("Name"), nullptr);
    PropertyPageContext noFrame = Context();
    noFrame.mainFrame = nullptr;
    detached.SetPageContext(noFrame);
    detached.SetElements(Selection());
    Rename(detached, QStringLiteral("Typed"));

    EXPECT_EQ(a->GetName(), QStringLiteral("A"));
    EXPECT_EQ(b->GetName(), QStringLiteral("B"));
    EXPECT_EQ(Records(), 0u);
}

TEST_F(TextEditorTest, ARefreshShowsTheFirstValueAndHidesNothingItHasNotRead)
{
    KqEditorT<Pattern> name(&Pattern::SetName, &Pattern::GetName, QStringLiteral("Name"), nullptr);
    name.SetPageContext(Context());
    name.SetItemEnabled(false);
    name.SetElements({b.get(), a.get()});
    EXPECT_EQ(name.lineEdit->text(), QStringLiteral("B"));
    EXPECT_TRUE(name.lineEdit->isReadOnly());
    EXPECT_EQ(name.label->styleSheet(), name.ColorStyle(false));
    EXPECT_TRUE(name.lineEdit->styleSheet().endsWith(
        QStringLiteral("QLineEdit[readOnly=\"true\"] {%1}").arg(name.ColorStyle(false))));
}
