#pragma once

struct RaycastHit;
class WeaponBehavior;

/// The impact effects of one hit by surface: blood on flesh and hit boxes (at most three a shot, hit boxes
/// only with blood on), dust, sparks or splashes and a bullet mark elsewhere.
void ShowImpact(WeaponBehavior& weapon, const RaycastHit& hit);
