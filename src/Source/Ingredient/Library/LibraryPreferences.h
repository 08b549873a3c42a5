#pragma once

#include <vector>

#include <QString>

#include "Source/Ingredient/PlugIn.h"

namespace Quilvane {

// The user's choices that the Library keeps as plain values: units, new
// cloth meshes, auto-save, the gizmo, the sewing-length check, arrangement
// display and the feature switches.
struct LibraryPreferences {
    // Display unit of lengths: 0 metre, 1 foot, 2 inch, 3 centimetre, 4
    // millimetre; button sizes may show in lignes.
    int lengthUnit = 4;
    bool useLigneSize = false;

    bool quadMeshPreference = false;
    float defaultParticleDistance = 20.0f;
    int refreshTextureType = 1;
    bool materialRefresh = true;

    // Minutes; the time of the last auto-save is set when the Library is made.
    // The preference's own default until the start-up reads it: a Library
    // that never reads it must not save after every edit.
    double autoSaveInterval = 3.0;
    int autoSaveFileType = 0;
    bool autoSaveEnabled = true;
    double lastAutoSaveTime = 0.0;

    int gizmoType = 0;
    float gizmoScale = 1.0f;
    int gizmoHandleSet = 0;

    float sewingLengthTolerance = 5.0f;
    float sewingRatioTolerance = 0.1f;
    bool checkSewingLength = true;
    bool checkSewingRatio = true;
    bool threadSeamLineColour = true;

    int arrangementType = 1;
    float arrangementPointRadius = 18.0f;

    bool spreadCutPatternsAutomatically = true;
    bool modularHiddenFunctions = false;
    bool automaticDrapingFunctions = false;

    QString dataFolder;
    QString publicAddressText;
    // The feature switches, numbered from 0.
    std::vector<PlugIn> plugIns;
};

} // namespace Quilvane
