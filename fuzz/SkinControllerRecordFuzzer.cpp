// Reads a skin controller's value-map record the way the avatar loader does
// (against a skeleton and shape under fixed saved IDs), deforms the loaded
// skin in both modes and saves it again; then reads the same bytes as a
// binary and as a text accessory map block. The input is a value map's byte
// form or, when the bytes do not parse as a map, a script of damage applied
// to a valid record: keys removed or of another kind, counts beyond their
// arrays, byte arrays cut short or overwritten. Nothing may crash, hang or
// trip an assertion; a skin that loads as valid has tables of its counts and
// saves a record that loads again the same.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "Simulation/Base/KqVariant.h"
#include "Simulation/Base/KqVariantBytes.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Avatar/SkinController.h"

#include "fuzz/FuzzSupport.h"
#include "fuzz/SkinControllerFixture.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;
using QuilvanixFuzz::EditBytes;
using QuilvanixFuzz::OddCount;
using QuilvanixFuzz::OddFloat;
using QuilvanixFuzz::Replace;

namespace {

const char* const kKeys[] = {
    "uiParentID", "uiShapeID", "arrRootJointIndexList", "uiJointCount",    "arrJointIndexList", "baItoL",
    "baItoW",     "mapMesh",   "listJointWeight",       "baInitPosition",  "baLocalPosition",   "baTriangleIndexList",
    "baABGList",  "bUseMap",   "uiParentJointID",       "fDemarcationLine"};
constexpr size_t kKeyCount = sizeof(kKeys) / sizeof(kKeys[0]);
const char* const kByteKeys[] = {"baItoL",   "baItoW", "baInitPosition", "baLocalPosition", "baTriangleIndexList",
                                 "baABGList"};

void ApplyScript(KqVariantMap& map, const uint8_t* data, size_t size)
{
    for (size_t i = 0; i + 1 < size; i += 2) {
        const uint8_t op = data[i];
        const uint8_t arg = data[i + 1];
        const std::string key = kKeys[arg % kKeyCount];
        switch (op % 6) {
        case 0: KqVariantMapRemove(map, key); break;
        case 1: Replace(map, key, KqVariantFromFloat(OddFloat(arg))); break;
        case 2: Replace(map, key, KqVariantFromUInt(OddCount(arg))); break;
        case 3: EditBytes(map, kByteKeys[arg % 6], arg, op / 6); break;
        case 4: Replace(map, key, KqVariantFromBool(arg % 2 == 0)); break;
        default: Replace(map, key, KqVariantFromByteArray("\1\2\3", 3)); break;
        }
    }
}

void CheckTables(const SkinController& skin)
{
    if (!skin.IsValid())
        return;
    Check(skin.GetJoints().size() == skin.GetJointCount());
    Check(skin.GetBindMatrices().empty() || skin.GetBindMatrices().size() == skin.GetJointCount());
    Check(skin.GetJointMatrices().empty() || skin.GetJointMatrices().size() == skin.GetJointCount());
    Check(skin.GetWeights().empty() || skin.GetWeights().size() == skin.uiVertexCount);
    Check(skin.GetBindPositions().empty() || skin.GetBindPositions().size() == skin.uiVertexCount);
    Check(skin.arrPosition.size() == skin.uiVertexCount);
}

std::vector<uint8_t> Bytes(const KqVariantMap& map)
{
    std::vector<uint8_t> bytes;
    Check(KqVariantMapToByteVector(map, bytes));
    return bytes;
}

void ReadBlock(const uint8_t* data, size_t size, bool text)
{
    FILE* file = std::tmpfile();
    if (file == nullptr)
        return;
    if (size > 0)
        std::fwrite(data, 1, size, file);
    std::rewind(file);
    SkinController accessory;
    const bool read = accessory.ReadAccessoryMap(file, text);
    Check(accessory.GetTriangleList().size() == accessory.GetABGList().size());
    // A text block binds to an avatar skin; this target installs no avatar.
    Check(!text || (!read && accessory.GetAvatarSkin() == nullptr));
    Check(text || read || accessory.GetTriangleList().empty());
    std::fclose(file);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    QuilvanixSkinFixture::Skeleton skeleton;
    KqVariantMap record;
    if (size == 0 || !KqVariantMapFromBytes(record, data, size)) {
        record = skeleton.ValidRecord();
        if (size > 1)
            ApplyScript(record, data + 1, size - 1);
    }

    {
        SkinController::IdMap ids;
        SkinController skin;
        const bool loaded = skin.Load(record, 0, ids, skeleton.joints, skeleton.shapes);
        Check(loaded == skin.IsValid());
        CheckTables(skin);
        skin.ForceUpdate();
        CheckTables(skin);
        if (loaded) {
            // What loads, saves, and loads again the same.
            KqVariantMap saved;
            skin.Save(saved);
            SkinController again;
            SkinController::IdMap moreIds;
            Check(again.Load(saved, 0, moreIds, skeleton.LiveJoints(), skeleton.LiveShapes()));
            KqVariantMap savedAgain;
            again.Save(savedAgain);
            KqVariantMapRemove(saved, "uiID");
            KqVariantMapRemove(savedAgain, "uiID");
            Check(Bytes(saved) == Bytes(savedAgain));
            if (again.GetParent() != nullptr)
                skeleton.root->RemoveController(&again);
        }
        if (skin.GetParent() != nullptr)
            skeleton.root->RemoveController(&skin);
    }
    ReadBlock(data, size, false);
    ReadBlock(data, size, true);
    return 0;
}
