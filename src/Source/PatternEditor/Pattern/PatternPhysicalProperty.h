#pragma once

#include <cstdio>

#include <QString>

#include "Simulation/PhysicalProperty.h"

namespace Quilvane {

class KqVariantMap;

// Fabric type codes. A code carries no values; it names the property of the
// oldest garment records. Other codes are kept as they are and have no name.
enum FabricTypeCode : int {
    FabricTypeDefault = 0,
    FabricTypeSilk = 1,
    FabricTypeCotton = 2,
    FabricTypeWool = 3,
    FabricTypeDenim = 4,
};

// "Default", "Silk", "Cotton", "Wool", "Denim"; false for other codes.
bool GetFabricTypeName(int code, QString& name);

// Its kinds are in Source/Common/FabricSliderTables.h, which callers include.
enum FabricSliderKind : int;

// The slider kind of a value of the physical property, each weft and warp
// value its own; kSliderNone for a value that no slider shows.
FabricSliderKind SliderKindOf(float PhysicalProperty::*value);

// The mechanical value set of a fabric with its display name: the solver's
// PhysicalProperty (see there for the units and the raw test data). Every
// fabric carries one; physical-property presets (.PSP) are read into one.
// Copying copies everything, so that a fabric's copy keeps its type code and
// test data.
class PatternPhysicalProperty : public PhysicalProperty {
public:
    PatternPhysicalProperty() = default;
    ~PatternPhysicalProperty() override = default;
    PatternPhysicalProperty(const PatternPhysicalProperty&) = default;
    PatternPhysicalProperty& operator=(const PatternPhysicalProperty&) = default;

    // The physical values and curves only (PhysicalProperty::Equals): two
    // fabrics of different names, types or test data compare equal.
    bool operator==(const PatternPhysicalProperty& other) const { return Equals(other); }

    // "qsPhysicalPropertyName" and the record's keys (PhysicalProperty::Save):
    // twenty-one keys; an empty curve as a list of no maps.
    void Save(KqVariantMap& map) const;
    // The name when present, then PhysicalProperty::Load.
    void Load(const KqVariantMap& map);

    // Reads a preset file: a container of the preset type with binary
    // content (versions 4 and above), else plain text (versions 1 to 3).
    // False, with the property unchanged, when the file cannot be opened or
    // is a container of another type.
    bool LoadFromFile(const QString& path);
    // Reads the preset form from the stream: the version as a text line, or
    // as a little-endian int32 when binary; the version chooses the layout
    // (text below 4). A non-empty path names the property after its file
    // name without the extension. False when the stream ended early; what
    // was read is kept.
    bool ReadLegacyStream(FILE* file, const QString& path, bool binary);

    QString qsPhysicalPropertyName = QStringLiteral("Default");
};

} // namespace Quilvane
