/*
 * Converts between integer slider positions and physical property values, and gives simulation
 * presets their display names. The two public conversions pick a table or a plain factor by
 * property kind. The tables are piecewise linear and grow steeper towards the ends, so a slider is
 * fine for small values and still reaches large ones. The ToUI functions compare against the
 * values that the FromUI breakpoints produce, so a changed breakpoint, scale or base has to be
 * carried into both directions.
 */
#include "Source/Common/FabricSliderTables.h"

#include <cmath>

#include <QObject>

#include "Source/Common/SaturatingCast.h"

namespace Quilvane {

namespace {

// Segments subtract the breakpoint on the integer position and convert the
// difference afterwards, so that every value is exact in single precision.
float Step(int value, int breakpoint, float scale, float base)
{
    // In StretchFromUI, position 30 with breakpoint 27, scale 10000 and base 100000 gives 3 *
    // 10000 + 100000 = 130000.
    return static_cast<float>(value - breakpoint) * scale + base;
}

// Each segment's base is the value at the end of the one before, which keeps the curve continuous:
// position 9 gives 10000, and the next segment starts from there. Positions from 99 up all give
// 10000000.
float StretchFromUI(int v)
{
    if (v <= 0)
        return 1000.0f;
    if (v <= 9)
        return static_cast<float>(v) * 1000.0f + 1000.0f;
    if (v <= 27)
        return Step(v, 9, 5000.0f, 10000.0f);
    if (v <= 57)
        return Step(v, 27, 10000.0f, 100000.0f);
    if (v <= 93)
        return Step(v, 57, 100000.0f, 400000.0f);
    if (v <= 99)
        return Step(v, 93, 1000000.0f, 4000000.0f);
    return 10000000.0f;
}

// Starts at 0, unlike stretch, and ends on an uneven step: position 98 gives 1700000, 99 and up
// 2000000.
float BendingFromUI(int v)
{
    if (v <= 0)
        return 0.0f;
    if (v <= 10)
        return static_cast<float>(v) * 10.0f;
    if (v <= 28)
        return Step(v, 10, 50.0f, 100.0f);
    if (v <= 48)
        return Step(v, 28, 100.0f, 1000.0f);
    if (v <= 65)
        return Step(v, 48, 1000.0f, 3000.0f);
    if (v <= 83)
        return Step(v, 65, 10000.0f, 20000.0f);
    if (v <= 98)
        return Step(v, 83, 100000.0f, 200000.0f);
    // The table tops out at 99, one step before the others.
    return 2000000.0f;
}

// The same curve as DensityPerSquareMetreFromUI at a millionth of the scale: position 87 gives
// 0.0009 here and 900 there.
float DensityFromUI(int v)
{
    if (v <= 0)
        return 0.00003f;
    if (v <= 87)
        return static_cast<float>(v) / 100000.0f + 0.00003f;
    if (v <= 99)
        return static_cast<float>(v - 87) / 10000.0f + 0.0009f;
    return 0.0021f;
}

float DensityPerSquareMetreFromUI(int v)
{
    if (v <= 0)
        return 30.0f;
    if (v <= 87)
        return static_cast<float>(v) * 10.0f + 30.0f;
    if (v <= 99)
        return Step(v, 87, 100.0f, 900.0f);
    return 2100.0f;
}

// Symmetric about 0: linear from -50 to 50, steeper beyond.
float PressureFromUI(int v)
{
    if (v <= -100)
        return -1500.0f;
    if (v <= -71)
        return static_cast<float>(v + 70) * 1400.0f / 30.0f - 100.0f;
    if (v <= -51)
        return static_cast<float>(v + 50) * 50.0f / 20.0f - 50.0f;
    if (v <= 50)
        return static_cast<float>(v);
    if (v <= 70)
        return static_cast<float>(v - 50) * 50.0f / 20.0f + 50.0f;
    // A step is worth 1400 / 30 here, about 46.7: position 85 gives 15 * 1400 / 30 + 100 = 800.
    if (v <= 99)
        return static_cast<float>(v - 70) * 1400.0f / 30.0f + 100.0f;
    return 1500.0f;
}

// Rounds halves upwards, also below zero: 2.5 gives 3 and -2.5 gives -2.
int Nearest(float x)
{
    return SaturatingCast<int>(std::floor(x + 0.5f));
}

int Nearest(double x)
{
    return SaturatingCast<int>(std::floor(x + 0.5));
}

int Floor(float x)
{
    return SaturatingCast<int>(std::floor(x));
}

// Keeps the position within 0 to 99, so a ratio of 1.0, nearest position 100, reads as 99.
int ClampRatioPosition(int position)
{
    if (position < 0)
        return 0;
    return position >= 100 ? 99 : position;
}

// The ranges must be tested in ascending order, as each test relies on the earlier ones having
// failed. A value between two positions goes to the nearest: 12000 lies 0.4 of a step past
// position 9 and gives 9, 13000 lies 0.6 past it and gives 10.
int StretchToUI(float value)
{
    if (value <= 1000.0f)
        return 0;
    if (value <= 10000.0f)
        return Nearest((value - 1000.0f) / 1000.0f);
    if (value <= 100000.0f)
        return Nearest((value - 10000.0f) / 5000.0f) + 9;
    if (value <= 400000.0f)
        return Nearest((value - 100000.0f) / 10000.0f) + 27;
    if (value <= 4000000.0f)
        return Nearest((value - 400000.0f) / 100000.0f) + 57;
    if (value <= 10000000.0f)
        return Nearest((value - 4000000.0f) / 1000000.0f) + 93;
    return 99;
}

int BendingToUI(float value)
{
    if (value <= 0.0f)
        return 0;
    if (value <= 100.0f)
        return Nearest(value / 10.0f);
    if (value <= 1000.0f)
        return Nearest((value - 100.0f) / 50.0f) + 10;
    if (value <= 3000.0f)
        return Nearest((value - 1000.0f) / 100.0f) + 28;
    if (value <= 20000.0f)
        return Nearest((value - 3000.0f) / 1000.0f) + 48;
    if (value <= 200000.0f)
        return Nearest((value - 20000.0f) / 10000.0f) + 65;
    // The limit is the value of position 98; whatever lies above it reads as 99, even short of
    // 2000000.
    if (value <= 1700000.0f)
        return Nearest((value - 200000.0f) / 100000.0f) + 83;
    return 99;
}

int DensityToUI(float value)
{
    if (value <= 0.00003f)
        return 0;
    if (value <= 0.0009f)
        return Nearest((value - 0.00003f) * 100000.0f);
    if (value <= 0.0021f)
        return Nearest((value - 0.0009f) * 10000.0f) + 87;
    return 99;
}

// In double precision: the float steps of 0.1 and 0.01 would misplace
// exact breakpoints such as 900.
int DensityPerSquareMetreToUI(double value)
{
    if (value <= 30.0)
        return 0;
    if (value <= 900.0)
        return Nearest((value - 30.0) * 0.1);
    if (value <= 2100.0)
        return Nearest((value - 900.0) * 0.01) + 87;
    return 99;
}

int PressureToUI(float value)
{
    if (value >= 1500.0f)
        return 100;
    if (value > 100.0f)
        return Floor((value - 100.0f) * 30.0f / 1400.0f + 70.0f);
    if (value > 50.0f)
        return Floor((value - 50.0f) * 20.0f / 50.0f + 50.0f);
    if (value >= -50.0f)
        return Floor(value);
    if (value >= -100.0f)
        return Floor((value + 50.0f) * 20.0f / 50.0f - 50.0f);
    if (value > -1500.0f)
        return Floor((value + 100.0f) * 30.0f / 1400.0f - 70.0f);
    return -100;
}

} // namespace

// Kinds with a plain factor do not limit the position: 150 for kSliderFriction gives 1.5. An
// unknown kind gives 0.
float PhysicalPropertyFromUIValue(int value, int kind)
{
    switch (kind) {
    case kSliderStretchWeft:
    case kSliderStretchWarp:
    case kSliderShear: return StretchFromUI(value);
    case kSliderBendingWeft:
    case kSliderBendingWarp:
    case kSliderSolidifyStrength: return BendingFromUI(value);
    case kSliderBucklingRatioWeft:
    case kSliderBucklingRatioWarp: return static_cast<float>(value) / 100.0f;
    case kSliderBucklingStiffnessWeft:
    case kSliderBucklingStiffnessWarp:
    case kSliderFriction: return static_cast<float>(value) * 0.01f;
    case kSliderInternalDamping: return static_cast<float>(value) / 10000.0f;
    case kSliderSolverDensity: return DensityFromUI(value);
    case kSliderDensity: return DensityPerSquareMetreFromUI(value);
    case kSliderPressure: return PressureFromUI(value);
    case kSliderLinearFifth: return static_cast<float>(value) * 0.2f;
    default: return 0.0f;
    }
}

int PhysicalPropertyToUIValue(float value, int kind)
{
    // A NaN would fall through every range to the top of the scale.
    if (std::isnan(value))
        return 0;
    switch (kind) {
    case kSliderStretchWeft:
    case kSliderStretchWarp:
    case kSliderShear: return StretchToUI(value);
    case kSliderBendingWeft:
    case kSliderBendingWarp:
    case kSliderSolidifyStrength: return BendingToUI(value);
    case kSliderBucklingRatioWeft:
    case kSliderBucklingRatioWarp: return ClampRatioPosition(Nearest(value * 100.0f));
    case kSliderBucklingStiffnessWeft:
    case kSliderBucklingStiffnessWarp:
    case kSliderFriction: return Nearest(value * 100.0f);
    case kSliderInternalDamping: return ClampRatioPosition(Nearest(value * 10000.0f));
    case kSliderSolverDensity: return DensityToUI(value);
    case kSliderDensity: return DensityPerSquareMetreToUI(static_cast<double>(value));
    case kSliderPressure: return PressureToUI(value);
    // Rounds down as pressure does: 1.5 becomes 7.5 and gives 7.
    case kSliderLinearFifth: return Floor(value * 5.0f);
    default: return 0;
    }
}

// The match is exact and case-sensitive; other names, an empty one included, show as Custom. Each
// text is a literal inside tr so that Qt's translation tools can extract it.
QString GetSimulationPresetDisplayName(const QString& presetName)
{
    if (presetName == QLatin1String("Complete"))
        return QObject::tr("Complete");
    if (presetName == QLatin1String("Nonlinear"))
        return QObject::tr("Complete (Nonlinear)");
    if (presetName == QLatin1String("Normal"))
        return QObject::tr("Normal");
    return QObject::tr("Custom");
}

} // namespace Quilvane
