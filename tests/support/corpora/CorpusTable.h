#pragma once

// What the corpus tests share: the expectation of each file, where the files
// lie, and the check that a test's table covers its corpus exactly.

#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace QuilvanixTest {

enum class Expect {
    Loads, // the current form, read whole
    LoadsAsOld, // an older form, read with the defaults of what it lacks
    LoadsPartly, // damaged, but the reader is meant to keep what it read
    Refused, // the reader reports failure and changes nothing
};

// The file names of a corpus table's rows.
template <class Row>
QStringList NamesOf(const std::vector<Row>& rows)
{
    QStringList names;
    for (const Row& row : rows)
        names << row.name;
    return names;
}

// QV_TEST_DATA_DIR/<folder>/<name>.
QString CorpusPath(const QString& folder, const QString& name);

// Adds a failure unless names are exactly the catalogue's files of the
// folder and each of them is present on disk.
void ExpectTableCoversCorpus(const QString& folder, const QStringList& names);

// The file's bytes; empty (and a failure) when it cannot be read.
QByteArray ReadCorpusFile(const QString& folder, const QString& name);

} // namespace QuilvanixTest
