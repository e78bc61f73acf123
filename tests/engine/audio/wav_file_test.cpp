/*
 * Builds WAV files byte by byte in memory and checks what the parser and the sound bank make of
 * them. The helpers nest: integers go into chunks, and chunks go under a RIFF header, so a case
 * can spoil exactly one part of an otherwise whole file. Parser cases hand these bytes straight to
 * parseWav; the sound bank test writes them to a scratch folder beside a JSON list and reads both
 * back from disk.
 */
#include "engine/audio/synth.h"
#include "engine/audio/wav_file.h"
#include "engine/core/log.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Writes the low bytes of v, lowest first, as WAV stores its integers: 22050 is 0x5622, so four
// bytes come out as 22 56 00 00.
std::string le(uint32_t v, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += char((v >> (8 * i)) & 0xff);
    return out;
}

// The size is passed apart from the body so that a case can declare a wrong one. An odd body gets
// a zero byte after it that the size leaves out: "abc" declares 3 and takes 4 + 4 + 3 + 1 = 12
// bytes.
std::string chunk(const std::string& id, const std::string& body, uint32_t declaredSize) {
    return id + le(declaredSize, 4) + body + (body.size() % 2 ? std::string(1, '\0') : std::string());
}

// A WAV file: its format, its sample bytes, and chunks placed before the format chunk.
std::string wav(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, const std::string& data,
                const std::string& before = "", int dataSizeOffset = 0) {
    // Bytes of one sample across all channels: stereo 16-bit gives 4, hence 44100 * 4 = 176400
    // bytes a second in the format chunk.
    const uint16_t block = uint16_t(channels * bits / 8);
    const std::string fmt = le(tag, 2) + le(channels, 2) + le(rate, 4) + le(rate * block, 4) + le(block, 2) + le(bits, 2);
    // The offset changes only the declared size: 4 bytes of data with an offset of 1000 claim to
    // be 1004.
    const std::string body = "WAVE" + before + chunk("fmt ", fmt, 16) +
                             chunk("data", data, uint32_t(int(data.size()) + dataSizeOffset));
    // The RIFF size counts from "WAVE" on, not the eight bytes in front of it.
    return "RIFF" + le(uint32_t(body.size()), 4) + body;
}

std::string samples16(std::initializer_list<int> values) {
    std::string out;
    // Goes through 16 bits first to keep the two's complement pattern: -2000 becomes 0xF830,
    // written as 30 F8.
    for (int v : values) out += le(uint32_t(uint16_t(int16_t(v))), 2);
    return out;
}

TEST(WavFile, ReadsPcmIntoMonoSamples) {
    struct Case {
        const char* what;
        std::string bytes;
        int rate;
        std::vector<int16_t> samples;
    };
    // Stereo pairs are averaged, (100 + 300) / 2 = 200. Bytes of 8-bit sound are unsigned around
    // 128, so 0xff gives (255 - 128) * 256 = 32512 and 0 gives -32768; that string needs its
    // length spelled out because it holds a zero byte.
    const Case cases[] = {
        {"mono 16-bit", wav(1, 1, 22050, 16, samples16({1000, -2000})), 22050, {1000, -2000}},
        {"stereo averaged", wav(1, 2, 44100, 16, samples16({100, 300, -100, -300})), 44100, {200, -200}},
        {"8-bit around 128", wav(1, 1, 8000, 8, std::string("\x80\xff\x00", 3)), 8000, {0, 32512, -32768}},
        {"odd chunk skipped", wav(1, 1, 11025, 16, samples16({7}), chunk("LIST", "abc", 3)), 11025, {7}},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto clip = eng::parseWav("ping", c.bytes, error);
        ASSERT_TRUE(clip) << c.what << ": " << error;
        EXPECT_EQ(clip->name, "ping");
        EXPECT_EQ(clip->sampleRate, c.rate) << c.what;
        EXPECT_EQ(clip->samples, c.samples) << c.what;
    }
}

TEST(WavFile, RefusesWhatItCannotReadAndSaysWhy) {
    struct Case {
        std::string bytes;
        const char* reason;
    };
    // Each case breaks one thing; the last has a valid header whose size of 4 covers "WAVE" alone,
    // with no chunks after it.
    const Case cases[] = {
        {"RIFX" + wav(1, 1, 8000, 16, samples16({1})).substr(4), "not a WAV file"},
        {wav(3, 1, 8000, 32, std::string(8, '\0')), "only uncompressed"},
        {wav(1, 1, 8000, 24, std::string(6, '\0')), "only uncompressed"},
        {wav(1, 1, 8000, 16, samples16({1, 2}), "", 1000), "runs past the end"},
        {"RIFF" + le(4, 4) + "WAVE", "no format or no data"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(eng::parseWav("x", c.bytes, error)) << c.reason;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(SoundBank, ReadsRecordedSoundsFromItsOwnFolderOnly) {
    const testing_support::ScratchFolder folder;
    const auto& dir = folder.path;
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // bank is loaded.
    std::ofstream(dir / "ping.wav", std::ios::binary) << wav(1, 1, 22050, 16, samples16({5, -5, 5}));
    std::ofstream(dir / "bank.json") << R"({"ping": {"file": "ping.wav"}, "escape": {"file": "../ping.wav"},
                                            "absent": {"file": "nope.wav"}})";
    // Drops earlier lines, so the errors found below come from this load.
    eng::log::clearCapture();
    const auto bank = eng::loadSoundBank(dir / "bank.json");

    ASSERT_TRUE(bank.contains("ping"));
    EXPECT_EQ(bank.at("ping")->name, "ping");
    EXPECT_EQ(bank.at("ping")->samples, (std::vector<int16_t>{5, -5, 5}));
    EXPECT_FALSE(bank.contains("escape"));
    EXPECT_FALSE(bank.contains("absent"));
    const auto lines = eng::log::captured();
    // A bad entry costs only itself: it is left out and logged as an error with its quoted name,
    // while "ping" still loads.
    for (const char* name : {"\"escape\"", "\"absent\""})
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const eng::log::Line& l) {
            return l.level == eng::log::Level::Error && l.text.find(name) != std::string::npos;
        })) << name;
}

}  // namespace
