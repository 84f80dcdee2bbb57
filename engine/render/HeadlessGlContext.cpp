/*
 * Builds the process's windowless OpenGL 3.3 core context through EGL; the Emscripten build
 * instead reports an error and its makeCurrent does nothing. Elsewhere acquire goes from display
 * to configuration, context and entry points in a fixed order, and a step it cannot do without
 * ends it with a reason. The outcome is kept in statics, so later calls get the same context or
 * the same reason. When the context already exists, acquire uses makeCurrent to bind it to the
 * calling thread and reload the entry points.
 */
#include "render/HeadlessGlContext.h"

#ifdef __EMSCRIPTEN__

namespace nitro {

// A browser offers no OpenGL without a canvas: the page's canvas is the one context.
HeadlessGlContext* HeadlessGlContext::acquire(std::string* error) {
    if (error) *error = "a browser has no off-screen OpenGL context";
    return nullptr;
}

void HeadlessGlContext::makeCurrent() {}

}  // namespace nitro

#else

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>
#include <mutex>

#include "render/GlApi.h"

namespace nitro {

namespace {

void* eglProc(const char* name) { return reinterpret_cast<void*>(eglGetProcAddress(name)); }

// Matches whole names in a space-separated list: "EGL_KHR_surfaceless" is found inside
// "EGL_KHR_surfaceless_context", but the "_" after it rejects the hit and the search goes on
// behind it. A null list has no extensions.
bool hasExtension(const char* list, const char* ext) {
    if (!list) return false;
    size_t n = std::strlen(ext);
    for (const char* p = list; (p = std::strstr(p, ext)); p += n)
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    return false;
}

}  // namespace

HeadlessGlContext* HeadlessGlContext::acquire(std::string* error) {
    // Held for the whole attempt, so a second thread waits and then finds either the context or
    // the failure.
    static std::mutex mutex;
    static HeadlessGlContext* instance = nullptr;
    static std::string failure;
    std::lock_guard lock(mutex);
    if (instance) {
        instance->makeCurrent();
        return instance;
    }
    if (!failure.empty()) {
        if (error) *error = failure;
        return nullptr;
    }
    auto fail = [&](std::string why) -> HeadlessGlContext* {
        failure = std::move(why);
        if (error) *error = failure;
        return nullptr;
    };

    EGLDisplay display = EGL_NO_DISPLAY;
    // Without a display this asks for the client extensions, and an EGL that does not know the
    // query returns null.
    const char* clientExt = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    // The surfaceless platform needs no window system, so it is tried before the default display.
    if (getPlatformDisplay && hasExtension(clientExt, "EGL_MESA_platform_surfaceless"))
        display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (display == EGL_NO_DISPLAY) return fail("no EGL display");
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) return fail("EGL cannot be initialised");
    const char* ext = eglQueryString(display, EGL_EXTENSIONS);
    // Needed because the context is made current below with no surface to draw to or read from.
    if (!hasExtension(ext, "EGL_KHR_surfaceless_context"))
        return fail("EGL has no surfaceless contexts");
    // EGL starts out bound to OpenGL ES, so this must come before eglCreateContext.
    if (!eglBindAPI(EGL_OPENGL_API)) return fail("EGL has no desktop OpenGL");

    EGLConfig config = nullptr;
    EGLint count = 0;
    const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
    eglChooseConfig(display, configAttribs, &config, 1, &count);
    // The count also stays 0 if the call itself fails. A context can then still be made without a
    // configuration if either extension allows it.
    if (count == 0) {
        if (!hasExtension(ext, "EGL_KHR_no_config_context") &&
            !hasExtension(ext, "EGL_MESA_configless_context"))
            return fail("EGL offers no OpenGL configuration");
        config = nullptr;  // EGL_NO_CONFIG_KHR
    }
    const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION,
                                     3,
                                     EGL_CONTEXT_MINOR_VERSION,
                                     3,
                                     EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                     EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                     EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
    if (context == EGL_NO_CONTEXT) return fail("EGL cannot create an OpenGL 3.3 core context");
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        eglDestroyContext(display, context);
        return fail("the EGL context cannot be made current");
    }
    const char* missing = nullptr;
    if (!gl::load(eglProc, &missing)) {
        // A context that is still current is not destroyed until it is released, so it is unbound
        // first.
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display, context);
        return fail(std::string("OpenGL lacks ") + missing);
    }
    // Set only after the last step that can fail, so no caller gets a half-made context.
    instance = new HeadlessGlContext();
    instance->display_ = display;
    instance->context_ = context;
    return instance;
}

void HeadlessGlContext::makeCurrent() {
    if (eglGetCurrentContext() != context_)
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
    // The window's context may have loaded its own entry points since.
    gl::load(eglProc);
}

}  // namespace nitro

#endif  // __EMSCRIPTEN__
