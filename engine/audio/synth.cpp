/*
 * Turns a JSON sound bank into clips, synthesised from recipes or read from WAV files.
 * readSoundBank checks each entry and keeps recipes apart from recorded clips; renderSoundBank
 * then renders the recipes through synthesizeAll or gives them just their length. Each note
 * becomes samples in renderNote, mixNote adds them to its clip's mix, and the mix is scaled and
 * stored as 16-bit samples. A bad entry is logged and left out while the others go on. sampleCount
 * gives the length on both ways, so a clip without samples is as long as the rendered one.
 */
#include "engine/audio/synth.h"

#include "engine/audio/wav_file.h"
#include "engine/core/log.h"
#include "engine/core/content_limits.h"
#include "engine/core/plain_file.h"
#include "engine/core/parallel.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <set>

namespace eng {

namespace {

using nlohmann::json;

constexpr float kPeakLimit = 0.98f;
constexpr float kShortestRamp = 0.002f;  // seconds; a quicker rise or fall is heard as a click

// `phase` is the position within one cycle, from 0 up to 1, and the result lies between -1 and 1.
// Only noise ignores the phase: it steps `noiseState` instead, which the caller keeps from sample
// to sample.
float waveSample(Waveform wave, double phase, uint32_t& noiseState) {
    switch (wave) {
        case Waveform::Sine:
            return float(std::sin(2.0 * std::numbers::pi * phase));
        case Waveform::Triangle:  // starts at 0 and rises, like the sine
            // The three pieces join without a jump: 1 at phase 0.25, -1 at 0.75 and back to 0 at
            // 1.
            if (phase < 0.25) return float(4.0 * phase);
            if (phase < 0.75) return float(2.0 - 4.0 * phase);
            return float(4.0 * phase - 4.0);
        case Waveform::Square:
            return phase < 0.5 ? 1.0f : -1.0f;
        case Waveform::Noise:  // xorshift: the same recipe always renders the same hiss
            noiseState ^= noiseState << 13;
            noiseState ^= noiseState >> 17;
            noiseState ^= noiseState << 5;
            return float(noiseState) / float(UINT32_MAX) * 2.0f - 1.0f;
    }
    return 0.0f;
}

// Envelope level at `t` seconds into a note of `duration` seconds; 0 at both ends.
float envelopeAt(const Envelope& e, float duration, float t) {
    // Even a recipe that asks for an attack or release of 0 gets the shortest ramp.
    float a = std::max(e.attack, kShortestRamp), d = e.decay, r = std::max(e.release, kShortestRamp);
    float total = a + d + r;
    // Stages that do not fit are shrunk by one factor, so their proportions stay. Attack 0.1,
    // decay 0.1 and release 0.2 in a note of 0.2 s give a factor of 0.5: 0.05, 0.05 and 0.1, with
    // the release starting at 0.1.
    if (total > duration && total > 0.0f) {
        float k = duration / total;
        a *= k, d *= k, r *= k;
    }
    float releaseStart = duration - r;
    float level;
    if (t < a)
        level = t / a;
    else if (t < a + d)
        level = 1.0f - (1.0f - e.sustain) * (t - a) / d;
    else
        level = e.sustain;
    // The release falls in a straight line from the sustain level: with sustain 0.5, a release of
    // 0.2 and a duration of 1, the level at 0.9 is 0.25.
    if (t >= releaseStart) level = std::min(level, r > 0.0f ? e.sustain * (duration - t) / r : 0.0f);
    return std::clamp(level, 0.0f, 1.0f);
}

std::size_t firstSample(const SynthNote& note) { return std::size_t(std::lround(double(note.start) * kSynthSampleRate)); }
std::size_t noteSamples(const SynthNote& note) {
    // A note too short to fill half a sample still gets one, so no length is 0.
    return std::max<std::size_t>(1, std::size_t(std::lround(double(note.duration) * kSynthSampleRate)));
}

// A note's part of the mix, sample by sample from its first sample on; `total` is the length of the mix.
std::vector<float> renderNote(const SynthNote& note, std::size_t index, std::size_t total, bool loop) {
    std::vector<float> out;
    // An empty part also keeps mixNote from taking a remainder by 0 for a loop whose length rounds
    // to no samples.
    if (total == 0) return out;
    const std::size_t first = firstSample(note), length = noteSamples(note);
    // A loop's note is rendered whole, as its tail wraps round to the start. Otherwise it is cut
    // at the end of the mix: starting at 900 of 1000 samples, a note of 300 keeps 100.
    const std::size_t heard = loop ? length : std::min(length, first < total ? total - first : 0);
    out.resize(heard);
    // The slide multiplies the frequency by equal steps, so the pitch moves evenly: from 440 to
    // 880 Hz the ratio is 2, and halfway the note is at 440 * 2^0.5, about 622 Hz.
    const double slideRatio = note.slideTo > 0.0f ? double(note.slideTo) / note.frequency : 1.0;
    // The share of the gap to the new sample that the filter closes at each step; at 1 the wave
    // passes unfiltered, and a lower cutoff gives a smaller share and a duller sound.
    const double alpha = note.lowpass > 0.0f ? 1.0 - std::exp(-2.0 * std::numbers::pi * note.lowpass / kSynthSampleRate) : 1.0;
    // The note's index goes into the seed, so that noise notes of one recipe do not all run
    // through the same sequence.
    uint32_t noiseState = 0x9E3779B9u ^ uint32_t(index * 2654435761u);
    // Xorshift never leaves a state of 0, which would give a constant -1 instead of noise.
    if (noiseState == 0) noiseState = 1;
    double phase = 0.0, filtered = 0.0;
    for (std::size_t k = 0; k < heard; ++k) {
        const float t = float(double(k) / kSynthSampleRate);
        filtered += alpha * (waveSample(note.wave, phase, noiseState) - filtered);
        out[k] = float(filtered) * envelopeAt(note.envelope, note.duration, t) * note.volume;
        // pow(1, x) is exactly 1: a held pitch needs no power per sample.
        const double freq = slideRatio == 1.0 ? double(note.frequency)
                                              : note.frequency * std::pow(slideRatio, double(k) / double(length));
        phase += freq / kSynthSampleRate;
        // Keeps the fraction of the cycle only, since the triangle and square in waveSample expect
        // a phase below 1.
        phase -= std::floor(phase);
    }
    return out;
}

// Adds a note's part to the mix; a loop's note sounding past the end goes on at the start.
void mixNote(const SynthNote& note, const std::vector<float>& part, std::vector<float>& mix, bool loop) {
    const std::size_t total = mix.size(), first = firstSample(note);
    // In a loop of 1000 samples, sample 150 of a note starting at 900 lands at 1050 % 1000 = 50. A
    // note longer than the loop goes round again and adds to itself. Without a loop no remainder
    // is needed, as renderNote has cut the part to fit.
    for (std::size_t k = 0; k < part.size(); ++k) mix[loop ? (first + k) % total : first + k] += part[k];
}

// --- reading recipes ---------------------------------------------------------------------------------

struct Reader {
    // The caller's string. Readers stop at the first failure, so it holds the message of that one.
    std::string& error;

    // Returns false so that a check can end with `return fail(...)` or sit in a chain of &&;
    // none() does the same for functions that return an optional.
    bool fail(const std::string& where, const std::string& what) {
        error = where.empty() ? what : where + ": " + what;
        return false;
    }
    std::nullopt_t none(const std::string& where, const std::string& what) {
        fail(where, what);
        return std::nullopt;
    }

    // A missing key counts as success and leaves `out` as it was, which is how defaults and
    // instrument settings last. `out` is written only once the value has passed the checks; both
    // bounds are allowed.
    bool number(const json& obj, const char* key, const std::string& where, float& out, float lo, float hi) {
        auto it = obj.find(key);
        if (it == obj.end()) return true;
        if (!it->is_number()) return fail(where, std::string("\"") + key + "\" must be a number");
        float v = it->get<float>();
        if (!std::isfinite(v) || v < lo || v > hi)
            return fail(where, std::string("\"") + key + "\" is " + it->dump() + ", expected " + range(lo, hi));
        out = v;
        return true;
    }

    static std::string range(float lo, float hi) {
        auto f = [](float x) {
            std::string s = std::to_string(x);
            // to_string gives six decimals: "0.500000" becomes "0.5", and "20000.000000" becomes
            // "20000." and then loses its point. The point stops the trimming, so the zeros of
            // 20000 itself stay.
            s.erase(s.find_last_not_of('0') + 1);
            if (s.back() == '.') s.pop_back();
            return s;
        };
        return "from " + f(lo) + " to " + f(hi);
    }

    bool onlyKeys(const json& obj, const std::set<std::string>& allowed, const std::string& where) {
        for (const auto& [key, value] : obj.items())
            if (!allowed.contains(key)) return fail(where, "unknown field \"" + key + "\"");
        return true;
    }

    // A pitch is a frequency in Hz or a note name such as "A4", "F#3" or "Bb2".
    bool pitch(const json& obj, const char* key, const std::string& where, float& out) {
        auto it = obj.find(key);
        if (it == obj.end()) return true;
        if (it->is_number()) return number(obj, key, where, out, 1.0f, 20000.0f);
        if (!it->is_string()) return fail(where, std::string("\"") + key + "\" must be a frequency or a note name");
        const std::string s = it->get<std::string>();
        static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
        const char letter = s.empty() ? '?' : char(std::toupper(static_cast<unsigned char>(s[0])));
        std::size_t i = 1;
        int semitone = letter >= 'A' && letter <= 'G' ? kSemitone[letter - 'A'] : 0;
        // Only the first letter may be of either case; the flat sign must be a small b, so "bb2"
        // reads as B flat.
        if (i < s.size() && (s[i] == '#' || s[i] == 'b')) semitone += s[i++] == '#' ? 1 : -1;
        // Exactly one octave digit, 0 to 8, must be left. The length is tested before s[i] is
        // read, so a lone "A" fails here without a look past its end.
        if (letter < 'A' || letter > 'G' || i + 1 != s.size() || s[i] < '0' || s[i] > '8')
            return fail(where, std::string("\"") + key + "\" is \"" + s + "\", not a note name such as \"A4\" or \"F#3\"");
        // Semitones count from C, and each octave adds 12. "A4" gives 12 * 5 + 9 = 69, which is
        // 440 Hz; "Bb2" gives 12 * 3 + 10 = 46, about 116.5 Hz. "Cb4" gives 59, one below C4, so a
        // flat may cross into the octave beneath.
        const int midi = 12 * (s[i] - '0' + 1) + semitone;
        out = float(440.0 * std::pow(2.0, (midi - 69) / 12.0));
        return true;
    }

    bool wave(const json& obj, const std::string& where, Waveform& out) {
        auto it = obj.find("wave");
        if (it == obj.end()) return true;
        static const std::map<std::string, Waveform> kWaves = {
            {"sine", Waveform::Sine}, {"triangle", Waveform::Triangle}, {"square", Waveform::Square}, {"noise", Waveform::Noise}};
        // A value that is not a string is treated like an unknown name, so both get the same
        // message.
        auto found = it->is_string() ? kWaves.find(it->get<std::string>()) : kWaves.end();
        if (found == kWaves.end()) return fail(where, "\"wave\" is " + it->dump() + ", expected sine, triangle, square or noise");
        out = found->second;
        return true;
    }

    // Tone colour shared by instruments and notes.
    bool voice(const json& obj, const std::string& where, SynthNote& n) {
        // Fields read before a failure stay changed in `n`, so a caller must drop the note when
        // this returns false.
        return wave(obj, where, n.wave) && number(obj, "attack", where, n.envelope.attack, 0.0f, 10.0f) &&
               number(obj, "decay", where, n.envelope.decay, 0.0f, 10.0f) &&
               number(obj, "sustain", where, n.envelope.sustain, 0.0f, 1.0f) &&
               number(obj, "release", where, n.envelope.release, 0.0f, 10.0f) &&
               number(obj, "volume", where, n.volume, 0.0f, 1.0f) && number(obj, "lowpass", where, n.lowpass, 0.0f, 20000.0f);
    }

    bool instruments(const json& recipe, std::map<std::string, SynthNote>& out) {
        auto it = recipe.find("instruments");
        if (it == recipe.end()) return true;
        if (!it->is_object()) return fail("", "\"instruments\" must be an object of name → settings");
        static const std::set<std::string> kKeys = {"wave", "attack", "decay", "sustain", "release", "volume", "lowpass"};
        for (const auto& [name, settings] : it->items()) {
            const std::string where = "instrument \"" + name + "\"";
            if (!settings.is_object()) return fail(where, "must be an object");
            SynthNote n;
            // The allowed keys leave out pitch and times: an instrument sets only the tone, and
            // its other fields keep the defaults of SynthNote.
            if (!onlyKeys(settings, kKeys, where) || !voice(settings, where, n)) return false;
            out[name] = n;
        }
        return true;
    }

    // A note: its instrument's settings first, then its own. `timeKeys` are "start"/"duration" for
    // effects (seconds) and "beat"/"beats" for music (beats).
    bool note(const json& obj, const std::string& where, const std::map<std::string, SynthNote>& instruments,
              const char* startKey, const char* lengthKey, SynthNote& n) {
        if (!obj.is_object()) return fail(where, "a note must be an object");
        const std::set<std::string> keys = {"instrument", "wave", "pitch", "slideTo", startKey, lengthKey, "attack",
                                            "decay", "sustain", "release", "volume", "lowpass"};
        // The time keys are part of the allowed set, so "start" in a bar of music is an error
        // rather than a value silently ignored.
        if (!onlyKeys(obj, keys, where)) return false;
        if (auto it = obj.find("instrument"); it != obj.end()) {
            auto found = it->is_string() ? instruments.find(it->get<std::string>()) : instruments.end();
            if (found == instruments.end()) return fail(where, "unknown instrument " + it->dump());
            // The whole instrument is copied before the note's own fields are read, so those
            // replace its values and do not scale them: volume 0.2 on an instrument of 0.5 plays
            // at 0.2.
            n = found->second;
        }
        if (!obj.contains(lengthKey)) return fail(where, std::string("\"") + lengthKey + "\" is missing");
        n.duration = 0.0f;
        return voice(obj, where, n) && pitch(obj, "pitch", where, n.frequency) && pitch(obj, "slideTo", where, n.slideTo) &&
               number(obj, startKey, where, n.start, 0.0f, 600.0f) && number(obj, lengthKey, where, n.duration, 0.0f, 600.0f) &&
               (n.duration > 0.0f || fail(where, std::string("\"") + lengthKey + "\" must be above 0"));
    }

    std::optional<SoundRecipe> effect(const json& recipe, const std::map<std::string, SynthNote>& instruments) {
        SoundRecipe out;
        // at() finds the key, because parseSoundRecipe comes here only once it has seen "notes".
        const json& notes = recipe.at("notes");
        if (!notes.is_array() || notes.empty()) return none("", "\"notes\" must be a non-empty list");
        for (std::size_t i = 0; i < notes.size(); ++i) {
            SynthNote n;
            if (!note(notes[i], "notes[" + std::to_string(i) + "]", instruments, "start", "duration", n)) return std::nullopt;
            out.notes.push_back(n);
        }
        return out;
    }

    std::optional<SoundRecipe> music(const json& recipe, const std::map<std::string, SynthNote>& instruments) {
        float tempo = 0.0f, beatsPerBar = 4.0f;
        if (!recipe.contains("tempo")) return none("", "\"tempo\" (beats per minute) is missing");
        if (!number(recipe, "tempo", "", tempo, 20.0f, 400.0f) || !number(recipe, "beatsPerBar", "", beatsPerBar, 1.0f, 32.0f))
            return std::nullopt;
        const json& bars = recipe.at("bars");
        if (!bars.is_array() || bars.empty()) return none("", "\"bars\" must be a non-empty list of bars");
        // At tempo 120 a beat lasts 0.5 s, so two bars of four beats make a loop of 4 s. The
        // length comes from the number of bars, not from the last note, so empty bars at the end
        // still count.
        const float secondsPerBeat = 60.0f / tempo;
        SoundRecipe out;
        out.loop = true;
        out.loopLength = float(bars.size()) * beatsPerBar * secondsPerBeat;
        for (std::size_t b = 0; b < bars.size(); ++b) {
            const std::string bar = "bars[" + std::to_string(b) + "]";
            if (!bars[b].is_array()) return none(bar, "a bar must be a list of notes (it may be empty)");
            for (std::size_t i = 0; i < bars[b].size(); ++i) {
                SynthNote n;
                const std::string where = bar + "[" + std::to_string(i) + "]";
                if (!note(bars[b][i], where, instruments, "beat", "beats", n)) return std::nullopt;
                // Beats count from 0: in a bar of four, 3.5 is allowed and 4 belongs to the next
                // bar. Only the start is held to this; a note may sound on past its bar, and past
                // the loop's end too.
                if (n.start >= beatsPerBar) return none(where, "\"beat\" lies beyond the bar");
                // Up to here the start is in beats of its own bar. With the tempo of 120, beat 1.5
                // of the second bar is (4 + 1.5) * 0.5 = 2.75 s into the loop.
                n.start = (float(b) * beatsPerBar + n.start) * secondsPerBeat;
                n.duration *= secondsPerBeat;
                out.notes.push_back(n);
            }
        }
        return out;
    }
};

}  // namespace

// A loop is as long as its bars; an effect lasts until its latest note ends, which need not be the
// one listed last. Rounding is shared with renderNote through firstSample and noteSamples, so the
// last note fits to the sample. No notes give 0.
std::size_t sampleCount(const SoundRecipe& recipe) {
    if (recipe.loop) return std::size_t(std::lround(double(recipe.loopLength) * kSynthSampleRate));
    std::size_t end = 0;
    for (const auto& n : recipe.notes) end = std::max(end, firstSample(n) + noteSamples(n));
    return end;
}

std::vector<AudioClip> synthesizeAll(const std::vector<std::pair<std::string, SoundRecipe>>& recipes) {
    // Every note of every recipe renders on its own; the parts are then mixed note after note, so the sums
    // (and the samples) are the same as rendering one note after another into the mix.
    std::vector<std::pair<std::size_t, std::size_t>> notes;  // recipe, note
    for (std::size_t r = 0; r < recipes.size(); ++r)
        for (std::size_t n = 0; n < recipes[r].second.notes.size(); ++n) notes.emplace_back(r, n);
    // Sized beforehand, so that each parallel call writes to an element of its own and the vector
    // never moves.
    std::vector<std::vector<float>> parts(notes.size());
    parallelFor(notes.size(), [&](std::size_t i) {
        const SoundRecipe& recipe = recipes[notes[i].first].second;
        // The index passed on is the note's place in its own recipe, not in the whole list, so a
        // sound's noise does not depend on which other sounds are rendered with it.
        parts[i] = renderNote(recipe.notes[notes[i].second], notes[i].second, sampleCount(recipe), recipe.loop);
    });
    // Where each recipe's notes begin in `parts`: counts first, then running sums. Recipes of 2, 0
    // and 3 notes give 0, 2, 2, 5, so note 1 of the third recipe is parts[2 + 1]. This relies on
    // `notes` being listed recipe by recipe.
    std::vector<std::size_t> firstPart(recipes.size() + 1, 0);
    for (const auto& [r, n] : notes) ++firstPart[r + 1];
    for (std::size_t r = 0; r < recipes.size(); ++r) firstPart[r + 1] += firstPart[r];

    std::vector<AudioClip> clips(recipes.size());
    // Reads the parts of all notes, so the first parallelFor must have finished its calls before
    // this one starts.
    parallelFor(recipes.size(), [&](std::size_t r) {
        const auto& [name, recipe] = recipes[r];
        std::vector<float> mix(sampleCount(recipe), 0.0f);
        for (std::size_t n = 0; n < recipe.notes.size(); ++n) mixNote(recipe.notes[n], parts[firstPart[r] + n], mix, recipe.loop);
        float peak = 0.0f;
        // Applies the recipe's volume in the same pass, so the peak is that of the mix as it will
        // be heard.
        for (float& s : mix) peak = std::max(peak, std::abs(s *= recipe.volume));
        // A peak of 1.96 gives a gain of 0.5. A quiet mix is left as it is, so volumes keep their
        // meaning between sounds.
        const float gain = peak > kPeakLimit ? kPeakLimit / peak : 1.0f;  // never clip: scale a loud mix down
        AudioClip& clip = clips[r];
        clip.name = name;
        clip.sampleRate = kSynthSampleRate;
        clip.samples.reserve(mix.size());
        // The peak is at most 0.98 by now, so the largest value is about 32112 and fits in 16
        // bits.
        for (float s : mix) clip.samples.push_back(int16_t(std::lround(s * gain * 32767.0f)));
    });
    return clips;
}

// Goes through the same rendering as a whole bank, so a sound rendered by itself has the same
// samples.
AudioClip synthesize(const std::string& name, const SoundRecipe& recipe) {
    return std::move(synthesizeAll({{name, recipe}}).front());
}

std::optional<SoundRecipe> parseSoundRecipe(const nlohmann::json& recipe, std::string& error) {
    Reader read{error};
    if (!recipe.is_object()) return read.none("", "a recipe must be an object");
    const bool isMusic = recipe.contains("bars");
    if (!isMusic && !recipe.contains("notes")) return read.none("", "has neither \"notes\" nor \"bars\"");
    // "bars" decides the kind. A recipe with both "bars" and "notes" is read as music and then
    // refused for its unknown field "notes", as is an effect with a "tempo".
    const std::set<std::string> keys = isMusic ? std::set<std::string>{"tempo", "beatsPerBar", "bars", "instruments", "volume"}
                                               : std::set<std::string>{"notes", "instruments", "volume"};
    std::map<std::string, SynthNote> instruments;
    float volume = 1.0f;
    // Instruments are read before the notes, which look them up by name.
    if (!read.onlyKeys(recipe, keys, "") || !read.number(recipe, "volume", "", volume, 0.0f, 1.0f) ||
        !read.instruments(recipe, instruments))
        return std::nullopt;
    auto out = isMusic ? read.music(recipe, instruments) : read.effect(recipe, instruments);
    if (out) out->volume = volume;
    return out;
}

namespace {

// A recorded sound: {"file": "name.wav"}, a WAV file in the bank's own folder.
std::optional<AudioClip> recordedClip(const std::string& name, const json& file, const std::filesystem::path& folder,
                                      std::string& error) {
    if (!file.is_string() || file.get<std::string>().empty()) {
        error = "\"file\" must name a WAV file next to the sound bank";
        return std::nullopt;
    }
    const std::filesystem::path relative = file.get<std::string>();
    bool escapes = relative.is_absolute();
    // A ".." is refused anywhere in the path, even where it would lead back inside, as in
    // "a/../b.wav"; subfolders are allowed.
    for (const auto& part : relative) escapes = escapes || part == "..";
    if (escapes) {
        error = "\"file\" must stay inside the sound folder (" + relative.string() + ")";
        return std::nullopt;
    }
    auto clip = readWavFile(folder / relative, error);
    if (!clip) {
        error = relative.string() + ": " + error;
        return std::nullopt;
    }
    // The clip goes by its key in the bank, not by its file's name.
    clip->name = name;
    return clip;
}

}  // namespace

SoundBankFile readSoundBank(const std::filesystem::path& path) {
    SoundBankFile bank;
    std::string problem;
    auto text = files::readText(path, limits::kContentFileBytes, problem);
    // With exceptions turned off, a syntax error yields a discarded value, the same one used for a
    // file that could not be read, so a single check covers both.
    json root = text ? json::parse(*text, nullptr, false) : json(json::value_t::discarded);
    if (root.is_discarded() || !root.is_object()) {
        log::error("Sound bank {} could not be read ({}); the game goes on without these sounds", path.string(),
                   text ? "not a JSON object" : problem);
        return bank;
    }
    // All sounds together stay within a budget of seconds: every one is held in memory, and the audio
    // device takes them all as the window opens.
    double seconds = 0;
    // Only sounds that are taken use up the budget: with 10 s left, one of 12 s is skipped and a
    // later one of 8 s still gets in.
    auto withinBudget = [&](const std::string& name, double length) {
        if (seconds + length <= limits::kTotalSoundSeconds) {
            seconds += length;
            return true;
        }
        log::error("Sound \"{}\" in {} is skipped: with its {:.1f} s the sounds would last more than the {:.0f} s "
                   "all sounds together may take",
                   name, path.string(), length, limits::kTotalSoundSeconds);
        return false;
    };
    // The JSON library keeps an object's keys sorted, so the budget is spent in order of name, not
    // in the order of the file.
    for (const auto& [name, recipe] : root.items()) {
        std::string error;
        std::optional<AudioClip> clip;
        if (recipe.is_object() && recipe.contains("file")) {
            clip = recordedClip(name, recipe["file"], path.parent_path(), error);
            // The sample rate is raised to at least 1 so that a rate of 0 cannot divide by zero.
            if (clip && !withinBudget(name, double(clip->sampleCount()) / std::max(clip->sampleRate, 1))) continue;
        } else if (auto parsed = parseSoundRecipe(recipe, error)) {
            if (withinBudget(name, double(sampleCount(*parsed)) / kSynthSampleRate))
                bank.recipes.emplace_back(name, std::move(*parsed));
            // Nothing is rendered here: a recipe's length is known from its notes or bars. One
            // over the budget has already been logged, so it must not reach the error below.
            continue;
        }
        // Reached without a clip when the WAV file or the recipe was refused; either has put its
        // reason in `error`.
        if (!clip) {
            log::error("Sound \"{}\" in {} is skipped: {}", name, path.string(), error);
            continue;
        }
        bank.recorded[name] = std::make_shared<const AudioClip>(std::move(*clip));
    }
    return bank;
}

namespace {

// A clip as long as the recipe renders to, with no samples.
AudioClip lengthOnlyClip(const std::string& name, const SoundRecipe& recipe) {
    AudioClip clip;
    clip.name = name;
    clip.sampleRate = kSynthSampleRate;
    clip.unrenderedSamples = sampleCount(recipe);
    return clip;
}

}  // namespace

std::map<std::string, AudioClipRef> renderSoundBank(SoundBankFile bank, ClipDetail detail) {
    // Recorded clips keep their samples whatever `detail` says; only recipes are affected by it.
    std::map<std::string, AudioClipRef> clips = std::move(bank.recorded);
    auto add = [&](AudioClip clip) {
        // The name is copied first, because the clip it belongs to is moved away in the next
        // statement.
        std::string name = clip.name;
        clips[name] = std::make_shared<const AudioClip>(std::move(clip));
    };
    if (detail == ClipDetail::LengthOnly) {
        for (const auto& [name, recipe] : bank.recipes) add(lengthOnlyClip(name, recipe));
    } else {
        for (AudioClip& clip : synthesizeAll(bank.recipes)) add(std::move(clip));
    }
    return clips;
}

// Returns after every sample is rendered; a bank that cannot be read gives an empty map.
std::map<std::string, AudioClipRef> loadSoundBank(const std::filesystem::path& path) {
    return renderSoundBank(readSoundBank(path), ClipDetail::Samples);
}

AudioClipRef SoundBank::clip(const std::string& name) const {
    auto it = clips.find(name);
    if (it != clips.end()) return it->second;
    log::warning("No sound \"{}\" in the sound bank; add its recipe to the sound bank file or it stays silent", name);
    // A source with a null clip starts no voice, so a missing sound costs a warning and silence.
    return nullptr;
}

}  // namespace eng
