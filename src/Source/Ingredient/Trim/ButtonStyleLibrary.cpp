/*
 * Gathers a list's selected head styles into the caller's vector, replacing what it held.
 */
#include "Source/Ingredient/Trim/ButtonStyleLibrary.h"

namespace Quilvane {

void ButtonHeadStyleLibrary::CollectSelectedStyles(std::vector<ButtonHeadStyle*>& out) const
{
    // CollectListedSelected only appends, so earlier entries must go first.
    out.clear();
    CollectListedSelected(out);
}

void ButtonHeadStyleLibrary::RefreshStyles(bool) {}
void ButtonHeadStyleLibrary::SaveToArray(KqVariantArray&, std::set<QString>&) {}
void ButtonHoleStyleLibrary::RefreshStyles(bool) {}
void ButtonHoleStyleLibrary::SaveToArray(KqVariantArray&) {}

} // namespace Quilvane
