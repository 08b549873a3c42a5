#pragma once

// The one COLLADA document a read opens, opened safely: the file must be a
// regular file, well-formed XML without a document type declaration (the
// DOM's parser is not handed anything else, as it can loop on some broken
// XML), and the DOM parses it from memory with the loading of external
// documents switched off, so that no other file is opened. URIs are only
// followed inside this document. The document is closed again when the
// object goes.

#include <string>

#include <QByteArray>
#include <QString>

class DAE;
class daeDocument;
class daeElement;
class daeURI;

namespace ColladaDOM141 {
class domCOLLADA;
}

namespace Quilvane {

class ColladaDocument {
public:
    // Files above this size are refused before they are parsed.
    static constexpr qint64 kMaxFileBytes = qint64(1) << 30;
    // Deeper documents are refused: the DOM's parser recurses once per level
    // and would run out of stack.
    static constexpr int kMaxElementDepth = 512;

    // Replaces the DOM's URI resolvers by one that never leaves the
    // document holding the URI, for every later resolution through dae.
    explicit ColladaDocument(DAE& dae);
    ~ColladaDocument();
    ColladaDocument(const ColladaDocument&) = delete;
    ColladaDocument& operator=(const ColladaDocument&) = delete;

    // Opens the file; null, with the reason in GetError, when it is not a
    // regular file, cannot be read, fails the XML check or the DOM refuses
    // it. A document the DOM already holds under that path is used as it is.
    ColladaDOM141::domCOLLADA* Open(const QString& path);
    // The same for bytes held in memory under a made-up path (tests, fuzzing).
    ColladaDOM141::domCOLLADA* OpenBytes(const QString& path, const QByteArray& bytes);
    void Close();
    const QString& GetError() const { return error; }

    // Whether the bytes are well-formed XML without a DOCTYPE; the reason in
    // error otherwise.
    static bool CheckXml(const QByteArray& bytes, QString& error);
    // The element the URI names, resolved only when it points into the
    // document of from (a fragment, or this very document); null otherwise.
    static daeElement* ResolveInside(daeURI& uri, const daeElement* from);

private:
    DAE& dae;
    std::string openedPath;
    bool opened = false;
    QString error;
};

} // namespace Quilvane
