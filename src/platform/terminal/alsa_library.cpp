#include "platform/terminal/alsa_library.h"

#include <dlfcn.h>

namespace qw {

namespace {

// The library's run-time name: the one its development files link against.
constexpr const char* kLibrary = "libasound.so.2";

const AlsaLibrary* Load() {
  // Kept for the rest of the run: its plugins and their threads may outlive
  // any one output.
  void* handle = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    return nullptr;
  }
  static AlsaLibrary library;
  bool complete = true;
#define QW_ALSA_FUNCTION(name)                                        \
  library.name =                                                      \
      reinterpret_cast<decltype(library.name)>(dlsym(handle, #name)); \
  complete = complete && library.name != nullptr;
#include "platform/terminal/alsa_functions.inc"
#undef QW_ALSA_FUNCTION
  return complete ? &library : nullptr;
}

}  // namespace

const AlsaLibrary* Alsa() {
  static const AlsaLibrary* const library = Load();
  return library;
}

}  // namespace qw
