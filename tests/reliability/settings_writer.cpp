// Stores settings as fast as it can until it is killed. Every round writes the keys k0..k9 in order with
// the round number, going on exactly where the file stands (mid-round included), so a reader can tell a
// consistent file (k0..kj = n, the rest n - 1) from a torn or reset one. Once the file is loaded it
// writes one byte to the descriptor given as the second argument, so the killer knows it is storing.
#include "engine/core/settings.h"

#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    eng::FileSettings settings(argv[1]);
    const int ready = std::stoi(argv[2]);
    if (write(ready, "r", 1) != 1) return 3;
    close(ready);
    auto key = [](int k) { return "k" + std::to_string(k); };
    int round = settings.GetInt("k0", 0);
    int k = 0;
    while (k < 10 && settings.GetInt(key(k), 0) == round) ++k;
    if (k == 10) ++round, k = 0;
    for (;; ++round, k = 0)
        for (; k < 10; ++k) settings.SetInt(key(k), round);
}
