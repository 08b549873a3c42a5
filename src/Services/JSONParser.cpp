/*
 * Turns JSON text into trees of QVariant and writes such trees back as compact text, under two
 * sets of conversion rules. The four parse operations start in ParseDocument, which refuses, cuts
 * and parses the text, and then hand the document to mutually recursive converters: ToMap, ToList
 * and ToVariant for the plain rules, ScriptObject, ScriptArray and ScriptValue for the script
 * rules. The converters carry the nesting level down and pass a false back up when it grows too
 * large; the public operation then drops the partly filled container and sets the depth message.
 */
#include "Services/JSONParser.h"

#include <optional>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QMetaType>

namespace Quilvane {

namespace {

// The property of a script array that the array rule skips.
const QString kLengthName = QStringLiteral("length");

void SetError(QString* error, const QString& message)
{
    // Callers may pass no error string, so the null test sits here and not at each use.
    if (error)
        *error = message;
}

// The text's UTF-8 bytes up to the first zero byte, parsed; nothing when the
// text is too long or does not parse.
std::optional<QJsonDocument> ParseDocument(const QString& text, QString* error)
{
    // Cleared first, so a string reused from an earlier call does not keep an old reason after a
    // success.
    SetError(error, QString());
    // Counted in UTF-16 units and tested before the UTF-8 copy is made; a text of exactly
    // kMaxTextLength still passes.
    if (text.size() > JSONParser::kMaxTextLength) {
        SetError(error, QStringLiteral("The JSON text is longer than %1 characters.").arg(JSONParser::kMaxTextLength));
        return std::nullopt;
    }
    QByteArray bytes = text.toUtf8();
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        // The offset counts UTF-8 bytes, so it runs ahead of the character index once a non-ASCII
        // character has come before it.
        SetError(error, QStringLiteral("The JSON text does not parse: %1 at byte %2.")
                            .arg(parseError.errorString())
                            .arg(parseError.offset));
        return std::nullopt;
    }
    return document;
}

QString DepthMessage()
{
    return QStringLiteral("The JSON text nests deeper than %1 levels.").arg(JSONParser::kMaxNestingDepth);
}

QString KindMessage(bool wantObject)
{
    return wantObject ? QStringLiteral("The JSON text is not an object.")
                      : QStringLiteral("The JSON text is not an array.");
}

// Plain conversion: containers recurse, leaves take Qt's own types (integers
// qlonglong). False when the nesting passes the bound.
bool ToVariant(const QJsonValue& value, int depth, QVariant& out);

bool ToMap(const QJsonObject& object, int depth, QVariantMap& out)
{
    // The depth is this object's own level, 1 for the top one. Level 128 is still converted; a
    // container at level 129 fails the whole parse, even when it is empty.
    if (depth > JSONParser::kMaxNestingDepth)
        return false;
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        QVariant entry;
        // Members get the object's own depth; ToVariant adds one only when the member is itself a
        // container.
        if (!ToVariant(it.value(), depth, entry))
            return false;
        out.insert(it.key(), entry);
    }
    return true;
}

bool ToList(const QJsonArray& array, int depth, QVariantList& out)
{
    if (depth > JSONParser::kMaxNestingDepth)
        return false;
    out.reserve(array.size());
    for (const QJsonValue& element : array) {
        QVariant entry;
        if (!ToVariant(element, depth, entry))
            return false;
        out.append(entry);
    }
    return true;
}

bool ToVariant(const QJsonValue& value, int depth, QVariant& out)
{
    if (value.isObject()) {
        QVariantMap map;
        if (!ToMap(value.toObject(), depth + 1, map))
            return false;
        out = map;
    } else if (value.isArray()) {
        QVariantList list;
        if (!ToList(value.toArray(), depth + 1, list))
            return false;
        out = list;
    } else if (value.isNull()) {
        // Qt's toVariant() would give a valid QVariant holding a null pointer type here, so null
        // is handled apart to yield an invalid one.
        out = QVariant();
    } else {
        out = value.toVariant();
    }
    return true;
}

// The script forms' conversion of one value by the table of the object and
// array rules: numbers as double, booleans (and anything else) left out.
// False when the nesting passes the bound; `kept` false for a value left out.
bool ScriptValue(const QJsonValue& value, int depth, QVariant& out, bool& kept);

bool ScriptObject(const QJsonObject& object, int depth, QVariantMap& out)
{
    if (depth > JSONParser::kMaxNestingDepth)
        return false;
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        QVariant entry;
        bool kept = false;
        if (!ScriptValue(it.value(), depth, entry, kept))
            return false;
        // A value left out takes its key with it: {"a":1,"b":true} becomes a map with "a" alone.
        if (kept)
            out.insert(it.key(), entry);
    }
    return true;
}

// The array rule: an array's elements, or an object's member values other
// than "length"; a plain value has no own properties and gives an empty list.
bool ScriptArray(const QJsonValue& value, int depth, QVariantList& out)
{
    if (depth > JSONParser::kMaxNestingDepth)
        return false;
    // False means only that the nesting is too deep. A value left out returns true, so the loops
    // below go on to the next element.
    const auto add = [&](const QJsonValue& element) {
        QVariant entry;
        bool kept = false;
        if (!ScriptValue(element, depth, entry, kept))
            return false;
        if (kept)
            out.append(entry);
        return true;
    };
    if (value.isArray()) {
        for (const QJsonValue& element : value.toArray())
            if (!add(element))
                return false;
    } else if (value.isObject()) {
        // The named copy keeps the object alive while both iterators point into it.
        const QJsonObject object = value.toObject();
        for (auto it = object.constBegin(); it != object.constEnd(); ++it)
            if (it.key() != kLengthName && !add(it.value()))
                return false;
    }
    return true;
}

bool ScriptValue(const QJsonValue& value, int depth, QVariant& out, bool& kept)
{
    kept = true;
    switch (value.type()) {
    case QJsonValue::Array: {
        QVariantList list;
        // The value is passed on unconverted because ScriptArray also accepts objects and plain
        // values, as ScriptParseList needs.
        if (!ScriptArray(value, depth + 1, list))
            return false;
        out = list;
        return true;
    }
    case QJsonValue::Object: {
        QVariantMap map;
        if (!ScriptObject(value.toObject(), depth + 1, map))
            return false;
        out = map;
        return true;
    }
    // Integers become double too, so they are exact only up to 2^53: 9007199254740993 comes out as
    // 9007199254740992.
    case QJsonValue::Double: out = value.toDouble(); return true;
    case QJsonValue::String: out = value.toString(); return true;
    case QJsonValue::Null: out = QVariant(); return true;
    default: kept = false; return true;
    }
}

// The map rule: QString, int and double entries, lists converted by their
// elements' own types, maps by this rule again; other types left out.
QJsonObject ScriptObjectOf(const QVariantMap& map)
{
    QJsonObject object;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        // The match is on the exact type. Integers from ParseMap are qlonglong and fit no case, so
        // they are left out, while the doubles from ScriptParseMap are written.
        switch (it.value().typeId()) {
        case QMetaType::QString: object.insert(it.key(), it.value().toString()); break;
        case QMetaType::Int: object.insert(it.key(), it.value().toInt()); break;
        case QMetaType::Double: object.insert(it.key(), it.value().toDouble()); break;
        // Qt converts the list elements, so a bool inside a list is written although a bool
        // directly in the map is not.
        case QMetaType::QVariantList: object.insert(it.key(), QJsonArray::fromVariantList(it.value().toList())); break;
        case QMetaType::QVariantMap: object.insert(it.key(), ScriptObjectOf(it.value().toMap())); break;
        default: break;
        }
    }
    return object;
}

} // namespace

bool JSONParser::IsObjectText(const QString& text)
{
    // Leading white space fails this test although the JSON parser would skip it, and "{a}" passes
    // although it does not parse.
    return !text.isEmpty() && text.size() <= kMaxTextLength && text.startsWith(QLatin1Char('{')) &&
           text.endsWith(QLatin1Char('}'));
}

QVariantMap JSONParser::ParseMap(const QString& text, QString* error)
{
    const std::optional<QJsonDocument> document = ParseDocument(text, error);
    // ParseDocument has already set the reason. An empty map is also the answer for "{}", so only
    // the error string tells the two apart.
    if (!document)
        return {};
    if (!document->isObject()) {
        SetError(error, KindMessage(true));
        return {};
    }
    QVariantMap map;
    if (!ToMap(document->object(), 1, map)) {
        SetError(error, DepthMessage());
        return {};
    }
    return map;
}

QVariantList JSONParser::ParseList(const QString& text, QString* error)
{
    const std::optional<QJsonDocument> document = ParseDocument(text, error);
    if (!document)
        return {};
    if (!document->isArray()) {
        SetError(error, KindMessage(false));
        return {};
    }
    QVariantList list;
    if (!ToList(document->array(), 1, list)) {
        SetError(error, DepthMessage());
        return {};
    }
    return list;
}

QVariantMap JSONParser::ScriptParseMap(const QString& text, QString* error)
{
    const std::optional<QJsonDocument> document = ParseDocument(text, error);
    if (!document)
        return {};
    QVariantMap map;
    bool deep = false;
    if (document->isObject()) {
        deep = !ScriptObject(document->object(), 1, map);
    } else {
        // An array's own properties are its indices and its length.
        const QJsonArray array = document->array();
        // Elements keep their original index when others are left out: [1,true,"x"] gives "0" =
        // 1.0, "2" = "x" and "length" = 3.0.
        for (qsizetype i = 0; i < array.size() && !deep; ++i) {
            QVariant entry;
            bool kept = false;
            // On a depth failure kept is already true and an empty entry gets in, which does no
            // harm because the map is dropped below.
            deep = !ScriptValue(array.at(i), 1, entry, kept);
            if (kept)
                map.insert(QString::number(i), entry);
        }
        map.insert(kLengthName, double(array.size()));
    }
    if (deep) {
        SetError(error, DepthMessage());
        return {};
    }
    return map;
}

QVariantList JSONParser::ScriptParseList(const QString& text, QString* error)
{
    const std::optional<QJsonDocument> document = ParseDocument(text, error);
    if (!document)
        return {};
    // Elements and member values are gathered into one list first, so that both kinds of top level
    // share the conversion below.
    QList<QJsonValue> values;
    if (document->isArray()) {
        for (const QJsonValue& element : document->array())
            values.append(element);
    } else {
        const QJsonObject object = document->object();
        for (auto it = object.constBegin(); it != object.constEnd(); ++it)
            if (it.key() != kLengthName)
                values.append(it.value());
    }
    QVariantList lists;
    for (const QJsonValue& value : values) {
        QVariantList list;
        // Level 2, since each value sits inside the top-level container.
        // [[1,2],{"a":3,"length":9},5] gives the lists [1.0,2.0], [3.0] and an empty one.
        if (!ScriptArray(value, 2, list)) {
            SetError(error, DepthMessage());
            return {};
        }
        // The explicit QVariant keeps the list as one entry; appending the bare list would join
        // its elements to the outer list.
        lists.append(QVariant(list));
    }
    return lists;
}

QString JSONParser::ScriptStringifyMap(const QVariantMap& map)
{
    return QString::fromUtf8(QJsonDocument(ScriptObjectOf(map)).toJson(QJsonDocument::Compact));
}

QString JSONParser::ScriptStringifyTable(const QList<QStringList>& table)
{
    // Written by hand: a JSON object of Qt's sorts its keys as text, which
    // would put row 10 before row 2.
    QByteArray text = "{";
    for (qsizetype row = 0; row < table.size(); ++row) {
        if (row > 0)
            text += ',';
        // Row numbers are quoted because JSON keys are strings. Rows ("a","b") and () give
        // {"0":["a","b"],"1":[]}, and an empty table gives {}.
        text += '"' + QByteArray::number(row) + "\":";
        // Qt writes each row, which takes care of quoting and escaping the strings.
        text += QJsonDocument(QJsonArray::fromStringList(table.at(row))).toJson(QJsonDocument::Compact);
    }
    text += '}';
    return QString::fromUtf8(text);
}

} // namespace Quilvane
