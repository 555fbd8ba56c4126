// Zad Or's settings as the preferences store keeps them: the place (0 cafe, 1 class, 2 office,
// 3 park) and the two modes. A missing key reads as 0.
#pragma once

namespace engine {
class Runtime;
}

namespace fairo {

class DataHandler {
  public:
    static int GetCurrentGameMode(engine::Runtime& runtime);
    static int IsCrazyMode(engine::Runtime& runtime);
    static void SetIsCrazyMode(engine::Runtime& runtime, int flag);
    static int IsKidsMode(engine::Runtime& runtime);
    static void SetIsKidsMode(engine::Runtime& runtime, int flag);
};

}  // namespace fairo
