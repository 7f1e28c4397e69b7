// Packs one table (a .tsv file) into an asset package whose main asset is the
// sheet as JSON, the form the data loader reads at start.
//   beltworks_packtables <table.tsv> <package name> <out.assetbundle>
#include <iostream>

#include <nlohmann/json.hpp>

#include "core/Sheet.h"
#include "engine/resources/AssetBundle.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: beltworks_packtables <table.tsv> <package name> <out.assetbundle>\n";
        return 2;
    }
    Sheet sheet = Sheet::loadTsv(argv[1]);
    if (sheet.rows.empty()) {
        std::cerr << argv[1] << ": no rows\n";
        return 1;
    }
    std::string error;
    if (!engine::AssetBundle::write(argv[3], argv[2], sheet.toJson(), {}, &error)) {
        std::cerr << argv[3] << ": " << error << "\n";
        return 1;
    }
    return 0;
}
