#include "Source/Common/MeshExchange/ColladaDocument.h"

#include <dae.h>
#include <dae/daeDatabase.h>
#include <dae/daeDocument.h>
#include <dae/daeURI.h>
#include <dom/domCOLLADA.h>

#include <cstring>
#include <vector>

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

namespace Quilvane {

namespace {

constexpr const char kInsideResolverName[] = "Quilvane inside document";

// Resolves a URI only to an element of the document that holds it. The
// DOM's own resolvers open the file another URI names (and its raw-data
// resolver reads binary files), whatever the external-loading switch says.
class InsideDocumentResolver : public daeURIResolver {
public:
    explicit InsideDocumentResolver(DAE& dae) : daeURIResolver(dae) {}

    daeElement* resolveElement(const daeURI& uri) override
    {
        daeElement* container = uri.getContainer();
        daeDocument* document = container != nullptr ? container->getDocument() : nullptr;
        if (document == nullptr)
            return nullptr;
        const std::string& original = uri.originalStr();
        if (original.empty() || original[0] != '#') {
            const daeURI* own = document->getDocumentURI();
            const std::string& full = uri.str();
            const size_t hash = full.find('#');
            if (own == nullptr || hash == std::string::npos || full.compare(0, hash, own->str()) != 0)
                return nullptr;
        }
        return dae->getDatabase()->idLookup(uri.id(), document);
    }
    daeString getName() override { return kInsideResolverName; }
};

// The elements the COLLADA 1.4 schema lets hold elements of their own name.
bool NestsInItself(const QString& name)
{
    return name == QLatin1String("node") || name == QLatin1String("animation") || name == QLatin1String("array");
}

void InstallInsideResolver(DAE& dae)
{
    daeTArray<daeURIResolver*>& resolvers = dae.getURIResolvers().list();
    if (resolvers.getCount() == 1 && std::strcmp(resolvers[0]->getName(), kInsideResolverName) == 0)
        return;
    // The list deletes the resolvers it holds when the DAE goes.
    for (size_t i = 0; i < resolvers.getCount(); ++i)
        delete resolvers[i];
    resolvers.clear();
    resolvers.append(new InsideDocumentResolver(dae));
}

} // namespace

ColladaDocument::ColladaDocument(DAE& dae) : dae(dae)
{
    InstallInsideResolver(dae);
}

ColladaDocument::~ColladaDocument()
{
    Close();
}

ColladaDOM141::domCOLLADA* ColladaDocument::Open(const QString& path)
{
    const QFileInfo info(path);
    // A link, a folder or a device is not read: only the file itself.
    if (info.isSymLink() || !info.isFile()) {
        error = QStringLiteral("not a regular file: %1").arg(path);
        return nullptr;
    }
    if (info.size() > kMaxFileBytes) {
        error = QStringLiteral("file too large: %1").arg(path);
        return nullptr;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot open %1: %2").arg(path, file.errorString());
        return nullptr;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return nullptr;
    }
    return OpenBytes(info.absoluteFilePath(), bytes);
}

ColladaDOM141::domCOLLADA* ColladaDocument::OpenBytes(const QString& path, const QByteArray& bytes)
{
    Close();
    error.clear();
    // Held open already (the DOM's "already loaded"): that document serves.
    const std::string name = path.toLocal8Bit().toStdString();
    if (auto* held = dae.getDom141(name.c_str())) {
        openedPath = name;
        return held;
    }
    if (!CheckXml(bytes, error))
        return nullptr;
    // The DOM must not go and open the documents other URIs name (the
    // switch alone does not stop it; the resolver above does).
    daeURIResolver::setAutoLoadExternalDocuments(false);
    // The parser reads a NUL-terminated buffer; QByteArray keeps one.
    ColladaDOM141::domCOLLADA* root = dae.openFromMemory141(name, bytes.constData());
    if (root == nullptr) {
        // A half-parsed document may still be registered under the name.
        dae.close(name);
        error = QStringLiteral("the COLLADA DOM did not accept the document");
        return nullptr;
    }
    openedPath = name;
    opened = true;
    return root;
}

void ColladaDocument::Close()
{
    if (!openedPath.empty())
        dae.close(openedPath);
    openedPath.clear();
    opened = false;
}

bool ColladaDocument::CheckXml(const QByteArray& bytes, QString& error)
{
    if (bytes.isEmpty()) {
        error = QStringLiteral("empty document");
        return false;
    }
    // A NUL inside would cut the text the DOM parses short of what was checked.
    if (bytes.contains('\0')) {
        error = QStringLiteral("document holds a NUL byte");
        return false;
    }
    QXmlStreamReader reader(bytes);
    bool sawElement = false;
    // Names of the open elements: the DOM's parser crashes on an element
    // directly inside one of the same name unless the schema nests it so.
    std::vector<QString> open;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::DTD) {
            error = QStringLiteral("document type declarations are refused");
            return false;
        }
        if (token == QXmlStreamReader::EntityReference) {
            error = QStringLiteral("entity references are refused");
            return false;
        }
        if (token == QXmlStreamReader::StartElement) {
            sawElement = true;
            const QString name = reader.name().toString();
            if (!open.empty() && open.back() == name && !NestsInItself(name)) {
                error = QStringLiteral("element %1 directly inside one of the same name").arg(name);
                return false;
            }
            if (open.size() >= size_t(kMaxElementDepth)) {
                error = QStringLiteral("elements nested deeper than %1").arg(kMaxElementDepth);
                return false;
            }
            open.push_back(name);
        } else if (token == QXmlStreamReader::EndElement && !open.empty()) {
            open.pop_back();
        }
    }
    if (reader.hasError()) {
        error = QStringLiteral("not well-formed XML (line %1, column %2): %3")
                    .arg(reader.lineNumber())
                    .arg(reader.columnNumber())
                    .arg(reader.errorString());
        return false;
    }
    if (!sawElement) {
        error = QStringLiteral("no root element");
        return false;
    }
    return true;
}

daeElement* ColladaDocument::ResolveInside(daeURI& uri, const daeElement* from)
{
    if (from == nullptr || from->getDocument() == nullptr)
        return nullptr;
    const daeDocument* document = from->getDocument();
    const std::string& original = uri.originalStr();
    if (original.empty())
        return nullptr;
    if (original[0] != '#') {
        // Only a reference naming this very document by its full URI.
        const daeURI* own = document->getDocumentURI();
        const std::string& full = uri.str();
        const size_t hash = full.find('#');
        if (own == nullptr || hash == std::string::npos || full.compare(0, hash, own->str()) != 0)
            return nullptr;
    }
    daeElement* element = uri.getElement();
    if (element == nullptr || element->getDocument() != document)
        return nullptr;
    return element;
}

} // namespace Quilvane
