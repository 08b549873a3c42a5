// The notch page over notches on outline lines: which selections show it,
// what its rows show for mixed notches, and edits that reach every selected
// notch and its twins as one undo step of the page's pattern editor.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>

#include "KqWidget/KqPropertyItem.h"
#include "PropertyGrid/KqCheckbox.h"
#include "PropertyGrid/KqComboBox.h"
#include "PropertyGrid/KqDoubleSpinbox.h"
#include "PropertyGrid/NotchPropertyWidget.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Shape/Notch.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"
#include "support/DocumentPatternEditor.h"
#include "support/RecordingMainFrame.h"
#include "support/TestEnvironment.h"
#include "tests/Source/PatternEditor/Line/LineFixtures.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// The shape code is not the index in the type box. In these tests code 80 reads as the entry T and
// code 4 as index 1, while choosing index 4 writes 83 and index 5 writes 81.
NotchInfo Shaped(uint32_t code, float width = 2.0f, float length = 7.0f)
{
    NotchInfo info;
    info.uiNotchType = code;
    info.fWidth = width;
    info.fLength = length;
    return info;
}

// The flag and the angle are set together, since the page goes by the flag: a notch without it
// counts as perpendicular and keeps the angle value row hidden.
NotchInfo CustomAngle(float degrees)
{
    NotchInfo info;
    info.bCustomAngle = true;
    info.fLocalAngle = degrees;
    return info;
}

// Two outline lines meeting at a corner; the first has an instanced copy and
// a mirrored twin. Notches are put on them by each test.
class NotchPage : public ::testing::Test {
protected:
    NotchPage()
    {
        // The corner point is shared, so line ends where other begins. A notch at parameter 1.0 of
        // line therefore sits on the corner, which the direction test needs.
        Point* corner = set.AddPoint(40, 0);
        line = set.AddLine(set.AddPoint(0, 0), corner);
        other = set.AddLine(corner, set.AddPoint(40, 30));
        copy = set.AddLine(set.AddPoint(0, 100), set.AddPoint(40, 100));
        twin = set.AddLine(set.AddPoint(0, 0), set.AddPoint(-40, 0));
        line->LinkWith(copy);
        line->SetPartner(twin);
        PropertyPageContext context;
        context.library = Library::GetInstance();
        // No undo stack is put into this context. The records arrive at the pattern editor, which
        // is where Records and LastRecordText look for them.
        context.patternEditor = &editor;
        context.mainFrame = &mainFrame;
        page = std::make_unique<NotchPropertyWidget>(context, nullptr);
        page->resize(320, 500);
    }
    // The page goes while the editor, the main frame and the lines it was given still exist. It is
    // also the last member, so a new member that the page uses belongs above it.
    ~NotchPage() override { page.reset(); }

    // A notch on the first line, with its same-index notches on the copy
    // and the twin.
    Notch* AddLinked(float parameter, const NotchInfo& info)
    {
        Notch* notch = line->AddNotch(parameter, info);
        copy->AddNotch(parameter, info);
        twin->AddNotch(parameter, info);
        return notch;
    }
    // This relies on the three lines holding matching notches at equal indexes. A test that uses
    // it should add notches to line through AddLinked, because one put on line alone could shift
    // the match.
    std::vector<Notch*> Linked(size_t index) const
    {
        return {line->GetNotches()[index], copy->GetNotches()[index], twin->GetNotches()[index]};
    }
    size_t Records() const { return editor.GetUndoPosition(); }
    QString LastRecordText() const
    {
        // The newest applied record sits one below the undo position. At position 0 the unsigned
        // subtraction would wrap round to a huge index, so an empty text is returned instead.
        return Records() > 0 ? editor.GetUndoRecord(editor.GetUndoPosition() - 1)->GetText() : QString();
    }
    // Whether the row would show with the page.
    bool RowShown(KqSubPropertyItemT* editorItem) const { return editorItem->GetRow()->isVisibleTo(page.get()); }
    bool AngleValueShown() const { return RowShown(page->GetAngleValueEditor()); }
    bool DirectionShown() const { return page->GetDirectionRow()->isVisibleTo(page.get()); }

    DocumentPatternEditor editor;
    RecordingMainFrame mainFrame;
    LineSet set;
    Line* line = nullptr;
    Line* other = nullptr;
    Line* copy = nullptr;
    Line* twin = nullptr;
    std::unique_ptr<NotchPropertyWidget> page;
};

TEST_F(NotchPage, ShowsOnlyForSelectionsWithNotchesAndEditsTheNotchesAlone)
{
    Notch* first = line->AddNotch(0.3f, Shaped(80));
    Notch* second = other->AddNotch(0.5f, Shaped(83));
    first->SetName(QStringLiteral("Front"));
    second->SetName(QStringLiteral("Back"));

    EXPECT_TRUE(page->isHidden());
    page->SetSelection({});
    EXPECT_TRUE(page->isHidden());
    page->SetSelection({line, other});
    EXPECT_TRUE(page->isHidden());

    // Listed out of order, with the line between: the first by ID shows.
    page->SetSelection({second, line, first, second});
    EXPECT_FALSE(page->isHidden());
    // Four entries shrink to two: the line is dropped, the second mention of the same notch is
    // dropped, and the rest are sorted by ID. The type box then shows T from first, although
    // second was handed over ahead of it.
    EXPECT_EQ(page->GetSelection(), (std::vector<Element*>{first, second}));
    EXPECT_EQ(page->GetTypeEditor()->GetSelectedElements(), (std::vector<Element*>{first, second}));
    EXPECT_EQ(page->GetTypeEditor()->comboBox->currentText(), QStringLiteral("T"));
    EXPECT_EQ(page->GetTypeEditor()->comboBox->count(), 6);
    EXPECT_EQ(page->GetAngleModeEditor()->comboBox->itemText(1), QStringLiteral("Custom"));

    // A page that was showing hides again for a selection without notches.
    page->SetSelection({line});
    EXPECT_TRUE(page->isHidden());
}

TEST_F(NotchPage, ChoosingUOnTwoNotchesSetsBothAndOneUndoRestoresThem)
{
    // Only first has linked notches. Two notches are selected, but an edit has to change four:
    // first, its copy, its twin and second.
    Notch* first = AddLinked(0.3f, Shaped(80));
    Notch* second = other->AddNotch(0.5f, Shaped(4, 5.0f));
    page->SetSelection({first, second});
    KqComboBoxT<Notch, int>* type = page->GetTypeEditor();
    EXPECT_TRUE(type->IsMixed());
    EXPECT_EQ(type->comboBox->currentText(), QStringLiteral("T"));

    const size_t before = Records();
    // Entry 4 writes code 83 to all four notches, and the undo position moves by one only.
    type->comboBox->setCurrentIndex(4);
    EXPECT_EQ(Records(), before + 1);
    EXPECT_EQ(LastRecordText(), QStringLiteral("Type"));
    for (Notch* notch : Linked(0))
        EXPECT_EQ(notch->GetNotchInfo().uiNotchType, 83u);
    EXPECT_EQ(second->GetNotchInfo().uiNotchType, 83u);

    editor.Undo();
    for (Notch* notch : Linked(0))
        EXPECT_EQ(notch->GetNotchInfo().uiNotchType, 80u);
    // The second notch gets its own former shape back, code 4 at index 1, and not the 80 that the
    // box was showing.
    EXPECT_EQ(second->GetTypeIndex(), 1);
    editor.Redo();
    EXPECT_EQ(first->GetNotchInfo().uiNotchType, 83u);
    EXPECT_EQ(second->GetNotchInfo().uiNotchType, 83u);
}

TEST_F(NotchPage, VAndIWidthsAndUnknownShapes)
{
    // The two notches differ in length only, 7 against 0. Entry 1 replaces the width 2 with 5 on
    // both, so a zero length does not lead to a zero width.
    Notch* seven = line->AddNotch(0.3f, Shaped(83, 2.0f, 7.0f));
    Notch* none = other->AddNotch(0.3f, Shaped(83, 2.0f, 0.0f));
    page->SetSelection({seven, none});
    page->GetTypeEditor()->comboBox->setCurrentIndex(1);
    EXPECT_FLOAT_EQ(seven->GetNotchInfo().fWidth, 5.0f);
    EXPECT_FLOAT_EQ(none->GetNotchInfo().fWidth, 5.0f);

    page->GetTypeEditor()->comboBox->setCurrentIndex(2);
    EXPECT_EQ(seven->GetNotchInfo().fWidth, 0.0f);
    page->SetSelection({seven});
    EXPECT_EQ(page->GetTypeEditor()->comboBox->currentText(), QStringLiteral("I"));

    // An unknown shape code shows no entry; choosing one writes a valid code.
    Notch* odd = line->AddNotch(0.6f, Shaped(7));
    page->SetSelection({odd});
    EXPECT_EQ(page->GetTypeEditor()->comboBox->currentIndex(), -1);
    page->GetTypeEditor()->comboBox->setCurrentIndex(5);
    EXPECT_EQ(odd->GetNotchInfo().uiNotchType, 81u);
}

TEST_F(NotchPage, AngleValueRowFollowsTheAngleMode)
{
    Notch* custom = AddLinked(0.3f, CustomAngle(45.0f));
    Notch* customToo = other->AddNotch(0.5f, CustomAngle(30.0f));
    Notch* square = other->AddNotch(0.7f, NotchInfo());

    // One notch without a custom angle is enough to hide the value row. With 45 and 30 both
    // custom, the row shows the first notch's 45 and is marked mixed.
    page->SetSelection({custom, square});
    EXPECT_FALSE(AngleValueShown());
    page->SetSelection({custom, customToo});
    EXPECT_TRUE(AngleValueShown());
    EXPECT_DOUBLE_EQ(page->GetAngleValueEditor()->doubleSpinBox->value(), 45.0);
    EXPECT_TRUE(page->GetAngleValueEditor()->IsMixed());

    page->SetSelection({custom});
    // Entry 0 writes two things to the notch, its copy and its twin: the angle becomes 90 and the
    // custom flag is cleared. The value row hides at once, without a new selection.
    page->GetAngleModeEditor()->comboBox->setCurrentIndex(0);
    EXPECT_EQ(LastRecordText(), QStringLiteral("Angle"));
    for (Notch* notch : Linked(0)) {
        EXPECT_EQ(notch->GetLocalAngle(), 90.0f);
        EXPECT_EQ(notch->IsCustomAngle(), 0);
    }
    EXPECT_FALSE(AngleValueShown());

    // Choosing Custom sets the flag even though the angle is still 90. Typing 90 into the value
    // field, further down, clears it.
    page->GetAngleModeEditor()->comboBox->setCurrentIndex(1);
    EXPECT_TRUE(AngleValueShown());
    EXPECT_EQ(page->GetAngleValueEditor()->doubleSpinBox->text(), QStringLiteral("90.00"));
    EXPECT_EQ(custom->IsCustomAngle(), 1);

    // Typing 90 makes the notch perpendicular; the mode box catches up at
    // the next hand-over, which hides the value row.
    page->GetAngleValueEditor()->doubleSpinBox->setValue(60.0);
    EXPECT_EQ(custom->GetLocalAngle(), 60.0f);
    // The step over 60 is needed: the field already stood at 90, and a spin box that is given the
    // value it has reports no change.
    page->GetAngleValueEditor()->doubleSpinBox->setValue(90.0);
    EXPECT_EQ(custom->IsCustomAngle(), 0);
    EXPECT_EQ(page->GetAngleModeEditor()->comboBox->currentText(), QStringLiteral("Custom"));
    page->SetSelection({custom});
    EXPECT_EQ(page->GetAngleModeEditor()->comboBox->currentText(), QStringLiteral("Perpendicular"));
    EXPECT_FALSE(AngleValueShown());
}

TEST_F(NotchPage, AngleValueTakesZeroTo360WithoutMessages)
{
    Notch* notch = line->AddNotch(0.3f, CustomAngle(45.0f));
    page->SetSelection({notch});
    QDoubleSpinBox* field = page->GetAngleValueEditor()->doubleSpinBox;
    EXPECT_EQ(field->minimum(), 0.0);
    EXPECT_EQ(field->maximum(), 360.0);
    // Messages are compared with the count before the edits and not with zero, so earlier ones do
    // not matter.
    const int messages = Messages().Count();
    field->setValue(0.0);
    EXPECT_EQ(notch->GetLocalAngle(), 0.0f);
    // The spin box itself limits the value to its range before reporting it: 500 arrives as 360
    // and -20 as 0. The page never sees a number it would have to turn down.
    field->setValue(500.0);
    EXPECT_EQ(notch->GetLocalAngle(), 360.0f);
    field->setValue(-20.0);
    EXPECT_EQ(notch->GetLocalAngle(), 0.0f);
    EXPECT_EQ(Messages().Count(), messages);
}

TEST_F(NotchPage, DirectionRowOnlyForACornerNotchWithADirection)
{
    Notch* middle = line->AddNotch(0.5f, NotchInfo());
    Notch* corner = line->AddNotch(1.0f, NotchInfo());
    // The neighbour line is what gives the corner notch a direction to choose; the notch in the
    // middle gets none.
    corner->SetNeighbourLine(other);

    page->SetSelection({middle});
    EXPECT_FALSE(DirectionShown());
    // Here one fitting notch is enough to show the row, unlike the angle value row, which needs a
    // custom angle on both selected notches.
    page->SetSelection({middle, corner});
    EXPECT_TRUE(DirectionShown());
    // The first notch has no direction: no entry is current until one is
    // chosen, which then goes to both.
    EXPECT_EQ(page->GetDirectionEditor()->comboBox->currentIndex(), -1);
    // The stored number is one above the index in the box: entry 2 is written as 3, to both
    // notches, and reads back as Segment 2.
    page->GetDirectionEditor()->comboBox->setCurrentIndex(2);
    EXPECT_EQ(corner->GetNotchInfo().uiNotchNomalType, 3u);
    EXPECT_EQ(middle->GetNotchInfo().uiNotchNomalType, 3u);
    EXPECT_EQ(LastRecordText(), QStringLiteral("Direction"));
    page->SetSelection({corner});
    EXPECT_EQ(page->GetDirectionEditor()->comboBox->currentText(), QStringLiteral("Segment 2"));
    // A middle notch with a direction still has no choice to make.
    page->SetSelection({middle});
    EXPECT_FALSE(DirectionShown());
}

TEST_F(NotchPage, FlipReachesCopyAndTwinInOneStep)
{
    Notch* notch = AddLinked(0.4f, NotchInfo());
    page->SetSelection({notch});
    QCheckBox* box = page->GetFlipEditor()->checkBox;
    EXPECT_EQ(box->text(), QStringLiteral("Off"));
    const size_t before = Records();
    // One click on one selected notch flips three, and the undo position moves by one. The box's
    // text follows its state, from Off to On.
    box->click();
    EXPECT_EQ(Records(), before + 1);
    EXPECT_EQ(LastRecordText(), QStringLiteral("Flip"));
    EXPECT_EQ(box->text(), QStringLiteral("On"));
    for (Notch* linked : Linked(0))
        EXPECT_TRUE(linked->IsFlipped());
    editor.Undo();
    for (Notch* linked : Linked(0))
        EXPECT_FALSE(linked->IsFlipped());
}

} // namespace
