#pragma once

#include <cstdint>
#include <vector>

#include <QString>

#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

class Element;

// A property switched on a set of items at once, made undoable. The
// command changes the items first and then builds the record with the
// values they had before; the record reads the values they have now.
// Undo and redo are one step: each writes the kept list and keeps the
// values it replaced, so the next one writes those back.
//
// Items and the element to show are named by ID, so an item deleted
// meanwhile is skipped while the others keep their own entry.
//
// Built for the pattern flags such as Solidify (UnReSetParameter<Pattern,
// bool>), the pattern's arrangement shape type (UnReSetParameter<Pattern,
// int>), its wrap direction (UnReSetParameter<Pattern, uint32_t>) and for a trim node's glue
// (UnReSetParameter<Transformer3D, GlueData>).
template <class Owner, class Value>
class UnReSetParameter : public UnReFunctionCloth {
public:
    using Getter = Value (Owner::*)() const;
    using Setter = void (Owner::*)(Value);
    using SecondGetter = unsigned (Owner::*)() const;
    using SecondSetter = void (Owner::*)(unsigned);

    // owners: at least one, the first not null (a programming error
    // otherwise); before: one value per owner, in order. updateLevel is what
    // the cloth must be brought up to after an undo or a redo (0 none).
    UnReSetParameter(Editor2D* editor, const QString& text, const std::vector<Owner*>& owners,
                     std::vector<Value> before, Getter getter, Setter setter, int updateLevel, Element* elementToShow);

    // An optional second property written beside the first; before holds
    // one value per owner. Without it only the first property changes.
    void SetSecondParameter(SecondGetter getter, SecondSetter setter, std::vector<unsigned> before);

    // Undo and redo refresh the editor, the views and the colourway list
    // when set (off at construction).
    void SetRefreshLists(bool on) { refreshLists = on; }
    bool GetRefreshLists() const { return refreshLists; }

    // What the next undo or redo writes, and what it will keep.
    const std::vector<Value>& GetValuesToApply() const { return valuesToApply; }
    const std::vector<Value>& GetOtherValues() const { return otherValues; }

    // The items that still exist, in the recorded order.
    std::vector<Owner*> GetOwners() const;

    void Apply(Editor2D* editor, bool undo) override;
    int GetUpdateLevel() const override { return updateLevel; }
    // Marks each item (with its instance and symmetry twins) for update at
    // the level; 0 at once when the level is 0.
    int PostUpdate() override;
    void Print(FILE* stream) const override { UnReFunction::Print(stream); }

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    // The item of entry i, or null when it is gone.
    Owner* FindOwner(size_t i) const;

    std::vector<uint32_t> ownerIds;
    std::vector<Value> valuesToApply;
    std::vector<Value> otherValues;
    Getter getter;
    Setter setter;
    SecondGetter secondGetter = nullptr;
    SecondSetter secondSetter = nullptr;
    std::vector<unsigned> secondValuesToApply;
    std::vector<unsigned> secondOtherValues;
    int updateLevel;
    bool refreshLists = false;
    uint32_t elementToShowId = 0;
};

class Pattern;
class Transformer3D;
class GlueData;
extern template class UnReSetParameter<Pattern, bool>;
extern template class UnReSetParameter<Pattern, int>;
extern template class UnReSetParameter<Pattern, uint32_t>;
extern template class UnReSetParameter<Transformer3D, GlueData>;

} // namespace Quilvane
