#pragma once

// Avatar packages built from chosen zip entries, as a writer of either
// description form (or an attacker) could make them: the entries go into a
// zip with fixed time stamps, the zip into an avatar container written by the
// program with fixed stamps, so the bytes are the same on every run.

#include <QByteArray>
#include <QString>

#include <vector>

#include "support/ZipBuilder.h"

namespace QuilvanixTest {

QByteArray AvatarPackageBytes(const std::vector<ZipEntry>& entries);

// The value-map description: the avatar record with "uiVersion" first.
QByteArray AvatarDescription(const QByteArray& recordBytes, unsigned int version = 9);

// The record avatar's current record (ids renumbered, as in the avatar
// record corpus), in its byte form.
QByteArray WrittenAvatarRecord();

// A text-record description naming the model file with the given version;
// the records a version does not read are left out.
QByteArray AvatarTextDescription(int version, const QByteArray& model);

} // namespace QuilvanixTest
