/*
 * Builds older save-history entries in two steps: the caller adds the check value to the record
 * text, then has the result scrambled and framed for a file version.
 */
#include "support/layouts/ClothFileInfoLayout.h"

#include "Source/Common/ClothFileInfo.h"
#include "support/layouts/ByteLayout.h"

using namespace Quilvane;

namespace QuilvanixTest {

QString CheckedRecordText(const QString& fields)
{
    // The check covers the trailing space as well.
    return fields + Md5Hex(fields);
}

QByteArray OlderClothFileInfoEntry(unsigned fileVersion, const QString& text)
{
    QString stored;
    if (fileVersion <= 56)
        ScrambleNarrow(text, stored);
    else
        ScrambleWide(text, stored);
    const QByteArray bytes = stored.toLatin1();
    if (fileVersion <= 49)
        return bytes + "\n";
    return ByteLayout().Text(bytes.toStdString()).ToByteArray();
}

} // namespace QuilvanixTest
