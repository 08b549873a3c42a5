/*
 * Builds multiview settings files as bytes, most of them through the real settings writer from
 * three fixed records. The variants and nearly all the broken files are then made by editing that
 * output: a line replaced, lines dropped or added, line ends changed, a matrix number removed.
 * These edits address lines by number, so they depend on the order in which the writer puts out
 * its fields; if that order changes, the numbers in the corpus list must change too. The two
 * records with several views can also be reached from outside, so that a test can compare what it
 * reads with what was written.
 */
#include "support/corpora/MultiviewSettingsFileCorpus.h"

#include "Source/Common/MultiviewSettingsFile.h"

using namespace Quilvane;

namespace QuilvanixTest {

namespace {

const QString kFolder = QStringLiteral("mvs");

// The name is only that of the file being written, such as "box.mvs"; the corpus entry carries its
// own name, such as "four-views-box.mvs".
QByteArray Written(const char* name, const MultiviewSettings& settings)
{
    return WrittenBy(QString::fromLatin1(name),
                     [&settings](const QString& path) { return MultiviewSettingsFile::Write(path, settings); });
}

// The first lines of a file, each with its line feed.
QByteArray FirstLines(const QByteArray& bytes, int count)
{
    // Text that ends in a line feed splits into one more, empty piece. For "a\nb\n" a count of 2
    // gives the text back, while 3 adds an empty line, so the count should stay within the real
    // lines.
    QByteArray kept;
    const QList<QByteArray> lines = bytes.split('\n');
    for (int i = 0; i < count && i < lines.size(); ++i)
        kept += lines.at(i) + '\n';
    return kept;
}

QByteArray ReplaceLine(const QByteArray& bytes, int number, const QByteArray& text)
{
    // Line numbers start at 1 and must exist in the text. The empty piece after the last line feed
    // is kept by the split, so the join restores the ending unchanged.
    QList<QByteArray> lines = bytes.split('\n');
    lines[number - 1] = text;
    return lines.join('\n');
}

MultiviewSettings SingleCustomPixels()
{
    MultiviewSettings settings;
    settings.preset = 12;
    settings.width = 1234;
    settings.height = 567;
    settings.unit = 0;
    settings.resolution = 72;
    settings.transparent = true;
    return settings;
}

} // namespace

// The view count index and the number of views go together: 2 with four views here, 3 with five in
// the other record. Change both at once, or the written file no longer agrees with itself.
MultiviewSettings MultiviewCorpusFourViewsBox()
{
    MultiviewSettings settings;
    settings.preset = 0;
    settings.orientation = 1;
    settings.width = 297;
    settings.height = 210;
    settings.unit = 2;
    settings.resolution = 300;
    settings.viewCountIndex = 2;
    settings.layoutIndex = 2;
    settings.saveSeparate = true;
    for (const int position : {0, 2, 3, 4})
        settings.views << MultiviewSettings::View{position};
    return settings;
}

MultiviewSettings MultiviewCorpusFiveViewsCaptured()
{
    MultiviewSettings settings;
    settings.preset = 4;
    settings.width = 8.5;
    settings.height = 11;
    settings.unit = 1;
    settings.resolution = 230;
    settings.viewCountIndex = 3;
    settings.layoutIndex = 2;
    for (const int position : {0, 1, 5, 6})
        settings.views << MultiviewSettings::View{position};
    MultiviewSettings::View captured{MultiviewSettingsFile::kCapturedPosition};
    // A turn of 60 degrees about the y axis (cosine 0.5, sine 0.866025), with the translation in
    // elements 12 to 14 and 1 as the last element.
    captured.matrix = {0.5f, 0, -0.866025f, 0, 0, 1, 0, 0, 0.866025f, 0, 0.5f, 0, 120.25f, -950.5f, 3000, 1};
    // The captured view goes in the middle, giving the order 0, 1, captured, 5, 6, so that a
    // preset view follows its matrix in the file.
    settings.views.insert(2, captured);
    return settings;
}

std::vector<CorpusFile> MultiviewSettingsFileCorpus()
{
    const auto box = [] { return Written("box.mvs", MultiviewCorpusFourViewsBox()); };
    const auto captured = [] { return Written("captured.mvs", MultiviewCorpusFiveViewsCaptured()); };
    return {
        {kFolder, QStringLiteral("four-views-box.mvs"), box},
        {kFolder, QStringLiteral("five-views-captured.mvs"), captured},
        {kFolder, QStringLiteral("single-custom-pixels.mvs"),
         [] { return Written("single.mvs", SingleCustomPixels()); }},
        {kFolder, QStringLiteral("variant-crlf.mvs"), [captured] { return captured().replace("\n", "\r\n"); }},
        {kFolder, QStringLiteral("variant-no-final-line-feed.mvs"), [box] { return box().chopped(1); }},
        {kFolder, QStringLiteral("variant-flag-2.mvs"), [box] { return ReplaceLine(box(), 9, "2"); }},
        {kFolder, QStringLiteral("broken-blank.mvs"), [] { return QByteArray("\n"); }},
        {kFolder, QStringLiteral("broken-cut.mvs"), [box] { return FirstLines(box(), 6); }},
        {kFolder, QStringLiteral("broken-missing-view.mvs"), [box] { return FirstLines(box(), 14); }},
        {kFolder, QStringLiteral("broken-matrix-15.mvs"),
         [captured] {
             QByteArray bytes = captured();
             // Removes the text from the first bar up to, but not including, the second: "a|b|c"
             // becomes "a|c". One number goes with its separator, which leaves 15 well-formed
             // matrix numbers.
             const qsizetype bar = bytes.indexOf('|');
             return bytes.remove(bar, bytes.indexOf('|', bar + 1) - bar);
         }},
        {kFolder, QStringLiteral("broken-nan-width.mvs"), [box] { return ReplaceLine(box(), 3, "nan"); }},
        {kFolder, QStringLiteral("broken-comma-decimal.mvs"), [captured] { return ReplaceLine(captured(), 3, "8,5"); }},
        {kFolder, QStringLiteral("broken-unit-9.mvs"), [box] { return ReplaceLine(box(), 5, "9"); }},
        {kFolder, QStringLiteral("broken-position-9.mvs"), [box] { return ReplaceLine(box(), 13, "9"); }},
        {kFolder, QStringLiteral("broken-extra-line.mvs"), [box] { return box() + "3\n"; }},
    };
}

} // namespace QuilvanixTest
