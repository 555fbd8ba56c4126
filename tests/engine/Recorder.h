// A component that records which of its handlers ran, in order, into a shared journal.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace engine::test {

class Recorder : public Component {
  public:
    explicit Recorder(std::vector<std::string>& journal) : journal_(journal) {}

  protected:
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override { Note("update"); }
    void OnAfterUpdate() override { Note("after"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnQuit() override { Note("quit"); }

    void Note(const std::string& what) { journal_.push_back(Object().Name() + ":" + what); }

  private:
    std::vector<std::string>& journal_;
};

}  // namespace engine::test
