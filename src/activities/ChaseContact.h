#pragma once

namespace zuvy {

class Collider;

// Which of the girl's two contact volumes was touched.
enum class ContactSide { Front, Back };

// What a touch on one of the girl's contact volumes means in the running
// level: an "Obstacle" ends the run, an "Enemy" is the catch of the chaser
// of her scene. Other tags, and a touch with no level running, mean nothing.
void dispatchChaseContact(const Collider& other, ContactSide side);

}  // namespace zuvy
