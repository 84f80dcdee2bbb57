/*
 * Draws a list of objects into an offscreen framebuffer in the plainest way, with one draw call
 * for each object and no culling, sorting or batching. create builds the program and render
 * targets, addMesh uploads geometry and returns the index by which objects name it, and drawFrame
 * walks the objects in list order. The GL entry points must be loaded before create, and the same
 * context must be current for every later call, the destructor included.
 */
#include "render/GlBaseline.h"

#include "render/GlApi.h"

namespace nitro {

namespace {

// Lighting is worked out per vertex. uLightDir is the way the light travels, hence the minus:
// light (0, -1, 0) on a normal (0, 1, 0) gives 1, full light, while faces turned away are held at
// 0 and keep the ambient part.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat4 uNormal;
uniform vec4 uColor;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 vColor;
void main() {
    gl_Position = uViewProj * uModel * vec4(aPosition, 1.0);
    vec3 n = normalize(mat3(uNormal) * aNormal);
    vColor = vec4(uColor.rgb * (uAmbient + uLightColor * max(dot(n, -uLightDir), 0.0)), uColor.a);
}
)";

const char* kFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Returns 0 when compilation fails; GL never uses 0 as the name of a shader, so the caller can
// test for it.
unsigned build(GLenum type, const char* src) {
    GLuint s = gl::CreateShader(type);
    gl::ShaderSource(s, 1, &src, nullptr);
    gl::CompileShader(s);
    GLint ok = 0;
    gl::GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        gl::DeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

std::unique_ptr<GlBaseline> GlBaseline::create(int width, int height, std::string* error) {
    // Entry points are null until gl::load fills them. The test comes before the object exists
    // because its destructor calls GL too.
    if (!gl::CreateShader) {
        if (error) *error = "no OpenGL context";
        return nullptr;
    }
    std::unique_ptr<GlBaseline> b(new GlBaseline());
    GLuint vs = build(GL_VERTEX_SHADER, kVertex), fs = build(GL_FRAGMENT_SHADER, kFragment);
    if (!vs || !fs) {
        if (error) *error = "baseline shaders do not compile";
        return nullptr;
    }
    b->program_ = gl::CreateProgram();
    gl::AttachShader(b->program_, vs);
    gl::AttachShader(b->program_, fs);
    gl::LinkProgram(b->program_);
    // The shaders are still attached, so GL only marks them here and frees them together with the
    // program.
    gl::DeleteShader(vs);
    gl::DeleteShader(fs);
    b->uViewProj_ = gl::GetUniformLocation(b->program_, "uViewProj");
    b->uModel_ = gl::GetUniformLocation(b->program_, "uModel");
    b->uNormal_ = gl::GetUniformLocation(b->program_, "uNormal");
    b->uColor_ = gl::GetUniformLocation(b->program_, "uColor");
    b->uLightDir_ = gl::GetUniformLocation(b->program_, "uLightDir");
    b->uLightColor_ = gl::GetUniformLocation(b->program_, "uLightColor");
    b->uAmbient_ = gl::GetUniformLocation(b->program_, "uAmbient");
    b->width_ = width;
    b->height_ = height;
    gl::GenFramebuffers(1, &b->fbo_);
    gl::GenRenderbuffers(1, &b->color_);
    gl::GenRenderbuffers(1, &b->depth_);
    gl::BindRenderbuffer(GL_RENDERBUFFER, b->color_);
    gl::RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    gl::BindRenderbuffer(GL_RENDERBUFFER, b->depth_);
    gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    gl::BindFramebuffer(GL_FRAMEBUFFER, b->fbo_);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, b->color_);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, b->depth_);
    return b;
}

GlBaseline::~GlBaseline() {
    for (auto& m : meshes_) {
        gl::DeleteVertexArrays(1, &m.vao);
        gl::DeleteBuffers(1, &m.vbo);
        gl::DeleteBuffers(1, &m.ibo);
    }
    gl::DeleteFramebuffers(1, &fbo_);
    gl::DeleteRenderbuffers(1, &color_);
    gl::DeleteRenderbuffers(1, &depth_);
    gl::DeleteProgram(program_);
}

int GlBaseline::addMesh(const Mesh& mesh) {
    std::vector<float> v;
    for (size_t i = 0; i < mesh.vertices().size(); ++i) {
        Vec3 p = mesh.vertices()[i];
        // A mesh with fewer normals than vertices gets straight up for the rest.
        Vec3 n = i < mesh.normals().size() ? mesh.normals()[i] : Vec3{0, 1, 0};
        // Position and normal are interleaved, six floats to a vertex: a stride of 24 bytes with
        // the normal at byte 12, which the attribute pointers below must match.
        v.insert(v.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    }
    GpuMesh g;
    gl::GenVertexArrays(1, &g.vao);
    gl::GenBuffers(1, &g.vbo);
    gl::GenBuffers(1, &g.ibo);
    gl::BindVertexArray(g.vao);
    gl::BindBuffer(GL_ARRAY_BUFFER, g.vbo);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(),
                   GL_STATIC_DRAW);
    // The vertex array records this binding, so it must be bound already; drawFrame then binds
    // only the vertex array.
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(mesh.triangles().size() * sizeof(uint32_t)),
                   mesh.triangles().data(), GL_STATIC_DRAW);
    gl::EnableVertexAttribArray(0);
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                            reinterpret_cast<void*>(3 * sizeof(float)));
    // Unbound so that a later element buffer binding cannot change this mesh's record.
    gl::BindVertexArray(0);
    g.indexCount = static_cast<int>(mesh.triangles().size());
    meshes_.push_back(g);
    return static_cast<int>(meshes_.size() - 1);
}

int GlBaseline::triangles() const {
    int t = 0;
    // Counted per object, not per mesh: three objects sharing a mesh of 36 indices add 12 each, 36
    // in all.
    for (auto& o : objects_) t += meshes_[o.mesh].indexCount / 3;
    return t;
}

void GlBaseline::drawFrame(const Mat4& vp, Vec3 lightDir, Color lightColor, Color ambient,
                           Color clear) {
    gl::BindFramebuffer(GL_FRAMEBUFFER, fbo_);
    gl::Viewport(0, 0, width_, height_);
    // State is set afresh each frame because other code in the context may have changed it.
    // Scissor and depth mask must be set before the clear, as both limit what it writes.
    gl::Disable(GL_SCISSOR_TEST);
    gl::Disable(GL_BLEND);
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LEQUAL);
    gl::DepthMask(GL_TRUE);
    gl::Enable(GL_CULL_FACE);
    gl::CullFace(GL_BACK);
    gl::FrontFace(GL_CW);
    gl::ClearColor(clear.r, clear.g, clear.b, 1);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl::UseProgram(program_);
    gl::UniformMatrix4fv(uViewProj_, 1, GL_FALSE, vp.data());
    // The shader uses the direction as it comes, so it needs unit length here.
    Vec3 l = lightDir.normalized();
    gl::Uniform3f(uLightDir_, l.x, l.y, l.z);
    gl::Uniform3f(uLightColor_, lightColor.r, lightColor.g, lightColor.b);
    gl::Uniform3f(uAmbient_, ambient.r, ambient.g, ambient.b);
    for (const Object& o : objects_) {
        const GpuMesh& m = meshes_[o.mesh];
        // The inverse transpose keeps normals perpendicular to surfaces under uneven scale: a
        // model scaled by 2 along x scales normals by 0.5 there, and the shader restores their
        // length.
        Mat4 normal = o.model.inverse().transposed();
        gl::UniformMatrix4fv(uModel_, 1, GL_FALSE, o.model.data());
        gl::UniformMatrix4fv(uNormal_, 1, GL_FALSE, normal.data());
        gl::Uniform4f(uColor_, o.color.r, o.color.g, o.color.b, o.color.a);
        gl::BindVertexArray(m.vao);
        gl::DrawElements(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr);
    }
    gl::BindVertexArray(0);
    // Waits until the GPU has carried out the whole frame, so time measured around this call
    // includes the drawing itself.
    gl::Finish();
}

}  // namespace nitro
