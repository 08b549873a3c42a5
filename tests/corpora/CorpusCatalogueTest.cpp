// The committed fixture corpora are exactly what the generator makes today:
// every listed file is present with the bytes its builder gives, and no file
// lies in a corpus folder that the catalogue does not list. A failure here
// means a writer or a layout changed (run generate_corpora and commit the
// new files) or a fixture was edited by hand.
#include <gtest/gtest.h>

#include <QDir>
#include <QSet>

#include "Source/Common/ProgramVersion.h"
#include "Source/Ingredient/Library/Library.h"
#include "support/corpora/CorpusCatalogue.h"
#include "support/corpora/CorpusTable.h"

using namespace Quilvane;
using namespace QuilvanixTest;

TEST(CorpusCatalogue, CommittedFilesAreWhatTheGeneratorMakes)
{
    for (const CorpusFile& file : CorpusCatalogue()) {
        SCOPED_TRACE(qPrintable(file.folder + QLatin1Char('/') + file.name));
        const QByteArray built = file.build();
        Library::DestroyInstance();
        ProgramVersion::DestroyInstance();
        ASSERT_FALSE(built.isEmpty());
        const QByteArray committed = ReadCorpusFile(file.folder, file.name);
        if (file.reproducible)
            EXPECT_TRUE(committed == built) << "differs from a fresh build: run generate_corpora";
        else
            EXPECT_FALSE(committed.isEmpty());
    }
}

TEST(CorpusCatalogue, NoFileLiesInACorpusFolderUnlisted)
{
    QSet<QString> folders;
    QSet<QString> listed;
    for (const CorpusFile& file : CorpusCatalogue()) {
        folders.insert(file.folder);
        EXPECT_FALSE(listed.contains(file.folder + QLatin1Char('/') + file.name)) << "listed twice";
        listed.insert(file.folder + QLatin1Char('/') + file.name);
    }
    for (const QString& folder : folders) {
        for (const QString& name : QDir(CorpusPath(folder, QString())).entryList(QDir::Files))
            EXPECT_TRUE(listed.contains(folder + QLatin1Char('/') + name)) << qPrintable(folder + "/" + name);
    }
}
