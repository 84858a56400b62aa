#include "platform/engine/scene_builder.hpp"

#include <map>

#include "platform/engine/engine.hpp"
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

int SceneBuilder::layerIndex(const std::string& name) { return Layers::nameToLayer(name); }

std::string SceneBuilder::layerName(int index) { return Layers::layerToName(index); }

std::string SceneBuilder::where() const {
    std::string p;
    for (auto& part : pointer_) p += "/" + part;
    if (p.empty()) p = "/";
    std::string s = file_ + ": " + p;
    if (currentObject_) s += " (object '" + currentObject_->path() + "')";
    return s;
}

void SceneBuilder::fail(const std::string& message) const {
    if (resolving_) throw LoadError(message);  // resolve() adds the place where the reference was read
    throw LoadError(where() + ": " + message);
}

void SceneBuilder::defer(std::string path, std::function<void(Object*)> fn) {
    deferred_.push_back({where(), std::move(path), scopes_.empty() ? Scope{nullptr, true} : scopes_.back(), std::move(fn)});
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
        if (!doc.contains("version") || !doc["version"].is_number_integer() || doc["version"].get<int>() != 1)
            fail("expected \"version\": 1");
    }
    PathGuard g(*this, "objects");
    if (!doc.contains("objects") || !doc["objects"].is_array()) fail("expected an array of objects");
    scopes_.push_back({nullptr, true});
    const Json& objs = doc["objects"];
    for (size_t i = 0; i < objs.size(); ++i) {
        PathGuard gi(*this, std::to_string(i));
        Object* o = buildObject(objs[i], nullptr);
        sceneRoots_.push_back(o);
    }
    scopes_.pop_back();
    return sceneRoots_;
}

Object* SceneBuilder::buildTemplate(const Json& object, Object* parent, const std::string& templateName) {
    if (!object.is_object()) fail("template '" + templateName + "' is not an object description");
    Object* root = nullptr;
    ++templateDepth_;
    if (templateDepth_ > 16) fail("templates nest too deeply (a template that contains itself?)");
    // The root is built first so that the template's own paths can be resolved below it.
    Engine& e = Engine::current();
    root = &e.newObject(object.value("name", templateName), parent);
    root->live_ = false;
    root->origin_ = templateName;
    if (!parent) built_.push_back(root);
    scopes_.push_back({root, false});
    Object* saved = currentObject_;
    currentObject_ = root;
    applyObjectFields(object, *root, false);
    currentObject_ = saved;
    scopes_.pop_back();
    --templateDepth_;
    return root;
}

Object* SceneBuilder::buildObject(const Json& j, Object* parent) {
    if (!j.is_object()) fail("expected an object description");
    Object* o = nullptr;
    if (j.contains("template")) {
        PathGuard g(*this, "template");
        if (!j["template"].is_string()) fail("expected a template name");
        std::string name = j["template"].get<std::string>();
        Prefab p;
        try {
            p = Prefab::load(name);
        } catch (const LoadError& err) {
            fail(std::string("template '") + name + "' could not be loaded: " + err.what());
        }
        SceneBuilder inner("prefabs/" + name + ".json");
        inner.templateDepth_ = templateDepth_ + 1;
        o = inner.buildTemplate(p.json(), parent, name);
        inner.resolve();
        if (!parent) built_.push_back(o);
        Object* saved = currentObject_;
        currentObject_ = o;
        applyObjectFields(j, *o, true);
        currentObject_ = saved;
        return o;
    }
    Engine& e = Engine::current();
    o = &e.newObject(j.value("name", std::string("Object")), parent);
    o->live_ = false;
    o->origin_ = file_;
    if (!parent) built_.push_back(o);
    Object* saved = currentObject_;
    currentObject_ = o;
    applyObjectFields(j, *o, false);
    currentObject_ = saved;
    return o;
}

void SceneBuilder::applyObjectFields(const Json& j, Object& o, bool isTemplateInstance) {
    for (auto& [k, v] : j.items()) {
        PathGuard g(*this, k);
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
            if (v.is_string()) o.setLayer(layerIndex(v.get<std::string>()));
            else if (v.is_number_integer()) o.setLayer(v.get<int>());
            else fail("expected a layer name");
        } else if (k == "position") {
            o.transform().setLocalPosition(readVec3(v, {}, *this));
        } else if (k == "rotation") {
            if (!v.is_number()) fail("expected degrees");
            o.transform().setLocalRotation(v.get<float>());
        } else if (k == "scale") {
            if (v.is_number()) o.transform().setLocalScale({v.get<float>(), v.get<float>(), 1});
            else o.transform().setLocalScale(readVec3(v, {1, 1, 1}, *this));
        } else if (k == "components" && !isTemplateInstance) {
            if (!v.is_array()) fail("expected an array of components");
            for (size_t i = 0; i < v.size(); ++i) {
                PathGuard gi(*this, std::to_string(i));
                buildComponent(v[i], o);
            }
        } else if (k == "children" && !isTemplateInstance) {
            if (!v.is_array()) fail("expected an array of objects");
            for (size_t i = 0; i < v.size(); ++i) {
                PathGuard gi(*this, std::to_string(i));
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
    // Components with a "scale" of [x, y] keep z = 1.
    Vec3 s = o.transform().localScale();
    if (s.z == 0) o.transform().setLocalScale({s.x, s.y, 1});
}

void SceneBuilder::buildComponent(const Json& j, Object& o) {
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) fail("a component needs a \"type\"");
    std::string type = j["type"].get<std::string>();
    const ComponentRegistry::Type* t = ComponentRegistry::find(type);
    if (!t) {
        PathGuard g(*this, "type");
        fail("unknown component type '" + type + "'");
    }
    Component& c = t->create(o);
    applyFields(j, c, type);
}

void SceneBuilder::applyFields(const Json& fields, Component& c, const std::string& typeName) {
    const ComponentRegistry::Type* t = ComponentRegistry::find(typeName);
    for (auto& [k, v] : fields.items()) {
        if (k == "type") continue;
        PathGuard g(*this, k);
        if (k == "enabled") {
            if (!v.is_boolean()) fail("expected true or false");
            c.enabled_ = v.get<bool>();
            continue;
        }
        auto it = t->fields.find(k);
        if (it == t->fields.end()) fail("component '" + typeName + "' has no field '" + k + "'");
        try {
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
    for (auto& [path, ov] : overrides.items()) {
        PathGuard g(*this, path);
        Transform* t = path.empty() ? &instanceRoot.transform() : instanceRoot.transform().find(path);
        if (!t) fail("the template has no object at '" + path + "'");
        Object& target = t->object();
        if (!ov.is_object()) fail("expected an object");
        Object* saved = currentObject_;
        currentObject_ = &target;
        for (auto& [k, v] : ov.items()) {
            PathGuard gk(*this, k);
            if (k == "components") {
                if (!v.is_object()) fail("expected an object of component types");
                for (auto& [type, fields] : v.items()) {
                    PathGuard gt(*this, type);
                    Component* c = nullptr;
                    for (auto& comp : target.components_)
                        if (comp->typeName() == type) { c = comp.get(); break; }
                    if (!c) {
                        const ComponentRegistry::Type* ct = ComponentRegistry::find(type);
                        if (!ct) fail("unknown component type '" + type + "'");
                        c = &ct->create(target);  // an override may add a component
                    }
                    if (!fields.is_object()) fail("expected an object of fields");
                    applyFields(fields, *c, type);
                }
            } else if (k == "children") {
                if (!v.is_array()) fail("expected an array of objects");
                for (size_t i = 0; i < v.size(); ++i) {
                    PathGuard gi(*this, std::to_string(i));
                    buildObject(v[i], &target);
                }
            } else {
                Json one = Json::object();
                one[k] = v;
                pointer_.pop_back();
                applyObjectFields(one, target, true);
                pointer_.push_back(k);
            }
        }
        currentObject_ = saved;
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
    for (Object* r : sceneRoots_) {
        if (r->name() != first) continue;
        if (slash == std::string::npos) return r;
        if (Transform* t = r->transform().find(std::string_view(path).substr(slash + 1))) return &t->object();
    }
    return nullptr;
}

void SceneBuilder::resolve() {
    auto pending = std::move(deferred_);
    deferred_.clear();
    resolving_ = true;
    struct Reset { bool& f; ~Reset() { f = false; } } reset{resolving_};
    for (auto& d : pending) {
        Object* o = lookup(d.scope, d.path);
        if (!o) throw LoadError(d.where + ": no object at path '" + d.path + "'");
        try {
            d.fn(o);
        } catch (const LoadError& e) {
            throw LoadError(d.where + ": " + e.what());
        }
    }
}

}  // namespace zv
