// Writes the fixture corpora of the tests from the program's writers and the
// byte layouts of the older forms:
//
//     generate_corpora <tests/data folder>
//
// Every file the catalogue lists is written anew; files of a corpus folder
// that it no longer lists are removed. Run it after changing a writer or a
// layout, then commit what changed.
#include <cstdio>

#include <QCoreApplication>
#include <QStringList>
#include <QTemporaryDir>

#include "Source/Cloth/DocumentElementKinds.h"
#include "support/TestEnvironment.h"
#include "support/corpora/CorpusCatalogue.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <tests/data folder>\n", argc > 0 ? argv[0] : "generate_corpora");
        return 2;
    }
    // The writers may touch the user's folders (logs, work folders): keep
    // them in a folder of this run.
    QTemporaryDir userFolders;
    if (!QuilvanixTest::UseTemporaryUserFolders(userFolders))
        return 1;
    QCoreApplication app(argc, argv);
    // As in the tests: saved elements are made by their registered kinds.
    Quilvane::RegisterDocumentElementKinds();

    QStringList errors;
    const bool written = QuilvanixTest::WriteCorpora(QString::fromLocal8Bit(argv[1]), errors);
    for (const QString& error : errors)
        std::fprintf(stderr, "%s\n", qUtf8Printable(error));
    if (!written)
        return 1;
    std::printf("%zu corpus files under %s\n", QuilvanixTest::CorpusCatalogue().size(), argv[1]);
    return 0;
}
