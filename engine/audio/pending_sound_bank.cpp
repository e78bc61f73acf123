#include "engine/audio/pending_sound_bank.h"

#include "engine/audio/synth.h"
#include "engine/core/task_thread.h"

#include <exception>
#include <future>
#include <optional>

namespace eng {

// The clips to come and the thread rendering them, stopped when the last copy of the bank goes.
struct PendingSoundBank::Rendering {
    std::promise<ClipsByName> promise;
    std::shared_future<ClipsByName> clips = promise.get_future().share();
    std::optional<TaskThread> thread;  // last: stopped before the promise goes
};

PendingSoundBank::PendingSoundBank(const std::filesystem::path& path, SoundBankLoading loading)
    : rendering_(std::make_shared<Rendering>()) {
    auto bank = std::make_shared<SoundBankFile>(readSoundBank(path));
    if (loading == SoundBankLoading::LengthsOnly) {
        rendering_->promise.set_value(renderSoundBank(std::move(*bank), ClipDetail::LengthOnly));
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

}  // namespace eng
