#pragma once

#include <QString>

namespace Quilvane {

// The length units of the translation boxes of the open, add and import
// options, in the order of their unit boxes: mm, cm, in, m, ft.
constexpr int kTranslationUnitCount = 5;

// The length unit code of a unit-box index; an index outside the box (a
// damaged stored choice) reads millimetres.
int TranslationUnitCode(int index);
// "mm", "cm", "in", "m" or "ft"; empty outside the box.
QString TranslationUnitText(int index);

} // namespace Quilvane
