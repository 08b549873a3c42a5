#include "Source/PatternEditor/UnRe/UndoPatternAndShape.h"

#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

namespace {

// The copy takes the pointers and the flag; the source keeps both.
template <class List>
void CopyList(List& to, const List& from)
{
    static_cast<typename List::Base&>(to) = static_cast<const typename List::Base&>(from);
    to.SetOwnsItems(from.OwnsItems());
}

// Frees the storage only, whatever the flag says.
template <class List>
void ForgetList(List& list)
{
    list.SetOwnsItems(false);
    list.Base::clear();
}

} // namespace

UndoPatternAndShape::UndoPatternAndShape() = default;

UndoPatternAndShape::UndoPatternAndShape(Pattern* pattern)
{
    std::vector<Pattern*> family;
    // The walk reports a null pattern and a first entry other than it.
    GetLinkedPrimitives<Pattern>(pattern, true, true, family);
    if (family.empty() || family.front() != pattern)
        return;
    family.erase(family.begin());
    Capture(pattern);
    for (Pattern* member : family) {
        auto* snapshot = new UndoPatternAndShape();
        Items().push_back(snapshot);
        snapshot->Capture(member);
        // Right after this one: the snapshots joined later come first.
        Instance::Splice(this, snapshot);
    }
}

UndoPatternAndShape::~UndoPatternAndShape()
{
    ForgetList(innerShapes);
    ForgetList(removedInnerShapes);
    ForgetList(printTextures);
    ForgetList(removedPrintTextures);
    ForgetList(annotations);
    ForgetList(removedAnnotations);
    dummyShapes.clear();
    removedDummyShapes.clear();
    lineNotches.clear();
    // The Instance part then deletes the snapshots this one made.
}

void UndoPatternAndShape::Capture(Pattern* source)
{
    pattern = source;
    if (pattern == nullptr)
        return;
    CopyList(innerShapes, pattern->listInnerShape);
    CopyList(printTextures, pattern->listPrintTexture);
    dummyShapes = pattern->listDummyShape;
    lineNotches.clear();
    for (Line* line : pattern->GetLineList())
        lineNotches.push_back(line ? line->GetNotches() : std::vector<Notch*>());
    CopyList(annotations, pattern->listMemo);
}

void UndoPatternAndShape::Swap()
{
    if (pattern == nullptr)
        return;
    innerShapes.SwapWith(pattern->listInnerShape);
    printTextures.SwapWith(pattern->listPrintTexture);
    dummyShapes.swap(pattern->listDummyShape);
    LineList& lines = pattern->GetLineList();
    // Lines added or removed since the capture: the kept notches would land
    // on other lines, so they stay where they are.
    if (!lines.empty() && lines.size() == lineNotches.size()) {
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i])
                lines[i]->GetNotchList().swap(lineNotches[i]);
        }
    }
    annotations.SwapWith(pattern->listMemo);
}

void UndoPatternAndShape::SwapAll(UndoPatternAndShape* snapshot)
{
    std::vector<UndoPatternAndShape*> ring;
    GetInstanceTwins<UndoPatternAndShape>(snapshot, ring);
    for (UndoPatternAndShape* member : ring) {
        if (member)
            member->Swap();
    }
}

} // namespace Quilvane
