#pragma once

class Animator;
class SkinnedMeshRenderer;

/// Gives a humanoid animator's body greybox parts on `skin`: a box along each bone to the next bone of its
/// chain (hips to spine to chest to neck to head, shoulder to elbow to hand, hip to knee to foot), a sphere
/// for the head and small boxes for hands and feet, all in material slot 0 and `thickness` wide. The bones
/// are added to the renderer's list. For soldiers that have a skeleton but no modelled body yet.
void AddGreyboxBody(const Animator& animator, SkinnedMeshRenderer& skin, float thickness = 0.15f);
