/*
 * Runs the menu: moving between panels, the skin carousel with its purchases, opening levels, the
 * two sound switches and the coins paid for an advert. Panel changes hide every panel in one list
 * before showing the next. What must last is written to the store or through the player
 * preferences as it changes, while CurrentSelected only tracks the carousel's position.
 * onFirstFrame has to run before the carousel is used, since it binds the skin catalogue. Adverts
 * reach the menu through the MoreCoinsOffer installed near the end, which works without a menu
 * present.
 */
#include "menu/UIController.h"

#include "ads/MoreCoinsOffer.h"

#include <stdexcept>
#include <string>

#include "ads/GoogleAdMobController.h"
#include "platform/audio/CatalogueCues.h"
#include "platform/audio/SoundService.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/store/Store.h"
#include "story/LevelController.h"

namespace zuvy {

namespace {

Store& store() { return Engine::current().store(); }
SoundService& sound() { return Engine::current().service<SoundService>(); }

// The handle is used without a test, so whatever is passed here must be bound in the scene.
void setShown(const Handle<SceneObject>& object, bool shown) { object->setActive(shown); }
// Switches the button's whole object, so the button disappears instead of merely refusing presses.
void setShown(const Handle<Button>& button, bool shown) { button->gameObject().setActive(shown); }

// The stored switches hold -1 for off; 0 (never switched) counts as on.
constexpr int kSwitchedOff = -1;
constexpr int kSwitchedOn = 1;
constexpr int kExtraCoins = 100;

// Returns a reference, so Buy can mark the skin in place. An empty list makes every index throw, 0
// included.
CharacterProperties& skinAt(std::vector<CharacterProperties>& skins, int index) {
    if (index < 0 || index >= static_cast<int>(skins.size()))
        throw std::out_of_range("no skin at carousel position " + std::to_string(index) + " (the list has " +
                                std::to_string(skins.size()) + ")");
    return skins[static_cast<std::size_t>(index)];
}

}  // namespace

// Once onFirstFrame has bound the catalogue this is the catalogue's own list, so a skin unlocked
// by Buy is seen by the carousel without copying. Until then the component's own list stands in.
std::vector<CharacterProperties>& UIController::Characters() {
    if (TextureHandler* catalogue = boundCatalogue_.get()) return catalogue->CharacterTextures;
    return unbound_;
}

void UIController::onCreate() {
    // A menu already held is not displaced by a second one. The static payout and the advert link
    // find the menu through this handle.
    if (!Instance) Instance = this;
}

void UIController::onFirstFrame() {
    iswvmorecoins = false;
    // The mark is stored along with the reset, so the current level is put to 0 once per profile
    // and later starts leave it alone.
    if (store().getInt("firsttime", 0) == 0) {
        LevelController::CurrentLevel = 0;
        store().setInt("firsttime", 1);
    }
    // The sound service starts every launch with both channels on, so a
    // switch stored as off is put back on the service here as well as on
    // its buttons; otherwise the levels would play what the menu shows off.
    if (store().getInt("Music", 0) == kSwitchedOff) {
        setShown(MusicOff, true);
        setShown(MusicOn, false);
        sound().setMusicOn(false);
    } else {
        // Only a stored "off" moves the buttons; for "on" they stay as the scene has them and the
        // menu clip starts.
        playMusic(&AudioClipsSource::MainMenuClip);
    }
    if (store().getInt("Sound", 0) == kSwitchedOff) {
        setShown(SoundOff, true);
        setShown(SoundOn, false);
        sound().setEffectsOn(false);
    }
    CharTextures->GetTextures();
    // Bound after GetTextures has returned, so Characters() does not hand out the catalogue's list
    // before that call is done.
    boundCatalogue_ = CharTextures.get();
    UpdateDollarAmount();
}

void UIController::UpdateDollarAmount() { DiamondText->text = std::to_string(playerPrefs->GetDiamonds()); }

void UIController::NextCharacter() {
    playEffect(&AudioClipsSource::GenericButtonClick);
    ++CurrentSelected;
    // Past the last skin comes the first: of five skins, position 4 steps to 5 and is set to 0.
    if (CurrentSelected >= static_cast<int>(Characters().size())) CurrentSelected = 0;
    ShowCharacter();
}

void UIController::PrevCharacter() {
    playEffect(&AudioClipsSource::GenericButtonClick);
    if (CurrentSelected <= 0) {
        // Of five skins, position 0 goes to 4. An empty list gives -1, which skinAt then rejects
        // in ShowCharacter.
        CurrentSelected = static_cast<int>(Characters().size()) - 1;
    } else {
        --CurrentSelected;
    }
    ShowCharacter();
}

void UIController::ShowCharacter() {
    const CharacterProperties& skin = skinAt(Characters(), CurrentSelected);
    auto* body = UIPlayer->getComponentInChildren<SkinnedMeshRenderer>(true);
    // Stops before any button is changed, so the lock state on screen is not half updated.
    if (!body) throw MissingReference("missing reference UIPlayer's SkinnedMeshRenderer");
    body->setMainTexture(skin.CharTexture);
    // The three objects are switched together: an unlocked skin offers SelectButton alone, a
    // locked one UnlockButton and the lock image.
    if (skin.IsUnlocked) {
        setShown(UnlockButton, false);
        setShown(SelectButton, true);
        setShown(LockImage, false);
        return;
    }
    setShown(UnlockButton, true);
    // The price goes into the first text found under the button's children; the break leaves later
    // texts as they are.
    for (const auto& child : UnlockButton->children()) {
        if (auto* price = child->getComponentInChildren<Text>(true)) {
            price->text = std::to_string(skin.Price);
            break;
        }
    }
    setShown(SelectButton, false);
    setShown(LockImage, true);
}

void UIController::CharacterSelected() {
    // Brings the level buttons up to date before the player can reach them through the episode
    // panel.
    LevelProgress();
    playEffect(&AudioClipsSource::GenericButtonClick);
    // Relies on ShowCharacter and Buy, which show SelectButton only for an unlocked skin; the lock
    // is not tested again here.
    playerPrefs->SaveSelectedCharacter(CurrentSelected);
    TurnAllPanelsInActive();
    setShown(EpisodeSelectPanel, true);
}

void UIController::Buy() {
    playEffect(&AudioClipsSource::GenericButtonClick);
    CharacterProperties& skin = skinAt(CharTextures->CharacterTextures, CurrentSelected);
    // Tests the balance and takes the price in one call. On false the purchase ends here, with the
    // skin still locked and the selection unchanged.
    if (!playerPrefs->RemoveDiamonds(skin.Price)) {
        TurnAllPanelsInActive();
        setShown(NotSufficientAmountPanel, true);
        return;
    }
    DiamondText->text = std::to_string(playerPrefs->GetDiamonds());
    // A bought skin also becomes the selected one.
    playerPrefs->SaveSelectedCharacter(CurrentSelected);
    // Marks the skin in the loaded catalogue for this run, while SaveUnlocked hands the same fact
    // to the player preferences. The carousel reads this flag when it comes round again.
    skin.IsUnlocked = true;
    playerPrefs->SaveUnlocked(CurrentSelected);
    setShown(UnlockButton, false);
    setShown(SelectButton, true);
    setShown(LockImage, false);
}

void UIController::LevelProgress() {
    const int progress = store().getInt("LevelCompleted", 0);
    // The limit is inclusive, so the level after the last completed one opens too: progress 0
    // opens the first button, progress 2 the first three. Buttons beyond it are not touched, so
    // nothing is locked again here.
    for (std::size_t i = 0; i < Levels.size() && static_cast<int>(i) <= progress; ++i) {
        SceneObject& level = *Levels[i];
        if (SceneObject* face = level.child(0)) {
            // The lock is found by position, as the third child of the level's first child, so
            // reordering those children in the scene would hide something else. Where it is
            // missing, the button is still enabled.
            if (SceneObject* lock = face->child(2)) lock->setActive(false);
        }
        if (auto* button = level.getComponent<Button>()) button->interactable = true;
    }
}

void UIController::LoadLevel(int levelno) {
    playEffect(&AudioClipsSource::GenericButtonClick);
    TurnAllPanelsInActive();
    // The choice travels in this static, because the scene requested below is the same for every
    // level.
    LevelController::CurrentLevel = levelno;
    // Has to follow TurnAllPanelsInActive, which hides the loading panel as well.
    setShown(LoadingSceen, true);
    engine().scenes().requestLoad("qwerty");
}

// The episode only groups the level buttons on screen; every episode opens
// the same level panel.
void UIController::EpisodeSelected(int /*EpNo*/) { navigateTo(LevelSelectPanel); }

void UIController::PlayPressed() { navigateTo(CharacterSelectPanel); }

void UIController::BackToMainMenu() {
    navigateTo(MainMenu);
    // Shown after navigateTo, which has just hidden it with the rest.
    setShown(dailyrewardpanel, true);
}

void UIController::BackToEpisodeSelection() { navigateTo(EpisodeSelectPanel); }

void UIController::BackToCharacterSelection() { navigateTo(CharacterSelectPanel); }

void UIController::SwitchToSettings() { navigateTo(SettingsScreen); }

void UIController::SwitchToShop() { navigateTo(Shop); }

void UIController::navigateTo(const Handle<SceneObject>& panel) {
    playEffect(&AudioClipsSource::GenericButtonClick);
    // Hiding comes first, so navigating to the panel already open leaves it open.
    TurnAllPanelsInActive();
    setShown(panel, true);
}

// A new panel must be added here, or it stays visible under the next one. HeaderScreen is not in
// the list and keeps its state through navigation.
void UIController::TurnAllPanelsInActive() {
    setShown(MainMenu, false);
    setShown(LevelSelectPanel, false);
    setShown(CharacterSelectPanel, false);
    setShown(EpisodeSelectPanel, false);
    setShown(SettingsScreen, false);
    setShown(LoadingSceen, false);
    setShown(Shop, false);
    setShown(NotSufficientAmountPanel, false);
    setShown(dailyrewardpanel, false);
}

void UIController::SoundSettings() {
    // The click is asked for before the switch, so turning effects back on
    // is itself silent.
    playEffect(&AudioClipsSource::GenericButtonClick);
    // The visible button is the current state. If SoundOn is showing, effects go off, SoundOff
    // takes its place and -1 is stored; otherwise the reverse, with 1 stored.
    const bool on = SoundOn->gameObject().activeSelf();
    sound().setEffectsOn(!on);
    setShown(SoundOff, on);
    setShown(SoundOn, !on);
    store().setInt("Sound", on ? kSwitchedOff : kSwitchedOn);
}

void UIController::MusicSetting() {
    playEffect(&AudioClipsSource::GenericButtonClick);
    if (MusicOn->gameObject().activeSelf()) {
        sound().setMusicOn(false);
        // The clip is stopped as well as the channel, and the other branch starts it again.
        stopMusic(&AudioClipsSource::MainMenuClip);
        setShown(MusicOff, true);
        setShown(MusicOn, false);
        store().setInt("Music", kSwitchedOff);
    } else {
        // The channel is opened before the clip is asked for, so the clip does not start on a
        // channel that is still off.
        sound().setMusicOn(true);
        playMusic(&AudioClipsSource::MainMenuClip);
        setShown(MusicOn, true);
        setShown(MusicOff, false);
        store().setInt("Music", kSwitchedOn);
    }
}

void UIController::extracoins() {
    // Raised before the advert is asked for, so the ad controller already finds the offer up. It
    // stays up until end() is called on the offer.
    iswvmorecoins = true;
    // The ad controller arrives in its own object that outlives scenes;
    // without one there is no advert, and the flag waits for a later one.
    if (GoogleAdMobController* ads = GoogleAdMobController::Instance.get()) {
        ads->ShowRewardedAd();
    } else {
        logLine("No ad controller: the rewarded advert cannot be shown");
    }
}

int UIController::GetActiveScene() { return Engine::current().scenes().activeSceneBuildIndex(); }

void UIController::givecoins() {
    UIController* menu = Instance.get();
    // A payout can arrive while a level is loaded: the coins still go to the
    // run's one profile, and the menu shows them at its next start.
    PlayerPrefsHandler& prefs =
        menu && menu->playerPrefs ? *menu->playerPrefs : Engine::current().assets().of<PlayerPrefsHandler>();
    prefs.AddDiamonds(kExtraCoins);
    if (menu) menu->UpdateDollarAmount();
}

namespace {
// The menu's more-coins flag and pay, as the ad controller reaches them.
class MenuMoreCoins final : public MoreCoinsOffer {
public:
    // Holds no state of its own: each call goes to the menu's statics, so one object serves every
    // menu that comes and goes.
    bool isUp() const override { return UIController::iswvmorecoins; }
    void end() override { UIController::iswvmorecoins = false; }
    void pay() override { UIController::givecoins(); }
    // Looked up at each call, so the answer follows whichever menu is current, and is empty when
    // there is none.
    Handle<Component> asker() const override { return Handle<Component>(UIController::Instance.get()); }
};
MenuMoreCoins menuMoreCoins;
// The flag exists only to run install during static initialisation. The offer is declared just
// above it, so it is constructed first, and its static lifetime keeps the installed pointer valid
// while the program runs.
[[maybe_unused]] const bool menuMoreCoinsInstalled = (MoreCoinsOffer::install(&menuMoreCoins), true);
}  // namespace

// Characters is registered through its accessor instead of a member, because the list it stands
// for changes once the catalogue is bound.
ZUVY_REGISTER(UIController) {
    using U = UIController;
    cls.staticField("Instance", &U::Instance)
        .field("MainMenu", &U::MainMenu)
        .field("EpisodeSelectPanel", &U::EpisodeSelectPanel)
        .field("LevelSelectPanel", &U::LevelSelectPanel)
        .field("CharacterSelectPanel", &U::CharacterSelectPanel)
        .field("LoadingSceen", &U::LoadingSceen)
        .field("HeaderScreen", &U::HeaderScreen)
        .field("SettingsScreen", &U::SettingsScreen)
        .field("Shop", &U::Shop)
        .field("NotSufficientAmountPanel", &U::NotSufficientAmountPanel)
        .field("dailyrewardpanel", &U::dailyrewardpanel)
        .field("DiamondText", &U::DiamondText)
        .field("UIPlayer", &U::UIPlayer)
        .field("LockImage", &U::LockImage)
        .field("UnlockButton", &U::UnlockButton)
        .field("SelectButton", &U::SelectButton)
        .field("CurrentSelected", &U::CurrentSelected)
        .fieldAt("Characters", &U::Characters)
        .field("Levels", &U::Levels)
        .field("playerPrefs", &U::playerPrefs)
        .field("CharTextures", &U::CharTextures)
        .field("SoundOn", &U::SoundOn)
        .field("SoundOff", &U::SoundOff)
        .field("MusicOn", &U::MusicOn)
        .field("MusicOff", &U::MusicOff)
        .staticField("iswvmorecoins", &U::iswvmorecoins)
        .op("UpdateDollarAmount", &U::UpdateDollarAmount)
        .op("NextCharacter", &U::NextCharacter)
        .op("PrevCharacter", &U::PrevCharacter)
        .op("CharacterSelected", &U::CharacterSelected)
        .op("Buy", &U::Buy)
        .op("LevelProgress", &U::LevelProgress)
        .op("LoadLevel", &U::LoadLevel)
        .op("EpisodeSelected", &U::EpisodeSelected)
        .op("PlayPressed", &U::PlayPressed)
        .op("BackToMainMenu", &U::BackToMainMenu)
        .op("BackToEpisodeSelection", &U::BackToEpisodeSelection)
        .op("BackToCharacterSelection", &U::BackToCharacterSelection)
        .op("SwitchToSettings", &U::SwitchToSettings)
        .op("SwitchToShop", &U::SwitchToShop)
        .op("TurnAllPanelsInActive", &U::TurnAllPanelsInActive)
        .op("SoundSettings", &U::SoundSettings)
        .op("MusicSetting", &U::MusicSetting)
        .op("extracoins", &U::extracoins)
        .staticOp("GetActiveScene", &U::GetActiveScene)
        .staticOp("givecoins", &U::givecoins)
        .resetStatics([] {
            // Statics outlive the component, so a reset has to drop the old menu and any pending
            // offer explicitly.
            UIController::Instance = nullptr;
            UIController::iswvmorecoins = false;
        });
}

}  // namespace zuvy
