#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace Quilvane {

// Turns the JSON text of the online services into Qt values and back. The
// parser keeps no state between calls; users make one with new, call an
// operation or two and release it with deleteLater().
//
// Results are trees of QVariant: QVariantMap for an object, QVariantList for
// an array, QString for a string, a number type for a number and an invalid
// QVariant for null. The answers come from servers, so a text is bounded in
// length and nesting; a text that is refused gives an empty container and,
// when the caller asks for it, the reason in *error (left empty on success).
class JSONParser : public QObject {
    Q_OBJECT

public:
    // Longest text IsObjectText and the parse operations take, in UTF-16
    // characters (4 MiB less one).
    static constexpr qsizetype kMaxTextLength = 4194303;
    // Deepest nesting of arrays and objects a parsed text may have; the
    // answers of the services nest a few levels, and the conversion recurses.
    static constexpr int kMaxNestingDepth = 128;

    JSONParser() = default;

    // True when the text is neither null nor empty, has at most
    // kMaxTextLength characters, begins with "{" and ends with "}". Nothing
    // else is examined: callers use it as a cheap gate before ParseMap.
    static bool IsObjectText(const QString& text);

    // The text's UTF-8 bytes up to the first zero byte, parsed as JSON. A
    // text that does not parse, is too long or too deep, or whose top level
    // is of the other kind gives an empty map or list. Integers come as
    // qlonglong, other numbers as double, booleans as bool.
    static QVariantMap ParseMap(const QString& text, QString* error = nullptr);
    static QVariantList ParseList(const QString& text, QString* error = nullptr);

    // The older family of forms, kept with its own conversion: numbers come
    // as double, booleans are left out, null is an invalid QVariant.
    // ScriptParseMap converts the top-level object's members (an array's
    // elements under their index); ScriptParseList gives one list per
    // top-level element or member, holding that value's own elements or
    // member values (empty for a plain value).
    static QVariantMap ScriptParseMap(const QString& text, QString* error = nullptr);
    static QVariantList ScriptParseList(const QString& text, QString* error = nullptr);
    // Compact JSON text of a map: QString, int and double values, lists
    // (their elements by their own types) and maps by the same rule; entries
    // of other types (bool among them) are left out.
    static QString ScriptStringifyMap(const QVariantMap& map);
    // A JSON object keyed by the row numbers from 0, each holding its row's
    // strings as an array (an object, not an array, as the services expect).
    static QString ScriptStringifyTable(const QList<QStringList>& table);
};

} // namespace Quilvane
