#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

#include <QString>

#include "Source/PatternEditor/Pattern/PatternList.h"
#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

// One list-wide parameter set on pattern lists (the lists of the selected
// patterns), made undoable: the pattern-list form of UnReSetParameter. The
// creator writes the new value first; the record reads the values after the
// change itself, and undo and redo swap the two value lists.
//
// Each list is kept as the IDs of its patterns and made again at every step
// from the patterns that still exist, so a pattern deleted meanwhile is
// skipped. Update level 0: the record asks for no rebuilding.
template <class V>
class UnReSetPatternListParameter : public UnReFunctionCloth {
public:
    using Getter = std::function<V(PatternList&)>;
    using Setter = std::function<void(PatternList&, V)>;

    // before: one value per list, in order.
    UnReSetPatternListParameter(Editor2D* editor, const QString& text, const std::vector<PatternList*>& lists,
                                std::vector<V> before, Getter getter, Setter setter);

    const std::vector<V>& GetNextValues() const { return nextValues; }
    const std::vector<V>& GetHeldValues() const { return heldValues; }
    // List i made of its patterns that still exist.
    PatternList GetList(size_t i) const;
    size_t GetListCount() const { return patternIds.size(); }

    void Print(FILE* stream) const override { UnReFunction::Print(stream); }

protected:
    void UndoChange(Editor2D* editor) override { Exchange(editor); }
    void RedoChange(Editor2D* editor) override { Exchange(editor); }

private:
    void Exchange(Editor2D* editor);

    Getter getter;
    Setter setter;
    std::vector<std::vector<uint32_t>> patternIds;
    std::vector<V> nextValues;
    std::vector<V> heldValues;
};

// The IDs of the list's patterns in order (0 for a null entry), and the
// list made again of those that still exist.
std::vector<uint32_t> ListPatternIds(const PatternList& list);
PatternList ListOfLivePatterns(const std::vector<uint32_t>& ids);

template <class V>
UnReSetPatternListParameter<V>::UnReSetPatternListParameter(Editor2D* editor, const QString& text,
                                                            const std::vector<PatternList*>& lists,
                                                            std::vector<V> before, Getter getter, Setter setter)
    : UnReFunctionCloth(editor, text)
    , getter(std::move(getter))
    , setter(std::move(setter))
    , nextValues(std::move(before))
{
    SetRefreshSelection(true);
    for (PatternList* list : lists) {
        patternIds.push_back(list ? ListPatternIds(*list) : std::vector<uint32_t>{});
    }
    for (size_t i = 0; i < patternIds.size(); ++i) {
        PatternList list = GetList(i);
        heldValues.push_back(this->getter ? this->getter(list) : V{});
    }
}

template <class V>
PatternList UnReSetPatternListParameter<V>::GetList(size_t i) const
{
    return ListOfLivePatterns(i < patternIds.size() ? patternIds[i] : std::vector<uint32_t>{});
}

template <class V>
void UnReSetPatternListParameter<V>::Exchange(Editor2D* /*editor*/)
{
    if (setter) {
        for (size_t i = 0; i < patternIds.size() && i < nextValues.size(); ++i) {
            PatternList list = GetList(i);
            setter(list, nextValues[i]);
        }
    }
    std::swap(nextValues, heldValues);
}

} // namespace Quilvane
