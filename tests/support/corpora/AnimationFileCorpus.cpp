// Animation files: the current container form (one value map, with a
// skeletal instance, a pin key and a wind key), the older binary forms of
// versions 6 and 5 (the first also with a camera animation of the hip), and
// damaged ones (cut, a content that is no map, a
// version from a later program, a count past the end, a record cut short,
// fewer than four bytes, an instance no loader reads in either form).

#include "Simulation/Base/KqVariantBytes.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/MatrixMath.h"
#include "Source/Common/KqFile.h"
#include "Source/Ingredient/Animation/AnimationController.h"
#include "Source/Ingredient/Animation/CameraAnimation.h"
#include "Source/Ingredient/Animation/KeyFrame.h"
#include "Source/Ingredient/Animation/TransformerAnimation.h"
#include "Source/Ingredient/Animation/WindKeyFrame.h"
#include "Source/Ingredient/Mesh/Instance.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "support/AnimatedChain.h"
#include "support/ValueMapBytes.h"
#include "support/corpora/CorpusCatalogue.h"
#include "support/layouts/ByteLayout.h"
#include "support/layouts/ContainerLayout.h"

using namespace Quilvane;

namespace QuilvanixTest {

namespace {

const QString kFolder = QStringLiteral("AnimationFile");

// A body of the animation record corpus, without its two-byte envelope.
QByteArray RecordBody(const QString& name)
{
    for (const CorpusFile& file : CorpusOf(QStringLiteral("Animation"))) {
        if (file.name == name)
            return file.build().mid(2);
    }
    return QByteArray();
}

// The controller's map: range [0, 2.5], at 1 s, repeating, 30 frames per
// second, a pin key and a wind key, and the walk of the record corpus (its
// targets saved as 1, 2, 3) at offset 0.5.
QByteArray ControllerMap()
{
    AnimationController controller;
    controller.SetStartTime(0.0f);
    controller.SetEndTime(2.5f);
    controller.SetCurrentTimeValue(1.0f);
    controller.bRepeat = true;
    controller.AppendKeyFrame(new PinKeyFrame(2, 0.5f, false));
    auto* wind = new WindKeyFrame;
    wind->SetTime(1.5f);
    wind->SetStrength(700.0f);
    WindKeyedSet keyed = AnimationController::CreateDefaultKeyedSet();
    keyed[WindKeyFrame::kStrength] = true;
    wind->SetKeyedSet(keyed);
    controller.AppendKeyFrame(wind);
    KqVariantMap map;
    controller.SaveToMap(map, true, nullptr);

    KqVariantMap walk;
    const QByteArray walkBytes = RecordBody(QStringLiteral("map.bin"));
    KqVariantMapFromByteVector(walk, std::vector<uint8_t>(walkBytes.begin(), walkBytes.end()));
    KqVariantMap instance;
    KqVariantMapInsert(instance, "uiType", KqVariantFromUInt(0));
    KqVariantMapInsert(instance, "fOffsetTime", KqVariantFromFloat(0.5f));
    KqVariantMapInsert(instance, "mapAnimaion", KqVariantFromMap(walk));
    KqVariantMapRemove(map, "listAnimationInstance");
    KqVariantMapInsert(map, "listAnimationInstance", KqVariantFromList({KqVariantFromMap(instance)}));
    return MapBytes(map);
}

// The controller's map at 7 frames per second from 5 s, whose second
// instance is of a kind no loader reads: the whole file is refused.
QByteArray MapWithBadInstance()
{
    KqVariantMap map;
    const QByteArray good = ControllerMap();
    KqVariantMapFromByteVector(map, std::vector<uint8_t>(good.begin(), good.end()));
    KqVariantArray list;
    KqVariantMapGetList(map, "listAnimationInstance", list);
    KqVariantMap unknown;
    KqVariantMapInsert(unknown, "uiType", KqVariantFromUInt(9));
    KqVariantMapInsert(unknown, "mapAnimaion", KqVariantFromMap(KqVariantMap()));
    list.push_back(KqVariantFromMap(unknown));
    for (const char* key : {"listAnimationInstance", "uiFPS", "fStartTime"})
        KqVariantMapRemove(map, key);
    KqVariantMapInsert(map, "listAnimationInstance", KqVariantFromList(list));
    KqVariantMapInsert(map, "uiFPS", KqVariantFromUInt(7));
    KqVariantMapInsert(map, "fStartTime", KqVariantFromFloat(5.0f));
    return MapBytes(map);
}

QByteArray Container(const QByteArray& content)
{
    ContainerFields fields;
    fields.type = KqFileTypeAnimation;
    fields.version = KqFile::kCurrentVersion;
    fields.content = content;
    return ContainerBytes(fields);
}

ByteLayout& Instance(ByteLayout& bytes, uint32_t version, uint32_t kind)
{
    bytes.F32(0.5f).U32(kind);
    if (version >= 3)
        bytes.U8(0);
    return bytes;
}

ByteLayout LegacyLayout(uint32_t version, const QString& body, uint32_t count = 1)
{
    ByteLayout bytes;
    bytes.U32(version);
    if (version >= 2)
        bytes.F32(0.0f).F32(2.5f).F32(1.0f);
    bytes.U8(0);
    if (version >= 6)
        bytes.U32(24);
    bytes.U32(count);
    Instance(bytes, version, 0).Raw(RecordBody(body));
    return bytes;
}

QByteArray Legacy(uint32_t version, const QString& body, uint32_t count = 1)
{
    return LegacyLayout(version, body, count).ToByteArray();
}

// The record of a camera animation "Orbit" whose view keys at 0, 1 and 2 s
// move along x; its target is named "Hip", a joint of the readers' avatar.
QByteArray CameraRecord()
{
    Transformer3D hip(QStringLiteral("Hip"));
    std::vector<KeyPose> keys;
    for (int second = 0; second < 3; ++second)
        keys.emplace_back(static_cast<float>(second), Mat4Translation(vec3(10.0f * second, 0.0f, 0.0f)));
    auto* track = new TransformerAnimation(TransformAnimationType::Transform, keys);
    track->SetTarget(&hip);
    CameraAnimation camera(QStringLiteral("Orbit"), track);
    return StreamBytes([&camera](FILE* file) { camera.WriteRecord(file, 0.0f, 2.5f); });
}

} // namespace

std::vector<CorpusFile> AnimationFileCorpus()
{
    return {
        {kFolder, QStringLiteral("animation.anm"), [] { return Container(ControllerMap()); }},
        {kFolder, QStringLiteral("legacy-v6.anm"), [] { return Legacy(6, QStringLiteral("record-v6.bin")); }},
        {kFolder, QStringLiteral("legacy-camera-v6.anm"),
         [] {
             ByteLayout bytes = LegacyLayout(6, QStringLiteral("record-v6.bin"), 2);
             return Instance(bytes, 6, AnimationController::kCameraFileType).Raw(CameraRecord()).ToByteArray();
         }},
        {kFolder, QStringLiteral("legacy-v5.anm"), [] { return Legacy(5, QStringLiteral("record-v5.bin")); }},
        {kFolder, QStringLiteral("broken-cut.anm"),
         [] {
             const QByteArray whole = Container(ControllerMap());
             return whole.left(whole.size() - 40);
         }},
        {kFolder, QStringLiteral("broken-map.anm"),
         [] {
             QByteArray content = ControllerMap();
             // An entry count far past the bytes.
             content.replace(0, 1, QByteArray(1, '\x7f'));
             return Container(content);
         }},
        {kFolder, QStringLiteral("broken-higher-version.anm"),
         [] { return Legacy(12, QStringLiteral("record-v6.bin")); }},
        {kFolder, QStringLiteral("broken-legacy-count.anm"),
         [] { return Legacy(6, QStringLiteral("record-v6.bin"), 0x7fffffff); }},
        {kFolder, QStringLiteral("broken-legacy-cut.anm"),
         [] { return Legacy(6, QStringLiteral("record-v6.bin")).left(120); }},
        {kFolder, QStringLiteral("broken-short.anm"), [] { return QByteArray("\x06\x00\x00", 3); }},
        {kFolder, QStringLiteral("broken-map-bad-instance.anm"), [] { return Container(MapWithBadInstance()); }},
        // A walk, then a camera record cut short after its empty name.
        {kFolder, QStringLiteral("broken-legacy-bad-instance.anm"),
         [] {
             ByteLayout bytes = LegacyLayout(6, QStringLiteral("record-v6.bin"), 2);
             return Instance(bytes, 6, AnimationController::kCameraFileType).U32(0).ToByteArray();
         }},
    };
}

} // namespace QuilvanixTest
