/*
 * Turns requests for scale, path and rotate-by motions into tweens and steps the running ones once
 * per frame. The calls that take named options read them through one OptionReader, and a tween is
 * built and handed to add() only if no read failed; otherwise one line is logged and 0 returned.
 * Stopping merely marks an entry. frame() advances the entries, sweeps out the marked ones and
 * runs the completions last, so a completion can change the shared entry list without disturbing a
 * loop over it.
 */
#include "platform/tween/TweenSystem.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>

#include "platform/core/Joined.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/tween/PathTween.h"
#include "platform/tween/RotateByTween.h"
#include "platform/tween/ScaleTween.h"

namespace zuvy {

namespace {

// Reads a tween's named options; the first problem is kept as the sentence
// to log and every later read gives nothing.
class OptionReader {
public:
    // Names are checked before anything is read, so a misspelt option is refused instead of
    // ignored. The map is sorted by name: of several unknown names, the alphabetically first is
    // the one reported.
    OptionReader(const TweenOptions& options, const char* kind, std::initializer_list<const char*> allowed)
        : options_(options) {
        for (const auto& entry : options) {
            const std::string& name = entry.first;
            if (std::find_if(allowed.begin(), allowed.end(), [&](const char* a) { return name == a; }) != allowed.end())
                continue;
            std::string list;
            for (const char* a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
            fail("unknown option '" + name + "' (" + kind + " tweens take " + list + ")");
            return;
        }
    }

    bool has(const char* name) const { return options_.count(name) > 0; }

    // An absent option and a failed read both give nothing, so callers can fall back on a default
    // right away and test ok() once at the end.
    std::optional<float> number(const char* name) {
        const Value* v = plain(name);
        if (!v) return std::nullopt;
        if (auto f = v->asFloat()) return f;
        return wrongKind(name, "a number");
    }

    std::optional<bool> boolean(const char* name) {
        const Value* v = plain(name);
        if (!v) return std::nullopt;
        if (v->is<bool>()) return v->as<bool>();
        wrongKind(name, "true or false");
        return std::nullopt;
    }

    std::optional<std::string> text(const char* name) {
        const Value* v = plain(name);
        if (!v) return std::nullopt;
        if (v->is<std::string>()) return v->as<std::string>();
        wrongKind(name, "a name");
        return std::nullopt;
    }

    // The reverse of plain(): here a single value is the wrong kind and a list the right one.
    std::optional<std::vector<Vec3>> points(const char* name) {
        auto it = options_.find(name);
        if (it == options_.end() || !ok()) return std::nullopt;
        auto p = it->second.points();
        if (!p) fail(joined({"'", name, "' must be a list of points or transforms, got ", it->second.describe()}));
        return p;
    }

    // The timing options every motion shares; `amount` is what "speed" divides.
    Tween::Timing timing(float amount) {
        // Options that are not given keep the defaults of Tween::Timing: no delay, 1 second,
        // linear, no loop.
        Tween::Timing t;
        if (auto name = text("easetype")) {
            if (auto e = easeNamed(*name)) t.ease = *e;
            else fail("unknown easetype '" + *name + "' (linear, elasticOut, backOut)");
        }
        if (auto name = text("looptype")) {
            if (auto l = loopTypeNamed(*name)) t.loop = *l;
            else fail("unknown looptype '" + *name + "' (none, loop, pingpong)");
        }
        if (auto d = number("delay")) {
            if (*d < 0) fail("'delay' must not be negative");
            else t.delay = *d;
        }
        // A time of 0 is accepted, while a speed of 0 is refused below because the amount is
        // divided by it.
        if (auto s = number("time")) {
            if (*s < 0) fail("'time' must not be negative");
            else t.duration = *s;
        }
        // Read after "time", so a speed wins when both are given. An amount of 10 at speed 2 lasts
        // 5 seconds.
        if (auto s = number("speed")) {
            if (*s <= 0) fail("'speed' must be above 0");
            else t.duration = amount / *s;
        }
        return t;
    }

    // The sentence doubles as the failure flag: an empty one would leave ok() true.
    void fail(std::string sentence) {
        if (error_.empty()) error_ = std::move(sentence);
    }
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

private:
    // Gives null for an absent option, after an earlier failure and for a list; only the list is
    // recorded as a new error.
    const Value* plain(const char* name) {
        auto it = options_.find(name);
        if (it == options_.end() || !ok()) return nullptr;
        const Value* v = it->second.value();
        if (!v) fail(joined({"'", name, "' must be a single value, got ", it->second.describe()}));
        return v;
    }
    // Looks the option up without testing the result, so it may be called only once plain() has
    // found that name.
    std::nullopt_t wrongKind(const char* name, const char* expected) {
        fail(joined({"'", name, "' must be ", expected, ", got ", options_.find(name)->second.describe()}));
        return std::nullopt;
    }

    // Held by reference: the reader must not outlive the caller's options.
    const TweenOptions& options_;
    std::string error_;
};

// Returns the id that means no tween, so callers can pass the result straight on.
TweenId refuse(const SceneObject& object, const std::string& sentence) {
    object.engine().log().write("tween on '" + object.name() + "': " + sentence);
    return 0;
}

}  // namespace

// Ids count up from 1, which keeps 0 free for a refused call. The frame number is stored so that
// frame() can leave the tween alone until the next frame.
TweenId TweenSystem::add(std::unique_ptr<Tween> tween, std::function<void()> onComplete) {
    const TweenId id = nextId_++;
    entries_.push_back(Entry{id, Engine::current().clock().frameCount(), std::move(tween), std::move(onComplete)});
    return id;
}

TweenId TweenSystem::scaleTo(SceneObject& object, const Vec3& scale, float duration, Ease ease,
                             std::function<void()> onComplete) {
    Tween::Timing timing;
    // A negative duration counts as 0.
    timing.duration = std::max(0.0f, duration);
    timing.ease = ease;
    return add(std::make_unique<ScaleTween>(object, timing, scale), std::move(onComplete));
}

TweenId TweenSystem::moveOnPath(SceneObject& object, const TweenOptions& options, std::function<void()> onComplete) {
    OptionReader r(options, "path", {"path", "speed", "time", "looptype", "easetype", "orienttopath", "delay"});
    if (r.ok() && !r.has("path")) r.fail("a path tween needs the option 'path'");
    // Empty after any earlier failure too. The lines below still run then, so lengthOf() has to
    // accept an empty list.
    std::vector<Vec3> points = r.points("path").value_or(std::vector<Vec3>{});
    if (r.ok() && points.empty()) r.fail("'path' holds no point");
    // One point is a move from where the object stands.
    if (points.size() == 1) points.insert(points.begin(), object.transform().position());
    const bool orient = r.boolean("orienttopath").value_or(false);
    // Measured after the object's own position was put in front of a single point, so that "speed"
    // covers this first leg as well.
    const Tween::Timing timing = r.timing(PathTween::lengthOf(points));
    if (!r.ok()) return refuse(object, r.error());
    return add(std::make_unique<PathTween>(object, timing, std::move(points), orient), std::move(onComplete));
}

TweenId TweenSystem::rotateBy(SceneObject& object, const TweenOptions& options, std::function<void()> onComplete) {
    OptionReader r(options, "rotate-by", {"x", "y", "z", "speed", "time", "easetype", "looptype", "delay"});
    // Turns become degrees: 0.25 about y is 90.
    const Vec3 degrees = Vec3(r.number("x").value_or(0), r.number("y").value_or(0), r.number("z").value_or(0)) * 360.0f;
    // "speed" divides the length of the degree vector, not the sum of its parts: one turn about
    // both x and y counts as about 509 degrees, not 720, and takes about 5.7 seconds at speed 90.
    const Tween::Timing timing = r.timing(glm::length(degrees));
    if (!r.ok()) return refuse(object, r.error());
    return add(std::make_unique<RotateByTween>(object, timing, degrees), std::move(onComplete));
}

// Only marks the entry; the next frame() erases it along with its completion. An id that is no
// longer in the list, or 0, has no effect.
void TweenSystem::stop(TweenId id) {
    for (Entry& e : entries_)
        if (e.id == id) e.stopped = true;
}

void TweenSystem::stopAll(const SceneObject& object) {
    for (Entry& e : entries_)
        if (e.tween->target() == &object) e.stopped = true;
}

// Entries stay listed until the sweep in frame(), so stopped ones and those whose object is gone
// must be ruled out here. A tween held by a pause still counts as running.
bool TweenSystem::isRunning(TweenId id) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.id == id && !e.stopped && e.tween->target(); });
}

std::size_t TweenSystem::countOn(const SceneObject& object) const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return !e.stopped && e.tween->target() == &object;
    }));
}

std::size_t TweenSystem::runningCount() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                  [](const Entry& e) { return !e.stopped && e.tween->target(); }));
}

void TweenSystem::frame() {
    const Clock& clock = Engine::current().clock();
    const float dt = clock.deltaTime();
    // Keeps a handle rather than a pointer, since one completion may destroy the object of a later
    // one; that later completion is then dropped.
    struct Done {
        Handle<SceneObject> object;
        std::function<void()> onComplete;
    };
    std::vector<Done> done;
    for (Entry& e : entries_) {
        if (e.stopped) continue;
        SceneObject* object = e.tween->target();
        // Tested before the pause conditions below, so the tweens of a destroyed object are swept
        // even while game time stands still.
        if (!object || object->isDestroying()) {
            e.stopped = true;
            continue;
        }
        // A held tween is not advanced at all, so its delay stands still as well as its motion.
        if (dt <= 0 || e.madeInFrame == clock.frameCount() || !object->activeInHierarchy()) continue;
        if (e.tween->advance(dt)) {
            e.stopped = true;
            // Moved out because the sweep destroys the entry before the completion runs.
            if (e.onComplete) done.push_back({object, std::move(e.onComplete)});
        }
    }
    std::erase_if(entries_, [](const Entry& e) { return e.stopped; });

    // After the sweep, so a completion may start the next tween (or stop others).
    Lifecycle& lifecycle = Engine::current().lifecycle();
    for (Done& d : done)
        if (SceneObject* object = d.object.get())
            lifecycle.guarded(object->transform(), "tween completion", d.onComplete);
}

// Drops the tweens without completing them. nextId_ runs on, so an id kept from before cannot
// match a newer tween.
void TweenSystem::restart() { entries_.clear(); }

std::unique_ptr<TweenSystem> DefaultService<TweenSystem>::create(Engine&) { return std::make_unique<TweenSystem>(); }

}  // namespace zuvy
