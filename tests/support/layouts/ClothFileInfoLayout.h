#pragma once

// Save-history entries of older garment files as the file at the entry's
// position holds them: the record text with its check value, scrambled in the
// form of the file version (two digits a character to 56, four from 57) and
// stored as one word (to 49) or a length-prefixed string (from 50).

#include <QByteArray>
#include <QString>

namespace QuilvanixTest {

// The fields joined by single spaces with a trailing space, followed by the
// MD5 check of that text.
QString CheckedRecordText(const QString& fields);
// The bytes of an entry whose unscrambled text is text.
QByteArray OlderClothFileInfoEntry(unsigned fileVersion, const QString& text);

} // namespace QuilvanixTest
