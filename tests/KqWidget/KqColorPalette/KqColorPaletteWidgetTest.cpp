// The colour dialog as its callers use it: the colour and name after OK,
// the hex field, the closing steps and the modal record on every kind of
// close, and the colour edit control that opens it.
#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTimer>

#include "KqWidget/KqColorPalette/KqColorPalette.h"
#include "KqWidget/KqColorPalette/KqColorPaletteColorView.h"
#include "KqWidget/KqColorPalette/KqColorSwatchPaletteFrame.h"
#include "KqWidget/KqColorPalette/KqCustomColorPalette.h"
#include "KqWidget/KqEditColor.h"
#include "KqWidget/KqPushButton.h"
#include "KqWidget/TitleBar.h"
#include "Source/Common/ColorSwatchFile.h"
#include "Source/Common/WorkFolders.h"
#include "Source/Ingredient/Library/ModalDialogRecord.h"
#include "support/TestEnvironment.h"
#include "support/widgets/WidgetEvents.h"

using namespace Quilvane;

namespace {

// Channels are fractions from 0 to 1, so 0.5 stands for half intensity and not for a byte value.
// The name is set after construction because the constructor call takes only the four channels.
KqColor Named(float red, float green, float blue, float alpha, const char* name)
{
    KqColor color(red, green, blue, alpha);
    color.SetName(QString::fromLatin1(name));
    return color;
}

// The value view's hex field: the only line edit of six characters.
QLineEdit* HexEdit(KqColorPalette& dialog)
{
    // The search covers nested children too, so it relies on no other line edit in the value view
    // having that length limit. Null means no such field was found, and callers that go on to use
    // the result have to check it first.
    for (QLineEdit* edit : dialog.GetValueView()->findChildren<QLineEdit*>()) {
        if (edit->maxLength() == 6)
            return edit;
    }
    return nullptr;
}

// Runs the action once the colour dialog's modal loop is up.
void OnceModal(const std::function<void(KqColorPalette&)>& action)
{
    // The zero timer fires only when an event loop runs, so this has to be called before exec() or
    // before the press that opens the dialog. The lambda keeps its own copy of the action, as the
    // caller's temporary function is gone by then. Locals the action captured by reference must
    // live until exec() returns. If another widget is modal, the action is skipped.
    QTimer::singleShot(0, [action] {
        if (auto* dialog = qobject_cast<KqColorPalette*>(QApplication::activeModalWidget()))
            action(*dialog);
    });
}

// Fixture that gives each test an empty folder for the custom palette, so that the presence of the
// palette file tells whether the dialog saved it.
class ColorDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Removing the folder first matters: a palette file left by the preceding test would both
        // load into the next dialog and satisfy the checks for a saved file.
        QDir(Folder()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(Folder()));
        QSettings settings;
        // The setting has to be in place before a test constructs a dialog, since the saved file
        // is looked for in this folder.
        settings.setValue(QStringLiteral("Path/CustomPaletteFolderPath"), Folder());
    }
    // The folder name is appended without a separator, so it lands inside the assets folder only
    // while that path ends in one.
    static QString Folder() { return GetAssetsFolderPath() + QStringLiteral("ColorDialogTest/"); }
    static QString CustomFile() { return Folder() + QStringLiteral("Custom_Palette.aco"); }
};

} // namespace

TEST_F(ColorDialogTest, OkUntouchedReturnsTheInitialColourAndNameOpaque)
{
    KqColorPalette dialog(nullptr, Named(0.5f, 0.25f, 1.0f, 0.3f, "Dusk"), false);
    OnceModal([](KqColorPalette& shown) { QuilvanixTest::Click(shown.GetOkButton()); });
    ASSERT_EQ(dialog.exec(), QDialog::Accepted);
    // Channels truncate on the way to bytes: 0.5 * 255 = 127.5 gives 127, and 0.25 * 255 = 63.75
    // gives 63. The alpha of 0.3 passed in comes back as 255.
    EXPECT_EQ(dialog.GetCurrentEntry()->GetQColor(), QColor(127, 63, 255, 255));
    EXPECT_EQ(dialog.GetCurrentColorName(), QStringLiteral("Dusk"));
    EXPECT_FALSE(QFile::exists(CustomFile())) << "an untouched custom palette is not written";
}

TEST_F(ColorDialogTest, AHexCodeTypedComesBackAsTheColourAndShowsAgainInTheNextDialog)
{
    // Declared outside the dialog's block because the announced colours are read after the dialog
    // has been destroyed.
    std::vector<KqColor> announced;
    {
        KqColorPalette dialog(nullptr, Named(0.0f, 0.0f, 0.0f, 1.0f, "Mine"), false);
        QObject::connect(&dialog, &KqColorPalette::ColorChanged, [&](const KqColor& c) { announced.push_back(c); });
        OnceModal([](KqColorPalette& shown) {
            QLineEdit* hex = HexEdit(shown);
            ASSERT_NE(hex, nullptr);
            // With the old code selected, the first key typed replaces it; a full field of six
            // characters would otherwise take no more.
            hex->selectAll();
            QuilvanixTest::Type(hex, QStringLiteral("ff8000"));
            // Return in the field confirms the field, not the dialog.
            QuilvanixTest::Key(hex, Qt::Key_Return);
            EXPECT_TRUE(shown.isVisible());
            QuilvanixTest::Click(shown.GetOkButton());
        });
        ASSERT_EQ(dialog.exec(), QDialog::Accepted);
        EXPECT_EQ(dialog.GetCurrentEntry()->GetQColor(), QColor(255, 128, 0));
        EXPECT_EQ(dialog.GetCurrentColorName(), QStringLiteral("Mine"));
    }
    ASSERT_FALSE(announced.empty());
    const KqColor last = announced.back();
    EXPECT_FLOAT_EQ(last.GetRed(), 1.0f);
    // Hex 80 is 128, so the channel is 128 / 255, about 0.502, and not exactly one half.
    EXPECT_FLOAT_EQ(last.GetGreen(), 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(last.GetBlue(), 0.0f);
    EXPECT_FLOAT_EQ(last.GetAlpha(), 1.0f);

    // This dialog is never run; the field is read straight after the colour is set. The case is
    // levelled before comparing because the view writes its codes in capitals.
    KqColorPalette again(nullptr, last, false);
    again.SetCurrentColor(last);
    ASSERT_NE(HexEdit(again), nullptr);
    EXPECT_EQ(HexEdit(again)->text().toLower(), QStringLiteral("ff8000"));
}

TEST_F(ColorDialogTest, EveryKindOfCloseRunsTheClosingStepsOnceAndForgetsTheModalRecord)
{
    struct Case {
        const char* name;
        std::function<void(KqColorPalette&)> close;
        int result;
    };
    // Each route ends the same modal loop: two buttons, the title bar's signal, a key, and close()
    // or hide() called on the dialog. Only OK may accept. Hiding a QDialog also ends its exec(),
    // which is why that route needs the closing steps as well.
    const Case cases[] = {
        {"OK", [](KqColorPalette& d) { QuilvanixTest::Click(d.GetOkButton()); }, QDialog::Accepted},
        {"Cancel", [](KqColorPalette& d) { QuilvanixTest::Click(d.GetCancelButton()); }, QDialog::Rejected},
        {"X button", [](KqColorPalette& d) { Q_EMIT d.GetColorTitleBar()->XButtonClicked(); }, QDialog::Rejected},
        {"Escape", [](KqColorPalette& d) { QuilvanixTest::Key(&d, Qt::Key_Escape); }, QDialog::Rejected},
        {"window close", [](KqColorPalette& d) { d.close(); }, QDialog::Rejected},
        {"hidden from outside", [](KqColorPalette& d) { d.hide(); }, QDialog::Rejected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removed for every case, so the file found afterwards was written by this close and not
        // by the one before.
        QFile::remove(CustomFile());
        KqColorPalette dialog(nullptr, Named(0.2f, 0.4f, 0.6f, 1.0f, "Sea"), false);
        // Filled in while the loop runs, because the record is already cleared by the time exec()
        // returns.
        bool recordedWhileOpen = false;
        OnceModal([&](KqColorPalette& shown) {
            recordedWhileOpen = GetModalDialog() == &shown && IsModalDialogOfClass("Quilvane::KqColorPalette");
            // A new colour makes the custom palette one to save.
            shown.GetCustomPalette()->OnAddCustomColor();
            c.close(shown);
        });
        EXPECT_EQ(dialog.exec(), c.result);
        EXPECT_TRUE(recordedWhileOpen);
        EXPECT_EQ(GetModalDialog(), nullptr);
        EXPECT_FALSE(IsModalDialogOfClass("Quilvane::KqColorPalette"));
        EXPECT_TRUE(QFile::exists(CustomFile())) << "the custom palette is saved on every close";
        // The closing steps empty the chips and entries, so the dialog's palette can't be read
        // after exec(); each case therefore builds a dialog of its own.
        EXPECT_TRUE(dialog.GetCustomPalette()->GetChips().isEmpty());
        EXPECT_TRUE(dialog.GetCustomEntries().isEmpty());
        // The current entry outlives the closing steps for the caller.
        EXPECT_EQ(dialog.GetCurrentColorName(), QStringLiteral("Sea"));
    }

    // A dialog deleted while recorded leaves no record behind.
    auto* doomed = new KqColorPalette(nullptr, KqColor(), false);
    // This dialog was never run, so the record is made by hand and no closing step clears it.
    // Deletion alone has to do so, or the record would point at freed memory.
    RecordModalDialog(doomed);
    delete doomed;
    EXPECT_EQ(GetModalDialog(), nullptr);
}

TEST_F(ColorDialogTest, EscapeFirstEndsTheEyedropperAndThenCancels)
{
    KqColorPalette dialog(nullptr, KqColor(), false);
    bool stillOpenAfterFirst = false;
    OnceModal([&](KqColorPalette& shown) {
        shown.GetEyedropperButton()->setChecked(true);
        QuilvanixTest::Key(&shown, Qt::Key_Escape);
        // Both halves are needed: the dialog must still be visible and the button must be off
        // again. The result goes into a local because the second Escape closes the dialog.
        stillOpenAfterFirst = shown.isVisible() && !shown.GetEyedropperButton()->isChecked();
        QuilvanixTest::Key(&shown, Qt::Key_Escape);
    });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_TRUE(stillOpenAfterFirst);
}

TEST_F(ColorDialogTest, TheLibraryShownOrHiddenOpensTheNextDialogAlikeAndSetsTheWidth)
{
    // Written before the dialog is built, since the constructor takes the library button's state
    // and the width limits from it.
    QSettings().setValue(QStringLiteral("Palette/ColorLibraryShow"), false);
    {
        KqColorPalette dialog(nullptr, KqColor(), false);
        EXPECT_FALSE(dialog.GetLibraryButton()->isChecked());
        EXPECT_EQ(dialog.maximumWidth(), 440);
        OnceModal([](KqColorPalette& shown) {
            // The library is opened and the dialog then cancelled: the choice is remembered even
            // though the colour is refused.
            shown.GetLibraryButton()->setChecked(true);
            QuilvanixTest::Click(shown.GetCancelButton());
        });
        dialog.exec();
    }
    EXPECT_TRUE(QSettings().value(QStringLiteral("Palette/ColorLibraryShow")).toBool());
    KqColorPalette next(nullptr, KqColor(), false);
    EXPECT_TRUE(next.GetLibraryButton()->isChecked());
    // The limits change sides with the library: closed, the width is capped at 440; open, it can't
    // go below 700.
    EXPECT_GE(next.minimumWidth(), 700);
}

TEST_F(ColorDialogTest, TheEditControlTakesTheColourOnOkAndGivesTheOpeningOneBackOnCancel)
{
    struct Case {
        const char* name;
        bool ok;
        QColor swatch;
        const char* text;
    };
    // Cancel expects the opening colour in bytes: 0.2, 0.4 and 0.6 times 255 are 51, 102 and 153.
    // The name stays the same in both cases, as typing a code doesn't rename the colour.
    const Case cases[] = {
        {"OK", true, QColor(255, 128, 0), "Old"},
        {"Cancel", false, QColor(51, 102, 153), "Old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KqEditColor control(QStringLiteral("Colour"));
        control.SetColor(Named(0.2f, 0.4f, 0.6f, 0.5f, "Old"));
        std::vector<KqColor> emitted;
        QObject::connect(&control, &KqEditColor::colorChanged, [&](const KqColor& e) { emitted.push_back(e); });
        bool popupWhileOpen = false;
        OnceModal([&](KqColorPalette& shown) {
            popupWhileOpen = control.GetPopup() == &shown;
            QuilvanixTest::Type(HexEdit(shown), QStringLiteral("ff8000"));
            QuilvanixTest::Click(c.ok ? shown.GetOkButton() : shown.GetCancelButton());
        });
        // The press opens the modal dialog and returns only once it is closed, so the action had
        // to be queued above and the checks below see the finished state.
        QuilvanixTest::SendMouse(control.lbNormal, QEvent::MouseButtonPress, Qt::LeftButton);
        EXPECT_TRUE(popupWhileOpen);
        EXPECT_EQ(control.GetPopup(), nullptr);
        EXPECT_EQ(control.GetValueKind(), c.ok);
        EXPECT_FLOAT_EQ(control.GetInitialColor().GetRed(), 0.2f);
        const KqColor now = control.GetColor();
        // QColor compares 16-bit channels, yet both sides agree exactly: 0.2 * 65535 = 13107, and
        // the byte 51 widens to 51 * 257 = 13107.
        EXPECT_EQ(QColor::fromRgbF(now.GetRed(), now.GetGreen(), now.GetBlue()), c.swatch);
        EXPECT_EQ(control.lineEdit->text(), QString::fromLatin1(c.text));
        // The swatch is opaque, whatever the alpha kept in the colour.
        EXPECT_EQ(control.lbNormal->pixmap().toImage().pixelColor(5, 5), c.swatch);
        // The opening SetColor isn't counted, as the signal was connected after it. On Cancel the
        // last announcement has to be the opening colour, so that listeners which followed the
        // edits end up where they began.
        ASSERT_GE(emitted.size(), 2u);
        const KqColor last = emitted.back();
        EXPECT_EQ(QColor::fromRgbF(last.GetRed(), last.GetGreen(), last.GetBlue()), c.swatch);
        if (c.ok) {
            EXPECT_EQ(QColor::fromRgbF(emitted[emitted.size() - 2].GetRed(), emitted[emitted.size() - 2].GetGreen(),
                                       emitted[emitted.size() - 2].GetBlue()),
                      c.swatch)
                << "OK announces the final colour twice";
        }
    }
}

TEST_F(ColorDialogTest, AFreshProfileShowsTheShippedPaletteInBothPalettesAndKeepsACopy)
{
    const QString shipped = QStringLiteral(QV_TEST_DATA_DIR "/../../data/Palette/Default_Palette.aco");
    QFile file(shipped);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto records = ReadAcoBytes(file.readAll()).records;
    ASSERT_GE(records.size(), 36u) << "a wheel of hues in tints, and the neutrals";

    const QString assetsCopy = KqColorSwatchPaletteFrame::DefaultPalettePath();
    QFile::remove(assetsCopy);
    // With the user's copy and the remembered palette both gone, the dialog has nothing of its own
    // to open and must fall back on the shipped file.
    QSettings().remove(QStringLiteral("Palette/Opened Palette"));
    const QByteArray previous = qgetenv("QV_DATA_DIR");
    // Kept beside the value because an unset variable has to be unset again afterwards, not set to
    // an empty string.
    const bool wasSet = qEnvironmentVariableIsSet("QV_DATA_DIR");
    // Has to be set before the dialog is constructed, which is when the palettes are filled. The
    // path is made canonical so that it holds no parent steps.
    qputenv("QV_DATA_DIR", QFile::encodeName(QFileInfo(QV_TEST_DATA_DIR "/../../data").canonicalFilePath()));
    {
        KqColorPalette dialog(nullptr, Named(0.0f, 0.0f, 0.0f, 1.0f, "Mine"), false);
        const int count = static_cast<int>(records.size());
        EXPECT_EQ(dialog.GetCustomEntries().size(), count);
        EXPECT_EQ(dialog.GetCustomPalette()->GetChips().size(), count);
        ASSERT_EQ(dialog.GetSwatchEntryLists()->size(), 1);
        EXPECT_EQ(dialog.GetSwatchEntryLists()->at(0).size(), count);
        EXPECT_EQ(dialog.GetCustomEntries().at(0)->GetName(), records.front().name);
        EXPECT_EQ(dialog.GetCustomEntries().at(count - 1)->GetName(), records.back().name);
    }
    if (wasSet)
        qputenv("QV_DATA_DIR", previous);
    else
        qunsetenv("QV_DATA_DIR");
    QFile copy(assetsCopy);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly)) << "the user's copy is put into the assets folder";
    // The file was read to its end when the records were parsed, so without going back the
    // comparison would read nothing from it.
    file.seek(0);
    EXPECT_EQ(copy.readAll(), file.readAll());
}
