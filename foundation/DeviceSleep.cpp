/*
 * Turns off the screen's sleep time-out once, when the component starts.
 */
#include "foundation/DeviceSleep.h"

#include "platform/device/Screen.h"

void DeviceSleep::Start() {
    Screen::sleepTimeout = SleepTimeout::NeverSleep;
}
