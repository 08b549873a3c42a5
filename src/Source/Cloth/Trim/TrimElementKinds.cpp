/*
 * Tells the shared element registry which classes stand for the trims and which of them the
 * garment keeps in lists.
 */
#include "Source/Cloth/Trim/TrimElementKinds.h"

#include "Source/Cloth/Trim/Binding.h"
#include "Source/Cloth/Trim/ButtonArbiter.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/Cloth/Trim/Piping.h"
#include "Source/Cloth/Trim/TrimObject.h"
#include "Source/Cloth/Trim/Zipper.h"
#include "Source/Cloth/Trim/ZipperSlider.h"
#include "Source/Ingredient/Element/ElementKindRegistry.h"

namespace Quilvane {

void RegisterTrimElementKinds()
{
    ElementKindRegistry& registry = ElementKindRegistry::GetInstance();
    // The button head and the button hole use the type numbers of Pattern and PrintTexture, so the
    // variant has to tell them apart from those. The kinds after them leave the variant empty.
    registry.RegisterElementKind<ButtonHead>({Pattern::kElementType, Pattern::kButtonHeadVariant});
    registry.RegisterElementKind<ButtonHole>({PrintTexture::kElementType, PrintTexture::kButtonHoleVariant});
    registry.RegisterElementKind<Piping>({Piping::kElementType, {}});
    registry.RegisterElementKind<Zipper>({Zipper::kElementType, {}});
    registry.RegisterElementKind<ZipperSlider>({ZipperSlider::kElementType, {}});
    registry.RegisterElementKind<Binding>({Binding::kElementType, {}});

    registry.RegisterGarmentList<Piping>();
    registry.RegisterGarmentList<Zipper>();
    registry.RegisterGarmentList<Binding>();
    // The button pairings and trim objects get a garment list here but no element kind above.
    registry.RegisterGarmentList<ButtonArbiter>();
    registry.RegisterGarmentList<TrimObject>();
}

} // namespace Quilvane
