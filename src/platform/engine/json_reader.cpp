/*
 * Reads JSON text from disk and builds a document from it, throwing LoadError at the first
 * problem. readFile returns the bytes of a file, and parse feeds text to a Builder, which gets a
 * call for each value, key and container boundary. The Builder writes straight into parse's root
 * and keeps a stack of the containers still open, used both to place the next value and to name
 * the place in an error. Its handlers throw rather than return false, so parse has no result to
 * check.
 */
#include "platform/engine/json_reader.hpp"

#include <fstream>
#include <system_error>
#include <vector>

namespace zv {

namespace {

namespace fs = std::filesystem;

std::string shortened(std::string s) {
    constexpr std::size_t kMax = 160;
    // The dots count towards the limit: 161 bytes become 157 plus three, while 160 stay whole.
    if (s.size() > kMax) s = s.substr(0, kMax - 3) + "...";
    return s;
}

// Builds the document from the parser's events, keeping track of where it is so that an error
// can name the place. The parser itself keeps no recursion; the nesting limit keeps everything
// that later walks the document (copies, comparisons, error excerpts) within a small stack.
class Builder {
  public:
    using string_t = Json::string_t;
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using binary_t = Json::binary_t;

    Builder(Json& root, const std::string& label) : root_(root), label_(label) {}

    bool null() { return put(nullptr); }
    bool boolean(bool v) { return put(v); }
    bool number_integer(number_integer_t v) { return put(v); }
    bool number_unsigned(number_unsigned_t v) { return put(v); }
    bool number_float(number_float_t v, const string_t&) { return put(v); }
    bool string(string_t& v) { return put(std::move(v)); }
    bool binary(binary_t&) { fail("binary values are not JSON"); }
    bool start_object(std::size_t) { return open(Json::object()); }
    bool start_array(std::size_t) { return open(Json::array()); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool key(string_t& k) {
        Level& top = levels_.back();
        if (top.value->contains(k)) fail("the key '" + shortened(k) + "' is given twice");
        // Kept after the value is placed, as pointer() needs it while a nested container is open.
        top.key = std::move(k);
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) {
        throw LoadError(label_ + ": not valid JSON at byte " + std::to_string(position) + ": " +
                        shortened(e.what()));
    }

  private:
    // One open container. The pointer stays valid because only the innermost container grows; a
    // parent gets its next element after the child has closed.
    struct Level {
        Json* value;
        std::string key;  // the key being read, in an object
    };

    [[noreturn]] void fail(const std::string& message) const {
        throw LoadError(label_ + ": " + pointer() + ": " + message);
    }

    // The JSON pointer of the container being read ("/objects/3/children").
    std::string pointer() const {
        std::string p;
        // Each step is named by the parent of an open level. With the third element of "objects"
        // open, the array already holds three, so size() - 1 gives 2 and the result is
        // "/objects/2".
        for (std::size_t i = 1; i < levels_.size(); ++i) {
            const Json& parent = *levels_[i - 1].value;
            p +=
                "/" + (parent.is_array() ? std::to_string(parent.size() - 1) : shortened(levels_[i - 1].key));
        }
        return p.empty() ? "/" : JsonReader::shortPointer(p);
    }

    Json* place(Json&& v) {
        if (levels_.empty()) {
            root_ = std::move(v);
            return &root_;
        }
        Level& top = levels_.back();
        if (top.value->is_array()) {
            top.value->push_back(std::move(v));
            return &top.value->back();
        }
        // key() has refused duplicates, so this makes a new member and overwrites nothing.
        Json& slot = (*top.value)[top.key];
        slot = std::move(v);
        return &slot;
    }
    bool put(Json&& v) {
        place(std::move(v));
        return true;
    }
    bool open(Json&& container) {
        // Checked before placing: the 100th nested container still opens, the 101st fails.
        if (levels_.size() >= JsonReader::kMaxDepth)
            fail("arrays and objects nest deeper than " + std::to_string(JsonReader::kMaxDepth) + " levels");
        Json* p = place(std::move(container));
        levels_.push_back({p, {}});
        return true;
    }
    bool close() {
        levels_.pop_back();
        return true;
    }

    Json& root_;
    const std::string& label_;
    std::vector<Level> levels_;
};

}  // namespace

std::string JsonReader::readFile(const fs::path& file, const std::string& label) {
    std::error_code ec;
    const fs::file_status st = fs::status(file, ec);
    if (!fs::exists(st)) throw LoadError(label + ": no such file");
    if (fs::is_directory(st)) throw LoadError(label + ": is a directory, not a scene or template file");
    if (!fs::is_regular_file(st)) throw LoadError(label + ": is not a regular file");
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec) throw LoadError(label + ": cannot be read (" + ec.message() + ")");
    // A file of exactly 16 MB passes; the check comes before the buffer is allocated.
    if (size > kMaxFileBytes)
        throw LoadError(label + ": is " + std::to_string(size) +
                        " bytes; scene and template files are limited to " +
                        std::to_string(kMaxFileBytes >> 20) + " MB");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw LoadError(label + ": cannot be read");
    std::string text(static_cast<std::size_t>(size), '\0');
    // A file that shrank leaves gcount() below size. That count is compared before peek(), which
    // resets it.
    in.read(text.data(), static_cast<std::streamsize>(size));
    // A file that grew since it was measured is still held to the limit.
    if (in.gcount() != static_cast<std::streamsize>(size) || in.peek() != std::char_traits<char>::eof())
        throw LoadError(label + ": changed while it was read");
    return text;
}

std::string JsonReader::shortPointer(const std::string& pointer) {
    constexpr std::size_t kEnds = 60;
    // The 5 is the length of "/.../", so a longer pointer comes out at 60 + 5 + 60 = 125 bytes and
    // one of 125 is left alone.
    if (pointer.size() <= 2 * kEnds + 5) return pointer;
    return pointer.substr(0, kEnds) + "/.../" + pointer.substr(pointer.size() - kEnds);
}

Json JsonReader::parse(std::string_view text, const std::string& label) {
    Json root;
    Builder b(root, label);
    // The final true makes text after the root value an error.
    Json::sax_parse(text.begin(), text.end(), &b, nlohmann::json::input_format_t::json, true);
    return root;
}

}  // namespace zv
