#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"

/// A behaviour that writes "<label>.<Callback>" into a shared journal for every callback it gets.
class Probe : public Behaviour {
public:
    Probe(std::vector<std::string>& journal, std::string label)
        : journal(&journal), label(std::move(label)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

protected:
    void Note(const char* callback) { journal->push_back(label + "." + callback); }
    std::vector<std::string>* journal;
    std::string label;
};

/// A probe that runs a chosen action from its Update (every time) or its OnDisable or OnDestroy (once).
class Hooked : public Probe {
public:
    using Probe::Probe;
    std::function<void(Hooked&)> onUpdate, onDisable, onDestroy;
    void Update() override {
        Probe::Update();
        if (onUpdate) onUpdate(*this);
    }
    void OnDisable() override {
        Probe::OnDisable();
        if (auto action = std::exchange(onDisable, nullptr)) action(*this);
    }
    void OnDestroy() override {
        Probe::OnDestroy();
        if (auto action = std::exchange(onDestroy, nullptr)) action(*this);
    }
    /// Writes a line of the test's own into the journal.
    void Say(const char* line) { Note(line); }
};

/// A behaviour with no per-frame callbacks at all.
class Idle : public Behaviour {
public:
    int awakes = 0;
    void Awake() override { ++awakes; }
};
