/*
 * Exchanges the anchors, transforms and print lists of buttons, buttonholes and patterns with a
 * captured state. The constructor turns the captured pointers into element IDs, and each step
 * looks the items up again by these. Undo and redo differ in the deposit they restore first; after
 * that Apply does the same work for both, since every exchange leaves the replaced values in the
 * record for the next step. The lists run in parallel by index, so gaps are kept as null entries
 * rather than closed.
 */
#include "Source/PatternEditor/UnRe/UnReChangeButtonItems.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Garment/HierarchyDeposit.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

namespace {

const char* const kSource = "UnReChangeButtonItems.cpp";

template <typename T>
T* FindElement(uint32_t id)
{
    return dynamic_cast<T*>(UIDElement::GetInstance()->Find(id));
}

// A null item becomes ID 0 instead of being dropped, so that index i still names the same item in
// the parallel lists.
template <typename T>
std::vector<uint32_t> IdsOf(const std::vector<T*>& items)
{
    std::vector<uint32_t> ids;
    for (T* item : items)
        ids.push_back(item != nullptr ? item->GetID() : 0u);
    return ids;
}

void RefreshPairs(Editor2D* editor)
{
    if (auto* patternEditor = dynamic_cast<PatternEditor*>(editor))
        patternEditor->RefreshButtonPairs();
}

bool Holds(const std::vector<PrintTexture*>& list, const PrintTexture* print)
{
    return std::find(list.begin(), list.end(), print) != list.end();
}

} // namespace

UnReChangeButtonItems::UnReChangeButtonItems(Editor2D* editor, const QString& text, ButtonItemCapture captured,
                                             std::unique_ptr<HierarchyDeposit> before,
                                             std::unique_ptr<HierarchyDeposit> after)
    : UnReFunctionCloth(editor, text)
    , capture(std::move(captured))
    , depositBefore(std::move(before))
    , depositAfter(std::move(after))
{
    kqAssert(depositBefore != nullptr && depositAfter != nullptr, kSource, __LINE__);
    // Anchor lists stand with the buttons first and the holes after: 2 buttons and 3 holes need 5
    // lists, 0 and 1 for the buttons, 2 to 4 for the holes.
    kqAssert(capture.anchorLists.size() == capture.buttons.size() + capture.buttonHoles.size(), kSource, __LINE__);
    kqAssert(capture.buttonTransforms.size() == capture.buttons.size(), kSource, __LINE__);
    kqAssert(capture.holeTransforms.size() <= capture.buttonHoles.size(), kSource, __LINE__);
    kqAssert(capture.printLists.size() == capture.patterns.size(), kSource, __LINE__);
    // From here on the items are reached through these IDs; the captured item pointers are not
    // followed again, since an item may be deleted while the record lives.
    buttonIds = IdsOf(capture.buttons);
    holeIds = IdsOf(capture.buttonHoles);
    patternIds = IdsOf(capture.patterns);
    for (const std::vector<PrintTexture*>& list : capture.printLists)
        printIds.push_back(IdsOf(list));
    RefreshPairs(editor);
}

UnReChangeButtonItems::~UnReChangeButtonItems() = default;

void UnReChangeButtonItems::Print(FILE* stream) const
{
    std::fprintf(stream, "O %s\n", "UnReChangeButtonItems");
}

int UnReChangeButtonItems::GetUpdateLevel() const
{
    // Level 4 matches the level Apply marks the buttonholes with; a change of buttons alone asks
    // for no update.
    return capture.buttonHoles.empty() ? 0 : 4;
}

void UnReChangeButtonItems::Apply(Editor2D* editor, bool /*undo*/)
{
    const size_t buttonCount = std::min(buttonIds.size(), capture.anchorLists.size());
    // An item that is gone leaves a null at its place, and its captured values stay untouched.
    std::vector<ButtonHead*> buttons(buttonIds.size(), nullptr);
    for (size_t i = 0; i < buttonIds.size(); ++i)
        buttons[i] = FindElement<ButtonHead>(buttonIds[i]);
    std::vector<ButtonHole*> holes(holeIds.size(), nullptr);
    for (size_t i = 0; i < holeIds.size(); ++i)
        holes[i] = FindElement<ButtonHole>(holeIds[i]);

    for (size_t i = 0; i < buttonCount; ++i)
        if (buttons[i] != nullptr)
            buttons[i]->GetSewingAreas().swap(capture.anchorLists[i]);
    // The holes' lists start after those of the buttons, hence the offset.
    for (size_t i = 0; i < holes.size() && buttonCount + i < capture.anchorLists.size(); ++i)
        if (holes[i] != nullptr)
            holes[i]->GetSewingAreas().swap(capture.anchorLists[buttonCount + i]);

    for (size_t i = 0; i < buttons.size() && i < capture.buttonTransforms.size(); ++i) {
        if (buttons[i] == nullptr)
            continue;
        // The qualified call reads ButtonBase's own matrix even if ButtonHead overrides the
        // getter. It is read before the setter replaces it.
        const mat4 read = buttons[i]->ButtonBase::GetTransformMatrix();
        buttons[i]->SetTransformMatrix(capture.buttonTransforms[i]);
        capture.buttonTransforms[i] = read;
    }
    // There may be fewer matrices than holes; the holes beyond the last matrix keep theirs.
    for (size_t i = 0; i < capture.holeTransforms.size() && i < holes.size(); ++i) {
        ButtonHole* hole = holes[i];
        if (hole == nullptr)
            continue;
        const mat3 read = hole->GetLocalMatrix();
        hole->SetLocalMatrix(capture.holeTransforms[i]);
        capture.holeTransforms[i] = read;
        // The bind points are refreshed after the new matrix is set, then the hole is marked for
        // update.
        hole->UpdateBindPoints(true);
        Shape2D::MarkForUpdate(hole, 4, true);
    }
    ExchangePrintLists();
    // Measures come last, when anchors, matrices and print lists are all back in place.
    for (ButtonHead* button : buttons)
        if (button != nullptr)
            button->UpdateAnchorMeasures();
    for (ButtonHole* hole : holes)
        if (hole != nullptr)
            hole->UpdateMeasures();
    RefreshPairs(editor);
}

// Gives every pattern its other print list. For each pattern the present prints are detached,
// their IDs are noted, and the noted prints of the other side are attached.
void UnReChangeButtonItems::ExchangePrintLists()
{
    std::vector<Pattern*> patterns(patternIds.size(), nullptr);
    for (size_t i = 0; i < patternIds.size(); ++i)
        patterns[i] = FindElement<Pattern>(patternIds[i]);
    for (size_t i = 0; i < patterns.size() && i < printIds.size(); ++i) {
        Pattern* pattern = patterns[i];
        if (pattern == nullptr)
            continue;
        // A restored deposit may have dropped a print from the child list
        // already; its links still name the pattern.
        for (PrintTexture* print : pattern->listPrintTexture) {
            // A print may have gone to a pattern handled earlier in this loop and still stand in
            // this one's old list. Its parent is then the new pattern, and detaching it here would
            // undo that move.
            if (print == nullptr || print->GetParent() != pattern)
                continue;
            print->DetachFromParent();
            print->ClearLinks();
        }
        // Noted before the list is overwritten below; these IDs are what the next step restores.
        std::vector<uint32_t> current = IdsOf<PrintTexture>(pattern->listPrintTexture);
        std::vector<PrintTexture*> restored;
        for (uint32_t id : printIds[i])
            if (auto* print = FindElement<PrintTexture>(id))
                restored.push_back(print);
        // Assigning through the vector base replaces the elements and leaves the list type's own
        // settings alone.
        static_cast<std::vector<PrintTexture*>&>(pattern->listPrintTexture) = restored;
        printIds[i] = std::move(current);
        capture.printLists[i] = restored;
        for (PrintTexture* print : restored) {
            pattern->AddChild(print);
            print->SetOwningPattern(pattern);
        }
    }
    // The pattern that lists a print frees it: a print that changed
    // patterns takes its place in the freeing list along.
    for (Pattern* pattern : patterns) {
        if (pattern == nullptr)
            continue;
        for (PrintTexture* print : pattern->listPrintTexture) {
            if (Holds(pattern->listPrintTextureOwned, print))
                continue;
            // Say a print went from pattern A to B: B lists it while A still has it in its freeing
            // list, so it is taken out there and added to B's. If no pattern of this record has it
            // for freeing, nothing is moved.
            for (Pattern* other : patterns) {
                if (other == nullptr || other == pattern || !Holds(other->listPrintTextureOwned, print))
                    continue;
                auto& owned = other->listPrintTextureOwned;
                owned.erase(std::remove(owned.begin(), owned.end(), print), owned.end());
                pattern->listPrintTextureOwned.SetOwnsItems(true);
                pattern->listPrintTextureOwned.push_back(print);
                break;
            }
        }
    }
}

void UnReChangeButtonItems::UndoChange(Editor2D* editor)
{
    UnReFunctionCloth::UndoChange(editor);
    // The hierarchy goes back first, because Apply then reattaches the prints on top of it.
    if (depositBefore)
        depositBefore->Restore();
    Apply(editor, true);
}

void UnReChangeButtonItems::RedoChange(Editor2D* editor)
{
    UnReFunctionCloth::RedoChange(editor);
    // Redo takes the deposit of the state after the change; Apply needs no such choice, as the
    // capture already holds that side.
    if (depositAfter)
        depositAfter->Restore();
    Apply(editor, false);
}

} // namespace Quilvane
