/*
 * Orders and filters the rows of a folder listing held in memory. A sort splits the rows into
 * parent, folders and files by asking the disk, merges each group into order and joins them again,
 * so folders and files never mix. A search only records the paths of matching rows and leaves the
 * rows alone, so a later sort does not disturb it. Both report progress through the shared library
 * object, and their result tells the caller whether to rebuild its list.
 */
#include "AssetBrowser/FinderListOrder.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "AssetBrowser/LibraryFileEntry.h"
#include "Source/Ingredient/Library/Library.h"

namespace Quilvane {

namespace {

const QString kParentRowName = QStringLiteral("..");

bool IsDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// A decimal run as a 32-bit number; a run that does not fit reads as 0.
int RunNumber(QStringView run)
{
    bool ok = false;
    const int number = run.toInt(&ok, 10);
    return ok ? number : 0;
}

struct NameAndNumber {
    QString prefix;
    int number = 0;
};

// Cuts the digits off the end of the text: "shot12" gives the prefix "shot" and the number 12.
// Without trailing digits the run is empty and reads as 0, so "shot" and "shot0" split alike.
NameAndNumber SplitTrailingNumber(const QString& text)
{
    qsizetype start = text.size();
    while (start > 0 && IsDigit(text.at(start - 1)))
        --start;
    return {text.left(start), RunNumber(QStringView(text).mid(start))};
}

QStringView DigitRun(const QString& text, qsizetype from)
{
    qsizetype end = from;
    while (end < text.size() && IsDigit(text.at(end)))
        ++end;
    return QStringView(text).mid(from, end - from);
}

// Rows split as the list shows them: the parent row, the folders, the files.
struct SplitRows {
    std::vector<FinderListRow> parent;
    std::vector<FinderListRow> folders;
    std::vector<FinderListRow> files;
};

SplitRows Split(const QList<FinderListRow>& rows)
{
    SplitRows split;
    for (const FinderListRow& row : rows) {
        const QFileInfo info(row.path);
        if (info.isDir()) {
            // Only the first ".." folder becomes the parent row; a further one is sorted among the
            // folders.
            if (row.name == kParentRowName && split.parent.empty())
                split.parent.push_back(row);
            else
                split.folders.push_back(row);
        } else if (info.isFile()) {
            split.files.push_back(row);
        }
    }
    return split;
}

QList<FinderListRow> Join(const SplitRows& split)
{
    QList<FinderListRow> rows;
    rows.reserve(static_cast<qsizetype>(split.parent.size() + split.folders.size() + split.files.size()));
    for (const auto* part : {&split.parent, &split.folders, &split.files})
        rows.append(QList<FinderListRow>(part->begin(), part->end()));
    return rows;
}

template <class Less>
void SortBoth(SplitRows& split, Less less, bool foldersToo)
{
    if (foldersToo)
        MergeSortRange(split.folders, less);
    MergeSortRange(split.files, less);
}

QString ProgressText(const char* text)
{
    return QCoreApplication::translate("FinderView", text);
}

} // namespace

bool NameWithNumberLess(const QString& a, const QString& b)
{
    const NameAndNumber left = SplitTrailingNumber(a);
    const NameAndNumber right = SplitTrailingNumber(b);
    if (QString::localeAwareCompare(left.prefix, right.prefix) < 0)
        return true;
    // The prefixes must be identical here, not merely equal in locale order, before the numbers
    // decide. For "shot2" and "shot10" both prefixes are "shot", and 2 < 10 puts "shot2" first.
    return left.prefix == right.prefix && left.number < right.number;
}

bool NaturalFileNameLess(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return a < b;
    const qsizetype shorter = qMin(a.size(), b.size());
    qsizetype i = 0;
    while (i < shorter && a.at(i) == b.at(i))
        ++i;
    if (i == shorter)
        return a < b;
    // The runs start at the first difference, not where the number begins: "a12" and "a19" compare
    // 2 with 9, while "a9" and "a10" compare 9 with 10.
    const QStringView runA = DigitRun(a, i);
    const QStringView runB = DigitRun(b, i);
    if (runA.isEmpty() && runB.isEmpty())
        return a < b;
    // A digit run goes before anything else at that place, so "a12" comes before "a1b".
    if (runA.isEmpty())
        return false;
    if (runB.isEmpty())
        return true;
    return RunNumber(runA) < RunNumber(runB);
}

FinderListRow FinderListRow::FromEntry(const LibraryFileEntry& entry)
{
    const int64_t modified = entry.modified.isValid() ? entry.modified.toMSecsSinceEpoch() : 0;
    return {entry.name, entry.path, modified, entry.size, entry.kindText};
}

void FinderListOrder::SetRows(const QList<FinderListRow>& newRows)
{
    // The hits of an earlier search stay in force and are matched against the new rows by path.
    rows = newRows;
}

bool FinderListOrder::Search(const QString& text)
{
    // An empty text leaves an earlier filter as it is; ClearSearch is what lifts it.
    if (text.isEmpty())
        return false;
    searching = true;
    Library* library = Library::GetInstance();
    library->BeginProgress();
    library->SetProgress(ProgressText("Search Library..."), 0);
    hitPaths.clear();
    for (const FinderListRow& row : rows) {
        if (row.name.contains(text, Qt::CaseInsensitive))
            hitPaths.insert(row.path);
    }
    filterActive = !hitPaths.isEmpty();
    library->EndProgress(false);
    searching = false;
    return true;
}

void FinderListOrder::ClearSearch()
{
    hitPaths.clear();
    filterActive = false;
}

bool FinderListOrder::Sort(int column, bool flag)
{
    Library* library = Library::GetInstance();
    library->BeginProgress();
    library->SetProgress(ProgressText("Sorting Library..."), 0);
    if (column >= kFinderNameColumn && column <= kFinderTypeColumn) {
        SplitRows split = Split(rows);
        switch (column) {
        case kFinderNameColumn:
            SortBoth(
                split,
                [flag](const FinderListRow& a, const FinderListRow& b) {
                    // Descending order swaps the arguments instead of negating the result: equal
                    // rows still answer false both ways, so the merge keeps them in their present
                    // order.
                    return flag ? NameWithNumberLess(a.name, b.name) : NameWithNumberLess(b.name, a.name);
                },
                true);
            break;
        case kFinderDateColumn:
            SortBoth(
                split,
                [flag](const FinderListRow& a, const FinderListRow& b) {
                    // The flag runs the other way than for names: when set, the newest row comes
                    // first.
                    return flag ? a.modifiedMs > b.modifiedMs : a.modifiedMs < b.modifiedMs;
                },
                true);
            break;
        case kFinderSizeColumn:
            SortBoth(
                split,
                [flag](const FinderListRow& a, const FinderListRow& b) {
                    return flag ? a.size > b.size : a.size < b.size;
                },
                false);
            break;
        case kFinderTypeColumn:
            SortBoth(
                split,
                [flag](const FinderListRow& a, const FinderListRow& b) {
                    return flag ? NameWithNumberLess(a.kindText, b.kindText)
                                : NameWithNumberLess(b.kindText, a.kindText);
                },
                true);
            break;
        }
        rows = Join(split);
    }
    library->EndProgress(false);
    return true;
}

bool FinderListOrder::OnHeaderSectionClicked(int section)
{
    if (section < kFinderNameColumn || section > kFinderTypeColumn)
        return false;
    // The toggle starts out false and is shared by the columns: a first click on the name sorts
    // descending, and a following click on the date sorts with true, newest first.
    Sort(section, sortToggle);
    sortToggle = !sortToggle;
    return true;
}

} // namespace Quilvane
