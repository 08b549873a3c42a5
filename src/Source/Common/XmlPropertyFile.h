#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

namespace tinyxml2 {
class XMLElement;
}

namespace Quilvane {

// A small XML settings file: a root element "Element" with named children
// holding texts and numbers. Numbers are written and read in the C locale
// ("%.17g"), whatever the user's locale. Results are codes: 0 for success,
// otherwise the code each function names.
class XmlPropertyFile {
public:
    using Node = tinyxml2::XMLElement*;

    // Codes besides tinyxml2's own parse errors.
    static constexpr int kNoFile = -1;
    static constexpr int kCannotOpen = 4;
    static constexpr int kNoRoot = 5;
    static constexpr int kNotFound = 7;
    static constexpr int kMissingText = 1;
    // A bigger file is no property file; it is refused unread.
    static constexpr qint64 kMaxFileBytes = qint64(4) << 20;

    explicit XmlPropertyFile(const QString& path);
    ~XmlPropertyFile();
    XmlPropertyFile(const XmlPropertyFile&) = delete;
    XmlPropertyFile& operator=(const XmlPropertyFile&) = delete;

    const QString& GetPath() const { return path; }

    // A fresh document: the XML declaration (version "1.0", UTF-8) and the
    // root "Element", which becomes the current element.
    void NewDocument();
    // A new element under the root, which becomes the current element.
    Node AddChild(const QString& name);
    Node AddTextChild(Node parent, const QString& name, const QString& text);
    // The value as "%.17g" text.
    Node AddDoubleChild(Node parent, const QString& name, double value);
    // Writes the document (indented) through a temporary file beside the
    // path: 0, or kCannotOpen when it cannot be written.
    int Save() const;
    // The document as text.
    QByteArray ToBytes() const;

    // kNoFile when no file exists, kCannotOpen when it cannot be opened or is
    // too big, the parse error when it is no XML, kNoRoot without a root
    // element; else 0 with the root as the current element.
    int Load();
    // The same over bytes in memory (no kNoFile).
    int LoadBytes(const QByteArray& bytes);

    // The first child of the root with the name becomes the current element:
    // 0, else kNotFound.
    int FindChild(const QString& name);
    Node GetRoot() const;
    Node GetCurrent() const { return current; }
    // The text of the parent's child element: kMissingText when the element
    // is missing, else 0 (an element without text gives "").
    int ReadText(Node parent, const QString& name, QString& text) const;
    // kNotFound when missing; when the text is no finite number, a parse
    // error code (printed as "Error: %i"); else 0. The output is written only
    // on success.
    int ReadDouble(Node parent, const QString& name, double& value) const;

private:
    struct Document;
    QString path;
    std::unique_ptr<Document> document;
    Node current = nullptr;
};

} // namespace Quilvane
