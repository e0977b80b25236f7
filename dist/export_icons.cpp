// Writes the application icon into an icon theme folder, for the installation:
//   quillet_export_icons <theme folder> <size>...
// makes <folder>/<size>x<size>/apps/quillet.png for each size and
// <folder>/scalable/apps/quillet.svg, all painted by the program's own icon code.
#include "platform/gdi/icon_export.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace {

// Creates the folder and any missing parents; a folder that already exists is not an error. On
// failure it prints the path and the system's reason to stderr.
bool MakeFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "quillet_export_icons: cannot make %s: %s\n", folder.c_str(), error.message().c_str());
        return false;
    }
    return true;
}

// Passes the save result through unchanged and prints the path when it is false, so it can sit at
// the end of a || chain.
bool Saved(bool saved, const std::filesystem::path& file)
{
    if (!saved) {
        std::fprintf(stderr, "quillet_export_icons: cannot write %s\n", file.c_str());
    }
    return saved;
}

}  // namespace

int main(int argc, char** argv)
{
    // Only the program name was given. A theme folder with no sizes is accepted and writes the SVG
    // alone.
    if (argc < 2) {
        std::fprintf(stderr, "usage: quillet_export_icons <theme folder> <size>...\n");
        return 2;
    }
    const std::filesystem::path theme = argv[1];
    for (int index = 2; index < argc; ++index) {
        const std::string_view text = argv[index];
        int size = 0;
        // The whole argument must parse: "48px" stops at 'p' and fails the end check, and a number
        // too large for int gives result_out_of_range.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
        if (error != std::errc{} || end != text.data() + text.size()) {
            std::fprintf(stderr, "quillet_export_icons: not a size: %s\n", argv[index]);
            return 2;
        }
        // For theme "icons" and size 48 this is icons/48x48/apps.
        const std::filesystem::path folder = theme / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        const std::filesystem::path file = folder / "quillet.png";
        // The || chain skips the save when the folder could not be made. The first failure exits
        // with 1, and files written for earlier sizes stay on disk.
        if (!MakeFolder(folder) || !Saved(platform::SaveApplicationIconPng(file, size), file)) {
            return 1;
        }
    }
    // The scalable copy is written only after every size has succeeded.
    const std::filesystem::path folder = theme / "scalable" / "apps";
    const std::filesystem::path file = folder / "quillet.svg";
    if (!MakeFolder(folder) || !Saved(platform::SaveApplicationIconSvg(file), file)) {
        return 1;
    }
    return 0;
}
