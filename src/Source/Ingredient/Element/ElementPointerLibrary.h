#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <vector>

#include <QString>
#include <QStringList>

#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Element/ElementVector.h"

namespace Quilvane {

// The style-preset library: the document's puckering and topstitch styles.
// Besides the entries it keeps an optional companion list that receives every
// entry this library creates or copies (a listed view adds to its store this
// way). Only one of the two may own the entries. New entries are numbered
// after the listed ones ("Puckering 5", "Satin Copy 3").
//
// T must offer a constructor from a name, operator= and operator==, and read
// a preset file either through a LoadFromFile of its own or through
// Element::LoadPreset.
template <class T>
class ElementPointerLibrary : public ElementVector<T*> {
public:
    ElementPointerLibrary(bool ownsItems, SuperVector<T*>* companion)
        : ElementVector<T*>(ownsItems)
        , companion(companion)
    {
    }

    // Index of the first entry equal to item; unlike SuperVector::IndexOf a
    // null item finds a null entry. All bits set when absent.
    virtual unsigned int IndexOf(T* item) const
    {
        for (std::size_t i = 0; i < this->size(); ++i) {
            if ((*this)[i] == item)
                return static_cast<unsigned int>(i);
        }
        return static_cast<unsigned int>(-1);
    }

    // Index of the first entry whose value equals value; all bits set when none.
    virtual unsigned int IndexOfEqual(const T& value) const
    {
        for (std::size_t i = 0; i < this->size(); ++i) {
            const T* item = (*this)[i];
            if (item != nullptr && *item == value)
                return static_cast<unsigned int>(i);
        }
        return static_cast<unsigned int>(-1);
    }

    virtual void CollectListedSelected(std::vector<T*>& out) const
    {
        for (T* item : *this) {
            if (item != nullptr && item->IsListed() && item->IsSelected())
                out.push_back(item);
        }
    }

    virtual void SetCompanion(SuperVector<T*>* list) { companion = list; }
    SuperVector<T*>* GetCompanion() const { return companion; }

    // Reads one new entry per path. The entries go to loaded only, in path
    // order; one that does not load is deleted (its reader has already told
    // the user why). All entries of a call start with the same generated
    // name, which the preset file then replaces.
    virtual void LoadPresets(const QStringList& paths, std::vector<T*>& loaded)
    {
        for (const QString& path : paths) {
            T* item = CreateNew();
            if (ReadPresetFile(*item, path))
                loaded.push_back(item);
            else
                delete item;
        }
    }

    virtual void ReservedPathHook(int position, const QString& path)
    {
        Q_UNUSED(position);
        Q_UNUSED(path);
    }

    // Recompute the used-by-selection marks of the companion's entries and
    // the in-use marks of this library's entries; the style libraries give
    // them behaviour.
    virtual void MarkStylesOfSelection() {}
    virtual void MarkStylesInUse() {}

    // A name for a new entry that continues the numbering of the listed
    // entries: an empty request gives the default-item name in an empty
    // library and otherwise the stem and the next number ("Puckering 5");
    // "Satin" and "Satin Copy 2" both give the next "Satin Copy N"; any
    // other name gets " Copy N".
    QString MakeUniqueName(const QString& requested) const
    {
        if (requested.isEmpty())
            return MakeNameForEmptyRequest();

        const QString base = NameBase(requested);
        int highest = 0;
        for (const T* item : *this) {
            if (item == nullptr || !item->IsListed())
                continue;
            // The text between the first occurrence of the base and the
            // next one: " 3" for "Satin Copy 3" and the base "Satin Copy".
            const QString tail = item->GetName().section(base, 1, 1);
            if (tail.isEmpty())
                continue;
            const QStringList parts = tail.split(QLatin1Char(' '));
            int number = 0;
            if (parts.size() > 1 && ParseInteger(parts[1], number))
                highest = std::max(highest, number);
        }
        return base + QLatin1Char(' ') + QString::number(static_cast<qint64>(highest) + 1);
    }

    // The item's position among the listed entries (unlisted and null ones
    // skipped), as the library lists show it; -1 when it is not listed here.
    int VisibleIndexOf(const T* wanted) const
    {
        int position = 0;
        for (const T* item : *this) {
            if (item == nullptr || !item->IsListed())
                continue;
            if (item == wanted)
                return position;
            ++position;
        }
        return -1;
    }

    // A new entry with a fresh generated name; not inserted anywhere.
    T* CreateNew() const { return new T(MakeUniqueName(QString())); }

    // Appends a new entry to the companion, this library and added; it
    // becomes the only selected and the only default entry of the library.
    void AddNew(std::vector<T*>& added)
    {
        T* item = CreateNew();
        if (companion != nullptr)
            companion->push_back(item);
        this->push_back(item);
        added.push_back(item);

        this->DeselectAll();
        item->SelectUnlessLinkedSelected();
        UnmarkAllDefaults();
        item->MarkDefault();
    }

    // Duplicates the entries at the given indices, in the order given. Each
    // copy is appended before the next name is made, so copying one entry
    // twice gives two numbers. The copies end up selected, the copy of the
    // last index as the default. A bad index is a programming error: it is
    // reported and skipped, the other indices are still copied.
    void CopyItems(const std::vector<int>& indices, std::vector<T*>& added)
    {
        this->DeselectAll();
        UnmarkAllDefaults();

        for (std::size_t k = 0; k < indices.size(); ++k) {
            const int index = indices[k];
            const bool inRange = index >= 0 && static_cast<std::size_t>(index) < this->size();
            if (!inRange || (*this)[static_cast<std::size_t>(index)] == nullptr) {
                kqAssert(false, "Source/Ingredient/ElementPointerLibrary", __LINE__);
                continue;
            }
            const T* source = (*this)[static_cast<std::size_t>(index)];
            const QString name = MakeUniqueName(source->GetName());
            T* copy = CreateNew();
            *copy = *source;
            copy->SetName(name);
            copy->SelectUnlessLinkedSelected();
            if (k + 1 == indices.size())
                copy->MarkDefault();
            this->push_back(copy);
            added.push_back(copy);
            if (companion != nullptr)
                companion->push_back(copy);
        }
    }

    // The first entry marked as the default; null when none is.
    T* FindDefault() const
    {
        for (T* item : *this) {
            if (item != nullptr && item->IsDefault())
                return item;
        }
        return nullptr;
    }

private:
    QString MakeNameForEmptyRequest() const
    {
        // The texts of a fresh entry: its default-item name and name stem.
        const T fresh;
        if (this->empty())
            return fresh.GetDefaultItemName();

        int highest = 0;
        for (const T* item : *this) {
            if (item == nullptr || !item->IsListed())
                continue;
            const QStringList words = item->GetName().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            int number = 0;
            if (words.size() > 1 && words[0] == item->GetNameStem() && ParseInteger(words[1], number))
                highest = std::max(highest, number);
        }
        return fresh.GetNameStem() + QLatin1Char(' ') + QString::number(static_cast<qint64>(highest) + 1);
    }

    // The part of a requested name that the copy number follows: "Satin"
    // gives "Satin Copy", "Satin Copy 2" gives "Satin Copy", "Shirt 2"
    // gives "Shirt 2 Copy".
    static QString NameBase(const QString& requested)
    {
        const QStringList words = requested.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.isEmpty())
            return requested;
        int number = 0;
        if (!ParseInteger(words.last(), number))
            return requested + QStringLiteral(" Copy");
        if (words.size() < 2 || words[words.size() - 2].compare(QStringLiteral("Copy"), Qt::CaseInsensitive) != 0)
            return requested + QStringLiteral(" Copy");
        // Everything before the number, without the blanks that led to it.
        QString base = requested.left(requested.lastIndexOf(words.last()));
        while (base.endsWith(QLatin1Char(' ')))
            base.chop(1);
        return base;
    }

    static bool ParseInteger(const QString& text, int& value)
    {
        bool ok = false;
        value = text.toInt(&ok);
        return ok;
    }

    void UnmarkAllDefaults()
    {
        for (T* item : *this) {
            if (item != nullptr)
                item->UnmarkDefault();
        }
    }

    // A style with a preset reader of its own (the puckering style) is read
    // through it; the others through Element::LoadPreset.
    static bool ReadPresetFile(T& item, const QString& path)
    {
        if constexpr (requires {
                          {
                              item.LoadFromFile(path)
                              } -> std::convertible_to<bool>;
                      })
            return item.LoadFromFile(path);
        else
            return item.LoadPreset(path);
    }

    SuperVector<T*>* companion;
};

// The Library keeps, for each style kind, its current style library and a
// listed view: a non-owning library of the same kind without a companion,
// holding the listed entries in order. The Library's operations addressed by
// a kind marker are these, applied to the pair of that kind.

// Empties the view without deleting, then appends every non-null listed entry
// of the current library (none when there is no current library).
template <class T>
void RebuildListedView(const ElementPointerLibrary<T>* current, ElementPointerLibrary<T>& view)
{
    static_cast<std::vector<T*>&>(view).clear();
    if (current == nullptr)
        return;
    for (T* item : *current) {
        if (item != nullptr && item->IsListed())
            view.push_back(item);
    }
}

// Deletes the entries that nothing holds any more and rebuilds the view, so
// it never keeps a deleted entry; nothing without a current library.
template <class T>
void PurgeStyleEntries(ElementPointerLibrary<T>* current, ElementPointerLibrary<T>& view)
{
    if (current == nullptr)
        return;
    current->DeleteUnreferenced();
    RebuildListedView(current, view);
}

// Replaces out by the entries of the view, in order.
template <class T>
void CopyListedView(const ElementPointerLibrary<T>& view, std::vector<Element*>& out)
{
    out.assign(view.begin(), view.end());
}

// Unlists (and so deselects) every entry of the current library, then lists
// the elements of items that are styles of this kind and makes them the
// view, in the order of items; elements of other kinds are skipped.
template <class T>
void SetListedView(ElementPointerLibrary<T>* current, ElementPointerLibrary<T>& view,
                   const std::vector<Element*>& items)
{
    if (current != nullptr) {
        for (T* item : *current) {
            if (item != nullptr)
                item->Unlist();
        }
    }
    static_cast<std::vector<T*>&>(view).clear();
    for (Element* element : items) {
        T* item = dynamic_cast<T*>(element);
        if (item == nullptr)
            continue;
        item->List();
        view.push_back(item);
    }
}

} // namespace Quilvane
