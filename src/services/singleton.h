// The rule every long-lived service component follows: the first instance
// registers itself and lives on across scene loads; a later one destroys its
// own object and does nothing more.
#pragma once

#include "engine/object.h"
#include "engine/world.h"

namespace services {

// Call from Awake. False when `self` is a duplicate (its object is destroyed).
template <class T>
bool RegisterSingleton(T* self) {
    if (T::instance && T::instance != self) {
        self->world().Destroy(&self->gameObject());
        return false;
    }
    T::instance = self;
    self->world().KeepOnSceneLoad(&self->gameObject());
    return true;
}

// Call from OnDestroy and the destructor.
template <class T>
void UnregisterSingleton(T* self) {
    if (T::instance == self) T::instance = nullptr;
}

}  // namespace services
