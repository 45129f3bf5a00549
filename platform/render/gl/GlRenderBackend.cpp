/*
 * Draws frames through OpenGL. Create loads the functions and Init builds the shaders and shared
 * buffers; after that a frame runs BeginFrame, then BeginPass, draws and EndPass for each camera,
 * then DrawOverlay and EndFrame. BeginPass stores the pass and its lighting and sets the uniforms
 * that the draw calls rely on, while each draw sets its own blending, culling and texture. GPU
 * copies of meshes and textures are kept in maps by resource id. The OpenGL context has to be
 * current for all of it, including destruction.
 */
#include "platform/render/gl/GlRenderBackend.h"

#include <algorithm>

#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"
#include "platform/window/DriverAllocations.h"

namespace {
// These numbers go to the fogMode uniform of both shader programs, so they must agree with the
// shader code. 0 means no fog.
GLint FogModeOf(const LightingState& l) {
    if (!l.fog) return 0;
    switch (l.fogMode) {
        case FogMode::Linear:
            return 1;
        case FogMode::Exponential:
            return 2;
        case FogMode::ExponentialSquared:
            return 3;
    }
    return 0;
}

// Takes the upper-left 3 x 3 part, column after column, as OpenGL expects when its transpose flag
// is false: m(0, 2) goes to out[6]. Translation is dropped, since normals are directions.
void Matrix3Of(const Matrix4x4& m, float out[9]) {
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            out[c * 3 + r] = m(r, c);
}

// Adds 0.5 and truncates, which rounds non-negative values: 10.6 becomes 11 and 10.4 becomes 10.
// The scissor box is set as well because glClear ignores the viewport and obeys only the scissor.
void SetViewport(const Rect& r) {
    const GLint x = static_cast<GLint>(r.x + 0.5f), y = static_cast<GLint>(r.y + 0.5f);
    const GLsizei w = static_cast<GLsizei>(r.width + 0.5f), h = static_cast<GLsizei>(r.height + 0.5f);
    gl::Viewport(x, y, w, h);
    gl::Scissor(x, y, w, h);
}
}  // namespace

std::unique_ptr<GlRenderBackend> GlRenderBackend::Create(void* (*getProc)(const char*), std::string& error) {
    // The software renderer builds code for shaders as they are first used and keeps it until exit.
    DriverAllocations ignoreShaderCompiler;
    const char* missing = nullptr;
    if (!gl::Load(getProc, missing)) {
        error = std::string("the OpenGL driver lacks ") + missing;
        return nullptr;
    }
    std::unique_ptr<GlRenderBackend> backend(new GlRenderBackend());
    // On failure the unique_ptr destroys the half-built backend, whose destructor frees what Init
    // had made. The functions it calls are loaded by then.
    if (!backend->Init(error)) return nullptr;
    return backend;
}

// Makes what every frame shares: the shaders, one vertex array with its buffer for streamed
// vertices, a white 1 x 1 texture, and state set only here.
bool GlRenderBackend::Init(std::string& error) {
    if (!shaders.Build(error)) return false;
    gl::GenVertexArrays(1, &streamVao);
    gl::GenBuffers(1, &streamVbo);
    gl::BindVertexArray(streamVao);
    // Must be bound before the attribute calls, because each of them records the array buffer
    // bound at that moment.
    gl::BindBuffer(GL_ARRAY_BUFFER, streamVbo);
    const GLsizei stride = sizeof(DynamicVertex);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(offsetof(DynamicVertex, position)));
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(offsetof(DynamicVertex, uv)));
    gl::EnableVertexAttribArray(2);
    // GL_TRUE scales the colour bytes to the range 0 to 1, so 255 arrives as 1.0.
    gl::VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                            reinterpret_cast<void*>(offsetof(DynamicVertex, color)));
    gl::BindVertexArray(0);

    const unsigned char white[4] = {255, 255, 255, 255};
    gl::GenTextures(1, &whiteTexture);
    gl::BindTexture(GL_TEXTURE_2D, whiteTexture);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Triangles that run clockwise on screen are front faces, the reverse of OpenGL's default; the
    // back faces are the ones culled.
    gl::FrontFace(GL_CW);
    gl::CullFace(GL_BACK);
    // Lets the vertex shader choose the size of points.
    gl::Enable(GL_PROGRAM_POINT_SIZE);
    // Rows are packed without padding, for reading back as well as for uploading.
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The comma expression sets the message and yields false, so the result is true only when no
    // error was raised.
    return gl::GetError() == GL_NO_ERROR || (error = "OpenGL set-up failed", false);
}

// Framebuffers and depth buffers exist only for some textures, hence the checks.
GlRenderBackend::~GlRenderBackend() {
    for (auto& [id, m] : meshes) {
        gl::DeleteVertexArrays(1, &m.vao);
        gl::DeleteBuffers(1, &m.vbo);
        gl::DeleteBuffers(1, &m.ebo);
    }
    for (auto& [id, t] : textures) {
        if (t.framebuffer) gl::DeleteFramebuffers(1, &t.framebuffer);
        if (t.depth) gl::DeleteRenderbuffers(1, &t.depth);
        gl::DeleteTextures(1, &t.texture);
    }
    if (streamVao) gl::DeleteVertexArrays(1, &streamVao);
    if (streamVbo) gl::DeleteBuffers(1, &streamVbo);
    if (whiteTexture) gl::DeleteTextures(1, &whiteTexture);
    shaders.Destroy();
}

std::string GlRenderBackend::Description() const {
    auto text = [](GLenum what) {
        // glGetString may give null, and building a std::string from that would be undefined; "?"
        // is used then.
        const GLubyte* s = gl::GetString(what);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return text(GL_RENDERER) + ", OpenGL " + text(GL_VERSION);
}

// Deletes the GPU copies of resources whose ids were reported as released. An id does not tell its
// kind, so both maps are tried, and one found in neither needs no work.
void GlRenderBackend::FreeReleased() {
    GpuResource::TakeReleased(released);
    for (std::uint64_t id : released) {
        if (auto m = meshes.find(id); m != meshes.end()) {
            gl::DeleteVertexArrays(1, &m->second.vao);
            gl::DeleteBuffers(1, &m->second.vbo);
            gl::DeleteBuffers(1, &m->second.ebo);
            meshes.erase(m);
        }
        if (auto t = textures.find(id); t != textures.end()) {
            if (t->second.framebuffer) gl::DeleteFramebuffers(1, &t->second.framebuffer);
            if (t->second.depth) gl::DeleteRenderbuffers(1, &t->second.depth);
            gl::DeleteTextures(1, &t->second.texture);
            textures.erase(t);
        }
    }
}

void GlRenderBackend::BeginFrame(int width, int height) {
    FreeReleased();
    screenWidth = width;
    screenHeight = height;
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    // Scissor and depth mask both limit glClear: left over from an earlier frame, they would leave
    // part of the screen or the old depth values in place.
    gl::Disable(GL_SCISSOR_TEST);
    gl::Viewport(0, 0, width, height);
    gl::DepthMask(GL_TRUE);
    gl::ClearColor(0, 0, 0, 1);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Binds the target, clears it as the camera asks, and loads the uniforms that stay the same for
// the whole pass into both programs.
void GlRenderBackend::BeginPass(const CameraPass& cameraPass, const LightingState& light) {
    DriverAllocations ignoreShaderVariants;
    pass = cameraPass;
    lighting = light;
    // Applied right to left: world to camera, then camera to clip space.
    viewProjection = pass.projection * pass.view;
    currentFramebuffer = pass.target ? TargetFor(*pass.target).framebuffer : 0;
    gl::BindFramebuffer(GL_FRAMEBUFFER, currentFramebuffer);
    SetViewport(pass.viewport);
    // Keeps the clear below inside this camera's rectangle, so cameras sharing a target do not
    // wipe each other's part.
    gl::Enable(GL_SCISSOR_TEST);
    gl::DepthMask(GL_TRUE);
    // Any other clear setting keeps both colour and depth from what was drawn before.
    if (pass.clear == CameraClearFlags::SolidColor) {
        gl::ClearColor(pass.background.r, pass.background.g, pass.background.b, pass.background.a);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (pass.clear == CameraClearFlags::Depth) {
        gl::Clear(GL_DEPTH_BUFFER_BIT);
    }
    gl::Enable(GL_DEPTH_TEST);
    // Lets a surface at exactly the same depth draw over the earlier one; OpenGL's default would
    // reject it.
    gl::DepthFunc(GL_LEQUAL);

    const auto& m = shaders.mesh;
    // Uniforms belong to the program in use, so each program has to be selected before its values
    // are set.
    gl::UseProgram(m.id);
    gl::UniformMatrix4fv(m.view, 1, GL_FALSE, pass.view.m);
    gl::UniformMatrix4fv(m.projection, 1, GL_FALSE, pass.projection.m);
    gl::Uniform1i(m.texture, 0);
    const Vector3 toward = light.towardLight.normalized();
    // Without a light the colour is sent as black; otherwise the values of an earlier pass would
    // linger in the program.
    const Color lightColor = light.hasLight ? light.lightColor : Color::black;
    gl::Uniform3f(m.towardLight, toward.x, toward.y, toward.z);
    gl::Uniform3f(m.lightColor, lightColor.r, lightColor.g, lightColor.b);
    gl::Uniform3f(m.ambient, light.ambient.r, light.ambient.g, light.ambient.b);
    SetFog(m.fogMode, m.fogColor, m.fogParams);

    const auto& v = shaders.vertex;
    gl::UseProgram(v.id);
    gl::UniformMatrix4fv(v.viewProjection, 1, GL_FALSE, viewProjection.m);
    gl::UniformMatrix4fv(v.view, 1, GL_FALSE, pass.view.m);
    gl::Uniform1i(v.texture, 0);
    SetFog(v.fogMode, v.fogColor, v.fogParams);
}

// Writes to the program in use, so the caller selects the one these locations came from first.
void GlRenderBackend::SetFog(GLint mode, GLint color, GLint params) const {
    gl::Uniform1i(mode, FogModeOf(lighting));
    gl::Uniform4f(color, lighting.fogColor.r, lighting.fogColor.g, lighting.fogColor.b, lighting.fogColor.a);
    gl::Uniform3f(params, lighting.fogDensity, lighting.fogStart, lighting.fogEnd);
}

// Blended surfaces are still tested against depth but do not write it, so they do not hide what is
// drawn later behind them. With source 0.6 at alpha 0.5 over 0.2, transparent gives 0.3 + 0.1 =
// 0.4 and additive 0.3 + 0.2 = 0.5.
void GlRenderBackend::ApplyBlend(BlendMode blend) {
    if (blend == BlendMode::Opaque) {
        gl::Disable(GL_BLEND);
        gl::DepthMask(GL_TRUE);
        return;
    }
    gl::Enable(GL_BLEND);
    gl::DepthMask(GL_FALSE);
    gl::BlendFunc(GL_SRC_ALPHA, blend == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
}

// Draws one index range of a mesh. Needs a begun pass, since view, projection and light come from
// BeginPass.
void GlRenderBackend::DrawMesh(const MeshDraw& draw) {
    DriverAllocations ignoreShaderVariants;
    if (!draw.mesh || !draw.material) return;
    const Material& material = *draw.material;
    GpuMesh& gpu = MeshFor(*draw.mesh);
    if (gpu.indexCount == 0) return;
    const auto& m = shaders.mesh;
    gl::UseProgram(m.id);
    gl::UniformMatrix4fv(m.model, 1, GL_FALSE, draw.model.m);
    float normal[9];
    // The inverse transpose keeps normals at right angles to surfaces under uneven scale: a scale
    // of 2 along x halves a normal's x.
    Matrix3Of(draw.model.inverse().transpose(), normal);
    gl::UniformMatrix3fv(m.normalMatrix, 1, GL_FALSE, normal);
    gl::Uniform4f(m.uvTransform, material.textureScale.x, material.textureScale.y, material.textureOffset.x,
                  material.textureOffset.y);
    gl::Uniform4f(m.color, material.color.r, material.color.g, material.color.b, material.color.a);
    gl::Uniform1i(m.lit, material.shading == ShadingMode::Lit ? 1 : 0);
    // Set on every draw because a uniform keeps its value: a material without fog would otherwise
    // switch it off for the next one.
    gl::Uniform1i(m.fogMode, material.fog ? FogModeOf(lighting) : 0);
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindTexture(GL_TEXTURE_2D, TextureFor(material.mainTexture.get()));
    // A material that reports itself blended while its mode says Opaque is drawn as Transparent.
    ApplyBlend(material.IsBlended() && material.blend == BlendMode::Opaque ? BlendMode::Transparent
                                                                           : material.blend);
    if (material.doubleSided)
        gl::Disable(GL_CULL_FACE);
    else
        gl::Enable(GL_CULL_FACE);
    SetLocalLights(draw.lights);
    const auto total = static_cast<std::size_t>(gpu.indexCount);
    // Clamps the range to the mesh: with 36 indices, first 30 and count 12 draw 6, and first 40
    // draws none.
    const std::size_t first = std::min(draw.firstIndex, total);
    const auto count = static_cast<GLsizei>(std::min(draw.indexCount, total - first));
    if (count == 0) return;
    gl::BindVertexArray(gpu.vao);
    // With an index buffer bound the pointer argument is a byte offset: first = 30 means 120.
    gl::DrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(first * sizeof(std::uint32_t)));
    gl::BindVertexArray(0);
}

// Packs each light into three groups of four floats, filling the fourth with range, cosInner and
// cosOuter. Light 2 starts at element 8. The count may not exceed kMax, the size of the arrays.
void GlRenderBackend::SetLocalLights(const LocalLightSet& set) const {
    float position[LocalLightSet::kMax * 4] = {}, color[LocalLightSet::kMax * 4] = {},
                                         cone[LocalLightSet::kMax * 4] = {};
    for (int i = 0; i < set.count; ++i) {
        const LocalLight& l = set.items[i];
        const float p[4] = {l.position.x, l.position.y, l.position.z, l.range};
        const float c[4] = {l.color.r, l.color.g, l.color.b, l.cosInner};
        const float k[4] = {l.direction.x, l.direction.y, l.direction.z, l.cosOuter};
        std::copy(p, p + 4, position + i * 4);
        std::copy(c, c + 4, color + i * 4);
        std::copy(k, k + 4, cone + i * 4);
    }
    const auto& m = shaders.mesh;
    // Sent before the early return, so a draw without lights does not inherit those of the
    // previous draw.
    gl::Uniform1i(m.localCount, set.count);
    if (set.count == 0) return;
    gl::Uniform4fv(m.localPosition, set.count, position);
    gl::Uniform4fv(m.localColor, set.count, color);
    gl::Uniform4fv(m.localCone, set.count, cone);
}

// Replaces the whole content of the stream buffer and leaves streamVao bound, so the caller draws
// at once, before the next upload.
void GlRenderBackend::StreamVertices(const DynamicVertex* vertices, std::size_t count) {
    gl::BindVertexArray(streamVao);
    gl::BindBuffer(GL_ARRAY_BUFFER, streamVbo);
    const std::size_t bytes = count * sizeof(DynamicVertex);
    // A fresh store each draw lets the driver keep drawing from the old one.
    streamCapacity = std::max(streamCapacity, bytes);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), vertices, GL_STREAM_DRAW);
}

// Draws loose vertices, as triangles or points, with the view-projection set by BeginPass.
void GlRenderBackend::DrawVertices(const VertexDraw& draw) {
    DriverAllocations ignoreShaderVariants;
    if (draw.count == 0) return;
    const auto& v = shaders.vertex;
    gl::UseProgram(v.id);
    gl::Uniform1i(v.fogMode, draw.fog ? FogModeOf(lighting) : 0);
    gl::Uniform1f(v.pointSize, draw.pointSize);
    gl::Uniform1i(v.points, draw.topology == Topology::Points ? 1 : 0);
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindTexture(GL_TEXTURE_2D, TextureFor(draw.texture));
    ApplyBlend(draw.blend);
    // Flat shapes such as sprites and ribbons show from both sides; DrawMesh sets culling anew for
    // itself.
    gl::Disable(GL_CULL_FACE);
    StreamVertices(draw.vertices, draw.count);
    gl::DrawArrays(draw.topology == Topology::Points ? GL_POINTS : GL_TRIANGLES, 0,
                   static_cast<GLsizei>(draw.count));
    gl::BindVertexArray(0);
}

void GlRenderBackend::EndPass() {
    // Blended draws turn depth writing off, and the next depth clear would do nothing without
    // this.
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_BLEND);
    currentFramebuffer = 0;
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Draws the 2D list over the finished picture. All vertices are uploaded once and each batch draws
// its slice, in list order, so later batches cover earlier ones.
void GlRenderBackend::DrawOverlay(const DrawList2D& list) {
    DriverAllocations ignoreShaderVariants;
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl::Viewport(0, 0, screenWidth, screenHeight);
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_CULL_FACE);
    ApplyBlend(BlendMode::Transparent);
    // Maps one unit to one pixel with (0, 0) at the bottom left. It replaces the camera matrix in
    // the vertex program until the next BeginPass sets it again.
    const Matrix4x4 ortho =
        Matrix4x4::Ortho(0, static_cast<float>(screenWidth), 0, static_cast<float>(screenHeight), -1, 1);
    const auto& v = shaders.vertex;
    gl::UseProgram(v.id);
    gl::UniformMatrix4fv(v.viewProjection, 1, GL_FALSE, ortho.m);
    gl::UniformMatrix4fv(v.view, 1, GL_FALSE, Matrix4x4::identity.m);
    gl::Uniform1i(v.fogMode, 0);
    gl::Uniform1i(v.points, 0);
    gl::Uniform1i(v.texture, 0);
    StreamVertices(list.vertices().data(), list.vertices().size());
    gl::ActiveTexture(GL_TEXTURE0);
    for (const DrawList2D::Batch& batch : list.batches()) {
        if (batch.vertexCount == 0) continue;
        if (batch.clipped) {
            gl::Enable(GL_SCISSOR_TEST);
            SetViewport(batch.clip);
            // SetViewport has just moved the viewport along with the scissor box. Putting it back
            // makes the clip cut the batch instead of squeezing it into the rectangle.
            gl::Viewport(0, 0, screenWidth, screenHeight);
        } else {
            gl::Disable(GL_SCISSOR_TEST);
        }
        gl::BindTexture(GL_TEXTURE_2D, TextureFor(batch.texture));
        gl::BindVertexArray(streamVao);
        gl::DrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.firstVertex),
                       static_cast<GLsizei>(batch.vertexCount));
    }
    gl::BindVertexArray(0);
    gl::Disable(GL_SCISSOR_TEST);
    gl::Enable(GL_DEPTH_TEST);
}

void GlRenderBackend::EndFrame() {
    gl::Disable(GL_SCISSOR_TEST);
    gl::DepthMask(GL_TRUE);
}

// Fills `out` from the bottom row up, as glReadPixels delivers it. False before a frame with a
// real size has begun.
bool GlRenderBackend::ReadScreen(Picture& out) {
    if (screenWidth <= 0 || screenHeight <= 0) return false;
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    out.width = screenWidth;
    out.height = screenHeight;
    // The cast widens the product, so it is not computed in int.
    out.pixels.resize(static_cast<std::size_t>(screenWidth) * screenHeight);
    gl::ReadPixels(0, 0, screenWidth, screenHeight, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels.data());
    return gl::GetError() == GL_NO_ERROR;
}

// False while the texture has no framebuffer here. Leaves the screen bound, so it belongs outside
// a pass.
bool GlRenderBackend::ReadTexture(const RenderTexture& texture, Picture& out) {
    auto found = textures.find(texture.resourceId());
    if (found == textures.end() || !found->second.framebuffer) return false;
    const GpuTexture& gpu = found->second;
    gl::BindFramebuffer(GL_FRAMEBUFFER, gpu.framebuffer);
    // Uses the size of the GPU target, which can differ from the texture's own after a Resize.
    out.width = gpu.width;
    out.height = gpu.height;
    out.pixels.resize(static_cast<std::size_t>(gpu.width) * gpu.height);
    gl::ReadPixels(0, 0, gpu.width, gpu.height, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels.data());
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    return gl::GetError() == GL_NO_ERROR;
}
