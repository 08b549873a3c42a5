/*
 * Turns patterns over for undo and redo alike, since a second flip cancels the first. The record
 * keeps IDs instead of pointers and looks the patterns up afresh in each step, so a pattern
 * deleted in the meantime is not touched. After a change, PostUpdate marks the same patterns for
 * the rebuild and reports its level.
 */
#include "Source/PatternEditor/UnRe/UnReFlipNormal.h"

#include <QCoreApplication>

#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

namespace {

// The level at which the cloth is re-meshed and made anew.
constexpr int kRecreateLevel = 5;

} // namespace

UnReFlipNormal::UnReFlipNormal(Editor2D* editor, const std::vector<Pattern*>& patterns)
    : UnReFunctionCloth(editor, QCoreApplication::translate("UndoFunctions", "Flip Normal"))
{
    for (const Pattern* pattern : patterns)
        if (pattern != nullptr)
            patternIds.push_back(pattern->GetID());
}

int UnReFlipNormal::GetUpdateLevel() const
{
    return kRecreateLevel;
}

int UnReFlipNormal::PostUpdate()
{
    for (Pattern* pattern : FindPatterns())
        Shape2D::MarkForUpdate(pattern, kRecreateLevel, true);
    return kRecreateLevel;
}

void UnReFlipNormal::UndoChange(Editor2D* editor)
{
    UnReFunctionCloth::UndoChange(editor);
    for (Pattern* pattern : FindPatterns())
        pattern->FlipNormal();
}

void UnReFlipNormal::RedoChange(Editor2D* editor)
{
    UnReFunctionCloth::RedoChange(editor);
    for (Pattern* pattern : FindPatterns())
        pattern->FlipNormal();
}

std::vector<Pattern*> UnReFlipNormal::FindPatterns() const
{
    std::vector<Pattern*> patterns;
    UIDElement* registry = UIDElement::GetInstance();
    // The cast also drops an ID that is found but names something other than a pattern.
    for (uint32_t id : patternIds)
        if (auto* pattern = dynamic_cast<Pattern*>(registry->Find(id)))
            patterns.push_back(pattern);
    return patterns;
}

} // namespace Quilvane
