/*
 * Passes the cursor state that game code writes into the public fields on to a device. Apply
 * compares those fields with a private copy of the last applied state, so several writes between
 * two calls count as one change at most.
 */
#include "platform/input/Cursor.h"

#include "platform/core/StaticReset.h"

CursorLockMode Cursor::lockState = CursorLockMode::None;
bool Cursor::visible = true;

namespace {
CursorDevice* device = nullptr;
CursorLockMode appliedLock = CursorLockMode::None;
bool appliedShown = true;
int changes = 0;

[[maybe_unused]] const bool kRegistered = (StaticReset::Register("Cursor", &Cursor::Reset), true);

void Send() {
    if (device) device->Apply(appliedLock, appliedShown);
}
}  // namespace

void Cursor::Apply() {
    if (lockState == appliedLock && visible == appliedShown) return;
    appliedLock = lockState;
    appliedShown = visible;
    ++changes;
    Send();
}

void Cursor::SetDevice(CursorDevice* value) {
    device = value;
    Send();
}

CursorLockMode Cursor::appliedLockState() {
    return appliedLock;
}

bool Cursor::appliedVisible() {
    return appliedShown;
}

int Cursor::appliedChanges() {
    return changes;
}

void Cursor::Reset() {
    // Wanted and applied values are set together, so the next Apply sees no difference; the device
    // has to be told here.
    lockState = appliedLock = CursorLockMode::None;
    visible = appliedShown = true;
    changes = 0;
    Send();
}
