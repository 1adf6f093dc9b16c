// The object tree: objects with a transform, children and components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/math.h"
#include "engine/matrix.h"
#include "engine/ref.h"

namespace engine {

class GameObject;
class Component;
class World;

enum class Space { World, Self };

// Position, rotation (Euler degrees) and scale of an object relative to its parent.
class Transform {
  public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    Vector3 localPosition{0, 0, 0};
    Vector3 localEulerAngles{0, 0, 0};
    Vector3 localScale{1, 1, 1};

    GameObject& gameObject() const { return *owner_; }
    Transform* parent() const;
    int childCount() const;
    Transform& GetChild(int index) const;

    Matrix4 localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
    Vector3 position() const;
    void SetPosition(const Vector3& world);
    Vector3 up() const;
    Vector3 right() const;
    Vector3 lossyScale() const;
    void Translate(const Vector3& delta, Space space = Space::Self);
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;

  private:
    friend class GameObject;
    GameObject* owner_;
};

class GameObject : public Trackable {
  public:
    std::string name;
    std::string tag;

    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject() override;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World& world() const { return *world_; }

    bool activeSelf() const { return activeSelf_; }
    // Active itself and every parent too. Kept up to date by SetActive and
    // SetParent (which walk the subtree), so asking is cheap: every frame
    // asks it of every component.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool isDestroyed() const { return destroyed_; }

    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    // Moves this object under another parent (nullptr: a root). With
    // worldPositionStays the world position is kept.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    GameObject* FindChild(std::string_view childName) const;
    GameObject* FindDescendant(std::string_view path) const;  // "a/b/c"

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInParent() const;  // self, then ancestors
    template <class T>
    T* GetComponentInChildren(bool includeInactive = true) const;  // self, then descendants
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = true) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class World;
    friend class Transform;
    GameObject(World* world, std::string objectName);
    Component* AttachComponent(std::unique_ptr<Component> c);
    void PropagateActivation();

    World* world_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform transform_;
    bool activeSelf_ = true;
    bool destroyed_ = false;
    bool keepOnSceneLoad_ = false;
    bool activeInHierarchy_ = false;
    // Active by its own flag and its parent's (already up to date) state.
    bool ActiveByParent() const { return activeSelf_ && (!parent_ || parent_->activeInHierarchy_); }
};

}  // namespace engine

#include "engine/component.h"

namespace engine {

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T*>(AttachComponent(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : children_)
        if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
}

}  // namespace engine
