#pragma once

#include <memory>
#include <vector>

#include <QString>
#include <QStringList>

#include "Simulation/Base/MathTypes.h"
#include "Source/Ingredient/Element/Element.h"

class QXmlStreamWriter;

namespace Quilvane {

class KqVariantMap;

// One grading size: an element whose name is the size name, with a display
// colour (RGBA in [0, 1]) and a visible flag.
class KqGradingSizeData : public Element {
public:
    // "Grading Node", hidden, black.
    KqGradingSizeData();
    KqGradingSizeData(const QString& name, const vec4& color, bool visible);
    ~KqGradingSizeData() override;

    bool IsVisible() const override;
    void SetVisible(bool visible) override;
    vec4 GetColor() const;
    void SetColor(const vec4& color);

    // "qsKqGradingRuleData_Size", "v4KqGradingRuleData_Color",
    // "bKqGradingRuleData_Visible".
    void Save(KqVariantMap& map) override;
    // Absent keys keep their values; a colour that is not finite is refused.
    void Load(const KqVariantMap& map) override;

private:
    struct Part {
        bool visible = false;
        vec4 color{0.0f, 0.0f, 0.0f, 1.0f};
    };
    std::shared_ptr<Part> part;
};

// The plain grading record of the tech-pack import.
struct GradingRecord {
    QString defaultSize;
    QStringList names;
    std::vector<bool> visible;
    std::vector<vec4> colors;
};

// The sizes of a grading rule table in size order (index numbers, names,
// colours and visible flags all follow it) and the name of the default
// (sample) size. A handle: copies share one size list, which frees its sizes
// when the last handle goes.
class KqGradingRuleData {
public:
    KqGradingRuleData();
    ~KqGradingRuleData();

    QString GetDefaultSize() const;
    void SetDefaultSize(const QString& name);
    int GetSizeCount() const;
    // Null when index is not below the count.
    KqGradingSizeData* GetSizeAt(int index) const;
    // The first selected size, or null.
    KqGradingSizeData* GetSelectedSize() const;
    QStringList GetSizeNameList() const;
    std::vector<vec4> GetColorList() const;
    std::vector<bool> GetVisibleList() const;
    // An index outside the list is a programming error: black, or nothing.
    vec4 GetColorAt(int index) const;
    void SetColorAt(int index, const vec4& color);
    void SetVisibleAt(int index, bool visible);

    // A visible size with palette colour count + 1.
    KqGradingSizeData* AddGradingSize(const QString& name);
    // Appends one visible size per name, the i-th with palette colour i.
    void SetGradingList(const QStringList& names);
    // The list takes the size over.
    void AppendGradingSize(KqGradingSizeData* size);
    // Before position index; an index at or past the count appends.
    void InsertGradingSize(int index, KqGradingSizeData* size);
    // Removes the size and hands it to the caller; null (and a programming
    // error) for an index outside the list.
    KqGradingSizeData* TakeGradingSize(int index);
    // One flag per size (at least one size), else nothing.
    void SetVisibleList(const std::vector<bool>& flags);
    void Assign(const GradingRecord& record);

    // "qsKqGradingItem_DefaultSize" and "listGradingNode".
    void Save(KqVariantMap& map) const;
    // Appends the sizes of the record (the older parallel lists when they
    // name a size, else "listGradingNode").
    void Load(const KqVariantMap& map);
    // The "GradingItem" element of the tech-pack pattern XML.
    void WriteXml(QXmlStreamWriter& writer) const;

    // The grading palette: five colours, indexed modulo their count. The
    // colour settings may install their own.
    static vec4 GetPaletteColor(int number);
    static void SetGradingPalette(const std::vector<vec4>& colors);

private:
    struct Impl;
    std::shared_ptr<Impl> impl;
};

} // namespace Quilvane
