#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/settings.h"
#include "engine/ui/localized.h"

#include <string>

namespace game {

// The menu's one short notice about stored progress: shown when the menu starts if the settings have
// something to tell (progress could not be read, or is not being saved), once, until the player closes it.
class StorageNotice : public eng::Component {
public:
    eng::Ref<eng::GameObject> panel;        // hidden until there is something to say
    eng::Ref<eng::LocalizedText> message;  // its text
    void Start() override;
    void Close();
};

// The locale key of a notice's text; its "{file}" stands for the name of the file kept aside.
std::string storageNoticeKey(eng::StorageNotice::Kind kind);

}  // namespace game
