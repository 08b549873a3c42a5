#pragma once

// Shared by the style preset fuzz targets: a preset a reader refuses leaves
// the style as it was.

#include <functional>

#include <QString>

#include "Simulation/Base/KqVariantMap.h"

#include "fuzz/FuzzSupport.h"

namespace QuilvanixFuzz {

template <class T>
Quilvane::KqVariantMap RecordOf(T& style)
{
    Quilvane::KqVariantMap map;
    style.Save(map);
    return map;
}

// Reads the file into a style named "Held" with read (a member function of
// the style or a callable taking the style and the path); a refusal must
// leave the style's record the same.
template <class T, class Read>
void ReadKeepsStyleOnRefusal(const QString& path, Read read)
{
    T style(QStringLiteral("Held"));
    const Quilvane::KqVariantMap before = RecordOf(style);
    if (!std::invoke(read, style, path))
        Check(RecordOf(style) == before);
}

} // namespace QuilvanixFuzz
