/*
 * Files a record under the avatar kind and adds that side's own line to the debug dump, skipping a
 * null stream.
 */
#include "Source/PatternEditor/UnRe/UnReFunctionAvatar.h"

namespace Quilvane {

UnReFunctionAvatar::UnReFunctionAvatar(Editor2D* editor, const QString& text)
    : UnReFunction(editor, UnReKindAvatar, text)
{
}

void UnReFunctionAvatar::Print(FILE* stream) const
{
    UnReFunction::Print(stream);
    if (stream)
        std::fputs("- Avatar\n", stream);
}

} // namespace Quilvane
