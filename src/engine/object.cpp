/*
 * Runs the object tree, in which each object is owned by its parent's child list or, for a root,
 * by the world's root list. World matrices are computed afresh up the parent chain on each
 * request, so changing a local field needs no invalidation. Activation, by contrast, is cached per
 * object and pushed down the tree by SetActive and SetParent, which fires Awake, OnEnable and
 * OnDisable on the way. Components hand their delayed calls and routines to the world.
 */
#include "engine/object.h"

#include <algorithm>

#include "engine/world.h"

namespace engine {

// --- Transform ---------------------------------------------------------------

Transform* Transform::parent() const {
    return owner_->parent_ ? &owner_->parent_->transform_ : nullptr;
}

int Transform::childCount() const {
    return static_cast<int>(owner_->children_.size());
}

Transform& Transform::GetChild(int index) const {
    // at() throws std::out_of_range for a bad index; a negative one becomes a huge size_t and
    // throws too.
    return owner_->children_.at(static_cast<size_t>(index))->transform_;
}

Matrix4 Transform::localToWorldMatrix() const {
    const Matrix4 local = Matrix4::TRS(localPosition, localEulerAngles, localScale);
    if (const Transform* p = parent()) return p->localToWorldMatrix() * local;
    return local;
}

Vector3 Transform::position() const {
    return localToWorldMatrix().MultiplyPoint({0, 0, 0});
}

void Transform::SetPosition(const Vector3& world) {
    if (const Transform* p = parent())
        localPosition = p->worldToLocalMatrix().MultiplyPoint(world);
    else
        localPosition = world;
}

Vector3 Transform::up() const {
    return localToWorldMatrix().MultiplyVector({0, 1, 0}).normalized();
}

Vector3 Transform::right() const {
    return localToWorldMatrix().MultiplyVector({1, 0, 0}).normalized();
}

// Multiplies the scales axis by axis and ignores rotation, so below a rotated parent with uneven
// scale the result is only approximate.
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale;
    for (const Transform* p = parent(); p; p = p->parent()) {
        s.x *= p->localScale.x;
        s.y *= p->localScale.y;
        s.z *= p->localScale.z;
    }
    return s;
}

void Transform::Translate(const Vector3& delta, Space space) {
    if (space == Space::World) {
        SetPosition(position() + delta);
    } else {
        // The delta is scaled as well as turned: (1, 0, 0) on an object with world scale 2 moves
        // it 2 world units.
        const Vector3 worldDelta = localToWorldMatrix().MultiplyVector(delta);
        SetPosition(position() + worldDelta);
    }
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return localToWorldMatrix().MultiplyPoint(local);
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return worldToLocalMatrix().MultiplyPoint(world);
}

// --- GameObject --------------------------------------------------------------

GameObject::GameObject(World* world, std::string objectName)
    : name(std::move(objectName)), world_(world), transform_(this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    PropagateActivation();
}

void GameObject::PropagateActivation() {
    const bool now = ActiveByParent();
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        // Awake and OnEnable may add components, which can reallocate the vector, hence indices
        // and a count taken beforehand. Newcomers are enabled by AttachComponent, and would be
        // enabled twice if this loop reached them.
        const size_t n = components_.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = components_[i].get();
            if (now) {
                if (!c->awoken_) {
                    c->awoken_ = true;
                    c->Awake();
                }
                // Awake may have deactivated the object again.
                if (c->enabled && activeInHierarchy_) c->OnEnable();
            } else if (c->awoken_ && c->enabled) {
                // A component that never awoke has had no OnEnable, so it gets no OnDisable
                // either.
                c->OnDisable();
            }
        }
    }
    // Children come after this object's own flag is written, because ActiveByParent reads it from
    // the parent.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->PropagateActivation();
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // Must be read before the move, while the old parent chain still applies. Only the position is
    // kept this way; the local rotation and scale stay as they are and now act under the new
    // parent.
    const Vector3 worldPos = transform_.position();
    auto& from = parent_ ? parent_->children_ : world_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == this; });
    if (it == from.end()) return;
    // Ownership is taken out of the list first, since erasing the entry while it still held the
    // pointer would destroy this object.
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);
    parent_ = newParent;
    (newParent ? newParent->children_ : world_->roots_).push_back(std::move(self));
    if (worldPositionStays) transform_.SetPosition(worldPos);
    // The new parent may differ in active state from the old one, so the subtree is brought up to
    // date.
    PropagateActivation();
}

GameObject* GameObject::FindChild(std::string_view childName) const {
    for (auto& c : children_)
        if (c->name == childName) return c.get();
    return nullptr;
}

// Takes one name per pass: "a/b" finds child a, then looks for b in it. A missing step gives null,
// and an empty path gives this object itself.
GameObject* GameObject::FindDescendant(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty() && cur) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        cur = cur->FindChild(part);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(cur);
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    world_->Register(raw);
    if (activeInHierarchy()) {
        // Set before the call, so that if Awake switches the object off and on again,
        // PropagateActivation does not call Awake a second time. On an inactive object both steps
        // wait for the first activation.
        raw->awoken_ = true;
        raw->Awake();
        if (raw->enabled && activeInHierarchy()) raw->OnEnable();
    }
    return raw;
}

// --- Component ---------------------------------------------------------------

Transform& Component::transform() const {
    return gameObject_->transform();
}
World& Component::world() const {
    return gameObject_->world();
}
bool Component::isActiveAndEnabled() const {
    return enabled && gameObject_ && gameObject_->activeInHierarchy();
}
void Component::Invoke(const std::string& method, float delaySeconds) {
    world().ScheduleInvoke(this, method, delaySeconds);
}
void Component::CancelInvoke() {
    world().CancelInvokes(this);
}
void Component::StartRoutine(Routine routine) {
    world().AddRoutine(this, std::move(routine));
}
void Component::StopAllRoutines() {
    world().StopRoutines(this);
}

}  // namespace engine
