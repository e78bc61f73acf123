/*
 * Keeps a label's text and an image's sprite in step with the selected locale. Each component
 * subscribes to the localization's changed event when enabled and refreshes at once, because
 * changes raised while it was disabled did not reach it. Disabling ends the subscription. When the
 * service or the Text or Image beside the component is absent, refresh changes nothing.
 */
#include "engine/ui/localized.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/services/localization.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace eng {

namespace {

// Subscribes through a Ref, so a change raised after the component is gone finds nobody.
template <class C>
uint64_t follow(C& component, Localization& localization) {
    Ref<C> self(component);
    return localization.changed.subscribe([self] {
        if (auto* c = self.get()) c->refresh();
    });
}

}  // namespace

void LocalizedText::OnEnable() {
    auto* loc = runtime().get<Localization>();
    if (!loc) return;
    subscription_ = follow(*this, *loc);
    refresh();
}

void LocalizedText::OnDisable() {
    if (auto* loc = runtime().get<Localization>(); loc && subscription_) loc->changed.unsubscribe(subscription_);
    // Zero marks that there is no subscription, so another disable does not unsubscribe a second
    // time.
    subscription_ = 0;
}

void LocalizedText::refresh() {
    auto* loc = runtime().get<Localization>();
    auto* label = GetComponent<Text>();
    if (!loc || !label) return;
    label->text = loc->text(key, values);
}

void LocalizedImage::OnEnable() {
    auto* loc = runtime().get<Localization>();
    if (!loc) return;
    subscription_ = follow(*this, *loc);
    refresh();
}

void LocalizedImage::OnDisable() {
    if (auto* loc = runtime().get<Localization>(); loc && subscription_) loc->changed.unsubscribe(subscription_);
    subscription_ = 0;
}

void LocalizedImage::refresh() {
    auto* loc = runtime().get<Localization>();
    auto* image = GetComponent<Image>();
    if (!loc || !image) return;
    const Locale* locale = loc->selectedLocale();
    // No selected locale and a locale without an entry both end at end(), which selects the
    // fallback sprite.
    auto it = locale ? spriteByLocale.find(locale->code) : spriteByLocale.end();
    image->sprite = it != spriteByLocale.end() ? it->second : fallback;
}

}  // namespace eng
