#pragma once

// Button and buttonhole style packages for the package readers' tests and
// corpora: the models and pictures they hold, the packages the styles' own
// writers make of them, and the older binary records laid out field by
// field.

#include <cstdint>

#include <QByteArray>
#include <QString>

#include "Source/Ingredient/Trim/ButtonStylePackage.h"

namespace QuilvanixTest {

// A closed disc of the radius lying in the XZ plane, height along +Y from 0.
QByteArray DiscObj(float radius, float height, int segments = 16);

// A style named name written by its package writer into folder/<name>.btn
// (.bth): the head with a disc of 15 × 3 mm and a thumbnail, the hole with a
// 40 × 10 pixel picture (its print 20 × 5 mm). The path; "" when the writer
// failed.
QString WriteHeadPackage(const QString& folder, const QString& name);
QString WriteHolePackage(const QString& folder, const QString& name);

// The older binary record of the version: the number, the fields (the
// planar size where withPlanarSize, whatever the version), then the fabric
// part: for versions 0 to 3 a material of the older text form, for 4 to 6 a
// fabric version of 0 and nothing more.
QByteArray LegacyRecord(uint32_t version, bool hole, const Quilvane::LegacyButtonStyleFields& fields,
                        bool withPlanarSize, bool withMaterial = true);

} // namespace QuilvanixTest
