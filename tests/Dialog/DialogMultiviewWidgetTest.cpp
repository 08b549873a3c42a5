// The multiview snapshot dialog: presets and units, the size checks, the
// layouts' grids and composite, the settings store and settings files, and
// failures that keep the dialog open and change nothing.
#include <gtest/gtest.h>

#include <vector>

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QUrl>

#include "Dialog/DialogMultiview.h"
#include "Dialog/PreviewItemWidget.h"
#include "Dialog/PreviewListWidget.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::Messages;

namespace {

// Each view renders in a colour of its own, so the composite shows which
// view went into which cell.
QImage FakeRender(const MultiviewSettings::View& view, QSize size, bool)
{
    // The image has exactly the requested size, and the transparency flag is ignored, so a
    // rendered cell is opaque whatever the dialog asks for.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // The hue steps by 40 degrees per camera position: 0 gives 0, 2 gives 80, 3 gives 120.
    // Positions 0 to 8 are distinct, and 9 would wrap round to the hue of 0.
    image.fill(QColor::fromHsv(view.position * 40 % 360, 200, 220));
    return image;
}

class DialogMultiviewTest : public ::testing::Test {
protected:
    void SetUp() override { dialog = Make(); }

    // Every dialog made here opens the same store.ini in the test's folder, so a second one can
    // read what the first stored. The stored preset is applied last, once the window size,
    // renderer and mode are in place.
    std::unique_ptr<DialogMultiview> Make()
    {
        auto made = std::make_unique<DialogMultiview>(
            nullptr, std::make_unique<QSettings>(folder.filePath(QStringLiteral("store.ini")), QSettings::IniFormat));
        made->SetWindowSize(QSize(640, 480));
        made->SetRenderer(FakeRender);
        made->SetMode(DialogMultiview::MultiviewMode);
        made->ApplyStoredPreset();
        return made;
    }

    template <class T>
    T* Find(const char* name)
    {
        // Looks the control up by type and object name. A miss is recorded as a failure carrying
        // the name, which tells the lookups apart.
        T* found = dialog->findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Landscape, so that a wide preset keeps its width across.
    void SelectPreset(int index)
    {
        Find<QComboBox>("directionComboBox")->setCurrentIndex(1);
        Find<QComboBox>("SizeComB")->setCurrentIndex(index);
    }
    void SetViews(int count, const char* layout)
    {
        // The list of view counts starts at two, so five views are index 3.
        Find<QComboBox>("viewCountComboBox")->setCurrentIndex(count - 2);
        QComboBox* box = Find<QComboBox>("layoutComboBox");
        // The layout is found by its text after the count is set. findText gives -1 for an unknown
        // name, and that index would leave the combo without a choice.
        box->setCurrentIndex(box->findText(QLatin1String(layout)));
    }

    // Declared before the dialog and so destroyed after it: the folder with the store still exists
    // while the dialog goes away.
    QTemporaryDir folder;
    std::unique_ptr<DialogMultiview> dialog;
};

TEST_F(DialogMultiviewTest, A4LandscapeAt300PpiWritesItsPixelsAndDotsPerMetre)
{
    dialog->SetMode(DialogMultiview::SingleMode);
    SelectPreset(0);
    Find<QComboBox>("directionComboBox")->setCurrentIndex(1);
    EXPECT_EQ(Find<QDoubleSpinBox>("WidthDoubleSpinBox")->value(), 297.0);
    EXPECT_EQ(Find<QDoubleSpinBox>("HeightDoubleSpinBox")->value(), 210.0);
    EXPECT_EQ(dialog->GetResolution(), 300);
    // 297 mm / 25.4 * 300 is 3507.87 and 210 mm / 25.4 * 300 is 2480.31. The dialog keeps the
    // fractions; the written image drops them.
    EXPECT_NEAR(dialog->GetPixelSize().width(), 3507.87, 0.01);
    EXPECT_NEAR(dialog->GetPixelSize().height(), 2480.31, 0.01);

    const QString path = folder.filePath(QStringLiteral("a4.png"));
    QString error;
    ASSERT_TRUE(dialog->SaveSnapshot(path, &error)) << qPrintable(error);
    const QImage written(path);
    EXPECT_EQ(written.size(), QSize(3507, 2480));
    // PNG stores its density per metre: 300 dots per inch / 0.0254 is 11811.02, kept as a whole
    // number.
    EXPECT_EQ(written.dotsPerMeterX(), 11811);
}

TEST_F(DialogMultiviewTest, VideoPresetsHideTheUnitAndTooSmallSizesAreRefused)
{
    // This preset is measured in pixels, so the unit goes to index 0 and both the unit and the
    // resolution controls are hidden.
    SelectPreset(7);
    EXPECT_EQ(Find<QComboBox>("unit_combo")->currentIndex(), 0);
    EXPECT_TRUE(Find<QComboBox>("unit_combo")->isHidden());
    EXPECT_TRUE(Find<QSpinBox>("ppi_spinbox")->isHidden());
    EXPECT_EQ(dialog->GetPixelSize(), QSizeF(1920, 1080));

    // 5 pixels: the message, and the width comes back.
    QDoubleSpinBox* width = Find<QDoubleSpinBox>("WidthDoubleSpinBox");
    // The count is compared with its value just before the action, so earlier messages do not
    // matter.
    const int before = Messages().Count();
    // Setting a spin box from code does not emit editingFinished, so the test emits it as if the
    // user had left the field.
    width->setValue(5);
    Q_EMIT width->editingFinished();
    ASSERT_EQ(Messages().Count(), before + 1);
    EXPECT_EQ(Messages().Texts().last(), QStringLiteral("Please enter a value higher than 10."));
    EXPECT_EQ(width->value(), 1920.0);
    EXPECT_EQ(dialog->GetPixelSize(), QSizeF(1920, 1080));
}

TEST_F(DialogMultiviewTest, AnOversizedImageIsRefusedAndNothingIsWritten)
{
    dialog->SetMode(DialogMultiview::SingleMode);
    // The width and height below are in inches: 60 by 30 at 300 ppi would be 18000 by 9000 pixels.
    Find<QComboBox>("unit_combo")->setCurrentIndex(1);
    Find<QSpinBox>("ppi_spinbox")->setValue(300);
    Q_EMIT Find<QSpinBox>("ppi_spinbox")->editingFinished();
    Find<QDoubleSpinBox>("WidthDoubleSpinBox")->setValue(60);
    Find<QDoubleSpinBox>("HeightDoubleSpinBox")->setValue(30);
    Q_EMIT Find<QDoubleSpinBox>("HeightDoubleSpinBox")->editingFinished();
    const QString path = folder.filePath(QStringLiteral("big.png"));
    dialog->SetOutputPath(path);
    const int before = Messages().Count();
    Find<QPushButton>("okButton")->click();
    ASSERT_EQ(Messages().Count(), before + 1);
    // Both suggested limits come to 15000 pixels across: 50 inches at 300 ppi, or 60 inches at 250
    // ppi. The requested width would be 18000.
    EXPECT_EQ(Messages().Texts().last(),
              QStringLiteral("Please adjust the width value below50inches, or modify the resolution below 250 ppi"));
    EXPECT_FALSE(QFile::exists(path));
    // Unlike the size that was too small, the refused width stays in the field for the user to
    // adjust.
    EXPECT_EQ(Find<QDoubleSpinBox>("WidthDoubleSpinBox")->value(), 60.0);
}

TEST_F(DialogMultiviewTest, FiveViewsBoxHorizontalMakeAThreeByTwoComposite)
{
    SelectPreset(9);
    SetViews(5, "Box Horizontal");
    // The grid is columns by rows, so five views fill three cells in the first row and two in the
    // second.
    EXPECT_EQ(dialog->GetGrid(), QSize(3, 2));
    QComboBox* layouts = Find<QComboBox>("layoutComboBox");
    EXPECT_EQ(layouts->count(), 4);
    ASSERT_EQ(dialog->GetPreviewList()->GetShownItems().size(), 5u);

    const QString path = folder.filePath(QStringLiteral("views.png"));
    QString error;
    ASSERT_TRUE(dialog->SaveSnapshot(path, &error)) << qPrintable(error);
    const QImage composite(path);
    // A cell has the window size set in Make, 640 by 480, so the whole is 1920 by 960. The pixels
    // below are taken ten in from a cell's corner: (650, 490) lies in column 1 of row 1, (1290,
    // 490) in the empty column 2.
    ASSERT_EQ(composite.size(), QSize(3 * 640, 2 * 480));
    // The fifth view sits in row 1, column 1; the sixth cell stays clear.
    EXPECT_EQ(composite.pixelColor(640 + 10, 480 + 10).alpha(), 255);
    EXPECT_EQ(composite.pixelColor(2 * 640 + 10, 480 + 10).alpha(), 0);
    // Views 1 (Front) and 2 (Right) differ by their cameras.
    EXPECT_NE(composite.pixel(10, 10), composite.pixel(640 + 10, 10));
}

TEST_F(DialogMultiviewTest, AWriteFailureIsReportedAndTheDialogStaysOpen)
{
    SelectPreset(9);
    // The dialog must be showing first, otherwise the later check that it is still visible could
    // not hold.
    dialog->show();
    // The subfolder does not exist, so the image cannot be written there.
    dialog->SetOutputPath(folder.filePath(QStringLiteral("missing/out.png")));
    const int before = Messages().Count();
    Find<QPushButton>("okButton")->click();
    ASSERT_EQ(Messages().Count(), before + 1);
    EXPECT_TRUE(Messages().Texts().last().contains(QStringLiteral("missing/out.png")));
    EXPECT_TRUE(dialog->isVisible());
    // A result of 0 rules out acceptance but is also the value of a rejected dialog, so the
    // visibility check above is needed to show that it stayed open.
    EXPECT_EQ(dialog->result(), 0);
    dialog->hide();
}

TEST_F(DialogMultiviewTest, SettingsSurviveTheStoreAndABadFileChangesNothing)
{
    SelectPreset(4);
    SetViews(6, "Box Vertical");
    dialog->StoreSettings();
    const MultiviewSettings saved = dialog->CollectSettings();

    // The new dialog is built before the old one is destroyed, so it depends on StoreSettings
    // having already put the values in the store.
    dialog = Make();
    dialog->LoadSettings();
    dialog->ApplyStoredPreset();
    EXPECT_EQ(dialog->CollectSettings(), saved);
    EXPECT_EQ(dialog->GetGrid(), QSize(2, 3));

    // A damaged file: the reason, and every choice as it was.
    const QString bad = folder.filePath(QStringLiteral("bad.mvs"));
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("0\n1\n297\n210\n2\n300\n2\n2\n0\n0\n4\n0\n");
    file.close();
    QString error;
    EXPECT_FALSE(dialog->LoadSettingsFile(bad, &error));
    EXPECT_FALSE(error.isEmpty());
    // A file that does not exist is the second kind of failure; the comparison after it covers
    // both attempts at once.
    EXPECT_FALSE(dialog->LoadSettingsFile(folder.filePath(QStringLiteral("none.mvs")), &error));
    EXPECT_EQ(dialog->CollectSettings(), saved);

    // A good file of another dialog applies the size and, with as many
    // views, the views.
    const QString good = folder.filePath(QStringLiteral("good.mvs"));
    ASSERT_TRUE(dialog->SaveSettingsFile(good, &error)) << qPrintable(error);
    dialog->OnResetDialog();
    // This shows that the reset really moved the settings away, so the equality after loading
    // cannot come from values that simply stayed put.
    EXPECT_NE(dialog->CollectSettings(), saved);
    ASSERT_TRUE(dialog->LoadSettingsFile(good, &error)) << qPrintable(error);
    EXPECT_EQ(dialog->CollectSettings(), saved);
}

TEST_F(DialogMultiviewTest, ResetClearsTheStoreAndStartsFromTheWindowSize)
{
    SelectPreset(0);
    dialog->StoreSettings();
    dialog->OnResetDialog();
    // The store is opened separately on the same file, so the check looks at what is stored and
    // not at the dialog's own state.
    QSettings store(folder.filePath(QStringLiteral("store.ini")), QSettings::IniFormat);
    EXPECT_TRUE(store.allKeys().isEmpty()) << qPrintable(store.allKeys().join(','));
    // The window's size, upright as the default "Portrait" puts it.
    EXPECT_EQ(dialog->GetPixelSize(), QSizeF(480, 640));
    EXPECT_EQ(Find<QComboBox>("SizeComB")->currentIndex(), 12);
    EXPECT_EQ(dialog->GetResolution(), 72);
    const std::vector<PreviewItemWidget*> shown = dialog->GetPreviewList()->GetShownItems();
    ASSERT_EQ(shown.size(), 4u);
    // The default views are camera positions 0, 2, 3 and 4; position 1 is not among them.
    EXPECT_EQ(shown[0]->GetCameraPosition(), 0);
    EXPECT_EQ(shown[1]->GetCameraPosition(), 2);
    EXPECT_EQ(shown[2]->GetCameraPosition(), 3);
    EXPECT_EQ(shown[3]->GetCameraPosition(), 4);
}

} // namespace

TEST_F(DialogMultiviewTest, SaveAllColorwaysWritesAFilePerColorwayAndKeepsTheCurrentOne)
{
    const QStringList names{QStringLiteral("Red"), QStringLiteral("Blue"), QStringLiteral("Grey")};
    // The start index is neither the first nor the last of the three, so ending on 1 shows a real
    // return, not a loop that stopped at 2 or a reset to 0.
    int current = 1;
    std::vector<int> rendered;
    // The hooks read and change the local index, which stands for the program's current colorway,
    // so the test can follow each switch.
    DialogMultiview::Colorways hooks;
    hooks.names = [&names] { return names; };
    hooks.current = [&current] { return current; };
    hooks.makeCurrent = [&current](int index) { current = index; };
    dialog->SetColorways(hooks);
    // Notes which colorway is current at the moment of rendering, then draws as usual. In single
    // mode there is one render per colorway, so the list also gives their order.
    dialog->SetRenderer([&current, &rendered](const MultiviewSettings::View& view, QSize size, bool transparent) {
        rendered.push_back(current);
        return FakeRender(view, size, transparent);
    });
    dialog->SetMode(DialogMultiview::SingleMode);
    Find<QCheckBox>("saveAllColorwayCheckBox")->setChecked(true);
    dialog->SetOutputPath(folder.filePath(QStringLiteral("shot.png")));

    QString error;
    ASSERT_TRUE(dialog->SaveOutputs(&error)) << qPrintable(error);
    for (const QString& name : names)
        EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("shot_%1.png").arg(name)))) << qPrintable(name);
    // With the box checked, the output path serves as a pattern for the names and no file is
    // written under the plain name.
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("shot.png"))));
    EXPECT_EQ(rendered, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(current, 1);

    // Unchecked, the one output file is written as named.
    Find<QCheckBox>("saveAllColorwayCheckBox")->setChecked(false);
    ASSERT_TRUE(dialog->SaveOutputs(&error)) << qPrintable(error);
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("shot.png"))));
}

TEST_F(DialogMultiviewTest, WithThePreferenceOnSaveCopiesTheNameAndTheViewFilesToTheClipboard)
{
    dialog->SetClipboardCopyPreference([] { return true; });
    // Emptied first so that what is found later must come from this save.
    QGuiApplication::clipboard()->clear();
    SelectPreset(9);
    SetViews(2, "Horizontal");
    // With this box checked the views are saved as separate numbered files, not as one composite.
    Find<QCheckBox>("FileCheckBox")->setChecked(true);
    dialog->show();
    const QString path = folder.filePath(QStringLiteral("views.png"));
    dialog->SetOutputPath(path);
    Find<QPushButton>("okButton")->click();
    ASSERT_EQ(dialog->result(), QDialog::Accepted) << qPrintable(Messages().Texts().join(QLatin1Char('|')));

    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    // The text is the output path without its extension, while the URLs name the files actually
    // written.
    EXPECT_EQ(data->text(), folder.filePath(QStringLiteral("views")));
    QStringList files;
    for (const QUrl& url : data->urls())
        files << url.toLocalFile();
    // The numbers start at 01, have two digits and follow the order of the views.
    EXPECT_EQ(files, (QStringList{folder.filePath(QStringLiteral("views_01.png")),
                                  folder.filePath(QStringLiteral("views_02.png"))}));
}
