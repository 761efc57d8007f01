/*
 * Writes a localized text into a label and records the generation it was written for. When the
 * component is enabled, that number is compared with the current one, and the label is rewritten
 * if it is behind or nothing was shown yet.
 */
#include "engine/localization/LocalizeStringEvent.h"

#include "engine/localization/Localization.h"
#include "engine/scene/SceneObject.h"

namespace engine {

LocalizeStringEvent& LocalizeStringEvent::Bind(Text& label, const std::string& key,
                                               std::vector<std::string> arguments) {
    SceneObject& host = label.Object();
    auto* binding = host.GetComponent<LocalizeStringEvent>();
    // A binding already on the object is reused, so binding a label again replaces its key and
    // arguments.
    if (!binding) binding = &host.AddComponent<LocalizeStringEvent>();
    binding->StringReference = {key, std::move(arguments)};
    // Needed even for a new binding: an enable that ran while the key was still empty wrote
    // nothing.
    binding->RefreshString();
    return *binding;
}

void LocalizeStringEvent::Plain(Text& label, std::string text) {
    if (auto* binding = label.Object().GetComponent<LocalizeStringEvent>()) binding->StringReference = {};
    label.text = std::move(text);
}

void LocalizeStringEvent::SetArguments(std::vector<std::string> arguments) {
    StringReference.arguments = std::move(arguments);
    RefreshString();
}

Text* LocalizeStringEvent::Label() {
    if (Text* t = target.Get()) return t;
    return Object().GetComponent<Text>();
}

void LocalizeStringEvent::RefreshString() {
    // Recorded before the empty-key test, so a binding without a key also counts as up to date.
    shownGeneration = Localization::Generation();
    shown = true;
    if (StringReference.IsEmpty()) return;
    if (Text* label = Label()) label->text = StringReference.GetLocalizedString();
}

void LocalizeStringEvent::VisitFields(FieldVisitor& v) {
    v.Field("StringReference", StringReference);
    v.Field("target", target);
}

void LocalizeStringEvent::OnEnable() {
    // A label hidden while the locale changed catches up when it shows again.
    if (!shown || shownGeneration != Localization::Generation()) RefreshString();
}

}  // namespace engine
