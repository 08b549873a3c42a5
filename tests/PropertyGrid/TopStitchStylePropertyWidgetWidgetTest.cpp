// The topstitch style page over styles of the document: its rows and stitch
// tabs, the tabs following the stitch entries in use, the hand-over to the
// stitch page of the current tab, and the edits of its own rows (name,
// offset, an opened style file) with their undo steps.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QApplication>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTabBar>
#include <QTemporaryDir>

#include "KqWidget/KqTabWidget.h"
#include "PropertyGrid/KqDoubleSpinbox.h"
#include "PropertyGrid/KqEditorT.h"
#include "PropertyGrid/StitchPropertyWidget.h"
#include "PropertyGrid/TopStitchStylePropertyWidget.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Stitch/MultiStitchProperty.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"
#include "support/DocumentPatternEditor.h"
#include "support/RecordingMainFrame.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// A style whose multi-stitch has five stitch entries, the first active ones
// in use.
std::unique_ptr<TopStitchStyleProperty> MakeStyle(const QString& name, int active)
{
    // The caller owns the style, and the page is only handed a raw pointer to it. Flags are
    // written for all entries and not just the first ones, so the result does not depend on the
    // default state: with active 2, entries 0 and 1 are on and 2 to 4 are off.
    auto style = std::make_unique<TopStitchStyleProperty>(name);
    style->SetMultiStitch(nullptr);
    MultiStitchProperty* multi = style->GetMultiStitch();
    multi->CreateDefaultStitches(name);
    for (int i = 0; i < multi->GetStitchCount(); ++i)
        multi->GetStitch(i)->SetEnabled(i < active);
    return style;
}

// The page is driven through its widgets and signals, and results are read from the styles and the
// editor's undo history. Unlike the stitch page tests, the styles are locals of each test and are
// not put in the library.
class TopStitchStylePage : public ::testing::Test {
protected:
    TopStitchStylePage()
    {
        // The unit has to be set before the page is built, because captions, decimals and limits
        // are fixed at that moment. It also undoes a unit left by an earlier test.
        Library::GetInstance()->SetUnitCode(4); // millimetres
        MakePage();
    }
    ~TopStitchStylePage() override { page.reset(); }

    void MakePage()
    {
        // The old page is destroyed before the new one is made. Pointers taken from it, such as an
        // offset editor, are stale after this call.
        page.reset();
        PropertyPageContext context;
        context.library = Library::GetInstance();
        context.patternEditor = &editor;
        context.mainFrame = &mainFrame;
        page = std::make_unique<TopStitchStylePropertyWidget>(context, nullptr);
        page->resize(320, 700);
    }

    QTabWidget* Tabs() const { return page->GetStitchTabs()->GetTabWidget(); }
    size_t Records() const { return editor.GetUndoPosition(); }
    QString LastRecordText() const
    {
        // With an empty history the position is 0 and there is no record below it, so an empty
        // text is returned.
        return Records() > 0 ? editor.GetUndoRecord(editor.GetUndoPosition() - 1)->GetText() : QString();
    }
    // Typed into the Offset field as a user types it, then Return.
    void TypeOffset(double value)
    {
        QDoubleSpinBox* box = page->GetOffsetEditor()->doubleSpinBox;
        // sendEvent delivers the focus change at once, so the box has handled it before the value
        // changes. setValue reports only a real change: a value equal to the one shown commits
        // nothing.
        QFocusEvent focus(QEvent::FocusIn);
        QApplication::sendEvent(box, &focus);
        box->setValue(value);
    }

    DocumentPatternEditor editor;
    RecordingMainFrame mainFrame;
    std::unique_ptr<TopStitchStylePropertyWidget> page;
};

TEST_F(TopStitchStylePage, IsBuiltWithItsRowsAndFiveFixedTabsTheFirstCurrent)
{
    EXPECT_EQ(page->objectName(), QStringLiteral("SewingStyleProperty"));
    EXPECT_EQ(page->GetOpenButton()->objectName(), QStringLiteral("btnTopStitchStyleOpen"));
    EXPECT_EQ(page->GetSaveButton()->text(), QStringLiteral("Save"));
    EXPECT_EQ(page->GetNameEditor()->GetLabel(), QStringLiteral("Name"));
    ASSERT_EQ(Tabs()->count(), 5);
    // Without a selection every tab is enabled and numbered from one. The tab widget holds the
    // stitch pages themselves, so the tab index, the page and its stitch position must agree.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Tabs()->tabText(i), QString::number(i + 1));
        EXPECT_TRUE(Tabs()->isTabEnabled(i));
        auto* stitchPage = page->GetStitchPage(i);
        ASSERT_NE(stitchPage, nullptr);
        EXPECT_EQ(Tabs()->widget(i), stitchPage);
        EXPECT_EQ(stitchPage->GetStitchIndex(), i);
        EXPECT_EQ(stitchPage->GetPageKind(), 44);
    }
    EXPECT_EQ(Tabs()->currentIndex(), 0);
    EXPECT_FALSE(Tabs()->tabBar()->isMovable());
    EXPECT_EQ(page->GetCurrentStitchIndex(), 0);
    EXPECT_FALSE(page->isVisible());
}

TEST_F(TopStitchStylePage, TheOffsetRowFollowsTheDisplayUnitOfConstruction)
{
    struct Case {
        int unit;
        const char* caption;
        int decimals;
        double maximum;
    };
    // The same 100 mm limit in three units: 10 cm, and 100 / 25.4 = 3.937 in. The decimals grow
    // with the size of the unit, but the step stays 1.0 in whichever unit is shown.
    for (const Case& c :
         {Case{4, "Offset (mm)", 1, 100.0}, Case{3, "Offset (cm)", 2, 10.0}, Case{2, "Offset (in)", 3, 3.937}}) {
        Library::GetInstance()->SetUnitCode(c.unit);
        // A new page is needed for each unit, since an existing one keeps the unit it was built
        // with.
        MakePage();
        auto* offset = page->GetOffsetEditor();
        EXPECT_EQ(offset->GetLabel(), QLatin1String(c.caption));
        EXPECT_EQ(offset->LabelWidget()->text(), QLatin1String(c.caption));
        EXPECT_EQ(offset->doubleSpinBox->decimals(), c.decimals) << c.caption;
        EXPECT_DOUBLE_EQ(offset->doubleSpinBox->minimum(), 0.0) << c.caption;
        EXPECT_NEAR(offset->doubleSpinBox->maximum(), c.maximum, 0.0005) << c.caption;
        EXPECT_DOUBLE_EQ(offset->doubleSpinBox->singleStep(), 1.0) << c.caption;
    }
}

TEST_F(TopStitchStylePage, ShowsItselfForAStyleAndHidesForNoneOrANullFirst)
{
    auto style = MakeStyle(QStringLiteral("Jeans"), 2);
    page->SetSelection({style.get()});
    EXPECT_FALSE(page->isHidden());
    EXPECT_EQ(page->GetNameEditor()->lineEdit->text(), QStringLiteral("Jeans"));
    page->SetSelection({});
    EXPECT_TRUE(page->isHidden());
    // The first object alone decides: a null in front hides the page even though a usable style
    // follows.
    page->SetSelection({nullptr, style.get()});
    EXPECT_TRUE(page->isHidden());
}

TEST_F(TopStitchStylePage, TheTabsOfEntriesInUseAreEnabledInRedAndTheOthersDisabledWithoutText)
{
    auto style = MakeStyle(QStringLiteral("Two"), 2);
    page->SetSelection({style.get()});
    // With two entries in use, tabs 0 and 1 keep their numbers, and tabs 2 to 4 stay in place but
    // are disabled and lose their text. The count of tabs does not change, so tab indexes remain
    // valid stitch positions.
    for (int i = 0; i < 5; ++i) {
        const bool inUse = i < 2;
        EXPECT_EQ(Tabs()->isTabEnabled(i), inUse) << i;
        EXPECT_EQ(Tabs()->tabText(i), inUse ? QString::number(i + 1) : QString()) << i;
    }
    EXPECT_EQ(Tabs()->tabBar()->tabTextColor(0), QColor(255, 0, 0, 255));
    EXPECT_EQ(Tabs()->currentIndex(), 0);
}

TEST_F(TopStitchStylePage, ATabClickHandsTheSelectionToItsStitchPageAndARefreshKeepsItWhileInUse)
{
    auto style = MakeStyle(QStringLiteral("Two"), 2);
    page->SetSelection({style.get()});
    // isVisible is true only when the parents are on screen too, so the page must be shown before
    // the visibility of its stitch pages can be checked.
    page->show();
    // Changing the index sends the tab widget's own signal, and that is what hands the selection
    // to the stitch page of the new tab.
    Tabs()->setCurrentIndex(1);
    EXPECT_EQ(page->GetCurrentStitchIndex(), 1);
    StitchPropertyWidget* second = page->GetStitchPage(1);
    EXPECT_EQ(second->GetStitchIndex(), 1);
    ASSERT_EQ(second->GetSelection().size(), 1u);
    EXPECT_EQ(second->GetSelection().front(), style.get());
    EXPECT_TRUE(second->isVisible());
    EXPECT_FALSE(page->GetStitchPage(0)->isVisible());

    page->SetSelection({style.get()});
    EXPECT_EQ(Tabs()->currentIndex(), 1) << "the second entry is still in use";
}

TEST_F(TopStitchStylePage, AStitchIndexBeyondTheEntriesInUseMakesTheFirstTabCurrentAndKeepsTheIndex)
{
    auto four = MakeStyle(QStringLiteral("Four"), 4);
    auto two = MakeStyle(QStringLiteral("Two"), 2);
    page->SetSelection({four.get()});
    Tabs()->setCurrentIndex(3);
    ASSERT_EQ(page->GetCurrentStitchIndex(), 3);

    // The current index 3 lies beyond the two entries in use, so the tab bar moves to tab 0. The
    // remembered index stays 3 here, so the two can differ until the next tab change.
    page->SetSelection({two.get()});
    EXPECT_EQ(Tabs()->currentIndex(), 0);
    EXPECT_EQ(page->GetCurrentStitchIndex(), 3) << "only a tab change changes the index";
    EXPECT_EQ(page->GetStitchPage(3)->GetSelection().size(), 1u) << "the page of the index gets the list";

    // A tab change to no tab falls back to the first one.
    page->OnCurrentChangedOnTab(-1);
    EXPECT_EQ(page->GetCurrentStitchIndex(), 0);
    EXPECT_EQ(Tabs()->currentIndex(), 0);
}

TEST_F(TopStitchStylePage, WithTwoStylesTheTabsFollowTheLaterOneHandedIn)
{
    auto two = MakeStyle(QStringLiteral("Two"), 2);
    auto three = MakeStyle(QStringLiteral("Three"), 3);
    // Both orders hold the same styles, so only the order can explain the result: tab 2 is enabled
    // when the three-stitch style comes last and disabled when the two-stitch style does. The
    // highest count does not win.
    page->SetSelection({two.get(), three.get()});
    EXPECT_TRUE(Tabs()->isTabEnabled(2));
    page->SetSelection({three.get(), two.get()});
    EXPECT_FALSE(Tabs()->isTabEnabled(2));
    EXPECT_EQ(page->GetElementList().size(), 2u);
}

TEST_F(TopStitchStylePage, ARenamingReachesEveryShownStyleAndIsNotRecorded)
{
    auto a = MakeStyle(QStringLiteral("A"), 1);
    auto b = MakeStyle(QStringLiteral("B"), 1);
    page->SetSelection({a.get(), b.get()});
    page->GetNameEditor()->lineEdit->setText(QStringLiteral("Denim"));
    // setText does not send editingFinished, so the handler is called by hand to commit the name.
    page->GetNameEditor()->OnEditingFinished();
    EXPECT_EQ(a->GetName(), QStringLiteral("Denim"));
    EXPECT_EQ(b->GetName(), QStringLiteral("Denim"));
    // Renaming makes no undo step, so Undo cannot bring the names "A" and "B" back.
    EXPECT_EQ(Records(), 0u);
}

TEST_F(TopStitchStylePage, AnOffsetEditIsOneUndoStepOverEveryShownStyleAndZeroIsTaken)
{
    auto a = MakeStyle(QStringLiteral("A"), 2);
    auto b = MakeStyle(QStringLiteral("B"), 2);
    // A preset other than 0 and two different offsets are needed: the edit must clear the preset,
    // and Undo must give each style its own offset back. The row shows the offset of the first
    // style, 3.0.
    a->SetOffsetPreset(4);
    a->GetMultiStitch()->SetAdditionalOffset(3.0f);
    b->GetMultiStitch()->SetAdditionalOffset(5.0f);
    page->SetSelection({a.get(), b.get()});
    EXPECT_DOUBLE_EQ(page->GetOffsetEditor()->doubleSpinBox->value(), 3.0);

    TypeOffset(12.5);
    EXPECT_FLOAT_EQ(a->GetMultiStitch()->GetAdditionalOffset(), 12.5f);
    EXPECT_FLOAT_EQ(b->GetMultiStitch()->GetAdditionalOffset(), 12.5f);
    EXPECT_EQ(a->GetOffsetPreset(), 0) << "a typed offset is the custom choice";
    ASSERT_EQ(Records(), 1u);
    EXPECT_EQ(LastRecordText(), QStringLiteral("Offset (mm)"));

    editor.Undo();
    EXPECT_FLOAT_EQ(a->GetMultiStitch()->GetAdditionalOffset(), 3.0f);
    EXPECT_FLOAT_EQ(b->GetMultiStitch()->GetAdditionalOffset(), 5.0f);
    EXPECT_EQ(a->GetOffsetPreset(), 4);
    // Redo moves the position back to 1, so the zero offset typed next makes it 2.
    editor.Redo();
    EXPECT_FLOAT_EQ(b->GetMultiStitch()->GetAdditionalOffset(), 12.5f);

    page->SetSelection({a.get()});
    // Only the first style is shown now. Zero must be accepted as a value and recorded, not
    // treated as missing input with a message.
    TypeOffset(0.0);
    EXPECT_EQ(Messages().Count(), 0) << "0 is an offset";
    EXPECT_FLOAT_EQ(a->GetMultiStitch()->GetAdditionalOffset(), 0.0f);
    EXPECT_EQ(Records(), 2u);
}

TEST_F(TopStitchStylePage, AStyleWithoutMultiStitchShowsAZeroOffset)
{
    // This style is made without MakeStyle and has been given no multi-stitch, so the row has no
    // offset to read and must fall back to 0.
    TopStitchStyleProperty bare(QStringLiteral("Bare"));
    page->SetSelection({&bare});
    EXPECT_DOUBLE_EQ(page->GetOffsetEditor()->doubleSpinBox->value(), 0.0);
}

TEST_F(TopStitchStylePage, AnOpenedStyleFileReachesEveryShownStyleAsOneStepAndABadFileChangesNothing)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    auto saved = MakeStyle(QStringLiteral("Saved"), 3);
    saved->GetMultiStitch()->SetAdditionalOffset(7.0f);
    const QString path = folder.filePath(QStringLiteral("Saved.sst"));
    ASSERT_TRUE(saved->SaveToFile(path));

    auto a = MakeStyle(QStringLiteral("A"), 1);
    auto b = MakeStyle(QStringLiteral("B"), 1);
    page->SetSelection({a.get(), b.get()});
    // The chooser captures the path by value, so it stays usable as long as the page keeps it.
    page->SetOpenFileChooser([path](QWidget*, const QString&, const QString&, const QString&) { return path; });
    QSettings settings;
    settings.beginGroup(QStringLiteral("Path"));
    // The remembered folder is removed first, so the value read below can only come from this
    // opening. The folder is stored with a trailing slash, while the page keeps the full file
    // path.
    settings.remove(QStringLiteral("CurrentSEWFilePath"));
    page->GetOpenButton()->click();
    EXPECT_EQ(a->GetMultiStitch()->CountEnabledStitches(), 3);
    EXPECT_FLOAT_EQ(b->GetMultiStitch()->GetAdditionalOffset(), 7.0f);
    ASSERT_EQ(Records(), 1u);
    EXPECT_EQ(LastRecordText(), QStringLiteral("Open Topstitch"));
    EXPECT_EQ(page->GetLastFilePath(), path);
    EXPECT_EQ(settings.value(QStringLiteral("CurrentSEWFilePath")).toString(), folder.path() + QStringLiteral("/"));
    EXPECT_TRUE(page->GetStitchTabs()->GetTabWidget()->isTabEnabled(2));

    // One step covers both styles: after it, the first is back to one enabled entry and the second
    // has its name again.
    editor.Undo();
    EXPECT_EQ(a->GetMultiStitch()->CountEnabledStitches(), 1);
    EXPECT_EQ(b->GetName(), QStringLiteral("B"));

    const QString broken = folder.filePath(QStringLiteral("Broken.sst"));
    {
        // The block ends the life of the file object, which closes it and flushes the text before
        // the page reads it.
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a style");
    }
    EXPECT_FALSE(page->LoadTopStitchStyleFile(broken));
    EXPECT_EQ(a->GetName(), QStringLiteral("A"));
    // The position was already 0 after the undo, so this shows that the failed load added no step.
    EXPECT_EQ(editor.GetUndoPosition(), 0u);
}

TEST_F(TopStitchStylePage, SavingIsRefusedForTwoStylesAndWritesTheOneShownWithItsSuffix)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    auto a = MakeStyle(QStringLiteral("A"), 2);
    auto b = MakeStyle(QStringLiteral("B"), 1);
    int asked = 0;
    const QString chosen = folder.filePath(QStringLiteral("Mine"));
    // The chooser counts its calls, which shows whether saving got as far as the dialog. With two
    // styles shown, the message comes first and the count stays 0.
    page->SetSaveFileChooser([&](QWidget*, const QString&, const QString&, const QString&) {
        ++asked;
        return chosen;
    });
    page->SetSelection({a.get(), b.get()});
    page->GetSaveButton()->click();
    EXPECT_EQ(asked, 0);
    ASSERT_EQ(Messages().Count(), 1);
    EXPECT_EQ(Messages().Last().text,
              QStringLiteral("Failed to save due to multiple selections. Please select one item only."));

    page->SetSelection({a.get()});
    page->GetSaveButton()->click();
    EXPECT_EQ(asked, 1);
    TopStitchStyleProperty read;
    // The chosen name "Mine" has no suffix, so the page must have written "Mine.sst". Reading it
    // into a fresh style and finding two enabled entries shows that it is the first style's
    // content.
    ASSERT_TRUE(read.LoadPreset(chosen + QStringLiteral(".sst")));
    EXPECT_EQ(read.GetMultiStitch()->CountEnabledStitches(), 2);
}

} // namespace

namespace {

TEST_F(TopStitchStylePage, AStitchPagesLineCountAndDistancesReachEveryShownMultiStitchAsOneStepEach)
{
    auto a = MakeStyle(QStringLiteral("A"), 2);
    auto b = MakeStyle(QStringLiteral("B"), 2);
    page->SetSelection({a.get(), b.get()});
    StitchPropertyWidget* second = page->GetStitchPage(1);
    StitchProperty* entryA = a->GetMultiStitch()->GetStitch(1);
    const int linesBefore = entryA->GetNumberOfLines();

    // The signal is sent as the stitch page would send it: caption, line count and entry position.
    // The style page then changes that entry in each shown multi-stitch, and the puckering entry
    // at the same position follows.
    Q_EMIT second->StitchNumberOfLinesChanged(QStringLiteral("Number of Lines"), 3, 1);
    EXPECT_EQ(a->GetMultiStitch()->GetStitch(1)->GetNumberOfLines(), 3);
    EXPECT_EQ(b->GetMultiStitch()->GetStitch(1)->GetNumberOfLines(), 3);
    EXPECT_EQ(b->GetMultiStitch()->GetPuckering(1)->GetNumberOfLines(), 3);
    EXPECT_EQ(a->GetMultiStitch()->GetStitch(0)->GetNumberOfLines(), linesBefore) << "only the page's entry";
    ASSERT_EQ(Records(), 1u);
    EXPECT_EQ(LastRecordText(), QStringLiteral("Number of Lines"));
    editor.Undo();
    EXPECT_EQ(a->GetMultiStitch()->GetStitch(1)->GetNumberOfLines(), linesBefore);

    // 0 stores the unset count, which the puckering entry takes as 0 lines.
    Q_EMIT second->StitchNumberOfLinesChanged(QStringLiteral("Number of Lines"), 0, 1);
    EXPECT_EQ(a->GetMultiStitch()->GetStitch(1)->GetNumberOfLines(), 0);
    EXPECT_EQ(a->GetMultiStitch()->GetPuckering(1)->GetNumberOfLines(), 0);

    // The signal carries the new distance 5.0 and the one before, 3.0, which Undo puts back. A
    // distance in millimetres is a custom value, so the distance index becomes 0.
    Q_EMIT second->StitchDistanceMMChanged(QStringLiteral("(mm)"), 5.0f, 3.0f, 1);
    EXPECT_FLOAT_EQ(a->GetMultiStitch()->GetStitch(1)->GetStitchDistance(), 5.0f);
    EXPECT_EQ(a->GetMultiStitch()->GetStitch(1)->GetDistanceIndex(), 0);
    EXPECT_FLOAT_EQ(b->GetMultiStitch()->GetPuckering(1)->GetStitchDistance(), 5.0f);
    const size_t records = Records();
    editor.Undo();
    EXPECT_FLOAT_EQ(a->GetMultiStitch()->GetStitch(1)->GetStitchDistance(), 3.0f) << "back to the distance before";
    EXPECT_EQ(Records(), records - 1);

    // Choice 0 keeps the entry's distance; the puckering entry takes it.
    const float kept = b->GetMultiStitch()->GetStitch(1)->GetStitchDistance();
    Q_EMIT second->StitchDistanceChanged(QStringLiteral("Distance"), 0, 1);
    EXPECT_FLOAT_EQ(b->GetMultiStitch()->GetStitch(1)->GetStitchDistance(), kept);
    EXPECT_FLOAT_EQ(b->GetMultiStitch()->GetPuckering(1)->GetStitchDistance(), kept);
    EXPECT_EQ(LastRecordText(), QStringLiteral("Distance"));

    // An entry beyond the lists changes no entry.
    Q_EMIT second->StitchNumberOfLinesChanged(QStringLiteral("Number of Lines"), 2, 7);
    EXPECT_EQ(a->GetMultiStitch()->GetStitch(1)->GetNumberOfLines(), 0);
}

} // namespace

namespace {

TEST_F(TopStitchStylePage, TheWholeStyleChoicesAreOneUndoStepEachOverTheShownStyles)
{
    auto a = MakeStyle(QStringLiteral("A"), 3);
    auto b = MakeStyle(QStringLiteral("B"), 2);
    page->SetSelection({a.get(), b.get()});

    // The choice counts from zero, so index 0 means one stitch line. The styles start with 3 and 2
    // enabled entries, so the undo has to restore a different count for each.
    page->OnStitchCountChanged(0);
    EXPECT_EQ(a->GetMultiStitch()->CountEnabledStitches(), 1) << "index 0 leaves one stitch line";
    EXPECT_EQ(b->GetMultiStitch()->CountEnabledStitches(), 1);
    ASSERT_EQ(Records(), 1u);
    editor.Undo();
    EXPECT_EQ(a->GetMultiStitch()->CountEnabledStitches(), 3);
    EXPECT_EQ(b->GetMultiStitch()->CountEnabledStitches(), 2);

    // Set to false first, so that choice 0, which turns stitch objects on, has something to
    // change. Choice 1 turns them off again.
    a->SetStitchObject(false);
    page->OnModelTypeChanged(0);
    EXPECT_TRUE(a->IsStitchObject());
    page->OnModelTypeChanged(1);
    EXPECT_FALSE(b->IsStitchObject());

    page->OnSelectedStitchOffset(2);
    EXPECT_EQ(a->GetOffsetPreset(), 2);
    // Offset choice 2 is a sixteenth of an inch: 25.4 / 16 = 1.5875 mm. The choice is kept as the
    // preset index and the distance goes to the multi-stitch.
    EXPECT_FLOAT_EQ(b->GetMultiStitch()->GetAdditionalOffset(), 25.4f / 16.0f);
    // The undone count change left the position at 0; the two model changes and the offset then
    // make three steps.
    EXPECT_EQ(Records(), 3u);
}

TEST_F(TopStitchStylePage, OnlyThePlainPresetsAreSingleStitches)
{
    auto style = MakeStyle(QStringLiteral("A"), 1);
    StitchProperty* stitch = style->GetMultiStitch()->GetStitch(0);
    for (const char* name : {"None", "Basic", "Default", "Single"}) {
        stitch->SetSTPName(QLatin1String(name));
        EXPECT_TRUE(page->IsSingleStitch(stitch)) << name;
    }
    // The names are compared with case, so "basic" is not "Basic". An empty name and a null stitch
    // are not single stitches either.
    for (const char* name : {"Custom", "basic", ""}) {
        stitch->SetSTPName(QLatin1String(name));
        EXPECT_FALSE(page->IsSingleStitch(stitch)) << name;
    }
    EXPECT_FALSE(page->IsSingleStitch(nullptr));
}

} // namespace
