#pragma once

#include <QString>

#include "Simulation/Base/MathTypes.h"

namespace Quilvane {

class FabricLibrary;

// How a garment, pattern-and-cloth stream, DXF or AMX file enters the
// pattern editor: the choices of one import, carried by value from where
// they are made to the code that performs it.
struct DXFImportOption {
    // Add the file's garment to the open one instead of opening it.
    bool add = false;
    // "Auto-Trace as Internal Lines".
    bool autoTrace = false;
    // With both a cutting line (layer 1) and a sew line (layer 14), the sew
    // line becomes the boundary.
    bool swapCuttingAndSewingLine = false;
    // An AMX file: the import's progress text says so.
    bool amx = false;
    // Arrange the new patterns in rows instead of at their file positions.
    bool autoDistribute = false;
    // Run "Optimize All Curve Points" within the "Import DXF" step.
    bool optimizeCurveFit = false;
    // A "Units" text in the file sets the scale (English 25.4, METRIC 1.0).
    bool autoScale = false;
    // Keep ANNOTATION texts and plain texts.
    bool importAnnotations = false;
    // Also read the file's pattern blocks (the garment record's modular
    // data). The garment loading of the scene graph turns it off.
    bool blocks = true;
    // "Import Draw Curve Points (When curve is not loaded)".
    bool importDrawCurvePoints = false;
    // Where along parametric lines the pattern XML import evaluates.
    float lineFraction = 0.0f;
    // 0 pattern-and-cloth stream (garment file), 1 DXF, 2 AMX, 3 PACX, 4
    // pattern block; the pattern editor's import takes 0, 1 and 2.
    int loadKind = 0;
    // From the file's length unit to millimetres.
    float scale = 1.0f;
    // Degrees: 0, −90 (clockwise) or 90 (counter-clockwise).
    float rotation = 0.0f;
    // Handed on by the AMX import only.
    float amxValue = 0.0f;
    // The file read; its folder holds the files stored beside it.
    QString filePath;
    // The pattern block file whose derived name filePath then holds.
    QString sourcePath;
    // Not owned.
    FabricLibrary* fabricLibrary = nullptr;
    // Kept with the record for the garment loading paths.
    int extraCount = 0;
    bool extraFlag = false;

    // As a garment load context (filled by the scene graph before a garment
    // file is read): the caller's load type, whether the file's modular
    // template replaces the editor's, the garment code of the package (0
    // when unavailable), the path as the caller gave it, and the placement
    // offset, whose x and y are the 2D placement when explicitOffset is set.
    int loadType = 0;
    bool modularTemplate = true;
    int garmentCode = 0;
    int reserved = 0;
    QString givenPath;
    vec3 offset = vec3(0.0f, 0.0f, 0.0f);
    bool explicitOffset = false;
};

} // namespace Quilvane
