#pragma once

// The key and button codes of the view-control bindings, written out so that
// the tests check the values the settings and the Library hold.
namespace QuilvanixTest {

constexpr int kCtrl = 0x04000000;
constexpr int kAlt = 0x08000000;
constexpr int kShift = 0x02000000;
constexpr int kSpace = 32;
constexpr int kLeft = 1, kRight = 2, kMiddle = 4, kNone = 99;

} // namespace QuilvanixTest
