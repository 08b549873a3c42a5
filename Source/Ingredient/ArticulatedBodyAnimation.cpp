/*
 * Keeps the list of transformer animations that make up one body's animation and owns what is in
 * it. Pointers come in through the two add methods, and DeleteTransformerAnimations, which the
 * destructor also calls, frees them. A caller that has added an animation must not delete it
 * itself.
 */
#include "Source/Ingredient/ArticulatedBodyAnimation.h"

#include "Source/Ingredient/TransformerAnimation.h"

namespace Quilvane {

ArticulatedBodyAnimation::ArticulatedBodyAnimation(const QString& name) { qsName = name; }

ArticulatedBodyAnimation::ArticulatedBodyAnimation(const QString& name, const std::vector<Transformer3D*>&,
                                                   const std::vector<mat4>&, float)
{
    qsName = name;
}

ArticulatedBodyAnimation::ArticulatedBodyAnimation(const QString& name, const BvhMotion&, float, int, int, int, bool,
                                                   bool, bool, JointNameTable&)
{
    qsName = name;
}

ArticulatedBodyAnimation::~ArticulatedBodyAnimation() { DeleteTransformerAnimations(); }

void ArticulatedBodyAnimation::DeleteTransformerAnimations()
{
    // Clearing the vector drops just the pointers, so each object is deleted first. The emptied
    // list then makes a second call harmless, such as the destructor running after an explicit
    // call.
    for (TransformerAnimation* animation : transformerAnimations)
        delete animation;
    transformerAnimations.clear();
}

void ArticulatedBodyAnimation::ExtendToTime(float) {}
void ArticulatedBodyAnimation::Apply(float, float, bool*) {}
void ArticulatedBodyAnimation::Commit() {}
void ArticulatedBodyAnimation::ApplyFirstPose(int) {}
void ArticulatedBodyAnimation::CollectTargets(TransformerSet&) {}
bool ArticulatedBodyAnimation::IsActiveAt(float) const { return false; }
bool ArticulatedBodyAnimation::DrivesAvatar() const { return true; }
void ArticulatedBodyAnimation::ShiftTime(float) {}
void ArticulatedBodyAnimation::ScaleTime(float) {}
void ArticulatedBodyAnimation::SaveToMap(KqVariantMap&, float, float, AnimationSaveContext*) {}
void ArticulatedBodyAnimation::WriteRecord(FILE*, float, float) {}
void ArticulatedBodyAnimation::WriteMotionRecord(FILE*, float, float, bool) {}
bool ArticulatedBodyAnimation::LoadFromMap(const KqVariantMap&, uint32_t, const AnimationLoadContext&) { return false; }
bool ArticulatedBodyAnimation::ReadRecord(FILE*, uint32_t, JointNameTable&) { return false; }
bool ArticulatedBodyAnimation::ReadMotionRecord(FILE*, uint32_t, JointNameTable&) { return false; }
void ArticulatedBodyAnimation::AddTransformerAnimation(TransformerAnimation* animation)
{
    // Null is skipped, so users of the list need no check for entries added here. Duplicates are
    // not filtered: a pointer added twice would be deleted twice.
    if (animation != nullptr)
        transformerAnimations.push_back(animation);
}
void ArticulatedBodyAnimation::AddTransformerAnimations(const std::vector<TransformerAnimation*>& animations)
{
    // Goes through the single add to get its null check: {a, null, b} appends a, then b.
    for (TransformerAnimation* animation : animations)
        AddTransformerAnimation(animation);
}
void ArticulatedBodyAnimation::UpdateTimeRange() {}
void ArticulatedBodyAnimation::InsertPause(float, float) {}

} // namespace Quilvane
