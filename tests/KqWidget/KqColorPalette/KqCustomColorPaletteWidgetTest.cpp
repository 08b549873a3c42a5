#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QEventLoop>
#include <QFile>
#include <QGridLayout>
#include <QMimeData>
#include <QSettings>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include "KqWidget/KqColorPalette/KqColorSwatchChip.h"
#include "KqWidget/KqColorPalette/KqColorSwatchFileSave.h"
#include "KqWidget/KqColorPalette/KqCustomColorPalette.h"
#include "KqWidget/KqColorPalette/PaletteColorEntry.h"
#include "KqWidget/KqColorPalette/PaletteInterface.h"
#include "Source/Common/ColorSwatchFileVersions.h"
#include "Source/Common/WorkFolders.h"
#include "Source/Ingredient/Library/Library.h"
#include "support/TestEnvironment.h"
#include "support/widgets/ColorDialogStub.h"

using namespace Quilvane;
using QuilvanixTest::Messages;

namespace {

// The colour dialog as the custom palette sees it: the custom list, one
// swatch tab and a current colour.
class PaletteDialog : public QuilvanixTest::ColorDialogStub {
public:
    PaletteDialog() : current(kSwatchSpaceRgb, 1, 2, 3, 0, QStringLiteral("Current"))
    {
        for (const char* name : {"Red", "Green"})
            swatches.append(new PaletteColorEntry(kSwatchSpaceRgb, 200, 100, 0, 0, QString::fromLatin1(name)));
    }
    ~PaletteDialog() override
    {
        DeletePaletteColorEntries(custom);
        DeletePaletteColorEntries(swatches);
    }
    void ClearSelection() override
    {
        for (PaletteColorEntry* entry : custom + swatches)
            entry->Deselect();
    }
    PaletteColorEntryList* GetCurrentSwatchEntries() override { return &swatches; }
    void SwitchOffEyedropper() override { ++eyedropperOffs; }
    const PaletteColorEntry* GetCurrentEntry() const override { return &current; }

    PaletteColorEntryList swatches;
    PaletteColorEntry current;
    int eyedropperOffs = 0;
};

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void ProcessEventsFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

class CustomPaletteTest : public ::testing::Test {
protected:
    // The assets folder lasts the whole run: every test starts without
    // palette files.
    void SetUp() override
    {
        QDir(Folder()).removeRecursively();
        QFile::remove(GetAssetsFolderPath() + QStringLiteral("Palette/Default_Palette.aco"));
        ASSERT_TRUE(QDir().mkpath(Folder()));
        QSettings settings;
        settings.setValue(QStringLiteral("Path/CustomPaletteFolderPath"), Folder());
    }
    QString Folder() const { return GetAssetsFolderPath() + QStringLiteral("CustomTest/"); }
    QString CustomFile() const { return Folder() + QStringLiteral("Custom_Palette.aco"); }
    // Writes the named grey colours as an .aco file.
    static void WritePalette(const QString& path, const QStringList& names)
    {
        PaletteColorEntryList list;
        for (int i = 0; i < names.size(); ++i)
            list.append(new PaletteColorEntry(kSwatchSpaceRgb, 20 * i, 20 * i, 20 * i, 0, names[i]));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        const KqColorSwatchFileSave save(list, path);
        DeletePaletteColorEntries(list);
        ASSERT_EQ(save.GetStatus(), KqColorSwatchFileSave::kWritten);
    }
    QString Names() const
    {
        QString text;
        for (const PaletteColorEntry* entry : dialog.custom)
            text += entry->GetName();
        return text;
    }
    // Chip i shows entry i and holds i.
    static void ExpectChipsInStep(const KqCustomColorPalette& palette, const PaletteDialog& dialog)
    {
        ASSERT_EQ(palette.GetChips().size(), dialog.custom.size());
        for (int i = 0; i < palette.GetChips().size(); ++i) {
            EXPECT_EQ(palette.GetChips()[i]->GetIndex(), i);
            EXPECT_EQ(palette.GetChips()[i]->GetEntry(), dialog.custom[i]);
        }
    }
    static QWidget* Contents(KqCustomColorPalette& palette)
    {
        return palette.findChild<QWidget*>(QStringLiteral("scrollAreaWidgetContents"));
    }

    PaletteDialog dialog;
};

TEST(PaletteColumnCountTest, CountsTheCellsThatFitAndNeverFewerThanOne)
{
    struct Case {
        int mode;
        int available;
        float zoom;
        int columns;
    };
    // Chips 22 wide, names 60.
    const Case cases[] = {
        {0, 188, 1.0f, 8}, {0, 188, 2.0f, 4}, {0, 21, 1.0f, 1},  {0, 0, 1.0f, 1},  {0, -12, 1.0f, 1},
        {0, 188, 0.0f, 1}, {1, 500, 1.0f, 1}, {2, 500, 1.0f, 6}, {2, 81, 1.0f, 1}, {5, 164, 1.0f, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PaletteInterface::ColumnCount(c.mode, c.available, 22, 60, c.zoom), c.columns)
            << "mode " << c.mode << ", width " << c.available << ", zoom " << c.zoom;
    EXPECT_EQ(PaletteInterface::NameWidth(188, 2, 22, 1.0f), 72);
    EXPECT_EQ(PaletteInterface::NameWidth(10, 1, 22, 1.0f), 0);
}

TEST_F(CustomPaletteTest, ConstructionReadsTheCustomFileElseTheDefaultElseStartsEmpty)
{
    const QString defaultFile = GetAssetsFolderPath() + QStringLiteral("Palette/Default_Palette.aco");
    {
        KqCustomColorPalette palette(&dialog);
        EXPECT_TRUE(dialog.custom.isEmpty());
        EXPECT_TRUE(palette.GetChips().isEmpty());
        EXPECT_FALSE(palette.SaveIfChanged());
        EXPECT_FALSE(QFile::exists(CustomFile()));
    }
    WritePalette(defaultFile, {QStringLiteral("d")});
    {
        KqCustomColorPalette palette(&dialog);
        EXPECT_EQ(Names(), QStringLiteral("d"));
        ExpectChipsInStep(palette, dialog);
        // The default colours unchanged are not copied to the custom file.
        EXPECT_FALSE(palette.SaveIfChanged());
        EXPECT_FALSE(QFile::exists(CustomFile()));
    }
    WritePalette(CustomFile(), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    KqCustomColorPalette palette(&dialog);
    EXPECT_EQ(Names(), QStringLiteral("abc"));
    ExpectChipsInStep(palette, dialog);
}

TEST_F(CustomPaletteTest, APartlyReadCustomFileIsWrittenBackOnlyOnceThePaletteChanged)
{
    WritePalette(CustomFile(), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    QByteArray damaged = ReadAll(CustomFile());
    damaged.chop(20);
    {
        QFile file(CustomFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(damaged);
    }
    KqCustomColorPalette palette(&dialog);
    ASSERT_FALSE(dialog.custom.isEmpty());
    EXPECT_FALSE(palette.IsChanged());
    EXPECT_FALSE(palette.SaveIfChanged());
    EXPECT_EQ(ReadAll(CustomFile()), damaged);

    // A rename made in a chip counts as a change as much as an added colour.
    dialog.custom[0]->SetName(QStringLiteral("z"));
    EXPECT_TRUE(palette.IsChanged());
    EXPECT_TRUE(palette.SaveIfChanged());
    EXPECT_NE(ReadAll(CustomFile()), damaged);
    EXPECT_FALSE(palette.SaveIfChanged());

    const QByteArray saved = ReadAll(CustomFile());
    palette.OnAddCustomColor();
    palette.DeleteSelectedColor();
    EXPECT_FALSE(palette.SaveIfChanged()) << "back to the colours written";
    EXPECT_EQ(ReadAll(CustomFile()), saved);
}

TEST_F(CustomPaletteTest, ANarrowPaletteLaysItsChipsOutInOneColumn)
{
    WritePalette(CustomFile(), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    KqCustomColorPalette palette(&dialog);
    Contents(palette)->setFixedWidth(20);
    for (int mode = 0; mode < 3; ++mode) {
        palette.OnCopyFromColorPalette(true);
        EXPECT_EQ(palette.GetColumnCount(), 1) << "mode " << mode;
        EXPECT_GE(palette.GetNameWidth(), 0);
        auto* grid = static_cast<QGridLayout*>(Contents(palette)->layout());
        for (int i = 0; i < palette.GetChips().size(); ++i) {
            int row = -1, column = -1, rows = 0, columns = 0;
            grid->getItemPosition(grid->indexOf(palette.GetChips()[i]), &row, &column, &rows, &columns);
            EXPECT_EQ(row, i);
            EXPECT_EQ(column, 0);
        }
        palette.OnChangeDisplayMode();
    }
}

TEST_F(CustomPaletteTest, MovesAndInsertsKeepChipsAndEntriesInStep)
{
    WritePalette(CustomFile(), {"0", "1", "2", "3", "4", "5", "6"});
    struct Case {
        int target;
        int source;
        int kind;
        const char* order;
    };
    const Case cases[] = {
        {5, 2, KqColorSwatchChip::kCustomKind, "0134256"},
        {2, 5, KqColorSwatchChip::kCustomKind, "0152346"},
        {7, 0, KqColorSwatchChip::kCustomKind, "1234560"},
        {3, 0, KqColorSwatchChip::kSwatchKind, "012Current3456"},
        {8, 0, KqColorSwatchChip::kCustomKind, "0123456"},
        {2, 9, KqColorSwatchChip::kCustomKind, "0123456"},
        {2, 0, 7, "0123456"},
    };
    for (const Case& c : cases) {
        KqCustomColorPalette palette(&dialog);
        palette.MoveOrInsertChip(c.target, c.source, c.kind);
        EXPECT_EQ(Names(), QString::fromLatin1(c.order)) << c.target << " " << c.source << " " << c.kind;
        ExpectChipsInStep(palette, dialog);
        if (c.kind == KqColorSwatchChip::kSwatchKind)
            EXPECT_TRUE(dialog.custom[c.target]->IsSelected());
    }
}

TEST_F(CustomPaletteTest, TheChipAreaTakesColourDragsOnlyWhileTheLibraryAcceptsDrops)
{
    KqCustomColorPalette palette(&dialog);
    QMimeData colour;
    colour.setColorData(QColor(Qt::red));
    QMimeData text;
    text.setText(QStringLiteral("red"));
    for (const bool enabled : {true, false}) {
        Library::GetInstance()->SetDropEnabled(enabled);
        for (QMimeData* data : {&colour, &text}) {
            QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(Contents(palette), &enter);
            const bool taken = enabled && data == &colour;
            EXPECT_EQ(enter.isAccepted(), taken) << enabled << " " << data->hasColor();
            if (taken)
                EXPECT_EQ(enter.dropAction(), Qt::MoveAction);
        }
    }
}

TEST_F(CustomPaletteTest, AddDeleteCopyAndResetEditTheCustomList)
{
    WritePalette(CustomFile(), {"a", "b"});
    KqCustomColorPalette palette(&dialog);
    palette.OnAddCustomColor();
    EXPECT_EQ(Names(), QStringLiteral("abCurrent"));
    EXPECT_TRUE(dialog.custom[2]->IsSelected());
    ExpectChipsInStep(palette, dialog);

    dialog.custom[0]->Select();
    palette.DeleteSelectedColor();
    EXPECT_EQ(Names(), QStringLiteral("bCurrent"));
    ExpectChipsInStep(palette, dialog);

    palette.OnCopyFromColorPalette(true);
    EXPECT_EQ(Names(), QStringLiteral("bCurrentRedGreen"));
    palette.OnCopyFromColorPalette(false);
    EXPECT_EQ(Names(), QStringLiteral("RedGreen"));
    EXPECT_FALSE(dialog.custom[0]->IsSelected());
    ExpectChipsInStep(palette, dialog);

    Messages().QueueAnswer(2);
    palette.OnResetPalette();
    EXPECT_EQ(Names(), QStringLiteral("RedGreen"));
    Messages().QueueAnswer(0);
    palette.OnResetPalette();
    EXPECT_TRUE(dialog.custom.isEmpty());
    EXPECT_TRUE(palette.GetChips().isEmpty());
    EXPECT_EQ(dialog.eyedropperOffs, 2);
}

TEST_F(CustomPaletteTest, OpeningAFileReplacesOrExtendsThePaletteAndACancelChangesNothing)
{
    WritePalette(CustomFile(), {"a", "b"});
    const QString other = Folder() + QStringLiteral("Other.aco");
    WritePalette(other, {"x", "y"});
    int asked = 0;
    QString chosen = other;
    KqCustomColorPalette palette(&dialog, [&](const QString&, const QString&, const QString&) {
        ++asked;
        return chosen;
    });

    Messages().QueueAnswer(1);
    palette.OnOpenPaletteFromFile2();
    EXPECT_EQ(Names(), QStringLiteral("abxy"));
    Messages().QueueAnswer(0);
    palette.OnOpenPaletteFromFile2();
    EXPECT_EQ(Names(), QStringLiteral("xy"));
    ExpectChipsInStep(palette, dialog);

    Messages().QueueAnswer(2);
    palette.OnOpenPaletteFromFile2();
    chosen.clear();
    Messages().QueueAnswer(0);
    palette.OnOpenPaletteFromFile2();
    chosen = Folder() + QStringLiteral("Missing.aco");
    Messages().QueueAnswer(0);
    palette.OnOpenPaletteFromFile2();
    EXPECT_EQ(Names(), QStringLiteral("xy"));
    EXPECT_EQ(asked, 4);

    // Two clicks within the wait open one dialog.
    asked = 0;
    chosen = other;
    Messages().QueueAnswer(1);
    palette.OnOpenPaletteFromFile();
    palette.OnOpenPaletteFromFile();
    ProcessEventsFor(900);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Names(), QStringLiteral("xyxy"));
}

TEST_F(CustomPaletteTest, SavingReportsWrittenAndFailedButNotCancelled)
{
    QString chosen;
    KqCustomColorPalette palette(&dialog, [&](const QString&, const QString&, const QString&) { return chosen; });
    palette.OnAddCustomColor();
    palette.OnSavePaletteToFile2();
    chosen = Folder() + QStringLiteral("Saved.aco");
    palette.OnSavePaletteToFile2();
    chosen = Folder() + QStringLiteral("NoSuchFolder/Saved.aco");
    palette.OnSavePaletteToFile2();
    EXPECT_EQ(Messages().Texts(), (QStringList{QStringLiteral("ACO file successfully saved."),
                                               QStringLiteral("Failed to save the ACO file. Please try again.")}));
    EXPECT_TRUE(QFile::exists(Folder() + QStringLiteral("Saved.aco")));
}

TEST_F(CustomPaletteTest, TheZoomSliderSnapsToNormalSizeAndClamps)
{
    KqCustomColorPalette palette(&dialog);
    auto* slider = palette.findChild<QSlider*>();
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->value(), 50);
    for (const int snapped : {46, 49, 51, 54}) {
        slider->setValue(snapped);
        EXPECT_EQ(slider->value(), 50) << snapped;
        EXPECT_FLOAT_EQ(palette.GetZoomFactor(), 1.0f);
    }
    slider->setValue(45);
    EXPECT_NEAR(palette.GetZoomFactor(), 0.949, 0.001);
    slider->setValue(55);
    EXPECT_FLOAT_EQ(palette.GetZoomFactor(), 1.1f);
    slider->setValue(5);
    palette.OnClickMinusButton();
    EXPECT_EQ(slider->value(), 1);
    EXPECT_FLOAT_EQ(palette.GetZoomFactor(), 0.5f);
    slider->setValue(95);
    palette.OnClickPlusButton();
    EXPECT_EQ(slider->value(), 100);
    EXPECT_FLOAT_EQ(palette.GetZoomFactor(), 2.0f);
}

TEST_F(CustomPaletteTest, StoredViewSettingsAreUsedAsReadAndSavedOnDestruction)
{
    struct Case {
        int slider;
        int sliderAfter;
        float zoom;
    };
    for (const Case c : {Case{1, 1, 0.5f}, Case{0, 1, 1.0f}, Case{150, 1, 1.0f}, Case{-1, 50, 1.0f}}) {
        {
            QSettings settings;
            settings.setValue(QStringLiteral("Palette/CustomSliderValue"), c.slider);
            settings.setValue(QStringLiteral("Palette/CustomDisplayType"), 5);
        }
        KqCustomColorPalette palette(&dialog);
        EXPECT_EQ(palette.findChild<QSlider*>()->value(), c.sliderAfter) << c.slider;
        EXPECT_FLOAT_EQ(palette.GetZoomFactor(), c.zoom) << c.slider;
        EXPECT_EQ(palette.GetDisplayMode(), 5);
        EXPECT_TRUE(palette.findChild<QToolButton*>(QStringLiteral("CustomPaletteModeButton"))->icon().isNull());
    }
    {
        KqCustomColorPalette palette(&dialog);
        palette.OnChangeDisplayMode();
        EXPECT_EQ(palette.GetDisplayMode(), 0);
        palette.OnChangeDisplayMode();
    }
    QSettings settings;
    EXPECT_EQ(settings.value(QStringLiteral("Palette/CustomDisplayType")).toInt(), 1);
}

TEST_F(CustomPaletteTest, ChipBordersFollowTheirPlaceInTheGrid)
{
    WritePalette(CustomFile(), {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
    KqCustomColorPalette palette(&dialog);
    Contents(palette)->setFixedWidth(200);
    palette.OnCopyFromColorPalette(true);
    ASSERT_EQ(palette.GetColumnCount(), 8);
    const auto sheet = [&](int i) { return palette.GetChips()[i]->styleSheet(); };
    EXPECT_TRUE(sheet(8).contains(QStringLiteral("border-left: 1px solid"))) << sheet(8).toStdString();
    EXPECT_TRUE(sheet(8).contains(QStringLiteral("border-top: 0px solid")));
    EXPECT_TRUE(sheet(9).contains(QStringLiteral("border-left: 0px solid")));
    EXPECT_TRUE(sheet(1).contains(QStringLiteral("border-top: 1px solid")));
    dialog.custom[9]->Select();
    palette.UpdateChipStyle(9, false);
    EXPECT_TRUE(sheet(9).contains(QStringLiteral("border-left: 1px solid"))) << sheet(9).toStdString();
    EXPECT_TRUE(sheet(9).contains(QStringLiteral("border-right: 2px solid")));
    palette.OnChangeDisplayMode();
    palette.OnCopyFromColorPalette(false);
    for (int i = 0; i < palette.GetChips().size(); ++i)
        EXPECT_TRUE(sheet(i).contains(QStringLiteral("border-left: 1px solid"))) << i;
}

} // namespace
