#pragma once

#include <memory>
#include <vector>

#include <QImage>
#include <QString>

#include "Simulation/MathTypes.h"
#include "Source/Ingredient/Element.h"
#include "Source/PatternEditor/GrainLineInfo.h"

namespace Quilvane {

class ColorwayInfo;
class Material2D;

// One colourway of the document: per coloured item of the garment, the
// record that item shows in this colourway. The records are shared between
// copies of a colourway; Clear lets go of them.
class Coordination : public Element {
public:
    using ColorList = std::vector<std::shared_ptr<ColorwayInfo>>;
    using MaterialList = std::vector<std::shared_ptr<Material2D>>;

    // index: the number of colourways the document held when this one was
    // made.
    explicit Coordination(const QString& name = QString(), const QImage& picture = QImage(), int index = 0);

    const QImage& GetPicture() const { return picture; }
    void SetPicture(const QImage& image) { picture = image; }
    int GetIndex() const { return index; }

    // Lets go of every record; the colourway stays, with empty lists.
    void Clear();
    bool IsEmpty() const;

    // The lists, in the order the colourway record stores them.
    ColorList fabricColors;
    ColorList patternPartColors;
    ColorList buttonHeadColors;
    ColorList buttonHoleColors;
    MaterialList stitchMaterials;
    ColorList zipperColors;
    MaterialList sliderMaterials;
    MaterialList pullerMaterials;
    ColorList stitchFabricColors;
    std::vector<GrainLineInfo> grainLines;

private:
    QImage picture;
    int index;
};

// The colourways of the document, one value per colourway.
using ColorWay = std::vector<Coordination>;

} // namespace Quilvane
