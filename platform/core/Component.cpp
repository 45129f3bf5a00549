/*
 * Answers for a component by asking its game object, so name, tag and transform are shared by all
 * components there. The owner must be set before any of these calls.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"

Transform& Component::transform() const {
    return owner->transform();
}
const std::string& Component::name() const {
    return owner->name;
}
const std::string& Component::tag() const {
    return owner->tag;
}
bool Component::CompareTag(std::string_view value) const {
    return owner->CompareTag(value);
}

void Component::SendMessage(std::string_view message, const MessageArg& arg,
                            SendMessageOptions options) const {
    owner->SendMessage(message, arg, options);
}
