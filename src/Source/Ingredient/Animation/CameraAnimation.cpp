/*
 * Plays, extends, saves and loads the one key list that moves a camera, leaving pose and key work
 * to the owned transformer animation and keeping the stored time range in step with its keys. Both
 * constructors, both loaders and the time shift end by recomputing that range, because the
 * activity check and the extending read the stored range, not the keys. The map and record loaders
 * share one replace step, which drops the old animation before it fills a new one.
 */
#include "Source/Ingredient/Animation/CameraAnimation.h"

#include <limits>
#include <memory>

#include <QDebug>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Common/ValueMapText.h"
#include "Source/Ingredient/Animation/TransformerAnimation.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/Transform/Transformer3D.h"

namespace Quilvane {

namespace {

// Slack at both ends of the range: with keys from 1 to 2, a time of 2.000005 still counts as
// active.
constexpr float kTimeTolerance = 1e-5f;
// A camera animation always holds exactly one transformer animation.
constexpr uint32_t kTransformerAnimationCount = 1;
constexpr int kProgressStart = 5;
constexpr int kProgressDone = 100;
constexpr int kLoadProgress = 90;

const QString& SavingText()
{
    static const QString text = QStringLiteral("Saving Camera Animation");
    return text;
}

} // namespace

CameraAnimation::CameraAnimation(const QString& name)
{
    qsName = name;
    UpdateTimeRange();
}

CameraAnimation::CameraAnimation(const QString& name, TransformerAnimation* animation) : transformerAnimation(animation)
{
    qsName = name;
    UpdateTimeRange();
}

CameraAnimation::~CameraAnimation()
{
    DeleteTransformerAnimation();
}

void CameraAnimation::DeleteTransformerAnimation()
{
    delete transformerAnimation;
    transformerAnimation = nullptr;
}

void CameraAnimation::LoadTransformerAnimation(const std::function<bool(TransformerAnimation&)>& load)
{
    DeleteTransformerAnimation();
    auto animation = std::make_unique<TransformerAnimation>();
    // On refusal the unique_ptr frees the half-filled animation, and the member stays null from
    // the delete above.
    if (load(*animation))
        transformerAnimation = animation.release();
    Library::GetInstance()->SetProgress(QStringLiteral("Loading Motion"), kLoadProgress);
}

void CameraAnimation::UpdateTimeRange()
{
    // The empty range is inverted, so IsActiveAt turns down ordinary times, while a first
    // ExtendToTime at 0 or later still passes its test against -1.
    fStartTime = std::numeric_limits<float>::max();
    fEndTime = -1.0f;
    if (transformerAnimation == nullptr || transformerAnimation->GetKeys().empty())
        return;
    // Only the first and last key are looked at, so the keys must be in ascending time: keys at
    // 0.5, 2 and 4 give a range of 0.5 to 4.
    const std::vector<KeyPose>& keys = transformerAnimation->GetKeys();
    if (keys.front().fTime < std::numeric_limits<float>::max())
        fStartTime = keys.front().fTime;
    // Keys that all lie before -1 leave the end at -1.
    if (keys.back().fTime > -1.0f)
        fEndTime = keys.back().fTime;
}

void CameraAnimation::ExtendToTime(float time)
{
    // The negated comparison also turns away a NaN time. With an end of 2, a time of 2 or less
    // adds nothing, which keeps the appended keys ascending.
    if (transformerAnimation == nullptr || transformerAnimation->GetTarget() == nullptr || !(time > fEndTime))
        return;
    fEndTime = time;
    // A camera's local matrix is its view matrix.
    transformerAnimation->GetKeys().emplace_back(time, transformerAnimation->GetTarget()->GetLocalMatrix());
    // Matters when the list was empty: the key just added is then also the first, and the start
    // drops from the float maximum to its time.
    fStartTime = transformerAnimation->GetKeys().front().fTime;
}

void CameraAnimation::Apply(float localTime, float /*timeStep*/, bool* /*changed*/)
{
    // The changed flag is never written here, so a caller cannot take it as a sign that the camera
    // moved.
    if (bEnabled && transformerAnimation != nullptr)
        transformerAnimation->ApplyAtTime(localTime);
}

void CameraAnimation::Commit()
{
    if (bEnabled && transformerAnimation != nullptr)
        transformerAnimation->CommitTarget();
}

void CameraAnimation::ApplyFirstPose(int /*count*/)
{
    // The first pose is shown also when the animation is switched off.
    if (transformerAnimation != nullptr)
        transformerAnimation->ApplyFirstKey();
}

void CameraAnimation::CollectTargets(TransformerSet& targets)
{
    // The target is checked as well, so no null is put into the set.
    if (transformerAnimation != nullptr && transformerAnimation->GetTarget() != nullptr)
        targets.insert(transformerAnimation->GetTarget());
}

bool CameraAnimation::IsActiveAt(float time) const
{
    if (time < fStartTime - kTimeTolerance || time > fEndTime + kTimeTolerance)
        return false;
    return transformerAnimation != nullptr;
}

bool CameraAnimation::DrivesCamera() const
{
    return true;
}

void CameraAnimation::ShiftTime(float offset)
{
    if (transformerAnimation == nullptr)
        return;
    transformerAnimation->ShiftTime(offset);
    // The range is read back from the shifted keys, so it follows whatever the transformer
    // animation did with the offset.
    UpdateTimeRange();
}

void CameraAnimation::SaveToMap(KqVariantMap& map, float rangeStart, float rangeEnd, AnimationSaveContext* /*context*/)
{
    Library* library = Library::GetInstance();
    library->SetProgress(SavingText(), kProgressStart);
    KqVariantMap elementMap;
    Save(elementMap);
    KqVariantMapInsert(map, "mapElement", KqVariantFromMap(elementMap));
    KqVariantMapInsert(map, "uiCount", KqVariantFromUInt(kTransformerAnimationCount));
    // The animation's map is inserted only if there is an animation and it reports success, while
    // uiCount is 1 either way. LoadFromMap therefore goes by the presence of the key.
    KqVariantMap animationMap;
    if (transformerAnimation != nullptr && transformerAnimation->SaveToMap(animationMap, rangeStart, rangeEnd))
        KqVariantMapInsert(map, "mapTransformerAnimation", KqVariantFromMap(animationMap));
    library->SetProgress(SavingText(), kProgressDone);
}

bool CameraAnimation::LoadFromMap(const KqVariantMap& map, uint32_t version, const AnimationLoadContext& context)
{
    KqVariantMap elementMap;
    if (KqVariantMapContains(map, "mapElement") && KqVariantMapGetMap(map, "mapElement", elementMap))
        Load(elementMap);
    // The count is always 1 and carries nothing.
    KqVariantMap animationMap;
    if (KqVariantMapContains(map, "mapTransformerAnimation") &&
        KqVariantMapGetMap(map, "mapTransformerAnimation", animationMap)) {
        LoadTransformerAnimation([&](TransformerAnimation& animation) {
            return animation.LoadFromMap(animationMap, version, context.loadedElements);
        });
    }
    UpdateTimeRange();
    // True means an animation is held now; a map without one leaves an earlier animation in place.
    return transformerAnimation != nullptr;
}

void CameraAnimation::WriteRecord(FILE* file, float rangeStart, float rangeEnd)
{
    Library* library = Library::GetInstance();
    library->SetProgress(SavingText(), kProgressStart);
    // Without a transformer animation the count says so, and a reader
    // stops after it.
    const uint32_t count = transformerAnimation != nullptr ? kTransformerAnimationCount : 0;
    // The chain stops at the first failed write, so a transformer record never follows an
    // incomplete name or count. ReadRecord expects the same order: name, count, transformer
    // record.
    if (WriteLengthPrefixedString(file, qsName) && WriteStreamUInt32(file, count) && count > 0)
        transformerAnimation->WriteRecord(file, rangeStart, rangeEnd);
    library->SetProgress(SavingText(), kProgressDone);
}

bool CameraAnimation::ReadRecord(FILE* file, uint32_t version, JointNameTable& joints)
{
    QString name;
    uint32_t count = 0;
    if (!ReadLengthPrefixedString(file, name) || !ReadStreamUInt32(file, count)) {
        qCWarning(lcModel).noquote() << QStringLiteral("Camera animation record cut short");
        UpdateTimeRange();
        return false;
    }
    // Set only after both reads succeeded, so a record cut short keeps the old name.
    qsName = name;
    // With a count of 0, as WriteRecord stores without an animation, nothing more is read from the
    // file.
    if (count == kTransformerAnimationCount) {
        LoadTransformerAnimation(
            [&](TransformerAnimation& animation) { return animation.ReadRecord(file, version, joints); });
    }
    UpdateTimeRange();
    return transformerAnimation != nullptr;
}

} // namespace Quilvane
