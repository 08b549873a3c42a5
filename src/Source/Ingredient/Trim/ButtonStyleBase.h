#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QImage>
#include <QString>

#include "Source/Ingredient/Element/Element.h"

namespace Quilvane {

class Fabric;
class TrimMatMesh;

// What the document library needs of a button or buttonhole style; the trim
// layer derives the styles with their meshes, readers and writers from it.
// A style shares its fabric. The default mark is set on the style that a new
// document creates as its default button or buttonhole; the Library holds
// one extra reference of that style.
class ButtonStyleBase : public Element {
public:
    ButtonStyleBase() = default;
    ~ButtonStyleBase() override;

    const std::shared_ptr<Fabric>& GetFabric() const { return fabric; }
    void SetFabric(std::shared_ptr<Fabric> value) { fabric = std::move(value); }

    // The picture that lists of styles show: the preview of the style's
    // fabric; empty without a fabric.
    QImage GetPreviewPixmap();

    bool HasDefaultMark() const { return defaultMark; }
    void SetDefaultMark(bool on) { defaultMark = on; }

    // The element material query: the style's fabric's face material in the
    // current colourway; null without a fabric.
    Material* GetMaterial(const unsigned int& face) override;
    // Gives the style's fabric an entry for every colourway of the document;
    // nothing here.
    virtual void RefreshColorwayMaterials();
    // Same parameters and the same fabric; here: the same fabric.
    virtual bool IsEquivalent(const ButtonStyleBase& other) const;

private:
    std::shared_ptr<Fabric> fabric;
    bool defaultMark = false;

    // Trim meshes
public:
    // The meshes that draw the style's button (not owned). They are kept by
    // element ID, so a mesh destroyed since reads as absent.
    void AddTrimMesh(TrimMatMesh* mesh);
    void ClearTrimMeshes() { trimMeshIDs.clear(); }
    // The live meshes, in the order added.
    std::vector<TrimMatMesh*> GetTrimMeshes() const;
    // Null when none is alive.
    TrimMatMesh* GetFirstTrimMesh() const;

private:
    std::vector<uint32_t> trimMeshIDs;
};

// Item kind codes of the two style kinds.
constexpr int kButtonHeadStyleType = 51;
constexpr int kButtonHoleStyleType = 52;

class ButtonHeadStyle : public ButtonStyleBase {
public:
    ButtonHeadStyle() { SetType(kButtonHeadStyleType); }
};

class ButtonHoleStyle : public ButtonStyleBase {
public:
    ButtonHoleStyle() { SetType(kButtonHoleStyleType); }
};

// Reads a style file (".btn" for a head style, ".bth" for a hole style) into
// a new style with the given default mark; null when the file does not
// read (the reader tells the user why). The trim layer installs it; without
// one no style file can be read.
using ButtonStyleReader = ButtonStyleBase* (*)(const QString& path, bool head, bool defaultMark);
void SetButtonStyleReader(ButtonStyleReader reader);
ButtonStyleBase* ReadButtonStyle(const QString& path, bool head, bool defaultMark);

} // namespace Quilvane
