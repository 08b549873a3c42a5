// The fabric's physical parameters: setters that reach the running solver,
// presets, scaling and the export of the parameters as XML.

#include <QFileInfo>
#include <QXmlStreamWriter>

#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

namespace {

// Serves both as the name stored on the fabric and as the key for finding the matching preset, so
// it has to equal the name that preset carries, letter case included.
const QString kFusibleRigid = QStringLiteral("Fusible_Rigid");

QString XmlNumber(float value)
{
    return QString::number(static_cast<double>(value), 'g', 6);
}

// The presets' physical-property names: file names without the extension,
// or the names the preset fabrics carry.
int IndexOfName(const QStringList& names, const QString& name)
{
    // An exact, case-sensitive match: the first hit counts when a name occurs twice, and -1 means
    // that no preset has the name.
    return static_cast<int>(names.indexOf(name));
}

} // namespace

// The controller receives the whole fabric plus a tag for the kind of value that changed, so a
// setter has to store its field before calling this. The stretch, shear and bending setters share
// the Stiffness tag.
void Fabric::TellCloth(FabricValue value) const
{
    // Before the controller has its simulation mesh there is nothing to
    // write to: it takes every pattern's values when it builds the mesh.
    if (Controller* controller = Library::GetInstance()->GetClothController())
        controller->ApplyFabricChange(*this, value);
}

void Fabric::SetDensity(float density)
{
    physical.fDensity = density;
    TellCloth(FabricValue::Density);
}

// Stored as density, with no weight field of its own: the value is divided by a million, so 200
// becomes a density of 0.0002.
void Fabric::SetWeight(float weight)
{
    SetDensity(weight / 1000000.0f);
}

void Fabric::SetStretchWeft(float value)
{
    physical.fSuK = value;
    TellCloth(FabricValue::Stiffness);
}

void Fabric::SetStretchWarp(float value)
{
    physical.fSvK = value;
    TellCloth(FabricValue::Stiffness);
}

void Fabric::SetShear(float value)
{
    physical.fHK = value;
    TellCloth(FabricValue::Stiffness);
}

void Fabric::SetBendingWeft(float value)
{
    physical.fBuK = value;
    TellCloth(FabricValue::Stiffness);
}

void Fabric::SetBendingWarp(float value)
{
    physical.fBvK = value;
    TellCloth(FabricValue::Stiffness);
}

void Fabric::SetBucklingRatioWeft(float value)
{
    physical.fBuLR = value;
    TellCloth(FabricValue::BucklingRatioWeft);
}

void Fabric::SetBucklingRatioWarp(float value)
{
    physical.fBvLR = value;
    TellCloth(FabricValue::BucklingRatioWarp);
}

void Fabric::SetBucklingStiffnessWeft(float value)
{
    physical.fBucklingStiffnessU = value;
    TellCloth(FabricValue::BucklingStiffnessWeft);
}

void Fabric::SetBucklingStiffnessWarp(float value)
{
    physical.fBucklingStiffnessV = value;
    TellCloth(FabricValue::BucklingStiffnessWarp);
}

void Fabric::SetInternalDamping(float value)
{
    physical.fIDS = value;
    TellCloth(FabricValue::InternalDamping);
}

void Fabric::SetFriction(float value)
{
    physical.fFriction = value;
    TellCloth(FabricValue::Friction);
}

// Thickness does not go through TellCloth, because what a pattern uses is a sum that includes its
// own addition.
void Fabric::SetThickness(float millimetres)
{
    // Written ahead of the pattern loop, since the sums sent there are built from this value.
    // Without a controller the stored value is all that changes.
    physical.fThickness = millimetres;
    if (Library::GetInstance()->GetClothController() == nullptr)
        return;
    std::vector<Pattern*> patterns;
    CollectPatternsUsingFabric(patterns);
    // Both thicknesses are the fabric's plus the pattern's addition: setting
    // the additions again sends the new sums.
    for (Pattern* pattern : patterns) {
        pattern->SetAdditionalCollisionThickness(pattern->fAdditionalCollisionThickness);
        pattern->SetAdditionalRenderingThickness(pattern->fAdditionalRenderingThickness);
    }
}

// Takes the property by value, so the source stays intact while this fabric's own fields are
// overwritten one after another. Going through the setters tells a running solver about each group
// of values; a field without a line here is not carried over.
void Fabric::AssignPhysicalProperty(PatternPhysicalProperty property)
{
    physical.qsPhysicalPropertyName = property.qsPhysicalPropertyName;
    SetDensity(property.fDensity);
    SetStretchWeft(property.fSuK);
    SetStretchWarp(property.fSvK);
    SetShear(property.fHK);
    SetBendingWeft(property.fBuK);
    SetBendingWarp(property.fBvK);
    SetBucklingRatioWeft(property.fBuLR);
    SetBucklingRatioWarp(property.fBvLR);
    SetInternalDamping(property.fIDS);
    SetFriction(property.fFriction);
    SetBucklingStiffnessWeft(property.fBucklingStiffnessU);
    SetBucklingStiffnessWarp(property.fBucklingStiffnessV);
    SetThickness(property.fThickness);
}

// An index outside the preset list falls back to the first preset: with 5 presets, both -1 and 5
// apply preset 0. An empty list or a preset that cannot be had leaves the fabric as it was.
void Fabric::ApplyPhysicalPreset(int index)
{
    Library* library = Library::GetInstance();
    const int count = static_cast<int>(library->GetFabricPresetNames().size());
    if (count == 0)
        return;
    if (index < 0 || index >= count)
        index = 0;
    if (const std::shared_ptr<Fabric> preset = library->GetFabricPreset(index))
        AssignPhysicalProperty(preset->GetPhysicalProperty());
}

// Works like ApplyPhysicalPreset, but on preset list 1, which holds the fabrics themselves instead
// of file names.
void Fabric::ApplySeamTapingPreset(int index)
{
    const FabricLibrary& presets = Library::GetInstance()->GetFabricPresets(1);
    if (presets.empty())
        return;
    // The negative test comes before the cast to an unsigned type, so the comparison with the size
    // only ever sees a real position.
    if (index < 0 || static_cast<size_t>(index) >= presets.size())
        index = 0;
    if (const std::shared_ptr<Fabric>& preset = presets[static_cast<size_t>(index)])
        AssignPhysicalProperty(preset->GetPhysicalProperty());
}

// Prefers the values of the preset with this name in list 1 and returns at the first match. The
// numbers further down apply only when that list has no such preset.
void Fabric::AssignFusibleRigid()
{
    physical.qsPhysicalPropertyName = kFusibleRigid;
    for (const std::shared_ptr<Fabric>& preset : Library::GetInstance()->GetFabricPresets(1)) {
        if (preset && preset->GetPhysicalPropertyName() == kFusibleRigid) {
            AssignPhysicalProperty(preset->GetPhysicalProperty());
            return;
        }
    }
    // The fallback leaves internal damping and thickness at the fabric's present values.
    physical.fDensity = 0.0003f;
    physical.fSuK = 1700000.0f;
    physical.fSvK = 1700000.0f;
    physical.fHK = 1700000.0f;
    physical.fBuK = 20000.0f;
    physical.fBvK = 20000.0f;
    physical.fBuLR = 0.8f;
    physical.fBvLR = 0.8f;
    physical.fBucklingStiffnessU = 0.8f;
    physical.fBucklingStiffnessV = 0.8f;
    physical.fFriction = 0.03f;
}

void Fabric::ScalePhysicalProperty(float factor)
{
    physical.fSuK *= factor;
    physical.fSvK *= factor;
    physical.fHK *= factor;
    physical.fBuK *= factor;
    physical.fBvK *= factor;
    physical.fDensity *= factor;
}

// Has each active pattern cut from this fabric take over the physical values; deactivated patterns
// are passed over.
void Fabric::ApplyPhysicalPropertyToPatterns()
{
    std::vector<Pattern*> patterns;
    CollectPatternsUsingFabric(patterns);
    for (Pattern* pattern : patterns) {
        if (!pattern->IsDeactivated())
            pattern->ApplyFabricPhysicalProperties();
    }
}

// Unlike the physical values, the pressure goes to deactivated patterns as well.
void Fabric::ApplyPressureToPatterns()
{
    std::vector<Pattern*> patterns;
    CollectPatternsUsingFabric(patterns);
    for (Pattern* pattern : patterns)
        pattern->SetPressure(legacyPressure);
}

// Writes one element with the values as attributes and records the name it got in exportNames, so
// that the caller can refer to this fabric's entry later. Both containers must be carried from one
// fabric to the next for the numbering to work.
void Fabric::WritePhysicalPropertyXml(QXmlStreamWriter& writer, std::map<std::shared_ptr<Fabric>, QString>& exportNames,
                                      QStringList& usedNames)
{
    const QString& name = physical.qsPhysicalPropertyName;
    // The suffix is the number of earlier fabrics with the same name, ignoring case: the first
    // "Silk" becomes Silk_0, and a "silk" after it becomes silk_1.
    int count = 0;
    for (const QString& used : usedNames) {
        if (used.compare(name, Qt::CaseInsensitive) == 0)
            ++count;
    }
    const QString exportName = name + QStringLiteral("_") + QString::number(count);
    writer.writeStartElement(QStringLiteral("PhysicalProperty"));
    writer.writeAttribute(QStringLiteral("PhysicalPropertyName"), exportName);
    const std::pair<const char*, float> values[] = {
        {"Stretch-Weft", physical.fSuK},
        {"Stretch-Warp", physical.fSvK},
        {"Shear", physical.fHK},
        {"Bending-Weft", physical.fBuK},
        {"Bending-Warp", physical.fBvK},
        {"BucklingRatio-Weft", physical.fBuLR},
        {"BucklingRatio-Warp", physical.fBvLR},
        {"InternalDamping", physical.fIDS},
        {"BucklingStiffness-Weft", physical.fBucklingStiffnessU},
        {"BucklingStiffness-Warp", physical.fBucklingStiffnessV},
        {"Density", physical.fDensity},
        {"FrictionCoefficient", physical.fFriction},
    };
    for (const auto& [key, value] : values)
        writer.writeAttribute(QString::fromLatin1(key), XmlNumber(value));
    writer.writeEndElement();
    // Locking the weak pointer gives null instead of throwing when no shared pointer owns the
    // fabric; the entry then sits under a null key.
    exportNames[weak_from_this().lock()] = exportName;
    // The plain name is stored, not the numbered one, because the count above compares plain
    // names.
    usedNames.append(name);
}

QStringList Fabric::GetPhysicalPresetNames()
{
    QStringList names;
    for (const QString& file : Library::GetInstance()->GetFabricPresetNames())
        names.append(QFileInfo(file).completeBaseName());
    return names;
}

// Null presets add no name, so the result can be shorter than the preset list.
QStringList Fabric::GetSeamTapingPresetNames()
{
    QStringList names;
    for (const std::shared_ptr<Fabric>& preset : Library::GetInstance()->GetFabricPresets(1)) {
        if (preset)
            names.append(preset->GetPhysicalPropertyName());
    }
    return names;
}

// Both sides are cut down to the base name, so a stored name that still has its folder or
// extension finds its preset too. The result is -1 when nothing matches.
int Fabric::GetPhysicalPresetIndex() const
{
    return IndexOfName(GetPhysicalPresetNames(), QFileInfo(physical.qsPhysicalPropertyName).completeBaseName());
}

// These names come from the preset fabrics and not from files, so they are compared as they stand.
int Fabric::GetSeamTapingPresetIndex() const
{
    return IndexOfName(GetSeamTapingPresetNames(), physical.qsPhysicalPropertyName);
}

} // namespace Quilvane
