// Rewrites the bridge's marker geometry source from the ship designs:
//   datagen_marker_table <path of src/bridge/marker_geometry_table.cpp>
#include "generator.h"
#include "ship_markers.h"

#include <cstdio>
#include <exception>
#include <fstream>

// The generator steps are linked in with the drawing code; this tool runs none.
std::vector<datagen::Registered>& datagen::registry() {
    static std::vector<Registered> steps;
    return steps;
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: datagen_marker_table <output .cpp>\n");
        return 2;
    }
    try {
        std::string src = datagen::markerTableSource();
        std::ofstream f(argv[1], std::ios::binary);
        f << src;
        if (!f) throw std::runtime_error(std::string("cannot write ") + argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "datagen_marker_table: %s\n", e.what());
        return 1;
    }
    return 0;
}
