#pragma once

#include <QString>

namespace Quilvane {

// A name that a user, a document or a peer supplies, made one file-name
// component: folder separators, drive colons, control and wildcard
// characters become "_", surrounding blanks and dots go; an empty result,
// "." and ".." become "_". At most 120 characters.
QString MakeFileNameComponent(const QString& name);

// folder + "/" + the file name, when the file name is one component and the
// result lies inside the folder (links resolved); "" otherwise.
QString JoinInsideFolder(const QString& folder, const QString& fileName);

} // namespace Quilvane
