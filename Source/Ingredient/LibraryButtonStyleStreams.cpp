// The button-head and buttonhole style sections of the older garment stream.

#include "Source/Ingredient/Library.h"

namespace Quilvane {

bool Library::ReadButtonStylesFromStream(FILE* /*file*/, const QString& /*folder*/, int /*version*/,
                                         std::vector<ButtonHeadStyle*>& /*loaded*/, bool /*add*/)
{
    return false;
}

bool Library::ReadButtonHoleStylesFromStream(FILE* /*file*/, const QString& /*folder*/, int /*version*/,
                                             std::vector<ButtonHoleStyle*>& /*loaded*/, bool /*add*/)
{
    return false;
}

} // namespace Quilvane
