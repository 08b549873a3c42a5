#pragma once

#include <QByteArray>
#include <QImage>

namespace Quilvane {

// The scene's default surroundings, computed from a few formulas: a soft
// photo-studio gradient (bright ceiling, grey horizon, darker floor) with
// four large soft boxes. From it come the cube-map images that the scene's
// image-based lighting reads (Y up, faces in the order +X, -X, +Y, -Y, +Z,
// -Z, rows top first as cube maps take them) and the 3D window's background
// picture.
class StudioEnvironment {
public:
    // Faces of the mip chain, level 0 being kLevelZeroSize square.
    static constexpr int kLevels = 8;
    static constexpr int kLevelZeroSize = 128;
    static constexpr int kIrradianceSize = 32;

    // Radiance seen in the direction (x, y, z), a unit vector.
    static void Radiance(double x, double y, double z, float rgb[3]);

    // The irradiance map that lights diffuse surfaces: per texel the mean
    // radiance over the cosine-weighted hemisphere about its direction.
    static QByteArray IrradianceFace(int face);
    // Level k of the map for glossy reflections: the radiance blurred over
    // a lobe that widens with k (level 0 sharp, level 7 nearly diffuse).
    static QByteArray PrefilteredFace(int face, int level);
    // The 3D window's background: a soft vertical grey gradient.
    static QImage Background();

    // A Portable Float Map of RGB rows, top row first in rgb (the file
    // stores the bottom row first, little-endian).
    static QByteArray PortableFloatMap(int width, int height, const float* rgb);
};

} // namespace Quilvane
