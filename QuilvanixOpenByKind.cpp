/*
 * Answers every load request with false and leaves the caller's string untouched.
 */
#include <QSettings>

#include "Quilvanix.h"

namespace Quilvane {

bool Quilvanix::LoadFileByKind(int, bool, QSettings*, QString&, const QString&, const QString&, bool, bool, bool)
{
    return false;
}

} // namespace Quilvane
