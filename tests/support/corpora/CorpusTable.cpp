#include "support/corpora/CorpusTable.h"

#include <QFile>

#include <gtest/gtest.h>

#include "support/corpora/CorpusCatalogue.h"

namespace QuilvanixTest {

QString CorpusPath(const QString& folder, const QString& name)
{
    return QStringLiteral(QV_TEST_DATA_DIR) + QLatin1Char('/') + folder + QLatin1Char('/') + name;
}

void ExpectTableCoversCorpus(const QString& folder, const QStringList& names)
{
    QStringList listed;
    for (const CorpusFile& file : CorpusOf(folder))
        listed << file.name;
    QStringList sortedNames = names;
    sortedNames.sort();
    listed.sort();
    EXPECT_EQ(sortedNames, listed) << qPrintable(folder) << ": the table and the catalogue name other files";
    for (const QString& name : names)
        EXPECT_TRUE(QFile::exists(CorpusPath(folder, name))) << qPrintable(CorpusPath(folder, name));
}

QByteArray ReadCorpusFile(const QString& folder, const QString& name)
{
    QFile file(CorpusPath(folder, name));
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << qPrintable(file.fileName()) << " cannot be read";
        return QByteArray();
    }
    return file.readAll();
}

} // namespace QuilvanixTest
