#pragma once
#include <string>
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

/// A behaviour with no per-frame callbacks at all.
class Idle : public Behaviour {
public:
    int awakes = 0;
    void Awake() override { ++awakes; }
};
