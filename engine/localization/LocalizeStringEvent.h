#pragma once
#include <string>
#include <vector>

#include "engine/localization/LocalizedString.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Text.h"

namespace engine {

/// Binds a text label to a localized string: it writes the string, in the selected locale and with
/// its arguments, into the label when enabled and whenever the locale changes. Put it on the
/// label's object (or point `target` at the label).
///
/// A binding with no key leaves its label alone, so labels that show plain numbers need none.
class LocalizeStringEvent : public Component {
    FORTRESS_COMPONENT(LocalizeStringEvent)
  public:
    LocalizedString StringReference;
    Ref<Text> target;

    /// Binds `label` to `key` (adding the binding to its object if it has none) and fills it now.
    static LocalizeStringEvent& Bind(Text& label, const std::string& key, std::vector<std::string> arguments = {});
    /// Shows `text` as it stands (a number, say) in a label that may be bound: the binding lets go of
    /// its key, so a later change of locale leaves the text alone.
    static void Plain(Text& label, std::string text);

    /// Takes a new string (key and arguments); `RefreshString` shows it.
    void SetStringReference(LocalizedString reference) { StringReference = std::move(reference); }
    /// Changes the arguments and shows the result at once.
    void SetArguments(std::vector<std::string> arguments);
    /// Writes the string into the label now.
    void RefreshString();

    /// The label written to: `target`, else the Text on this object.
    Text* Label();

    void VisitFields(FieldVisitor& v) override;
    void OnEnable() override;

  private:
    uint64_t shownGeneration = 0;
    bool shown = false;
};

}  // namespace engine
