/*
 * Keeps the GLSL for two programs, one for meshes and one for vertices already in world space, and
 * turns it into linked GL objects with their uniform locations. Build joins the shared fog code to
 * each fragment body, sends the pairs through Link and Compile, then looks up the uniforms by
 * name. A zero id means failure at each level, and the driver's log travels back in the error
 * string. Build must succeed before the locations are used, and both it and Destroy need a current
 * GL context.
 */
#include "platform/render/gl/GlShaders.h"

#include <vector>

namespace {
// Fog shared by both programs: 0 off, 1 linear, 2 exponential, 3 exponential squared.
constexpr const char* kFog = R"(
uniform int uFogMode;
uniform vec4 uFogColor;
uniform vec3 uFogParams; // density, start, end
vec3 ApplyFog(vec3 color, float distance) {
    if (uFogMode == 0) return color;
    float f;
    if (uFogMode == 1) f = (uFogParams.z - distance) / max(uFogParams.z - uFogParams.y, 1e-4);
    else if (uFogMode == 2) f = exp(-uFogParams.x * distance);
    else f = exp(-(uFogParams.x * distance) * (uFogParams.x * distance));
    return mix(uFogColor.rgb, color, clamp(f, 0.0, 1.0));
}
)";

// The attribute locations follow the order in which MeshFor lays out its floats. The uv transform
// scales by xy and then offsets by zw: 0.5 with scale 2 and offset 0.25 gives 1.25. Fog distance
// is the length of the view-space position, so it does not change as the camera turns on the spot.
// The normal may leave here at any length because the fragment stage normalises it.
constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uView;
uniform mat4 uProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uUVTransform;
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUV;
out vec4 vColor;
out float vDistance;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec4 viewPosition = uView * world;
    vWorld = world.xyz;
    gl_Position = uProjection * viewPosition;
    vNormal = uNormalMatrix * aNormal;
    vUV = aUV * uUVTransform.xy + uUVTransform.zw;
    vColor = aColor;
    vDistance = length(viewPosition.xyz);
}
)";

constexpr const char* kMeshFragment = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUV;
in vec4 vColor;
in float vDistance;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform int uLit;
uniform vec3 uTowardLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
// Point and spot lights: position and range; colour and the inner cone's cosine; the direction the
// light travels and the cone edge's cosine (below -1 for point lights).
uniform int uLocalCount;
uniform vec4 uLocalPosition[4];
uniform vec4 uLocalColor[4];
uniform vec4 uLocalCone[4];
out vec4 fragColor;
vec3 LocalLight(int i, vec3 n) {
    vec3 offset = uLocalPosition[i].xyz - vWorld;
    float distance = length(offset);
    vec3 toward = offset / max(distance, 1e-4);
    float x = min(distance / uLocalPosition[i].w, 1.0);
    float fade = (1.0 - x * x) * (1.0 - x * x);
    float cone = clamp((dot(-toward, uLocalCone[i].xyz) - uLocalCone[i].w) /
                       max(uLocalColor[i].w - uLocalCone[i].w, 1e-4), 0.0, 1.0);
    return uLocalColor[i].rgb * (fade * cone * max(dot(n, toward), 0.0));
}
void main() {
    vec4 color = uColor * vColor * texture(uTexture, vUV);
    if (uLit == 1) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        vec3 light = uAmbient + uLightColor * max(dot(n, uTowardLight), 0.0);
        for (int i = 0; i < uLocalCount; ++i) light += LocalLight(i, n);
        color.rgb *= light;
    }
    fragColor = vec4(ApplyFog(color.rgb, vDistance), color.a);
}
)";

// There is no model matrix, so positions arrive in world space, and uView serves only to measure
// the fog distance. Colour sits at location 2 here, not 3 as for meshes, because these vertices
// have no normal. The point size written here takes effect only while GL_PROGRAM_POINT_SIZE is
// enabled.
constexpr const char* kVertexVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform mat4 uView;
uniform float uPointSize;
out vec2 vUV;
out vec4 vColor;
out float vDistance;
void main() {
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
    gl_PointSize = uPointSize;
    vUV = aUV;
    vColor = aColor;
    vDistance = length((uView * vec4(aPosition, 1.0)).xyz);
}
)";

// In point mode the texture is spread over the point by gl_PointCoord, which runs from 0 to 1
// across it, and vUV is ignored. A corner lies about 0.707 from the centre and is dropped, while
// the middle of a side at 0.5 stays.
constexpr const char* kVertexFragment = R"(
in vec2 vUV;
in vec4 vColor;
in float vDistance;
uniform sampler2D uTexture;
uniform int uPoints;
out vec4 fragColor;
void main() {
    vec2 uv = uPoints == 1 ? gl_PointCoord : vUV;
    vec4 color = vColor * texture(uTexture, uv);
    // Points are drawn round: the corners of each square point are dropped.
    if (uPoints == 1 && length(gl_PointCoord - vec2(0.5)) > 0.5) discard;
    fragColor = vec4(ApplyFog(color.rgb, vDistance), color.a);
}
)";

// Returns 0 on failure, a name GL does not give to a real shader, and leaves no shader object
// behind. The source needs to live only through the call that hands it over, because GL copies it.
GLuint Compile(GLenum kind, const std::string& source, std::string& error) {
    GLuint shader = gl::CreateShader(kind);
    const char* text = source.c_str();
    gl::ShaderSource(shader, 1, &text, nullptr);
    gl::CompileShader(shader);
    GLint ok = 0;
    gl::GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // GL cuts a longer log to this size and terminates it. The buffer starts zeroed, so an
        // empty log still reads as an empty string.
        std::vector<char> log(4096);
        gl::GetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        error = std::string("shader does not compile: ") + log.data();
        gl::DeleteShader(shader);
        return 0;
    }
    return shader;
}

// Compiles both stages before making a program, and frees the vertex shader if the fragment one
// fails. Linking is also where outputs of one stage that do not match the inputs of the next are
// reported.
GLuint Link(const std::string& vertex, const std::string& fragment, std::string& error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
    if (!vs) return 0;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs) {
        gl::DeleteShader(vs);
        return 0;
    }
    GLuint program = gl::CreateProgram();
    gl::AttachShader(program, vs);
    gl::AttachShader(program, fs);
    gl::LinkProgram(program);
    // Shaders still attached are only marked for deletion here and go when the program does, so
    // this single place serves both the linked and the failed case.
    gl::DeleteShader(vs);
    gl::DeleteShader(fs);
    GLint ok = 0;
    gl::GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        std::vector<char> log(4096);
        gl::GetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
        error = std::string("shader program does not link: ") + log.data();
        gl::DeleteProgram(program);
        return 0;
    }
    return program;
}

// GLSL wants the version line ahead of other code, and ApplyFog has to be defined before the body
// calls it, hence this order. In linear mode, with start 10 and end 50, a distance of 30 gives a
// factor of 0.5, an even mix of surface and fog colour.
std::string FragmentSource(const char* body) {
    return std::string("#version 330 core\n") + kFog + body;
}
}  // namespace

// If the second program fails, the first stays linked in mesh.id until Destroy is called.
bool GlShaders::Build(std::string& error) {
    mesh.id = Link(kMeshVertex, FragmentSource(kMeshFragment), error);
    if (!mesh.id) return false;
    vertex.id = Link(kVertexVertex, FragmentSource(kVertexFragment), error);
    if (!vertex.id) return false;
    // A uniform the driver has optimised away, or a misspelt name, yields -1, and GL silently
    // ignores values set there. For the light arrays the plain name gives the location of element
    // 0, from which several elements can be set in one call.
    auto u = [](GLuint program, const char* name) { return gl::GetUniformLocation(program, name); };
    mesh.model = u(mesh.id, "uModel");
    mesh.view = u(mesh.id, "uView");
    mesh.projection = u(mesh.id, "uProjection");
    mesh.normalMatrix = u(mesh.id, "uNormalMatrix");
    mesh.uvTransform = u(mesh.id, "uUVTransform");
    mesh.color = u(mesh.id, "uColor");
    mesh.texture = u(mesh.id, "uTexture");
    mesh.lit = u(mesh.id, "uLit");
    mesh.towardLight = u(mesh.id, "uTowardLight");
    mesh.lightColor = u(mesh.id, "uLightColor");
    mesh.ambient = u(mesh.id, "uAmbient");
    mesh.fogMode = u(mesh.id, "uFogMode");
    mesh.fogColor = u(mesh.id, "uFogColor");
    mesh.fogParams = u(mesh.id, "uFogParams");
    mesh.localCount = u(mesh.id, "uLocalCount");
    mesh.localPosition = u(mesh.id, "uLocalPosition");
    mesh.localColor = u(mesh.id, "uLocalColor");
    mesh.localCone = u(mesh.id, "uLocalCone");
    vertex.viewProjection = u(vertex.id, "uViewProjection");
    vertex.view = u(vertex.id, "uView");
    vertex.texture = u(vertex.id, "uTexture");
    vertex.fogMode = u(vertex.id, "uFogMode");
    vertex.fogColor = u(vertex.id, "uFogColor");
    vertex.fogParams = u(vertex.id, "uFogParams");
    vertex.pointSize = u(vertex.id, "uPointSize");
    vertex.points = u(vertex.id, "uPoints");
    return true;
}

// The checks let this run after a Build that stopped halfway, and clearing the ids makes a second
// call harmless.
void GlShaders::Destroy() {
    if (mesh.id) gl::DeleteProgram(mesh.id);
    if (vertex.id) gl::DeleteProgram(vertex.id);
    mesh.id = vertex.id = 0;
}
