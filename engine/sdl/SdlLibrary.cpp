// SDL is opened when a window or a sound device first asks for it, not when the program
// starts: the library and the many it needs (X11, Wayland, PulseAudio and theirs) take
// milliseconds to map and bind, and a headless run uses none of them. These are the SDL calls
// the engine makes; each looks its function up once. Without the library SDL_InitSubSystem
// fails and SDL_GetError says why, so a window or sound device reports it as any SDL failure.

#include <SDL.h>
#include <dlfcn.h>

#include <string>

namespace {

// Holds the result of the one attempt to open SDL: a handle, or the reason there is none. No
// destructor closes the handle, so the function pointers cached below stay valid until the process
// ends.
struct Library {
    void* handle = nullptr;
    std::string error;
    Library() {
        // RTLD_NOW resolves the library's symbols here, so an unresolved one fails the load
        // instead of a later call. RTLD_LOCAL keeps its names out of the global lookup scope; they
        // are reached through the handle.
        handle = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            // dlerror() clears its message as it returns it, so it is read once and kept. It may
            // also be null, and then the file name stands in.
            const char* why = dlerror();
            error = std::string("cannot load SDL: ") + (why ? why : "libSDL2-2.0.so.0");
        }
    }
};

// The static is built on the first call, even when several threads race for it. A failed load is
// remembered too: later calls see the null handle and do not try again.
Library& library() {
    static Library lib;
    return lib;
}

// Looks `name` up and gives it type F, unchecked: the caller must pair the name with the right
// signature. dlsym searches from the handle, so it finds SDL's function and not the one of the
// same name defined below. The result is null without the library or the symbol.
template <class F>
F function(const char* name) {
    Library& lib = library();
    return lib.handle ? reinterpret_cast<F>(dlsym(lib.handle, name)) : nullptr;
}

// Calls the library's `name`, whose stand-in here is `Self`; without it, returns what a
// function of its type returns for nothing (no window, no device, no event).
template <auto Self, class... A>
auto call(const char* name, A... args) {
    // Self is a template argument, so each SDL function gets its own instantiation and its own
    // `fn`. Without it, two functions of the same type, such as SDL_NumJoysticks and
    // SDL_NumSensors, would share one pointer.
    static const auto fn = function<decltype(Self)>(name);  // looked up once
    using R = decltype(fn(args...));
    // R() is the zero of the return type: null for SDL_CreateWindow, 0 for SDL_PollEvent,
    // SDL_FALSE for SDL_IsGameController. It is valid for void as well, so one template serves
    // both kinds.
    if (!fn) return R();
    return fn(args...);
}

}  // namespace

extern "C" {

// Does not go through call(), whose fallback of 0 would mean success in SDL; -1 makes the caller
// take its failure path.
int SDLCALL SDL_InitSubSystem(Uint32 flags) {
    static const auto fn = function<decltype(&SDL_InitSubSystem)>("SDL_InitSubSystem");
    return fn ? fn(flags) : -1;
}

const char* SDLCALL SDL_GetError(void) {
    static const auto fn = function<decltype(&SDL_GetError)>("SDL_GetError");
    // The text belongs to the static Library, so the pointer stays valid after the return.
    return fn ? fn() : library().error.c_str();
}

void SDLCALL SDL_CloseAudioDevice(SDL_AudioDeviceID dev) {
    return call<&SDL_CloseAudioDevice>("SDL_CloseAudioDevice", dev);
}

SDL_Window* SDLCALL SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
    return call<&SDL_CreateWindow>("SDL_CreateWindow", title, x, y, w, h, flags);
}

void SDLCALL SDL_DestroyWindow(SDL_Window* window) {
    return call<&SDL_DestroyWindow>("SDL_DestroyWindow", window);
}

void SDLCALL SDL_DisableScreenSaver(void) {
    return call<&SDL_DisableScreenSaver>("SDL_DisableScreenSaver");
}

void SDLCALL SDL_EnableScreenSaver(void) {
    return call<&SDL_EnableScreenSaver>("SDL_EnableScreenSaver");
}

SDL_GLContext SDLCALL SDL_GL_CreateContext(SDL_Window* window) {
    return call<&SDL_GL_CreateContext>("SDL_GL_CreateContext", window);
}

void SDLCALL SDL_GL_DeleteContext(SDL_GLContext context) {
    return call<&SDL_GL_DeleteContext>("SDL_GL_DeleteContext", context);
}

void SDLCALL SDL_GL_GetDrawableSize(SDL_Window* window, int* w, int* h) {
    return call<&SDL_GL_GetDrawableSize>("SDL_GL_GetDrawableSize", window, w, h);
}

void* SDLCALL SDL_GL_GetProcAddress(const char* proc) {
    return call<&SDL_GL_GetProcAddress>("SDL_GL_GetProcAddress", proc);
}

int SDLCALL SDL_GL_MakeCurrent(SDL_Window* window, SDL_GLContext context) {
    return call<&SDL_GL_MakeCurrent>("SDL_GL_MakeCurrent", window, context);
}

int SDLCALL SDL_GL_SetAttribute(SDL_GLattr attr, int value) {
    return call<&SDL_GL_SetAttribute>("SDL_GL_SetAttribute", attr, value);
}

int SDLCALL SDL_GL_SetSwapInterval(int interval) {
    return call<&SDL_GL_SetSwapInterval>("SDL_GL_SetSwapInterval", interval);
}

void SDLCALL SDL_GL_SwapWindow(SDL_Window* window) {
    return call<&SDL_GL_SwapWindow>("SDL_GL_SwapWindow", window);
}

void SDLCALL SDL_GameControllerClose(SDL_GameController* gamecontroller) {
    return call<&SDL_GameControllerClose>("SDL_GameControllerClose", gamecontroller);
}

SDL_Joystick* SDLCALL SDL_GameControllerGetJoystick(SDL_GameController* gamecontroller) {
    return call<&SDL_GameControllerGetJoystick>("SDL_GameControllerGetJoystick", gamecontroller);
}

SDL_GameController* SDLCALL SDL_GameControllerOpen(int joystick_index) {
    return call<&SDL_GameControllerOpen>("SDL_GameControllerOpen", joystick_index);
}

const char* SDLCALL SDL_GetCurrentAudioDriver(void) {
    return call<&SDL_GetCurrentAudioDriver>("SDL_GetCurrentAudioDriver");
}

int SDLCALL SDL_GetCurrentDisplayMode(int displayIndex, SDL_DisplayMode* mode) {
    return call<&SDL_GetCurrentDisplayMode>("SDL_GetCurrentDisplayMode", displayIndex, mode);
}

int SDLCALL SDL_GetDisplayUsableBounds(int displayIndex, SDL_Rect* rect) {
    return call<&SDL_GetDisplayUsableBounds>("SDL_GetDisplayUsableBounds", displayIndex, rect);
}

int SDLCALL SDL_GetWindowDisplayIndex(SDL_Window* window) {
    return call<&SDL_GetWindowDisplayIndex>("SDL_GetWindowDisplayIndex", window);
}

Uint32 SDLCALL SDL_GetWindowFlags(SDL_Window* window) {
    return call<&SDL_GetWindowFlags>("SDL_GetWindowFlags", window);
}

void SDLCALL SDL_GetWindowSize(SDL_Window* window, int* w, int* h) {
    return call<&SDL_GetWindowSize>("SDL_GetWindowSize", window, w, h);
}

SDL_bool SDLCALL SDL_IsGameController(int joystick_index) {
    return call<&SDL_IsGameController>("SDL_IsGameController", joystick_index);
}

SDL_JoystickID SDLCALL SDL_JoystickInstanceID(SDL_Joystick* joystick) {
    return call<&SDL_JoystickInstanceID>("SDL_JoystickInstanceID", joystick);
}

// Without the library the count is 0, so a loop over the devices does not run.
int SDLCALL SDL_NumJoysticks(void) { return call<&SDL_NumJoysticks>("SDL_NumJoysticks"); }
int SDLCALL SDL_NumSensors(void) { return call<&SDL_NumSensors>("SDL_NumSensors"); }
// SDL gives out device ids above 0 and returns 0 for failure, so the fallback reads as a failed
// open.
SDL_AudioDeviceID SDLCALL SDL_OpenAudioDevice(const char* device, int iscapture,
                                              const SDL_AudioSpec* desired, SDL_AudioSpec* obtained,
                                              int allowed_changes) {
    return call<&SDL_OpenAudioDevice>("SDL_OpenAudioDevice", device, iscapture, desired, obtained,
                                      allowed_changes);
}

void SDLCALL SDL_PauseAudioDevice(SDL_AudioDeviceID dev, int pause_on) {
    return call<&SDL_PauseAudioDevice>("SDL_PauseAudioDevice", dev, pause_on);
}

// 0 means no event is waiting, so without the library a polling loop ends at once, with `event`
// unwritten.
int SDLCALL SDL_PollEvent(SDL_Event* event) { return call<&SDL_PollEvent>("SDL_PollEvent", event); }

void SDLCALL SDL_QuitSubSystem(Uint32 flags) {
    return call<&SDL_QuitSubSystem>("SDL_QuitSubSystem", flags);
}

void SDLCALL SDL_SensorClose(SDL_Sensor* sensor) {
    return call<&SDL_SensorClose>("SDL_SensorClose", sensor);
}

SDL_SensorType SDLCALL SDL_SensorGetDeviceType(int device_index) {
    return call<&SDL_SensorGetDeviceType>("SDL_SensorGetDeviceType", device_index);
}

SDL_Sensor* SDLCALL SDL_SensorOpen(int device_index) {
    return call<&SDL_SensorOpen>("SDL_SensorOpen", device_index);
}

int SDLCALL SDL_SetWindowFullscreen(SDL_Window* window, Uint32 flags) {
    return call<&SDL_SetWindowFullscreen>("SDL_SetWindowFullscreen", window, flags);
}

void SDLCALL SDL_SetWindowSize(SDL_Window* window, int w, int h) {
    return call<&SDL_SetWindowSize>("SDL_SetWindowSize", window, w, h);
}

void SDLCALL SDL_SetWindowTitle(SDL_Window* window, const char* title) {
    return call<&SDL_SetWindowTitle>("SDL_SetWindowTitle", window, title);
}
}
