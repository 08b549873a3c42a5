/*
 * Builds old physical presets, as text or as a binary body. Neither function checks the number of
 * values against the version, so the caller must pass as many as that version holds.
 */
#include "support/layouts/PhysicalPresetLayout.h"

#include "support/layouts/ByteLayout.h"

namespace QuilvanixTest {

QByteArray TextPreset(int version, const std::string& name, const std::vector<float>& values, const char* lineEnd)
{
    QByteArray text = "Version: " + QByteArray::number(version) + lineEnd;
    text += '"' + QByteArray::fromStdString(name) + '"';
    // Six significant digits are kept: 0.12345678 becomes 0.123457.
    for (float value : values)
        text += ' ' + QByteArray::number(static_cast<double>(value), 'g', 6);
    text += version == 1 ? QByteArray(lineEnd) : QByteArray("|^^|");
    return text;
}

QByteArray BinaryPresetBody(int version, const std::string& name, const std::vector<float>& values)
{
    ByteLayout body;
    body.I32(version).Text(name);
    for (float value : values)
        body.F32(value);
    return body.ToByteArray();
}

} // namespace QuilvanixTest
