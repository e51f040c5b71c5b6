#pragma once

namespace zuvy {

class Collider;

// Which of the girl's two contact volumes was touched.
enum class ContactSide { Front, Back };

// What a touch on one of the girl's contact volumes means, by the mode of
// the active scene: an "Obstacle" ends the run, an "Enemy" is the catch of
// that mode's chaser. Other tags, and other scenes, mean nothing.
void dispatchChaseContact(const Collider& other, ContactSide side);

}  // namespace zuvy
