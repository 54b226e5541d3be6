#pragma once
#include <optional>
#include <string_view>

namespace zorvane {

/// A file of resources/data compiled into the program, by its file name.
std::optional<std::string_view> EmbeddedResource(std::string_view name);

}  // namespace zorvane
