/*
 * Shows the menu's message about stored progress: Start takes the pending notice from the
 * settings, fills in its text and only then reveals the panel, which Close hides again.
 */
#include "game/shell/storage_notice.h"

#include "engine/core/runtime.h"

namespace game {

std::string storageNoticeKey(eng::StorageNotice::Kind kind) {
    using Kind = eng::StorageNotice::Kind;
    switch (kind) {
        case Kind::SetAside: return "storage.set_aside";
        case Kind::ValuesReset: return "storage.values_reset";
        case Kind::NewerFormat: return "storage.newer";
        case Kind::Unreadable: return "storage.unreadable";
        case Kind::NotSaving: return "storage.not_saving";
    }
    // Reached by a kind no case names, so the caller still gets a key.
    return "storage.not_saving";
}

void StorageNotice::Start() {
    auto notice = runtime().settings().takeNotice();
    if (!notice || !panel || !message) return;
    message->key = storageNoticeKey(notice->kind);
    // With no file kept aside, the placeholder is replaced by an empty string.
    message->values["{file}"] = notice->keptAs ? notice->keptAs->filename().string() : std::string();
    message->refresh();
    panel->SetActive(true);
}

void StorageNotice::Close() {
    if (panel) panel->SetActive(false);
}

}  // namespace game
