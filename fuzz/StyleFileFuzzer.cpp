// Reads arbitrary bytes as a style file into a display-settings record.
// Nothing may crash or hang; a refused file leaves every field as it was, and
// the grading colour list keeps its five entries either way.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <variant>
#include <vector>

#include <QBuffer>
#include <QByteArray>

#include "Source/Ingredient/Material/ColorAndStyle.h"

#include "fuzz/FuzzSupport.h"

using QuilvanixFuzz::Check;

namespace {

using Quilvane::ColorAndStyle;
using Quilvane::StyleFieldRow;

// Bitwise, so that a NaN that crept in counts as a change.
template <class Field>
bool SameBits(const Field& a, const Field& b)
{
    if constexpr (std::is_same_v<Field, std::vector<Quilvane::vec4>>)
        return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(Quilvane::vec4)) == 0;
    else
        return std::memcmp(&a, &b, sizeof(Field)) == 0;
}

bool SameRecord(ColorAndStyle& a, ColorAndStyle& b)
{
    for (const StyleFieldRow& row : Quilvane::GetStyleFieldRows()) {
        const Quilvane::StyleFieldRef other = row.field(b);
        const bool same =
            std::visit([&](auto* field) { return SameBits(*field, *std::get<decltype(field)>(other)); }, row.field(a));
        if (!same)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    ColorAndStyle defaults;
    ColorAndStyle record;
    const bool loaded = record.Read(buffer, QStringLiteral("fuzz input"));
    Check(record.Grading_Pattern_Outline_Colors.size() == 5);
    if (!loaded)
        Check(SameRecord(record, defaults));
    return 0;
}
