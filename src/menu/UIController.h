#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "profile/CharacterProperties.h"
#include "profile/PlayerPrefsHandler.h"
#include "profile/TextureHandler.h"

namespace zuvy {

// The menu scene's controller: panel navigation, the balance label, the
// skin carousel and its purchases, the level buttons, the sound and music
// switches and the extra-coins advert. Also the game's first-run set-up.
class UIController : public Component {
public:
    static inline Handle<UIController> Instance;
    // An extra-coins advert was asked for and has not paid yet.
    static inline bool iswvmorecoins = false;

    Handle<SceneObject> MainMenu;
    Handle<SceneObject> EpisodeSelectPanel;
    Handle<SceneObject> LevelSelectPanel;
    Handle<SceneObject> CharacterSelectPanel;
    Handle<SceneObject> LoadingSceen;
    Handle<SceneObject> HeaderScreen;
    Handle<SceneObject> SettingsScreen;
    Handle<SceneObject> Shop;
    Handle<SceneObject> NotSufficientAmountPanel;
    Handle<SceneObject> dailyrewardpanel;
    Handle<Text> DiamondText;
    Handle<SceneObject> UIPlayer;
    Handle<SceneObject> LockImage;
    Handle<SceneObject> UnlockButton;
    Handle<SceneObject> SelectButton;
    int CurrentSelected = 0;
    std::vector<Handle<SceneObject>> Levels;
    Handle<PlayerPrefsHandler> playerPrefs;
    Handle<TextureHandler> CharTextures;
    Handle<Button> SoundOn;
    Handle<Button> SoundOff;
    Handle<Button> MusicOn;
    Handle<Button> MusicOff;

    // The carousel's skin list: the catalogue's own list once the first
    // frame has bound it, so purchases show in both at once.
    std::vector<CharacterProperties>& Characters();

    void onCreate() override;
    void onFirstFrame() override;

    void UpdateDollarAmount();
    void NextCharacter();
    void PrevCharacter();
    void CharacterSelected();
    void Buy();
    void LevelProgress();
    void LoadLevel(int levelno);
    void EpisodeSelected(int EpNo);
    void PlayPressed();
    void BackToMainMenu();
    void BackToEpisodeSelection();
    void BackToCharacterSelection();
    void SwitchToSettings();
    void SwitchToShop();
    void TurnAllPanelsInActive();
    void SoundSettings();
    void MusicSetting();
    void extracoins();

    // Both read no field of a menu, so the ad controller can reach them
    // while a level scene is active and no menu controller is live.
    static int GetActiveScene();
    static void givecoins();

private:
    void ShowCharacter();
    // Hides every panel after the click, then shows `panel`.
    void navigateTo(const Handle<SceneObject>& panel);

    Handle<TextureHandler> boundCatalogue_;
    std::vector<CharacterProperties> unbound_;
};

}  // namespace zuvy
