#pragma once

#include <vector>

#include <QString>

#include "Source/Common/LengthUnit.h"
#include "Source/Ingredient/PlugIn.h"

namespace Quilvane {

// What the auto-save writes: the project, or the garment package when the
// preference says "garment".
enum AutoSaveFileType : int {
    kAutoSaveProject = 0,
    kAutoSaveGarmentPackage = 1,
};

// The 3D gizmo: one gizmo with every handle, or divided into handle sets
// that the keys Q, W and E choose.
enum GizmoTypeCode : int {
    kGizmoUnified = 0,
    kGizmoDivided = 1,
};

// The user's choices that the Library keeps as plain values: units, new
// cloth meshes, auto-save, the gizmo, the sewing-length check, arrangement
// display and the feature switches.
struct LibraryPreferences {
    // Display unit of lengths (a LengthUnitCode); button sizes may show in
    // lignes.
    int lengthUnit = kUnitMillimetre;
    bool useLigneSize = false;

    bool quadMeshPreference = false;
    float defaultParticleDistance = 20.0f;
    int refreshTextureType = 1;
    bool materialRefresh = true;

    // Minutes; the time of the last auto-save is set when the Library is made.
    // The preference's own default until the start-up reads it: a Library
    // that never reads it must not save after every edit.
    double autoSaveInterval = 3.0;
    int autoSaveFileType = kAutoSaveProject;
    bool autoSaveEnabled = true;
    double lastAutoSaveTime = 0.0;

    int gizmoType = kGizmoUnified;
    float gizmoScale = 1.0f;
    int gizmoHandleSet = 0; // a Gizmo::HandleSet, every handle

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
