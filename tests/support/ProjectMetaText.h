#pragma once

// The older text forms of a project's meta member, written field by field as
// the writers of each version wrote them, so that tests and the corpus read
// what those versions left behind.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "Source/Ingredient/SceneGraph/ProjectMetaRecord.h"

namespace QuilvanixTest {

// The "OSW File Version" form of the version (2 to 12, or a higher one for
// the refusal) from the meta's fields. Link flags of -1 are written as 1.
// Versions 9 and later write every scene prop with its own transform;
// earlier ones join the prop names with ", " and write the first prop's
// parameters (identity transforms).
QByteArray ProjectMetaText(unsigned int version, const Quilvane::ProjectMeta& meta);

// The "body" form (version 1).
QByteArray ProjectMetaBodyText(const QString& body, const QString& motion, const QString& pose, const QString& skin,
                               const QString& cloth);

// The value-map form's bytes as the program writes them.
QByteArray ProjectMetaMapBytes(const Quilvane::ProjectMeta& meta);

// A meta with every field set to something other than its default: two
// avatars, a garment, two props with transforms, an animation.
Quilvane::ProjectMeta SampleProjectMeta();

} // namespace QuilvanixTest
