#pragma once
#include <functional>

#include "engine/scene/Component.h"

namespace engine {

/// The stand-in consent form on screen: a modal panel with an agree and a decline button. Either
/// answer closes it.
class ConsentFormOverlay : public Component {
    FORTRESS_COMPONENT(ConsentFormOverlay)
  public:
    std::function<void(bool agreed)> onAnswer;

    void Agree() { Answer(true); }
    void Decline() { Answer(false); }

  private:
    void Answer(bool agreed);
    bool answered = false;
};

}  // namespace engine
