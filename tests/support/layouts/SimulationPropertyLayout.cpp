/*
 * Joins fixed text pieces picked by version into one property file of three parts.
 */
#include "support/layouts/SimulationPropertyLayout.h"

#include <string>

namespace QuilvanixTest {

QByteArray SimulationPropertyText(int version)
{
    const std::string separator = version <= 4 ? "\n" : "|^^|";
    std::string text = "Version: " + std::to_string(version) + separator;
    text += version >= 6 ? " 0.02 3 1" : " 0.02 3";
    text += separator;
    text += "0.01 400000 2 0.5 1 2 3 0 -9000 0 60 2 1 0.001 1 0 1 1 0 1 0";
    text += version >= 2 ? " 1 0" : " 0";
    // The last part ends with a line break even in versions 5 and 6, where "|^^|" divides the
    // others.
    text += version <= 2 ? "\n" : version == 3 ? " 0 12.5\n" : " 0 12.5 0.002\n";
    return QByteArray::fromStdString(text);
}

} // namespace QuilvanixTest
