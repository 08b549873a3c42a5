/*
 * Checks the swatch chips and the one-channel strip against fakes that stand in for the dialog and
 * the palette around them. A chip finds its entry by kind and index in the dialog's lists, and
 * reports presses, renames, drops and menu choices through calls which the fake dialog logs as
 * text; restyling goes to the palette instead. The strip turns a pointer position into a value of
 * the dialog's current channel and draws what that channel would look like. Most checks compare
 * the call log in order, so tests clear it after their setup steps.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QWidget>

#include "KqWidget/DialogInsertString.h"
#include "KqWidget/KqColorPalette/KqColorLuminancePicker.h"
#include "KqWidget/KqColorPalette/KqColorSwatchChip.h"
#include "KqWidget/KqColorPalette/PaletteColorEntry.h"
#include "KqWidget/KqColorPalette/PaletteInterface.h"
#include "Source/Common/ColorSwatchFileVersions.h"
#include "Source/Ingredient/Library/Library.h"
#include "support/widgets/ColorDialogStub.h"
#include "support/widgets/WidgetEvents.h"

using namespace Quilvane;
using QuilvanixTest::SendMouse;

namespace {

// The colour dialog as chips and the strip see it: its lists, its colour in
// HSV, and a record of the calls.
class FakeColorDialog : public QuilvanixTest::ColorDialogStub {
public:
    // Entry i is named by its digit and has red 10 * i, so a test can recognise an entry by name
    // or by colour, and Order() spells the sequence.
    FakeColorDialog()
    {
        for (int i = 0; i < 7; ++i)
            custom.append(new PaletteColorEntry(kSwatchSpaceRgb, 10 * i, 0, 0, 0, QString::number(i)));
        swatches.append(new PaletteColorEntry(kSwatchSpaceRgb, 0, 0, 255, 0, QStringLiteral("Blue")));
    }
    // The lists hold plain pointers made with new, and the fake owns them, so both lists are freed
    // here.
    ~FakeColorDialog() override
    {
        DeletePaletteColorEntries(custom);
        DeletePaletteColorEntries(swatches);
    }

    void SetCurrentColor(const KqColor& color) override
    {
        calls << QStringLiteral("SetCurrentColor %1").arg(color.GetName());
        // Kept in HSV so that hue and saturation survive when the value drops to 0; as RGB, every
        // such colour would be plain black.
        current = QColor::fromRgbF(color.GetRed(), color.GetGreen(), color.GetBlue()).toHsv();
        name = color.GetName();
    }
    void SetCurrentColorKeepingName(const QColor& color) override
    {
        calls << QStringLiteral("SetCurrentColorKeepingName");
        current = color.toHsv();
    }
    // Qt gives a grey the hue -1, which is raised to 0 here so that callers get a usable number.
    int GetCurrentHue() const override { return std::max(current.hsvHue(), 0); }
    int GetCurrentSaturation() const override { return current.hsvSaturation(); }
    int GetCurrentValue() const override { return current.value(); }
    int GetCurrentRed() const override { return current.red(); }
    int GetCurrentGreen() const override { return current.green(); }
    int GetCurrentBlue() const override { return current.blue(); }
    int GetChannelMode() const override { return mode; }
    // Clears the flags in both lists, since a selected entry may be in either one.
    void ClearSelection() override
    {
        calls << QStringLiteral("ClearSelection");
        for (PaletteColorEntry* entry : custom + swatches)
            entry->Deselect();
    }
    PaletteColorEntryList* GetCurrentSwatchEntries() override { return &swatches; }
    void SetChipDragging(bool dragging) override { calls << QStringLiteral("SetChipDragging %1").arg(dragging); }
    void SwitchOffEyedropper() override { calls << QStringLiteral("SwitchOffEyedropper"); }
    void DeleteSelectedColor() override { calls << QStringLiteral("DeleteSelectedColor"); }
    // The call is logged for either kind, but the list is reordered only for a custom chip. A drop
    // from the swatches shows up in the log alone.
    void MoveOrInsertChip(int target, int source, int sourceKind) override
    {
        calls << QStringLiteral("MoveOrInsertChip %1 %2 %3").arg(target).arg(source).arg(sourceKind);
        if (sourceKind == KqColorSwatchChip::kCustomKind)
            MovePaletteEntryBefore(custom, source, target);
    }
    QColor GetCurrentEntryColor() const override { return current; }
    void SetChannelMode(int newMode) override { mode = newMode; }

    QString Order() const
    {
        QString text;
        for (const PaletteColorEntry* entry : custom)
            text += entry->GetName();
        return text;
    }

    PaletteColorEntryList swatches;
    // The starting hue of 200 is relied on later, where a press on the strip must leave it alone.
    QColor current = QColor::fromHsv(200, 100, 50);
    QString name;
    int mode = 0;
    QStringList calls;
};

// Logs restyling as index and hover flag, so "6 1" means that chip 6 was drawn as hovered.
class FakePalette : public PaletteInterface {
public:
    float GetZoomFactor() override { return 1.0f; }
    void UpdateChipStyle(int index, bool hovered) override
    {
        styled << QStringLiteral("%1 %2").arg(index).arg(hovered);
    }
    QStringList styled;
};

// Fixture that makes chips over shared fakes. The dialog is shown first, so that the visibility
// checks on a chip's children can hold.
class SwatchChipTest : public ::testing::Test {
protected:
    void SetUp() override { dialog.show(); }
    KqColorSwatchChip* Chip(int index, int kind = KqColorSwatchChip::kCustomKind, float zoom = 1.0f)
    {
        // The display mode is handed over by address, so a test that wants other behaviour changes
        // the fixture's member before making the chip. The 80 is the width limit that the name
        // label must respect.
        auto* chip = new KqColorSwatchChip(&dialog, &palette, index, zoom, 80, kind, &displayMode);
        chip->show();
        return chip;
    }
    template <typename T>
    T* Child(KqColorSwatchChip* chip, const char* name)
    {
        return chip->findChild<T*>(QString::fromLatin1(name));
    }

    FakeColorDialog dialog;
    FakePalette palette;
    int displayMode = 1;
};

TEST_F(SwatchChipTest, BuildsItsChildrenBySizeAndKind)
{
    KqColorSwatchChip* custom = Chip(3, KqColorSwatchChip::kCustomKind, 2.0f);
    EXPECT_EQ(custom->objectName(), QStringLiteral("KqColorSwatchChip"));
    // The square is 22 pixels at zoom 1, so zoom 2 gives 44, and the insertion mark beside it is
    // one pixel shorter. Font size and pixmap grow with it.
    EXPECT_EQ(Child<QLabel>(custom, "ColorLabel")->width(), 44);
    EXPECT_EQ(Child<QLabel>(custom, "ColorLabel")->height(), 44);
    EXPECT_EQ(Child<QLabel>(custom, "ColorLabel")->pixmap().size(), QSize(44, 44));
    // A pixel inside the square shows the entry's colour: entry 3 has red 10 * 3 = 30.
    EXPECT_EQ(Child<QLabel>(custom, "ColorLabel")->pixmap().toImage().pixel(5, 5), QColor(30, 0, 0).rgb());
    EXPECT_EQ(Child<QWidget>(custom, "GuideLineWidget")->height(), 43);
    EXPECT_EQ(Child<QLabel>(custom, "colorNameLabel")->text(), QStringLiteral("3"));
    EXPECT_EQ(Child<QLabel>(custom, "colorNameLabel")->maximumWidth(), 80);
    EXPECT_TRUE(Child<QLabel>(custom, "colorNameLabel")->styleSheet().contains(QStringLiteral("font: 22px;")));
    EXPECT_NE(Child<QLineEdit>(custom, "colorNameLineEdit"), nullptr);
    EXPECT_TRUE(custom->acceptDrops());
    EXPECT_EQ(custom->toolTip(), QStringLiteral("3"));

    displayMode = 0;
    KqColorSwatchChip* swatch = Chip(0, KqColorSwatchChip::kSwatchKind);
    // Swatch chips can't be renamed in place or take a drop, so they have no name field and refuse
    // drops from the start.
    EXPECT_EQ(Child<QLineEdit>(swatch, "colorNameLineEdit"), nullptr);
    EXPECT_FALSE(swatch->acceptDrops());
    EXPECT_FALSE(Child<QLabel>(swatch, "colorNameLabel")->isVisible());
    EXPECT_EQ(swatch->GetEntry(), dialog.swatches[0]);
    swatch->SetDisplayMode(1);
    EXPECT_TRUE(Child<QLabel>(swatch, "colorNameLabel")->isVisible());
    // The swatch list has a single entry, so index 4 is beyond its end and the lookup must give
    // null, not read past the list.
    swatch->SetIndex(4);
    EXPECT_EQ(swatch->GetEntry(), nullptr);
}

TEST_F(SwatchChipTest, PressingSelectsOrStartsTheRename)
{
    KqColorSwatchChip* chip = Chip(2);
    SendMouse(chip, QEvent::MouseButtonPress, Qt::LeftButton);
    // The old selection is cleared before the new colour is set, so that no more than one entry is
    // marked. The chip then asks the palette once for its own restyling.
    EXPECT_EQ(dialog.calls, (QStringList{QStringLiteral("ClearSelection"), QStringLiteral("SetCurrentColor 2")}));
    EXPECT_TRUE(dialog.custom[2]->IsSelected());
    EXPECT_EQ(palette.styled, QStringList{QStringLiteral("2 0")});
    SendMouse(chip, QEvent::MouseButtonRelease, Qt::LeftButton);

    // Pressed again while selected, with names shown: the rename opens.
    dialog.calls.clear();
    SendMouse(chip, QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_TRUE(chip->IsRenaming());
    EXPECT_TRUE(dialog.calls.isEmpty());

    // A swatch chip sets the colour whether or not it is selected.
    KqColorSwatchChip* swatch = Chip(0, KqColorSwatchChip::kSwatchKind);
    // The second press finds the entry already selected and must still set the colour; a custom
    // chip would open its rename at this point.
    for (int press = 0; press < 2; ++press) {
        dialog.calls.clear();
        SendMouse(swatch, QEvent::MouseButtonPress, Qt::LeftButton);
        EXPECT_EQ(dialog.calls,
                  (QStringList{QStringLiteral("ClearSelection"), QStringLiteral("SetCurrentColor Blue")}));
    }
}

TEST_F(SwatchChipTest, TheInlineRenameChangesOnlyWhatWasTyped)
{
    KqColorSwatchChip* chip = Chip(1);
    // Selected in advance so that the very first press opens the rename and doesn't just select.
    dialog.custom[1]->Select();
    auto* field = Child<QLineEdit>(chip, "colorNameLineEdit");

    // Closed without typing: nothing changes.
    SendMouse(chip, QEvent::MouseButtonPress, Qt::LeftButton);
    ASSERT_TRUE(chip->IsRenaming());
    // Text set by code doesn't count as typing for a line edit, so confirming it has to leave the
    // entry's name alone.
    field->setText(QStringLiteral("set, not typed"));
    chip->OnreturnPressed();
    EXPECT_FALSE(chip->IsRenaming());
    EXPECT_EQ(dialog.custom[1]->GetName(), QStringLiteral("1"));
    EXPECT_TRUE(dialog.calls.filter(QStringLiteral("SetCurrentColor")).isEmpty());

    SendMouse(chip, QEvent::MouseButtonPress, Qt::LeftButton);
    QuilvanixTest::Key(field, Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
    QuilvanixTest::Key(field, Qt::Key_Return);
    EXPECT_FALSE(chip->IsRenaming());
    const QString typed = dialog.custom[1]->GetName();
    // Only the end is checked, because the rest depends on the text and selection the field had
    // when the key arrived.
    EXPECT_TRUE(typed.endsWith(QLatin1Char('z')));
    EXPECT_EQ(Child<QLabel>(chip, "colorNameLabel")->text(), typed);
    EXPECT_EQ(chip->toolTip(), typed);
    // The colour is set again under its new name, otherwise the dialog would go on showing the old
    // one.
    EXPECT_EQ(dialog.calls.last(), QStringLiteral("SetCurrentColor ") + typed);

    // Escape restores the shown name and goes no further than the field.
    SendMouse(chip, QEvent::MouseButtonPress, Qt::LeftButton);
    QuilvanixTest::Key(field, Qt::Key_Q, Qt::NoModifier, QStringLiteral("q"));
    // Qt offers the key first as a shortcut override that nothing accepted yet.
    QKeyEvent escape(QEvent::ShortcutOverride, Qt::Key_Escape, Qt::NoModifier);
    // Ignored in advance, so that the acceptance below can only come from the chip. Accepting it
    // keeps the key from acting as a shortcut elsewhere, such as closing the dialog.
    escape.ignore();
    EXPECT_TRUE(QApplication::sendEvent(field, &escape));
    EXPECT_TRUE(escape.isAccepted());
    EXPECT_FALSE(chip->IsRenaming());
    EXPECT_EQ(field->text(), typed);
    // A late confirm after Escape must do nothing: the rename is over and the typed letter has
    // been thrown away.
    chip->OnreturnPressed();
    EXPECT_EQ(dialog.custom[1]->GetName(), typed);
}

TEST_F(SwatchChipTest, ADoubleClickRenamesThroughTheDialog)
{
    // With names hidden there is no label to edit in place, so the rename has to go through the
    // text dialog.
    displayMode = 0;
    KqColorSwatchChip* chip = Chip(4);
    QString offered;
    // The answer function runs in place of the modal dialog and returns its result code. It
    // captures a local by reference and is shared by all such dialogs, so the previous one is put
    // back as soon as the double click is done.
    const DialogInsertString::Answer previous = DialogInsertString::SetAnswer([&](DialogInsertString& ask) {
        offered = ask.lineEdit->text();
        ask.lineEdit->setText(QStringLiteral("Named"));
        return int(QDialog::Accepted);
    });
    QuilvanixTest::DoubleClick(Child<QLabel>(chip, "ColorLabel"));
    DialogInsertString::SetAnswer(previous);
    EXPECT_EQ(offered, QStringLiteral("4"));
    EXPECT_EQ(dialog.custom[4]->GetName(), QStringLiteral("Named"));
    EXPECT_EQ(chip->toolTip(), QStringLiteral("Named"));
    // The double click goes on to the chip as a press, which selects the renamed entry.
    EXPECT_EQ(dialog.calls.mid(0, 2),
              (QStringList{QStringLiteral("SwitchOffEyedropper"), QStringLiteral("SetCurrentColor Named")}));
}

TEST_F(SwatchChipTest, DropsMoveCustomChipsOnly)
{
    std::vector<KqColorSwatchChip*> chips;
    for (int i = 0; i < 7; ++i)
        chips.push_back(Chip(i));
    // Chip 2 dropped on chip 5 goes in front of it: 0123456 becomes 0134256. The target keeps its
    // right-hand neighbours.
    EXPECT_TRUE(chips[5]->TakeDroppedChip(chips[2]));
    EXPECT_EQ(dialog.Order(), QStringLiteral("0134256"));
    // Dropped on itself, a chip reports the drop as taken, but the order stays as it was.
    EXPECT_TRUE(chips[3]->TakeDroppedChip(chips[3]));
    EXPECT_EQ(dialog.Order(), QStringLiteral("0134256"));

    KqColorSwatchChip* swatch = Chip(0, KqColorSwatchChip::kSwatchKind);
    EXPECT_TRUE(chips[1]->TakeDroppedChip(swatch));
    // The three numbers are target 1, source index 0 and source kind 1, the swatch kind. The kind
    // is needed because an index alone doesn't say which list it belongs to.
    EXPECT_EQ(dialog.calls.last(), QStringLiteral("MoveOrInsertChip 1 0 1"));
    dialog.calls.clear();
    // Refusals must come before any call to the dialog, both for a swatch chip as target and for a
    // null source.
    EXPECT_FALSE(swatch->TakeDroppedChip(chips[1]));
    EXPECT_FALSE(chips[1]->TakeDroppedChip(nullptr));
    EXPECT_TRUE(dialog.calls.isEmpty());

    // Hovering a drag narrows the square and shows the mark; leaving restores both.
    QMimeData data;
    QDragEnterEvent enter(QPoint(2, 2), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(chips[0], &enter);
    EXPECT_TRUE(enter.isAccepted());
    // The square gives up 3 of its 22 pixels to the mark, which shows where the dropped chip would
    // go in.
    EXPECT_EQ(Child<QLabel>(chips[0], "ColorLabel")->width(), 19);
    EXPECT_TRUE(Child<QWidget>(chips[0], "GuideLineWidget")->isVisible());
    QDragLeaveEvent leave;
    QApplication::sendEvent(chips[0], &leave);
    EXPECT_EQ(Child<QLabel>(chips[0], "ColorLabel")->width(), 22);
    EXPECT_FALSE(Child<QWidget>(chips[0], "GuideLineWidget")->isVisible());
}

TEST_F(SwatchChipTest, ShortOrRefusedDragsDoNothing)
{
    KqColorSwatchChip* chip = Chip(0);
    SendMouse(chip, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(5, 5));
    dialog.calls.clear();
    const QPointF near(6, 6);
    // Only one pixel away from the press in each direction, which is still a click and not a drag.
    QMouseEvent small(QEvent::MouseMove, near, chip->mapToGlobal(near), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(chip, &small);
    EXPECT_TRUE(dialog.calls.isEmpty());

    Library::GetInstance()->SetDropEnabled(false);
    // 55 pixels from the press is well past the drag distance, so it is the cleared drop flag that
    // stops this one.
    const QPointF far(60, 5);
    QMouseEvent drag(QEvent::MouseMove, far, chip->mapToGlobal(far), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(chip, &drag);
    EXPECT_FALSE(drag.isAccepted());
    EXPECT_TRUE(dialog.calls.isEmpty());
    SendMouse(chip, QEvent::MouseButtonRelease, Qt::LeftButton);
    // The release reports the end of dragging even though no drag began, so the dialog can't be
    // left in its dragging state.
    EXPECT_EQ(dialog.calls, QStringList{QStringLiteral("SetChipDragging 0")});
}

TEST_F(SwatchChipTest, HoverRestylesOnlyUnselectedChips)
{
    KqColorSwatchChip* chip = Chip(6);
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(chip, &enter);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(chip, &leave);
    dialog.custom[6]->Select();
    QApplication::sendEvent(chip, &enter);
    // The third event, an enter on the selected chip, adds nothing: a selected chip keeps its look
    // under the pointer.
    EXPECT_EQ(palette.styled, (QStringList{QStringLiteral("6 1"), QStringLiteral("6 0")}));
}

// Opens the popup menu with open(), notes its texts and picks the entry
// named choice from the keyboard.
QStringList ChooseFromPopup(const std::function<void()>& open, const QString& choice)
{
    QStringList texts;
    // The menu blocks inside open(), so the timer is queued first and fires in the menu's own
    // loop. The key is sent even if no text matched; then no entry is active and the menu just
    // closes.
    QTimer::singleShot(0, [&texts, choice] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr)
            return;
        for (QAction* action : menu->actions()) {
            texts << action->text();
            if (action->text() == choice)
                menu->setActiveAction(action);
        }
        QuilvanixTest::Key(menu, Qt::Key_Return);
    });
    open();
    // If open() showed no menu, the timer is still waiting. It has to run now, because it refers
    // to the local list, and it then finds no popup and leaves the list empty.
    QApplication::processEvents();
    return texts;
}

TEST_F(SwatchChipTest, TheMenuOfACustomChipDeletesOrRenamesIt)
{
    KqColorSwatchChip* chip = Chip(5);
    const QStringList texts =
        ChooseFromPopup([&] { SendMouse(chip, QEvent::MouseButtonPress, Qt::RightButton); }, QStringLiteral("Delete"));
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Delete"), QStringLiteral("Rename")}));
    // The pressed chip is selected first, so its colour is the one deleted.
    EXPECT_EQ(dialog.calls, (QStringList{QStringLiteral("ClearSelection"), QStringLiteral("SetCurrentColor 5"),
                                         QStringLiteral("DeleteSelectedColor")}));
    ChooseFromPopup([&] { SendMouse(chip, QEvent::MouseButtonPress, Qt::RightButton); }, QStringLiteral("Rename"));
    EXPECT_TRUE(chip->IsRenaming());

    KqColorSwatchChip* swatch = Chip(0, KqColorSwatchChip::kSwatchKind);
    // An empty list means that no popup came up at all for a swatch chip.
    EXPECT_TRUE(
        ChooseFromPopup([&] { SendMouse(swatch, QEvent::MouseButtonPress, Qt::RightButton); }, QString()).isEmpty());
}

// The base class can be created and called as it is, so a palette needs to override only what it
// supports. A zoom of 0 tells a caller that no real factor was given.
TEST(PaletteInterface, TheBaseDoesNothingAndReportsNoZoom)
{
    PaletteInterface palette;
    EXPECT_EQ(palette.GetZoomFactor(), 0.0f);
    palette.UpdateAllChipStyles();
    palette.ClearChips();
    palette.ResetMembers();
}

// Fixture with a strip 361 pixels wide, whose image comes out as 360 by 24. Pending events are
// processed so that the size has taken effect before a test looks at the image.
class LuminancePickerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dialog.show();
        strip = new KqColorLuminancePicker(&dialog);
        strip->setFixedSize(361, 30);
        strip->show();
        QApplication::processEvents();
    }
    FakeColorDialog dialog;
    KqColorLuminancePicker* strip = nullptr;
};

TEST(LuminancePicker, MapsBetweenPositionsAndValues)
{
    struct Case {
        int x, width, range, value;
    };
    for (const Case& c :
         {Case{-5, 100, 255, 0}, Case{0, 100, 255, 0}, Case{50, 100, 255, 127}, Case{100, 100, 255, 255},
          Case{100, 100, 360, 360}, Case{33, 361, 360, 32}, Case{5, 0, 255, 0}}) {
        EXPECT_EQ(KqColorLuminancePicker::ValueAt(c.x, c.width, c.range), c.value) << c.x << " " << c.width;
    }
    // -1 is the hue of a grey and is put at the left end.
    EXPECT_EQ(KqColorLuminancePicker::XOfValue(-1, 100, 255), 0);
    EXPECT_EQ(KqColorLuminancePicker::XOfValue(255, 100, 255), 100);
    EXPECT_EQ(KqColorLuminancePicker::XOfValue(180, 360, 360), 180);
}

TEST_F(LuminancePickerTest, TheHueStripShowsPureHuesWhateverTheColor)
{
    // Black and a dull colour are used because their own saturation and value would darken or fade
    // the strip if they were taken over.
    for (const QColor& current : {QColor(Qt::black), QColor::fromHsv(10, 30, 200)}) {
        dialog.current = current.toHsv();
        strip->OnColorChanged(current);
        const QImage image = strip->GetStripImage().toImage();
        ASSERT_EQ(image.size(), QSize(360, 24));
        // The expected hue is worked out from the widget's 361 pixels and not the image's 360, so
        // column 60 shows hue 59 and column 359 shows hue 358.
        for (int x : {0, 60, 120, 240, 359})
            EXPECT_EQ(image.pixel(x, 10), QColor::fromHsv(KqColorLuminancePicker::ValueAt(x, 361, 360), 255, 255).rgb())
                << x;
    }
    // Red mode: the other channels are the dialog's.
    dialog.mode = 3;
    dialog.current = QColor(10, 20, 30);
    // The fake sends no notice when its colour is assigned, so the image is rebuilt by hand. At
    // column 0 red is 0, while green 20 and blue 30 come from the dialog.
    strip->RebuildImage();
    EXPECT_EQ(strip->GetStripImage().toImage().pixel(0, 0), QColor(0, 20, 30).rgb());
}

TEST_F(LuminancePickerTest, PressesAndDragsSetTheChannel)
{
    dialog.mode = 2;
    SendMouse(strip, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(0, 10));
    EXPECT_EQ(dialog.calls, QStringList{QStringLiteral("SetCurrentColorKeepingName")});
    EXPECT_EQ(dialog.current.value(), 0);
    // The hue survives a value of 0 because the new colour is built in HSV from the dialog's
    // numbers.
    EXPECT_EQ(dialog.current.hsvHue(), 200);

    // A drag past the right end in hue mode gives 360, which is red.
    dialog.mode = 0;
    dialog.current = QColor::fromHsv(120, 255, 255);
    const QPointF beyond(900, 10);
    QMouseEvent drag(QEvent::MouseMove, beyond, strip->mapToGlobal(beyond), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(strip, &drag);
    // The position is clamped to the width of 361, one past the last pixel, as only there does the
    // hue reach 360.
    EXPECT_EQ(strip->GetMarkerX(), 361);
    EXPECT_EQ(dialog.current.hsvHue(), 0);

    // The strip's own change keeps the marker; another one moves it.
    strip->OnColorChanged(QColor::fromHsv(180, 255, 255));
    EXPECT_EQ(strip->GetMarkerX(), 361);
    strip->OnColorChanged(QColor::fromHsv(180, 255, 255));
    EXPECT_EQ(strip->GetMarkerX(), 180);
    dialog.current = QColor::fromHsv(90, 255, 255);
    // Called directly, the update isn't held back and reads the hue from the dialog: 90 * 361 /
    // 360 = 90.25 gives 90.
    strip->UpdateMarker();
    EXPECT_EQ(strip->GetMarkerX(), 90);
}

} // namespace
