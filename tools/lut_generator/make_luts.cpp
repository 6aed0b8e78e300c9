// Writes the five look LUTs the editor offers as 33-point .cube files.
//
// Each LUT is the look's preview colour matrix applied to a neutral grade, so
// what the editor shows for a look is what the export renders through lut3d.
//
//   make_luts OUTPUT_FOLDER

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "domain/editing/preview_color_matrix.h"

namespace {

constexpr int kPoints = 33;
constexpr const char* kLooks[] = {"cinematic", "retro", "portrait", "mono", "vlog"};

bool writeCube(const std::filesystem::path& file, const std::string& look) {
    orvella::ColorGrade grade;
    grade.lutId = look;
    grade.lutIntensity = 1;
    const orvella::ColorMatrix matrix = orvella::previewColorMatrix(grade);

    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << "TITLE \"Orvella " << look << "\"\n"
        << "LUT_3D_SIZE " << kPoints << "\n"
        << "DOMAIN_MIN 0.0 0.0 0.0\n"
        << "DOMAIN_MAX 1.0 1.0 1.0\n";
    char line[64];
    // The .cube order: red changes fastest, then green, then blue.
    for (int b = 0; b < kPoints; ++b) {
        for (int g = 0; g < kPoints; ++g) {
            for (int r = 0; r < kPoints; ++r) {
                const double scale = 255.0 / (kPoints - 1);
                const auto rgb = orvella::applyColorMatrix(matrix, r * scale, g * scale, b * scale);
                std::snprintf(line, sizeof line, "%.6f %.6f %.6f\n", rgb[0] / 255.0, rgb[1] / 255.0,
                              rgb[2] / 255.0);
                out << line;
            }
        }
    }
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_luts OUTPUT_FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::cerr << "make_luts: cannot create " << folder << ": " << error.message() << "\n";
        return 1;
    }
    for (const char* look : kLooks) {
        const auto file = folder / (std::string(look) + ".cube");
        if (!writeCube(file, look)) {
            std::cerr << "make_luts: cannot write " << file << "\n";
            return 1;
        }
    }
    return 0;
}
