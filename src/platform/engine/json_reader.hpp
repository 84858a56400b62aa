#pragma once
// Scene and template files as untrusted text: read with a size limit, parsed with a nesting limit,
// duplicate keys refused. Every error is a LoadError that names the file and the place in it.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/engine/registry.hpp"

namespace zv {

class JsonReader {
  public:
    /// The largest scene or template file read, in bytes (the shipped ones are below 100 KB).
    static constexpr std::size_t kMaxFileBytes = 16u << 20;
    /// The deepest nesting of arrays and objects accepted (the shipped files nest 23 deep).
    static constexpr std::size_t kMaxDepth = 100;

    /// Reads the whole of `file`: it must be a regular file of at most kMaxFileBytes. `label`
    /// names the file in errors.
    static std::string readFile(const std::filesystem::path& file, const std::string& label);
    /// Parses JSON text; throws LoadError for bad JSON, numbers out of range, nesting deeper
    /// than kMaxDepth or a key given twice in one object.
    static Json parse(std::string_view text, const std::string& label);
    /// A place in a file ("/objects/3/children/0") short enough for a message: a deep place keeps
    /// its start and its end.
    static std::string shortPointer(const std::string& pointer);
};

}  // namespace zv
