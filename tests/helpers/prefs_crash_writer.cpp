// Saves an ever growing counter to a preferences file, printing each value once its save
// has returned. The crash test kills it at random moments and checks what the file kept.
#include <cstdio>
#include <string>

#include "host/data/PlayerPrefs.h"
#include "host/object/World.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: prefs_crash_writer <store file>\n");
        return 2;
    }
    host::World world;
    auto& prefs = world.Get<host::PlayerPrefs>();
    prefs.OpenFile(argv[1]);
    if (prefs.InMemory()) return 3;

    int value = prefs.GetInt("counter", 0);
    // Bounded so a forgotten child cannot run forever.
    for (int i = 0; i < 100000; ++i) {
        ++value;
        prefs.SetInt("counter", value);
        // A value spanning several pages, so a torn write would show as a mismatch.
        prefs.SetString("payload", std::string(9000, static_cast<char>('a' + value % 26)));
        prefs.SetFloat("half", static_cast<float>(value) * 0.5f);
        if (!prefs.Save()) return 4;
        std::printf("%d\n", value);
        std::fflush(stdout);
    }
    return 0;
}
