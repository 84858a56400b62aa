/*
 * Parses a prefs command, opens the saved store in the mode the action needs, performs one
 * listing, lookup or write, and turns the outcome into an exit code. Control passes from runPrefs
 * to runPrefsCommand, where parseRequest yields either a checked Request or a problem text; a
 * problem ends the command before the store is opened. run relies on the Request's shape and must
 * be called while the store is open, since it reaches it through the static functions of
 * zv::Prefs. Results go to out and problems to err.
 */
#include "cli/commands.hpp"

#include <cstdio>
#include <iostream>
#include <variant>

#include "platform/store/prefs.hpp"

namespace zorvane::cli {
namespace {

constexpr const char* kUsage =
    "usage: zorvane prefs list\n"
    "       zorvane prefs get KEY\n"
    "       zorvane prefs set KEY INT\n"
    "       zorvane prefs set-string KEY TEXT\n";

int usageError(std::ostream& err, const std::string& problem) {
    err << "prefs: " << problem << "\n" << kUsage;
    return kPrefsUsage;
}

// Quoted with backslash escapes, so that every entry stays on one line and reads back exactly.
std::string quote(const std::string& text) {
    std::string q = "\"";
    for (const char c : text) {
        // The unsigned value keeps bytes from 0x80 up, such as those of UTF-8 text, out of the
        // control range; where char is signed they would be negative, fall below 0x20 and be
        // escaped.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            q += '\\';
            q += c;
        } else if (c == '\n') {
            q += "\\n";
        } else if (c == '\t') {
            q += "\\t";
        } else if (u < 0x20 || u == 0x7f) {
            // Four characters and the terminator fit: byte 0x07 becomes \x07.
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", u);
            q += buf;
        } else {
            q += c;
        }
    }
    return q + "\"";
}

std::string printableKey(const std::string& key) {
    for (const char c : key) {
        const auto u = static_cast<unsigned char>(c);
        // A space forces quoting because list puts one between key and value: the key a b is
        // printed as "a b", while volume stays bare.
        if (u <= 0x20 || u == 0x7f || c == '"' || c == '\\') return quote(key);
    }
    return key;
}

// What the words ask for, checked before the store is touched.
struct Request {
    std::string verb;
    std::string key;
    std::variant<std::monostate, int, std::string> value;
};

std::variant<Request, std::string> parseRequest(const std::vector<std::string>& args) {
    if (args.empty()) return std::string("no action given");
    const std::string& verb = args[0];
    const struct {
        const char* verb;
        // Counts the verb itself, so the message subtracts 1: "set volume" has two words where
        // three are needed, and is told that it takes 2 argument(s), got 1.
        std::size_t words;
    } shapes[] = {{"list", 1}, {"get", 2}, {"set", 3}, {"set-string", 3}};
    for (const auto& shape : shapes) {
        if (verb != shape.verb) continue;
        if (args.size() != shape.words)
            return "\"" + verb + "\" takes " + std::to_string(shape.words - 1) + " argument(s), got " +
                   std::to_string(args.size() - 1);
        Request r{verb, args.size() > 1 ? args[1] : std::string(), std::monostate{}};
        // list has no key at all, so only a key given as an empty word is refused.
        if (args.size() > 1 && r.key.empty()) return std::string("the key must not be empty");
        if (verb == "set") {
            int value = 0;
            if (!parseInt(args[2], value))
                return "\"" + args[2] + "\" is not a whole number from -2147483648 to 2147483647";
            // The alternative stored here later picks setInt or setString, so set-string KEY 12
            // stores the text 12 and not a number.
            r.value = value;
        } else if (verb == "set-string") {
            r.value = args[2];
        }
        return r;
    }
    return "unknown action \"" + verb + "\"";
}

int run(const Request& r, std::ostream& out, std::ostream& err) {
    if (r.verb == "list") {
        for (const auto& e : zv::Prefs::list()) {
            out << printableKey(e.key) << ' ';
            if (const int* i = std::get_if<int>(&e.value))
                out << *i << '\n';
            else
                out << quote(std::get<std::string>(e.value)) << '\n';
        }
        return kPrefsOk;
    }
    if (r.verb == "get") {
        // Text is tried first and printed raw, unlike in list. hasKey comes before getInt so that
        // a stored 0 and an absent key end with different exit codes.
        if (const auto text = zv::Prefs::getString(r.key)) {
            out << *text << '\n';
        } else if (zv::Prefs::hasKey(r.key)) {
            out << zv::Prefs::getInt(r.key) << '\n';
        } else {
            err << "prefs: no value is stored under " << quote(r.key)
                << " (the game reads an absent number as 0)\n";
            return kPrefsNotSet;
        }
        return kPrefsOk;
    }
    // Only set and set-string get this far, and parseRequest gave both a value; a Request still
    // holding monostate would make std::get throw.
    if (const int* i = std::get_if<int>(&r.value))
        zv::Prefs::setInt(r.key, *i);
    else
        zv::Prefs::setString(r.key, std::get<std::string>(r.value));
    return kPrefsOk;
}

// Closes the store however the command ends.
struct StoreSession {
    ~StoreSession() { zv::Prefs::close(); }
};

}  // namespace

int runPrefsCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir,
                    std::ostream& out, std::ostream& err) {
    const auto request = parseRequest(args);
    if (const auto* problem = std::get_if<std::string>(&request)) return usageError(err, *problem);
    try {
        // Constructed before the store is opened, so close() also runs when opening throws, and it
        // runs before the handler below prints.
        StoreSession session;
        // Reading commands only read: a store the player cannot write to still shows its values.
        const Request& r = std::get<Request>(request);
        if (r.verb == "list" || r.verb == "get")
            zv::Prefs::openForReading(dataDir);
        else
            zv::Prefs::open(dataDir);
        return run(r, out, err);
    } catch (const zv::StoreError& e) {
        // A recovered store is reported too: the command did not act on the player's progress.
        err << "prefs: " << e.what() << '\n';
        return kPrefsStoreError;
    }
}

int runPrefs(const Options& options, const std::vector<std::string>& args) {
    if (options.dataDir.empty()) {
        std::cerr << "prefs: " << options.dataDirProblem << " Name one with --data-dir DIR.\n";
        return kPrefsStoreError;
    }
    return runPrefsCommand(args, options.dataDir, std::cout, std::cerr);
}

}  // namespace zorvane::cli
