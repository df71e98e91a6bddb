#pragma once
// The blood that a hit puts on the view: a full-screen overlay carrying PainFade and a few
// splatters to choose from, each a cluster of drops near an edge or a corner so that the
// middle of the view stays clear for aiming. Built invisible (faded out).
namespace rl {

class PainFade;
class Runtime;
class Transform;

PainFade& buildBloodOverlay(Runtime& runtime, Transform& parent);

}  // namespace rl
