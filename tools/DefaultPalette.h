#pragma once

#include <vector>

#include <QByteArray>
#include <QString>

#include "Source/Common/ColorSwatchFile.h"

namespace Quilvane {

// The shipped swatch palette, relative to the data folder.
inline const QString kDefaultPalettePath = QStringLiteral("Palette/Default_Palette.aco");

// The colours of the shipped palette, in the order the chips show them:
// white to black in neutrals and greys, a row of fabric neutrals, then twelve
// hues around the wheel, each light, mid and dark.
std::vector<SwatchColor> DefaultPaletteColors();

// The ".aco" bytes of those colours, as the program's own writer lays them out.
QByteArray DefaultPaletteBytes();

} // namespace Quilvane
