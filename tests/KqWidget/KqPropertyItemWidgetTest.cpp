/*
 * Drives property rows through adding, folding, hiding and removing children, and checks which of
 * the three indicator labels shows and whether the child area is open. A row is built around its
 * content widget, takes it in with AddContentWidget, and then receives children, each held in a
 * wrapper layout of its own. The content steers the row: a check-box editor decides about the
 * indicator and folds the children through its signals, and a radio button folds them through its
 * emitter. Most checks reduce the row to a small set of flags, so that one comparison covers
 * indicator and child area together.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>

#include "KqWidget/KqPropertyItem.h"
#include "KqWidget/KqRadioButton.h"
#include "PropertyGrid/KqSubPropertyItemT.h"
#include "support/WarningCapture.h"
#include "support/widgets/WidgetEvents.h"

using namespace Quilvane;

namespace {

// A property editor as the row sees one; named "KqCheckbox" it stands for
// the check-box editor with its two fold signals.
class FakeEditor : public QWidget, public KqSubPropertyItemT {
    Q_OBJECT
public:
    explicit FakeEditor(const char* name = "editor", bool hasSubItem = false) : hasSubItem(hasSubItem)
    {
        setObjectName(QLatin1String(name));
    }
    // The row goes by this answer when a child is added to a check-box editor: true gives the
    // closed indicator, false leaves the plain indent.
    bool ControlsSubItems() const override { return hasSubItem; }

Q_SIGNALS:
    void CheckTriggered(bool checked);
    void SubItemTriggered(bool show);

private:
    bool hasSubItem;
};

// Which of the indicator column's labels the row shows, and its children.
struct Look {
    bool none, close, open, children;
    // Memberwise comparison, so a check fails if even one of the four flags differs.
    bool operator==(const Look&) const = default;
};

const Look kNone{true, false, false, false};
const Look kClosed{false, true, false, false};
const Look kOpen{false, false, true, true};

Look LookOf(const KqPropertyItem& row)
{
    // isHidden() gives a widget's own state whether or not its parents are on screen, so this also
    // works for rows that were never shown.
    return {!row.lbNone->isHidden(), !row.lbClose->isHidden(), !row.lbOpen->isHidden(), !row.childFrame->isHidden()};
}

std::string Describe(const Look& look)
{
    // Spelled out as text so that a failing table row prints readable flags.
    return std::string("none ") + (look.none ? "1" : "0") + ", close " + (look.close ? "1" : "0") + ", open " +
           (look.open ? "1" : "0") + ", children " + (look.children ? "1" : "0");
}

// A plain row holding a plain content widget, taken in.
struct PlainRow {
    // Must stay above the row, whose initialiser reads it; members are initialised in declaration
    // order.
    QWidget* content = new QWidget;
    KqPropertyItem row{content};
    PlainRow() { row.AddContentWidget(content); }
};

QMargins WrapperMargins(const KqPropertyItem& row, int index)
{
    // Each entry of subSetLayout is a wrapper layout around one child, not the child itself, hence
    // the layout() step.
    return row.subSetLayout->itemAt(index)->layout()->contentsMargins();
}

void Press(QWidget* label)
{
    QuilvanixTest::SendMouse(label, QEvent::MouseButtonPress, Qt::LeftButton);
}

} // namespace

TEST(KqPropertyItem, NewRowShowsOnlyTheIndentAndOwnsNoParent)
{
    PlainRow plain;
    KqPropertyItem& row = plain.row;
    EXPECT_EQ(LookOf(row), kNone);
    EXPECT_EQ(row.parentWidget(), nullptr);
    EXPECT_EQ(row.objectName(), QStringLiteral("KqPropertyItem"));
    EXPECT_TRUE(row.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(row.boxCheck->isHidden());
    EXPECT_FALSE(row.line->isHidden());
    EXPECT_EQ(row.GetContentWidget(), plain.content);
    EXPECT_EQ(row.horizontalLayout->indexOf(plain.content), 2);
    // True although nothing is open yet: the flag holds the chosen fold, not what the row
    // currently shows.
    EXPECT_TRUE(row.IsExpanded());
    EXPECT_TRUE(row.IsUpdateEnabled());
    EXPECT_FALSE(row.IsItemHidden());
    for (const QLabel* indicator : {row.lbClose, row.lbOpen}) {
        // A null pixmap would mean that the indicator's image did not load.
        ASSERT_FALSE(indicator->pixmap().isNull()) << indicator->objectName().toStdString();
        EXPECT_EQ(indicator->pixmap().size(), QSize(19, 19));
    }
    EXPECT_EQ(row.line->styleSheet(), QStringLiteral("QFrame {background-image: url(:/Quilvanix/Resources/Common/"
                                                     "ui_line.svg); background-repeat: repeat-x; border: none;}"));
    EXPECT_EQ(row.childFrame->styleSheet(),
              QStringLiteral("QFrame{background-color:#252526;} QWidget{background-color:#252526;}"));
}

TEST(KqPropertyItem, IndicatorMovesBetweenNoneClosedAndOpen)
{
    enum Step {
        Add,
        Show,
        Fold,
        ShowWithController,
        FoldWithController,
        Unfold,
        Collapse,
        HideController,
        HideControllerKeepIndent,
        PressClose,
        PressOpen
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        Look look;
    };
    // No label at all, not even the indent, and no children.
    const Look kNothing{false, false, false, false};
    // Each case starts from a fresh row, runs its steps in order and checks just the final look.
    // For {Add, PressClose, PressOpen}, adding a child gives kClosed, the first press opens it to
    // kOpen, and the second brings it back to kClosed.
    const std::vector<Case> cases = {
        {"first child closes", {Add}, kClosed},
        {"second child stays closed", {Add, Add}, kClosed},
        {"show opens", {Add, Show}, kOpen},
        {"fold closes again", {Add, Show, Fold}, kClosed},
        {"section unfold opens", {Add, Unfold}, kOpen},
        {"section collapse closes", {Add, Unfold, Collapse}, kClosed},
        {"controller off goes back to none", {Add, Show, FoldWithController}, kNone},
        {"controller on opens", {Add, ShowWithController}, kOpen},
        {"press on closed opens", {Add, PressClose}, kOpen},
        {"press on open closes", {Add, PressClose, PressOpen}, kClosed},
        {"no children: show does nothing", {Show}, kNone},
        {"no children: controller on stays none", {ShowWithController}, kNone},
        {"no children: section unfold drops the indent", {Unfold}, kNothing},
        {"no children: section collapse drops the indent", {Collapse}, kNothing},
        {"hidden controller: no indicator for a child", {HideController, Add}, kNothing},
        {"hidden controller: show opens without indicator", {HideController, Add, Show}, {false, false, false, true}},
        {"hidden controller: controller on shows open", {HideController, Add, ShowWithController}, kOpen},
        {"kept indent: children show beside the indent",
         {HideControllerKeepIndent, Add, Show},
         {true, false, false, true}},
    };
    for (const Case& c : cases) {
        PlainRow plain;
        KqPropertyItem& row = plain.row;
        for (Step step : c.steps) {
            switch (step) {
            case Add: row.AddSubItem(new QWidget); break;
            case Show: row.ShowSubItem(true); break;
            case Fold: row.ShowSubItem(false); break;
            case ShowWithController: row.ShowSubItemAndTreeController(true); break;
            // Unlike ShowSubItem(false), which leaves the closed indicator, this also takes the
            // indicator away and returns to the indent.
            case FoldWithController: row.ShowSubItemAndTreeController(false); break;
            // Despite its name, this opens the children of a row that has some. On a row without
            // children it hides the indent, as CollapseSubItems does.
            case Unfold: row.UpdateBackgroundImage(); break;
            case Collapse: row.CollapseSubItems(); break;
            // Hides the indent as well, whereas the variant below leaves it showing beside the
            // children.
            case HideController: row.HideTreeController(); break;
            case HideControllerKeepIndent: row.HideTreeControllerKeepIndent(); break;
            case PressClose: Press(row.lbClose); break;
            case PressOpen: Press(row.lbOpen); break;
            }
        }
        EXPECT_EQ(Describe(LookOf(row)), Describe(c.look)) << c.name;
    }
}

TEST(KqPropertyItem, PressesOnTheIndicatorRecordTheChosenFoldOnlyOnAnEnabledRow)
{
    PlainRow plain;
    KqPropertyItem& row = plain.row;
    row.AddSubItem(new QWidget);
    Press(row.lbClose);
    EXPECT_TRUE(row.IsExpanded());
    // The flag was already true on a new row, so it is this second press that proves presses are
    // recorded.
    Press(row.lbOpen);
    EXPECT_FALSE(row.IsExpanded());
    EXPECT_EQ(LookOf(row), kClosed);

    // Neither the section operations nor the write touch the widgets or the flag.
    row.UpdateBackgroundImage();
    // The children are open now, yet the flag keeps the false from the last press.
    EXPECT_FALSE(row.IsExpanded());
    row.SetExpanded(true);
    row.CollapseSubItems();
    EXPECT_TRUE(row.IsExpanded());
    // Flag and look disagree on purpose: the write set true, the collapse closed the children, and
    // neither altered the other.
    EXPECT_EQ(LookOf(row), kClosed);

    // Set to false so that a press wrongly acted on would show up as true.
    row.SetExpanded(false);
    row.SetEnabled(false);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // The filter is called directly because its return value matters here: false lets the event go
    // on to the label.
    EXPECT_FALSE(row.eventFilter(row.lbClose, &press));
    EXPECT_EQ(LookOf(row), kClosed);
    EXPECT_FALSE(row.IsExpanded());

    // The filter never takes the press, on an enabled row either.
    row.SetEnabled(true);
    EXPECT_FALSE(row.eventFilter(row.lbClose, &press));
    // The same press that did nothing on the disabled row now opens it and records the choice.
    EXPECT_EQ(LookOf(row), kOpen);
    EXPECT_TRUE(row.IsExpanded());
}

TEST(KqPropertyItem, CheckBoxEditorDecidesTheIndicatorWhicheverFormAddsTheChild)
{
    struct Case {
        const char* name;
        bool hasSubItem;
        // Picks the AddSubItem overload: 0 takes the widget alone, 1 adds left and right margins,
        // 2 adds a name.
        int form;
        Look look;
        QMargins margins;
    };
    const std::vector<Case> cases = {
        {"offers children, theme margins", true, 0, kClosed, {0, 0, 5, 0}},
        {"offers children, own margins", true, 1, kClosed, {0, 0, 9, 0}},
        {"offers children, named", true, 2, kClosed, {0, 0, 5, 0}},
        {"no children, theme margins", false, 0, kNone, {0, 0, 5, 0}},
        {"no children, own margins", false, 1, kNone, {0, 0, 9, 0}},
        {"no children, named", false, 2, kNone, {0, 0, 5, 0}},
    };
    for (const Case& c : cases) {
        auto* editor = new FakeEditor("KqCheckbox", c.hasSubItem);
        KqPropertyItem row(editor);
        row.AddContentWidget(editor);
        // Even a shown, closed row takes the check box's word for it.
        row.show();
        // Two children, because the second arrives at a row whose indicator the first has already
        // settled.
        for (int i = 0; i < 2; ++i) {
            if (c.form == 0)
                row.AddSubItem(new QWidget);
            else if (c.form == 1)
                row.AddSubItem(new QWidget, 7, 9);
            else
                row.AddSubItem(new QWidget, QStringLiteral("Child%1").arg(i));
        }
        EXPECT_EQ(Describe(LookOf(row)), Describe(c.look)) << c.name;
        EXPECT_EQ(WrapperMargins(row, 0), c.margins) << c.name;
        EXPECT_EQ(WrapperMargins(row, 1), c.margins) << c.name;
        if (c.form == 2)
            EXPECT_EQ(row.subSetLayout->itemAt(1)->layout()->objectName(), QStringLiteral("Child1_layOut"));
    }
}

TEST(KqPropertyItem, CheckBoxSignalsFoldTheChildrenUntilDisconnected)
{
    auto* editor = new FakeEditor("KqCheckbox", true);
    KqPropertyItem row(editor);
    row.AddContentWidget(editor);
    EXPECT_EQ(editor->GetRow(), &row);
    row.AddSubItem(new QWidget);

    // This signal switches between open and closed. CheckTriggered(false) goes further and removes
    // the indicator too, so unchecking ends at kNone.
    Q_EMIT editor->SubItemTriggered(true);
    EXPECT_EQ(LookOf(row), kOpen);
    Q_EMIT editor->CheckTriggered(false);
    EXPECT_EQ(LookOf(row), kNone);
    Q_EMIT editor->CheckTriggered(true);
    EXPECT_EQ(LookOf(row), kOpen);

    // Cuts the check signal alone; the fold signal below still closes the children.
    row.DisconnectCheckTriggered(editor);
    Q_EMIT editor->CheckTriggered(false);
    EXPECT_EQ(LookOf(row), kOpen);
    Q_EMIT editor->SubItemTriggered(false);
    EXPECT_EQ(LookOf(row), kClosed);

    // An editor of another name is no check box: its signals stay its own.
    auto* other = new FakeEditor("KqOther", true);
    KqPropertyItem otherRow(other);
    otherRow.AddContentWidget(other);
    otherRow.AddSubItem(new QWidget);
    Q_EMIT other->CheckTriggered(true);
    Q_EMIT other->SubItemTriggered(true);
    // Still closed although the editor says it controls sub-items: the object name decides whether
    // the row listens.
    EXPECT_EQ(LookOf(otherRow), kClosed);
}

TEST(KqPropertyItem, RadioButtonContentOpensTheChildrenThroughItsEmitter)
{
    auto* radio = new KqRadioButton;
    KqPropertyItem row(radio);
    row.AddContentWidget(radio);
    row.AddSubItem(new QWidget);
    // No check box is involved, so this covers a separate connection made for radio button
    // content.
    radio->EmitSubItemTriggered(true);
    EXPECT_EQ(LookOf(row), kOpen);
    radio->EmitSubItemTriggered(false);
    EXPECT_EQ(LookOf(row), kClosed);
}

TEST(KqPropertyItem, ChildOfAShownClosedRowKeepsItsLeftMargin)
{
    PlainRow plain;
    KqPropertyItem& row = plain.row;
    // Shown before the first child is added, because the left margin depends on whether the closed
    // indicator is visible at the time of adding.
    row.show();
    row.AddSubItem(new QWidget);
    ASSERT_TRUE(row.lbClose->isVisible());
    row.AddSubItem(new QWidget);
    row.AddSubItem(new QWidget, 7, 9);
    row.AddSubItem(new QWidget, QStringLiteral("Fabric"));
    EXPECT_EQ(LookOf(row), kClosed);
    // The first child came while the indicator was still hidden and lost its left margin. The
    // later ones found it visible and kept theirs: 5 by default, or the 7 passed in.
    EXPECT_EQ(WrapperMargins(row, 0), QMargins(0, 0, 5, 0));
    EXPECT_EQ(WrapperMargins(row, 1), QMargins(5, 0, 5, 0));
    EXPECT_EQ(WrapperMargins(row, 2), QMargins(7, 0, 9, 0));
    EXPECT_EQ(WrapperMargins(row, 3), QMargins(5, 0, 5, 0));
    EXPECT_EQ(row.subSetLayout->itemAt(3)->layout()->objectName(), QStringLiteral("Fabric_layOut"));

    // On a row not yet shown every child loses its left margin.
    PlainRow building;
    building.row.AddSubItem(new QWidget);
    building.row.AddSubItem(new QWidget, 7, 9);
    EXPECT_EQ(WrapperMargins(building.row, 0), QMargins(0, 0, 5, 0));
    // The same call with 7 and 9 gave a left margin of 7 on the shown row above.
    EXPECT_EQ(WrapperMargins(building.row, 1), QMargins(0, 0, 9, 0));
}

TEST(KqPropertyItem, VisibilityAndEnabledFlagsReachTheRowAndItsEditor)
{
    PlainRow plain;
    KqPropertyItem& row = plain.row;
    // The return value is the new hidden state, not the visibility asked for, so hiding returns
    // true.
    EXPECT_TRUE(row.SetItemVisible(false));
    EXPECT_TRUE(row.IsItemHidden());
    EXPECT_TRUE(row.isHidden());
    EXPECT_FALSE(row.SetItemVisible(true));
    EXPECT_FALSE(row.IsItemHidden());
    EXPECT_FALSE(row.isHidden());
    row.SetUpdateEnabled(false);
    EXPECT_FALSE(row.IsUpdateEnabled());

    auto* editor = new FakeEditor;
    KqPropertyItem editorRow(editor);
    editorRow.AddContentWidget(editor);
    editorRow.SetEnabled(false);
    EXPECT_FALSE(editorRow.isEnabled());
    // Disabling the row is passed on to the editor through its KqSubPropertyItemT side.
    EXPECT_FALSE(editor->IsItemEnabled());
    editorRow.SetEnabled(true);
    EXPECT_TRUE(editor->IsItemEnabled());

    // Content that is no property editor: only the row changes.
    row.SetEnabled(false);
    EXPECT_FALSE(row.isEnabled());

    // A row made without content takes the plain path.
    KqPropertyItem empty(nullptr);
    empty.AddSubItem(new QWidget);
    EXPECT_EQ(LookOf(empty), kClosed);
    EXPECT_EQ(empty.GetContentWidget(), nullptr);
}

TEST(KqPropertyItem, ChildLayoutsComeOutAndGoBackWithoutRecreatingTheChild)
{
    KqPropertyItem parent(nullptr);
    std::vector<FakeEditor*> editors;
    std::vector<KqPropertyItem*> children;
    for (const char* name : {"first", "second", "third"}) {
        auto* editor = new FakeEditor(name);
        auto* child = new KqPropertyItem(editor);
        child->AddContentWidget(editor);
        editors.push_back(editor);
        children.push_back(child);
    }
    parent.AddSubItem(children[0]);
    // The one child added with a name, which makes its wrapper recognisable in the trace and after
    // reinsertion.
    parent.AddSubItem(children[1], QStringLiteral("Second"));
    parent.AddSubItem(children[2]);

    QuilvanixTest::WarningCapture printed;
    // The child is found by its editor, not by its row, and its wrapper is taken out of the child
    // area.
    parent.RemoveSubItemLayout(editors[1]);
    const std::string trace = printed.Printed();
    EXPECT_EQ(trace, "child name: second\nlayout name: Second_layOut\n");
    ASSERT_EQ(parent.subSetLayout->count(), 2);
    // Only the layout left. The child still belongs to the child frame, which lets it go back in
    // without being recreated.
    EXPECT_EQ(children[1]->parentWidget(), parent.childFrame);

    printed.Clear();
    parent.InsertSubItemLayout(editors[1], 0);
    EXPECT_EQ(printed.Printed(), trace);
    ASSERT_EQ(parent.subSetLayout->count(), 3);
    QLayout* first = parent.subSetLayout->itemAt(0)->layout();
    // The same wrapper returns with its name, now at the front: the order is second, first, third.
    EXPECT_EQ(first->objectName(), QStringLiteral("Second_layOut"));
    EXPECT_EQ(first->itemAt(0)->widget(), children[1]);

    // An editor whose row is not a child, or no property editor, changes nothing.
    auto* stranger = new FakeEditor("stranger");
    KqPropertyItem strangerRow(stranger);
    // This editor does have a row, so the calls below also cover a row that exists but is not
    // among the parent's children.
    strangerRow.AddContentWidget(stranger);
    QWidget plain;
    printed.Clear();
    parent.RemoveSubItemLayout(stranger);
    parent.RemoveSubItemLayout(&plain);
    parent.InsertSubItemLayout(&plain, 0);
    EXPECT_EQ(printed.Printed(), "");
    EXPECT_EQ(parent.subSetLayout->count(), 3);

    // A row destroyed while one of its children is taken out frees that
    // wrapper too (one left behind shows as a leak under the address
    // sanitizer).
    printed.Clear();
    parent.RemoveSubItemLayout(editors[2]);
    // The third child was added without a name, so its wrapper's name prints empty. It stays out
    // until the parent is destroyed at the end of the test.
    EXPECT_EQ(printed.Printed(), "child name: third\nlayout name: \n");
}

TEST(KqPropertyItem, ClearSubItemsEmptiesTheChildAreaAndDeletesTheChildrenLater)
{
    PlainRow plain;
    KqPropertyItem& row = plain.row;
    auto* editor = new FakeEditor;
    // QPointer turns null when its object is destroyed, which shows both that the child survives
    // the clearing and that it goes later.
    QPointer<KqPropertyItem> child = new KqPropertyItem(editor);
    child->AddContentWidget(editor);
    QPointer<QWidget> other = new QWidget;
    row.AddSubItem(child);
    row.AddSubItem(other);
    QuilvanixTest::WarningCapture printed;
    // Takes one child's wrapper out beforehand, so that the clearing also has to reach a child no
    // longer in the layout.
    row.RemoveSubItemLayout(editor);

    row.ClearSubItems();
    EXPECT_EQ(row.subSetLayout->count(), 0);
    // Deletion is deferred: the layout is already empty while the child still exists.
    ASSERT_FALSE(child.isNull());
    // No event loop runs here, so the pending deletions are carried out by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(child.isNull());
    EXPECT_TRUE(other.isNull());
}

#include "KqPropertyItemWidgetTest.moc"
