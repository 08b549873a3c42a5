/*
 * Builds a fixed list of named colours from constant tables and encodes it as swatch file bytes.
 * Greys and neutrals are copied from literal RGB rows, while the hues are computed by crossing
 * each hue with each tint in HSL. The byte function rebuilds the list on each call, so both
 * functions follow the same tables and no state is kept.
 */
#include "tools/DefaultPalette.h"

#include <array>

#include <QColor>

namespace Quilvane {
namespace {

struct NamedRgb {
    const char* name;
    int red;
    int green;
    int blue;
};

// Named by their percentage of white.
constexpr std::array<NamedRgb, 11> kGreys{{
    {"White", 255, 255, 255},
    {"Grey 95", 242, 242, 242},
    {"Grey 85", 217, 217, 217},
    {"Grey 75", 191, 191, 191},
    {"Grey 65", 166, 166, 166},
    {"Grey 50", 128, 128, 128},
    {"Grey 40", 102, 102, 102},
    {"Grey 30", 77, 77, 77},
    {"Grey 20", 51, 51, 51},
    {"Grey 10", 26, 26, 26},
    {"Black", 0, 0, 0},
}};

// The undyed and earth tones that most garments start from.
constexpr std::array<NamedRgb, 10> kNeutrals{{
    {"Ivory", 255, 250, 236},
    {"Cream", 243, 234, 210},
    {"Ecru", 225, 212, 182},
    {"Beige", 212, 192, 160},
    {"Sand", 194, 170, 130},
    {"Khaki", 166, 150, 110},
    {"Taupe", 138, 121, 104},
    {"Camel", 176, 132, 84},
    {"Chocolate", 92, 62, 42},
    {"Navy", 31, 42, 68},
}};

struct Hue {
    const char* name;
    int degrees;
};

constexpr std::array<Hue, 12> kHues{{
    {"Red", 0},
    {"Orange", 30},
    {"Yellow", 60},
    {"Chartreuse", 90},
    {"Green", 120},
    {"Spring Green", 150},
    {"Cyan", 180},
    {"Azure", 210},
    {"Blue", 240},
    {"Violet", 270},
    {"Magenta", 300},
    {"Rose", 330},
}};

// Saturation and lightness are fractions from 0 to 1, as QColor::fromHslF expects.
struct Tint {
    const char* name;
    double saturation;
    double lightness;
};

// Keep the size equal to the row count: a missing row would compile with a null name, which the
// name test below dereferences.
constexpr std::array<Tint, 3> kTints{{
    {"Light", 0.70, 0.80},
    {"", 0.75, 0.50},
    {"Dark", 0.75, 0.28},
}};

SwatchColor FromNamedRgb(const NamedRgb& entry)
{
    return SwatchColor{entry.red, entry.green, entry.blue, QString::fromLatin1(entry.name)};
}

} // namespace

std::vector<SwatchColor> DefaultPaletteColors()
{
    // Table order is the output order: 11 greys, 10 neutrals, then 12 x 3 tinted hues, 57 in all.
    std::vector<SwatchColor> colors;
    for (const NamedRgb& grey : kGreys)
        colors.push_back(FromNamedRgb(grey));
    for (const NamedRgb& neutral : kNeutrals)
        colors.push_back(FromNamedRgb(neutral));
    for (const Hue& hue : kHues) {
        for (const Tint& tint : kTints) {
            // Degrees become a fraction of the wheel, so Rose at 330 gives about 0.917.
            const QColor color = QColor::fromHslF(hue.degrees / 360.0, tint.saturation, tint.lightness);
            const QString hueName = QString::fromLatin1(hue.name);
            // A tint with an empty name leaves the bare hue name; otherwise the two join as in
            // "Light Red".
            const QString name =
                *tint.name == '\0' ? hueName : QString::fromLatin1(tint.name) + QLatin1Char(' ') + hueName;
            colors.push_back(SwatchColor{color.red(), color.green(), color.blue(), name});
        }
    }
    return colors;
}

// Returns an empty array if the writer gives no value.
QByteArray DefaultPaletteBytes()
{
    // Far fewer colours than the format holds, so the writer always answers.
    return AcoBytes(DefaultPaletteColors()).value_or(QByteArray());
}

} // namespace Quilvane
