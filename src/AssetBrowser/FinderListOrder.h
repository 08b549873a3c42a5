#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include <QList>
#include <QSet>
#include <QString>

namespace Quilvane {

class LibraryFileEntry;

// The keys of one list row of the folder view: those of its library entry.
struct FinderListRow {
    QString name;
    // Full path; unique among the rows of one folder, so it names the row.
    QString path;
    int64_t modifiedMs = 0;
    int64_t size = 0;
    QString kindText;

    // The keys of a listed entry; an entry without a valid time reads as the epoch.
    static FinderListRow FromEntry(const LibraryFileEntry& entry);
};

// The list columns that sort.
enum FinderListColumn { kFinderNameColumn = 0, kFinderDateColumn = 1, kFinderSizeColumn = 2, kFinderTypeColumn = 3 };

// Names with a trailing number: prefixes in locale order, then the number.
bool NameWithNumberLess(const QString& a, const QString& b);
// File names with numbers inside: the digit runs from the first difference
// compare as numbers.
bool NaturalFileNameLess(const QString& a, const QString& b);

// Sorts with a merge of halves. The name orders above are no strict weak
// ordering (names whose numbers read alike are equal to names they differ
// from), which a quick sort may follow outside the range; a merge only ever
// compares elements inside it, whatever the order says.
template <class T, class Less>
void MergeSortRange(std::vector<T>& items, Less less)
{
    const size_t count = items.size();
    if (count < 2)
        return;
    std::vector<T> scratch(count);
    for (size_t width = 1; width < count; width *= 2) {
        for (size_t low = 0; low < count; low += 2 * width) {
            const size_t middle = std::min(low + width, count);
            const size_t high = std::min(low + 2 * width, count);
            size_t left = low, right = middle, out = low;
            while (left < middle && right < high)
                scratch[out++] = less(items[right], items[left]) ? items[right++] : items[left++];
            while (left < middle)
                scratch[out++] = items[left++];
            while (right < high)
                scratch[out++] = items[right++];
        }
        items.swap(scratch);
    }
}

// The search and the column order of the folder view's list rows. The view
// owns one and rebuilds its list frame when an operation says so; the hits
// are kept as paths, so that sorting a filtered list keeps the same rows shown.
class FinderListOrder {
public:
    void SetRows(const QList<FinderListRow>& rows);
    const QList<FinderListRow>& GetRows() const { return rows; }

    bool IsSearching() const { return searching; }
    // Filters the rows by a name that contains text (any case); true when
    // the list must be rebuilt. A search without a hit shows every row.
    bool Search(const QString& text);
    // Ends the filtering.
    void ClearSearch();
    bool IsFilterActive() const { return filterActive; }
    bool IsRowShown(const QString& path) const { return !filterActive || hitPaths.contains(path); }

    // Orders the rows by column (0 name, 1 date, 2 size, 3 type): the parent
    // row first, then the folders, then the files; for size the folders keep
    // their order. A row whose path is now neither folder nor file leaves
    // the list. True when the list must be rebuilt (always, as the design
    // rebuilds also for a column it does not sort by).
    bool Sort(int column, bool flag);
    // A header click: sorts sections 0 to 3 with the toggle and flips it;
    // true when the list must be rebuilt.
    bool OnHeaderSectionClicked(int section);
    bool GetSortToggle() const { return sortToggle; }

private:
    QList<FinderListRow> rows;
    QSet<QString> hitPaths;
    bool filterActive = false;
    bool searching = false;
    bool sortToggle = false;
};

} // namespace Quilvane
