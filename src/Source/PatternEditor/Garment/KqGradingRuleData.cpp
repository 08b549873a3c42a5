/*
 * Keeps the ordered sizes of a grading table, each with a name, colour and visible flag, and
 * converts them to and from value maps and to XML. Copies of KqGradingRuleData share one Impl, so
 * a change through one handle shows in the others. Impl owns the listed sizes; appending and
 * inserting pass ownership in, taking passes it out. Sizes made from bare names copy their colours
 * from one palette shared by all tables. Loading and assigning add to the list, so sizes already
 * there stay in front.
 */
#include "Source/PatternEditor/Garment/KqGradingRuleData.h"

#include <cmath>

#include <QXmlStreamWriter>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/ValueMapText.h"
#include "Source/Ingredient/ModelLog.h"

namespace Quilvane {

namespace {

const char* const kSource = "Source/PatternEditor/KqGradingRuleData";

// Built on the first call and handed out by reference, which lets SetGradingPalette replace the
// content for every later lookup.
std::vector<vec4>& Palette()
{
    static std::vector<vec4> palette = {
        vec4(182.0f / 255.0f, 182.0f / 255.0f, 68.0f / 255.0f, 1.0f),
        vec4(119.0f / 255.0f, 182.0f / 255.0f, 68.0f / 255.0f, 1.0f),
        vec4(68.0f / 255.0f, 182.0f / 255.0f, 129.0f / 255.0f, 1.0f),
        vec4(68.0f / 255.0f, 150.0f / 255.0f, 182.0f / 255.0f, 1.0f),
        vec4(68.0f / 255.0f, 94.0f / 255.0f, 182.0f / 255.0f, 1.0f),
    };
    return palette;
}

// Six significant digits without trailing zeros: 182/255 becomes "0.713725" and 1 becomes "1".
QString XmlNumber(float value)
{
    return QString::number(static_cast<double>(value), 'g', 6);
}

} // namespace

// --- KqGradingSizeData. ---

KqGradingSizeData::KqGradingSizeData() : part(std::make_shared<Part>())
{
    SetName(QStringLiteral("Grading Node"));
}

KqGradingSizeData::KqGradingSizeData(const QString& name, const vec4& color, bool visible)
    : part(std::make_shared<Part>())
{
    SetName(name);
    part->color = color;
    part->visible = visible;
}

KqGradingSizeData::~KqGradingSizeData() = default;

bool KqGradingSizeData::IsVisible() const
{
    return part->visible;
}
void KqGradingSizeData::SetVisible(bool visible)
{
    part->visible = visible;
}
vec4 KqGradingSizeData::GetColor() const
{
    return part->color;
}
void KqGradingSizeData::SetColor(const vec4& color)
{
    part->color = color;
}

void KqGradingSizeData::Save(KqVariantMap& map)
{
    SetValueMapString(map, "qsKqGradingRuleData_Size", GetName());
    KqVariantMapInsert(map, "v4KqGradingRuleData_Color", KqVariantFromVec4(part->color));
    KqVariantMapInsert(map, "bKqGradingRuleData_Visible", KqVariantFromBool(part->visible));
}

void KqGradingSizeData::Load(const KqVariantMap& map)
{
    // Starts from the current name, and SetName runs only when the key was read.
    QString name = GetName();
    if (GetValueMapString(map, "qsKqGradingRuleData_Size", name))
        SetName(name);
    // Read into a copy first, so that a colour with a NaN or infinite component can be refused
    // before it reaches the stored one.
    vec4 color = part->color;
    if (KqVariantMapGetVec4(map, "v4KqGradingRuleData_Color", color)) {
        if (IsFinite(color))
            part->color = color;
        else
            qCWarning(lcModel, "Grading size record: the colour is not finite; kept");
    }
    KqVariantMapGetBool(map, "bKqGradingRuleData_Visible", part->visible);
}

// --- KqGradingRuleData. ---

struct KqGradingRuleData::Impl {
    QString defaultSize;
    std::vector<KqGradingSizeData*> sizes;

    Impl() = default;
    // A copied Impl would hold the same raw pointers, and both destructors would delete them.
    // Handles therefore copy the shared pointer instead.
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    // The sizes still listed belong to the list.
    ~Impl()
    {
        for (KqGradingSizeData* size : sizes)
            delete size;
    }
};

KqGradingRuleData::KqGradingRuleData() : impl(std::make_shared<Impl>()) {}
KqGradingRuleData::~KqGradingRuleData() = default;

vec4 KqGradingRuleData::GetPaletteColor(int number)
{
    const std::vector<vec4>& palette = Palette();
    const int count = static_cast<int>(palette.size());
    // The remainder of a negative number is negative in C++, so the count is added before the
    // second remainder. With five colours, -1 gives -1, then 4, then 4; 7 gives 2, then 7, then 2.
    const int i = ((number % count) + count) % count;
    return palette[static_cast<size_t>(i)];
}

void KqGradingRuleData::SetGradingPalette(const std::vector<vec4>& colors)
{
    // An empty palette is ignored because GetPaletteColor divides by the count. Sizes that already
    // exist keep their colours, since they hold copies.
    if (!colors.empty())
        Palette() = colors;
}

QString KqGradingRuleData::GetDefaultSize() const
{
    return impl->defaultSize;
}
void KqGradingRuleData::SetDefaultSize(const QString& name)
{
    impl->defaultSize = name;
}
int KqGradingRuleData::GetSizeCount() const
{
    return static_cast<int>(impl->sizes.size());
}

// Negative indices give null as well. The pointer is only lent: the list still owns the size and
// deletes it with the last handle.
KqGradingSizeData* KqGradingRuleData::GetSizeAt(int index) const
{
    if (index < 0 || index >= GetSizeCount())
        return nullptr;
    return impl->sizes[static_cast<size_t>(index)];
}

KqGradingSizeData* KqGradingRuleData::GetSelectedSize() const
{
    for (KqGradingSizeData* size : impl->sizes) {
        if (size->IsSelected())
            return size;
    }
    return nullptr;
}

QStringList KqGradingRuleData::GetSizeNameList() const
{
    QStringList names;
    for (const KqGradingSizeData* size : impl->sizes)
        names.append(size->GetName());
    return names;
}

std::vector<vec4> KqGradingRuleData::GetColorList() const
{
    std::vector<vec4> colors;
    for (const KqGradingSizeData* size : impl->sizes)
        colors.push_back(size->GetColor());
    return colors;
}

std::vector<bool> KqGradingRuleData::GetVisibleList() const
{
    std::vector<bool> flags;
    for (const KqGradingSizeData* size : impl->sizes)
        flags.push_back(size->IsVisible());
    return flags;
}

vec4 KqGradingRuleData::GetColorAt(int index) const
{
    KqGradingSizeData* size = GetSizeAt(index);
    kqAssert(size != nullptr, kSource, __LINE__);
    // Opaque black stands in for a missing size if execution goes on after the assertion.
    return size ? size->GetColor() : vec4(0.0f, 0.0f, 0.0f, 1.0f);
}

void KqGradingRuleData::SetColorAt(int index, const vec4& color)
{
    KqGradingSizeData* size = GetSizeAt(index);
    kqAssert(size != nullptr, kSource, __LINE__);
    if (size)
        size->SetColor(color);
}

void KqGradingRuleData::SetVisibleAt(int index, bool visible)
{
    KqGradingSizeData* size = GetSizeAt(index);
    kqAssert(size != nullptr, kSource, __LINE__);
    if (size)
        size->SetVisible(visible);
}

KqGradingSizeData* KqGradingRuleData::AddGradingSize(const QString& name)
{
    // The count is taken before the new size is listed. The first size of an empty list gets
    // palette colour 1; with four sizes listed the number is 5, which wraps to colour 0 in a
    // palette of five. The list owns the returned size.
    auto* size = new KqGradingSizeData(name, GetPaletteColor(GetSizeCount() + 1), true);
    impl->sizes.push_back(size);
    return size;
}

void KqGradingRuleData::SetGradingList(const QStringList& names)
{
    // The colour number counts the names passed in, not the places in the list: with three sizes
    // already listed, the first new name still takes palette colour 0.
    for (int i = 0; i < names.size(); ++i)
        impl->sizes.push_back(new KqGradingSizeData(names[i], GetPaletteColor(i), true));
}

// The size must come from new and be listed nowhere else, because the destructor of Impl deletes
// each listed pointer.
void KqGradingRuleData::AppendGradingSize(KqGradingSizeData* size)
{
    if (size)
        impl->sizes.push_back(size);
}

void KqGradingRuleData::InsertGradingSize(int index, KqGradingSizeData* size)
{
    if (!size)
        return;
    // A negative index means the front. With three sizes, -2 inserts before the first, and 3 or
    // more appends.
    if (index < 0)
        index = 0;
    if (index >= GetSizeCount())
        impl->sizes.push_back(size);
    else
        impl->sizes.insert(impl->sizes.begin() + index, size);
}

KqGradingSizeData* KqGradingRuleData::TakeGradingSize(int index)
{
    KqGradingSizeData* size = GetSizeAt(index);
    kqAssert(size != nullptr, kSource, __LINE__);
    if (!size)
        return nullptr;
    // Once erased, the size is out of reach of the destructor of Impl, so the caller must delete
    // it or list it again. Later sizes move down one index.
    impl->sizes.erase(impl->sizes.begin() + index);
    return size;
}

void KqGradingRuleData::SetVisibleList(const std::vector<bool>& flags)
{
    if (flags.empty() || flags.size() != impl->sizes.size())
        return;
    for (size_t i = 0; i < flags.size(); ++i)
        impl->sizes[i]->SetVisible(flags[i]);
}

// The names go in first, because flags and colours need sizes to land on. Both are compared with
// the length of the whole list: if two sizes were listed before and the record brings three names,
// the list has five, so three flags or colours are not applied and the new sizes stay visible in
// their palette colours.
void KqGradingRuleData::Assign(const GradingRecord& record)
{
    SetDefaultSize(record.defaultSize);
    SetGradingList(record.names);
    SetVisibleList(record.visible);
    if (!record.colors.empty() && record.colors.size() == impl->sizes.size()) {
        for (size_t i = 0; i < record.colors.size(); ++i)
            impl->sizes[i]->SetColor(record.colors[i]);
    }
}

void KqGradingRuleData::Save(KqVariantMap& map) const
{
    SetValueMapString(map, "qsKqGradingItem_DefaultSize", impl->defaultSize);
    KqVariantArray list;
    // No index is stored; the order of the entries alone carries the size order.
    for (KqGradingSizeData* size : impl->sizes) {
        KqVariantMap entry;
        size->Save(entry);
        list.push_back(KqVariantFromMap(entry));
    }
    KqVariantMapInsert(map, "listGradingNode", KqVariantFromList(list));
}

void KqGradingRuleData::Load(const KqVariantMap& map)
{
    GetValueMapString(map, "qsKqGradingItem_DefaultSize", impl->defaultSize);

    // The older form: parallel lists of names, visible flags and colours.
    QStringList names;
    KqVariantArray nameElements;
    if (KqVariantMapGetList(map, "KqGradingItem_GradingList", nameElements)) {
        for (const KqVariant& element : nameElements) {
            QString name;
            if (KqVariantToQString(element, name) && !name.isEmpty())
                names.append(name);
        }
    } else {
        // Without a name list, the names may come as one text: "S[[&&M[[&&L" splits into S, M and
        // L.
        QString joined;
        if (GetValueMapString(map, "qsKqGradingItem_GradingList", joined) && !joined.isEmpty())
            names = joined.split(QStringLiteral("[[&&"));
    }
    std::vector<bool> visible;
    KqVariantArray visibleElements;
    if (KqVariantMapGetArray(map, "KqGradingItem_VisibleList", visibleElements)) {
        for (const KqVariant& element : visibleElements) {
            bool flag = true;
            element.toBool(flag);
            visible.push_back(flag);
        }
    }
    std::vector<vec4> colors;
    KqVariantArray colorElements;
    if (KqVariantMapGetArray(map, "KqGradingItem_ColorList", colorElements)) {
        for (const KqVariant& element : colorElements) {
            vec4 color(0.0f, 0.0f, 0.0f, 1.0f);
            // An unreadable or non-finite colour turns into opaque black but still takes its
            // place, so the colours after it keep their positions.
            if (!element.toVec4(color) || !IsFinite(color))
                color = vec4(0.0f, 0.0f, 0.0f, 1.0f);
            colors.push_back(color);
        }
    }

    // The names decide which form is used: flags and colours without a name are dropped, and the
    // node list is read instead.
    if (!names.isEmpty()) {
        const size_t count = static_cast<size_t>(names.size());
        // Missing colours repeat the last one; without any, size i takes
        // palette colour i.
        const bool noColors = colors.empty();
        // noColors is fixed before the loop because the first push would make the list non-empty.
        // Three names with one colour give that colour three times; three names with none give
        // palette colours 0, 1 and 2.
        for (size_t i = colors.size(); i < count; ++i)
            colors.push_back(noColors ? GetPaletteColor(static_cast<int>(i)) : colors.back());
        // Only surplus colours are cut here, since the loop has filled any gap. Missing flags
        // count as visible: three names with the single flag false give hidden, visible, visible.
        colors.resize(count);
        visible.resize(count, true);
        for (size_t i = 0; i < count; ++i)
            impl->sizes.push_back(new KqGradingSizeData(names[static_cast<int>(i)], colors[i], visible[i]));
        // Stops here so that a record carrying both forms does not add its sizes twice.
        return;
    }

    KqVariantArray nodes;
    if (!KqVariantMapGetList(map, "listGradingNode", nodes))
        return;
    for (const KqVariant& node : nodes) {
        KqVariantMap entry;
        // An entry that is not a map is skipped and the rest are still read.
        if (!node.toMap(entry))
            continue;
        // Keys absent from the entry leave the constructor's values: named "Grading Node", hidden
        // and black.
        auto* size = new KqGradingSizeData();
        size->Load(entry);
        impl->sizes.push_back(size);
    }
}

// Writes three parallel lists, where the same zero-based Index means the same size. Without sizes
// the three list elements are still written, empty. The caller opens and closes the document
// around this element.
void KqGradingRuleData::WriteXml(QXmlStreamWriter& writer) const
{
    writer.writeStartElement(QStringLiteral("GradingItem"));
    // Attributes must be written before the first child, because the writer closes the start tag
    // at that point.
    writer.writeAttribute(QStringLiteral("GradingItem_DefaultSize"), impl->defaultSize);
    writer.writeStartElement(QStringLiteral("GradingItem_GradingList"));
    for (size_t i = 0; i < impl->sizes.size(); ++i) {
        // An empty element takes the attributes that follow and needs no writeEndElement; the end
        // calls in this method match the start calls only.
        writer.writeEmptyElement(QStringLiteral("GradingItem_Grading"));
        writer.writeAttribute(QStringLiteral("Index"), QString::number(i));
        writer.writeAttribute(QStringLiteral("Contents"), impl->sizes[i]->GetName());
    }
    writer.writeEndElement();
    writer.writeStartElement(QStringLiteral("GradingVisibleList"));
    for (size_t i = 0; i < impl->sizes.size(); ++i) {
        writer.writeEmptyElement(QStringLiteral("GradingVisible"));
        writer.writeAttribute(QStringLiteral("Index"), QString::number(i));
        writer.writeAttribute(QStringLiteral("Visible"),
                              impl->sizes[i]->IsVisible() ? QStringLiteral("True") : QStringLiteral("False"));
    }
    writer.writeEndElement();
    writer.writeStartElement(QStringLiteral("GradingColorList"));
    for (size_t i = 0; i < impl->sizes.size(); ++i) {
        const vec4 c = impl->sizes[i]->GetColor();
        writer.writeEmptyElement(QStringLiteral("GradingColor"));
        writer.writeAttribute(QStringLiteral("Index"), QString::number(i));
        writer.writeAttribute(QStringLiteral("R"), XmlNumber(c.x));
        writer.writeAttribute(QStringLiteral("G"), XmlNumber(c.y));
        writer.writeAttribute(QStringLiteral("B"), XmlNumber(c.z));
        writer.writeAttribute(QStringLiteral("A"), XmlNumber(c.w));
    }
    writer.writeEndElement();
    // Closes GradingItem, the outermost element opened here.
    writer.writeEndElement();
}

} // namespace Quilvane
