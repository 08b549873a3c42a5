// The material description file written beside a ZERU garment. Its blocks
// do not depend on the garment; only the name line changes with the file.
#include <QFileInfo>
#include <QSaveFile>

#include "Source/Common/LocalText.h"
#include "Source/GuiBase/MainFrameBase.h"

namespace Quilvane {

namespace {

// Header (two empty lines, then the table kind), name line, then after one
// empty line the value line.
QString TomlBlock(const char* kind, const char* name, const char* value)
{
    return QStringLiteral("\n\n\n[[%1]]\nname = \"%2\"\n\nvalue = %3")
        .arg(QLatin1String(kind), QLatin1String(name), QLatin1String(value));
}

// A base name is the user's file name: quotes, backslashes and control
// characters are escaped so that the line stays one valid TOML string.
QString TomlQuoted(const QString& text)
{
    QString quoted;
    quoted.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\') + QString(c);
        else if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            quoted += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            quoted += c;
    }
    return quoted;
}

} // namespace

QString MainFrameBase::TomlAlbedoFile()
{
    return TomlBlock("file", "Albedo", "\"diffuse.png\"");
}

QString MainFrameBase::TomlNormalFile()
{
    return TomlBlock("file", "Normal", "\"normal.png\"");
}

QString MainFrameBase::TomlRoughnessFile()
{
    return TomlBlock("file", "Roughness", "\"roughness.png\"");
}

QString MainFrameBase::TomlMetalnessFile()
{
    return TomlBlock("file", "Metalness", "\"metalness.png\"");
}

QString MainFrameBase::TomlAlbedoLayer()
{
    return TomlBlock("layer", "Albedo", "1");
}

QString MainFrameBase::TomlNormalLayer()
{
    return TomlBlock("layer", "Normal", "1");
}

QString MainFrameBase::TomlRoughnessLayer()
{
    return TomlBlock("layer", "Roughness", "1");
}

QString MainFrameBase::TomlMetalnessLayer()
{
    return TomlBlock("layer", "Metalness", "1");
}

QString MainFrameBase::TomlDetailScale()
{
    return TomlBlock("vec4", "DetailScale", "\"0.00000000, 0.00000000, 0.00000000, 1.00000000\"");
}

QString MainFrameBase::TomlTint()
{
    return TomlBlock("color", "Tint", "\"1.00000000, 1.00000000, 1.00000000, 1.00000000\"");
}

QString MainFrameBase::TomlUvScale()
{
    return TomlBlock("number", "UvScale", "\"1.0\"");
}

QString MainFrameBase::TomlNameLine(const QString& path)
{
    // The file name up to its last dot; a name without a dot is kept whole.
    const QString fileName = QFileInfo(path).fileName();
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString baseName = dot < 0 ? fileName : fileName.left(dot);
    return QStringLiteral("name = \"%1\"").arg(TomlQuoted(baseName));
}

QString MainFrameBase::TomlFileText(const QString& path)
{
    return TomlNameLine(path) + TomlAlbedoFile() + TomlNormalFile() + TomlRoughnessFile() + TomlMetalnessFile() +
           TomlAlbedoLayer() + TomlNormalLayer() + TomlRoughnessLayer() + TomlMetalnessLayer() + TomlDetailScale() +
           TomlTint() + TomlUvScale();
}

bool MainFrameBase::WriteTomlFile(const QString& path)
{
    if (path.isEmpty())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = ToLocal8Bit(TomlFileText(path));
    if (file.write(bytes) != bytes.size())
        return false;
    return file.commit();
}

} // namespace Quilvane
