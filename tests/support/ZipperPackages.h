#pragma once

#include <utility>
#include <vector>

#include <QByteArray>
#include <QString>

#include "Source/Cloth/Trim/ZipperSliderFile.h"
#include "tests/support/PresetPackages.h"

// Zipper slider (".zsd") and puller (".zpl") packages for the readers'
// tests and corpora, with fixed zip stamps: the same bytes on every run.

namespace QuilvanixTest {

// A 1 × 1 square at z = 0 and, in the puller marker group, a quad around
// (1.5, 2.5, 0): read at scale 9 the pivot is (13.5, 22.5, 0).
inline QByteArray SliderObj()
{
    return "mtllib Slider_01.mtl\n"
           "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n"
           "v 1 2 0\nv 2 2 0\nv 2 3 0\nv 1 3 0\n"
           "g body\nusemtl metal\nf 1 2 3 4\n"
           "g PULLER_POSITION\nf 5 6 7 8\n";
}

// A tab hanging down from its hinge at the origin.
inline QByteArray PullerObj()
{
    return "v -0.5 0 0\nv 0.5 0 0\nv 0.5 -2 0\nv -0.5 -2 0\ng tab\nf 1 2 3 4\n";
}

using PackageEntries = std::vector<std::pair<QByteArray, QByteArray>>;

inline PackageEntries SliderEntries()
{
    return {{"Slider_01.png", PngBytes(4)},
            {"Slider_01.obj", SliderObj()},
            {"Slider_01.mtl", "newmtl metal\nKd 0.5 0.5 0.5\nmap_Kd Slider_01.jpg\n"},
            {"Slider_01.jpg", PngBytes(2)}};
}

inline PackageEntries PullerEntries()
{
    return {{"Puller_01.png", PngBytes(3)}, {"Puller_01.obj", PullerObj()}};
}

// The entries zipped as the content of a slider or puller container.
inline bool WriteZipperPackage(const QString& path, bool isSlider, const PackageEntries& entries)
{
    return WriteContainer(
        path, isSlider ? Quilvane::ZipperSliderFile::kSliderFileKind : Quilvane::ZipperSliderFile::kPullerFileKind,
        ArchiveOf(entries));
}

} // namespace QuilvanixTest
