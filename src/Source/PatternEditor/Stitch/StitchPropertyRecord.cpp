// The stitch record: the value map written and read today, and the binary
// record of older streams.
#include <algorithm>
#include <cstring>
#include <vector>

#include <QFileInfo>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/ValueMapText.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "Source/Ingredient/SceneGraph/GarmentFileVersions.h"
#include "Source/PatternEditor/Fabric/LegacyMaterialStream.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/Garment/GarmentStreamFields.h"
#include "Source/PatternEditor/Stitch/StitchNormalMapProperty.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"

namespace Quilvane {

namespace {

// Texture names of the binary records before this version lose only what
// follows their first dot.
constexpr int kBaseTextureNameVersion = 248;

// A name from a record may only name a file inside its folder: one
// file-name component, no folder steps.
bool IsSingleFileName(const QString& name)
{
    // The name is joined to a folder path by the callers, so separators of both kinds, the two dot
    // names and an embedded null character are refused.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

bool IsFile(const QString& path)
{
    return QFileInfo(path).isFile();
}

// Values read from a record that index a table outside it mean no choice.
int InsideOrZero(int value, int count)
{
    // With a count of 5, the values 0 to 4 pass, while -1 and 5 both become 0. An empty table
    // turns every value into 0.
    return value >= 0 && value < count ? value : 0;
}

// The stitch texture's file name as the record's material rows store it,
// the stream left where it was: the material readers drop a texture whose
// image is missing, but the name still tells which stitch it was.
QString StoredTextureName(FILE* file, int version)
{
    // A failed ftell gives up before anything is read, since there would be no position to return
    // to.
    const long start = std::ftell(file);
    if (start < 0)
        return QString();
    QString name;
    if (version >= kGarmentStitchRowsVersion) {
        std::vector<LegacyMaterial> rows;
        if (ReadLegacyMaterialRows(file, version, false, false, rows) && !rows.empty()) {
            const int current = ColorwayInfoList::CurrentColorwayIndex();
            // Takes the row of the current colourway, or row 0 when the record has fewer rows.
            // With index 3 and two rows, row 0 supplies the name.
            const size_t row = current >= 0 && static_cast<size_t>(current) < rows.size() ? size_t(current) : 0;
            name = rows[row].BaseTextureFile();
        }
    } else {
        LegacyMaterial material;
        if (ReadLegacyMaterial(file, version, material))
            name = material.BaseTextureFile();
    }
    // Runs after a failed read too. The caller reads the same bytes again as material rows, so the
    // stream must stand at their start.
    std::fseek(file, start, SEEK_SET);
    return name;
}

// Index choices a damaged record holds outside their lists mean no choice:
// the offset, SPI, pick-interval and line-distance words, the distance-tab
// index, the faces and the thread unit.
void ZeroChoicesOutsideTables(StitchProperty::StitchDataBlock& data, int& distanceTabIndex, int& renderType,
                              int& threadUnit)
{
    // Both loaders call this as their last step, once the values have been read. A new index field
    // that selects from a table needs its own line here.
    data[1] = InsideOrZero(data[1], static_cast<int>(StitchProperty::GetOffsetList().size()));
    data[6] = InsideOrZero(data[6], static_cast<int>(StitchProperty::GetSpiList().size()));
    data[7] = InsideOrZero(data[7], static_cast<int>(StitchProperty::GetPickIntervalList().size()));
    // Stored as index + 1.
    data[9] = InsideOrZero(data[9], static_cast<int>(StitchProperty::GetDistanceList().size()) + 1);
    // Given one more than the list size, as the line-distance word is. With a list of 4 entries
    // the values 0 to 4 are kept and 5 becomes 0.
    distanceTabIndex =
        InsideOrZero(distanceTabIndex, static_cast<int>(StitchProperty::GetDistanceTabList().size()) + 1);
    renderType = InsideOrZero(renderType, static_cast<int>(StitchProperty::GetFaceList().size()));
    threadUnit = InsideOrZero(threadUnit, static_cast<int>(StitchProperty::GetThreadThicknessUnitList().size()));
}

// Lets a nested map be built inside one expression: the callback fills a fresh map, which is then
// returned by value.
KqVariantMap MapOf(const std::function<void(KqVariantMap&)>& write)
{
    KqVariantMap map;
    write(map);
    return map;
}

} // namespace

// The keys written here are the ones Load looks up, so a renamed key must change in both. The
// pitch and the texture path are not written, because Load works them out from the other values.
void StitchProperty::Save(KqVariantMap& map) const
{
    KqVariantMapInsert(map, "mapMaterial2DList", KqVariantFromMap(MapOf([&](KqVariantMap& m) { materials->Save(m); })));
    SetValueMapString(map, "qsStitchTypeName", qsStitchTypeName);
    SetValueMapString(map, "qsSTPName", qsSTPName);
    KqVariantMapInsert(map, "fOffset", KqVariantFromFloat(fOffset));
    KqVariantMapInsert(map, "fThickness", KqVariantFromFloat(fThickness));
    KqVariantMapInsert(map, "fStitchLength", KqVariantFromFloat(fStitchLength));
    KqVariantMapInsert(map, "fThreadThickness", KqVariantFromFloat(fThreadThickness));
    KqVariantMapInsert(map, "fThinThreadThickness", KqVariantFromFloat(fThinThreadThickness));
    KqVariantMapInsert(map, "fThickThreadThickness", KqVariantFromFloat(fThickThreadThickness));
    KqVariantMapInsert(map, "eThreadThicknessUnit", KqVariantFromInt(eThreadThicknessUnit));
    KqVariantMapInsert(map, "bCurved", KqVariantFromBool(bCurved));
    KqVariantMapInsert(map, "fStitchSpace", KqVariantFromFloat(fStitchSpace));
    KqVariantMapInsert(map, "enRenderType", KqVariantFromInt(enRenderType));
    KqVariantMapInsert(map, "bPuckeringShow", KqVariantFromBool(bPuckeringShow));
    // The block as it lies in memory: little-endian words.
    char block[sizeof(StitchDataBlock)];
    // Shifting the bytes out keeps the layout the same whatever the byte order of the machine. The
    // word 0x01020304 is stored as 04 03 02 01, and Load puts it together the same way.
    for (size_t word = 0; word < stitchData.size(); ++word) {
        const uint32_t value = static_cast<uint32_t>(stitchData[word]);
        for (size_t b = 0; b < 4; ++b)
            block[word * 4 + b] = static_cast<char>((value >> (8 * b)) & 0xffu);
    }
    KqVariantMapInsert(map, "baStitch_data", KqVariantFromByteArray(block, sizeof(block)));
    KqVariantMapInsert(map, "fStitchDistance", KqVariantFromFloat(fStitchDistance));
    KqVariantMapInsert(map, "fStitchDistanceTab", KqVariantFromFloat(fStitchDistanceTab));
    KqVariantMapInsert(map, "iStitchDistanceTabIndex", KqVariantFromInt(iStitchDistanceTabIndex));
    KqVariantMapInsert(map, "bEnableFlag", KqVariantFromBool(bEnableFlag));
    // Load tests this flag before it looks for the nested normal map record, so the two must be
    // written in step.
    KqVariantMapInsert(map, "iNormalMap", KqVariantFromInt(normalMap != nullptr ? 1 : 0));
    if (normalMap != nullptr) {
        const StitchNormalMapProperty& held = *normalMap;
        KqVariantMapInsert(map, "mapStitchNormalProperty",
                           KqVariantFromMap(MapOf([&](KqVariantMap& m) { held.Save(m); })));
    }
    // The position in this list is the slot in object, and Load repeats the same list. Reordering
    // one of them alone would swap the shapes. Empty slots write no key.
    const char* const objectKeys[] = {"mapStitchObj", "mapThickStitchObj", "mapThinStitchObj"};
    for (size_t kind = 0; kind < object.size(); ++kind) {
        if (object[kind] == nullptr)
            continue;
        Shape* shape = object[kind].get();
        KqVariantMapInsert(map, objectKeys[kind], KqVariantFromMap(MapOf([&](KqVariantMap& m) { shape->Save(m); })));
        // The colourways belong to the main shape, so they are written only together with slot 0.
        if (kind == 0 && objectColorways != nullptr) {
            KqVariantMapInsert(map, "mapStitchColorwayInfoList",
                               KqVariantFromMap(MapOf([&](KqVariantMap& m) { objectColorways->Save(m); })));
        }
    }
}

// Reads the map in dependent steps: material rows before the texture path, stitch length and gap
// before the pitch, and the index check after everything else. It changes this stitch directly and
// returns no result, unlike LoadLegacy, which works on a copy first.
void StitchProperty::Load(const KqVariantMap& map, const QString& folder, int version)
{
    GetValueMapString(map, "qsStitchTypeName", qsStitchTypeName);
    GetValueMapString(map, "qsSTPName", qsSTPName);
    if (KqVariantMapContains(map, "mapMaterial2DList")) {
        KqVariantMap rows;
        KqVariantMapGetMap(map, "mapMaterial2DList", rows);
        materials->Load(rows, folder, version, false, false);
        // This name comes from a binary record. Left in place, it would let ResolveTexturePath
        // fall back on a texture that has nothing to do with the rows just read.
        qsStoredTextureName.clear();
        // The colourways pointed at the rows just replaced.
        Library::GetInstance()->ResetColorwayLists();
    }
    FillColorwaysWithoutTexture();

    KqVariantMapGetFiniteFloat(map, "fOffset", fOffset, "stitch");
    KqVariantMapGetFiniteFloat(map, "fThickness", fThickness, "stitch");
    KqVariantMapGetFiniteFloat(map, "fStitchLength", fStitchLength, "stitch");
    // The pitch is stitch length plus gap, and the gap is added further down once it has been
    // read. Starting again from the length keeps a second Load from adding the gap twice. A length
    // of 3 and a gap of 1 give 4.
    fPitch = fStitchLength;
    KqVariantMapGetFiniteFloat(map, "fThreadThickness", fThreadThickness, "stitch");
    KqVariantMapGetFiniteFloat(map, "fThickThreadThickness", fThickThreadThickness, "stitch");
    KqVariantMapGetFiniteFloat(map, "fThinThreadThickness", fThinThreadThickness, "stitch");
    KqVariantMapGetInt(map, "eThreadThicknessUnit", eThreadThicknessUnit);
    KqVariantMapGetBool(map, "bCurved", bCurved);
    KqVariantMapGetFiniteFloat(map, "fStitchSpace", fStitchSpace, "stitch");
    KqVariantMapGetInt(map, "enRenderType", enRenderType);
    KqVariantMapGetBool(map, "bPuckeringShow", bPuckeringShow);
    std::vector<char> block;
    if (KqVariantMapGetByteArray(map, "baStitch_data", block)) {
        // A shorter value replaces only the leading bytes, a longer one no
        // more than the block.
        const size_t bytes = std::min(block.size(), sizeof(StitchDataBlock));
        for (size_t i = 0; i < bytes; ++i) {
            const size_t word = i / 4;
            const unsigned shift = static_cast<unsigned>(8 * (i % 4));
            uint32_t value = static_cast<uint32_t>(stitchData[word]);
            // Clears the one byte in the word and puts the new one in its place. In a value of 6
            // bytes, the last has i = 5 and lands in word 1 at shift 8, leaving the upper half of
            // that word as it was. The cast through unsigned char stops a byte such as 0xff from
            // being sign-extended over its neighbours.
            value =
                (value & ~(0xffu << shift)) | (static_cast<uint32_t>(static_cast<unsigned char>(block[i])) << shift);
            stitchData[word] = static_cast<int32_t>(value);
        }
    }
    fPitch += fStitchSpace;
    // Without a base texture on the current material there is no file name to resolve, so the
    // texture path keeps its earlier value.
    if (const FaceMaterial* current = GetCurrentMaterial();
        current != nullptr && current->GetBaseTexture() != nullptr) {
        ResolveTexturePath(folder, true);
        UpdateTextureForThreadThickness();
    }

    KqVariantMapGetFiniteFloat(map, "fStitchDistance", fStitchDistance, "stitch");
    // Both start from 0 here, so the values this stitch held before are not what a record without
    // these keys begins with.
    fStitchDistanceTab = 0.0f;
    iStitchDistanceTabIndex = 0;
    KqVariantMapGetFiniteFloat(map, "fStitchDistanceTab", fStitchDistanceTab, "stitch");
    KqVariantMapGetInt(map, "iStitchDistanceTabIndex", iStitchDistanceTabIndex);
    KqVariantMapGetBool(map, "bEnableFlag", bEnableFlag);

    int hasNormalMap = 0;
    KqVariantMapGetInt(map, "iNormalMap", hasNormalMap);
    if (hasNormalMap != 0) {
        if (normalMap == nullptr)
            normalMap = std::make_unique<StitchNormalMapProperty>();
        if (KqVariantMapContains(map, "mapStitchNormalProperty")) {
            KqVariantMap record;
            KqVariantMapGetMap(map, "mapStitchNormalProperty", record);
            normalMap->Load(record, folder, version);
        }
        // Done for a normal map that was already held as well as for a new one, so its owner is
        // this stitch in either case.
        normalMap->SetOwner(this);
    }
    // A record without a type name uses the preset name for both. ReadLegacyRecord applies the
    // same rule.
    if (qsStitchTypeName.isEmpty())
        qsStitchTypeName = qsSTPName;

    const char* const objectKeys[] = {"mapStitchObj", "mapThickStitchObj", "mapThinStitchObj"};
    for (size_t kind = 0; kind < object.size(); ++kind) {
        // A missing key leaves the slot as it was, with its shape and its source string.
        if (!KqVariantMapContains(map, objectKeys[kind]))
            continue;
        KqVariantMap record;
        KqVariantMapGetMap(map, objectKeys[kind], record);
        // Read into a fresh shape, so a record that fails to load replaces neither the loaded nor
        // the working shape of its slot.
        auto loaded = std::make_unique<Shape>();
        if (!loaded->LoadRecord(record, version))
            continue;
        // Two separate shapes are kept: the working one may be replaced or changed, while the
        // loaded one stays as the original that SetStitchObj copies for "Loaded".
        auto working = std::make_shared<Shape>();
        working->CopyFrom(*loaded);
        loadedObject[kind] = std::move(loaded);
        object[kind] = std::move(working);
        objSource[kind] = QStringLiteral("Loaded");
    }

    // Dropped first, so a record with neither of the two keys below ends with no loaded
    // colourways. When both keys are present the list wins and the single material is ignored.
    loadedObjectColorways.reset();
    if (KqVariantMapContains(map, "mapStitchColorwayInfoList")) {
        KqVariantMap record;
        KqVariantMapGetMap(map, "mapStitchColorwayInfoList", record);
        loadedObjectColorways = std::make_unique<ColorwayInfoList>();
        loadedObjectColorways->Load(record, folder, version, false, false);
    } else if (KqVariantMapContains(map, "mapStitchMaterial")) {
        KqVariantMap record;
        KqVariantMapGetMap(map, "mapStitchMaterial", record);
        Material material;
        material.Load(record, folder, version);
        loadedObjectColorways = std::make_unique<ColorwayInfoList>();
        // A record with one material instead of a list gets a new list, with that material on the
        // front face of the current colourway.
        loadedObjectColorways->AssignCurrentFrontFace(material);
    }
    // Rebuilt on every load, so the working list exists afterwards even if the record has no
    // colourways, in which case it is a new, unfilled one.
    objectColorways = std::make_unique<ColorwayInfoList>();
    if (loadedObjectColorways != nullptr)
        objectColorways->CopyFrom(*loadedObjectColorways, false);

    ZeroChoicesOutsideTables(stitchData, iStitchDistanceTabIndex, enRenderType, eThreadThicknessUnit);
}

// Tries the rebuilt texture name in the given folder, then the preset name in the shipped stitch
// folder, then the type name there, and Basic.png last. The first two must exist as files to be
// chosen, while the last two are set without looking. It needs the materials, the preset name and
// the type name to be read already.
void StitchProperty::ResolveTexturePath(const QString& folder, bool baseNameRule)
{
    const FaceMaterial* current = GetCurrentMaterial();
    const Texture* texture = current != nullptr ? current->GetBaseTexture() : nullptr;
    const QString stitchFolder = GetReadOnlyDataPath() + QLatin1String(kStitchTextureFolder);
    // The texture's own name comes first, and the name kept from a binary record serves when there
    // is no texture. Only the last path component is used, so a/b/c.png becomes c.png.
    const QString name = QFileInfo(texture != nullptr ? texture->GetFileName() : qsStoredTextureName).fileName();
    if (name.isEmpty()) {
        qsTexturePath = stitchFolder + QStringLiteral("Basic.png");
        return;
    }
    // The base name and the last suffix are joined again. Without baseNameRule, a.b.png has the
    // base name a and the suffix png, which gives a.png.
    const QString base = baseNameRule ? GetBaseTextureName(name) : QFileInfo(name).baseName();
    const QString candidate = base + QLatin1Char('.') + QFileInfo(name).suffix();
    QString dir = folder;
    // The slash is added only to a folder that is given and lacks one. An empty folder leaves a
    // bare file name, which is looked up relative to the working directory.
    if (!dir.isEmpty() && !dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    // Assigned before the test, so the return below leaves it as the result, and a failed test
    // lets the next choice overwrite it.
    qsTexturePath = dir + candidate;
    if (IsSingleFileName(candidate) && IsFile(qsTexturePath))
        return;
    // Names from the record stand for files of the shipped stitch folder
    // only.
    if (IsSingleFileName(qsSTPName + QStringLiteral(".png"))) {
        qsTexturePath = stitchFolder + qsSTPName + QStringLiteral(".png");
        if (IsFile(qsTexturePath))
            return;
    }
    const QString typeName = qsStitchTypeName + QStringLiteral(".png");
    qsTexturePath = IsSingleFileName(typeName) ? stitchFolder + typeName : stitchFolder + QStringLiteral("Basic.png");
}

// On failure the stream stays where reading stopped, so a caller that wants to try something else
// has to reposition it.
bool StitchProperty::LoadLegacy(FILE* file, const QString& folder, int version)
{
    // A short record must leave this stitch as it was: read into a copy.
    StitchProperty read(*this);
    if (!read.ReadLegacyRecord(file, folder, version))
        return false;
    // Reached only when the whole record was read. The data block is assigned explicitly, which
    // brings over the words as ZeroChoicesOutsideTables left them.
    CopyFrom(read, false);
    stitchData = read.stitchData;
    // The binary record holds no object colourways, so the loaded list starts anew here.
    loadedObjectColorways = std::make_unique<ColorwayInfoList>();
    // The record's rows replaced this stitch's, which the colourways pointed
    // at.
    if (version >= kGarmentStitchRowsVersion)
        Library::GetInstance()->ResetColorwayLists();
    return true;
}

// The fields carry no keys or lengths to skip by, so the order of reads and the version tests are
// the format itself. A read left out or moved shifts every field after it. The members are changed
// along the way, which is why LoadLegacy runs this on a copy.
bool StitchProperty::ReadLegacyRecord(FILE* file, const QString& folder, int version)
{
    if (version >= kGarmentStitchTypeVersion && !ReadLengthPrefixedString(file, qsStitchTypeName))
        return false;
    // Has to come before the material readers below, as it looks ahead at the same bytes and then
    // rewinds to them.
    qsStoredTextureName = StoredTextureName(file, version);
    if (version >= kGarmentStitchRowsVersion) {
        // The stitch rows carry the front face only.
        if (!materials->LoadLegacy(file, folder, version, false, false))
            return false;
        if (!ReadLengthPrefixedString(file, qsSTPName))
            return false;
        FillColorwaysWithoutTexture();
    } else {
        FaceMaterial* current = GetCurrentMaterial();
        if (current == nullptr)
            return false;
        // Textures held from before are removed first, so the check for a missing base texture
        // below sees only what the record brought.
        current->RemoveAllTextures();
        if (!current->ReadLegacy(file, folder, version) || !ReadLengthPrefixedString(file, qsSTPName))
            return false;
        const Texture* base = current->GetBaseTexture();
        if (base == nullptr || base->GetImage() == nullptr) {
            // The texture of the preset of that name stands in.
            for (const auto& preset : Library::GetInstance()->GetStitchPresets()) {
                // Presets that are null or have no current material are passed over. The first one
                // with exactly the same preset name is used and ends the search, even if it has no
                // base colour texture to give.
                const FaceMaterial* theirs = preset != nullptr ? preset->GetCurrentMaterial() : nullptr;
                if (theirs == nullptr || preset->GetSTPName() != qsSTPName)
                    continue;
                current->RemoveAllTextures();
                if (Texture* texture = theirs->FindTextureByType(kTextureBaseColor))
                    current->AddTexture(texture, false);
                break;
            }
        }
        FillOtherColorways();
    }

    // The raw floats go into locals and reach the members through AssignFinite, after all three
    // have been read.
    float offset = fOffset;
    float thickness = fThickness;
    float length = fStitchLength;
    uint8_t byte = 0;
    if (!ReadStreamRawFloat(file, offset) || !ReadStreamRawFloat(file, thickness) || !ReadStreamRawFloat(file, length))
        return false;
    AssignFinite(offset, fOffset);
    AssignFinite(thickness, fThickness);
    AssignFinite(length, fStitchLength);
    if (version >= kGarmentThreadThicknessVersion) {
        float threadThickness = 0.0f;
        if (!ReadStreamRawFloat(file, threadThickness))
            return false;
        AssignFinite(threadThickness, fThreadThickness);
    }
    if (!ReadStreamByte(file, byte))
        return false;
    bCurved = byte != 0;
    // For records older than the stitch type version this is the final pitch, as they hold no gap
    // to add.
    fPitch = fStitchLength;

    if (version >= kGarmentStitchTypeVersion) {
        float space = 0.0f;
        if (!ReadStreamRawFloat(file, space))
            return false;
        AssignFinite(space, fStitchSpace);
        // Records that have a gap but are older than the render type field get the value 1.
        enRenderType = 1;
        if (version >= kGarmentStitchRenderTypeVersion) {
            int32_t renderType = 0;
            if (!ReadStreamInt32(file, renderType))
                return false;
            enRenderType = renderType;
        }
        bPuckeringShow = false;
        if (version >= kGarmentStitchPuckeringVersion) {
            if (!ReadStreamByte(file, byte))
                return false;
            bPuckeringShow = byte != 0;
        }
        // The whole block is on the stream even in records older than the stitch lines version, so
        // every word is read to keep the position right. The three words that had no meaning yet
        // are overwritten afterwards.
        for (int32_t& word : stitchData) {
            if (!ReadStreamInt32(file, word))
                return false;
        }
        if (version < kGarmentStitchLinesVersion) {
            // Line count, line distance and word 10 came later.
            stitchData[8] = 1;
            stitchData[9] = 0;
            stitchData[10] = 0;
        }
        // The gap is added only now that it has been read, so a length of 3 and a gap of 1 give a
        // pitch of 4, as in Load.
        fPitch += fStitchSpace;
        if (!GetTextureFileName().isEmpty())
            ResolveTexturePath(folder, version >= kBaseTextureNameVersion);
        UpdateTextureForThreadThickness();
    }

    if (version >= kGarmentTopStitchVersion) {
        float distance = 0.0f;
        if (!ReadStreamRawFloat(file, distance) || !ReadStreamByte(file, byte))
            return false;
        AssignFinite(distance, fStitchDistance);
        // The flag is stored from the top stitch version on. A stitch from an older record counts
        // as enabled.
        bEnableFlag = byte != 0;
    } else {
        bEnableFlag = true;
    }
    if (version >= kGarmentStitchNormalMapVersion) {
        int32_t hasNormalMap = 0;
        if (!ReadStreamInt32(file, hasNormalMap))
            return false;
        if (hasNormalMap != 0) {
            if (normalMap == nullptr)
                normalMap = std::make_unique<StitchNormalMapProperty>();
            normalMap->SetOwner(this);
            if (!normalMap->LoadLegacy(file, folder, version))
                return false;
        }
    }
    if (qsStitchTypeName.isEmpty())
        qsStitchTypeName = qsSTPName;
    // No objects or object colourways are read from a binary record, so both lists are made new
    // and the working one copies the loaded one.
    loadedObjectColorways = std::make_unique<ColorwayInfoList>();
    objectColorways = std::make_unique<ColorwayInfoList>();
    objectColorways->CopyFrom(*loadedObjectColorways, false);
    // The record has no distance-tab fields, so values from before the load are cleared instead of
    // being carried over.
    fStitchDistanceTab = 0.0f;
    iStitchDistanceTabIndex = 0;
    ZeroChoicesOutsideTables(stitchData, iStitchDistanceTabIndex, enRenderType, eThreadThicknessUnit);
    return true;
}

} // namespace Quilvane
