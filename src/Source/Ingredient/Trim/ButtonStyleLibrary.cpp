#include "Source/Ingredient/Trim/ButtonStyleLibrary.h"

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

namespace {

// The patterns whose buttons mark their styles in use: the pattern editor's
// and, unless only2D, the cloth's, each once.
std::vector<Pattern*> PatternsInUse(bool only2D)
{
    const Library* library = Library::GetInstance();
    std::vector<Pattern*> patterns;
    if (only2D)
        library->CollectPatternEditorPatterns(patterns);
    else
        library->CollectAllPatterns(patterns);
    return patterns;
}

} // namespace

void ButtonHeadStyleLibrary::CollectSelectedStyles(std::vector<ButtonHeadStyle*>& out) const
{
    out.clear();
    CollectListedSelected(out);
}

void ButtonHeadStyleLibrary::RefreshStyles(bool only2D)
{
    for (ButtonHeadStyle* style : *this) {
        if (style != nullptr)
            style->SetUsed(false);
    }
    for (Pattern* pattern : PatternsInUse(only2D)) {
        auto* button = dynamic_cast<ButtonHead*>(pattern);
        if (button == nullptr)
            continue;
        if (ButtonStyleBase* style = UsedStyleOf(button))
            style->SetUsed(true);
    }
}

void ButtonHeadStyleLibrary::SaveToArray(KqVariantArray& out, std::set<QString>& fileSet)
{
    for (ButtonHeadStyle* style : *this) {
        KqVariantMap map;
        if (style != nullptr)
            style->SaveToMap(map, fileSet);
        out.push_back(KqVariantFromMap(map));
    }
}

void ButtonHoleStyleLibrary::RefreshStyles(bool only2D)
{
    for (ButtonHoleStyle* style : *this) {
        if (style != nullptr)
            style->SetUsed(false);
    }
    for (Pattern* pattern : PatternsInUse(only2D)) {
        for (PrintTexture* print : pattern->listPrintTexture) {
            auto* hole = dynamic_cast<ButtonHole*>(print);
            if (hole == nullptr)
                continue;
            if (ButtonStyleBase* style = UsedStyleOf(hole))
                style->SetUsed(true);
        }
    }
}

void ButtonHoleStyleLibrary::SaveToArray(KqVariantArray& out)
{
    for (ButtonHoleStyle* style : *this) {
        KqVariantMap map;
        if (style != nullptr)
            style->SaveToMap(map);
        out.push_back(KqVariantFromMap(map));
    }
}

} // namespace Quilvane
