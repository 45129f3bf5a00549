/*
 * Copies the pad's eight fields to named virtual axes and buttons, all on every call, so a field
 * left at its default overwrites what an earlier call set.
 */
#include "autoplay/VirtualPad.h"

#include "platform/input/Input.h"

void VirtualPad::Apply() const {
    Input::SetVirtualAxis("Joystick Move X", moveX);
    Input::SetVirtualAxis("Joystick Move Y", moveY);
    Input::SetVirtualAxis("Mouse X", lookX);
    Input::SetVirtualAxis("Mouse Y", lookY);
    Input::SetVirtualButton("Fire", fire);
    Input::SetVirtualButton("Zoom", zoom);
    Input::SetVirtualButton("Reload", reload);
    Input::SetVirtualButton("Jump", jump);
}

void VirtualPad::Release() {
    VirtualPad{}.Apply();
}
