/*
 * Turns one radiance formula into lighting images. Radiance adds soft boxes to a vertical gradient
 * for a given direction; the two face builders turn each texel into a direction with
 * FaceDirection, then average Radiance over a lobe through LobeMean or, for the sharp level,
 * sample it directly. Both pass their float rows to PortableFloatMap to be serialised. Background
 * has a formula of its own. Nothing is random or kept between calls.
 */
#include "tools/StudioEnvironment.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace Quilvane {

namespace {

constexpr double kPi = 3.14159265358979323846;

struct D3 {
    double x, y, z;
};
D3 Normalized(D3 a)
{
    const double l = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
    return {a.x / l, a.y / l, a.z / l};
}
double Dot(D3 a, D3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
D3 Cross(D3 a, D3 b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double SmoothStep(double e0, double e1, double x)
{
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// Soft boxes: direction, angular radius (radians), colour times intensity.
struct SoftBox {
    D3 direction;
    double radius;
    double r, g, b;
};
const SoftBox kBoxes[] = {
    {Normalized({-0.55, 0.55, 0.65}), 0.32, 3.2, 3.1, 3.0}, // key, front left
    {Normalized({0.75, 0.30, 0.55}), 0.38, 1.3, 1.3, 1.35}, // fill, front right
    {Normalized({0.10, 0.45, -0.90}), 0.26, 2.0, 2.0, 2.1}, // rim, behind
    {{0.0, 1.0, 0.0}, 0.45, 1.0, 1.0, 1.0}, // overhead
};

// The direction through texel (column, row) of a face, rows from the top.
D3 FaceDirection(int face, int column, int row, int size)
{
    // The added half aims at the texel's centre, so directions never lie on a face's edge: at size
    // 2 the columns give -0.5 and 0.5.
    const double sc = 2.0 * (column + 0.5) / size - 1.0;
    const double tc = 2.0 * (row + 0.5) / size - 1.0;
    switch (face) {
    case 0: return Normalized({1, -tc, -sc});
    case 1: return Normalized({-1, -tc, sc});
    case 2: return Normalized({sc, 1, tc});
    case 3: return Normalized({sc, -1, -tc});
    case 4: return Normalized({sc, -tc, 1});
    default: return Normalized({-sc, -tc, -1});
    }
}

// Deterministic, evenly spread sample points of the unit square.
double RadicalInverse(uint32_t bits)
{
    // Swapping halves, then bits, pairs, nibbles and bytes reverses all 32 bits, and the factor
    // 2^-32 makes them a fraction below 1. Inputs 1, 2 and 3 give 0.5, 0.25 and 0.75.
    bits = (bits << 16u) | (bits >> 16u);
    bits = ((bits & 0x55555555u) << 1u) | ((bits & 0xAAAAAAAAu) >> 1u);
    bits = ((bits & 0x33333333u) << 2u) | ((bits & 0xCCCCCCCCu) >> 2u);
    bits = ((bits & 0x0F0F0F0Fu) << 4u) | ((bits & 0xF0F0F0F0u) >> 4u);
    bits = ((bits & 0x00FF00FFu) << 8u) | ((bits & 0xFF00FF00u) >> 8u);
    return static_cast<double>(bits) * 2.3283064365386963e-10;
}

// The mean radiance over the lobe cos^exponent about n, by importance
// samples of that lobe.
void LobeMean(D3 n, double exponent, int samples, float out[3])
{
    // The helper axis must not be parallel to n, or the cross product is zero and normalising it
    // gives NaN. The single texel of face 2 at level 7 points exactly along (0, 1, 0).
    const D3 up = std::abs(n.y) < 0.999 ? D3{0, 1, 0} : D3{1, 0, 0};
    const D3 t = Normalized(Cross(up, n));
    const D3 b = Cross(n, t);
    double sum[3] = {0, 0, 0};
    for (int i = 0; i < samples; ++i) {
        const double u = (i + 0.5) / samples;
        const double v = RadicalInverse(static_cast<uint32_t>(i));
        // Inverts the lobe's cumulative distribution, so samples already fall in proportion to the
        // cosine power and a plain average needs no weights. At exponent 1, u = 0.25 gives
        // cosTheta 0.5, or 60 degrees.
        const double cosTheta = std::pow(u, 1.0 / (exponent + 1.0));
        const double sinTheta = std::sqrt(std::max(0.0, 1.0 - cosTheta * cosTheta));
        const double phi = 2.0 * kPi * v;
        const double a = sinTheta * std::cos(phi), c = sinTheta * std::sin(phi);
        const D3 d{a * t.x + c * b.x + cosTheta * n.x, a * t.y + c * b.y + cosTheta * n.y,
                   a * t.z + c * b.z + cosTheta * n.z};
        float rgb[3];
        StudioEnvironment::Radiance(d.x, d.y, d.z, rgb);
        for (int k = 0; k < 3; ++k)
            sum[k] += rgb[k];
    }
    for (int k = 0; k < 3; ++k)
        out[k] = static_cast<float>(sum[k] / samples);
}

void PutFloat(QByteArray& out, float value)
{
    // Shifting the bits out lowest byte first gives little-endian order on any host: 1.0f,
    // 0x3F800000, becomes 00 00 80 3F.
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const char bytes[4] = {char(bits & 0xFF), char((bits >> 8) & 0xFF), char((bits >> 16) & 0xFF),
                           char((bits >> 24) & 0xFF)};
    out.append(bytes, 4);
}

} // namespace

void StudioEnvironment::Radiance(double x, double y, double z, float rgb[3])
{
    // Ceiling to horizon to floor, warm above and neutral below.
    const double up = SmoothStep(-0.05, 0.9, y);
    const double down = SmoothStep(0.0, 0.5, -y);
    // The sums are not capped at 1: straight up, red is 0.92 from the gradient plus 1.0 from the
    // overhead box.
    double r = 0.50 + 0.42 * up - 0.28 * down;
    double g = 0.50 + 0.41 * up - 0.29 * down;
    double b = 0.52 + 0.40 * up - 0.31 * down;
    const D3 d{x, y, z};
    for (const SoftBox& box : kBoxes) {
        // Rounding can push the dot product of two unit vectors just past 1, where acos would
        // return NaN.
        const double angle = std::acos(std::clamp(Dot(d, box.direction), -1.0, 1.0));
        // A bright middle with edges that fade over a third of the radius.
        const double s = 1.0 - SmoothStep(box.radius * 0.65, box.radius, angle);
        r += s * box.r;
        g += s * box.g;
        b += s * box.b;
    }
    rgb[0] = static_cast<float>(r);
    rgb[1] = static_cast<float>(g);
    rgb[2] = static_cast<float>(b);
}

// Exponent 1 makes the lobe cosine-weighted. The mean carries no factor of pi, so uniform
// surroundings of radiance 1 would give 1.
QByteArray StudioEnvironment::IrradianceFace(int face)
{
    const int size = kIrradianceSize;
    std::vector<float> rgb(static_cast<size_t>(size) * size * 3);
    for (int row = 0; row < size; ++row)
        for (int column = 0; column < size; ++column)
            LobeMean(FaceDirection(face, column, row, size), 1.0, 512, &rgb[(size_t(row) * size + column) * 3]);
    return PortableFloatMap(size, size, rgb.data());
}

QByteArray StudioEnvironment::PrefilteredFace(int face, int level)
{
    // level must lie in 0 to kLevels - 1: the edge halves from 128 down to 1 at level 7, and one
    // more shift leaves 0.
    const int size = kLevelZeroSize >> level;
    std::vector<float> rgb(static_cast<size_t>(size) * size * 3);
    // Roughness k / 7 as a cosine-power lobe (alpha = roughness squared).
    const double roughness = static_cast<double>(level) / (kLevels - 1);
    // The floor keeps level 0 from dividing by zero, though that level ignores the exponent. Level
    // 1 gives alpha 1/49 and exponent 4800; level 7 gives 0, raised to 1, the irradiance map's
    // lobe.
    const double alpha = std::max(roughness * roughness, 1e-3);
    const double exponent = std::max(2.0 / (alpha * alpha) - 2.0, 1.0);
    for (int row = 0; row < size; ++row)
        for (int column = 0; column < size; ++column) {
            float* out = &rgb[(size_t(row) * size + column) * 3];
            if (level == 0) {
                // The sharp level: four samples per texel against jagged
                // box edges.
                float sum[3] = {0, 0, 0};
                for (int s = 0; s < 4; ++s) {
                    // Addresses the face at twice the resolution: texel 0 averages columns 0 and 1
                    // of 256, whose centres straddle its own.
                    const D3 d = FaceDirection(face, column * 2 + s % 2, row * 2 + s / 2, size * 2);
                    float one[3];
                    Radiance(d.x, d.y, d.z, one);
                    for (int k = 0; k < 3; ++k)
                        sum[k] += one[k] * 0.25f;
                }
                std::copy(sum, sum + 3, out);
            } else {
                LobeMean(FaceDirection(face, column, row, size), exponent, 128, out);
            }
        }
    return PortableFloatMap(size, size, rgb.data());
}

QImage StudioEnvironment::Background()
{
    const int width = 1920, height = 1080;
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const double v = static_cast<double>(y) / (height - 1);
        for (int x = 0; x < width; ++x) {
            // u runs from -0.8 to 0.8, so the glow peaks mid-width, a little above half height.
            // There level is about 206 - 26.1 + 18 = 197.9 and the pixel about (196, 198, 201).
            const double u = (static_cast<double>(x) / (width - 1) - 0.5) * 1.6;
            const double glow = std::exp(-(u * u + (v - 0.45) * (v - 0.45) * 2.5) * 2.0);
            const double level = 206.0 - 58.0 * v + 18.0 * glow;
            const auto channel = [&](double offset) {
                return static_cast<int>(std::lround(std::clamp(level + offset, 0.0, 255.0)));
            };
            line[x] = qRgb(channel(-2.0), channel(0.0), channel(3.0));
        }
    }
    return image;
}

QByteArray StudioEnvironment::PortableFloatMap(int width, int height, const float* rgb)
{
    // The negative scale marks little-endian data and must agree with PutFloat. A 32 by 32 face
    // takes 14 header bytes plus 12288.
    QByteArray out = QByteArray("PF\n") + QByteArray::number(width) + ' ' + QByteArray::number(height) + "\n-1.0\n";
    out.reserve(out.size() + qsizetype(width) * height * 12);
    for (int row = height - 1; row >= 0; --row)
        for (int i = 0; i < width * 3; ++i)
            PutFloat(out, rgb[size_t(row) * width * 3 + i]);
    return out;
}

} // namespace Quilvane
