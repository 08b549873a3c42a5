// Animation records of the chain "Hip", "Knee", "Ankle": the record of the
// animation file (versions 6 and 5), the motion record (binary version 4,
// text versions 3 and 1), the value map, and damaged ones (cut, a count past
// the end, an unplayable type, a key that is not a number, a text header
// without its values, a map whose every track is unplayable).

#include "support/corpora/AnimationCorpus.h"

#include <cmath>
#include <limits>

#include "Simulation/Base/KqVariantBytes.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/MatrixMath.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Ingredient/Animation/AnimationController.h"
#include "Source/Ingredient/Animation/ArticulatedBodyAnimation.h"
#include "Source/Ingredient/Animation/TransformerAnimation.h"
#include "support/AnimatedChain.h"
#include "support/corpora/CorpusCatalogue.h"

using namespace Quilvane;

namespace QuilvanixTest {

namespace {

const QString kFolder = QStringLiteral("Animation");

// Puts two bytes before the body, the form and then the version. The readers below split them off
// again with mid(2), and offsets into a finished envelope must allow for them.
QByteArray Envelope(AnimationForm form, uint8_t version, const QByteArray& body)
{
    QByteArray bytes;
    bytes.append(static_cast<char>(form));
    bytes.append(static_cast<char>(version));
    return bytes + body;
}

// A knee bend and a hip sway, two seconds.
std::unique_ptr<ArticulatedBodyAnimation> Walk(const AnimatedChain& chain)
{
    auto walk = std::make_unique<ArticulatedBodyAnimation>(QStringLiteral("Walk"));
    // The hip moves to x = 20 at one second and is back at 0 at two.
    auto* hip = new TransformerAnimation(TransformAnimationType::Transform,
                                         {KeyPose(0.0f, Mat4Identity()),
                                          KeyPose(1.0f, Mat4Translation(vec3(20.0f, 0.0f, 0.0f))),
                                          KeyPose(2.0f, Mat4Identity())});
    hip->SetTarget(chain.hip.get());
    auto* knee = new TransformerAnimation(TransformAnimationType::Rotate,
                                          {KeyPose(0.0f, Mat4Translation(vec3(0.0f, 0.0f, 0.0f))),
                                           KeyPose(2.0f, Mat4Translation(vec3(60.0f, 0.0f, 0.0f)))});
    knee->SetTarget(chain.knee.get());
    // As an angle track, the knee takes its value from the x translation of the key matrices, so
    // it turns from 0 to 60 about the x axis given by the vector.
    knee->enTransformAnimationParamType = TransformAnimationParamType::Angle;
    knee->v3Vector = vec3(1.0f, 0.0f, 0.0f);
    knee->uiAMIndex = 1;
    // The order matters: the damaged files below reach the hip as track 0 and the knee as track 1.
    walk->AddTransformerAnimations({hip, knee});
    return walk;
}

QByteArray Record(uint8_t version)
{
    // Declared before the walk so that it is destroyed after it: the tracks are given pointers to
    // the chain's joints.
    AnimatedChain chain;
    auto walk = Walk(chain);
    QByteArray body = StreamBytes([&](FILE* f) { walk->WriteRecord(f, 0.0f, 2.0f); });
    // The writer produces the newer layout, so the older one is made by cutting the name. The 4 +
    // 4 bytes fit the four letters of "Walk"; another name length would need a different cut here
    // and a different offset in broken-record-count.bin.
    if (version <= 5)
        body.remove(0, 4 + 4); // no name before the count
    return Envelope(AnimationForm::Record, version, body);
}

QByteArray Motion(const std::function<void(ArticulatedBodyAnimation&)>& spoil = {})
{
    AnimatedChain chain;
    auto walk = Walk(chain);
    // The damage is done to the live animation before it is written, so the record stays well
    // formed around the bad value. Without a spoil function the walk is written as it is.
    if (spoil)
        spoil(*walk);
    return Envelope(AnimationForm::MotionRecord, 4,
                    StreamBytes([&](FILE* f) { walk->WriteMotionRecord(f, 0.0f, 2.0f, true); }));
}

// The saved IDs fixed, so that every run makes the same bytes.
QByteArray Map(const std::function<void(ArticulatedBodyAnimation&)>& spoil = {})
{
    AnimatedChain chain;
    auto walk = Walk(chain);
    if (spoil)
        spoil(*walk);
    KqVariantMap map;
    walk->SaveToMap(map, 0.0f, 2.0f, nullptr);
    KqVariantArray list;
    KqVariantMapGetList(map, "listTransformerAnimation", list);
    // Each item is unpacked into a map of its own, changed and packed again; the list in the outer
    // map is replaced after the loop, since these edits do not touch it.
    for (KqVariant& item : list) {
        KqVariantMap track;
        item.toMap(track);
        unsigned int id = 0;
        KqVariantMapGetUInt(track, "uiID", id);
        // The hip gets the shared corpus ID, the knee 2 and whatever else is found 3.
        const unsigned int saved = id == chain.hip->GetID() ? kCorpusHipID : id == chain.knee->GetID() ? 2 : 3;
        // The old entry is removed first, so the result does not depend on how an insert treats a
        // key already present.
        KqVariantMapRemove(track, "uiID");
        KqVariantMapInsert(track, "uiID", KqVariantFromUInt(saved));
        item = KqVariantFromMap(track);
    }
    KqVariantMapRemove(map, "listTransformerAnimation");
    KqVariantMapInsert(map, "listTransformerAnimation", KqVariantFromList(list));
    std::vector<uint8_t> bytes;
    // A failed conversion gives an empty array without even the envelope, which the readers below
    // refuse as shorter than two bytes.
    if (!KqVariantMapToByteVector(map, bytes))
        return QByteArray();
    return Envelope(AnimationForm::ValueMap, 100,
                    QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
}

// The motion body of a motion file with the walk at offset 0.5.
QByteArray MotionBody()
{
    AnimatedChain chain;
    AnimationController controller;
    controller.AddAnimationAt(Walk(chain).release(), 0.5f, true, false);
    return Envelope(AnimationForm::MotionBody, 4, StreamBytes([&](FILE* f) { controller.SaveMotionBody(f, true); }));
}

// The walk's joints as text: the track count and time range, then for each track a joint line, its
// key count and one line per key with the time and 16 matrix values. The translation stands in the
// fourth column here, so the hip's 20 and the knee's 60 are each the fourth value of a matrix. The
// parts are separated by |^^|.
const char* const kTextV3 = "Animation: 2 0.000000 2.000000|^^|"
                            "\"Hip\" 0 4 3 1 0 0 0.000000 0.000000 0.000000 0.000000 "
                            "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1|^^|KeyPoseCount: 2|^^|"
                            "0.000000 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1|^^|"
                            "2.000000 1 0 0 20 0 1 0 0 0 0 1 0 0 0 0 1|^^|"
                            "\"Knee\" 1 0 4 1 0 0 0.000000 1.000000 0.000000 0.000000 "
                            "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1|^^|KeyPoseCount: 2|^^|"
                            "0.000000 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1|^^|"
                            "2.000000 1 0 0 60 0 1 0 0 0 0 1 0 0 0 0 1|^^|";

// The same layout with newlines as separators and a single track. The ankle's last key has 5 as
// its eighth value, the end of the second row, which is a shift of 5 in y.
const char* const kTextV1 = "Animation: 1 0.000000 1.000000\n"
                            "\"Ankle\" 0 4 3 1 0 0 0.000000 0.000000 0.000000 0.000000 "
                            "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1\nKeyPoseCount: 2\n"
                            "0.000000 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1\n"
                            "1.000000 1 0 0 0 0 1 0 5 0 0 1 0 0 0 0 1\n";

QByteArray TextMotionBody()
{
    // One instance, starting at 0.25, is placed in front of the same version 3 text that the
    // motion record uses.
    const QByteArray header = "0.000000 2.000000 0 1|^^|AnimationInstanceCount: 1|^^|"
                              "AnimationInstanceStartTime: 0.250000|^^|";
    return Envelope(AnimationForm::MotionBody, 3, header + kTextV3);
}

} // namespace

// The remainder keeps any first byte within 0 to 3, so arbitrary input still selects a form: 127
// gives 3. Empty input gives 0.
AnimationForm FormOfEnvelope(const QByteArray& bytes)
{
    return static_cast<AnimationForm>(bytes.isEmpty() ? 0 : static_cast<uint8_t>(bytes[0]) % 4);
}

// Ignores the form byte, so the caller picks this reader, for instance after asking
// FormOfEnvelope. The version byte goes to the loader unchecked.
bool ReadMotionBodyEnvelope(const QByteArray& bytes, AnimationController& controller, JointNameTable& joints)
{
    if (bytes.size() < 2)
        return false;
    StreamFile file = StreamOf(bytes.mid(2));
    return file &&
           controller.LoadMotionBody(file.get(), QStringLiteral("Read"), static_cast<uint8_t>(bytes[1]), joints);
}

// Sends the body to the reader for its form. A value map is parsed straight from memory and
// resolves its targets through loaded, while the two record forms are read from a stream and use
// joints. Input too short for an envelope, or a body that cannot be parsed, returns false.
bool ReadAnimationEnvelope(const QByteArray& bytes, ArticulatedBodyAnimation& animation, JointNameTable& joints,
                           const LoadedElementTable& loaded)
{
    if (bytes.size() < 2)
        return false;
    const auto form = static_cast<uint8_t>(FormOfEnvelope(bytes));
    const auto version = static_cast<uint8_t>(bytes[1]);
    const QByteArray body = bytes.mid(2);
    if (form == static_cast<uint8_t>(AnimationForm::ValueMap)) {
        KqVariantMap map;
        if (!KqVariantMapFromBytes(map, reinterpret_cast<const uint8_t*>(body.constData()), size_t(body.size())))
            return false;
        AnimationLoadContext context;
        context.loadedElements = loaded;
        return animation.LoadFromMap(map, version, context);
    }
    StreamFile file = StreamOf(body);
    // A motion body needs a controller rather than a single animation, so it is refused here;
    // ReadMotionBodyEnvelope takes it.
    if (!file || form == static_cast<uint8_t>(AnimationForm::MotionBody))
        return false;
    if (form == static_cast<uint8_t>(AnimationForm::Record))
        return animation.ReadRecord(file.get(), version, joints);
    return animation.ReadMotionRecord(file.get(), version, joints);
}

std::vector<CorpusFile> AnimationCorpus()
{
    // The cut files count the envelope in their length: left(150) keeps 148 bytes of the record's
    // body.
    return {
        {kFolder, QStringLiteral("record-v6.bin"), [] { return Record(6); }},
        {kFolder, QStringLiteral("record-v5.bin"), [] { return Record(5); }},
        {kFolder, QStringLiteral("motion-v4.bin"), [] { return Motion(); }},
        {kFolder, QStringLiteral("motion-v3.txt"),
         [] { return Envelope(AnimationForm::MotionRecord, 3, QByteArray(kTextV3)); }},
        {kFolder, QStringLiteral("motion-v1.txt"),
         [] { return Envelope(AnimationForm::MotionRecord, 1, QByteArray(kTextV1)); }},
        {kFolder, QStringLiteral("map.bin"), [] { return Map(); }},
        {kFolder, QStringLiteral("motion-body-v4.bin"), [] { return MotionBody(); }},
        {kFolder, QStringLiteral("motion-body-v3.txt"), [] { return TextMotionBody(); }},
        {kFolder, QStringLiteral("broken-record-cut.bin"), [] { return Record(6).left(150); }},
        {kFolder, QStringLiteral("broken-motion-body-cut.bin"), [] { return MotionBody().left(120); }},
        {kFolder, QStringLiteral("broken-record-count.bin"),
         [] {
             // Skips the 2 envelope bytes and the 8 of the name to reach the track count, which
             // becomes 0x7f7f7f7f, about 2.1 billion. With four equal bytes, the byte order makes
             // no difference.
             QByteArray bytes = Record(6);
             bytes.replace(2 + 8, 4, QByteArray(4, '\x7f'));
             return bytes;
         }},
        {kFolder, QStringLiteral("broken-motion-type.bin"),
         [] {
             return Motion([](ArticulatedBodyAnimation& walk) {
                 // Damages the knee and leaves the hip playable, so a reader meets a good track
                 // before the bad one.
                 walk.GetTransformerAnimations()[1]->enTransformAnimationType = static_cast<TransformAnimationType>(12);
             });
         }},
        {kFolder, QStringLiteral("broken-motion-nan-key.bin"),
         [] {
             // Hits the hip's middle key, at one second, in a diagonal element of its matrix; the
             // keys on either side stay valid.
             return Motion([](ArticulatedBodyAnimation& walk) {
                 walk.GetTransformerAnimations()[0]->GetKeys()[1].m4Matrix[5] = std::numeric_limits<float>::quiet_NaN();
             });
         }},
        {kFolder, QStringLiteral("broken-text-header.txt"),
         [] { return Envelope(AnimationForm::MotionRecord, 2, QByteArray("Animation: 2 0.0|^^|\"Hip\"")); }},
        {kFolder, QStringLiteral("broken-map-row.bin"),
         [] {
             // A 4 × 4 matrix has rows 0 to 3, so row 9 names no element. All the tracks get it,
             // which leaves none to play although the map itself parses.
             return Map([](ArticulatedBodyAnimation& walk) {
                 for (TransformerAnimation* track : walk.GetTransformerAnimations()) {
                     track->enTransformAnimationParamType = TransformAnimationParamType::MatrixElement;
                     track->enTransformAnimationType = TransformAnimationType::Matrix;
                     track->uiRow = 9;
                 }
             });
         }},
    };
}

} // namespace QuilvanixTest
