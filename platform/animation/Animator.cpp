/*
 * Evaluates a controller on an object: Evaluate steps the layers, blends their clips into a pose,
 * works out root motion, then runs the IK handlers, state callbacks and clip events, in that
 * order. Play and CrossFade reach a layer through ResolveState, and the layer holds the stretches
 * and callbacks that the later steps read. SetController rebuilds the arrays, which are indexed in
 * parallel with the controller's parameters, layers and states. During an evaluation it only
 * stores the request, because the loops that call game code are still walking those arrays.
 */
#include "platform/animation/Animator.h"

#include <algorithm>

#include "platform/animation/AnimatorIKHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/time/Time.h"

namespace {
// A state behaviour that keeps re-entering states from its own callbacks is cut off here.
constexpr std::size_t kMaxCallbacksPerFrame = 64;
}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
    SetController(std::move(controller));
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // A second request during the same evaluation replaces the first. The separate flag is needed
    // since null is a valid request: it removes the controller.
    if (evaluating) {
        pendingController = std::move(controller);
        controllerPending = true;
        return;
    }
    data = std::move(controller);
    pose.Clear();
    rig.Clear();
    hasIKPass = false;
    layers.clear();
    values.clear();
    dampVelocity.clear();
    behaviours.clear();
    behaviourRanges.clear();
    rootDeltaPosition = Vector3::zero;
    rootDeltaRotation = Quaternion::identity;
    // With no controller the layer list stays empty, so layerCount() is 0 and Evaluate returns at
    // once.
    if (!data) return;
    for (const AnimatorControllerParameter& parameter : data->parameters)
        values.push_back({parameter.defaultFloat, parameter.defaultInt, parameter.defaultBool});
    dampVelocity.assign(values.size(), 0.0f);
    layers.resize(data->layers.size());
    for (std::size_t i = 0; i < layers.size(); ++i)
        layers[i].Reset(data->layers[i]);
    events.Bind(data->library);
    for (const AnimatorLayer& layer : data->layers)
        hasIKPass = hasIKPass || layer.ikPass;
    CreateBehaviours();
    // A disabled animator is left for OnEnable or Evaluate to bind.
    if (isActiveAndEnabled()) Bind();
}

void Animator::CreateBehaviours() {
    behaviourRanges.resize(data->layers.size());
    for (std::size_t l = 0; l < data->layers.size(); ++l) {
        for (const AnimatorState& state : data->layers[l].states) {
            // Half-open range into the flat `behaviours` list. A first state with two behaviours
            // gets 0..2 and a second with none gets 2..2, which RunStateCallbacks skips.
            BehaviourRange range{static_cast<int>(behaviours.size()), 0};
            for (const std::string& name : state.behaviours) {
                auto behaviour = StateBehaviourRegistry::Create(name);
                if (!behaviour) {
                    Debug::LogError("animator '" + data->name + "': no state behaviour registered as '" +
                                    name + "'");
                    // Leaving the name out only shortens the range; the state still gets its
                    // entry, so ranges keep matching state indexes.
                    continue;
                }
                behaviours.push_back(std::move(behaviour));
            }
            range.end = static_cast<int>(behaviours.size());
            behaviourRanges[l].push_back(range);
        }
    }
}

void Animator::Bind() {
    int missing = pose.Bind(transform(), data->library);
    if (missing > 0)
        Debug::LogWarning("animator '" + data->name + "' on '" + gameObject().name +
                          "': " + std::to_string(missing) + " animated transform(s) not found");
    if (!data->isHuman) return;
    int missingBones = rig.Bind(transform(), *data);
    if (missingBones > 0)
        Debug::LogWarning("animator '" + data->name + "' on '" + gameObject().name +
                          "': " + std::to_string(missingBones) + " humanoid bone(s) not found");
}

void Animator::Rebind() {
    if (data) Bind();
}

void Animator::OnEnable() {
    // Binding takes the rest pose, so an animator that is enabled again keeps the one it has
    // rather than capturing a half-played pose.
    if (data && !pose.bound()) Bind();
    AnimatedBehaviour::OnEnable();
}

void Animator::AdvanceFrame() {
    Evaluate(updateMode == AnimatorUpdateMode::Normal ? Time::deltaTime : Time::unscaledDeltaTime);
}

void Animator::Evaluate(float deltaTime) {
    if (!data || layers.empty()) return;
    if (!pose.bound()) Bind();
    evaluating = true;
    // A negative delta or speed counts as 0, so the layers are then stepped by 0 seconds, not
    // backwards.
    const double seconds = std::max(0.0f, deltaTime) * std::max(0.0f, speed);
    for (std::size_t l = 0; l < layers.size(); ++l)
        layers[l].Step(*data, data->layers[l], values, seconds);
    // The pose is written before the IK passes, since their goals start from the animated limbs.
    // Callbacks and events come last, so they see the finished pose.
    BuildPose();
    ApplyRootMotion();
    RunIKPasses();
    RunStateCallbacks();
    FireEvents();
    // Cleared before the stored controller is applied, or SetController would only store it again.
    evaluating = false;
    if (controllerPending) {
        controllerPending = false;
        SetController(std::move(pendingController));
    }
}

void Animator::BuildPose() {
    pose.BeginFromRest();
    for (std::size_t l = 0; l < layers.size(); ++l) {
        const AnimatorLayerPlayback& layer = layers[l];
        // The negated test skips a NaN weight too.
        if (l > 0 && !(layer.weight > 0.0f)) continue;
        const AnimatorLayer& layerData = data->layers[l];
        const float fade = layer.TransitionWeight();
        pose.BeginLayer();
        auto add = [&](const StatePlayback& playback, float weight) {
            if (playback.state < 0) return;
            if (const AnimationClip* clip = data->ClipOf(layerData.states[playback.state]))
                pose.AddClip(*clip, clip->SampleTime(playback.time), weight);
        };
        // A fade of 0.25 gives the current state 0.75 and the next one 0.25; a state without a
        // clip adds nothing.
        add(layer.current, layer.inTransition ? 1.0f - fade : 1.0f);
        if (layer.inTransition) add(layer.next, fade);
        pose.EndLayer(l == 0 ? 1.0f : layer.weight);
    }
    pose.Write(false);
    // Bones only the inverse kinematics turns start each frame from rest, as animated ones do.
    if (hasIKPass) rig.ReturnToRest();
}

void Animator::ApplyRootMotion() {
    // Root motion comes from the base layer, each stretch weighted as its state is in the pose.
    const AnimatorLayerPlayback& layer = layers[0];
    const float fade = layer.TransitionWeight();
    Vector3 moved = Vector3::zero;
    Quaternion turnSum(0, 0, 0, 0);
    bool any = false;
    for (int i = 0; i < layer.stretchCount; ++i) {
        const PlayedStretch& stretch = layer.stretches[i];
        float weight = 0.0f;
        // Matched by playback id, not by state, so two playbacks of one state can have different
        // weights during a cross-fade. A stretch whose playback is neither current nor next keeps
        // weight 0 and is left out.
        if (stretch.playback == layer.current.id) weight = layer.inTransition ? 1.0f - fade : 1.0f;
        if (layer.inTransition && stretch.playback == layer.next.id) weight = fade;
        const AnimationClip* clip = data->ClipOf(data->layers[0].states[stretch.state]);
        if (!(weight > 0.0f) || !clip || !clip->HasRootMotion() || stretch.includeFrom) continue;
        Vector3 position;
        Quaternion turn;
        clip->RootDelta(stretch.from, stretch.to, position, turn);
        moved += weight * position;
        // A quaternion and its negative are the same turn, so one with negative w is flipped
        // before adding. Two idle turns weighted 0.5 with w = 1 and w = -1 then sum to w = 1
        // rather than cancelling to 0, which could not be normalized.
        const float sign = turn.w < 0.0f ? -weight : weight;
        turnSum = {turnSum.x + sign * turn.x, turnSum.y + sign * turn.y, turnSum.z + sign * turn.z,
                   turnSum.w + sign * turn.w};
        any = true;
    }
    const Quaternion localTurn = any ? turnSum.normalized() : Quaternion::identity;
    Transform& root = transform();
    const Quaternion rotation = root.rotation();
    // The deltas are stored even when applyRootMotion is off, for the game to read.
    rootDeltaPosition = rotation * moved;
    // Conjugating by the root's rotation moves the local turn into world space: this delta times
    // the old rotation equals rotation * localTurn, the value set below.
    rootDeltaRotation = (rotation * localTurn * Quaternion::Inverse(rotation)).normalized();
    if (applyRootMotion && any)
        root.SetPositionAndRotation(root.position() + rootDeltaPosition, (rotation * localTurn).normalized());
}

void Animator::RunIKPasses() {
    if (!hasIKPass) return;
    const GameObject& object = gameObject();
    for (std::size_t l = 0; l < layers.size(); ++l) {
        if (!data->layers[l].ikPass) continue;
        // Goals start afresh for each pass, so what handlers ask for on one layer does not carry
        // into the next. The layer's weight plays no part here: a layer at weight 0 still gets its
        // pass.
        rig.BeginPass(ik);
        const int layer = static_cast<int>(l);
        // By index: a handler may add components while it runs.
        for (std::size_t i = 0; i < object.Components().size(); ++i) {
            Component* component = object.Components()[i].get();
            auto* handler = dynamic_cast<AnimatorIKHandler*>(component);
            auto* behaviour = dynamic_cast<Behaviour*>(component);
            // The handler interface alone is not enough: the component must also be an enabled
            // Behaviour, which GuardedCall is given.
            if (!handler || !behaviour || !behaviour->isActiveAndEnabled()) continue;
            GuardedCall(*behaviour, "OnAnimatorIK", [&] { handler->OnAnimatorIK(layer); });
        }
        // Solved after the handlers have run, so when two set the same goal the later component
        // wins.
        rig.Solve(ik, transform());
    }
}

void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight,
                               float clampWeight) {
    ik.lookAt.weight = weight;
    ik.lookAt.bodyWeight = bodyWeight;
    ik.lookAt.headWeight = headWeight;
    ik.lookAt.eyesWeight = eyesWeight;
    ik.lookAt.clampWeight = clampWeight;
}

void Animator::RunStateCallbacks() {
    for (std::size_t l = 0; l < layers.size(); ++l) {
        // By index: a callback may Play, adding calls that then run in this same pass.
        for (std::size_t i = 0; i < layers[l].callbacks.size() && i < kMaxCallbacksPerFrame; ++i) {
            // Copied, because a Play from the callback can grow the list and move its elements.
            const StateCallback call = layers[l].callbacks[i];
            if (call.state < 0) continue;
            const BehaviourRange range = behaviourRanges[l][call.state];
            if (range.begin == range.end) continue;
            const AnimatorStateInfo info = InfoOf(static_cast<int>(l), call.state, call.time);
            for (int b = range.begin; b < range.end; ++b) {
                StateMachineBehaviour& behaviour = *behaviours[b];
                if (call.kind == StateCallback::Kind::Enter)
                    GuardedCall(*this, "OnStateEnter", [&] { behaviour.OnStateEnter(*this, info, int(l)); });
                else
                    GuardedCall(*this, "OnStateExit", [&] { behaviour.OnStateExit(*this, info, int(l)); });
            }
        }
        // Calls beyond the limit are dropped here, not kept for the next frame.
        layers[l].callbacks.clear();
    }
}

void Animator::FireEvents() {
    for (std::size_t l = 0; l < layers.size(); ++l) {
        // As in BuildPose, a layer that does not show is passed over; its state callbacks have run
        // all the same.
        if (l > 0 && !(layers[l].weight > 0.0f)) continue;
        for (int i = 0; i < layers[l].stretchCount; ++i) {
            // Copied, since a receiver may call Play on this layer while its event is being sent.
            const PlayedStretch stretch = layers[l].stretches[i];
            const AnimationClip* clip = data->ClipOf(data->layers[l].states[stretch.state]);
            if (!clip || clip->events.empty()) continue;
            events.Fire(gameObject(), *clip, stretch.from, stretch.to, stretch.includeFrom,
                        clip->loop ? ClipWrap::Loop : ClipWrap::Once);
        }
    }
}

bool Animator::ResolveState(Name name, int& layer, int& state, const char* use) const {
    if (data) {
        // A negative layer searches from the base layer up and takes the first match, whose index
        // is written back so that callers can index `layers` directly. A layer past the end, say 5
        // of 2, gives first 5 and last 1, so the loop is skipped and the warning follows.
        const int first = layer < 0 ? 0 : layer;
        const int last = layer < 0 ? layerCount() - 1 : std::min(layer, layerCount() - 1);
        for (int l = first; l <= last; ++l) {
            state = data->layers[l].FindState(name.hash);
            if (state >= 0) {
                layer = l;
                return true;
            }
        }
    }
    Warn(name, std::string(use) + ": no such state" +
                   (layer < 0 ? std::string() : " in layer " + std::to_string(layer)));
    return false;
}

void Animator::PlayState(Name name, int layer, float normalizedTime) {
    int state = -1;
    if (ResolveState(name, layer, state, "Play")) layers[layer].Play(state, normalizedTime);
}

void Animator::CrossFadeState(Name name, float durationSeconds, int layer, float normalizedOffset) {
    int state = -1;
    if (ResolveState(name, layer, state, "CrossFade"))
        layers[layer].CrossFade(state, durationSeconds, normalizedOffset);
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    PlayState(Named(stateName), layer, normalizedTime);
}

void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
    PlayState(Hashed(stateNameHash), layer, normalizedTime);
}

void Animator::CrossFade(std::string_view stateName, float durationSeconds, int layer,
                         float normalizedOffset) {
    CrossFadeState(Named(stateName), durationSeconds, layer, normalizedOffset);
}

void Animator::CrossFade(int stateNameHash, float durationSeconds, int layer, float normalizedOffset) {
    CrossFadeState(Hashed(stateNameHash), durationSeconds, layer, normalizedOffset);
}

AnimatorStateInfo Animator::InfoOf(int layer, int state, double time) const {
    AnimatorStateInfo info;
    if (state < 0) return info;
    const AnimatorState& stateData = data->layers[layer].states[state];
    const AnimationClip* clip = data->ClipOf(stateData);
    info.fullPathHash = stateData.fullPathHash;
    info.nameHash = stateData.nameHash;
    info.normalizedTime = static_cast<float>(time);
    info.length = clip ? clip->length : 1.0f;
    // Worked out from the current parameter values, which may have changed since the last step.
    info.speed = AnimatorLayerPlayback::Speed(stateData, values);
    info.loop = clip && clip->loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    return InfoOf(layer, layers[layer].current.state, layers[layer].current.time);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount() || !layers[layer].inTransition) return {};
    return InfoOf(layer, layers[layer].next.state, layers[layer].next.time);
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && layers[layer].inTransition;
}

bool Animator::HasState(int layer, int stateHash) const {
    // Without a controller layerCount() is 0, so the range test also keeps `data` from being read
    // while null.
    return layer >= 0 && layer < layerCount() && data->layers[layer].FindState(stateHash) >= 0;
}

int Animator::GetLayerIndex(std::string_view layerName) const {
    return data ? data->FindLayer(layerName) : -1;
}

std::string Animator::GetLayerName(int layer) const {
    return layer >= 0 && layer < layerCount() ? data->layers[layer].name : std::string();
}

float Animator::GetLayerWeight(int layer) const {
    if (layer == 0 && layerCount() > 0) return 1.0f;
    return layer > 0 && layer < layerCount() ? layers[layer].weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    // The base layer and indexes out of range are ignored without a warning, in keeping with the
    // fixed 1 that GetLayerWeight answers for layer 0.
    if (layer > 0 && layer < layerCount()) layers[layer].weight = std::clamp(weight, 0.0f, 1.0f);
}
