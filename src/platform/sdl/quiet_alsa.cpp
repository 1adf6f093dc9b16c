#include "platform/sdl/quiet_alsa.h"

#include <dlfcn.h>

namespace platform {
namespace {

// ALSA's error handler and its setter (alsa/error.h), declared here so that
// building needs no ALSA headers: SDL loads the library at run time too.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err,
                                  const char* fmt, ...);
using AlsaSetErrorHandler = int (*)(AlsaErrorHandler handler);
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

AlsaSetErrorHandler Setter(void* symbol) {
    return reinterpret_cast<AlsaSetErrorHandler>(symbol);
}

}  // namespace

QuietAlsa::QuietAlsa() {
    // The same library (and so the same handler) SDL's ALSA driver loads.
    library_ = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!library_) return;
    setHandler_ = dlsym(library_, "snd_lib_error_set_handler");
    if (setHandler_) Setter(setHandler_)(IgnoreAlsaError);
}

QuietAlsa::~QuietAlsa() {
    if (setHandler_) Setter(setHandler_)(nullptr);  // ALSA's default: print to stderr
    if (library_) dlclose(library_);
}

}  // namespace platform
