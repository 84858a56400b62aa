/*
 * Builds objects from scene and template JSON and reports errors by file, JSON path and object.
 * Building walks the description top-down, and references met on the way are put aside with their
 * place and scope, because their targets may not exist yet. resolve() must therefore follow a
 * complete build; it looks up the paths and runs the stored setters. Each template instance gets a
 * builder of its own, which resolves within the template before the outer file's changes are
 * applied. Objects are not live during all this, so a failed build can be discarded.
 */
#include "platform/engine/scene_builder.hpp"

#include <map>

#include "platform/engine/engine.hpp"
#include "platform/engine/json_reader.hpp"
#include "platform/engine/layers.hpp"
#include "platform/engine/scene.hpp"

namespace zv {

namespace {

Vec3 readVec3(const Json& j, Vec3 def, LoadContext& c) {
    Vec3 v = def;
    FieldCodec<Vec3>::read(j, v, c);
    return v;
}

}  // namespace

SceneBuilder::SceneBuilder(std::string file) : file_(std::move(file)) {}

int SceneBuilder::layerIndex(const std::string& name) {
    return Layers::nameToLayer(name);
}

std::string SceneBuilder::layerName(int index) {
    return Layers::layerToName(index);
}

// Joins the steps into a path such as /objects/0/components/1/speed, using the index for numbered
// steps and the key for the others. The steps are passed in since resolve() describes places saved
// earlier, not the current one.
std::string SceneBuilder::describe(const Step* steps, std::size_t count, const Object* object) const {
    std::string p;
    for (const Step* step = steps; step != steps + count; ++step) {
        p += '/';
        if (step->numbered)
            p += std::to_string(step->index);
        else
            p += step->key;
    }
    if (p.empty()) p = "/";
    std::string s = file_ + ": " + JsonReader::shortPointer(p);
    if (object) s += " (object '" + object->path() + "')";
    return s;
}

void SceneBuilder::fail(const std::string& message) const {
    if (resolving_) throw LoadError(message);  // resolve() adds the place where the reference was read
    throw LoadError(where() + ": " + message);
}

void SceneBuilder::defer(std::string path, std::function<void(Object*)> fn) {
    // Place holds where this reference's steps start in one shared list, so it must be taken
    // before the insert. With 10 steps stored and a path of 6, it is {10, 6, object} and the next
    // reference starts at 16.
    const Place place{placeSteps_.size(), pointer_.size(), currentObject_};
    placeSteps_.insert(placeSteps_.end(), pointer_.begin(), pointer_.end());
    deferred_.push_back(
        {place, std::move(path), scopes_.empty() ? Scope{nullptr, true} : scopes_.back(), std::move(fn)});
}

std::vector<Object*> SceneBuilder::buildScene(const Json& doc) {
    if (!doc.is_object()) fail("a scene file holds a JSON object");
    for (auto& [k, v] : doc.items())
        if (k != "version" && k != "objects" && k != "name") {
            PathGuard g(*this, k);
            fail("unknown key '" + k + "'");
        }
    {
        PathGuard g(*this, "version");
        auto it = doc.find("version");
        if (it == doc.end() || !it->is_number_integer() || it->get<std::int64_t>() != 1)
            fail("expected \"version\": 1");
    }
    PathGuard g(*this, "objects");
    auto objs = doc.find("objects");
    if (objs == doc.end() || !objs->is_array()) fail("expected an array of objects");
    ScopeGuard scope(*this, {nullptr, true});
    for (size_t i = 0; i < objs->size(); ++i) {
        PathGuard gi(*this, i);
        Object* o = buildObject((*objs)[i], nullptr);
        sceneRoots_.push_back(o);
    }
    return sceneRoots_;
}

Object& SceneBuilder::newObject(const Json& description, const std::string& defaultName, Object* parent) {
    // The counter is shared with the builders of nested templates, so the limit covers the file
    // together with the templates it pulls in.
    if (++*objectCount_ > kMaxObjects)
        fail("more than " + std::to_string(kMaxObjects) + " objects in one file");
    int depth = 1;
    for (Object* p = parent; p; p = p->parent()) ++depth;
    if (depth > kMaxObjectDepth)
        fail("objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels");
    // A name of the wrong type is reported when the fields are read.
    auto name = description.find("name");
    Object& o = Engine::current().newObject(
        name != description.end() && name->is_string() ? name->get<std::string>() : defaultName, parent);
    // Cleared before any component is added, so nothing starts until the engine takes the finished
    // tree. Only parentless objects are recorded for discarding, as children go with their parent.
    o.live_ = false;
    if (!parent) built_.push_back(&o);
    return o;
}

Object* SceneBuilder::buildTemplate(const Json& object, Object* parent, const std::string& templateName) {
    if (!object.is_object()) fail("template '" + templateName + "' is not an object description");
    Restore<int> depth(templateDepth_, templateDepth_ + 1);
    // A nested instance adds two, one in buildObject and one here, so from a scene file the depth
    // runs 2, 4, 6: the eighth level passes at 16 and the ninth fails at 18.
    if (templateDepth_ > 16) fail("templates nest too deeply (a template that contains itself?)");
    // The root is built first so that the template's own paths can be resolved below it.
    Object* root = &newObject(object, templateName, parent);
    root->origin_ = templateName;
    ScopeGuard scope(*this, {root, false});
    Restore<Object*> current(currentObject_, root);
    // The flag is false because this is the template's own description, which means that a
    // "template" key on its root is refused as unknown.
    applyObjectFields(object, *root, false);
    return root;
}

Object* SceneBuilder::buildObject(const Json& j, Object* parent) {
    if (!j.is_object()) fail("expected an object description");
    if (auto tmpl = j.find("template"); tmpl != j.end()) {
        Object* o = nullptr;
        {
            PathGuard g(*this, "template");
            if (!tmpl->is_string()) fail("expected a template name");
            std::string name = tmpl->get<std::string>();
            Prefab p;
            try {
                p = Prefab::load(name);
            } catch (const LoadError& err) {
                fail(std::string("template '") + name + "' could not be loaded: " + err.what());
            }
            SceneBuilder inner("prefabs/" + name + ".json");
            inner.templateDepth_ = templateDepth_ + 1;
            inner.objectCount_ = objectCount_;
            try {
                o = inner.buildTemplate(p.json(), parent, name);
                // Resolved before the instance's own fields are applied. Overrides may rename
                // objects, set a reference to null or resize a list of handles; a template setter
                // still pending then would look up a changed name, undo the null or write to an
                // element that is gone.
                inner.resolve();
            } catch (...) {
                // A template that fails half-built leaves nothing behind at the top of the scene.
                Engine::current().discardBuilt(inner.builtRoots());
                throw;
            }
        }
        // The inner builder recorded the root only for itself; this one needs it too, to discard
        // the instance if a later object fails.
        if (!parent) built_.push_back(o);
        Restore<Object*> current(currentObject_, o);
        applyObjectFields(j, *o, true);
        return o;
    }
    Object& o = newObject(j, "Object", parent);
    o.origin_ = file_;
    Restore<Object*> current(currentObject_, &o);
    applyObjectFields(j, o, false);
    return &o;
}

void SceneBuilder::applyObjectFields(const Json& j, Object& o, bool isTemplateInstance) {
    // Json keeps keys sorted, so fields are applied in alphabetical order whatever the file says:
    // children come before components, and both before name and position. newObject has already
    // set the name by then, so errors in the children can show it.
    for (auto& [k, v] : j.items()) {
        PathGuard g(*this, k);
        applyObjectField(k, v, o, isTemplateInstance);
    }
}

void SceneBuilder::applyObjectField(const std::string& k, const Json& v, Object& o, bool isTemplateInstance) {
    if (k == "name") {
        if (!v.is_string()) fail("expected a string");
        o.setName(v.get<std::string>());
    } else if (k == "tag") {
        if (!v.is_string()) fail("expected a string");
        o.setTag(v.get<std::string>());
    } else if (k == "active") {
        if (!v.is_boolean()) fail("expected true or false");
        o.activeSelf_ = v.get<bool>();
    } else if (k == "layer") {
        if (v.is_string()) {
            o.setLayer(layerIndex(v.get<std::string>()));
        } else if (v.is_number_integer()) {
            const int layer = readNumber<int>(v, *this);
            if (layer < 0 || layer > 31) fail("expected a layer from 0 to 31, found " + excerpt(v));
            o.setLayer(layer);
        } else {
            fail("expected a layer name");
        }
    } else if (k == "position") {
        // The default is a fresh Vec3, so [x, y] on a template instance replaces the template's z
        // as well.
        o.transform().setLocalPosition(readVec3(v, {}, *this));
    } else if (k == "rotation") {
        o.transform().setLocalRotation(readNumber<float>(v, *this));
    } else if (k == "scale") {
        if (v.is_number()) {
            // A single number scales x and y only: 2 gives {2, 2, 1}.
            const float s = readNumber<float>(v, *this);
            o.transform().setLocalScale({s, s, 1});
        } else {
            Vec3 s = readVec3(v, {1, 1, 1}, *this);
            if (s.z == 0) s.z = 1;  // a flat z would flatten the object's children
            o.transform().setLocalScale(s);
        }
    } else if (k == "components" && !isTemplateInstance) {
        if (!v.is_array()) fail("expected an array of components");
        o.components_.reserve(o.components_.size() + v.size());
        for (size_t i = 0; i < v.size(); ++i) {
            PathGuard gi(*this, i);
            buildComponent(v[i], o);
        }
    } else if (k == "children" && !isTemplateInstance) {
        if (!v.is_array()) fail("expected an array of objects");
        for (size_t i = 0; i < v.size(); ++i) {
            PathGuard gi(*this, i);
            buildObject(v[i], &o);
        }
    } else if (k == "overrides" && isTemplateInstance) {
        applyOverrides(v, o);
    } else if (k == "template" && isTemplateInstance) {
        // handled by buildObject
    } else {
        fail("unknown key '" + k + "'");
    }
}

void SceneBuilder::buildComponent(const Json& j, Object& o) {
    auto typeField = j.find("type");  // end() for anything but an object
    if (typeField == j.end() || !typeField->is_string()) fail("a component needs a \"type\"");
    const std::string& type = typeField->get_ref<const std::string&>();
    const ComponentRegistry::Type* t = ComponentRegistry::find(type);
    if (!t) {
        PathGuard g(*this, "type");
        fail("unknown component type '" + type + "'");
    }
    Component& c = t->create(o);
    applyFields(j, c, *t);
}

void SceneBuilder::applyFields(const Json& fields, Component& c, const ComponentRegistry::Type& t) {
    const std::string& typeName = t.name;
    for (auto& [k, v] : fields.items()) {
        if (k == "type") continue;
        PathGuard g(*this, k);
        if (k == "enabled") {
            if (!v.is_boolean()) fail("expected true or false");
            c.enabled_ = v.get<bool>();
            continue;
        }
        auto it = t.fields.find(k);
        if (it == t.fields.end()) fail("component '" + typeName + "' has no field '" + k + "'");
        try {
            // The builder itself is passed as the context, so handle fields end in defer().
            // LoadError is caught first below because it is also a std::exception, and one from
            // fail() already carries the place.
            it->second(c, v, *this);
        } catch (const LoadError&) {
            throw;
        } catch (const std::exception& e) {
            fail(std::string("bad value: ") + e.what());
        }
    }
}

void SceneBuilder::applyOverrides(const Json& overrides, Object& instanceRoot) {
    if (!overrides.is_object()) fail("expected an object of child paths");
    // Paths come sorted, so "Panel" is handled before "Panel/Text": a child added to the first can
    // be changed by the second, and renaming Panel makes the second path miss.
    for (auto& [path, ov] : overrides.items()) {
        PathGuard g(*this, path);
        Transform* t = path.empty() ? &instanceRoot.transform() : instanceRoot.transform().find(path);
        if (!t) fail("the template has no object at '" + path + "'");
        Object& target = t->object();
        if (!ov.is_object()) fail("expected an object");
        Restore<Object*> current(currentObject_, &target);
        for (auto& [k, v] : ov.items()) {
            PathGuard gk(*this, k);
            if (k == "components") {
                if (!v.is_object()) fail("expected an object of component types");
                for (auto& [type, fields] : v.items()) {
                    PathGuard gt(*this, type);
                    const ComponentRegistry::Type* ct = ComponentRegistry::find(type);
                    if (!ct) fail("unknown component type '" + type + "'");
                    Component* c = nullptr;
                    // Takes the first component of the type; a second one of the same type cannot
                    // be reached by an override.
                    for (auto& comp : target.components_)
                        if (comp->typeName() == type) {
                            c = comp.get();
                            break;
                        }
                    if (!c) c = &ct->create(target);  // an override may add a component
                    if (!fields.is_object()) fail("expected an object of fields");
                    applyFields(fields, *c, *ct);
                }
            } else if (k == "children") {
                if (!v.is_array()) fail("expected an array of objects");
                for (size_t i = 0; i < v.size(); ++i) {
                    PathGuard gi(*this, i);
                    buildObject(v[i], &target);
                }
            } else {
                applyObjectField(k, v, target, true);
            }
        }
    }
}

Object* SceneBuilder::lookup(const Scope& scope, const std::string& path) const {
    if (!scope.scene) {
        if (path.empty() || path == ".") return scope.root;
        Transform* t = scope.root->transform().find(path);
        return t ? &t->object() : nullptr;
    }
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    // Filled on the first lookup and then kept, so names must be final and the scene's roots all
    // built by then.
    if (rootsByName_.empty())
        for (Object* r : sceneRoots_) rootsByName_[r->name()].push_back(r);
    auto named = rootsByName_.find(first);
    if (named == rootsByName_.end()) return nullptr;
    // Several roots may share a name, and they are tried in file order. For "Canvas/Panel" the
    // first Canvas that has a Panel wins; for plain "Canvas" simply the first.
    for (Object* r : named->second) {
        if (slash == std::string::npos) return r;
        if (Transform* t = r->transform().find(std::string_view(path).substr(slash + 1))) return &t->object();
    }
    return nullptr;
}

void SceneBuilder::resolve() {
    // Moved into locals so that the builder's lists are empty again even if a reference fails, and
    // a setter calling defer() cannot change the list being walked.
    auto pending = std::move(deferred_);
    deferred_.clear();
    const auto steps = std::move(placeSteps_);
    placeSteps_.clear();
    auto place = [&](const Place& p) { return describe(steps.data() + p.first, p.count, p.object); };
    resolving_ = true;
    // Clears the flag on an exception too; left set, fail() would go on dropping the place from
    // its messages.
    struct Reset {
        bool& f;
        ~Reset() { f = false; }
    } reset{resolving_};
    for (auto& d : pending) {
        Object* o = lookup(d.scope, d.path);
        if (!o) throw LoadError(place(d.where) + ": no object at path '" + d.path + "'");
        try {
            // A handle's setter writes through the address of the field, so its component, and any
            // list holding the field, must not have been destroyed or resized since it was read.
            d.fn(o);
        } catch (const LoadError& e) {
            throw LoadError(place(d.where) + ": " + e.what());
        }
    }
}

}  // namespace zv
