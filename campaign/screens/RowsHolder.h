#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

/// The objective rows are shared by the pause and complete panels: whichever panel opens takes them.
class RowsHolder : public Behaviour {
public:
    Ref<GameObject> rows;

    void OnEnable() override;
};
