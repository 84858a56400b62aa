#pragma once
// Builds object trees from scene and template descriptions. Objects are built "off-line": no
// lifecycle callback runs until the engine makes the finished tree live. Internal to the engine.

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/registry.hpp"

namespace zv {

class SceneBuilder final : public LoadContext {
public:
    /// `file` names the source in every error message ("scenes/LEVEL1.json").
    explicit SceneBuilder(std::string file);

    /// Builds every object of a scene document; returns its top-level objects.
    std::vector<Object*> buildScene(const Json& doc);
    /// Builds one template object under `parent` (null: a scene root) and returns it.
    Object* buildTemplate(const Json& object, Object* parent, const std::string& templateName);
    /// Resolves every reference read so far; throws LoadError on a dangling one.
    void resolve();
    /// Every root built so far (to discard them after an error).
    const std::vector<Object*>& builtRoots() const { return built_; }

    [[noreturn]] void fail(const std::string& message) const override;
    void defer(std::string path, std::function<void(Object*)> resolve) override;

    /// The physics layer index of a layer name (new names get the next free index).
    static int layerIndex(const std::string& name);
    static std::string layerName(int index);

private:
    struct Scope {
        Object* root = nullptr;   // template scope: paths below this object
        bool scene = false;       // scene scope: paths start at a top-level object
    };
    struct Deferred {
        std::string where;
        std::string path;
        Scope scope;
        std::function<void(Object*)> fn;
    };
    Object* buildObject(const Json& j, Object* parent);
    void applyObjectFields(const Json& j, Object& o, bool isTemplateInstance);
    void buildComponent(const Json& j, Object& o);
    void applyFields(const Json& fields, Component& c, const std::string& typeName);
    void applyOverrides(const Json& overrides, Object& instanceRoot);
    Object* lookup(const Scope& scope, const std::string& path) const;
    std::string where() const;

    struct PathGuard {
        SceneBuilder& b;
        PathGuard(SceneBuilder& builder, std::string part) : b(builder) { b.pointer_.push_back(std::move(part)); }
        ~PathGuard() { b.pointer_.pop_back(); }
    };

    std::string file_;
    std::vector<std::string> pointer_;
    std::vector<Object*> sceneRoots_;
    std::vector<Object*> built_;
    std::vector<Scope> scopes_;
    std::vector<Deferred> deferred_;
    Object* currentObject_ = nullptr;
    int templateDepth_ = 0;
    bool resolving_ = false;
};

}  // namespace zv
