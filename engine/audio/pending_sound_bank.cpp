#include "engine/audio/pending_sound_bank.h"

#include "engine/audio/synth.h"
#include "engine/core/log.h"
#include "engine/core/task_thread.h"

#include <exception>
#include <future>
#include <optional>
#include <utility>
#include <vector>

namespace eng {

// The clips to come and the thread rendering them, stopped when the last copy of the bank goes.
struct PendingSoundBank::Rendering {
    std::promise<ClipsByName> promise;
    std::shared_future<ClipsByName> clips = promise.get_future().share();
    // A bank loaded Later: the recipes still to render, each with the slot its clip plays from.
    std::vector<std::pair<std::string, SoundRecipe>> later;
    std::vector<std::shared_ptr<LateSamples>> slots;
    std::size_t rendered = 0;
    std::optional<TaskThread> thread;  // last: stopped before the promise goes
};

namespace {

// Each recipe's clip, with its exact length, plays from a slot its samples arrive in later.
ClipsByName clipsRenderedLater(SoundBankFile& bank, std::vector<std::shared_ptr<LateSamples>>& slots) {
    ClipsByName clips = std::move(bank.recorded);
    for (const auto& [name, recipe] : bank.recipes) {
        auto clip = std::make_shared<AudioClip>();
        clip->name = name;
        clip->sampleRate = kSynthSampleRate;
        clip->unrenderedSamples = sampleCount(recipe);
        slots.push_back(std::make_shared<LateSamples>());
        clip->late = slots.back();
        clips[name] = std::move(clip);
    }
    return clips;
}

void fill(LateSamples& slot, AudioClip clip) {
    slot.samples = std::move(clip.samples);
    slot.ready.store(true, std::memory_order_release);
}

}  // namespace

PendingSoundBank::PendingSoundBank(const std::filesystem::path& path, SoundBankLoading loading)
    : rendering_(std::make_shared<Rendering>()) {
    auto bank = std::make_shared<SoundBankFile>(readSoundBank(path));
    if (loading == SoundBankLoading::LengthsOnly) {
        rendering_->promise.set_value(renderSoundBank(std::move(*bank), ClipDetail::LengthOnly));
        return;
    }
    if (loading == SoundBankLoading::Later) {
        rendering_->promise.set_value(clipsRenderedLater(*bank, rendering_->slots));
        rendering_->later = std::move(bank->recipes);
        return;
    }
    if (loading == SoundBankLoading::InBackground) {
        // Where no thread can be started (a build without threads), the task runs here and now.
        rendering_->thread.emplace();
        rendering_->thread->post([bank, rendering = rendering_.get()] {
            try {
                rendering->promise.set_value(renderSoundBank(std::move(*bank), ClipDetail::Samples));
            } catch (...) {
                rendering->promise.set_exception(std::current_exception());
            }
        });
        return;
    }
    rendering_->promise.set_value(renderSoundBank(std::move(*bank), ClipDetail::Samples));
}

const ClipsByName& PendingSoundBank::clips() const {
    static const ClipsByName none;
    return rendering_ ? rendering_->clips.get() : none;
}

bool PendingSoundBank::renderLater() {
    if (!rendering_ || rendering_->rendered >= rendering_->later.size()) return false;
    Rendering& r = *rendering_;
    if (!r.thread) r.thread.emplace();
    if (r.thread->runsInPlace()) {
        const auto& [name, recipe] = r.later[r.rendered];
        fill(*r.slots[r.rendered], synthesize(name, recipe));
        return ++r.rendered < r.later.size();
    }
    r.rendered = r.later.size();
    // A clip that cannot be rendered stays silent; it never stops the game.
    r.thread->post([&r] {
        try {
            std::vector<AudioClip> clips = synthesizeAll(r.later);
            for (std::size_t i = 0; i < clips.size(); ++i) fill(*r.slots[i], std::move(clips[i]));
        } catch (const std::exception& e) {
            log::error("The sounds cannot be synthesised ({}); the game goes on without them", e.what());
        }
    });
    return false;
}

}  // namespace eng
