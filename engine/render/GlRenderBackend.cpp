/*
 * Draws lists of items as instanced OpenGL draws and hands the finished picture on. beginFrame()
 * or beginWindowFrame() chooses the frame's target, drawView() draws into whichever target is
 * current, and readPixels(), readScaled() or present() take the picture from it. Views between
 * beginScaledViews() and endScaledViews() go to a separate target that is then stretched over the
 * frame's. Meshes and textures are uploaded when their version changes and freed some time after
 * their owner dies. The drawing methods share a cache of GL state, so code that changes that state
 * directly must update the cache or mark it unknown.
 */
#include "render/GlRenderBackend.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "core/Log.h"
#include "core/Text.h"
#include "render/GlApi.h"

namespace nitro {

namespace {

// Must agree with the five vec4 inputs at locations 4 to 8 of the surface vertex shader and with
// the packing in drawItems(): 12 + 4 + 4 floats, 80 bytes per instance.
constexpr int kInstanceFloats = 20;  // three model rows, tint, texture scale and offset
// First of five consecutive locations fed once per instance; 0 to 3 below it are the per-vertex
// ones.
constexpr GLuint kAttrInstance = 4;
// Upper limit on the filtering asked for; texture() takes the smaller of this and the driver's
// maximum.
constexpr float kAnisotropy = 4.0f;
// A negative bias picks a larger mipmap level: a surface that would sample level 2 samples level
// 1.25 instead.
constexpr float kSoftwareLodBias = -0.75f;

// The model matrix arrives as three rows, its fourth being 0 0 0 1, so each world coordinate is
// one dot product. uFog holds mode, start, end and density; mode 1 is linear, 2 exponential, 3
// exponential squared. The factor is 1 for no fog and 0 for full fog: linear fog from 10 to 50
// gives (50 - 20) / 40 = 0.75 at distance 20. The PIXEL_FOG build passes the factor on instead of
// blending here.
const char* kSurfaceVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aTint;
layout(location = 8) in vec4 aTexST;
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec4 uFog;
uniform vec3 uFogColor;
uniform int uLit;
out vec4 vColor;
out vec2 vUv;
#ifdef PIXEL_FOG
out float vFog;
#endif
void main() {
    vec4 p = vec4(aPosition, 1.0);
    vec3 world = vec3(dot(aModel0, p), dot(aModel1, p), dot(aModel2, p));
    gl_Position = uViewProj * vec4(world, 1.0);
    vec4 color = aColor * aTint;
    if (uLit != 0) {
        // Normals go through the inverse transpose of the model's 3x3 part. For rotation
        // times scale (what transforms hold) that is each column over its squared length.
        vec3 c0 = vec3(aModel0.x, aModel1.x, aModel2.x);
        vec3 c1 = vec3(aModel0.y, aModel1.y, aModel2.y);
        vec3 c2 = vec3(aModel0.z, aModel1.z, aModel2.z);
        vec3 n = c0 * (aNormal.x / max(dot(c0, c0), 1e-20)) + c1 * (aNormal.y / max(dot(c1, c1), 1e-20)) +
                 c2 * (aNormal.z / max(dot(c2, c2), 1e-20));
        float len = length(n);
        n = len > 1e-12 ? n / len : vec3(0.0, 1.0, 0.0);
        float diffuse = max(dot(n, -uLightDir), 0.0);
        color.rgb *= uAmbient + uLightColor * diffuse;
    }
    vUv = aUv * aTexST.xy + aTexST.zw;
    float fog = 1.0;
    if (uFog.x > 0.5) {
        float d = length(world - uCameraPos);
        if (uFog.x < 1.5) fog = clamp((uFog.z - d) / max(uFog.z - uFog.y, 1e-4), 0.0, 1.0);
        else if (uFog.x < 2.5) fog = exp(-uFog.w * d);
        else { float e = uFog.w * d; fog = exp(-e * e); }
    }
#ifdef PIXEL_FOG
    vFog = fog;
#else
    color.rgb = mix(uFogColor, color.rgb, fog);
#endif
    vColor = color;
}
)";

// The surface program comes in builds for what a draw needs (SurfaceKind): software
// rasterisers run every instruction of a fragment shader at every pixel, both sides of a
// branch included, so the cheapest build that draws the same picture is chosen per draw.
// Untextured surfaces are fogged per vertex (their colour is flat over a face, so blending it
// towards the fog colour at the corners is the same as at each pixel).
const char* kSurfaceFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
#ifdef PIXEL_FOG
in float vFog;
uniform vec3 uFogColor;
#endif
void main() {
#ifdef TEXTURED
    vec4 c = texture(uTexture, vUv) * vColor;
#else
    vec4 c = vColor;
#endif
#ifdef PIXEL_FOG
    c.rgb = mix(uFogColor, c.rgb, vFog);
#endif
    fragColor = c;
}
)";

// Makes one triangle that covers the whole picture without a vertex buffer: vertices 0, 1 and 2
// land on (-1, -1), (3, -1) and (-1, 3), and the parts outside are clipped. The blur and stretch
// programs both use it.
const char* kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The sky's gradient is worked out per vertex of a grid over the picture (kSkyColumns x
// kSkyRows cells) and blended between them: software rasterisers pay for every instruction of
// a fragment shader at every pixel the sky shows, and the gradient is smooth enough that rows a
// few dozen pixels apart stay within a step or two of 256 of the exact colour. The view ray of
// a point of the picture is the far point under it (an affine function of the screen position
// in homogeneous coordinates) seen from the camera.
constexpr int kSkyColumns = 2, kSkyRows = 32;

// Builds the grid from gl_VertexID alone, six vertices a cell. In a 2 x 32 grid, vertex 20 is
// corner 2 of cell 3, so grid point (2, 2), which is (1, -0.875) on screen. Directions below the
// horizon clamp to the horizon colour, and the top colour is reached where the ray's unit y is
// 0.6; halfway there, t = 0.5 is eased to 0.75. A z equal to w puts the sky at depth 1.
const char* kSkyGridVertex = R"(#version 330 core
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
uniform vec4 uTop;
uniform vec4 uHorizon;
uniform int uOrtho;
uniform ivec2 uGrid;
out vec4 vColor;
void main() {
    // Two triangles a cell, corners in this order.
    const ivec2 corners[6] = ivec2[6](ivec2(0, 0), ivec2(1, 0), ivec2(1, 1), ivec2(0, 0),
                                      ivec2(1, 1), ivec2(0, 1));
    int cell = gl_VertexID / 6;
    ivec2 g = ivec2(cell % uGrid.x, cell / uGrid.x) + corners[gl_VertexID % 6];
    vec2 p = vec2(g) / vec2(uGrid) * 2.0 - 1.0;
    float t;
    if (uOrtho != 0) {
        // An orthographic view looks one way only: grade over the picture's height instead.
        t = p.y * 0.5 + 0.5;
    } else {
        vec4 far = uInvViewProj * vec4(p, 1.0, 1.0);
        vec3 dir = far.xyz / far.w - uCameraPos;
        t = clamp(dir.y * inversesqrt(dot(dir, dir)) / 0.6, 0.0, 1.0);
        t = t * (2.0 - t);
    }
    vColor = vec4(mix(uHorizon.rgb, uTop.rgb, t), 1.0);
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The gradient comes from the interpolation of vColor between grid vertices, so nothing is left to
// compute per pixel.
const char* kColorFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

// Nine taps of a Gaussian in five fetches (neighbouring taps share one bilinear fetch).
const char* kBlurFragment = R"(#version 330 core
in vec2 vNdc;
uniform sampler2D uSource;
uniform vec4 uStep;
out vec4 fragColor;
void main() {
    vec2 uv = vNdc * 0.5 + 0.5;
    vec2 d1 = uStep.xy * 1.3846153846, d2 = uStep.xy * 3.2307692308;
    vec4 c = texture(uSource, uv) * 0.2270270270;
    c += (texture(uSource, uv + d1) + texture(uSource, uv - d1)) * 0.3162162162;
    c += (texture(uSource, uv + d2) + texture(uSource, uv - d2)) * 0.0702702703;
    fragColor = vec4(c.rgb, 1.0);
}
)";

// The shaders are written for OpenGL 3.3 core; OpenGL ES 3.0 (WebGL 2) reads the same text
// under its own version line, with the precision it leaves to the program.
// `defines` ("#define X\n" lines) go right after the version line.
std::string forContext(const char* src, std::string_view defines = {}) {
    // Has to match a shader's first line exactly. Text that starts otherwise is returned
    // unchanged, without the defines.
    constexpr std::string_view kCore = "#version 330 core\n";
    std::string_view text(src);
    if (!text.starts_with(kCore)) return std::string(text);
    const std::string_view head =
        gl::kEmbeddedGl ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : kCore;
    // GLSL wants the version line before anything else, so the defines can only go in after the
    // head.
    return std::string(head) + std::string(defines) + std::string(text.substr(kCore.size()));
}

// Stretches a smaller picture over the target, smoothly (the 3D view drawn at a lower
// resolution). Far cheaper for software rasterisers than a scaled framebuffer blit.
const char* kStretchFragment = R"(#version 330 core
in vec2 vNdc;
uniform sampler2D uSource;
out vec4 fragColor;
void main() {
    fragColor = vec4(texture(uSource, vNdc * 0.5 + 0.5).rgb, 1.0);
}
)";

// Returns 0 on failure with the driver's log in *error, if given, and leaves no shader object
// behind. On success the caller owns the shader.
GLuint compile(GLenum type, const char* src, std::string* error, std::string_view defines = {}) {
    GLuint s = gl::CreateShader(type);
    // Kept in a named string because text points into it until ShaderSource has copied it. The
    // null length array there means the text ends at its terminating zero.
    const std::string source = forContext(src, defines);
    const char* text = source.c_str();
    gl::ShaderSource(s, 1, &text, nullptr);
    gl::CompileShader(s);
    GLint ok = 0;
    gl::GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // Zeroed so that it reads as an empty string if the driver writes no log.
        char log[2048] = {};
        gl::GetShaderInfoLog(s, sizeof(log), nullptr, log);
        if (error) *error = std::string("shader compile failed: ") + log;
        gl::DeleteShader(s);
        return 0;
    }
    return s;
}

// `defines` go into both stages.
GLuint link(const char* vs, const char* fs, std::string* error, std::string_view defines = {}) {
    GLuint v = compile(GL_VERTEX_SHADER, vs, error, defines);
    if (!v) return 0;
    GLuint f = compile(GL_FRAGMENT_SHADER, fs, error, defines);
    if (!f) {
        // The vertex stage compiled, but nothing else will free it on this path.
        gl::DeleteShader(v);
        return 0;
    }
    GLuint p = gl::CreateProgram();
    gl::AttachShader(p, v);
    gl::AttachShader(p, f);
    gl::LinkProgram(p);
    // An attached shader is only marked for deletion, so it goes when the program does. Deleting
    // both here leaves the program as the one object to manage, whether or not linking succeeds.
    gl::DeleteShader(v);
    gl::DeleteShader(f);
    GLint ok = 0;
    gl::GetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        gl::GetProgramInfoLog(p, sizeof(log), nullptr, log);
        if (error) *error = std::string("shader link failed: ") + log;
        gl::DeleteProgram(p);
        return 0;
    }
    return p;
}

// One vertex as it lies in the vertex buffer, 36 bytes: position at 0, normal at 12, uv at 24,
// colour at 32. mesh() describes this layout to GL through offsetof, so a new field also needs an
// attribute there and an input in the shader.
struct Vertex {
    float position[3];
    float normal[3];
    float uv[2];
    uint8_t color[4];
};

// v is clamped to 0..1, so adding a half before the cast rounds to nearest.
uint8_t byte(float v) {
    // For example 0.5 gives 127.5, which becomes 128 after the half is added and the fraction cut
    // off.
    const float scaled = std::clamp(v, 0.0f, 1.0f) * 255.0f;
    return static_cast<uint8_t>(scaled + 0.5f);  // NOLINT(bugprone-incorrect-roundings)
}

}  // namespace

// The builds of the surface program, by what a draw needs.
enum SurfaceKind { kUntextured, kTexturedClear, kTexturedFogged, kSurfaceKinds };
// Indexed by SurfaceKind, so the order must follow the enum. Without PIXEL_FOG the vertex shader
// blends the fog itself.
constexpr const char* kSurfaceDefines[kSurfaceKinds] = {
    "", "#define TEXTURED 1\n", "#define TEXTURED 1\n#define PIXEL_FOG 1\n"};

// One build of the surface program with its uniform locations. A uniform that a build does not use
// has location -1, which GL ignores on writes; that lets setSurfaceUniforms() treat every build
// alike, though the untextured one has no uTexture, for example.
struct SurfaceProgram {
    GLuint program = 0;
    GLint uViewProj = -1, uCameraPos = -1, uLightDir = -1, uLightColor = -1, uAmbient = -1,
          uFog = -1, uLit = -1, uTexture = -1, uFogColor = -1;
};

// Owns the GL programs. The destructor of this struct frees nothing: release() must be called
// while the context is current.
struct GlRenderBackend::Programs {
    SurfaceProgram surface[kSurfaceKinds];
    GLuint sky = 0, blur = 0, stretch = 0;
    GLint bSource = -1, bStep = -1, stSource = -1;
    // GL ignores program 0, so create() can call this on a set that is only partly built.
    void release() {
        for (SurfaceProgram& sp : surface) gl::DeleteProgram(sp.program);
        gl::DeleteProgram(sky);
        gl::DeleteProgram(blur);
        gl::DeleteProgram(stretch);
    }
    // Uniform locations of the sky program; those starting with b belong to the blur and those
    // with st to the stretch.
    GLint sInvViewProj = -1, sCameraPos = -1, sTop = -1, sHorizon = -1, sOrtho = -1, sGrid = -1;
};

// The GPU copy of one mesh, found by the mesh's address. The weak owner does not keep the mesh
// alive; it shows when the address no longer stands for the mesh that was uploaded.
struct GlRenderBackend::GpuMesh {
    std::weak_ptr<Mesh> owner;
    // Version last uploaded. It starts at 0, so the first upload depends on Mesh::version() being
    // something else.
    uint64_t version = 0;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    // Sizes of the storage allocated, which for a dynamic mesh can be larger than the data now in
    // it.
    size_t vboBytes = 0, iboBytes = 0;
};

// The GPU copy of one texture, kept by address and version in the same way as GpuMesh.
struct GlRenderBackend::GpuTexture {
    std::weak_ptr<Texture> owner;
    uint64_t version = 0;
    GLuint id = 0;
};

// Two quarter-size pictures the blur passes bounce between.
struct GlRenderBackend::BlurBuffers {
    // Zero until blurView() first builds the buffers, so that its size check fails and it creates
    // them.
    int width = 0, height = 0;
    GLuint fbo[2] = {0, 0}, texture[2] = {0, 0};
    // Zeroes the names as well, since the struct lives on and may be released again; GL ignores
    // name 0.
    void release() {
        gl::DeleteFramebuffers(2, fbo);
        gl::DeleteTextures(2, texture);
        fbo[0] = fbo[1] = texture[0] = texture[1] = 0;
    }
};

// The lists a mesh is copied into on its way to the GPU, kept so that meshes that change
// every frame (text, trails) upload without allocating.
struct GlRenderBackend::Uploads {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
};

// A picture to draw or copy into, in three forms: target() gives it a colour texture and a depth
// buffer, scaleTarget() a colour renderbuffer alone, and the window target owns no GL objects and
// keeps fbo 0, the window itself.
struct GlRenderBackend::Target {
    int width = 0, height = 0;
    GLuint fbo = 0, color = 0, depth = 0;
    GLuint colorTexture = 0;  // instead of the colour renderbuffer, where it is sampled
    // Frame number of the last request for this target; target() drops the one with the lowest.
    uint64_t lastUsed = 0;
    // Serves each form of target because GL skips names that are 0. The names are not reset, so
    // the target must be dropped afterwards.
    void release() {
        gl::DeleteFramebuffers(1, &fbo);
        gl::DeleteRenderbuffers(1, &color);
        gl::DeleteRenderbuffers(1, &depth);
        gl::DeleteTextures(1, &colorTexture);
    }
};

// Gives "renderer, OpenGL version", with "?" for a string GL does not return, as happens without a
// current context. create() also searches the result for the names of software rasterisers.
std::string GlRenderBackend::describeContext() {
    auto s = [](GLenum e) {
        const GLubyte* v = gl::GetString(e);
        return v ? std::string(reinterpret_cast<const char*>(v)) : std::string("?");
    };
    return s(GL_RENDERER) + ", OpenGL " + s(GL_VERSION);
}

// Needs a current context. Returns null if a program fails to compile or link, after releasing
// those already built, with the reason in *error if given.
std::unique_ptr<GlRenderBackend> GlRenderBackend::create(std::string* error) {
    std::unique_ptr<GlRenderBackend> b(new GlRenderBackend());
    auto p = std::make_unique<Programs>();
    auto u = [](GLuint prog, const char* name) { return gl::GetUniformLocation(prog, name); };
    for (int kind = 0; kind < kSurfaceKinds; ++kind) {
        SurfaceProgram& sp = p->surface[kind];
        sp.program = link(kSurfaceVertex, kSurfaceFragment, error, kSurfaceDefines[kind]);
        if (!sp.program) {
            p->release();
            return nullptr;
        }
        sp.uViewProj = u(sp.program, "uViewProj");
        sp.uCameraPos = u(sp.program, "uCameraPos");
        sp.uLightDir = u(sp.program, "uLightDir");
        sp.uLightColor = u(sp.program, "uLightColor");
        sp.uAmbient = u(sp.program, "uAmbient");
        sp.uFog = u(sp.program, "uFog");
        sp.uLit = u(sp.program, "uLit");
        sp.uTexture = u(sp.program, "uTexture");
        sp.uFogColor = u(sp.program, "uFogColor");
    }
    // Each program is linked only if the one before it succeeded. Testing the last therefore
    // covers all three, and *error keeps the message of the first failure.
    p->sky = link(kSkyGridVertex, kColorFragment, error);
    if (p->sky) p->blur = link(kSkyVertex, kBlurFragment, error);
    if (p->blur) p->stretch = link(kSkyVertex, kStretchFragment, error);
    if (!p->stretch) {
        p->release();
        return nullptr;
    }
    p->sInvViewProj = u(p->sky, "uInvViewProj");
    p->sCameraPos = u(p->sky, "uCameraPos");
    p->sTop = u(p->sky, "uTop");
    p->sHorizon = u(p->sky, "uHorizon");
    p->sOrtho = u(p->sky, "uOrtho");
    p->sGrid = u(p->sky, "uGrid");
    p->bSource = u(p->blur, "uSource");
    p->bStep = u(p->blur, "uStep");
    p->stSource = u(p->stretch, "uSource");
    b->programs_ = std::move(p);

    gl::GenBuffers(1, &b->instanceBuffer_);
    // A core profile refuses to draw without a vertex array bound, even where the shader reads
    // nothing but gl_VertexID. This one stays empty for the sky, blur and stretch draws.
    gl::GenVertexArrays(1, &b->emptyVao_);
    // One white pixel that stands for "no texture": texture() returns its id for such items, and
    // drawItems() compares against that id to choose the untextured build.
    gl::GenTextures(1, &b->whiteTexture_);
    gl::BindTexture(GL_TEXTURE_2D, b->whiteTexture_);
    const uint8_t white[4] = {255, 255, 255, 255};
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // ~0u stands for "unknown" in the cache, so the next draw binds its texture whatever it is.
    // The bind above did not go through the cache.
    b->boundTexture_ = ~0u;
    // Core since 4.6, an extension (with the same numbers) before.
    std::string renderer = describeContext();
    bool software = renderer.find("llvmpipe") != std::string::npos ||
                    renderer.find("softpipe") != std::string::npos ||
                    renderer.find("SwiftShader") != std::string::npos;
    GLint extensions = 0;
    gl::GetIntegerv(GL_NUM_EXTENSIONS, &extensions);
    // Skipped for software rasterisers, which leaves maxAnisotropy_ at its initial value;
    // texture() decides by it between anisotropic filtering and a level-of-detail bias.
    for (GLint i = 0; i < extensions && !software; ++i) {
        const GLubyte* e = gl::GetStringi(GL_EXTENSIONS, static_cast<GLuint>(i));
        if (e && (std::strcmp(reinterpret_cast<const char*>(e),
                              "GL_EXT_texture_filter_anisotropic") == 0 ||
                  std::strcmp(reinterpret_cast<const char*>(e),
                              "GL_ARB_texture_filter_anisotropic") == 0)) {
            gl::GetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY, &b->maxAnisotropy_);
            break;
        }
    }
    // Empties GL's queue of errors, so that one raised during setup does not turn up at a later
    // check.
    while (gl::GetError() != GL_NO_ERROR) {
    }
    return b;
}

// Must run with the context current: the maps hold plain GL names, and destroying them would not
// free the objects on the GPU. The window target has no GL objects to release.
GlRenderBackend::~GlRenderBackend() {
    for (auto& [k, m] : meshes_) {
        gl::DeleteVertexArrays(1, &m->vao);
        gl::DeleteBuffers(1, &m->vbo);
        gl::DeleteBuffers(1, &m->ibo);
    }
    for (auto& [k, t] : textures_) gl::DeleteTextures(1, &t->id);
    for (auto& t : targets_) t->release();
    for (auto& t : scaleTargets_) t->release();
    gl::DeleteBuffers(1, &instanceBuffer_);
    gl::DeleteVertexArrays(1, &emptyVao_);
    gl::DeleteTextures(1, &whiteTexture_);
    // Null when create() gave up before handing the programs over.
    if (programs_) programs_->release();
    if (blur_) blur_->release();
}

// Finds or makes an off-screen target of this size, with sides below 1 raised to 1. A reused
// target still holds its old picture, and a new one has undefined contents, so callers must clear.
// The reference stays valid while the list grows because the list holds pointers; it ends when the
// target is dropped here.
GlRenderBackend::Target& GlRenderBackend::target(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    for (auto& c : targets_)
        if (c->width == width && c->height == height) {
            c->lastUsed = frame_;
            return *c;
        }
    // Keep a few sizes (the screen, a capture size, the 3D view's scale); drop the oldest
    // beyond that, never the target this frame is drawn into.
    if (targets_.size() >= 4) {
        // At most one of the four or more entries is the frame's target, so another one is always
        // found and the erase below has a valid iterator.
        auto oldest = targets_.end();
        for (auto it = targets_.begin(); it != targets_.end(); ++it)
            if (it->get() != frameTarget_ &&
                (oldest == targets_.end() || (*it)->lastUsed < (*oldest)->lastUsed))
                oldest = it;
        (*oldest)->release();
        targets_.erase(oldest);
    }
    auto nt = std::make_unique<Target>();
    nt->width = width;
    nt->height = height;
    gl::GenFramebuffers(1, &nt->fbo);
    // Colour in a texture, so a target drawn at a lower resolution can be stretched over
    // another by sampling it.
    gl::GenTextures(1, &nt->colorTexture);
    gl::BindTexture(GL_TEXTURE_2D, nt->colorTexture);
    // The bind above bypassed the cache.
    boundTexture_ = ~0u;
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   nullptr);
    // GL's default minifying filter expects mipmaps, and without them the texture would count as
    // incomplete when sampled. Linear filtering also smooths the stretch in endScaledViews().
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl::GenRenderbuffers(1, &nt->depth);
    gl::BindRenderbuffer(GL_RENDERBUFFER, nt->depth);
    gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    gl::BindFramebuffer(GL_FRAMEBUFFER, nt->fbo);
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, nt->colorTexture,
                             0);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, nt->depth);
    // Only logged: the target is still stored and returned.
    if (gl::CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::error(str("off-screen target ", width, "x", height, " is incomplete"));
    nt->lastUsed = frame_;
    targets_.push_back(std::move(nt));
    return *targets_.back();
}

// Clears at once, unlike the frame's own target, whose clear waits for settleFrameTarget().
void GlRenderBackend::bindAndClear(Target& t) {
    bind(t);
    clearCurrent();
}

// Makes t the target that drawing, reading and presenting act on. current_ does not own it.
void GlRenderBackend::bind(Target& t) {
    current_ = &t;
    // Others may have drawn with this context since the last frame: forget the cached state.
    blend_ = cull_ = zWrite_ = depthTest_ = lit_ = surfaceKind_ = -1;
    boundTexture_ = ~0u;
    gl::BindFramebuffer(GL_FRAMEBUFFER, t.fbo);
}

void GlRenderBackend::clearCurrent() {
    // A scissor box and write masks also limit glClear, and drawItems() leaves the scissor on, so
    // everything is opened up first.
    gl::Disable(GL_SCISSOR_TEST);
    gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl::DepthMask(GL_TRUE);
    // Follows the DepthMask call above; a stale value would make applyState() skip a change it
    // needs.
    zWrite_ = 1;
    gl::ClearColor(0, 0, 0, 1);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);  // depth clears to its default, 1
    // Clearing a scaled target leaves the frame's own clear still to be done.
    if (current_ == frameTarget_) frameClearPending_ = false;
}

// The frame's target is cleared when it is first drawn into or read, not at the start of the
// frame: when the 3D view goes to a smaller target first, the screen-sized one is then cleared
// in the same pass that draws over it (a software rasteriser pays for every pass over it).
void GlRenderBackend::settleFrameTarget() {
    // Call before anything draws into or reads the current target. It does nothing while a scaled
    // target is current, so the frame's clear stays pending until endScaledViews() returns to it.
    if (frameClearPending_ && current_ == frameTarget_) clearCurrent();
}

void GlRenderBackend::beginFrame(int width, int height) {
    ++frame_;
    stats_ = {};
    // target() never drops the frame's target. Forgetting last frame's first lets it be dropped if
    // this frame has another size.
    frameTarget_ = nullptr;
    frameTarget_ = &target(width, height);
    bind(*frameTarget_);
    frameClearPending_ = true;
    // Every 120th frame, about every two seconds at 60 frames a second.
    if (frame_ % 120 == 0) collectGarbage();
}

// The window's back buffer (framebuffer 0, with a depth buffer of its own) as the frame's
// target: a copy of every pixel fewer per frame than drawing off-screen and presenting it.
void GlRenderBackend::beginWindowFrame(int width, int height) {
    ++frame_;
    stats_ = {};
    // Only the size is ever filled in. Its fbo stays 0, which is the window's framebuffer, so
    // bind() works on it as on any other target.
    if (!windowTarget_) windowTarget_ = std::make_unique<Target>();
    windowTarget_->width = std::max(width, 1);
    windowTarget_->height = std::max(height, 1);
    frameTarget_ = windowTarget_.get();
    bind(*frameTarget_);
    frameClearPending_ = true;
    if (frame_ % 120 == 0) collectGarbage();
}

// Sends the following views to a target of this size until endScaledViews(); ignored outside a
// frame. If the size equals that of an off-screen frame target, target() returns that very target:
// the clear then counts as the frame's, and endScaledViews() finds nothing to do.
void GlRenderBackend::beginScaledViews(int width, int height) {
    if (!frameTarget_) return;
    bindAndClear(target(width, height));
}

// Returns to the frame's target and stretches the scaled picture over all of it. With keepDepth
// the depth values are carried over too, so that later views can be tested against what was drawn
// at the lower resolution.
void GlRenderBackend::endScaledViews(bool keepDepth) {
    if (!frameTarget_ || current_ == frameTarget_) return;
    // Taken before bind() makes the frame's target the current one.
    const int w = current_->width, h = current_->height;
    const int fw = frameTarget_->width, fh = frameTarget_->height;
    Target& scaled = *current_;
    bind(*frameTarget_);
    // Has to come before the copies below, because a pending clear would wipe both colour and
    // depth.
    settleFrameTarget();
    if (keepDepth) {
        gl::BindFramebuffer(GL_READ_FRAMEBUFFER, scaled.fbo);
        gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, frameTarget_->fbo);
        // GL accepts only nearest filtering for depth when copying between framebuffers.
        gl::BlitFramebuffer(0, 0, w, h, 0, 0, fw, fh, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
        gl::BindFramebuffer(GL_FRAMEBUFFER, frameTarget_->fbo);
    }
    gl::Viewport(0, 0, fw, fh);
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_BLEND);
    gl::Disable(GL_CULL_FACE);
    // Keeps the covering triangle from replacing the depth values just copied.
    gl::DepthMask(GL_FALSE);
    gl::UseProgram(programs_->stretch);
    gl::Uniform1i(programs_->stSource, 0);
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindTexture(GL_TEXTURE_2D, scaled.colorTexture);
    gl::BindVertexArray(emptyVao_);
    gl::DrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    // The calls above changed GL state without going through applyState(), so the cached values no
    // longer hold.
    blend_ = cull_ = zWrite_ = depthTest_ = lit_ = surfaceKind_ = -1;
    boundTexture_ = ~0u;
}

// Frees the GPU copies of meshes and textures whose owners are gone. Those that mesh() or
// texture() meets again under a reused address are replaced there at once.
void GlRenderBackend::collectGarbage() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second->owner.expired()) {
            gl::DeleteVertexArrays(1, &it->second->vao);
            gl::DeleteBuffers(1, &it->second->vbo);
            gl::DeleteBuffers(1, &it->second->ibo);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->owner.expired()) {
            gl::DeleteTextures(1, &it->second->id);
            // GL may give the same id to a new texture. With the old value still cached, the bind
            // of that new texture would be skipped.
            if (boundTexture_ == it->second->id) boundTexture_ = ~0u;
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

// Returns the GPU copy of m, which must not be null, uploading it first if it is new or its
// version has changed. It can leave another vertex array and array buffer bound, so callers bind
// their own afterwards.
GlRenderBackend::GpuMesh& GlRenderBackend::mesh(const std::shared_ptr<Mesh>& m) {
    // Inserts an empty slot if the mesh has none yet; it is filled below.
    auto& slot = meshes_[m.get()];
    if (slot && slot->owner.expired()) {
        // Another mesh now lives where a freed one was.
        gl::DeleteVertexArrays(1, &slot->vao);
        gl::DeleteBuffers(1, &slot->vbo);
        gl::DeleteBuffers(1, &slot->ibo);
        slot.reset();
    }
    if (!slot) {
        slot = std::make_unique<GpuMesh>();
        slot->owner = m;
        gl::GenVertexArrays(1, &slot->vao);
        gl::GenBuffers(1, &slot->vbo);
        gl::GenBuffers(1, &slot->ibo);
        // The vertex array records the index buffer bound while it is active and, for each
        // attribute, the array buffer bound at the time of the pointer call. Hence this order:
        // vertex array, buffers, pointers.
        gl::BindVertexArray(slot->vao);
        gl::BindBuffer(GL_ARRAY_BUFFER, slot->vbo);
        gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot->ibo);
        for (GLuint a = 0; a < 4; ++a) gl::EnableVertexAttribArray(a);
        gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                reinterpret_cast<void*>(offsetof(Vertex, position)));
        gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                reinterpret_cast<void*>(offsetof(Vertex, normal)));
        gl::VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                reinterpret_cast<void*>(offsetof(Vertex, uv)));
        // GL_TRUE maps the bytes 0..255 to 0..1 in the shader.
        gl::VertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                                reinterpret_cast<void*>(offsetof(Vertex, color)));
        // Divisor 1 advances these once per instance instead of once per vertex. Their pointers
        // are left out because drawItems() sets them for each run.
        for (GLuint a = kAttrInstance; a < kAttrInstance + 5; ++a) {
            gl::EnableVertexAttribArray(a);
            gl::VertexAttribDivisor(a, 1);
        }
    }
    GpuMesh& g = *slot;
    if (g.version != m->version()) {
        const Mesh& src = *m;
        const auto& pos = src.vertices();
        const auto& nrm = src.normals();
        const auto& uv = src.uvs();
        const auto& col = src.colors();
        if (!uploads_) uploads_ = std::make_unique<Uploads>();
        std::vector<Vertex>& verts = uploads_->vertices;
        // The lists keep their capacity from mesh to mesh, and each entry is overwritten in full
        // below.
        verts.resize(pos.size());
        for (size_t i = 0; i < pos.size(); ++i) {
            Vertex& v = verts[i];
            v.position[0] = pos[i].x, v.position[1] = pos[i].y, v.position[2] = pos[i].z;
            // Normals, uvs and colours may be shorter than the positions: missing ones become
            // straight up, (0, 0) and white.
            Vec3 n = i < nrm.size() ? nrm[i] : Vec3{0, 1, 0};
            v.normal[0] = n.x, v.normal[1] = n.y, v.normal[2] = n.z;
            Vec2 t = i < uv.size() ? uv[i] : Vec2{0, 0};
            v.uv[0] = t.x, v.uv[1] = t.y;
            Color c = i < col.size() ? col[i] : Color::white();
            v.color[0] = byte(c.r), v.color[1] = byte(c.g), v.color[2] = byte(c.b),
            v.color[3] = byte(c.a);
        }
        // Indices past the vertex list would read outside the buffer: drop such triangles.
        std::vector<uint32_t>& idx = uploads_->indices;
        idx.clear();
        const auto& tris = src.triangles();
        idx.reserve(tris.size());
        // A tail of one or two indices is ignored: with 7 indices the loop handles those at 0 and
        // 3 and stops.
        for (size_t i = 0; i + 2 < tris.size(); i += 3)
            if (tris[i] < pos.size() && tris[i + 1] < pos.size() && tris[i + 2] < pos.size())
                idx.insert(idx.end(), {tris[i], tris[i + 1], tris[i + 2]});
        GLenum usage = src.dynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
        // The index buffer binding belongs to the vertex array, so this call also selects g.ibo
        // for the index uploads below.
        gl::BindVertexArray(g.vao);
        gl::BindBuffer(GL_ARRAY_BUFFER, g.vbo);
        size_t vb = verts.size() * sizeof(Vertex), ib = idx.size() * sizeof(uint32_t);
        // A dynamic mesh reuses its storage while the data fits. Going from 100 vertices (3600
        // bytes) to 80 writes 2880 bytes and leaves vboBytes at 3600, so growing back to 100 needs
        // no new storage. Static meshes get storage of the exact size each time.
        if (vb > g.vboBytes || !src.dynamic()) {
            gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vb), verts.data(), usage);
            g.vboBytes = vb;
        } else if (vb) {
            gl::BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vb), verts.data());
        }
        if (ib > g.iboBytes || !src.dynamic()) {
            gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ib), idx.data(), usage);
            g.iboBytes = ib;
        } else if (ib) {
            gl::BufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ib), idx.data());
        }
        // Counts only the indices that passed the check, so old data further on in a reused buffer
        // is not drawn. With 0, drawItems() skips the mesh.
        g.indexCount = static_cast<GLsizei>(idx.size());
        g.version = m->version();
    }
    return g;
}

// Returns the GL id for a texture, uploading it first if it is new or changed; a null pointer and
// an empty shared_ptr both give the white texture. The id is not necessarily bound on return, so
// the caller compares it with boundTexture_.
unsigned GlRenderBackend::texture(const std::shared_ptr<Texture>* tp) {
    if (!tp || !*tp) return whiteTexture_;
    const std::shared_ptr<Texture>& t = *tp;
    auto& slot = textures_[t.get()];
    if (slot && slot->owner.expired()) {
        gl::DeleteTextures(1, &slot->id);
        // The GenTextures call below may return the id just freed.
        if (boundTexture_ == slot->id) boundTexture_ = ~0u;
        slot.reset();
    }
    if (!slot) {
        slot = std::make_unique<GpuTexture>();
        slot->owner = t;
        gl::GenTextures(1, &slot->id);
    }
    GpuTexture& g = *slot;
    if (g.version != t->version()) {
        const Image& img = t->image();
        gl::BindTexture(GL_TEXTURE_2D, g.id);
        boundTexture_ = g.id;
        gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        bool mips = t->filterMode() == FilterMode::Trilinear;
        // An empty image is drawn as one white pixel. That single level is also a complete mipmap
        // chain, so trilinear filtering still works.
        if (img.empty()) {
            const uint8_t white[4] = {255, 255, 255, 255};
            gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        } else {
            gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA,
                           GL_UNSIGNED_BYTE, img.rgba.data());
            // The smaller levels are made here rather than by the driver: a software
            // rasteriser makes them by drawing, and its first mipmaps of each shape cost tens
            // of milliseconds of shader compiling.
            Image level;
            const Image* from = &img;
            // Runs down to 1 x 1, because GL treats a mipmapped texture as incomplete if a level
            // is missing. Without mips the loop does not run.
            for (int i = 1; mips && (from->width > 1 || from->height > 1); ++i) {
                // From the second round on, from points at level itself; halved() finishes before
                // the assignment replaces the picture it reads.
                level = from->halved();
                gl::TexImage2D(GL_TEXTURE_2D, i, GL_RGBA8, level.width, level.height, 0, GL_RGBA,
                               GL_UNSIGNED_BYTE, level.rgba.data());
                from = &level;
            }
        }
        GLint minF = t->filterMode() == FilterMode::Point ? GL_NEAREST
                     : mips                               ? GL_LINEAR_MIPMAP_LINEAR
                                                          : GL_LINEAR;
        GLint magF = t->filterMode() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
        GLint wrap = t->wrapMode() == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minF);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magF);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        // Roads and ground are seen at grazing angles; plain mipmaps would smear them.
        // Software rasterisers pay dearly for anisotropic filtering: they get a sharper
        // level of detail instead.
        if (mips && maxAnisotropy_ > 1)
            gl::TexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY,
                              std::min(maxAnisotropy_, kAnisotropy));
        else if (mips && !gl::kEmbeddedGl)  // OpenGL ES has no level-of-detail bias
            gl::TexParameterf(GL_TEXTURE_2D, GL_TEXTURE_LOD_BIAS, kSoftwareLodBias);
        // Set only after the upload, so from here on the texture is left alone until its version
        // changes again.
        g.version = t->version();
    }
    return g.id;
}

// Sets only what differs from the cached state, where -1 matches no setting and so forces the
// call. The surface program named by surfaceKind_ must be in use already, because the lit switch
// is one of its uniforms.
void GlRenderBackend::applyState(const Shader& s, bool depthTest, bool zWrite) {
    int blend = static_cast<int>(s.blend());
    if (blend != blend_) {
        if (s.blend() == BlendMode::Opaque) {
            gl::Disable(GL_BLEND);
        } else {
            gl::Enable(GL_BLEND);
            // Alpha mixes by source alpha and accumulates coverage in the target's alpha. The
            // remaining mode adds light: a colour of 0.8 with alpha 0.5 adds 0.4 to what is there,
            // and the target's alpha is kept.
            if (s.blend() == BlendMode::Alpha)
                gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                      GL_ONE_MINUS_SRC_ALPHA);
            else
                gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        }
        blend_ = blend;
    }
    int cull = static_cast<int>(s.cull());
    if (cull != cull_) {
        if (s.cull() == CullMode::Off) {
            gl::Disable(GL_CULL_FACE);
        } else {
            gl::Enable(GL_CULL_FACE);
            gl::CullFace(s.cull() == CullMode::Back ? GL_BACK : GL_FRONT);
        }
        cull_ = cull;
    }
    int z = zWrite ? 1 : 0;
    if (z != zWrite_) {
        gl::DepthMask(z ? GL_TRUE : GL_FALSE);
        zWrite_ = z;
    }
    int dt = depthTest ? 1 : 0;
    // With the test disabled GL writes no depth either, whatever the depth mask says.
    if (dt != depthTest_) {
        if (dt)
            gl::Enable(GL_DEPTH_TEST);
        else
            gl::Disable(GL_DEPTH_TEST);
        depthTest_ = dt;
    }
    int lit = s.lit() ? 1 : 0;
    if (lit != lit_) {
        // A uniform belongs to one program, which is why lit_ goes back to -1 whenever another
        // build is put in use.
        gl::Uniform1i(programs_->surface[surfaceKind_].uLit, lit);
        lit_ = lit;
    }
}

// The sky fills what the opaque pass left: it lies on the far plane, under the depth test.
void GlRenderBackend::drawSky(const ViewSettings& v) {
    const Programs& p = *programs_;
    // This replaces the surface program without updating surfaceKind_. Callers must run
    // setSurfaceUniforms() before drawing surfaces again.
    gl::UseProgram(p.sky);
    gl::UniformMatrix4fv(p.sInvViewProj, 1, GL_FALSE, v.inverseViewProjection.data());
    gl::Uniform3f(p.sCameraPos, v.cameraPosition.x, v.cameraPosition.y, v.cameraPosition.z);
    gl::Uniform4f(p.sTop, v.skyTop.r, v.skyTop.g, v.skyTop.b, 1);
    gl::Uniform4f(p.sHorizon, v.skyHorizon.r, v.skyHorizon.g, v.skyHorizon.b, 1);
    gl::Uniform1i(p.sOrtho, v.orthographic ? 1 : 0);
    gl::Uniform2i(p.sGrid, kSkyColumns, kSkyRows);
    // Switched on even for views that draw without it. It relies on the GL_LEQUAL set in
    // drawItems(), by which depth 1 passes where the depth is still the cleared 1.
    gl::Enable(GL_DEPTH_TEST);
    gl::Disable(GL_BLEND);
    gl::Disable(GL_CULL_FACE);
    gl::DepthMask(GL_FALSE);
    // Depth test and depth writes are now known; the other two are marked unknown and set afresh
    // by the next applyState().
    depthTest_ = 1, blend_ = -1, cull_ = -1, zWrite_ = 0;
    gl::BindVertexArray(emptyVao_);
    // 2 x 32 cells of six vertices make 384 vertices, or 128 triangles.
    gl::DrawArrays(GL_TRIANGLES, 0, kSkyColumns * kSkyRows * 6);
    ++stats_.drawCalls;
    stats_.triangles += kSkyColumns * kSkyRows * 2;
}

// Every build of the surface program gets the view's uniforms; the last stays in use.
void GlRenderBackend::setSurfaceUniforms(const ViewSettings& v) {
    // Normalised once here, since the shader uses it as a unit vector for every vertex.
    const Vec3 ld = v.lightDirection.normalized();
    for (const SurfaceProgram& p : programs_->surface) {
        gl::UseProgram(p.program);
        gl::UniformMatrix4fv(p.uViewProj, 1, GL_FALSE, v.viewProjection.data());
        gl::Uniform3f(p.uCameraPos, v.cameraPosition.x, v.cameraPosition.y, v.cameraPosition.z);
        gl::Uniform3f(p.uLightDir, ld.x, ld.y, ld.z);
        gl::Uniform3f(p.uLightColor, v.lightColor.r, v.lightColor.g, v.lightColor.b);
        gl::Uniform3f(p.uAmbient, v.ambient.r, v.ambient.g, v.ambient.b);
        // The mode travels as a float in the vec4, so the shader compares it with 0.5, 1.5 and 2.5
        // rather than testing for equality.
        gl::Uniform4f(p.uFog, static_cast<float>(v.fogMode), v.fogStart, v.fogEnd, v.fogDensity);
        gl::Uniform3f(p.uFogColor, v.fogColor.r, v.fogColor.g, v.fogColor.b);
        gl::Uniform1i(p.uTexture, 0);
    }
    // The loop ended on the last build, so that one is in use. Each build has its own uLit, so its
    // value counts as unknown.
    surfaceKind_ = kSurfaceKinds - 1;
    lit_ = -1;
}

// Draws one camera's items into its rectangle of the current target. It does nothing before a
// frame has begun or for an empty rectangle. The blur comes last and covers whatever the rectangle
// then holds, including what earlier views left there.
void GlRenderBackend::drawView(const ViewSettings& v, const std::vector<DrawItem>& items) {
    if (!current_ || v.width <= 0 || v.height <= 0) return;
    settleFrameTarget();
    drawItems(v, items);
    if (v.blurIterations > 0) blurView(v);
}

// Copies the view's rectangle into a quarter-size picture, blurs it back and forth between two
// buffers, and stretches the result over the rectangle.
void GlRenderBackend::blurView(const ViewSettings& v) {
    // 1280 x 720 becomes 320 x 180; a side shorter than 4 pixels still gets 1.
    const int w = std::max(1, v.width / 4), h = std::max(1, v.height / 4);
    if (!blur_) blur_ = std::make_unique<BlurBuffers>();
    BlurBuffers& b = *blur_;
    // One pair of buffers serves all views, so blurred views of different sizes in a frame rebuild
    // it each time.
    if (b.width != w || b.height != h) {
        b.release();
        gl::GenFramebuffers(2, b.fbo);
        gl::GenTextures(2, b.texture);
        for (int i = 0; i < 2; ++i) {
            gl::BindTexture(GL_TEXTURE_2D, b.texture[i]);
            gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            gl::BindFramebuffer(GL_FRAMEBUFFER, b.fbo[i]);
            gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                                     b.texture[i], 0);
        }
        b.width = w;
        b.height = h;
    }
    // The blits and the passes cover their whole targets: no scissor, depth or blending.
    gl::Disable(GL_SCISSOR_TEST);
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_BLEND);
    gl::Disable(GL_CULL_FACE);
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, current_->fbo);
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, b.fbo[0]);
    gl::BlitFramebuffer(v.x, v.y, v.x + v.width, v.y + v.height, 0, 0, w, h, GL_COLOR_BUFFER_BIT,
                        GL_LINEAR);
    const Programs& p = *programs_;
    gl::UseProgram(p.blur);
    gl::Uniform1i(p.bSource, 0);
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindVertexArray(emptyVao_);
    gl::Viewport(0, 0, w, h);
    // A spread of 0 or less gives a reach of one small pixel, and the iterations then use 1, 1.5,
    // 2 and so on. The loop stops after 8 of them.
    const float spread = std::max(v.blurSpread, 0.0f) + 1.0f;
    for (int i = 0; i < std::min(v.blurIterations, 8); ++i) {
        float reach = spread + static_cast<float>(i) * 0.5f;  // each pass a little wider
        for (int pass = 0; pass < 2; ++pass) {
            // Pass 0 reads buffer 0 and blurs across into buffer 1; pass 1 reads buffer 1 and
            // blurs down into buffer 0. The two together give the two-dimensional blur, and the
            // result is back in buffer 0 after every iteration.
            gl::BindFramebuffer(GL_FRAMEBUFFER, b.fbo[1 - pass]);
            gl::BindTexture(GL_TEXTURE_2D, b.texture[pass]);
            // The shader steps in texture coordinates, where one pixel is 1 / w: a reach of 1.5 at
            // width 320 is 0.0046875.
            gl::Uniform4f(p.bStep, pass == 0 ? reach / w : 0.0f, pass == 0 ? 0.0f : reach / h, 0,
                          0);
            gl::DrawArrays(GL_TRIANGLES, 0, 3);
            ++stats_.drawCalls;
        }
    }
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, b.fbo[0]);
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, current_->fbo);
    gl::BlitFramebuffer(0, 0, w, h, v.x, v.y, v.x + v.width, v.y + v.height, GL_COLOR_BUFFER_BIT,
                        GL_LINEAR);
    gl::BindFramebuffer(GL_FRAMEBUFFER, current_->fbo);
    gl::Viewport(v.x, v.y, v.width, v.height);
    // The passes changed program, texture and state behind the cache's back.
    blend_ = cull_ = zWrite_ = depthTest_ = lit_ = surfaceKind_ = -1;
    boundTexture_ = ~0u;
}

// Clears the view as its flags ask, packs the data of all items into one instance buffer, then
// draws run by run in the order given. Only neighbours merge, so the caller's sorting decides how
// many draws result. Opaque items are expected first: the sky is drawn at the first run of another
// pass.
void GlRenderBackend::drawItems(const ViewSettings& v, const std::vector<DrawItem>& items) {
    ++stats_.views;
    gl::Viewport(v.x, v.y, v.width, v.height);
    // glClear ignores the viewport; the scissor box is what keeps the clear inside this view.
    gl::Enable(GL_SCISSOR_TEST);
    gl::Scissor(v.x, v.y, v.width, v.height);
    GLbitfield clear = 0;
    bool sky = false;
    switch (v.clearFlags) {
        case CameraClearFlags::Skybox:
            clear = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
            sky = v.gradientSky;
            break;
        case CameraClearFlags::SolidColor:
            clear = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
            break;
        // Keeps the colours already there, so this view is drawn on top of earlier ones.
        case CameraClearFlags::Depth:
            clear = GL_DEPTH_BUFFER_BIT;
            break;
        case CameraClearFlags::Nothing:
            break;
    }
    if (clear) {
        // The depth clear has no effect while depth writes are masked off, as they may be after an
        // earlier draw.
        gl::DepthMask(GL_TRUE);
        zWrite_ = 1;
        gl::ClearColor(v.clearColor.r, v.clearColor.g, v.clearColor.b, v.clearColor.a);
        gl::Clear(clear);
    }
    gl::FrontFace(GL_CW);  // front faces wind clockwise (left-handed world, see Mesh.h)
    // Less-or-equal rather than less, so that the sky and the background, both at depth 1, pass
    // where the depth is still the cleared 1.
    gl::DepthFunc(GL_LEQUAL);

    // Runs of equal mesh, texture and shader in the same pass become one instanced draw.
    runs_.clear();
    instances_.resize(items.size() * kInstanceFloats);
    for (size_t i = 0; i < items.size(); ++i) {
        const DrawItem& d = items[i];
        float* f = &instances_[i * kInstanceFloats];
        // The model's rows fill floats 0 to 11, in the order of the shader's instance inputs.
        std::memcpy(f, d.model, sizeof(d.model));
        f[12] = d.color.r, f[13] = d.color.g, f[14] = d.color.b, f[15] = d.color.a;
        f[16] = d.texST.x, f[17] = d.texST.y, f[18] = d.texST.z, f[19] = d.texST.w;
        const DrawItem* prev = i ? &items[i - 1] : nullptr;
        auto tex = [](const DrawItem& x) { return x.texture ? x.texture->get() : nullptr; };
        // Textures are compared by address, and an item without one counts as null. Tint, texture
        // scale and offset may differ within a run, since they are stored per instance.
        bool same = prev && prev->mesh->get() == d.mesh->get() && tex(*prev) == tex(d) &&
                    prev->shader->id() == d.shader->id() && prev->queue == d.queue &&
                    prev->pass == d.pass;
        if (same) {
            // Items with meshes A A B A, all else equal, give runs of 2, 1 and 1 starting at items
            // 0, 2 and 3.
            ++runs_.back().count;
            // The largest value in the run decides about fog below, because the whole run is drawn
            // with one program.
            runs_.back().far = std::max(runs_.back().far, d.far);
        } else {
            runs_.push_back({i, 1, d.far});
        }
    }
    // Without items there is nothing to upload, but the sky still has to appear.
    if (items.empty()) {
        if (sky) drawSky(v);
        return;
    }

    gl::BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    size_t bytes = instances_.size() * sizeof(float);
    // Grows to at least double and never shrinks: with 8000 bytes, 110 items need 8800 and the
    // buffer becomes 16000.
    if (bytes > instanceCapacity_) instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
    // Orphan the old storage so the driver need not wait for draws still reading it.
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr,
                   GL_STREAM_DRAW);
    gl::BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances_.data());

    const Programs& p = *programs_;
    setSurfaceUniforms(v);
    gl::ActiveTexture(GL_TEXTURE0);
    bool skyDrawn = !sky;
    bool farPlane = false;
    for (const Run& r : runs_) {
        const DrawItem& d = items[r.first];
        // The sky goes in after the opaque runs, which hide it, and before the others, so that
        // transparent surfaces blend over it.
        if (!skyDrawn && d.pass != DrawPass::Opaque) {
            drawSky(v);
            // drawSky() put its own program in use; this brings a surface program back and makes
            // the cache match.
            setSurfaceUniforms(v);
            skyDrawn = true;
        }
        // The background lies behind everything: on the far plane, where nothing was drawn.
        bool background = d.pass == DrawPass::Background && v.depthTest;
        if (background != farPlane) {
            // A range from 1 to 1 gives every pixel depth 1, whatever its distance. It is changed
            // only when a run differs from the one before.
            gl::DepthRange(background ? 1.0 : 0.0, 1.0);
            farPlane = background;
        }
        GpuMesh& gm = mesh(*d.mesh);
        // Nothing survived the upload; the range set above is still put back after the loop.
        if (gm.indexCount == 0) continue;
        unsigned tex = texture(d.texture);
        // Linear fog leaves everything nearer than its start (and its end) untouched.
        const bool fogFree =
            v.fogMode == 0 || (v.fogMode == 1 && r.far <= std::min(v.fogStart, v.fogEnd));
        // With linear fog from 50 to 200, a textured run whose far is 40 takes the clear build.
        // Untextured runs need no such choice, as their build fogs at the vertices.
        const int kind = tex == whiteTexture_ ? kUntextured
                         : fogFree            ? kTexturedClear
                                              : kTexturedFogged;
        if (kind != surfaceKind_) {
            gl::UseProgram(p.surface[kind].program);
            surfaceKind_ = kind;
            lit_ = -1;
        }
        // Must follow the program choice above. The background never writes depth.
        applyState(*d.shader, v.depthTest, d.shader->zWrite() && !background);
        if (tex != boundTexture_) {
            gl::BindTexture(GL_TEXTURE_2D, tex);
            boundTexture_ = tex;
        }
        gl::BindVertexArray(gm.vao);
        // mesh() may have left its own vertex buffer bound, and the pointer calls below take
        // whichever buffer is bound now.
        gl::BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        // Moving the pointers picks the run's instances, as OpenGL 3.3 has no draw call with a
        // first instance. A run starting at item 3 begins at byte 240, and its tint, the fourth
        // vec4, at 288.
        size_t base = r.first * kInstanceFloats * sizeof(float);
        const GLsizei stride = kInstanceFloats * sizeof(float);
        for (GLuint a = 0; a < 5; ++a)
            gl::VertexAttribPointer(kAttrInstance + a, 4, GL_FLOAT, GL_FALSE, stride,
                                    reinterpret_cast<void*>(base + size_t{a} * 4 * sizeof(float)));
        gl::DrawElementsInstanced(GL_TRIANGLES, gm.indexCount, GL_UNSIGNED_INT, nullptr,
                                  static_cast<GLsizei>(r.count));
        ++stats_.drawCalls;
        stats_.triangles += gm.indexCount / 3 * static_cast<int>(r.count);
    }
    // Later draws, the sky below included, expect the full range.
    if (farPlane) gl::DepthRange(0.0, 1.0);
    // Reached when no run after the opaque ones triggered the sky.
    if (!skyDrawn) drawSky(v);
    // Leaves no mesh's vertex array active, so that index buffers bound later do not end up in it.
    gl::BindVertexArray(0);
}

// Returns the current target's picture at full size, or an empty image before any frame has begun.
// It waits until the GPU has finished drawing.
Image GlRenderBackend::readPixels() {
    if (!current_) return {};
    settleFrameTarget();
    Image img;
    img.width = current_->width;
    img.height = current_->height;
    img.rgba.resize(static_cast<size_t>(img.width) * img.height * 4);
    gl::BindFramebuffer(GL_FRAMEBUFFER, current_->fbo);
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    // Rows come bottom first, as Image keeps them.
    gl::ReadPixels(0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
    // Blending leaves other alpha values in the target; the picture handed out is opaque.
    for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
    return img;
}

// Finds or makes a colour-only target for readScaled(). It may leave the new framebuffer bound.
// The references it returns survive growth of the list, since the list holds pointers, but not its
// clearing.
GlRenderBackend::Target& GlRenderBackend::scaleTarget(int width, int height) {
    for (auto& t : scaleTargets_)
        if (t->width == width && t->height == height) return *t;
    auto t = std::make_unique<Target>();
    t->width = width;
    t->height = height;
    gl::GenFramebuffers(1, &t->fbo);
    gl::GenRenderbuffers(1, &t->color);
    gl::BindRenderbuffer(GL_RENDERBUFFER, t->color);
    gl::RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    gl::BindFramebuffer(GL_FRAMEBUFFER, t->fbo);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t->color);
    if (gl::CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::error(str("scaled-copy target ", width, "x", height, " is incomplete"));
    scaleTargets_.push_back(std::move(t));
    return *scaleTargets_.back();
}

// Fills out, whose width, height and pixel storage the caller sets beforehand; they decide the
// size of the copy. A different aspect ratio is stretched, not padded.
void GlRenderBackend::readScaled(Image& out) {
    if (!current_ || out.empty()) return;
    settleFrameTarget();
    // A recorder uses one size and the steps down to it; after changes of size, start over.
    if (scaleTargets_.size() > 8) {
        // Done before the first scaleTarget() call, because the steps below hold pointers into
        // this list.
        for (auto& t : scaleTargets_) {
            gl::DeleteFramebuffers(1, &t->fbo);
            gl::DeleteRenderbuffers(1, &t->color);
        }
        scaleTargets_.clear();
    }
    // A linear blit samples 2 x 2 pixels: halve the picture until one more step reaches the
    // wanted size, so every source pixel counts and thin lines do not flicker.
    gl::Disable(GL_SCISSOR_TEST);
    const Target* from = current_;
    // From 1920 x 1080 to 320 x 180 this makes 960 x 540 and 480 x 270, then stops because 480 is
    // less than 640; the last blit does the rest.
    while (from->width >= out.width * 2 && from->height >= out.height * 2) {
        Target& half = scaleTarget(from->width / 2, from->height / 2);
        gl::BindFramebuffer(GL_READ_FRAMEBUFFER, from->fbo);
        gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, half.fbo);
        gl::BlitFramebuffer(0, 0, from->width, from->height, 0, 0, half.width, half.height,
                            GL_COLOR_BUFFER_BIT, GL_LINEAR);
        from = &half;
    }
    Target& last = scaleTarget(out.width, out.height);
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, from->fbo);
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, last.fbo);
    gl::BlitFramebuffer(0, 0, from->width, from->height, 0, 0, last.width, last.height,
                        GL_COLOR_BUFFER_BIT, GL_LINEAR);
    gl::BindFramebuffer(GL_FRAMEBUFFER, last.fbo);
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, out.width, out.height, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    // Later drawing expects the current target to be bound.
    gl::BindFramebuffer(GL_FRAMEBUFFER, current_->fbo);
}

// Copies the current target into a window of dw x dh, as large as fits with its proportions kept,
// centred between black bars.
void GlRenderBackend::present(int dw, int dh) {
    if (!current_ || dw <= 0 || dh <= 0) return;
    settleFrameTarget();
    if (current_ == windowTarget_.get()) return;  // drawn there already
    // For 1280 x 720 in a 1000 x 1000 window the scale is 0.78125: the picture becomes 1000 x 562
    // and starts 219 pixels up.
    float scale = std::min(static_cast<float>(dw) / current_->width,
                           static_cast<float>(dh) / current_->height);
    int w = static_cast<int>(current_->width * scale),
        h = static_cast<int>(current_->height * scale);
    int x = (dw - w) / 2, y = (dh - h) / 2;
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, current_->fbo);
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    gl::Disable(GL_SCISSOR_TEST);
    gl::ClearColor(0, 0, 0, 1);
    gl::Clear(GL_COLOR_BUFFER_BIT);
    // At equal size each pixel is copied as it is; otherwise the copy is smoothed.
    bool exact = w == current_->width && h == current_->height;
    gl::BlitFramebuffer(0, 0, current_->width, current_->height, x, y, x + w, y + h,
                        GL_COLOR_BUFFER_BIT, exact ? GL_NEAREST : GL_LINEAR);
    gl::BindFramebuffer(GL_FRAMEBUFFER, current_->fbo);
}

// Blocks until the GPU has completed every command issued so far.
void GlRenderBackend::finish() { gl::Finish(); }

}  // namespace nitro
