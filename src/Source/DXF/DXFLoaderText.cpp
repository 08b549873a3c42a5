/*
 * Sorts the texts of a pattern file by their shape: "key: value" fills a field of the block or of
 * the loader, a lone "#" number becomes a grade rule point at the text's position, and plain text
 * may become an annotation. ReadText tries the forms in that order, and a text taken by one form
 * does not reach the next.
 */
#include "Source/DXF/DXFLoader.h"

namespace Quilvane {

namespace {

bool Has(const QString& text, const char* keyword)
{
    return text.contains(QLatin1String(keyword), Qt::CaseInsensitive);
}

} // namespace

void DXFLoader::ReadText(DXFBlock& block, const QString& text, const vec2& position)
{
    if (text.contains(QLatin1Char(':'))) {
        // Text after a second colon is dropped: "CATEGORY: A:B" gives the value " A".
        const QStringList parts = text.split(QLatin1Char(':'), Qt::SkipEmptyParts);
        if (parts.size() < 2)
            return;
        // The keyword is looked for in the key only, so that a value such as
        // "SIZE 12" never decides what the text is.
        const QString key = parts.at(0).trimmed();
        const QString& value = parts.at(1);
        if (Has(key, "PIECE NAME")) {
            block.pieceName = value.trimmed();
        } else if (Has(key, "SAMPLE SIZE")) {
            // Tested before "SIZE", which this key also contains; the other way round the sample
            // size would overwrite the block's own size.
            sampleSizeName = value.trimmed();
        } else if (Has(key, "SIZE")) {
            block.sizeName = value.trimmed();
        } else if (options.importAnnotations && Has(key, "ANNOTATION")) {
            block.texts.push_back({value, position});
        } else if (Has(key, "AUTHOR")) {
            producer = value;
            ownProduct = Has(value, "Quilvane") || Has(value, "Norrat");
        } else if (Has(key, "VERSION")) {
            bool isNumber = false;
            version = value.trimmed().toInt(&isNumber);
            versionRead = isNumber;
            if (!isNumber)
                version = 0;
        } else if (Has(key, "QUANTITY")) {
            bool isNumber = false;
            const uint value32 = value.trimmed().toUInt(&isNumber);
            block.quantity = isNumber ? value32 : 0u;
        } else if (Has(key, "CATEGORY")) {
            block.category = value;
        } else if (Has(key, "Grade Rule Table")) {
            gradeRuleTableName = value;
        } else if (options.autoScale && Has(key, "Units")) {
            // A value that names neither system leaves the scale unchanged.
            if (Has(value, "English"))
                options.scale = 25.4f;
            else if (Has(value, "METRIC"))
                options.scale = 1.0f;
        }
        return;
    }
    if (text.contains(QLatin1Char('#'))) {
        const QStringList parts = text.split(QLatin1Char('#'), Qt::SkipEmptyParts);
        if (parts.size() == 1) {
            bool isNumber = false;
            const int number = parts.at(0).trimmed().toInt(&isNumber);
            // "# 12" stores rule 12; "# x" has no readable number and stores rule 0, so the
            // position is still recorded.
            block.gradeRulePoints.push_back({isNumber ? number : 0, position});
        }
        return;
    }
    if (options.importAnnotations && IsPlainText(text))
        block.AddAnnotation(text, position);
}

// Matches anywhere in the text, so "Oversized" is not plain: it contains "SIZE".
bool DXFLoader::IsPlainText(const QString& text)
{
    for (const char* keyword : {"PIECE NAME", "Style Name", "Units", "Tolerance", "SIZE", "ANNOTATION", "AUTHOR",
                                "VERSION", "QUANTITY", "CATEGORY", "Creation", "ASTM", "Grade Rule Table"}) {
        if (Has(text, keyword))
            return false;
    }
    return true;
}

} // namespace Quilvane
