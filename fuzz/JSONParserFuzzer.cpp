// Reads arbitrary bytes as a service's JSON answer through every parse form.
// Nothing may crash or hang; a refused text gives an empty container and a
// reason, an accepted one no reason, a tree no deeper than the parser's
// bound, and a map whose script text parses again.
#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QString>
#include <QVariant>

#include "Services/JSONParser.h"

#include "fuzz/FuzzSupport.h"

using Quilvane::JSONParser;
using QuilvanixFuzz::Check;

namespace {

// The nesting of containers in a parsed value (a plain value is 0).
int Depth(const QVariant& value)
{
    int deepest = 0;
    if (value.typeId() == QMetaType::QVariantMap) {
        for (const QVariant& entry : value.toMap())
            deepest = qMax(deepest, Depth(entry));
        return deepest + 1;
    }
    if (value.typeId() == QMetaType::QVariantList) {
        for (const QVariant& entry : value.toList())
            deepest = qMax(deepest, Depth(entry));
        return deepest + 1;
    }
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    const QString text =
        QString::fromUtf8(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    JSONParser::IsObjectText(text);

    QString error;
    const QVariantMap map = JSONParser::ParseMap(text, &error);
    Check(error.isEmpty() || map.isEmpty());
    Check(Depth(map) <= JSONParser::kMaxNestingDepth);
    const QVariantList list = JSONParser::ParseList(text, &error);
    Check(error.isEmpty() || list.isEmpty());
    Check(Depth(list) <= JSONParser::kMaxNestingDepth);
    // A text is an object or an array, never both.
    Check(map.isEmpty() || list.isEmpty());

    const QVariantMap scriptMap = JSONParser::ScriptParseMap(text, &error);
    Check(error.isEmpty() || scriptMap.isEmpty());
    Check(Depth(scriptMap) <= JSONParser::kMaxNestingDepth);
    if (error.isEmpty()) {
        QString again;
        const QString written = JSONParser::ScriptStringifyMap(scriptMap);
        JSONParser::ParseMap(written, &again);
        Check(again.isEmpty() || written.size() > JSONParser::kMaxTextLength);
    }
    const QVariantList scriptLists = JSONParser::ScriptParseList(text, &error);
    Check(error.isEmpty() || scriptLists.isEmpty());
    Check(Depth(scriptLists) <= JSONParser::kMaxNestingDepth + 1);
    return 0;
}
