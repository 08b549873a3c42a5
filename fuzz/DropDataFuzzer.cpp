// Reads arbitrary bytes as the data of a drop from another program: the
// first byte chooses how they arrive (0 a URL list, 1 the index text of a
// list drag, 2 HTML; taken modulo 3), the rest is the data. Nothing may
// crash or assert; a path taken names a regular file and never comes from
// HTML; an index is read only from the list format, and never negative.
#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QFileInfo>
#include <QMimeData>
#include <QString>

#include "Source/GuiBase/ViewDrops.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const int way = data[0] % 3;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    QMimeData mime;
    if (way == 0)
        mime.setData(QStringLiteral("text/uri-list"), bytes);
    else if (way == 1)
        mime.setData(QStringLiteral("34"), bytes);
    else
        mime.setHtml(QString::fromUtf8(bytes));

    const QString path = GetDroppedFilePath(&mime);
    Check(path.isEmpty() || QFileInfo(path).isFile());
    Check(way == 0 || path.isEmpty());
    IsOpenableDropExtension(GetDropExtension(path));

    int index = -1;
    if (ReadDropIndex(&mime, QStringLiteral("34"), index))
        Check(way == 1 && index >= 0);
    return 0;
}
