#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <QString>
#include <QStringList>

#include "Source/Ingredient/Element/ElementVector.h"
#include "Source/Ingredient/Material/Image.h"
#include "Source/Ingredient/Trim/ButtonPieces.h"
#include "Source/Ingredient/Trim/ButtonStyleLibrary.h"

namespace Quilvane {

class Arrangement;
class Camera;
class ColorWay;
class Element;
class Fabric;
class FabricLibrary;
class MatShape;
class Material;
class MergedGraph;
class MultiStitchProperty;
class Pan;
class PuckeringProperty;
class PuckeringPropertyLibrary;
class ResGarmentData;
class SceneProp;
class SeamAllowanceProperty;
class Shape;
class SketchEditor;
class SketchEditorList;
class StitchProperty;
class Texture;
class TopStitchStyleProperty;
class TopStitchStylePropertyLibrary;
class Transformer3D;
class ZipperSliderInfo;

// The document's item lists: its elements, fabrics, topstitch, puckering and
// button styles, the presets, the colourways and the sketch editors. The
// Library holds one; the lists of classes this header only declares are made
// by the constructor, where the classes are complete.
class LibraryStores {
public:
    LibraryStores();
    ~LibraryStores();
    LibraryStores(const LibraryStores&) = delete;
    LibraryStores& operator=(const LibraryStores&) = delete;

    // Topstitch and puckering styles: the store holds every style of its
    // kind; the listed views own nothing.
    std::unique_ptr<TopStitchStylePropertyLibrary> topStitchStore;
    std::unique_ptr<TopStitchStylePropertyLibrary> listedTopStitchStyles;
    std::unique_ptr<PuckeringPropertyLibrary> puckeringStore;
    std::unique_ptr<PuckeringPropertyLibrary> listedPuckeringStyles;

    std::shared_ptr<Fabric> currentFabric;
    std::unique_ptr<FabricLibrary> fabrics;
    std::unique_ptr<FabricLibrary> listedFabrics;
    std::unique_ptr<FabricLibrary> fabricsBeingWritten;

    // Document items: the render lists own their items; purges delete the
    // unreferenced ones.
    std::unique_ptr<Material> defaultMaterial;
    SceneObjectVector<Camera*> cameras;
    SceneObjectVector<MatShape*> materialShapes;
    ImageLibrary images{true};
    ElementVector<Shape*> shapes;
    ElementVector<Material*> materials;
    ElementVector<Texture*> textures;
    ElementVector<Element*> patterns{true};
    ElementVector<Element*> sewingGroups{true};
    ElementVector<Element*> secondSewingGroups{false};
    ElementVector<Element*> patternBlocks{true};
    ElementVector<Pan*> pans;
    ElementVector<Arrangement*> arrangements;
    std::map<uint32_t, std::unique_ptr<SceneProp>> sceneProps;
    std::map<uint32_t, QString> scenePropLinks;

    // Button styles: the library owns every style, the listed lists show them.
    ButtonHeadStyleLibrary buttonStyles{true};
    ButtonHeadStyleLibrary listedButtonStyles{false};
    ButtonHoleStyleLibrary buttonHoleStyles{true};
    ButtonHoleStyleLibrary listedButtonHoleStyles{false};
    ButtonHeadStyle* currentButtonStyle = nullptr;
    ButtonHoleStyle* currentButtonHoleStyle = nullptr;

    // Presets.
    std::vector<std::unique_ptr<ButtonHeadStyle>> buttonPresets;
    std::vector<std::unique_ptr<ButtonHoleStyle>> buttonHolePresets;
    std::vector<std::unique_ptr<ZipperSliderInfo>> zipperSliderPresets;
    std::vector<std::unique_ptr<ZipperSliderInfo>> zipperPullerPresets;
    std::vector<std::unique_ptr<StitchProperty>> stitchPresets;
    QStringList multiStitchPresetFiles;
    std::vector<std::unique_ptr<MultiStitchProperty>> multiStitchPresets;
    std::vector<SeamAllowanceProperty*> seamAllowancePresets;
    // Each holds a reference of the Library.
    std::vector<TopStitchStyleProperty*> topStitchPresets;
    std::vector<PuckeringProperty*> puckeringPresets;
    QStringList fabricPresetNames;
    std::unique_ptr<FabricLibrary> fabricPresets[2];

    std::unique_ptr<ColorWay> colorways;
    std::unique_ptr<ColorWay> savedColorways;
    int currentColorwayIndex = 0;

    std::unique_ptr<SketchEditorList> sketchEditors;
    SketchEditor* currentSketchEditor = nullptr;
    std::unique_ptr<Transformer3D> sketchDesignRoot;

    // The edge graph of the current cloth.
    std::unique_ptr<MergedGraph> mergedGraph;
    std::vector<std::unique_ptr<ResGarmentData>> garmentResolutions;

    // Copies of the working pan and arrangement lists taken when an avatar
    // file has been read; the reader makes them owning.
    ElementVector<Pan*> loadedPans;
    ElementVector<Arrangement*> loadedArrangements;
    // Lists the button code and the clipboard writer read; they own nothing.
    ButtonHeadStyleLibrary thirdButtonStyles{false};
    ButtonHoleStyleLibrary thirdButtonHoleStyles{false};
    QStringList stitchPresetFiles;
    // The zipper slider page's gauges, after its custom size.
    QStringList zipperSizeNames{"Custom", "#3", "#5", "#7", "#8", "#10"};

    // Each holds one reference of the Library.
    Image* currentImage = nullptr;
    Texture* webcamTexture = nullptr;
    ButtonPieces buttonPieces;
};

} // namespace Quilvane
