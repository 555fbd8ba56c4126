// All of Zad Or's audio: the music of the menu and of each place on one source, the bin and
// landing effects on a second, applause, clicks and the throw on a third. The music and the
// effects follow the "MusicStatus" and "SoundStatus" switches (0: on).
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Weak.h"

namespace engine {
class AudioSource;
class Runtime;
}  // namespace engine

namespace fairo {

class SoundManager : public engine::Component {
  public:
    // The live one, once it has started.
    static SoundManager* instance(engine::Runtime& runtime);

    engine::Weak<engine::AudioSource> _asBG;
    engine::Weak<engine::AudioSource> _asTrashound;
    engine::Weak<engine::AudioSource> _asApplause;
    std::string _aBGMenu, _aBGCafe, _aBGClass, _aBGOffice, _aBGPark;
    std::string _aApplaseSound, _aCorrectTrash, _aWrongTrash, _aPopUp, _buttonClick, _aWrongSound;

    // Puts the place's music on the music source (10 or any other number: the menu's); it does
    // not start it.
    void ChangeBG(int mode);
    void ChangeAudioStatus();
    void PlayApplauseSound();
    void PlayWrongTrash();
    void PlayCorrectTrash();
    void PlayWrongSound();
    void ButtonClickSound();
    void PaperThrowSound();
    void PlayPopUpsound();

  protected:
    void OnStart() override;

  private:
    void PlayEffect(const std::string& clip);
    void PlayOverApplause(const std::string& clip);
};

// The sound manager's operation when there is one: a screen or game object calls through this,
// since sounds are a nicety that a play never waits for.
template <class Operation>
void WithSound(engine::Runtime& runtime, Operation operation) {
    if (SoundManager* sounds = SoundManager::instance(runtime))
        (sounds->*operation)();
}

}  // namespace fairo
