/*
 * Gives undo records their neutral behaviour: Undo and Redo do nothing and the update level is 0.
 * PostUpdate asks the virtual GetUpdateLevel, so a record that overrides only the level still
 * reports it.
 */
#include "Source/PatternEditor/UnReFunction.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace Quilvane {

UnReFunction::UnReFunction(Editor2D* /*editor*/, int kind, const QString& text) : kind(kind), text(text) {}

UnReFunction::~UnReFunction() = default;

void UnReFunction::Undo(Editor2D* /*editor*/) {}
void UnReFunction::Redo(Editor2D* /*editor*/) {}
int UnReFunction::GetUpdateLevel() const
{
    return 0;
}
int UnReFunction::PostUpdate()
{
    return GetUpdateLevel();
}

void UnReFunction::Print(FILE* stream) const
{
    if (stream)
        std::fprintf(stream, "O %s\n", GetClassName().constData());
}

QByteArray UnReFunction::GetClassName() const
{
    // As the class is polymorphic, typeid on the object names the derived record, not this base.
    const char* mangled = typeid(*this).name();
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter. If
    // demangling fails, the raw type name is used instead.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    return QByteArray("class ") + (status == 0 && demangled ? demangled.get() : mangled);
}

UnReFunctionCloth::UnReFunctionCloth(Editor2D* editor, const QString& text) : UnReFunction(editor, UnReKindCloth, text)
{
}

void UnReFunctionCloth::Print(FILE* stream) const
{
    UnReFunction::Print(stream);
    if (stream)
        std::fputs("- Cloth\n", stream);
}

} // namespace Quilvane
