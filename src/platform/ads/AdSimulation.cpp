/*
 * Simulates an advertising network: it creates adverts, answers their loads, and runs the one
 * screen that a full-screen advert or a clicked banner's landing page can occupy. Public calls
 * change records_ and screen_ under mutex_ and post timed jobs to worker_; the jobs take the lock,
 * check that they still apply, release it and only then raise events. Tickets tie a job to the
 * load or screen it was posted for, so late jobs fall away. In Auto mode fill, latency and
 * countdown drive the outcome; in Manual mode loads and rewards wait for the levers.
 */
#include "platform/ads/AdSimulation.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace zuvy {

namespace {

bool paysReward(AdvertFormat format) {
    return format == AdvertFormat::Rewarded || format == AdvertFormat::RewardedInterstitial;
}

void validate(const AdSimulationSettings& s) {
    // The negated comparison also rejects NaN, which would pass a plain test for being below 0 or
    // above 1.
    if (!(s.fill >= 0.0 && s.fill <= 1.0))
        throw std::invalid_argument("ad fill must be between 0 and 1, got " + std::to_string(s.fill));
    // Infinity satisfies the first test, so finiteness is checked separately; a job posted at an
    // infinite time could not come due.
    if (!(s.latency >= 0.0) || !std::isfinite(s.latency))
        throw std::invalid_argument("ad latency must be 0 seconds or more, got " + std::to_string(s.latency));
    if (!(s.countdown >= 0.0) || !std::isfinite(s.countdown))
        throw std::invalid_argument("ad countdown must be 0 seconds or more, got " + std::to_string(s.countdown));
}

}  // namespace

// Adverts receive weak_from_this(), which refers to the simulation only when a shared_ptr owns it,
// so construction goes through here. Settings are checked first, and bad ones throw before a
// simulation exists.
std::shared_ptr<AdSimulation> AdSimulation::create(const AdSimulationSettings& settings) {
    validate(settings);
    return std::shared_ptr<AdSimulation>(new AdSimulation(settings));
}

AdSimulation::AdSimulation(const AdSimulationSettings& settings) : settings_(settings), random_(settings.seed) {}

// Jobs capture a raw this, so the worker is stopped before the members they use are destroyed.
AdSimulation::~AdSimulation() { stop(); }

void AdSimulation::stop() { worker_.stop(); }

void AdSimulation::configure(const AdSimulationSettings& settings) {
    // Checked before the lock and before any change, so rejected settings leave the previous ones
    // in force.
    validate(settings);
    const std::lock_guard guard(mutex_);
    settings_ = settings;
    // Reseeding restarts the fill draws: the same seed followed by the same loads gives the same
    // outcomes.
    random_.seed(settings.seed);
    if (settings_.mode == AdSimulationSettings::Mode::Auto) {
        // Loads held back for a Manual answer would otherwise wait for a lever, so the switch to
        // Auto draws their outcomes now, with the new fill and latency.
        for (const PendingLoad& p : pending_) scheduleOutcome(p.advert, p.ticket);
        pending_.clear();
    }
}

AdSimulationSettings AdSimulation::settings() const {
    const std::lock_guard guard(mutex_);
    return settings_;
}

// ---- start-up ----

void AdSimulation::initialize(AdNetwork::InitHandler onComplete) {
    const std::lock_guard guard(mutex_);
    const bool manual = settings_.mode == AdSimulationSettings::Mode::Manual;
    // Start-up has no lever, so in Manual mode it is posted for the current time instead of
    // waiting to be answered.
    worker_.post(worker_.now() + (manual ? 0.0 : settings_.latency),
                 [this, handler = std::move(onComplete)] { finishInit(handler); });
}

bool AdSimulation::initialised() const {
    const std::lock_guard guard(mutex_);
    return initialised_;
}

void AdSimulation::setPolicy(const AdvertPolicy& policy) {
    const std::lock_guard guard(mutex_);
    policy_ = policy;
}

AdvertPolicy AdSimulation::policy() const {
    const std::lock_guard guard(mutex_);
    return policy_;
}

void AdSimulation::setPauseOnBackground(bool pause) {
    const std::lock_guard guard(mutex_);
    pauseOnBackground_ = pause;
}

bool AdSimulation::pausesOnBackground() const {
    const std::lock_guard guard(mutex_);
    return pauseOnBackground_;
}

// ---- adverts ----

AdvertId AdSimulation::addRecord(Record record) {
    // Callers have already built the advert with nextId_, so they must hold the lock from that
    // read until this call; otherwise the advert and its record could carry different ids.
    const AdvertId id = nextId_++;
    records_.emplace(id, std::move(record));
    return id;
}

// Drops records whose advert the game has let go. They are moved into the caller's list rather
// than destroyed here, because what they own, such as a callback, should be released outside the
// lock.
void AdSimulation::sweep(std::vector<Record>& expired) {
    for (auto it = records_.begin(); it != records_.end();) {
        if (!it->second.held && it->second.advert.expired()) {
            expired.push_back(std::move(it->second));
            it = records_.erase(it);
        } else {
            ++it;
        }
    }
}

std::shared_ptr<BannerAdvert> AdSimulation::createBanner(const std::string& unitId, BannerSize size,
                                                         BannerPlacement placement) {
    // Declared before the guard because locals are destroyed in reverse order: the lock is
    // released first, then the swept records.
    std::vector<Record> expired;
    const std::lock_guard guard(mutex_);
    sweep(expired);
    auto advert = std::make_shared<BannerAdvert>(weak_from_this(), nextId_, unitId, size, placement);
    addRecord(Record{advert, nullptr, advert->format(), unitId, size, placement, State::Idle, 0, nullptr});
    return advert;
}

template <class Advert>
std::shared_ptr<Advert> AdSimulation::createFullScreen(const std::string& unitId) {
    std::vector<Record> expired;
    const std::lock_guard guard(mutex_);
    sweep(expired);
    auto advert = std::make_shared<Advert>(weak_from_this(), nextId_, unitId);
    Record record;
    record.advert = advert;
    record.format = advert->format();
    record.unitId = unitId;
    addRecord(std::move(record));
    return advert;
}

std::shared_ptr<InterstitialAdvert> AdSimulation::createInterstitial(const std::string& unitId) {
    return createFullScreen<InterstitialAdvert>(unitId);
}

std::shared_ptr<RewardedAdvert> AdSimulation::createRewarded(const std::string& unitId) {
    return createFullScreen<RewardedAdvert>(unitId);
}

void AdSimulation::loadRewardedInterstitial(const std::string& unitId, const AdvertRequest& request,
                                            AdNetwork::RewardedInterstitialHandler onComplete) {
    // The inner block ends the lock before load() takes it again. The id is all that is carried
    // over, since the record itself keeps the advert alive.
    AdvertId id = 0;
    {
        std::vector<Record> expired;
        const std::lock_guard guard(mutex_);
        sweep(expired);
        auto advert = std::make_shared<RewardedInterstitialAdvert>(weak_from_this(), nextId_, unitId);
        Record record;
        record.advert = advert;
        record.held = advert;  // nobody else has it until it has loaded
        record.format = advert->format();
        record.unitId = unitId;
        record.handOver = std::move(onComplete);
        id = addRecord(std::move(record));
    }
    load(id, request);
}

// Needs the caller's lock, because it draws from the shared random_. The outcome is settled now
// and delivered after the latency, so later settings do not alter it.
void AdSimulation::scheduleOutcome(AdvertId advert, std::uint64_t ticket) {
    std::uniform_real_distribution<double> draw(0.0, 1.0);
    std::optional<AdvertError> error;
    // The draw lies from 0 up to, but not including, 1: fill 0 refuses every load and fill 1
    // accepts every one. With fill 0.25, a draw of 0.3 gives NoFill.
    if (!(draw(random_) < settings_.fill)) error = AdvertError{AdvertError::NoFill, "No advert to show."};
    worker_.post(worker_.now() + settings_.latency,
                 [this, advert, ticket, error] { finishLoad(advert, ticket, error); });
}

void AdSimulation::load(AdvertId advert, const AdvertRequest& request) {
    const std::lock_guard guard(mutex_);
    const auto it = records_.find(advert);
    if (it == records_.end()) return;
    Record& r = it->second;
    if (r.state == State::OnScreen) {
        // The refusal is posted instead of raised here, so that it arrives on the worker like
        // other advert events and not inside the caller's own call.
        worker_.post(worker_.now(), [this, advert] {
            refuseLoad(advert, AdvertError{AdvertError::InvalidRequest, "The advert is on screen."});
        });
        return;
    }
    r.state = State::Loading;
    // A repeated load takes a new ticket and so overtakes the earlier one: if the first got 4 and
    // the second 5, finishLoad drops the answer carrying 4. Failed and used adverts may be loaded
    // again this way.
    r.loadTicket = nextTicket_++;
    loads_.push_back(LoadRecord{advert, r.format, r.unitId, request.keywords});
    if (settings_.mode == AdSimulationSettings::Mode::Manual) {
        pending_.push_back(PendingLoad{advert, r.loadTicket});
    } else {
        scheduleOutcome(advert, r.loadTicket);
    }
}

void AdSimulation::show(AdvertId advert) {
    // If the game lets go of its last reference during this call, the advert is destroyed after
    // the guard, not under it.
    std::shared_ptr<Advert> held;  // released after the lock
    const std::lock_guard guard(mutex_);
    const auto it = records_.find(advert);
    if (it == records_.end() || !isFullScreen(it->second.format)) return;
    Record& r = it->second;
    held = r.advert.lock();
    if (!held) return;
    std::optional<AdvertError> refusal;
    // The advert's own state is judged before the screen, so one that has not loaded reports
    // NotReady even while another is showing.
    if (r.state == State::OnScreen || r.state == State::Used) {
        refusal = AdvertError{AdvertError::AlreadyUsed, "The advert has already been shown."};
    } else if (r.state != State::Loaded) {
        refusal = AdvertError{AdvertError::NotReady, "The advert has not loaded."};
    } else if (screen_) {
        refusal = AdvertError{AdvertError::AnotherOnScreen, "Another advert is on screen."};
    }
    const double now = worker_.now();
    if (refusal) {
        worker_.post(now, [this, advert, error = *refusal] { refuseShow(advert, error); });
        return;
    }
    const bool manual = settings_.mode == AdSimulationSettings::Mode::Manual;
    r.state = State::OnScreen;
    // A strong reference for as long as the advert is on screen, so its events still go out if the
    // game drops its own.
    r.held = held;
    const std::uint64_t ticket = nextTicket_++;
    // In Auto mode, a show at second 10 with a countdown of 5 can be closed from second 15. In
    // Manual mode the close button is there at once, no countdown job is posted, and a reward
    // comes only through earn().
    screen_ = Screen{advert, ticket, manual ? now : now + settings_.countdown, manual, false, false};
    worker_.post(now, [this, ticket] { openScreen(ticket); });
    if (!manual) worker_.post(now + settings_.countdown, [this, ticket] { countdownDone(ticket); });
}

bool AdSimulation::isLoaded(AdvertId advert) const {
    const std::lock_guard guard(mutex_);
    const auto it = records_.find(advert);
    return it != records_.end() && it->second.state == State::Loaded;
}

bool AdSimulation::isLoading(AdvertId advert) const {
    const std::lock_guard guard(mutex_);
    const auto it = records_.find(advert);
    return it != records_.end() && it->second.state == State::Loading;
}

// Removes the advert without raising an event. Clearing the screen and its waiting loads makes
// jobs already posted for it find nothing to act on; the record itself is released after the lock.
void AdSimulation::destroy(AdvertId advert) {
    std::optional<Record> removed;
    const std::lock_guard guard(mutex_);
    const auto it = records_.find(advert);
    if (it == records_.end()) return;
    removed = std::move(it->second);
    records_.erase(it);
    if (screen_ && screen_->advert == advert) screen_.reset();
    std::erase_if(pending_, [advert](const PendingLoad& p) { return p.advert == advert; });
}

// ---- levers ----

int AdSimulation::answerLoads(bool filled) {
    int count = 0;
    {
        const std::lock_guard guard(mutex_);
        const double now = worker_.now();
        for (const PendingLoad& p : pending_) {
            std::optional<AdvertError> error;
            if (!filled) error = AdvertError{AdvertError::NoFill, "No advert to show."};
            worker_.post(now, [this, p, error] { finishLoad(p.advert, p.ticket, error); });
        }
        // Counts the answers posted, including those a newer load has overtaken: one advert loaded
        // twice in Manual mode counts as 2 but raises a single result.
        count = static_cast<int>(pending_.size());
        pending_.clear();
    }
    worker_.flush();
    return count;
}

int AdSimulation::completeLoads() { return answerLoads(true); }
int AdSimulation::failLoads() { return answerLoads(false); }

// Posts the job with the ticket of the screen seen now, so it cannot act on a later one. Returns
// false when nothing suitable is showing; fullScreenOnly also excludes a banner's landing page.
bool AdSimulation::leverOnScreen(bool fullScreenOnly, void (AdSimulation::*job)(std::uint64_t)) {
    {
        const std::lock_guard guard(mutex_);
        if (!screen_ || (fullScreenOnly && screen_->landingPage)) return false;
        worker_.post(worker_.now(), [this, job, ticket = screen_->ticket] { (this->*job)(ticket); });
    }
    // The guard's block has ended by now, because the posted job needs the same lock.
    worker_.flush();
    return true;
}

// Pays the reward ahead of, or without, a countdown. False means that no reward is due: nothing is
// showing, the format pays none, or it has been paid already.
bool AdSimulation::earn() {
    {
        const std::lock_guard guard(mutex_);
        if (!screen_ || screen_->landingPage || screen_->rewarded) return false;
        const auto it = records_.find(screen_->advert);
        if (it == records_.end() || !paysReward(it->second.format)) return false;
        worker_.post(worker_.now(), [this, ticket = screen_->ticket] { payReward(ticket); });
    }
    worker_.flush();
    return true;
}

// The lever ignores the close button; a caller that must respect it reads closable from overlay()
// first.
bool AdSimulation::close() { return leverOnScreen(false, &AdSimulation::closeScreen); }
bool AdSimulation::failShow() { return leverOnScreen(true, &AdSimulation::failScreen); }
bool AdSimulation::click() { return leverOnScreen(false, &AdSimulation::clickScreen); }

bool AdSimulation::clickBanner(AdvertFormat format) {
    {
        const std::lock_guard guard(mutex_);
        if (screen_ || isFullScreen(format)) return false;
        // The newest one: a banner that replaced another sits on top of it.
        auto found = records_.rend();
        // The map is ordered by id and ids only rise, so walking backwards meets the newest banner
        // first.
        for (auto it = records_.rbegin(); it != records_.rend(); ++it) {
            if (it->second.format == format && it->second.state == State::Loaded && !it->second.advert.expired()) {
                found = it;
                break;
            }
        }
        if (found == records_.rend()) return false;
        const double now = worker_.now();
        const std::uint64_t ticket = nextTicket_++;
        // The landing page occupies the same single screen as a full-screen advert, closable from
        // the start, so show() answers AnotherOnScreen until it is closed. The banner's record
        // stays Loaded.
        screen_ = Screen{found->first, ticket, now, true, false, true};
        worker_.post(now, [this, ticket] { openScreen(ticket); });
    }
    worker_.flush();
    return true;
}

// ---- time ----

void AdSimulation::advanceTo(double seconds) { worker_.advanceTo(seconds); }

std::vector<std::string> AdSimulation::takeErrors() { return worker_.takeErrors(); }

void AdSimulation::reset() {
    // Done before taking the lock, since jobs lock it too. The settings and the id and ticket
    // counters survive the reset, so an old advert's id cannot match a new record.
    worker_.reset();
    std::map<AdvertId, Record> records;  // released after the lock
    const std::lock_guard guard(mutex_);
    records.swap(records_);
    pending_.clear();
    screen_.reset();
    loads_.clear();
    policy_ = AdvertPolicy{};
    pauseOnBackground_ = false;
    initialised_ = false;
    random_.seed(settings_.seed);
}

// ---- what is on screen ----

AdOverlay AdSimulation::overlay() const {
    const std::lock_guard guard(mutex_);
    AdOverlay overlay;
    if (screen_) {
        if (const auto it = records_.find(screen_->advert); it != records_.end()) {
            AdOverlay::Screen s;
            s.advert = screen_->advert;
            s.format = it->second.format;
            s.unitId = it->second.unitId;
            // The end time may already have passed, so the remainder is held at 0: an end of 15
            // seen at second 17 gives 0, not -2.
            s.countdown = std::max(0.0, screen_->countdownEnd - worker_.now());
            s.closable = screen_->closable;
            s.rewarded = screen_->rewarded;
            overlay.screen = s;
        }
    }
    // Map order is id order, which gives the oldest-first list that AdOverlay promises.
    for (const auto& [id, r] : records_) {
        if (isFullScreen(r.format) || r.state != State::Loaded || r.advert.expired()) continue;
        overlay.banners.push_back(AdOverlay::Banner{id, r.format, r.unitId, r.size, r.placement});
    }
    return overlay;
}

std::vector<AdSimulation::LoadRecord> AdSimulation::loads() const {
    const std::lock_guard guard(mutex_);
    return loads_;
}

int AdSimulation::pendingLoads() const {
    const std::lock_guard guard(mutex_);
    return static_cast<int>(pending_.size());
}

// ---- jobs on the worker ----

void AdSimulation::finishInit(const AdNetwork::InitHandler& onComplete) {
    {
        const std::lock_guard guard(mutex_);
        // Set before the handler runs, so the handler already sees initialised() as true.
        initialised_ = true;
    }
    if (onComplete) onComplete(AdNetworkStatus{true, "simulated network ready"});
}

void AdSimulation::finishLoad(AdvertId advert, std::uint64_t ticket, const std::optional<AdvertError>& error) {
    std::shared_ptr<Advert> target;
    std::optional<Record> removed;
    AdNetwork::RewardedInterstitialHandler handOver;
    {
        const std::lock_guard guard(mutex_);
        const auto it = records_.find(advert);
        // A newer load or a destroy has overtaken this answer.
        if (it == records_.end() || it->second.loadTicket != ticket || it->second.state != State::Loading) return;
        Record& r = it->second;
        // A rewarded interstitial is still held by its record at this point; other adverts belong
        // to the game and may be gone, which leaves target null.
        target = r.held ? r.held : r.advert.lock();
        if (r.format == AdvertFormat::RewardedInterstitial) {
            handOver = std::move(r.handOver);
            // A moved-from std::function has an unspecified state, so it is emptied explicitly.
            // The callback thus serves one load; a later load of the same advert reports through
            // its events.
            r.handOver = nullptr;
            r.held.reset();  // from now on the game owns it, or nobody does
        }
        r.state = error ? State::Failed : State::Loaded;
        // The record goes when nobody holds the advert, or when a rewarded interstitial fails,
        // since the game then receives only the error and never the advert.
        if (!target || (error && r.format == AdvertFormat::RewardedInterstitial)) {
            removed = std::move(r);
            records_.erase(it);
        }
    }
    if (handOver) {
        if (error) {
            handOver(nullptr, error);
        } else if (target) {
            handOver(std::static_pointer_cast<RewardedInterstitialAdvert>(target), std::nullopt);
        }
        return;
    }
    if (!target) return;
    if (error) {
        target->loadFailed.raise(*error);
        return;
    }
    target->loaded.raise();
    if (!isFullScreen(target->format())) {
        // A banner is on screen as soon as it has loaded.
        target->impression.raise();
        // settings() takes the lock itself, which is possible because the block above has released
        // it.
        target->revenuePaid.raise(settings().revenue);
    }
}

void AdSimulation::refuseShow(AdvertId advert, const AdvertError& error) {
    std::shared_ptr<Advert> target;
    {
        const std::lock_guard guard(mutex_);
        const auto it = records_.find(advert);
        if (it == records_.end()) return;
        target = it->second.advert.lock();
    }
    // The cast yields null for an advert that has gone as well as for a banner, so both are passed
    // over.
    if (auto* full = dynamic_cast<FullScreenAdvert*>(target.get())) full->showFailed.raise(error);
}

void AdSimulation::refuseLoad(AdvertId advert, const AdvertError& error) {
    std::shared_ptr<Advert> target;
    {
        const std::lock_guard guard(mutex_);
        const auto it = records_.find(advert);
        if (it == records_.end()) return;
        target = it->second.advert.lock();
    }
    if (target) target->loadFailed.raise(error);
}

void AdSimulation::openScreen(std::uint64_t ticket) {
    std::shared_ptr<Advert> target;
    bool landingPage = false;
    AdvertRevenue revenue;
    {
        const std::lock_guard guard(mutex_);
        if (!screen_ || screen_->ticket != ticket) return;
        const auto it = records_.find(screen_->advert);
        if (it == records_.end()) return;
        target = it->second.held ? it->second.held : it->second.advert.lock();
        landingPage = screen_->landingPage;
        revenue = settings_.revenue;
    }
    if (!target) return;
    // A landing page reports a click and an opening only; the banner's impression and revenue were
    // raised when it loaded.
    if (landingPage) {
        target->clicked.raise();
        target->opened.raise();
        return;
    }
    target->opened.raise();
    target->impression.raise();
    target->revenuePaid.raise(revenue);
}

void AdSimulation::countdownDone(std::uint64_t ticket) {
    std::shared_ptr<Advert> target;
    AdvertReward reward;
    {
        const std::lock_guard guard(mutex_);
        if (!screen_ || screen_->ticket != ticket) return;
        // Comes before the reward test because an interstitial earns a close button too, though it
        // pays nothing.
        screen_->closable = true;
        const auto it = records_.find(screen_->advert);
        if (it == records_.end() || !paysReward(it->second.format) || screen_->rewarded) return;
        // Marked under the lock before delivery, so the countdown and earn() cannot both pay for
        // one screen.
        screen_->rewarded = true;
        target = it->second.held;
        reward = settings_.reward;
    }
    if (auto* full = dynamic_cast<FullScreenAdvert*>(target.get())) full->deliverReward(reward);
}

void AdSimulation::payReward(std::uint64_t ticket) {
    std::shared_ptr<Advert> target;
    AdvertReward reward;
    {
        const std::lock_guard guard(mutex_);
        // Checked again although earn() has looked, because the screen may have closed or paid
        // before this job runs.
        if (!screen_ || screen_->ticket != ticket || screen_->rewarded) return;
        const auto it = records_.find(screen_->advert);
        if (it == records_.end()) return;
        screen_->rewarded = true;
        target = it->second.held;
        reward = settings_.reward;
    }
    if (auto* full = dynamic_cast<FullScreenAdvert*>(target.get())) full->deliverReward(reward);
}

void AdSimulation::closeScreen(std::uint64_t ticket) {
    std::shared_ptr<Advert> target;
    {
        const std::lock_guard guard(mutex_);
        if (!screen_ || screen_->ticket != ticket) return;
        const AdvertId id = screen_->advert;
        const bool landingPage = screen_->landingPage;
        // Cleared before closed is raised, so a handler can show the next loaded advert straight
        // away.
        screen_.reset();
        const auto it = records_.find(id);
        if (it == records_.end()) return;
        Record& r = it->second;
        target = r.held ? r.held : r.advert.lock();
        // A shown advert is used up and must load again before its next show. A banner whose
        // landing page closes stays Loaded, and can be clicked again.
        if (!landingPage) {
            r.state = State::Used;
            r.held.reset();  // `target` keeps it alive until the event has gone out
        }
    }
    if (target) target->closed.raise();
}

// Ends the show with showFailed in place of closed. The screen is freed first and the advert
// counts as used, so another show needs a new load.
void AdSimulation::failScreen(std::uint64_t ticket) {
    std::shared_ptr<Advert> target;
    {
        const std::lock_guard guard(mutex_);
        if (!screen_ || screen_->ticket != ticket) return;
        const AdvertId id = screen_->advert;
        screen_.reset();
        const auto it = records_.find(id);
        if (it == records_.end()) return;
        target = std::move(it->second.held);
        it->second.held.reset();
        it->second.state = State::Used;
    }
    if (auto* full = dynamic_cast<FullScreenAdvert*>(target.get()))
        full->showFailed.raise(AdvertError{AdvertError::ShowFailed, "The advert failed to show."});
}

void AdSimulation::clickScreen(std::uint64_t ticket) {
    std::shared_ptr<Advert> target;
    {
        const std::lock_guard guard(mutex_);
        if (!screen_ || screen_->ticket != ticket) return;
        const auto it = records_.find(screen_->advert);
        if (it == records_.end()) return;
        // Full-screen adverts are held while showing; a banner behind its landing page is not, so
        // it is reached through its weak reference.
        target = it->second.held ? it->second.held : it->second.advert.lock();
    }
    if (target) target->clicked.raise();
}

}  // namespace zuvy
