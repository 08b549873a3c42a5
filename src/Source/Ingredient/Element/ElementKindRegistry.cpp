#include "Source/Ingredient/Element/ElementKindRegistry.h"

#include <algorithm>

#include <QtGlobal>

#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/ModelLog.h"

namespace Quilvane {

QString ElementKindKey::ToString() const
{
    QString text = QString::number(typeCode);
    if (!variant.empty())
        text += QLatin1Char('/') + QString::fromStdString(variant);
    return text;
}

ElementKindRegistry& ElementKindRegistry::GetInstance()
{
    static ElementKindRegistry registry;
    return registry;
}

bool ElementKindRegistry::RegisterElementKind(const ElementKindKey& key, ElementFactory factory)
{
    if (factory == nullptr)
        return false;
    const auto [entry, added] = elementFactories.emplace(key, factory);
    if (added || entry->second == factory)
        return true;
    qCWarning(lcModel, "Element kind %s is registered already by another factory; the first stays",
              qUtf8Printable(key.ToString()));
    return false;
}

void ElementKindRegistry::UnregisterElementKind(const ElementKindKey& key)
{
    elementFactories.erase(key);
}

bool ElementKindRegistry::HasElementKind(const ElementKindKey& key) const
{
    return elementFactories.count(key) > 0;
}

std::unique_ptr<Element> ElementKindRegistry::CreateElement(const ElementKindKey& key, QString* error) const
{
    const auto entry = elementFactories.find(key);
    if (entry == elementFactories.end()) {
        if (error != nullptr)
            *error = QStringLiteral("unknown element kind %1").arg(key.ToString());
        return nullptr;
    }
    return std::unique_ptr<Element>(entry->second());
}

void ElementKindRegistry::SetWrongClassError(const ElementKindKey& key, QString* error)
{
    if (error != nullptr)
        *error = QStringLiteral("element kind %1 makes elements of another class").arg(key.ToString());
}

bool ElementKindRegistry::RegisterGarmentList(const std::string& listKey, ListFactory factory)
{
    if (factory == nullptr)
        return false;
    const auto entry = std::find_if(listFactories.begin(), listFactories.end(),
                                    [&listKey](const auto& item) { return item.first == listKey; });
    if (entry == listFactories.end()) {
        listFactories.emplace_back(listKey, factory);
        return true;
    }
    if (entry->second == factory)
        return true;
    qCWarning(lcModel, "Garment list %s is registered already by another factory; the first stays", listKey.c_str());
    return false;
}

void ElementKindRegistry::UnregisterGarmentList(std::string_view listKey)
{
    std::erase_if(listFactories, [listKey](const auto& item) { return item.first == listKey; });
}

std::vector<std::string> ElementKindRegistry::GetGarmentListKeys() const
{
    std::vector<std::string> keys;
    keys.reserve(listFactories.size());
    for (const auto& [key, factory] : listFactories)
        keys.push_back(key);
    return keys;
}

std::unique_ptr<ElementKindList> ElementKindRegistry::CreateGarmentList(std::string_view listKey) const
{
    for (const auto& [key, factory] : listFactories) {
        if (key == listKey)
            return factory();
    }
    return nullptr;
}

} // namespace Quilvane
