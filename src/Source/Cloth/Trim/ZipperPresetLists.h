#pragma once

namespace Quilvane {

class Library;

// Fills the Library's slider and puller preset lists anew from the "*.zsd"
// files of ZipperSlider::GetSliderPresetFolder and the "*.zpl" files of
// ZipperSlider::GetPullerPresetFolder (by name, ignoring case), each as a
// ZipperSliderInfo of its kind; packages that do not read are left out. A
// preset folder that holds no package of its kind first receives a copy of
// the shipped one, so that a new user's lists are never empty.
void LoadZipperPresetLists(Library& library);

} // namespace Quilvane
