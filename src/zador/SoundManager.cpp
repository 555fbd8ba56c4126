/*
 * Plays the game's sounds through three audio sources and applies the stored switches to them.
 * OnStart publishes the instance and then reads the switches; ChangeAudioStatus must run again for
 * a changed switch to take effect. Bin effects replace the clip on their source, while clicks and
 * throws go to the applause source without replacing its clip. ChangeBG chooses the music, but
 * within this class only ChangeAudioStatus starts it.
 */
#include "zador/SoundManager.h"

#include "engine/core/Runtime.h"
#include "engine/media/AudioSource.h"
#include "engine/store/Preferences.h"
#include "framework/InstanceSlot.h"
#include "zador/ZadorKeys.h"

namespace fairo {

SoundManager* SoundManager::instance(engine::Runtime& runtime) {
    return framework::InstanceSlot<SoundManager>::Get(runtime);
}

void SoundManager::OnStart() {
    framework::InstanceSlot<SoundManager>::Set(GetRuntime(), *this);
    ChangeAudioStatus();
}

void SoundManager::ChangeAudioStatus() {
    auto& prefs = GetRuntime().GetService<engine::Preferences>();
    const bool effectsOff = prefs.GetInt(ZadorKeys::SoundStatus) != 0;
    // Muting the applause source silences clicks and throws too, since they play on it.
    for (const auto& source : {_asApplause, _asTrashound})
        if (engine::AudioSource* s = source.Get())
            s->SetMute(effectsOff);
    engine::AudioSource* music = _asBG.Get();
    if (!music)
        return;
    // Switched off, the music is stopped as well as muted; switched on, Play is called on whatever
    // clip the source holds.
    if (prefs.GetInt(ZadorKeys::MusicStatus) != 0) {
        music->Stop();
        music->SetMute(true);
    } else {
        music->Play();
        music->SetMute(false);
    }
}

void SoundManager::ChangeBG(int mode) {
    engine::AudioSource* music = _asBG.Get();
    if (!music)
        return;
    const std::string* clips[] = {&_aBGCafe, &_aBGClass, &_aBGOffice, &_aBGPark};
    // The array's order is the place number, and the range is checked before indexing: 2 gives the
    // office clip, while -1 or 4 falls to the menu's.
    music->clip = mode >= 0 && mode < 4 ? *clips[mode] : _aBGMenu;
}

void SoundManager::PlayEffect(const std::string& clip) {
    if (engine::AudioSource* source = _asTrashound.Get()) {
        source->clip = clip;
        source->Play();
    }
}

void SoundManager::PlayOverApplause(const std::string& clip) {
    if (engine::AudioSource* source = _asApplause.Get())
        source->PlayOneShot(clip, 1);
}

void SoundManager::PlayCorrectTrash() {
    PlayEffect(_aCorrectTrash);
}

void SoundManager::PlayWrongTrash() {
    PlayEffect(_aWrongTrash);
}

void SoundManager::PlayWrongSound() {
    PlayEffect(_aWrongSound);
}

void SoundManager::PlayApplauseSound() {
    if (engine::AudioSource* source = _asApplause.Get()) {
        source->clip = _aApplaseSound;
        source->Play();
    }
}

void SoundManager::ButtonClickSound() {
    PlayOverApplause(_buttonClick);
}

void SoundManager::PaperThrowSound() {
    // The throw shares the landing clip but goes to the applause source, so it does not take the
    // place of an effect on the other one.
    PlayOverApplause(_aWrongTrash);
}

void SoundManager::PlayPopUpsound() {
    if (engine::AudioSource* source = _asTrashound.Get())
        source->clip = _aPopUp;
}

}  // namespace fairo
