#pragma once

// Physical-property presets (".PSP") as older writers made them. Versions 1
// to 3 are text: "Version: n", the quoted name, the numbers (7 in version 1
// ending the line, 10 and 11 in versions 2 and 3 ending with "|^^|").
// Versions 4 and above are a binary body in a container: the version, the
// length-prefixed name, the floats in file order (11 in version 4, whose last
// is not used, 10 in version 5, 12 from version 6 with two buckling ratios
// and two buckling stiffnesses).

#include <string>
#include <vector>

#include <QByteArray>

namespace QuilvanixTest {

QByteArray TextPreset(int version, const std::string& name, const std::vector<float>& values,
                      const char* lineEnd = "\n");

QByteArray BinaryPresetBody(int version, const std::string& name, const std::vector<float>& values);

} // namespace QuilvanixTest
