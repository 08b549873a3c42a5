#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "Source/Common/KqAssert.h"

namespace Quilvane {

// One row per colourway of the document, position = colourway index. Rows
// are shared so that a colourway taken out of the document keeps them for
// its undo. `Copy` makes a new row, a deep copy of the given one.
template <typename T>
class ColorwayRowList {
public:
    using Row = std::shared_ptr<T>;

    int GetRowCount() const { return static_cast<int>(rows.size()); }
    // Null (with an assertion) for an index outside the rows.
    Row GetRow(int index) const
    {
        const bool inside = index >= 0 && index < GetRowCount();
        kqAssert(inside, "Source/PatternEditor/ColorwayRowList", __LINE__);
        return inside ? rows[static_cast<size_t>(index)] : nullptr;
    }
    // Appends at the row count, else inserts before index; an index beyond
    // the count or a null row is a programming error and is refused.
    void InsertRow(int index, Row row)
    {
        const bool valid = index >= 0 && index <= GetRowCount() && row != nullptr;
        kqAssert(valid, "Source/PatternEditor/ColorwayRowList", __LINE__);
        if (valid)
            rows.insert(rows.begin() + index, std::move(row));
    }
    // Ignored for an index outside the rows.
    void RemoveRow(int index)
    {
        if (index >= 0 && index < GetRowCount())
            rows.erase(rows.begin() + index);
    }

protected:
    // `count` fresh rows, at least one (a holder made before the first
    // colourway still has its first row).
    explicit ColorwayRowList(int count)
    {
        for (int i = 0; i < std::max(1, count); ++i)
            rows.push_back(std::make_shared<T>());
    }
    ~ColorwayRowList() = default;

    // Row `current` (the current colourway); the first row when the list has
    // fewer rows (a colourway added without its rows). Null without rows.
    T* CurrentRow(int current) const
    {
        if (rows.empty())
            return nullptr;
        if (current < 0 || current >= GetRowCount())
            return rows.front().get();
        return rows[static_cast<size_t>(current)].get();
    }
    // Brings the list to count rows (at least one): missing rows are copies
    // of the first made by `copy`, extra rows are dropped.
    template <typename CopyRow>
    void ResizeRowsWith(int count, CopyRow copy)
    {
        count = std::max(1, count);
        if (rows.empty())
            rows.push_back(std::make_shared<T>());
        if (GetRowCount() > count)
            rows.resize(static_cast<size_t>(count));
        while (GetRowCount() < count)
            rows.push_back(copy(*rows.front()));
    }

    std::vector<Row> rows;
};

} // namespace Quilvane
