// The stitch record: the value map written and read today, and the binary
// record of older streams.
#include "Source/PatternEditor/Stitch/StitchProperty.h"

namespace Quilvane {

void StitchProperty::Save(KqVariantMap& /*map*/) const {}

void StitchProperty::Load(const KqVariantMap& /*map*/, const QString& /*folder*/, int /*version*/) {}

bool StitchProperty::LoadLegacy(FILE* /*file*/, const QString& /*folder*/, int /*version*/)
{
    return false;
}

void StitchProperty::ResolveTexturePath(const QString& /*folder*/, bool /*baseNameRule*/) {}

} // namespace Quilvane
