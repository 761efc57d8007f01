#pragma once
#include <string>

#include "engine/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

/// One button of the language menu: selects its locale and stores the choice under "LANGUAGE".
/// Its `selectedFrame` shows while its locale is the selected one.
class LanguageSwitcher : public engine::Component {
    FORTRESS_COMPONENT(LanguageSwitcher)
  public:
    int localeIndex = 0;
    engine::Ref<engine::SceneObject> selectedFrame;

    void VisitFields(engine::FieldVisitor& v) override;
    void DeclareOperations(engine::Operations& ops) override;
    void Start() override;
    void LateUpdate() override;

    /// Sets the index, the label and the flag; an empty flag hides the flag's picture.
    void Inits(int i, const std::string& n, engine::SpriteRef s);
    /// Fills the label ("English (en)") and the flag from `localeIndex`.
    void GetLocalText();
    /// Bound to the button.
    void SwitchLanguage();

    /// The button's own label and flag, as its scene sets them.
    void SetWidgets(engine::Text* label, engine::Image* flag, bool fillOnStart = false) {
        text = label;
        img = flag;
        testOnStart = fillOnStart;
    }
    engine::Text* Label() const { return text.Get(); }
    engine::Image* Flag() const { return img.Get(); }

  private:
    void ShowFlag(engine::SpriteRef s);
    /// Frames the button while its locale is the selected one.
    void ShowChosenFrame();

    bool testOnStart = false;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Image> img;
    int framedFor = -2;  // the selected index the frame was last set for
};

}  // namespace game
