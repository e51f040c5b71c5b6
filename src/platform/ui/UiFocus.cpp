#include "platform/ui/UiFocus.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "platform/ads/AdNetwork.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/ModalPanel.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiLayout.h"

namespace zuvy {

namespace {

// A slider moves by a tenth of its range per key.
constexpr float kSliderStep = 0.1f;

// A usable button comes before a slider on the same object. Null means the object cannot take the
// focus now.
Component* controlOf(SceneObject& object) {
    if (auto* b = object.getComponent<Button>(); b && b->isLive() && b->interactable) return b;
    if (auto* s = object.getComponent<Slider>(); s && s->isLive() && s->interactable) return s;
    return nullptr;
}

// Unlike controlOf, this also counts disabled controls, so one lying on top still hides what is
// behind it.
SceneObject* controlAbove(UiGraphic& graphic) {
    for (SceneObject* o = &graphic.gameObject(); o; o = o->parent())
        if (o->getComponent<Button>() || o->getComponent<Slider>()) return o;
    return nullptr;
}

// Only the name is lowered, so `word` must already be in lower case. It may stand anywhere:
// "ResumeButton" holds "resume".
bool nameHolds(const std::string& name, const char* word) {
    std::string lower(name.size(), ' ');
    // Taken as unsigned char because std::tolower is undefined for negative values other than EOF.
    std::transform(name.begin(), name.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.find(word) != std::string::npos;
}

// Reading order: rows from the top, left to right within a row.
bool readsBefore(const UiFocus::Control& a, const UiFocus::Control& b) {
    // Half the smaller height: for controls 40 and 60 high that is 20, so centres 15 apart count
    // as one row and x decides.
    const float rowTolerance = std::min(a.rect.size().y, b.rect.size().y) * 0.5f;
    if (std::abs(a.rect.center().y - b.rect.center().y) > rowTolerance) return a.rect.center().y > b.rect.center().y;
    return a.rect.center().x < b.rect.center().x;
}

}  // namespace

Vec2 UiFocus::screen() const { return engine_.service<Screen>().size(); }

bool UiFocus::steering() const { return engine_.service<Input>().moveAxesInUse() && engine_.clock().timeScale() > 0; }

std::vector<UiFocus::Control> UiFocus::controls() const {
    const std::vector<UiDrawItem> items = UiLayout::shownGraphics(screen());
    const ModalPanel* modal = ModalPanel::topmost(items);
    std::vector<Control> out;
    for (const UiDrawItem& item : items) {
        SceneObject* object = &item.graphic->gameObject();
        if (!controlOf(*object)) continue;
        if (modal && !modal->holds(*object)) continue;
        if (std::any_of(out.begin(), out.end(), [&](const Control& c) { return c.object == object; })) continue;
        const auto rect = UiLayout::screenRect(*object, screen());
        if (!rect) continue;
        // Reachable where a click at its middle would land on it.
        const Vec2 middle = rect->center();
        SceneObject* top = nullptr;
        for (auto it = items.rbegin(); it != items.rend(); ++it)
            if (it->graphic->raycastTarget && it->rect.contains(middle)) {
                top = controlAbove(*it->graphic);
                break;
            }
        if (top == object) out.push_back({object, *rect});
    }
    std::stable_sort(out.begin(), out.end(), readsBefore);
    return out;
}

// A shown panel's first choice; else the biggest control, the one a screen
// is about (Play, Start); among equals the first in reading order.
const UiFocus::Control* UiFocus::panelChoice(const std::vector<Control>& all) const {
    if (const ModalPanel* modal = ModalPanel::topmost(UiLayout::shownGraphics(screen())))
        for (const Handle<SceneObject>& choice : modal->firstChoice)
            for (const Control& c : all)
                if (c.object == choice.get()) return &c;
    return nullptr;
}

const UiFocus::Control* UiFocus::preferred(const std::vector<Control>& all) const {
    if (const Control* choice = panelChoice(all)) return choice;
    const Control* best = nullptr;
    for (const Control& c : all) {
        const float area = c.rect.size().x * c.rect.size().y;
        if (!best || area > best->rect.size().x * best->rect.size().y + 1) best = &c;
    }
    return best;
}

// Does not notice a control that is merely covered; afterFrame checks for that against controls().
SceneObject* UiFocus::focused() const {
    SceneObject* object = focused_.get();
    return object && object->activeInHierarchy() && controlOf(*object) ? object : nullptr;
}

void UiFocus::focus(SceneObject& control) {
    focused_ = &control;
    ringShown_ = true;
}

// `direction` must be one of the four unit vectors. Without a current control in `all`, the move
// only places the focus on the preferred one.
void UiFocus::moveToward(Vec2 direction, const std::vector<Control>& all) {
    const auto current = std::find_if(all.begin(), all.end(), [&](const Control& c) { return c.object == focused(); });
    if (current == all.end()) {
        if (const Control* first = preferred(all)) focus(*first->object);
        return;
    }
    const Control* best = nullptr;
    float bestScore = 0;
    for (const Control& c : all) {
        const Vec2 d = c.rect.center() - current->rect.center();
        const float along = glm::dot(d, direction);
        // Centres less than a pixel ahead count as beside or behind, not as that way.
        if (c.object == current->object || along < 1) continue;
        // Straight ahead beats nearer but off to the side.
        const float score = along + 2 * std::abs(d.x * direction.y - d.y * direction.x);
        // Lowest score wins. Moving right, a control 100 ahead scores 100, while one 60 ahead and
        // 30 aside scores 60 + 2 * 30 = 120 and loses.
        if (!best || score < bestScore) best = &c, bestScore = score;
    }
    // With nothing that way the focus stays, but the call still brings the ring up.
    focus(best ? *best->object : *current->object);
}

void UiFocus::step(int by, const std::vector<Control>& all) {
    if (all.empty()) return;
    const auto current = std::find_if(all.begin(), all.end(), [&](const Control& c) { return c.object == focused(); });
    if (current == all.end()) {
        focus(*(by > 0 ? all.front() : all.back()).object);
        return;
    }
    const auto n = static_cast<long>(all.size());
    // Adding n keeps the remainder from going negative: one back from the first of three is (0 - 1
    // + 3) % 3 = 2, the last.
    const long at = ((current - all.begin()) + by + n) % n;
    focus(*all[static_cast<std::size_t>(at)].object);
}

Button* UiFocus::pressNamed(std::initializer_list<const char*> words) {
    // The topmost shown button of such a name: canvases later in drawing order lie on top.
    // While a panel is up only its own buttons answer.
    Button* found = nullptr;
    const std::vector<UiDrawItem> items = UiLayout::shownGraphics(screen());
    const ModalPanel* modal = ModalPanel::topmost(items);
    for (const UiDrawItem& item : items)
        for (SceneObject* o = &item.graphic->gameObject(); o; o = o->parent()) {
            auto* b = o->getComponent<Button>();
            if (!b || !b->isLive() || !b->interactable) continue;
            if (modal && !modal->holds(*o)) continue;
            if (std::any_of(words.begin(), words.end(), [&](const char* w) { return nameHolds(o->name(), w); })) {
                found = b;
                break;
            }
        }
    return found && UiEvents::press(*found) ? found : nullptr;
}

UiFocus::Done UiFocus::perform(Command command) {
    // A full-screen advert covers the game: no key reaches what lies under
    // it, and back (Escape, Backspace, B) closes it as its close button
    // would, once it has one.
    if (AdNetwork* ads = engine_.findService<AdNetwork>(); ads && ads->coversScreen()) {
        if (command == Command::Back || command == Command::Pause) {
            Done done;
            done.advertClosed = ads->closeByBack();
            return done;
        }
        return {};
    }
    switch (command) {
        case Command::MoveUp:
        case Command::MoveDown:
        case Command::MoveLeft:
        case Command::MoveRight: {
            if (steering()) return {};
            const Vec2 direction = command == Command::MoveUp     ? Vec2(0, 1)
                                   : command == Command::MoveDown ? Vec2(0, -1)
                                   : command == Command::MoveLeft ? Vec2(-1, 0)
                                                                  : Vec2(1, 0);
            if (SceneObject* object = focused(); object && ringShown_ && direction.y == 0) {
                if (auto* slider = object->getComponent<Slider>(); slider && controlOf(*object) == slider) {
                    slider->setNormalizedValue(slider->normalizedValue() + direction.x * kSliderStep);
                    return {nullptr, slider};
                }
            }
            moveToward(direction, controls());
            return {};
        }
        case Command::FocusNext:
        case Command::FocusPrevious: step(command == Command::FocusNext ? 1 : -1, controls()); return {};
        case Command::Confirm: {
            if (steering()) return {};
            SceneObject* object = focused();
            if (!object || !ringShown_) {
                // The first Confirm shows where the focus is; the next one presses.
                const auto all = controls();
                if (const Control* first = preferred(all)) focus(*first->object);
                return {};
            }
            auto* button = object->getComponent<Button>();
            return {button && UiEvents::press(*button) ? button : nullptr, nullptr};
        }
        case Command::None: return {};
        default: break;
    }
    // A player on keys or a pad sees the ring on whatever screen comes next.
    ringShown_ = true;
    switch (command) {
        case Command::Throw: return {pressNamed({"throw"}), nullptr};
        case Command::Pause:
            if (Button* back = pressNamed({"back", "close", "resume"})) return {back, nullptr};
            return {pressNamed({"pause"}), nullptr};
        case Command::Back: return {pressNamed({"back", "close", "resume"}), nullptr};
        case Command::Home: {
            // One stray key must not abandon a run: in play the shortcut asks
            // first, by pausing, and the pause panel's own Home is the second press.
            if (!ModalPanel::topmost(UiLayout::shownGraphics(screen())))
                if (Button* pause = pressNamed({"pause"})) return {pause, nullptr};
            return {pressNamed({"home"}), nullptr};
        }
        default: return {};
    }
}

void UiFocus::afterFrame() {
    if (!ringShown_ && !ModalPanel::anyShown()) {
        lastFirstChoice_ = nullptr;
        return;
    }
    const auto all = controls();
    // A panel that comes up, or shows its next face, starts the focus on
    // its first choice, wherever it was before.
    const Control* choice = panelChoice(all);
    SceneObject* firstChoice = choice ? choice->object : nullptr;
    const bool newChoice = firstChoice && firstChoice != lastFirstChoice_.get();
    lastFirstChoice_ = firstChoice;
    if (newChoice) {
        focused_ = firstChoice;
        return;
    }
    if (!ringShown_) return;
    SceneObject* now = focused();
    if (now && std::any_of(all.begin(), all.end(), [&](const Control& c) { return c.object == now; })) return;
    const Control* first = preferred(all);
    focused_ = first ? first->object : nullptr;
}

void UiFocus::restart() {
    focused_ = nullptr;
    lastFirstChoice_ = nullptr;
    ringShown_ = false;
}

std::unique_ptr<UiFocus> DefaultService<UiFocus>::create(Engine& engine) { return std::make_unique<UiFocus>(engine); }

namespace {
// The stick steps the focus as the d-pad does, again and again while held.
const bool kTakesStickSteps =
    (Gamepad::setFocusTaker([](Engine& engine, Command step) { engine.service<UiFocus>().perform(step); }), true);
}  // namespace

}  // namespace zuvy
