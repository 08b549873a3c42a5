// Writing the template OBJ from the garment's patterns, in the order the
// binding files follow.
#include "Source/Ingredient/Avatar/TemplateSkinsuit.h"

#include <algorithm>

#include <QSaveFile>

#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

namespace {

// The name split into its text and its trailing run of decimal digits.
void SplitTrailingNumber(const QString& name, QString& prefix, QString& digits)
{
    qsizetype start = name.size();
    while (start > 0 && name[start - 1] >= QLatin1Char('0') && name[start - 1] <= QLatin1Char('9'))
        --start;
    prefix = name.left(start);
    digits = name.mid(start);
    // Leading zeros do not change the number; none at all counts as 0.
    qsizetype zeros = 0;
    while (zeros < digits.size() && digits[zeros] == QLatin1Char('0'))
        ++zeros;
    digits = digits.mid(zeros);
}

} // namespace

bool NaturalNameLess(const QString& a, const QString& b)
{
    QString prefixA, digitsA, prefixB, digitsB;
    SplitTrailingNumber(a, prefixA, digitsA);
    SplitTrailingNumber(b, prefixB, digitsB);
    const int byText = QString::localeAwareCompare(prefixA, prefixB);
    if (byText != 0)
        return byText < 0;
    // Compared as whole numbers of any length: the shorter is smaller.
    if (digitsA.size() != digitsB.size())
        return digitsA.size() < digitsB.size();
    return digitsA < digitsB;
}

bool ComparePatternNames(const Pattern* a, const Pattern* b)
{
    return NaturalNameLess(a->GetName(), b->GetName());
}

QByteArray MakeTemplateSkinsuitObjText(const std::vector<const Mesh3D*>& meshes)
{
    QByteArray text;
    uint64_t written = 0;
    for (const Mesh3D* mesh : meshes) {
        if (!mesh)
            continue;
        const uint32_t vertexCount = mesh->GetPositions() ? mesh->GetVertexCount() : 0;
        const vec3* positions = mesh->GetPositions();
        for (uint32_t i = 0; i < vertexCount; ++i) {
            const vec3& p = positions[i];
            text += "v " + QByteArray::number(p.x, 'g', 6) + ' ' + QByteArray::number(p.y, 'g', 6) + ' ' +
                    QByteArray::number(p.z, 'g', 6) + '\n';
        }
        const uint32_t* indices = mesh->GetTriangleIndices();
        const uint32_t triangleCount = indices ? mesh->GetTriangleCount() : 0;
        for (uint32_t t = 0; t < triangleCount; ++t) {
            text += 'f';
            for (int c = 0; c < 3; ++c)
                text += ' ' + QByteArray::number(static_cast<qulonglong>(indices[3 * t + c] + written + 1));
            text += '\n';
        }
        written += vertexCount;
    }
    return text;
}

bool WriteTemplateSkinsuitObj(const QString& path)
{
    std::vector<Pattern*> patterns;
    Library::GetInstance()->CollectAllPatterns(patterns);
    patterns.erase(std::remove(patterns.begin(), patterns.end(), nullptr), patterns.end());
    if (patterns.empty())
        return false;
    std::stable_sort(patterns.begin(), patterns.end(), ComparePatternNames);
    const std::vector<const Mesh3D*> meshes(patterns.begin(), patterns.end());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray text = MakeTemplateSkinsuitObjText(meshes);
    if (file.write(text) != text.size())
        return false;
    return file.commit();
}

} // namespace Quilvane
