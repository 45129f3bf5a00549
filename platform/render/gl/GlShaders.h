#pragma once
#include <string>

#include "platform/render/gl/GlApi.h"

/// The renderer's two shader programs and where their uniforms are.
struct GlShaders {
    /// Meshes: lit (the sun and up to four point or spot lights) or unlit, textured, tinted, fogged.
    struct MeshProgram {
        GLuint id = 0;
        GLint model, view, projection, normalMatrix, uvTransform, color, texture, lit, towardLight,
            lightColor, ambient, fogMode, fogColor, fogParams, localCount, localPosition, localColor,
            localCone;
    } mesh;
    /// Vertices built each frame and the screen overlay: textured, vertex-coloured, optionally fogged.
    struct VertexProgram {
        GLuint id = 0;
        GLint viewProjection, view, texture, fogMode, fogColor, fogParams, pointSize, points;
    } vertex;

    /// Compiles and links both; false with `error` set (the driver's log) on failure.
    bool Build(std::string& error);
    void Destroy();
};
