// The long soak: `threebars_soak --matches 2000 [--seed S] [--guided]` plays matches from seeds S, S+1, …
// (a fresh S by default; --guided: guided first matches only) and prints one line per failing match, then a
// summary. Exit status 1 when any match failed.
#include "soak_match.h"

#include "engine/core/log.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <random>

int main(int argc, char** argv) {
    CLI::App cli{"Plays whole matches with a random player and checks every frame"};
    int matches = 2000;
    uint64_t seed = std::random_device{}();
    std::string contentDir = THREEBARS_CONTENT_DIR;
    bool verbose = false, trace = false, guided = false;
    cli.add_option("--matches", matches, "How many matches to play")->check(CLI::PositiveNumber);
    cli.add_option("--seed", seed, "The first match's seed (printed by a failing run)");
    cli.add_option("--content", contentDir, "The game's content folder");
    cli.add_flag("--verbose", verbose, "A line for every match, not only the failing ones");
    cli.add_flag("--guided", guided, "Every match is the guided first match");
    cli.add_flag("--trace", trace, "Every move of the player with the time and the match's state");
    CLI11_PARSE(cli, argc, argv);

    eng::log::setStderrLevel(eng::log::Level::Error);
    auto loaded = game::loadGameContent(contentDir);
    if (!loaded.content) {
        std::cerr << "The content does not load: " << loaded.error << "\n";
        return 2;
    }
    auto content = std::make_shared<const game::GameContent>(std::move(*loaded.content));
    std::cout << "soak: " << matches << " matches from seed " << seed << std::endl;
    int failed = 0, ended = 0, tutorials = 0;
    long rounds = 0, frames = 0;
    double seconds = 0;
    for (int i = 0; i < matches; ++i) {
        const soak::SoakResult r = soak::soakMatch(seed + uint64_t(i), content, contentDir, trace ? &std::cout : nullptr, guided);
        const bool bad = !r.failure.empty() || !r.ended;
        failed += bad;
        ended += r.ended;
        tutorials += r.plan.tutorial;
        rounds += r.rounds;
        frames += r.frames;
        seconds += r.gameSeconds;
        if (bad || verbose) std::cout << soak::describe(r) << std::endl;
    }
    std::cout << "soak: " << matches << " matches (" << tutorials << " with the tutorial), " << ended << " ended, "
              << failed << " failed; " << rounds << " rounds, " << frames << " frames, " << long(seconds)
              << " game seconds" << std::endl;
    return failed == 0 ? 0 : 1;
}
