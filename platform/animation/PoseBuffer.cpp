/*
 * Blends clips into one pose, layer over layer, and writes it to the transforms. Each library
 * binding has a slot holding its rest value, the pose so far and the sums of the layer being
 * built. After Bind, a frame starts with BeginFromRest or BeginFromCurrent; each layer then runs
 * BeginLayer, AddClip for its clips and EndLayer, and Write comes last.
 */
#include "platform/animation/PoseBuffer.h"

// Slots keep the order of library.bindings, because curves refer to them by that index. A binding
// without a target keeps its slot so that later indices still fit.
int PoseBuffer::Bind(Transform& root, const AnimationClipLibrary& library) {
    slots.clear();
    slots.resize(library.bindings.size());
    int missing = 0;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const CurveBinding& binding = library.bindings[i];
        Transform* target = binding.path.empty() ? &root : root.Find(binding.path);
        Slot& slot = slots[i];
        slot.property = binding.property;
        slot.target = target;
        if (!target) {
            ++missing;
            continue;
        }
        slot.restPosition = target->localPosition();
        slot.restRotation = target->localRotation();
    }
    isBound = true;
    return missing;
}

void PoseBuffer::Clear() {
    slots.clear();
    isBound = false;
}

void PoseBuffer::BeginFromRest() {
    for (Slot& slot : slots) {
        slot.position = slot.restPosition;
        slot.rotation = slot.restRotation;
        slot.animated = false;
    }
}

// Slots whose transform is gone keep their old values, which Write does not use.
void PoseBuffer::BeginFromCurrent() {
    for (Slot& slot : slots) {
        if (Transform* target = slot.target.get()) {
            slot.position = target->localPosition();
            slot.rotation = target->localRotation();
        }
        slot.animated = false;
    }
}

void PoseBuffer::BeginLayer() {
    for (Slot& slot : slots) {
        slot.sumPosition = Vector3::zero;
        // All zeros is an empty sum, not a rotation; the identity here would leak into the blend.
        slot.sumRotation = Quaternion(0, 0, 0, 0);
        slot.sumWeight = 0.0f;
    }
}

// Clips must come from the library given to Bind, since curve.binding indexes slots unchecked.
void PoseBuffer::AddClip(const AnimationClip& clip, float clipTime, float weight) {
    if (!(weight > 0.0f)) return;
    for (const PositionCurve& curve : clip.positions) {
        Slot& slot = slots[curve.binding];
        slot.sumPosition += weight * curve.curve.Evaluate(clipTime);
        slot.sumWeight += weight;
    }
    for (const RotationCurve& curve : clip.rotations) {
        Slot& slot = slots[curve.binding];
        Quaternion q = curve.curve.Evaluate(clipTime);
        // Sum on the same side of the sphere as the pose below, so the blend takes the short way.
        const float sign = Quaternion::Dot(q, slot.rotation) < 0.0f ? -weight : weight;
        slot.sumRotation = {slot.sumRotation.x + sign * q.x, slot.sumRotation.y + sign * q.y,
                            slot.sumRotation.z + sign * q.z, slot.sumRotation.w + sign * q.w};
        slot.sumWeight += weight;
    }
}

void PoseBuffer::EndLayer(float layerWeight) {
    if (!(layerWeight > 0.0f)) return;
    for (Slot& slot : slots) {
        // No clip of this layer touched the slot, so it keeps the pose below.
        if (!(slot.sumWeight > 0.0f)) continue;
        if (slot.sumWeight > 1.0f) {
            // Weights summing past 1 (fades overlapping) are scaled back to an average.
            const float scale = 1.0f / slot.sumWeight;
            slot.sumPosition *= scale;
            slot.sumRotation = {slot.sumRotation.x * scale, slot.sumRotation.y * scale,
                                slot.sumRotation.z * scale, slot.sumRotation.w * scale};
            slot.sumWeight = 1.0f;
        }
        // below * (1 - w * sum) + w * weightedSum: a clip at full weight replaces the pose below.
        const float keep = 1.0f - layerWeight * slot.sumWeight;
        if (slot.property == CurveProperty::LocalPosition) {
            slot.position = keep * slot.position + layerWeight * slot.sumPosition;
        } else {
            const Quaternion& below = slot.rotation;
            const Quaternion& sum = slot.sumRotation;
            slot.rotation =
                Quaternion(keep * below.x + layerWeight * sum.x, keep * below.y + layerWeight * sum.y,
                           keep * below.z + layerWeight * sum.z, keep * below.w + layerWeight * sum.w)
                    .normalized();
        }
        slot.animated = true;
    }
}

// With onlyAnimated, transforms no layer has touched since the last Begin call are left alone, so
// values set by other code survive.
void PoseBuffer::Write(bool onlyAnimated) const {
    for (const Slot& slot : slots) {
        if (onlyAnimated && !slot.animated) continue;
        Transform* target = slot.target.get();
        if (!target) continue;
        if (slot.property == CurveProperty::LocalPosition)
            target->SetLocalPosition(slot.position);
        else
            target->SetLocalRotation(slot.rotation);
    }
}
