/*
 * Keeps the list of marker records and draws them in the GUI pass, choosing the drawing path by
 * game mode. One path walks the whole list and gives each target either an icon or an arrow,
 * depending on whether it is on screen; the other draws arrows for a few randomly chosen indexes
 * once a countdown has run out. Both drop records of destroyed targets first, because the drawing
 * code dereferences the target unchecked. The countdown falls in Update and is restarted by
 * ForceDelay, which Start schedules by name.
 */
#include "campaign/markers/MarkerHudManager.h"

#include <algorithm>
#include <cmath>

#include "campaign/markers/MarkerHudUtility.h"
#include "menu/LevelSelectionNew.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"
#include "platform/device/Screen.h"
#include "platform/math/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "platform/time/Time.h"
#include "platform/ui/Gui.h"

Ref<MarkerHudManager> MarkerHudManager::_instance;

namespace {
// The comma expression turns the registration call into a value, so it runs while the program's
// statics are initialised.
const bool registered =
    (StaticReset::Register("MarkerHudManager", [] { MarkerHudManager::_instance = nullptr; }), true);

constexpr float kPulse = 0.5f;
constexpr float kSamePlace = 0.00001f;

bool Gone(const MarkerHudInfo& info) {
    return !info.m_Target;
}

// A target switched off (a fallen soldier) is marked no more, though it may come back.
bool Shown(const MarkerHudInfo& info) {
    return info.m_Target && info.m_Target->gameObject().activeInHierarchy();
}

// "1,234": whole metres with thousands separators.
void AppendMetres(std::string& out, float metres) {
    const long whole = std::lround(std::max(0.0f, metres));
    // Large enough for a 64-bit value with its sign and terminator.
    char digits[24];
    const int length = std::snprintf(digits, sizeof digits, "%ld", whole);
    for (int i = 0; i < length; ++i) {
        // A comma goes in wherever the digits left are a multiple of three: in 1234 that is at i =
        // 1, which gives "1,234".
        if (i > 0 && (length - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    out.push_back('m');
}

// The result multiplies the texture's pixel size, and the caller caps the product at m_MaxSize.
// Distances above m_MaxSize count as 50. With the default m_MaxSize of 50, Decreasing gives 1.9 at
// 0 m and 3.7 from 50 m on, while Increasing gives 1.9 at 0 m and 0.1 from 50 m on. None returns
// `iconSize` itself as the factor, and its default of 50 takes any texture to the cap.
float IconScale(const MarkerHudInfo& info, float metres, float iconSize) {
    const float f = metres <= info.m_MaxSize ? metres : 50.0f;
    switch (info.m_TypeHud) {
        case TypeHud::Decreasing:
            return ((f + 50.0f) / 25.0f) * 0.9f + 0.1f;
        case TypeHud::Increasing:
            return ((50.0f - f) / 25.0f) * 0.9f + 0.1f;
        case TypeHud::None:
            break;
    }
    return iconSize;
}
}  // namespace

// Before a manager has woken this searches the scene on each call, and the result is not stored.
MarkerHudManager* MarkerHudManager::instance() {
    if (_instance) return _instance.get();
    return FindObjectOfType<MarkerHudManager>();
}

// The first manager to wake keeps the role; a second one leaves it alone. The label buffer is
// reserved here because it is refilled for each marker in each pass.
void MarkerHudManager::Awake() {
    if (!_instance) _instance = this;
    label.reserve(96);
}

void MarkerHudManager::OnDestroy() {
    // Only the registered manager clears the reference, so destroying a duplicate does not
    // unregister the one in use.
    if (_instance.get() == this) _instance = nullptr;
}

const MessageTable& MarkerHudManager::Messages() const {
    // The entry's name has to stay equal to the string that Start passes to Invoke.
    static const MessageTable table(Behaviour::Messages(),
                                    {MessageEntry::Of("ForceDelay", &MarkerHudManager::ForceDelay)});
    return table;
}

void MarkerHudManager::CreateHud(std::shared_ptr<MarkerHudInfo> info) {
    if (info) Huds.push_back(std::move(info));
}

// Later entries move down by one, so an index held elsewhere, such as in `active`, may then name
// another marker or none. DrawTracked checks the range for that reason.
void MarkerHudManager::RemoveHud(int index) {
    if (index >= 0 && index < int(Huds.size())) Huds.erase(Huds.begin() + index);
}

void MarkerHudManager::RemoveHud(const MarkerHudInfo& info) {
    std::erase_if(Huds, [&](const auto& entry) { return entry.get() == &info; });
}

// Matches by address, not by content: a copy of a registered record changes nothing.
void MarkerHudManager::HideStateHud(const MarkerHudInfo& info, bool hide) {
    for (const auto& entry : Huds)
        if (entry.get() == &info) entry->Hide = hide;
}

void MarkerHudManager::HideStateHud(int index, bool hide) {
    if (index >= 0 && index < int(Huds.size())) Huds[std::size_t(index)]->Hide = hide;
}

float MarkerHudManager::DistanceTo(const MarkerHudInfo& info) const {
    if (!LocalPlayer || !info.m_Target) return 0.0f;
    return Vector3::Distance(LocalPlayer->position(), info.m_Target->position() + info.Offset);
}

float MarkerHudManager::GetHudDistance(int index) {
    if (index < 0 || index >= int(Huds.size())) return 0.0f;
    if (Gone(*Huds[std::size_t(index)])) {
        // After this removal the same index names the next marker.
        RemoveHud(index);
        return 0.0f;
    }
    return DistanceTo(*Huds[std::size_t(index)]);
}

// The slots hold indexes into the list as it is now. The first call comes 70 s after Start unless
// something calls it sooner, and the blackout adds 15 s, so the first arrows appear at about 85 s.
void MarkerHudManager::ForceDelay() {
    showDelay = kBlackout;
    const int count = static_cast<int>(Huds.size());
    for (int& slot : active)
        slot = Random::Range(0, count);
}

void MarkerHudManager::Palpating(MarkerHudInfo& info) {
    float& alpha = info.m_Color.a;
    if (alpha <= 0.0f)
        info.tip = false;
    else if (alpha >= 1.0f)
        info.tip = true;
    // The clamp makes alpha land exactly on 0 or 1, where the tests above turn the direction; in
    // between, `tip` keeps it. A full swing from 0 to 1 takes two seconds of accumulated delta
    // time.
    alpha = std::clamp(alpha + (info.tip ? -kPulse : kPulse) * Time::deltaTime, 0.0f, 1.0f);
}

void MarkerHudManager::Start() {
    // A 1920 pixel wide screen gives 76. Only markers already registered when this runs get the
    // size; later ones keep their own.
    const float arrow = std::floor(float(Screen::width) / 25.0f);
    for (const auto& info : Huds)
        info->Arrow.ArrowSize = arrow;
    Invoke("ForceDelay", kFirstDraw);
}

void MarkerHudManager::Update() {
    if (showDelay > 0.0f) showDelay -= Time::deltaTime;
    // With the reference equal to the screen, the factor behind Scaled is 1, so scaling has an
    // effect only when AutoScale is off.
    if (AutoScale) m_ReferenceResolution = Vector2(float(Screen::width), float(Screen::height));
}

// Markers of destroyed targets leave before the pass walks the list, so none is skipped or read past.
void MarkerHudManager::PruneGone() {
    std::erase_if(Huds, [](const auto& info) { return !info || Gone(*info); });
}

void MarkerHudManager::OnGUI() {
    // OnScreen and OffScreen use the camera and the player without checking them again, so this
    // test has to stay ahead of both.
    if (!MarkerHudUtility::mCamera() || !LocalPlayer) return;
    switch (LevelSelectionNew::modeSelection) {
        case LevelSelectionNew::ASSAULT:
        case LevelSelectionNew::SNIPER:
            DrawMarkers();
            return;
        case LevelSelectionNew::FREEFORALL:
            DrawTracked();
            return;
        default:
            SetEnabled(false);
            return;
    }
}

void MarkerHudManager::DrawMarkers() {
    PruneGone();
    for (const auto& entry : Huds) {
        MarkerHudInfo& info = *entry;
        if (info.Hide || !Shown(info)) continue;
        const float metres = DistanceTo(info);
        if (info.HideOnCloseDistance > 0.0f && metres < info.HideOnCloseDistance) continue;
        if (info.HideOnLargeDistance > 0.0f && metres > info.HideOnLargeDistance) continue;
        // Both are called for each marker. They make the same screen test with opposite outcomes,
        // so at most one of them draws.
        OnScreen(info);
        OffScreen(info);
    }
}

void MarkerHudManager::DrawTracked() {
    PruneGone();
    if (showDelay > 0.0f || Huds.empty()) return;
    // A repeated index draws the same arrow again. This path does not look at `Hide` or the far
    // distance limit.
    for (const int i : active) {
        if (i < 0 || i >= int(Huds.size())) continue;
        MarkerHudInfo& info = *Huds[std::size_t(i)];
        if (info.HideOnCloseDistance > 0.0f && distance < info.HideOnCloseDistance) return;
        if (Shown(info)) OffScreen(info);
    }
}

Rect MarkerHudManager::Scaled(const Rect& rect) const {
    return MarkerHudUtility::ScalerRect(rect, m_ReferenceResolution, m_MatchWidthOrHeight);
}

// Visibility is tested at the target's own position, but the icon is placed at the position plus
// Offset.
void MarkerHudManager::OnScreen(MarkerHudInfo& info) {
    Camera* camera = MarkerHudUtility::mCamera();
    const Transform& target = *info.m_Target;
    if (!MarkerHudUtility::isOnScreen(MarkerHudUtility::ScreenPosition(target), target)) return;
    const Vector3 w = target.position() + info.Offset;
    // The camera may face elsewhere than the player, so the point also has to lie in front of the
    // player.
    if (Vector3::Dot(w - LocalPlayer->position(), LocalPlayer->forward()) <= 0.0f) return;
    const float width = float(Screen::width);
    const float height = float(Screen::height);
    const Vector3 viewport = camera->WorldToViewportPoint(w);
    float x = viewport.x * width;
    // Viewport y grows upwards and GUI y downwards: 0.9 on a 1080 pixel high screen becomes 108
    // from the top.
    float y = (1.0f - viewport.y) * height;
    if (!info.Arrow.ShowArrow) {
        // The inner max keeps the upper bound from falling below the lower one on a tiny screen,
        // which std::clamp does not allow.
        x = std::clamp(x, clampBorder, std::max(clampBorder, width - clampBorder));
        y = std::clamp(y, clampBorder, std::max(clampBorder, height - clampBorder));
    }
    const float metres = Vector3::Distance(LocalPlayer->position(), w);
    const float scale = IconScale(info, metres, IconSize);
    const Texture* icon = info.m_Icon.get();
    // Width and height are capped separately, so a 64 by 32 icon at scale 1.9 comes out as 50 by
    // 50 under the default cap.
    const float iconWidth = icon ? std::min(scale * float(icon->width()), info.m_MaxSize) : 0.0f;
    const float iconHeight = icon ? std::min(scale * float(icon->height()), info.m_MaxSize) : 0.0f;
    // The pulse advances before the colour is set, so this draw already uses the new alpha.
    if (info.isPalpitin) Palpating(info);
    Gui::color = info.m_Color;
    if (icon)
        Gui::DrawTexture(Rect(x - iconWidth / 2.0f, y - iconHeight / 2.0f, iconWidth, iconHeight), icon);
    DrawLabel(info, metres, false, Vector2(x, y), iconHeight);
}

void MarkerHudManager::OffScreen(MarkerHudInfo& info) {
    const Texture* arrow = info.Arrow.ArrowIcon.get();
    const Transform& target = *info.m_Target;
    if (!arrow || !info.Arrow.ShowArrow) return;
    if (MarkerHudUtility::isOnScreen(MarkerHudUtility::ScreenPosition(target), target)) return;
    Camera* camera = MarkerHudUtility::mCamera();
    const Transform& eye = camera->transform();
    // In camera space x points right and y up, which is all the arrow needs; the depth is not used
    // for the angle.
    Vector3 v = eye.InverseTransformDirection(target.position() - eye.position());
    v = v.magnitude() > kSamePlace ? v.normalized() : Vector3::zero;
    const float pixelWidth = float(camera->pixelWidth());
    const float pixelHeight = float(camera->pixelHeight());
    const float aspect = camera->aspect() > 0.0f ? camera->aspect() : 1.0f;
    // Dividing by the aspect and multiplying by the width puts x on the same scale as y, so the
    // angle is not stretched on a wide screen. The y term is flipped for the GUI: a target
    // straight to the right gives 0 degrees, one straight above gives -90.
    const float angle = MarkerHudUtility::GetRotation(pixelWidth / 2.0f, pixelHeight / 2.0f,
                                                      ((v.x / 5.0f) * 20.0f / aspect + 0.5f) * pixelWidth,
                                                      (1.0f - ((v.y / 5.0f) * 20.0f + 0.5f)) * pixelHeight);
    const float width = float(Screen::width);
    const float height = float(Screen::height);
    // Passing the full width as the size leaves no room to move sideways, so the pivot is the
    // screen centre.
    const Vector2 pivot = MarkerHudUtility::GetPivot(0.0f, 0.0f, width);
    if (info.isPalpitin) Palpating(info);
    Gui::color = info.m_Color;
    const float side = info.Arrow.ArrowSize;
    const Matrix4x4 saved = Gui::matrix;
    GuiUtility::RotateAroundPivot(angle, pivot);
    // Before rotation the arrow's middle lies an eighth of the screen width right of the pivot,
    // 240 pixels at 1920, so the rotation carries it round a circle of that radius.
    Gui::DrawTexture(Rect(pivot.x - (side - width / 4.0f) / 2.0f, pivot.y - side / 2.0f, side, side), arrow);
    // Restored before the icon and label are drawn, or they would be rotated too.
    Gui::matrix = saved;
    // The icon and label stand by the arrow, out where it points, not over the crosshair.
    const float reach = width / 8.0f + side;
    const float radians = angle * Mathf::Deg2Rad;
    // The angle was measured with y growing downwards, so sine and cosine give GUI offsets
    // directly: -90 degrees puts the point above the centre.
    Vector2 at(pivot.x + std::cos(radians) * reach, pivot.y + std::sin(radians) * reach);
    const bool match = LevelSelectionNew::modeSelection == LevelSelectionNew::FREEFORALL ||
                       LevelSelectionNew::modeSelection == LevelSelectionNew::BR;
    if (!match && info.m_Icon) {
        const float lowest = 20.0f;
        const float x = std::clamp(at.x, lowest, std::max(lowest, width - OffScreenIconSize - 20.0f));
        const float y = std::clamp(at.y, lowest, std::max(lowest, height - OffScreenIconSize - 20.0f));
        Gui::DrawTexture(Scaled(Rect(x - OffScreenIconSize / 2.0f, y - OffScreenIconSize / 2.0f,
                                     OffScreenIconSize, OffScreenIconSize)),
                         info.m_Icon.get());
    }
    // This distance leaves out Offset, unlike the one OnScreen shows.
    DrawLabel(info, Vector3::Distance(LocalPlayer->position(), target.position()), true, at,
              OffScreenIconSize);
}

// For "Guard" at 1234.4 metres on screen the second line reads "[1,234m]" inside the colour tag;
// off screen that line starts with a space. Clearing `out` keeps its capacity for the next label.
void MarkerHudManager::DistanceLabel(std::string& out, const std::string& name, float metres,
                                     bool offScreen) {
    out.clear();
    if (!name.empty()) {
        out += name;
        out += offScreen ? "\n <color=white>[" : "\n<color=white>[";
    } else {
        out += "<color=white>[";
    }
    AppendMetres(out, metres);
    out += "]</color>";
}

void MarkerHudManager::DrawLabel(const MarkerHudInfo& info, float metres, bool offScreen, Vector2 at,
                                 float iconHeight) {
    if (info.ShowDistance)
        DistanceLabel(label, info.m_Text, metres, offScreen);
    else if (!info.m_Text.empty())
        label.assign(info.m_Text);
    else
        return;
    // Measured after the text is final, because both branches below centre the label by its size.
    const Vector2 size = TextStyle.CalcSize(label);
    // Above the icon, a little to the right of it.
    const float aboveX = at.x + 10.0f;
    const float aboveY = at.y - (iconHeight / 2.0f + 5.0f);
    if (!offScreen) {
        Gui::Label(Rect(aboveX - size.x / 2.0f, aboveY - size.y / 2.0f, size.x, size.y), label, TextStyle);
        return;
    }
    const float width = float(Screen::width);
    const float height = float(Screen::height);
    const float left = size.x + OffScreenIconSize + 30.0f;
    const float right = width - OffScreenIconSize - 10.0f - size.x;
    const float top = size.y + OffScreenIconSize + 35.0f;
    const float bottom = height - size.y - OffScreenIconSize - 20.0f;
    // The left and top limits are applied last, so they win when the screen is too small for both.
    // For a label 100 wide on a 1920 screen with 25 pixel icons, the centre stays between 155 and
    // 1785.
    const float x = std::max(left, std::min(aboveX, right));
    const float y = std::max(top, std::min(aboveY, bottom));
    Gui::Label(Scaled(Rect(x - size.x / 2.0f, y - size.y / 2.0f, size.x, size.y)), label, TextStyle);
}
