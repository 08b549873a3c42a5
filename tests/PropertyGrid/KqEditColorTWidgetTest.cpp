// The colour row's dialog run: every colour picked moves the selection and
// its twin live without a record; OK leaves one undo step whose undo brings
// back the colours from before the dialog; Cancel, and an OK without a valid
// colour, put every element back and record nothing. A typed colour name
// is one undo step as well.
#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include "KqWidget/KqColorPalette/KqColorPalette.h"
#include "KqWidget/KqColorPalette/PaletteColorEntry.h"
#include "PropertyGrid/KqEditColorT.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"
#include "support/widgets/EditedPatterns.h"
#include "support/widgets/WidgetEvents.h"

using namespace Quilvane;
using QuilvanixTest::EditedPattern;
using QuilvanixTest::NamedColor;

namespace {

using SwatchEditor = KqEditColorT<EditedPattern>;

// Holds a colour row over the selected patterns a and b and their twin. Tests let RunDialog press
// the swatch and act on the open palette, then compare Swatches, the record count and the row's
// own colour.
class ColorEditorTest : public QuilvanixTest::EditedPatternsTest {
protected:
    ColorEditorTest()
    {
        // Three different colours, so that an undo which gave one pattern's colour to another
        // would show.
        a->swatch = NamedColor(1, 0, 0, "Red");
        b->swatch = NamedColor(0, 1, 0, "Green");
        twin->swatch = NamedColor(0, 0, 1, "Blue");
        swatch.SetPageContext(Context());
        swatch.SetElements(Selection());
    }

    // Presses the swatch and, once the dialog is up, runs the action on it.
    void RunDialog(const std::function<void(KqColorPalette&)>& action)
    {
        // The press below does not return until the modal dialog closes, so the action has to be
        // queued beforehand. The timer fires once the dialog's own event loop runs. If no palette
        // is up by then, the action is skipped, and the tests notice that from values it should
        // have set.
        QTimer::singleShot(0, [action] {
            if (auto* dialog = qobject_cast<KqColorPalette*>(QApplication::activeModalWidget()))
                action(*dialog);
        });
        QuilvanixTest::SendMouse(swatch.lbNormal, QEvent::MouseButtonPress, Qt::LeftButton);
    }

    // The order is a, b, twin, the same for each snapshot, so two of them can be compared as a
    // whole.
    std::vector<KqColor> Swatches() const { return {a->swatch, b->swatch, twin->swatch}; }

    SwatchEditor swatch{&EditedPattern::SetSwatch, &EditedPattern::GetSwatch, QStringLiteral("Colour"), nullptr};
};

std::vector<KqColor> Three(const KqColor& color)
{
    return {color, color, color};
}

} // namespace

TEST_F(ColorEditorTest, ARefreshShowsTheFirstColour)
{
    EXPECT_EQ(swatch.GetColor(), a->swatch);
    EXPECT_EQ(swatch.lineEdit->text(), QStringLiteral("Red"));
    EXPECT_EQ(swatch.lbColorName->text(), QStringLiteral("Colour"));
}

TEST_F(ColorEditorTest, TheCaptionTakesTheColourOfTheRowsState)
{
    const ColorAndStyleSheet* theme = ColorAndStyleSheet::GetInstance();
    const auto captionColour = [this] {
        // Style sheet colours reach the palette when the widget is polished; without this the
        // palette could still hold the former colour.
        swatch.lbColorName->ensurePolished();
        return swatch.lbColorName->palette().color(QPalette::WindowText).name();
    };
    // Both sides go through QColor::name, so the way in which the theme writes its colour does not
    // matter.
    EXPECT_EQ(captionColour(), QColor(theme->fontListNormalColor).name());
    swatch.SetItemEnabled(false);
    swatch.SetElements(Selection());
    EXPECT_EQ(captionColour(), QColor(theme->fontListDisabledColor).name());
    // Enabling the row again shows that the disabled colour does not stay behind after a refresh.
    swatch.SetItemEnabled(true);
    swatch.SetElements(Selection());
    EXPECT_EQ(captionColour(), QColor(theme->fontListNormalColor).name());
}

TEST_F(ColorEditorTest, PreviewThenOkCancelOrAnInvalidOk)
{
    struct Case {
        const char* name;
        std::function<void(KqColorPalette&)> close;
        bool kept;
    };
    const Case cases[] = {
        {"OK", [](KqColorPalette& dialog) { QuilvanixTest::Click(dialog.GetOkButton()); }, true},
        {"Cancel", [](KqColorPalette& dialog) { QuilvanixTest::Click(dialog.GetCancelButton()); }, false},
        {"OK without a valid colour",
         [](KqColorPalette& dialog) {
             // The dialog hands out its entry as const. The cast lets the test put an invalid
             // colour there, which turns the following OK into a cancel.
             const_cast<PaletteColorEntry*>(dialog.GetCurrentEntry())->SetColor(QColor());
             QuilvanixTest::Click(dialog.GetOkButton());
         },
         false},
    };
    const std::vector<KqColor> before = Swatches();
    for (const Case& c : cases) {
        swatch.SetElements(Selection());
        std::vector<KqColor> previewed;
        // Starts at a number that the check below refuses, so an action that never ran cannot pass
        // for a preview without records.
        size_t recordsInPreview = 99;
        RunDialog([&](KqColorPalette& dialog) {
            EXPECT_EQ(swatch.GetOpenDialog(), &dialog);
            dialog.SetCurrentColor(QColor(255, 255, 0), QStringLiteral("Yellow"));
            // The second pick replaces the first in the preview. Undo after OK must skip both and
            // return to the colours from before the dialog.
            dialog.SetCurrentColor(QColor(51, 102, 153), QStringLiteral("Dusk"));
            // The snapshot is taken before the dialog is closed, as closing it may put the old
            // colours back.
            previewed = Swatches();
            recordsInPreview = Records();
            c.close(dialog);
        });
        // If the action did not run, the snapshot is empty and front() would be undefined; an
        // empty colour lets the checks fail instead.
        const KqColor dusk = previewed.empty() ? KqColor() : previewed.front();
        EXPECT_EQ(dusk.GetName(), QStringLiteral("Dusk")) << c.name;
        EXPECT_FLOAT_EQ(dusk.GetBlue(), 153.0f / 255.0f) << c.name;
        EXPECT_EQ(previewed, Three(dusk)) << c.name << ": the preview reaches the twin";
        EXPECT_EQ(recordsInPreview, 0u) << c.name;
        EXPECT_EQ(swatch.GetOpenDialog(), nullptr) << c.name;

        if (c.kept) {
            EXPECT_EQ(Swatches(), Three(dusk)) << c.name;
            ASSERT_EQ(Records(), 1u) << c.name;
            EXPECT_EQ(LastRecordText(), QStringLiteral("Edit color"));
            EXPECT_EQ(swatch.GetColor(), dusk);
            editor.Undo();
            EXPECT_EQ(Swatches(), before) << c.name << ": undo returns the colours from before the dialog";
            editor.Redo();
            EXPECT_EQ(Swatches(), Three(dusk)) << c.name;
            // Puts the colours back and takes the record off the count, since the next case starts
            // from the same colours and expects no records.
            editor.Undo();
        } else {
            EXPECT_EQ(Swatches(), before) << c.name;
            EXPECT_EQ(Records(), 0u) << c.name;
            EXPECT_EQ(swatch.GetColor(), a->swatch) << c.name;
        }
    }
}

TEST_F(ColorEditorTest, ATypedNameIsOneUndoStepKeepingTheComponents)
{
    swatch.lineEdit->setText(QStringLiteral("Scarlet"));
    // setText does not emit editingFinished, so the test emits it to commit the name.
    Q_EMIT swatch.lineEdit->editingFinished();
    const KqColor scarlet = NamedColor(1, 0, 0, "Scarlet");
    // The components come from the colour the row shows, that of the first pattern, so the green
    // and the blue swatch turn red as well.
    EXPECT_EQ(Swatches(), (std::vector<KqColor>{scarlet, scarlet, scarlet}));
    ASSERT_EQ(Records(), 1u);
    editor.Undo();
    EXPECT_EQ(a->swatch, NamedColor(1, 0, 0, "Red"));
    EXPECT_EQ(b->swatch, NamedColor(0, 1, 0, "Green"));
    EXPECT_EQ(twin->swatch, NamedColor(0, 0, 1, "Blue"));
}

TEST_F(ColorEditorTest, ASecondPressWhileTheDialogIsOpenIsIgnored)
{
    bool secondReturned = false;
    RunDialog([&](KqColorPalette& dialog) {
        QuilvanixTest::SendMouse(swatch.lbNormal, QEvent::MouseButtonPress, Qt::LeftButton);
        // Reached only when the second press returns at once. A second modal dialog would run a
        // loop of its own and hold the press there.
        secondReturned = true;
        EXPECT_EQ(swatch.GetOpenDialog(), &dialog);
        // The dialog has to be closed here, or the first press in RunDialog would not return.
        QuilvanixTest::Click(dialog.GetCancelButton());
    });
    EXPECT_TRUE(secondReturned);
    EXPECT_EQ(Records(), 0u);
}
