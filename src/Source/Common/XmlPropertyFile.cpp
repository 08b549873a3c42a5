/*
 * Builds, saves, parses and queries a small XML tree held in a single tinyxml2 document. Save goes
 * through ToBytes and Load goes through LoadBytes, so files and memory share the same path. The
 * Node pointers handed out belong to that document and dangle once NewDocument or a new parse
 * clears it. NewDocument, AddChild, FindChild and LoadBytes move the current element; the text and
 * number methods work on the parent passed in and leave it alone.
 */
#include "Source/Common/XmlPropertyFile.h"

#include <cmath>
#include <cstdio>

#include <QFileInfo>
#include <QSaveFile>

#include <tinyxml2.h>

#include "Source/Common/BaseLog.h"
#include "Source/Common/FileUtility.h"

namespace Quilvane {

struct XmlPropertyFile::Document {
    tinyxml2::XMLDocument xml;
};

XmlPropertyFile::XmlPropertyFile(const QString& filePath) : path(filePath), document(std::make_unique<Document>()) {}

// Defaulted here rather than in the header because unique_ptr can delete Document only where the
// type is complete.
XmlPropertyFile::~XmlPropertyFile() = default;

void XmlPropertyFile::NewDocument()
{
    tinyxml2::XMLDocument& xml = document->xml;
    // Clear frees the old tree, so current dangles until it is set to the new root below.
    xml.Clear();
    xml.InsertEndChild(xml.NewDeclaration("xml version=\"1.0\" encoding=\"UTF-8\""));
    current = xml.NewElement("Element");
    xml.InsertEndChild(current);
}

XmlPropertyFile::Node XmlPropertyFile::AddChild(const QString& name)
{
    Node root = GetRoot();
    // There is no root before NewDocument or a successful load; current then keeps its value.
    if (root == nullptr)
        return nullptr;
    current = document->xml.NewElement(name.toUtf8().constData());
    root->InsertEndChild(current);
    return current;
}

XmlPropertyFile::Node XmlPropertyFile::AddTextChild(Node parent, const QString& name, const QString& text)
{
    if (parent == nullptr)
        return nullptr;
    Node child = document->xml.NewElement(name.toUtf8().constData());
    child->SetText(text.toUtf8().constData());
    parent->InsertEndChild(child);
    return child;
}

// Seventeen significant digits bring every finite double back exactly: 0.1 is stored as
// 0.10000000000000001 and reads as the same value.
XmlPropertyFile::Node XmlPropertyFile::AddDoubleChild(Node parent, const QString& name, double value)
{
    // QByteArray::number formats in the C locale; tinyxml2 would use the
    // process locale.
    return AddTextChild(parent, name, QString::fromLatin1(QByteArray::number(value, 'g', 17)));
}

QByteArray XmlPropertyFile::ToBytes() const
{
    tinyxml2::XMLPrinter printer;
    document->xml.Print(&printer);
    // The printer's size counts the closing zero.
    return QByteArray(printer.CStr(), printer.CStrSize() > 0 ? printer.CStrSize() - 1 : 0);
}

int XmlPropertyFile::Save() const
{
    const QByteArray bytes = ToBytes();
    QSaveFile file(path);
    // The conditions run in order, so a failed open or short write never reaches commit, and the
    // file already at the path stays as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return kCannotOpen;
    return 0;
}

int XmlPropertyFile::Load()
{
    if (!QFileInfo::exists(path))
        return kNoFile;
    QByteArray bytes;
    if (!ReadRegularFile(path, kMaxFileBytes, bytes))
        return kCannotOpen;
    return LoadBytes(bytes);
}

int XmlPropertyFile::LoadBytes(const QByteArray& bytes)
{
    // Reset before parsing, because Parse frees the nodes current may point to.
    current = nullptr;
    if (bytes.size() > kMaxFileBytes)
        return kCannotOpen;
    tinyxml2::XMLDocument& xml = document->xml;
    const tinyxml2::XMLError error = xml.Parse(bytes.constData(), static_cast<size_t>(bytes.size()));
    if (error != tinyxml2::XML_SUCCESS)
        return static_cast<int>(error);
    // Well-formed input can still lack an element, for example a lone comment, which ends as
    // kNoRoot.
    current = xml.RootElement();
    return current != nullptr ? 0 : kNoRoot;
}

XmlPropertyFile::Node XmlPropertyFile::GetRoot() const
{
    return document->xml.RootElement();
}

int XmlPropertyFile::FindChild(const QString& name)
{
    Node root = GetRoot();
    Node child = root != nullptr ? root->FirstChildElement(name.toUtf8().constData()) : nullptr;
    // A miss leaves current on the element it had.
    if (child == nullptr)
        return kNotFound;
    current = child;
    return 0;
}

int XmlPropertyFile::ReadText(Node parent, const QString& name, QString& text) const
{
    const Node child = parent != nullptr ? parent->FirstChildElement(name.toUtf8().constData()) : nullptr;
    if (child == nullptr)
        return kMissingText;
    const char* value = child->GetText();
    text = value != nullptr ? QString::fromUtf8(value) : QString();
    return 0;
}

int XmlPropertyFile::ReadDouble(Node parent, const QString& name, double& value) const
{
    const Node child = parent != nullptr ? parent->FirstChildElement(name.toUtf8().constData()) : nullptr;
    if (child == nullptr)
        return kNotFound;
    const char* text = child->GetText();
    bool ok = false;
    // C locale, whatever the process locale; NaN and infinities are refused
    // like any other text that is no number.
    const double parsed = text != nullptr ? QByteArray(text).toDouble(&ok) : 0.0;
    // An element without text leaves ok false and is refused here; "nan" converts with ok true, so
    // the isfinite test is what stops it.
    if (!ok || !std::isfinite(parsed)) {
        const int error = static_cast<int>(tinyxml2::XML_CAN_NOT_CONVERT_TEXT);
        qCWarning(lcBase, "Error: %i", error);
        return error;
    }
    value = parsed;
    return 0;
}

} // namespace Quilvane
