/*
 * Keeps one process-wide set of provider pointers that Install copies in, Current hands out by
 * reference and Uninstall resets to null. The set is read and written without a lock, so install
 * it before starting threads that use it.
 */
#include "services/provider_registry.h"

namespace services {
namespace {
Providers g_providers;
}

Providers& Current() {
    return g_providers;
}
void Install(const Providers& providers) {
    g_providers = providers;
}
void Uninstall() {
    g_providers = Providers{};
}

const char* ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdaterequired:
            return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // Reached only by a value that matches no enumerator, such as one cast from an integer.
    return "UnavailableOther";
}

}  // namespace services
