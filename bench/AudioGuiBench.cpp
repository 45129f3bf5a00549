/*
 * Measures two passes that run once a frame, each called directly rather than through an engine
 * step. The sound benchmark moves 64 looping sources and runs the spatial pass over them. The
 * interface benchmark lets a behaviour issue its drawing calls through the immediate GUI pass,
 * which records them in a draw list that is reused between iterations.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSpatialPass.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"
#include "platform/core/Transform.h"
#include "platform/device/Screen.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/Gui.h"
#include "platform/ui/GuiBehaviour.h"
#include "platform/ui/ImmediateGuiPass.h"

namespace {

// The per-frame placed-sound pass over 64 looping sources that all move each frame.
void BM_SpatialAudioPass(benchmark::State& state) {
    StaticReset::ResetAll();
    Engine engine;
    GameObject::Create("Camera").AddComponent<AudioListener>();
    AudioClipRef clip = AudioClip::Create("hum", 1000, 1, 1000);
    AudioSource* sources[64];
    for (int i = 0; i < 64; ++i) {
        sources[i] = &GameObject::Create("Emitter").AddComponent<AudioSource>();
        sources[i]->spatialBlend = 1.0f;
        sources[i]->SetLoop(true);
        sources[i]->SetClip(clip);
        sources[i]->Play();
    }
    float t = 0;
    for (auto _ : state) {
        // Growing t shifts every source along x on each iteration, so none is where the last pass
        // left it.
        t += 0.01f;
        for (int i = 0; i < 64; ++i)
            sources[i]->transform().SetPosition(Vector3(float(i) + t, 0, 5));
        AudioSpatialPass::Run();
    }
    state.SetLabel("64 moving voices");
}
BENCHMARK(BM_SpatialAudioPass);

// An enemy-marker-like interface: 20 icons, rotated arrows and distance labels a frame.
class Markers : public GuiBehaviour {
public:
    std::shared_ptr<Texture2D> icon = std::make_shared<Texture2D>(32, 32);
    GuiStyle style;
    void OnGUI() override {
        for (int i = 0; i < 20; ++i) {
            const float x = 40.0f * float(i);
            Gui::DrawTexture(Rect(x, 100, 32, 32), icon.get());
            // The rotation below changes the shared GUI matrix. Without putting the saved one
            // back, each arrow would add to the turn of the one before and the labels would be
            // drawn rotated too.
            const Matrix4x4 saved = Gui::matrix;
            // The pivot is the middle of the 1280 x 720 screen and the arrow's centre lies 176
            // pixels to its right, so marker 5, turned by 90 degrees, lands straight above or
            // below the middle.
            GuiUtility::RotateAroundPivot(float(i) * 18.0f, Vector2(640, 360));
            Gui::DrawTexture(Rect(800, 344, 32, 32), icon.get());
            Gui::matrix = saved;
            Gui::Label(Rect(x, 140, 80, 20), "Enemy\n<color=white>[42m]</color>", style);
        }
    }
};

void BM_ImmediateGuiPass(benchmark::State& state) {
    StaticReset::ResetAll();
    Engine engine;
    Screen::SetResolution(1280, 720, false);
    RenderSystem render(std::make_unique<NullRenderBackend>());
    ImmediateGuiPass pass(render);
    GameObject::Create("Hud").AddComponent<Markers>();
    DrawList2D list;
    for (auto _ : state) {
        // Emptied each time, or the list would grow with every iteration.
        list.Clear();
        pass.Draw(list);
        benchmark::DoNotOptimize(list.vertices().data());
    }
    state.SetLabel("20 markers: icon, rotated arrow, two-line label");
}
BENCHMARK(BM_ImmediateGuiPass);

}  // namespace
