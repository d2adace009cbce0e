#pragma once
/// A number for each type that needs only a declaration of it, so that a header can look a service up by a type it
/// has merely forward-declared. The same type gives the same id everywhere in the program.

#include <string_view>
#include <type_traits>

namespace Vorn::Engine {

using TypeId = const void*;

namespace Detail {
template <typename T>
inline constexpr char typeTag = 0;

template <typename T>
constexpr std::string_view PrettyName() {
    return __PRETTY_FUNCTION__;
}
}  // namespace Detail

template <typename T>
constexpr TypeId TypeIdOf() {
    return &Detail::typeTag<std::remove_cvref_t<T>>;
}

/// The type's qualified name, for messages. Works for a type that is only declared.
template <typename T>
constexpr std::string_view TypeNameOf() {
    constexpr std::string_view pretty = Detail::PrettyName<std::remove_cvref_t<T>>();
    constexpr std::string_view marker = "T = ";
    constexpr auto start = pretty.find(marker) + marker.size();
    constexpr auto end = pretty.find_first_of(";]", start);
    return pretty.substr(start, end - start);
}

}  // namespace Vorn::Engine
