#pragma once

#include <QByteArray>

namespace Quilvane {

// The style file that holds every display setting at its built-in default,
// one element per row of the field table that a file can name. Attributes
// read by integer reading are written rounded to whole numbers, which keeps
// every loaded value within 0.5/255 of its default. The program only reads
// style files; this serves the generator of the shipped file and the tests.
QByteArray MakeDefaultStyleFile();

} // namespace Quilvane
