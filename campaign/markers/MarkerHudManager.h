#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "campaign/markers/MarkerHudInfo.h"
#include "platform/core/Ref.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/ui/GuiBehaviour.h"
#include "platform/ui/GuiStyle.h"

class Transform;

/// Draws the enemy markers in the immediate-mode pass: an icon with name and distance over each enemy on
/// screen, an arrow round the screen centre toward each one off screen. Assault and Sniper mark every
/// enemy; the free-for-all match shows the arrows of three enemies drawn at random, blacked out for 15 s
/// after each of the player's kills; every other mode switches the manager off.
class MarkerHudManager : public GuiBehaviour {
public:
    /// Seconds of game time before the first draw of the free-for-all's three.
    static constexpr float kFirstDraw = 70.0f;
    /// The blackout after each draw.
    static constexpr float kBlackout = 15.0f;
    static constexpr int kTracked = 3;

    std::vector<std::shared_ptr<MarkerHudInfo>> Huds;
    /// The player; nothing is drawn without him.
    Ref<Transform> LocalPlayer;
    float clampBorder = 12.0f;
    bool useGizmos = true;
    float IconSize = 50.0f;
    float OffScreenIconSize = 25.0f;
    Vector2 m_ReferenceResolution{800.0f, 600.0f};
    float m_MatchWidthOrHeight = 0.0f;
    bool AutoScale = true;
    GuiStyle TextStyle;
    /// Authored, never computed: in free-for-all a marker with a close-hiding distance above it blanks
    /// the pass.
    float distance = 0.0f;
    std::array<int, kTracked> active{};
    float showDelay = 9999999.0f;

    /// The scene's manager: the one that woke, else the first found.
    static MarkerHudManager* instance();
    static Ref<MarkerHudManager> _instance;

    void CreateHud(std::shared_ptr<MarkerHudInfo> info);
    void RemoveHud(int index);
    void RemoveHud(const MarkerHudInfo& info);
    void HideStateHud(const MarkerHudInfo& info, bool hide);
    void HideStateHud(int index, bool hide);
    /// From the player to the marker's target plus its offset; 0, and the entry dropped, when the target
    /// is gone.
    float GetHudDistance(int index);
    /// Draws three markers (repeats allowed) for the free-for-all and starts the blackout.
    void ForceDelay();
    /// Pulses the marker's alpha by 0.5 a second between 0 and 1.
    static void Palpating(MarkerHudInfo& info);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnGUI() override;
    const MessageTable& Messages() const override;

    /// The label of a distance, "[1,234m]" in white after an optional name line.
    static void DistanceLabel(std::string& out, const std::string& name, float metres, bool offScreen);

private:
    void DrawMarkers();
    void DrawTracked();
    void OnScreen(MarkerHudInfo& info);
    void OffScreen(MarkerHudInfo& info);
    void DrawLabel(const MarkerHudInfo& info, float metres, bool offScreen, Vector2 at, float iconHeight);
    void PruneGone();
    float DistanceTo(const MarkerHudInfo& info) const;
    Rect Scaled(const Rect& rect) const;

    std::string label;
};
