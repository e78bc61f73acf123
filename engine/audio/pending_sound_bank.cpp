#include "engine/audio/pending_sound_bank.h"

#include "engine/audio/synth.h"

#include <memory>
#include <system_error>

namespace eng {

namespace {

std::shared_future<ClipsByName> ready(ClipsByName clips) {
    std::promise<ClipsByName> promise;
    promise.set_value(std::move(clips));
    return promise.get_future().share();
}

}  // namespace

PendingSoundBank::PendingSoundBank(const std::filesystem::path& path, SoundBankLoading loading) {
    auto bank = std::make_shared<SoundBankFile>(readSoundBank(path));
    if (loading == SoundBankLoading::LengthsOnly) {
        clips_ = ready(renderSoundBank(std::move(*bank), ClipDetail::LengthOnly));
        return;
    }
    if (loading == SoundBankLoading::InBackground) {
        try {
            clips_ = std::async(std::launch::async, [bank] { return renderSoundBank(std::move(*bank), ClipDetail::Samples); }).share();
            return;
        } catch (const std::system_error&) {
            // No thread to render on (a build without threads): render here, as Now does.
        }
    }
    clips_ = ready(renderSoundBank(std::move(*bank), ClipDetail::Samples));
}

const ClipsByName& PendingSoundBank::clips() const {
    static const ClipsByName none;
    return clips_.valid() ? clips_.get() : none;
}

}  // namespace eng
