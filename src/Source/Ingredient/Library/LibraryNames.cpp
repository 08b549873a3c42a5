// Default names of new fabrics and button styles, and names of copies.
#include <algorithm>
#include <limits>

#include <QStringList>

#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Library/LibraryStores.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"

namespace Quilvane {

namespace {

// The names of the listed items of the kind (fabrics 34, button styles 51,
// buttonhole styles 52).
QStringList ListedNames(int kind, const FabricLibrary& fabrics, const ButtonHeadStyleLibrary& heads,
                        const ButtonHoleStyleLibrary& holes)
{
    // Unlisted items are passed over, so their numbers can be given out again. Another kind gives
    // an empty list.
    QStringList names;
    const auto addStyles = [&names](const auto& styles) {
        for (const auto* style : styles) {
            if (style != nullptr && style->IsListed())
                names.append(style->GetName());
        }
    };
    switch (kind) {
    case ELEMENT_FABRIC:
        for (const std::shared_ptr<Fabric>& fabric : fabrics) {
            if (fabric && fabric->IsListed())
                names.append(fabric->GetFabricName());
        }
        break;
    case kButtonHeadStyleType: addStyles(heads); break;
    case kButtonHoleStyleType: addStyles(holes); break;
    default: break;
    }
    return names;
}

// The whole text has to be a number in base 10. For other text, or a number too large for 64 bits,
// it returns false and value becomes 0.
bool ReadDecimal(const QString& text, qint64& value)
{
    bool ok = false;
    value = text.toLongLong(&ok, 10);
    return ok;
}

// One above the highest number n among names of the form "<word> n ...";
// 1 when none has that form.
qint64 NextNumber(const QStringList& names, const QString& word)
{
    // Starting at 0 keeps negative numbers from counting. For the word FABRIC, the names "FABRIC
    // 2", "FABRIC 7 x" and "Fabric 9" give 8, since the word must match in case.
    qint64 highest = 0;
    for (const QString& name : names) {
        const QStringList fields = name.split(QLatin1Char(' '));
        qint64 number = 0;
        if (fields.size() > 1 && fields[0] == word && ReadDecimal(fields[1], number))
            highest = std::max(highest, number);
    }
    // A name with the largest number already keeps that number.
    return highest < std::numeric_limits<qint64>::max() ? highest + 1 : highest;
}

} // namespace

// The first button style gets a default name without a number. That name does not start with the
// word "Button", so the second style becomes "Button 1". An unknown kind gives an empty name.
QString Library::MakeNewItemName(int kind) const
{
    const QStringList names =
        ListedNames(kind, *stores->listedFabrics, stores->listedButtonStyles, stores->listedButtonHoleStyles);
    switch (kind) {
    case ELEMENT_FABRIC:
        return QStringLiteral("FABRIC ") + QString::number(NextNumber(names, QStringLiteral("FABRIC")));
    case kButtonHeadStyleType:
        if (stores->listedButtonStyles.empty())
            return QStringLiteral("Default Button");
        return QStringLiteral("Button ") + QString::number(NextNumber(names, QStringLiteral("Button")));
    case kButtonHoleStyleType:
        if (stores->listedButtonHoleStyles.empty())
            return QStringLiteral("Default Buttonhole");
        return QStringLiteral("Buttonhole ") + QString::number(NextNumber(names, QStringLiteral("Buttonhole")));
    default: return QString();
    }
}

// Copying "Silk" while "Silk Copy 1" and "Silk Copy 4" are listed gives "Silk Copy 5". Copying
// "Silk Copy 4" gives the same, because MakeCopyName takes the number off first.
QString Library::MakeCopyItemName(int kind, const QString& name) const
{
    const QString base = MakeCopyName(name);
    qint64 highest = 0;
    if (!base.isEmpty()) {
        for (const QString& itemName :
             ListedNames(kind, *stores->listedFabrics, stores->listedButtonStyles, stores->listedButtonHoleStyles)) {
            const qsizetype at = itemName.indexOf(base);
            if (at < 0)
                continue;
            const QString tail = itemName.mid(at + base.size());
            // An item named just "Silk Copy" has no number and does not raise the count, so the
            // next copy is still "Silk Copy 1".
            if (tail.isEmpty())
                continue;
            // The tail starts with a blank, so the number is the second field.
            const QStringList fields = tail.split(QLatin1Char(' '));
            qint64 number = 0;
            if (fields.size() > 1 && ReadDecimal(fields[1], number))
                highest = std::max(highest, number);
        }
    }
    // Stays at the largest number instead of adding one, which would overflow.
    const qint64 next = highest < std::numeric_limits<qint64>::max() ? highest + 1 : highest;
    return base + QLatin1Char(' ') + QString::number(next);
}

// Turns "Silk" into "Silk Copy" and "Silk Copy 3" into "Silk Copy". "Silk Copy" becomes "Silk Copy
// Copy", since its last word is not a number. An empty or all-blank name comes back unchanged.
QString Library::MakeCopyName(const QString& name)
{
    const QStringList parts = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return name;
    qint64 number = 0;
    if (parts.size() >= 2 && ReadDecimal(parts.last(), number) &&
        parts[parts.size() - 2].compare(QStringLiteral("Copy"), Qt::CaseInsensitive) == 0) {
        // Everything before the number, without the blanks that led to it.
        QString base = name.left(name.lastIndexOf(parts.last()));
        // MakeCopyItemName relies on this: with a blank left at the end, the number would no
        // longer be the second field of the tail.
        while (base.endsWith(QLatin1Char(' ')))
            base.chop(1);
        return base;
    }
    return name + QStringLiteral(" Copy");
}

} // namespace Quilvane
