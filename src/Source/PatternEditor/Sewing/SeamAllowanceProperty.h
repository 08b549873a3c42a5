#pragma once

#include <cstdio>
#include <memory>
#include <set>

#include <QImage>
#include <QString>
#include <QStringList>

#include "Source/Ingredient/Element/Element.h"

namespace Quilvane {

class PuckeringProperty;

// A named seam-allowance style: a few settings and an owned puckering style
// (type code 48) that gives the allowance its wrinkled look. The document
// keeps a list of them, one named "None"; they are read from ".sap" preset
// files and, embedded, from older topstitch style records.
class SeamAllowanceProperty : public Element {
public:
    static constexpr int kElementType = 47;

    // "None", seam type 3, a puckering style of preset type 1.
    SeamAllowanceProperty();
    // A default style named name (display name too; "None" when empty).
    explicit SeamAllowanceProperty(const QString& name);
    // A new identity with the other's values.
    SeamAllowanceProperty(const SeamAllowanceProperty& other);
    // Copies every setting and the puckering look; the element's identity
    // and name stay.
    SeamAllowanceProperty& operator=(const SeamAllowanceProperty& other);
    ~SeamAllowanceProperty() override;

    // Every setting and the puckering style; the element part does not count.
    bool operator==(const SeamAllowanceProperty& other) const;
    bool operator!=(const SeamAllowanceProperty& other) const { return !(*this == other); }

    QString GetDisplayName() const { return qsDisplayName; }
    void SetDisplayName(const QString& name) { qsDisplayName = name; }
    int GetPresetIndex() const { return iPresetIndex; }
    // Library style index - 1 (style 0 for 0); an index beyond the styles
    // or below 0 selects 0. Nothing is copied without library styles.
    void SelectPreset(int index) override;

    int GetPuckeringRenderType() const { return iPuckeringRenderType; }
    // The puckering style takes the render type too.
    void SetPuckeringRenderType(int type);
    int GetIntegerSettingA() const { return iSettingA; }
    void SetIntegerSettingA(int value) { iSettingA = value; }
    QString GetTextSetting() const { return qsTextSetting; }
    void SetTextSetting(const QString& text) { qsTextSetting = text; }
    int GetIntegerSettingB() const { return iSettingB; }
    void SetIntegerSettingB(int value) { iSettingB = value; }
    // 1 the two-line seam, else the one-line seam.
    int GetSeamType() const { return iSeamType; }
    void SetSeamType(int type) { iSeamType = type; }
    int GetIntegerSettingC() const { return iSettingC; }
    void SetIntegerSettingC(int value) { iSettingC = value; }
    int GetIntegerSettingD() const { return iSettingD; }
    void SetIntegerSettingD(int value) { iSettingD = value; }
    int GetIntegerSettingE() const { return iSettingE; }
    void SetIntegerSettingE(int value) { iSettingE = value; }
    float GetFloatSettingA() const { return fSettingA; }
    void SetFloatSettingA(float value) { fSettingA = value; }
    float GetFloatSettingB() const { return fSettingB; }
    void SetFloatSettingB(float value) { fSettingB = value; }
    bool GetFlagSetting() const { return bFlagSetting; }
    void SetFlagSetting(bool on) { bFlagSetting = on; }

    PuckeringProperty* GetPuckering() const { return puckering.get(); }
    void CopyPuckeringFrom(const PuckeringProperty& other);
    void CheckPuckering() const;
    void CollectFiles(std::set<QString>& files) const;

    // The display names of the Library's seam-allowance styles.
    static QStringList GetStyleNames();
    static QString GetSeamTypeIconPath(int seamType);
    // 36 x 9 picture of the seam type's icon (an image, so that it is made
    // without a window system too).
    QImage GetSeamTypePixmap() const;

    // The binary record of the version (older topstitch records and ".sap"
    // files). False when the stream ends early; the style is then unchanged.
    bool LoadFromBinary(FILE* file, const QString& folder, int version);
    // The binary record in the newest form LoadFromBinary reads, with the
    // puckering style's record when the style has one.
    bool SaveToBinary(FILE* file) const;
    // The ".sap" preset file.
    bool LoadPreset(const QString& path) override;
    bool SaveToFile(const QString& path);

private:
    void SetDefaults();

    QString qsDisplayName;
    int iPresetIndex = 0;
    int iPuckeringRenderType = 1;
    int iSettingA = 0;
    QString qsTextSetting;
    int iSettingB = 0;
    int iSeamType = 3;
    int iSettingC = 0;
    int iSettingD = 0;
    int iSettingE = 0;
    std::unique_ptr<PuckeringProperty> puckering;
    float fSettingA = 5.0f;
    float fSettingB = 0.3f;
    bool bFlagSetting = false;
};

} // namespace Quilvane
