#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/RenderBackend.h"
#include "platform/render/gl/GlShaders.h"

/// The OpenGL 3.3 core renderer. Needs a current context (the window's) when made and while used.
/// Meshes and textures are copied to the GPU on first use and again only when their version changes;
/// per-frame vertices stream through one buffer.
class GlRenderBackend : public RenderBackend {
public:
    /// Loads the GL functions through `getProc` and builds the shaders; nullptr with `error` set.
    static std::unique_ptr<GlRenderBackend> Create(void* (*getProc)(const char*), std::string& error);
    ~GlRenderBackend() override;

    const char* name() const override { return "OpenGL"; }
    void BeginFrame(int width, int height) override;
    void BeginPass(const CameraPass& pass, const LightingState& lighting) override;
    void DrawMesh(const MeshDraw& draw) override;
    void DrawVertices(const VertexDraw& draw) override;
    void EndPass() override;
    void DrawOverlay(const DrawList2D& list) override;
    void EndFrame() override;
    bool ReadScreen(Picture& out) override;
    bool ReadTexture(const RenderTexture& texture, Picture& out) override;

    /// The driver's renderer and version strings, for the log.
    std::string Description() const;

private:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ebo = 0;
        GLsizei indexCount = 0;
        std::uint64_t version = 0;
    };
    struct GpuTexture {
        GLuint texture = 0, framebuffer = 0, depth = 0;
        int width = 0, height = 0;
        std::uint64_t version = 0;
    };
    GlRenderBackend() = default;
    bool Init(std::string& error);
    void FreeReleased();
    GpuMesh& MeshFor(const Mesh& mesh);
    GLuint TextureFor(const Texture* texture);
    GpuTexture& TargetFor(RenderTexture& texture);
    void UploadPixels(GpuTexture& gpu, const class Texture2D& texture);
    void ApplyBlend(BlendMode blend);
    void StreamVertices(const DynamicVertex* vertices, std::size_t count);
    void SetFog(GLint mode, GLint color, GLint params) const;
    void SetLocalLights(const LocalLightSet& set) const;

    GlShaders shaders;
    std::unordered_map<std::uint64_t, GpuMesh> meshes;
    std::unordered_map<std::uint64_t, GpuTexture> textures;
    std::vector<std::uint64_t> released;
    std::vector<float> scratch;
    GLuint streamVao = 0, streamVbo = 0;
    std::size_t streamCapacity = 0;
    GLuint whiteTexture = 0;
    GLuint currentFramebuffer = 0;
    int screenWidth = 0, screenHeight = 0;
    CameraPass pass;
    LightingState lighting;
    Matrix4x4 viewProjection;
};
