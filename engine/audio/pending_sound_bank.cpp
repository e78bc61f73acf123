#include "engine/audio/pending_sound_bank.h"

#include "engine/audio/synth.h"

#include <exception>
#include <future>
#include <system_error>
#include <thread>

namespace eng {

// The clips to come and the thread rendering them, joined when the last copy of the bank goes.
// (std::async is no help here: where it cannot start a thread, some libraries wait forever for it.)
struct PendingSoundBank::Rendering {
    std::promise<ClipsByName> promise;
    std::shared_future<ClipsByName> clips = promise.get_future().share();
    std::thread thread;

    ~Rendering() {
        if (thread.joinable()) thread.join();
    }
};

PendingSoundBank::PendingSoundBank(const std::filesystem::path& path, SoundBankLoading loading)
    : rendering_(std::make_shared<Rendering>()) {
    auto bank = std::make_shared<SoundBankFile>(readSoundBank(path));
    if (loading == SoundBankLoading::LengthsOnly) {
        rendering_->promise.set_value(renderSoundBank(std::move(*bank), ClipDetail::LengthOnly));
        return;
    }
    if (loading == SoundBankLoading::InBackground) {
        try {
            rendering_->thread = std::thread([bank, rendering = rendering_.get()] {
                try {
                    rendering->promise.set_value(renderSoundBank(std::move(*bank), ClipDetail::Samples));
                } catch (...) {
                    rendering->promise.set_exception(std::current_exception());
                }
            });
            return;
        } catch (const std::system_error&) {
            // No thread to render on (a build without threads): render here, as Now does.
        }
    }
    rendering_->promise.set_value(renderSoundBank(std::move(*bank), ClipDetail::Samples));
}

const ClipsByName& PendingSoundBank::clips() const {
    static const ClipsByName none;
    return rendering_ ? rendering_->clips.get() : none;
}

}  // namespace eng
