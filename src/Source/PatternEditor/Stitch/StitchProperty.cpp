/*
 * Holds the values of a stitch, with its defaults, copying, comparison, index choices and link to
 * the Library's presets. Lengths are stored in millimetres; the editor setters and getters convert
 * through the Library's display unit. Several choices live twice, as an index word in stitchData
 * and as a length, and the index setters keep the two in step. Copying is split between values,
 * geometry and 3D objects, and both preset selection and the copy constructor build on it. The
 * thread's look sits in one material row per colourway, which the fill functions spread from row 0
 * and CollectFiles searches for pictures to pack.
 */
#include "Source/PatternEditor/Stitch/StitchProperty.h"

#include <QFileInfo>

#include "Source/Common/PathUtility.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/Stitch/NormalMapTexture.h"
#include "Source/PatternEditor/Stitch/StitchNormalMapProperty.h"

namespace Quilvane {

const char* const StitchProperty::kStitchTextureFolder = "Preset/Sewing/Topstitch_Image/Tz/";
const char* const StitchProperty::kDefaultTextureName = "None_0956821e_tz.png";

namespace {

float ToDisplay(float mm)
{
    return Library::GetInstance()->ToDisplayUnit(mm);
}

float FromDisplay(float value)
{
    return Library::GetInstance()->FromDisplayUnit(value);
}

// The last "/" section of a path.
QString LastSection(const QString& path)
{
    return path.section(QLatin1Char('/'), -1);
}

// "Basic" and "Default" count as the same name; other names must match exactly, case included.
bool SameSTPName(const QString& a, const QString& b)
{
    const auto basic = [](const QString& name) {
        return name == QLatin1String("Basic") || name == QLatin1String("Default");
    };
    return a == b || (basic(a) && basic(b));
}

} // namespace

StitchProperty::StitchProperty() : materials(std::make_unique<Material2DList>())
{
    Init();
}

// Init runs first so that members CopyFrom does not touch hold their defaults. The block is
// assigned last because CopyFrom takes only words 0 to 10, which would leave words 11 to 17 at
// zero.
StitchProperty::StitchProperty(const StitchProperty& other)
    : Element(other)
    , materials(std::make_unique<Material2DList>())
{
    Init();
    CopyFrom(other, false);
    stitchData = other.stitchData;
}

// Words 11 to 17 of stitchData and the Element part keep their own values, unlike in the copy
// constructor. Assigning a stitch to itself does nothing, since CopyFrom checks for it.
StitchProperty& StitchProperty::operator=(const StitchProperty& other)
{
    CopyFrom(other, false);
    return *this;
}

StitchProperty::~StitchProperty() = default;

// Does not clear the normal map, the 3D objects, the fabric or the stored texture name, so on a
// stitch already in use it is not a full reset.
void StitchProperty::Init()
{
    stitchData.fill(0);
    stitchData[0] = 1;
    stitchData[2] = 1;
    stitchData[8] = kUnsetLineCount;
    // Word 9 holds the line-distance choice plus one, so 6 reads back as choice 5.
    // iStitchDistanceTabIndex below is coded the same way: 2 is choice 1.
    stitchData[9] = 6;
    const QString dataFolder = GetReadOnlyDataPath();
    qsTexturePath = dataFolder + QLatin1String(kStitchTextureFolder) + QLatin1String(kDefaultTextureName);
    qsSTPName = QStringLiteral("None");
    qsStitchTypeName.clear();
    fOffset = 5.0f;
    fThickness = 0.25f;
    // The pitch is the stitch length plus the space, here 3 + 0; a change to either default has to
    // be carried over to it.
    fPitch = 3.0f;
    fStitchLength = 3.0f;
    fStitchSpace = 0.0f;
    fThreadThickness = 0.25f;
    fStitchDistance = 7.9375f;
    fThinThreadThickness = 0.1f;
    fThickThreadThickness = 1.0f;
    fStitchDistanceTab = 1.5875f;
    iStitchDistanceTabIndex = 2;
    bCurved = false;
    eThreadThicknessUnit = 0;
    objSource = {QStringLiteral("Default"), QString(), QString()};
    enRenderType = 1;
    bPuckeringShow = false;
    bEnableFlag = false;
    bCustomObj = false;

    // The default texture only when it is installed: a stitch works without.
    FaceMaterial* material = GetCurrentMaterial();
    Texture* texture = dataFolder.isEmpty() ? nullptr : ObtainLibraryImageTexture(qsTexturePath);
    if (texture == nullptr || material == nullptr)
        return;
    material->SetNormalMapMode(0);
    material->AddTexture(texture, false);
}

FaceMaterial* StitchProperty::GetCurrentMaterial() const
{
    const Material2D* current = materials->GetCurrent();
    return current != nullptr ? current->GetFace(kFaceFront) : nullptr;
}

QString StitchProperty::GetTextureFileName() const
{
    const FaceMaterial* material = GetCurrentMaterial();
    const Texture* texture = material != nullptr ? material->GetBaseTexture() : nullptr;
    return texture != nullptr ? texture->GetFileName() : qsStoredTextureName;
}

void StitchProperty::CopyFrom(const StitchProperty& other, bool keepMaterials)
{
    if (&other == this)
        return;
    if (!keepMaterials) {
        // The row counts are made equal first, so that each source row has a target in the loop.
        // With keepMaterials the rows stay as they are, but values, geometry and objects are still
        // copied.
        materials->ResizeRows(other.materials->GetRowCount());
        for (int row = 0; row < other.materials->GetRowCount(); ++row)
            materials->GetRow(row)->CopyFrom(other.materials->GetRow(row).get(), false);
    }
    CopyValues(other);
    CopyGeometryValues(other);
    CopyStitchObjects(other);
}

// Takes the line layout (words 8 and 9 and the line distance) along with names, flags and texture
// paths. The fabric is shared with the other stitch, while the normal map is copied into an object
// of this stitch's own.
void StitchProperty::CopyValues(const StitchProperty& other)
{
    bCurved = other.bCurved;
    qsSTPName = other.qsSTPName;
    qsStitchTypeName = other.qsStitchTypeName;
    stitchData[0] = other.stitchData[0];
    stitchData[8] = other.stitchData[8];
    stitchData[9] = other.stitchData[9];
    enRenderType = other.enRenderType;
    bPuckeringShow = other.bPuckeringShow;
    qsTexturePath = other.qsTexturePath;
    qsStoredTextureName = other.qsStoredTextureName;
    fStitchDistance = other.fStitchDistance;
    bEnableFlag = other.bEnableFlag;
    bCustomObj = other.bCustomObj;
    fabric = other.fabric;
    // The normal map has to stay the last member handled here, because this early return skips
    // whatever follows.
    if (other.normalMap == nullptr) {
        normalMap.reset();
        return;
    }
    if (normalMap != nullptr)
        normalMap->CopyFrom(*other.normalMap);
    else
        normalMap = std::make_unique<StitchNormalMapProperty>(*other.normalMap);
    // Set on both branches, so the map refers to this stitch whatever owner the copy brought
    // along.
    normalMap->SetOwner(this);
}

void StitchProperty::CopyGeometryValues(const StitchProperty& other)
{
    fOffset = other.fOffset;
    fThickness = other.fThickness;
    fPitch = other.fPitch;
    fStitchLength = other.fStitchLength;
    fStitchSpace = other.fStitchSpace;
    fThreadThickness = other.fThreadThickness;
    fThinThreadThickness = other.fThinThreadThickness;
    fThickThreadThickness = other.fThickThreadThickness;
    eThreadThicknessUnit = other.eThreadThicknessUnit;
    // Words 1 to 7 and 10 complete words 0, 8 and 9 from CopyValues. A word added to the
    // comparison in operator== needs a place in one of the two functions, or a copy would compare
    // unequal to its source.
    for (int word = 1; word <= 7; ++word)
        stitchData[static_cast<size_t>(word)] = other.stitchData[static_cast<size_t>(word)];
    stitchData[10] = other.stitchData[10];
    fStitchDistanceTab = other.fStitchDistanceTab;
    iStitchDistanceTabIndex = other.iStitchDistanceTabIndex;
}

// Lengths are compared exactly, without a tolerance, so a value that went through the display unit
// and back may count as changed.
bool StitchProperty::operator==(const StitchProperty& other) const
{
    const int rows = materials->GetRowCount();
    if (rows != other.materials->GetRowCount())
        return false;
    for (int row = 0; row < rows; ++row) {
        if (!materials->GetRow(row)->IsEqual(*other.materials->GetRow(row)))
            return false;
    }
    if (bCurved != other.bCurved || fOffset != other.fOffset || fThickness != other.fThickness ||
        fPitch != other.fPitch || fStitchLength != other.fStitchLength || fStitchSpace != other.fStitchSpace ||
        fThreadThickness != other.fThreadThickness || fThinThreadThickness != other.fThinThreadThickness ||
        fThickThreadThickness != other.fThickThreadThickness || fStitchDistance != other.fStitchDistance ||
        fStitchDistanceTab != other.fStitchDistanceTab || enRenderType != other.enRenderType ||
        bPuckeringShow != other.bPuckeringShow || bEnableFlag != other.bEnableFlag)
        return false;
    if (!SameSTPName(qsSTPName, other.qsSTPName))
        return false;
    // Textures with the same file name in different folders are equal: "a/x.png" matches
    // "b/x.png". This keeps a stitch equal to its copy unpacked elsewhere.
    if (qsTexturePath != other.qsTexturePath && LastSection(qsTexturePath) != LastSection(other.qsTexturePath))
        return false;
    for (size_t word = 0; word <= 10; ++word) {
        if (stitchData[word] != other.stitchData[word])
            return false;
    }
    return true;
}

int StitchProperty::GetNumberOfLines() const
{
    const int32_t stored = stitchData[8];
    if (stored == kUnsetLineCount)
        return 0;
    return stored < 2 ? 1 : stored;
}

void StitchProperty::SetNumberOfLines(int count)
{
    if (count == -1)
        return;
    // Other negative counts are stored as given and read back as 1 line, since GetNumberOfLines
    // raises everything below 2.
    stitchData[8] = count == 0 ? kUnsetLineCount : count;
}

// The pitch is derived, so this setter and SetStitchSpace both rebuild it after converting to
// millimetres. A length of 3 mm with a space of 0.5 mm gives 3.5 mm.
void StitchProperty::SetStitchLength(float display)
{
    fStitchLength = FromDisplay(display);
    fPitch = fStitchLength + fStitchSpace;
}

void StitchProperty::SetStitchSpace(float display)
{
    fStitchSpace = FromDisplay(display);
    fPitch = fStitchLength + fStitchSpace;
}

void StitchProperty::SetThickness(float display)
{
    fThickness = FromDisplay(display);
}

// The comparison is exact and case-sensitive; any other type name, an empty one included, makes
// the stitch width follow the thread.
bool StitchProperty::HasThicknessVariants() const
{
    return qsStitchTypeName == QLatin1String("Zigzag") || qsStitchTypeName == QLatin1String("Overlock") ||
           qsStitchTypeName == QLatin1String("ButtonHole");
}

// A "Zigzag" 2 mm wide stays 2 mm wide when its thread is set to 0.5 mm, while a type without
// variants becomes 0.5 mm wide. The texture is not touched here; SetThreadThicknessAndUpdate does
// that too.
void StitchProperty::SetThreadThickness(float display)
{
    const float mm = FromDisplay(display);
    if (!HasThicknessVariants())
        fThickness = mm;
    fThreadThickness = mm;
}

void StitchProperty::SetThreadThicknessAndUpdate(float display)
{
    SetThreadThickness(display);
    // Runs after the setter so that the texture update sees the new thickness.
    UpdateTextureForThreadThickness();
}

void StitchProperty::SetOffset(float display)
{
    fOffset = FromDisplay(display);
}

void StitchProperty::SetStitchDistance(float display)
{
    fStitchDistance = FromDisplay(display);
}

void StitchProperty::SetStitchDistanceTab(float display)
{
    fStitchDistanceTab = FromDisplay(display);
}

void StitchProperty::SetThickThreadThickness(float display)
{
    fThickThreadThickness = FromDisplay(display);
}

void StitchProperty::SetThinThreadThickness(float display)
{
    fThinThreadThickness = FromDisplay(display);
}

float StitchProperty::GetOffsetInUnit() const
{
    return ToDisplay(fOffset);
}

float StitchProperty::GetOffsetInUnitClamped() const
{
    return std::max(0.0f, ToDisplay(fOffset));
}

float StitchProperty::GetStitchDistanceInUnit() const
{
    return ToDisplay(fStitchDistance);
}

float StitchProperty::GetStitchDistanceTabInUnit() const
{
    return ToDisplay(fStitchDistanceTab);
}

float StitchProperty::GetStitchSpaceInUnit() const
{
    return ToDisplay(fStitchSpace);
}

float StitchProperty::GetStitchLengthInUnit() const
{
    return ToDisplay(fStitchLength);
}

float StitchProperty::GetThicknessInUnit() const
{
    return ToDisplay(fThickness);
}

float StitchProperty::GetThickThreadThicknessInUnit() const
{
    return ToDisplay(fThickThreadThickness);
}

float StitchProperty::GetThinThreadThicknessInUnit() const
{
    return ToDisplay(fThinThreadThickness);
}

void StitchProperty::SetThreadThicknessUnit(int index)
{
    if (index >= 0 && index < GetThreadThicknessUnitList().size())
        eThreadThicknessUnit = index;
}

void StitchProperty::SetOffsetIndex(int k)
{
    // A negative choice is no choice.
    k = std::max(k, 0);
    stitchData[1] = k;
    // Choice 0 leaves the offset at its last value, so a length entered by hand survives it.
    if (k != 0)
        fOffset = OffsetEntrySize(k);
}

// Stores k + 1 and takes the length from the table: choice 5 is kept as 6, and GetDistanceIndex
// gives 5 again. Choice 0, or a negative one, is kept as 0 and leaves the line distance alone.
// Word 1, the offset choice, is stored without this shift.
void StitchProperty::SetDistanceIndex(int k)
{
    if (k <= 0) {
        stitchData[9] = 0;
        return;
    }
    stitchData[9] = k + 1;
    fStitchDistance = DistanceEntrySize(k);
}

int StitchProperty::GetDistanceIndex() const
{
    return stitchData[9] == 0 ? 0 : stitchData[9] - 1;
}

// Same coding as SetDistanceIndex, but in a member of its own instead of a stitchData word, so
// operator== does not see the index, only the length.
void StitchProperty::SetDistanceTabIndex(int k)
{
    if (k <= 0) {
        iStitchDistanceTabIndex = 0;
        return;
    }
    iStitchDistanceTabIndex = k + 1;
    fStitchDistanceTab = DistanceTabEntrySize(k);
}

int StitchProperty::GetDistanceTabIndex() const
{
    return iStitchDistanceTabIndex == 0 ? 0 : iStitchDistanceTabIndex - 1;
}

QStringList StitchProperty::GetSTPNameList()
{
    QStringList names{QStringLiteral("Custom")};
    // A null preset still adds an empty name, so that entry k of the list stays preset k - 1, as
    // GetSTPIndex and SetSTPByIndex count.
    for (const auto& preset : Library::GetInstance()->GetStitchPresets())
        names.append(preset != nullptr ? QFileInfo(preset->GetSTPName()).completeBaseName() : QString());
    return names;
}

// The first preset whose base name equals this stitch's name decides, even if a later one has the
// same name. The preset's own name loses its last suffix first, so "Chain.stp" matches a stitch
// named "Chain"; found at position 2, it gives 3.
int StitchProperty::GetSTPIndex() const
{
    const auto& presets = Library::GetInstance()->GetStitchPresets();
    for (size_t i = 0; i < presets.size(); ++i) {
        const StitchProperty* preset = presets[i].get();
        if (preset == nullptr || QFileInfo(preset->GetSTPName()).completeBaseName() != qsSTPName)
            continue;
        const FaceMaterial* mine = GetCurrentMaterial();
        // This stitch's current colourway is compared with row 0 of the preset, whatever colourway
        // is active.
        const Material2D* row0 = preset->materials->GetRowCount() > 0 ? preset->materials->GetRow(0).get() : nullptr;
        const FaceMaterial* theirs = row0 != nullptr ? row0->GetFace(kFaceFront) : nullptr;
        // A recoloured stitch counts as custom.
        if (mine != nullptr && theirs != nullptr && mine != theirs && !mine->IsEqual(*theirs))
            return 0;
        return static_cast<int>(i) + 1;
    }
    return 0;
}

void StitchProperty::SetSTPByIndex(int index)
{
    const auto& presets = Library::GetInstance()->GetStitchPresets();
    // Only the name changes; the look of the stitch stays as it was.
    if (index == 0) {
        qsSTPName = QStringLiteral("Custom");
        return;
    }
    // Unlike a positive index, -1 keeps nothing of the old stitch: line count, line distance and
    // normal map come from the preset too.
    if (index == -1) {
        if (presets.empty() || presets.front() == nullptr) {
            qCWarning(lcModel, "Stitch style: no preset to take");
            return;
        }
        *this = *presets.front();
        return;
    }
    // The test for index < 1 comes first, so that the subtraction cannot turn a negative index
    // into a huge unsigned position.
    if (index < 1 || static_cast<size_t>(index - 1) >= presets.size() || presets[index - 1] == nullptr)
        return;
    // The user's line layout and normal map stay.
    const int lines = GetNumberOfLines();
    const int32_t distanceWord = stitchData[9];
    const float distance = fStitchDistance;
    std::unique_ptr<StitchNormalMapProperty> keptMap;
    if (normalMap != nullptr) {
        // The assignment below overwrites or drops this stitch's map, so a copy has to be set
        // aside before it.
        keptMap = std::make_unique<StitchNormalMapProperty>(*normalMap);
        keptMap->SetOwner(this);
    }
    *this = *presets[static_cast<size_t>(index - 1)];
    SetNumberOfLines(lines);
    // The stored word is one above the choice the setter expects: a kept 6 is passed as 5 and
    // stored as 6 again.
    SetDistanceIndex(distanceWord == 0 ? 0 : distanceWord - 1);
    // A stitch that had no normal map before keeps the one the preset brought, if any.
    if (keptMap != nullptr)
        normalMap = std::move(keptMap);
    // Has to come after SetDistanceIndex, which replaces the distance by the table's length and
    // would lose one typed in by hand.
    fStitchDistance = distance;
}

// Switching on twice keeps the existing map. Switching off destroys it with its settings, so
// switching on again starts from the default map, and pointers from GetNormalMapProperty are no
// longer valid.
void StitchProperty::SetNormalMapEnabled(bool on)
{
    if (!on) {
        normalMap.reset();
        return;
    }
    if (normalMap == nullptr)
        normalMap = CreateDefaultNormalMap();
}

std::unique_ptr<StitchNormalMapProperty> StitchProperty::CreateDefaultNormalMap()
{
    return std::make_unique<StitchNormalMapProperty>(this, QLatin1String(StitchNormalMapProperty::kDefaultImage));
}

// Both lists are replaced by new objects, so references from GetMaterials and pointers from
// GetObjectColorways or GetCurrentMaterial must be fetched again afterwards.
void StitchProperty::ResetMaterials()
{
    materials = std::make_unique<Material2DList>();
    materials->ResizeRows(1);
    objectColorways = std::make_unique<ColorwayInfoList>();
}

namespace {

// Row 0's front material into the other rows' fronts (textures shared);
// onlyUntextured limits it to rows without a base-colour texture.
void FillRowsFromFirst(Material2DList& materials, bool onlyUntextured)
{
    if (materials.GetRowCount() == 0)
        return;
    const FaceMaterial* source = materials.GetRow(0)->GetFaceRaw(kFaceFront);
    if (source == nullptr)
        return;
    const int current = ColorwayInfoList::CurrentColorwayIndex();
    // Rows beyond the colourway count are left alone, with at least one row considered: 5 rows and
    // 3 colourways give rows 0 to 2.
    const int rows = std::min(materials.GetRowCount(), std::max(1, ColorwayInfoList::ColorwayCount()));
    for (int row = 0; row < rows; ++row) {
        FaceMaterial* target = materials.GetRow(row)->GetFaceRaw(kFaceFront);
        if (target == nullptr || target == source)
            continue;
        // The two modes skip different rows. With onlyUntextured a row that has a base texture is
        // skipped, and the current colourway gets no special treatment; otherwise only the current
        // colourway's row is spared. With 4 rows, 4 colourways and colourway 2 current, the second
        // mode fills rows 1 and 3.
        if (onlyUntextured ? target->GetBaseTexture() != nullptr : row == current)
            continue;
        target->CopyFrom(source, false);
    }
}

} // namespace

// The source is row 0 even when another colourway is current; the current row is then neither
// source nor target.
void StitchProperty::FillOtherColorways()
{
    FillRowsFromFirst(*materials, false);
}

void StitchProperty::FillColorwaysWithoutTexture()
{
    FillRowsFromFirst(*materials, true);
}

// Everything is gathered in a local set first, so the picture filter covers all sources at once.
// The result is added to files, and entries the caller already had stay without being filtered.
void StitchProperty::CollectFiles(std::set<QString>& files) const
{
    std::set<QString> found;
    const FaceMaterial* current = GetCurrentMaterial();
    if (current != nullptr && current->GetBaseTexture() != nullptr)
        found.insert(current->GetBaseTexture()->GetFilePath());
    if (objectColorways != nullptr)
        objectColorways->CollectTextureFilePaths(found);
    CollectTextureFiles(found);
    if (normalMap != nullptr)
        normalMap->CollectFiles(found);
    // Paths come from received documents: only pictures go into a package.
    for (const QString& path : found) {
        if (IsPackablePicture(path))
            files.insert(path);
    }
}

void StitchProperty::Save(KqVariantMap& map)
{
    // Without the cast the call would pick this same non-const overload and recurse without end.
    static_cast<const StitchProperty&>(*this).Save(map);
}

SewingStyleStitchProperty::SewingStyleStitchProperty()
{
    Init();
}

// The stitch values come from the other stitch, but type and name are set anew, so the copy is
// named after its own ID.
SewingStyleStitchProperty::SewingStyleStitchProperty(const StitchProperty& other) : StitchProperty(other)
{
    Init();
}

// Adds only the type and name. The stitch defaults are already in place, because the
// StitchProperty constructor runs its own class's Init before this one. An element with ID 12 is
// named "Stitch_12".
void SewingStyleStitchProperty::Init()
{
    SetTypeAndName(kElementType, QStringLiteral("SewingStyleStitchProperty"));
    SetName(QStringLiteral("Stitch_%1").arg(GetID()));
}

} // namespace Quilvane
