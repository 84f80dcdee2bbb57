#include "render/GlApi.h"

namespace nitro::gl {

#define NITRO_GL_DEFINE(type, name) type name = nullptr;
NITRO_GL_FUNCTIONS(NITRO_GL_DEFINE)
#undef NITRO_GL_DEFINE

bool load(ProcLoader loader, const char** missing) {
    // Entry points stay valid while the loader's library is loaded: skip a repeated load.
    static ProcLoader loadedBy = nullptr;
    if (loader == loadedBy) return true;
    loadedBy = nullptr;
#define NITRO_GL_LOAD(type, name)                      \
    name = reinterpret_cast<type>(loader("gl" #name)); \
    if (!name) {                                       \
        if (missing) *missing = "gl" #name;            \
        return false;                                  \
    }
    NITRO_GL_FUNCTIONS(NITRO_GL_LOAD)
#undef NITRO_GL_LOAD
    loadedBy = loader;
    return true;
}

}  // namespace nitro::gl
