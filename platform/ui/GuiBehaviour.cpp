/*
 * Keeps a list that constructors join and destructors leave, so looping over it while behaviours
 * are made or destroyed is invalid.
 */
#include "platform/ui/GuiBehaviour.h"

#include <algorithm>

namespace {
std::vector<GuiBehaviour*>& List() {
    static std::vector<GuiBehaviour*> list;
    return list;
}
}  // namespace

GuiBehaviour::GuiBehaviour() {
    List().push_back(this);
}

GuiBehaviour::~GuiBehaviour() {
    std::erase(List(), this);
}

const std::vector<GuiBehaviour*>& GuiBehaviour::All() {
    return List();
}
