// The game as a player gets it: installed with `cmake --install` into a fresh root, and as the Debian
// package unpacked with dpkg-deb, each run from another working directory with no hint where its content is.
#include "game_process.h"
#include "plain_player.h"

#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace scenario {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Single quotes keep the shell from splitting or expanding the path. A quote inside it closes the
// string, adds an escaped quote and opens it again, so it's becomes 'it'\''s'.
std::string quoted(const fs::path& p) {
    std::string q = "'";
    for (char c : p.string()) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs a shell command; its exit code and everything it printed.
struct Ran {
    // Stays -1 when the pipe cannot be opened, so a check for 0 fails then too.
    int exitCode = -1;
    std::string output;
};
Ran run(const std::string& command) {
    Ran r;
    // Standard error joins the output, so the failure messages and the searches for error marks
    // below see both streams.
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> chunk{};
    while (size_t n = fread(chunk.data(), 1, chunk.size(), pipe)) r.output.append(chunk.data(), n);
    // pclose waits for the shell to end, so it comes after the pipe is read to its end. A shell
    // that did not exit normally counts as 128, which no check takes for success.
    const int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    return r;
}

// The name goes to the shell unquoted, so it must be a plain program name.
bool installed(const char* program) { return run(std::string("command -v ") + program).exitCode == 0; }

// Plays a whole Prisoner match with the executable at `exe`, started in `workingDir`; the match must end
// with its result shown and the run exit cleanly.
void playsAScriptedMatch(const fs::path& exe, const fs::path& workingDir, const fs::path& data) {
    // Removed from this process's own environment, so a child that inherits it gets no content
    // folder from there. It stays unset for the tests that follow.
    unsetenv("THREEBARS_CONTENT_DIR");
    const fs::path before = fs::current_path();
    fs::create_directories(workingDir);
    // The game is started while this folder is current, and the old one comes back right after.
    // The paths in `exe` and `data` therefore have to be absolute.
    fs::current_path(workingDir);
    GameProcess game({exe.string(), "--headless", "--seed", "4", "--dt", "0.0333333", "--data-dir", data.string(),
                      "--script", "-"});
    fs::current_path(before);
    // The settings go in before the scene opens, because with Education unset the first match is
    // the guided one.
    for (const auto& c : kSeasoned) game.send(c);
    game.send("scene 1");
    const json end = playToTheEnd(game);
    EXPECT_TRUE(shows(end, "resultImg")) << end.dump();
    std::vector<std::string> rest;
    EXPECT_EQ(game.finish(&rest), 0) << (rest.empty() ? "" : rest.back());
}

// The parameter is the name of the folder under the scratch folder that serves as the install
// root.
class Installed : public ::testing::TestWithParam<const char*> {};

TEST_P(Installed, IntoAFreshRootPlaysAMatchFromAnotherFolder) {
    testing_support::ScratchFolder scratch;
    const fs::path root = scratch.path / GetParam();
    // DESTDIR is put in front of the prefix, so with the root "root" the program lands in
    // root/usr/bin/threebars while the install itself is configured for /usr.
    const Ran install = run("DESTDIR=" + quoted(root) + " " + quoted(THREEBARS_CMAKE) + " --install " +
                            quoted(THREEBARS_BINARY_DIR) + " --prefix /usr");
    ASSERT_EQ(install.exitCode, 0) << install.output;
    EXPECT_TRUE(fs::is_directory(root / "usr/share/threebars/catalogue"));
    EXPECT_TRUE(fs::is_regular_file(root / "usr/share/icons/hicolor/48x48/apps/threebars.png"));
    playsAScriptedMatch(root / "usr/bin/threebars", scratch.path / "somewhere else", scratch.path / "data");
}

// The name with spaces checks that both the install and the game's search for its content cope
// with such a path.
INSTANTIATE_TEST_SUITE_P(Roots, Installed, ::testing::Values("root", "a root with spaces"));

// The package made by CPack: its dependencies, its files, the checkers Debian has, and a match played from
// it unpacked.
TEST(Package, UnpackedPlaysAMatchAndTheDebianCheckersFindNoError) {
    testing_support::ScratchFolder scratch;
    // The package is written to a folder of this test's own, so the search below cannot pick up
    // one from an earlier build.
    const Ran pack = run(quoted(THREEBARS_CPACK) + " --config " + quoted(fs::path(THREEBARS_BINARY_DIR) / "CPackConfig.cmake") +
                         " -G DEB -B " + quoted(scratch.path / "out"));
    ASSERT_EQ(pack.exitCode, 0) << pack.output;
    fs::path deb;
    for (const auto& entry : fs::directory_iterator(scratch.path / "out"))
        if (entry.path().extension() == ".deb") deb = entry.path();
    ASSERT_FALSE(deb.empty()) << pack.output;
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(deb.filename().string().rfind("threebars_", 0), 0u) << deb;

    const Ran depends = run("dpkg-deb -f " + quoted(deb) + " Depends");
    EXPECT_NE(depends.output.find("fonts-dejavu-core"), std::string::npos) << depends.output;
    EXPECT_NE(depends.output.find("libsdl2-2.0-0"), std::string::npos) << "no dependencies from the libraries: " << depends.output;

    const fs::path root = scratch.path / "unpacked root";
    // Extracting with -x only unpacks the files: it needs no root rights, registers nothing with
    // the system and runs no maintainer scripts.
    const Ran unpack = run("dpkg-deb -x " + quoted(deb) + " " + quoted(root));
    ASSERT_EQ(unpack.exitCode, 0) << unpack.output;
    // The package puts the program in usr/games, unlike the plain install above, which uses
    // usr/bin.
    const fs::path exe = root / "usr/games/threebars";
    for (const fs::path& file : {exe, root / "usr/share/doc/threebars/copyright", root / "usr/share/doc/threebars/changelog.gz",
                                 root / "usr/share/icons/hicolor/scalable/apps/threebars.svg",
                                 root / "usr/share/icons/hicolor/256x256/apps/threebars.png"})
        EXPECT_TRUE(fs::is_regular_file(file)) << file << " is not in the package";
    const Ran sections = run("readelf -S " + quoted(exe));
    EXPECT_EQ(sections.output.find(".debug_info"), std::string::npos) << "the packaged program is not stripped";

    playsAScriptedMatch(exe, scratch.path / "elsewhere", scratch.path / "data");

    const fs::path desktop = root / "usr/share/applications/org.example.threebars.desktop";
    // Each checker is optional: where it is missing the test prints a note and goes on instead of
    // failing.
    if (installed("desktop-file-validate")) {
        const Ran check = run("desktop-file-validate " + quoted(desktop));
        EXPECT_EQ(check.exitCode, 0) << check.output;
        EXPECT_EQ(check.output.find("error:"), std::string::npos) << check.output;
    } else {
        std::cout << "desktop-file-validate is not installed (desktop-file-utils): the menu entry is not checked\n";
    }
    if (installed("appstreamcli")) {
        // With --no-net the result does not depend on a network connection.
        const Ran check = run("appstreamcli validate --no-net " + quoted(root / "usr/share/metainfo/org.example.threebars.metainfo.xml"));
        EXPECT_EQ(check.exitCode, 0) << check.output;
        // Warnings fail the test as well, even when the exit code is 0.
        EXPECT_EQ(check.output.find("W:"), std::string::npos) << check.output;
    } else {
        std::cout << "appstreamcli is not installed (appstream): the metadata is not checked\n";
    }
    if (installed("lintian")) {
        const Ran check = run("lintian --fail-on error " + quoted(deb));
        EXPECT_EQ(check.exitCode, 0) << check.output;
        EXPECT_EQ(check.output.find("\nE: "), std::string::npos) << check.output;
    } else {
        std::cout << "lintian is not installed: the package is not checked\n";
    }
}

}  // namespace
}  // namespace scenario
