#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"

class Image;
class SceneStart;
class SpringJoint;

/// The helicopter intro's rope: it holds the soldier's hands under the helicopter's hang point, is
/// drawn between the two, and lets go at his jump (the animation event "LetGo").
class RopeHold : public Behaviour {
public:
    Ref<Transform> hangPoint;
    Ref<SpringJoint> rope;
    /// A thin box stretched from the hang point to the hands.
    Ref<GameObject> ropeModel;
    /// Where the hands are, in the soldier's own space.
    Vector3 hands{0.0f, 2.1f, 0.0f};

    void FixedUpdate() override;
    void LateUpdate() override;
    void LetGo();
    const MessageTable& Messages() const override;
};

/// The intro's black cover: its animator moves the "Cover" child up to hide the screen (height 1) and
/// down to show it (0); the image follows.
class FadeCover : public Behaviour {
public:
    Ref<Image> image;
    Ref<Transform> cover;

    void LateUpdate() override;
};

/// An intro camera that keeps its subject in the middle of the picture.
class IntroLookAt : public Behaviour {
public:
    Ref<Transform> subject;

    void LateUpdate() override;
};

/// Puts the intro where the level's player starts, facing the way he will look, once the level is built.
class IntroAnchor : public Behaviour {
public:
    void Start() override;
};

/// The last event of the helicopter's run: an intro whose soldier never reached the ground still ends,
/// so the level is never left waiting behind it.
class IntroFailsafe : public Behaviour {
public:
    Ref<SceneStart> scene;

    void EndIntro();
    const MessageTable& Messages() const override;
};
