/*
 * Finds an object by name and passes the press to its Button, or to its Toggle when it has no
 * Button, logging a warning when the object or a suitable control is not found.
 */
#include "platform/ui/UIPress.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"

bool UIPress::Press(std::string_view objectName) {
    GameObject* object = GameObject::Find(objectName);
    if (!object) {
        Debug::LogWarning("no active object named \"" + std::string(objectName) + "\" to press");
        return false;
    }
    if (Button* button = object->GetComponent<Button>()) return button->Press();
    if (Toggle* toggle = object->GetComponent<Toggle>()) return toggle->Press();
    Debug::LogWarning("\"" + std::string(objectName) + "\" is neither a button nor a toggle");
    return false;
}
