// The multiview settings file and store, and the rules of a snapshot save:
// image size checks, grids, composite bounds, output names and checked
// writes.
#include <gtest/gtest.h>

#include <functional>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSettings>
#include <QTemporaryDir>

#include "Source/Common/MultiviewSettingsFile.h"
#include "Source/Common/MultiviewSnapshotRules.h"
#include "support/corpora/CorpusTable.h"
#include "support/corpora/MultiviewSettingsFileCorpus.h"

using namespace Quilvane;
using namespace QuilvanixTest;
namespace Rules = Quilvane::MultiviewSnapshotRules;

namespace {

const QString kFolder = QStringLiteral("mvs");

// Returns an empty array for a file that can't be opened as well as for an empty one, so comparing
// two results proves something just when the file is known to have content.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// A file that loads must equal the settings built in code; a refused one must give no value and an
// error that names it. The row count has to match the corpus, so an entry added there without a
// row here stops the test before a file is read.
TEST(MultiviewSettingsFileCorpus, EachFileLoadsOrIsRefusedAsItsRowSays)
{
    // Refused rows carry an empty check, and calling an empty std::function throws, so the loop
    // has to leave such a row before it reaches the call.
    struct Row {
        QString name;
        Expect expect;
        std::function<void(const MultiviewSettings&)> check;
    };
    const auto isBox = [](const MultiviewSettings& s) { EXPECT_EQ(s, MultiviewCorpusFourViewsBox()); };
    const auto isCaptured = [](const MultiviewSettings& s) {
        EXPECT_EQ(s, MultiviewCorpusFiveViewsCaptured());
        EXPECT_EQ(s.views.at(2).matrix[12], 120.25f);
        EXPECT_EQ(s.views.at(2).matrix[2], -0.866025f);
    };
    const std::vector<Row> rows = {
        {"four-views-box.mvs", Expect::Loads, isBox},
        {"five-views-captured.mvs", Expect::Loads, isCaptured},
        {"single-custom-pixels.mvs", Expect::Loads,
         [](const MultiviewSettings& s) {
             EXPECT_EQ(s.width, 1234.0);
             EXPECT_TRUE(s.transparent);
             EXPECT_TRUE(s.views.isEmpty());
         }},
        {"variant-crlf.mvs", Expect::Loads, isCaptured},
        {"variant-no-final-line-feed.mvs", Expect::Loads, isBox},
        {"variant-flag-2.mvs", Expect::Loads, [](const MultiviewSettings& s) { EXPECT_TRUE(s.transparent); }},
        {"broken-blank.mvs", Expect::Refused, nullptr},
        {"broken-cut.mvs", Expect::Refused, nullptr},
        {"broken-missing-view.mvs", Expect::Refused, nullptr},
        {"broken-matrix-15.mvs", Expect::Refused, nullptr},
        {"broken-nan-width.mvs", Expect::Refused, nullptr},
        {"broken-comma-decimal.mvs", Expect::Refused, nullptr},
        {"broken-unit-9.mvs", Expect::Refused, nullptr},
        {"broken-position-9.mvs", Expect::Refused, nullptr},
        {"broken-extra-line.mvs", Expect::Refused, nullptr},
    };
    ASSERT_EQ(rows.size(), MultiviewSettingsFileCorpus().size());
    for (const Row& row : rows) {
        SCOPED_TRACE(qPrintable(row.name));
        // Declared inside the loop so that the message of one row can't satisfy the check of the
        // next.
        QString error;
        const std::optional<MultiviewSettings> read =
            MultiviewSettingsFile::ReadFile(CorpusPath(kFolder, row.name), &error);
        if (row.expect == Expect::Refused) {
            EXPECT_FALSE(read.has_value());
            EXPECT_TRUE(error.contains(row.name)) << qPrintable(error);
            continue;
        }
        // Ends the test rather than the row, because reading an empty optional on the next line
        // would be undefined.
        ASSERT_TRUE(read.has_value()) << qPrintable(error);
        row.check(*read);
    }
}

// Compares the written bytes with fixed lines, then makes Write fail twice and ReadFile once. A
// failure has to fill the error and leave the file written earlier as it was.
TEST(MultiviewSettingsFile, WritesTheLinesOfTheFormAndReportsFailures)
{
    // 4 views in "Box": line 7 is the view count less 2, line 8 the box index.
    const QList<QByteArray> lines = MultiviewSettingsFile::ToBytes(MultiviewCorpusFourViewsBox()).split('\n');
    EXPECT_EQ(lines.mid(0, 11), (QList<QByteArray>{"0", "1", "297", "210", "2", "300", "2", "2", "0", "1", "4"}));
    // A captured view is its code and its matrix column by column.
    const QByteArray captured = MultiviewSettingsFile::ToBytes(MultiviewCorpusFiveViewsCaptured());
    // The line feeds at both ends tie the match to two whole lines. The 8 is the position code
    // that the store test finds under item_2/camera_position.
    EXPECT_TRUE(captured.contains("\n8\n0.5|0|0.866025|120.25|0|1|0|-950.5|-0.866025|0|0.5|3000|0|0|0|1\n"));

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("kept.mvs"));
    ASSERT_TRUE(MultiviewSettingsFile::Write(path, MultiviewCorpusFourViewsBox()));
    const QByteArray before = FileBytes(path);
    QString error;
    // A folder in place of the file, and a folder that is not there.
    EXPECT_FALSE(MultiviewSettingsFile::Write(folder.path(), MultiviewCorpusFiveViewsCaptured(), &error));
    EXPECT_FALSE(error.isEmpty());
    // Without the clear, the text of the first failure would pass for a report of the second.
    error.clear();
    EXPECT_FALSE(MultiviewSettingsFile::Write(folder.filePath(QStringLiteral("none/x.mvs")),
                                              MultiviewCorpusFiveViewsCaptured(), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(FileBytes(path), before);
    error.clear();
    EXPECT_FALSE(MultiviewSettingsFile::ReadFile(folder.filePath(QStringLiteral("missing.mvs")), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("missing.mvs")));
}

// Stores five views, checks some raw keys by name, loads them back, then damages and clears the
// store to see what the defaults are. The raw keys matter because a renamed key would still
// survive a plain round trip.
TEST(MultiviewSettingsStore, RoundTripsTheKeysAndKeepsDefaultsOfAbsentOnes)
{
    QTemporaryDir folder;
    QSettings store(folder.filePath(QStringLiteral("store.ini")), QSettings::IniFormat);
    MultiviewSettings saved = MultiviewCorpusFiveViewsCaptured();
    MultiviewSettingsStore::Extra extra{1500.0, 900.0, 1, 150, true, 3};
    MultiviewSettingsStore::Store(store, saved, extra, true);
    // Differs from the 8000 that an empty store gives at the end of the test, so reading 4200 back
    // shows a stored value and not the default.
    MultiviewSettingsStore::SaveCameraDistance(store, 4200.0f);
    store.sync();

    EXPECT_EQ(store.value(QStringLiteral("garment_window_size/size_unit")).toInt(), 1);
    EXPECT_EQ(store.value(QStringLiteral("layout/preview_count")).toInt(), 5);
    EXPECT_EQ(store.value(QStringLiteral("items/VIEW3D/item_2/camera_position")).toInt(), 8);
    // Entry 3 of the list is index 12 of the matrix in memory, the same order as in the settings
    // file. QStringList::value gives an empty string for a short list, so a wrong length fails
    // here without an assertion in Qt.
    EXPECT_EQ(store.value(QStringLiteral("items/VIEW3D/item_2/matrix")).toStringList().value(3),
              QStringLiteral("120.25"));

    MultiviewSettings loaded;
    MultiviewSettingsStore::Extra loadedExtra;
    MultiviewSettingsStore::Load(store, loaded, loadedExtra);
    // The store keeps the layout code (extra), not the layout box's index.
    MultiviewSettings expected = saved;
    expected.layoutIndex = 0;
    EXPECT_EQ(loaded, expected);
    EXPECT_EQ(loadedExtra, extra);
    EXPECT_EQ(MultiviewSettingsStore::LoadCameraDistance(store), 4200.0f);

    // A matrix list of another length reads as the identity; an absent view
    // takes the default position of its index.
    store.setValue(QStringLiteral("items/VIEW3D/item_2/matrix"), QStringList{QStringLiteral("1")});
    EXPECT_EQ(MultiviewSettingsStore::LoadView(store, 2, {}).matrix, MultiviewSettings::View().matrix);
    // Five views were stored, at the indexes 0 to 4, so index 6 has no keys. Its default position
    // is 0, whereas the indexes 1 and 3 of an empty store give 2 and 4 below.
    EXPECT_EQ(MultiviewSettingsStore::LoadView(store, 6, {}).position, 0);

    // What "Reset" clears leaves nothing for the next load.
    MultiviewSettingsStore::Clear(store);
    // The camera distance is saved by its own call and is removed by its own call too; the empty
    // key list below depends on both.
    MultiviewSettingsStore::RemoveCameraDistance(store);
    EXPECT_TRUE(store.childGroups().isEmpty() || store.childGroups() == QStringList{QStringLiteral("camera_status")});
    EXPECT_TRUE(store.allKeys().isEmpty());
    MultiviewSettings fresh;
    MultiviewSettingsStore::Extra freshExtra;
    MultiviewSettingsStore::Load(store, fresh, freshExtra);
    EXPECT_EQ(fresh.preset, 12);
    EXPECT_EQ(fresh.views.size(), 4);
    EXPECT_EQ(fresh.views.at(1).position, 2);
    EXPECT_EQ(fresh.views.at(3).position, 4);
    EXPECT_EQ(MultiviewSettingsStore::LoadCameraDistance(store), 8000.0f);
}

TEST(MultiviewSnapshotRules, ChecksTheImageSize)
{
    struct Case {
        float width, height;
        int unit, resolution;
        QString message;
    };
    // The first row is 60 × 300 = 18000 pixels wide. With 15000 pixels as the limit of a side, the
    // width may be 15000 / 300 = 50 inches, or the resolution 15000 / 60 = 250 ppi. The third row
    // sits exactly on that limit and passes.
    const std::vector<Case> cases = {
        {60, 30, Rules::Inches, 300,
         "Please adjust the width value below50inches, or modify the resolution below 250 ppi"},
        {2000, 1000, Rules::Millimeters, 300,
         "Please adjust the width value below1270millimeters, or modify the resolution below 203 ppi"},
        {15000, 15000, Rules::Pixels, 72, ""},
        {297, 210, Rules::Millimeters, 300, ""},
    };
    for (const Case& c : cases) {
        // The check takes pixels, so both sides are multiplied first; the unit and the pixels per
        // unit go along for a message in the user's unit.
        const float perUnit = Rules::PixelsPerUnit(c.unit, c.resolution);
        EXPECT_EQ(Rules::CheckImageSizeLimit(c.width * perUnit, c.height * perUnit, c.unit, perUnit), c.message);
    }
    EXPECT_EQ(Rules::CheckImageSizeMinimum(5, 1080), QStringLiteral("Please enter a value higher than 10."));
    // 5 inches at 72 ppi are 360 pixels.
    EXPECT_TRUE(Rules::CheckImageSizeMinimum(5 * Rules::PixelsPerUnit(Rules::Inches, 72), 100).isEmpty());
    EXPECT_EQ(Rules::DefaultResolutionForPaperName(QStringLiteral("a4")), 300);
    EXPECT_EQ(Rules::DefaultResolutionForPaperName(QStringLiteral("B4 ")), 250);
    EXPECT_EQ(Rules::DefaultResolutionForPaperName(QStringLiteral("1920 x 1080 (16:9)")), 72);
}

TEST(MultiviewSnapshotRules, LayoutsGiveTheirGridsAndTheCompositeIsBounded)
{
    // The size is columns by rows. Five views in layout 3 take 3 × 2 cells and leave one free, and
    // seven in layout 4 take 2 × 4. An unknown layout code gives an invalid size.
    EXPECT_EQ(Rules::GridOfLayout(3, 5), QSize(3, 2));
    EXPECT_EQ(Rules::GridOfLayout(4, 7), QSize(2, 4));
    EXPECT_EQ(Rules::GridOfLayout(0, 4), QSize(4, 1));
    EXPECT_EQ(Rules::GridOfLayout(1, 3), QSize(1, 3));
    EXPECT_EQ(Rules::GridOfLayout(2, 4), QSize(2, 2));
    EXPECT_FALSE(Rules::GridOfLayout(5, 4).isValid());
    // The product is truncated, not the cell: 3 × 640.6 = 1921.8 gives 1921, where cells cut to
    // 640 first would give 1920.
    EXPECT_EQ(Rules::CompositeSize(QSize(3, 2), 640.6, 480.9), QSize(1921, 961));
    // Eight views of the largest image: far over any composite we write.
    QString error;
    EXPECT_FALSE(Rules::CompositeSize(QSize(8, 1), 15000, 15000, &error));
    EXPECT_FALSE(error.isEmpty());
    // Each side is just 30000 pixels here, but together they make 900 million. The error argument
    // may be left out.
    EXPECT_FALSE(Rules::CompositeSize(QSize(2, 2), 15000, 15000));
    EXPECT_FALSE(Rules::CompositeSize(QSize(), 100, 100));
    // An inch is 0.0254 metres: 72 / 0.0254 = 2834.6 is cut to 2834.
    EXPECT_EQ(Rules::CompositeDotsPerMetre(72), 2834);
    EXPECT_EQ(Rules::CompositeDotsPerMetre(300), 11811);
}

TEST(MultiviewSnapshotRules, ColourwayNamesStayOneFileInTheFolder)
{
    QTemporaryDir folder;
    const QString out = folder.filePath(QStringLiteral("shot.png"));
    EXPECT_EQ(Rules::ColorwayOutputPath(out, QStringLiteral("Red")), folder.filePath(QStringLiteral("shot_Red.png")));
    for (const QString& name : {QStringLiteral("../../etc/passwd"), QStringLiteral("a/b\\c:d"), QStringLiteral("..")}) {
        const QString path = Rules::ColorwayOutputPath(out, name);
        SCOPED_TRACE(qPrintable(name));
        ASSERT_FALSE(path.isEmpty());
        // A separator that survived from the name would add a folder to the path and make the two
        // folders differ.
        EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(out).absolutePath());
        EXPECT_TRUE(path.endsWith(QStringLiteral(".png")));
    }
}

TEST(MultiviewSnapshotRules, WritesAreCheckedAndCarryTheResolution)
{
    QTemporaryDir folder;
    // A4 landscape at 300 ppi.
    const float perUnit = Rules::PixelsPerUnit(Rules::Millimeters, 300);
    // 297 mm × 300 / 25.4 = 3507.9 and 210 mm give 2480.3, both cut to whole pixels.
    const std::optional<QSize> size = Rules::CompositeSize(QSize(1, 1), 297 * perUnit, 210 * perUnit);
    ASSERT_TRUE(size);
    EXPECT_EQ(*size, QSize(3507, 2480));
    QImage image(*size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // PNG keeps its resolution as whole dots per metre, so the number read back below can be
    // compared exactly.
    image.setDotsPerMeterX(Rules::CompositeDotsPerMetre(300));
    image.setDotsPerMeterY(Rules::CompositeDotsPerMetre(300));
    const QString path = folder.filePath(QStringLiteral("a4.png"));
    QString error;
    ASSERT_TRUE(Rules::WriteImage(image, path, nullptr, &error)) << qPrintable(error);
    const QImage back(path);
    EXPECT_EQ(back.size(), QSize(3507, 2480));
    EXPECT_EQ(back.dotsPerMeterX(), 11811);

    EXPECT_FALSE(Rules::WriteImage(QImage(), folder.filePath(QStringLiteral("null.png")), nullptr, &error));
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("null.png"))));
    error.clear();
    EXPECT_FALSE(Rules::WriteImage(image, folder.filePath(QStringLiteral("none/x.png")), nullptr, &error));
    EXPECT_FALSE(error.isEmpty());
    error.clear();
    // The image is small and valid and the folder exists, so the unknown suffix is what makes this
    // write fail. No file may be left behind.
    EXPECT_FALSE(
        Rules::WriteImage(image.scaled(4, 4), folder.filePath(QStringLiteral("x.unknownformat")), nullptr, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("x.unknownformat"))));
}
