#pragma once

#include <map>
#include <vector>

#include <QString>

namespace Quilvane {

class Element;

// The options of one 3D mesh import or export, as the mesh exchange dialog
// fills them; the importers and exporters take it as their one options
// argument. Callers that show no dialog build it with these defaults.
struct MeshExchangeOption {
    float scale = 1.0f;
    bool autoScale = false;
    float timeScale = 1.0f;
    // 0 unweld, 2 weld, 3 weld the patterns selected in the workspace.
    int weldType = 0;
    // The point component (0 x, 1 y, 2 z) that becomes output x, y and z.
    int axisX = 0;
    int axisY = 1;
    int axisZ = 2;
    bool matchUVLayout = false;
    bool invertX = false;
    bool invertY = false;
    bool invertZ = false;
    // Always set by the dialog; the writers that read it define it.
    bool firstFixedFlag = true;
    bool singleObject = false;
    bool secondFixedFlag = true;
    bool zipWithTextures = false;
    bool diffuseCombined = false;
    bool excludeAmbient = false;
    bool includeInnerShape = false;
    bool selectedOnly = false;
    bool saveMetaData = false;
    bool asciiFile = false;
    int fbxSdkVersion = 0;
    int textureSavingMethod = 0;
    // 1 FBX, 2 LXO, 0 any other file.
    int exportTarget = 0;
    int fps = 30;
    float sampleStep = 1.0f;
    bool relativeSample = false;
    float relativeSampleLow = 0.0f;
    float relativeSampleHigh = 0.0f;
    bool includeAvatarShape = true;
    std::vector<Element*> objects;
    std::map<Element*, QString> exportNames;
    int loadObjectType = 0;
    bool moveGarment = false;
    bool unifiedTexture = false;
    float textureSize = 2048.0f;
    // Millimetres.
    float seamFill = 1.0f;
    // Never written by the dialog.
    std::vector<Element*> unusedObjects;
    QString textureBakePath;
    float unusedValue = 30.0f;

    // With the print-layout switch on and the unified UV layout chosen,
    // objects whose mesh is a print overlay leave the object list.
    void RemovePrintOverlays();
};

} // namespace Quilvane
