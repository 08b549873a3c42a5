// The material's block in the MTL file of the OBJ export.
#include "Source/Common/LocalText.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Material/Texture.h"

namespace Quilvane {

namespace {

// printf's "%f" in the C locale, whatever the user's locale.
QByteArray Fixed(double value)
{
    return QByteArray::number(value, 'f', 6);
}

QByteArray Triple(const char* key, double a, double b, double c)
{
    return QByteArray(key) + ' ' + Fixed(a) + ' ' + Fixed(b) + ' ' + Fixed(c) + '\n';
}

// A material name as one token: whitespace and control characters would end
// the name early or start lines of their own.
QString MtlToken(const QString& name)
{
    QString token = name;
    for (QChar& c : token) {
        if (c.isSpace() || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            c = QLatin1Char('_');
    }
    return token.isEmpty() ? QStringLiteral("_") : token;
}

// A path on the rest of a line: it may hold spaces, never a line break.
QString MtlPath(const QString& path)
{
    QString clean = path;
    for (QChar& c : clean) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QLatin1Char('_');
    }
    return clean;
}

} // namespace

void Material::WriteMtl(QIODevice& file, const MtlExportOptions& options) const
{
    QByteArray block = "newmtl " + ToLocal8Bit(MtlToken(GetName())) + "\n";
    const vec3 ambient = GetAmbientColor();
    if (!options.excludeAmbient)
        block += Triple("Ka", ambient.x, ambient.y, ambient.z);
    if (options.combineDiffuseWithTexture && GetBaseColorTexture() != nullptr)
        block += Triple("Kd", 1.0, 1.0, 1.0);
    else
        block += Triple("Kd", v4Color.x, v4Color.y, v4Color.z);
    const vec3 specular = GetSpecularColor();
    block += Triple("Ks", specular.x, specular.y, specular.z);
    block += "Ns " + Fixed(GetShininess()) + "\n";
    block += "illum 2\n";
    if (enOpaqueMode == 0) {
        block += "d " + Fixed(v4Color.w) + "\n";
    }
    for (const Texture* texture : textures) {
        if (texture == nullptr)
            continue;
        const QByteArray path = ToLocal8Bit(MtlPath(texture->GetFilePath()));
        switch (texture->GetTextureType()) {
        case 0: block += "map_Ka " + path + "\nmap_Kd " + path + "\n"; break;
        case 3: block += "map_Ks " + path + "\n"; break;
        case 4:
            if (NormalMapMode == 2)
                block += "map_Bump " + path + "\n";
            break;
        case 6: block += "map_d " + path + "\n"; break;
        default: break;
        }
    }
    file.write(block);
}

} // namespace Quilvane
