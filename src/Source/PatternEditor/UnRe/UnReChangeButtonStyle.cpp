/*
 * Swaps the content of button head or buttonhole styles with copies kept in the record. The style
 * objects themselves stay in place, so whatever refers to them sees the restored content. Each
 * constructor fills one of the two content lists and leaves the other empty, which is how Swap
 * tells the kinds apart. Undo and redo both call Swap, so they have to alternate.
 */
#include "Source/PatternEditor/UnRe/UnReChangeButtonStyle.h"

#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Trim/ButtonHeadStyle.h"
#include "Source/Ingredient/Trim/ButtonHoleStyle.h"

namespace Quilvane {

namespace {

template <class Style>
std::vector<uint32_t> IdsOf(const std::vector<Style*>& styles)
{
    std::vector<uint32_t> ids;
    for (const Style* style : styles) {
        if (style != nullptr)
            ids.push_back(style->GetID());
    }
    return ids;
}

template <class Style>
Style* FindStyle(uint32_t id)
{
    return dynamic_cast<Style*>(UIDElement::GetInstance()->Find(id));
}

} // namespace

UnReChangeButtonStyle::UnReChangeButtonStyle(Editor2D* editor, const QString& text,
                                             std::vector<std::unique_ptr<ButtonHeadStyle>> before,
                                             const std::vector<ButtonHeadStyle*>& styles)
    : UnReFunction(editor, UnReKindGeneral, text)
    , styleIds(IdsOf(styles))
    , headContents(std::move(before))
{
    // Brings the copies to one per style ID: missing ones become null, which Swap passes over, and
    // surplus ones are freed.
    headContents.resize(styleIds.size());
}

UnReChangeButtonStyle::UnReChangeButtonStyle(Editor2D* editor, const QString& text,
                                             std::vector<std::unique_ptr<ButtonHoleStyle>> before,
                                             const std::vector<ButtonHoleStyle*>& styles)
    : UnReFunction(editor, UnReKindGeneral, text)
    , styleIds(IdsOf(styles))
    , holeContents(std::move(before))
{
    holeContents.resize(styleIds.size());
}

UnReChangeButtonStyle::~UnReChangeButtonStyle() = default;

void UnReChangeButtonStyle::UndoChange(Editor2D* /*editor*/)
{
    Swap();
}

void UnReChangeButtonStyle::RedoChange(Editor2D* /*editor*/)
{
    Swap();
}

void UnReChangeButtonStyle::Swap()
{
    for (size_t i = 0; i < styleIds.size(); ++i) {
        // A list that is too short or has no copy at this index falls through to the other kind.
        if (i < headContents.size() && headContents[i]) {
            if (ButtonHeadStyle* style = FindStyle<ButtonHeadStyle>(styleIds[i])) {
                // The copy of the present content must be made before CopyFrom overwrites it. With
                // X kept and Y in the style, the style ends with X and the record with Y. If the
                // style is gone, the kept copy stays.
                auto current = std::make_unique<ButtonHeadStyle>(*style, false);
                style->CopyFrom(*headContents[i], false, true, true);
                headContents[i] = std::move(current);
            }
        } else if (i < holeContents.size() && holeContents[i]) {
            if (ButtonHoleStyle* style = FindStyle<ButtonHoleStyle>(styleIds[i])) {
                auto current = std::make_unique<ButtonHoleStyle>(*style, true);
                style->CopyFrom(*holeContents[i], true, true);
                holeContents[i] = std::move(current);
            }
        }
    }
    // Runs once after the whole loop, even if no style was found.
    Library::GetInstance()->RedrawViews();
}

} // namespace Quilvane
