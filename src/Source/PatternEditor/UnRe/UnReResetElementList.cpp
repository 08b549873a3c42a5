#include "Source/PatternEditor/UnRe/UnReResetElementList.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "Source/Common/KqAssert.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "Source/PatternEditor/UnRe/UndoFunctions.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Source/PatternEditor/UndoFunctions";
constexpr int kLineNoElements = 4314;

template <class T>
constexpr bool IsTopStitch()
{
    return ElementLibraryKind<T>::kTypeCode == kUpdateCodeTopStitchStyles;
}

} // namespace

template <class T>
UnReResetElementList<T>::UnReResetElementList(PatternEditor* editor, const QString& text,
                                              const std::vector<int>& resetIndices,
                                              std::vector<std::unique_ptr<T>> backups, const std::vector<T*>& styles)
    : UnReFunctionCloth(editor, text)
    , backups(std::move(backups))
    , elements(styles.begin(), styles.end())
    , resetIndices(resetIndices)
{
    kqAssert(!styles.empty(), kSource, kLineNoElements);
    RedrawAllViews();
    const std::vector<T*> live = LiveElements();
    for (T* style : live)
        ElementLibraryKind<T>::UpdatePreview(*style);
    RefreshLibraryListByCode(editor, ElementLibraryKind<T>::kTypeCode);
    ElementLibraryKind<T>::ResetColorwayLists();
    RefreshLines();
    for (Shape2D* shape : ElementLibraryKind<T>::ShapesUsing(live))
        affectedShapes.emplace_back(shape);
}

template <class T>
UnReResetElementList<T>::~UnReResetElementList() = default;

template <class T>
std::vector<T*> UnReResetElementList<T>::LiveElements() const
{
    std::vector<T*> live;
    for (const LiveElementPointer<T>& entry : elements) {
        if (T* style = entry.Get())
            live.push_back(style);
    }
    return live;
}

template <class T>
std::vector<Shape2D*> UnReResetElementList<T>::GetAffectedShapes() const
{
    std::vector<Shape2D*> live;
    for (const LiveElementPointer<Shape2D>& entry : affectedShapes) {
        if (Shape2D* shape = entry.Get())
            live.push_back(shape);
    }
    return live;
}

template <class T>
void UnReResetElementList<T>::RefreshLines()
{
    ElementLibraryKind<T>::RefreshLinesUsing(LiveElements());
    if constexpr (IsTopStitch<T>())
        RefreshColorwayList();
}

template <class T>
int UnReResetElementList<T>::PostUpdate()
{
    for (Shape2D* shape : GetAffectedShapes())
        Shape2D::MarkForUpdate(shape, kUpdateLevel, true);
    return kUpdateLevel;
}

template <class T>
void UnReResetElementList<T>::UndoChange(Editor2D* editor)
{
    UnReFunction::UndoChange(editor);
    for (std::size_t i = 0; i < elements.size() && i < backups.size(); ++i) {
        T* style = elements[i].Get();
        if (!style || !backups[i])
            continue;
        // The backup carries the style's values; who holds the style does
        // not change with them.
        const unsigned int references = style->GetReferCount();
        *style = *backups[i];
        style->SetReferCount(references);
        ElementLibraryKind<T>::UpdatePreview(*style);
    }
    RedrawAllViews();
    RefreshLibraryListByCode(dynamic_cast<PatternEditor*>(editor), ElementLibraryKind<T>::kTypeCode);
    ElementLibraryKind<T>::ResetColorwayLists();
    RefreshLines();
}

template <class T>
void UnReResetElementList<T>::RedoChange(Editor2D* editor)
{
    UnReFunction::RedoChange(editor);
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (std::find(resetIndices.begin(), resetIndices.end(), static_cast<int>(i)) == resetIndices.end())
            continue;
        if (T* style = elements[i].Get()) {
            ElementLibraryKind<T>::Reset(*style);
            ElementLibraryKind<T>::UpdatePreview(*style);
        }
    }
    RedrawAllViews();
    RefreshLibraryListByCode(dynamic_cast<PatternEditor*>(editor), ElementLibraryKind<T>::kTypeCode);
    RefreshLines();
}

template class UnReResetElementList<TopStitchStyleProperty>;
template class UnReResetElementList<PuckeringProperty>;

} // namespace Quilvane
