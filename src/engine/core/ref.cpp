/*
 * Words the error for a null handle, giving the type's demangled name, or its raw name when
 * demangling fails.
 */
#include "engine/core/ref.h"

#include <cstdlib>

#include <cxxabi.h>
#include <fmt/core.h>

namespace Vorn::Engine {
namespace {

std::string ReadableName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, so it is copied and then freed; free accepts
    // null.
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string readable = status == 0 && name ? name : type.name();
    std::free(name);
    return readable;
}

}  // namespace

NullRefError::NullRefError(const std::type_info& type, bool empty)
    : std::logic_error(fmt::format("a Ref<{}> was used {}", ReadableName(type),
                                   empty ? "that was never set" : "after its object was destroyed")) {}

}  // namespace Vorn::Engine
