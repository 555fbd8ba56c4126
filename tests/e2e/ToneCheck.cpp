// fairo_tone_check FILE.wav FREQUENCY: finds the loudest second of a 16-bit WAV file and checks
// that the frequency dominating it is within 5 Hz of FREQUENCY and that it is well above
// silence. Prints what it found; exit status 0 when it holds, 1 when not, 2 for bad input.
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "support/ToneCheck.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: fairo_tone_check FILE.wav FREQUENCY\n");
        return 2;
    }
    const auto sound = fairo::testing::ReadWavMono(argv[1]);
    if (!sound || sound->rate <= 0) {
        std::fprintf(stderr, "%s is not a 16-bit PCM WAV file\n", argv[1]);
        return 2;
    }
    const double wanted = std::atof(argv[2]);
    const std::span<const float> all(sound->samples);
    const auto window = static_cast<std::size_t>(sound->rate);
    if (all.size() < window) {
        std::printf("under a second of sound\n");
        return 1;
    }
    // Windows of a second, a quarter second apart.
    std::size_t loudest = 0;
    double loudestLevel = -1;
    for (std::size_t at = 0; at + window <= all.size(); at += window / 4) {
        const double level = fairo::testing::Level(all.subspan(at, window));
        if (level > loudestLevel) {
            loudestLevel = level;
            loudest = at;
        }
    }
    const double found =
        fairo::testing::DominantFrequency(all.subspan(loudest, window), sound->rate);
    std::printf("loudest second at %.2f s: level %.3f, dominant %.2f Hz\n",
                static_cast<double>(loudest) / sound->rate, loudestLevel, found);
    return loudestLevel > 0.05 && std::abs(found - wanted) <= 5 ? 0 : 1;
}
