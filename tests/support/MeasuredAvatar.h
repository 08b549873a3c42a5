#pragma once

// The small record avatar with a measure of each kind and both kinds of
// avatar tape laid on its body mesh. Header-only, for the fuzz target and
// the corpus generator as well.

#include "Source/Avatar/CircumAvatarTape.h"
#include "Source/Avatar/HeightMeasure.h"
#include "Source/Avatar/LinearAvatarTape.h"
#include "tests/support/RecordAvatar.h"

namespace QuilvanixTest {

struct MeasuredAvatar : RecordAvatar {
    MeasuredAvatar() : RecordAvatar(0, 0)
    {
        using namespace Quilvane;
        const std::vector<MeasurePoint> points = {{0, 0.25f, 0.25f}, {1, 0.5f, 0.25f}, {0, 0.1f, 0.8f}};
        TapeMeasure tape;
        tape.SetName(QStringLiteral("Arm"));
        tape.GetPoints() = points;
        CircumMeasure circum;
        circum.SetName(QStringLiteral("Chest"));
        circum.GetPoints() = points;
        HeightMeasure height;
        height.SetName(QStringLiteral("Height"));
        height.GetPoints() = {{0, 0.0f, 0.0f}, {0, 0.0f, 1.0f}};
        root->AddTapeMeasure(tape, skin);
        root->AddCircumMeasure(circum, skin);
        root->AddHeightMeasure(height, skin);
        root->AddCircumAvatarTape(circum, skin);
        root->AddLinearAvatarTape(tape, skin);
        Library::GetInstance()->ClearSelection();
    }
};

} // namespace QuilvanixTest
