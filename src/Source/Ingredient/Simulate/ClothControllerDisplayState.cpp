/*
 * Stores the garment's display switches as keyed settings, reads them back and copies them between
 * instances. Load and Save walk the same tables, which pair a settings key with a member pointer,
 * so a switch entered in a table takes part in both directions. The floats and the display mode
 * stand outside the tables and need their own line in each method. Both methods open the same
 * nested group first, because the keys are relative to it.
 */
#include "Source/Ingredient/Simulate/ClothControllerDisplayState.h"

#include <cmath>

#include <QSettings>

#include "Source/Common/SettingsUtility.h"

namespace Quilvane {

namespace {

using S = ClothControllerDisplayState;
using BoolKey = SettingsBoolKey<S>;

// The settings are keyed: the order only shows in the stored file.
constexpr BoolKey kFirstBools[] = {
    {"ShowUserSpecifiedConstraint", &S::ShowUserSpecifiedConstraint},
    {"ShowConstraint", &S::ShowConstraint},
    {"ShowProximity", &S::ShowProximity},
    {"ShowEdgeProximity", &S::ShowEdgeProximity},
    {"ShowIntersection", &S::ShowIntersection},
    {"ShowCollision", &S::ShowCollision},
    {"ShowEdgeCollision", &S::ShowEdgeCollision},
    {"ShowSeamLine", &S::ShowSeamLine},
    {"ShowInternalLine", &S::ShowInternalLine},
    {"ShowPuckering", &S::ShowPuckering},
    {"ShowInternalPolygon", &S::ShowInternalPolygon},
    {"ShowSeamSpring", &S::ShowSeamSpring},
    {"ShowLineLength", &S::ShowLineLength},
    {"ShowMemo", &S::ShowMemo},
    {"ShowPatternName", &S::ShowPatternName},
    {"ShowBastingPoints", &S::ShowBastingPoints},
    {"ShowBasePolyline", &S::ShowBasePolyline},
};

constexpr BoolKey kStyleLineBools[] = {
    {"ShowStyleLine", &S::ShowStyleLine},
    {"ShowStyleLineSilhouette", &S::ShowStyleLineSilhouette},
};

constexpr BoolKey kLastBools[] = {
    {"ShowPiping", &S::ShowPiping},
    {"ShowButton", &S::ShowButton},
    {"ShowGarmentMeasure", &S::ShowGarmentMeasure},
    {"ShowCutLine3DPattern", &S::ShowCutLine3DPattern},
    {"ShowCutLine3DAvatar", &S::ShowCutLine3DAvatar},
};

const char* const kColorKeys[4] = {"StyleLineColor_R", "StyleLineColor_G", "StyleLineColor_B", "StyleLineColor_A"};
constexpr float kColorDefaults[4] = {0.0f, 0.0f, 0.0f, 1.0f};

// The two groups stay open for the caller, so the settings object passed in should be a local one
// that serves only this class's keys.
void OpenGroup(QSettings& settings)
{
    settings.beginGroup(QStringLiteral("Status"));
    settings.beginGroup(QStringLiteral("Cloth Display State"));
}

// A stored key first resets the member to its default; a finite number then
// replaces it.
void LoadFloat(QSettings& settings, const char* key, float fallback, float& member)
{
    const QString name = QLatin1String(key);
    if (!settings.contains(name))
        return;
    member = fallback;
    double value = 0.0;
    // The check is made on the narrowed value: 1e300 is finite as a double but not as a float, so
    // the default set above stays.
    if (ReadSettingDouble(settings, name, value) && std::isfinite(static_cast<float>(value)))
        member = static_cast<float>(value);
}

} // namespace

void ClothControllerDisplayState::CopyFrom(const ClothControllerDisplayState& other)
{
    // The assignment below overwrites the whole object, the private render, display and fit-map
    // modes included, so the three switches to keep are set aside first and put back after it.
    const bool puckering = ShowPuckering;
    const bool cutLinePattern = ShowCutLine3DPattern;
    const bool cutLineAvatar = ShowCutLine3DAvatar;
    *this = other;
    ShowPuckering = puckering;
    ShowCutLine3DPattern = cutLinePattern;
    ShowCutLine3DAvatar = cutLineAvatar;
}

void ClothControllerDisplayState::Load()
{
    QSettings settings;
    OpenGroup(settings);
    LoadSettingBools(settings, *this, kFirstBools);
    LoadFloat(settings, "BastingOpacity", 0.4f, BastingOpacity);
    LoadSettingBools(settings, *this, kStyleLineBools);
    LoadFloat(settings, "StyleLineWidth", 1.0f, StyleLineWidth);
    for (int i = 0; i < 4; ++i)
        LoadFloat(settings, kColorKeys[i], kColorDefaults[i], StyleLineColor[i]);
    LoadSettingBools(settings, *this, kLastBools);

    int mode = 0;
    // A stored 3 sets both modes to 3, while a stored 7 leaves both as they were. The fit-map mode
    // is not touched.
    if (ReadSettingInt(settings, QStringLiteral("DisplayMode"), mode) && mode >= 0 && mode <= 4) {
        renderMode = mode;
        displayMode = mode;
    }
}

void ClothControllerDisplayState::Save() const
{
    QSettings settings;
    OpenGroup(settings);
    SaveSettingBools(settings, *this, kFirstBools);
    settings.setValue(QStringLiteral("BastingOpacity"), BastingOpacity);
    SaveSettingBools(settings, *this, kStyleLineBools);
    settings.setValue(QStringLiteral("StyleLineWidth"), StyleLineWidth);
    for (int i = 0; i < 4; ++i)
        settings.setValue(QLatin1String(kColorKeys[i]), StyleLineColor[i]);
    SaveSettingBools(settings, *this, kLastBools);
    // Load gives this one value to both modes, so a render mode that differs from it at saving
    // time does not come back.
    settings.setValue(QStringLiteral("DisplayMode"), displayMode);
}

} // namespace Quilvane
