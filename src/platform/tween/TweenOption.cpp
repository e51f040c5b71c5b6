/*
 * Holds an option as one of three alternatives and turns both list forms into points on request.
 * Transforms are kept as handles and read at the time of the call, so the points reflect where
 * they stand then.
 */
#include "platform/tween/TweenOption.h"

namespace zuvy {

TweenOption::TweenOption(const std::vector<Transform*>& transforms) {
    std::vector<Handle<Transform>> handles;
    handles.reserve(transforms.size());
    for (Transform* t : transforms) handles.emplace_back(t);
    v_ = std::move(handles);
}

std::optional<std::vector<Vec3>> TweenOption::points() const {
    if (const auto* p = std::get_if<std::vector<Vec3>>(&v_)) return *p;
    if (const auto* transforms = std::get_if<std::vector<Handle<Transform>>>(&v_)) {
        std::vector<Vec3> out;
        out.reserve(transforms->size());
        // A transform gone before the tween starts leaves its point out.
        for (const auto& t : *transforms)
            if (Transform* live = t.get()) out.push_back(live->position());
        return out;
    }
    // Nothing means a plain value; a list whose transforms are all gone gives an empty vector
    // instead.
    return std::nullopt;
}

std::string TweenOption::describe() const {
    if (std::holds_alternative<std::vector<Vec3>>(v_)) return "a list of points";
    if (std::holds_alternative<std::vector<Handle<Transform>>>(v_)) return "a list of transforms";
    return std::get<Value>(v_).describe();
}

}  // namespace zuvy
