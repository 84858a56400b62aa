/*
 * Turns scene and template files into live objects. A file is parsed, built by a SceneBuilder into
 * objects that are not yet live, has its references resolved, and only then is handed to the
 * engine, through goLive for a template or replaceScene for a scene. When a scene fails part-way,
 * its new objects are discarded and the current scene stays. Parsed documents are kept in two
 * static caches: scenes are checked against the file's write time, templates are kept as first
 * loaded. The check functions run the same build and throw the result away.
 */
#include "platform/engine/scene.hpp"

#include <map>

#include "platform/engine/assets.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/json_reader.hpp"
#include "platform/engine/scene_builder.hpp"

namespace zv {

namespace {

Json parseFile(const std::filesystem::path& file, const std::string& label) {
    return JsonReader::parse(JsonReader::readFile(file, label), label);
}

// True when the document's "version" is the integer 1 (any other value, or none, is not).
bool isVersion1(const Json& doc) {
    // find() gives end() for a document that is not an object, so such input is simply not version
    // 1; neither is 1.0, which the parser stores as a float.
    auto it = doc.find("version");
    return it != doc.end() && it->is_number_integer() && it->get<std::int64_t>() == 1;
}

// Scene files as parsed, so that a level played again (the solver plays thousands) is not parsed
// again; a file changed on disk since is read anew.
std::shared_ptr<const Json> parsedScene(const std::filesystem::path& file, const std::string& label) {
    struct Parsed {
        std::filesystem::file_time_type written;
        std::shared_ptr<const Json> doc;
    };
    static std::map<std::string, Parsed> cache;
    std::error_code ec;
    auto written = std::filesystem::last_write_time(file, ec);
    auto it = cache.find(file.string());
    // If the write time cannot be read, the file is read again rather than answered from the
    // cache. Parsing comes before the insert, so a file that fails to parse leaves the old entry
    // in place.
    if (it == cache.end() || ec || it->second.written != written) {
        auto doc = std::make_shared<const Json>(parseFile(file, label));
        it = cache.insert_or_assign(file.string(), Parsed{written, std::move(doc)}).first;
    }
    // Shared ownership keeps a document alive for a caller still building from it when a later
    // load replaces the entry.
    return it->second.doc;
}

std::map<std::string, Prefab>& prefabCache() {
    static std::map<std::string, Prefab> c;
    return c;
}

bool validName(const std::string& name) {
    // Scene and template names are plain file names: no path can be smuggled in.
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name != "." && name != ".." && name.find('\0') == std::string::npos;
}

}  // namespace

Prefab Prefab::load(const std::string& name) {
    auto& cache = prefabCache();
    // Only names that passed the checks below are stored, so a hit needs no validation. The file's
    // time is not compared: an edited template is not seen until the program restarts.
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::string label = "prefabs/" + name + ".json";
    if (!validName(name)) throw LoadError(label + ": not a valid template name");
    std::filesystem::path file = Assets::path(label);
    if (!std::filesystem::exists(file)) throw LoadError(label + ": no such template");
    Json doc = parseFile(file, label);
    if (!doc.is_object() || !doc.contains("object")) throw LoadError(label + ": /: expected {\"version\": 1, \"object\": …}");
    if (!isVersion1(doc)) throw LoadError(label + ": /version: expected \"version\": 1");
    for (auto& [k, v] : doc.items())
        if (k != "version" && k != "object") throw LoadError(label + ": /" + k + ": unknown key '" + k + "'");
    Prefab p = fromJson(name, doc["object"]);
    // Copies share one immutable Data, so the cached and the returned template cost a pointer
    // each. The object description itself is first checked when it is built.
    cache[name] = p;
    return p;
}

Prefab Prefab::fromJson(std::string name, Json object) {
    Prefab p;
    p.data_ = std::make_shared<const Data>(Data{std::move(name), std::move(object)});
    return p;
}

const std::string& Prefab::name() const {
    static const std::string empty;
    return data_ ? data_->name : empty;
}

const Json& Prefab::json() const {
    static const Json null;
    return data_ ? data_->object : null;
}

namespace {
// Builds a template's objects off-line, places the root, then starts their lifecycle.
Object& instantiateAt(const std::string& name, const Json& object, Object* parent, const Vec3* position,
                      float rotation) {
    SceneBuilder b("prefabs/" + name + ".json");
    Object* root = nullptr;
    try {
        root = b.buildTemplate(object, parent, name);
        b.resolve();
    } catch (...) {
        if (root) Engine::current().discardBuilt({root});
        throw;
    }
    // Placed before goLive so that the first lifecycle callbacks already see the final position; a
    // null position keeps what the template says.
    if (position) {
        root->transform().setPosition(*position);
        root->transform().setRotation(rotation);
    }
    Engine::current().goLive(*root);
    return *root;
}
}  // namespace

Object& Prefab::instantiate(Object* parent) const {
    if (!data_) throw LoadError("instantiate: empty template");
    return instantiateAt(data_->name, data_->object, parent, nullptr, 0);
}

Object& Prefab::instantiate(Vec3 position, float rotation, Object* parent) const {
    if (!data_) throw LoadError("instantiate: empty template");
    return instantiateAt(data_->name, data_->object, parent, &position, rotation);
}

void FieldCodec<Prefab>::read(const Json& j, Prefab& v, LoadContext& c) {
    if (j.is_null()) { v = Prefab(); return; }
    if (!j.is_string()) c.fail("expected a template name, found " + excerpt(j));
    try {
        v = Prefab::load(j.get<std::string>());
    } catch (const LoadError& e) {
        // Rethrown through the context so that the message also names the field which asked for
        // the template.
        c.fail(e.what());
    }
}

void SceneManager::loadScene(const std::string& name) { Engine::current().requestSceneLoad(name, nullptr); }

std::shared_ptr<AsyncLoad> SceneManager::loadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncLoad>();
    op->scene = name;
    Engine::current().requestSceneLoad(name, op);
    return op;
}

const std::string& SceneManager::activeSceneName() { return Engine::current().activeSceneName(); }

bool SceneManager::sceneExists(const std::string& name) {
    return validName(name) && std::filesystem::is_regular_file(Assets::scenePath(name));
}

std::vector<std::string> SceneManager::sceneNames() {
    std::vector<std::string> out;
    std::error_code ec;
    // With ec, a missing folder gives an empty list instead of an exception. Entries come in no
    // set order, hence the sort.
    for (auto& e : std::filesystem::directory_iterator(Assets::path("scenes"), ec))
        if (e.path().extension() == ".json") out.push_back(e.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}

static void buildAndReplace(const std::string& name, const std::string& label, const Json& doc) {
    Engine& e = Engine::current();
    SceneBuilder b(label);
    std::vector<Object*> roots;
    try {
        roots = b.buildScene(doc);
        b.resolve();
    } catch (...) {
        // Asks the builder for the objects, because the local list is still empty when buildScene
        // throws half-way.
        e.discardBuilt(b.builtRoots());
        throw;
    }
    e.replaceScene(name, roots);
}

void SceneManager::loadSceneNow(const std::string& name) {
    std::string label = "scenes/" + name + ".json";
    if (!sceneExists(name)) throw LoadError(label + ": no such scene");
    std::shared_ptr<const Json> doc = parsedScene(Assets::scenePath(name), label);
    buildAndReplace(name, label, *doc);
}

void SceneManager::loadSceneFromJson(const std::string& name, const Json& scene) {
    buildAndReplace(name, "scene '" + name + "'", scene);
}

std::vector<std::string> checkSceneText(std::string_view text, const std::string& label,
                                        const std::string& name) {
    // Declared before the builder so that a temporary engine outlives it.
    std::unique_ptr<Engine> own;
    if (!Engine::exists()) own = std::make_unique<Engine>();
    Engine& e = Engine::current();
    SceneBuilder b(label);
    try {
        Json doc = JsonReader::parse(text, label);
        // An "object" key marks a template; anything else is checked as a scene. The version is
        // tested here because buildTemplate takes only the inner object, while buildScene tests it
        // itself.
        if (doc.is_object() && doc.contains("object")) {
            for (auto& [k, v] : doc.items())
                if (k != "version" && k != "object")
                    throw LoadError(label + ": /" + k + ": unknown key '" + k + "'");
            if (!isVersion1(doc)) throw LoadError(label + ": /version: expected \"version\": 1");
            b.buildTemplate(doc["object"], nullptr, name);
        } else {
            b.buildScene(doc);
        }
        b.resolve();
    } catch (const LoadError& err) {
        e.discardBuilt(b.builtRoots());
        // Building stops at the first error, so the list has at most one message. A LoadError
        // already names the file; the handler below has to add the label.
        return {err.what()};
    } catch (const std::exception& err) {
        // Whatever else stops the check (memory, a library's own error) is still this file's error.
        e.discardBuilt(b.builtRoots());
        return {label + ": " + err.what()};
    }
    e.discardBuilt(b.builtRoots());
    return {};
}

std::vector<std::string> checkSceneFile(const std::filesystem::path& file) {
    const std::string label = file.string();
    std::string text;
    try {
        text = JsonReader::readFile(file, label);
    } catch (const std::exception& err) {
        return {err.what()};
    }
    return checkSceneText(text, label, file.stem().string());
}

}  // namespace zv
