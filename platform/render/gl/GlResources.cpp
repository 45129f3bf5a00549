// The GPU copies of meshes and textures: made on first use, refreshed when an asset's version changes.
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"
#include "platform/render/gl/GlRenderBackend.h"

namespace {
// Three position floats, three normal, two uv and four colour make 12 per vertex, a stride of 48
// bytes. The attribute sizes in MeshFor and the locations in the mesh vertex shader have to agree
// with this count.
constexpr int kMeshFloats = 12;

// Acts on whichever texture is bound to GL_TEXTURE_2D, so callers bind first. Only level 0 is
// uploaded, and GL's default minifying filter expects mipmaps, so the texture would be incomplete
// without a filter set here.
void SetFilter(const Texture& texture, GLint wrap) {
    const GLint filter = texture.filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}
}  // namespace

// Returns the cached buffers untouched while the versions match. A new entry starts at version 0,
// so a mesh must report another number to be uploaded. The reference survives later insertions
// into the map, but not the erasing of its entry.
GlRenderBackend::GpuMesh& GlRenderBackend::MeshFor(const Mesh& mesh) {
    GpuMesh& gpu = meshes[mesh.resourceId()];
    if (gpu.version == mesh.version()) return gpu;
    if (!gpu.vao) {
        gl::GenVertexArrays(1, &gpu.vao);
        gl::GenBuffers(1, &gpu.vbo);
        gl::GenBuffers(1, &gpu.ebo);
    }
    // Position, normal, uv, colour, interleaved; missing arrays take their neutral values.
    const auto& p = mesh.vertices();
    const auto& n = mesh.normals();
    const auto& uv = mesh.uv();
    const auto& c = mesh.colors();
    // The staging array is a member so that its capacity is reused from one upload to the next.
    // Vertex 2 starts at float 24.
    scratch.resize(p.size() * kMeshFloats);
    for (std::size_t i = 0; i < p.size(); ++i) {
        float* out = scratch.data() + i * kMeshFloats;
        const Vector3 normal = i < n.size() ? n[i] : Vector3::up;
        const Vector2 tex = i < uv.size() ? uv[i] : Vector2::zero;
        const Color color = i < c.size() ? c[i] : Color::white;
        const float values[kMeshFloats] = {p[i].x, p[i].y, p[i].z,  normal.x, normal.y, normal.z,
                                           tex.x,  tex.y,  color.r, color.g,  color.b,  color.a};
        std::copy(values, values + kMeshFloats, out);
    }
    // The vertex array must be bound before the buffers below, because it records the element
    // buffer binding and the attribute layout. Drawing then needs only this one object bound.
    gl::BindVertexArray(gpu.vao);
    gl::BindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch.size() * sizeof(float)), scratch.data(),
                   GL_STATIC_DRAW);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(mesh.triangles().size() * sizeof(std::uint32_t)),
                   mesh.triangles().data(), GL_STATIC_DRAW);
    const GLsizei stride = kMeshFloats * sizeof(float);
    const int sizes[4] = {3, 3, 2, 4};
    // Counted in floats and turned into bytes at the call: 0, 3, 6 and 8 become byte offsets 0,
    // 12, 24 and 32.
    std::size_t offset = 0;
    for (GLuint attribute = 0; attribute < 4; ++attribute) {
        gl::EnableVertexAttribArray(attribute);
        gl::VertexAttribPointer(attribute, sizes[attribute], GL_FLOAT, GL_FALSE, stride,
                                reinterpret_cast<void*>(offset * sizeof(float)));
        offset += static_cast<std::size_t>(sizes[attribute]);
    }
    // Unbound so that a later element buffer binding elsewhere cannot overwrite the one recorded
    // in this mesh.
    gl::BindVertexArray(0);
    gpu.indexCount = static_cast<GLsizei>(mesh.triangles().size());
    gpu.version = mesh.version();
    return gpu;
}

// The texture name must already exist, and it stays bound afterwards. Four bytes per pixel keep
// each row a multiple of four, which suits GL's default unpack alignment at odd widths too.
void GlRenderBackend::UploadPixels(GpuTexture& gpu, const Texture2D& texture) {
    gl::BindTexture(GL_TEXTURE_2D, gpu.texture);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, texture.pixels().data());
    SetFilter(texture, GL_REPEAT);
    gpu.width = texture.width();
    gpu.height = texture.height();
}

GLuint GlRenderBackend::TextureFor(const Texture* texture) {
    // Both fragment shaders multiply by a texture sample, so a draw without a texture still needs
    // one to bind.
    if (!texture) return whiteTexture;
    // Render textures have to be picked out before the cast to Texture2D below, since their
    // storage is allocated without pixels to upload.
    if (auto* target = dynamic_cast<const RenderTexture*>(texture))
        return TargetFor(const_cast<RenderTexture&>(*target)).texture;
    GpuTexture& gpu = textures[texture->resourceId()];
    if (gpu.version == texture->version()) return gpu.texture;
    if (!gpu.texture) gl::GenTextures(1, &gpu.texture);
    UploadPixels(gpu, static_cast<const Texture2D&>(*texture));
    gpu.version = texture->version();
    return gpu.texture;
}

// Allocates colour and depth storage again when the version changes, which discards whatever had
// been drawn into the target. The three GL names are made together, so testing the texture alone
// is enough.
GlRenderBackend::GpuTexture& GlRenderBackend::TargetFor(RenderTexture& texture) {
    GpuTexture& gpu = textures[texture.resourceId()];
    if (gpu.version == texture.version()) return gpu;
    if (!gpu.texture) {
        gl::GenTextures(1, &gpu.texture);
        gl::GenFramebuffers(1, &gpu.framebuffer);
        gl::GenRenderbuffers(1, &gpu.depth);
    }
    gl::BindTexture(GL_TEXTURE_2D, gpu.texture);
    // The null pointer reserves storage and leaves its contents undefined until something is drawn
    // or cleared.
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, nullptr);
    // Clamping stops linear filtering at one border from blending in the opposite one.
    SetFilter(texture, GL_CLAMP_TO_EDGE);
    gl::BindRenderbuffer(GL_RENDERBUFFER, gpu.depth);
    gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, texture.width(), texture.height());
    gl::BindFramebuffer(GL_FRAMEBUFFER, gpu.framebuffer);
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gpu.texture, 0);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, gpu.depth);
    // TextureFor can lead here while another target is being drawn to, so the framebuffer in use
    // is bound again; otherwise later draws would land in this texture.
    gl::BindFramebuffer(GL_FRAMEBUFFER, currentFramebuffer);
    gpu.width = texture.width();
    gpu.height = texture.height();
    gpu.version = texture.version();
    return gpu;
}
