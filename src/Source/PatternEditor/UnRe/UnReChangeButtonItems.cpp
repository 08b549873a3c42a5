#include "Source/PatternEditor/UnRe/UnReChangeButtonItems.h"

#include <cstdio>
#include <utility>

#include "Source/PatternEditor/Garment/HierarchyDeposit.h"

namespace Quilvane {

UnReChangeButtonItems::UnReChangeButtonItems(Editor2D* editor, const QString& text, ButtonItemCapture captured,
                                             std::unique_ptr<HierarchyDeposit> before,
                                             std::unique_ptr<HierarchyDeposit> after)
    : UnReFunctionCloth(editor, text), capture(std::move(captured)), depositBefore(std::move(before)),
      depositAfter(std::move(after))
{
}

UnReChangeButtonItems::~UnReChangeButtonItems() = default;

void UnReChangeButtonItems::Print(FILE* stream) const
{
    std::fprintf(stream, "O %s\n", "UnReChangeButtonItems");
}

int UnReChangeButtonItems::GetUpdateLevel() const
{
    return capture.buttonHoles.empty() ? 0 : 4;
}

void UnReChangeButtonItems::Apply(Editor2D* /*editor*/, bool /*undo*/) {}

void UnReChangeButtonItems::UndoChange(Editor2D* editor)
{
    Apply(editor, true);
}

void UnReChangeButtonItems::RedoChange(Editor2D* editor)
{
    Apply(editor, false);
}

} // namespace Quilvane
