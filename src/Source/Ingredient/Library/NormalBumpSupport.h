#pragma once

#include <optional>

namespace Quilvane {

class Library;

// Whether the graphics card check found what normal and bump maps need
// (frame buffer objects that could be made). Asking before the check ran is
// a programming error.
bool HasNormalBumpSupport(const Library& library);
// Whether HasNormalBumpSupport can answer: the check ran with the first 3D
// view's context, or a test answered in its place. Windows built before
// that (the property editor's pages at start-up) ask this first.
bool IsNormalBumpSupportKnown(const Library& library);

// Where there is no OpenGL to check (the offscreen widget tests), stands in
// for the check: HasNormalBumpSupport answers the value given; nullopt hands
// the question back to the check, as each test that answers does at its
// end.
void SetNormalBumpSupportForTests(std::optional<bool> supported);

} // namespace Quilvane
