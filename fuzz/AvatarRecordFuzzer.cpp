// Reads arbitrary bytes as an avatar record (a value map's byte form) into a
// new avatar root, and as a pose record applied, at once and as a
// transition, to the small test avatar. Nothing may crash, hang or trip an
// assertion; a loaded avatar has its main skin and writes a record that
// loads again when its skins are bound.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Avatar/SkinController.h"
#include "Source/Ingredient/Animation/ArticulatedBodyAnimation.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Library/Library.h"
#include "tests/support/RecordAvatar.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    KqVariantMap record;
    if (!KqVariantMapFromBytes(record, data, size))
        return 0;
    {
        QuilvanixTest::LoadedAvatar loaded;
        if (loaded.Load(record)) {
            Check(loaded.root->GetSkinController() != nullptr);
            KqVariantMap again;
            loaded.root->Save(again);
            // Only bound skins are written: a record whose skins did not
            // bind need not load again.
            const auto* skin = dynamic_cast<const SkinController*>(loaded.root->GetSkinController());
            QuilvanixTest::LoadedAvatar reloaded;
            const bool reloadedWell = reloaded.Load(again);
            Check(reloadedWell || !skin || !skin->IsValid());
        }
    }
    {
        QuilvanixTest::RecordAvatar avatar(0, 0);
        std::unique_ptr<ArticulatedBodyAnimation> transition(avatar.root->OpenPose(record, true, true));
        avatar.root->OpenPose(record, false, true);
    }
    Library::DestroyInstance();
    return 0;
}
