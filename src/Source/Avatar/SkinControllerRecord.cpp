// The skin controller's value-map record and the accessory map blocks.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include <QByteArray>
#include <QtGlobal>

#include "Simulation/Base/KqVariant.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Avatar/SkinController.h"
#include "Source/Common/LittleEndian.h"
#include "Source/Common/LocalText.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/Transform/Transformer3D.h"

namespace Quilvane {

namespace {

// Opens the load warnings: it stands alone when the parent or the shape is not found, and has the
// detail appended when the joint count or the arrays do not fit.
const char* const kFailure = "Fail to make the Skin Controller";
// A text accessory name longer than this is damage, not a name.
constexpr size_t kMaxNameLength = 65535;

// T is a pointer type, so an unknown ID comes back as null. Callers therefore handle a saved 0
// that names nothing and a stale ID in the same way.
template <typename T>
T Find(const std::map<uint32_t, T>& map, uint32_t key)
{
    const auto it = map.find(key);
    return it != map.end() ? it->second : nullptr;
}

// count is the number of floats, not of vectors or matrices. Save passes the first component of an
// array and lets the read run on through the elements behind it: 2 joint matrices are 32 floats
// and give 128 bytes.
KqVariant FloatBytes(const float* values, size_t count)
{
    std::vector<char> bytes(count * 4);
    for (size_t i = 0; i < count; ++i)
        StoreLittleEndian<float>(reinterpret_cast<uint8_t*>(bytes.data()) + 4 * i, values[i]);
    return KqVariantFromByteArray(bytes.data(), bytes.size());
}

// No count is stored with the words. ReadWords with needed 0 recovers it from the length of the
// byte array.
KqVariant UIntBytes(const std::vector<uint32_t>& values)
{
    std::vector<char> bytes(values.size() * 4);
    for (size_t i = 0; i < values.size(); ++i)
        StoreLittleEndian<uint32_t>(reinterpret_cast<uint8_t*>(bytes.data()) + 4 * i, values[i]);
    return KqVariantFromByteArray(bytes.data(), bytes.size());
}

// The 4-byte words of a byte array. Absent or empty: false, ok stays true.
// A payload shorter than `needed` words (or not whole words when needed is
// 0) clears ok: the record is damaged.
template <typename T>
bool ReadWords(const KqVariantMap& map, const char* key, size_t needed, std::vector<T>& out, bool& ok)
{
    std::vector<char> bytes;
    if (!KqVariantMapGetByteArray(map, key, bytes) || bytes.empty())
        return false;
    // The division drops a partial last word. With 14 bytes, available is 3: a caller needing 3
    // words is served and the 2 spare bytes are ignored, while a caller passing 0 is refused
    // because 14 is not a multiple of 4.
    const size_t available = bytes.size() / 4;
    if (available < needed || (needed == 0 && bytes.size() % 4 != 0)) {
        qCWarning(lcModel, "Skin controller record: \"%s\" holds %zu bytes, fewer than the %zu it needs", key,
                  bytes.size(), needed * 4);
        // ok is only ever cleared here, never set, so one flag can run through a whole series of
        // reads and be tested once at the end.
        ok = false;
        return false;
    }
    // Words beyond the needed count are ignored; only with needed 0 does the payload decide the
    // size.
    const size_t count = needed != 0 ? needed : available;
    out.resize(count);
    for (size_t i = 0; i < count; ++i)
        out[i] = LoadLittleEndian<T>(reinterpret_cast<const uint8_t*>(bytes.data()) + 4 * i);
    return true;
}

// A plain function, because std::isfinite is overloaded and cannot be handed to std::all_of by
// name alone.
bool IsFiniteValue(float value)
{
    return std::isfinite(value);
}

// As ReadWords, and a value that is not finite clears ok too: a position,
// matrix or weight of NaN would skin the mesh into one its own record
// refuses.
bool ReadFloats(const KqVariantMap& map, const char* key, size_t needed, std::vector<float>& out, bool& ok)
{
    if (!ReadWords(map, key, needed, out, ok))
        return false;
    if (std::all_of(out.begin(), out.end(), IsFiniteValue))
        return true;
    qCWarning(lcModel, "Skin controller record: \"%s\" holds a value that is not finite", key);
    // out already holds the refused values at this point, so callers may use it only when the
    // result is true.
    ok = false;
    return false;
}

// T must consist of packed floats and nothing else, since the values are copied in as raw memory.
// Floats that do not fill a last element are dropped: 7 floats make 2 vec3. A caller that must
// refuse such a remainder has to test for it itself.
template <typename T>
std::vector<T> Group(const std::vector<float>& floats)
{
    constexpr size_t width = sizeof(T) / sizeof(float);
    std::vector<T> out(floats.size() / width);
    // An empty array has no storage to copy into (memcpy takes no null).
    if (!out.empty())
        std::memcpy(static_cast<void*>(out.data()), floats.data(), out.size() * sizeof(T));
    return out;
}

// --- The text accessory block, read token by token. ---

// Skips blanks and line ends; false at the end of the file.
bool SkipSpace(FILE* file)
{
    // An int, not a char, so that EOF stays distinct from the byte 0xFF.
    int c = 0;
    while ((c = std::fgetc(file)) != EOF) {
        if (!std::isspace(static_cast<unsigned char>(c))) {
            // Puts the first byte of the next token back, so the caller reads it from its start.
            std::ungetc(c, file);
            return true;
        }
    }
    return false;
}

// Up to the next blank or "|^^|" (not consumed), at most kMaxNameLength bytes.
bool ReadToken(FILE* file, std::string& out)
{
    out.clear();
    if (!SkipSpace(file))
        return false;
    int c = 0;
    while ((c = std::fgetc(file)) != EOF) {
        // A single '|' is enough to end the token. "0.5|^^|" yields "0.5" and leaves the whole
        // separator for Expect, so no blank is needed before it.
        if (std::isspace(static_cast<unsigned char>(c)) || c == '|') {
            std::ungetc(c, file);
            break;
        }
        // Tested before the append: a token of exactly 65535 bytes still passes, and one more byte
        // fails it. This also bounds the memory a file without blanks can claim.
        if (out.size() >= kMaxNameLength)
            return false;
        out.push_back(static_cast<char>(c));
    }
    // Empty when the first byte is already a '|', that is, when the field is missing.
    return !out.empty();
}

// Blanks are skipped before the text but not inside it. On a mismatch the bytes read so far stay
// consumed, so the caller has to give up the block rather than try another text.
bool Expect(FILE* file, const char* text)
{
    SkipSpace(file);
    for (const char* p = text; *p != '\0'; ++p) {
        if (std::fgetc(file) != static_cast<unsigned char>(*p))
            return false;
    }
    return true;
}

// The whole token must be a decimal number: "12x" fails, and so does a missing token, because ok
// then keeps its initial false.
bool ReadInt(FILE* file, long long& out)
{
    std::string token;
    bool ok = false;
    out = ReadToken(file, token) ? QByteArray::fromStdString(token).toLongLong(&ok) : 0;
    return ok;
}

// The finite test is needed on top of the parse, since Qt also accepts words such as "nan" and
// "inf" as floats.
bool ReadFloat(FILE* file, float& out)
{
    std::string token;
    bool ok = false;
    out = ReadToken(file, token) ? QByteArray::fromStdString(token).toFloat(&ok) : 0.0f;
    return ok && std::isfinite(out);
}

bool ReadU32(FILE* file, uint32_t& out)
{
    uint8_t bytes[4];
    if (std::fread(bytes, 1, 4, file) != 4)
        return false;
    out = LoadLittleEndian<uint32_t>(bytes);
    return true;
}

} // namespace

void SkinController::Save(KqVariantMap& map)
{
    if (!valid)
        return;
    const auto* parent = dynamic_cast<const Element*>(GetParent());
    KqVariantMapInsert(map, "uiParentID", KqVariantFromUInt(parent != nullptr ? parent->GetID() : 0));
    KqVariantMap element;
    Element::Save(element);
    KqVariantMapInsert(map, "mapElement", KqVariantFromMap(element));
    KqVariantMapInsert(map, "uiID", KqVariantFromUInt(GetID()));
    KqVariantMapInsert(map, "uiShapeID", KqVariantFromUInt(shape != nullptr ? shape->GetID() : 0));
    std::vector<unsigned int> ids;
    // A null root is written as 0 to keep its place in the list.
    for (const Transformer3D* root : rootJoints)
        ids.push_back(root != nullptr ? root->GetID() : 0);
    KqVariantMapInsert(map, "arrRootJointIndexList", KqVariantFromArrayOf(ids));
    KqVariantMapInsert(map, "uiJointCount", KqVariantFromUInt(uiJointCount));
    if (uiJointCount > 0) {
        ids.clear();
        // Null joints are written too. Skipping one would shift the later IDs against the
        // matrices, which are stored by joint index.
        for (const Transformer3D* joint : joints)
            ids.push_back(joint != nullptr ? joint->GetID() : 0);
        KqVariantMapInsert(map, "arrJointIndexList", KqVariantFromArrayOf(ids));
        // FloatBytes reads 16 floats per joint without a bounds check, so a table shorter than the
        // joint count is left out of the record. For 3 joints it must supply 48 floats.
        if (itoL.size() >= uiJointCount)
            KqVariantMapInsert(map, "baItoL", FloatBytes(itoL.front().m, 16 * static_cast<size_t>(uiJointCount)));
        if (itoW.size() >= uiJointCount)
            KqVariantMapInsert(map, "baItoW", FloatBytes(itoW.front().m, 16 * static_cast<size_t>(uiJointCount)));
    }
    KqVariantMap mesh;
    Mesh::Save(mesh);
    KqVariantMapInsert(map, "mapMesh", KqVariantFromMap(mesh));
    const size_t n = uiVertexCount;
    if (n > 0) {
        KqVariantArray list;
        for (size_t i = 0; i < n && i < weights.size(); ++i) {
            KqVariantMap record;
            weights[i].Save(record);
            list.push_back(KqVariantFromMap(record));
        }
        if (!list.empty())
            KqVariantMapInsert(map, "listJointWeight", KqVariantFromList(list));
        // The same guard for the position arrays: 3 floats per vertex are read, so a shorter array
        // is omitted.
        if (bindPositions.size() >= n)
            KqVariantMapInsert(map, "baInitPosition", FloatBytes(&bindPositions.front().x, 3 * n));
        if (localPositions.size() >= n)
            KqVariantMapInsert(map, "baLocalPosition", FloatBytes(&localPositions.front().x, 3 * n));
        // The surface map goes out at its own length, not the vertex count, and LoadBody reads it
        // back the same way.
        if (!triangleList.empty())
            KqVariantMapInsert(map, "baTriangleIndexList", UIntBytes(triangleList));
        if (!abgList.empty())
            KqVariantMapInsert(map, "baABGList", FloatBytes(&abgList.front().x, 3 * abgList.size()));
    }
    KqVariantMapInsert(map, "bShapeChanged", KqVariantFromBool(bShapeChanged));
    KqVariantMapInsert(map, "bUseMap", KqVariantFromBool(bUseMap));
    KqVariantMapInsert(map, "uiParentJointID", KqVariantFromUInt(uiParentJointID));
    KqVariantMapInsert(map, "fDemarcationLine", KqVariantFromFloat(fDemarcationLine));
}

bool SkinController::Load(const KqVariantMap& map, int mode, IdMap& ids, const JointMap& jointMap,
                          const ShapeMap& shapes)
{
    unsigned int parentID = 0;
    KqVariantMapGetUInt(map, "uiParentID", parentID);
    // Attaching comes before LoadBody. The test that follows looks at the resulting parent and not
    // at the lookup, so a skin that already hangs under a transformer can load even when the saved
    // ID is unknown.
    if (Transformer3D* parent = Find(jointMap, parentID))
        parent->AddController(this);
    if (GetParent() == nullptr) {
        qCWarning(lcModel, "%s", kFailure);
        valid = false;
        return false;
    }
    return LoadBody(map, mode, ids, jointMap, shapes);
}

bool SkinController::LoadFromControllerList(const KqVariantMap& map, int mode, IdMap& ids, const JointMap& jointMap,
                                            const ShapeMap& shapes)
{
    return LoadBody(map, mode, ids, jointMap, shapes);
}

bool SkinController::LoadBody(const KqVariantMap& map, int /*mode*/, IdMap& ids, const JointMap& jointMap,
                              const ShapeMap& shapes)
{
    // Cleared first, so that each early return below leaves the skin not valid; only a complete
    // record with vertices sets it again.
    valid = false;
    KqVariantMap element;
    if (KqVariantMapGetMap(map, "mapElement", element))
        Element::Load(element);
    unsigned int id = 0;
    if (KqVariantMapGetUInt(map, "uiID", id))
        ids.emplace(id, this);
    unsigned int shapeID = 0;
    KqVariantMapGetUInt(map, "uiShapeID", shapeID);
    shape = Find(shapes, shapeID);
    if (shape == nullptr) {
        qCWarning(lcModel, "%s", kFailure);
        return false;
    }

    FreeJoints();
    // The roots are replaced at once, whereas the new joint table, matrices, weights and positions
    // wait in locals until the whole record has passed.
    rootJoints.clear();
    std::vector<unsigned int> saved;
    if (KqVariantMapGetArrayOf(map, "arrRootJointIndexList", saved)) {
        for (unsigned int rootID : saved) {
            // Unresolved roots are dropped, so this list can be shorter than the saved one.
            // Unresolved joints, by contrast, keep a null entry, because weights address joints by
            // index.
            if (Transformer3D* root = Find(jointMap, rootID))
                rootJoints.push_back(root);
        }
    }
    unsigned int count = 0;
    KqVariantMapGetUInt(map, "uiJointCount", count);
    // The vector is reused; without this, root IDs could be taken for joint IDs.
    saved.clear();
    KqVariantMapGetArrayOf(map, "arrJointIndexList", saved);
    // Every joint has its saved ID: a count beyond the list is damage (and
    // would size the tables from the file alone).
    if (count > saved.size()) {
        qCWarning(lcModel, "%s: %u joints but %zu joint IDs", kFailure, count, saved.size());
        return false;
    }
    bool ok = true;
    std::vector<float> floats;
    std::vector<mat4> bind;
    std::vector<mat4> world;
    if (count > 0) {
        if (ReadFloats(map, "baItoL", 16 * static_cast<size_t>(count), floats, ok))
            bind = Group<mat4>(floats);
        if (ReadFloats(map, "baItoW", 16 * static_cast<size_t>(count), floats, ok))
            world = Group<mat4>(floats);
    }

    // The collision solid is made from the loaded mesh only once the whole
    // record has been read, so a damaged record leaves it as it was.
    KqVariantMap meshRecord;
    Mesh loadedMesh;
    const bool haveMesh = KqVariantMapGetMap(map, "mapMesh", meshRecord);
    if (haveMesh && !loadedMesh.Load(meshRecord))
        ok = false;
    // Without a saved mesh, the array sizes are checked against the vertex count the solid already
    // has.
    const size_t n = haveMesh ? loadedMesh.uiVertexCount : uiVertexCount;
    std::vector<JointWeight> loadedWeights;
    std::vector<vec3> bindPoints, localPoints, abg;
    std::vector<uint32_t> triangles;
    if (n > 0) {
        KqVariantArray list;
        if (KqVariantMapGetList(map, "listJointWeight", list)) {
            // Sized by the vertex count, not by the list. With 100 vertices and 80 records the
            // last 20 keep default weights, and surplus records are ignored.
            loadedWeights.resize(n);
            for (size_t i = 0; i < n && i < list.size(); ++i) {
                KqVariantMap record;
                if (list[i].toMap(record))
                    loadedWeights[i].Load(record, 0);
                if (!std::all_of(loadedWeights[i].arrWeight.begin(), loadedWeights[i].arrWeight.end(), IsFiniteValue)) {
                    qCWarning(lcModel, "Skin controller record: the weights of vertex %zu are not all finite", i);
                    ok = false;
                }
            }
        }
        if (ReadFloats(map, "baInitPosition", 3 * n, floats, ok))
            bindPoints = Group<vec3>(floats);
        if (ReadFloats(map, "baLocalPosition", 3 * n, floats, ok))
            localPoints = Group<vec3>(floats);
        // The result is not needed: an absent list simply stays empty, and damage shows in ok.
        ReadWords(map, "baTriangleIndexList", 0, triangles, ok);
        if (ReadFloats(map, "baABGList", 0, floats, ok)) {
            // ReadFloats with needed 0 checks only for whole words, so 7 floats would get through,
            // and Group would silently drop the last one.
            if (floats.size() % 3 != 0)
                ok = false;
            abg = Group<vec3>(floats);
        }
    }
    if (!ok) {
        qCWarning(lcModel, "%s: the record is damaged", kFailure);
        return false;
    }

    // From here on the record is accepted and the members are replaced. Entries whose ID does not
    // resolve stay null.
    joints.assign(count, nullptr);
    for (uint32_t j = 0; j < count; ++j)
        joints[j] = Find(jointMap, saved[j]);
    uiJointCount = count;
    itoL = std::move(bind);
    itoW = std::move(world);
    shape->SetController(this);
    if (haveMesh) {
        SetGeometry(loadedMesh.uiVertexCount, reinterpret_cast<const float*>(loadedMesh.arrPosition.data()),
                    loadedMesh.uiTriangleCount, loadedMesh.arrIndex.data(), ThreadCount());
        // SetGeometry receives only counts, positions, indices and the thread count, so the
        // remaining collision settings are carried over one by one.
        fStaticFrictionCoefficient = loadedMesh.fStaticFrictionCoefficient;
        fKineticFrictionCoefficient = loadedMesh.fKineticFrictionCoefficient;
        bCollidable = loadedMesh.bCollidable;
    }
    // With no vertices the skin stays not valid and the load returns false, although the joints
    // above have been taken over.
    if (n > 0) {
        weights = std::move(loadedWeights);
        bindPositions = std::move(bindPoints);
        localPositions = std::move(localPoints);
        triangleList = std::move(triangles);
        abgList = std::move(abg);
        valid = true;
        // Set before the saved flag is read below, so a flag in the record has the last word.
        bShapeChanged = true;
        UpdateBoundingBox();
    }
    KqVariantMapGetBool(map, "bShapeChanged", bShapeChanged);
    KqVariantMapGetBool(map, "bUseMap", bUseMap);
    unsigned int parentJoint = 0;
    if (KqVariantMapGetUInt(map, "uiParentJointID", parentJoint)) {
        // The parent joint changes only if the saved ID resolves, and it takes the loaded object's
        // own ID, which need not equal the saved key.
        if (const Transformer3D* joint = Find(jointMap, parentJoint))
            uiParentJointID = joint->GetID();
    }
    KqVariantMapGetFiniteFloat(map, "fDemarcationLine", fDemarcationLine, "Skin controller record");
    return valid;
}

bool SkinController::ReadAccessoryMap(FILE* file, bool text)
{
    if (file == nullptr)
        return false;
    // Entries collect in locals and are appended only after the last one has been read, so a block
    // that breaks off adds nothing, and successive blocks add up.
    std::vector<uint32_t> triangles;
    std::vector<vec3> abg;
    if (!text) {
        uint32_t count = 0;
        if (!ReadU32(file, count))
            return false;
        // Entries are read one by one, so a count beyond the file ends at
        // the file's end rather than in one allocation.
        for (uint32_t i = 0; i < count; ++i) {
            // A binary entry is 16 bytes: the triangle index, then alpha, beta and gamma. A block
            // of 2 entries is 36 bytes with its count.
            uint32_t t = 0;
            uint8_t bytes[12];
            if (!ReadU32(file, t) || std::fread(bytes, 1, 12, file) != 12)
                return false;
            const vec3 value(LoadLittleEndian<float>(bytes), LoadLittleEndian<float>(bytes + 4),
                             LoadLittleEndian<float>(bytes + 8));
            triangles.push_back(t);
            abg.push_back(value);
        }
        triangleList.insert(triangleList.end(), triangles.begin(), triangles.end());
        abgList.insert(abgList.end(), abg.begin(), abg.end());
        return true;
    }

    long long count = 0;
    // The text form is "VertexCount: 2 |^^|", then per vertex a name, the triangle index and three
    // floats, closed by "|^^|". A count of zero or less reads no entries.
    if (!Expect(file, "VertexCount:") || !ReadInt(file, count) || !Expect(file, "|^^|"))
        return false;
    std::string firstName;
    for (long long i = 0; i < count; ++i) {
        std::string name;
        long long t = 0;
        vec3 value(0.0f, 0.0f, 0.0f);
        // The index is parsed in 64 bits so that the range can be tested before the narrowing
        // cast; 4294967295 is the largest accepted.
        if (!ReadToken(file, name) || !ReadInt(file, t) || !ReadFloat(file, value.x) || !ReadFloat(file, value.y) ||
            !ReadFloat(file, value.z) || !Expect(file, "|^^|") || t < 0 || t > 0xFFFFFFFFll)
            return false;
        // Only the first name is used, to find the avatar skin; later names are read just to get
        // past them.
        if (i == 0)
            firstName = std::move(name);
        triangles.push_back(static_cast<uint32_t>(t));
        abg.push_back(value);
    }
    // Appended before the skin search, so a false result for want of a skin still leaves the
    // entries in the lists.
    triangleList.insert(triangleList.end(), triangles.begin(), triangles.end());
    abgList.insert(abgList.end(), abg.begin(), abg.end());

    const Avatar* avatar = Avatar::GetInstalled();
    if (avatar != nullptr && count > 0) {
        const QString wanted = FromLocal8Bit(firstName.data(), static_cast<qsizetype>(firstName.size()));
        std::vector<SkinController*> skins;
        avatar->CollectSkinControllers(skins);
        // Searched from the back: if several skins hang under a parent of the wanted name, the one
        // collected last wins.
        for (auto it = skins.rbegin(); it != skins.rend(); ++it) {
            const auto* parent = dynamic_cast<const Element*>((*it)->GetParent());
            if (parent != nullptr && parent->GetName() == wanted) {
                avatarSkin = *it;
                break;
            }
        }
    }
    // The fallback is the first skin of the current avatar root. It runs only while no skin is
    // set, so one assigned before this call is kept when the name finds nothing, and it also makes
    // the result true.
    if (avatarSkin == nullptr && avatar != nullptr && avatar->GetCurrentAvatarRoot() != nullptr) {
        std::vector<SkinController*> skins;
        CollectSkinControllersOf(avatar->GetCurrentAvatarRoot(), skins);
        if (!skins.empty())
            avatarSkin = skins.front();
    }
    return avatarSkin != nullptr;
}

} // namespace Quilvane
