// The preferences keys of Zad Or (the app-wide score key is FairoConstants::ZadOrRaravErScores).
#pragma once

#include <string>
#include <string_view>

namespace fairo {

struct ZadorKeys {
    static constexpr std::string_view CurrentGameMode = "CurrentGameMode";
    static constexpr std::string_view CrazyMode = "CrazyMode";
    static constexpr std::string_view KidsMode = "KidsMode";
    static constexpr std::string_view MusicStatus = "MusicStatus";
    static constexpr std::string_view SoundStatus = "SoundStatus";
    static constexpr std::string_view IsFirstTimeLoad = "IsFirstTimeLoad";
    static constexpr std::string_view IsSoundEnable = "IsSoundEnable";
    static constexpr std::string_view IsMusicEnable = "IsMusicEnable";
    static constexpr std::string_view Score = "score";
    // The best score of a place: "PlayerBestScore2" for the office.
    static std::string PlayerBestScore(int place) {
        return "PlayerBestScore" + std::to_string(place);
    }
};

}  // namespace fairo
