/*
 * Drives the colour dialog's value view, two-dimensional field, swatch and eyedropper one at a
 * time against a fake dialog that keeps a current colour, a channel mode and a log of calls. An
 * edit or press in a widget goes to the dialog as a new colour, and the tests then read the
 * dialog's colour and what the widgets show. Changes also travel the other way, from the dialog to
 * the view or field, and must not be sent back as edits. The channel mode decides which channel is
 * held and which two the field spreads over its axes, so tests set it before the press or colour
 * change that depends on it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QRadioButton>
#include <QSpinBox>

#include "KqWidget/KqColorPalette/KqColorLabel.h"
#include "KqWidget/KqColorPalette/KqColorPaletteColorView.h"
#include "KqWidget/KqColorPalette/KqColorPicker.h"
#include "KqWidget/KqColorPalette/KqColorShow.h"
#include "KqWidget/KqColorPalette/KqSpoidColorPicker.h"
#include "Source/Ingredient/Library/Library.h"
#include "support/widgets/FakeColorDialog.h"
#include "support/widgets/WidgetEvents.h"

using namespace Quilvane;
using QuilvanixTest::FakeColorDialog;
using QuilvanixTest::SendMouse;

namespace {

// Fixture with a value view attached to a fake dialog. Child controls are reached by object name,
// so renaming one in the view breaks these lookups.
class ColorViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        view = new KqColorPaletteColorView(&dialog);
        // The link is needed in both directions: the view was given the dialog when built, and the
        // dialog gets the view here.
        dialog.view = view;
        dialog.show();
    }
    // The type defaults to a spin box, the most frequent lookup. A wrong name or type gives null,
    // which Spin() would dereference.
    template <typename T = QSpinBox>
    T* Child(const char* name)
    {
        return view->findChild<T*>(QString::fromLatin1(name));
    }
    // Limited to direct children because each spin box holds a line edit of its own; a deep search
    // could return one of those in place of the hex field.
    QLineEdit* Hex() { return view->findChildren<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly).value(0); }
    int Spin(const char* name) { return Child(name)->value(); }

    FakeColorDialog dialog;
    KqColorPaletteColorView* view = nullptr;
};

TEST_F(ColorViewTest, StartsWithItsConstructionValuesAndTheOriginalColour)
{
    // The spin boxes begin at pure red, with value 100 and black 0, while the hex field is empty
    // and the preview black: the controls agree only after a first colour has been set.
    EXPECT_EQ(Spin("Sp_Red"), 255);
    EXPECT_EQ(Spin("Sp_Hue"), 0);
    EXPECT_EQ(Spin("Sp_Val"), 100);
    EXPECT_EQ(Spin("Sp_Black"), 0);
    EXPECT_TRUE(Hex()->text().isEmpty());
    EXPECT_TRUE(Child<QRadioButton>("RadioHue")->isChecked());
    EXPECT_EQ(Child<KqColorLabel>("colorLabel")->GetColor(), QColor(10, 20, 30));
    EXPECT_EQ(Child<KqColorShow>("ColorShow")->GetColor(), QColor(0, 0, 0));
}

TEST_F(ColorViewTest, TheHexCodeSetsTheColourOrComesBack)
{
    // Setting the text is enough, no Return is needed: six valid digits take effect as soon as
    // they are complete. The view rewrites the code in capitals.
    Hex()->setText(QStringLiteral("ff8000"));
    EXPECT_EQ(dialog.current, QColor(255, 128, 0));
    EXPECT_EQ(Hex()->text(), QStringLiteral("FF8000"));
    EXPECT_EQ(Spin("Sp_Red"), 255);
    EXPECT_EQ(Spin("Sp_Green"), 128);
    EXPECT_EQ(Child<KqColorShow>("ColorShow")->GetColor(), QColor(255, 128, 0));

    // A full code with a stray character restores the colour's code; a short
    // one changes nothing.
    dialog.calls.clear();
    Hex()->setText(QStringLiteral("12345g"));
    EXPECT_EQ(Hex()->text(), QStringLiteral("FF8000"));
    EXPECT_EQ(dialog.current, QColor(255, 128, 0));
    dialog.calls.clear();
    Hex()->setText(QStringLiteral("1234"));
    // The empty call log is the real proof here, since an unchanged colour could also come from
    // setting the same colour again.
    EXPECT_TRUE(dialog.calls.isEmpty());
    EXPECT_EQ(dialog.current, QColor(255, 128, 0));
}

TEST_F(ColorViewTest, RgbHsvAndCmykEditsAgree)
{
    // Red 0, green 128, blue 255: hue 210, saturation 255, value 255.
    Child("Sp_Red")->setValue(0);
    Child("Sp_Green")->setValue(128);
    Child("Sp_Blue")->setValue(255);
    EXPECT_EQ(dialog.current, QColor(0, 128, 255));
    EXPECT_EQ(Spin("Sp_Hue"), QColor(0, 128, 255).hue());
    EXPECT_EQ(Spin("Sp_Sat"), 100);
    EXPECT_EQ(Spin("Sp_Val"), 100);
    EXPECT_EQ(Spin("Sp_Cyan"), 100);
    // Magenta is what green lacks: 1 - 128 / 255 is about 0.498, shown as 50. Red 0 gives cyan 100
    // and blue 255 gives yellow 0.
    EXPECT_EQ(Spin("Sp_Magenta"), 50);
    EXPECT_EQ(Spin("Sp_Yellow"), 0);
    EXPECT_EQ(Hex()->text(), QStringLiteral("0080FF"));

    // Saturation 50 % is stored as 127 and shown again as 50 %; the RGB edits follow.
    Child("Sp_Sat")->setValue(50);
    EXPECT_EQ(dialog.current.hsvSaturation(), 127);
    EXPECT_EQ(Spin("Sp_Sat"), 50);
    // The expected channels are computed from the dialog's own hue, so the check doesn't depend on
    // how the hue was rounded.
    const QColor half = QColor::fromHsv(dialog.current.hsvHue(), 127, 255);
    EXPECT_EQ(Spin("Sp_Red"), half.red());
    EXPECT_EQ(Spin("Sp_Green"), half.green());
    EXPECT_EQ(Spin("Sp_Blue"), half.blue());

    // Hue 360 is hue 0 and shows as 0.
    Child("Sp_Sat")->setValue(100);
    Child("Sp_Hue")->setValue(360);
    EXPECT_EQ(dialog.current.toRgb(), QColor(255, 0, 0));
    EXPECT_EQ(Spin("Sp_Hue"), 0);

    // Full magenta without yellow makes red and blue.
    Child("Sp_Yellow")->setValue(0);
    // The colour before this edit is pure red, which is magenta 100 and yellow 100. Taking the
    // yellow away brings blue up to 255 and leaves red and green alone.
    EXPECT_EQ(dialog.current.toRgb(), QColor(255, 0, 255));
    EXPECT_EQ(Spin("Sp_Blue"), 255);
    EXPECT_EQ(Spin("Sp_Magenta"), 100);
}

TEST_F(ColorViewTest, AGreyShowsHueAndSaturationZeroWithoutRunningTheEdits)
{
    dialog.calls.clear();
    // A colour set from outside fills all the controls without a call to the dialog; otherwise
    // each update would come back as a new edit. Qt reports hue -1 for a grey, and the view shows
    // it as 0.
    view->SetColor(QColor(128, 128, 128));
    EXPECT_TRUE(dialog.calls.isEmpty());
    EXPECT_EQ(Spin("Sp_Hue"), 0);
    EXPECT_EQ(Spin("Sp_Sat"), 0);
    EXPECT_EQ(Spin("Sp_Val"), 50);
    EXPECT_EQ(Spin("Sp_Black"), 50);
    EXPECT_EQ(Hex()->text(), QStringLiteral("808080"));
}

TEST(ColorViewNumbers, PercentsRoundAndChannelsTruncate)
{
    struct Case {
        int channel;
        int percent;
    };
    // Percents round to the nearest: 127 * 100 / 255 = 49.8 gives 50, 128 gives 50.2 and so 50
    // too, and 129 gives 50.6 and so 51.
    for (const Case& c : {Case{0, 0}, Case{127, 50}, Case{128, 50}, Case{129, 51}, Case{255, 100}})
        EXPECT_EQ(KqColorPaletteColorView::PercentOf(c.channel), c.percent) << c.channel;
    // The way back truncates: 50 * 255 / 100 = 127.5 gives 127. Since 127 is shown as 50 again, a
    // percent that was typed doesn't drift when it is displayed.
    EXPECT_EQ(KqColorPaletteColorView::ChannelOfPercent(50), 127);
    EXPECT_EQ(KqColorPaletteColorView::ChannelOfPercent(100), 255);
    EXPECT_EQ(KqColorPaletteColorView::HexCode(0, 171, 255), QStringLiteral("00ABFF"));
}

TEST_F(ColorViewTest, TheRadioButtonsChooseTheChannel)
{
    struct Case {
        const char* name;
        int mode;
    };
    // Hue comes last because its button is checked from the start, and a click changes it only
    // after another one has been chosen.
    for (const Case& c : {Case{"RadioGreen", 4}, Case{"RadioSat", 1}, Case{"RadioBlue", 5}, Case{"RadioHue", 0}}) {
        dialog.calls.clear();
        Child<QRadioButton>(c.name)->click();
        // The list is compared in order: the mode has to reach the dialog first, because the
        // markers and images of field and strip are derived from it.
        EXPECT_EQ(dialog.calls, QStringList({QStringLiteral("SetChannelMode %1").arg(c.mode),
                                             QStringLiteral("UpdateFieldMarker"), QStringLiteral("UpdateFieldImage"),
                                             QStringLiteral("UpdateStripMarker"), QStringLiteral("UpdateStripImage")}))
            << c.name;
    }
}

TEST_F(ColorViewTest, AClickIntoAValueSelectsAllOfIt)
{
    view->SetColor(QColor(200, 100, 50));
    // The press lands on the line edit inside the spin box and not on the spin box itself.
    // Deselecting first makes sure the selection comes from the press.
    QLineEdit* inner = Child("Sp_Red")->findChild<QLineEdit*>();
    ASSERT_NE(inner, nullptr);
    inner->deselect();
    SendMouse(inner, QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_EQ(inner->selectedText(), QStringLiteral("200"));
    Hex()->deselect();
    SendMouse(Hex(), QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_EQ(Hex()->selectedText(), QStringLiteral("C86432"));
}

// Fixture with a field of 255 by 255, where one pixel is one step of saturation or value and
// expected numbers can be read off the pointer position.
class ColorFieldTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        field = new KqColorPicker(&dialog);
        field->setParent(&dialog);
        field->resize(255, 255);
        dialog.field = field;
        dialog.show();
        // Qt hides a widget when its parent changes, so the field is shown after setParent() and
        // not before.
        field->show();
    }
    void Drag(QPoint at)
    {
        // A move carries no button of its own, only the set of those held down. The event is sent
        // straight to the field, so positions outside it arrive as they would during a real drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(at), field->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(field, &move);
    }

    FakeColorDialog dialog;
    KqColorPicker* field = nullptr;
};

TEST_F(ColorFieldTest, PressAndDragSetSaturationAndValueUnderTheHeldHue)
{
    dialog.ChangeTo(QColor::fromHsv(120, 200, 200));
    dialog.mode = 0;
    SendMouse(field, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(51, 102));
    EXPECT_EQ(dialog.current.hsvHue(), 120);
    EXPECT_EQ(dialog.current.hsvSaturation(), 51);
    // Value runs upwards while y runs down: row 102 gives 255 - 102 = 153. The hue isn't on either
    // axis in this mode and stays at 120.
    EXPECT_EQ(dialog.current.value(), 255 - 102);
    EXPECT_EQ(field->GetMarker(), QPoint(51, 102));

    // The field's own change leaves its marker where the pointer is.
    Drag(QPoint(300, -20));
    // Each coordinate is clamped by itself, to the width on the right and to 0 at the top. That
    // corner is full saturation and full value.
    EXPECT_EQ(field->GetMarker(), QPoint(255, 0));
    EXPECT_EQ(dialog.current.hsvSaturation(), 255);
    EXPECT_EQ(dialog.current.value(), 255);
}

TEST_F(ColorFieldTest, HueRunsAcrossInTheSaturationAndValueModes)
{
    dialog.ChangeTo(QColor::fromHsv(0, 255, 255));
    dialog.mode = 1;
    // At 360 pixels wide, one pixel is one degree of hue.
    field->resize(360, 100);
    SendMouse(field, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(90, 0));
    EXPECT_EQ(dialog.current.hsvHue(), 90);
    EXPECT_EQ(dialog.current.value(), 255);
    // Beyond the right edge the hue stops at 360, which is red.
    Drag(QPoint(500, 50));
    EXPECT_EQ(dialog.current.hsvHue(), 0);
    EXPECT_EQ(dialog.current.red(), dialog.current.value());
    // The bottom row.
    dialog.mode = 2;
    SendMouse(field, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(0, 99));
    // The last row isn't quite zero: 99 * 255 / 100 = 252 leaves a saturation of 3.
    EXPECT_EQ(dialog.current.hsvSaturation(), 255 - 99 * 255 / 100);
}

TEST(ColorField, TheMarkerIsTheInverseOfTheFieldColour)
{
    struct Case {
        QColor color;
        int mode;
        QPoint marker;
    };
    // Worked for the first case: blue 102 * 200 / 255 = 80 lands one pixel to the left, at 79, and
    // red 51 * 100 / 255 = 20 is counted from the bottom, 100 - 20 = 80. An x of 0 stays 0.
    const QSize size(200, 100);
    for (const Case& c : {
             // Green held: blue across, red up.
             Case{QColor(51, 7, 102), 4, QPoint(79, 80)},
             Case{QColor::fromHsv(180, 255, 51), 0, QPoint(199, 80)},
             Case{QColor::fromHsv(90, 0, 255), 2, QPoint(49, 100)},
             // A grey's hue is -1.
             Case{QColor(90, 90, 90), 1, QPoint(0, 65)},
             Case{QColor(0, 0, 0), 5, QPoint(0, 100)},
         })
        EXPECT_EQ(KqColorPicker::MarkerOf(c.color, size, c.mode), c.marker) << c.mode;
    // The hue of -1 isn't clamped: -1 * 720 / 360 = -2, so on a wide field the marker of a grey
    // lies just outside the left edge.
    EXPECT_EQ(KqColorPicker::MarkerOf(QColor(90, 90, 90), QSize(720, 10), 1).x(), -2);
}

TEST_F(ColorFieldTest, OutsideChangesRebuildTheImageWithTheHeldChannel)
{
    dialog.mode = 4;
    dialog.ChangeTo(QColor(0, 77, 0));
    const QImage image = field->GetFieldImage().toImage();
    ASSERT_EQ(image.size(), QSize(255, 255));
    // Green stays at the held 77 everywhere. Red falls from 255 by one per row, to 1 in row 254,
    // and blue rises by one per column, to 254.
    EXPECT_EQ(QColor(image.pixel(0, 0)), QColor(255, 77, 0));
    EXPECT_EQ(QColor(image.pixel(254, 254)), QColor(1, 77, 254));
    // A colour set elsewhere places the marker on the same axes.
    dialog.ChangeTo(QColor(51, 77, 102));
    EXPECT_EQ(field->GetMarker(), KqColorPicker::MarkerOf(QColor(51, 77, 102), QSize(255, 255), 4));
    EXPECT_EQ(field->GetMarker(), QPoint(101, 204));
}

// The swatch's drag-and-drop handlers, called as a drag over it would.
class DropTarget : public KqColorShow {
public:
    using KqColorShow::dragEnterEvent;
    using KqColorShow::dropEvent;
};

TEST(ColorShow, ADropChangesOnlyTheSwatch)
{
    // The flag lives in the shared Library object and outlasts a test, so it is set here and not
    // assumed.
    Library::GetInstance()->SetDropEnabled(true);
    DropTarget swatch;
    EXPECT_EQ(swatch.objectName(), QStringLiteral("customColorView"));
    QList<QColor> changed;
    QObject::connect(&swatch, &KqColorShow::CurrentColorChanged, [&](const QColor& c) { changed << c; });
    QMimeData data;
    data.setColorData(QColor(1, 2, 3));
    QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    swatch.dropEvent(&drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(swatch.GetColor(), QColor(1, 2, 3));
    // A drop recolours the swatch silently; only the press further down sends the signal.
    EXPECT_EQ(changed.count(), 0);

    // Text is no colour: neither entered nor dropped.
    QMimeData text;
    text.setText(QStringLiteral("red"));
    QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    // Accepted beforehand, so that the refusal checked below can only come from the handler.
    enter.accept();
    swatch.dragEnterEvent(&enter);
    EXPECT_FALSE(enter.isAccepted());
    QDropEvent refused(QPointF(2, 2), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    swatch.dropEvent(&refused);
    EXPECT_FALSE(refused.isAccepted());
    EXPECT_EQ(swatch.GetColor(), QColor(1, 2, 3));

    // Without the drop flag nothing is taken; a press reports the colour.
    Library::GetInstance()->SetDropEnabled(false);
    data.setColorData(QColor(9, 9, 9));
    QDropEvent off(QPointF(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    swatch.dropEvent(&off);
    EXPECT_EQ(swatch.GetColor(), QColor(1, 2, 3));
    SendMouse(&swatch, QEvent::MouseButtonPress, Qt::LeftButton);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0), QColor(1, 2, 3));
}

TEST(Eyedropper, StartsHiddenAndOffAndPicksOnClick)
{
    FakeColorDialog dialog;
    KqSpoidColorPicker eyedropper(&dialog);
    EXPECT_EQ(eyedropper.objectName(), QStringLiteral("KqSpoidColorPicker"));
    EXPECT_TRUE(eyedropper.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(eyedropper.isVisible());
    EXPECT_FALSE(eyedropper.IsActive());
    EXPECT_FALSE(eyedropper.cursor().pixmap().isNull());
    // Gives pending events a chance to run; while the eyedropper is off, the last position must
    // stay at its start value.
    QApplication::processEvents();
    EXPECT_EQ(eyedropper.GetLastPosition(), QPoint(0, 0));

    eyedropper.SetActive(true);
    EXPECT_TRUE(eyedropper.IsActive());
    eyedropper.SetActive(false);
    EXPECT_FALSE(eyedropper.isVisible());

    // The press is sent directly to the eyedropper after it was switched off, so the pick depends
    // on the press alone. The colour goes through the one call that leaves the name as it was.
    SendMouse(&eyedropper, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(0, 0));
    EXPECT_EQ(dialog.current, QColor(255, 255, 255));
    EXPECT_EQ(dialog.calls, QStringList({QStringLiteral("SetCurrentColorKeepingName")}));
}

} // namespace
