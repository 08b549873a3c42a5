#include "Source/PatternEditor/UnRe/UnReReferenceLine.h"

#include <algorithm>
#include <utility>

#include "Source/Common/KqAssert.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

UnReReferenceLine::UnReReferenceLine(Editor2D* editor, std::vector<Pattern*> patterns,
                                     std::vector<DummyShape2DList> listsBefore)
    : UnReFunctionCloth(editor)
    , patterns(std::move(patterns))
    , lists(std::move(listsBefore))
{
    kqAssert(this->patterns.size() == lists.size(), "UndoFunctions", __LINE__);
    const size_t count = std::min(this->patterns.size(), lists.size());
    this->patterns.resize(count);
    lists.resize(count);
}

void UnReReferenceLine::UndoChange(Editor2D* editor)
{
    UnReFunctionCloth::UndoChange(editor);
    Exchange();
}

void UnReReferenceLine::RedoChange(Editor2D* editor)
{
    UnReFunctionCloth::RedoChange(editor);
    Exchange();
}

void UnReReferenceLine::Exchange()
{
    for (size_t i = 0; i < patterns.size(); ++i)
        if (patterns[i] != nullptr)
            std::swap(patterns[i]->listReferenceLine, lists[i]);
}

} // namespace Quilvane
