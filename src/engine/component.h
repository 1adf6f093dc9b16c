// Components: the behaviour attached to objects, with the engine's lifecycle.
#pragma once

#include <memory>
#include <string>

#include "engine/ref.h"
#include "engine/routine.h"

namespace engine {

class GameObject;
class Transform;
class World;

class Component : public Trackable {
  public:
    Component() = default;
    // A copy keeps the field values of its type but none of the runtime state
    // of the original (lifecycle progress, routines).
    Component(const Component& o) : Trackable(o), enabled(o.enabled) {}
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    bool enabled = true;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    World& world() const;
    bool isActiveAndEnabled() const;

    // Lifecycle, called by the world (see the engine's semantics page).
    virtual void Awake() {}             // created, or first effectively active
    virtual void OnEnable() {}          // becomes effectively active
    virtual void OnDisable() {}         // stops being effectively active
    virtual void Start() {}             // once, before the first Update
    virtual void Update() {}            // once per frame
    virtual void FixedUpdate() {}       // at each fixed step
    virtual void TweenUpdate(float) {}  // tweens advance (scaled time)
    virtual void OnGUI() {}             // immediate-mode GUI pass
    virtual void OnDestroy() {}         // just before removal

    // Copying support; use CREASE_COMPONENT in every concrete component.
    virtual std::unique_ptr<Component> CloneComponent() const = 0;
    virtual void RemapRefs(const RefMap&) {}
    virtual const char* TypeName() const = 0;

    // Runs an operation by name (a delayed call). Returns false for an
    // unknown name.
    virtual bool InvokeByName(const std::string&) { return false; }
    void Invoke(const std::string& method, float delaySeconds);
    void CancelInvoke();

    // Starts a frame routine owned by this component; its first part runs at once.
    void StartRoutine(Routine routine);
    void StopAllRoutines();

  private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool destroyNotified_ = false;  // OnDestroy has run
};

}  // namespace engine

// Declares the copy and reference-remapping support of a component type, given
// its direct base. List every Ref (or vector of Refs) field declared by the type
// so that copies point into their own subtree.
#define CREASE_COMPONENT(Type, BaseType, ...)                            \
  public:                                                                \
    std::unique_ptr<engine::Component> CloneComponent() const override { \
        return std::make_unique<Type>(*this);                            \
    }                                                                    \
    void RemapRefs(const engine::RefMap& refMap) override {              \
        BaseType::RemapRefs(refMap);                                     \
        engine::RemapAll(refMap __VA_OPT__(, ) __VA_ARGS__);             \
    }                                                                    \
    const char* TypeName() const override {                              \
        return #Type;                                                    \
    }
