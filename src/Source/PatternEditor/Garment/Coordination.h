#pragma once

#include <cstdio>

#include <cstdint>
#include <memory>
#include <vector>

#include <QImage>
#include <QString>

#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/MathTypes.h"
#include "Source/Ingredient/Element/Element.h"
#include "Source/PatternEditor/Shape/GrainLineInfo.h"

namespace Quilvane {

class ColorwayInfo;
class Material2D;

// One colourway of the document: for every holder of per-colourway rows, the
// row that holder shows in this colourway, list by list in the holders'
// order. The rows are shared with the holders, so a colourway taken out of
// the document keeps its rows alive until it is put back or dropped.
class Coordination : public Element {
public:
    using ColorList = std::vector<std::shared_ptr<ColorwayInfo>>;
    using MaterialList = std::vector<std::shared_ptr<Material2D>>;

    // index: the number of colourways the document held when this one was
    // made.
    explicit Coordination(const QString& name = QString(), const QImage& picture = QImage(), int index = 0);

    const QImage& GetPicture() const { return picture; }
    void SetPicture(const QImage& image) { picture = image; }
    QImage GetThumbnail() const { return picture; }
    void SetThumbnail(const QImage& image) { picture = image; }
    int GetIndex() const { return index; }
    void SetIndex(int value) { index = value; }
    // (−1, −1, −1, 1) means no main colour is set.
    vec4 GetMainColor() const { return mainColor; }
    void SetMainColor(const vec4& color) { mainColor = color; }

    // Lets go of every row; the colourway stays, with empty lists.
    void Clear();
    bool IsEmpty() const;

    // The lists, in the order the colourway record stores them.
    ColorList fabricRows;
    ColorList graphicRows;
    ColorList buttonHeadStyleRows;
    ColorList buttonHoleStyleRows;
    MaterialList stitchRows;
    ColorList zipperRows;
    MaterialList sliderRows;
    MaterialList pullerRows;
    ColorList stitchThreadRows;
    std::vector<GrainLineInfo> grainLines;
    // Element IDs of the owner of each row (the fabric) and of each grain
    // line (the shape), parallel to the lists above; empty where the rows
    // were not recorded with their owners. A colourway put back into a
    // changed document finds each owner's row by ID.
    std::vector<uint32_t> fabricRowOwners;
    std::vector<uint32_t> graphicRowOwners;
    std::vector<uint32_t> buttonHeadStyleRowOwners;
    std::vector<uint32_t> buttonHoleStyleRowOwners;
    std::vector<uint32_t> grainLineOwners;
    // Owners of the trim and stitch rows: the stitch entry of each stitch
    // row, the zipper of each zipper, slider and puller row, the fabric of
    // each stitch fabric row.
    std::vector<uint32_t> stitchRowOwners;
    std::vector<uint32_t> zipperRowOwners;
    std::vector<uint32_t> sliderRowOwners;
    std::vector<uint32_t> pullerRowOwners;
    std::vector<uint32_t> stitchThreadRowOwners;

private:
    QImage picture;
    int index;
    vec4 mainColor{-1.0f, -1.0f, -1.0f, 1.0f};
};

// The colourways of the document, one value per colourway; each entry's
// index is its position after every insert and erase.
class ColorWay : public std::vector<Coordination> {
public:
    ColorWay() = default;
    virtual ~ColorWay() = default;
    ColorWay(const ColorWay&) = default;
    ColorWay& operator=(const ColorWay&) = default;

    // Appends at index == count, else inserts before index; a larger index
    // is a programming error and is refused.
    void Insert(int index, const Coordination& colorway);
    // Ignored for an index outside the list.
    void Erase(int index);
    void Renumber();

    // The garment record's "mapColorWay": per colourway its name, main
    // colour and picture (PNG) in "listColorWay", and the current index.
    // The rows are not written: each holder's record keeps its own rows.
    void Save(KqVariantMap& map, int currentIndex) const;
    // Replaces the list by the record's colourways (entries that are not
    // maps are skipped) and gives the current index it stores, 0 when that
    // names no colourway read. A record with no colourway, or no list,
    // leaves the list empty and gives 0.
    int Load(const KqVariantMap& map);
    // The older garment stream's colourway names (the section is present
    // from stream version 249): replaces the list by colourways of those
    // names and gives the current index in currentIndex (0 when the stream
    // has none). Below that version the stream holds none: true, and the
    // list stays as it is. False, with the list unchanged, on a cut stream.
    bool ReadStream(FILE* file, int version, int& currentIndex);
};

} // namespace Quilvane
