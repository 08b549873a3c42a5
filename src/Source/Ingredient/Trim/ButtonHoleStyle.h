#pragma once

#include <memory>

#include <QString>

#include "Simulation/Base/KqVariant.h"
#include "Source/Ingredient/Trim/ButtonStyleBase.h"

namespace Quilvane {

class KqVariantMap;
class PrintTexture;

// A buttonhole: an image placed on the pattern as a print, with its fabric
// and its width; it travels as a .bth package. The style's fabric is its
// print's; a style without a print (a package without an image) has none.
class ButtonHoleStyle : public ButtonStyleBase {
public:
    ButtonHoleStyle();
    // The default style, a copy of other's print, then CopyFrom (other,
    // true, copyName).
    ButtonHoleStyle(const ButtonHoleStyle& other, bool copyName);
    ButtonHoleStyle& operator=(const ButtonHoleStyle&) = delete;
    ~ButtonHoleStyle() override;

    // The print's material; null without a print.
    Material* GetMaterial(const unsigned int& face) override;
    // Also the print's materials.
    void CollectMaterials(std::vector<Material*>& materials) override;
    // The print's fabric; empty without a print.
    std::shared_ptr<Fabric> GetFabric() override;
    std::shared_ptr<Fabric> GetFabricConst() const override;
    int GetIndexInLibrary() const override;
    // The print becomes w wide, keeping its aspect, and every buttonhole of
    // the style takes the new size. Without a print only the width is kept.
    void SetWidth(float width) override;
    void SetThickness(float thickness) override;
    // SetWidth (w); the thickness is not used.
    void SetSize(float width, float thickness) override;

    // The print; null without an image.
    PrintTexture* GetPrintTexture() const { return printTexture.get(); }
    // Takes the print (null removes it), of the given size.
    void SetPrintTexture(std::unique_ptr<PrintTexture> print, const vec2& size);
    // Width and height of the print in millimetres; (0, 0) without a print.
    vec2 GetPrintSize() const { return printSize; }
    void SetPrintSize(const vec2& size) { printSize = size; }

    // Replaces the fabric, the look of the buttonholes of the style and the
    // attributes by other's (the print size too when copyPrintSize). Nothing
    // without a print.
    void CopyFrom(const ButtonHoleStyle& other, bool copyPrintSize, bool copyName);

    const QString& GetFilePath() const { return filePath; }
    void SetFilePath(const QString& path) { filePath = path; }

    static ButtonHoleStyle* GetDocumentStyle(unsigned int i);

    // The project form: "mapButtonStyleBase", and with a print
    // "v2PrintTextureInitialSize" and "mapFabric".
    void SaveToMap(KqVariantMap& map);
    // Reads the project form; always true.
    bool LoadFromMap(const KqVariantMap& map);

    // --- Style packages (.bth). ---
    ButtonHoleStyle(const QString& path, bool isDefault, bool suspendViews, unsigned int versionOverride, bool& ok,
                    bool useVersionOverride, bool loadImage);
    // Replaces the content by the package's; false (style unchanged, W14011
    // logged) when it does not read.
    bool LoadFromFile(const QString& path, bool applySize, bool copyName);
    void ResetToDefault();
    bool SaveToFile(const QString& path, QString& error);

private:
    std::unique_ptr<PrintTexture> printTexture;
    vec2 printSize{0.0f, 0.0f};
    QString filePath;
};

} // namespace Quilvane
