#pragma once
// Builds object trees from scene and template descriptions. Objects are built "off-line": no
// lifecycle callback runs until the engine makes the finished tree live. Internal to the engine.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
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

    /// The deepest object tree built, templates included (the shipped scenes nest 8 deep).
    static constexpr int kMaxObjectDepth = 64;
    /// The most objects one file may build, templates included (the largest shipped scene has 164).
    static constexpr int kMaxObjects = 100000;

  private:
    struct Scope {
        Object* root = nullptr;  // template scope: paths below this object
        bool scene = false;      // scene scope: paths start at a top-level object
    };
    // One step of the place being read: a key of the file's text, or an index into an array. Keys
    // are views of the document's own keys (or of literals), which outlive the build.
    struct Step {
        std::string_view key;
        std::size_t index = 0;
        bool numbered = false;
    };
    // The place a reference was read, kept as it was and put into words only if it fails: its
    // steps are `count` entries of placeSteps_ from `first`.
    struct Place {
        std::size_t first = 0;
        std::size_t count = 0;
        Object* object = nullptr;
    };
    struct Deferred {
        Place where;
        std::string path;
        Scope scope;
        std::function<void(Object*)> fn;
    };
    Object* buildObject(const Json& j, Object* parent);
    void applyObjectFields(const Json& j, Object& o, bool isTemplateInstance);
    void buildComponent(const Json& j, Object& o);
    void applyFields(const Json& fields, Component& c, const ComponentRegistry::Type& type);
    void applyOverrides(const Json& overrides, Object& instanceRoot);
    Object* lookup(const Scope& scope, const std::string& path) const;
    std::string where() const { return describe(pointer_.data(), pointer_.size(), currentObject_); }
    std::string describe(const Step* steps, std::size_t count, const Object* object) const;

    void applyObjectField(const std::string& key, const Json& v, Object& o, bool isTemplateInstance);
    Object& newObject(const Json& description, const std::string& defaultName, Object* parent);

    // Adds one step to the place named in errors for as long as it lives. It puts the path back to
    // the length it found, so the path is right whichever way the scope is left.
    struct PathGuard {
        SceneBuilder& b;
        std::size_t depth;
        PathGuard(SceneBuilder& builder, std::string_view key) : b(builder), depth(builder.pointer_.size()) {
            b.pointer_.push_back({key});
        }
        PathGuard(SceneBuilder& builder, std::size_t index) : b(builder), depth(builder.pointer_.size()) {
            b.pointer_.push_back({{}, index, true});
        }
        ~PathGuard() { b.pointer_.resize(depth); }
        PathGuard(const PathGuard&) = delete;
        PathGuard& operator=(const PathGuard&) = delete;
    };
    // Sets a member for as long as it lives and gives it back its old value on the way out.
    template <class T>
    struct Restore {
        T& ref;
        T saved;
        Restore(T& r, T value) : ref(r), saved(r) { ref = std::move(value); }
        ~Restore() { ref = std::move(saved); }
        Restore(const Restore&) = delete;
        Restore& operator=(const Restore&) = delete;
    };
    // Pushes a scope for as long as it lives.
    struct ScopeGuard {
        SceneBuilder& b;
        ScopeGuard(SceneBuilder& builder, Scope s) : b(builder) { b.scopes_.push_back(s); }
        ~ScopeGuard() { b.scopes_.pop_back(); }
        ScopeGuard(const ScopeGuard&) = delete;
        ScopeGuard& operator=(const ScopeGuard&) = delete;
    };

    std::string file_;
    std::vector<Step> pointer_;
    std::vector<Object*> sceneRoots_;
    mutable std::unordered_map<std::string, std::vector<Object*>>
        rootsByName_;  // filled when references resolve
    std::vector<Object*> built_;
    std::vector<Scope> scopes_;
    std::vector<Deferred> deferred_;
    std::vector<Step> placeSteps_;  // the places of deferred_, one after the other
    Object* currentObject_ = nullptr;
    int templateDepth_ = 0;
    int ownObjectCount_ = 0;
    int* objectCount_ = &ownObjectCount_;  // shared with the builders of the templates used
    bool resolving_ = false;
};

}  // namespace zv
