#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationAssets.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"

/// A controller from inline JSON; the test fails when it does not parse.
inline std::shared_ptr<const AnimatorController> ParseController(std::string_view json) {
    std::string error;
    auto controller = AnimationAssets::Parse(json, "test", error);
    EXPECT_NE(controller, nullptr) << error;
    return controller;
}

/// An object with the named children below it ("Arm/Hand" makes both), for curves to move.
inline GameObject& MakeRig(std::string name, const std::vector<std::string>& paths) {
    GameObject& root = GameObject::Create(std::move(name));
    for (const std::string& path : paths) {
        Transform* parent = &root.transform();
        std::size_t start = 0;
        while (start <= path.size()) {
            std::size_t end = path.find('/', start);
            if (end == std::string::npos) end = path.size();
            std::string part = path.substr(start, end - start);
            Transform* child = parent->Find(part);
            if (!child) {
                child = &GameObject::Create(part).transform();
                child->SetParent(parent, false);
            }
            parent = child;
            start = end + 1;
        }
    }
    return root;
}

/// One frame step that is exact in binary, so normalized times compare exactly.
constexpr double kStep = 0.125;
