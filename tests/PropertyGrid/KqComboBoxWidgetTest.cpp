// The combo box row: its form, the refresh of entries and of "not
// assigned", a choice as one undo step, the preset combo box that switches
// to "Custom" when a parameter is edited, the disabling index and the input
// rules for typed text and the mouse wheel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QWheelEvent>
#include <QWidget>

#include "KqWidget/KqPropertyItem.h"
#include "PropertyGrid/KqCheckbox.h"
#include "PropertyGrid/KqComboBox.h"
#include "support/TestEnvironment.h"
#include "support/widgets/EditedPatterns.h"
#include "support/widgets/WidgetEvents.h"

using namespace Quilvane;
using QuilvanixTest::EditedPattern;

namespace {

using WeaveBox = KqComboBoxT<EditedPattern>;

// Makes combo boxes bound to two members of EditedPattern, weave and preset, each with its own
// list of names. Both members hold an index into their list, so a test can compare the stored
// number with the entry shown.
class ComboBoxTest : public QuilvanixTest::EditedPatternsTest {
protected:
    // The label can be changed because it also names the undo record; an empty label is one of the
    // cases tested.
    std::unique_ptr<WeaveBox> MakeBox(const QString& label = QStringLiteral("Weave"))
    {
        auto box = std::make_unique<WeaveBox>(&EditedPattern::SetWeave, &EditedPattern::GetWeave,
                                              &EditedPattern::GetWeaveNames, label, nullptr);
        box->SetPageContext(Context());
        return box;
    }
    std::unique_ptr<WeaveBox> MakePresetBox()
    {
        auto box = std::make_unique<WeaveBox>(&EditedPattern::SetPreset, &EditedPattern::GetPreset,
                                              &EditedPattern::GetPresetNames, QStringLiteral("Preset"), nullptr);
        box->SetPageContext(Context());
        return box;
    }
    // Keeps the order of the combo box, so a comparison also catches entries that are misplaced or
    // doubled.
    static QStringList Entries(const QComboBox& comboBox)
    {
        QStringList entries;
        for (int i = 0; i < comboBox.count(); ++i)
            entries << comboBox.itemText(i);
        return entries;
    }
};

} // namespace

// Construction alone is checked here, with no setter, getter or elements.
TEST(ComboBoxForm, BuildsTheSharedFormAndLeavesTheHostsLook)
{
    KqComboBox<EditedPattern> box(QStringLiteral("Weave"), nullptr);
    EXPECT_EQ(box.objectName(), QStringLiteral("KqComboBox"));
    EXPECT_EQ(box.windowTitle(), QStringLiteral("Form"));
    EXPECT_EQ(box.size(), QSize(148, 27));
    // Compared with a fresh QWidget rather than a fixed value: this form leaves the host's size
    // policy at Qt's default, while the check box form sets Expanding.
    EXPECT_EQ(box.sizePolicy().horizontalPolicy(), QWidget().sizePolicy().horizontalPolicy());
    EXPECT_FALSE(box.autoFillBackground());
    EXPECT_TRUE(box.boxCheck->isHidden());
    EXPECT_EQ(box.label->text(), QStringLiteral("Weave"));
    EXPECT_EQ(box.label->minimumSize(), QSize(15, 25));
    EXPECT_EQ(box.comboBox->minimumWidth(), 106);
    EXPECT_EQ(box.comboBox->maximumWidth(), 106);
    EXPECT_EQ(box.comboBox->height(), 20);
    // With ClickFocus the field takes focus from a mouse click, but not from the Tab key or the
    // wheel.
    EXPECT_EQ(box.comboBox->focusPolicy(), Qt::ClickFocus);
    ASSERT_EQ(box.horizontalLayout->count(), 4);
    EXPECT_EQ(box.horizontalLayout->itemAt(3)->widget(), box.comboBox);
}

// Value 2 selects "Satin". Value -1 selects "not assigned" when the list has that entry, and
// otherwise leaves the combo box without a selection and with empty text.
TEST_F(ComboBoxTest, ARefreshFillsTheEntriesOfTheFirstElementAndSelectsItsValue)
{
    struct Case {
        int value;
        bool hasNotAssigned;
        QString shown;
    };
    const Case cases[] = {
        {2, false, QStringLiteral("Satin")},
        {-1, true, QStringLiteral("not assigned")},
        {-1, false, QString()},
    };
    for (const Case& c : cases) {
        a->weave = c.value;
        // 0 differs from both 2 and -1, so the selection is mixed in every case.
        b->weave = 0;
        a->weaveNames = {QStringLiteral("Plain"), QStringLiteral("Twill"), QStringLiteral("Satin")};
        if (c.hasNotAssigned)
            a->weaveNames << QStringLiteral("not assigned");
        // A list of its own for b shows that the entries come from a alone and are not merged.
        b->weaveNames = {QStringLiteral("Other")};
        auto box = MakeBox();
        box->SetElements(Selection());
        EXPECT_EQ(Entries(*box->comboBox), a->weaveNames) << c.value;
        EXPECT_EQ(box->comboBox->currentText(), c.shown) << c.value;
        // In the second case "not assigned" sits at index 3, yet GetValue must return -1. The
        // value is therefore not simply the row in the list.
        EXPECT_EQ(box->GetValue(), c.shown.isEmpty() ? -1 : c.value);
        EXPECT_TRUE(box->IsMixed());
        EXPECT_EQ(Records(), 0u) << "a refresh never commits";
    }
}

TEST_F(ComboBoxTest, AChoiceIsOneUndoStepNamedByTheLabelOrPreset)
{
    // The second pass has an empty label, and the record must then be named "Preset".
    for (const QString& label : {QStringLiteral("Weave"), QString()}) {
        a->weave = 0;
        b->weave = 1;
        twin->weave = 0;
        auto box = MakeBox(label);
        box->SetElements(Selection());
        std::vector<int> announced;
        // Connected after the refresh, so the list must hold only the index of the choice, 2.
        QObject::connect(box.get(), &KqPropertyWidget::KqCurrentIndexChanged,
                         [&](int index) { announced.push_back(index); });
        // Both passes share one editor, so the number of records is compared with the count before
        // the choice and not with 1.
        const size_t before = Records();

        // Setting the index from code makes the combo box emit currentIndexChanged, as a user's
        // choice does, so no popup has to be opened.
        box->comboBox->setCurrentIndex(2);
        EXPECT_EQ(a->weave, 2);
        EXPECT_EQ(b->weave, 2);
        EXPECT_EQ(twin->weave, 2);
        ASSERT_EQ(Records(), before + 1);
        EXPECT_EQ(LastRecordText(), label.isEmpty() ? QStringLiteral("Preset") : label);
        EXPECT_EQ(announced, std::vector<int>{2});

        editor.Undo();
        EXPECT_EQ(a->weave, 0);
        EXPECT_EQ(b->weave, 1);
        EXPECT_EQ(twin->weave, 0);
    }
}

// Two editors work on the same elements: the check box edits a parameter, the combo box shows the
// preset. The click has to change both, and one undo has to bring both back.
TEST_F(ComboBoxTest, EditingAParameterSwitchesThePresetToCustomAndUndoRestoresBoth)
{
    a->preset = 1;
    b->preset = 1;
    auto preset = MakePresetBox();
    KqCheckboxT<EditedPattern> shown(&EditedPattern::SetShown, &EditedPattern::GetShown, QStringLiteral("Show"), false,
                                     nullptr);
    shown.SetPageContext(Context());
    // The check box is given access to the preset member as well as to the preset's widget. This
    // wiring must be complete before the click.
    shown.SetDependentSetter(&EditedPattern::SetPreset);
    shown.SetDependentGetter(&EditedPattern::GetPreset);
    shown.AddDependentItem(preset.get());
    preset->SetElements(Selection());
    shown.SetElements(Selection());
    ASSERT_EQ(preset->comboBox->currentText(), QStringLiteral("Heavy"));

    shown.checkBox->click();
    EXPECT_TRUE(a->shown);
    EXPECT_EQ(preset->comboBox->currentText(), QStringLiteral("Custom"));
    EXPECT_EQ(a->preset, 2) << "the first selected element is marked custom";
    // b's parameter is edited too, but its preset stays at 1, because only the first element is
    // marked.
    EXPECT_EQ(b->preset, 1);
    ASSERT_EQ(Records(), 1u) << "the preset's switch makes no record of its own";

    // One Undo restores shown and preset together, so the single record has to cover both members.
    editor.Undo();
    EXPECT_FALSE(a->shown);
    EXPECT_EQ(a->preset, 1);
    EXPECT_EQ(b->preset, 1);
}

// The list starts with two entries, so the added "Custom" gets index 2, which is also the value
// written to a. The second MarkCustom must find that entry and not append another.
TEST_F(ComboBoxTest, MarkCustomAppendsTheCustomEntryOnceWhenTheListHasNone)
{
    a->presetNames = {QStringLiteral("Light"), QStringLiteral("Heavy")};
    auto preset = MakePresetBox();
    preset->SetElements(Selection());
    preset->MarkCustom();
    preset->MarkCustom();
    EXPECT_EQ(Entries(*preset->comboBox),
              (QStringList{QStringLiteral("Light"), QStringLiteral("Heavy"), QStringLiteral("Custom")}));
    EXPECT_EQ(preset->comboBox->currentText(), QStringLiteral("Custom"));
    EXPECT_EQ(a->preset, 2);
    EXPECT_EQ(Records(), 0u);
}

TEST_F(ComboBoxTest, TheDisablingIndexHidesTheDependentRowsUntilAnotherChoice)
{
    auto box = MakeBox();
    // Released because the box is handed to dependentRow as its content widget.
    WeaveBox* dependent = MakePresetBox().release();
    KqPropertyItem dependentRow(dependent);
    dependentRow.AddContentWidget(dependent);
    box->SetDisablingIndex(0);
    box->AddDependentItem(dependent);
    // Starts on 1, not the disabling index 0, so the dependent row is shown at first and the
    // change to 0 is what hides it.
    a->weave = 1;
    box->SetElements(Selection());
    dependent->SetElements(Selection());
    ASSERT_FALSE(dependentRow.isHidden());

    box->comboBox->setCurrentIndex(0);
    EXPECT_TRUE(dependent->IsItemHidden());
    EXPECT_TRUE(dependentRow.isHidden());
    // Any index other than the disabling one brings the row back; 2 is used, not the starting
    // value 1.
    box->comboBox->setCurrentIndex(2);
    EXPECT_FALSE(dependent->IsItemHidden());
    EXPECT_FALSE(dependentRow.isHidden());
}

// Walks one field through Return, loss of focus and Escape with text that is no entry, then Return
// with a valid one. The message count carries on from step to step, so the order of the steps
// matters.
TEST_F(ComboBoxTest, TypedTextMustNameAnEntry)
{
    auto box = MakeBox();
    box->comboBox->setEditable(true);
    box->SetElements(Selection());
    QWidget window;
    box->setParent(&window);
    // Focus events reach the field only in an active window, and the text to go back to is taken
    // when the field gains focus.
    ASSERT_TRUE(QuilvanixTest::ShowActive(window));
    box->comboBox->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(box->GetFocusText(), QStringLiteral("Plain"));

    // Return on a text that is no entry: the message, the text stays.
    box->comboBox->setEditText(QStringLiteral("satin"));
    // The entry is "Satin", so the lower-case text shows that the match respects case.
    QuilvanixTest::Key(box->comboBox, Qt::Key_Return);
    ASSERT_EQ(QuilvanixTest::Messages().Count(), 1);
    EXPECT_EQ(QuilvanixTest::Messages().Last().text,
              QStringLiteral("Failed to find matched item. Please input the string which exists in the list"));
    EXPECT_EQ(box->comboBox->currentText(), QStringLiteral("satin"));
    EXPECT_EQ(a->weave, 0);

    // Leaving the field: the message, and the text of focus-in is back.
    box->comboBox->clearFocus();
    QApplication::processEvents();
    ASSERT_EQ(QuilvanixTest::Messages().Count(), 2);
    EXPECT_EQ(QuilvanixTest::Messages().Last().text, QStringLiteral("Returning to the original string"));
    EXPECT_EQ(box->comboBox->currentText(), QStringLiteral("Plain"));
    EXPECT_EQ(Records(), 0u);

    // Escape puts the text of focus-in back without a message.
    box->comboBox->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    box->comboBox->setEditText(QStringLiteral("Sat"));
    // "Sat" is only the beginning of an entry. Escape drops it silently, so the count stays at 2.
    QuilvanixTest::Key(box->comboBox, Qt::Key_Escape);
    EXPECT_EQ(box->comboBox->currentText(), QStringLiteral("Plain"));
    EXPECT_EQ(QuilvanixTest::Messages().Count(), 2);

    // A typed entry is chosen and committed.
    int finished = 0;
    // Connected only now, so finished counts the accepted entry and nothing from the rejected
    // attempts.
    QObject::connect(box.get(), &KqPropertyWidget::editingFinishedWithChanges, [&] { ++finished; });
    box->comboBox->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    box->comboBox->setEditText(QStringLiteral("Twill"));
    QuilvanixTest::Key(box->comboBox, Qt::Key_Return);
    EXPECT_EQ(a->weave, 1);
    EXPECT_EQ(finished, 1);
    // One record for the whole test: none of the rejected texts left a step behind.
    EXPECT_EQ(Records(), 1u);
    // window is declared after box and so is destroyed first. It would delete the box as its
    // child, although the unique_ptr owns it, so the box is detached before the end.
    box->setParent(nullptr);
}

TEST_F(ComboBoxTest, TheMouseWheelNeverChangesTheChoice)
{
    auto box = MakeBox();
    box->SetElements(Selection());
    const QPointF centre(box->comboBox->rect().center());
    // A delta of -120 is one notch downwards, which can move a plain QComboBox from index 0 to 1.
    // An upward turn would prove nothing, since index 0 is already the first entry.
    QWheelEvent wheel(centre, box->comboBox->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(box->comboBox, &wheel);
    EXPECT_EQ(box->comboBox->currentIndex(), 0);
    EXPECT_EQ(Records(), 0u);
}

TEST_F(ComboBoxTest, AChoiceWithoutAnElementOfItsTypeWritesNothing)
{
    // The row stays shown on "not assigned" when the selection holds no
    // element of the editor's type; choosing an entry then has no target.
    EditedPattern source;
    source.weaveNames << QStringLiteral("not assigned");
    auto box = MakeBox();
    box->SetElements({&source});
    // The empty selection takes the target away but leaves the entries filled from source, so
    // there is still something to choose.
    box->SetElements({});
    ASSERT_EQ(box->comboBox->currentText(), QStringLiteral("not assigned"));
    // Index 1 is a real change from "not assigned", so the handler does run and has to cope with
    // having no element.
    box->comboBox->setCurrentIndex(1);
    EXPECT_EQ(Records(), 0u);
}

// With QString as the value type the member holds the entry's text, not its index. Choosing index
// 2 therefore writes "Satin" to both elements.
TEST_F(ComboBoxTest, TheTextMemberShowsAndWritesTheEntryText)
{
    a->SetName(QStringLiteral("Twill"));
    KqComboBoxT<EditedPattern, QString> names(&EditedPattern::SetName, &EditedPattern::GetName,
                                              &EditedPattern::GetWeaveNames, QStringLiteral("Joint"), nullptr);
    names.SetPageContext(Context());
    names.SetElements(Selection());
    EXPECT_EQ(names.comboBox->currentText(), QStringLiteral("Twill"));
    EXPECT_EQ(names.GetValue(), QStringLiteral("Twill"));
    EXPECT_TRUE(names.IsValue(QStringLiteral("Twill")));

    names.comboBox->setCurrentIndex(2);
    EXPECT_EQ(a->GetName(), QStringLiteral("Satin"));
    EXPECT_EQ(b->GetName(), QStringLiteral("Satin"));
    ASSERT_EQ(Records(), 1u);
    // b's old name "B" is not in the list, so undo must restore the stored text itself and cannot
    // look it up among the entries.
    editor.Undo();
    EXPECT_EQ(a->GetName(), QStringLiteral("Twill"));
    EXPECT_EQ(b->GetName(), QStringLiteral("B"));
}
