/*
 * Keeps one shared set of layer distances and copies it into the culling table of each camera that
 * carries the component. Enabling schedules the copy by message name and disabling cancels it. The
 * shared values are read when the copy runs, not when it is scheduled, so a value written after
 * that reaches a camera only when the copy runs again.
 */
#include "foundation/CameraCulling.h"

#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"
#include "platform/device/LayerCullDistances.h"

int CameraCulling::defaultCam = 0;
int CameraCulling::nearCam = 0;
int CameraCulling::farCam = 0;
int CameraCulling::skinCam = 0;
int CameraCulling::skinFar = 0;
int CameraCulling::skyDome = 0;

namespace {
constexpr float kDelay = 0.32f;
[[maybe_unused]] const bool kRegistered =
    (StaticReset::Register("CameraCulling", &CameraCulling::ResetStatics), true);
}  // namespace

const MessageTable& CameraCulling::Messages() const {
    // OnEnable and OnDisable pass this same name to Invoke and CancelInvoke, so the three strings
    // must stay equal.
    static const MessageTable table(Behaviour::Messages(),
                                    {MessageEntry::Of("SetCullDistances", &CameraCulling::SetCullDistances)});
    return table;
}

void CameraCulling::OnEnable() {
    Invoke("SetCullDistances", kDelay);
}

void CameraCulling::OnDisable() {
    CancelInvoke("SetCullDistances");
}

void CameraCulling::SetCullDistances() {
    LayerCullDistances* camera = GetComponent<LayerCullDistances>();
    if (!camera) camera = &gameObject().AddComponent<LayerCullDistances>();
    // Zero sets no limit of its own, so layers not listed below fall back to the far clip plane.
    camera->layerCullDistances.fill(0.0f);
    camera->layerCullDistances[0] = static_cast<float>(defaultCam);
    camera->layerCullDistances[23] = static_cast<float>(nearCam);
    camera->layerCullDistances[24] = static_cast<float>(farCam);
    camera->layerCullDistances[26] = static_cast<float>(skyDome);
    camera->layerCullDistances[27] = static_cast<float>(skinCam);
    camera->layerCullDistances[28] = static_cast<float>(skinFar);
    camera->layerCullSpherical = true;
}

void CameraCulling::ResetStatics() {
    defaultCam = nearCam = farCam = skinCam = skinFar = skyDome = 0;
}
