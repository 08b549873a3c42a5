#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include "Source/Ingredient/KqColor.h"

namespace Quilvane {

// One named colour of a palette list. Lists hold pointers; whoever holds a
// list owns its entries and frees them with DeletePaletteColorEntries.
class PaletteColorEntry {
public:
    PaletteColorEntry() = default;
    // The colour from a colour-space code (kSwatchSpace..., see
    // ColorSwatchFileVersions.h) and its values: RGB a, b, c; HSV a, b, c;
    // CMYK a, b, c, d; Lab as RGB; grayscale a, a, a; white for any other
    // code. Always opaque.
    PaletteColorEntry(int space, int a, int b, int c, int d, const QString& name);
    virtual ~PaletteColorEntry() = default;

    bool IsSelected() const { return selected; }
    void Select() { selected = true; }
    void Deselect() { selected = false; }

    // Name and colour; the selected flag stays.
    void Assign(const PaletteColorEntry& other);
    void SetColor(const QColor& value) { color = value; }
    QColor GetQColor() const { return color; }
    const QString& GetName() const { return name; }
    void SetName(const QString& text) { name = text; }
    // Red, green, blue and alpha as fractions of 1, and the name.
    KqColor ToKqColor() const;

private:
    QString name;
    QColor color;
    bool selected = false;
};

using PaletteColorEntryList = QList<PaletteColorEntry*>;

// Deletes every entry and empties the list.
void DeletePaletteColorEntries(PaletteColorEntryList& list);

// Moves the entry at source so that it stands just before the entry that
// was at target (at the end for a target of the list's size). False, with
// the list unchanged, for an index outside it; moving an entry before itself
// or before its successor changes nothing.
bool MovePaletteEntryBefore(PaletteColorEntryList& list, int source, int target);

} // namespace Quilvane
